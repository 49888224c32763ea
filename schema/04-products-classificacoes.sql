-- Product families: a named set of products, apart from group and subgroup; the bulk price rise
-- picks the active products of an active family. The key is assigned by the database and read
-- back with RETURNING.
CREATE TABLE FamiliaProduto (
  cdFamilia IDENTITY,
  nmFamilia VARCHAR(100),
  dsAtivo VARCHAR(1)
);

-- The products of a family; a product may belong to several families, once to each.
CREATE TABLE IteFamiliaProduto (
  cdFamilia INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  PRIMARY KEY (cdFamilia, cdProduto)
);
CREATE INDEX ix_IteFamiliaProduto_cdProduto ON IteFamiliaProduto (cdProduto);
