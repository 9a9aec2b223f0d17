-- The release of the database structure: one row, written when a database is complete (by the
-- program that builds it) and brought up by the Updater, which reads "select versao from versao".
CREATE TABLE VERSAO (
  VERSAO VARCHAR(20) NOT NULL
);
