-- The INSS magnetic file, one per company, in the pipe-delimited layout of the social-security
-- inspection (MANAD, version 1.0.0.2). Every procedure takes the company and the first and last
-- days of the period and returns the columns of one record kind, a row per line, in the order the
-- lines are written. Dates and amounts come back typed: the file writes them as ddmmyyyy and with a
-- decimal comma. Documents are the registry's digits ('1' CPF, '2' CEI, '3' CNPJ).
--
-- A worker is named by its kind and code ("F00012", "S00012"), since an employee and a partner may
-- share a code. A tax unit (lotação) is a cost centre by its code; the lines stored without a cost
-- centre belong to the company itself, "0000000000", a code no cost centre can have. The advance
-- (payment kind 1089) is no payroll of its own: the monthly payroll deducts it, so it stays out.
-- Payrolls (IND_FL): 1 normal (monthly, weekly, fortnightly), 2 13th salary, 3 vacation,
-- 4 complement of the normal, 5 complement of the 13th, 6 the others (termination, one-off).

SET TERM ^ ;

-- The company of the file (no row for an unknown company): centralising establishment, layout
-- version 003 (1.0.0.2), purpose 61 (asked for by the tax auditor).
CREATE PROCEDURE MAGNETICO_INSS_0000 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_EMPRESA BIGINT, REG CHAR(4), NOME VARCHAR(80), CNPJ VARCHAR(15), CPF VARCHAR(15), CEI VARCHAR(15),
    NIT VARCHAR(11), UF CHAR(2), IE VARCHAR(20), COD_MUN CHAR(7), IM VARCHAR(20), SUFRAMA VARCHAR(9),
    IND_CENTR CHAR(1), DT_INI DATE, DT_FIM DATE, COD_VER CHAR(3), COD_FIN CHAR(2), IND_ED CHAR(1))
AS
BEGIN
    FOR SELECT E.ID, E.NOME, IIF(E.TIPO_DOC = '3', E.NUM_DOC, NULL), IIF(E.TIPO_DOC = '1', E.NUM_DOC, NULL),
               IIF(E.TIPO_DOC = '2', E.NUM_DOC, NULL), C.UF, E.INSC_EST, C.CODIGO, E.INSC_MUN
          FROM GE_EMPRESAS E
          LEFT JOIN GE_CIDADES C ON C.ID = E.ID_CIDADE
         WHERE E.ID = :ID_EMP
          INTO :ID_EMPRESA, :NOME, :CNPJ, :CPF, :CEI, :UF, :IE, :COD_MUN, :IM
    DO
    BEGIN
        REG = '0000';
        IND_CENTR = '1';
        DT_INI = DATA_INI;
        DT_FIM = DATA_FIM;
        COD_VER = '003';
        COD_FIN = '61';
        IND_ED = '0';
        SUSPEND;
    END
END^

-- The company's accountant: its responsible person when marked as accountant; else no row. The
-- telephone and fax with their area code, digits only.
CREATE PROCEDURE MAGNETICO_INSS_0050 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (REG CHAR(4), NOME VARCHAR(50), CNPJ VARCHAR(15), CPF VARCHAR(15), CRC VARCHAR(20), DT_INI DATE, DT_FIM DATE,
    ENDERECO VARCHAR(50), NUM CHAR(7), COMPL VARCHAR(50), BAIRRO VARCHAR(50), CEP VARCHAR(15), UF CHAR(2),
    CP VARCHAR(10), CEP_CP VARCHAR(8), TELEFONE VARCHAR(20), FAX VARCHAR(20), E_MAIL VARCHAR(50))
