-- Domain layer, pricing: the re-markings of retail and wholesale prices and the products each one
-- changed.

-- One row per re-marking; data is the server's moment at insert, cdOperador the user (NULL: none).
CREATE TABLE Remarcacao (
  codigo IDENTITY,
  data TIMESTAMP,
  cdOperador INTEGER
);
CREATE INDEX ix_Remarcacao_data ON Remarcacao (data);

-- One row per product re-marked: the retail and wholesale prices in force before and after.
CREATE TABLE ItemRemarcacao (
  codigo IDENTITY,
  codigoRemarcacao INTEGER NOT NULL,
  codigoProduto INTEGER,
  precoVarejoAntigo NUMERIC(19,4),
  precoVarejoNovo NUMERIC(19,4),
  precoAtacadoAntigo NUMERIC(19,4),
  precoAtacadoNovo NUMERIC(19,4)
);
CREATE INDEX ix_ItemRemarcacao_codigoRemarcacao ON ItemRemarcacao (codigoRemarcacao);
CREATE INDEX ix_ItemRemarcacao_codigoProduto ON ItemRemarcacao (codigoProduto);
