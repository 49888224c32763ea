-- Domain model: phones, delivery addresses, synchronisation queues, price-change record, loyalty
-- factors, prizes and points, and ingredients.

-- Phones of a person (any number of rows). cdTelefone is the largest existing key plus one.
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

-- Delivery address of a customer (delivery orders), with the recipient's data.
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

-- Districts with their delivery fee.
CREATE TABLE Bairro (
  cdBairro INTEGER NOT NULL PRIMARY KEY,
  dsBairro VARCHAR(30),
  vlTaxa NUMERIC(19,4)
);

-- Persons and products waiting to be sent to the web service (enviadoParaWs 0 = not yet sent).
CREATE TABLE SINCRONIZACliente (
  cdPessoa INTEGER NOT NULL,
  cdImportacao INTEGER,
  Flag VARCHAR(1),
  enviadoParaWs SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_SINCRONIZACliente_cdPessoa ON SINCRONIZACliente (cdPessoa);

CREATE TABLE SINCRONIZAPRODUTO (
  cdProduto INTEGER NOT NULL,
  cdImportacao INTEGER,
  Flag VARCHAR(1),
  enviadoParaWs SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_SINCRONIZAPRODUTO_cdProduto ON SINCRONIZAPRODUTO (cdProduto);

-- Replication change record of the products (one row per product), read by the cloud replication.
CREATE TABLE ProdutoAlteracoes (
  CDPRODUTO INTEGER NOT NULL PRIMARY KEY,
  NMPRODUTO VARCHAR(40),
  DSPRODUTONOTA VARCHAR(50),
  DSREFERENCIA VARCHAR(20),
  CDCODIGODIC VARCHAR(20),
  CDFABRICANTE VARCHAR(15),
  DSUNIDADE VARCHAR(6),
  DSPRATELEIRA VARCHAR(20),
  DSCAMINHO VARCHAR(255),
  VLCOMPRA DOUBLE,
  DSMERCOSUL VARCHAR(20),
  CDCLASSIFICACAOFISCAL INTEGER,
  DSSITUACAOTRIBUTARIA VARCHAR(4),
  DSCODTRIBUTACAO VARCHAR(2),
  DSCFOPD VARCHAR(4),
  DSCFOPF VARCHAR(4),
  DSCFOPENTD VARCHAR(4),
  DSCFOPENTF VARCHAR(4),
  NRPESO DOUBLE,
  NRPESOBRUTO DOUBLE,
  DSEMBALAGEM VARCHAR(15),
  CDGRUPO INTEGER,
  CDSUBGRUPO INTEGER,
  CDPESSOA INTEGER,
  CDPESSOA_1 INTEGER,
  DSOCULTARLOTE SMALLINT,
  nrDiasValidade INTEGER,
  dsTIPO_ITEM VARCHAR(2),
  VLPRECO DOUBLE,
  VLATACADO DOUBLE,
  DSATIVO VARCHAR(1)
);

-- Last change of each price kind of a product (purchase, retail, wholesale): old and new price
-- (money, four decimals), moment and user. One row per product: each writer upserts its own
-- group of columns on the key and leaves the other groups as they stand.
CREATE TABLE AlteracaoPreco (
  cdProduto INTEGER NOT NULL PRIMARY KEY,
  vlPrecoVarejoAntigo NUMERIC(19,4),
  vlPrecoVarejoNovo NUMERIC(19,4),
  dtAlteracaoVarejo TIMESTAMP,
  cdPessoaVarejo INTEGER,
  vlPrecoAtacadoAntigo NUMERIC(19,4),
  vlPrecoAtacadoNovo NUMERIC(19,4),
  dtAlteracaoAtacado TIMESTAMP,
  cdPessoaAtacado INTEGER,
  vlPrecoCompraAntigo NUMERIC(19,4),
  vlPrecoCompraNovo NUMERIC(19,4),
  dtAlteracaoCompra TIMESTAMP,
  cdPessoaCompra INTEGER
);

-- Loyalty factors (the customer's idFator).
CREATE TABLE Fator (
  idFator IDENTITY,
  dsFator VARCHAR(60),
  vlFator NUMERIC(19,4),
  diasExpiracao INTEGER
);

-- Kinds of prize value; dsTipo "%" marks a percentage.
CREATE TABLE TipoValorPremio (
  idTipo INTEGER NOT NULL PRIMARY KEY,
  dsTipo VARCHAR(20)
);

-- Loyalty prizes with the points they need and their validity.
CREATE TABLE Premio (
  idPremio IDENTITY,
  idTipo INTEGER,
  dsPremio VARCHAR(100),
  nrPontos INTEGER,
  cdProduto INTEGER,
  vlValor NUMERIC(19,4),
  dtInicio DATE,
  dtFinal DATE
);

-- Uses of loyalty points: the prize taken by a customer in a sale.
CREATE TABLE UsoPontos (
  iduso IDENTITY,
  idPremio INTEGER,
  cdPessoa INTEGER,
  dsLancamento VARCHAR(12),
  dsStatus VARCHAR(1),
  dtUso TIMESTAMP
);
CREATE INDEX ix_UsoPontos_cdPessoa ON UsoPontos (cdPessoa, dtUso);

-- Ingredient groups and ingredients (offered with products, IngredienteProduto).
CREATE TABLE GrupoIngrediente (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  nmNome VARCHAR(30),
  qtdMaxItemSelecionado INTEGER
);

CREATE TABLE Ingrediente (
  cdIngrediente IDENTITY,
  dsIngrediente TEXT,
  cdCodigo INTEGER
);
CREATE INDEX ix_Ingrediente_cdCodigo ON Ingrediente (cdCodigo);
