-- After-sale: the tables this library owns.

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
