-- What the per-person documents ask of each chosen person before printing for them: the
-- dependants that count for income tax or family allowance, the contribution bases, the working
-- schedule, and the vacation acquisition period the forecast looks at.

SET TERM ^ ;

-- The dependants an insured person counts in the month of DATAREF for one kind of period ('I'
-- income tax, 'S' family allowance), as DEPENDENTES_CONTA counts them: a period of that kind of
-- this insured person, FLAG 'S', overlapping the month, the dependency not ended before it began.
-- The kinship is the period's, else the dependant's.
CREATE PROCEDURE DEPENDENTES_LISTA (ID_FUNCIONARIO BIGINT, DATAREF DATE, TIPO CHAR(1))
RETURNS (NOME VARCHAR(70), DESC_PARENTESCO VARCHAR(60), DATA_NASCIMENTO DATE)
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE FIM DATE;
BEGIN
    INICIO = DATAREF - EXTRACT(DAY FROM DATAREF) + 1;
    FIM = DATEADD(-1 DAY TO DATEADD(1 MONTH TO INICIO));
    FOR SELECT P.NOME, CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)), P.DATA_NASCIMENTO
          FROM FP_DEPENDENTES D
          JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP
          LEFT JOIN GE_HELP H ON H.ID = (SELECT FIRST 1 COALESCE(E.ID_HELP_GRAU_PARENTESCO, D.ID_HELP_GRAU_PARENTESCO)
                                           FROM FP_DEPENDENTES_EMPRESA E
                                          WHERE E.ID_DEPENDENTES = D.ID AND E.ID_FUNCSADE = :ID_FUNCIONARIO
                                            AND E.TIPO = :TIPO AND E.FLAG = 'S')
         WHERE EXISTS (SELECT 1 FROM FP_DEPENDENTES_EMPRESA E
                        WHERE E.ID_DEPENDENTES = D.ID AND E.ID_FUNCSADE = :ID_FUNCIONARIO AND E.TIPO = :TIPO
                          AND E.FLAG = 'S' AND E.DATA_INICIAL <= :FIM
                          AND (E.DATA_FINAL IS NULL OR E.DATA_FINAL >= :INICIO))
           AND (D.DATA_FIM_DEPENDENCIA IS NULL OR D.DATA_FIM_DEPENDENCIA >= :INICIO)
         ORDER BY D.CODIGO
          INTO :NOME, :DESC_PARENTESCO, :DATA_NASCIMENTO
    DO
        SUSPEND;
END^

-- The dependants that count for income tax at DATAREF; no row when there is none.
CREATE PROCEDURE VERIFICA_DEP_IR (ID_FUNCIONARIO BIGINT, DATAREF DATE)
RETURNS (NOME VARCHAR(70), DESC_PARENTESCO VARCHAR(60), DATA_NASCIMENTO DATE)
AS
BEGIN
    FOR SELECT NOME, DESC_PARENTESCO, DATA_NASCIMENTO FROM DEPENDENTES_LISTA(:ID_FUNCIONARIO, :DATAREF, 'I')
          INTO :NOME, :DESC_PARENTESCO, :DATA_NASCIMENTO
    DO
        SUSPEND;
END^

-- The dependants that count for the family allowance at DATAREF; no row when there is none.
CREATE PROCEDURE VERIFICA_DEP_SF (ID_FUNCIONARIO BIGINT, DATAREF DATE)
RETURNS (NOME VARCHAR(70), DESC_PARENTESCO VARCHAR(60), DATA_NASCIMENTO DATE)
AS
BEGIN
    FOR SELECT NOME, DESC_PARENTESCO, DATA_NASCIMENTO FROM DEPENDENTES_LISTA(:ID_FUNCIONARIO, :DATAREF, 'S')
          INTO :NOME, :DESC_PARENTESCO, :DATA_NASCIMENTO
    DO
        SUSPEND;
END^

-- The person's contribution base of each month of the period that has payroll movement, first
-- month first: the bases of the INSS lines (employees', partners' and self-employed's, on pay and
-- on vacation pay) of every payroll but the 13th salary's, as the SEFIP declares them, with the
-- retroactive complements' differences. A month paid without INSS carries 0.
CREATE PROCEDURE GET_SALARIO_CONTRIBUICAO (ID_FUNCIONARIO BIGINT, DATA_INI DATE, DATA_FIM DATE)
RETURNS (DATA_REF DATE, ID_FUNC_SADE BIGINT, VALOR_BASE NUMERIC(18,2))
AS
BEGIN
    FOR SELECT DATEADD(1 - EXTRACT(DAY FROM M.DATA_REF) DAY TO M.DATA_REF), M.ID_FUNC_SADE,
               COALESCE(SUM(IIF(C.IDEVENTOSISTEMA IS NULL, 0, COALESCE(ME.VALOR_BASE, 0))), 0)
          FROM FP_MOVIMENTO M
          LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID
          LEFT JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = ME.ID_EVENTO
               AND C.IDEVENTOSISTEMA IN (900, 3100, 5400, 5450, 5500, 5550)
         WHERE M.ID_FUNC_SADE = :ID_FUNCIONARIO AND M.DATA_REF BETWEEN :DATA_INI AND :DATA_FIM
           AND M.ID_TP_PAGAMENTO <> 1093
         GROUP BY 1, 2
         ORDER BY 1
          INTO :DATA_REF, :ID_FUNC_SADE, :VALOR_BASE
    DO
        SUSPEND;
