-- The standard plan's earnings mapped to the Homolognet internal rubric that answers each: the
-- salaries, overtime, night premium and commissions. The office maps the rest (and its own events)
-- in "Cadastro de Rubricas Internas".

UPDATE FP_EVENTOS SET ID_HOMNET_RI = 1 WHERE CODIGO IN ('0001', '0006');   -- 001 Salário Fixo
UPDATE FP_EVENTOS SET ID_HOMNET_RI = 5 WHERE CODIGO = '0002';              -- 005 Horas Trabalhadas no Mês
UPDATE FP_EVENTOS SET ID_HOMNET_RI = 4 WHERE CODIGO IN ('0010', '0011');   -- 004 Horas Extras
UPDATE FP_EVENTOS SET ID_HOMNET_RI = 7 WHERE CODIGO = '0014';              -- 007 Comissão
UPDATE FP_EVENTOS SET ID_HOMNET_RI = 12 WHERE CODIGO = '0013';             -- 012 Horas Adicional Noturno

COMMIT;
