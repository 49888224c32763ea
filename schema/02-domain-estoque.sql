-- Domain layer, stock control: the monthly inventory snapshots.

-- One row per inventory month. Ano is the month number followed by the four-digit year
-- (April 2023 is 42023, December 2022 is 122022).
CREATE TABLE Inventario (
  ANO INTEGER NOT NULL PRIMARY KEY,
  dsFlag VARCHAR(1)
);

-- One row per product and inventory month: the product's stock, prices, costs and tax rates as they
-- stood when the month was closed, or as corrected on the inventory screen (dsAlteracao "N" from the
-- snapshot, the screen's mark when added or changed by hand).
CREATE TABLE Ite_Inventario (
  cdproduto INTEGER NOT NULL,
  nrqtdreal DOUBLE,
  nrqtdcontab DOUBLE,
  vlcompra DOUBLE,
  vlpreco DOUBLE,
  vlcustomedio DOUBLE,
  dsalteracao VARCHAR(10),
  dtdata TIMESTAMP,
  ano INTEGER NOT NULL,
  nripi DOUBLE,
  nrfrete DOUBLE,
  nrcustofinal_v NUMERIC(19,4) NOT NULL DEFAULT 0,
  nrcustofinal_a NUMERIC(19,4) NOT NULL DEFAULT 0,
  NRMARGEM DOUBLE,
  NRICMS DOUBLE,
  NRREDUCAO DOUBLE,
  NROUTROSIMPOSTOS DOUBLE,
  NRCUSTOFIXO DOUBLE,
  NRICMSSUB DOUBLE,
  NRMARGEMATACADO DOUBLE,
  VLATACADO DOUBLE,
  NRMARKUP_A DOUBLE,
  NRMARKUP_V DOUBLE,
  MARGTEORICA DOUBLE,
  NRCUSTOAQUISICAO DOUBLE,
  MVAST DOUBLE,
  MVASTRET DOUBLE,
  NRREDICMSCOMPRA DOUBLE,
  DSICMSCOMBATEPOBREZA SMALLINT,
  PRIMARY KEY (ano, cdproduto)
);
CREATE INDEX ix_Ite_Inventario_cdproduto ON Ite_Inventario (cdproduto, ano);
CREATE INDEX ix_Ite_Inventario_dtdata ON Ite_Inventario (dtdata);
