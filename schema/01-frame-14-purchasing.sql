-- Purchasing: purchase orders, their items and the book orders linked to pre-sales.

-- One row per purchase order (nrLancto: largest existing number plus one). dsFlag "N" open, "S"
-- settled; cdPessoa the user who saved it, cdPessoa_1 the supplier.
CREATE TABLE PedidoCompra (
  nrLancto INTEGER NOT NULL PRIMARY KEY,
  dtEmissao DATE,
  dtChegada DATE,
  dsFormaPgto VARCHAR(20),
  ds_Frete VARCHAR(3),
  dsFlag VARCHAR(1),
  cdPessoa INTEGER,
  cdPessoa_1 INTEGER,
  nrDesconto DOUBLE,
  cdTransp INTEGER,
  dsObs TEXT,
  EnderecoEntrega VARCHAR(300),
  dsObs2 TEXT,
  dsPreVendasSol TEXT
);
CREATE INDEX ix_PedidoCompra_cdPessoa_1 ON PedidoCompra (cdPessoa_1, dsFlag);

-- Items of a purchase order; nrQtdChegada is the quantity arrived so far, nrFrete the line's freight
-- amount.
CREATE TABLE ItePedComp (
  nrLancto INTEGER NOT NULL,
  cdIteLcto INTEGER,
  cdProduto INTEGER,
  nrQtd DOUBLE,
  nrQtdChegada DOUBLE DEFAULT 0,
  vlUnitario DOUBLE,
  nrIpi DOUBLE,
  nrIcms DOUBLE,
  nrFrete DOUBLE,
  dsReferForn VARCHAR(15)
);
CREATE INDEX ix_ItePedComp_nrLancto ON ItePedComp (nrLancto, cdProduto);
CREATE INDEX ix_ItePedComp_cdProduto ON ItePedComp (cdProduto);

-- Book orders: the part of a purchase order placed for a product of a pre-sale.
CREATE TABLE LivroPedido (
  nrLancto INTEGER NOT NULL,
  nrOrcamento INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  solicitado DOUBLE,
  recebido DOUBLE
);
CREATE INDEX ix_LivroPedido_nrOrcamento ON LivroPedido (nrOrcamento, cdProduto);
CREATE INDEX ix_LivroPedido_nrLancto ON LivroPedido (nrLancto, cdProduto);
