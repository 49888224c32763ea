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
