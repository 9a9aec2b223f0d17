-- What the SEFIP file reads of the service takers and the workers: the movements a file draws on,
-- the taker cost centres with their retention and family allowance, a taker's compensation, the
-- workers with their contribution bases, and their leaves, returns and dismissals. The chosen
-- companies, persons and cost centres are the lists 'EMPRESAS', 'FUNCIONARIOS' and 'CENTROS' of
-- GE_LISTA_IDS, filled in the caller's transaction; inscription kinds are returned in the file's coding (1 CNPJ, 2 CEI,
-- 3 CPF). A cost centre that is not a service taker, and a line without one, stand for the company
-- itself: their taker document is the company's. COD_REC_FGTS does not change what is returned:
-- the records choose by the code which values they write.

SET TERM ^ ;

-- The stored movements of the companies of the list whose reference month lies in the period that
-- a file draws on. For the 13th-salary competence (SEFIP_13SALARIO 'S') the 13th-salary payrolls of
-- the ticked instalments (sequence '1' or '2'); for a month also the monthly payroll when ticked and
-- every other payroll but the advance. COMPLEMENTO: 'N' normal, 'S' complementary, 'A' both. Each
-- worker's movements are found by the worker ("+ 0" on the kind, which every payroll of the month
-- shares with the company's others).
CREATE PROCEDURE MOVIMENTO_SEFIP (DATA_INI DATE, DATA_FIM DATE, COMPLEMENTO CHAR(1),
    SEFIP_13SALARIO CHAR(1), TP_PAG_MENSAL CHAR(1), TP_PAG_1PARC CHAR(1), TP_PAG_2PARC CHAR(1))
RETURNS (ID BIGINT, ID_FUNC_SADE BIGINT, ID_EMPRESA BIGINT, ID_TP_PAGAMENTO BIGINT)
AS
BEGIN
    FOR SELECT M.ID, M.ID_FUNC_SADE, F.ID_EMPRESA, M.ID_TP_PAGAMENTO
          FROM FP_MOVIMENTO M
          JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'EMPRESAS' AND L.ID = F.ID_EMPRESA)
           AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND (:COMPLEMENTO = 'A' OR M.COMPLEMENTO = :COMPLEMENTO)
           AND ((M.ID_TP_PAGAMENTO + 0 = 1093 AND ((M.SEQUENCIA = '1' AND :TP_PAG_1PARC = 'S')
                                                  OR (M.SEQUENCIA = '2' AND :TP_PAG_2PARC = 'S')))
                OR (:SEFIP_13SALARIO = 'N' AND ((M.ID_TP_PAGAMENTO + 0 = 1090 AND :TP_PAG_MENSAL = 'S')
                                               OR M.ID_TP_PAGAMENTO + 0 IN (1091, 1092, 1094, 1095, 1096))))
          INTO :ID, :ID_FUNC_SADE, :ID_EMPRESA, :ID_TP_PAGAMENTO
    DO
        SUSPEND;
END^

-- The service-taker cost centres (TOMADOR 'S') of the list (every one unless SO_CENTROS is 'S')
-- with movement of the file in the period: the company's and the taker's documents and collection
-- codes, the taker's names and address, its GPS code, its retention (VALORRETENCAO, the invoices'
-- total, at the rate ALIQ_REC_NF; the invoices of one competence carry their contract's one rate)
-- and the family allowance of the monthly payroll paid under it.
CREATE PROCEDURE DADOS_REGSITRO20_SEFIP (SO_CENTROS CHAR(1), DATA_INI DATE,
    DATA_FIM DATE, COD_REC_FGTS VARCHAR(5), SEFIP_13SALARIO CHAR(1), TP_PAG_MENSAL CHAR(1), TP_PAG_1PARC CHAR(1),
    TP_PAG_2PARC CHAR(1))
