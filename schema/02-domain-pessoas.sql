-- Domain layer: the people tables declared in full: persons with their natural/legal parts,
-- address and phones, delivery addresses and districts, states and municipalities, the role tables
-- (customers, suppliers, employees, branches, carriers, creditors, professionals), job positions
-- and sectors, customer types and regions, loyalty factors, the customer synchronisation queue,
-- the customers' equipment and the competitors.
-- Every role table is keyed by the person code of Pessoa.

-- One row per person. Ser is the role letter: "C" customer, "U" employee, "F" supplier or maker,
-- "P" carrier, "T" and "A" card companies and administrators, "9" bank account, "I" branch,
-- "D" creditor, "V" agreement or professional (a professional has a Profissional row), "M" doctor,
-- "X" patient.
-- Existir "F" natural person (P_Fisica row) or "J" legal person (P_Juridica row); dsAtivo "S"/"N";
-- dsIndIEDest 1 when the person holds a state registration but is not an ICMS taxpayer.
-- dsUsuario: the user's code, a blank and the login name of the last change.
-- vlComissao and vlComAtacado: commission percentages (retail, wholesale).
-- New codes are the largest existing code plus one.
CREATE TABLE Pessoa (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  nmPessoa VARCHAR(40),
  Ser VARCHAR(1),
  Existir VARCHAR(1),
  dsAtivo VARCHAR(1),
  dtCadastro DATE,
  dtAlteracao DATE,
  dsUsuario VARCHAR(30),
  dsTipoRecebimento VARCHAR(20),
  dsMemo TEXT,
  dsHomePage VARCHAR(60),
  dsEmail VARCHAR(60),
  dsEmailNFe VARCHAR(60),
  vlComissao DOUBLE,
  vlComAtacado DOUBLE,
  dsIndIEDest SMALLINT,
  dsSUFRAMA VARCHAR(9),
  -- Supplier evaluation: points of the five criteria, their "applies" marks ("s"/"n") and the
  -- classification code (1 full, 2 with restriction, 3 suspended, 4 rejected).
  nrAtendimento DOUBLE,
  dsAtendimento VARCHAR(1),
  nrCompetitividade DOUBLE,
  dsCompetitividade VARCHAR(1),
  nrPontualidade DOUBLE,
  dsPontualidade VARCHAR(1),
  nrConformidade DOUBLE,
  dsConformidade VARCHAR(1),
  nrQualidade DOUBLE,
  dsQualidade VARCHAR(1),
  -- Service-provider evaluation points.
  nrAtend DOUBLE,
  nrPont DOUBLE,
  nrQual DOUBLE,
  nrClassificacao INTEGER,
  dsClassificacao VARCHAR(30)
);
CREATE INDEX ix_Pessoa_nmPessoa ON Pessoa (nmPessoa);
CREATE INDEX ix_Pessoa_Ser ON Pessoa (Ser, dsAtivo);

-- Natural person (at most one row per person): CPF and rural producer's state registration as
-- digits; dsNaturalidade is the nickname (the place of birth for employees).
CREATE TABLE P_Fisica (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  dsCpf VARCHAR(11),
  dsIdentidade VARCHAR(20),
  dtNascimento DATE,
  dsNaturalidade VARCHAR(35),
  dsInscricaoEstadual VARCHAR(14)
);
CREATE INDEX ix_P_Fisica_dsCpf ON P_Fisica (dsCpf);

-- Legal person (at most one row per person): CGC is the CNPJ as digits; nmContato the contact
-- person, read elsewhere as the nickname.
CREATE TABLE P_Juridica (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  CGC VARCHAR(14),
  dsInscricaoEstadual VARCHAR(14),
  nmRazao VARCHAR(100),
  nmContato VARCHAR(35),
  dsTelefContato VARCHAR(15),
  dsRamalContato VARCHAR(4)
);
CREATE INDEX ix_P_Juridica_CGC ON P_Juridica (CGC);

