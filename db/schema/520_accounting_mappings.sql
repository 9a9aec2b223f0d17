-- The mapping of the payroll events to the accounts and histories of the accounting system that
-- the accounting export posts them to. The general mapping serves every company alike, one row
-- per event; an event still mapped stays (the foreign key refuses its delete).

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

COMMIT;
