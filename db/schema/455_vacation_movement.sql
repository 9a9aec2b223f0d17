-- The monthly movement of a stored vacation calculation: one row per calendar month of its
-- enjoyment, with that month's events. The months belong to the vacation's movement: deleting the
-- movement (by hand, by the engine or by TRANSF_DELETA) takes them along.

CREATE GENERATOR GEN_FP_MOVIMENTO_FERIAS_ID;

CREATE TABLE FP_MOVIMENTO_FERIAS (
    ID            BIGINT NOT NULL,
    DATA_INI      DATE,
    DATA_FIM      DATE,
    ID_MOVIMENTO  BIGINT NOT NULL,
    CONSTRAINT PK_FP_MOVIMENTO_FERIAS PRIMARY KEY (ID)
);

-- A month's share keeps the engine's four decimals: a reference in hours is split unrounded.
CREATE TABLE FP_MOVIMENTO_FERIAS_EVENTOS (
    ID_MOVIMENTO_FERIAS  BIGINT NOT NULL,
    ID_CENTRO_CUSTO      BIGINT,
    ID_EVENTO            BIGINT,
    REFERENCIA           NUMERIC(18,4),
    VALOR                NUMERIC(18,4),
    VALOR_BASE           NUMERIC(18,4)
);

ALTER TABLE FP_MOVIMENTO_FERIAS ADD CONSTRAINT FK_FP_MOV_FERIAS_MOVIMENTO
    FOREIGN KEY (ID_MOVIMENTO) REFERENCES FP_MOVIMENTO (ID) ON DELETE CASCADE;
ALTER TABLE FP_MOVIMENTO_FERIAS_EVENTOS ADD CONSTRAINT FK_FP_MOV_FERIAS_EV_MES
    FOREIGN KEY (ID_MOVIMENTO_FERIAS) REFERENCES FP_MOVIMENTO_FERIAS (ID) ON DELETE CASCADE;
ALTER TABLE FP_MOVIMENTO_FERIAS_EVENTOS ADD CONSTRAINT FK_FP_MOV_FERIAS_EV_EVENTO
    FOREIGN KEY (ID_EVENTO) REFERENCES FP_EVENTOS (ID);

CREATE EXCEPTION E_FERIAS_SEM_GOZO 'O gozo de férias deste pagamento foi excluído por outro usuário; um pagamento de férias só é gravado com o seu gozo.';
CREATE EXCEPTION E_GOZO_PAGO 'O gozo de férias tem pagamento gravado; exclua-o pelo "Excluir Gozo" do cálculo de férias.';
CREATE EXCEPTION E_FERIAS_SOBRE_PAGAMENTO 'Um cálculo gravado paga dias destas férias: exclua-o antes de gravá-las.';

COMMIT;

SET TERM ^ ;

-- The stored calculations that pay days of an enjoyment of the employee: those of the kinds that
-- pay the month (monthly, weekly, fortnightly, termination and their complements) in the months
-- from INICIO to FIM; dates before 1900 stand for the enjoyment's own months. PAGAMENTO names the
-- kind. A month's advance is none of them: it stays, and the month's payroll takes it back.
CREATE PROCEDURE GET_DEPENDENCIA_FERIAS (IDFUNC BIGINT, INICIO DATE, FIM DATE, IDGOZO BIGINT)
RETURNS (IDMOV BIGINT, PAGAMENTO VARCHAR(60), SEQUENCIA CHAR(1), DATAREF DATE, COMPLEMENTO CHAR(1))
AS
DECLARE VARIABLE GOZO_INI DATE;
DECLARE VARIABLE GOZO_FIM DATE;
BEGIN
    IF (INICIO IS NULL OR INICIO < CAST('1900-01-01' AS DATE) OR FIM IS NULL OR FIM < CAST('1900-01-01' AS DATE)) THEN
    BEGIN
        SELECT GOZO_INI, GOZO_FIM FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID = :IDGOZO INTO :GOZO_INI, :GOZO_FIM;
        IF (GOZO_INI IS NULL OR GOZO_FIM IS NULL) THEN
            EXIT;
        INICIO = DATEADD(1 - EXTRACT(DAY FROM GOZO_INI) DAY TO GOZO_INI);
        FIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM GOZO_FIM) DAY TO GOZO_FIM)));
    END
    FOR SELECT M.ID, CAST(H.DESCRICAO AS VARCHAR(60)), M.SEQUENCIA, M.DATA_REF, M.COMPLEMENTO
          FROM FP_MOVIMENTO M
          JOIN GE_HELP H ON H.ID = M.ID_TP_PAGAMENTO
         WHERE M.ID_FUNC_SADE = :IDFUNC AND M.DATA_REF BETWEEN :INICIO AND :FIM
           AND H.CHAVE = 10 AND H.CODIGO IN ('2', '3', '4', '7')
         ORDER BY M.DATA_REF, H.CODIGO, M.SEQUENCIA, M.COMPLEMENTO
          INTO :IDMOV, :PAGAMENTO, :SEQUENCIA, :DATAREF, :COMPLEMENTO
    DO
        SUSPEND;
