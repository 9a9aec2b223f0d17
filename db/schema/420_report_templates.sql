-- The templates of the report manager, per form class (the registered name of the document that
-- prints them): the office's own and, marked PADRAO 'S', the default each document ships, which
-- the program stores and keeps up to date and the office never changes. MODELO is the template's
-- JSON; a template runs no SQL.

CREATE GENERATOR GEN_GE_MODELOS_RELATORIO_ID;

CREATE TABLE GE_MODELOS_RELATORIO (
    ID      BIGINT NOT NULL,
    CLASSE  VARCHAR(80) NOT NULL,
    NOME    VARCHAR(60) NOT NULL,
    MODELO  BLOB SUB_TYPE TEXT NOT NULL,
    PADRAO  CHAR(1) DEFAULT 'N' NOT NULL,
    CONSTRAINT PK_GE_MODELOS_RELATORIO PRIMARY KEY (ID),
    CONSTRAINT UQ_GE_MODELOS_RELATORIO_NOME UNIQUE (CLASSE, NOME),
    CONSTRAINT CK_GE_MODELOS_RELATORIO_PADRAO CHECK (PADRAO IN ('S', 'N'))
);

SET TERM ^ ;

CREATE TRIGGER GE_MODELOS_RELATORIO_BI FOR GE_MODELOS_RELATORIO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID < 1) THEN
        NEW.ID = GEN_ID(GEN_GE_MODELOS_RELATORIO_ID, 1);
END^

SET TERM ; ^
