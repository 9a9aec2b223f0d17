-- The engine's procedures over the stored movement: preparing the movement of a key for its lines
-- (or removing it), and reading it back with the days of its cost centres.

CREATE EXCEPTION E_MOVIMENTO 'Movimento recusado';

SET TERM ^ ;

-- The movement of a key (the kind's code '1' to '8', sequence, complement flag, employee, reference
-- month) ready for its lines: the row of that key, created when missing, with the payment date and
-- the complements flag given and no line left, since the caller inserts all of them anew. The row
-- is written in any case, so that a second writer of the same movement fails at once (no wait)
-- instead of mixing two calculations. NUMERO is the number of events of the calculation: 0 removes
-- the movement of that key with its lines. IDOLD, the movement the caller read before, needs no
-- use: the key finds it. VERSAO_LIDA, the version of the person's payroll the calculation was read
-- at, refuses the store when another one came in between (a launch, a vacation, a termination, a
-- recalculation); VERSAO is the version once this store is committed.
CREATE PROCEDURE INIT_GRAVACAO_MOVIMENTO (NUMERO INTEGER, TP_PAGAMENTO VARCHAR(5), SEQUENCIA INTEGER,
                                          COMPLEMENTO CHAR(1), ID_FUNC_SADE BIGINT, DATA_REF DATE,
                                          DATAPAGAMENTO DATE, CALCULA_COMPLEMENTOS CHAR(1), IDOLD BIGINT,
                                          VERSAO_LIDA BIGINT = NULL)
RETURNS (ID BIGINT, VERSAO BIGINT)
AS
DECLARE VARIABLE TIPO BIGINT;
DECLARE VARIABLE SEQ CHAR(1);
BEGIN
    TIPO = (SELECT ID FROM GE_HELP WHERE CHAVE = 10 AND CODIGO = :TP_PAGAMENTO);
    IF (TIPO IS NULL OR SEQUENCIA IS NULL OR SEQUENCIA NOT BETWEEN 1 AND 9) THEN
        EXCEPTION E_MOVIMENTO 'Tipo de pagamento ou sequência inválidos no movimento.';
    SELECT VERSAO FROM CONFERE_VERSAO_CALCULO(:ID_FUNC_SADE, :VERSAO_LIDA) INTO :VERSAO;
    SEQ = SEQUENCIA;
    ID = NULL;
    SELECT ID FROM FP_MOVIMENTO
     WHERE ID_TP_PAGAMENTO = :TIPO AND SEQUENCIA = :SEQ AND COMPLEMENTO = :COMPLEMENTO
       AND DATA_REF = :DATA_REF AND ID_FUNC_SADE = :ID_FUNC_SADE
      INTO :ID;
    IF (COALESCE(NUMERO, 0) = 0) THEN
    BEGIN
        DELETE FROM FP_MOVIMENTO WHERE ID = :ID;
        ID = NULL;
        SUSPEND;
        EXIT;
    END
    IF (ID IS NULL) THEN
    BEGIN
        ID = GEN_ID(GEN_FP_MOVIMENTO_ID, 1);
        INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,
                                  CALCULA_COMPLEMENTOS)
        VALUES (:ID, :ID_FUNC_SADE, :TIPO, :SEQ, :COMPLEMENTO, :DATA_REF, :DATAPAGAMENTO, :CALCULA_COMPLEMENTOS);
    END
    ELSE
    BEGIN
        UPDATE FP_MOVIMENTO SET DATAPAGAMENTO = :DATAPAGAMENTO, CALCULA_COMPLEMENTOS = :CALCULA_COMPLEMENTOS
         WHERE ID = :ID;
        DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :ID;
    END
    SUSPEND;
END^

-- The name a refusal gives a person: the full name, else the short one.
CREATE PROCEDURE NOME_DA_PESSOA (ID_PESSOAS BIGINT)
RETURNS (NOME VARCHAR(70), SEXO CHAR(1))
AS
BEGIN
    NOME = NULL;
    SEXO = NULL;
    SELECT TRIM(COALESCE(NULLIF(TRIM(P.NOME), ''), P.NOME_RED)), P.SEXO FROM GE_PESSOAS P WHERE P.ID = :ID_PESSOAS
      INTO :NOME, :SEXO;
    NOME = COALESCE(NOME, '');
    SUSPEND;