AS
DECLARE VARIABLE DDD VARCHAR(4);
BEGIN
    FOR SELECT R.NOME, IIF(R.TIPO_DOC = '3', R.NUM_DOC, NULL), IIF(R.TIPO_DOC = '1', R.NUM_DOC, NULL), R.CRC,
               R.ENDERECO, R.NUMERO, R.COMPLEMENTO, R.BAIRRO, REPLACE(REPLACE(R.CEP, '-', ''), '.', ''), C.UF,
               TRIM(COALESCE(R.DDD, '')), R.TELEFONE, R.FAX, R.E_MAIL
          FROM GE_EMPRESAS_FOLHA EF
          JOIN GE_RESPONSAVEIS R ON R.ID = EF.ID_RESP_EMPRESAS AND R.CONTADOR = 'S'
          LEFT JOIN GE_CIDADES C ON C.ID = R.ID_MUNICIPIO
         WHERE EF.ID_EMPRESA = :ID_EMP
          INTO :NOME, :CNPJ, :CPF, :CRC, :ENDERECO, :NUM, :COMPL, :BAIRRO, :CEP, :UF, :DDD, :TELEFONE, :FAX, :E_MAIL
    DO
    BEGIN
        REG = '0050';
        DT_INI = DATA_INI;
        DT_FIM = DATA_FIM;
        IF (TRIM(COALESCE(TELEFONE, '')) <> '') THEN
            TELEFONE = DDD || REPLACE(REPLACE(REPLACE(REPLACE(TELEFONE, '-', ''), ' ', ''), '(', ''), ')', '');
        IF (TRIM(COALESCE(FAX, '')) <> '') THEN
            FAX = DDD || REPLACE(REPLACE(REPLACE(REPLACE(FAX, '-', ''), ' ', ''), '(', ''), ')', '');
        SUSPEND;
    END
END^

-- The workers: every insured person of the company in service at some day of the period, or with
-- movement in it, by kind and code. The record dates from the admission; the worker is insured by
-- the general regime (IND_VINC 1); the appointment act of public servants stays empty.
CREATE PROCEDURE MAGNETICO_INSS_K050 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_FUNCIONARIO BIGINT, REG CHAR(4), NUM_DOC VARCHAR(15), TIPO_DOC CHAR(1), DT_INC_ALT DATE,
    COD_REG_TRAB VARCHAR(6), CPF VARCHAR(14), NIT VARCHAR(11), COD_CATEG VARCHAR(5), NOME VARCHAR(70), DT_NASC DATE,
    DT_ADMISSAO DATE, DT_DESLIGAMENTO DATE, IND_VINC CHAR(1), TIPO_ATO_NOM VARCHAR(5), NM_ATO_NOM VARCHAR(20),
    DT_ATO_NOM DATE)
AS
BEGIN
    FOR SELECT F.ID, E.NUM_DOC, E.TIPO_DOC, COALESCE(F.DATA_ADMISSAO, :DATA_INI), F.TIPO || F.CODIGO, P.DOCUMENTO,
               COALESCE(P.PIS, P.INSC_INSS), TRIM(H.CODIGO), P.NOME, P.DATA_NASCIMENTO, F.DATA_ADMISSAO,
               F.DATA_DESLIGAMENTO
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          -- the company's bonds lead, each one's person found by her key
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0
          LEFT JOIN CATEGORIA_FUNCIONARIO(F.ID, :DATA_FIM) H ON 1 = 1
         WHERE F.ID_EMPRESA = :ID_EMP
           AND ((COALESCE(F.DATA_ADMISSAO, :DATA_FIM) <= :DATA_FIM
                 AND COALESCE(F.DATA_DESLIGAMENTO, :DATA_INI) >= :DATA_INI)
                OR EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                            WHERE M.ID_FUNC_SADE = F.ID AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM))
         ORDER BY F.TIPO, F.CODIGO
          INTO :ID_FUNCIONARIO, :NUM_DOC, :TIPO_DOC, :DT_INC_ALT, :COD_REG_TRAB, :CPF, :NIT, :COD_CATEG, :NOME, :DT_NASC,
               :DT_ADMISSAO, :DT_DESLIGAMENTO
    DO
    BEGIN
        REG = 'K050';
        IND_VINC = '1';
        SUSPEND;
    END
END^

-- The tax units: the company itself when lines without a cost centre are in the period, then
-- every cost centre of the company by code; a service taker with its own document.
CREATE PROCEDURE MAGNETICO_INSS_K100 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (REG CHAR(4), DT_INC_ALT DATE, COD_LTC CHAR(10), CNPJ_CEI VARCHAR(15), DESC_LTC VARCHAR(80),
    CNPJ_CEI_TOM VARCHAR(14))
