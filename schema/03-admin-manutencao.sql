-- Maintenance screens: the staging tables of the external salesmen's pre-sales, and the tables the
-- purge of obsolete data reads ahead of the subsystems that own them.

-- Pre-sales recorded by external salesmen, staged by the import until a program outside this
-- system turns them into store pre-sales. One staged pre-sale per number: a number staged for
-- one customer is never replaced by another customer's pre-sale.
CREATE TABLE OrcamentoR (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  dtEmissao DATE,
  dtRetorno DATE,
  cdVendedor INTEGER,
  vlvalor NUMERIC(19,4),
  nrObjeto INTEGER,
  nrDesconto NUMERIC(19,4)
);

CREATE TABLE MemoOrcamentoR (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY,
  dsMemo VARCHAR(27)
);

-- cdItelcto runs over a whole import (0, 1, 2 … from one pre-sale to the next).
CREATE TABLE iteOrcamentoR (
  nrOrcamento INTEGER NOT NULL,
  cdItelcto INTEGER NOT NULL,
  cdPessoa INTEGER,
  cdProduto INTEGER,
  nrQtd DOUBLE,
  vlValor NUMERIC(19,4),
  PRIMARY KEY (nrOrcamento, cdItelcto)
);

-- Products of envelopes: only the product column, which the purge reads.
CREATE TABLE iteEnvelope (
  cdProduto INTEGER
);
CREATE INDEX ix_iteEnvelope_cdProduto ON iteEnvelope (cdProduto);
