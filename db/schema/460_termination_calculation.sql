-- What the termination calculation keeps and reads: the entry's link to the movement its last
-- calculation stored, and the acquisition periods whose vacation a termination still owes.

ALTER TABLE FP_LANCAMENTO_RESCISAO ADD ID_MOVIMENTO BIGINT;

-- One termination and at most one complement per person; a stored movement deleted (by hand, by a
-- new dismissal date, by TRANSF_DELETA) leaves the entry without a link, never a dangling one.
ALTER TABLE FP_LANCAMENTO_RESCISAO ADD CONSTRAINT UQ_FP_LANC_RESCISAO_FUNC UNIQUE (ID_FUNC_SADE, COMPLEMENTO);
ALTER TABLE FP_LANCAMENTO_RESCISAO ADD CONSTRAINT FK_FP_LANC_RESCISAO_MOVIMENTO
    FOREIGN KEY (ID_MOVIMENTO) REFERENCES FP_MOVIMENTO (ID) ON DELETE SET NULL;

CREATE EXCEPTION E_PERIODO_AQUISITIVO 'Período aquisitivo indefinido';

COMMIT;

SET TERM ^ ;

-- The termination screen inserts entries without an id.
CREATE TRIGGER FP_LANCAMENTO_RESCISAO_BI FOR FP_LANCAMENTO_RESCISAO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID < 1) THEN
        NEW.ID = GEN_ID(GEN_FP_LANCAMENTO_RESCISAO_ID, 1);
END^

-- The entry of a termination raises the person's version as its movement does: a store read before
-- it is refused in the words of the dismissal.
CREATE TRIGGER FP_LANCAMENTO_RESCISAO_VERSAO FOR FP_LANCAMENTO_RESCISAO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE TEXTO VARCHAR(200);
BEGIN
    IF (DELETING) THEN
        SELECT TEXTO FROM TEXTO_PAGAMENTO_ALTERADO(OLD.ID_FUNC_SADE, '7', OLD.DATADESLIG, 'E') INTO :TEXTO;
    ELSE
        SELECT TEXTO FROM TEXTO_PAGAMENTO_ALTERADO(NEW.ID_FUNC_SADE, '7', NEW.DATADESLIG, 'G') INTO :TEXTO;
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(IIF(DELETING, OLD.ID_FUNC_SADE, NEW.ID_FUNC_SADE),
        COALESCE(TEXTO, 'A rescisão foi alterada por outro usuário.'));
    IF (UPDATING AND NEW.ID_FUNC_SADE IS DISTINCT FROM OLD.ID_FUNC_SADE) THEN
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(OLD.ID_FUNC_SADE, 'A rescisão foi alterada por outro usuário.');
END^