AS
BEGIN
    REG = 'K100';
    DT_INC_ALT = DATA_INI;
    IF (EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                  JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
                  JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
                 WHERE F.ID_EMPRESA = :ID_EMP AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
                   AND M.ID_TP_PAGAMENTO <> 1089 AND ME.ID_CENTRO_CUSTO IS NULL)) THEN
    BEGIN
        COD_LTC = '0000000000';
        CNPJ_CEI_TOM = NULL;
        SELECT NUM_DOC, NOME FROM GE_EMPRESAS WHERE ID = :ID_EMP INTO :CNPJ_CEI, :DESC_LTC;
        SUSPEND;
    END
    FOR SELECT CC.C_CUSTO, E.NUM_DOC, CC.NOME, IIF(CC.TOMADOR = 'S', CC.NUM_DOC, NULL)
          FROM FP_CENTRO_CUSTO CC
          JOIN GE_EMPRESAS E ON E.ID = CC.ID_EMPRESA
         WHERE CC.ID_EMPRESA = :ID_EMP
         ORDER BY CC.C_CUSTO
          INTO :COD_LTC, :CNPJ_CEI, :DESC_LTC, :CNPJ_CEI_TOM
    DO
        SUSPEND;
END^

-- The rubrics: the events of the period's payrolls of the company, by code.
CREATE PROCEDURE MAGNETICO_INSS_K150 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (REG CHAR(4), CNPJ_CEI VARCHAR(15), DT_INC_ALT DATE, COD_RUBRICA CHAR(4), DESC_RUBRICA VARCHAR(30))
AS
BEGIN
    REG = 'K150';
    DT_INC_ALT = DATA_INI;
    SELECT NUM_DOC FROM GE_EMPRESAS WHERE ID = :ID_EMP INTO :CNPJ_CEI;
    FOR SELECT EV.CODIGO, EV.DESCRICAO
          FROM FP_EVENTOS EV
         WHERE EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                         JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
                         JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
                        WHERE F.ID_EMPRESA = :ID_EMP AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
                          AND M.ID_TP_PAGAMENTO <> 1089 AND ME.ID_EVENTO = EV.ID)
         ORDER BY EV.CODIGO
          INTO :COD_RUBRICA, :DESC_RUBRICA
    DO
        SUSPEND;
END^

-- A bond's payroll lines of the period that the file declares, one row per line, with the payroll
-- and tax unit they fall under and whether the line is an income-tax or a social-security base.
-- The masters and items read it bond by bond, so that each groups and sorts one bond's lines and
-- not every line of the period at once; the bond's movements lead, then their lines (the outer join
-- fixes that order, the movement's own lines only).
CREATE PROCEDURE MAGNETICO_INSS_LINHAS (ID_FUNC BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_FUNCIONARIO BIGINT, TIPO CHAR(1), CODIGO CHAR(5), ID_TP_PAGAMENTO BIGINT, COMPLEMENTO CHAR(1),
    IND_FL CHAR(1), COD_LTC CHAR(10), DT_COMP DATE, DT_PGTO DATE, ID_EVENTO BIGINT, VALOR NUMERIC(18,2),
    BASE_IRRF NUMERIC(18,2), BASE_PS NUMERIC(18,2))
AS
DECLARE VARIABLE VALOR_BASE NUMERIC(18,2);
BEGIN
    FOR SELECT F.ID, F.TIPO, F.CODIGO, M.ID_TP_PAGAMENTO, COALESCE(M.COMPLEMENTO, 'N'),
               COALESCE(CC.C_CUSTO, '0000000000'), DATEADD(1 - EXTRACT(DAY FROM M.DATA_REF) DAY TO M.DATA_REF),
               M.DATAPAGAMENTO, ME.ID_EVENTO, COALESCE(ME.VALOR, 0), COALESCE(ME.VALOR_BASE, 0)
          FROM FP_MOVIMENTO M
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
          LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
          LEFT JOIN FP_CENTRO_CUSTO CC ON CC.ID = ME.ID_CENTRO_CUSTO
         WHERE F.ID = :ID_FUNC AND M.ID_FUNC_SADE = :ID_FUNC AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND M.ID_TP_PAGAMENTO <> 1089 AND ME.ID_MOVIMENTO IS NOT NULL
          INTO :ID_FUNCIONARIO, :TIPO, :CODIGO, :ID_TP_PAGAMENTO, :COMPLEMENTO, :COD_LTC, :DT_COMP, :DT_PGTO,
               :ID_EVENTO, :VALOR, :VALOR_BASE
    DO
    BEGIN
        IND_FL = CASE
                     WHEN ID_TP_PAGAMENTO IN (1090, 1091, 1092) THEN IIF(COMPLEMENTO = 'S', '4', '1')
                     WHEN ID_TP_PAGAMENTO = 1093 THEN IIF(COMPLEMENTO = 'S', '5', '2')
                     WHEN ID_TP_PAGAMENTO = 1094 THEN '3'
                     ELSE '6'
                 END;
        BASE_IRRF = 0;
        BASE_PS = 0;
        IF (EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG S
                     WHERE S.IDEVENTO = :ID_EVENTO
                       AND S.IDEVENTOSISTEMA IN (800, 850, 3000, 3200, 3550, 4400, 5100, 5150, 5200, 5300, 5350, 5600,
                                                 5650, 5750, 5800, 5850, 5900, 5950, 6000))) THEN
            BASE_IRRF = VALOR_BASE;
        IF (EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG S
                     WHERE S.IDEVENTO = :ID_EVENTO
                       AND S.IDEVENTOSISTEMA IN (900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700))) THEN
            BASE_PS = VALOR_BASE;
        SUSPEND;
    END
