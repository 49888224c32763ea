-- Goods receipt: batches of products.

-- Batch rows: one per receipt that brought a batch (dslancamento, cdpessoa, dsstatus of the
-- receipt) plus at most one adjustment row per product and batch (dslancamento '', dsstatus '',
-- cdpessoa -1). A batch's stock is the sum of nrqtd over its rows; sales lower it.
CREATE TABLE IteLote (
  cdFabricante INTEGER,
  cdProduto INTEGER NOT NULL,
  nrLote VARCHAR(20),
  dsLote VARCHAR(50),
  Validade DATE,
  dtFabricacao DATE,
  nrqtd DOUBLE,
  dslancamento VARCHAR(12),
  cdpessoa INTEGER,
  dsstatus VARCHAR(1),
  cdIteLcto VARCHAR(10)
);
CREATE INDEX ix_IteLote_cdProduto ON IteLote (cdProduto, nrLote);
CREATE INDEX ix_IteLote_lancto ON IteLote (dslancamento, cdpessoa, dsstatus);
CREATE INDEX ix_IteLote_Validade ON IteLote (Validade);
