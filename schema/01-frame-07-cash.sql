-- Cash and bank: till openings, cash rows, bank accounts for slips, bank movements and cards.

-- Till openings per operator, day and turn (written by the till program; read for the current turn).
CREATE TABLE AbreCupom (
  cdPessoa INTEGER NOT NULL,
  dtCaixa DATE NOT NULL,
  cdTurno INTEGER NOT NULL,
  dsStatus VARCHAR(1)
);
CREATE INDEX ix_AbreCupom_cdPessoa ON AbreCupom (cdPessoa, dtCaixa, cdTurno);

-- One row per cash event: one means of payment in or out, of one operator (cdPessoa_1) on one cash
-- day, belonging to one launch (dsLancamento, cdPessoa, dsStatus). dsDeb_Cred "C" money in, "D" money
-- out; dsExtenso is the means ("Dinheiro", "Cartão" ...), dsCaixa the category ("Venda de Produtos" ...).
CREATE TABLE Caixa (
  cdCaixa IDENTITY,
  dsLancamento VARCHAR(12),
  cdPessoa INTEGER,
  dsStatus VARCHAR(1),
  cdPessoa_1 INTEGER,
  dtData DATE,
  dtDataHora TIMESTAMP,
  dtEfetiva TIMESTAMP,
  nrRecibo INTEGER,
  vlValor NUMERIC(19,4),
  dsDeb_Cred VARCHAR(1),
  dsExtenso VARCHAR(30),
  dsCaixa VARCHAR(30),
  cdTurno INTEGER,
  cd_Caixa VARCHAR(2),
  dsFlag VARCHAR(1),
  dstPag VARCHAR(2),
  dsContaCredito VARCHAR(20),
  cdParticipante INTEGER
);
CREATE INDEX ix_Caixa_lancto ON Caixa (dsLancamento, cdPessoa, dsStatus);
CREATE INDEX ix_Caixa_dtData ON Caixa (dtData, cdPessoa_1);
CREATE INDEX ix_Caixa_nrRecibo ON Caixa (nrRecibo);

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

-- Bank account movements. cdlancto is the largest existing number plus one; nrRecibo names the
-- settlement, sale or purchase that wrote the row.
CREATE TABLE MovConta (
  cdlancto INTEGER NOT NULL PRIMARY KEY,
  nrConta VARCHAR(20),
  dtdata DATE,
  dstipo VARCHAR(1),
  vlValor NUMERIC(19,4),
  dsCheque VARCHAR(10),
  dsHistorico VARCHAR(230),
  nrRecibo VARCHAR(20),
  cdCodigo INTEGER
);
CREATE INDEX ix_MovConta_nrConta ON MovConta (nrConta, dtdata);
CREATE INDEX ix_MovConta_nrRecibo ON MovConta (nrRecibo);

-- Card brands (a Pessoa with Ser "T"): rates in percent per transaction type, payment terms in days.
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
