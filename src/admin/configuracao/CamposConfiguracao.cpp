/*
 * Holds the configuration form as data: which column goes with which control, caption, panel,
 * group and choices. monta() turns a table of literals into CampoTela records, campos() builds
 * that list once and keeps it, and campoDaColuna() finds a record through a hash made from the
 * same list on first use. secoes() is a separate list of panels and their titles. Nothing here
 * reads a setting or creates a widget. The lists do not change once built, so callers can keep
 * references and pointers into them while the program runs.
 */
#include "admin/configuracao/CamposConfiguracao.h"

#include "platform/text/Utf8.h"

#include <QHash>

namespace zv::admin::configuracao {

namespace {

// One table row in its raw form, made only of literals so that a field fits on one line. It is an
// aggregate filled by position: the order of the members is the order of the values in each row of
// monta(), and moving a member would shift the meaning of the whole table. The last three have
// defaults, so a row can stop after secao; to set a later one, those between must be written out,
// as dsUf does with "" and {} before its tipo.
struct LinhaCampo {
    // The key that campoDaColuna() searches by. The rows mix the case of their names (Campo_8,
    // campo_19, CAMPO_43), which does no harm to the search because both sides are lowered there;
    // code comparing this text directly has to allow for it.
    const char* coluna;
    // The prefix of the name does not settle the kind of control: CbxEstado is given ListaTexto,
    // while CbxLivraria has no choices and keeps the default tipo. A change of kind therefore
    // belongs in tipo or itens, not in the name.
    const char* controle;
    // Not unique, so it cannot identify a field: "Senha" and "Usuário" each stand in more than one
    // row and are told apart by their group. A trailing asterisk, as in "CNPJ *", is plain text
    // here; monta() copies it and sets nothing from it.
    const char* legenda;
    // Has no default, so every row must give it. A row that stopped after legenda would still be
    // valid C++ and would silently take the enumeration's zero value, putting the field under
    // whichever section has that value.
    Secao secao;
    // The default is an empty string and not a null pointer, so monta() can pass it to zv::u8
    // without a test. Rows belong to the same group only by having the same text, so a new row
    // must repeat it exactly, accents and punctuation included; one different character makes
    // another group name.
    const char* grupo = "";
    // The choices, in order; empty for a row that offers none in the table. An initializer_list
    // does not own its elements: it points to an array that lives as long as the row initialised
    // with it, here until monta() returns. A copy of a row kept beyond that would point to an
    // array that is gone.
    std::initializer_list<const char*> itens = {};
    // Ten rows set this themselves: four ListaTexto and six Oculto, all with no choices of their
    // own. The others, including those with choices, carry Automatico, which this code passes on
    // as it is without working out a kind.
    Controle tipo = Controle::Automatico;
};

// Builds the complete list anew on each call, in two steps: the table is laid out as local
// literals, then each row is copied field by field into a CampoTela. campos() is its one caller
// and keeps the result; a second caller would get a separate list, whose addresses have nothing to
// do with the pointers campoDaColuna() returns.
QList<CampoTela> monta()
{
    // The order of the rows becomes the order of campos(). No number is tied to a row by hand: the
    // size of the array comes from its rows and the index of campoDaColuna() is computed from the
    // finished list, so a row can be inserted anywhere, as long as its column is not used by
    // another row in any mix of case.
    const LinhaCampo linhas[] = {
        // Dados da Empresa
        {"nmEmpresa", "EdtEmpresa", "Nome Fantasia *", SEmpresa},
        {"dsRazaoSocial", "EdtRazao", "Razão Social *", SEmpresa},
        {"dsCGC", "EdtCgc", "CNPJ *", SEmpresa},
        {"dsEndereco", "EdtEndereco", "Endereço completo e telefone a ser visualizado nos relatórios *", SEmpresa},
        {"dsUf", "CbxEstado", "Estado *", SEmpresa, "", {}, Controle::ListaTexto},
        {"dsCidade", "CbxCidade", "Cidade", SEmpresa, "", {}, Controle::ListaTexto},
        {"Codigo_Municipio", "EdtCdMunicipio", "Codigo", SEmpresa, "", {}, Controle::Oculto},
        {"dsInscricao", "EdtInscricao", "Inscrição Estadual", SEmpresa},
        {"IEMUNICIPAL", "EdtIEMunicipal", "Inscrição Municipal", SEmpresa},
        {"dsLogradouro", "EdtLogradouro", "Logradouro", SEmpresa},
        {"dsNumero", "EdtNumero", "Número", SEmpresa},
        {"dsComplemto", "EdtComplemento", "Complemento do Endereço", SEmpresa},
        {"dsBairro", "EdtBairro", "Bairro", SEmpresa},
        {"dsCEP", "EdtCep", "Cep", SEmpresa},
        {"dsTelefone", "EdtTel", "Telefone", SEmpresa},
        {"dsFax", "EdtFax", "FAX", SEmpresa},
        {"dsNomeContato", "EdtContato", "Contato", SEmpresa},
        {"dsEmail", "EdtEmail", "E-Mail", SEmpresa},
        {"dsHomePage", "EdtHomePage", "Home Page", SEmpresa},
        {"CDCNAE", "EdtcdCNAe", "Código", SEmpresa, "", {}, Controle::Oculto},
        // Configurações Gerais 1
        {"dsDiasAtrazo", "EdtCobranca", "Quantidade de dias para cobrança", SConf1},
        {"dsPorcDesconto", "EdtDesconto", "Porcentagem de desconto padrão", SConf1},
        {"nrJurosDia", "EdtJuros", "Juros cobrado por dia de atraso", SConf1},
        {"dsMenPromocional", "EdtMensagem", "Mensagem impressa para os clientes nos comprovantes de venda", SConf1},
        {"dsPrazoOrcamento", "EdtPrazoOrcamento", "Prazo de validade impressos nos orçamentos para clientes", SConf1},
        {"dsDesativaCliente", "EdtDesativar", "Quantidade de dias p/ desativar clientes e fornecedores sem registro de movimentação", SConf1},
        {"nrLimiteCredito", "EdtLimite", "Limite de crédito padrão", SConf1},
        {"NrOutrosImpostos", "EdtOutrosImpostos", "Impostos federais sobre as vendas dos produtos", SConf1},
        {"NrCustoFixo", "EdtCustoFixo", "Custo fixo + variável para venda de cada produto", SConf1},
        {"BsCalcICMSSubst", "edtBsCalcICMS", "Aliquota para o crédito do Simples", SConf1},
        {"aliqIcmsSimples", "edtAliquotaIcmsSimples", "Aliquota de ICMS do Simples", SConf1},
        {"ICMSAntecipado", "edtICMSAntecipado", "ICMS Antecipado", SConf1},
        {"AliqISS", "EdtAliqIss", "Alíquota ISS", SConf1},
        {"tpEmpresa", "rgTpEmpresa", "Regime Tributário", SConf1, "",
         {"Lucro Presumido", "Simples Nacional", "Lucro Real", "Simples Nac c/ Excesso de Rec Bruta"}},
        {"Campo_8", "RgRamo", "Ramo de Atividade", SConf1, "", {"Outros", "Auto Peças", "Veterinaria", "Material Hospitalar"}},
        {"dsBloqEstqNegativo", "CkbEstoque", "Vender com estoque negativo", SConf1},
        {"dsBloqAtrazo", "CkbDias", "Testar se o cliente esta em dias com o financeiro", SConf1},
        {"dsBloqLimite", "CkbCredito", "Testar o limite de crédito do cliente", SConf1},
        {"dsChequeDev", "CkbCheques", "Testar se o cliente possui cheques devolvidos", SConf1},
        {"dsMudaPreco", "CkbPrecoVenda", "Liberar o preço de venda dos produtos para o operador modificar", SConf1},
        {"dsEscolheProduto", "CkbDescricao", "Montar o nome dos produtos nas telas de movimentação", SConf1},
        {"MostraPedido", "ckbMostraPedido", "Mostra o campo PEDIDO no cadastro de Produtos", SConf1},
        {"Campo_4", "CkbCadastroCheques", "Obrigar ao operador cadastrar os cheques na hora do lançamento", SConf1},
        {"Campo_5", "CkbCartao", "Não mostra as vendas em cartão de crédito no contas a receber", SConf1},
        {"Campo_21", "CkbConcessionaria", "Empresa concessionária de veículos", SConf1},
        {"Campo_41", "CkbOtimiza", "Buscar produtos somente no final da digitação", SConf1},
        {"Campo_34", "CkbAtacadista", "Atacadista", SConf1},
        {"livraria", "CbxLivraria", "Empresa revendedora de livros", SConf1},
        // Configurações Gerais 2
        {"nrMaxQtd", "EdtQtdMaxima", "Quantidade máxima permitida para venda de um item por vez", SConf2},
        {"Campo_12", "EdtCarencia", "Dias de carência para data base", SConf2},
        {"campo_19", "edtFlagCliente", "FLAG CLIENTE", SConf2},
        {"dsAIDF", "MaskEdit1", "N° da AIDF das notas fiscais emitidas pelo sistema", SConf2, "Dados para DIC"},
        {"Campo_6", "RgBalanca", "Layout da etiqueta da balança", SConf2, "",
         {"Etiqueta com peso do produto", "Etiqueta com preço do produto"}},
        {"Campo_11", "RgComissao", "Padrão de comissão dos produtos", SConf2, "", {"Grupo", "Fabricante"}},
        {"Campo_14", "RGCampo", "Dar entrada nos produtos pelo campo", SConf2, "", {"Código do produto", "Referência Interna"}},
        {"Campo_27", "rgBaixaCredito", "Uso do crédito no ato da venda", SConf2, "",
         {"Dar baixa automática", "Dar baixa seletiva", "Não dar baixa"}},
        {"boAtacarejo", "CkbAtacarejo", "Vender como atacarejo", SConf2},
        {"Campo_10", "CkbQtdEstoque", "Liberar para alterar a quantidade do estoque no cadastro de produtos", SConf2},
        {"Campo_32", "ChBCartaoFidel", "Habilita cartão de fidelidade dos clientes", SConf2},
        {"Campo_46", "CkbQtdLote", "Inserir quantidades do lote no cadastro de Produtos", SConf2},
        {"Campo_35", "CkbConsumo", "Cadastrar produtos na entrada com XML", SConf2},
        {"BloqueiaPrevenda", "CbxBloqueiaPreVenda", "Bloquear alteração de Pre Venda / OS em uso no caixa", SConf2},
        {"ControleBancario", "CbxControleBancario", "Usar controle bancário nas Contas a Receber / Pagar", SConf2},
        {"campo_55", "chkbxConsumo", "Manter o estoque dos produtos de uso e consumo.", SConf2},
        {"Campo_56", "ckbBaixaEstoque", "Baixar somente o estoque na nota fiscal.", SConf2},
        {"InformarRemarcacao", "ckbInformarRemarcacao", "Informar a remarcação dos produtos com preço alterados", SConf2},
        {"RemarcarPrecosAutomaticamente", "CbxRemarcarAutomaticamente", "Automáticamente", SConf2},
        {"DescontoCliente", "chkDescontoCliente", "Desconto automático por cliente.", SConf2},
        {"BloquearVendaAbaixoDoCustoFinal", "chkBloquearVendaAbaixoDoCusto", "Bloquear venda com preço abaixo do custo final", SConf2},
        {"HabilitaLoteValidade", "CbxUsarLoteValidade", "Usar lote e validade nos produtos", SConf2},
        {"desabilitarBoletoSemRemessa", "cbxDesabilitarBoletoSemRemessa", "Desabilitar emissão de boletos sem remessa", SConf2, "", {}, Controle::Oculto},
        // Config. da Pré-Venda
        {"LimitarDescontoFornecedor", "ChkLimitarDescontoForn", "Limitar desconto por fornecedores", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"Campo_7", "CkbSelecionarForma", "Selecionar forma de pagamento na Pré-venda.", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"Campo_16", "CkbFinanceiro", "Testar as pendências financeiras do cliente na hora da pré-venda", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"testFinanConfPrevenda", "ckbFinanceiroNaConfirmacao", "Solicitar, apenas na confirmação, senha para autorizar venda a clientes com pendência financeira", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"Campo_9", "CkbPrevenda", "Ordernar as pré-vendas e pedidos pela prateleira", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"pv_destaque", "ckbDestaque", "Destacar os produtos que já estiverem vinculados à outra(s) pré-venda(s)/O.S", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"bloquearDescontoAtacado", "cbxBloquearDescontoAtacado", "Bloquear desconto para cliente atacado", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"InserirMesmoProdutoPrevenda", "CbxInserirMesmoProdutoPrevenda", "Permitir inserir o mesmo produto várias vezes", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"OcultarOrcamentoNaPreVenda", "CbxOcultarPrevenda", "Ocultar a opção Orçamento na Pré-Venda", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"ExibirQuantidadesReservadasPreVenda", "ckbExibirQuantidadesReservadasPrevenda", "Exibir quantidades reservadas em pré-vendas/O.S e quantidade disponível do produto selecionado.", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"PrevendaAutoLogoff", "ckbPrevendaLogoff", "Habilitar auto logoff na pré-venda", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"ConferenciaPrevenda", "cbxConferencia", "Hablitar conferência de produtos.", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"Campo_48", "CkbCFOP", "Selecionar CFOP na Pré-venda", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"DiasOrcamento", "edtDiasOrc", "Quantidade de dias para o sistema excluir os orçamentos e pré-vendas não usadas no formulário de manutenção dos cadastros.", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"campo_20", "EdtMensagemVendedor", "Mensagem na tela da Pré-venda (Observação para os vendedores)", SPrevenda, "Conf. gerais da Pré-Venda"},
        {"Campo_51", "CkbOcultaDesconto", "Não imprime o desconto por item na Pré-venda", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"Campo_23", "Ckb40Colunas", "Imprimir comprovante de 40 colunas", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"ImprimirComprovanteDetalhado", "CbxImprimirComprovanteDetalhado", "Comprovante de 40 colunas detalhado", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"Campo_22", "Ckb80Colunas", "Imprimir comprovante de 80 colunas", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"Campo_24", "CkbTPImpressao", "O comprovante de 80 Colunas é impresso em impressora Laser ou com conexão USB", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"Campo_29", "CkbPrintSetup", "Antes de imprimir selecionar em qual impressora sairá a impressão", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"nrPrintsPrevenda", "edtQtdPrints", "Quantidade de impressões", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"ImpPreVenda", "CkbImprePreVenda", "Perguntar se deseja imprimir os comprovantes", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"dsOcultaReferencia", "CbxOcultarReferencia", "Ocultar Referência na impressão e reimpressão da Pré-Venda", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"ordemImpressaoPreVenda", "CbxOrdemImpressaoPreVenda", "Ordem da Impressão da Pré-venda", SPrevenda, "Conf. de impressões da Pré-Venda",
         {"CODIGO", "DESCRIÇÃO", "REFERENCIA INTERNA", "PRATELEIRA", "ORDEM DE INSERÇÃO", "GRUPO DO PRODUTO"}},
        {"dsObsPrevenda", "EdtdsObsPrevenda", "Mensagem exibida na impressão do comprovantes", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"CortarPapel40ColunasPreVenda", "CbxCortarPapel40ColunasPreVenda", "Cortar papel ao imprimir a pré-venda", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"PreVisualizarPrevenda", "chkbxPreVisualizar", "Pré-visualização da impressão.", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"CAMPO_31", "cbxImpressora40w", "Imprimir em uma impressora 40 colunas, instalada no windows", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"campo_30", "cbxDuasViasPrevenda", "Imprimir duas vias ( impressora instalada no windows )", SPrevenda, "Conf. de impressões da Pré-Venda"},
        {"nrPgCartaoDebito", "EdtPgDebito", "Débito", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao1Vez", "EdtPgUmaVez", "Crédito Vencimento", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao2Vezes", "EdtPgDuasVezes", "Crédito 2 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao3Vezes", "EdtPgTresVezes", "Crédito 3 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao4Vezes", "EdtPgQuatroVezes", "Crédito 4 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao5Vezes", "EdtPgCincoVezes", "Crédito 5 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao6Vezes", "EdtPgSeisVezes", "Crédito 6 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao7Vezes", "EdtPgSeteVezes", "Crédito 7 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao8Vezes", "EdtPgOitoVezes", "Crédito 8 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao9Vezes", "EdtPgNoveVezes", "Crédito 9 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao10Vezes", "EdtPgDezVezes", "Crédito 10 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao11Vezes", "EdtPgOnzeVezes", "Crédito 11 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        {"nrPgCartao12Vezes", "EdtPgDozeVezes", "Crédito 12 parcelas", SPrevenda, "Acréscimo pagamento Cartão na Pré-Venda"},
        // Config. da O.S
        {"AcompOS_1", "EdtOS1", "1. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_2", "EdtOS2", "2. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_3", "EdtOS3", "3. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_4", "EdtOS4", "4. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_5", "EdtOS5", "5. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_6", "EdtOS6", "6. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_7", "EdtOS7", "7. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_8", "EdtOS8", "8. item", SOS, "Itens de acompanhamento OS"},
        {"AcompOS_9", "EdtOS9", "9. item", SOS, "Itens de acompanhamento OS"},
        {"memoMensOS", "memoMsgOS", "Mensagem na impressão da Ordem de Serviço", SOS},
        {"obsServicoOs", "memoObsServicoOs", "Observações dos serviços executados", SOS},
        {"dsExibirDescItensOS", "ckbOSDescItens", "Exibir desconto dado nos itens (produtos/serviços)", SOS},
        {"nrGarantiaPecas", "EdtGarantiaPecas", "Dias de garantia para PEÇAS na OS", SOS},
        {"nrGarantiaServicos", "EdtGarantiaServicos", "Dias de garantia para SERVIÇOS na OS", SOS},
        {"nrRetornoLigacao", "EdtRetornoLigacaoOS", "Dias para ligar e saber a satisfação do cliente", SOS},
        {"ExibirCampoTecnicoOS", "ckbOSTecnico", "Exibir a comissão do Técnico/Mecanico", SOS},
        {"BloqAddProdDiretoOS", "ckbRequisicao", "Adicionar produtos exclusivamente via Requisição", SOS},
        {"filtrarComissaoServico", "ckbComissaoServico", "Excluir o serviço da comissão do vendedor", SOS},
        {"ValidarEstoqueZeradoOS", "ckbOSPermitirEstoqueZerado", "Permitir a inserção de itens com estoque zerado", SOS},
        {"DescontoOS", "rgDescontoOS", "Desconto OS", SOS, "", {"Somente nos Produtos", "Somente nos Serviços", "Permitir em Ambos"}},
        {"dsTelAssistencia", "edtTelAssistencia", "Tel. Assistência", SOS},
        {"dsEmailAssistencia", "edtEmailAssistencia", "Email Assistência", SOS},
        {"imprimirRequisicao40Colunas", "rgImprimirRequisicao", "Imprimir requisição", SOS, "", {"80 colunas", "40 colunas", "Perguntar"}},
        // Config. de Rede
        {"ipFTP", "EdtIpFtp", "IP", SRede, "FTP"},
        {"dsUsuarioFTP", "EdtDsUsuarioFTP", "Usuário", SRede, "FTP"},
        {"dsSenhaFTP", "EdtDsSenhaFTP", "Senha", SRede, "FTP"},
        {"Proxy", "EdtProxy", "Proxy", SRede, "Proxy"},
        {"UsuarioProxy", "EdtUsuario", "Usuário", SRede, "Proxy"},
        {"SenhaProxy", "EdtSenhaProxy", "Senha", SRede, "Proxy"},
        {"EndServer", "EdtendServ", "Endereço da pasta Vorn no Servidor", SRede},
        {"cdCodFTP", "EdtCdCliente", "Código", SRede, "Cadastro na Quillon"},
        {"dsClienteFTP", "EdtdsCliente", "Nome de sua empresa", SRede, "Cadastro na Quillon"},
        {"dsIPMaquinaVirtual", "edtMaquinaVirtual", "IP", SRede, "Máquina Virtual"},
        {"nmBancoNuvem", "edtNmBancoNuvem", "Nome do banco", SRede, "Máquina Virtual"},
        {"SyncProdutoNuvem", "chxbxProdutosNuvem", "Cadastrar produtos na núvem", SRede, "Máquina Virtual"},
        {"dsUrlTesteInternet1", "edtUrlTesteInternet1", "Endereço 1", SRede, "Teste de Internet"},
        {"dsUrlTesteInternet2", "edtUrlTesteInternet2", "Endereço 2", SRede, "Teste de Internet"},
        {"dsUrlTesteInternet3", "edtUrlTesteInternet3", "Endereço 3", SRede, "Teste de Internet"},
        {"dsUrlChamados", "edtUrlChamados", "Endereço do serviço", SRede, "Chamados (Fale Conosco)"},
        {"dsEmailChamados", "edtEmailChamados", "E-mail", SRede, "Chamados (Fale Conosco)"},
        {"dsSenhaChamados", "edtSenhaChamados", "Senha", SRede, "Chamados (Fale Conosco)"},
        // Config. do Marpo100
        {"Campo_26", "CBxPergImpCompr", "Perguntar se deseja imprimir o comprovante de 40 colunas após a venda", SMarpo},
        {"dsImprimePedido", "CkbImpPedido", "Imprimir um comprovante de 80 colunas após a venda", SMarpo},
        {"Campo_50", "rgImagem", "Imagem", SMarpo, "", {"Paisagem", "Retrato"}},
        {"LogoMarca", "LogoMarca", "Logo", SMarpo},
        // NFC-e
        {"Campo_28", "CkbPerguntaFinanceiro", "Perguntar se é para imprimir a promissória após a venda a prazo", SNFCe},
        {"dsGaveta", "CbxGaveta", "Usa gaveta eletrônica na frente de loja", SNFCe},
        {"Campo_39", "ckbImpCancelamento", "Não imprimir a desistência da venda", SNFCe},
        {"Campo_37", "RGTef", "Tipo de TEF", SNFCe, "", {"Discado ", "TCP IP da PAY && GO", "Dedicado da Sotech", "Dedicado da Direção"}},
        {"nrQtdViaTef", "EdtQtdCopiaCartao", "Quantidade de vias do comprovante TEF e promissória no caso de venda a prazo.", SNFCe},
        {"dsCSC", "edtCSC", "CSC de Produção", SNFCe},
        {"idToken", "cbxIdToken", "ID do CSC", SNFCe, "",
         {"000001", "000002", "000003", "000004", "000005", "000006", "000007", "000008", "000009", "000010"}},
        {"tipoEnvioNFC", "cbxTipoEnvioNFC", "Tipo de Envio da NFC-e", SNFCe, "",
         {"0 - Sem geração de DANFE", "3 - DANFE Simplificado", "4 - DANFE NFC-e", "5 - DANFE NFC-e em mensagem eletrônica"}},
        // NF-e
        {"Campo_15", "RGTipoNF", "Tipo de Nota", SNFe, "", {"Formulário Contínuo", "Nota Fiscal Eletrônica", "Usa Nota Fiscal Manual"}},
        {"CasasQtd", "EdtCasasQtd", "Número de casas decimais para a quantidade", SNFe},
        {"CasasPreco", "EdtCasasPreco", "Número de casas decimais para o preço", SNFe},
        {"Campo_49", "RgRefBarras", "Impresso na Nota", SNFe, "", {"Referência de Fábrica", "Código de Barras", "Referência Interna"}},
        {"Campo_13", "RgTpNota", "Nº de Itens", SNFe, "", {"20 Itens", "30 Itens"}},
        {"ImpNota", "CkbImpressaoNota", "A Nota Fiscal imprime também serviços", SNFe},
        {"Campo_38", "CkbDesconto", "Não mostrar o campo desconto na impressão do DANFE.", SNFe},
        {"campo_33", "CKBEnviarDanfe", "Enviar danfe junto com o xml na emissão da NFe", SNFe},
        {"Campo_45", "ckbImpostoCupom", "Destacar Imposto/Alíquota do ICMS nas notas fiscais emitidas a partir de um cupom fiscal", SNFe},
        {"DanfeDuasLinhas", "CbxDanfeDuasLinhas", "Descrição do produto em duas linhas na impressão do danfe", SNFe},
        {"campo_47", "ckbNumeroPedido", "Inserir número do item do Pedido de Compra", SNFe},
        {"Campo_17", "RgTpAmbiente", "Ambiente de trabalho", SNFe, "NF-e",
         {"1-Produção", "2-Homologação", "6-Contingência SVC (SEFAZ Virtual de Contingência NF-e)", "4-Contingência-FS"}},
        {"WebService", "RgWebService", "WebService", SNFe, "NF-e", {"BA", "SVRS", "PE"}},
        {"certificado", "EdtCertificado", "Nome do Certificado", SNFe, "NF-e"},
        {"nrSerieCertificado", "EdtNrSerieCertificado", "Série do Certificado", SNFe, "NF-e"},
        {"dsEnviaEmail", "EdtEnviaEmail", "Email para envio do XML e Boletos para os clientes", SNFe, "NF-e"},
        {"dsSenhaEmail", "EdtSenhaEmail", "Senha do Email", SNFe, "NF-e"},
        {"dsServidorSmtp", "EdtServidorSmtp", "Servidor de envio do email (SMTP)", SNFe, "NF-e"},
        {"dsDominioEmail", "EdtDominioEmail", "Domínio do email", SNFe, "NF-e"},
        {"dsFusoHorario", "EdtFusoHorario", "Fuso horário da loja (UTC)", SNFe, "NF-e"},
        {"nrSegundos", "EdtSegundos", "TimeOut", SNFe, "NF-e"},
        {"indPresenca", "cbxIndPresenca", "Indicador de presença", SNFe, "NF-e",
         {"0 - Não se aplica (por exemplo, Nota Fiscal complementar ou de ajuste)", "1 - Operação presencial",
          "2 - Operação não presencial, pela Internet", "3 - Operação não presencial, Teleatendimento",
          "9 - Operação não presencial, outros"}},
        {"Campo_36", "cbbDllEnvioNF", "Dll de Envio", SNFe, "NF-e", {"FlexDocs", "ACBr"}},
        // NFS-e
        {"campo_44", "cbxNFSe", "Ativar emissão de nota fiscal eletrônica de serviço (NFS-e) ?", SNFSe, "", {"Sim", "Não"}},
        {"CAMPO_43", "cbxAmbienteNFs", "Ambiente de trabalho", SNFSe, "NFS-e", {"1-Produção", "2-Homologação"}},
        {"dsProvedorNFSe", "cbxProvedorNFSe", "Provedor", SNFSe, "NFS-e"},
        // SPED
        {"IESubsTributaria", "EdtIEST", "Inscrição Estadual do ST", SSPED},
        {"dsPisPadrao", "CbxPis", "CST PIS", SSPED, "CST padrão para entrada de mercadorias", {}, Controle::ListaTexto},
        {"dsCofinsPadrao", "CbxCofins", "CST COFINS", SSPED, "CST padrão para entrada de mercadorias", {}, Controle::ListaTexto},
        {"dsCFOPPadraoEstado", "EdtCFOPD", "Mesmo estado", SSPED, "", {}, Controle::Oculto},
        {"dsCFOPPadraoFora", "EdtCFOPF", "Fora do estado", SSPED, "", {}, Controle::Oculto},
        {"campo_52", "ckbGerarSpedFiscal", "Gerar EFD ICMS/IPI (Fiscal)", SSPED},
        {"campo_53", "ckbGerarSpedPis", "Gerar EFD PIS/COFINS (Contribuições)", SSPED},
        {"campo_54", "ckbGerarSintegra", "Gerar SINTEGRA", SSPED, "", {}, Controle::Oculto},
        // Vorn Delivery
        {"UsaVornDelivery", "CbxUsaDelivery", "Usa o sistema Delivery", SDelivery},
        {"UsaComanda", "CbxComanda", "Controlar os pedidos do Restaurante através de comandas no Vorn Delivery", SDelivery},
        {"CobrarServico", "CbxCobrarServico", "Cobrar 10% dos serviços dos garçons", SDelivery, "Taxa de Serviço"},
        {"cdServico", "EdtCodServico", "Código do serviço", SDelivery, "Taxa de Serviço"},
        {"qtdCopiaDelivery", "RgCopias", "Qtd de Cópias na impressão da conta", SDelivery, "", {"1", "2"}},
        {"imprimirPedido", "CbxImprimirPedido", "Imprimir pedido para a cozinha", SDelivery},
        {"perguntarImprimirPedido", "CbxPerguntarImprimirPedido", "Perguntar se é para imprimir o pedido para a cozinha", SDelivery},
        {"CarregarUltimoPedidoDelivery", "CbxCarregarUltimo", "Perguntar se é para carregar o último pedido do cliente no delivery", SDelivery},
        {"AgendaEntregaDelivery", "CbxAgendaEntrega", "Realiza agendamento prévio para entrega dos pedidos", SDelivery},
        {"ExibirGarcomDelivery", "CbxExibirGarcom", "Informar o garçom ao realizar os pedidos nas MESAS", SDelivery},
        {"HabilitaGarcomDelivery", "CbxExibirGarcomDelivery", "Informar o garçom ao realizar os pedidos no DELIVERY OU ENCOMENDA", SDelivery},
        {"ExibirPrecoTotalComandaCozinha", "CBXExibirPrecoTotalComandaCozinha", "Exibir o valor total na impressão da comanda na Cozinha", SDelivery},
        {"ImprimirContaCompletaCozinha", "CbxImprimirContaCompletaCozinha", "Imprimir conta completa na cozinha", SDelivery},
        {"SomenteAlterarPedidoQuemLancou", "CbxSomenteAlterarPedidoQuemLancou", "Somente alterar os pedidos quem lançou", SDelivery},
        {"UsaOutroEnderecoEntrega", "CbxUsaOutroEnderecoEntrega", "Usa outro endereço para entrega no delivery", SDelivery},
        {"PerguntarSeEntregaBalcao", "CbxPerguntarSeEntregaBalcao", "No delivery perguntar se é balção ou para entrega", SDelivery},
        {"UsaOpcaoMesa", "CbxUsaOpcaoMesa", "Mesa", SDelivery, "Opções de Pedido:"},
        {"UsaOpcaoDelivery", "CbxUsaOpcaoDelivery", "Delivery", SDelivery, "Opções de Pedido:"},
        {"UsaOpcaoBalcao", "CbxUsaOpcaoBalcao", "Balcão", SDelivery, "Opções de Pedido:"},
        {"dsCaminhoCatraca", "edtCaminhoCatraca", "Caminho arquivo catraca", SDelivery},
        // Conf. Devolução
        {"campo_18", "chkImpressaoDevolucao80", "Imprimir o comprovante no papel de 80 colunas", SDevolucao},
        {"Campo_25", "chkImpressaoDevolucao40", "Imprimir o comprovante no papel de 40 colunas", SDevolucao},
        // Atualizador de versão
        {"nrVersaoBanco", "EdtVersao", "Versão do Banco", SAtualizacao},
        // Login do site Nota da Gente
        {"nrAmbienteNDG", "CbxAmbiente", "Ambiente", SNDG, "Ambiente", {"", "Homologação", "Produção"}},
        {"nrSenhaNDG", "EdtSenhaNDG", "Senha", SNDG, "Login do site Nota da Gente"},
    };
    // Receives one record for each row, hidden ones included: no row is filtered out, so a caller
    // that wants only visible fields has to look at tipo.
    QList<CampoTela> t;
    // Taken by reference because the row is only read. The order of the loop matters, since the
    // position a record gets here is the one that campoDaColuna() later stores in its hash.
    for (const LinhaCampo& l : linhas) {
        // A fresh record for each row. The choices below are appended, not assigned, so a record
        // shared between rows would pile them up: dsBloqEstqNegativo, which has none, would
        // inherit the four of Campo_8 and those of tpEmpresa before them.
        CampoTela c;
        // Latin-1 turns each byte into one character, which is right for these names because they
        // are plain ASCII. An accented letter, two bytes in UTF-8, would come out as two wrong
        // characters.
        c.coluna = QLatin1String(l.coluna);
        c.controle = QLatin1String(l.controle);
        // Captions hold accents, so they go through zv::u8 and not through QLatin1String: read as
        // Latin-1, the "ã" of "Razão Social *" would become two characters. The same holds for the
        // group and the choices below.
        c.legenda = zv::u8(l.legenda);
        c.secao = l.secao;
        // For a row that names no group this converts the default empty string, so the record ends
        // up with an empty group name.
        c.grupo = zv::u8(l.grupo);
        // Appending keeps the order of the table, so a choice's position is its place in the row,
        // counted from zero. That position is not the number a text may begin with: in Campo_17,
        // "1-Produção" is at 0, "2-Homologação" at 1, "6-Contingência SVC" at 2 and
        // "4-Contingência-FS" at 3. In nrAmbienteNDG the first choice is an empty text, which puts
        // "Homologação" at 1. Reordering or removing a choice shifts the positions of those after
        // it.
        for (const char* i : l.itens)
            c.itens << zv::u8(i);
        // Copied without a check against the choices: a row with both an explicit tipo and a list
        // of choices would pass both on.
        c.tipo = l.tipo;
        // The list stores its own copy, so c can go out of scope at the end of the pass. Appending
        // may move the records already stored, which is why no pointer to one is taken until the
        // list is complete.
        t << c;
    }
    // The arrays behind the choices end with this function. The result does not depend on them:
    // the loop has already read each pointer, and the literals they point to last as long as the
    // program.
    return t;
}

} // namespace

// Gives the panels with their titles, eighteen in all. The rows of monta() use fifteen different
// sections, so three entries have no field there: "Contabilista", "Histórico das Versões" and "NF
// Manual". An entry without fields is therefore normal, and a caller must not take it for a
// mistake.
const QList<SecaoTela>& secoes()
{
    // An entry carries a panel name and a title but no Secao value, so its position is the only
    // thing that can tie it to one; keep the order when editing, and do not insert in the middle
    // without checking the enumeration. The names are identifiers and keep their uneven spelling,
    // as in PnlConfg2 and pnlDevolucao. The history entry has an empty name, so a search by panel
    // name has to allow for that.
    static const QList<SecaoTela> s = {
        {QStringLiteral("PnlAtualizacao"), QStringLiteral("Atualizador de versão")},
        {QStringLiteral("PnlConfPrevenda"), QStringLiteral("Config. da Pré-Venda")},
        {QStringLiteral("PnlOS"), QStringLiteral("Config. da O.S")},
        {QStringLiteral("PnlConfRede"), QStringLiteral("Config. de Rede")},
        {QStringLiteral("PnlConfMarpo100"), QStringLiteral("Config. do Marpo100")},
        {QStringLiteral("PnlConf1"), QStringLiteral("Configurações Gerais 1")},
        {QStringLiteral("PnlConfg2"), QStringLiteral("Configurações Gerais 2")},
        {QStringLiteral("PnlContabilista"), QStringLiteral("Contabilista")},
        {QStringLiteral("PnlDadosEmpresa"), QStringLiteral("Dados da Empresa")},
        {QString(), QStringLiteral("Histórico das Versões")},
        {QStringLiteral("PnlNotaFiscal"), QStringLiteral("NF Manual")},
        {QStringLiteral("PnlConfImpressoraECF"), QStringLiteral("NFC-e")},
        {QStringLiteral("PnlNFe"), QStringLiteral("NF-e")},
        {QStringLiteral("PnlNFSe"), QStringLiteral("NFS-e")},
        {QStringLiteral("PnlSPED"), QStringLiteral("SPED")},
        {QStringLiteral("PnlVornDelivery"), QStringLiteral("Vorn Delivery")},
        {QStringLiteral("pnlDevolucao"), QStringLiteral("Conf. Devolução")},
        {QStringLiteral("PnlNDG"), QStringLiteral("Nota da Gente")},
    };
    // Safe to return by reference because the list is static; it is built on the first call, and
    // later calls return the same object.
    return s;
}

// Gives all fields in table order. campoDaColuna() relies on this being the same list each time,
// because it stores positions in it and returns addresses of its elements.
const QList<CampoTela>& campos()
{
    // Runs monta() on the first call only, and C++ guarantees that threads arriving together wait
    // for that one run. Being const, the list cannot be appended to or detached later, so the
    // addresses of its elements stay fixed.
    static const QList<CampoTela> t = monta();
    return t;
}

// Finds the record of a column whatever the case of the name, or returns a null pointer when no
// row has it, an empty name included; the caller must test for that before using the result. The
// pointer leads into the list of campos(), so it must not be deleted and stays good while that
// list exists. For example, "DSUF" is lowered to "dsuf", found at position 4, and gives the record
// of CbxEstado.
const CampoTela* campoDaColuna(const QString& coluna)
{
    // Built by the lambda on the first search and kept, so later searches cost one hash lookup and
    // not a walk through the table. The lambda calls campos(), which completes that list before
    // this hash; static objects are destroyed in reverse order, so the list also outlives the
    // hash.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        // i is the row's position from zero: "nmempresa" gets 0, "dsrazaosocial" 1 and "dscgc" 2.
        // insert() replaces the value of a key already present, so of two rows with the same
        // column in different case only the later one could be found here, although campos() would
        // still list both.
        for (int i = 0; i < campos().size(); ++i)
            h.insert(campos()[i].coluna.toLower(), i);
        return h;
    }();
    // The name must be lowered just as the keys were, or a name in the table's own spelling, such
    // as nmEmpresa, would not be found. QString lowers letters without regard to the system's
    // locale, so the match is the same on every machine.
    const auto it = indice.constFind(coluna.toLower());
    // The end test comes first because the iterator may be read only when something was found. The
    // subscript works on a const list, so it makes no copy, and the address taken is that of the
    // shared record.
    return it == indice.constEnd() ? nullptr : &campos()[*it];
}

} // namespace zv::admin::configuracao