RETURNS (DATA_REF DATE, TIPO_DOC_EMPRESA CHAR(1), NUM_DOC_EMPRESA VARCHAR(15), SEFIP_ID_COD_REC_FGTS BIGINT,
    EMP_REC_FGTS CHAR(5), ID_CENTRO_CUSTO BIGINT, TIPO_DOC_TOMADOR CHAR(1), NUM_DOC_TOMADOR VARCHAR(15), TOMADOR CHAR(1),
    NOME VARCHAR(35), NOME_SEFIP VARCHAR(35), DESCEND VARCHAR(20), CONTEND VARCHAR(30), BAIRRO VARCHAR(20), CEP CHAR(8),
    ID_CIDADE BIGINT, ID_COD_FGTS BIGINT, CC_REC_FGTS CHAR(5), COD_CIDADE CHAR(7), NOM_CIDADE VARCHAR(50), UF CHAR(2),
    ID_COD_GPS BIGINT, COD_GPS CHAR(5), ALIQ_REC_NF NUMERIC(9,2), VALORRETENCAO NUMERIC(18,2),
    SALARIO_FAMILIA NUMERIC(18,2))
AS
DECLARE VARIABLE ID_EMPRESA BIGINT;
BEGIN
    DATA_REF = :DATA_INI;
    FOR SELECT DISTINCT MS.ID_EMPRESA, CC.ID
          FROM MOVIMENTO_SEFIP(:DATA_INI, :DATA_FIM, 'A', :SEFIP_13SALARIO, :TP_PAG_MENSAL, :TP_PAG_1PARC,
                               :TP_PAG_2PARC) MS
          JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = MS.ID
          JOIN FP_CENTRO_CUSTO CC ON CC.ID = ME.ID_CENTRO_CUSTO
         WHERE CC.TOMADOR = 'S'
           AND (COALESCE(:SO_CENTROS, 'N') <> 'S' OR EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'CENTROS' AND L.ID = CC.ID))
          INTO :ID_EMPRESA, :ID_CENTRO_CUSTO
    DO
    BEGIN
        SELECT CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, E.NUM_DOC,
               EF.SEFIP_ID_COD_REC_FGTS, HE.CODIGO
          FROM GE_EMPRESAS E
          LEFT JOIN GE_EMPRESAS_FOLHA EF ON EF.ID_EMPRESA = E.ID
          LEFT JOIN GE_HELP HE ON HE.ID = EF.SEFIP_ID_COD_REC_FGTS
         WHERE E.ID = :ID_EMPRESA
          INTO :TIPO_DOC_EMPRESA, :NUM_DOC_EMPRESA, :SEFIP_ID_COD_REC_FGTS, :EMP_REC_FGTS;
        SELECT CASE CC.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, CC.NUM_DOC, CC.TOMADOR,
               CC.NOME, CC.NOME_SEFIP, L.DESCRICAO, CC.ENDERECO, CC.BAIRRO, CC.CEP, CC.ID_CIDADE, CC.ID_COD_FGTS,
               HF.CODIGO, CI.CODIGO, CI.NOME, CI.UF, CC.ID_COD_GPS, HG.CODIGO
          FROM FP_CENTRO_CUSTO CC
          LEFT JOIN GE_LOGRADOURO L ON L.ID = CC.ID_LOGRADOURO
          LEFT JOIN GE_CIDADES CI ON CI.ID = CC.ID_CIDADE
          LEFT JOIN GE_HELP HF ON HF.ID = CC.ID_COD_FGTS
          LEFT JOIN GE_HELP HG ON HG.ID = CC.ID_COD_GPS
         WHERE CC.ID = :ID_CENTRO_CUSTO
          INTO :TIPO_DOC_TOMADOR, :NUM_DOC_TOMADOR, :TOMADOR, :NOME, :NOME_SEFIP, :DESCEND, :CONTEND, :BAIRRO, :CEP,
               :ID_CIDADE, :ID_COD_FGTS, :CC_REC_FGTS, :COD_CIDADE, :NOM_CIDADE, :UF, :ID_COD_GPS, :COD_GPS;
        -- sequence 0 is the compensation; the others are the retained invoices
        SELECT COALESCE(SUM(G.VALOR), 0), COALESCE(MAX(G.ALIQ_REC_NF), 0)
          FROM FP_CENTRO_CUSTO_GPS G
         WHERE G.ID_CUSTO = :ID_CENTRO_CUSTO AND G.SEQUENCIA > 0 AND G.DATA BETWEEN :DATA_INI AND :DATA_FIM
           AND G.FLAG_DATA_13 = IIF(:SEFIP_13SALARIO = 'S', '1', '0')
          INTO :VALORRETENCAO, :ALIQ_REC_NF;
        SELECT COALESCE(SUM(B.VALOR), 0)
          FROM BUSCA_EVENTOS_SALFAMILIA_MATER(2050, :DATA_INI, :DATA_FIM, 1090, :COD_REC_FGTS) B
         WHERE B.ID_CENTRO_CUSTO = :ID_CENTRO_CUSTO
          INTO :SALARIO_FAMILIA;
        SUSPEND;
    END