END^

-- "BIA LIMA foi desligada em 31/12/2026 por outro usuário.": a termination another clerk stored,
-- in the words of the refusal of a store read before it.
CREATE PROCEDURE TEXTO_DESLIGAMENTO (ID_FUNC_SADE BIGINT, DESLIGAMENTO DATE)
RETURNS (TEXTO VARCHAR(200))
AS
DECLARE VARIABLE NOME VARCHAR(70);
DECLARE VARIABLE SEXO CHAR(1);
BEGIN
    SELECT NOME, SEXO FROM NOME_DA_PESSOA((SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID_FUNC_SADE))
      INTO :NOME, :SEXO;
    TEXTO = COALESCE(NOME, '') || IIF(SEXO = 'F', ' foi desligada em ', ' foi desligado em ')
            || LPAD(EXTRACT(DAY FROM DESLIGAMENTO), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM DESLIGAMENTO), 2, '0')
            || '/' || EXTRACT(YEAR FROM DESLIGAMENTO) || ' por outro usuário.';
    SUSPEND;
END^

-- The words of a change to a person's termination, 13th salary or advance (ACAO 'E' deleted): what the
-- refusal of another clerk's store read before it names.
CREATE PROCEDURE TEXTO_PAGAMENTO_ALTERADO (ID_FUNC_SADE BIGINT, CODIGO CHAR(1), DATA_REF DATE, ACAO CHAR(1))
RETURNS (TEXTO VARCHAR(200))
AS
DECLARE VARIABLE NOME VARCHAR(70);
BEGIN
    TEXTO = NULL;
    SELECT NOME FROM NOME_DA_PESSOA((SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID_FUNC_SADE))
      INTO :NOME;
    IF (CODIGO = '7' AND ACAO = 'E') THEN
        TEXTO = 'A rescisão de ' || COALESCE(NOME, '') || ' foi excluída por outro usuário.';
    ELSE IF (CODIGO = '7' AND DATA_REF IS NOT NULL) THEN
        SELECT TEXTO FROM TEXTO_DESLIGAMENTO(:ID_FUNC_SADE, :DATA_REF) INTO :TEXTO;
    ELSE IF (CODIGO = '5') THEN
        TEXTO = 'O 13º salário de ' || COALESCE(NOME, '') || IIF(ACAO = 'E', ' foi excluído', ' foi calculado')
                || ' por outro usuário.';
    ELSE IF (CODIGO = '1') THEN
        TEXTO = 'O adiantamento de ' || LPAD(EXTRACT(MONTH FROM DATA_REF), 2, '0') || '/' || EXTRACT(YEAR FROM DATA_REF)
                || ' de ' || COALESCE(NOME, '') || IIF(ACAO = 'E', ' foi excluído', ' foi calculado')
                || ' por outro usuário.';
    SUSPEND;
END^

-- The office's other engagements of the person of an engagement, in any company: those of the same
-- person row, and those of a person with the same CPF by its digits (PESSOAS_CPF_VIEW, through its
-- index); a CPF that is no eleven digits, or all zeros, joins nobody. The INSS's one ceiling is over
-- all of them (Lei 8.212/91 art. 28 par. 5).
CREATE PROCEDURE VINCULOS_DA_PESSOA (ID_FUNC_SADE BIGINT)
RETURNS (ID BIGINT)
AS
DECLARE VARIABLE PESSOA BIGINT;
DECLARE VARIABLE CPF VARCHAR(40);
BEGIN
    PESSOA = NULL;
    SELECT F.ID_PESSOAS, C.CPF FROM FP_FUNCIONARIO_SADE F
      LEFT JOIN PESSOAS_CPF_VIEW C ON C.ID = F.ID_PESSOAS
     WHERE F.ID = :ID_FUNC_SADE
      INTO :PESSOA, :CPF;
    IF (PESSOA IS NULL) THEN
        EXIT;
    IF (CPF IS NULL OR CPF NOT SIMILAR TO '[0-9]{11}' OR CPF = '00000000000') THEN
        CPF = NULL;
    FOR SELECT F.ID FROM FP_FUNCIONARIO_SADE F
         WHERE F.ID_PESSOAS = :PESSOA AND F.ID <> :ID_FUNC_SADE
        UNION
        -- the CPF's persons by the index, then their engagements: the outer join fixes that order
        SELECT F.ID FROM PESSOAS_CPF_VIEW C
          LEFT JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = C.ID
         WHERE :CPF IS NOT NULL AND C.CPF = :CPF AND C.ID <> :PESSOA AND F.ID <> :ID_FUNC_SADE
          INTO :ID
    DO
        SUSPEND;
