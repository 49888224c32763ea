-- Configuration, users and maintenance: users, rights, store settings and document counters.

-- Users: one row per login.
CREATE TABLE Senha (
  cdPessoa INTEGER,
  dsNome VARCHAR(10) NOT NULL,
  dsSenha VARCHAR(128),
  dsskin VARCHAR(60)
);
CREATE UNIQUE INDEX ux_Senha_dsNome ON Senha (dsNome);

-- Rights: one row per login, password and granted tag. Rows under an older password of the
-- same login may remain, so (dsNome, nrTag) is not unique.
CREATE TABLE Permissao (
  dsNome VARCHAR(10) NOT NULL,
  dsSenha VARCHAR(128),
  nrTag INTEGER NOT NULL,
  dsIncluir VARCHAR(1),
  dsAlterar VARCHAR(1),
  dsExcluir VARCHAR(1),
  dsVisualizar VARCHAR(1),
  dsImprimir VARCHAR(1),
  dsBaixa VARCHAR(1)
);
CREATE INDEX ix_Permissao_dsNome ON Permissao (dsNome);

-- Store settings: the single row cdConfiguracao = 1.
CREATE TABLE Configuracao (
  cdConfiguracao INTEGER NOT NULL PRIMARY KEY,
  -- Dados da Empresa
  nmEmpresa VARCHAR(40),
  dsRazaoSocial VARCHAR(60),
  dsCGC VARCHAR(20),
  dsEndereco VARCHAR(65),
  dsUf VARCHAR(2),
  dsInscricao VARCHAR(18),
  IEMUNICIPAL VARCHAR(20),
  dsLogradouro VARCHAR(34),
  dsNumero VARCHAR(5),
  dsComplemto VARCHAR(22),
  dsBairro VARCHAR(20),
  dsCidade VARCHAR(20),
  Codigo_Municipio INTEGER,
  dsCEP VARCHAR(8),
  dsTelefone VARCHAR(15),
  dsFax VARCHAR(15),
  dsNomeContato VARCHAR(28),
  dsEmail VARCHAR(40),
  dsHomePage VARCHAR(40),
  CDCNAE TEXT,
  dsMunicipio TEXT,
  -- Configurações Gerais 1
  dsDiasAtrazo INTEGER,
  dsPorcDesconto DOUBLE,
  nrJurosDia DOUBLE,
  dsMenPromocional VARCHAR(50),
  dsPrazoOrcamento VARCHAR(10),
  dsDesativaCliente INTEGER,
  nrLimiteCredito NUMERIC(19,4),
  NrOutrosImpostos DOUBLE,
  NrCustoFixo DOUBLE,
  dsBloqEstqNegativo VARCHAR(1),
  dsBloqAtrazo VARCHAR(1),
  dsBloqLimite VARCHAR(1),
  dsChequeDev VARCHAR(1),
  dsMudaPreco VARCHAR(1),
  dsEscolheProduto VARCHAR(1),
  tpEmpresa VARCHAR(1),
  BsCalcICMSSubst DOUBLE,
  aliqIcmsSimples DOUBLE,
  ICMSAntecipado DOUBLE,
  AliqISS DOUBLE,
  MostraPedido VARCHAR(1),
  Campo_4 VARCHAR(1),
  Campo_5 VARCHAR(1),
  Campo_8 VARCHAR(1),
  Campo_21 VARCHAR(1),
  Campo_41 VARCHAR(1),
  Campo_34 VARCHAR(1),
  livraria SMALLINT,
  -- Configurações Gerais 2
  nrMaxQtd DOUBLE,
  Campo_12 INTEGER,
  campo_19 VARCHAR(50),
  boAtacarejo SMALLINT,
  Campo_6 VARCHAR(1),
  Campo_10 VARCHAR(1),
  Campo_11 VARCHAR(1),
  Campo_14 VARCHAR(1),
  Campo_32 VARCHAR(1),
  dsAIDF VARCHAR(9),
  Campo_46 VARCHAR(1),
  Campo_35 VARCHAR(1),
  BloqueiaPrevenda SMALLINT,
  ControleBancario SMALLINT,
  campo_55 VARCHAR(2),
  Campo_56 VARCHAR(1),
  InformarRemarcacao SMALLINT,
  RemarcarPrecosAutomaticamente SMALLINT,
  DescontoCliente SMALLINT,
  BloquearVendaAbaixoDoCustoFinal SMALLINT,
  HabilitaLoteValidade SMALLINT,
  desabilitarBoletoSemRemessa SMALLINT,
  Campo_27 VARCHAR(1),
  -- Config. da Pré-Venda: Conf. gerais da Pré-Venda
  LimitarDescontoFornecedor SMALLINT,
  Campo_7 VARCHAR(1),
  Campo_16 VARCHAR(1),
  testFinanConfPrevenda SMALLINT,
  Campo_9 VARCHAR(1),
  pv_destaque VARCHAR(1),
  bloquearDescontoAtacado SMALLINT,
  InserirMesmoProdutoPrevenda SMALLINT,
  OcultarOrcamentoNaPreVenda SMALLINT,
  ExibirQuantidadesReservadasPreVenda SMALLINT,
  PrevendaAutoLogoff VARCHAR(1),
  ConferenciaPrevenda SMALLINT,
  Campo_48 VARCHAR(1),
  DiasOrcamento INTEGER,
  campo_20 VARCHAR(500),
  -- Config. da Pré-Venda: Conf. de impressões da Pré-Venda
  Campo_51 VARCHAR(1),
  Campo_23 VARCHAR(1),
  ImprimirComprovanteDetalhado SMALLINT,
  Campo_22 VARCHAR(1),
  Campo_24 VARCHAR(1),
  Campo_29 VARCHAR(1),
  nrPrintsPrevenda INTEGER,
  ImpPreVenda VARCHAR(1),
  dsOcultaReferencia VARCHAR(1),
  ordemImpressaoPreVenda INTEGER,
  dsObsPrevenda VARCHAR(118),
  CortarPapel40ColunasPreVenda SMALLINT,
  PreVisualizarPrevenda VARCHAR(1),
  CAMPO_31 VARCHAR(1),
  campo_30 VARCHAR(1),
  -- Config. da Pré-Venda: Acréscimo pagamento Cartão na Pré-Venda (percentuais)
  nrPgCartaoDebito DOUBLE,
  nrPgCartao1Vez DOUBLE,
  nrPgCartao2Vezes DOUBLE,
  nrPgCartao3Vezes DOUBLE,
  nrPgCartao4Vezes DOUBLE,
  nrPgCartao5Vezes DOUBLE,
  nrPgCartao6Vezes DOUBLE,
  nrPgCartao7Vezes DOUBLE,
  nrPgCartao8Vezes DOUBLE,
  nrPgCartao9Vezes DOUBLE,
  nrPgCartao10Vezes DOUBLE,
  nrPgCartao11Vezes DOUBLE,
  nrPgCartao12Vezes DOUBLE,
  -- Config. da O.S
  AcompOS_1 VARCHAR(10),
  AcompOS_2 VARCHAR(10),
  AcompOS_3 VARCHAR(10),
  AcompOS_4 VARCHAR(10),
  AcompOS_5 VARCHAR(10),
  AcompOS_6 VARCHAR(10),
  AcompOS_7 VARCHAR(10),
  AcompOS_8 VARCHAR(10),
  AcompOS_9 VARCHAR(10),
  memoMensOS TEXT,
  obsServicoOs TEXT,
  dsExibirDescItensOS VARCHAR(1),
  nrGarantiaPecas INTEGER,
  nrGarantiaServicos INTEGER,
  nrRetornoLigacao INTEGER,
  ExibirCampoTecnicoOS SMALLINT,
  BloqAddProdDiretoOS SMALLINT,
  filtrarComissaoServico SMALLINT,
  ValidarEstoqueZeradoOS SMALLINT,
  DescontoOS VARCHAR(1),
  dsTelAssistencia TEXT,
  dsEmailAssistencia VARCHAR(200),
  imprimirRequisicao40Colunas SMALLINT,
  -- Config. de Rede
  ipFTP TEXT,
  dsUsuarioFTP TEXT,
  dsSenhaFTP TEXT,
  Proxy TEXT,
  UsuarioProxy TEXT,
  SenhaProxy TEXT,
  EndServer TEXT,
  cdCodFTP VARCHAR(8),
  dsClienteFTP VARCHAR(50),
  dsIPMaquinaVirtual TEXT,
  nmBancoNuvem VARCHAR(30),
  SyncProdutoNuvem SMALLINT,
  -- Config. do Marpo100
  Campo_26 VARCHAR(1),
  dsImprimePedido VARCHAR(1),
  LogoMarca BLOB,
  Campo_50 VARCHAR(1),
  -- NFC-e
  Campo_28 VARCHAR(1),
  dsGaveta VARCHAR(1),
  Campo_39 VARCHAR(1),
  Campo_37 VARCHAR(1),
  nrQtdViaTef INTEGER,
  dsCSC VARCHAR(50),
  idToken INTEGER,
  tipoEnvioNFC VARCHAR(1),
  -- NF-e
  Campo_15 VARCHAR(1),
  CasasQtd INTEGER,
  CasasPreco INTEGER,
  Campo_49 VARCHAR(1),
  ImpNota VARCHAR(1),
  Campo_38 VARCHAR(1),
  campo_33 VARCHAR(1),
  Campo_45 VARCHAR(1),
  DanfeDuasLinhas SMALLINT,
  campo_47 VARCHAR(1),
  Campo_13 VARCHAR(1),
  Campo_17 INTEGER,
  WebService VARCHAR(4),
  certificado VARCHAR(300),
  nrSerieCertificado VARCHAR(300),
  dsEnviaEmail VARCHAR(100),
  -- kept encrypted (wider than the typed password)
  dsSenhaEmail TEXT,
  nrSegundos INTEGER,
  indPresenca INTEGER,
  Campo_36 VARCHAR(1),
  tipoCampoDanf TEXT,
  -- NFS-e
  campo_44 INTEGER,
  CAMPO_43 INTEGER,
  dsProvedorNFSe TEXT,
  -- SPED
  IESubsTributaria VARCHAR(18),
  dsPisPadrao TEXT,
  dsCofinsPadrao TEXT,
  dsCFOPPadraoEstado VARCHAR(4),
  dsCFOPPadraoFora VARCHAR(4),
  campo_52 VARCHAR(1),
  campo_53 VARCHAR(1),
  campo_54 VARCHAR(1),
  -- Vorn Delivery
  UsaVornDelivery SMALLINT,
  UsaComanda SMALLINT,
  CobrarServico SMALLINT,
  cdServico INTEGER,
  qtdCopiaDelivery INTEGER,
  imprimirPedido SMALLINT,
  perguntarImprimirPedido SMALLINT,
  CarregarUltimoPedidoDelivery SMALLINT,
  AgendaEntregaDelivery SMALLINT,
  ExibirGarcomDelivery SMALLINT,
  HabilitaGarcomDelivery SMALLINT,
  ExibirPrecoTotalComandaCozinha SMALLINT,
  ImprimirContaCompletaCozinha SMALLINT,
  SomenteAlterarPedidoQuemLancou SMALLINT,
  UsaOutroEnderecoEntrega SMALLINT,
  PerguntarSeEntregaBalcao SMALLINT,
  UsaOpcaoMesa SMALLINT,
  UsaOpcaoDelivery SMALLINT,
  UsaOpcaoBalcao SMALLINT,
  dsCaminhoCatraca VARCHAR(60),
  -- Conf. Devolução
  campo_18 VARCHAR(1),
  Campo_25 VARCHAR(1),
  -- Atualizador de versão
  nrVersaoBanco DOUBLE,
  -- Login do site Nota da Gente
  nrAmbienteNDG INTEGER,
  -- kept encrypted (wider than the 20 characters typed)
  nrSenhaNDG TEXT,
  -- Sem controle na tela
  dssenha1 TEXT,
  AltCliente VARCHAR(1)
);

