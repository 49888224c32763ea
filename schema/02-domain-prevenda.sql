-- Domain layer: the tables the pre-sale data access reads and writes besides Orcamento, IteOrcamento
-- and MemoOrcamento (02-domain-documentos.sql).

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
  dsReferForn VARCHAR(15)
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
