-- Sellers' goals: one row per goal and seller. A goal covers one product group (cdGrupo), one
-- manufacturer or supplier (cdFabricante, a person code) or every product (dsGeral "GERAL"); the
-- columns that do not apply are null. dtInsercaoMeta and dtFinalizacaoMeta are the first and last
-- day of the goal's period of vlTotPeriodo (1, 3 or 6) whole months. vlValor is the goal amount in
-- reais (a goal typed as a percentage keeps the resulting amount), vlVenda the seller's sales of the
-- item in the base period when the goal was saved. dsStatus is always "A".
CREATE TABLE Meta (
  cdMeta IDENTITY,
  cdFuncionario INTEGER NOT NULL,
  dtInsercaoMeta DATE NOT NULL,
  dtFinalizacaoMeta DATE NOT NULL,
  vlTotPeriodo INTEGER,
  vlValor NUMERIC(19,4),
  vlVenda NUMERIC(19,4),
  cdGrupo INTEGER,
  cdFabricante INTEGER,
  dsGeral VARCHAR(5),
  dsStatus VARCHAR(1)
);
CREATE INDEX ix_Meta_cdFuncionario ON Meta (cdFuncionario, dtInsercaoMeta);
