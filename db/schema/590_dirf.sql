-- The DIRF declares, for a calendar year, the income paid to each beneficiary and the income tax
-- withheld from it. A movement belongs to the year of its payment date (of its reference month
-- when none is stored), since the declaration reports what was paid.

-- Free descriptions a module keeps between runs; 1 is the DIRF's description of other exempt
-- income.
CREATE TABLE FP_DESCRICAO (
    ID_MODULO  BIGINT NOT NULL,
    DESCRICAO  VARCHAR(60),
    CONSTRAINT PK_FP_DESCRICAO PRIMARY KEY (ID_MODULO)
);

SET TERM ^ ;

-- The establishments declared with a company: itself, and with FILIAL 'S' every company whose
-- CNPJ shares its root (the first eight of its digits, zero-filled to 14 whatever mask it was
-- stored with, as the files read it), the company included.
CREATE PROCEDURE DIRF_ESTABELECIMENTOS (ID_EMPRESA BIGINT, FILIAL CHAR(1))
RETURNS (ID BIGINT)
AS
DECLARE VARIABLE RAIZ VARCHAR(8);
DECLARE VARIABLE TIPO CHAR(1);
DECLARE VARIABLE DIGITOS VARCHAR(40);
BEGIN
    RAIZ = NULL;
    FOR SELECT E.ID, E.TIPO_DOC, REPLACE(REPLACE(REPLACE(REPLACE(TRIM(E.NUM_DOC), ' ', ''), '.', ''), '-', ''), '/', '')
          FROM GE_EMPRESAS E
         WHERE E.ID = :ID_EMPRESA OR (:FILIAL = 'S' AND E.TIPO_DOC = '3')
         ORDER BY IIF(E.ID = :ID_EMPRESA, 0, 1), E.ID
          INTO :ID, :TIPO, :DIGITOS
    DO
    BEGIN
        IF (TIPO = '3' AND DIGITOS SIMILAR TO '[0-9]+' AND CHAR_LENGTH(DIGITOS) <= 14) THEN
            DIGITOS = SUBSTRING(LPAD(DIGITOS, 14, '0') FROM 1 FOR 8);
        ELSE
            DIGITOS = NULL;
        -- the company itself comes first and gives the root
        IF (ID = ID_EMPRESA) THEN
        BEGIN
            RAIZ = DIGITOS;
            SUSPEND;
        END
        ELSE IF (RAIZ IS NOT NULL AND DIGITOS = RAIZ) THEN
            SUSPEND;
    END
END^

-- The beneficiaries of a company's year (ID_EMPRESA and ANO as text), with its branches when
-- FILIAL is 'S', under revenue code 0561 (employees, partners, domestic workers) or 0588
-- (self-employed persons and interns); COD_RECEITA narrows to one code, null gives both. A
-- beneficiary is a CPF under a code, by its digits (PESSOAS_CPF_VIEW, which DOC_FUNC gives): the
-- persons of one CPF, in several establishments or on rows of its own, are one row (the first
-- registered), in the order of the digits. BIMPORTA 'S' declares it; 'N' does not, TIPO_MSG saying why: 'D' the CPF
-- is empty or zero, 'S' neither tax withheld nor taxable income in the year, 'M' no tax withheld
-- and taxable income below the minimum of parameter 440 (none set: no minimum). Taxable income is
-- that of the events marked for the DIRF (system events 4650 and 4700); tax withheld that of the
-- income-tax events, over the year's payments of the CPF's persons (RENDIMENTOS_PESSOA: a vacation
-- once, on its own payment, each instalment of the 13th once, by the engagement that paid its final). A CPF's year is reached from its persons (by the index below), then
-- their payments by their ids: the outer joins fix that order.
CREATE PROCEDURE GET_FILIAL_DIRF (ID_EMPRESA VARCHAR(20), FILIAL CHAR(1), ANO VARCHAR(4), COD_RECEITA VARCHAR(4) = NULL)
RETURNS (CODIGO_RECEITA CHAR(4), DOC_FUNC VARCHAR(14), NOME_FUNC VARCHAR(70), BIMPORTA CHAR(1), COD_EMP CHAR(4),
         NOME_EMP VARCHAR(80), TIPO_MSG CHAR(1), TIPO_DOC_EMP CHAR(1), DOC_EMP VARCHAR(15), ID_FUNC_SADE BIGINT,
         TIPO_SADE CHAR(1))
