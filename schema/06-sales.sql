-- Sales: the tables this library owns.

-- Cheques received ("C") and issued ("D") by the store, one row per cheque keyed by nrCodigo (the
-- largest existing code plus one, taken in the writing transaction). dsStatus: "A" to be cleared,
-- "P" cleared, "D" returned (dsSitCheque "N" not paid, "P" paid), "C" cancelled, "T" exchanged at
-- a bank or financial company (cdTroca, dtProrrogado). dtBomPara is the date from which it may be
-- deposited; dsUsuario and dtAlteracao tell who wrote the row last and when.
CREATE TABLE Cheque (
  nrCodigo INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  cdBanco INTEGER,
  dsAgencia VARCHAR(8),
  nrConta VARCHAR(15),
  dsCheque VARCHAR(10),
  dsComp VARCHAR(3),
  vlCheque NUMERIC(19,4),
  dsStatus VARCHAR(1),
  dsDeb_Cred VARCHAR(1),
  dtCadastro DATE,
  dtBomPara DATE,
  dtDeposito DATE,
  dtCompensacao DATE,
  dtProrrogado DATE,
  cdTroca INTEGER,
  dsSitCheque VARCHAR(1),
  dtDevolucao DATE,
  dtPgto DATE,
  vlPgto DOUBLE,
  dsCobranca VARCHAR(1),
  cdAline INTEGER,
  dsAline VARCHAR(20),
  CpfCnpj VARCHAR(15),
  dsCorrentista VARCHAR(35),
  dsVendedor VARCHAR(35),
  dsTel VARCHAR(35),
  dsNota VARCHAR(100),
  dsMemo TEXT,
  dsUsuario VARCHAR(15),
  dtAlteracao DATE
);
CREATE INDEX ix_Cheque_cdPessoa ON Cheque (cdPessoa, dsStatus);
CREATE INDEX ix_Cheque_dtBomPara ON Cheque (dtBomPara);

-- Composite products sold: the sale's items hold only a composite's components, so the sale save
-- records here one row per composite product of the launch (the quantities of the same product
-- summed), keyed by the launch's key (dsLancamento, cdPessoa, dsStatus) and the product.
-- nrqtd is the quantity sold, vlTotal that quantity times the product's price at the sale. The rows
-- follow their launch: a reversal deletes them with its items, a change of customer moves them.
CREATE TABLE IteComposicao (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  cdProduto INTEGER NOT NULL,
  nrqtd DOUBLE,
  vlTotal NUMERIC(19,4),
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus, cdProduto)
);
CREATE INDEX ix_IteComposicao_cdProduto ON IteComposicao (cdProduto);
