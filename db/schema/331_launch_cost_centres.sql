-- A launched event names the cost centre it is spread over: a cost centre still launched cannot be
-- deleted (the cost-centre list says so).
ALTER TABLE FP_LANCAMENTO_EVENTOS ADD CONSTRAINT FK_FP_LANCAMENTO_EVENTOS_CC
    FOREIGN KEY (ID_CENTRO_CUSTO) REFERENCES FP_CENTRO_CUSTO (ID);

COMMIT;
