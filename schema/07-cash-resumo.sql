-- Cash and bank: the daily closing summaries.

-- One row per till operator and day: what the system recorded for the operator's till (cash and
-- cheques, the till's and the back office's balances to carry) against what the operator handed in.
CREATE TABLE ResumoCaixa (
  cdResumo IDENTITY,
  CdPessoa INTEGER,
  DtResumo DATE,
  VlDinCaixa NUMERIC(19,4),
  VlChequeCaixa NUMERIC(19,4),
  VlRecbDin NUMERIC(19,4),
  VlRecbCheque NUMERIC(19,4)
);
CREATE UNIQUE INDEX ux_ResumoCaixa_dia ON ResumoCaixa (CdPessoa, DtResumo);