END^

-- Clears the vacation's own movement before its vacation is stored again (its key: the vacation
-- kind, the enjoyment's sequence, no complement, its first day, the employee), with its lines and
-- months: the same payment calculated again. A payment of another kind is never removed by it: one
-- that pays days of the enjoyment (GET_DEPENDENCIA_FERIAS) refuses, naming it.
CREATE PROCEDURE DELETA_DEPENDENCIA_FERIAS (IDGOZO BIGINT, IDFUNC BIGINT)
AS
DECLARE VARIABLE GOZO_INI DATE;
DECLARE VARIABLE SEQ CHAR(1);
DECLARE VARIABLE PAGAMENTO VARCHAR(60);
DECLARE VARIABLE DATAREF DATE;
DECLARE VARIABLE COMPLEMENTO CHAR(1);
BEGIN
    SELECT GOZO_INI, COALESCE(SEQUENCIA_GOZO, 1) FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID = :IDGOZO
      INTO :GOZO_INI, :SEQ;
    IF (GOZO_INI IS NULL) THEN
        EXIT;
    FOR SELECT FIRST 1 PAGAMENTO, DATAREF, COMPLEMENTO FROM GET_DEPENDENCIA_FERIAS(:IDFUNC, NULL, NULL, :IDGOZO)
          INTO :PAGAMENTO, :DATAREF, :COMPLEMENTO DO
        EXCEPTION E_FERIAS_SOBRE_PAGAMENTO 'O cálculo ' || TRIM(PAGAMENTO) ||
            IIF(COMPLEMENTO = 'S', CAST(' (complemento)' AS VARCHAR(14)), CAST('' AS VARCHAR(14))) ||
            ' de ' || LPAD(EXTRACT(MONTH FROM DATAREF), 2, '0') || '/' || EXTRACT(YEAR FROM DATAREF) ||
            ' está gravado e paga dias destas férias: exclua-o antes de gravá-las e calcule-o de novo depois delas.';
    DELETE FROM FP_MOVIMENTO
     WHERE ID_TP_PAGAMENTO = (SELECT ID FROM GE_HELP WHERE CHAVE = 10 AND CODIGO = '6')
       AND SEQUENCIA = :SEQ AND COMPLEMENTO = 'N' AND DATA_REF = :GOZO_INI AND ID_FUNC_SADE = :IDFUNC;
END^

-- The month rows of a stored vacation movement made anew: its old months go (with their events)
-- and one new id is returned per month of MESES ("1|2|3|"), in the list's order, for the caller
-- to insert the months under.
CREATE PROCEDURE INIT_GRAVACAO_MOVIMENTO_FERIAS (ID_CALCULO_FERIAS BIGINT, MESES VARCHAR(200))
RETURNS (ID BIGINT)
AS
DECLARE VARIABLE RESTO VARCHAR(200);
DECLARE VARIABLE P INTEGER;
BEGIN
    DELETE FROM FP_MOVIMENTO_FERIAS WHERE ID_MOVIMENTO = :ID_CALCULO_FERIAS;
    RESTO = COALESCE(MESES, '');
    P = POSITION('|' IN RESTO);
    WHILE (P > 0) DO
    BEGIN
        ID = GEN_ID(GEN_FP_MOVIMENTO_FERIAS_ID, 1);
        SUSPEND;
        RESTO = SUBSTRING(RESTO FROM P + 1);
        P = POSITION('|' IN RESTO);
    END
END^

