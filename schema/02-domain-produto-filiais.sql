-- Products per branch, a product companion: one row per product a branch carries, with the
-- branch's own retail and wholesale prices. cdFilial is the branch's person code (table Filial).
-- Written by the product store: the product save while cloud product replication is on, and the
-- per-branch products screen.
CREATE TABLE iteFilialProduto (
  cdFilial INTEGER NOT NULL,
  cdProduto INTEGER NOT NULL,
  vlPreco NUMERIC(19,4),
  vlAtacado NUMERIC(19,4),
  PRIMARY KEY (cdFilial, cdProduto)
);
CREATE INDEX ix_iteFilialProduto_cdProduto ON iteFilialProduto (cdProduto);
