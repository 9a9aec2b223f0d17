-- The person's cost centres by date, as her salary's: the centre in force on a day is the one of
-- the latest line dated on or before it, so that a month calculated again keeps the centre of its
-- own days (and its guides by centre stay as they were). A change of the record's centre writes the
-- line of the new centre from the day it is made, and the first change also the line of the
-- centre before it, from the admission; a line may be dated where the move came earlier. A person
-- without lines, or a day before her first line, has her record's centre.
CREATE TABLE FP_FUNCIONARIO_SADE_CCUSTO (
    ID_FUNC_SADE     BIGINT NOT NULL,
    DATA             DATE NOT NULL,
    ID_CENTRO_CUSTO  BIGINT NOT NULL,
    CONSTRAINT PK_FP_FUNCIONARIO_SADE_CCUSTO PRIMARY KEY (ID_FUNC_SADE, DATA)
);

ALTER TABLE FP_FUNCIONARIO_SADE_CCUSTO ADD CONSTRAINT FK_FP_FUNC_SADE_CCUSTO_FUNC
    FOREIGN KEY (ID_FUNC_SADE) REFERENCES FP_FUNCIONARIO_SADE (ID) ON DELETE CASCADE;
ALTER TABLE FP_FUNCIONARIO_SADE_CCUSTO ADD CONSTRAINT FK_FP_FUNC_SADE_CCUSTO_CENTRO
    FOREIGN KEY (ID_CENTRO_CUSTO) REFERENCES FP_CENTRO_CUSTO (ID);

SET TERM ^ ;

-- The first centre a person's record is given holds from her admission; a transfer's copy leaves
-- its centre empty and writes no line, the centre it is given later does.
CREATE TRIGGER FP_FUNCIONARIO_SADE_CCUSTO_DATA FOR FP_FUNCIONARIO_SADE
AFTER UPDATE POSITION 20
AS
BEGIN
    IF (NEW.ID_CENTRO_CUSTO IS NULL OR NEW.ID_CENTRO_CUSTO IS NOT DISTINCT FROM OLD.ID_CENTRO_CUSTO) THEN
        EXIT;
    IF (NOT EXISTS (SELECT 1 FROM FP_FUNCIONARIO_SADE_CCUSTO H WHERE H.ID_FUNC_SADE = NEW.ID)) THEN
    BEGIN
        INSERT INTO FP_FUNCIONARIO_SADE_CCUSTO (ID_FUNC_SADE, DATA, ID_CENTRO_CUSTO)
        VALUES (NEW.ID, MINVALUE(COALESCE(NEW.DATA_ADMISSAO, CURRENT_DATE), CURRENT_DATE),
                COALESCE(OLD.ID_CENTRO_CUSTO, NEW.ID_CENTRO_CUSTO));
        IF (OLD.ID_CENTRO_CUSTO IS NULL) THEN
            EXIT;
    END
    UPDATE OR INSERT INTO FP_FUNCIONARIO_SADE_CCUSTO (ID_FUNC_SADE, DATA, ID_CENTRO_CUSTO)
    VALUES (NEW.ID, CURRENT_DATE, NEW.ID_CENTRO_CUSTO) MATCHING (ID_FUNC_SADE, DATA);
END^

-- what the calculation reads raises the person's version (a deletion goes with the person's own)
CREATE TRIGGER FP_FUNC_SADE_CCUSTO_VERSAO FOR FP_FUNCIONARIO_SADE_CCUSTO
AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'O centro de custo foi alterado por outro usuário.');
END^

SET TERM ; ^

COMMIT;
