-- Stock control and production: the tables this library owns.

-- One production order: opened by cdPessoa on dtInicio, finalised when dtFim is set (null while
-- open). The money columns are the order's sums as computed when it was last saved: the sale value
-- of its finished products, the cost of its inputs, the yield and the residue in percent and in
-- quantity.
CREATE TABLE Industrializacao (
  industrializacaoID IDENTITY,
  cdPessoa INTEGER,
  dtInicio DATE,
  dtFim DATE,
  vlPrecoVenda NUMERIC(19,4),
  vlCustoFabricacao NUMERIC(19,4),
  pRendimento NUMERIC(19,4),
  nrRendimento NUMERIC(19,4),
  pResiduo NUMERIC(19,4),
  nrResiduo NUMERIC(19,4)
);

-- One input (flEstoque -1) or finished product (flEstoque 1) of an order: its quantity, its kind
-- ("MR", "MP", "EM", "PA", "OI" or the item type itself) and its unit cost. The stock effect of a
-- row is flEstoque x nrQtd.
CREATE TABLE ite_Industrializacao (
  industrializacaoID INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  nrQtd DOUBLE,
  tipo VARCHAR(2),
  nrCustoUnit DOUBLE,
  flEstoque INTEGER
);
CREATE UNIQUE INDEX ux_ite_Industrializacao ON ite_Industrializacao (industrializacaoID, cdProduto);

-- One requisitioned product of a material requisition, written by another program of the store.
CREATE TABLE Requisicao (
  nrRequisicao INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  dtRequisicao TIMESTAMP,
  cdVendedor INTEGER,
  cdCLiente INTEGER,
  dsempresa VARCHAR(60),
  PRIMARY KEY (nrRequisicao, cdProduto)
);
