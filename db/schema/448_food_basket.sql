-- What the basic food basket receipt reads: the basket value of a person in a month.

SET TERM ^ ;

-- The company's and the person's data with the person's basket value in the period: the sum of
-- the values of the period's movement lines whose event belongs to one of the listed event groups
-- (GRUPOS: ids, each followed by "|"); 0 when there is none; TIPO_DOC tells how NUM_DOC is masked.
-- One row when the person is of the company, none otherwise.
CREATE PROCEDURE RELATORIO_RECIBOCESTABASICA (ID_EMPRESA BIGINT, DATA_INI DATE, DATA_FIM DATE, ID_FUNCIONARIO BIGINT,
    GRUPOS VARCHAR(8000))
RETURNS (ID BIGINT, ID_FUNC_SADE BIGINT, NOME_EMP_SADE VARCHAR(50), LOGRADOURO VARCHAR(5), ENDERECO VARCHAR(50),
    NUMERO VARCHAR(15), NUM_DOC VARCHAR(15), NOME_CIDADE VARCHAR(50), NOME_FUNC_SADE VARCHAR(30),
    VALORCESTABASICA NUMERIC(18,2), TIPO_DOC CHAR(1))
AS
BEGIN
    FOR SELECT E.ID, F.ID, E.NOME_RED, L.ABREVIATURA, E.ENDERECO, E.NUMERO, E.NUM_DOC, C.NOME, P.NOME_RED, E.TIPO_DOC
          FROM FP_FUNCIONARIO_SADE F
          JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA
          JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS
          LEFT JOIN GE_LOGRADOURO L ON L.ID = E.ID_LOGRADOURO
          LEFT JOIN GE_CIDADES C ON C.ID = E.ID_CIDADE
         WHERE F.ID = :ID_FUNCIONARIO AND F.ID_EMPRESA = :ID_EMPRESA
          INTO :ID, :ID_FUNC_SADE, :NOME_EMP_SADE, :LOGRADOURO, :ENDERECO, :NUMERO, :NUM_DOC, :NOME_CIDADE, :NOME_FUNC_SADE,
               :TIPO_DOC
    DO
    BEGIN
        SELECT COALESCE(SUM(ME.VALOR), 0)
          FROM FP_MOVIMENTO M
          JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
         WHERE M.ID_FUNC_SADE = :ID_FUNCIONARIO AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND EXISTS (SELECT 1 FROM FP_EVENTOS_GRUPOS_ITENS G
                        WHERE G.IDEVENTOS = ME.ID_EVENTO
                          AND POSITION('|' || G.ID || '|' IN '|' || COALESCE(:GRUPOS, '')) > 0)
          INTO :VALORCESTABASICA;
        SUSPEND;
    END
END^

SET TERM ; ^

COMMIT;