-- The acquisition period of the employee that begins on DATA: the stored one when there is one
-- (its absences when they are deducted), else a year from DATA, moved on by the days of military
-- service and unpaid leave inside it, which are not time of service (a leave's days end the day
-- before its return). More than six months (180 days) of sickness or accident benefit inside it
-- (the days after the company's first 15 of P1 and O1, every day of P2 and O2) lose it, and the
-- period begins again on the return (CLT art. 133 IV and par. 2): the period given is that one.
-- Such a leave still open leaves the end unknown: E_PERIODO_AQUISITIVO.
CREATE PROCEDURE AUX_LOOP_PERIODO_AQUISITIVO (ID BIGINT, DATA DATE)
RETURNS (INICIO DATE, FIM DATE, FALTAS NUMERIC(9,2))
AS
DECLARE VARIABLE AFASTAMENTO DATE;
DECLARE VARIABLE RETORNO DATE;
DECLARE VARIABLE CODIGO VARCHAR(5);
DECLARE VARIABLE DE DATE;
DECLARE VARIABLE ATE DATE;
DECLARE VARIABLE BENEFICIO INTEGER;
DECLARE VARIABLE RECOMECO DATE;
BEGIN
    IF (DATA IS NULL) THEN
        EXIT;
    WHILE (DATA IS NOT NULL) DO
    BEGIN
        FOR SELECT FIRST 1 PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM,
                   IIF(DESCONTA_FALTAS = 'S', COALESCE(FALTA_NO_PERIODO, 0), 0)
              FROM FP_FUNCIONARIO_SADE_FERIAS
             WHERE ID_FUNC_SADE = :ID AND PERIODO_AQUIS_INI = :DATA
              INTO :INICIO, :FIM, :FALTAS DO
        BEGIN
            SUSPEND;
            EXIT;
        END
        INICIO = DATA;
        FALTAS = 0;
        -- a year less a day; a year from 29 February ends on 28 February
        FIM = DATEADD(1 YEAR TO DATA);
        IF (NOT (EXTRACT(MONTH FROM DATA) = 2 AND EXTRACT(DAY FROM DATA) = 29)) THEN
            FIM = FIM - 1;
        FOR SELECT A.DATA_AFASTAMENTO, A.DATA_RETORNO
              FROM FP_FUNCIONARIO_SADE_AFAST A
              JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO
             WHERE A.ID_FUNC_SADE = :ID AND TRIM(H.CODIGO) IN ('R', 'X')
               AND A.DATA_AFASTAMENTO >= :DATA
             ORDER BY A.DATA_AFASTAMENTO
              INTO :AFASTAMENTO, :RETORNO DO
        BEGIN
            -- the period grows as it goes: a later leave counts once the end has reached it
            IF (AFASTAMENTO <= FIM) THEN
            BEGIN
                IF (RETORNO IS NULL) THEN
                    EXCEPTION E_PERIODO_AQUISITIVO 'Func/SADE está com afastamento em aberto.';
                FIM = FIM + (RETORNO - AFASTAMENTO);
            END
        END
        BENEFICIO = 0;
        RECOMECO = NULL;
        FOR SELECT A.DATA_AFASTAMENTO, A.DATA_RETORNO, TRIM(H.CODIGO)
              FROM FP_FUNCIONARIO_SADE_AFAST A
              JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO
             WHERE A.ID_FUNC_SADE = :ID AND TRIM(H.CODIGO) IN ('P1', 'P2', 'O1', 'O2')
               AND A.DATA_AFASTAMENTO <= :FIM AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO > :INICIO)
             ORDER BY A.DATA_AFASTAMENTO
              INTO :AFASTAMENTO, :RETORNO, :CODIGO DO
        BEGIN
            IF (RECOMECO IS NULL) THEN
            BEGIN
                DE = AFASTAMENTO;
                IF (CODIGO IN ('P1', 'O1')) THEN
                    DE = AFASTAMENTO + 15;
                IF (DE < INICIO) THEN
                    DE = INICIO;
                ATE = FIM;
                IF (RETORNO IS NOT NULL AND RETORNO - 1 < FIM) THEN
                    ATE = RETORNO - 1;
                IF (ATE >= DE) THEN
                    BENEFICIO = BENEFICIO + (ATE - DE + 1);
                IF (BENEFICIO > 180) THEN
                BEGIN
                    IF (RETORNO IS NULL) THEN
                        EXCEPTION E_PERIODO_AQUISITIVO 'Func/SADE está com afastamento em aberto.';
                    RECOMECO = RETORNO;
                END
            END
        END
        IF (RECOMECO IS NULL) THEN
        BEGIN
            SUSPEND;
            EXIT;
        END
        DATA = RECOMECO;
    END
END^

-- Whether a stored acquisition period is settled: its enjoyments (with a third of the entitlement
-- when a cash bonus was taken) cover the entitlement its deducted absences leave, or it leaves none.
-- A period shorter than a year (closed by a collective vacation, CLT art. 140) is entitled to the
-- twelfths of its months, a month from its 15th day on.
CREATE PROCEDURE PERIODO_AQUISITIVO_QUITADO (ID BIGINT, INICIO DATE)
RETURNS (QUITADO CHAR(1))
AS
DECLARE VARIABLE IDFERIAS BIGINT;
DECLARE VARIABLE FALTAS NUMERIC(9,2);
DECLARE VARIABLE DIREITO INTEGER;
DECLARE VARIABLE GOZADOS INTEGER;
DECLARE VARIABLE ABONO CHAR(1);
DECLARE VARIABLE FIM DATE;
DECLARE VARIABLE MESES INTEGER;
BEGIN
    QUITADO = 'N';
    IDFERIAS = NULL;
    SELECT FIRST 1 ID, IIF(DESCONTA_FALTAS = 'S', COALESCE(FALTA_NO_PERIODO, 0), 0), PERIODO_AQUIS_FIM
      FROM FP_FUNCIONARIO_SADE_FERIAS
     WHERE ID_FUNC_SADE = :ID AND PERIODO_AQUIS_INI = :INICIO
      INTO :IDFERIAS, :FALTAS, :FIM;
    IF (IDFERIAS IS NOT NULL) THEN
    BEGIN
        DIREITO = CASE WHEN FALTAS <= 5 THEN 30 WHEN FALTAS < 15 THEN 24 WHEN FALTAS < 24 THEN 18
                       WHEN FALTAS <= 32 THEN 12 ELSE 0 END;
        IF (FIM IS NOT NULL) THEN
        BEGIN
            MESES = DATEDIFF(MONTH FROM INICIO TO FIM + 1);
            IF (DATEADD(MESES MONTH TO INICIO) > FIM + 1) THEN
                MESES = MESES - 1;
            IF (FIM + 1 - DATEADD(MESES MONTH TO INICIO) >= 15) THEN
                MESES = MESES + 1;
            IF (MESES < 12) THEN
                DIREITO = DIREITO * MESES / 12;
        END
        SELECT COALESCE(SUM(GOZO_FIM - GOZO_INI + 1), 0),
               MAX(IIF(ABONO_PECUNIARIO = 'S', 'S', 'N'))
          FROM FP_FUNC_SADE_FERIAS_GOZO
         WHERE ID_FERIAS = :IDFERIAS AND GOZO_INI IS NOT NULL AND GOZO_FIM IS NOT NULL
          INTO :GOZADOS, :ABONO;
        IF (ABONO = 'S') THEN
            GOZADOS = GOZADOS + DIREITO / 3;
        IF (DIREITO = 0 OR GOZADOS >= DIREITO) THEN
            QUITADO = 'S';
    END
    SUSPEND;