AS
DECLARE VARIABLE EMPRESA BIGINT;
DECLARE VARIABLE DATA_INI DATE;
DECLARE VARIABLE DATA_FIM DATE;
DECLARE VARIABLE TEXTO VARCHAR(60);
DECLARE VARIABLE MINIMO NUMERIC(18,2);
DECLARE VARIABLE ANTERIOR VARCHAR(20);
DECLARE VARIABLE RENDIMENTOS NUMERIC(18,2);
DECLARE VARIABLE IRRF NUMERIC(18,2);
BEGIN
    EMPRESA = CAST(TRIM(ID_EMPRESA) AS BIGINT);
    DATA_INI = CAST(TRIM(ANO) || '-01-01' AS DATE);
    DATA_FIM = CAST(TRIM(ANO) || '-12-31' AS DATE);
    TEXTO = NULL;
    SELECT FIRST 1 VALOR FROM BUSCA_PARAMENTRO_POR_DATA_REF(440, :EMPRESA, :DATA_FIM) INTO :TEXTO;
    -- kept as the parameter form leaves money: a decimal comma, the mask's blanks
    TEXTO = REPLACE(REPLACE(COALESCE(TEXTO, ''), ' ', ''), ',', '.');
    MINIMO = 0;
    IF (TEXTO <> '') THEN
        MINIMO = CAST(TEXTO AS NUMERIC(18,2));
    IF (TRIM(COALESCE(COD_RECEITA, '')) = '') THEN
        COD_RECEITA = NULL;

    ANTERIOR = '';
    FOR SELECT IIF(F.TIPO_SADE IN ('0', '1', '3'), '0561', '0588'), NULLIF(C.CPF, ''),
               COALESCE(P.NOME, P.NOME_RED), E.CODIGO, E.NOME, E.TIPO_DOC, E.NUM_DOC, F.ID, F.TIPO_SADE
          FROM DIRF_ESTABELECIMENTOS(:EMPRESA, :FILIAL) D
          JOIN FP_FUNCIONARIO_SADE F ON F.ID_EMPRESA = D.ID
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          JOIN PESSOAS_CPF_VIEW C ON C.ID = P.ID
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
         WHERE (:COD_RECEITA IS NULL OR IIF(F.TIPO_SADE IN ('0', '1', '3'), '0561', '0588') = :COD_RECEITA)
           AND EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                        WHERE M.ID_FUNC_SADE = F.ID
                          AND COALESCE(M.DATAPAGAMENTO, M.DATA_REF) BETWEEN :DATA_INI AND :DATA_FIM)
         ORDER BY 1, 2 NULLS FIRST, F.ID
          INTO :CODIGO_RECEITA, :DOC_FUNC, :NOME_FUNC, :COD_EMP, :NOME_EMP, :TIPO_DOC_EMP, :DOC_EMP, :ID_FUNC_SADE,
               :TIPO_SADE
    DO
    BEGIN
        IF (COALESCE(TRIM(LEADING '0' FROM DOC_FUNC), '') = '') THEN
        BEGIN
            BIMPORTA = 'N';
            TIPO_MSG = 'D';
            SUSPEND;
        END
        ELSE IF (CODIGO_RECEITA || DOC_FUNC <> ANTERIOR) THEN
        BEGIN
            ANTERIOR = CODIGO_RECEITA || DOC_FUNC;
            SELECT COALESCE(SUM(IIF(EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG C
                                             WHERE C.IDEVENTO = M.ID_EVENTO AND C.IDEVENTOSISTEMA IN (4650, 4700)),
                                    M.VALOR, 0)), 0),
                   COALESCE(SUM(IIF(EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG C
                                             WHERE C.IDEVENTO = M.ID_EVENTO
                                               AND C.IDEVENTOSISTEMA IN (800, 850, 3000, 3200, 3550, 4400, 5100, 5150,
                                                   5200, 5300, 5350, 5600, 5650, 5750, 5800, 5850, 5900, 5950, 6000)),
                                    M.VALOR, 0)), 0)
              FROM PESSOAS_CPF_VIEW P
              LEFT JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID
              LEFT JOIN RENDIMENTOS_PESSOA(F.ID, :DATA_INI, :DATA_FIM) M ON 1 = 1
             WHERE P.CPF = :DOC_FUNC
               AND F.ID_EMPRESA IN (SELECT ID FROM DIRF_ESTABELECIMENTOS(:EMPRESA, :FILIAL))
               AND IIF(F.TIPO_SADE IN ('0', '1', '3'), '0561', '0588') = :CODIGO_RECEITA
              INTO :RENDIMENTOS, :IRRF;
            BIMPORTA = 'N';
            TIPO_MSG = NULL;
            IF (IRRF > 0) THEN
                BIMPORTA = 'S';
            ELSE IF (RENDIMENTOS <= 0) THEN
                TIPO_MSG = 'S';
            ELSE IF (RENDIMENTOS < MINIMO) THEN
                TIPO_MSG = 'M';
            ELSE
                BIMPORTA = 'S';
            SUSPEND;
        END
    END