END^

-- "O cálculo de ANA SOUZA na empresa 0002 foi gravado por outro usuário.": the refusal of a store
-- of another engagement of the person, read before this one's INSS.
CREATE PROCEDURE TEXTO_OUTRO_VINCULO (ID_FUNC_SADE BIGINT)
RETURNS (TEXTO VARCHAR(200))
AS
DECLARE VARIABLE NOME VARCHAR(70);
DECLARE VARIABLE EMPRESA VARCHAR(20);
DECLARE VARIABLE PESSOA BIGINT;
BEGIN
    SELECT F.ID_PESSOAS, TRIM(E.CODIGO) FROM FP_FUNCIONARIO_SADE F
      JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
     WHERE F.ID = :ID_FUNC_SADE
      INTO :PESSOA, :EMPRESA;
    SELECT NOME FROM NOME_DA_PESSOA(:PESSOA) INTO :NOME;
    TEXTO = 'O cálculo de ' || COALESCE(NOME, '') || ' na empresa ' || COALESCE(EMPRESA, '')
            || ' foi gravado por outro usuário.';
    SUSPEND;
END^

-- Whoever writes a movement (a calculation, a vacation, a termination, the removal of the
-- calculations a vacation replaces) raises its person's version; a termination's, a 13th's or an
-- advance's says so in the refusal of a store read before it.
CREATE TRIGGER FP_MOVIMENTO_VERSAO FOR FP_MOVIMENTO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE CODIGO CHAR(1);
DECLARE VARIABLE TEXTO VARCHAR(200);
DECLARE VARIABLE OUTRO BIGINT;
DECLARE VARIABLE TEXTO_OUTRO VARCHAR(200);
BEGIN
    -- the row's person before and after (null where the action has none; a person marked once)
    EXECUTE PROCEDURE MARCA_VERSAO_CALCULO(NEW.ID_FUNC_SADE);
    EXECUTE PROCEDURE MARCA_VERSAO_CALCULO(OLD.ID_FUNC_SADE);
    -- the person's other engagements read what this one withheld of the INSS: a store of theirs
    -- read before this one is refused saying so
    FOR SELECT V.ID FROM VINCULOS_DA_PESSOA(IIF(DELETING, OLD.ID_FUNC_SADE, NEW.ID_FUNC_SADE)) V INTO :OUTRO
    DO
    BEGIN
        IF (TEXTO_OUTRO IS NULL) THEN
            SELECT TEXTO FROM TEXTO_OUTRO_VINCULO(IIF(DELETING, OLD.ID_FUNC_SADE, NEW.ID_FUNC_SADE)) INTO :TEXTO_OUTRO;
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(:OUTRO, :TEXTO_OUTRO);
    END
    CODIGO = (SELECT H.CODIGO FROM GE_HELP H WHERE H.ID = IIF(DELETING, OLD.ID_TP_PAGAMENTO, NEW.ID_TP_PAGAMENTO));
    IF (CODIGO IN ('1', '5', '7')) THEN
    BEGIN
        IF (DELETING) THEN
            SELECT TEXTO FROM TEXTO_PAGAMENTO_ALTERADO(OLD.ID_FUNC_SADE, :CODIGO, OLD.DATA_REF, 'E') INTO :TEXTO;
        ELSE
            SELECT TEXTO FROM TEXTO_PAGAMENTO_ALTERADO(NEW.ID_FUNC_SADE, :CODIGO, NEW.DATA_REF, 'G') INTO :TEXTO;
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(IIF(DELETING, OLD.ID_FUNC_SADE, NEW.ID_FUNC_SADE), :TEXTO);
    END
END^

