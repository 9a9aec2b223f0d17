-- The social-security guides (GPS) of the payroll: one computation, GPS_GUIAS, and one procedure per
-- way of separating the guides. A guide's INSS is the payroll register's INSS summary of the same
-- lines (insured + employer share, with every RAT of the company adjusted by its FAP, + the persons' additional
-- RAT - deductions, also with no option typed, which is not opting; a Simples option 1, 2, 3 or 6
-- only insured - deductions), plus the company's cooperatives, less its compensation of the
-- competence and the retentions and compensations of the service takers in it; the employer share
-- and the other entities are cut to cents as the register cuts them, and the guide's INSS is
-- rounded once, half to even.

SET TERM ^ ;

-- VALOR rounded to cents, exact halves to the even cent.
CREATE PROCEDURE ARREDONDA_CENTAVOS (VALOR NUMERIC(18,6))
RETURNS (CENTAVOS NUMERIC(18,2))
AS
DECLARE VARIABLE RESTO NUMERIC(18,6);
BEGIN
    CENTAVOS = TRUNC(COALESCE(VALOR, 0), 2);
    RESTO = ABS(COALESCE(VALOR, 0) - CENTAVOS);
    IF (RESTO > 0.005 OR (RESTO = 0.005 AND MOD(CAST(CENTAVOS * 100 AS BIGINT), 2) <> 0)) THEN
        CENTAVOS = CENTAVOS + SIGN(VALOR) * 0.01;
END^

