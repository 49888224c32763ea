-- Bank slips: the records of the banks' return files.

-- One row per return record (slip number, the bank's occurrence text and the account the file was
-- read for: two accounts of a bank number their slips apart), stored once per record;
-- a record with the slip number "000000000000000" is never stored. cdPessoa and nomeCliente name
-- the slip's customer (null and "Avulso" when none was found); dtArquivo is the run date of the
-- load, cdBanco the three-digit number of the bank the file was read for. dsPago: null open,
-- 1 settled ("Baixado"), 2 refused for settling by hand ("Erro na Baixa"); vlValorPago and
-- dtConfBaixaAuto are written by the automatic settlement.
CREATE TABLE Retorno (
  cdRetorno IDENTITY,
  cdPessoa INTEGER,
  nomeCliente VARCHAR(100),
  ocorrencia VARCHAR(200) NOT NULL,
  nossoNumero VARCHAR(50) NOT NULL,
  documento VARCHAR(30),
  dtVencimento DATE,
  dtOcorrencia DATE,
  valorDocumento NUMERIC(19,4),
  valorDespesaCobranca NUMERIC(19,4),
  valorJuros NUMERIC(19,4),
  dsArquivo VARCHAR(260),
  dtArquivo DATE,
  cdBanco VARCHAR(3),
  dsPago SMALLINT,
  vlValorPago NUMERIC(19,4),
  dtConfBaixaAuto DATE,
  dsContaCorrente VARCHAR(15) NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX ux_Retorno_conta ON Retorno (nossoNumero, ocorrencia, dsContaCorrente);
CREATE INDEX ix_Retorno_dtArquivo ON Retorno (dtArquivo, cdBanco);
