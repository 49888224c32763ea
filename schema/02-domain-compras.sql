-- Domain layer, purchases: purchase orders with their items and book orders (written only by
-- TDAOPedidoCompra), and supplier price quotations (written only by TDAOCotacao).

-- One row per purchase order (nrLancto: largest existing number plus one, taken in the saving
-- transaction). ds_Frete "FOB" or "CIF"; dsFlag "N" open, "S" settled (nothing left to arrive);
-- cdPessoa the user who saved it, cdPessoa_1 the supplier, cdTransp the carrier (NULL: none);
-- nrDesconto the order's discount in percent. dsObs2 and dsPreVendasSol (book orders only): the
-- comma-separated pre-sale numbers served by received goods and at request.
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

-- Items of a purchase order, numbered 1 to n in cdIteLcto: the ordered quantity, the quantity
-- arrived so far, the unit purchase price, the IPI and ICMS credit rates in percent, the line's
-- freight as an amount and the supplier's reference (upper case).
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
  dsReferForn VARCHAR(20)
);
CREATE INDEX ix_ItePedComp_nrLancto ON ItePedComp (nrLancto, cdProduto);
CREATE INDEX ix_ItePedComp_cdProduto ON ItePedComp (cdProduto);
CREATE UNIQUE INDEX ux_ItePedComp_item ON ItePedComp (nrLancto, cdIteLcto);

-- Book orders: one row per (purchase order, pre-sale, product) allocation, with the quantity of
-- the pre-sale requested and received through that order.
CREATE TABLE LivroPedido (
  nrLancto INTEGER NOT NULL,
  nrOrcamento INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  solicitado DOUBLE,
  recebido DOUBLE
);
CREATE INDEX ix_LivroPedido_nrOrcamento ON LivroPedido (nrOrcamento, cdProduto);
CREATE INDEX ix_LivroPedido_nrLancto ON LivroPedido (nrLancto, cdProduto);
CREATE UNIQUE INDEX ux_LivroPedido_alocacao ON LivroPedido (nrLancto, nrOrcamento, cdProduto);

-- Supplier price quotations: the quotation, its products and each supplier's price and tax rates
-- per product. The number is the largest plus one, taken inside the saving transaction. Written by
-- the quotation screen and the minimum and maximum stock screen through one store.
CREATE TABLE Cotacao (
  nrCotacao INTEGER NOT NULL PRIMARY KEY,
  dtData DATE,
  dsFlag VARCHAR(1)
);

CREATE TABLE IteCotacao (
  nrCotacao INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  nrQtd DOUBLE,
  vlIPI NUMERIC(19,4)
);
CREATE INDEX ix_IteCotacao_nrCotacao ON IteCotacao (nrCotacao);
CREATE INDEX ix_IteCotacao_cdProduto ON IteCotacao (cdProduto);

-- One row per supplier and product of a quotation; dsOrdem is the supplier's letter.
CREATE TABLE PrecoCotacao (
  nrCotacao INTEGER NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsOrdem VARCHAR(1) NOT NULL,
  cdProduto INTEGER NOT NULL,
  vlPreco DOUBLE,
  nrIPI DOUBLE,
  nrICMS DOUBLE,
  PRIMARY KEY (nrCotacao, dsOrdem, cdProduto)
);
CREATE INDEX ix_PrecoCotacao_cdProduto ON PrecoCotacao (cdProduto);
