-- What the personnel listings read of the registry beyond the selection procedures.

SET TERM ^ ;

-- The periodic medical exams due at DATA_REFERENCIA: one row per insured person of the listed
-- companies (ids each followed by "|") and, when FUNCIONARIOS lists any, of those persons only,
-- not dismissed before the date, whose last exam of admission, periodic or return kind ('A', 'P',
-- 'N') up to the date is a year old by the end of the date's month. The exam falls due 12 months
-- after that exam; NUM_MESES_ATRASADOS counts the months from that one to the date's (0 in the
-- month it falls due). A person without such an exam is not listed. TIPO_FUNC is TIPO_SADE.
CREATE PROCEDURE PREVISAO_EXAMES_MEDICO (EMPRESAS VARCHAR(8000), FUNCIONARIOS VARCHAR(8000), DATA_REFERENCIA DATE)
RETURNS (
    CODIGO_FUNC CHAR(5), ID_FUNCIONARIO BIGINT, ID_CENTRO_CUSTO BIGINT, NOME_FUNC VARCHAR(70),
    DOCUMENTO_FUNC VARCHAR(14), NUM_MESES_ATRASADOS INTEGER, C_CUSTO CHAR(10), NOME_CUSTO VARCHAR(35),
    TIPO_FUNC CHAR(1))
AS
DECLARE VARIABLE ULTIMO_EXAME DATE;
DECLARE VARIABLE VENCIMENTO DATE;
BEGIN
    FOR SELECT F.CODIGO, F.ID, F.ID_CENTRO_CUSTO, P.NOME, P.DOCUMENTO, C.C_CUSTO, C.NOME, F.TIPO_SADE,
               (SELECT MAX(X.DATA_EXAME) FROM FP_FUNCIONARIO_SADE_EXAMES X
                 WHERE X.ID_FUNC_SADE = F.ID AND X.TIPO_EXAME IN ('A', 'P', 'N')
                   AND X.DATA_EXAME <= :DATA_REFERENCIA)
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = F.ID_CENTRO_CUSTO
         WHERE POSITION('|' || F.ID_EMPRESA || '|' IN '|' || COALESCE(:EMPRESAS, '')) > 0
           AND (COALESCE(:FUNCIONARIOS, '') = '' OR POSITION('|' || F.ID || '|' IN '|' || :FUNCIONARIOS) > 0)
           AND (F.DATA_DESLIGAMENTO IS NULL OR F.DATA_DESLIGAMENTO >= :DATA_REFERENCIA)
         ORDER BY F.ID_EMPRESA, F.CODIGO
          INTO :CODIGO_FUNC, :ID_FUNCIONARIO, :ID_CENTRO_CUSTO, :NOME_FUNC, :DOCUMENTO_FUNC, :C_CUSTO, :NOME_CUSTO,
               :TIPO_FUNC, :ULTIMO_EXAME
    DO
    BEGIN
        IF (ULTIMO_EXAME IS NOT NULL) THEN
        BEGIN
            VENCIMENTO = DATEADD(12 MONTH TO ULTIMO_EXAME);
            NUM_MESES_ATRASADOS = (EXTRACT(YEAR FROM DATA_REFERENCIA) * 12 + EXTRACT(MONTH FROM DATA_REFERENCIA))
                                - (EXTRACT(YEAR FROM VENCIMENTO) * 12 + EXTRACT(MONTH FROM VENCIMENTO));
            IF (NUM_MESES_ATRASADOS >= 0) THEN
                SUSPEND;
        END
    END
END^

SET TERM ; ^