END^

-- The declarants among the list 'EMPRESAS' of GE_LISTA_IDS (filled in the caller's transaction)
-- for the year ANO, by their codes: no row for a company closed before the year began. DECPF for a
-- company identified by a CPF, DECPJ by a CNPJ. A company closed during the year declares a special
-- situation ('S') with its closing date (ddmmyyyy) as the event's date. NUM_DOC_RESP is the CPF of the person responsible for the company.
CREATE PROCEDURE DIRF_DECLARANTE (ANO VARCHAR(4))
RETURNS (ID_EMPRESA BIGINT, NOME_EMPRESA VARCHAR(80), TIPO_DOC_EMPRESA CHAR(1), NUM_DOC_EMPRESA VARCHAR(15),
         DATA_ENCERRAMENTO DATE, IDENTIFICADOR_REGISTRO CHAR(5), IDENTIFICADOR_SITUACAO CHAR(1), DATA_EVENTO CHAR(8),
         TIPO_EVENTO CHAR(1), NUM_DOC_RESP VARCHAR(15))
AS
DECLARE VARIABLE DATA_INI DATE;
DECLARE VARIABLE DATA_FIM DATE;
BEGIN
    DATA_INI = CAST(TRIM(ANO) || '-01-01' AS DATE);
    DATA_FIM = CAST(TRIM(ANO) || '-12-31' AS DATE);
    FOR SELECT E.ID, E.NOME, E.TIPO_DOC, TRIM(E.NUM_DOC), EF.DATA_ENCERRAMENTO, R.NUM_DOC
          FROM GE_EMPRESAS E
          LEFT JOIN GE_EMPRESAS_FOLHA EF ON EF.ID_EMPRESA = E.ID
          LEFT JOIN GE_RESPONSAVEIS R ON R.ID = EF.ID_RESP_EMPRESAS
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS LI WHERE LI.LISTA = 'EMPRESAS' AND LI.ID = E.ID)
           AND (EF.DATA_ENCERRAMENTO IS NULL OR EF.DATA_ENCERRAMENTO >= :DATA_INI)
         ORDER BY E.CODIGO
          INTO :ID_EMPRESA, :NOME_EMPRESA, :TIPO_DOC_EMPRESA, :NUM_DOC_EMPRESA, :DATA_ENCERRAMENTO, :NUM_DOC_RESP
    DO
    BEGIN
        IDENTIFICADOR_REGISTRO = CASE TIPO_DOC_EMPRESA WHEN '1' THEN 'DECPF' WHEN '3' THEN 'DECPJ' ELSE NULL END;
        IF (DATA_ENCERRAMENTO IS NOT NULL AND DATA_ENCERRAMENTO <= DATA_FIM) THEN
        BEGIN
            IDENTIFICADOR_SITUACAO = 'S';
            DATA_EVENTO = LPAD(EXTRACT(DAY FROM DATA_ENCERRAMENTO), 2, '0')
                          || LPAD(EXTRACT(MONTH FROM DATA_ENCERRAMENTO), 2, '0') || EXTRACT(YEAR FROM DATA_ENCERRAMENTO);
            TIPO_EVENTO = '1';
        END
        ELSE
        BEGIN
            IDENTIFICADOR_SITUACAO = 'N';
            DATA_EVENTO = '';
            TIPO_EVENTO = NULL;
        END
        SUSPEND;
    END