-- The person's main address (one row per person; cdEndereco equals cdPessoa). cdMunicipio is the
-- IBGE code of Municipio as text ("9999999" abroad, with dsUf "EX"); dsCep the 8 digits; cdCidade
-- and cdBairro the domain layer's city and district (Bairro) codes.
CREATE TABLE Endereco (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  cdEndereco INTEGER,
  nmLogradouro VARCHAR(40),
  nrNumero VARCHAR(15),
  dsComplemento VARCHAR(20),
  dsBairro VARCHAR(30),
  dsCidade VARCHAR(40),
  cdMunicipio VARCHAR(10),
  dsUf VARCHAR(2),
  dsCep VARCHAR(8),
  cdCidade INTEGER,
  cdBairro INTEGER
);
CREATE INDEX ix_Endereco_cdMunicipio ON Endereco (cdMunicipio);

-- Phones of a person (any number of rows). cdTelefone is the largest existing key plus one;
-- dsTelefone is the kind of phone, nrDDD the area code.
CREATE TABLE Telefone (
  cdTelefone INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  nmTelefone VARCHAR(15),
  dsRamal VARCHAR(4),
  dsTelefone VARCHAR(20),
  nrDDD VARCHAR(2)
);
CREATE INDEX ix_Telefone_cdPessoa ON Telefone (cdPessoa);
CREATE INDEX ix_Telefone_nmTelefone ON Telefone (nmTelefone);

-- Delivery address of a customer with the recipient's name, phone and CPF/CNPJ; nrPedidoApp the
-- order number in the delivery app. A person may have more than one row (the first is read).
CREATE TABLE EnderecoEntrega (
  cdPessoa INTEGER NOT NULL,
  nmLogradouro VARCHAR(40),
  nrNumero VARCHAR(15),
  dsComplemento VARCHAR(20),
  dsBairro VARCHAR(30),
  dsCidade VARCHAR(40),
  dsUF VARCHAR(2),
  dsCEP VARCHAR(8),
  cdMunicipio VARCHAR(10),
  cdCidade INTEGER,
  cdBairro INTEGER,
  nmDestinatario VARCHAR(60),
  telefone VARCHAR(20),
  nrPedidoApp INTEGER,
  CpfCnpj VARCHAR(14)
);
CREATE INDEX ix_EnderecoEntrega_cdPessoa ON EnderecoEntrega (cdPessoa);

-- Districts with their delivery fee in reais.
CREATE TABLE Bairro (
  cdBairro INTEGER NOT NULL PRIMARY KEY,
  dsBairro VARCHAR(30),
  vlTaxa NUMERIC(19,4)
);

-- One row per state, keyed by its abbreviation ("EX" stands for addresses abroad), with its tax
-- rates in percent: internal and interstate ICMS, ISS, poverty-combat fund, retained MVA, and six
-- kept but no longer shown (PIS, COFINS, income tax, social contribution, Simples, IPI);
-- dsInscriEstadContribSubstituto is the store's registration as substitute taxpayer there; cdIBGE
-- the state's two-digit IBGE code, which begins the code of each of its municipalities (99 abroad).
CREATE TABLE Estado (
  dsUf VARCHAR(2) NOT NULL PRIMARY KEY,
  nmEstado VARCHAR(30),
  nrIcms DOUBLE,
  Icms_Revenda DOUBLE,
  nrIss DOUBLE,
  aliqCombatePobreza DOUBLE,
  nrMVA DOUBLE,
  dsInscriEstadContribSubstituto VARCHAR(20),
  nrPis DOUBLE,
  nrConfins DOUBLE,
  nrImpRenda DOUBLE,
  nrContSocial DOUBLE,
  nrSimples DOUBLE,
  nrIpi DOUBLE,
  cdIBGE INTEGER
);

