-- Domain layer: the tables the pre-sale data access reads and writes besides Orcamento, IteOrcamento
-- and MemoOrcamento (02-domain-documentos.sql); the purchase orders and book orders are in
-- 02-domain-compras.sql.

-- A row marks the pre-sale as a table order.
CREATE TABLE Comanda (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY
);

-- Delivery places offered on sale items (IteOrcamento.ID_Entrega, IteLcto.id_Entrega): id is the
-- largest existing id plus one, descricao up to 40 characters, dsAtivo "S" active, "N" inactive.
CREATE TABLE LocalEntrega (
  id INTEGER NOT NULL PRIMARY KEY,
  descricao VARCHAR(40),
  dsAtivo VARCHAR(1)
);
