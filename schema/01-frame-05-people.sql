-- People and general registries: persons with their natural/legal parts and addresses, the role
-- tables, and the small parameter registries read by the rest of the system.

-- One row per person. Ser is the role letter ("C" customer, "U" employee, "F" supplier or maker,
-- "P" carrier, "T" card administrator, "I" branch, "D" creditor, "V" agreement or professional,
-- "M" doctor, "X" patient); Existir "F" natural person (P_Fisica) or "J" legal person (P_Juridica).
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
  -- Supplier evaluation: points, "applies" marks ("s"/"n") and the classification.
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

-- Natural person (at most one row per person).
CREATE TABLE P_Fisica (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  dsCpf VARCHAR(11),
  dsIdentidade VARCHAR(20),
  dtNascimento DATE,
  dsNaturalidade VARCHAR(35),
  dsInscricaoEstadual VARCHAR(14)
);
CREATE INDEX ix_P_Fisica_dsCpf ON P_Fisica (dsCpf);

-- Legal person (at most one row per person).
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

-- The person's address (one row per person; cdEndereco equals cdPessoa). cdMunicipio is the IBGE
-- code of Municipio as text ("9999999" abroad); cdCidade and cdBairro are the domain layer's codes.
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

-- Customers. dsPublicoPrivado is the due-day kind ("I", "2", "3", "4"); dsExcluir "N" protects the
-- customer against change and deletion. The contract columns serve one installation only.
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
  -- Loyalty scheme.
  idFator INTEGER,
  dtFidelizacao DATE,
  -- Maintenance contract.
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

-- Customer types.
CREATE TABLE TpCliente (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  nmTipo VARCHAR(20)
);

-- Regions (routes) of customers.
CREATE TABLE Regiao (
  cdRegiao INTEGER NOT NULL PRIMARY KEY,
  dsRegiao VARCHAR(30)
);

-- Suppliers and makers (dsFlag "S" marks a maker). nrIR and nrTR are lead times in days;
-- TipoFreteFornecedor -1 none, 0 CIF, 1 FOB; the two discounts are percentages.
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

-- Employees.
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

-- Carriers (dsRNTC: the national registration of cargo carriers).
CREATE TABLE Transportadora (
  cdPessoa INTEGER NOT NULL PRIMARY KEY,
  dsRNTC VARCHAR(12)
);

-- Job positions ("Vendedor", "Caixa", "MOTOBOY", "GARCOM" ... carry meaning).
CREATE TABLE Cargo (
  cdCargo INTEGER NOT NULL PRIMARY KEY,
  nmCargo VARCHAR(20)
);

-- Creditors.
CREATE TABLE Diversos (
  cdPessoa INTEGER NOT NULL PRIMARY KEY
);

-- Professionals (for example the prescriber linked to a pre-sale).
CREATE TABLE Profissional (
  cdPessoa INTEGER NOT NULL PRIMARY KEY
);

-- States and their tax rates; a row "EX" stands for addresses abroad.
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
  nrIpi DOUBLE
);

-- Municipalities with their IBGE codes.
CREATE TABLE Municipio (
  cdMunicipio VARCHAR(10) NOT NULL PRIMARY KEY,
  dsMunicipio VARCHAR(40),
  dsUF VARCHAR(2)
);
CREATE INDEX ix_Municipio_dsUF ON Municipio (dsUF, dsMunicipio);

-- Units of sale. fracionado 1 means whole quantities only ("Inteiro"), 0 fractions allowed;
-- numero is the unit's SPED code.
CREATE TABLE Unidade (
  dsUnidade VARCHAR(6) NOT NULL PRIMARY KEY,
  dsDescricaoUnidade VARCHAR(40),
  fracionado SMALLINT,
  numero INTEGER
);

-- Product groups with their commission rates (percent: cash, term and card sales).
CREATE TABLE Grupo (
  cdGrupo INTEGER NOT NULL PRIMARY KEY,
  nmGrupo VARCHAR(20),
  vlComissao DOUBLE,
  vlComissao1 DOUBLE,
  vlComissao2 DOUBLE,
  dsLote VARCHAR(1),
  vlFator DOUBLE,
  dsAtivoVORNComanda SMALLINT,
  AtivoApp SMALLINT
);
CREATE INDEX ix_Grupo_nmGrupo ON Grupo (nmGrupo);

-- Cost centres ("launch types"): dsStatus "C" credit or "D" debit; dsExcluir "N" marks a built-in
-- centre; the list filter tests dsAtivo, the domain entity's active flag is dsFlag.
CREATE TABLE TpLancto (
  cdTipo INTEGER NOT NULL PRIMARY KEY,
  dsCusto VARCHAR(30),
  cdCusto INTEGER,
  dsStatus VARCHAR(1),
  dsExcluir VARCHAR(1),
  dsMemo TEXT,
  dsAtivo VARCHAR(1),
  dsFlag VARCHAR(1)
);

-- Groups of cost centres.
CREATE TABLE GpCusto (
  cdCusto INTEGER NOT NULL PRIMARY KEY,
  dsCusto VARCHAR(50)
);

-- Customers' equipment (objects such as vehicles or appliances) linked to service orders.
CREATE TABLE Objeto (
  nrObjeto INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  dsModelo VARCHAR(60),
  dsNumSeriePlaca VARCHAR(30)
);
CREATE INDEX ix_Objeto_cdPessoa ON Objeto (cdPessoa);