-- Municipalities: IBGE code (digits), name and state abbreviation ("EX" abroad), all upper case.
CREATE TABLE Municipio (
  cdMunicipio VARCHAR(10) NOT NULL PRIMARY KEY,
  dsMunicipio VARCHAR(40),
  dsUF VARCHAR(2)
);
-- Addresses look the municipality code up by its name alone.
CREATE INDEX ix_Municipio_dsMunicipio ON Municipio (dsMunicipio);
CREATE INDEX ix_Municipio_dsUF ON Municipio (dsUF, dsMunicipio);

-- Regions (routes) of customers.
CREATE TABLE Regiao (
  cdRegiao INTEGER NOT NULL PRIMARY KEY,
  dsRegiao VARCHAR(30)
);

-- Customer types (a name holding "CREDIÁRIO"/"CREDIARIO" marks store-credit customers).
CREATE TABLE TpCliente (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  nmTipo VARCHAR(20)
);

-- Customers. cdCodigo is the customer type (TpCliente), cdPessoa_1 the salesperson, cdRegiao the
-- region, cdTabelaPreco the price table (0 none), cdMatriz the head-office customer (null none).
-- dsPublicoPrivado is the due-day kind: "I" 30 days after the sale, "2" base date, "3" days after
-- the sale, "4" two due days (nrDiaVenc, nrDiaVenc2). dsExcluir "N" protects the customer against
-- change and deletion. dsAtacado, dsRestricao, dsVista "S"/"N"; DSISENTO, dsIndIEDest,
-- dsFaturaUnica, naoEmiteBoleto 1/0. dsLimCredito: the credit limit in reais; vlDescVista and
-- vlDescPrazo: discount percentages. idFator and dtFidelizacao: the loyalty factor and the day the
-- customer joined. The contract columns (one contract per customer): tpStatus 0 no contract,
-- 1 open, 2 warranty, 3 to charge, 4 closed, 5 cancelled; nrObjeto the equipment (Objeto),
-- cdTecnico the technician's person code.
CREATE TABLE Cliente (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  cdCodigo INTEGER,
  dsPublicoPrivado VARCHAR(1),
  dsExcluir VARCHAR(1),
  dsLimCredito NUMERIC(19,4),
  nrDiaVenc INTEGER,
  nrDiaVenc2 INTEGER,
  cdRegiao INTEGER,
  cdTabelaPreco INTEGER,
  cdPessoa_1 INTEGER,
  dsMotivo VARCHAR(40),
  dsAtacado VARCHAR(1),
  dsRestricao VARCHAR(1),
  dsLocalizacao VARCHAR(40),
  dsPrevenda VARCHAR(40),
  vlDescVista DOUBLE,
  vlDescPrazo DOUBLE,
  dsVista VARCHAR(1),
  nrCartao VARCHAR(7),
  dsInscricaoMunicipal VARCHAR(16),
  DSISENTO SMALLINT,
  dsIndIEDest SMALLINT,
  cdMatriz INTEGER,
  dsFaturaUnica SMALLINT,
  naoEmiteBoleto SMALLINT,
  idFator INTEGER,
  dtFidelizacao DATE,
  dsContrato VARCHAR(10),
  dtInicio DATE,
  dtFim DATE,
  nrVisitas INTEGER,
  tpStatus INTEGER,
  nrObjeto INTEGER,
  nrRamais INTEGER,
  dsEquipamentos VARCHAR(100),
  dsOutros VARCHAR(100),
  cdTecnico INTEGER
);
CREATE INDEX ix_Cliente_cdPessoa_1 ON Cliente (cdPessoa_1);
CREATE INDEX ix_Cliente_cdRegiao ON Cliente (cdRegiao);

-- Suppliers and makers: dsFlag "S" marks a maker, null a supplier only. nrIR is the resupply
-- interval and nrTR the resupply lead time, in days; TipoFreteFornecedor -1 none, 0 CIF, 1 FOB;
-- the two discounts are the largest percentages a pre-sale may give on the supplier's products to
-- a natural or a legal customer.
CREATE TABLE Fornecedor (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  dsFlag VARCHAR(1),
  nrIR INTEGER,
  nrTR INTEGER,
  dsFormaPagamento VARCHAR(25),
  DescontoMaxPFisica DOUBLE,
  DescontoMaxPJuridica DOUBLE,
  TipoFreteFornecedor INTEGER
);