-- The store's accountant (row CDCODIGO = 1).
CREATE TABLE Contabilista (
  CDCODIGO IDENTITY,
  NMPESSOA VARCHAR(100),
  DSCPF VARCHAR(11),
  DSCRC VARCHAR(15),
  DSCNPJ VARCHAR(14),
  DSCEP VARCHAR(8),
  DSENDERECO VARCHAR(60),
  NRNUMERO VARCHAR(10),
  DSCOMPLEMENTO VARCHAR(60),
  DSBAIRRO VARCHAR(60),
  DSFONE VARCHAR(10),
  DSFAX VARCHAR(10),
  DSEMAIL VARCHAR(100),
  COD_MUN VARCHAR(7),
  DSCIDADE TEXT,
  DSUF VARCHAR(2),
  dsEmailXML VARCHAR(100)
);

-- Document counters (row cdCodigo = 1): each holds the last number used.
CREATE TABLE Sequencial (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  -- Vendas, pré-vendas e orçamentos
  nrPedidos INTEGER NOT NULL DEFAULT 0,
  nrOrcamento INTEGER NOT NULL DEFAULT 0,
  -- Transações TEF
  nrTef INTEGER NOT NULL DEFAULT 0,
  -- NF-e
  nrNota INTEGER NOT NULL DEFAULT 0,
  -- NFS-e
  nrNotaServico INTEGER NOT NULL DEFAULT 0,
  nrLote INTEGER NOT NULL DEFAULT 0,
  -- NF Manual
  nrNotaGrande INTEGER NOT NULL DEFAULT 0,
  nrNotaD1 INTEGER NOT NULL DEFAULT 0,
  -- Fabricação de ração
  nrFabRacao INTEGER NOT NULL DEFAULT 0
);

