-- The year's payments of a person, as every yearly paper reads them (the DIRF, the income
-- statement, the RAIS): each payment once. A vacation is paid, and counted, on its own movement
-- (1094); the monthly payroll and the termination of its months carry a copy of its days for the
-- competence's INSS and the net pay, which no yearly paper counts again.

-- The official social security withheld from the person, as the year's papers deduct it from
-- the taxable income (Lei 9.250/95 art. 4 IV): the INSS of each kind of person, of the vacation,
-- the 13th salary (DO_13 1) and the maternity's 13th, and the INSS of the earlier competences a
-- back-dated raise pays (5260), each of its own competence's. One list for every paper, as the
-- engine's legal deductions of the income tax (DeducaoLegalDoIRRF) are one.
CREATE VIEW PREVIDENCIA_OFICIAL_VIEW (IDEVENTO, IDEVENTOSISTEMA, DO_13) AS
SELECT C.IDEVENTO, C.IDEVENTOSISTEMA, IIF(C.IDEVENTOSISTEMA IN (450, 3500, 5700), 1, 0)
  FROM FP_EVENTOS_SISTEMA_CONFIG C
 WHERE C.IDEVENTOSISTEMA IN (450, 900, 3100, 3500, 5260, 5400, 5450, 5500, 5550, 5700);

SET TERM ^ ;

-- A line of a payment that carries a vacation's month (the monthly payroll, a termination) and
-- whose event that month of a stored vacation holds: the vacation's copy (COPIA 1), VALOR what the
-- vacation's month holds of the event. The person's vacations are found by the person, then their
-- months and lines (the outer joins fix that order; "+ 0" keeps the indexes of the kind and of the
-- event, which every vacation of the database shares, out of it).
CREATE PROCEDURE COPIA_FERIAS (ID_MOVIMENTO BIGINT, ID_EVENTO BIGINT)
RETURNS (COPIA SMALLINT, VALOR NUMERIC(18,2))
AS
DECLARE VARIABLE FUNCIONARIO BIGINT;
DECLARE VARIABLE PAGAMENTO BIGINT;
DECLARE VARIABLE MES DATE;
DECLARE VARIABLE LINHAS INTEGER;
BEGIN
    COPIA = 0;
    VALOR = 0;
    SELECT ID_FUNC_SADE, ID_TP_PAGAMENTO, DATEADD(1 - EXTRACT(DAY FROM DATA_REF) DAY TO DATA_REF)
      FROM FP_MOVIMENTO WHERE ID = :ID_MOVIMENTO
      INTO :FUNCIONARIO, :PAGAMENTO, :MES;
    IF (PAGAMENTO IS DISTINCT FROM 1094 AND MES IS NOT NULL) THEN
    BEGIN
        SELECT COUNT(*), COALESCE(SUM(FE.VALOR), 0) FROM FP_MOVIMENTO V
          LEFT JOIN FP_MOVIMENTO_FERIAS FM ON FM.ID_MOVIMENTO = V.ID
          LEFT JOIN FP_MOVIMENTO_FERIAS_EVENTOS FE ON FE.ID_MOVIMENTO_FERIAS = FM.ID
         WHERE V.ID_FUNC_SADE = :FUNCIONARIO AND V.ID_TP_PAGAMENTO + 0 = 1094
           AND FM.DATA_INI >= :MES AND FM.DATA_INI < DATEADD(1 MONTH TO :MES)
           AND FE.ID_EVENTO + 0 = :ID_EVENTO
          INTO :LINHAS, :VALOR;
        COPIA = IIF(LINHAS > 0, 1, 0);
    END
    SUSPEND;
END^

