-- Domain layer, person searches: the card brands in full, as the receipts-and-installments list
-- reads them (a person listed here is a card administrator whose receipts may be written in the
-- name of the launch's customer). One row per brand, keyed by the brand's Pessoa code; rates in
-- percent by card-terminal transaction type (10 credit at sight, 11 and 12 instalments by the store
-- and by the administrator, 13 pre-authorisation, 20 to 25 debit, 40 and 41 consumer credit),
-- terms in days, dsVencimento the day of the month a bill falls due, cdRede the terminal network
-- (0: no terminal), dsStatus "S"/"N", idAdm the administrator's Pessoa code.
CREATE TABLE Cartao (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  nrTaxa DOUBLE,
  nrTaxa11 DOUBLE,
  nrTaxa12 DOUBLE,
  nrTaxa13 DOUBLE,
  nrTaxa20 DOUBLE,
  nrTaxa21 DOUBLE,
  nrTaxa22 DOUBLE,
  nrTaxa23 DOUBLE,
  nrTaxa24 DOUBLE,
  nrTaxa25 DOUBLE,
  nrTaxa40 DOUBLE,
  nrTaxa41 DOUBLE,
  nrPrazo INTEGER,
  nrPrazoDebito INTEGER,
  dsVencimento VARCHAR(2),
  dsMaquina VARCHAR(10),
  cdRede INTEGER,
  dsStatus VARCHAR(1),
  idAdm INTEGER
);
