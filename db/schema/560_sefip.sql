-- What the SEFIP file reads of the companies: the tax settings in force at a date, the amounts of
-- the system events it declares per company, and the additional collection data of a competence.
-- Inscription kinds are returned in the file's coding (1 CNPJ, 2 CEI, 3 CPF), while the registry
-- keeps '1' CPF, '2' CEI and '3' CNPJ.

SET TERM ^ ;

-- The company's SEFIP tax settings at DATA: the Simples option dated on or before it, with its GPS
-- code and FPAS, else the company's own option and payroll settings. The RAT rate is the one typed
-- in those settings, else the FPAS's (the rate of the activity, without the FAP); the code of the
-- other entities and the philanthropic exemption are the FPAS's; COD_FPAS is its three digits,
-- FPAS its whole code.
CREATE PROCEDURE GETSIMPLES_SEFIP (ID_EMPRESA BIGINT, DATA DATE)
RETURNS (SIMPLES CHAR(1), DATASIMPLES DATE, COD_GPS CHAR(5), COD_FPAS VARCHAR(6), ALIQ_RAT NUMERIC(9,2),
    COD_TERC CHAR(4), ISENFILAN NUMERIC(9,2), FPAS CHAR(6))
AS
DECLARE VARIABLE ID_GPS BIGINT;
DECLARE VARIABLE ID_FPAS BIGINT;
DECLARE VARIABLE RAT NUMERIC(9,2);
BEGIN
    SELECT FIRST 1 S.SIMPLES, S.DATA, S.ID_GPS, S.ID_FPAS, S.RAT
      FROM GE_EMPRESAS_SIMPLES S
     WHERE S.ID_EMPRESA = :ID_EMPRESA AND S.DATA <= :DATA
     ORDER BY S.DATA DESC
      INTO :SIMPLES, :DATASIMPLES, :ID_GPS, :ID_FPAS, :RAT;
    IF (DATASIMPLES IS NULL) THEN
        SELECT E.SIMPLES, F.ID_GPS, F.ID_FPAS
          FROM GE_EMPRESAS E
          LEFT JOIN GE_EMPRESAS_FOLHA F ON F.ID_EMPRESA = E.ID
         WHERE E.ID = :ID_EMPRESA
          INTO :SIMPLES, :ID_GPS, :ID_FPAS;
    SELECT H.CODIGO FROM GE_HELP H WHERE H.ID = :ID_GPS INTO :COD_GPS;
    SELECT RIGHT(TRIM(P.CODIGO), 3), P.PERC_SAT, P.COD_TERC, P.ISENFILAN, P.CODIGO
      FROM FP_FPAS P WHERE P.ID = :ID_FPAS
      INTO :COD_FPAS, :ALIQ_RAT, :COD_TERC, :ISENFILAN, :FPAS;
    ALIQ_RAT = COALESCE(RAT, ALIQ_RAT);
    SUSPEND;
END^

-- The stored values of the events of a deduction of the INSS (DEDUCOES_INSS_VIEW: 2050 family
-- allowance, 6950 maternity pay, 7000 maternity pay on the 13th salary) in the movement of one
-- payment kind whose reference month lies in the period, complements included: one row per
-- company, insured person and cost centre. TOMADOR is 'S' for a service-taker cost centre, 'N'
-- otherwise and without one.
-- The values do not depend on COD_REC_FGTS: the records choose by the code which ones they write.
CREATE PROCEDURE BUSCA_EVENTOS_SALFAMILIA_MATER (SISTEMA BIGINT, DATA_INI DATE, DATA_FIM DATE,
    TP_PAGAMENTO BIGINT, COD_REC_FGTS VARCHAR(5))
RETURNS (ID_EMPRESA BIGINT, TIPO_DOC_EMPRESA CHAR(1), NUM_DOC_EMPRESA VARCHAR(15), ID_FUNC_SADE BIGINT,
    ID_CENTRO_CUSTO BIGINT, TOMADOR CHAR(1), NUM_DOC_CC VARCHAR(14), VALOR NUMERIC(18,2))