-- What a line of a movement paid of the 13th salary, as the engine's ledger and every paper read
-- it: 1 the first instalment (every earning of a 13th payroll holding the first instalment's
-- event, 3250, and that event's line in a vacation), 2 the rest of the 13th (every earning of any
-- other 13th payroll, the final and its complements; a termination's 13th, 3950 and 4000; a
-- take-back of instalments, 3300, with DEVOLUCAO 1), 0 no part of it. Rounding and the negative
-- balance carried (2300, 2350, 6100, 6150) are no part.
CREATE PROCEDURE PARTE_DO_13 (ID_MOVIMENTO BIGINT, ID_TP_PAGAMENTO BIGINT, ID_EVENTO BIGINT)
RETURNS (DECIMO SMALLINT, DEVOLUCAO SMALLINT)
AS
DECLARE VARIABLE ARREDONDA SMALLINT;
DECLARE VARIABLE PRIMEIRA SMALLINT;
DECLARE VARIABLE DO_13 SMALLINT;
BEGIN
    -- the event's configuration read once
    SELECT COALESCE(MAX(IIF(C.IDEVENTOSISTEMA = 3300, 1, 0)), 0),
           COALESCE(MAX(IIF(C.IDEVENTOSISTEMA IN (2300, 2350, 6100, 6150), 1, 0)), 0),
           COALESCE(MAX(IIF(C.IDEVENTOSISTEMA = 3250, 1, 0)), 0),
           COALESCE(MAX(IIF(C.IDEVENTOSISTEMA IN (3350, 3950, 4000), 1, 0)), 0)
      FROM FP_EVENTOS_SISTEMA_CONFIG C
     WHERE C.IDEVENTO = :ID_EVENTO AND C.IDEVENTOSISTEMA IN (3300, 2300, 2350, 6100, 6150, 3250, 3350, 3950, 4000)
      INTO :DEVOLUCAO, :ARREDONDA, :PRIMEIRA, :DO_13;
    DECIMO = 0;
    IF (DEVOLUCAO = 1) THEN
        DECIMO = 2;
    ELSE IF (ARREDONDA = 1) THEN
        DECIMO = 0;
    ELSE IF (ID_TP_PAGAMENTO = 1093) THEN
    BEGIN
        IF (EXISTS (SELECT 1 FROM FP_EVENTOS E WHERE E.ID = :ID_EVENTO AND E.CLASSE = '1')) THEN
            DECIMO = IIF(EXISTS (SELECT 1 FROM FP_MOVIMENTO_EVENTOS P
                                   JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = P.ID_EVENTO AND C.IDEVENTOSISTEMA = 3250
                                  WHERE P.ID_MOVIMENTO = :ID_MOVIMENTO), 1, 2);
    END
    ELSE IF (PRIMEIRA = 1) THEN
        DECIMO = 1;
    ELSE IF (DO_13 = 1) THEN
        DECIMO = 2;
    SUSPEND;
END^