-- Consumer-invoice counters, one row per series ("01" to "06").
CREATE TABLE SequencialNFC (
  nrSerie VARCHAR(2) NOT NULL PRIMARY KEY,
  nrNFC INTEGER NOT NULL DEFAULT 0
);

-- The one configuration row and the counters row exist from the start.
-- A new database starts with prices and quantities of two decimals.
INSERT INTO Configuracao (cdConfiguracao, CasasPreco, CasasQtd, Campo_14) VALUES (1, 2, 2, '1') ON CONFLICT DO NOTHING;
INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT DO NOTHING;

-- The change stamp of the row: every write of the settings adds one to it, and every reading of the
-- settings asks it first, so a change saved at one station is seen by the next reading at any other.
CREATE TABLE Configuracao (
  nrAlteracao INTEGER
);

-- Network addresses and accounts of the postal-code (CEP) service and of the product-picture server
-- (FTP host, its account with the password kept encrypted as dsSenhaFTP is, and the pictures' web
-- address; empty: https:// and the FTP host). The default password is in the old scrambled form,
-- read as such and encrypted by the next configuration save.
CREATE TABLE Configuracao (
  dsUrlCEP TEXT DEFAULT 'http://cep.republicavirtual.com.br',
  dsFTPImagens TEXT,
  dsUsuarioFTPImagens TEXT DEFAULT 'img',
  dsSenhaFTPImagens TEXT DEFAULT '5A9B5799A4C647D25D8499',
  dsUrlImagens TEXT
);

-- Goods receipt: exemptions a store may be granted, off unless "S": EntradaAceitaLucroNegativo lets
-- items with a negative margin be saved; EntradaSemConferirTotalXML skips the comparison of an
-- imported invoice's products total with its items.
CREATE TABLE Configuracao (
  EntradaAceitaLucroNegativo VARCHAR(1),
  EntradaSemConferirTotalXML VARCHAR(1)
);

-- Goods receipt, per store: EntradaConfereCustoAtacado "N" lets a wholesale price below its final
-- cost through the item's confirmation (checked otherwise); EntradaNotaDePedido "S" offers "Nota
-- vinda de pedido" on purchase invoices (hidden otherwise).
CREATE TABLE Configuracao (
  EntradaConfereCustoAtacado VARCHAR(1) DEFAULT 'S',
  EntradaNotaDePedido VARCHAR(1) DEFAULT 'N'
);

-- The mail server of the store's notices (NF-e cancellation XML): "host", "host:port" or an
-- smtps:// / smtp:// address (a bare host is implicit TLS on 465); the account is dsEnviaEmail with
-- the encrypted dsSenhaEmail, followed by "@" and dsDominioEmail when it has no domain of its own.
-- dsFusoHorario: the store's UTC offset ("-03:00") written into NF-e event times.
CREATE TABLE Configuracao (
  dsServidorSmtp VARCHAR(120),
  dsDominioEmail VARCHAR(80),
  dsFusoHorario VARCHAR(6) DEFAULT '-03:00'
);

-- School books: the first pre-sale number that counts as a school-book pre-sale (0: every
-- pre-sale) and the product group of the books; read by the school book screens and by the
-- purchasing of books.
CREATE TABLE Configuracao (
  nrPrimeiraPrevendaEscolar INTEGER DEFAULT 0,
  cdGrupoLivros INTEGER DEFAULT 19
);

-- Book orders: dsPedidoLivros "S" has the purchase orders request and share out the books of
-- printed school-book pre-sales; only pre-sales issued after dtInicioPedidoLivros (null: any) count.
CREATE TABLE Configuracao (
  dsPedidoLivros VARCHAR(1),
  dtInicioPedidoLivros DATE
);

-- Consignment follow-up: dsRelConsignados "S" enables the prints of the consignment screen for
-- this installation (the stores that keep consignment balances on their items); off otherwise.
CREATE TABLE Configuracao (
  dsRelConsignados VARCHAR(1)
);

-- The maker's services, none built into the program: the three web addresses the internet check
-- tries in order (dsUrlTesteInternet1..3), and the help-desk ticket service (its address, the
-- store's account e-mail and the account's password, encrypted with the store's key).
CREATE TABLE Configuracao (
  dsUrlTesteInternet1 VARCHAR(200),
  dsUrlTesteInternet2 VARCHAR(200),
  dsUrlTesteInternet3 VARCHAR(200),
  dsUrlChamados VARCHAR(200),
  dsEmailChamados VARCHAR(200),
  dsSenhaChamados TEXT
);

-- The collection letter's text: plain lines, "@valor" standing for the amount owed; null or blanks
-- only: the letter screen's own default text.
CREATE TABLE Configuracao (
  memoCartaCobranca TEXT
);
