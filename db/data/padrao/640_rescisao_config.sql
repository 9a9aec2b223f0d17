-- The usual kinds of dismissal, with the official code of each report and of the FGTS withdrawal:
-- RAIS termination cause (GE_HELP 101, the RAIS manual's "causa do desligamento"), SEFIP
-- termination movement (202, the SEFIP/GRRF manual's "código de movimentação"), CAGED movement
-- (300, the CAGED manual's "tipo de movimento") and the CAIXA's withdrawal code of the FGTS
-- (Lei 8.036/90 art. 20: 01 dismissal without cause, 04 end of a fixed-term contract, 07 agreement
-- of CLT art. 484-A, 23 death). A kind that frees no withdrawal (just cause, resignation) has none.
-- What each pays:
-- - without cause: proportional vacation and 13th, the indemnity of Lei 7.238/84 art. 9 when
--   dismissed in the 30 days before the union's date, the fine of 40 % (Lei 8.036/90 art. 18
--   par. 1), the FGTS by the GRRF;
-- - with cause: no proportional vacation (Súmula 171 TST) nor 13th (Lei 4.090/62 art. 3);
-- - resignation: proportional vacation (Súmula 261 TST) and 13th, no fine;
-- - end of an experience or fixed-term contract: proportional vacation and 13th, no fine;
-- - agreement of CLT art. 484-A: half the indemnified notice, projected by that half (484-A I a),
--   proportional vacation and 13th, the fine of 20 % (484-A I b);
-- - death: proportional vacation and 13th to the heirs;
-- - a fixed-term contract ended early by the employer: the indemnity of CLT art. 479, half the
--   remuneration of the days left to its end, beside the proportional vacation and 13th and the
--   fine of 40 % (Decreto 99.684/90 art. 14, Súmula 125 TST); the movement and the withdrawal
--   of a dismissal without cause (Lei 8.036/90 art. 20 I).
-- The office changes them like any configuration.

INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (1, '001', 'SEM JUSTA CAUSA', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '11'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'I1'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '31'), 'S', 'S', 'N', 'N', 'S', '01', '1', 406);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (2, '002', 'COM JUSTA CAUSA', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '10'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'H'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '32'), 'N', 'N', 'N', 'N', 'N', NULL, '2', NULL);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (3, '003', 'PEDIDO DE DEMISSÃO', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '21'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'J'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '40'), 'S', 'S', 'N', 'N', 'N', NULL, '2', NULL);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (4, '004', 'TÉRMINO CONTRATO EXPERIÊNCIA', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '12'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'I3'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '45'), 'S', 'S', 'N', 'N', 'N', '04', '2', NULL);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (5, '005', 'TÉRMINO CONTRATO PRAZO DETERM.', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '12'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'I3'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '43'), 'S', 'S', 'N', 'N', 'N', '04', '2', NULL);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA, AVISO_METADE)
VALUES (6, '006', 'ACORDO ART. 484-A CLT', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '90'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'I5'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '90'), 'S', 'S', 'N', 'N', 'N', '07', '1', 414, 'S');
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (7, '007', 'FALECIMENTO', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '60'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'S2'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '60'), 'S', 'S', 'N', 'N', 'N', '23', '2', NULL);
INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, SAQUE_FGTS, DEST_FGTS, ID_EVENTO_MULTA)
VALUES (8, '008', 'TÉRMINO ANTECIP. ART. 479 CLT', (SELECT ID FROM GE_HELP WHERE CHAVE = 101 AND CODIGO = '11'), (SELECT ID FROM GE_HELP WHERE CHAVE = 202 AND CODIGO = 'I1'), (SELECT ID FROM GE_HELP WHERE CHAVE = 300 AND CODIGO = '31'), 'S', 'S', 'S', 'N', 'N', '01', '1', 406);

-- the office's own configurations are numbered apart from the shipped ones
SET GENERATOR GEN_FP_RESCISAO_CONFIG_ID TO 999;

COMMIT;
