-- Sales: pre-sales, quotes and service orders, and the launches (documents) with their items.

-- One row per pre-sale, quote or service order. dsImpresso: "N" open pre-sale, "O" quote, "S" closed
-- by a sale, "A" reopened after its sale was cancelled, "C" cancelled with its sale. dsEmUso "S"
-- while a cash screen holds it. nrObjeto above 0 makes it a service order.
CREATE TABLE Orcamento (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  cdCliente INTEGER,
  dsFlag VARCHAR(1),
  vlTaxaEntrega NUMERIC(19,4),
  dtEmissao DATE,
  hrHora TIMESTAMP,
  nrDesconto DOUBLE,
  dsImpresso VARCHAR(1),
  vlValor NUMERIC(19,4),
  vlIPI NUMERIC(19,4),
  cdProfissional INTEGER,
  dsFormatacao VARCHAR(10),
  dsFPagamento VARCHAR(50),
  simplesRemessa INTEGER,
  dsLancamento_1 VARCHAR(12),
  dtEntrega DATE,
  cdLista VARCHAR(20),
  tipoForracao VARCHAR(50),
  nrOrcamentoDia INTEGER,
  cdTurno INTEGER,
  Conferido SMALLINT,
  dsVendaWeb SMALLINT,
  dsReferencia VARCHAR(60),
  dsEmUso VARCHAR(1),
  dsChave VARCHAR(100),
  nrObjeto INTEGER NOT NULL DEFAULT 0,
  confirmarImpressao SMALLINT
);
CREATE INDEX ix_Orcamento_dtEmissao ON Orcamento (dtEmissao);
CREATE INDEX ix_Orcamento_cdCliente ON Orcamento (cdCliente);
CREATE INDEX ix_Orcamento_dsImpresso ON Orcamento (dsImpresso);
CREATE INDEX ix_Orcamento_dsLancamento_1 ON Orcamento (dsLancamento_1);

-- Lines of a pre-sale, numbered from 1 in cdIteLcto. vlPreco is the net unit price charged and
-- vlDesconto the gross unit price before discount (a price, not a discount). dsSituacao: empty live,
-- "C" cancelled, "T" excluded. cdpessoa is the batch's maker.
CREATE TABLE IteOrcamento (
  nrOrcamento INTEGER NOT NULL,
  cdIteLcto INTEGER NOT NULL,
  cdProduto INTEGER,
  nrQtd DOUBLE,
  vlPreco DOUBLE,
  vlDesconto DOUBLE,
  valorDesconto DOUBLE,
  dsSituacao VARCHAR(1),
  descontoItem SMALLINT,
  itemPromocao SMALLINT,
  cdpessoa INTEGER,
  nrLote VARCHAR(20),
  dsServico VARCHAR(120),
  dsMetragem VARCHAR(20),
  dsCFOP VARCHAR(4),
  nrFatorConversao DOUBLE,
  cdAmbiente VARCHAR(10),
  AliqIPI DOUBLE,
  ID_Entrega VARCHAR(10),
  -- School-book follow-up.
  SOLICITADO DOUBLE DEFAULT 0,
  RECEBIDO DOUBLE DEFAULT 0,
  naoSolicitar SMALLINT,
  observacao VARCHAR(200),
  PRIMARY KEY (nrOrcamento, cdIteLcto)
);
CREATE INDEX ix_IteOrcamento_cdProduto ON IteOrcamento (cdProduto);

-- The free note of a pre-sale (at most one row).
CREATE TABLE MemoOrcamento (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY,
  dsMemo TEXT
);

-- A row marks the pre-sale as a table order.
CREATE TABLE Comanda (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY
);