END^

-- The monthly values of a beneficiary (its CPF's digits in DOCUMENTO, as GET_FILIAL_DIRF gives
-- them) in the establishments of the
-- declarant, months 1 to 12 by payment date and 13 for the 13th salary (its movement, and the
-- events of the 13th salary wherever paid), each column the sum of the lines whose event is
-- configured for its system events (a month without lines gives zeros). The 13th declared is the
-- 13th paid (Lei 7.713/88 art. 26), in month 13 wherever its instalments were paid: what a later
-- payment takes back of an instalment is netted against it (PAGAMENTOS_PESSOA), so the events
-- marked for the DIRF, the first instalment's or not, count each instalment once; a contract a
-- transfer split declares its whole 13th by the engagement that paid the final instalment
-- (RENDIMENTOS_PESSOA). Each payment
-- counts once, in the month it was paid (Lei 7.713/88 art. 7 par. 1): a vacation on its own movement,
-- never its copy in the month's payroll (PAGAMENTOS_PESSOA). The indemnities of a termination are
-- exempt (Lei 7.713/88 art. 6 V; the vacation not enjoyed, STJ Súmulas 125 and 386): the event of
-- the PDV's indemnity (7100) and the termination's own events of the indemnified notice and its
-- averages, of the vacation due, proportional, in double or over the notice with its third and
-- averages, and of the indemnities of CLT art. 479 and Lei 7.238/84 art. 9, unless the office marks
-- the event as taxable for the DIRF. The official social security is PREVIDENCIA_OFICIAL_VIEW's,
-- the INSS a back-dated raise's competences owed included. No system event
-- marks private pension, so FAPI_PREVPRIVADA is 0. The year is read once: the persons of the CPF
-- by its index, their payments by their ids, then their events' configuration, in the order the
-- outer joins fix (the movement table holds every client company's years).
CREATE PROCEDURE DIRF_INTEGRA_VALORES_MENSAIS (ANO INTEGER, DOCUMENTO VARCHAR(14), FILIAL CHAR(1), ID_EMPRESA BIGINT)
RETURNS (MESES INTEGER, RENDTRIB NUMERIC(18,2), PREVOFICIAL NUMERIC(18,2), FAPI_PREVPRIVADA NUMERIC(18,2),
         DEPENDENTES NUMERIC(18,2), PENSAO_ALIMENTICIA NUMERIC(18,2), IRRF NUMERIC(18,2),
         DIARIAS_AJUDA_CUSTO NUMERIC(18,2), IND_RESC_CONTRATO_TRABALHO NUMERIC(18,2), ABONO_PECUNIARIO NUMERIC(18,2),
         PENSAO_APOS_REF_MOLESTIA_GRAVE NUMERIC(18,2), PARC_ISENTA_APOS_MAIORES_65ANOS NUMERIC(18,2),
         LUCROS_DIV_PAGOS_APARTIR_1996 NUMERIC(18,2), VR_PG_SOCIO_ME_EPP NUMERIC(18,2), REND_ISENTOS_OUTROS NUMERIC(18,2),
         INF_COMPLEMENTARES NUMERIC(18,2))
AS
DECLARE VARIABLE DATA_INI DATE;
DECLARE VARIABLE DATA_FIM DATE;
BEGIN
    DATA_INI = CAST(ANO || '-01-01' AS DATE);
    DATA_FIM = CAST(ANO || '-12-31' AS DATE);
    -- the thirteen months join the lines with nothing to sum, so that each month gives its row
    FOR WITH RECURSIVE MESES_DO_ANO AS (
            SELECT 1 AS MES FROM RDB$DATABASE
            UNION ALL
            SELECT MES + 1 FROM MESES_DO_ANO WHERE MES < 13)
        SELECT S.MES,
               COALESCE(SUM(IIF(S.SISTEMA IN (4650, 4700), S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.PREVIDENCIA = 1, S.VALOR, 0)), 0),
               0,
               COALESCE(SUM(IIF(S.SISTEMA IN (2150, 2200), S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA IN (1700, 1750), S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA IN (800, 850, 3000, 3200, 3550, 4400, 5100, 5150, 5200, 5300, 5350, 5600, 5650,
                                              5750, 5800, 5850, 5900, 5950, 6000), S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7050, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.INDENIZACAO = 1, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7150, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7200, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7250, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7300, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7350, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7400, S.VALOR, 0)), 0),
               COALESCE(SUM(IIF(S.SISTEMA = 7650, S.VALOR, 0)), 0)
          FROM (SELECT CAST(NULL AS NUMERIC(18,2)) AS VALOR, CAST(NULL AS BIGINT) AS SISTEMA, 0 AS INDENIZACAO, MES,
                       0 AS PREVIDENCIA
                  FROM MESES_DO_ANO
                UNION ALL
                SELECT M.VALOR, C.IDEVENTOSISTEMA,
                       -- the PDV's indemnity, or the termination's own unless the office marks it taxable
                       IIF(C.IDEVENTOSISTEMA = 7100
                           OR (C.IDEVENTOSISTEMA IN (1550, 3750, 3800, 3850, 3900, 4150, 4200, 4900, 5000, 7500)
                               AND NOT EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG X
                                                WHERE X.IDEVENTO = M.ID_EVENTO
                                                  AND X.IDEVENTOSISTEMA IN (4650, 4700))), 1, 0),
                       IIF(M.ID_TP_PAGAMENTO = 1093 OR M.DECIMO > 0
                           OR EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG T
                                       WHERE T.IDEVENTO = M.ID_EVENTO
                                         AND T.IDEVENTOSISTEMA IN (4700, 3500, 5700, 3550, 5750, 2200, 1750)),
                           13, EXTRACT(MONTH FROM M.DATA_PAGAMENTO)),
                       IIF(EXISTS (SELECT 1 FROM PREVIDENCIA_OFICIAL_VIEW O
                                    WHERE O.IDEVENTO = M.ID_EVENTO AND O.IDEVENTOSISTEMA = C.IDEVENTOSISTEMA), 1, 0)
                  FROM PESSOAS_CPF_VIEW P
                  LEFT JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID
                  LEFT JOIN RENDIMENTOS_PESSOA(F.ID, :DATA_INI, :DATA_FIM) M ON 1 = 1
                  LEFT JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = M.ID_EVENTO
                 WHERE P.CPF = TRIM(:DOCUMENTO)
                   AND F.ID_EMPRESA IN (SELECT ID FROM DIRF_ESTABELECIMENTOS(:ID_EMPRESA, :FILIAL))
                   AND C.IDEVENTO IS NOT NULL) S
         GROUP BY S.MES
         ORDER BY S.MES
          INTO :MESES, :RENDTRIB, :PREVOFICIAL, :FAPI_PREVPRIVADA, :DEPENDENTES, :PENSAO_ALIMENTICIA, :IRRF,
               :DIARIAS_AJUDA_CUSTO, :IND_RESC_CONTRATO_TRABALHO, :ABONO_PECUNIARIO, :PENSAO_APOS_REF_MOLESTIA_GRAVE,
               :PARC_ISENTA_APOS_MAIORES_65ANOS, :LUCROS_DIV_PAGOS_APARTIR_1996, :VR_PG_SOCIO_ME_EPP,
               :REND_ISENTOS_OUTROS, :INF_COMPLEMENTARES
    DO
        SUSPEND;
