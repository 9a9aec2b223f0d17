-- What the payroll register and the payslips read besides the movement: the events configured for
-- the system events, every movement line with its system event and the person's situation and
-- termination, the leave of a period, the contract salary of a payment and a parameter at a date.

-- One row per system event and event configured for it.
CREATE VIEW SELECIONA_BASES_SISTEMA_VIEW (IDEVENTOSISTEMA, IDEVENTO, DESC_EVENTO, INDICE) AS
SELECT C.IDEVENTOSISTEMA, C.IDEVENTO, E.DESCRICAO, E.INDICE
  FROM FP_EVENTOS_SISTEMA_CONFIG C
  JOIN FP_EVENTOS E ON E.ID = C.IDEVENTO;

-- The events whose amounts the company pays for social security and deducts from the contributions
-- it collects (Lei 8.213/91 arts. 68 par. 1 and 72 par. 1): the family allowance (2050), the
-- maternity pay (6950) and its 13th salary's (7000), which SEFIP declares each in its field, and the
-- office's other deductions of the INSS (2100). The GPS and the register's INSS summary deduct
-- these, and SEFIP reads its fields here: one list for every paper.
CREATE VIEW DEDUCOES_INSS_VIEW (IDEVENTO, IDEVENTOSISTEMA) AS
SELECT C.IDEVENTO, C.IDEVENTOSISTEMA
  FROM FP_EVENTOS_SISTEMA_CONFIG C
 WHERE C.IDEVENTOSISTEMA IN (2050, 2100, 6950, 7000);

-- One row per stored movement line and system event of its event (lines of events configured for
-- no system event are absent). SITUACAO is the person's at the last day of the movement's month,
-- as VERIFICA_SITUACAO gives it. TEM_RESCISAO tells a line whose FGTS goes with a termination
-- (Lei 8.036/90 art. 18): the lines of the termination's month. A termination of a later month
-- leaves a closed month as it was, also when it carries that month's FGTS still to deposit: which
-- guide collects it is the termination's matter, and the closed month's paper prints the same.
-- DESTINO_FGTS is where that termination's FGTS goes. No setting shows the FGTS that goes with
-- the termination yet: PARAM_EXIBIR_FGTS is '0'.
CREATE VIEW RELATORIO_FOLHA_RODAPE_VIEW (VALOR, VALOR_BASE, REFERENCIA, DATA_REF, ID_TP_PAGAMENTO, SEQUENCIA,
                                         IDEVENTOSISTEMA, COMPLEMENTO, TIPO_SADE, SITUACAO, ID_EMPRESA, ID_FUNC_SADE,
                                         ID_CENTRO_CUSTO, C_CUSTO, TEM_RESCISAO, DESTINO_FGTS, PARAM_EXIBIR_FGTS) AS
SELECT L.VALOR, L.VALOR_BASE, L.REFERENCIA, M.DATA_REF, M.ID_TP_PAGAMENTO, M.SEQUENCIA,
       S.IDEVENTOSISTEMA, M.COMPLEMENTO, F.TIPO_SADE,
       CAST(CASE WHEN F.DATA_DESLIGAMENTO IS NOT NULL
                  AND F.DATA_DESLIGAMENTO < DATEADD(-1 DAY TO DATEADD(1 MONTH TO
                          DATEADD(1 - EXTRACT(DAY FROM M.DATA_REF) DAY TO M.DATA_REF)))
                 THEN 'D' ELSE 'A' END AS CHAR(1)),
       F.ID_EMPRESA, M.ID_FUNC_SADE, L.ID_CENTRO_CUSTO, CC.C_CUSTO,
       CAST(IIF(R.ID IS NULL, 'N', 'S') AS CHAR(1)),
       RC.DEST_FGTS,
       CAST('0' AS CHAR(1))
  FROM FP_MOVIMENTO M
  JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
  JOIN FP_EVENTOS_SISTEMA_CONFIG S ON S.IDEVENTO = L.ID_EVENTO
  JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
  LEFT JOIN FP_CENTRO_CUSTO CC ON CC.ID = L.ID_CENTRO_CUSTO
  -- the person's termination of this month, if any
  LEFT JOIN FP_LANCAMENTO_RESCISAO R ON R.ID = (
       SELECT MAX(T.ID) FROM FP_LANCAMENTO_RESCISAO T
        WHERE T.ID_FUNC_SADE = M.ID_FUNC_SADE AND COALESCE(T.COMPLEMENTO, 'N') = 'N'
          AND EXTRACT(YEAR FROM COALESCE(T.DATADESLIG, F.DATA_DESLIGAMENTO)) * 12
              + EXTRACT(MONTH FROM COALESCE(T.DATADESLIG, F.DATA_DESLIGAMENTO))
              = EXTRACT(YEAR FROM M.DATA_REF) * 12 + EXTRACT(MONTH FROM M.DATA_REF))
  LEFT JOIN FP_RESCISAO_CONFIG RC ON RC.ID = R.ID_RESC_CONFIG;

