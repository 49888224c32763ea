-- Domain layer: the product and its satellite tables, classifications (groups, subgroups, units),
-- formula, ingredients, batches and lost sales, the change records of prices, the cloud copy and
-- the web service, and the fiscal-description history.

-- One row per product. New codes are the largest existing code plus one.
-- cdFabricante holds the barcode of the unit sold (not a maker): the maker is cdPessoa_1, the last
-- supplier cdPessoa; cEAN is the barcode of the unit the product is bought in.
-- Prices, costs, rates and quantities are DOUBLE (prices and costs too). "_Antes" columns keep the
-- value from before the last cost change.
-- Coded values: dsAtivo, FlagMvast "S"/"N"; dsPromocao (wholesale) and dsPromocaoVarejo (retail)
-- "S"/"N"; tipoComposicao 0 simple, 1 manufactured, 2 composed (kit); dsTIPO_ITEM the SPED item type
-- "00".."10", "99" or empty; dsIPPT "T" third parties, "P" own production; TP_PROD "S" similar,
-- "G" generic, "E" ethical/brand; IND_MED "T" tabled price, "A" added-value margin, "N" negative,
-- "P" positive, "U" neutral list; impressoraComanda "N" none, "L" local, "B" bar, "C" kitchen;
-- PesoVariado, dsOcultarLote, dsICMSCombatePobreza, ExcluirProdutoFidelidade, AtivoApp,
-- NaoCreditarIcmsCompra 0/1. cdSus holds the SUS code, or the user who last saved the product
-- where the SUS field is not in use. cdClassificacaoFiscal is ClFiscal.cdCodigo (goods) or the
-- service classification (services); NULL when none. ETIQUETA_IMP counts printed labels.
-- nrTR and nrIR: replenishment time and interval of the minimum/maximum stock worksheet.
CREATE TABLE Produto (
  cdProduto INTEGER NOT NULL PRIMARY KEY,
  nmProduto VARCHAR(40),
  dsProdutoNota VARCHAR(50),
  nrQtdreal DOUBLE DEFAULT 0,
  nrQtdContab DOUBLE DEFAULT 0,
  nrQtdMinima DOUBLE,
  nrQtdMaxima DOUBLE,
  vlPreco DOUBLE,
  vlPrecoNovo DOUBLE,
  vlAtacado DOUBLE,
  vlAtacadoNovo DOUBLE,
  dsUnidade VARCHAR(6),
  cdGrupo INTEGER,
  nrIpi DOUBLE,
  nrIcms DOUBLE,
  nrMargem DOUBLE,
  nrMargemAtacado DOUBLE,
  cdFabricante VARCHAR(15),
  dsCodTributacao VARCHAR(2),
  vlCompra DOUBLE,
  cdPessoa INTEGER,
  dtCompra DATE,
  dsPrateleira VARCHAR(20),
  nrFrete DOUBLE,
  nrPeso DOUBLE,
  nrPesoBruto DOUBLE,
  dsEmbalagem VARCHAR(15),
  vlCustoMedio DOUBLE,
  dsAtivo VARCHAR(1),
  dsReferencia VARCHAR(20),
  nrReducao DOUBLE,
  cdPessoa_1 INTEGER,
  nrOutrosImpostos DOUBLE,
  nrCustoFixo DOUBLE,
  cdCodigoDic VARCHAR(20),
  dsMercosul VARCHAR(20),
  cdClassificacaoFiscal INTEGER,
  dsSituacaoTributaria VARCHAR(4),
  dtAlteracao DATE,
  nrIcmsSub DOUBLE,
  dsEspecificacao VARCHAR(800),
  cdSubGrupo INTEGER,
  cdOperador INTEGER,
  nrMarkup_A DOUBLE,
  nrDiasValidade INTEGER,
  PesoVariado SMALLINT,
  nrMarkup_V DOUBLE,
  dtCadastro DATE,
  nrCustofinal_a DOUBLE,
  nrCustoFinal_A_antes DOUBLE,
  nrCustofinal_v DOUBLE,
  nrCustoFinal_V_Antes DOUBLE,
  nrCustoAquisicao DOUBLE,
  Margteorica DOUBLE,
  MVAST DOUBLE,
  MVASTRET DOUBLE,
  cdGEAP VARCHAR(15),
  cdUnimed VARCHAR(15),
  cdSaoLucas VARCHAR(15),
  cdSus VARCHAR(15),
  cdSimpro VARCHAR(15),
  cdANP VARCHAR(9),
  cdAnvisa VARCHAR(15),
  codigoRegistroMS VARCHAR(20),
  dsTIPO_ITEM VARCHAR(2),
  dsIPPT VARCHAR(1),
  TP_PROD VARCHAR(1),
  IND_MED VARCHAR(1),
  cdIPI VARCHAR(2),
  dsStIPI VARCHAR(4),
  FlagMvast VARCHAR(1),
  dsCFOPD VARCHAR(4),
  dsCFOPF VARCHAR(4),
  dsCFOPEntD VARCHAR(4),
  dsCFOPEntF VARCHAR(4),
  nrRedIcmsCompra DOUBLE,
  DISTRED DOUBLE,
  vlCustoAvulso DOUBLE,
  dsOcultarLote SMALLINT,
  dsICMSCombatePobreza SMALLINT,
  impressoraComanda VARCHAR(2),
  dsPromocao VARCHAR(1),
  dsPromocaoVarejo VARCHAR(1),
  cdNutricionalBalanca VARCHAR(10),
  codPedidoOnline INTEGER,
  ExcluirProdutoFidelidade SMALLINT,
  nrQtdAtacarejo DOUBLE,
  PrecoMaxConsumidor DOUBLE,
  cEAN VARCHAR(14),
  AtivoApp SMALLINT,
  dsCaminho TEXT,
  tipoComposicao INTEGER NOT NULL DEFAULT 0,
  vlCompra_Antes DOUBLE,
  nrMargem_V_Antes DOUBLE,
  nrMargem_A_Antes DOUBLE,
  nrMarkup_V_Antes DOUBLE,
  nrMarkup_A_Antes DOUBLE,
  NaoCreditarIcmsCompra SMALLINT,
  qtdFabricada DOUBLE,
  nrRendimento DOUBLE,
  Fator_Compra VARCHAR(12),
  ETIQUETA_IMP INTEGER NOT NULL DEFAULT 0,
  dsPisCofins VARCHAR(10),
  nrqtdpromocao INTEGER,
  nrTR INTEGER,
  nrIR INTEGER
);
CREATE INDEX ix_Produto_cdSubGrupo ON Produto (cdSubGrupo);
CREATE INDEX ix_Produto_cdClassificacaoFiscal ON Produto (cdClassificacaoFiscal);
CREATE INDEX ix_Produto_dtAlteracao ON Produto (dtAlteracao);
CREATE INDEX ix_Produto_nmProduto ON Produto (nmProduto);
CREATE INDEX ix_Produto_cdFabricante ON Produto (cdFabricante);
CREATE INDEX ix_Produto_dsReferencia ON Produto (dsReferencia);
CREATE INDEX ix_Produto_cdCodigoDic ON Produto (cdCodigoDic);
CREATE INDEX ix_Produto_cdGrupo ON Produto (cdGrupo, cdSubGrupo);
CREATE INDEX ix_Produto_cdPessoa ON Produto (cdPessoa);
CREATE INDEX ix_Produto_cdPessoa_1 ON Produto (cdPessoa_1);
CREATE INDEX ix_Produto_codPedidoOnline ON Produto (codPedidoOnline);
-- The product search's walks in code order (the additional codes' search) read the status and item
-- type they filter by from here, not from the products' wide rows.
CREATE INDEX ix_Produto_cdProduto_situacao ON Produto (cdProduto, dsAtivo, dsTIPO_ITEM);