END^

-- The beneficiaries of a company's year (ID_EMPRESA as text) once each, by CPF, with their
-- person's code: a CPF declared under any revenue code is declared ('S'); each person without a
-- CPF (or with a zero one) is a row of its own with DOC_FUNC empty, never declared.
CREATE PROCEDURE TOTAIS_PARAMETROS_DIRF (ID_EMPRESA VARCHAR(20), FILIAL CHAR(1), ANO INTEGER)
RETURNS (DOC_FUNC VARCHAR(14), CODIGO CHAR(5), NOME_FUNC VARCHAR(80), BIMPORTA CHAR(1))
AS
DECLARE VARIABLE ANTERIOR VARCHAR(14);
DECLARE VARIABLE TIPO_MSG CHAR(1);
BEGIN
    ANTERIOR = NULL;
    FOR SELECT IIF(G.TIPO_MSG = 'D', '', G.DOC_FUNC), F.CODIGO, G.NOME_FUNC, G.BIMPORTA, G.TIPO_MSG
          FROM GET_FILIAL_DIRF(:ID_EMPRESA, :FILIAL, :ANO) G
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = G.ID_FUNC_SADE
         ORDER BY 1, G.BIMPORTA DESC, F.CODIGO
          INTO :DOC_FUNC, :CODIGO, :NOME_FUNC, :BIMPORTA, :TIPO_MSG
    DO
    BEGIN
        IF (TIPO_MSG = 'D') THEN
            SUSPEND;
        ELSE IF (ANTERIOR IS NULL OR DOC_FUNC <> ANTERIOR) THEN
        BEGIN
            ANTERIOR = DOC_FUNC;
            SUSPEND;
        END
    END