END^

-- The compensations (sequence 0) of the service-taker cost centres of the list (every one unless
-- SO_CENTROS is 'S') dated in the period: a month's with SEFIP_13SALARIO 'N', the 13th salary's
-- (13 December with FLAG_DATA_13 '1') with 'S'. A compensated period's bound "13/yyyy" is stored as
-- 1 December with its flag, returned beside it.
CREATE PROCEDURE DADOS_REGSITRO21_SEFIP (SO_CENTROS CHAR(1), DATA_INI DATE,
    DATA_FIM DATE, SEFIP_13SALARIO CHAR(1))
RETURNS (ID BIGINT, COD_EMPRESA CHAR(4), NOM_EMPRESA VARCHAR(50), TIPO_DOC_EMPRESA CHAR(1), NUM_DOC VARCHAR(15),
    TIPO_DOC_TOMADOR CHAR(1), NUM_DOC_TOMADOR VARCHAR(15), ID_CUSTO BIGINT, DATA DATE, SEQUENCIA INTEGER,
    VALOR NUMERIC(18,2), ALIQ_REC_NF NUMERIC(9,2), PER_INICIAL DATE, PER_FINAL DATE, OBSERVACAO VARCHAR(60),
    FLAG_PER_INICIAL_13 CHAR(1), FLAG_PER_FINAL_13 CHAR(1))
AS
BEGIN
    FOR SELECT E.ID, E.CODIGO, E.NOME_RED, CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END,
               E.NUM_DOC, CASE CC.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, CC.NUM_DOC,
               G.ID_CUSTO, G.DATA, G.SEQUENCIA, G.VALOR, G.ALIQ_REC_NF, G.PER_INICIAL, G.PER_FINAL, G.OBSERVACAO,
               G.FLAG_PER_INICIAL_13, G.FLAG_PER_FINAL_13
          FROM FP_CENTRO_CUSTO_GPS G
          JOIN FP_CENTRO_CUSTO CC ON CC.ID = G.ID_CUSTO
          JOIN GE_EMPRESAS E ON E.ID = CC.ID_EMPRESA
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'EMPRESAS' AND L.ID = E.ID)
           AND (COALESCE(:SO_CENTROS, 'N') <> 'S' OR EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'CENTROS' AND L.ID = CC.ID))
           AND CC.TOMADOR = 'S' AND G.SEQUENCIA = 0
           AND G.DATA BETWEEN :DATA_INI AND :DATA_FIM
           AND G.FLAG_DATA_13 = IIF(:SEFIP_13SALARIO = 'S', '1', '0')
         ORDER BY E.ID, CC.ID, G.DATA
          INTO :ID, :COD_EMPRESA, :NOM_EMPRESA, :TIPO_DOC_EMPRESA, :NUM_DOC, :TIPO_DOC_TOMADOR, :NUM_DOC_TOMADOR,
               :ID_CUSTO, :DATA, :SEQUENCIA, :VALOR, :ALIQ_REC_NF, :PER_INICIAL, :PER_FINAL, :OBSERVACAO,
               :FLAG_PER_INICIAL_13, :FLAG_PER_FINAL_13
    DO
        SUSPEND;
END^