-- The stored lines of a movement (sequence, complement flag, reference month, employee, the kind's
-- code-table id), each with the movement's id, complements flag and payment date; no row when
-- nothing is stored. The movement keeps no days: CREF is the days that the launch of the same key
-- gives the line's cost centre (its entry without cost centre standing for the employee's own, as
-- when the launch feeds the calculation), null when it gives none.
CREATE PROCEDURE GET_MOVIMENTO (SEQUENCIA INTEGER, COMPLEMENTO CHAR(1), DATA_REF DATE, ID_FUNC_SADE BIGINT,
                                TP_PAGAMENTO BIGINT)
RETURNS (ID_CENTRO_CUSTO BIGINT, ID_EVENTO BIGINT, REFERENCIA TYPE OF COLUMN FP_MOVIMENTO_EVENTOS.REFERENCIA,
         VALOR TYPE OF COLUMN FP_MOVIMENTO_EVENTOS.VALOR, VALOR_BASE TYPE OF COLUMN FP_MOVIMENTO_EVENTOS.VALOR_BASE,
         ID BIGINT, CALCULA_COMPLEMENTOS TYPE OF COLUMN FP_MOVIMENTO.CALCULA_COMPLEMENTOS, DATAPAGAMENTO DATE,
         CREF TYPE OF COLUMN FP_LANCAMENTO_CENTROSCUSTO.REFERENCIA)
AS
DECLARE VARIABLE SEQ CHAR(1);
DECLARE VARIABLE LANCAMENTO BIGINT;
DECLARE VARIABLE PROPRIO BIGINT;
BEGIN
    SEQ = SEQUENCIA;
    SELECT M.ID, M.CALCULA_COMPLEMENTOS, M.DATAPAGAMENTO FROM FP_MOVIMENTO M
     WHERE M.ID_TP_PAGAMENTO = :TP_PAGAMENTO AND M.SEQUENCIA = :SEQ AND M.COMPLEMENTO = :COMPLEMENTO
       AND M.DATA_REF = :DATA_REF AND M.ID_FUNC_SADE = :ID_FUNC_SADE
      INTO :ID, :CALCULA_COMPLEMENTOS, :DATAPAGAMENTO;
    IF (ID IS NULL) THEN
        EXIT;
    SELECT L.ID FROM FP_LANCAMENTO L
     WHERE L.TP_PAGAMENTO = :TP_PAGAMENTO AND L.SEQUENCIA = :SEQ AND L.COMPLEMENTO = :COMPLEMENTO
       AND L.ID_FUNC_SADE = :ID_FUNC_SADE AND L.DATA_REF = :DATA_REF
      INTO :LANCAMENTO;
    PROPRIO = (SELECT ID_CENTRO_CUSTO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID_FUNC_SADE);
    FOR SELECT E.ID_CENTRO_CUSTO, E.ID_EVENTO, E.REFERENCIA, E.VALOR, E.VALOR_BASE
          FROM FP_MOVIMENTO_EVENTOS E
         WHERE E.ID_MOVIMENTO = :ID
         ORDER BY E.ID
          INTO :ID_CENTRO_CUSTO, :ID_EVENTO, :REFERENCIA, :VALOR, :VALOR_BASE
    DO
    BEGIN
        CREF = NULL;
        IF (EXISTS(SELECT 1 FROM FP_LANCAMENTO_CENTROSCUSTO C
                    WHERE C.ID_LANCAMENTO = :LANCAMENTO AND C.ID_CC IS NOT DISTINCT FROM :ID_CENTRO_CUSTO)) THEN
            CREF = (SELECT C.REFERENCIA FROM FP_LANCAMENTO_CENTROSCUSTO C
                     WHERE C.ID_LANCAMENTO = :LANCAMENTO AND C.ID_CC IS NOT DISTINCT FROM :ID_CENTRO_CUSTO);
        ELSE IF (ID_CENTRO_CUSTO = PROPRIO) THEN
            CREF = (SELECT C.REFERENCIA FROM FP_LANCAMENTO_CENTROSCUSTO C
                     WHERE C.ID_LANCAMENTO = :LANCAMENTO AND C.ID_CC IS NULL);
        SUSPEND;
    END
END^

-- What a calculation reads besides the launches and the movement raises the version too: a salary
-- row, an acquisition period or an enjoyment changed by another clerk refuses the store of a
-- termination, vacation or month calculated before it, which is then calculated again.
CREATE TRIGGER FP_FUNC_SADE_SALARIO_VERSAO FOR FP_FUNCIONARIO_SADE_SALARIO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'O salário foi alterado por outro usuário.');
END^

