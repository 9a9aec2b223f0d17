-- The entries of the accounting export: a company's movement of a month by event, posted to the
-- accounts its mapping names.

SET TERM ^ ;

-- One row per accounting entry of the company's movement in the month of DATA_REFERENCIA (every
-- payment kind, complements included), an event's lines summed:
-- - TIPO_CONF 'G' maps an event through FP_INTCTB_CONFIG_GERAL; 'E' through the company's
--   FP_INTCTB_CONFIG_ESPECIFICA, where the mapping of a line's cost centre wins over the company's
--   mapping without cost centre. An event mapped by neither gives no entry.
-- - INTEGRAR_CC 'S' keeps an entry per cost centre (the lines without one together); 'N' sums
--   the cost centres.
-- - TIPO_INT 'A' (analytic) keeps an entry per insured person, whose short name is NOME_RED;
--   'S' (synthetic) sums the persons and gives no name.
-- - TIPO_CONTA picks the account columns: 'N' the normal accounts, 'O' the other accounts, 'R'
--   the reduced ones: the access code, followed by the auxiliary code when LAYOUT is 'S' (the
--   accounting system's own format, which reads both).
-- Lines of one entry that sum to zero give no entry. Rows come by cost centre, event and person.
CREATE PROCEDURE EXPORTACAO_CONTABILIDADE (
    ID_EMPRESA BIGINT, DATA_REFERENCIA DATE, TIPO_CONF CHAR(1), TIPO_INT CHAR(1), INTEGRAR_CC CHAR(1),
    LAYOUT CHAR(1), TIPO_CONTA CHAR(1))
RETURNS (
    NOME_RED VARCHAR(30), CODIGO CHAR(4), VALOR NUMERIC(18,2), DEBITO VARCHAR(19), CREDITO VARCHAR(19),
    COD_HISTORICO CHAR(5), COMPLEMENTO VARCHAR(106))
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE FIM DATE;
DECLARE VARIABLE CENTRO CHAR(10);
DECLARE VARIABLE PESSOA CHAR(5);
DECLARE VARIABLE ID_PESSOA BIGINT;
BEGIN
    INICIO = DATA_REFERENCIA - EXTRACT(DAY FROM DATA_REFERENCIA) + 1;
    FIM = DATEADD(1 MONTH TO INICIO);
    FOR SELECT X.CENTRO, X.CODIGO, X.COD_PESSOA, X.ID_PESSOA, MAX(X.NOME), SUM(X.VALOR), X.DEBITO, X.CREDITO,
               X.COD_HISTORICO, X.COMPLEMENTO
          FROM (SELECT IIF(:INTEGRAR_CC = 'S', C.C_CUSTO, NULL) AS CENTRO,
                       EV.CODIGO,
                       IIF(:TIPO_INT = 'A', F.CODIGO, NULL) AS COD_PESSOA,
                       IIF(:TIPO_INT = 'A', F.ID, NULL) AS ID_PESSOA,
                       IIF(:TIPO_INT = 'A', P.NOME_RED, NULL) AS NOME,
                       COALESCE(L.VALOR, 0) AS VALOR,
                       CAST(CASE :TIPO_CONTA
                                WHEN 'N' THEN MAP.DEB_NORMAL
                                WHEN 'O' THEN MAP.DEB_OUTRAS
                                WHEN 'R' THEN TRIM(COALESCE(MAP.DEB_RED_ACESSO, ''))
                                              || IIF(:LAYOUT = 'S', TRIM(COALESCE(MAP.DEB_RED_AUXILIAR, '')), '')
                            END AS VARCHAR(19)) AS DEBITO,
                       CAST(CASE :TIPO_CONTA
                                WHEN 'N' THEN MAP.CRED_NORMAL
                                WHEN 'O' THEN MAP.CRED_OUTRAS
                                WHEN 'R' THEN TRIM(COALESCE(MAP.CRED_RED_ACESSO, ''))
                                              || IIF(:LAYOUT = 'S', TRIM(COALESCE(MAP.CRED_RED_AUXILIAR, '')), '')
                            END AS VARCHAR(19)) AS CREDITO,
                       MAP.COD_HISTORICO, MAP.COMPLEMENTO
                  FROM FP_MOVIMENTO M
                  JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
                  JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
                  JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
                  JOIN FP_EVENTOS EV ON EV.ID = L.ID_EVENTO
                  LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = L.ID_CENTRO_CUSTO
                  JOIN (SELECT CAST('G' AS CHAR(1)) AS FONTE, CAST(NULL AS BIGINT) AS ID_CCUSTO, G.ID_EVENTO,
                               G.DEB_NORMAL, G.DEB_RED_ACESSO, G.DEB_RED_AUXILIAR, G.DEB_OUTRAS, G.CRED_NORMAL,
                               G.CRED_RED_ACESSO, G.CRED_RED_AUXILIAR, G.CRED_OUTRAS, G.COD_HISTORICO, G.COMPLEMENTO
                          FROM FP_INTCTB_CONFIG_GERAL G
                        UNION ALL
                        SELECT 'E', E.ID_CCUSTO, E.ID_EVENTO,
                               E.DEB_NORMAL, E.DEB_RED_ACESSO, E.DEB_RED_AUXILIAR, E.DEB_OUTRAS, E.CRED_NORMAL,
                               E.CRED_RED_ACESSO, E.CRED_RED_AUXILIAR, E.CRED_OUTRAS, E.COD_HISTORICO, E.COMPLEMENTO
                          FROM FP_INTCTB_CONFIG_ESPECIFICA E
                         WHERE E.ID_EMP = :ID_EMPRESA) MAP
                    ON MAP.FONTE = :TIPO_CONF AND MAP.ID_EVENTO = L.ID_EVENTO
                   AND (MAP.ID_CCUSTO = L.ID_CENTRO_CUSTO
                        OR (MAP.ID_CCUSTO IS NULL
                            AND NOT EXISTS (SELECT 1 FROM FP_INTCTB_CONFIG_ESPECIFICA E2
                                             WHERE :TIPO_CONF = 'E' AND E2.ID_EMP = :ID_EMPRESA
                                               AND E2.ID_EVENTO = L.ID_EVENTO AND E2.ID_CCUSTO = L.ID_CENTRO_CUSTO)))
                 WHERE F.ID_EMPRESA = :ID_EMPRESA
                   AND M.DATA_REF >= :INICIO AND M.DATA_REF < :FIM) X
         GROUP BY X.CENTRO, X.CODIGO, X.COD_PESSOA, X.ID_PESSOA, X.DEBITO, X.CREDITO, X.COD_HISTORICO, X.COMPLEMENTO
        HAVING SUM(X.VALOR) <> 0
         ORDER BY X.CENTRO NULLS FIRST, X.CODIGO, X.COD_PESSOA, X.ID_PESSOA, X.DEBITO, X.CREDITO
          INTO :CENTRO, :CODIGO, :PESSOA, :ID_PESSOA, :NOME_RED, :VALOR, :DEBITO, :CREDITO, :COD_HISTORICO,
               :COMPLEMENTO
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