END^

-- The monthly values of a beneficiary as the fixed-width DIRF takes them: those of
-- DIRF_INTEGRA_VALORES_MENSAIS (ID_EMPRESA as text), months 1 to 13, with DEDUCAO the sum of the
-- deductions (official social security, dependants, alimony, private pension).
CREATE PROCEDURE DADOS_INTEGRA_DIRF (ANO INTEGER, DOCUMENTO VARCHAR(14), FILIAL CHAR(1), ID_EMPRESA VARCHAR(20))
RETURNS (MESES INTEGER, RENDTRIB NUMERIC(18,2), DEDUCAO NUMERIC(18,2), IRRF NUMERIC(18,2), PREVOFICIAL NUMERIC(18,2),
         DEPENDENTES NUMERIC(18,2), PENSAO_ALIMENTICIA NUMERIC(18,2), FAPI_PREVPRIVADA NUMERIC(18,2))
AS
BEGIN
    FOR SELECT MESES, RENDTRIB, PREVOFICIAL + DEPENDENTES + PENSAO_ALIMENTICIA + FAPI_PREVPRIVADA, IRRF, PREVOFICIAL,
               DEPENDENTES, PENSAO_ALIMENTICIA, FAPI_PREVPRIVADA
          FROM DIRF_INTEGRA_VALORES_MENSAIS(:ANO, :DOCUMENTO, :FILIAL, CAST(TRIM(:ID_EMPRESA) AS BIGINT))
         ORDER BY MESES
          INTO :MESES, :RENDTRIB, :DEDUCAO, :IRRF, :PREVOFICIAL, :DEPENDENTES, :PENSAO_ALIMENTICIA, :FAPI_PREVPRIVADA
    DO
        SUSPEND;
END^