-- One row per chosen person and cost centre of the movement of the file: the documents, the
-- person's SEFIP data and the contribution bases (the INSS events' bases) of the lines under that
-- cost centre. Without 13th salary: REMSEMMENSAL of the monthly payroll, whoever the person is, with
-- the part of a vacation enjoyed in the month that the monthly payroll carries (its INSS bases), as
-- the month's FGTS is due on it (Lei 8.036/90 art. 15);
-- REMSEMFUNC of an employment, REMSEMSOC of a partner and REMSEMAUT of a worker paid by the service in
-- every payroll but the 13th salary's. With it: REMSEM13 of the 13th-salary payrolls, REMSEM13FUNC
-- of an employment and REMSEM13SOCIO of a partner in every payroll. Which INSS events are each
-- kind's is the kinds' table's, which the caller binds ("|900|3100|"): EVENTOS_EMPREGO,
-- EVENTOS_SOCIO and EVENTOS_SERVICO the month's and the vacation's, EVENTOS_13_EMPREGO and
-- EVENTOS_13_SOCIO the 13th's; REMSEM13FGTS, the FGTS base of the
-- 13th salary (its FGTS lines) of every payroll, what of the 13th was paid in the period, as the
-- FGTS is due in the month the 13th is paid (Lei 8.036/90 art. 15): a vacation's instalment by the
-- vacation, in its month, never again by the copy of its deposit a monthly payroll of its days
-- carries (COPIA_FERIAS, the copy the ledger's PAGAMENTOS_PESSOA leaves out). CODOCOR, the record's
-- occurrence, of more than one bond (05 to 08) when another engagement of the person
-- (VINCULOS_DA_PESSOA) has a payroll in the period. DESCONTADO, what the INSS
-- events withheld under the cost centre: of the 13th-salary payrolls in the 13th's competence, of
-- the others in a month's (a termination's 13th with its month). DATA_DESLIGAMENTO is the
-- dismissal when it falls in the period; the CBO is the occupation of the job title in force at its
-- end.
CREATE PROCEDURE DADOS_REGSITRO30_SEFIP (DATA_INI DATE,
    DATA_FIM DATE, COD_REC_FGTS VARCHAR(5), COMPLEMENTO CHAR(1), SEFIP_13SALARIO CHAR(1), TP_PAG_MENSAL CHAR(1),
    TP_PAG_1PARC CHAR(1), TP_PAG_2PARC CHAR(1), EVENTOS_EMPREGO VARCHAR(60), EVENTOS_SOCIO VARCHAR(60),
    EVENTOS_SERVICO VARCHAR(60), EVENTOS_13_EMPREGO VARCHAR(60), EVENTOS_13_SOCIO VARCHAR(60))
RETURNS (ID_FUNC_SADE BIGINT, ID_CENTRO_CUSTO BIGINT, ID BIGINT, TOMADOR CHAR(1), CC_TIPO_DOC CHAR(1), C_CUSTO CHAR(10),
    CC_NUM_DOC VARCHAR(14), TIPO_DOC_TOMADOR CHAR(1), NUM_DOC_TOMADOR VARCHAR(15), ID_COD_FGTS BIGINT,
    COD_FGTS_CC CHAR(5), TIPO_DOC_EMPRESA CHAR(1), NUM_DOC_EMPRESA VARCHAR(15), SEFIP_ID_COD_REC_FGTS BIGINT,
    COD_FGTS_EMP CHAR(5), PIS VARCHAR(11), INSC_INSS VARCHAR(11), DATA_ADMISSAO DATE, COD_FUNC CHAR(5), TIPO_FUNC CHAR(1),
    TIPO_SADE CHAR(1), NOM_FUNC VARCHAR(70), MATRICULA VARCHAR(11), NUMERO_CARTEIRA CHAR(8), SERIE_CARTEIRA CHAR(5),
    DATA_OPC_FGTS DATE, FAIXA_GRCI CHAR(2), DATA_NASCIMENTO DATE, COD_CATSEFIP VARCHAR(5), COD_CBO VARCHAR(6),
    REMSEMMENSAL NUMERIC(18,2), REMSEMFUNC NUMERIC(18,2), REMSEMAUT NUMERIC(18,2), REMSEMSOC NUMERIC(18,2),
    REMSEM13 NUMERIC(18,2), REMSEM13FUNC NUMERIC(18,2), REMSEM13SOCIO NUMERIC(18,2), DATA_DESLIGAMENTO DATE,
    CODOCOR CHAR(5), REMSEM13FGTS NUMERIC(18,2), DESCONTADO NUMERIC(18,2))
