-- The ids a run chose (its companies, persons, cost centres), one row each under the list's name
-- ('EMPRESAS', 'FUNCIONARIOS', 'CENTROS'), for the procedures that read a choice of any size. The
-- run fills them in its own transaction, which alone sees them; they are gone when it ends.

CREATE GLOBAL TEMPORARY TABLE GE_LISTA_IDS (
    LISTA VARCHAR(20) NOT NULL,
    ID BIGINT NOT NULL,
    CONSTRAINT PK_GE_LISTA_IDS PRIMARY KEY (LISTA, ID)
) ON COMMIT DELETE ROWS;

COMMIT;
