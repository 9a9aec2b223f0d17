-- The time-card import: the reference a time clock gives for an event, as the payroll keeps it.

SET TERM ^ ;

-- A time clock gives hours as a decimal fraction (8,50 is eight and a half hours). A company that
-- keeps its references in hours and minutes (parameter 30, option 1, in force at DATAFIM) gets an
-- event in hours as h,mm (8,30); days, other kinds and the other companies keep the card's value.
CREATE PROCEDURE CONVERTEREFCARTAOPONTO (ID_EMPRESA BIGINT, ID_EVENTO BIGINT, VALOR_REF NUMERIC(18,2), DATAFIM DATE)
RETURNS (VALOR_REFERENCIA NUMERIC(18,2))
AS
DECLARE VARIABLE TIPO CHAR(1);
DECLARE VARIABLE OPCAO VARCHAR(60);
DECLARE VARIABLE HORAS NUMERIC(18,2);
BEGIN
    VALOR_REFERENCIA = VALOR_REF;
    SELECT TIPO FROM FP_EVENTOS WHERE ID = :ID_EVENTO INTO :TIPO;
    IF (TIPO = 'H' AND VALOR_REF IS NOT NULL) THEN
    BEGIN
        SELECT FIRST 1 TRIM(VALOR) FROM GETPARAMETROS(30, :ID_EMPRESA)
         WHERE DATA IS NULL OR DATA <= :DATAFIM
          INTO :OPCAO;
        IF (OPCAO = '1') THEN
        BEGIN
            HORAS = TRUNC(VALOR_REF);
            -- at most 0,99 of an hour: 59 minutes, never a whole hour
            VALOR_REFERENCIA = HORAS + ROUND((VALOR_REF - HORAS) * 60, 0) / 100;
        END
    END
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
