-- Homolognet's internal rubrics. The external rubrics of type "1 - Produto" depend on rubric 3,
-- "Produção", by its id.

INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (3, '003', 'Produção');

COMMIT;
