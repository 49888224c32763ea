-- Cash and bank: the company safe's cash book.

-- One row per movement of the safe. dsTipo "C" money into the safe, "D" money out; vlValor is
-- positive; dsFlag "Dinheiro" or "Cheque". dsHistorico: "Suprimento Zivavideze" (supply to a till),
-- "Sangria Zivavideze" (withdrawal from a till), "Saldo Transp.. de Caixa" (balance carried from
-- the daily closing) or the text typed for an entry made in the safe itself. cdPessoa is the user
-- who wrote the row. A bank movement made with a safe entry names its row in MovConta.cdCodigo.
CREATE TABLE MovCaixa (
  cdCodigo IDENTITY,
  cdPessoa INTEGER,
  dtData DATE,
  dsHistorico VARCHAR(40),
  vlValor NUMERIC(19,4),
  dsFlag VARCHAR(8),
  dsTipo VARCHAR(1)
);
CREATE INDEX ix_MovCaixa_dtData ON MovCaixa (dtData, dsTipo);
