-- The insured persons and the movement lines name a cost centre of their company: a cost centre
-- still used by them cannot be deleted (the cost-centre list says by whom).
ALTER TABLE FP_FUNCIONARIO_SADE ADD CONSTRAINT FK_FP_FUNC_SADE_ID_CENTRO_CUSTO
    FOREIGN KEY (ID_CENTRO_CUSTO) REFERENCES FP_CENTRO_CUSTO (ID);
ALTER TABLE FP_MOVIMENTO_EVENTOS ADD CONSTRAINT FK_FP_MOV_EVENTOS_CENTRO_CUSTO
    FOREIGN KEY (ID_CENTRO_CUSTO) REFERENCES FP_CENTRO_CUSTO (ID);

COMMIT;