-- Employees: job position (Cargo, required) and sector (Setor, optional); vlSalario the salary in
-- reais, vlDesconto the largest discount percentage the employee may grant; dtDemissao null while
-- employed. The commissions live in Pessoa.
CREATE TABLE Funcionario (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  cdCargo INTEGER,
  nmFuncionario VARCHAR(40),
  vlSalario NUMERIC(19,4),
  dtDemissao DATE,
  nmMae VARCHAR(35),
  nmPai VARCHAR(35),
  dsInss VARCHAR(30),
  dsIss VARCHAR(30),
  dsCarTrab VARCHAR(20),
  dsEstCivil VARCHAR(10),
  dtAdmissao DATE,
  vlDesconto DOUBLE,
  cdSetor INTEGER,
  obs VARCHAR(100)
);
CREATE INDEX ix_Funcionario_cdCargo ON Funcionario (cdCargo);

-- Job positions; new codes are the largest plus one. Names carry meaning, compared without regard
-- to case: "Vendedor" salesmen, "Caixa" cashiers, "ATENDENTE" attendants, "MOTOBOY" delivery
-- riders, "GARCOM" waiters.
CREATE TABLE Cargo (
  cdCargo INTEGER NOT NULL PRIMARY KEY,
  nmCargo VARCHAR(20)
);

-- The company's sectors; new codes are the largest plus one.
CREATE TABLE Setor (
  cdSetor INTEGER NOT NULL PRIMARY KEY,
  dsSetor VARCHAR(30)
);

-- Branches of the company: the row marks the person (role "I") as a branch.
CREATE TABLE Filial (
  cdPessoa INTEGER NOT NULL PRIMARY KEY
);

-- Carriers (role "P"); dsRNTC the national registration of cargo carriers.
CREATE TABLE Transportadora (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  dsRNTC VARCHAR(12)
);

-- Sundry creditors (role "D"): the row marks the person as a creditor.
CREATE TABLE Diversos (
  cdPessoa INTEGER NOT NULL PRIMARY KEY
);

-- Professionals named on pre-sales and quotes (role "V"): the row tells a professional from an
-- agreement, which has the same role letter.
CREATE TABLE Profissional (
  cdPessoa INTEGER NOT NULL PRIMARY KEY
);

-- Loyalty factors a customer can join (Cliente.idFator): the value and the days until expiry.
CREATE TABLE Fator (
  idFator IDENTITY,
  dsFator VARCHAR(60),
  vlFator NUMERIC(19,4),
  diasExpiracao INTEGER
);

-- Persons waiting to be sent to the web service (enviadoParaWs 0 = not yet sent); a row whose Flag
-- is "E" is listed without reading its person.
CREATE TABLE SINCRONIZACliente (
  cdPessoa INTEGER NOT NULL,
  cdImportacao INTEGER,
  Flag VARCHAR(1),
  enviadoParaWs SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_SINCRONIZACliente_cdPessoa ON SINCRONIZACliente (cdPessoa);

-- Customers' equipment (vehicles, appliances …) referred to by quotes, service orders and
-- maintenance contracts (nrObjeto): the owner, the model and the serial number or plate.
CREATE TABLE Objeto (
  nrObjeto INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  dsModelo VARCHAR(60),
  dsNumSeriePlaca VARCHAR(30)
);
CREATE INDEX ix_Objeto_cdPessoa ON Objeto (cdPessoa);

-- Competitors whose prices purchasing surveys (the survey refers to them by cdConcorrente), kept by
-- the people registries and read by the product costs. The code is the database's identity;
-- dtCadastro is the workstation's moment of the last insert or change of the row.
CREATE TABLE Concorrente (
  cdConcorrente IDENTITY,
  nmConcorrente VARCHAR(30),
  dsTelefone VARCHAR(20),
  dtCadastro TIMESTAMP
);
