-- The customer types a product is meant for, read by the price table's customer-type filter.
CREATE TABLE Produto_TipoCli (
  cdProduto INTEGER NOT NULL,
  cdTipoCli INTEGER NOT NULL,
  PRIMARY KEY (cdProduto, cdTipoCli)
);
