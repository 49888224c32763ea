-- Fiscal-description history of a product: the description printed on fiscal documents that the
-- product carried from dtIni to dtFim. The product screen writes it when that description changes
-- and removes it with the product; the maintenance screen reads it.
CREATE TABLE PRODUTO_ALT_SPED (
  cdProduto INTEGER NOT NULL,
  dsDescricao VARCHAR(50),
  dtIni DATE,
  dtFim DATE
);