-- The promotion slot of a product: exactly one row per product, written with the product.
-- Retail: dsPromocao "S" while the promotion runs (the sale takes vlPreco and vlAtacado of this
-- row), "N" otherwise. States: none ("N", prices 0, dates NULL), scheduled ("N", prices and dates
-- set, dtFim today or later), running ("S"). The daily switch turns a scheduled row whose period
-- holds today into running and every row whose dtFim has passed into none.
-- Wholesale: dtInicioAtacado, dtFimAtacado and dsPromocaoAtacado ("S"/"N") the same way.
CREATE TABLE ItePromocao (
  cdProduto INTEGER NOT NULL PRIMARY KEY,
  vlPreco DOUBLE,
  dtInicio DATE,
  dtFim DATE,
  dsPromocao VARCHAR(1),
  vlAtacado DOUBLE,
  dtInicioAtacado DATE,
  dtFimAtacado DATE,
  dsPromocaoAtacado VARCHAR(1)
);
CREATE INDEX ix_ItePromocao_dtInicio ON ItePromocao (dtInicio);
CREATE INDEX ix_ItePromocao_dtFim ON ItePromocao (dtFim);

-- Additional barcodes of a product (at most seven; the save replaces them all).
CREATE TABLE CodAdicional (
  cdAdicional VARCHAR(20) NOT NULL,
  cdProduto INTEGER NOT NULL
);
CREATE INDEX ix_CodAdicional_cdProduto ON CodAdicional (cdProduto);
CREATE INDEX ix_CodAdicional_cdAdicional ON CodAdicional (cdAdicional);