-- The guides of the companies of the list 'EMPRESAS' of GE_LISTA_IDS (filled in the caller's
-- transaction), by their code: MODO 1 one per company; 2 one per cost centre (the lines without one
-- together); 3 one per service-taker cost centre and one for the rest; 4 the service takers
-- together and the rest; 5 the company without its service takers. With SO_CENTROS 'S' only the
-- lines of the cost centres of the list 'CENTROS' and, of the companies of the list 'SEM_CENTRO',
-- those without one; else every line. The movement is that of the month of DATA_INI..DATA_FIM, of kind ID_PAGAMENTO and
-- complement COMPLE; the weekly and fortnightly kinds also by SEQ ('%' or empty: any). The monthly
-- payroll (1090) takes the month's terminations (1095) with it: the balance of salary and the 13th
-- salary a termination pays fall in the month's competence (Lei 8.212/91 arts. 28 par. 7, 30 I b).
-- The 13th salary (1093) is the competence 13 of its year. A guide of a cost centre carries its document and
-- GPS code when it has them, else the company's. Every line is at its cost centre's FPAS when it has
-- one, else at the company's, whichever guide it is in; RAT x FAP is the company's throughout.
-- The kinds of person are the kinds' table's, which the caller binds ("|0|1|2|"): TIPOS_NA_GUIA those
-- whose INSS the company's guide carries (not the domestic worker's: the domestic employer collects by
-- the eSocial's DAE from competence 10/2015 and, before it, by the individual guide of code 1600, LC
-- 150/2015 arts. 34-35), TIPOS_ADICIONAL those whose pay carries the special retirement's additional.
CREATE PROCEDURE GPS_GUIAS (MODO INTEGER, SO_CENTROS CHAR(1), DATA_INI DATE,
                            DATA_FIM DATE, ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                            TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
DECLARE VARIABLE FIM_LINHAS SMALLINT;
DECLARE VARIABLE EMPRESA BIGINT;
DECLARE VARIABLE EMP BIGINT;
DECLARE VARIABLE GK VARCHAR(10);
DECLARE VARIABLE CC BIGINT;
DECLARE VARIABLE TOMADOR CHAR(1);
DECLARE VARIABLE SEG NUMERIC(18,2);
DECLARE VARIABLE DED NUMERIC(18,2);
DECLARE VARIABLE BEMP NUMERIC(18,2);
DECLARE VARIABLE BSOC NUMERIC(18,2);
DECLARE VARIABLE AUTT NUMERIC(18,5);
DECLARE VARIABLE RATL NUMERIC(18,4);
DECLARE VARIABLE G_EMP BIGINT;
DECLARE VARIABLE G_GK VARCHAR(10);
DECLARE VARIABLE G_CC BIGINT;
DECLARE VARIABLE G_SEG NUMERIC(18,2);
DECLARE VARIABLE G_DED NUMERIC(18,2);
DECLARE VARIABLE G_PARTE NUMERIC(18,6);
DECLARE VARIABLE G_OUTRAS NUMERIC(18,5);
DECLARE VARIABLE G_RAT NUMERIC(18,4);
DECLARE VARIABLE G_RET NUMERIC(18,2);
DECLARE VARIABLE P_EMP NUMERIC(9,2);
DECLARE VARIABLE P_TERC NUMERIC(9,2);
DECLARE VARIABLE P_SAT NUMERIC(9,4);
DECLARE VARIABLE P_SADE NUMERIC(9,2);
DECLARE VARIABLE TEM_FPAS SMALLINT;
DECLARE VARIABLE SIMPLES CHAR(1);
DECLARE VARIABLE COOP NUMERIC(18,6);
DECLARE VARIABLE COMPENSACAO NUMERIC(18,2);
DECLARE VARIABLE RETENCAO NUMERIC(18,2);
DECLARE VARIABLE CAMPO6 NUMERIC(18,6);
DECLARE VARIABLE COMPETENCIA DATE;
DECLARE VARIABLE FLAG_13 CHAR(1);
DECLARE VARIABLE ID_GPS BIGINT;
DECLARE VARIABLE CC_GPS BIGINT;
DECLARE VARIABLE CC_TIPO_DOC CHAR(1);
DECLARE VARIABLE CC_NUM_DOC VARCHAR(14);
DECLARE VARIABLE E_SEG NUMERIC(18,2);
DECLARE VARIABLE E_DED NUMERIC(18,2);
DECLARE VARIABLE E_PARTE NUMERIC(18,6);
DECLARE VARIABLE E_OUTRAS NUMERIC(18,5);
DECLARE VARIABLE E_RAT NUMERIC(18,4);
DECLARE VARIABLE E_RET NUMERIC(18,2);
DECLARE VARIABLE E_AJUSTE NUMERIC(18,6);
DECLARE VARIABLE E_CAMPO6 NUMERIC(18,2);
DECLARE VARIABLE E_CAMPO9 NUMERIC(18,2);
BEGIN
    IF (ID_PAGAMENTO = 1093) THEN
    BEGIN
        COMPETENCIA = CAST(EXTRACT(YEAR FROM :DATA_INI) || '-12-13' AS DATE);
        FLAG_13 = '1';
    END
    ELSE
    BEGIN
        COMPETENCIA = DATEADD(1 - EXTRACT(DAY FROM :DATA_INI) DAY TO :DATA_INI);
        FLAG_13 = '0';
    END
    -- company by company, so that each reads only its own persons' movement
    FOR SELECT E.ID FROM GE_EMPRESAS E
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS X WHERE X.LISTA = 'EMPRESAS' AND X.ID = E.ID)
         ORDER BY E.CODIGO
          INTO :EMPRESA
    DO
    BEGIN
        G_EMP = NULL;
        -- what the company's guides printed so far, and what its one guide would add up to
        E_SEG = 0;
        E_DED = 0;
        E_PARTE = 0;
        E_OUTRAS = 0;
        E_RAT = 0;
        E_RET = 0;
        E_AJUSTE = 0;
        E_CAMPO6 = 0;
        E_CAMPO9 = 0;
        -- the lines summed per guide and cost centre; a last row with FIM_LINHAS 1 closes the last guide
        FOR SELECT 0, F.ID_EMPRESA,
                   CASE :MODO WHEN 2 THEN COALESCE(C.C_CUSTO, '')
                              WHEN 3 THEN IIF(C.TOMADOR = 'S', C.C_CUSTO, '')
                              WHEN 4 THEN IIF(C.TOMADOR = 'S', 'T', '')
                              ELSE '' END,
                   L.ID_CENTRO_CUSTO, MAX(C.TOMADOR),
                   SUM(IIF(EV.INSS = 1, COALESCE(L.VALOR, 0), 0)),
                   SUM(IIF(EV.DEDUCAO = 1, COALESCE(L.VALOR, 0), 0)),
                   SUM(IIF(EV.EMPREGADOS = 1, COALESCE(L.VALOR_BASE, 0), 0)),
                   SUM(IIF(EV.SOCIOS = 1, COALESCE(L.VALOR_BASE, 0), 0)),
                   SUM(IIF(EV.AUTONOMOS = 1, COALESCE(L.VALOR_BASE, 0) * COALESCE(F.AUT_TERC, 0), 0)),
                   SUM(IIF(POSITION('|' || F.TIPO_SADE || '|' IN :TIPOS_ADICIONAL) > 0 AND EV.EMPREGADOS = 1,
                           COALESCE(L.VALOR_BASE, 0) * COALESCE((SELECT R.PERCENTUAL FROM RAT_OCORRENCIAS(F.ID, :DATA_FIM) R), 0), 0))
              -- the company's persons first, then their movement of the month, kind and complement
              -- (the kind's index would read every company's month)
              FROM FP_FUNCIONARIO_SADE F
              LEFT JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = F.ID
                   AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
                   AND (M.ID_TP_PAGAMENTO + 0 = :ID_PAGAMENTO
                        OR (:ID_PAGAMENTO = 1090 AND M.ID_TP_PAGAMENTO + 0 = 1095))
                   AND M.COMPLEMENTO = COALESCE(:COMPLE, 'N')
              JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
              LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = L.ID_CENTRO_CUSTO
              -- what each event counts in: INSS withheld, its deductions (DEDUCOES_INSS_VIEW), the bases
              -- of employees and of partners and the self-employed, and the self-employed bases of other
              -- entities
              JOIN (SELECT S.IDEVENTO,
                           MAX(IIF(S.IDEVENTOSISTEMA IN (900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700), 1, 0)) INSS,
                           MAX(IIF(EXISTS (SELECT 1 FROM DEDUCOES_INSS_VIEW D
                                            WHERE D.IDEVENTO = S.IDEVENTO AND D.IDEVENTOSISTEMA = S.IDEVENTOSISTEMA), 1, 0))
                               DEDUCAO,
                           MAX(IIF(S.IDEVENTOSISTEMA IN (900, 3100, 450, 3500), 1, 0)) EMPREGADOS,
                           MAX(IIF(S.IDEVENTOSISTEMA IN (5400, 5450, 5700, 5500, 5550), 1, 0)) SOCIOS,
                           MAX(IIF(S.IDEVENTOSISTEMA IN (5450, 5550), 1, 0)) AUTONOMOS
                      FROM FP_EVENTOS_SISTEMA_CONFIG S
                     WHERE S.IDEVENTOSISTEMA IN (900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700)
                        OR EXISTS (SELECT 1 FROM DEDUCOES_INSS_VIEW D
                                    WHERE D.IDEVENTO = S.IDEVENTO AND D.IDEVENTOSISTEMA = S.IDEVENTOSISTEMA)
                     GROUP BY S.IDEVENTO) EV ON EV.IDEVENTO = L.ID_EVENTO
             WHERE F.ID_EMPRESA = :EMPRESA
               AND POSITION('|' || F.TIPO_SADE || '|' IN :TIPOS_NA_GUIA) > 0
               AND (:ID_PAGAMENTO NOT IN (1091, 1092) OR COALESCE(:SEQ, '') IN ('', '%') OR M.SEQUENCIA = :SEQ)
               AND (COALESCE(:SO_CENTROS, 'N') <> 'S'
                    OR EXISTS (SELECT 1 FROM GE_LISTA_IDS X WHERE X.LISTA = 'CENTROS' AND X.ID = L.ID_CENTRO_CUSTO)
                    OR (L.ID_CENTRO_CUSTO IS NULL
                        AND EXISTS (SELECT 1 FROM GE_LISTA_IDS X WHERE X.LISTA = 'SEM_CENTRO' AND X.ID = F.ID_EMPRESA)))
               AND (:MODO <> 5 OR C.TOMADOR IS DISTINCT FROM 'S')
             GROUP BY 2, 3, 4
            UNION ALL
            SELECT 1, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0 FROM RDB$DATABASE
            ORDER BY 1, 2, 3, 4 NULLS FIRST
              INTO :FIM_LINHAS, :EMP, :GK, :CC, :TOMADOR, :SEG, :DED, :BEMP, :BSOC, :AUTT, :RATL
        DO
        BEGIN
            IF (G_EMP IS NOT NULL AND (FIM_LINHAS = 1 OR EMP <> G_EMP OR GK <> G_GK)) THEN
            BEGIN
                -- the guide of G_EMP and G_GK is complete
                SIMPLES = NULL;
                SELECT SIMPLES FROM RETORNA_SIMPLES_EMPRESA(:G_EMP, :DATA_FIM) INTO :SIMPLES;
                -- a company that never opted is not an optant: it pays the employer's share
                SIMPLES = COALESCE(NULLIF(TRIM(SIMPLES), ''), '0');
                IF (SIMPLES IN ('0', '4', '5')) THEN
                    CAMPO6 = G_SEG + TRUNC(G_PARTE * 0.01, 2) + G_RAT * 0.01 - G_DED;
                ELSE IF (SIMPLES IN ('1', '2', '3', '6')) THEN
                    CAMPO6 = G_SEG - G_DED;
                ELSE
                    CAMPO6 = 0;
                IF (SIMPLES IN ('0', '4', '5')) THEN
                    VALOR_CAMPO9 = TRUNC(G_OUTRAS * 0.01, 2);
                ELSE
                    VALOR_CAMPO9 = 0;
                -- the company's own guide takes its cooperatives and compensation of the competence
                IF (G_GK = '') THEN
                BEGIN
                    COOP = 0;
                    COMPENSACAO = 0;
                    SELECT COALESCE(G.VLCOOP, 0) * COALESCE(G.ALIQCOOP, 0) * 0.01, COALESCE(G.COMPENSACAO, 0)
                      FROM FP_EMPRESAS_GPS G
                     WHERE G.ID_EMPRESA = :G_EMP AND G.DATA = :COMPETENCIA AND G.FLAG_DATA_13 = :FLAG_13
                      INTO :COOP, :COMPENSACAO;
                    CAMPO6 = CAMPO6 + COALESCE(COOP, 0) - COALESCE(COMPENSACAO, 0);
                    E_AJUSTE = E_AJUSTE + COALESCE(COOP, 0) - COALESCE(COMPENSACAO, 0);
                END
                CAMPO6 = CAMPO6 - G_RET;
                EXECUTE PROCEDURE ARREDONDA_CENTAVOS(:CAMPO6) RETURNING_VALUES :VALOR_CAMPO6;
                E_SEG = E_SEG + G_SEG;
                E_DED = E_DED + G_DED;
                E_PARTE = E_PARTE + G_PARTE;
                E_OUTRAS = E_OUTRAS + G_OUTRAS;
                E_RAT = E_RAT + G_RAT;
                E_RET = E_RET + G_RET;
                -- the company's last guide takes what the cuts of the others left over: its guides
                -- add up to the company's own guide, cut and rounded once
                IF (FIM_LINHAS = 1) THEN
                BEGIN
                    IF (SIMPLES IN ('0', '4', '5')) THEN
                        CAMPO6 = E_SEG + TRUNC(E_PARTE * 0.01, 2) + E_RAT * 0.01 - E_DED;
                    ELSE IF (SIMPLES IN ('1', '2', '3', '6')) THEN
                        CAMPO6 = E_SEG - E_DED;
                    ELSE
                        CAMPO6 = 0;
                    CAMPO6 = CAMPO6 + E_AJUSTE - E_RET;
                    EXECUTE PROCEDURE ARREDONDA_CENTAVOS(:CAMPO6) RETURNING_VALUES :VALOR_CAMPO6;
                    VALOR_CAMPO6 = VALOR_CAMPO6 - E_CAMPO6;
                    IF (SIMPLES IN ('0', '4', '5')) THEN
                        VALOR_CAMPO9 = TRUNC(E_OUTRAS * 0.01, 2) - E_CAMPO9;
                END
                E_CAMPO6 = E_CAMPO6 + VALOR_CAMPO6;
                E_CAMPO9 = E_CAMPO9 + VALOR_CAMPO9;

                SELECT E.ID, E.CODIGO, E.NOME, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP, LG.DESCRICAO, E.DDD, E.TELEFONE,
                       CI.NOME, CI.UF, E.TIPO_DOC, E.NUM_DOC
                  FROM GE_EMPRESAS E
                  LEFT JOIN GE_LOGRADOURO LG ON LG.ID = E.ID_LOGRADOURO
                  LEFT JOIN GE_CIDADES CI ON CI.ID = E.ID_CIDADE
                 WHERE E.ID = :G_EMP
                  INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
                       :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO;
                ID_GPS = NULL;
                SELECT FIRST 1 S.ID_GPS FROM GE_EMPRESAS_SIMPLES S
                 WHERE S.ID_EMPRESA = :G_EMP AND S.DATA <= :DATA_FIM
                 ORDER BY S.DATA DESC
                  INTO :ID_GPS;
                C_CUSTO = '';
                NOME_CUSTO = '';
                -- a guide per cost centre names it, with its own document and GPS code when it has them
                IF (MODO IN (2, 3) AND G_GK <> '') THEN
                BEGIN
                    CC_GPS = NULL;
                    CC_TIPO_DOC = NULL;
                    CC_NUM_DOC = NULL;
                    SELECT C.C_CUSTO, COALESCE(C.NOME, ''), C.ID_COD_GPS, C.TIPO_DOC, C.NUM_DOC
                      FROM FP_CENTRO_CUSTO C WHERE C.ID = :G_CC
                      INTO :C_CUSTO, :NOME_CUSTO, :CC_GPS, :CC_TIPO_DOC, :CC_NUM_DOC;
                    IF (CC_GPS IS NOT NULL) THEN
                        ID_GPS = CC_GPS;
                    IF (COALESCE(TRIM(CC_NUM_DOC), '') <> '' AND CC_TIPO_DOC IS NOT NULL) THEN
                    BEGIN
                        TIPO_DOC = CC_TIPO_DOC;
                        DOCUMENTO = TRIM(CC_NUM_DOC);
                    END
                END
                DOCUMENTO_EMPRESA = NULL;
                SELECT H.CODIGO FROM GE_HELP H WHERE H.ID = :ID_GPS INTO :DOCUMENTO_EMPRESA;
                DOCUMENTO_EMPRESA = TRIM(DOCUMENTO_EMPRESA);
                SUSPEND;
                G_EMP = NULL;
            END
            IF (FIM_LINHAS = 0) THEN
            BEGIN
                IF (G_EMP IS NULL) THEN
                BEGIN
                    G_EMP = EMP;
                    G_GK = GK;
                    G_CC = CC;
                    G_SEG = 0;
                    G_DED = 0;
                    G_PARTE = 0;
                    G_OUTRAS = 0;
                    G_RAT = 0;
                    G_RET = 0;
                END
                -- each cost centre's lines at its own FPAS when it has one, in its guide and in the
                -- company's, so that the guides per cost centre add up to the company's; the lines
                -- without one at the company's
                TEM_FPAS = 0;
                IF (CC IS NOT NULL) THEN
                    FOR SELECT PERC_EMPRES, PERC_TERC, PERC_SAT, PERC_SADE FROM RETORNA_FPAS_CC(:CC, :DATA_FIM)
                          INTO :P_EMP, :P_TERC, :P_SAT, :P_SADE
                    DO
                        TEM_FPAS = 1;
                IF (TEM_FPAS = 0) THEN
                BEGIN
                    P_EMP = 0;
                    P_TERC = 0;
                    P_SAT = 0;
                    P_SADE = 0;
                    SELECT PERC_EMPRES, PERC_TERC, PERC_SAT, PERC_SADE FROM RETORNA_FPAS_EMPRESA(:EMP, :DATA_FIM)
                      INTO :P_EMP, :P_TERC, :P_SAT, :P_SADE;
                END
                G_SEG = G_SEG + SEG;
                G_DED = G_DED + DED;
                G_PARTE = G_PARTE + BEMP * (P_EMP + P_SAT) + BSOC * P_SADE;
                G_OUTRAS = G_OUTRAS + AUTT + IIF(P_TERC >= 1, BEMP * P_TERC, 0);
                G_RAT = G_RAT + RATL;
                -- what a service taker's contractor retained or it compensates in the competence
                IF (TOMADOR = 'S') THEN
                BEGIN
                    RETENCAO = 0;
                    SELECT SUM(COALESCE(G.VALOR, 0)) FROM FP_CENTRO_CUSTO_GPS G
                     WHERE G.ID_CUSTO = :CC AND G.DATA = :COMPETENCIA AND COALESCE(G.FLAG_DATA_13, '0') = :FLAG_13
                      INTO :RETENCAO;
                    G_RET = G_RET + COALESCE(RETENCAO, 0);
                END
            END
        END
    END