-- The year's income statement of a company's beneficiaries (ID_EMPRESAS the company id as text),
-- with the branches of its CNPJ root when FILIAL is 'S': one row per person and line of the layout
-- CODIGO_LAYOUT that has a value, VALOREVENTO the sum of the line's events over the movements paid
-- between DATA_INI and DATA_FIM (as INFORME_RENDIMENTO sums them, each payment once), DOC_FUNC the
-- CPF by its digits (PESSOAS_CPF_VIEW), as the DIRF keys a beneficiary. A line's code repeats across
-- the layout's groups, and a CPF across the establishments: the rows are not summed here. The
-- establishments go in the list 'ESTABELECIMENTOS' of GE_LISTA_IDS, the caller's other lists kept.
CREATE PROCEDURE GET_FILIAL_RENDIMENTOS (ID_EMPRESAS VARCHAR(20), FILIAL CHAR(1), DATA_INI DATE, DATA_FIM DATE,
                                         CODIGO_LAYOUT CHAR(2))
RETURNS (ID_FUNC_SADE BIGINT, ID_RESP_EMPRESAS BIGINT, TIPO CHAR(1), NOME_EMP VARCHAR(80), DOC_EMP VARCHAR(15),
         NOME_FUNC VARCHAR(70), DOC_FUNC VARCHAR(14), NOMRESPONSAVEL VARCHAR(50), COD_GRUPO CHAR(2), COD_LINHA CHAR(2),
         DESCLINHA VARCHAR(200), VALOREVENTO NUMERIC(18,2))
AS
DECLARE VARIABLE ESTABELECIMENTO BIGINT;
BEGIN
    DELETE FROM GE_LISTA_IDS WHERE LISTA = 'ESTABELECIMENTOS';
    FOR SELECT ID FROM DIRF_ESTABELECIMENTOS(CAST(TRIM(:ID_EMPRESAS) AS BIGINT), :FILIAL) INTO :ESTABELECIMENTO
    DO
        UPDATE OR INSERT INTO GE_LISTA_IDS (LISTA, ID) VALUES ('ESTABELECIMENTOS', :ESTABELECIMENTO) MATCHING (LISTA, ID);
    FOR SELECT I.ID_FUNC_SADE, I.ID_RESP_EMPRESAS, F.TIPO, I.NOM_EMPRESA, TRIM(I.DOC_EMPRESA), I.NOM_FUNCIONARIO,
               C.CPF, I.NOMRESPONSAVEL, I.COD_GRUPO, I.COD_LINHA, I.DESCLINHA, I.VALOREVENTO
          FROM INFORME_RENDIMENTO(:DATA_INI, :DATA_FIM, 'ESTABELECIMENTOS', :CODIGO_LAYOUT) I
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = I.ID_FUNC_SADE
          JOIN PESSOAS_CPF_VIEW C ON C.ID = F.ID_PESSOAS
         WHERE I.VALOREVENTO <> 0
          INTO :ID_FUNC_SADE, :ID_RESP_EMPRESAS, :TIPO, :NOME_EMP, :DOC_EMP, :NOME_FUNC, :DOC_FUNC, :NOMRESPONSAVEL,
               :COD_GRUPO, :COD_LINHA, :DESCLINHA, :VALOREVENTO
    DO
        SUSPEND;
END^

SET TERM ; ^

-- The minimum that GET_FILIAL_DIRF reads.
INSERT INTO FP_PARAMETRO_SUBGRUPO (ID, ID_GRUPO, DESCRICAO) VALUES (420, 400, 'DIRF');
INSERT INTO FP_PARAMETRO (ID, DESCRICAO, TIPOVALOR, TAMANHO, DECIMAIS, POR_DATA, POR_EMPRESA, ID_SUBGRUPO, MENSAGEM, ACEITARVAZIO)
VALUES (440, 'RENDIMENTO MÍNIMO DA DIRF', '$', 10, 2, 'S', 'S', 420,
        'Rendimento mínimo declarado de quem não teve IRRF retido.', 'S');

COMMIT;
