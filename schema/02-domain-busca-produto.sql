-- Product search: the similar products of each product.
-- One row per pair: cdproduto and cdsimilar, a product that may replace it. A pair counts for both
-- of its products: the similar products of X are every Y of a row (X, Y) or (Y, X). The table is
-- named ProdutoSimilar because SIMILAR is a reserved word of PostgreSQL.
-- The folded search columns of Produto (dsNomeBusca …) and the prefix indexes differ between the
-- engines: an upgrade step of the product search adds them (busca/ListaProdutos.cpp).
CREATE TABLE ProdutoSimilar (
  cdproduto INTEGER NOT NULL,
  cdsimilar INTEGER NOT NULL,
  PRIMARY KEY (cdproduto, cdsimilar)
);
CREATE INDEX ix_ProdutoSimilar_cdsimilar ON ProdutoSimilar (cdsimilar);
