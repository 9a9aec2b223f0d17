-- Fixed-event groups: bundles of fixed events, with their validity and options, that companies
-- take at once through their link to the group.

CREATE GENERATOR GEN_FP_GRUPOS_FIXOS;
CREATE GENERATOR GEN_FP_GRUPOS_FIXOS_ITENS_ID;

CREATE TABLE FP_GRUPOS_FIXOS (
    ID         BIGINT NOT NULL,
    CODIGO     CHAR(4) NOT NULL,
    DESCRICAO  VARCHAR(50),
    CONSTRAINT PK_FP_GRUPOS_FIXOS PRIMARY KEY (ID),
    CONSTRAINT UQ_FP_GRUPOS_FIXOS_CODIGO UNIQUE (CODIGO),
    CONSTRAINT CK_FP_GRUPOS_FIXOS_CODIGO CHECK (CODIGO SIMILAR TO '[0-9]{4}' AND CODIGO <> '0000')
);

-- One item per event and start of validity. The options carry the codes of an employee's fixed
-- event; the seven columns after CALC_ESTAGIARIO are printed by the report but written by no form.
CREATE TABLE FP_GRUPOS_FIXOS_ITENS (
    ID                          BIGINT NOT NULL,
    ID_GRUPO_FIXOS              BIGINT NOT NULL,
    ID_EVENTO                   BIGINT NOT NULL,
    DATA_INICIAL                DATE NOT NULL,
    DATA_FINAL                  DATE,
    REFERENCIA                  NUMERIC(9,2),
    VALOR                       NUMERIC(18,2),
    ZERA_LANCAMENTO             CHAR(1),
    JANEIRO                     CHAR(1),
    FEVEREIRO                   CHAR(1),
    MARCO                       CHAR(1),
    ABRIL                       CHAR(1),
    MAIO                        CHAR(1),
    JUNHO                       CHAR(1),
    JULHO                       CHAR(1),
    AGOSTO                      CHAR(1),
    SETEMBRO                    CHAR(1),
    OUTUBRO                     CHAR(1),
    NOVEMBRO                    CHAR(1),
    DEZEMBRO                    CHAR(1),
    CALC_MENSAL_ADMISSAO        CHAR(1),
    CALC_MENSAL_MESFERIAS       CHAR(1),
    CALC_MENSAL_AFASTAMENTO     CHAR(1),
    CALC_ADIANTAMENTO           CHAR(1),
    CALC_RESCISAO               CHAR(1),
    CALC_13                     CHAR(1),
    TIPO_CALC_13_SALARIO        CHAR(1),
    TIPO_CALC_13_INDENIZADO     CHAR(1),
    TIPO_CALC_FERIAS            CHAR(1),
    TIPO_CALC_FERIAS_RESCISAO   CHAR(1),
    TIPO_CALC_AVISO_INDENIZADO  CHAR(1),
    CALC_FUNCIONARIO            CHAR(1),
    CALC_SOCIO                  CHAR(1),
    CALC_AUTONOMO               CHAR(1),
    CALC_DOMESTICA              CHAR(1),
    CALC_ESTAGIARIO             CHAR(1),
    ADIANTAMENTO                CHAR(1),
    CALCULA_MES_RESC            CHAR(1),
    FERIAS_NORMAL               CHAR(1),
    FERIAS_RESCISAO             CHAR(1),
    AVISO_INDENIZADO            CHAR(1),
    DECIMO_TERCEIRO_NORMAL      CHAR(1),
    DECIMO_TERCEIRO_RESCISAO    CHAR(1),
    CONSTRAINT PK_FP_GRUPOS_FIXOS_ITENS PRIMARY KEY (ID_GRUPO_FIXOS, ID_EVENTO, DATA_INICIAL),
    CONSTRAINT UQ_FP_GRUPOS_FIXOS_ITENS_ID UNIQUE (ID),
    CONSTRAINT CK_FP_GRUPOS_FIXOS_ITENS_DATAS CHECK (DATA_FINAL IS NULL OR DATA_FINAL >= DATA_INICIAL),
    CONSTRAINT CK_FP_GRUPOS_FIXOS_ITENS_SN CHECK (ZERA_LANCAMENTO IN ('S', 'N') AND CALC_ADIANTAMENTO IN ('S', 'N')
        AND JANEIRO IN ('S', 'N') AND FEVEREIRO IN ('S', 'N') AND MARCO IN ('S', 'N') AND ABRIL IN ('S', 'N')
        AND MAIO IN ('S', 'N') AND JUNHO IN ('S', 'N') AND JULHO IN ('S', 'N') AND AGOSTO IN ('S', 'N')
        AND SETEMBRO IN ('S', 'N') AND OUTUBRO IN ('S', 'N') AND NOVEMBRO IN ('S', 'N') AND DEZEMBRO IN ('S', 'N')
        AND CALC_FUNCIONARIO IN ('S', 'N') AND CALC_SOCIO IN ('S', 'N') AND CALC_AUTONOMO IN ('S', 'N')
        AND CALC_DOMESTICA IN ('S', 'N') AND CALC_ESTAGIARIO IN ('S', 'N')),
    CONSTRAINT CK_FP_GRUPOS_FIXOS_ITENS_012 CHECK (CALC_MENSAL_ADMISSAO IN ('0', '1', '2')
        AND CALC_MENSAL_MESFERIAS IN ('0', '1', '2') AND CALC_MENSAL_AFASTAMENTO IN ('0', '1', '2')
        AND CALC_RESCISAO IN ('0', '1', '2') AND CALC_13 IN ('0', '1', '2')
        AND TIPO_CALC_13_SALARIO IN ('0', '1', '2') AND TIPO_CALC_13_INDENIZADO IN ('0', '1', '2')
        AND TIPO_CALC_FERIAS IN ('0', '1', '2') AND TIPO_CALC_FERIAS_RESCISAO IN ('0', '1', '2')
        AND TIPO_CALC_AVISO_INDENIZADO IN ('0', '1', '2'))
);
-- A group's items go with it.
ALTER TABLE FP_GRUPOS_FIXOS_ITENS ADD CONSTRAINT FK_FP_GRUPOS_FIXOS_ITENS_GRUPO
    FOREIGN KEY (ID_GRUPO_FIXOS) REFERENCES FP_GRUPOS_FIXOS (ID) ON DELETE CASCADE;
-- An event still used by an item cannot be deleted (the events list says so).
ALTER TABLE FP_GRUPOS_FIXOS_ITENS ADD CONSTRAINT FK_FP_GRUPOS_FIXOS_ITENS_EVENTO
    FOREIGN KEY (ID_EVENTO) REFERENCES FP_EVENTOS (ID);

COMMIT;