END^

-- The payroll masters: one per worker, payroll, tax unit and competence, paid on the last payment
-- date of its movements; the job title and CBO in force at the end of the competence; the bases
-- are those of the income-tax and social-security lines.
CREATE PROCEDURE MAGNETICO_INSS_K250 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (REG CHAR(4), CNPJ_CEI VARCHAR(15), ID_TP_PAGAMENTO BIGINT, ID_FUNCIONARIO BIGINT, COMPLEMENTO CHAR(1),
    IND_FL CHAR(1), COD_LTC CHAR(10), COD_REG_TRAB VARCHAR(6), DT_COMP DATE, DT_PGTO DATE, COD_CBO CHAR(6),
    COD_OCORR VARCHAR(5), DESC_CARGO VARCHAR(20), QTD_DEP_IR SMALLINT, QTD_DEP_SF SMALLINT,
    VL_BASE_IRRF NUMERIC(18,2), VL_BASE_PS NUMERIC(18,2))
AS
DECLARE VARIABLE TIPO CHAR(1);
DECLARE VARIABLE CODIGO CHAR(5);
BEGIN
    REG = 'K250';
    SELECT NUM_DOC FROM GE_EMPRESAS WHERE ID = :ID_EMP INTO :CNPJ_CEI;
    -- the company's bonds in the file's order (its type and code are one bond's), each one's lines
    -- grouped by themselves
    FOR SELECT F.ID, F.TIPO, F.CODIGO FROM FP_FUNCIONARIO_SADE F
         WHERE F.ID_EMPRESA = :ID_EMP
         ORDER BY F.TIPO, F.CODIGO
          INTO :ID_FUNCIONARIO, :TIPO, :CODIGO
    DO
    FOR SELECT L.IND_FL, L.COD_LTC, L.DT_COMP, MIN(L.ID_TP_PAGAMENTO), MIN(L.COMPLEMENTO), MAX(L.DT_PGTO),
               SUM(L.BASE_IRRF), SUM(L.BASE_PS)
          FROM MAGNETICO_INSS_LINHAS(:ID_FUNCIONARIO, :DATA_INI, :DATA_FIM) L
         GROUP BY L.DT_COMP, L.IND_FL, L.COD_LTC
         ORDER BY L.DT_COMP, L.IND_FL, L.COD_LTC
          INTO :IND_FL, :COD_LTC, :DT_COMP, :ID_TP_PAGAMENTO, :COMPLEMENTO, :DT_PGTO, :VL_BASE_IRRF, :VL_BASE_PS
    DO
    BEGIN
        COD_REG_TRAB = TIPO || CODIGO;
        COD_CBO = NULL;
        DESC_CARGO = NULL;
        SELECT FIRST 1 COD_CBO, NOME_CARGO
          FROM BUSCA_SALARIO(DATEADD(-1 DAY TO DATEADD(1 MONTH TO :DT_COMP)), :ID_FUNCIONARIO)
          INTO :COD_CBO, :DESC_CARGO;
        SELECT TRIM(H.CODIGO), F.DEPENDENTE_IR, F.DEPENDENTE_SF
          FROM FP_FUNCIONARIO_SADE F
          LEFT JOIN GE_HELP H ON H.ID = F.SEFIP_OCORRENCIA
         WHERE F.ID = :ID_FUNCIONARIO
          INTO :COD_OCORR, :QTD_DEP_IR, :QTD_DEP_SF;
        SUSPEND;
    END
END^

-- The payroll items: each event of a master with its amount; earning 'P', deduction 'D', other
-- 'O'. An event is an income-tax base (1, else 2) when it is part of an income-tax event, and a
-- social-security base of the month (1), of the 13th salary (2) or none (3) by the INSS events it
-- is part of.
CREATE PROCEDURE MAGNETICO_INSS_K300 (ID_EMP BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (REG CHAR(4), ID_FUNCIONARIO BIGINT, CNPJ_CEI VARCHAR(15), ID_TP_PAGAMENTO BIGINT, COMPLEMENTO CHAR(1),
    IND_FL CHAR(1), COD_LTC CHAR(10), COD_REG_TRAB VARCHAR(6), DT_COMP DATE, COD_RUBR CHAR(4),
    VLR_RUBR NUMERIC(18,2), IND_RUBR CHAR(1), IND_BASE_IRRF CHAR(1), IND_BASE_PS CHAR(1))
AS
DECLARE VARIABLE TIPO CHAR(1);
DECLARE VARIABLE CODIGO CHAR(5);
DECLARE VARIABLE ID_EVENTO BIGINT;
DECLARE VARIABLE CLASSE CHAR(1);
BEGIN
    REG = 'K300';
    SELECT NUM_DOC FROM GE_EMPRESAS WHERE ID = :ID_EMP INTO :CNPJ_CEI;
    -- bond by bond in the file's order, as the masters
    FOR SELECT F.ID, F.TIPO, F.CODIGO FROM FP_FUNCIONARIO_SADE F
         WHERE F.ID_EMPRESA = :ID_EMP
         ORDER BY F.TIPO, F.CODIGO
          INTO :ID_FUNCIONARIO, :TIPO, :CODIGO
    DO
    FOR SELECT L.IND_FL, L.COD_LTC, L.DT_COMP, EV.ID, EV.CODIGO, EV.CLASSE, MIN(L.ID_TP_PAGAMENTO),
               MIN(L.COMPLEMENTO), SUM(L.VALOR)
          FROM MAGNETICO_INSS_LINHAS(:ID_FUNCIONARIO, :DATA_INI, :DATA_FIM) L
          JOIN FP_EVENTOS EV ON EV.ID = L.ID_EVENTO
         GROUP BY L.DT_COMP, L.IND_FL, L.COD_LTC, EV.CODIGO, EV.ID, EV.CLASSE
         ORDER BY L.DT_COMP, L.IND_FL, L.COD_LTC, EV.CODIGO
          INTO :IND_FL, :COD_LTC, :DT_COMP, :ID_EVENTO, :COD_RUBR, :CLASSE, :ID_TP_PAGAMENTO, :COMPLEMENTO, :VLR_RUBR
    DO
    BEGIN
        COD_REG_TRAB = TIPO || CODIGO;
        IND_RUBR = CASE CLASSE WHEN '1' THEN 'P' WHEN '2' THEN 'D' ELSE 'O' END;
        IND_BASE_IRRF = IIF(EXISTS (SELECT 1 FROM FP_EVENTOS_COMPOSICAO C
                                      JOIN FP_EVENTOS_SISTEMA_CONFIG S ON S.IDEVENTO = C.ID_EVENTOS
                                     WHERE C.ID_EVENTOS_COMPOSICAO = :ID_EVENTO
                                       AND S.IDEVENTOSISTEMA IN (800, 850, 3000, 3200, 3550, 4400, 5100, 5150, 5200,
                                                                 5300, 5350, 5600, 5650, 5750, 5800, 5850, 5900, 5950,
                                                                 6000)), '1', '2');
        IND_BASE_PS = '3';
        IF (EXISTS (SELECT 1 FROM FP_EVENTOS_COMPOSICAO C
                      JOIN FP_EVENTOS_SISTEMA_CONFIG S ON S.IDEVENTO = C.ID_EVENTOS
                     WHERE C.ID_EVENTOS_COMPOSICAO = :ID_EVENTO AND S.IDEVENTOSISTEMA IN (450, 3500, 5700))) THEN
            IND_BASE_PS = '2';
        ELSE IF (EXISTS (SELECT 1 FROM FP_EVENTOS_COMPOSICAO C
                           JOIN FP_EVENTOS_SISTEMA_CONFIG S ON S.IDEVENTO = C.ID_EVENTOS
                          WHERE C.ID_EVENTOS_COMPOSICAO = :ID_EVENTO
                            AND S.IDEVENTOSISTEMA IN (900, 5400, 5450, 3100, 5500, 5550))) THEN
            IND_BASE_PS = '1';
        SUSPEND;
    END
END^

SET TERM ; ^

COMMIT;