AS
DECLARE VARIABLE MES VARCHAR(200);
DECLARE VARIABLE DECIMO VARCHAR(200);
BEGIN
    MES = COALESCE(:EVENTOS_EMPREGO, '') || COALESCE(:EVENTOS_SOCIO, '') || COALESCE(:EVENTOS_SERVICO, '');
    DECIMO = COALESCE(:EVENTOS_13_EMPREGO, '') || COALESCE(:EVENTOS_13_SOCIO, '');
    FOR SELECT MS.ID_FUNC_SADE, ME.ID_CENTRO_CUSTO,
               SUM(IIF(MS.ID_TP_PAGAMENTO = 1090 AND POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :MES) > 0,
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(MS.ID_TP_PAGAMENTO <> 1093 AND POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :EVENTOS_EMPREGO) > 0,
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(MS.ID_TP_PAGAMENTO <> 1093 AND POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :EVENTOS_SERVICO) > 0,
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(MS.ID_TP_PAGAMENTO <> 1093 AND POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :EVENTOS_SOCIO) > 0,
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(MS.ID_TP_PAGAMENTO = 1093 AND POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :DECIMO) > 0,
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :EVENTOS_13_EMPREGO) > 0, COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(POSITION('|' || C.IDEVENTOSISTEMA || '|' IN :EVENTOS_13_SOCIO) > 0, COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(C.IDEVENTOSISTEMA = 3600 AND (MS.ID_TP_PAGAMENTO IN (1093, 1094) OR NOT EXISTS (
                           SELECT 1 FROM COPIA_FERIAS(MS.ID, ME.ID_EVENTO) CF
                            WHERE CF.COPIA = 1 AND CF.VALOR = (SELECT SUM(X.VALOR) FROM FP_MOVIMENTO_EVENTOS X
                                                                WHERE X.ID_MOVIMENTO = MS.ID AND X.ID_EVENTO = ME.ID_EVENTO))),
                       COALESCE(ME.VALOR_BASE, 0), 0)),
               SUM(IIF(POSITION('|' || C.IDEVENTOSISTEMA || '|' IN (:MES || :DECIMO)) > 0
                       AND IIF(MS.ID_TP_PAGAMENTO = 1093, 'S', 'N') = :SEFIP_13SALARIO, COALESCE(ME.VALOR, 0), 0))
          FROM MOVIMENTO_SEFIP(:DATA_INI, :DATA_FIM, :COMPLEMENTO, :SEFIP_13SALARIO, :TP_PAG_MENSAL,
                               :TP_PAG_1PARC, :TP_PAG_2PARC) MS
          JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = MS.ID
          LEFT JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = ME.ID_EVENTO
               AND (C.IDEVENTOSISTEMA = 3600 OR POSITION('|' || C.IDEVENTOSISTEMA || '|' IN (:MES || :DECIMO)) > 0)
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'FUNCIONARIOS' AND L.ID = MS.ID_FUNC_SADE)
         GROUP BY MS.ID_FUNC_SADE, ME.ID_CENTRO_CUSTO
          INTO :ID_FUNC_SADE, :ID_CENTRO_CUSTO, :REMSEMMENSAL, :REMSEMFUNC, :REMSEMAUT, :REMSEMSOC, :REMSEM13,
               :REMSEM13FUNC, :REMSEM13SOCIO, :REMSEM13FGTS, :DESCONTADO
    DO
    BEGIN
        SELECT E.ID, CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, E.NUM_DOC,
               EF.SEFIP_ID_COD_REC_FGTS, HE.CODIGO, P.PIS, P.INSC_INSS, F.DATA_ADMISSAO, F.CODIGO, F.TIPO, F.TIPO_SADE,
               P.NOME, F.MATRICULA, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, F.DATA_OPC_FGTS, F.FAIXA_GRCI,
               P.DATA_NASCIMENTO, (SELECT C.CODIGO FROM CATEGORIA_FUNCIONARIO(F.ID, :DATA_FIM) C), IIF(F.DATA_DESLIGAMENTO BETWEEN :DATA_INI AND :DATA_FIM,
               F.DATA_DESLIGAMENTO, NULL), HO.CODIGO
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          LEFT JOIN GE_EMPRESAS_FOLHA EF ON EF.ID_EMPRESA = E.ID
          LEFT JOIN GE_HELP HE ON HE.ID = EF.SEFIP_ID_COD_REC_FGTS
          LEFT JOIN GE_HELP HO ON HO.ID = F.SEFIP_OCORRENCIA
         WHERE F.ID = :ID_FUNC_SADE
          INTO :ID, :TIPO_DOC_EMPRESA, :NUM_DOC_EMPRESA, :SEFIP_ID_COD_REC_FGTS, :COD_FGTS_EMP, :PIS, :INSC_INSS,
               :DATA_ADMISSAO, :COD_FUNC, :TIPO_FUNC, :TIPO_SADE, :NOM_FUNC, :MATRICULA, :NUMERO_CARTEIRA,
               :SERIE_CARTEIRA, :DATA_OPC_FGTS, :FAIXA_GRCI, :DATA_NASCIMENTO, :COD_CATSEFIP, :DATA_DESLIGAMENTO,
               :CODOCOR;
        -- a worker the office pays in another engagement of the competence has more than one bond,
        -- with the exposure the record gives (01 to 04 as 05 to 08)
        IF (COALESCE(TRIM(CODOCOR), '') IN ('', '01', '02', '03', '04')
            AND EXISTS (SELECT 1 FROM VINCULOS_DA_PESSOA(:ID_FUNC_SADE) V
                          JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = V.ID
                         WHERE M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM AND M.ID_TP_PAGAMENTO <> 1089)) THEN
            CODOCOR = CASE COALESCE(TRIM(CODOCOR), '') WHEN '02' THEN '06' WHEN '03' THEN '07' WHEN '04' THEN '08'
                      ELSE '05' END;
        TOMADOR = NULL;
        CC_TIPO_DOC = NULL;
        C_CUSTO = NULL;
        CC_NUM_DOC = NULL;
        ID_COD_FGTS = NULL;
        COD_FGTS_CC = NULL;
        SELECT CC.TOMADOR, CASE CC.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, CC.C_CUSTO,
               CC.NUM_DOC, CC.ID_COD_FGTS, HF.CODIGO
          FROM FP_CENTRO_CUSTO CC
          LEFT JOIN GE_HELP HF ON HF.ID = CC.ID_COD_FGTS
         WHERE CC.ID = :ID_CENTRO_CUSTO
          INTO :TOMADOR, :CC_TIPO_DOC, :C_CUSTO, :CC_NUM_DOC, :ID_COD_FGTS, :COD_FGTS_CC;
        TOMADOR = COALESCE(TOMADOR, 'N');
        TIPO_DOC_TOMADOR = IIF(TOMADOR = 'S', CC_TIPO_DOC, TIPO_DOC_EMPRESA);
        NUM_DOC_TOMADOR = IIF(TOMADOR = 'S', CC_NUM_DOC, NUM_DOC_EMPRESA);
        -- the job title of the worker's own salary rows, not every salary row of the title
        COD_CBO = NULL;
        SELECT FIRST 1 O.CODIGO
          FROM FP_FUNCIONARIO_SADE_SALARIO S
          JOIN FP_CARGOS CG ON CG.ID = S.ID_CARGO + 0
          LEFT JOIN FP_CBO O ON O.ID = CG.CBO
         WHERE S.ID_FUNC_SADE = :ID_FUNC_SADE AND S.DATA <= :DATA_FIM
         ORDER BY S.DATA DESC
          INTO :COD_CBO;
        SUSPEND;
    END