SET TERM ^ ;

-- The leave of a person that touches the period DATA_INI to DATA_FIM (begun by its end, not ended
-- before its start): the latest one begun, with its code's description. No row when none.
CREATE PROCEDURE VERIFICA_AFASTAMENTO (ID_FUNCIONARIO BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (DATA_AFASTAMENTO DATE, DESC_AFAST VARCHAR(100))
AS
BEGIN
    FOR SELECT FIRST 1 A.DATA_AFASTAMENTO, CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 100) AS VARCHAR(100))
          FROM FP_FUNCIONARIO_SADE_AFAST A
          LEFT JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO
         WHERE A.ID_FUNC_SADE = :ID_FUNCIONARIO AND A.DATA_AFASTAMENTO <= :DATA_FIM
           AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO >= :DATA_INI)
         ORDER BY A.DATA_AFASTAMENTO DESC
          INTO :DATA_AFASTAMENTO, :DESC_AFAST
    DO
        SUSPEND;
END^

-- The contract salary of a payment: the value of system event 1950 stored in the person's
-- movement of that kind, sequence and complement in the month of DATA (each cost centre holds the
-- whole salary); without it, the salary in force at DATA. No row when neither exists.
CREATE PROCEDURE BUSCA_SALARIO_CONTRATUAL (DATA DATE, ID_FUNC_SADE BIGINT, ID_TP_PAGAMENTO BIGINT,
                                           SEQUENCIA VARCHAR(20), COMPLEMENTO CHAR(1))
RETURNS (SAL_CONTRATUAL NUMERIC(18,2))
AS
DECLARE VARIABLE INICIO DATE;
BEGIN
    INICIO = DATEADD(1 - EXTRACT(DAY FROM :DATA) DAY TO :DATA);
    SELECT MAX(L.VALOR)
      FROM FP_MOVIMENTO M
      JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
      JOIN FP_EVENTOS_SISTEMA_CONFIG S ON S.IDEVENTO = L.ID_EVENTO AND S.IDEVENTOSISTEMA = 1950
     WHERE M.ID_FUNC_SADE = :ID_FUNC_SADE AND M.ID_TP_PAGAMENTO = :ID_TP_PAGAMENTO
       AND M.SEQUENCIA = :SEQUENCIA AND M.COMPLEMENTO = :COMPLEMENTO
       AND M.DATA_REF BETWEEN :INICIO AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO :INICIO))
      INTO :SAL_CONTRATUAL;
    IF (SAL_CONTRATUAL IS NULL) THEN
        SELECT SALARIO FROM BUSCA_SALARIO(:DATA, :ID_FUNC_SADE) INTO :SAL_CONTRATUAL;
    IF (SAL_CONTRATUAL IS NOT NULL) THEN
        SUSPEND;
END^

-- A parameter's value for a company at a date: the company's own values when it has any, else
-- the general ones; the latest dated value not after DATA_REF, else the undated one. No row when
-- none applies.
CREATE PROCEDURE BUSCA_PARAMENTRO_POR_DATA_REF (ID_PARAMETRO BIGINT, ID_EMPRESA BIGINT, DATA_REF DATE)
RETURNS (VALOR VARCHAR(60))
AS
BEGIN
    FOR SELECT FIRST 1 P.VALOR FROM GETPARAMETROS(:ID_PARAMETRO, :ID_EMPRESA) P
         WHERE P.DATA IS NULL OR P.DATA <= :DATA_REF
          INTO :VALOR
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;