END^

-- The first acquisition period whose vacation the employee is still owed: the first stored one not
-- settled, else the one after the last stored (from the admission when none is stored).
CREATE PROCEDURE CALCPERAQ_RESCISAO (ID BIGINT)
RETURNS (PERIODO_AQUIS_INI DATE, PERIODO_AQUIS_FIM DATE)
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE FIM DATE;
DECLARE VARIABLE PROXIMO DATE;
DECLARE VARIABLE QUITADO CHAR(1);
BEGIN
    SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID INTO :PROXIMO;
    FOR SELECT PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM
          FROM FP_FUNCIONARIO_SADE_FERIAS
         WHERE ID_FUNC_SADE = :ID AND PERIODO_AQUIS_INI IS NOT NULL AND PERIODO_AQUIS_FIM IS NOT NULL
         ORDER BY PERIODO_AQUIS_INI
          INTO :INICIO, :FIM DO
    BEGIN
        SELECT QUITADO FROM PERIODO_AQUISITIVO_QUITADO(:ID, :INICIO) INTO :QUITADO;
        IF (QUITADO = 'N') THEN
        BEGIN
            PERIODO_AQUIS_INI = INICIO;
            PERIODO_AQUIS_FIM = FIM;
            SUSPEND;
            EXIT;
        END
        PROXIMO = FIM + 1;
    END
    FOR SELECT INICIO, FIM FROM AUX_LOOP_PERIODO_AQUISITIVO(:ID, :PROXIMO)
          INTO :PERIODO_AQUIS_INI, :PERIODO_AQUIS_FIM DO
        SUSPEND;
END^

-- The next acquisition period still owed that begins on DATA or after it, up to the dismissal:
-- settled stored periods are passed over. E_PERIODO_AQUISITIVO as AUX_LOOP_PERIODO_AQUISITIVO.
CREATE PROCEDURE AUX_LOOP_PER_AQUIS_RESCISAO (ID BIGINT, DATA DATE, DDESLIGAMENTO DATE)
RETURNS (INICIO DATE, FIM DATE, FALTAS NUMERIC(9,2))
AS
DECLARE VARIABLE QUITADO CHAR(1);
DECLARE VARIABLE ACHOU CHAR(1);
BEGIN
    WHILE (DATA IS NOT NULL AND DATA <= DDESLIGAMENTO) DO
    BEGIN
        ACHOU = 'N';
        FOR SELECT INICIO, FIM, FALTAS FROM AUX_LOOP_PERIODO_AQUISITIVO(:ID, :DATA)
              INTO :INICIO, :FIM, :FALTAS DO
            ACHOU = 'S';
        IF (ACHOU = 'N') THEN
            EXIT;
        SELECT QUITADO FROM PERIODO_AQUISITIVO_QUITADO(:ID, :INICIO) INTO :QUITADO;
        IF (QUITADO = 'N') THEN
        BEGIN
            SUSPEND;
            EXIT;
        END
        DATA = FIM + 1;
    END
END^

SET TERM ; ^

COMMIT;