-- Every line of the person's movements of DATA_INI to DATA_FIM but a vacation's copy
-- (COPIA_FERIAS), complements and every kind included; where the month's own amount of an event
-- shares the line with the copy (the month's alimony beside the vacation's, of one event), that
-- amount alone, once, on the event's first line of the movement. A movement belongs to the period of its
-- payment (DATA_PAGAMENTO: its payment date, its reference month when none was stored), as income
-- tax counts what was paid in the year (Lei 7.713/88 art. 7 par. 1); with COMPETENCIA 'S' to the
-- period of its reference month, as the RAIS declares what each month was due. Only a person with
-- a vacation stored up to two months before the period has its lines looked up as copies, so that
-- a year without vacations reads as fast as its movement. DECIMO says what the line paid of the
-- 13th salary (PARTE_DO_13). A take-back of instalments (3300) is no line of its own: what it
-- takes back is netted, once, against the instalments it takes back (the contract's: those a
-- transfer's origin paid too), the period's first
-- instalments first and then its other 13th payrolls, each in the order stored, as negative lines
-- of their events in the take-back's movement (a part with nothing of the period to take back
-- from, a first instalment paid elsewhere, on the first instalment's event). So a paper summing
-- any of the 13th's events, a first instalment's or not, counts each instalment once, and a
-- payment's lines add up to what it paid of the 13th.
CREATE PROCEDURE PAGAMENTOS_PESSOA (ID_FUNC_SADE BIGINT, DATA_INI DATE, DATA_FIM DATE, COMPETENCIA CHAR(1) = 'N')
RETURNS (ID_MOVIMENTO BIGINT, ID_TP_PAGAMENTO BIGINT, SEQUENCIA CHAR(1), COMPLEMENTO CHAR(1), DATA_REF DATE,
         DATA_PAGAMENTO DATE, ID_EVENTO BIGINT, ID_CENTRO_CUSTO BIGINT, REFERENCIA NUMERIC(9,2), VALOR NUMERIC(18,2),
         VALOR_BASE NUMERIC(18,2), DECIMO SMALLINT)
AS
DECLARE VARIABLE FERIAS SMALLINT;
DECLARE VARIABLE COPIA SMALLINT;
DECLARE VARIABLE DA_COPIA NUMERIC(18,2);
DECLARE VARIABLE LINHA BIGINT;
DECLARE VARIABLE DEVOLUCAO SMALLINT;
DECLARE VARIABLE DE NUMERIC(18,2);
DECLARE VARIABLE ATE NUMERIC(18,2);
DECLARE VARIABLE PARCELA_DE NUMERIC(18,2);
DECLARE VARIABLE PARCELA NUMERIC(18,2);
DECLARE VARIABLE PARCELA_EVENTO BIGINT;
DECLARE VARIABLE PARTE NUMERIC(18,2);
DECLARE VARIABLE DEVOLVE BIGINT;
BEGIN
    -- every query below finds the person's rows by the person, then their lines (the outer joins fix
    -- that order; "+ 0" keeps the indexes of the kind, of the event and of the lines' keys, which the
    -- whole database shares, out of it)
    FERIAS = IIF(EXISTS (SELECT 1 FROM FP_MOVIMENTO V
                          WHERE V.ID_FUNC_SADE = :ID_FUNC_SADE AND V.ID_TP_PAGAMENTO + 0 = 1094
                            AND V.DATA_REF BETWEEN DATEADD(-2 MONTH TO :DATA_INI) AND :DATA_FIM), 1, 0);
    FOR SELECT M.ID, M.ID_TP_PAGAMENTO, M.SEQUENCIA, M.COMPLEMENTO, M.DATA_REF, COALESCE(M.DATAPAGAMENTO, M.DATA_REF),
               L.ID_EVENTO, L.ID_CENTRO_CUSTO, L.REFERENCIA, L.VALOR, L.VALOR_BASE, L.ID
          FROM FP_MOVIMENTO M
          -- the person's movements by his id, then their lines: the outer join fixes that order
          LEFT JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
         WHERE M.ID_FUNC_SADE = :ID_FUNC_SADE
           AND IIF(:COMPETENCIA = 'S', M.DATA_REF, COALESCE(M.DATAPAGAMENTO, M.DATA_REF)) BETWEEN :DATA_INI AND :DATA_FIM
           AND L.ID IS NOT NULL
          INTO :ID_MOVIMENTO, :ID_TP_PAGAMENTO, :SEQUENCIA, :COMPLEMENTO, :DATA_REF, :DATA_PAGAMENTO, :ID_EVENTO,
               :ID_CENTRO_CUSTO, :REFERENCIA, :VALOR, :VALOR_BASE, :LINHA
    DO
    BEGIN
        COPIA = 0;
        IF (FERIAS = 1) THEN
            SELECT COPIA, VALOR FROM COPIA_FERIAS(:ID_MOVIMENTO, :ID_EVENTO) INTO :COPIA, :DA_COPIA;
        SELECT DECIMO, DEVOLUCAO FROM PARTE_DO_13(:ID_MOVIMENTO, :ID_TP_PAGAMENTO, :ID_EVENTO) INTO :DECIMO, :DEVOLUCAO;
        IF (DEVOLUCAO = 1 AND COPIA = 0 AND VALOR > 0) THEN
        BEGIN
            -- the stretch of the period's take-backs this line covers, in the order stored, laid
            -- over the stretches of the instalments, in the order they are taken back
            SELECT COALESCE(SUM(T.VALOR), 0)
              FROM FP_MOVIMENTO TM
              LEFT JOIN FP_MOVIMENTO_EVENTOS T ON T.ID_MOVIMENTO = TM.ID
             WHERE TM.ID_FUNC_SADE = :ID_FUNC_SADE
               AND IIF(:COMPETENCIA = 'S', TM.DATA_REF, COALESCE(TM.DATAPAGAMENTO, TM.DATA_REF)) BETWEEN :DATA_INI AND :DATA_FIM
               AND T.ID + 0 < :LINHA AND T.VALOR > 0
               AND EXISTS (SELECT 1 FROM FP_EVENTOS_SISTEMA_CONFIG C
                            WHERE C.IDEVENTO = T.ID_EVENTO AND C.IDEVENTOSISTEMA = 3300)
              INTO :DE;
            ATE = DE + VALOR;
            DEVOLVE = ID_EVENTO;
            REFERENCIA = NULL;
            VALOR_BASE = 0;
            PARCELA_DE = 0;
            -- the instalments of the contract: a transfer's origin paid what the take-back takes
            -- back of the 13th it paid before the month the engagement began
            FOR SELECT P.ID_EVENTO, P.VALOR
                  FROM VINCULOS_DO_CONTRATO(:ID_FUNC_SADE) V
                  JOIN FP_MOVIMENTO PM ON PM.ID_FUNC_SADE = V.ID AND (V.ATE IS NULL OR PM.DATA_REF < V.ATE)
                  JOIN FP_MOVIMENTO_EVENTOS P ON P.ID_MOVIMENTO = PM.ID
                  LEFT JOIN PARTE_DO_13(PM.ID, PM.ID_TP_PAGAMENTO, P.ID_EVENTO) D ON 1 = 1
                 WHERE PM.ID_TP_PAGAMENTO + 0 IN (1093, 1094)
                   AND IIF(:COMPETENCIA = 'S', PM.DATA_REF, COALESCE(PM.DATAPAGAMENTO, PM.DATA_REF)) BETWEEN :DATA_INI AND :DATA_FIM
                   AND P.VALOR > 0 AND D.DEVOLUCAO = 0 AND D.DECIMO > 0
                 ORDER BY D.DECIMO, P.ID + 0
                  INTO :PARCELA_EVENTO, :PARCELA
            DO
            BEGIN
                PARTE = MINVALUE(ATE, PARCELA_DE + PARCELA) - MAXVALUE(DE, PARCELA_DE);
                IF (PARTE > 0) THEN
                BEGIN
                    ID_EVENTO = PARCELA_EVENTO;
                    VALOR = -PARTE;
                    SUSPEND;
                END
                PARCELA_DE = PARCELA_DE + PARCELA;
            END
            PARTE = ATE - MAXVALUE(DE, PARCELA_DE);
            IF (PARTE > 0) THEN
            BEGIN
                ID_EVENTO = COALESCE((SELECT MIN(C.IDEVENTO) FROM FP_EVENTOS_SISTEMA_CONFIG C
                                       WHERE C.IDEVENTOSISTEMA = 3250), :DEVOLVE);
                VALOR = -PARTE;
                SUSPEND;
            END
        END
        ELSE IF (COPIA = 0) THEN
            SUSPEND;
        ELSE IF (LINHA = (SELECT MIN(ID + 0) FROM FP_MOVIMENTO_EVENTOS
                           WHERE ID_MOVIMENTO = :ID_MOVIMENTO AND ID_EVENTO + 0 = :ID_EVENTO)) THEN
        BEGIN
            VALOR = (SELECT COALESCE(SUM(VALOR), 0) FROM FP_MOVIMENTO_EVENTOS
                      WHERE ID_MOVIMENTO = :ID_MOVIMENTO AND ID_EVENTO + 0 = :ID_EVENTO) - DA_COPIA;
            IF (VALOR <> 0) THEN
                SUSPEND;
        END
    END