END^

-- The leaves of one worker touching the period, in the order they began, then the dismissal when
-- it falls in the period. BAFAST: the leave began in the period; BEMAFAST: it began before and
-- still runs; BRETORNO: its return falls in the period; BDESLIGADO: the row is the dismissal.
CREATE PROCEDURE GET_AFASTAMENTO_SEFIP (ID_FUNCIONARIO BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_FUNC_SADE BIGINT, DATA_AFASTAMENTO DATE, CODIGO_AFAST CHAR(5), DATA_RETORNO DATE, CODIGO_RETORNO CHAR(5),
    BAFAST CHAR(1), BEMAFAST CHAR(1), BRETORNO CHAR(1), BDESLIGADO CHAR(1), CODIGO_DESLIGAMENTO CHAR(5),
    DATA_DESLIGAMENTO DATE)
AS
BEGIN
    ID_FUNC_SADE = :ID_FUNCIONARIO;
    BDESLIGADO = 'N';
    FOR SELECT A.DATA_AFASTAMENTO, HA.CODIGO, A.DATA_RETORNO, HR.CODIGO
          FROM FP_FUNCIONARIO_SADE_AFAST A
          JOIN GE_HELP HA ON HA.ID = A.ID_COD_AFASTAMENTO
          LEFT JOIN GE_HELP HR ON HR.ID = A.ID_COD_RETORNO
         WHERE A.ID_FUNC_SADE = :ID_FUNCIONARIO AND A.DATA_AFASTAMENTO <= :DATA_FIM
           AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO >= :DATA_INI)
         ORDER BY A.DATA_AFASTAMENTO
          INTO :DATA_AFASTAMENTO, :CODIGO_AFAST, :DATA_RETORNO, :CODIGO_RETORNO
    DO
    BEGIN
        BAFAST = IIF(DATA_AFASTAMENTO >= :DATA_INI, 'S', 'N');
        BEMAFAST = IIF(DATA_AFASTAMENTO < :DATA_INI, 'S', 'N');
        BRETORNO = IIF(DATA_RETORNO IS NOT NULL AND DATA_RETORNO <= :DATA_FIM, 'S', 'N');
        SUSPEND;
    END
    FOR SELECT F.DATA_DESLIGAMENTO, H.CODIGO
          FROM FP_FUNCIONARIO_SADE F
          LEFT JOIN GE_HELP H ON H.ID = F.SEFIP_TIPO_DESLIGAMENTO
         WHERE F.ID = :ID_FUNCIONARIO AND F.DATA_DESLIGAMENTO BETWEEN :DATA_INI AND :DATA_FIM
          INTO :DATA_DESLIGAMENTO, :CODIGO_DESLIGAMENTO
    DO
    BEGIN
        DATA_AFASTAMENTO = NULL;
        CODIGO_AFAST = NULL;
        DATA_RETORNO = NULL;
        CODIGO_RETORNO = NULL;
        BAFAST = 'N';
        BEMAFAST = 'N';
        BRETORNO = 'N';
        BDESLIGADO = 'S';
        SUSPEND;
    END
