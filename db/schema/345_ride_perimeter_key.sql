-- A ride of an insured person points to a perimeter that exists; a perimeter in use is not deleted.
ALTER TABLE FP_FUNCIONARIO_CONDUCOES ADD CONSTRAINT FK_FP_FUNC_CONDUCOES_PERIMETRO
    FOREIGN KEY (ID_PERIMETRO) REFERENCES FP_VT_PERIMETRO (ID);

COMMIT;