-- What the register's INSS summaries read: the FPAS and Simples option of a company in force at a
-- date, a cost centre's own FPAS and the additional SAT rate of a person's occurrence.
SET TERM ^ ;

-- An FPAS with the rates of its class; COD_FPAS_RED is the code without its zero fill ("507"). No
-- row when ID_FPAS names none.
CREATE PROCEDURE RETORNA_FPAS (ID_FPAS BIGINT)
RETURNS (COD_FPAS CHAR(6), COD_FPAS_RED VARCHAR(6), PERC_EMPRES NUMERIC(9,2), PERC_TERC NUMERIC(9,2),
         PERC_SAT NUMERIC(9,2), PERC_SADE NUMERIC(9,2))
AS
BEGIN
    FOR SELECT F.CODIGO, TRIM(LEADING '0' FROM F.CODIGO), COALESCE(F.PERC_EMPRES, 0), COALESCE(F.PERC_TERC, 0),
               COALESCE(F.PERC_SAT, 0), COALESCE(F.PERC_SADE, 0)
          FROM FP_FPAS F WHERE F.ID = :ID_FPAS
          INTO :COD_FPAS, :COD_FPAS_RED, :PERC_EMPRES, :PERC_TERC, :PERC_SAT, :PERC_SADE
    DO
        SUSPEND;
END^

-- The FPAS of the company's Simples option in force at DATA (the latest dated by then). No row when
-- no option is in force or it names no FPAS. PERC_SAT is the company's RAT adjusted by its FAP
-- (Lei 8.212/91 art. 22 II, Decreto 3.048/99 art. 202-A): its own RAT, else its FPAS's, times the
-- FAP of the same settings, else 1.
CREATE PROCEDURE RETORNA_FPAS_EMPRESA (ID_EMPRESA BIGINT, DATA DATE)
RETURNS (COD_FPAS CHAR(6), COD_FPAS_RED VARCHAR(6), PERC_EMPRES NUMERIC(9,2), PERC_TERC NUMERIC(9,2),
         PERC_SAT NUMERIC(9,4), PERC_SADE NUMERIC(9,2))
AS
DECLARE VARIABLE ID_FPAS BIGINT;
DECLARE VARIABLE RAT NUMERIC(9,2);
DECLARE VARIABLE FAP NUMERIC(18,4);
BEGIN
    SELECT FIRST 1 S.ID_FPAS, S.RAT, S.FAP FROM GE_EMPRESAS_SIMPLES S
     WHERE S.ID_EMPRESA = :ID_EMPRESA AND S.DATA <= :DATA
     ORDER BY S.DATA DESC
      INTO :ID_FPAS, :RAT, :FAP;
    FOR SELECT * FROM RETORNA_FPAS(:ID_FPAS)
          INTO :COD_FPAS, :COD_FPAS_RED, :PERC_EMPRES, :PERC_TERC, :PERC_SAT, :PERC_SADE
    DO
    BEGIN
        PERC_SAT = COALESCE(RAT, PERC_SAT) * COALESCE(FAP, 1);
        SUSPEND;
    END
END^

-- The ceiling of the insured's contribution base (Lei 8.212/91 art. 28 §5) in the INSS event's value
-- table in force at DATA (the table of the event it takes its table from, as the 13th's and the
-- vacation's INSS take the month's): the top of its highest bracket with a rate (above it the table
-- adds a fixed amount). No row when the event has no table then or none of its brackets has a rate.
CREATE PROCEDURE TETO_INSS (ID_EVENTO BIGINT, DATA DATE)
RETURNS (TETO NUMERIC(18,2))
AS
DECLARE VARIABLE ID_VALORES BIGINT;
DECLARE VARIABLE TABELA BIGINT;
BEGIN
    TABELA = ID_EVENTO;
    SELECT COALESCE(E.ID_EV_TABVALORES, E.ID) FROM FP_EVENTOS E WHERE E.ID = :ID_EVENTO INTO :TABELA;
    SELECT FIRST 1 V.ID FROM FP_VALORES V
     WHERE V.ID_EVENTO = :TABELA AND V.DATA <= :DATA
     ORDER BY V.DATA DESC
      INTO :ID_VALORES;
    SELECT MAX(F.VALORFIM) FROM FP_VALORES_FAIXA F
     WHERE F.ID_VALORES = :ID_VALORES AND F.PERCENTUAL > 0
      INTO :TETO;
    IF (TETO IS NOT NULL) THEN
        SUSPEND;
