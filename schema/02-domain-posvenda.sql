-- Domain layer, after-sale: consignments of goods to customers with their monthly balance, and the
-- store's service calls (written by the people registries and closed by the maintenance tools).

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

-- The store's service calls (kept by the technicians' call registry; their materials are in IteChamado):
-- dsStatus "A" open, "F" closed, "C" cancelled; dsTipo "P" preventive (the visits the maintenance
-- contracts plan); cdPessoa the customer, cdPessoa_1 the technician.
CREATE TABLE Chamado (
  cdChamado INTEGER NOT NULL PRIMARY KEY,
  dtData DATE,
  hrmarcada VARCHAR(8),
  dsTipo VARCHAR(1),
  dsStatus VARCHAR(1),
  cdPessoa INTEGER,
  cdPessoa_1 INTEGER,
  dsContato VARCHAR(20),
  dsCausa TEXT,
  solucao TEXT,
  dtChegada DATE,
  hrChegada TIMESTAMP,
  dtSaida DATE,
  hrSaida TIMESTAMP,
  hrEncerramento VARCHAR(8)
);
CREATE INDEX ix_Chamado_dtData ON Chamado (dtData);

-- The materials used in a service call: a product at most once per call; dsTipo "C" consumption,
-- "V" sale. Written with their call by the call's store.
CREATE TABLE IteChamado (
  cdChamado INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  nrQtd DOUBLE,
  vlUnitario NUMERIC(19,4),
  dsTipo VARCHAR(1),
  PRIMARY KEY (cdChamado, cdProduto)
);
CREATE INDEX ix_IteChamado_cdProduto ON IteChamado (cdProduto);