AS
BEGIN
    FOR SELECT F.ID_EMPRESA,
               CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END,
               E.NUM_DOC, F.ID, ME.ID_CENTRO_CUSTO, COALESCE(CC.TOMADOR, 'N'), CC.NUM_DOC,
               SUM(COALESCE(ME.VALOR, 0))
          FROM FP_MOVIMENTO M
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
          JOIN DEDUCOES_INSS_VIEW C ON C.IDEVENTO = ME.ID_EVENTO AND C.IDEVENTOSISTEMA = :SISTEMA
          LEFT JOIN FP_CENTRO_CUSTO CC ON CC.ID = ME.ID_CENTRO_CUSTO
         WHERE M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND M.ID_TP_PAGAMENTO = :TP_PAGAMENTO
         GROUP BY F.ID_EMPRESA, E.TIPO_DOC, E.NUM_DOC, F.ID, ME.ID_CENTRO_CUSTO, CC.TOMADOR, CC.NUM_DOC
          INTO :ID_EMPRESA, :TIPO_DOC_EMPRESA, :NUM_DOC_EMPRESA, :ID_FUNC_SADE, :ID_CENTRO_CUSTO, :TOMADOR,
               :NUM_DOC_CC, :VALOR
    DO
        SUSPEND;
END^

-- The additional collection data (FP_EMPRESAS_GPS) of the companies of the list 'EMPRESAS' of
-- GE_LISTA_IDS for the competences dated in the period: the months' rows with SEFIP_13SALARIO 'N', the
-- 13th salary's (13 December with FLAG_DATA_13 '1') with 'S'. A compensated period's bound "13/yyyy"
-- is stored as 1 December with its flag, returned beside it.
CREATE PROCEDURE DADOS_REGSITRO12_SEFIP (DATA_INI DATE, DATA_FIM DATE,
    SEFIP_13SALARIO CHAR(1))
RETURNS (ID BIGINT, COD_EMPRESA CHAR(4), NOM_EMPRESA VARCHAR(50), TIPO_DOC_EMPRESA CHAR(1), NUM_DOC VARCHAR(15),
    DATA DATE, VLCOOP NUMERIC(18,2), ALIQCOOP NUMERIC(18,2), COMPENSACAO NUMERIC(18,2), PER_INICIAL DATE,
    PER_FINAL DATE, PROD_FIS NUMERIC(18,2), PROD_JUR NUMERIC(18,2), VL_EV_DESP NUMERIC(18,2), TP_EV_DESP CHAR(1),
    FLAG_PER_INICIAL_13 CHAR(1), FLAG_PER_FINAL_13 CHAR(1))
AS
BEGIN
    FOR SELECT E.ID, E.CODIGO, E.NOME_RED,
               CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END,
               E.NUM_DOC, G.DATA, G.VLCOOP, G.ALIQCOOP, G.COMPENSACAO, G.PER_INICIAL, G.PER_FINAL, G.PROD_FIS,
               G.PROD_JUR, G.VL_EV_DESP, G.TP_EV_DESP, G.FLAG_PER_INICIAL_13, G.FLAG_PER_FINAL_13
          FROM FP_EMPRESAS_GPS G
          JOIN GE_EMPRESAS E ON E.ID = G.ID_EMPRESA
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'EMPRESAS' AND L.ID = G.ID_EMPRESA)
           AND G.DATA BETWEEN :DATA_INI AND :DATA_FIM
           AND G.FLAG_DATA_13 = IIF(:SEFIP_13SALARIO = 'S', '1', '0')
         ORDER BY G.ID_EMPRESA, G.DATA
          INTO :ID, :COD_EMPRESA, :NOM_EMPRESA, :TIPO_DOC_EMPRESA, :NUM_DOC, :DATA, :VLCOOP, :ALIQCOOP,
               :COMPENSACAO, :PER_INICIAL, :PER_FINAL, :PROD_FIS, :PROD_JUR, :VL_EV_DESP, :TP_EV_DESP,
               :FLAG_PER_INICIAL_13, :FLAG_PER_FINAL_13
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
