-- The reference rows the program's own writes and required choices depend on, so that a new store
-- can sell, receive goods and take money on its first day: the built-in cost centres that the
-- saves write into Lancto.cdTipo (with their group), the collection type that instalment sales and
-- goods receipts preselect, and the unit of an item sold by the piece. Applied at every start:
-- only missing rows go in, and a row the store changed stays as it is. The built-in centres carry
-- dsExcluir 'N' (only their group may change, never deleted) and the collection type
-- dsAlteraExcluir 'N', as rows other parts of the system depend on.

INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'GERAL') ON CONFLICT DO NOTHING;

-- Kind "C": money that comes in (sales and the other outgoing documents, card receivables, the
-- customer's credit listed in receivables); "D": money that goes out (goods receipts by their
-- kind, card payables, freight, the cash office's supplies and withdrawals).
INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsMemo, dsAtivo, dsFlag) VALUES
  (2, 'CRÉDITO DE CLIENTE', 1, 'C', 'N', 'Crédito do cliente por devolução', 'S', 'S'),
  (4, 'COMPRA DE MERCADORIA', 1, 'D', 'N', 'Entrada de nota fiscal de compra', 'S', 'S'),
  (6, 'VENDAS', 1, 'C', 'N', 'Venda de produtos', 'S', 'S'),
  (7, 'OUTRAS SAÍDAS', 1, 'C', 'N', 'Outras saídas', 'S', 'S'),
  (8, 'SAÍDA PARA CONSERTO', 1, 'C', 'N', 'Saída para conserto', 'S', 'S'),
  (9, 'SAÍDA DEMONSTRAÇÃO', 1, 'C', 'N', 'Saída para demonstração', 'S', 'S'),
  (10, 'SAÍDA PARA DOAÇÃO', 1, 'C', 'N', 'Saída para doação', 'S', 'S'),
  (11, 'SAÍDA TRANSFERÊNCIA', 1, 'C', 'N', 'Saída por transferência', 'S', 'S'),
  (12, 'DEVOLUÇÃO FORNECEDOR', 1, 'C', 'N', 'Devolução ao fornecedor', 'S', 'S'),
  (13, 'SUPRIMENTO/SANGRIA', 1, 'D', 'N', 'Suprimentos e sangrias do caixa', 'S', 'S'),
  (14, 'DEVOLUÇÃO CLIENTES', 1, 'D', 'N', 'Entrada por devolução de clientes', 'S', 'S'),
  (15, 'PEDIDO DE COMPRA', 1, 'D', 'N', 'Entrada de pedido', 'S', 'S'),
  (16, 'OUTRAS ENTRADAS', 1, 'D', 'N', 'Outras entradas (compra para consumo)', 'S', 'S'),
  (17, 'SIMPLES REMESSA', 1, 'D', 'N', 'Entrada de simples remessa', 'S', 'S'),
  (18, 'BONIFICAÇÃO/GARANTIA', 1, 'D', 'N', 'Entrada de bonificação, brinde ou garantia', 'S', 'S'),
  (19, 'ENTRADA POR TRANSF.', 1, 'D', 'N', 'Entrada por transferência', 'S', 'S'),
  (22, 'CARTÃO A RECEBER', 1, 'C', 'N', 'Vendas em cartão a receber da administradora', 'S', 'S'),
  (24, 'FRETE', 1, 'D', 'N', 'Fretes pagos', 'S', 'S'),
  (25, 'CARTÃO A PAGAR', 1, 'D', 'N', 'Pagamentos em cartão à administradora', 'S', 'S')
ON CONFLICT DO NOTHING;

-- The collection type that term sales and goods receipts start with ("DUPLICATA", SPED title
-- type "00").
INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (1, 'DUPLICATA', '00', 'N')
ON CONFLICT DO NOTHING;

-- The unit of an item sold by the piece, beside the services' "SER".
INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES ('UN', 'Unidade', 0) ON CONFLICT DO NOTHING;

-- The walk-in consumer, person 1: the customer a sale or quote without a registered customer is
-- written for, and the default consumer (the active customer of lowest code whose name holds
-- "CONSUMIDOR"). It goes only into a database that has no person yet, so that a store's own
-- person 1 is never touched and a consumer the store removed does not come back; its customer
-- rows follow it on that first start (and are completed later while person 1 is still it). A
-- natural person with an empty address, as a customer saved without one, protected by dsExcluir
-- 'N' like the other built-in rows; the first customer the store registers gets code 2.
INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo)
SELECT 1, 'CONSUMIDOR FINAL', 'C', 'F', 'S' WHERE NOT EXISTS (SELECT 1 FROM Pessoa)
ON CONFLICT DO NOTHING;
INSERT INTO P_Fisica (cdPessoa)
SELECT 1 WHERE EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = 1 AND Ser = 'C' AND nmPessoa = 'CONSUMIDOR FINAL')
ON CONFLICT DO NOTHING;
INSERT INTO Endereco (cdPessoa, cdEndereco)
SELECT 1, 1 WHERE EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = 1 AND Ser = 'C' AND nmPessoa = 'CONSUMIDOR FINAL')
ON CONFLICT DO NOTHING;
INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsExcluir, dsLimCredito, nrDiaVenc, nrDiaVenc2, dsAtacado,
                     dsRestricao, dsVista, dsIndIEDest, dsFaturaUnica, naoEmiteBoleto)
SELECT 1, 1, 'I', 'N', 0, 0, 0, 'N', 'N', 'N', 0, 0, 0
WHERE EXISTS (SELECT 1 FROM Pessoa WHERE cdPessoa = 1 AND Ser = 'C' AND nmPessoa = 'CONSUMIDOR FINAL')
ON CONFLICT DO NOTHING;
