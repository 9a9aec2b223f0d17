-- An employee's salary line names its job title: a job title in use cannot be deleted.

ALTER TABLE FP_FUNCIONARIO_SADE_SALARIO ADD CONSTRAINT FK_FP_FUNC_SADE_SAL_ID_CARGO
    FOREIGN KEY (ID_CARGO) REFERENCES FP_CARGOS (ID);

COMMIT;