-- A payment of a vacation is the payment of an enjoyment: of its person, dated its first day.
-- Whoever stores one (a screen, a complement, a script) stores or finds its enjoyment first, in
-- the same transaction; one whose enjoyment another clerk deleted meanwhile is refused. Rows stored
-- before this rule are left as they are while their key stays.
CREATE TRIGGER FP_MOVIMENTO_FERIAS_GOZO FOR FP_MOVIMENTO
BEFORE INSERT OR UPDATE POSITION 20
AS
BEGIN
    -- an update that keeps the kind and the day is the same payment
    IF (UPDATING AND NEW.ID_TP_PAGAMENTO IS NOT DISTINCT FROM OLD.ID_TP_PAGAMENTO
        AND NEW.DATA_REF IS NOT DISTINCT FROM OLD.DATA_REF) THEN
        EXIT;
    IF (NEW.ID_TP_PAGAMENTO IS DISTINCT FROM (SELECT ID FROM GE_HELP WHERE CHAVE = 10 AND CODIGO = '6')) THEN
        EXIT;
    IF (NOT EXISTS (SELECT 1 FROM FP_FUNC_SADE_FERIAS_GOZO G
                      JOIN FP_FUNCIONARIO_SADE_FERIAS P ON P.ID = G.ID_FERIAS
                     WHERE P.ID_FUNC_SADE = NEW.ID_FUNC_SADE AND G.GOZO_INI = NEW.DATA_REF)) THEN
        EXCEPTION E_FERIAS_SEM_GOZO;
END^

-- An enjoyment goes (or moves to another first day) only without the payment that pays it:
-- "Excluir Gozo" removes that payment first (DELETA_DEPENDENCIA_FERIAS), after listing it to the
-- clerk; no other way leaves a payment with no vacation. Refuses when the person's vacation paid
-- on INICIO stays with no enjoyment of the person starting that day, the acquisition period
-- SEM_PERIODO (being deleted) left out.
CREATE PROCEDURE CONFERE_GOZO_PAGO (FUNCIONARIO BIGINT, INICIO DATE, SEM_PERIODO BIGINT)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM FP_MOVIMENTO M
                 WHERE M.ID_FUNC_SADE = :FUNCIONARIO AND M.DATA_REF = :INICIO AND M.COMPLEMENTO = 'N'
                   AND M.ID_TP_PAGAMENTO = (SELECT ID FROM GE_HELP WHERE CHAVE = 10 AND CODIGO = '6'))
        AND NOT EXISTS (SELECT 1 FROM FP_FUNC_SADE_FERIAS_GOZO G
                          JOIN FP_FUNCIONARIO_SADE_FERIAS P ON P.ID = G.ID_FERIAS
                         WHERE P.ID_FUNC_SADE = :FUNCIONARIO AND G.GOZO_INI = :INICIO
                           AND P.ID IS DISTINCT FROM :SEM_PERIODO)) THEN
        EXCEPTION E_GOZO_PAGO 'O gozo de férias de ' || LPAD(EXTRACT(DAY FROM INICIO), 2, '0') || '/' ||
            LPAD(EXTRACT(MONTH FROM INICIO), 2, '0') || '/' || EXTRACT(YEAR FROM INICIO) ||
            ' tem pagamento gravado; exclua-o pelo "Excluir Gozo" do cálculo de férias, que apaga também o pagamento.';
END^

CREATE TRIGGER FP_FUNC_SADE_GOZO_PAGAMENTO FOR FP_FUNC_SADE_FERIAS_GOZO
AFTER UPDATE OR DELETE POSITION 20
AS
BEGIN
    IF (UPDATING AND NEW.GOZO_INI IS NOT DISTINCT FROM OLD.GOZO_INI AND NEW.ID_FERIAS IS NOT DISTINCT FROM OLD.ID_FERIAS) THEN
        EXIT;
    -- an enjoyment deleted with its period: the period's own trigger checked it
    EXECUTE PROCEDURE CONFERE_GOZO_PAGO((SELECT ID_FUNC_SADE FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID = OLD.ID_FERIAS),
                                        OLD.GOZO_INI, NULL);
END^

CREATE TRIGGER FP_FUNC_SADE_FERIAS_PAGAMENTO FOR FP_FUNCIONARIO_SADE_FERIAS
BEFORE DELETE POSITION 20
AS
DECLARE VARIABLE INICIO DATE;
BEGIN
    FOR SELECT GOZO_INI FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID_FERIAS = OLD.ID INTO :INICIO DO
        EXECUTE PROCEDURE CONFERE_GOZO_PAGO(OLD.ID_FUNC_SADE, :INICIO, OLD.ID);
END^

SET TERM ; ^

COMMIT;