END^

-- The person's working schedule, its own, else the company's: one row of four times "hh:mm";
-- none when neither has one.
CREATE PROCEDURE HORARIO_TRABALHO (ID_FUNCIONARIO BIGINT, ID_EMPRESA BIGINT)
RETURNS (ENTRADA CHAR(5), INI_INTERVALO CHAR(5), FIM_INTERVALO CHAR(5), SAIDA CHAR(5))
AS
DECLARE VARIABLE ID_HORARIO BIGINT;
BEGIN
    SELECT ID_HORARIO_TRABALHO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID_FUNCIONARIO INTO :ID_HORARIO;
    IF (ID_HORARIO IS NULL) THEN
        SELECT ID_HORTRAB FROM GE_EMPRESAS_FOLHA WHERE ID_EMPRESA = :ID_EMPRESA INTO :ID_HORARIO;
    IF (ID_HORARIO IS NULL) THEN
        EXIT;
    FOR SELECT SUBSTRING(CAST(ENTRADA AS VARCHAR(13)) FROM 1 FOR 5),
               SUBSTRING(CAST(INI_INTERVALO AS VARCHAR(13)) FROM 1 FOR 5),
               SUBSTRING(CAST(FIM_INTERVALO AS VARCHAR(13)) FROM 1 FOR 5),
               SUBSTRING(CAST(SAIDA AS VARCHAR(13)) FROM 1 FOR 5)
          FROM FP_HORARIOS WHERE ID = :ID_HORARIO
          INTO :ENTRADA, :INI_INTERVALO, :FIM_INTERVALO, :SAIDA
    DO
        SUSPEND;
END^

-- The days of vacation an acquisition period gives, by the absences it counts (CLT art. 130).
CREATE PROCEDURE FERIAS_DIREITO (FALTAS NUMERIC(9,2))
RETURNS (DIAS INTEGER)
AS
BEGIN
    DIAS = CASE
               WHEN COALESCE(FALTAS, 0) <= 5 THEN 30
               WHEN FALTAS <= 14 THEN 24
               WHEN FALTAS <= 23 THEN 18
               WHEN FALTAS <= 32 THEN 12
               ELSE 0
           END;
    SUSPEND;
END^

-- The person's vacation acquisition period to forecast: the oldest one begun by today that the
-- registered enjoyments have not used up (the days taken, and a third sold with the cash bonus,
-- against the days the period gives), else the current one. Periods run a year each from the
-- admission; one registered with another end runs to that end. No row without an admission date.
CREATE PROCEDURE CALCPERAQ (ID_FUNCIONARIO BIGINT)
RETURNS (PERIODO_AQUIS_INI DATE, PERIODO_AQUIS_FIM DATE)
AS
DECLARE VARIABLE INI DATE;
DECLARE VARIABLE FIM DATE;
DECLARE VARIABLE FALTAS NUMERIC(9,2);
DECLARE VARIABLE DESCONTA CHAR(1);
DECLARE VARIABLE DIREITO INTEGER;
DECLARE VARIABLE USADOS NUMERIC(9,1);
DECLARE VARIABLE ABONO INTEGER;
BEGIN
    SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID_FUNCIONARIO INTO :INI;
    IF (INI IS NULL) THEN
        EXIT;
    WHILE (1 = 1) DO
    BEGIN
        FIM = NULL;
        FALTAS = 0;
        DESCONTA = 'N';
        SELECT MAX(PERIODO_AQUIS_FIM), SUM(COALESCE(FALTA_NO_PERIODO, 0)), MAX(COALESCE(DESCONTA_FALTAS, 'N'))
          FROM FP_FUNCIONARIO_SADE_FERIAS
         WHERE ID_FUNC_SADE = :ID_FUNCIONARIO AND PERIODO_AQUIS_INI = :INI
          INTO :FIM, :FALTAS, :DESCONTA;
        IF (FIM IS NULL OR FIM < INI) THEN
            FIM = DATEADD(-1 DAY TO DATEADD(1 YEAR TO INI));
        PERIODO_AQUIS_INI = INI;
        PERIODO_AQUIS_FIM = FIM;
        -- the current period is the last to look at
        IF (FIM >= CURRENT_DATE) THEN
            BREAK;
        SELECT DIAS FROM FERIAS_DIREITO(IIF(:DESCONTA = 'S', :FALTAS, 0)) INTO :DIREITO;
        SELECT COALESCE(SUM(COALESCE(G.DIAS_PAGOS, G.GOZO_FIM - G.GOZO_INI + 1)), 0),
               MAX(IIF(G.ABONO_PECUNIARIO = 'S', 1, 0))
          FROM FP_FUNC_SADE_FERIAS_GOZO G
          JOIN FP_FUNCIONARIO_SADE_FERIAS F ON F.ID = G.ID_FERIAS
         WHERE F.ID_FUNC_SADE = :ID_FUNCIONARIO AND F.PERIODO_AQUIS_INI = :INI AND COALESCE(G.ATIVO, 'S') <> 'N'
          INTO :USADOS, :ABONO;
        IF (COALESCE(ABONO, 0) = 1) THEN
            USADOS = USADOS + DIREITO / 3;
        IF (USADOS < DIREITO) THEN
            BREAK;
        INI = DATEADD(1 DAY TO FIM);
    END
    SUSPEND;
END^

SET TERM ; ^

COMMIT;
