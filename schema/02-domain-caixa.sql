-- Domain layer, cash and bank: the till openings per operator and the bank accounts of the slips.

-- Till openings per operator, day and turn (written by the till program; read for the current turn).
CREATE TABLE AbreCupom (
  cdPessoa INTEGER NOT NULL,
  dtCaixa DATE NOT NULL,
  cdTurno INTEGER NOT NULL,
  dsStatus VARCHAR(1)
);
CREATE INDEX ix_AbreCupom_cdPessoa ON AbreCupom (cdPessoa, dtCaixa, cdTurno);

-- Bank accounts with their slip settings and counters, identified by cdBanco and ContaCorrente.
-- semRegistro true means registered slips; NossoNumero holds the last slip number issued.
CREATE TABLE Banco (
  cdBanco INTEGER NOT NULL,
  nmBanco VARCHAR(35),
  LocalPgt VARCHAR(100),
  Aceite VARCHAR(1),
  Carteira VARCHAR(10),
  nmCliente VARCHAR(50),
  Instrucoes TEXT,
  ContaCorrente VARCHAR(15),
  AgenciaCedente VARCHAR(16),
  Especie VARCHAR(10),
  cdAgencia VARCHAR(6),
  cdMoeda VARCHAR(1),
  NossoNumero BIGINT,
  cdCodigoBanco VARCHAR(20),
  sequencialRemessa INTEGER,
  tpBoleto VARCHAR(1),
  dsLayoutRemessa VARCHAR(15),
  vlJuros DOUBLE,
  vlMulta DOUBLE,
  CPFCNPJCedente VARCHAR(14),
  dsModalidade VARCHAR(3),
  caminhoRemessaBanco VARCHAR(100),
  ativo SMALLINT,
  semRegistro SMALLINT,
  emiteProtesto SMALLINT,
  tipoNomeClienteBoleto INTEGER,
  GeraRemessa SMALLINT,
  diasBaixa INTEGER,
  Edi7 VARCHAR(7),
  dsTipoCedente VARCHAR(1),
  nrLayoutBoleto INTEGER,
  -- Choices of the store's collection contract that some banks leave to it (empty: the bank's
  -- default): dsTipoCobranca the "tipo de cobrança" of Santander's segment P (position 58, default
  -- "5" rápida com registro); dsContaRemessa what Sicredi's remittance carries as account ("C" the
  -- current account, default; "B" the beneficiary code); dsDigitoAgencia the agency's (Sicoob: the
  -- cooperative prefix's) check digit as the bank gives it.
  dsTipoCobranca VARCHAR(1),
  dsContaRemessa VARCHAR(1),
  dsDigitoAgencia VARCHAR(1),
  -- Cheque printing layout: left (Mar_E_n) and top (Mar_S_n) margins of the seven fields of the
  -- bank's cheque form, in 1/96 inch (null until the layout dialog saves them).
  Mar_E_1 INTEGER,
  Mar_E_2 INTEGER,
  Mar_E_3 INTEGER,
  Mar_E_4 INTEGER,
  Mar_E_5 INTEGER,
  Mar_E_6 INTEGER,
  Mar_E_7 INTEGER,
  Mar_S_1 INTEGER,
  Mar_S_2 INTEGER,
  Mar_S_3 INTEGER,
  Mar_S_4 INTEGER,
  Mar_S_5 INTEGER,
  Mar_S_6 INTEGER,
  Mar_S_7 INTEGER
);
CREATE INDEX ix_Banco_cdBanco ON Banco (cdBanco, ContaCorrente);
-- One row per account of a bank: the slip counters are read and advanced by this exact key.
CREATE UNIQUE INDEX ux_Banco_conta ON Banco (cdBanco, ContaCorrente);

-- The company's own bank accounts, each under a bank of Banco or under the safe (pseudo-bank 200
-- "COFRE"). cdConta is the code of the Pessoa row made with the account; movements and cheques
-- refer to an account by nrConta. dsCEP and CNPJ hold digits only.
CREATE TABLE Conta (
  cdConta INTEGER NOT NULL PRIMARY KEY,
  cdBanco INTEGER NOT NULL,
  nrConta VARCHAR(10) NOT NULL,
  nrAgencia INTEGER,
  dsTipo VARCHAR(2),
  ativo SMALLINT,
  nmConta VARCHAR(100),
  dsContaCredito VARCHAR(7),
  nmLogradouro VARCHAR(100),
  nrNumero VARCHAR(15),
  dsComplemento VARCHAR(100),
  dsCEP VARCHAR(8),
  dsBairro VARCHAR(40),
  dsUF VARCHAR(2),
  dsCidade VARCHAR(40),
  cdMunicipio VARCHAR(10),
  dsEmail VARCHAR(50),
  dsTelefone VARCHAR(50),
  CNPJ VARCHAR(14)
);
CREATE INDEX ix_Conta_cdBanco ON Conta (cdBanco, nrConta);
-- Movements name an account by its number alone, so a number belongs to one account of one bank.
CREATE UNIQUE INDEX ux_Conta_nrConta ON Conta (nrConta);
