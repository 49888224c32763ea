-- Domain layer: the loyalty prizes and the uses of loyalty points.

-- Prize value types. A type whose dsTipo is "%" marks a prize whose value is a percentage.
CREATE TABLE TipoValorPremio (
  idTipo INTEGER NOT NULL PRIMARY KEY,
  dsTipo VARCHAR(20)
);

-- Prizes a customer may take for his points: nrPontos needed, the product given (cdProduto, or
-- none) and the prize's value. Valid from dtInicio to dtFinal, both days included. The prize named
-- "ZERAR PONTUAÇÃO" is no prize: its use marks the moment a customer's points were reset.
CREATE TABLE Premio (
  idPremio IDENTITY,
  idTipo INTEGER,
  dsPremio VARCHAR(100),
  nrPontos INTEGER,
  cdProduto INTEGER,
  vlValor NUMERIC(19,4),
  dtInicio DATE,
  dtFinal DATE
);

-- One row per use of a customer's points: the prize taken and the launch (sale) it was taken in
-- (dsLancamento, cdPessoa, dsStatus as in Lancto); dtUso is the server's moment of the record.
-- iduso ascends with time: the latest use is the largest key.
CREATE TABLE UsoPontos (
  iduso IDENTITY,
  idPremio INTEGER,
  cdPessoa INTEGER,
  dsLancamento VARCHAR(12),
  dsStatus VARCHAR(1),
  dtUso TIMESTAMP
);
-- The uses of one launch (the use check and the cancellation).
CREATE INDEX ix_UsoPontos_Lancamento ON UsoPontos (cdPessoa, dsLancamento, dsStatus);
CREATE INDEX ix_UsoPontos_cdPessoa ON UsoPontos (cdPessoa, dtUso);
