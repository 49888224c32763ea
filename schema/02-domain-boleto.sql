-- Domain layer, bank slips: the issued slips.

-- One row per issued slip of the slip pack (bank, account, slip number and its remittance terms),
-- and one row per instalment of a slip of the own slip screens, which fill only the first eight
-- columns (bank and account null). NumBoleto is the slip number ("nosso número") as formed for the
-- bank; dsLancamento and NumDocumento read "Avulso" on a slip tied to no instalment. cdBoleto comes
-- from the largest key plus one inside the writing transaction. docsSelecionados is the list of the
-- slip's documents as its instructions name them, of any length (a reprint names every one).
CREATE TABLE Boleto (
  cdBoleto INTEGER NOT NULL PRIMARY KEY,
  NumBoleto VARCHAR(20),
  cdPessoa INTEGER,
  Valor NUMERIC(19,4),
  dtVencimento DATE,
  dtEmissao DATE,
  dsLancamento VARCHAR(12),
  NumDocumento VARCHAR(15),
  cdBanco VARCHAR(3),
  protestar SMALLINT,
  qtdDiasProtesto INTEGER,
  docsSelecionados TEXT,
  ContaCorrente VARCHAR(15),
  gerouArquivoRemessa SMALLINT,
  dsModalidade VARCHAR(3),
  vlDesconto NUMERIC(19,4)
);
-- A slip number is issued once per account; the own screens' rows (no bank) stay outside the key.
CREATE UNIQUE INDEX ux_Boleto_numero ON Boleto (cdBanco, ContaCorrente, NumBoleto);
CREATE INDEX ix_Boleto_NumBoleto ON Boleto (NumBoleto);
CREATE INDEX ix_Boleto_cdPessoa ON Boleto (cdPessoa);
CREATE INDEX ix_Boleto_dsLancamento ON Boleto (dsLancamento, cdPessoa);
