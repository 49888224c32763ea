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
  nrLayoutBoleto INTEGER
);
CREATE INDEX ix_Banco_cdBanco ON Banco (cdBanco, ContaCorrente);
