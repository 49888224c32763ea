-- Product registry: products and their satellite tables, classifications and lost sales.

-- One row per product. cdFabricante holds the barcode of the unit sold (not a maker); the maker is
-- cdPessoa_1 and the last supplier cdPessoa. tipoComposicao: 0 simple, 1 manufactured, 2 composed.
-- New codes are the largest existing code plus one. "_Antes" columns keep the value from before the
-- last cost change.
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
  nrqtdpromocao INTEGER
);
CREATE INDEX ix_Produto_nmProduto ON Produto (nmProduto);
CREATE INDEX ix_Produto_cdFabricante ON Produto (cdFabricante);
CREATE INDEX ix_Produto_dsReferencia ON Produto (dsReferencia);
CREATE INDEX ix_Produto_cdCodigoDic ON Produto (cdCodigoDic);
CREATE INDEX ix_Produto_cdGrupo ON Produto (cdGrupo, cdSubGrupo);
CREATE INDEX ix_Produto_cdPessoa ON Produto (cdPessoa);
CREATE INDEX ix_Produto_cdPessoa_1 ON Produto (cdPessoa_1);
CREATE INDEX ix_Produto_codPedidoOnline ON Produto (codPedidoOnline);

-- The promotion slot of a product: exactly one row per product from its creation on; dsPromocao
-- "S" while the retail promotion runs, dsPromocaoAtacado the same for wholesale.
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
CREATE INDEX ix_ItePromocao_dtFim ON ItePromocao (dtFim);

-- Additional barcodes of a product (at most seven).
CREATE TABLE CodAdicional (
  cdAdicional VARCHAR(20) NOT NULL,
  cdProduto INTEGER NOT NULL
);
CREATE INDEX ix_CodAdicional_cdProduto ON CodAdicional (cdProduto);
CREATE INDEX ix_CodAdicional_cdAdicional ON CodAdicional (cdAdicional);

-- Components of a manufactured or composed product: cdProdFormula in quantity nrQtd per unit of
-- cdProduto; qtdFixa marks a quantity fixed per assembly.
CREATE TABLE Formula (
  cdProduto INTEGER NOT NULL,
  cdProdFormula INTEGER NOT NULL,
  nrQtd DOUBLE,
  qtdFixa SMALLINT
);
CREATE INDEX ix_Formula_cdProduto ON Formula (cdProduto);
CREATE INDEX ix_Formula_cdProdFormula ON Formula (cdProdFormula);

-- Ingredients offered with a product.
CREATE TABLE IngredienteProduto (
  idIngredienteProduto IDENTITY,
  cdIngrediente INTEGER,
  cdProduto INTEGER
);
CREATE INDEX ix_IngredienteProduto_cdProduto ON IngredienteProduto (cdProduto);

-- Demand the store did not serve.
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

-- Product subgroups (below a group).
CREATE TABLE SubGrupo (
  cdSubGrupo INTEGER NOT NULL PRIMARY KEY,
  nmSubGrupo VARCHAR(20),
  cdGrupo INTEGER,
  vlComissao DOUBLE,
  dsAtivoVORNComanda SMALLINT,
  AtivoApp SMALLINT
);
CREATE INDEX ix_SubGrupo_cdGrupo ON SubGrupo (cdGrupo);

-- Fiscal classifications (NCM). Products refer to cdCodigo in cdClassificacaoFiscal. dsPis and dsCofins
-- hold the CST, a hyphen and its description, as wide as the TB_PIS/TB_COFINS texts they copy; vlTaxa is
-- the PIS plus COFINS rate.
CREATE TABLE ClFiscal (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  cdClassificacao VARCHAR(8),
  dsClassificacao VARCHAR(50),
  vlTaxa DOUBLE,
  nrPIS DOUBLE,
  nrCOFINS DOUBLE,
  dsPIS VARCHAR(120),
  dsCOFINS VARCHAR(120),
  EX_IPI VARCHAR(3),
  MemoAdic TEXT,
  IdCEST INTEGER,
  dsCodigoNaturezaReceita VARCHAR(4)
);
CREATE INDEX ix_ClFiscal_cdClassificacao ON ClFiscal (cdClassificacao);