CREATE TRIGGER FP_FUNC_SADE_FERIAS_VERSAO FOR FP_FUNCIONARIO_SADE_FERIAS
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'Um período aquisitivo foi alterado por outro usuário.');
END^

CREATE TRIGGER FP_FUNC_SADE_GOZO_VERSAO FOR FP_FUNC_SADE_FERIAS_GOZO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE PESSOA BIGINT;
BEGIN
    PESSOA = NULL;
    SELECT ID_FUNC_SADE FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID = NEW.ID_FERIAS INTO :PESSOA;
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(:PESSOA, 'As férias foram alteradas por outro usuário.');
    PESSOA = NULL;
    SELECT ID_FUNC_SADE FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID = OLD.ID_FERIAS INTO :PESSOA;
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(:PESSOA, 'As férias foram alteradas por outro usuário.');
END^

-- The rest of what a person's calculation reads raises the person's version too, with what changed
-- in the clerk's words: the fixed events, the leaves, the dependants' periods (and a dependant's
-- end of dependency), the alimony, and the person's own record (a new person is read by no
-- calculation yet); the entry of a termination does so where it is made.
CREATE TRIGGER FP_FUNC_SADE_FIXOS_VERSAO FOR FP_FUNCIONARIO_SADE_FIXOS
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'Os eventos fixos foram alterados por outro usuário.');
END^

CREATE TRIGGER FP_FUNC_SADE_AFAST_VERSAO FOR FP_FUNCIONARIO_SADE_AFAST
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'Um afastamento foi alterado por outro usuário.');
END^

CREATE TRIGGER FP_DEPENDENTES_EMPRESA_VERSAO FOR FP_DEPENDENTES_EMPRESA
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNCSADE, OLD.ID_FUNCSADE,
        'Os dependentes foram alterados por outro usuário.');
END^

-- a dependant's end of dependency counts for every engagement it has a period of
CREATE TRIGGER FP_DEPENDENTES_VERSAO FOR FP_DEPENDENTES
AFTER UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE PESSOA BIGINT;
BEGIN
    FOR SELECT DISTINCT E.ID_FUNCSADE FROM FP_DEPENDENTES_EMPRESA E WHERE E.ID_DEPENDENTES = OLD.ID INTO :PESSOA DO
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(:PESSOA, 'Os dependentes foram alterados por outro usuário.');
END^

CREATE TRIGGER FP_PENSAO_FUNCIONARIO_VERSAO FOR FP_PENSAO_FUNCIONARIO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_DA_LINHA(NEW.ID_FUNC_SADE, OLD.ID_FUNC_SADE,
        'A pensão alimentícia foi alterada por outro usuário.');
END^

-- The person's record: its dismissal and its deletion named as such; any other change in the words
-- of the record, unless what else the same store wrote (a termination's movement) already says it.
CREATE TRIGGER FP_FUNCIONARIO_SADE_VERSAO FOR FP_FUNCIONARIO_SADE
AFTER UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE NOME VARCHAR(70);
DECLARE VARIABLE TEXTO VARCHAR(200);
BEGIN
    SELECT NOME FROM NOME_DA_PESSOA(OLD.ID_PESSOAS) INTO :NOME;
    IF (DELETING) THEN
    BEGIN
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(OLD.ID,
            'O funcionário ' || NOME || ' foi excluído por outro usuário.');
        EXIT;
    END
    IF (NEW.DATA_DESLIGAMENTO IS NOT NULL AND NEW.DATA_DESLIGAMENTO IS DISTINCT FROM OLD.DATA_DESLIGAMENTO) THEN
    BEGIN
        SELECT TEXTO FROM TEXTO_DESLIGAMENTO(NEW.ID, NEW.DATA_DESLIGAMENTO) INTO :TEXTO;
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(NEW.ID, :TEXTO);
    END
    ELSE IF (EXISTS (SELECT 1 FROM FP_VERSAO_MARCADA M WHERE M.ID_FUNC_SADE = NEW.ID)) THEN
        EXIT;  -- raised already by this store, whose words stand
    ELSE
        EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(NEW.ID,
            'O cadastro de ' || NOME || ' foi alterado por outro usuário.');
END^

SET TERM ; ^

COMMIT;
