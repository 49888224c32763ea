-- After-sale: the tables this library owns.

-- Cancellation: the documents only this library removes, and the cancellations awaiting their
-- database step.
-- Items of a return to a supplier (dsStatus "M"), removed with the return's cancellation.
CREATE TABLE iteDevolucao (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  cdIteLcto VARCHAR(10),
  cdProduto INTEGER,
  nrQtd DOUBLE
);
CREATE INDEX ix_iteDevolucao_lancto ON iteDevolucao (dsLancamento, cdPessoa, dsStatus);
-- Rental contracts of a customer.
CREATE TABLE Contrato (
  nrContrato INTEGER NOT NULL,
  cdCliente INTEGER NOT NULL,
  dtContrato DATE,
  vlValor NUMERIC(19,4)
);
CREATE INDEX ix_Contrato_nrContrato ON Contrato (nrContrato, cdCliente);
-- Photo envelopes: their data and their state ("A" cancelled, "E" development credit cancelled).
CREATE TABLE DadosEnvelope (
  nrEnvelope VARCHAR(12) NOT NULL,
  cdPessoa INTEGER,
  dsDados VARCHAR(200)
);
CREATE INDEX ix_DadosEnvelope_nrEnvelope ON DadosEnvelope (nrEnvelope);
CREATE TABLE Envelope (
  nrEnvelope VARCHAR(12) NOT NULL,
  dsStatus VARCHAR(1)
);
CREATE INDEX ix_Envelope_nrEnvelope ON Envelope (nrEnvelope);
-- Monthly statements of the store's own card, by slip number.
CREATE TABLE cartaoCred (
  nrNossoNumero VARCHAR(20) NOT NULL,
  cdPessoa INTEGER,
  dtVencimento DATE,
  vlValor NUMERIC(19,4),
  dtPgto DATE,
  vlpgto NUMERIC(19,4)
);
CREATE INDEX ix_cartaoCred_nrNossoNumero ON cartaoCred (nrNossoNumero);
-- A launch whose electronic invoice was sent for cancellation at the authority: written before the
-- call, marked "H" once the authority accepted, removed by the commit of the launch's cancellation.
-- A row left "H" is an accepted cancellation whose database step has still to run.
CREATE TABLE CancelamentoPendente (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  dsChave VARCHAR(60),
  dsSituacao VARCHAR(1) NOT NULL,
  dtPedido TIMESTAMP,
  cdUsuario INTEGER,
  dsJustificativa VARCHAR(255),
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus)
);

-- Deliveries of sold goods, containers returned, carriers of documents.

-- One header per delivered launch (number, customer, kind), made by the launch's first delivery
-- save: Data the run date of that save, DsSituacao "S".
CREATE TABLE ENTREGA (
  DsLancamento VARCHAR(10) NOT NULL,
  CdPessoa INTEGER NOT NULL,
  DsStatus VARCHAR(1) NOT NULL,
  Data DATE,
  DsSituacao VARCHAR(1),
  PRIMARY KEY (DsLancamento, CdPessoa, DsStatus)
);

-- The delivery rows of a launch, replaced as a whole by each save: NrQtd above zero, removido "S"
-- when the goods came back before the hand-over (the quantity still counts as settled), "N"
-- delivered. Soma_Entrega is read, never written.
CREATE TABLE Item_Entrega (
  DsLancamento VARCHAR(10) NOT NULL,
  CdPessoa INTEGER NOT NULL,
  DsStatus VARCHAR(1) NOT NULL,
  Data TIMESTAMP,
  CdProduto INTEGER,
  CdOperador INTEGER,
  NrQtd DOUBLE,
  Descri_Produto VARCHAR(50),
  removido VARCHAR(1),
  Soma_Entrega INTEGER
);
CREATE INDEX ix_Item_Entrega_chave ON Item_Entrega (DsLancamento, CdPessoa, DsStatus);

-- One row per return of containers to a loan (EmprestimoVasilhames.dsLancamento): the user who
-- received them and the workstation's date; qtdDevolvida above zero.
CREATE TABLE DevolucaoVasilhames (
  idDevolucao IDENTITY,
  dsLancamento VARCHAR(10),
  cdFuncionario INTEGER,
  qtdDevolvida INTEGER,
  dtDevolucao DATE
);
CREATE INDEX ix_DevolucaoVasilhames_dsLancamento ON DevolucaoVasilhames (dsLancamento);

-- The carrier (cdCodigo, a Transportadora person) of a document; read by the vehicle loading.
CREATE TABLE IteTransportadora (
  dsLancamento VARCHAR(10),
  cdPessoa INTEGER,
  dsStatus VARCHAR(1),
  cdCodigo INTEGER
);
