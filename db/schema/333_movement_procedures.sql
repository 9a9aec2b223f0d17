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

-- Whoever writes a movement (a calculation, a vacation, a termination, the removal of the
-- calculations a vacation replaces) raises its person's version.
CREATE TRIGGER FP_MOVIMENTO_VERSAO FOR FP_MOVIMENTO
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    -- the row's person before and after (null where the action has none; a person marked once)
    EXECUTE PROCEDURE MARCA_VERSAO_CALCULO(NEW.ID_FUNC_SADE);
    EXECUTE PROCEDURE MARCA_VERSAO_CALCULO(OLD.ID_FUNC_SADE);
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
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(NEW.ID_FUNC_SADE, 'O salário foi alterado por outro usuário.');
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(OLD.ID_FUNC_SADE, 'O salário foi alterado por outro usuário.');
END^

CREATE TRIGGER FP_FUNC_SADE_FERIAS_VERSAO FOR FP_FUNCIONARIO_SADE_FERIAS
AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(NEW.ID_FUNC_SADE,
        'Um período aquisitivo foi alterado por outro usuário.');
    EXECUTE PROCEDURE MARCA_ALTERACAO_CALCULO(OLD.ID_FUNC_SADE,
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

SET TERM ; ^

COMMIT;
