-- The documents shared by sales, goods receipt, cash and finance, declared once: launches and
-- their items, installments, receipts, cash rows, bank movements and pre-sales.

-- One row per launch: every document of the store (sale, other outgoing, goods receipt, receivable,
-- payable, card document, customer credit ...), keyed by the launch number, the person and the
-- one-letter kind dsStatus: sales "F", other outgoings "H" "I" "J" "R" "L" "M"; goods receipts
-- "C" "D" "G" "P" "O" "1" "2" "Q"; receivables typed by hand and card documents "B", customer credit
-- "Y", payables "A". cdTipo is the cost centre (TpLancto). dsEmitente "T" a goods receipt, "P" an extra
-- card launch. IND_PGTO "0" paid at sight, "1" on credit, "2" other. nrFrete: "0" "1" "2" freight
-- modes, "9" none. dsFlag: goods receipt 1 without CFOP, 2 stock changed, 0 not; sale 1, 2 when the
-- supplier issued the return invoice. NrCod_Sit 8 a standalone invoice, else 0. dsCancelado is not
-- null once the launch is cancelled. dsUsuario/dtAlteracao: who wrote it last and the start-up date.
-- nrReciboCredito: on a sale, the receipt that spent the customer's credit for it (0 none; null on a
-- sale saved before the link was kept), so its reversal gives back exactly that credit.
-- nrVersao: the stamp of the stored copy, new at every insert and at every claim of the launch (its
-- cancellation, a save of a copy loaded earlier), so such a save tells a change since its load;
-- null on a launch stored before stamps were kept.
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
  nrReciboCredito INTEGER,
  nrVersao BIGINT,
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus)
);
CREATE INDEX ix_Lancto_dtEmissao ON Lancto (dtEmissao);
CREATE INDEX ix_Lancto_Dt_Efefiva_E_S ON Lancto (Dt_Efefiva_E_S);
-- A person's launches by number. It holds the whole key, number first: where the server, knowing
-- nothing of a person's rows that came since the table was analysed, takes it for a look-up by key
-- or by number and person instead of the key's own index, it still reaches just those rows (an
-- index of person and kind led such a look-up through every launch of theirs of that kind).
CREATE INDEX ix_Lancto_pessoa ON Lancto (cdPessoa, dsLancamento, dsStatus);
CREATE INDEX ix_Lancto_dsStatus ON Lancto (dsStatus, dtEmissao);
CREATE INDEX ix_Lancto_cdComissao ON Lancto (cdComissao);
CREATE INDEX ix_Lancto_nrChvAcesso ON Lancto (nrChvAcesso);
CREATE INDEX ix_Lancto_nrReciboCredito ON Lancto (nrReciboCredito);

-- Items of a launch (same three key columns); cdIteLcto and nrNumeroItem are the item number from 1,
-- as text. fl_Estoque: 0 no stock moved, 1 physical stock only, 2 physical and book stock, 3 book
-- stock only. nrvalorDesconto: the line's discount percentage (goods receipt) or the spread ratio
-- of the sale's discount, as text. vlCompra, nrCustoAquisicao, nrCustoVenda: product costs.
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
  vlFCP_RET NUMERIC(19,4),
  -- The line's Simples Nacional tax (the cost-of-goods-sold report adds it to the sale's taxes).
  vlSimplesNacional NUMERIC(19,4)
);
CREATE INDEX ix_IteLcto_lancto ON IteLcto (dsLancamento, cdPessoa, dsStatus);
CREATE INDEX ix_IteLcto_cdProduto ON IteLcto (cdProduto);

-- Installments of a launch, keyed by the launch and the installment's document (at most 10
-- characters when built from the launch number; a customer credit adds "-C" to the invoice number).
-- nrParcelas is the installment number from 1. Open balance = vlValor + vlAcrescimo - vlAmortizado
-- - vlDesconto (the one SQL text is zv::dominio::sqlSaldoParcela); dtPagamento is set when fully
-- settled and null while open; a partial payment only raises vlAmortizado. vlAcrescimoBaixa is the
-- increase of the last settlement; dsBoleto the bank slip it was issued on.
CREATE TABLE Parcela (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  dsDocumento VARCHAR(15) NOT NULL,
  nrParcelas INTEGER,
  vlValor NUMERIC(19,4),
  vlAcrescimo NUMERIC(19,4) DEFAULT 0,
  vlDesconto NUMERIC(19,4) DEFAULT 0,
  vlAmortizado NUMERIC(19,4) DEFAULT 0,
  vlAcrescimoBaixa NUMERIC(19,4),
  dtVencimento DATE,
  dtPagamento DATE,
  dsObservacao VARCHAR(500),
  dsBoleto VARCHAR(20),
  PRIMARY KEY (dsLancamento, cdPessoa, dsStatus, dsDocumento)
);
-- The bank-slip return finds the installment by its slip number.
CREATE INDEX ix_Parcela_dsBoleto ON Parcela (dsBoleto);
CREATE INDEX ix_Parcela_cdPessoa ON Parcela (cdPessoa, dtPagamento);
CREATE INDEX ix_Parcela_dtVencimento ON Parcela (dtVencimento);
-- The reports of what was paid in a period (financial position, receivables and payables by
-- payment date) find their window by it.
CREATE INDEX ix_Parcela_dtPagamento ON Parcela (dtPagamento);

-- Receipts: one per settlement, or per payment at sight of a sale or goods receipt. nrRecibo is
-- generated by the database; cdPessoa_1 is the salesman or clerk (none for a payable).
-- nrReciboCredito: on a settlement paid in part with the person's credit, the receipt whose lines
-- name the credit instalments it spent (null: none spent, or a settlement stored before it was kept).
CREATE TABLE Recibo (
  nrRecibo IDENTITY,
  cdPessoa INTEGER,
  dtEmissao DATE,
  cdPessoa_1 INTEGER,
  vlValor NUMERIC(19,4),
  dsObs TEXT,
  nrReciboCredito INTEGER
);
CREATE INDEX ix_Recibo_cdPessoa ON Recibo (cdPessoa);
CREATE INDEX ix_Recibo_dtEmissao ON Recibo (dtEmissao);