END^

-- The cost centre's own FPAS. No row when the cost centre names none. Its employer share and third
-- parties are its FPAS's; PERC_SAT is the company's RAT adjusted by its FAP, which every cost centre
-- of the company pays (Decreto 3.048/99 art. 202-A), 0 when the company has no settings in force.
CREATE PROCEDURE RETORNA_FPAS_CC (ID_CENTRO_CUSTO BIGINT, DATA DATE)
RETURNS (COD_FPAS CHAR(6), COD_FPAS_RED VARCHAR(6), PERC_EMPRES NUMERIC(9,2), PERC_TERC NUMERIC(9,2),
         PERC_SAT NUMERIC(9,4), PERC_SADE NUMERIC(9,2))
AS
DECLARE VARIABLE ID_EMPRESA BIGINT;
DECLARE VARIABLE RAT_FAP NUMERIC(9,4);
BEGIN
    FOR SELECT C.ID_EMPRESA, F.* FROM FP_CENTRO_CUSTO C
          CROSS JOIN RETORNA_FPAS(C.ID_FPAS) F
         WHERE C.ID = :ID_CENTRO_CUSTO
          INTO :ID_EMPRESA, :COD_FPAS, :COD_FPAS_RED, :PERC_EMPRES, :PERC_TERC, :PERC_SAT, :PERC_SADE
    DO
    BEGIN
        RAT_FAP = NULL;
        SELECT E.PERC_SAT FROM RETORNA_FPAS_EMPRESA(:ID_EMPRESA, :DATA) E INTO :RAT_FAP;
        PERC_SAT = COALESCE(RAT_FAP, 0);
        SUSPEND;
    END
END^

-- The company's Simples option in force at DATA: the latest dated by then, else its older single
-- option (which may be empty). No row when the company does not exist.
CREATE PROCEDURE RETORNA_SIMPLES_EMPRESA (ID_EMPRESA BIGINT, DATA DATE)
RETURNS (SIMPLES CHAR(1))
AS
BEGIN
    FOR SELECT E.SIMPLES FROM GE_EMPRESAS E WHERE E.ID = :ID_EMPRESA INTO :SIMPLES
    DO
    BEGIN
        SELECT FIRST 1 S.SIMPLES FROM GE_EMPRESAS_SIMPLES S
         WHERE S.ID_EMPRESA = :ID_EMPRESA AND S.DATA <= :DATA
         ORDER BY S.DATA DESC
          INTO :SIMPLES;
        SUSPEND;
    END
END^

-- The additional SAT rate of the person at DATA: the rate in force (the latest month by then) of
-- the person's SEFIP occurrence in force (the latest dated by then). No row when the person has no
-- occurrence then or it has no rate.
CREATE PROCEDURE RAT_OCORRENCIAS (ID_FUN BIGINT, DATA DATE)
RETURNS (PERCENTUAL NUMERIC(9,2))
AS
DECLARE VARIABLE ID_OCORRENCIA BIGINT;
BEGIN
    SELECT FIRST 1 O.ID_HELP FROM FP_FUNC_SADE_OCORRENCIA O
     WHERE O.ID_FUNC_SADE = :ID_FUN AND O.DATA <= :DATA
     ORDER BY O.DATA DESC
      INTO :ID_OCORRENCIA;
    FOR SELECT FIRST 1 COALESCE(A.PERCENTUAL, 0) FROM FP_ADIC_SAT A
         WHERE A.ID_OCORRENCIA = :ID_OCORRENCIA AND A.DATA <= :DATA
         ORDER BY A.DATA DESC
          INTO :PERCENTUAL
    DO
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