-- Components of a manufactured or composed product, one row per component: cdProdFormula in
-- quantity nrQtd; qtdFixa 1 marks a quantity that does not scale with the quantity fabricated.
CREATE TABLE Formula (
  cdProduto INTEGER NOT NULL,
  cdProdFormula INTEGER NOT NULL,
  nrQtd DOUBLE,
  qtdFixa SMALLINT
);
CREATE UNIQUE INDEX ux_Formula_componente ON Formula (cdProduto, cdProdFormula);
CREATE INDEX ix_Formula_cdProduto ON Formula (cdProduto);
CREATE INDEX ix_Formula_cdProdFormula ON Formula (cdProdFormula);

-- Batch rows. A receipt row per batch received (dslancamento, cdpessoa, dsstatus of the receipt,
-- cdIteLcto its item) and at most one adjustment row per product and batch (dslancamento '',
-- dsstatus '', cdpessoa -1). A batch's stock is the sum of nrqtd over its rows; sales lower the
-- adjustment row. cdFabricante is the batch's maker (a person code).
CREATE TABLE IteLote (
  cdFabricante INTEGER,
  cdProduto INTEGER NOT NULL,
  nrLote VARCHAR(20),
  dsLote VARCHAR(50),
  Validade DATE,
  dtFabricacao DATE,
  nrqtd DOUBLE,
  dslancamento VARCHAR(12),
  cdpessoa INTEGER,
  dsstatus VARCHAR(1),
  cdIteLcto VARCHAR(10)
);
CREATE INDEX ix_IteLote_cdProduto ON IteLote (cdProduto, nrLote);
CREATE INDEX ix_IteLote_lancto ON IteLote (dslancamento, cdpessoa, dsstatus);
CREATE INDEX ix_IteLote_Validade ON IteLote (Validade);

-- Product groups. New codes are the largest existing code plus one. vlComissao, vlComissao1 and
-- vlComissao2: commission percentages on cash, term and card sales; dsLote "S" asks for batch and
-- expiry on the NF-e; vlFator multiplied by a product's net weight gives its prices;
-- dsAtivoVORNComanda 1: listed in the order-taking app; AtivoApp 1: sold through the app.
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

