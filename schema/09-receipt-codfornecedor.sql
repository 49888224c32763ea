-- Goods receipt: the supplier's codes of its items. A link is the pair (cdFornecedor, codigo)
-- pointing to the own product cdProduto; codigo is the supplier's item code (cProd of its NF-e)
-- or a GTIN of the item. One product may be linked under several codes of one supplier.
CREATE TABLE CodFornecedor (
  cdFornecedor INTEGER NOT NULL,
  codigo VARCHAR(60) NOT NULL,
  cdProduto INTEGER NOT NULL,
  PRIMARY KEY (cdFornecedor, codigo)
);
CREATE INDEX ix_CodFornecedor_produto ON CodFornecedor (cdFornecedor, cdProduto);
