-- The salary record of an employee in force at a date, as the calculation reads it: the latest
-- row not after the date, its salary and salary type as the record report gives them (a job-title
-- salary taken from the job title's salaries at that date), and the SEFIP category in force then
-- as a code (CATEGORIA_FUNCIONARIO, as every paper reads it). No row when the employee has no
-- record by then. CARGO_SEM_SALARIO is the job title's code when the
-- row takes the job title's salary and the job title has none at that date (the salary is then
-- missing, not zero).

SET TERM ^ ;

CREATE PROCEDURE PROCURA_SALARIO_PERIODO (PERIODO DATE, IDFUNC BIGINT)
RETURNS (SALARIO NUMERIC(18,2), COD_CATSEFIP VARCHAR(5), CODTIPOSAL VARCHAR(5), DATA DATE, DATARETROATIVA DATE,
         ID_SINDICATOFUNC BIGINT, CARGO_SEM_SALARIO CHAR(4))
AS
DECLARE VARIABLE ORIGEM CHAR(1);
DECLARE VARIABLE ID_CARGO BIGINT;
DECLARE VARIABLE ACHOU SMALLINT = 0;
BEGIN
    FOR SELECT FIRST 1 S.DATA, S.DATARETROATIVA, S.ID_SINDICATOFUNC, S.ORIGEM_SALARIO, S.ID_CARGO
          FROM FP_FUNCIONARIO_SADE_SALARIO S
         WHERE S.ID_FUNC_SADE = :IDFUNC AND S.DATA <= :PERIODO
         ORDER BY S.DATA DESC
          INTO :DATA, :DATARETROATIVA, :ID_SINDICATOFUNC, :ORIGEM, :ID_CARGO
    DO
        ACHOU = 1;
    IF (ACHOU = 0) THEN
        EXIT;
    CARGO_SEM_SALARIO = NULL;
    IF (ORIGEM = '2' AND (SELECT FIRST 1 VALOR FROM FP_SALARIOS WHERE ID_CARGO = :ID_CARGO AND DATA <= :PERIODO
                           ORDER BY DATA DESC) IS NULL) THEN
        CARGO_SEM_SALARIO = (SELECT CODIGO FROM FP_CARGOS WHERE ID = :ID_CARGO);
    SELECT SALARIO, COD_TP_SAL FROM BUSCA_SALARIO(:PERIODO, :IDFUNC) INTO :SALARIO, :CODTIPOSAL;
    COD_CATSEFIP = (SELECT TRIM(C.CODIGO) FROM CATEGORIA_FUNCIONARIO(:IDFUNC, :PERIODO) C);
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