-- Product subgroups (below a group). New codes are the largest existing code plus one.
-- vlComissao: commission percentage; dsAtivoVORNComanda and AtivoApp as on Grupo.
CREATE TABLE SubGrupo (
  cdSubGrupo INTEGER NOT NULL PRIMARY KEY,
  nmSubGrupo VARCHAR(20),
  cdGrupo INTEGER,
  vlComissao DOUBLE,
  dsAtivoVORNComanda SMALLINT,
  AtivoApp SMALLINT
);
CREATE INDEX ix_SubGrupo_cdGrupo ON SubGrupo (cdGrupo);

-- Units of sale, keyed by the abbreviation. fracionado 1: whole quantities only ("Inteiro"),
-- 0: fractions allowed ("Fracionado"); numero: the unit's SPED code.
CREATE TABLE Unidade (
  dsUnidade VARCHAR(6) NOT NULL PRIMARY KEY,
  dsDescricaoUnidade VARCHAR(40),
  fracionado SMALLINT,
  numero INTEGER
);

-- Ingredient groups: at most qtdMaxItemSelecionado of a group's ingredients may be chosen.
CREATE TABLE GrupoIngrediente (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  nmNome VARCHAR(30),
  qtdMaxItemSelecionado INTEGER
);

-- Ingredients; cdIngrediente is generated on insert, cdCodigo is the group.
CREATE TABLE Ingrediente (
  cdIngrediente IDENTITY,
  dsIngrediente TEXT,
  cdCodigo INTEGER
);
CREATE INDEX ix_Ingrediente_cdCodigo ON Ingrediente (cdCodigo);

-- Ingredients offered with a product; idIngredienteProduto is generated on insert. Deleting an
-- ingredient leaves its links in place.
CREATE TABLE IngredienteProduto (
  idIngredienteProduto IDENTITY,
  cdIngrediente INTEGER,
  cdProduto INTEGER
);
CREATE INDEX ix_IngredienteProduto_cdProduto ON IngredienteProduto (cdProduto);

-- Lost sales: a product asked for and not sold for lack of stock, recorded by the seller cdPessoa.
-- Sequencial is generated on insert and shown as the launch number.
CREATE TABLE VendasPerdidas (
  Sequencial IDENTITY,
  cdProduto INTEGER,
  nrQtd DOUBLE,
  data DATE,
  cdPessoa INTEGER,
  Justificativa TEXT
);
CREATE INDEX ix_VendasPerdidas_data ON VendasPerdidas (data);
CREATE INDEX ix_VendasPerdidas_cdProduto ON VendasPerdidas (cdProduto);

-- Products priced by size (pizzas): a product with rows here is sold at the price of the size
-- chosen.
CREATE TABLE IteTamanhoPizza (
  cdProduto INTEGER NOT NULL
);
CREATE INDEX ix_IteTamanhoPizza_cdProduto ON IteTamanhoPizza (cdProduto);

-- Cloud change rows still to be sent: a product whose ProdutoAlteracoes row could not be written
-- on the cloud database (or was queued inside a caller's transaction). One row per product; the
-- resend writes the product's current data (its new prices when remarcacao is 1) and removes it.
CREATE TABLE ProdutoAlteracoesPendente (
  cdProduto INTEGER NOT NULL PRIMARY KEY,
  remarcacao SMALLINT NOT NULL DEFAULT 0,
  momento TIMESTAMP
);

-- Products waiting to be sent to the web service (enviadoParaWs 0 = not yet sent).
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

-- Fiscal-description history of a product (digital fiscal bookkeeping): the description printed on
-- fiscal documents that the product carried from dtIni to dtFim. The product screen writes it when
-- that description changes and removes it with the product; the maintenance screen reads it.
CREATE TABLE PRODUTO_ALT_SPED (
  cdProduto INTEGER NOT NULL,
  dsDescricao VARCHAR(50),
  dtIni DATE,
  dtFim DATE
);
CREATE INDEX ix_PRODUTO_ALT_SPED_cdProduto ON PRODUTO_ALT_SPED (cdProduto);
