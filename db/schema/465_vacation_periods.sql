-- What the vacation entry reads and proposes: the open acquisition period of an employee at a
-- reference date, the next acquisition period to store and the key of a new one. Every period is
-- the one rule of AUX_LOOP_PERIODO_AQUISITIVO.

SET TERM ^ ;

-- A new key for FP_FUNCIONARIO_SADE_FERIAS, drawn before the row is written.
CREATE PROCEDURE GET_NEWID_FERIAS
RETURNS (ID BIGINT)
AS
BEGIN
    ID = GEN_ID(GEN_FP_FUNC_SADE_FERIAS, 1);
    SUSPEND;
END^

-- The acquisition period to store next: the one after the last stored (from the admission when
-- none is stored). E_PERIODO_AQUISITIVO says why there is none: no admission, a period that would
-- begin after the dismissal, or an open leave that leaves its end unknown.
CREATE PROCEDURE GET_NOVO_PERIODO_AQUISITIVO (ID BIGINT)
RETURNS (INICIO DATE, FIM DATE, FALTAS NUMERIC(9,2))
AS
DECLARE VARIABLE ADMISSAO DATE;
DECLARE VARIABLE DESLIGAMENTO DATE;
DECLARE VARIABLE PROXIMO DATE;
BEGIN
    SELECT DATA_ADMISSAO, DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID
      INTO :ADMISSAO, :DESLIGAMENTO;
    IF (ADMISSAO IS NULL) THEN
        EXCEPTION E_PERIODO_AQUISITIVO 'Func/SADE sem data de admissão.';
    SELECT MAX(PERIODO_AQUIS_FIM) + 1 FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :ID
      INTO :PROXIMO;
    IF (PROXIMO IS NULL) THEN
        PROXIMO = ADMISSAO;
    IF (DESLIGAMENTO IS NOT NULL AND PROXIMO > DESLIGAMENTO) THEN
        EXCEPTION E_PERIODO_AQUISITIVO 'O período começaria após o desligamento do Func/SADE.';
    FOR SELECT INICIO, FIM FROM AUX_LOOP_PERIODO_AQUISITIVO(:ID, :PROXIMO) INTO :INICIO, :FIM DO
    BEGIN
        -- a proposal is never a stored period: its absences are entered by hand
        FALTAS = 0;
        SUSPEND;
    END
END^

-- The employee's open acquisition period at REFERENCIA: the first one whose vacation is still
-- owed, stored or computed from the admission. INTEIROS counts the whole periods owed by then,
-- PARCIAIS the twelfths of the period running then (a month from the 15th day on); both stop at
-- the dismissal. STATUS 'Integral' when the open period has ended, else 'Parcial'; AFASTADO names
-- the leave the employee is on at REFERENCIA. An open leave that leaves the end of the period owed
-- unknown stops the count there; when no period is known then, STATUS says so.
CREATE PROCEDURE LISTA_PREVISAO_FERIAS_RED (REFERENCIA DATE, ID BIGINT, DATA_ADMISSAO DATE, DDESLIGAMENTO DATE)
RETURNS (PERIODO_AQUIS_INI DATE, PERIODO_AQUIS_FIM DATE, INTEIROS INTEGER, PARCIAIS INTEGER,
         AFASTADO VARCHAR(50), STATUS VARCHAR(50))
AS
DECLARE VARIABLE LIMITE DATE;
DECLARE VARIABLE DATA DATE;
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE FIM DATE;
DECLARE VARIABLE QUITADO CHAR(1);
DECLARE VARIABLE MESES INTEGER;
DECLARE VARIABLE INDEFINIDO CHAR(1) = 'N';
BEGIN
    INTEIROS = 0;
    PARCIAIS = 0;
    SELECT FIRST 1 SUBSTRING(H.DESCRICAO FROM 1 FOR 50)
      FROM FP_FUNCIONARIO_SADE_AFAST A
      JOIN GE_HELP H ON H.ID = A.ID_COD_AFASTAMENTO
     WHERE A.ID_FUNC_SADE = :ID AND A.DATA_AFASTAMENTO <= :REFERENCIA
       AND (A.DATA_RETORNO IS NULL OR A.DATA_RETORNO > :REFERENCIA)
     ORDER BY A.DATA_AFASTAMENTO DESC
      INTO :AFASTADO;
    LIMITE = REFERENCIA;
    IF (DDESLIGAMENTO IS NOT NULL AND DDESLIGAMENTO < LIMITE) THEN
        LIMITE = DDESLIGAMENTO;
    DATA = DATA_ADMISSAO;
    BEGIN
        WHILE (DATA IS NOT NULL AND DATA <= LIMITE) DO
        BEGIN
            INICIO = NULL;
            FOR SELECT INICIO, FIM FROM AUX_LOOP_PERIODO_AQUISITIVO(:ID, :DATA) INTO :INICIO, :FIM DO
            BEGIN
            END
            IF (INICIO IS NULL OR FIM IS NULL) THEN
                DATA = NULL;
            ELSE
            BEGIN
                SELECT QUITADO FROM PERIODO_AQUISITIVO_QUITADO(:ID, :INICIO) INTO :QUITADO;
                IF (QUITADO = 'N') THEN
                BEGIN
                    IF (PERIODO_AQUIS_INI IS NULL) THEN
                    BEGIN
                        PERIODO_AQUIS_INI = INICIO;
                        PERIODO_AQUIS_FIM = FIM;
                    END
                    IF (FIM <= LIMITE) THEN
                        INTEIROS = INTEIROS + 1;
                    ELSE
                    BEGIN
                        MESES = DATEDIFF(MONTH FROM INICIO TO LIMITE);
                        IF (DATEADD(MESES MONTH TO INICIO) > LIMITE) THEN
                            MESES = MESES - 1;
                        IF (LIMITE - DATEADD(MESES MONTH TO INICIO) + 1 >= 15) THEN
                            MESES = MESES + 1;
                        PARCIAIS = MESES;
                    END
                END
                DATA = FIM + 1;
            END
        END
        WHEN EXCEPTION E_PERIODO_AQUISITIVO DO
            INDEFINIDO = 'S';
    END
    IF (PERIODO_AQUIS_INI IS NOT NULL) THEN
        STATUS = IIF(PERIODO_AQUIS_FIM <= LIMITE, 'Integral', 'Parcial');
    ELSE IF (INDEFINIDO = 'S') THEN
        STATUS = 'Período aquisitivo indefinido';
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
