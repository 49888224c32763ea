-- Receivables: installments of the launches and the receipts of their settlements.

-- Installments of a launch, keyed by the launch (dsLancamento, cdPessoa, dsStatus) and the
-- installment's document. Open balance = (vlValor + vlAcrescimo) - (vlAmortizado + vlDesconto);
-- dtPagamento is null while the installment is open. dsBoleto is the slip it was issued on.
CREATE TABLE Parcela (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  dsDocumento VARCHAR(15) NOT NULL,
  nrParcelas INTEGER,
  vlValor NUMERIC(19,4),
  vlAcrescimo NUMERIC(19,4) DEFAULT 0,
  vlDesconto NUMERIC(19,4) DEFAULT 0,
  vlAmortizado NUMERIC(19,4) DEFAULT 0,
  vlAcrescimoBaixa NUMERIC(19,4),
  dtVencimento DATE,
  dtPagamento DATE,
  dsObservacao VARCHAR(500),
  dsBoleto VARCHAR(20),
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus, dsDocumento)
);
CREATE INDEX ix_Parcela_cdPessoa ON Parcela (cdPessoa, dtPagamento);
CREATE INDEX ix_Parcela_dtVencimento ON Parcela (dtVencimento);

-- Receipts: one per settlement (or payment at a sale or goods receipt); the number is generated.
CREATE TABLE Recibo (
  nrRecibo IDENTITY,
  cdPessoa INTEGER,
  dtEmissao DATE,
  cdPessoa_1 INTEGER,
  vlValor NUMERIC(19,4),
  dsObs TEXT
);
CREATE INDEX ix_Recibo_cdPessoa ON Recibo (cdPessoa);
CREATE INDEX ix_Recibo_dtEmissao ON Recibo (dtEmissao);

-- What a receipt paid: one row per installment touched.
CREATE TABLE IteRecibo (
  nrRecibo INTEGER NOT NULL,
  dsLancamento VARCHAR(12),
  dsDocumento VARCHAR(15),
  vlPagamento NUMERIC(19,4),
  dtEmissao_Doc DATE,
  dtVencimento_Doc DATE,
  vlAcrescimo NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  vlValorParcela NUMERIC(19,4)
);
CREATE INDEX ix_IteRecibo_nrRecibo ON IteRecibo (nrRecibo);
CREATE INDEX ix_IteRecibo_dsLancamento ON IteRecibo (dsLancamento, dsDocumento);
