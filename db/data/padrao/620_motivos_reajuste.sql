-- The reasons of a salary change a new database offers: every employee's first salary line is an
-- admission, and the usual changes follow it. The office renames, adds or removes them like any row.

INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (1, '01', 'ADMISSÃO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (2, '02', 'PROMOÇÃO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (3, '03', 'MÉRITO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (4, '04', 'DISSÍDIO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (5, '05', 'ESPONTÂNEO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (6, '06', 'ENQUADRAMENTO');
INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (7, '07', 'SALÁRIO MÍNIMO');

-- the office's own reasons numbered apart from the ones a release ships
SET GENERATOR GEN_FP_MOTIVO_REAJUSTE_ID TO 999;
