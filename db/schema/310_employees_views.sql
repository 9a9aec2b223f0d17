-- What the employee registry reads back: the list of insured persons and the admission-date check
-- of the master form.

-- One row per insured person with the person's names and documents. SITUACAO is 'ATIVO' until a
-- dismissal date is stored, then 'DESLIGADO'.
CREATE VIEW FUNCIONARIOS_VIEW (ID_FUNC_SADE, ID_PESSOAS, ID_EMPRESA, TIPO_SADE, TIPO_SADE_DESC, CODIGO,
    TIPO, NOME_RED, NOME, PIS, DOCUMENTO, RG, RG_NAOFORMATADO, SITUACAO, DATA_ENTRADA, DATA_SAIDA,
    FLAG_TRANSFERIDO, C_CUSTO, TIPO_DOC) AS
SELECT F.ID, F.ID_PESSOAS, F.ID_EMPRESA, F.TIPO_SADE,
       CAST(CASE F.TIPO_SADE WHEN '0' THEN 'Funcionário' WHEN '1' THEN 'Sócio' WHEN '2' THEN 'Autônomo'
                             WHEN '3' THEN 'Doméstica' WHEN '4' THEN 'Estagiário' END AS CHAR(11)),
       F.CODIGO, F.TIPO, P.NOME_RED, P.NOME, P.PIS, P.DOCUMENTO, P.RG, P.RG_NAOFORMATADO,
       CAST(IIF(F.DATA_DESLIGAMENTO IS NULL, 'ATIVO', 'DESLIGADO') AS CHAR(11)),
       F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO, F.FLAG_TRANSFERIDO,
       CC.C_CUSTO, P.TIPO_DOC
FROM FP_FUNCIONARIO_SADE F
JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
LEFT JOIN FP_CENTRO_CUSTO CC ON CC.ID = F.ID_CENTRO_CUSTO;

-- The insured persons that have stored movements, with how many (the financial-record list).
CREATE VIEW MOVIMENTO_GROUP_BY_NAME_VIEW (ID_FUNC_SADE, NOME, CODIGO, TIPO, ID_EMPRESA, TOTAL) AS
SELECT F.ID, P.NOME, F.CODIGO, F.TIPO, F.ID_EMPRESA, CAST(COUNT(M.ID) AS INTEGER)
FROM FP_MOVIMENTO M
JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE
JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
GROUP BY F.ID, P.NOME, F.CODIGO, F.TIPO, F.ID_EMPRESA;

COMMIT;

SET TERM ^ ;

-- Which kinds of stored detail lines of an insured person lie before a (new) admission date:
-- one letter per kind, in the order S salary, A leave, E exam, C ride, F vacation period,
-- O occurrence. The admission day itself is accepted. RESULTADO 'T' when any letter is set.
CREATE PROCEDURE VERIFICADATADMISSAO (ID_FUNC_SADE BIGINT, DATA_ADMISSAO DATE)
RETURNS (RESULTADO CHAR(1), CONTROLE VARCHAR(6))
AS
BEGIN
    CONTROLE = '';
    IF (DATA_ADMISSAO IS NOT NULL) THEN
    BEGIN
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_SADE_SALARIO
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND DATA < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'S';
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_SADE_AFAST
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND DATA_AFASTAMENTO < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'A';
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_SADE_EXAMES
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND DATA_EXAME < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'E';
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_CONDUCOES
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND DATA_INICIAL < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'C';
        IF (EXISTS(SELECT 1 FROM FP_FUNCIONARIO_SADE_FERIAS
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND PERIODO_AQUIS_INI < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'F';
        IF (EXISTS(SELECT 1 FROM FP_FUNC_SADE_OCORRENCIA
                   WHERE ID_FUNC_SADE = :ID_FUNC_SADE AND DATA < :DATA_ADMISSAO)) THEN
            CONTROLE = CONTROLE || 'O';
    END
    RESULTADO = IIF(CONTROLE = '', 'F', 'T');
    SUSPEND;
END^

-- The worker's category (the SEFIP category, GE_HELP) in force at DATA, as every paper and the
-- calculation read it: the one the clerk typed on the latest salary line not after DATA that has
-- one; else the one a record brought from elsewhere carries; else the one of the first line that
-- has one (a record that starts after DATA). Always one row, empty when none is known.
CREATE PROCEDURE CATEGORIA_FUNCIONARIO (ID_FUNC_SADE BIGINT, DATA DATE)
RETURNS (ID BIGINT, CODIGO CHAR(5), DESCRICAO BLOB SUB_TYPE TEXT)
AS
BEGIN
    ID = NULL;
    SELECT FIRST 1 S.CATEGORIASEFIP FROM FP_FUNCIONARIO_SADE_SALARIO S
     WHERE S.ID_FUNC_SADE = :ID_FUNC_SADE AND S.DATA <= :DATA AND S.CATEGORIASEFIP IS NOT NULL
     ORDER BY S.DATA DESC
      INTO :ID;
    IF (ID IS NULL) THEN
        SELECT F.CATEGORIA_TRABALHADOR FROM FP_FUNCIONARIO_SADE F WHERE F.ID = :ID_FUNC_SADE INTO :ID;
    IF (ID IS NULL) THEN
        SELECT FIRST 1 S.CATEGORIASEFIP FROM FP_FUNCIONARIO_SADE_SALARIO S
         WHERE S.ID_FUNC_SADE = :ID_FUNC_SADE AND S.CATEGORIASEFIP IS NOT NULL
         ORDER BY S.DATA
          INTO :ID;
    CODIGO = NULL;
    DESCRICAO = NULL;
    SELECT H.CODIGO, H.DESCRICAO FROM GE_HELP H WHERE H.ID = :ID INTO :CODIGO, :DESCRICAO;
    SUSPEND;
END^

SET TERM ; ^

COMMIT;

-- Each person's CPF as every file keys a beneficiary: its digits zero-filled to 11, whatever mask
-- or blanks it was stored with ("111.444.777-35" and "11144477735" are one CPF); a text that cannot
-- be a CPF's digits is kept trimmed, an empty one empty. The DIRF's procedures choose, order and
-- group beneficiaries by it and look a CPF's persons up by it, through the index of the same
-- expression; so do the engine and the payroll's version for a person's other engagements.
CREATE INDEX IDX_GE_PESSOAS_DOCUMENTO ON GE_PESSOAS COMPUTED BY (
    IIF(REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), ' ', ''), '.', ''), '-', ''), '/', '') SIMILAR TO '[0-9]{1,11}',
        LPAD(REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), ' ', ''), '.', ''), '-', ''), '/', ''), 11, '0'),
        TRIM(DOCUMENTO)));

CREATE VIEW PESSOAS_CPF_VIEW (ID, CPF) AS
SELECT ID,
    IIF(REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), ' ', ''), '.', ''), '-', ''), '/', '') SIMILAR TO '[0-9]{1,11}',
        LPAD(REPLACE(REPLACE(REPLACE(REPLACE(TRIM(DOCUMENTO), ' ', ''), '.', ''), '-', ''), '/', ''), 11, '0'),
        TRIM(DOCUMENTO))
  FROM GE_PESSOAS;
