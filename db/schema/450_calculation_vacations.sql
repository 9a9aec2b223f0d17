-- What the payroll calculation reads of an employee's vacations.

SET TERM ^ ;

-- The enjoyment of the employee that starts on DATAREF, with its acquisition period; no row when
-- none does. A stored vacation calculation is keyed by its first day of enjoyment, so this finds
-- the enjoyment a stored movement belongs to. Enjoyment rows carry no complement of their own:
-- COMP takes no part in the choice.
CREATE PROCEDURE GET_FERIAS_GOZO (IDFUNC BIGINT, COMP CHAR(1), DATAREF TIMESTAMP)
RETURNS (
    IDGOZO                   BIGINT,
    IDFERIAS                 BIGINT,
    PERIODO_AQUIS_INI        DATE,
    PERIODO_AQUIS_FIM        DATE,
    FALTA_NO_PERIODO         NUMERIC(9,2),
    DESCONTA_FALTAS          CHAR(1),
    GOZO_INI                 DATE,
    GOZO_FIM                 DATE,
    DIAS_PAGOS               NUMERIC(9,1),
    MEDIA_CALCULAR           CHAR(1),
    MEDIA_DISCRIMINAR        CHAR(1),
    ABONO_PECUNIARIO         CHAR(1),
    PARCELA_13               CHAR(1),
    COLETIVA                 CHAR(1),
    COLETIVA_TIPO_LIC_REMUN  CHAR(1),
    SEQUENCIA_GOZO           INTEGER,
    ATIVO                    CHAR(1))
AS
BEGIN
    FOR SELECT G.ID, F.ID, F.PERIODO_AQUIS_INI, F.PERIODO_AQUIS_FIM, F.FALTA_NO_PERIODO, F.DESCONTA_FALTAS,
               G.GOZO_INI, G.GOZO_FIM, G.DIAS_PAGOS, G.MEDIA_CALCULAR, G.MEDIA_DISCRIMINAR, G.ABONO_PECUNIARIO,
               G.PARCELA_13, G.COLETIVA, G.COLETIVA_TIPO_LIC_REMUN, G.SEQUENCIA_GOZO, G.ATIVO
          FROM FP_FUNC_SADE_FERIAS_GOZO G
          JOIN FP_FUNCIONARIO_SADE_FERIAS F ON F.ID = G.ID_FERIAS
         WHERE F.ID_FUNC_SADE = :IDFUNC AND G.GOZO_INI = CAST(:DATAREF AS DATE)
         ORDER BY G.ID
          INTO :IDGOZO, :IDFERIAS, :PERIODO_AQUIS_INI, :PERIODO_AQUIS_FIM, :FALTA_NO_PERIODO, :DESCONTA_FALTAS,
               :GOZO_INI, :GOZO_FIM, :DIAS_PAGOS, :MEDIA_CALCULAR, :MEDIA_DISCRIMINAR, :ABONO_PECUNIARIO,
               :PARCELA_13, :COLETIVA, :COLETIVA_TIPO_LIC_REMUN, :SEQUENCIA_GOZO, :ATIVO
    DO
        SUSPEND;
END^

SET TERM ; ^