END^

-- What an engagement declares of its payments of DATA_INI to DATA_FIM (the DIRF, the income
-- statement): its lines as PAGAMENTOS_PESSOA gives them, but the 13th salary of a contract a
-- transfer between the office's companies split. The 13th is taxed whole at its final payment (Lei
-- 7.713/88 art. 26) and declared once, by the source that pays that final instalment and withholds
-- on it: an engagement whose contract went on in another that paid the 13th's final instalment in
-- the period (3350, or a termination's 3950 and 4000) declares none of what it paid of the 13th
-- (the lines of DECIMO above 0); the engagement that paid it declares, beside its own lines, those
-- of the 13th that the engagements its contract began in paid in the period, so that what its
-- take-back nets off their instalments is declared whole. A person no transfer touches reads as
-- PAGAMENTOS_PESSOA alone.
CREATE PROCEDURE RENDIMENTOS_PESSOA (ID_FUNC_SADE BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (ID_MOVIMENTO BIGINT, ID_TP_PAGAMENTO BIGINT, SEQUENCIA CHAR(1), COMPLEMENTO CHAR(1), DATA_REF DATE,
         DATA_PAGAMENTO DATE, ID_EVENTO BIGINT, ID_CENTRO_CUSTO BIGINT, REFERENCIA NUMERIC(9,2), VALOR NUMERIC(18,2),
         VALOR_BASE NUMERIC(18,2), DECIMO SMALLINT)
AS
DECLARE VARIABLE FINAL_ADIANTE SMALLINT = 0;
DECLARE VARIABLE FINAL_AQUI SMALLINT = 0;
DECLARE VARIABLE VEIO SMALLINT;
DECLARE VARIABLE ATUAL BIGINT;
DECLARE VARIABLE SEGUINTE BIGINT;
DECLARE VARIABLE PASSOS INTEGER = 0;
BEGIN
    VEIO = IIF(EXISTS (SELECT 1 FROM FP_HIST_TRANSFERENCIA H
                        WHERE H.ID_DESTINO = :ID_FUNC_SADE AND H.ID_ORIGEM IS DISTINCT FROM H.ID_DESTINO), 1, 0);
    -- the engagement (when a transfer began it) and those its contract went on in, bounded as
    -- VINCULOS_DO_CONTRATO walks back: which of them paid the 13th's final instalment in the period
    ATUAL = ID_FUNC_SADE;
    WHILE (ATUAL IS NOT NULL AND PASSOS < 50 AND FINAL_ADIANTE = 0) DO
    BEGIN
        PASSOS = PASSOS + 1;
        IF ((ATUAL <> ID_FUNC_SADE OR VEIO = 1)
            AND EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                          JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID
                          JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = L.ID_EVENTO
                         WHERE M.ID_FUNC_SADE = :ATUAL
                           AND COALESCE(M.DATAPAGAMENTO, M.DATA_REF) BETWEEN :DATA_INI AND :DATA_FIM
                           AND C.IDEVENTOSISTEMA IN (3350, 3950, 4000) AND L.VALOR > 0)) THEN
        BEGIN
            IF (ATUAL = ID_FUNC_SADE) THEN
                FINAL_AQUI = 1;
            ELSE
                FINAL_ADIANTE = 1;
        END
        SEGUINTE = NULL;
        SELECT FIRST 1 H.ID_DESTINO FROM FP_HIST_TRANSFERENCIA H
         WHERE H.ID_ORIGEM = :ATUAL AND H.ID_DESTINO IS DISTINCT FROM :ID_FUNC_SADE
           AND H.ID_DESTINO IS DISTINCT FROM H.ID_ORIGEM
         ORDER BY H.ID_DESTINO DESC
          INTO :SEGUINTE;
        ATUAL = SEGUINTE;
    END
    FOR SELECT ID_MOVIMENTO, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATA_PAGAMENTO, ID_EVENTO,
               ID_CENTRO_CUSTO, REFERENCIA, VALOR, VALOR_BASE, DECIMO
          FROM PAGAMENTOS_PESSOA(:ID_FUNC_SADE, :DATA_INI, :DATA_FIM)
          INTO :ID_MOVIMENTO, :ID_TP_PAGAMENTO, :SEQUENCIA, :COMPLEMENTO, :DATA_REF, :DATA_PAGAMENTO, :ID_EVENTO,
               :ID_CENTRO_CUSTO, :REFERENCIA, :VALOR, :VALOR_BASE, :DECIMO
    DO
        IF (FINAL_ADIANTE = 0 OR DECIMO = 0) THEN
            SUSPEND;
    IF (FINAL_AQUI = 1) THEN
        FOR SELECT P.ID_MOVIMENTO, P.ID_TP_PAGAMENTO, P.SEQUENCIA, P.COMPLEMENTO, P.DATA_REF, P.DATA_PAGAMENTO,
                   P.ID_EVENTO, P.ID_CENTRO_CUSTO, P.REFERENCIA, P.VALOR, P.VALOR_BASE, P.DECIMO
              FROM VINCULOS_DO_CONTRATO(:ID_FUNC_SADE) V
              LEFT JOIN PAGAMENTOS_PESSOA(V.ID, :DATA_INI, :DATA_FIM) P ON 1 = 1
             WHERE V.ATE IS NOT NULL AND P.DECIMO > 0
              INTO :ID_MOVIMENTO, :ID_TP_PAGAMENTO, :SEQUENCIA, :COMPLEMENTO, :DATA_REF, :DATA_PAGAMENTO, :ID_EVENTO,
                   :ID_CENTRO_CUSTO, :REFERENCIA, :VALOR, :VALOR_BASE, :DECIMO
        DO
            SUSPEND;
END^

-- The yearly statement of income of the persons of the companies of the list LISTA of
-- GE_LISTA_IDS (filled in the caller's transaction; 'EMPRESAS' for a run's chosen companies) paid
-- between DATA_INI and DATA_FIM: one row per person, group and line of the layout
-- CODIGO_LAYOUT, VALOREVENTO the sum of the line's events over the person's payments of the period
-- (RENDIMENTOS_PESSOA: 13th salary, vacation, termination and complements included, each once, what
-- a take-back of instalments takes back netted against them, whichever of the 13th's events the
-- line holds; a transferred contract's 13th by the engagement that paid its final instalment). A line
-- that counts the month's INSS (PREVIDENCIA_OFICIAL_VIEW, not the 13th's) counts the INSS of the
-- earlier competences a back-dated raise paid (5260) too: it is that INSS, withheld late.
CREATE PROCEDURE INFORME_RENDIMENTO (DATA_INI DATE, DATA_FIM DATE, LISTA VARCHAR(20), CODIGO_LAYOUT CHAR(2))
RETURNS (ID_FUNC_SADE BIGINT, ID_EMPRESA BIGINT, ID_RESP_EMPRESAS BIGINT, NOM_EMPRESA VARCHAR(80),
         DOC_EMPRESA VARCHAR(15), NOM_FUNCIONARIO VARCHAR(70), DOC_FUNCIONARIO VARCHAR(14),
         NOMRESPONSAVEL VARCHAR(50), ID_GRUPO BIGINT, ID_LINHA BIGINT, COD_GRUPO CHAR(2), COD_LINHA CHAR(2),
         DESCGRUPO VARCHAR(100), DESCLINHA VARCHAR(200), VALOREVENTO NUMERIC(18,2))
AS
DECLARE VARIABLE DO_MES SMALLINT;
BEGIN
    FOR SELECT F.ID, E.ID, EF.ID_RESP_EMPRESAS, E.NOME, E.NUM_DOC, COALESCE(P.NOME, P.NOME_RED), P.DOCUMENTO, R.NOME
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          LEFT JOIN GE_EMPRESAS_FOLHA EF ON EF.ID_EMPRESA = E.ID
          LEFT JOIN GE_RESPONSAVEIS R ON R.ID = EF.ID_RESP_EMPRESAS
         WHERE EXISTS (SELECT 1 FROM GE_LISTA_IDS L WHERE L.LISTA = :LISTA AND L.ID = F.ID_EMPRESA)
           AND EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                        WHERE M.ID_FUNC_SADE = F.ID
                          AND COALESCE(M.DATAPAGAMENTO, M.DATA_REF) BETWEEN :DATA_INI AND :DATA_FIM)
          INTO :ID_FUNC_SADE, :ID_EMPRESA, :ID_RESP_EMPRESAS, :NOM_EMPRESA, :DOC_EMPRESA, :NOM_FUNCIONARIO,
               :DOC_FUNCIONARIO, :NOMRESPONSAVEL
    DO
        FOR SELECT G.ID, LI.ID, G.CODIGO, LI.CODIGO, G.DESCRICAO, LI.DESCRICAO
              FROM FP_INFR_LAYOUT LA
              JOIN FP_INFR_GRUPOS G ON G.ID_LAYOUT = LA.ID
              JOIN FP_INFR_LINHA LI ON LI.ID_GRUPO = G.ID
             WHERE LA.CODIGO = :CODIGO_LAYOUT
              INTO :ID_GRUPO, :ID_LINHA, :COD_GRUPO, :COD_LINHA, :DESCGRUPO, :DESCLINHA
        DO
        BEGIN
            DO_MES = IIF(EXISTS (SELECT 1 FROM FP_INFR_EVENTOS IE
                                   JOIN PREVIDENCIA_OFICIAL_VIEW P ON P.IDEVENTO = IE.ID_EVENTO AND P.DO_13 = 0
                                  WHERE IE.ID_LINHA = :ID_LINHA), 1, 0);
            SELECT COALESCE(SUM(M.VALOR), 0)
              FROM RENDIMENTOS_PESSOA(:ID_FUNC_SADE, :DATA_INI, :DATA_FIM) M
             WHERE M.ID_EVENTO IN (SELECT IE.ID_EVENTO FROM FP_INFR_EVENTOS IE WHERE IE.ID_LINHA = :ID_LINHA)
                OR (:DO_MES = 1 AND M.ID_EVENTO IN (SELECT P.IDEVENTO FROM PREVIDENCIA_OFICIAL_VIEW P
                                                     WHERE P.IDEVENTOSISTEMA = 5260))
              INTO :VALOREVENTO;
            SUSPEND;
        END
END^

SET TERM ; ^

COMMIT;
