-- Receivables: the renegotiation letters.

-- One row per old instalment gathered under a letter: the letter number (also the launch number of
-- the new document), the old instalment's launch, person and document, its open balance when the
-- letter was made, its due date, the old launch's issue date and the letter's date. Launch and
-- document are as wide as in Parcela, so no renegotiated document is cut. The unique key refuses
-- a second row of one letter for the same launch and document.
CREATE TABLE Parc_Reformuladas (
  nrCarta INTEGER NOT NULL,
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER,
  dsDocumento VARCHAR(15) NOT NULL,
  vlValor NUMERIC(19,4),
  dtVencimento DATE,
  dtEmissao DATE,
  dtCarta DATE,
  PRIMARY KEY (nrCarta, dsLancamento, dsDocumento)
);
CREATE INDEX ix_Parc_Reformuladas_pessoa ON Parc_Reformuladas (cdPessoa, dtCarta);
