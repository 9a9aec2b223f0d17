-- Homolognet's internal rubrics: its published table of the earnings of a termination. The id is
-- the code's number (rubric 3 is "Produção", on which the external rubrics of type "1 - Produto"
-- depend); a release matches them by that id, so an installed database takes the ones it lacks.

INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (1, '001', 'Salário Fixo');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (2, '002', 'Garantia');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (3, '003', 'Produção');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (4, '004', 'Horas Extras');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (5, '005', 'Horas Trabalhadas no Mês');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (6, '006', 'Percentagem');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (7, '007', 'Comissão');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (8, '008', 'Prêmios');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (9, '009', 'Multa do Art. 477, § 8º, da CLT - Atraso no Pagamento da Rescisão');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (10, '010', 'Viagens');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (11, '011', 'Gorjetas');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (12, '012', 'Horas Adicional Noturno');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (13, '013', 'Insalubridade');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (14, '014', 'Periculosidade');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (15, '015', 'Sobreaviso');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (16, '016', 'Prontidão');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (17, '017', 'Gratificação');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (18, '018', 'Adicional por Tempo de Serviço');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (19, '019', 'Adicional por Transferência de Localidade de Trabalho');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (20, '020', 'Salário-Família no que Exceder o Valor Legal Obrigatório');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (21, '021', 'Abono ou Gratificação de Férias');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (22, '022', 'Diárias para Viagem');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (23, '023', 'Ajuda de Custo');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (24, '024', 'Etapas, no Caso dos Marítimos');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (25, '025', 'Licença-Prêmio Indenizada');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (26, '026', 'Quebra de Caixa');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (27, '027', 'Participação do Empregado nos Lucros e Resultados da Empresa');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (28, '028', 'Indenização Recebida a Título de Incentivo à Demissão');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (29, '029', 'Bolsa Aprendizagem');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (30, '030', 'Abonos Desvinculados do Salário');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (31, '031', 'Ganhos Eventuais Desvinculados do Salário');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (32, '032', 'Reembolso Creche Pago em Conformidade com a Legislação Trabalhista');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (33, '033', 'Reembolso Babá Pago em Conformidade com a Legislação Trabalhista e Previdenciária');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (34, '034', 'Gratificação Semestral');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (35, '035', 'Número de Dias Trabalhados no Mês');
INSERT INTO FP_HN_RUB_INT (ID, CODIGO, DESCRICAO) VALUES (36, '036', 'Multa do Art. 476-A, § 5º, da CLT');

COMMIT;