END^

SET TERM ; ^

COMMIT;

-- One procedure per way of separating the guides, each the computation above.
SET TERM ^ ;

CREATE PROCEDURE GPS_NAOSEPARAR (SO_CENTROS CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                                 ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                                 TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
BEGIN
    FOR SELECT * FROM GPS_GUIAS(1, :SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ,
                                :TIPOS_NA_GUIA, :TIPOS_ADICIONAL)
          INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
               :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO, :DOCUMENTO_EMPRESA, :VALOR_CAMPO6, :VALOR_CAMPO9, :C_CUSTO, :NOME_CUSTO
    DO
        SUSPEND;
END^

CREATE PROCEDURE GPS_POR_CCUSTO (SO_CENTROS CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                                 ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                                 TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
BEGIN
    FOR SELECT * FROM GPS_GUIAS(2, :SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ,
                                :TIPOS_NA_GUIA, :TIPOS_ADICIONAL)
          INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
               :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO, :DOCUMENTO_EMPRESA, :VALOR_CAMPO6, :VALOR_CAMPO9, :C_CUSTO, :NOME_CUSTO
    DO
        SUSPEND;
END^

CREATE PROCEDURE GPS_POR_OBRA (SO_CENTROS CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                               ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                               TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
BEGIN
    FOR SELECT * FROM GPS_GUIAS(3, :SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ,
                                :TIPOS_NA_GUIA, :TIPOS_ADICIONAL)
          INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
               :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO, :DOCUMENTO_EMPRESA, :VALOR_CAMPO6, :VALOR_CAMPO9, :C_CUSTO, :NOME_CUSTO
    DO
        SUSPEND;
END^

CREATE PROCEDURE GPS_UNIFICA_TOMADORES (SO_CENTROS CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                                        ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                                        TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
BEGIN
    FOR SELECT * FROM GPS_GUIAS(4, :SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ,
                                :TIPOS_NA_GUIA, :TIPOS_ADICIONAL)
          INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
               :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO, :DOCUMENTO_EMPRESA, :VALOR_CAMPO6, :VALOR_CAMPO9, :C_CUSTO, :NOME_CUSTO
    DO
        SUSPEND;
END^

CREATE PROCEDURE GPS_SEM_TOMADOR (SO_CENTROS CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                                  ID_PAGAMENTO BIGINT, COMPLE CHAR(1), SEQ VARCHAR(20),
                                  TIPOS_NA_GUIA VARCHAR(40), TIPOS_ADICIONAL VARCHAR(40))
RETURNS (ID_EMPRESA BIGINT, COD_EMPRESA CHAR(4), NOME VARCHAR(80), ENDERECO VARCHAR(50), NUMERO VARCHAR(15),
         BAIRRO VARCHAR(50), CEP VARCHAR(15), LOGRADOURO VARCHAR(20), DDD CHAR(4), TELEFONE VARCHAR(15),
         CIDADE VARCHAR(50), UF CHAR(2), TIPO_DOC CHAR(1), DOCUMENTO VARCHAR(15), DOCUMENTO_EMPRESA CHAR(5),
         VALOR_CAMPO6 NUMERIC(18,2), VALOR_CAMPO9 NUMERIC(18,2), C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35))
AS
BEGIN
    FOR SELECT * FROM GPS_GUIAS(5, :SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ,
                                :TIPOS_NA_GUIA, :TIPOS_ADICIONAL)
          INTO :ID_EMPRESA, :COD_EMPRESA, :NOME, :ENDERECO, :NUMERO, :BAIRRO, :CEP, :LOGRADOURO, :DDD, :TELEFONE,
               :CIDADE, :UF, :TIPO_DOC, :DOCUMENTO, :DOCUMENTO_EMPRESA, :VALOR_CAMPO6, :VALOR_CAMPO9, :C_CUSTO, :NOME_CUSTO
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
