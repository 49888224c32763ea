-- Customer types a product is meant for: one row per (product, customer type of TpCliente).
-- Written at once by the product screen's customer-type button, removed with the product and
-- read by the price list filtered by customer type.
CREATE TABLE Produto_TipoCli (
  cdProduto INTEGER NOT NULL,
  cdTipoCli INTEGER NOT NULL,
  PRIMARY KEY (cdProduto, cdTipoCli)
);
