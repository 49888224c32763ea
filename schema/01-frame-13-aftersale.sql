-- After-sale and logistics: consignments and delivery places.

-- Consignments of goods to customers and their items.
CREATE TABLE Consignacao (
  cdConsignacao INTEGER NOT NULL PRIMARY KEY,
  cdCliente INTEGER
);
CREATE INDEX ix_Consignacao_cdCliente ON Consignacao (cdCliente);

CREATE TABLE ITEConsignacao (
  cdConsignacao INTEGER NOT NULL,
  cdProduto INTEGER,
  nrqtd DOUBLE,
  nrqtdBaixa DOUBLE
);
CREATE INDEX ix_ITEConsignacao_cdConsignacao ON ITEConsignacao (cdConsignacao);

-- Monthly snapshot of the open consignment balance per customer and product. Ano is the month
-- number followed by the four-digit year, as text ("52023").
CREATE TABLE HistoricoConsignacao (
  Ano VARCHAR(6) NOT NULL,
  cdCliente INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  Saldo DOUBLE,
  nrQtd DOUBLE,
  nrQtdBaixa DOUBLE,
  PRIMARY KEY (Ano, cdCliente, cdProduto)
);

-- Delivery places offered on sale items (IteOrcamento.ID_Entrega, IteLcto.id_Entrega).
CREATE TABLE LocalEntrega (
  id INTEGER NOT NULL PRIMARY KEY,
  descricao VARCHAR(40),
  dsAtivo VARCHAR(1)
);
