-- What the DARF guides of the payroll read: the income tax withheld from the insured persons in
-- the days of their payment, by revenue code (0561 employees, partners and domestic workers; 0588
-- the self-employed and interns), and the PIS on the payroll of a month (revenue code 8301).

SET TERM ^ ;

-- The income tax withheld from each insured person whose movement was paid between DATA_INI and
-- DATA_FIM, one row per person and payment kind: the sum of its lines of the income-tax system
-- events, with the revenue code of the person's kind.
CREATE PROCEDURE DARF_IRRF_PESSOAS (DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_EMPRESA BIGINT, ID_FUNC_SADE BIGINT, TIPO_SADE INTEGER, CODIGO_RECEITA INTEGER, ID_TP_PAGAMENTO BIGINT,
         TOTAL NUMERIC(18,2))
AS
BEGIN
    FOR SELECT F.ID_EMPRESA, F.ID, CAST(F.TIPO_SADE AS INTEGER), IIF(F.TIPO_SADE IN ('0', '1', '3'), 561, 588),
               M.ID_TP_PAGAMENTO, SUM(COALESCE(L.VALOR, 0))
          FROM FP_MOVIMENTO M
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
          JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
         WHERE M.DATAPAGAMENTO BETWEEN :DATA_INI AND :DATA_FIM
           AND EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG S
                        WHERE S.IDEVENTO = L.ID_EVENTO
                          AND S.IDEVENTOSISTEMA IN (800, 850, 3000, 3200, 3550, 4400, 5100, 5150, 5200, 5300, 5350,
                                                    5600, 5650, 5750, 5800, 5850, 5900, 5950, 6000))
         GROUP BY 1, 2, 3, 4, 5
          INTO :ID_EMPRESA, :ID_FUNC_SADE, :TIPO_SADE, :CODIGO_RECEITA, :ID_TP_PAGAMENTO, :TOTAL
    DO
        SUSPEND;
END^

-- The IRRF guides of the companies of the list 'EMPRESAS' of GE_LISTA_IDS (filled in the caller's
-- transaction), one row per company, revenue code and kind of
-- insured person whose tax of the listed payment kinds ("1090|") and kinds of person ("0|1|3|")
-- is not 0; the form sums the kinds of a guide it does not separate.
CREATE PROCEDURE GUIA_DARF_IRRF (DATA_INI DATE, DATA_FIM DATE, TIPOPAGAMENTO VARCHAR(200), TIPOFUNCIONARIO VARCHAR(50))
RETURNS (ID_EMPRESA BIGINT, NOME VARCHAR(80), DDD CHAR(4), TELEFONE VARCHAR(15), NUM_DOC VARCHAR(15),
         CODIGO_RECEITA INTEGER, TIPO_SADE INTEGER, TOTAL_GUIA NUMERIC(18,2))
AS
BEGIN
    FOR SELECT I.ID_EMPRESA, E.NOME, E.DDD, E.TELEFONE, E.NUM_DOC, I.CODIGO_RECEITA, I.TIPO_SADE, SUM(I.TOTAL)
          FROM DARF_IRRF_PESSOAS(:DATA_INI, :DATA_FIM) I
          JOIN GE_EMPRESAS E ON E.ID = I.ID_EMPRESA
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS LI WHERE LI.LISTA = 'EMPRESAS' AND LI.ID = I.ID_EMPRESA)
           AND POSITION('|' || I.ID_TP_PAGAMENTO || '|' IN '|' || COALESCE(:TIPOPAGAMENTO, '')) > 0
           AND POSITION('|' || I.TIPO_SADE || '|' IN '|' || COALESCE(:TIPOFUNCIONARIO, '')) > 0
         GROUP BY 1, 2, 3, 4, 5, 6, 7
        HAVING SUM(I.TOTAL) <> 0
          INTO :ID_EMPRESA, :NOME, :DDD, :TELEFONE, :NUM_DOC, :CODIGO_RECEITA, :TIPO_SADE, :TOTAL_GUIA
    DO
        SUSPEND;
END^

-- The IRRF of every company, one row per insured person and payment kind, with the head of its
-- guide: company, revenue code and, with SEPARAR 'S', the kind of insured person (else null).
-- VALOR_GUIA is 0: the form writes there the tax of the payment kinds the user ticked.
CREATE PROCEDURE DARF_IRRF (DATA_INI DATE, DATA_FIM DATE, SEPARAR CHAR(1))
RETURNS (ID_EMPRESA BIGINT, NOME VARCHAR(80), DDD CHAR(4), TELEFONE VARCHAR(15), NUM_DOC VARCHAR(15),
         CODIGO_RECEITA INTEGER, TIPO_SADE INTEGER, VALOR_GUIA NUMERIC(18,2), ID_TP_PAGAMENTO BIGINT,
         TOTAL NUMERIC(18,2), ID_FUNC_SADE BIGINT)
AS
BEGIN
    FOR SELECT I.ID_EMPRESA, E.NOME, E.DDD, E.TELEFONE, E.NUM_DOC, I.CODIGO_RECEITA,
               IIF(:SEPARAR = 'S', I.TIPO_SADE, NULL), 0, I.ID_TP_PAGAMENTO, I.TOTAL, I.ID_FUNC_SADE
          FROM DARF_IRRF_PESSOAS(:DATA_INI, :DATA_FIM) I
          JOIN GE_EMPRESAS E ON E.ID = I.ID_EMPRESA
          INTO :ID_EMPRESA, :NOME, :DDD, :TELEFONE, :NUM_DOC, :CODIGO_RECEITA, :TIPO_SADE, :VALOR_GUIA,
               :ID_TP_PAGAMENTO, :TOTAL, :ID_FUNC_SADE
    DO
        SUSPEND;
END^

-- The PIS on the payroll of the companies of the list 'EMPRESAS' of GE_LISTA_IDS in the month of DATA_INI..DATA_FIM: one
-- row per company whose lines of system event 4450 in the movement of the listed payment kinds
-- ("1090|") sum to more than 0, with revenue code 8301.
CREATE PROCEDURE DARF_PIS_FOLHA (DATA_INI DATE, DATA_FIM DATE, TIPOPAGAMENTO VARCHAR(200))
RETURNS (ID_EMPRESA BIGINT, NOME VARCHAR(80), NUM_DOC VARCHAR(15), DDD CHAR(4), TELEFONE VARCHAR(15),
         CODIGO_RECEITA CHAR(4), VALOR_GUIA NUMERIC(18,2))
AS
BEGIN
    CODIGO_RECEITA = '8301';
    FOR SELECT E.ID, E.NOME, E.NUM_DOC, E.DDD, E.TELEFONE, SUM(COALESCE(L.VALOR, 0))
          FROM GE_EMPRESAS E
          JOIN FP_FUNCIONARIO_SADE F ON F.ID_EMPRESA = E.ID
          JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = F.ID
          JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS LI WHERE LI.LISTA = 'EMPRESAS' AND LI.ID = E.ID)
           AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND POSITION('|' || M.ID_TP_PAGAMENTO || '|' IN '|' || COALESCE(:TIPOPAGAMENTO, '')) > 0
           AND EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG S WHERE S.IDEVENTO = L.ID_EVENTO AND S.IDEVENTOSISTEMA = 4450)
         GROUP BY E.CODIGO, E.ID, E.NOME, E.NUM_DOC, E.DDD, E.TELEFONE
        HAVING SUM(COALESCE(L.VALOR, 0)) > 0
         ORDER BY E.CODIGO
          INTO :ID_EMPRESA, :NOME, :NUM_DOC, :DDD, :TELEFONE, :VALOR_GUIA
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