-- What a receipt paid: one row per installment touched (dsLancamento, dsDocumento of Parcela), with
-- the installment's issue and due dates and value, and the increase and discount of the payment.
CREATE TABLE IteRecibo (
  nrRecibo INTEGER NOT NULL,
  dsLancamento VARCHAR(12),
  dsDocumento VARCHAR(15),
  vlPagamento NUMERIC(19,4),
  dtEmissao_Doc DATE,
  dtVencimento_Doc DATE,
  vlAcrescimo NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  vlValorParcela NUMERIC(19,4)
);
CREATE INDEX ix_IteRecibo_nrRecibo ON IteRecibo (nrRecibo);
CREATE INDEX ix_IteRecibo_dsLancamento ON IteRecibo (dsLancamento, dsDocumento);

-- One row per cash event: one means of payment in or out, of one operator (cdPessoa_1) on one cash
-- day, belonging to one launch (dsLancamento, cdPessoa, dsStatus). cdCaixa is generated by the
-- database. dsDeb_Cred "C" money in, "D" money out, any other letter ("N" an outgoing without
-- payment) enters no total. dsExtenso is the means ("Dinheiro", "Cartão", "Ch a Vista" ...), dsCaixa the
-- category ("Venda de Produtos", "Recebimento de Contas", "Sangria" ...). cdTurno the turn 1 to 4;
-- cd_Caixa the till "00" to "50"; dsFlag "F" on the rows a sale writes. dtEfetiva: when it was written.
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

-- Bank account movements. cdlancto is the largest existing number plus one, taken inside the
-- writer's transaction. dstipo "C" money into the account, "D" money out; vlValor is positive.
-- nrRecibo names the settlement, sale or purchase that wrote the row (its rows are deleted by it);
-- cdCodigo the cash-book row (MovCaixa) of a back-office supply or withdrawal.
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

-- One row per pre-sale, quote or service order. dsImpresso: "N" open pre-sale, "O" quote, "S" closed
-- by a sale (dsLancamento_1 names the sale), "A" reopened after its sale was cancelled, "C" cancelled
-- with its sale. dsEmUso "S" while a cash screen holds it, "N" released. nrObjeto above 0 makes it a
-- service order. nrOrcamentoDia: the school-book sequential number, largest plus one (the sequence screen refuses a number already in use).
-- cdTurno: 1 morning, 2 afternoon, 3 evening. dsVendaWeb, Conferido, confirmarImpressao: 1 or 0.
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
  confirmarImpressao SMALLINT,
  -- The salesman's number of a staged pre-sale the store has turned into this pre-sale (written
  -- outside this system; the import skips such pre-sales).
  nrOrcamentoR INTEGER,
  -- "S" when the customer approved the service order.
  dsAprovado VARCHAR(1)
);
CREATE INDEX ix_Orcamento_nrOrcamentoDia ON Orcamento (nrOrcamentoDia);
CREATE INDEX ix_Orcamento_dtEmissao ON Orcamento (dtEmissao);
CREATE INDEX ix_Orcamento_cdCliente ON Orcamento (cdCliente);
CREATE INDEX ix_Orcamento_dsImpresso ON Orcamento (dsImpresso);
CREATE INDEX ix_Orcamento_dsLancamento_1 ON Orcamento (dsLancamento_1);
CREATE INDEX ix_Orcamento_nrOrcamentoR ON Orcamento (nrOrcamentoR);

-- Lines of a pre-sale, numbered from 1 in cdIteLcto. vlPreco is the net unit price charged and
-- vlDesconto the gross unit price before discount (a price, not a discount); valorDesconto the
-- discount of the whole line. dsSituacao: empty live, "C" cancelled, "T" excluded. cdpessoa is the
-- batch's maker. naoSolicitar 1 keeps the book out of the next purchase order.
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
  -- The mechanic or technician credited with a workshop item and the item's commission amount.
  cdComissao INTEGER,
  vlComissao NUMERIC(19,4),
  PRIMARY KEY (nrOrcamento, cdIteLcto)
);
CREATE INDEX ix_IteOrcamento_cdProduto ON IteOrcamento (cdProduto);

-- The free note of a pre-sale (at most one row).
CREATE TABLE MemoOrcamento (
  nrOrcamento INTEGER NOT NULL PRIMARY KEY,
  dsMemo TEXT
);

-- Phone-line activations sold with a launch (cdTipo 1 prepaid, 2 exchange, other postpaid).
CREATE TABLE Ativacao (
  cdAtivacao IDENTITY,
  dsLancamento VARCHAR(12),
  cdPessoa INTEGER,
  dtData DATE,
  vlvalor NUMERIC(19,4),
  cdTipo INTEGER
);
CREATE INDEX ix_Ativacao_dsLancamento ON Ativacao (dsLancamento);

-- A salesman's credits ('C') and debits ('D') tied to the launches he sold; the cancellation of
-- a sale removes the rows of its launch.
CREATE TABLE Credito_vendedor (
  dsLancamento VARCHAR(12),
  cdPessoa INTEGER,
  vlValor NUMERIC(19,4),
  vlDesconto NUMERIC(19,4),
  vlValorVenda NUMERIC(19,4),
  dsStatus VARCHAR(1),
  dtData DATE
);
CREATE INDEX ix_Credito_vendedor_cdPessoa ON Credito_vendedor (cdPessoa, dtData);
