-- The mapping of the payroll events to the accounts and histories of the accounting system that
-- the accounting export posts them to. The general mapping serves every company alike, one row
-- per event; the specific one a company, one row per event for the whole company and one per
-- event and cost centre. An event or a cost centre still mapped stays (the foreign keys refuse
-- their delete); a company's mappings go with it.

CREATE TABLE FP_INTCTB_CONFIG_GERAL (
    ID_EVENTO          BIGINT NOT NULL,
    DEB_NORMAL         VARCHAR(19),
    DEB_RED_ACESSO     CHAR(3),
    DEB_RED_AUXILIAR   CHAR(5),
    DEB_OUTRAS         VARCHAR(19),
    CRED_NORMAL        VARCHAR(19),
    CRED_RED_ACESSO    CHAR(3),
    CRED_RED_AUXILIAR  CHAR(5),
    CRED_OUTRAS        VARCHAR(19),
    COD_HISTORICO      CHAR(5),
    COMPLEMENTO        VARCHAR(106),
    CONSTRAINT PK_FP_INTCTB_CONFIG_GERAL PRIMARY KEY (ID_EVENTO)
);
ALTER TABLE FP_INTCTB_CONFIG_GERAL ADD CONSTRAINT FK_FP_INTCTB_CONF_GERAL_EVENTO
    FOREIGN KEY (ID_EVENTO) REFERENCES FP_EVENTOS (ID);

CREATE GENERATOR GEN_FP_INTCTB_CONFIG_ESPEC_ID;

CREATE TABLE FP_INTCTB_CONFIG_ESPECIFICA (
    ID                 BIGINT NOT NULL,
    ID_EMP             BIGINT NOT NULL,
    ID_EVENTO          BIGINT NOT NULL,
    ID_CCUSTO          BIGINT,              -- null: the company's mapping without cost centre
    DEB_NORMAL         VARCHAR(19),
    DEB_RED_ACESSO     CHAR(3),
    DEB_RED_AUXILIAR   CHAR(5),
    DEB_OUTRAS         VARCHAR(19),
    CRED_NORMAL        VARCHAR(19),
    CRED_RED_ACESSO    CHAR(3),
    CRED_RED_AUXILIAR  CHAR(5),
    CRED_OUTRAS        VARCHAR(19),
    COD_HISTORICO      CHAR(5),
    COMPLEMENTO        VARCHAR(106),
    CONSTRAINT PK_FP_INTCTB_CONFIG_ESPECIFICA PRIMARY KEY (ID)
);
ALTER TABLE FP_INTCTB_CONFIG_ESPECIFICA ADD CONSTRAINT FK_FP_INTCTB_CONF_ESP_EMPRESA
    FOREIGN KEY (ID_EMP) REFERENCES GE_EMPRESAS (ID) ON DELETE CASCADE;
ALTER TABLE FP_INTCTB_CONFIG_ESPECIFICA ADD CONSTRAINT FK_FP_INTCTB_CONF_ESP_EVENTO
    FOREIGN KEY (ID_EVENTO) REFERENCES FP_EVENTOS (ID);
ALTER TABLE FP_INTCTB_CONFIG_ESPECIFICA ADD CONSTRAINT FK_FP_INTCTB_CONF_ESP_CCUSTO
    FOREIGN KEY (ID_CCUSTO) REFERENCES FP_CENTRO_CUSTO (ID);
-- One mapping per company, event and cost centre, the one without cost centre included (a plain
-- unique key would let nulls repeat).
CREATE UNIQUE INDEX UNQ_FP_INTCTB_CONFIG_ESPECIFICA ON FP_INTCTB_CONFIG_ESPECIFICA
    COMPUTED BY (ID_EMP || '|' || ID_EVENTO || '|' || COALESCE(ID_CCUSTO, 0));

SET TERM ^ ;

-- Rows written outside the form (scripts, imports) draw their id here.
CREATE TRIGGER FP_INTCTB_CONFIG_ESPECIFICA_BI FOR FP_INTCTB_CONFIG_ESPECIFICA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID < 1) THEN
        NEW.ID = GEN_ID(GEN_FP_INTCTB_CONFIG_ESPEC_ID, 1);
END^

SET TERM ; ^

COMMIT;