END^

-- One row per chosen worker with movement of the file in the period who has a leave touching it or
-- is dismissed from its start to the end of the month after PERIODO (the competence's last day):
-- the documents by the worker's cost centre, PIS (and the INSS registration, which names a worker
-- without PIS), admission, dismissal, category and name, the competence DATA_REF, the FGTS of the
-- previous month paid with the dismissal (FGTSMESANTERIOR, the lines of system event 4050 dated in
-- the dismissal's month) and where the termination's FGTS goes (DEST_FGTS).
CREATE PROCEDURE DADOS_REGSITRO32_SEFIP (PERIODO DATE,
    DATA_INI DATE, DATA_FIM DATE, COD_REC_FGTS VARCHAR(5), SEFIP_13SALARIO CHAR(1), TP_PAG_MENSAL CHAR(1),
    TP_PAG_1PARC CHAR(1), TP_PAG_2PARC CHAR(1))
RETURNS (ID_EMPRESA BIGINT, TIPO_DOC_EMPRESA CHAR(1), NUM_DOC_EMPRESA VARCHAR(15), TOMADOR CHAR(1),
    TIPO_DOC_TOMADOR CHAR(1), NUM_DOC_TOMADOR VARCHAR(15), PIS VARCHAR(11), DATA_ADMISSAO DATE, DATA_DESLIGAMENTO DATE,
    ID_FUNC_SADE BIGINT, COD_FUNC CHAR(5), NOM_FUNC VARCHAR(70), COD_CATSEFIP VARCHAR(5), DATA_REF DATE,
    FGTSMESANTERIOR NUMERIC(18,2), DEST_FGTS CHAR(1), ID_CENTRO_CUSTO BIGINT, INSC_INSS VARCHAR(11))
AS
DECLARE VARIABLE MES_DESLIGAMENTO DATE;
BEGIN
    DATA_REF = DATEADD(1 - EXTRACT(DAY FROM :PERIODO) DAY TO :PERIODO);
    FOR SELECT DISTINCT MS.ID_FUNC_SADE
          FROM MOVIMENTO_SEFIP(:DATA_INI, :DATA_FIM, 'A', :SEFIP_13SALARIO, :TP_PAG_MENSAL, :TP_PAG_1PARC,
                               :TP_PAG_2PARC) MS
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = 'FUNCIONARIOS' AND L.ID = MS.ID_FUNC_SADE)
          INTO :ID_FUNC_SADE
    DO
    BEGIN
        SELECT E.ID, CASE E.TIPO_DOC WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END, E.NUM_DOC,
               COALESCE(V.TOMADOR, 'N'), CASE V.TIPO_DOC_TOMADOR WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '1' THEN '3' END,
               V.NUM_DOC_TOMADOR, P.PIS, V.INSC_INSS, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO, F.CODIGO, P.NOME,
               (SELECT C.CODIGO FROM CATEGORIA_FUNCIONARIO(F.ID, :DATA_FIM) C), F.ID_CENTRO_CUSTO
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          JOIN CAMPOS_SEFIP_FUNCIONARIOS_VIEW V ON V.ID_FUNC_SADE = F.ID
         WHERE F.ID = :ID_FUNC_SADE
          INTO :ID_EMPRESA, :TIPO_DOC_EMPRESA, :NUM_DOC_EMPRESA, :TOMADOR, :TIPO_DOC_TOMADOR, :NUM_DOC_TOMADOR, :PIS,
               :INSC_INSS, :DATA_ADMISSAO, :DATA_DESLIGAMENTO, :COD_FUNC, :NOM_FUNC, :COD_CATSEFIP, :ID_CENTRO_CUSTO;
        IF (TOMADOR <> 'S') THEN
        BEGIN
            TIPO_DOC_TOMADOR = TIPO_DOC_EMPRESA;
            NUM_DOC_TOMADOR = NUM_DOC_EMPRESA;
        END
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_SADE_AFAST A
                    WHERE A.ID_FUNC_SADE = :ID_FUNC_SADE AND A.DATA_AFASTAMENTO <= :DATA_FIM
                      AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO >= :DATA_INI))
            OR DATA_DESLIGAMENTO BETWEEN :DATA_INI AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 DAY TO :PERIODO))))
        THEN
        BEGIN
            FGTSMESANTERIOR = 0;
            IF (DATA_DESLIGAMENTO IS NOT NULL) THEN
            BEGIN
                MES_DESLIGAMENTO = DATEADD(1 - EXTRACT(DAY FROM DATA_DESLIGAMENTO) DAY TO DATA_DESLIGAMENTO);
                -- the worker's movements, then their lines: the outer joins fix that order
                SELECT COALESCE(SUM(ME.VALOR), 0)
                  FROM FP_MOVIMENTO M
                  LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
                  LEFT JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = ME.ID_EVENTO AND C.IDEVENTOSISTEMA = 4050
                 WHERE M.ID_FUNC_SADE = :ID_FUNC_SADE
                   AND M.DATA_REF BETWEEN :MES_DESLIGAMENTO AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO :MES_DESLIGAMENTO))
                   AND C.IDEVENTO IS NOT NULL
                  INTO :FGTSMESANTERIOR;
            END
            DEST_FGTS = NULL;
            SELECT FIRST 1 R.DEST_FGTS
              FROM FP_LANCAMENTO_RESCISAO L
              JOIN FP_RESCISAO_CONFIG R ON R.ID = L.ID_RESC_CONFIG + 0
             WHERE L.ID_FUNC_SADE = :ID_FUNC_SADE
             ORDER BY L.ID DESC
              INTO :DEST_FGTS;
            SUSPEND;
        END
    END
END^

SET TERM ; ^

COMMIT;