-- Launches: every document (sales, goods entries, receivables and payables documents, card and cash
-- documents ...), keyed by launch number, person and the one-letter kind dsStatus. dsCancelado marks a
-- cancelled launch; cdTipo is the cost centre (TpLancto).
CREATE TABLE Lancto (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  cdComissao INTEGER,
  dtEmissao DATE,
  Dt_Efefiva_E_S DATE,
  dtDataHora TIMESTAMP,
  nrParcelas INTEGER,
  vlValor NUMERIC(19,4),
  dsUf VARCHAR(2),
  cdTipo INTEGER,
  vlDesconto NUMERIC(19,4),
  vlAcrescimo NUMERIC(19,4),
  vlComissao NUMERIC(19,4),
  cdConvenio INTEGER,
  dsFlag VARCHAR(1),
  cdCobranca INTEGER,
  dsObs TEXT,
  cdTipoCartao INTEGER,
  IND_PGTO VARCHAR(1),
  dsCFOP VARCHAR(4),
  NotaDePedido SMALLINT,
  dsLancamento_1 VARCHAR(12),
  nrChvAcesso VARCHAR(44),
  nrProtocolo VARCHAR(20),
  vlFreteConhecimento NUMERIC(19,4),
  cdPaciente INTEGER,
  cdMedico INTEGER,
  cdConvenio_H INTEGER,
  dtMaterial DATE,
  nrBaseCalculoIcms NUMERIC(19,4),
  nrValorIcms NUMERIC(19,4),
  vlIcmsDesonerado NUMERIC(19,4),
  nrBaseIcmsSub NUMERIC(19,4),
  nrIcmsSub NUMERIC(19,4),
  nrAliquotaIcms DOUBLE,
  vlFrete NUMERIC(19,4),
  nrFrete VARCHAR(1),
  vlvalorProd NUMERIC(19,4),
  CFOP_Estendido VARCHAR(100),
  AIDF VARCHAR(20),
  dsSerie VARCHAR(3),
  dsModelo VARCHAR(2),
  vlIpi_Nota NUMERIC(19,4),
  vlDesPAcessorias NUMERIC(19,4),
  vlSeguro NUMERIC(19,4),
  vlPIS NUMERIC(19,4),
  vlCOFINS NUMERIC(19,4),
  Codigo_Municipio INTEGER,
  dsDocContabil VARCHAR(1),
  dsEmitente VARCHAR(1),
  NrCod_Sit INTEGER,
  nrPedidoCompra INTEGER,
  dsCancelado VARCHAR(1),
  dtCancelamento TIMESTAMP,
  cdImpresso VARCHAR(1),
  dsUsuario VARCHAR(30),
  dtAlteracao DATE,
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus)
);
CREATE INDEX ix_Lancto_dtEmissao ON Lancto (dtEmissao);
CREATE INDEX ix_Lancto_Dt_Efefiva_E_S ON Lancto (Dt_Efefiva_E_S);
CREATE INDEX ix_Lancto_cdPessoa ON Lancto (cdPessoa, dsStatus);
CREATE INDEX ix_Lancto_dsStatus ON Lancto (dsStatus, dtEmissao);
CREATE INDEX ix_Lancto_cdComissao ON Lancto (cdComissao);
CREATE INDEX ix_Lancto_nrChvAcesso ON Lancto (nrChvAcesso);

-- Items of a launch (same three key columns; cdIteLcto is the item number as text).
-- fl_Estoque: 0 no stock moved, 1 physical stock only, 2 physical and book stock, 3 book stock only.
CREATE TABLE IteLcto (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  cdIteLcto VARCHAR(10),
  cdProduto INTEGER,
  nrQtd DOUBLE,
  vlUnitario DOUBLE,
  vlUnitario_Desc DOUBLE,
  vlUnitario_Bruto DOUBLE,
  nrLote VARCHAR(20),
  dsValidade VARCHAR(10),
  dsCFOP VARCHAR(4),
  CFOP_Estendido VARCHAR(100),
  vlCompra DOUBLE,
  nrCustoAquisicao DOUBLE,
  nrCustoVenda DOUBLE,
  nrvalorDesconto VARCHAR(30),
  fl_Estoque INTEGER,
  dsCancelado VARCHAR(1),
  dsServico VARCHAR(120),
  dsnumserie VARCHAR(30),
  id_Entrega VARCHAR(10),
  nrQtdReal_Anterior DOUBLE,
  nrSaldoConsignado DOUBLE,
  dsNotaConsignado VARCHAR(10),
  nrNumeroItem VARCHAR(10),
  nrBaseCalculoIcms NUMERIC(19,4),
  VLICMS NUMERIC(19,4),
  nrBaseIcmsSub NUMERIC(19,4),
  nrValorIpi NUMERIC(19,4),
  nrAliquotaIcms DOUBLE,
  nrAliquotaIpi DOUBLE,
  vlFrete NUMERIC(19,4),
  vlMargem_Varejo DOUBLE,
  vlAtacado DOUBLE,
  vlMargem_Atacado DOUBLE,
  vlVarejo DOUBLE,
  nrAliquota_ICMS_SUB DOUBLE,
  VlICMS_ST NUMERIC(19,4),
  MVAST DOUBLE,
  CONV_QTD DOUBLE,
  CONV_CADA_EMBALAGEM DOUBLE,
  CONV_UND VARCHAR(6),
  CONV_PRECO_EMB DOUBLE,
  nrAliq_Pis DOUBLE,
  nrAliq_Cofins DOUBLE,
  dsPis_CST VARCHAR(2),
  dsCofins_CST VARCHAR(2),
  vlPis NUMERIC(19,4),
  vlCofins NUMERIC(19,4),
  dsCST VARCHAR(4),
  RED_BC DOUBLE,
  dsIPI_CST VARCHAR(2),
  nrBase_IPI NUMERIC(19,4),
  RED_BCST DOUBLE,
  vlDespAcessorias NUMERIC(19,4),
  vlUnitarioSintegra NUMERIC(19,4),
  vlSeguro NUMERIC(19,4),
  BCpis NUMERIC(19,4),
  BCCOFINS NUMERIC(19,4),
  vlIcmsDesonerado NUMERIC(19,4),
  vlFCP_OP NUMERIC(19,4),
  vlFCP_ST NUMERIC(19,4),
  vlFCP_RET NUMERIC(19,4)
);
CREATE INDEX ix_IteLcto_lancto ON IteLcto (dsLancamento, cdPessoa, dsStatus);
CREATE INDEX ix_IteLcto_cdProduto ON IteLcto (cdProduto);
