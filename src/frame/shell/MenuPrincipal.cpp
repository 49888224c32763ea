/*
 * Builds the main window's menus and toolbar from tables, runs what the user chooses and adapts
 * the items to the login. Each table item keeps its row index as a property, so a handler gets
 * from the action back to the row, asks its right and opens the screen registered under the item's
 * name. Linked toolbar buttons only trigger their item, which keeps the checks in one place.
 * monta() must come before the search and the login adjustments, which work on the actions it
 * created; registraMenu() plugs both steps into the program's hooks.
 */
#include "frame/shell/MenuPrincipal.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Inicio.h"
#include "frame/shell/PedeSenha.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/shell/Acessorios.h"
#include "frame/shell/AssistenciaRemota.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/Sobre.h"
#include "platform/core/HashSenha.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QToolBar>

namespace {

// Design-time variants of an item.
enum Variante : unsigned {
    // The values are separate bits, so an item can combine them: Oculto | Desabilitado is 3, and
    // each is tested alone with "&". Oculto and Desabilitado are used once, while the menu is
    // built; the other three are read each time the screen opens.
    Oculto = 1,        // hidden at design
    Desabilitado = 2,  // disabled at design
    Centro = 4,        // shown centred on the main window
    NaoDesab = 8,      // stays enabled while its screen is open (opens several times)
    SemCasc = 16,      // the child windows are not cascaded
};

// What an item does when chosen.
enum class Acao {
    // executa() has a branch for each of these values. A new value needs its branch there, and
    // also a place in the list of monta() that sets PropTela if it opens a registered screen.
    Tela,              // the standard steps: check, open the screen, disable, cascade
    Submenu,           // opens a submenu; a tag here is asked, with its message, as it opens,
                       // and the submenu opens whatever the answer
    Nenhuma,
    Sair,
    Usuario,
    Cancelamento,
    Chamados,
    Conferencia,       // technician's screen behind the technician password
    CartaCorrecao,
    PrecosCliente,
    Saidas,
    EmDesenvolvimento,
    Sobre,
    Horizontal,
    Vertical,
    Cascata,
    BlocoNotas,
    Calculadora,
    Site,
    AcessoRemoto,
};

// One row of the menu. The texts are UTF-8 literals, converted with zv::u8 where they are used.
// The rows live as long as the program, which lets handlers keep pointers and references to them.
struct DefItem {
    // Name of a top menu or of a submenu whose row stands earlier in the table: monta() goes
    // through the rows once and looks the parent up among the menus already made.
    const char* pai;
    // Serves as the action's object name, as the key of the registered screen and as the name
    // other code looks the item up by, so a rename must be made in all those places.
    const char* nome;
    const char* caption;
    // Turned into text for VerificaPermissao. Several items may share a number, as the two CST
    // items do with 109, and are then granted or denied together.
    int tag;           // 0: no permission check
    // Passed to VerificaPermissao with the tag, so the same number can be asked in different ways:
    // 82 is asked with "V" for making products and with "I" for their reports. Not read when the
    // tag is 0.
    const char* modo;
    unsigned variantes;
    Acao acao;
    const char* dica = nullptr; // long hint: panel 1 of the status bar shows it under the mouse
};

// Object name and caption of each menu of the bar, from left to right. They are created before any
// item, so the rows of Itens can name them as parent.
const char* const Topo[][2] = {
    {"MiCadastros", "&Cadastros"}, {"MiMovimento", "&Movimentação"}, {"MiConsultas", "C&onsultas"},
    {"MiRelatorios", "&Relatórios"}, {"MiUtilitrios", "&Utilitários"}, {"MiJanela", "&Janela"}, {"MiAjuda", "&Ajuda"},
};

// Short names that keep the rows of the table readable.
constexpr Acao T = Acao::Tela;
constexpr Acao S = Acao::Submenu;

// Every item in menu order: parent, name, caption, tag, mode, variants, action, hint.
const DefItem Itens[] = {
    // Cadastros
    {"MiCadastros", "MiParametros", "Parametros", 0, "", 0, S},
    {"MiParametros", "MiUnidade", "Unidade dos Produtos...", 257, "V", 0, T},
    {"MiParametros", "MiGrupos", "&Grupos dos Produtos...", 101, "V", 0, T},
    {"MiParametros", "MiSubGrupo", "&Sub-Grupos dos Produtos...", 107, "V", 0, T},
    {"MiParametros", "MiFamiliaProduto", "Família de Produtos...", 0, "", 0, T},
    {"MiParametros", "MiAliquotas", "&Alíquotas Tributárias de ICMS e ISS dos produtos...", 108, "V", 0, T},
    {"MiParametros", "MiAliquotasIPI", "Alíquotas Tributárias de IPI para os Produtos...", 108, "V", 0, T},
    {"MiParametros", "MiSituacaoTributaria", "&Situação Tributária dos Produtos CST ICMS...", 109, "V", 0, T},
    {"MiParametros", "MiSituacaoTributariaIPI", "&Situação Tributária dos Produtos CST IPI...", 109, "V", 0, T},
    {"MiParametros", "miClassificacao", "Classificação &Fiscal dos Produtos (NCM)...", 112, "V", 0, T},
    {"MiParametros", "miServicos", "Código de Tributação no Município do serviço (CTM)..", 256, "V", 0, T},
    {"MiParametros", "miCEST", "Código Especificador do ICMS-ST (CEST)...", 112, "V", Centro, T},
    {"MiParametros", "MiCdCFOP", "Código Fiscal de Operações e Prestações (CFOP)...", 113, "V", 0, T},
    {"MiParametros", "CNAE1", "Classificação Nacional de Atividades Econômicas (CNAE)...", 822, "V", 0, T},
    {"MiParametros", "MiEstados", "&Estados com alíquotas de impostos internos...", 103, "V", 0, T},
    {"MiParametros", "MiNatOperacao", "Natureza de Operação NF-e...", 838, "V", Oculto, T,
     "Cadastro de natureza de operação das notas ficais emitidas pelo sistema."},
    {"MiParametros", "MiAdmCartao", "Administradora de Cartão de Crédito...", 18, "V", 0, T},
    {"MiParametros", "MiCargos", "&Cargos dos Funcionários...", 102, "V", 0, T},
    {"MiParametros", "MiSetores", "Setores da Empresa...", 102, "V", Oculto, T},
    {"MiParametros", "MicdGpCusto", "Grupo de Centro de Custo...", 114, "V", 0, T, "Cadastro do Grupo dos centros de Custo"},
    {"MiParametros", "MiCustos", "Ce&ntros de Custo...", 104, "V", 0, T, "Cadastro de centro de custos para receitas e despesas"},
    {"MiParametros", "MiTipodeCliente", "&Tipos de Cliente...", 106, "V", 0, T},
    {"MiParametros", "miCadCobranca", "Tipos de cobrança...", 105, "V", 0, T},
    {"MiParametros", "MiRegiao", "Regiões ou Rotas...", 116, "V", 0, T},
    {"MiParametros", "micdEstados", "Cidades (Códigos IBGE)...", 118, "V", 0, T},
    {"MiParametros", "Localdeentregadosprodutos1", "Local de entrega dos produtos...", 0, "", 0, T,
     "Cadastra as formas de entrega de produtos aos clientes. (Essa entrega é definida na hora da pré-venda)"},
    {"MiParametros", "abeladePreos1", "Tabela de Preços...", 0, "", Oculto, Acao::EmDesenvolvimento},
    {"MiParametros", "miPercentuaisComissao", "Percentuais de Comissão...", 46, "V", Oculto, T},
    {"MiParametros", "MensagensAdicionais1", "Mensagens Adicionais...", 0, "", Oculto, T},
    {"MiCadastros", "MiClientes", "&Clientes...", 11, "V", 0, T},
    {"MiCadastros", "MiProfissionais", "Profissionais...", 255, "V", 0, T},
    {"MiCadastros", "MiFornecedores", "&Fornecedores e ou Fabricantes...", 12, "V", 0, T},
    {"MiCadastros", "MiCredores", "Credores...", 12, "V", 0, T},
    {"MiCadastros", "MiFuncio", "F&uncionários...", 13, "V", 0, T},
    {"MiCadastros", "MiFiliais", "Fi&liais...", 14, "V", 0, T},
    {"MiCadastros", "MiTransportadora", "&Transportadoras...", 110, "V", 0, T},
    {"MiCadastros", "MiMedico", "Médicos e Pacientes...", 0, "", 0, T},
    {"MiCadastros", "MiConvenio", "Convênios...", 0, "", 0, T},
    {"MiCadastros", "miCdConcorrencia", "Concorrentes...", 119, "V", 0, T},
    {"MiCadastros", "MiBancos", "&Bancos...", 15, "V", 0, T},
    {"MiCadastros", "MiContas", "Co&ntas bancárias...", 16, "V", 0, T},
    {"MiCadastros", "MiCheque", "C&heques...", 17, "V", 0, T},
    {"MiCadastros", "MiCartao", "C&artões de Crédito...", 18, "V", 0, T},
    {"MiCadastros", "MiProdutos", "&Produtos e ou Serviços...", 19, "V", 0, T},
    {"MiCadastros", "miPrecoConcorrente", "Preço dos Concorrentes...", 120, "V", 0, T},
    {"MiCadastros", "Escola1", "Escola...", 0, "", Oculto, T},
    {"MiCadastros", "Srie1", "Série...", 0, "", Oculto, T},
    {"MiCadastros", "Lista1", "Lista...", 0, "", Oculto, T},
    {"MiCadastros", "N1", "-", 0, "", 0, Acao::Nenhuma},
    {"MiCadastros", "MiSair", "Sai&r", 0, "", 0, Acao::Sair},
    // Movimentação
    {"MiMovimento", "MiEntradas", "&Entrada de Produtos...", 21, "V", 0, T},
    {"MiMovimento", "miCreditoCliente", "Crédito de Cliente...", 253, "V", 0, T},
    {"MiMovimento", "CrditodeFornecedor1", "Crédito de Fornecedor...", 253, "V", 0, T},
    {"MiMovimento", "MiSaidas", "&Pedidos de Venda...", 22, "V", 0, Acao::Saidas},
    {"MiMovimento", "MiFabRacao", "Fabricação de Produtos...", 82, "V", 0, T},
    {"MiMovimento", "miIndustrializacao", "Industrialização de produtos...", 82, "V", 0, T},
    {"MiMovimento", "MiControleVasilhames", "Controle de Vasilhames...", 258, "V", 0, T},
    {"MiMovimento", "MiEntregas", "Controle de Entrega de Mercadorias", 0, "", 0, S},
    {"MiEntregas", "Midepsito", "Entrega de Produtos no Depósito ou Conferência ao Cliente...", 251, "V", 0, T},
    {"MiEntregas", "MiCaminhao", "Carregar o Caminhão para Fazer Entregas de Produtos...", 252, "V", 0, T},
    {"MiMovimento", "MiCotacao", "Cotação de Preços...", 80, "V", 0, T},
    {"MiMovimento", "MiConferencia", "Conferência da Entrada dos Produtos...", 20, "V", Oculto, T},
    {"MiMovimento", "MiPedidoCompra", "Pedidos de Co&mpra...", 81, "V", 0, T},
    {"MiMovimento", "MiTelemarketing", "&Telemarketing...", 28, "V", 0, T, "Movimentação de telemarketing da empresa"},
    {"MiMovimento", "Chamados", "Chamados Técnicos...", 823, "V", 0, Acao::Chamados},
    {"MiMovimento", "MiCancelamento", "&Cancelamento...", 0, "", 0, Acao::Cancelamento, "Cancelamento de entradas e saídas"},
    {"MiMovimento", "Reformulao1", "Reformulação", 0, "", 0, S},
    {"Reformulao1", "DePedidos1", "Pedidos...", 83, "V", 0, T, "Altera os produtos de um pedido de venda"},
    {"Reformulao1", "DoFinanceiro1", "Financeiro...", 84, "V", 0, T, "Altera o vencimento dos clientes"},
    {"MiMovimento", "MiPagar", "Contas a &Pagar / Pagas...", 25, "V", 0, T},
    {"MiMovimento", "MiReceber", "Contas a &Receber / Recebidas...", 26, "V", 0, T},
    {"MiMovimento", "Midespesas", "&Despesas...", 254, "V", 0, T},
    {"MiMovimento", "MiReceitas", "Recei&tas...", 254, "V", 0, T},
    {"MiMovimento", "MiControle", "Controle &Bancário...", 27, "V", 0, T},
    {"MiMovimento", "MiCaixa", "Cai&xa...", 32, "V", 0, T},
    {"MiMovimento", "miRemarcacaoPreco", "Re&marcação de Preço...", 813, "V", Oculto, T},
    {"MiMovimento", "miAgendamento", "&Agendamento...", 0, "", Oculto, T},
    // Consultas
    {"MiConsultas", "MiConFinanceiro", "&Projeção Financeira...", 250, "V", 0, T},
    {"MiConsultas", "MiComparativo", "Com&parativo Financeiro...", 33, "V", 0, T},
    {"MiConsultas", "MiProjeodevendas1", "Projeção de Vendas...", 35, "V", 0, T},
    {"MiConsultas", "MiGrafVendas", "Análise de (Vendas x Devoluções) ou (Compras x Garantias)...", 517, "V", 0, T},
    {"MiConsultas", "ConparativoCompraeVenda1", "Comparativo Entradas e Saídas de Produtos...", 36, "V", 0, T},
    {"MiConsultas", "miGrafEstoque", "Análise de Compra e Venda de Produtos...", 518, "V", 0, T},
    {"MiConsultas", "miFluxodeCaixa", "Fluxo de Caixa...", 519, "V", 0, T},
    {"MiConsultas", "miGrafGrupoCusto", "Análise de Pagamentos por Grupo de Centro de Custo...", 521, "V", 0, T},
    {"MiConsultas", "miGrafLucratividade", "Lucratividade Mensal...", 824, "V", 0, T},
    {"MiConsultas", "miAnaliseVendaProdutos", "Análise de Venda de Produtos...", 824, "V", 0, T},
    {"MiConsultas", "MiResumo", "Consulta da Posição Financeira da Empresa...", 250, "V", 0, T},
    {"MiConsultas", "miCredito", "C&onsulta Crédito do Cliente...", 34, "V", 0, T},
    {"MiConsultas", "miConPagamentos", "Consulta Pagamentos X Recebimentos...", 530, "V", 0, T},
    {"MiConsultas", "MiExtratoParc", "Extrato Financeiro...", 414, "V", 0, T},
    {"MiConsultas", "MiConsCredito", "Consulta de Crédito do Vendedor...", 522, "V", 0, T},
    {"MiConsultas", "MiLancto", "Consulta &Pré-Vendas e Orçamentos...", 37, "V", 0, T, "Consulta pré-vendas e orçamentos"},
    {"MiConsultas", "MiConPedido", "Consulta P&edido de Compra...", 38, "V", 0, T},
    {"MiConsultas", "miConsParReformuladas", "Consulta Reformulações do Financeiro...", 39, "V", 0, T,
     "Consulta Reformulações do Financeiro do Cliente ou Fornecedor."},
    {"MiConsultas", "mirequisicao", "Consulta Requisição...", 520, "V", 0, T},
    {"MiConsultas", "MiInventario", "Consulta de Inventário...", 24, "V", 0, T},
    {"MiConsultas", "MiVendasPerd", "Consulta de Vendas Perdidas...", 516, "V", 0, T},
    {"MiConsultas", "MiLog", "Consulta Log de Eventos...", 515, "V", 0, T},
    {"MiConsultas", "ConsultadeNFe1", "Consulta NF-e e NFC-e emitidas...", 40, "0", Oculto, T},
    // Relatórios
    {"MiRelatorios", "adsfv", "&Entradas", 0, "", 0, S},
    {"adsfv", "miEntrada", "Analítico de Entradas...", 41, "0", 0, T},
    {"adsfv", "MiFinanceiro", "Analítico com Financeiro...", 41, "0", 0, T},
    {"adsfv", "MiSintetico", "Sintético de Entradas...", 41, "0", 0, T},
    {"MiRelatorios", "MiSaida", "Saídas", 0, "", 0, S},
    {"MiSaida", "MiSaidasA", "&Analítico de Saídas...", 42, "0", 0, T},
    {"MiSaida", "MiAnalticocomFinanceiro", "Analítico com Financeiro...", 42, "0", 0, T},
    {"MiSaida", "MiSaidasS", "&Sintético de Saídas...", 42, "0", 0, T},
    {"MiSaida", "MiRotRegional", "Rotatividade Regional...", 42, "0", 0, T},
    {"MiSaida", "AparelhosAtivao1", "Aparelhos & Ativação", 0, "", Oculto | Desabilitado, T},
    {"MiSaida", "miSaidaProdutoComposto", "&Produtos Compostos...", 42, "0", 0, T},
    {"MiSaida", "RelSimplificado", "Descontos Concedidos nas Vendas...", 0, "", SemCasc, T},
    {"MiRelatorios", "teste1", "Controle de Estoque...", 43, "V", Oculto, T},
    {"MiRelatorios", "MiEstPeriodo", "Estoque por &Período...", 43, "V", 0, T},
    {"MiRelatorios", "MiRelFabRacao", "Produtos Fabricados...", 82, "I", 0, T},
    {"MiRelatorios", "miRelIndustrializar", "Produtos Industrializados...", 82, "I", 0, T},
    {"MiRelatorios", "Loteevalidadedosprodutos1", "Lote e Validade dos Produtos...", 850, "V", 0, T},
    {"MiRelatorios", "Consignaes1", "Consignações...", 0, "", 0, T, "Relatórios para acompanhamento das consignações."},
    {"MiRelatorios", "MiExCliente", "E&xtrato de Cliente e Fornecedor...", 44, "0", 0, T},
    {"MiRelatorios", "miExtProduto", "Extrato de Produto...", 825, "V", 0, T},
    {"MiRelatorios", "miGerenciais", "Gerenciais", 0, "", 0, S},
    {"miGerenciais", "miRelDinamica", "&Dinâmica do Estoque...", 610, "0", 0, T},
    {"miGerenciais", "miABC", "&Curva ABC das Vendas / Produtos...", 710, "V", 0, T},
    {"miGerenciais", "miABC2", "C&urva ABC das Vendas / Fabricante, Fornecedor ou Grupo...", 710, "V", 0, T},
    {"miGerenciais", "MiSaidasV", "&Resumo de Vendas por Vendedor...", 701, "0", 0, T},
    {"miGerenciais", "MiLucratividade", "&Lucratividade...", 630, "V", 0, T},
    {"miGerenciais", "miCustoVendas", "Relatório de Custo das Vendas...", 860, "V", 0, T},
    {"miGerenciais", "MiTop", "Como Estou Vendendo...", 660, "V", Centro, T},
    {"miGerenciais", "miRotatividade", "Rotatividade Mensal das Vendas por Produto...", 702, "0", 0, T},
    {"miGerenciais", "MiVendasPerdias", "Vendas Perdidas...", 703, "0", 0, T},
    {"miGerenciais", "miClientesNaoCompraram", "Clientes que não Compraram...", 670, "0", 0, T},
    {"miGerenciais", "MiRotatividadeClientes", "Rotatividade Mensal das Compras dos Clientes...", 415, "V", 0, T},
    {"miGerenciais", "MiNaoVendidos", "Itens Não Vendidos ou Itens Não Comprados...", 680, "0", 0, T},
    {"miGerenciais", "miPonto", "&Análise para Compra de Produtos...", 690, "0", 0, T},
    {"miGerenciais", "MiMediaMensal", "Relatório de Compras...", 690, "0", 0, T},
    {"miGerenciais", "MiGirodosprodutos", "Giro dos produtos nos últimos 12 meses...", 710, "V", Oculto, T},
    {"miGerenciais", "MIComparativovendasporperiodo", "Comparativo - vendas por período...", 710, "V", 0, T},
    {"miGerenciais", "MiMargemTeoricaMargemReal", "Margem Teórica x Margem Real...", 710, "V", 0, T},
    {"miGerenciais", "ComparativodoEstoqueXMnimoMximo1", "Comparativo do Estoque (Mínimo x Máximo)...", 640, "V", 0, T},
    {"miGerenciais", "GirodoEstoqueMnimoxMximo1", "Giro do Estoque (Mínimo x Máximo)...", 700, "V", 0, T},
    {"miGerenciais", "PosiodoEstoquedoDia1", "Posição do Estoque do Dia...", 840, "V", 0, T},
    {"miGerenciais", "Resumodiriodasvendas1", "Resumo diário das vendas...", 858, "V", 0, T},
    {"miGerenciais", "Produtosmaisvendidos1", "Produtos mais vendidos...", 859, "V", 0, T},
    {"MiRelatorios", "Fiscais1", "Fiscais", 414, "0", 0, S},
    {"Fiscais1", "MiPisCofins", "Resumo de Pis / Cofins...", 0, "", 0, T},
    {"Fiscais1", "miICMS", "Resumo de ICMS de Crédito e Débito...", 0, "", 0, T},
    {"Fiscais1", "Confernciaimpostonotasfiscaisdeentrada1", "Conferência dos Impostos das Notas Fiscais de Entrada...", 0, "",
     Oculto | Desabilitado, T},
    {"Fiscais1", "RelatrioFinanceiro1", "Relatório CMV e Tributos das Vendas...", 0, "", 0, T},
    {"Fiscais1", "RelatriodeEstornodeCrditodeICMS1", "Relatório de Estorno de Crédito de ICMS...", 0, "", 0, T},
    {"MiRelatorios", "MiComissoes", "&Comissões...", 46, "V", 0, T},
    {"MiRelatorios", "miGeraArqTexto", "Relação Produtos ou Contagem de Estoque...", 826, "V", 0, T},
    {"MiRelatorios", "miPrecosAlterados", "Relação de Produtos com Preços Alterados...", 417, "V", 0, T},
    {"MiRelatorios", "miClientePorRota", "Clientes por Rota...", 11, "I", 0, T},
    {"MiRelatorios", "MiOrcamentoC", "Orçamento...", 47, "V", 0, T, "Emissão de orçamento."},
    {"MiRelatorios", "miBancario", "Bancários", 0, "", 0, S},
    {"miBancario", "MiDuplicata", "&Duplicatas \\ Recibos vinculados...", 48, "0", 0, T},
    {"miBancario", "miBloquete", "&Boletos Pré-Impressos...", 849, "V", Oculto, T},
    {"miBancario", "MiBoleto", "Boletos &Impressos...", 48, "0", Oculto, T},
    {"miBancario", "MiBoletos2", "Boletos Impressos 2...", 48, "0", Oculto, T},
    {"miBancario", "MiBoletos3", "Boletos Impressos com Remessa...", 48, "0", 0, T},
    {"miBancario", "MiCarta", "Carta de Cobrança...", 829, "V", Centro, T},
    {"MiRelatorios", "MiCobranca", "Cobrança...", 837, "V", 0, T},
    {"MiRelatorios", "MiAniversario", "Correspon&dências...", 49, "V", 0, T},
    {"MiRelatorios", "MiRecibo", "Impressão e Reimpressão de Reci&bos...", 412, "V", 0, T},
    {"MiRelatorios", "sdsds1", "Reimpressões", 0, "", 0, S},
    {"sdsds1", "MiReimpressao", "&Pedidos, PréVendas e Orçamentos...", 413, "V", 0, T},
    {"sdsds1", "Conferncia1", "Conferência de Entrada...", 413, "V", 0, T},
    {"MiRelatorios", "MiImpChe", "Impressão de C&heques...", 827, "V", 0, T},
    {"MiRelatorios", "ImprelRecPag", "Recebimentos e Pagamentos...", 419, "V", 0, T},
    {"MiRelatorios", "MiEstFin", "Estatística F&inanceira...", 410, "0", 0, T},
    {"MiRelatorios", "ResumoCaixa1", "Resumo de Fechamento do Caixa...", 416, "V", 0, T},
    {"MiRelatorios", "Mietiqueta", "E&tiquetas...", 411, "0", 0, T},
    {"MiRelatorios", "miResumoVendas", "Resumo de Vendas no Cartão...", 828, "V", 0, T},
    // Utilitários
    {"MiUtilitrios", "MiSenhas", "&Senhas...", 51, "V", 0, T},
    {"MiUtilitrios", "MiUsuario", "Mudar de Usuário...", 0, "", 0, Acao::Usuario},
    {"MiUtilitrios", "MiUtGerenciais", "&Gerenciais", 0, "", 0, S},
    {"MiUtGerenciais", "MiManuCadastro", "&Manutenção do Cadastro", 470, "V", 0, T},
    {"MiUtGerenciais", "MIPrecosporcliente", "Tabela de Preços...", 863, "V", 0, Acao::PrecosCliente},
    {"MiUtGerenciais", "MiConfigurar", "&Configurações do Sistema...", 52, "V", 0, T},
    {"MiUtilitrios", "miInutilizacaoNfe", "Fazer a validação dos codigos de barras dos produtos cadastrados...", 0, "", 0, T},
    {"MiUtilitrios", "CartadeCorreoEletrnica1", "Carta de Correção Eletrônica...", 60, "V", Oculto, Acao::CartaCorrecao},
    {"MiUtilitrios", "NotaFiscaEletrnicadeContingncia1", "Envio de Nota Fiscal Eletrônica de Contingência...", 253, "V",
     Oculto | NaoDesab, T},
    {"MiUtilitrios", "GeraXMLdedistribuio1", "Gerar XML de distribuição...", 61, "V", Oculto, T},
    {"MiUtilitrios", "GerarXMLdoprotocolodecancelamento1", "Gerar XML de distribuição do Cancelamento...", 0, "", Oculto, T},
    {"MiUtilitrios", "ConsultaNumeracaoNF", "Conferência Quillon... ", 0, "", 0, Acao::Conferencia},
    {"MiUtilitrios", "miExternas", "Importar Vendas Externas...", 830, "0", 0, T},
    {"MiUtilitrios", "MiAumento", "&Aumento de Preços...", 53, "V", 0, T},
    {"MiUtilitrios", "miAtualiza", "Atualização do cadastro de produto...", 872, "V", 0, T},
    {"MiUtilitrios", "Promoes1", "&Promoções...", 54, "0", 0, T},
    {"MiUtilitrios", "MiMinimo", "Calcular o estoque Mínimo e Máximo dos Produtos...", 57, "V", Centro, T},
    {"MiUtilitrios", "MiCdSimilar", "&Cadastro de Produtos Similares...", 58, "V", Centro, T},
    {"MiUtilitrios", "miMetas", "Meta de Venda dos Vendedores...", 50, "V", 0, T},
    {"MiUtilitrios", "AtualizaFiliais1", "Atualização de Produtos nas &Filiais", 55, "0", 0, S},
    {"AtualizaFiliais1", "miGeraArquivo", "&Importar/Exportar Produtos...", 0, "", Centro, T},
    {"AtualizaFiliais1", "ImportarExportarClientes1", "I&mportar/Exportar Clientes...", 0, "", Centro, T},
    {"AtualizaFiliais1", "GerenciarProdutosnasFiliais1", "Gerenciar Produtos nas Filiais...", 0, "", NaoDesab | SemCasc, T},
    {"MiUtilitrios", "Diversos1", "Acessórios", 0, "", 0, S},
    {"Diversos1", "BlocodeNotas1", "&Bloco de Notas...", 0, "", 0, Acao::BlocoNotas},
    {"Diversos1", "Calculadora1", "&Calculadora...", 0, "", 0, Acao::Calculadora},
    {"MiUtilitrios", "MiBackup", "&Backup...", 56, "V", 0, T},
    // Janela
    {"MiJanela", "MiLLHorizontalmente", "Lado a Lado &Horizontalmente", 0, "", 0, Acao::Horizontal},
    {"MiJanela", "MiLLVerticalmente1", "Lado a Lado &Verticalmente", 0, "", 0, Acao::Vertical},
    {"MiJanela", "MiCascata", "&Cascata", 0, "", 0, Acao::Cascata},
    // Ajuda
    {"MiAjuda", "SiteQuillonInformtica1", "Site Quillon Informática", 0, "", 0, Acao::Site},
    {"MiAjuda", "DarAcessoQuillon1", "Ammy Admin", 0, "", 0, Acao::AcessoRemoto, "Conexão remota com a Quillon Informática"},
    {"MiAjuda", "AnyDesk1", "AnyDesk", 0, "", 0, Acao::AcessoRemoto, "Conexão remota com a Quillon Informática"},
    {"MiAjuda", "Sobre1", "&Sobre...", 0, "", 0, Acao::Sobre},
};

// Toolbar buttons: name, linked item (or the button's own screen), hint, caption; a linked item
// asks the item's right, a button with a screen of its own asks none.
struct DefBotao {
    // Object name of both the action and its widget; for a button without a linked item it is also
    // the key of the screen it opens.
    const char* nome;
    // Must name a row of Itens, because monta() uses the action found without testing it for null.
    // With nullptr the button opens its own screen, except BtnSair, which closes the main window.
    const char* item;
    const char* dica;
    const char* texto;
    bool separadorDepois;
};

const DefBotao Botoes[] = {
    {"TButonCliente", "MiClientes", "Cadastro de clientes", "Clientes", false},
    {"TButonFornecedor", "MiFornecedores", "Cadastro de fornecedores e ou fabricantes de produtos ou serviços", "Fornecedores", false},
    {"BtnCheque", "MiCheque", "Cadastro dos cheques recebidos e emitidos pela empresa", "Cheques", false},
    {"TButonProdutos", "MiProdutos", "Cadastro de produtos", "Produtos", true},
    {"ToolButton2", nullptr, "Tabela de preços", "Preços", false},
    {"BtnCaixa", "MiCaixa", "Movimentação do caixa", "Caixa", false},
    {"ToolButton9", "miCredito", "Consulta se o cliente está em dias com o financeiro da empresa", "Crédito", true},
    {"TButonEntrada", "MiEntradas", "Lançamento de notas fiscais de entrada.", "Entrada", false},
    {"TButonSaida", "MiSaidas", "Emissão de pedido de venda.", "Venda", false},
    {"ToolButton11", "MiPedidoCompra", "Pedidos de compra", "Compras", false},
    {"ToolButton5", "MiTelemarketing", "Movimentação de telemarketing da empresa", "Telemarketing", false},
    {"BtnOrcamento", "MiCancelamento", "Cancelamento de entradas e saídas", "Cancelar", false},
    {"ToolButton10", "MiOrcamentoC", "Emissão de orçamento.", "Orçamento", true},
    {"TButonPrecos", "MiPagar", "Contas a pagar / pagas", "Pagar", false},
    {"ToolButton1", "MiReceber", "Contas a receber / recebidas", "Receber", true},
    {"ToolButton6", "MiUsuario", "Trocar de usuario ou travar o Vorn", "Usuário", false},
    {"ToolButton14", "MiBackup", "Cópia de segurança dos dados do sistema", "Backup", false},
    {"ToolButton15", "MiConfigurar", "Configurações dos programas que fazem parte desse aplicativo", "Configurar", false},
    {"ToolButton16", nullptr, "Alertas do sistema", "Alertas", false},
    {"BtnSair", nullptr, "Saída do sistema", "Sair", false},
};

// Set to -1 on actions that have no row: the top menus, the toolbar buttons and the entries for
// open windows. definicao() answers null for them.
const char* const PropDef = "zvDef";          // index into Itens (or -1)
const char* const PropLiberado = ItemMenu::Liberado;
const char* const PropAberta = ItemMenu::Aberta;
const char* const PropTela = ItemMenu::Tela;

// The way back from an action to its row. Null for a null action, for one without the property and
// for one marked -1, so callers must test the result before using it.
const DefItem* definicao(const QAction* a)
{
    const QVariant v = a ? a->property(PropDef) : QVariant();
    return v.isValid() && v.toInt() >= 0 ? &Itens[v.toInt()] : nullptr;
}

// Tag 0 is granted without asking. Otherwise only the answer "S" grants, and anything else counts
// as a denial. `mostra` decides whether the user is told: the handlers leave it true, while
// temDireito() passes false.
bool permitido(int tag, const char* modo, bool mostra = true)
{
    return tag == 0 || VerificaPermissao(QString::number(tag), zv::u8(modo), mostra) == QLatin1String("S");
}

// The technician's password of the maker's check screen: an Argon2id hash in Quillon.ini
// ([SUPORTE] SenhaConferencia). Without it nobody gets in.
bool SenhaTecnicoConfere(const QString& senha)
{
    return zv::confereHashSenha(senha, LeIniQuillon(QStringLiteral("SUPORTE"), QStringLiteral("SenhaConferencia")));
}

// Whether a registered check sends the user to another program instead (it has told him so).
bool outroProgramaAtende(const QString& stringConexao)
{
    // The checks run in the order they were registered and stop at the first that takes the user
    // over, so a later one does not run and cannot give a second message.
    for (const auto& verifica : verificacoesCartaCorrecao().funcoes())
        if (verifica(stringConexao))
            return true;
    return false;
}

// Whether the user may use the item, asked silently as its handler asks: the item's own right
// (either of the two for the cancellations).
bool temDireito(const DefItem& d)
{
    // The cancellation row has tag 0, so the general test below would grant it to everybody; its
    // two rights, 21 with "E" and 23 with "0", are therefore asked here, and one of them is
    // enough.
    if (d.acao == Acao::Cancelamento)
        return permitido(21, "E", false) || permitido(23, "0", false);
    return permitido(d.tag, d.modo, false);
}

// The caption as the user reads it: without "&" and the closing "...".
QString legenda(const QAction* a)
{
    // The trim comes before the loop because a caption may end in a space: "Conferência Quillon...
    // " has to lose it before its dots are at the end. The result is "Conferência Quillon".
    QString t = a->text().remove(QLatin1Char('&')).trimmed();
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.trimmed();
}

// The item's handlers, owned by the main window.
class TMenuPrincipal : public QObject {
public:
    // As a child of the main window the object is deleted with it. Its name is what
    // MontaMenuPrincipal looks for to avoid building the menu twice.
    explicit TMenuPrincipal(TFormPrincipal& p)
        : QObject(&p), m_p(p)
    {
        setObjectName(QStringLiteral("MenuPrincipal"));
    }
    // Ends the notice of newly registered screens, which would otherwise stay registered after the
    // menu is gone.
    ~TMenuPrincipal() override { RemoveAvisoTela(m_aviso); }

    void monta();

private:
    // Searches the whole tree below the main window, since the actions belong to the menus and not
    // to the window itself. Null when no action has the name.
    QAction* item(const char* nome) const { return m_p.findChild<QAction*>(zv::u8(nome)); }
    void executa(QAction* a);
    void abreTela(QAction* a, const QString& chave);
    void janela(Acao acao, QAction* a);
    void listaJanelas(QMenu* menu);
    void perguntaAoAbrir(QMenu* sub, const DefItem& d);
    void reabre(QMenu* menu);

    TFormPrincipal& m_p;
    // Number that AoRegistrarTela gave for the notice, needed to remove it in the destructor.
    int m_aviso = 0;
    // Menus by item name ("MiCadastros", not "MiCadastrosMenu"). Filled by monta() and used
    // afterwards to find an item's parent, to attach the handlers of a menu's opening and to walk
    // back up in reabre().
    QHash<QString, QMenu*> m_menus;
    QPointer<QMenu> m_reabrindo; // being opened again after a denial: not asked a second time
};

// Runs once per main window. The order matters: top menus, then items, which look their parent up,
// then the toolbar, whose buttons look their items up, and last the notice for screens registered
// later.
void TMenuPrincipal::monta()
{
    QMenuBar* barra = m_p.MmPrincipal();
    for (const auto& t : Topo) {
        QMenu* m = barra->addMenu(zv::u8(t[1]));
        // The menu and the action that stands for it get different names, "MiCadastrosMenu" and
        // "MiCadastros", so the plain name leads to the action, as it does for ordinary items.
        m->setObjectName(zv::u8(t[0]) + QStringLiteral("Menu"));
        m->menuAction()->setObjectName(zv::u8(t[0]));
        m->menuAction()->setProperty(PropDef, -1);
        m_menus.insert(zv::u8(t[0]), m);
    }
    // An action group is exclusive by default, so choosing one of the three window arrangements
    // takes the mark from the other two.
    auto* grupoJanela = new QActionGroup(this);
    grupoJanela->setObjectName(QStringLiteral("grupoJanela"));
    for (int i = 0; i < int(std::size(Itens)); ++i) {
        const DefItem& d = Itens[i];
        // Null when the parent's row comes later or its name is misspelt; the assertion stops a
        // debug build there.
        QMenu* pai = m_menus.value(zv::u8(d.pai));
        Q_ASSERT(pai);
        QAction* a = nullptr;
        if (d.acao == Acao::Submenu) {
            QMenu* sub = pai->addMenu(zv::u8(d.caption));
            sub->setObjectName(zv::u8(d.nome) + QStringLiteral("Menu"));
            // Stored at once, so that the rows below can already name this submenu as their
            // parent.
            m_menus.insert(zv::u8(d.nome), sub);
            a = sub->menuAction();
            // Only submenus with a tag need this: "Fiscais1" (414) and "AtualizaFiliais1" (55).
            // The reference to d stays valid after the loop because it refers to an element of the
            // static table.
            if (d.tag)
                connect(sub, &QMenu::aboutToShow, this, zv::guardado(this, [this, sub, &d] { perguntaAoAbrir(sub, d); }));
        } else if (qstrcmp(d.caption, "-") == 0) {
            // A separator is an action too, so it gets its name and row index below like the
            // others; it is only left out of the triggered connection.
            a = pai->addSeparator();
        } else {
            a = pai->addAction(zv::u8(d.caption));
        }
        a->setObjectName(zv::u8(d.nome));
        // The index, not a pointer, is stored, since a QVariant holds an int directly. It is set
        // while the menu is built and not saved, so rows can be added or moved freely between
        // builds.
        a->setProperty(PropDef, i);
        // Kept as a property of its own rather than as the enabled state, because an item may be
        // allowed and still disabled, for instance while its screen is open. AdaptaMenuAoLogin
        // changes it later for the devices report.
        a->setProperty(PropLiberado, !(d.variantes & Desabilitado));
        a->setVisible(!(d.variantes & Oculto));
        // Items that open a screen are usable only while it is registered and not open.
        if (d.acao == Acao::Tela || d.acao == Acao::Saidas || d.acao == Acao::Chamados || d.acao == Acao::Conferencia
            || d.acao == Acao::CartaCorrecao || d.acao == Acao::PrecosCliente || d.acao == Acao::Cancelamento)
            a->setProperty(PropTela, zv::u8(d.nome));
        if (d.acao == Acao::Horizontal || d.acao == Acao::Vertical || d.acao == Acao::Cascata) {
            a->setCheckable(true);
            // The mark starts on "Cascata"; choosing another arrangement moves it.
            a->setChecked(d.acao == Acao::Cascata);
            grupoJanela->addAction(a);
        }
        if (d.dica)
            a->setStatusTip(zv::u8(d.dica));
        // Submenus open by themselves and separators cannot be chosen, so neither needs executa().
        // All other items share that one handler, which tells them apart by their row.
        if (d.acao != Acao::Submenu && d.acao != Acao::Nenhuma)
            connect(a, &QAction::triggered, this, zv::guardado(this, [this, a] { executa(a); }));
        // Comes after the properties above, so that the enabled state is worked out from complete
        // data; later changes to those properties call it again.
        AtualizaItemMenu(a);
    }

    // "Janela" ends with the open windows, listed afresh each time it opens.
    if (QMenu* janelas = m_menus.value(QStringLiteral("MiJanela")))
        connect(janelas, &QMenu::aboutToShow, this, zv::guardado(this, [this, janelas] { listaJanelas(janelas); }));

    // Toolbar: most buttons run their linked item; two open a screen of their own.
    QToolBar* barraBotoes = m_p.TBarFrmPrincpal();
    // The action that is first in the toolbar before any button is added. Inserting each button in
    // front of it leaves the buttons in table order, ahead of what was there. With an empty
    // toolbar it is null, and Qt then appends.
    QAction* antes = barraBotoes->actions().value(0);
    for (const auto& b : Botoes) {
        auto* botao = new QAction(zv::u8(b.texto), barraBotoes);
        botao->setObjectName(zv::u8(b.nome));
        botao->setToolTip(zv::u8(b.dica));
        botao->setStatusTip(zv::u8(b.dica));
        botao->setProperty(PropDef, -1);
        barraBotoes->insertAction(antes, botao);
        if (b.separadorDepois)
            barraBotoes->insertSeparator(antes);
        if (b.item) {
            QAction* alvo = item(b.item);
            // The signal below reports changes only, so the state the item has now must be copied
            // once by hand.
            botao->setEnabled(alvo->isEnabled());
            connect(alvo, &QAction::enabledChanged, botao, &QAction::setEnabled);
            // Triggering the item instead of opening its screen makes the button ask the same
            // right and follow the same steps. Qt ignores trigger() on a disabled action, so a
            // closed-off item cannot be started this way.
            connect(botao, &QAction::triggered, alvo, [alvo] { alvo->trigger(); });
        } else if (qstrcmp(b.nome, "BtnSair") == 0) {
            connect(botao, &QAction::triggered, this, zv::guardado(this, [this] { m_p.close(); }));
        } else {
            // These two properties let the button follow its screen like a menu item: it is
            // refreshed when the screen registers, through the same AtualizaItemMenu.
            // "ToolButton2" and "ToolButton16" are the buttons that come here.
            botao->setProperty(PropTela, zv::u8(b.nome));
            botao->setProperty(PropLiberado, true);
            connect(botao, &QAction::triggered, this,
                    zv::guardado(this, [this, botao] { abreTela(botao, botao->objectName()); }));
            AtualizaItemMenu(botao);
        }
        // The toolbar makes a widget for the action when it is inserted, so this has to follow
        // insertAction(). The widget gets the action's name, and a search by name must therefore
        // give the type it wants.
        if (auto* w = barraBotoes->widgetForAction(botao)) {
            w->setObjectName(zv::u8(b.nome));
            w->setCursor(Qt::PointingHandCursor);
            // Twenty buttons in one row: each as wide as its text.
            w->setFixedWidth(w->fontMetrics().horizontalAdvance(botao->text()) + 12);
        }
    }

    // The seller's credit consultation is hidden for the installations Quillon.ini lists.
    connect(m_menus.value(QStringLiteral("MiConsultas")), &QMenu::aboutToShow, this, zv::guardado(this, [this] {
        // Worked out at each opening of "Consultas" and not once in monta(), because the company's
        // flag comes from the login state, which can differ after a change of user.
        item("MiConsCredito")->setVisible(!OcultaConsultaCreditoVendedor(EstadoLogin().flagEmpresa));
    }));

    // The remote-assistance items are usable when their program is here or may be fetched.
    connect(m_menus.value(QStringLiteral("MiAjuda")), &QMenu::aboutToShow, this, zv::guardado(this, [this] {
        // Asked at each opening of "Ajuda", so a program that appeared or vanished since the last
        // time is noticed without a restart.
        item("DarAcessoQuillon1")->setEnabled(AssistenciaRemota::disponivel(QStringLiteral("AcessoQuillon.exe")));
        item("AnyDesk1")->setEnabled(AssistenciaRemota::disponivel(QStringLiteral("AnyDesk.exe")));
    }));

    // A screen registered after the menu was built enables its item.
    m_aviso = AoRegistrarTela([menu = QPointer<TMenuPrincipal>(this)](const QString& nome) {
        // The callback is held outside this object, so it checks through the QPointer that the
        // menu still exists before touching the window.
        if (!menu)
            return;
        // The search takes in the toolbar actions as well, so a button with a screen of its own is
        // enabled by the same pass. More than one action may carry the same screen name, hence no
        // early stop.
        for (QAction* a : menu->m_p.findChildren<QAction*>())
            if (a->property(PropTela).toString() == nome)
                AtualizaItemMenu(a);
    });
}

// A submenu with a right of its own asks it, with its message, once it is up (a message box raised
// inside the menu's own opening would close the menu under it). The box closes the open menus; they
// open again down to the submenu, whose items each ask their own right.
void TMenuPrincipal::perguntaAoAbrir(QMenu* sub, const DefItem& d)
{
    // reabre() makes the submenu announce its opening again; without this test the question would
    // be asked, denied and followed by another reopening without end.
    if (m_reabrindo == sub)
        return;
    // The queued call runs once control is back in the event loop, when the menu is on the screen.
    // By then the submenu may have been deleted, so it is captured as a QPointer.
    QMetaObject::invokeMethod(
        this, zv::guardado(this, [this, sub = QPointer<QMenu>(sub), &d] {
            // The state is taken before the question, since the message closes the menus. They are
            // opened again only if the right was denied, the submenu was open before and it is
            // closed now. The test of aberto comes before sub->isVisible() and keeps a null
            // submenu from being used.
            const bool aberto = sub && sub->isVisible();
            if (permitido(d.tag, d.modo) || !aberto || sub->isVisible())
                return;
            // Set only for the length of the call, because Qt announces a submenu's opening while
            // setActiveAction() runs. Cleared right after, so the next time the user opens the
            // submenu the right is asked again.
            m_reabrindo = sub;
            reabre(sub);
            m_reabrindo = nullptr;
        }),
        Qt::QueuedConnection);
}

// Opens the menus from the menu bar down to `menu`, each on the item of the next.
void TMenuPrincipal::reabre(QMenu* menu)
{
    // Top menus have no row, so d is null for them and the climb ends at the menu bar. For
    // "Fiscais1" the parent is "MiRelatorios": the call for that menu activates it on the bar, and
    // then "Fiscais1" is activated inside it.
    const DefItem* d = definicao(menu->menuAction());
    QMenu* pai = d ? m_menus.value(zv::u8(d->pai)) : nullptr;
    if (!pai) {
        m_p.MmPrincipal()->setActiveAction(menu->menuAction());
        return;
    }
    // The parent has to be on the screen before one of its items can open a submenu beside it; a
    // parent still open is left as it is.
    if (!pai->isVisible())
        reabre(pai);
    pai->setActiveAction(menu->menuAction());
}

// Opens a screen without asking any right, so callers that need one ask it first. `chave` is the
// registered screen and may differ from the item's name, as for the technical calls; `a` is the
// action tied to that screen while it is open.
void TMenuPrincipal::abreTela(QAction* a, const QString& chave)
{
    const DefItem* d = definicao(a);
    // Toolbar buttons have no row and so open with no special option.
    const unsigned v = d ? d->variantes : 0;
    // Translates the table's bits into the main window's own options. The two sets are separate,
    // so the bits cannot be passed on as they are. Oculto and Desabilitado have no counterpart, as
    // they concern the item and not the screen.
    unsigned opcoes = 0;
    if (v & Centro)
        opcoes |= TFormPrincipal::Centralizada;
    if (v & NaoDesab)
        opcoes |= TFormPrincipal::NaoDesabilita;
    if (v & SemCasc)
        opcoes |= TFormPrincipal::SemCascata;
    m_p.AbreTela(chave, a, opcoes);
}

// Single entry point for chosen items. Each branch asks the right first and opens the screen
// after; an item that asks nothing here either has tag 0 or has its own barrier, such as the
// technician's password.
void TMenuPrincipal::executa(QAction* a)
{
    const DefItem* d = definicao(a);
    if (!d)
        return;
    const QString nome = zv::u8(d->nome);
    switch (d->acao) {
    case Acao::Tela:
        // permitido() already shows the refusal, so a denied user needs no further message here.
        if (permitido(d->tag, d->modo))
            abreTela(a, nome);
        return;
    case Acao::Saidas:
        if (!permitido(d->tag, d->modo))
            return;
        // A failure while opening the sales screen is not shown; it is kept in the error log.
        try {
            abreTela(a, nome);
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFormPrincipal.MiSaidasClick"), zv::detalheDe(e));
        }
        return;
    case Acao::PrecosCliente:
        if (!permitido(d->tag, d->modo))
            return;
        try {
            abreTela(a, nome);
        } catch (const std::exception& e) {
            // A failure halfway could leave the item marked as open with no screen behind it, and
            // so disabled. Clearing the mark and refreshing the item lets the user try again; the
            // error itself goes to the log and not to the screen.
            a->setProperty(PropAberta, false);
            AtualizaItemMenu(a);
            RegistraErro(QStringLiteral("TFormPrincipal.MIPrecosporclienteClick"), zv::detalheDe(e));
        }
        return;
    case Acao::Cancelamento:
        // Refused only when both rights answer "N"; having one of them is enough. Both are asked
        // silently so that the user gets a single message instead of one for each right.
        if (VerificaPermissao(QStringLiteral("21"), QStringLiteral("E"), false) == QLatin1String("N")
            && VerificaPermissao(QStringLiteral("23"), QStringLiteral("0"), false) == QLatin1String("N")) {
            zv::mensagens().informa(QStringLiteral("Acesso Negado!"));
            return;
        }
        abreTela(a, nome);
        return;
    case Acao::Chamados: {
        if (!permitido(d->tag, d->modo))
            return;
        // The installations listed in Quillon.ini [CHAMADOS] ComEmail use the register that
        // e-mails each saved call; none by default.
        const bool comEmail = InstalacaoListada(QStringLiteral("CHAMADOS"), QStringLiteral("ComEmail"), EstadoLogin().flagEmpresa);
        // Only the screen changes with the company; the item and the right asked, 823, are the
        // same in both cases.
        abreTela(a, comEmail ? QStringLiteral("ChamadosBramvista") : nome);
        return;
    }
    case Acao::CartaCorrecao:
        // The right comes first: a user without it is refused before any other program is
        // considered. When a check takes the user over, nothing more is shown here, as the check
        // has already told him.
        if (!permitido(d->tag, d->modo) || outroProgramaAtende(DModulo->stringConexao()))
            return;
        abreTela(a, nome);
        return;
    case Acao::Conferencia: {
        // Stays false when the password box is cancelled. Cancelling and a wrong password end the
        // same way, with the refusal message and no screen.
        bool ok = false;
        const QString senha = TFormPrincipal::InputBoxSenha(&m_p, QStringLiteral("Autenticação"),
                                                            QStringLiteral("Informe sua senha:"), &ok);
        if (!ok || !SenhaTecnicoConfere(senha)) {
            zv::mensagens().informa(QStringLiteral("Acesso negado!"));
            return;
        }
        // Called directly because the row has no variants and abreTela() would open the screen
        // with cascading; SemCascata has to be given here.
        m_p.AbreTela(nome, a, TFormPrincipal::SemCascata);
        return;
    }
    case Acao::EmDesenvolvimento:
        zv::mensagens().informa(QStringLiteral("Rotina em desenvolvimento, aguarde!"));
        return;
    case Acao::Usuario:
        // The change of user works on the whole main window, so it has no screen of its own and
        // asks no right.
        TrocaUsuario(m_p);
        return;
    case Acao::Sair:
        m_p.MiSairClick();
        return;
    case Acao::Sobre: {
        // Owned by the main window and shown without waiting: the handler returns while the about
        // form is still open.
        auto* sobre = new TfrmSobre(&m_p);
        sobre->show();
        return;
    }
    case Acao::Horizontal:
    case Acao::Vertical:
    case Acao::Cascata:
        janela(d->acao, a);
        return;
    case Acao::BlocoNotas:
        Acessorios::abre(Acessorios::Tipo::BlocoDeNotas);
        return;
    case Acao::Calculadora:
        Acessorios::abre(Acessorios::Tipo::Calculadora);
        return;
    case Acao::Site:
        m_p.SiteQuillonInformtica1Click();
        return;
    case Acao::AcessoRemoto:
        // Both remote-access items share this action, so the item's name decides which program is
        // started.
        m_p.AcessoRemotoClick(nome == QLatin1String("AnyDesk1") ? QStringLiteral("AnyDesk.exe")
                                                                 : QStringLiteral("AcessoQuillon.exe"));
        return;
    // Neither kind is connected to this handler; the cases are listed so that the switch names
    // every value, and a compiler can warn about a new one left out.
    case Acao::Submenu:
    case Acao::Nenhuma:
        return;
    }
}

void TMenuPrincipal::janela(Acao acao, QAction* a)
{
    // Keeps the mark on the chosen arrangement even if it was already the current one; the group
    // takes it from the others.
    a->setChecked(true);
    if (acao == Acao::Cascata)
        m_p.Cascata();
    else
        m_p.LadoALado(acao == Acao::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

// Rebuilds the tail of the "Janela" menu at each opening, so that closed windows, new titles and
// the active window are right without following every change in between.
void TMenuPrincipal::listaJanelas(QMenu* menu)
{
    static const char* const PropJanelaAberta = "zvJanelaAberta";
    // Removes what the previous opening added, known by the property, and leaves the fixed items
    // alone. actions() answers a copy of the list, so deleting while going through it does not
    // disturb the loop; a deleted action leaves its menu by itself.
    for (QAction* a : menu->actions())
        if (a->property(PropJanelaAberta).toBool())
            delete a;
    QMdiArea* area = m_p.mdi();
    if (!area)
        return;
    // Creation order keeps a window's number steady while the user moves between windows; the
    // order of use would change it at every switch.
    const QList<QMdiSubWindow*> janelas = area->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* j : janelas) {
        // Hidden windows are left out, but minimized ones stay in the list, as choosing them here
        // brings them back.
        if (!j->isVisible() && !j->isMinimized())
            continue;
        // Added together with the first window listed, so no loose line ends the menu when there
        // is none. It carries the property too and goes away with the entries next time.
        if (n == 0)
            menu->addSeparator()->setProperty(PropJanelaAberta, true);
        ++n;
        const QString titulo = j->windowTitle();
        // The first nine get a number with a shortcut key, such as "&3 Title"; from the tenth on a
        // single digit is no longer enough and the title stands alone.
        QAction* a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(titulo) : titulo);
        a->setObjectName(QStringLiteral("MiJanelaAberta%1").arg(n));
        a->setProperty(PropJanelaAberta, true);
        a->setProperty(PropDef, -1);
        a->setCheckable(true);
        a->setChecked(j == area->activeSubWindow());
        // The window may be gone by the time its entry is chosen, since the entry lasts until the
        // menu opens again.
        QPointer<QMdiSubWindow> alvo = j;
        connect(a, &QAction::triggered, this, [alvo] {
            if (!alvo)
                return;
            // Restored before it is activated, so that the user gets the window and not just its
            // minimized bar.
            if (alvo->isMinimized())
                alvo->showNormal();
            alvo->mdiArea()->setActiveSubWindow(alvo);
        });
    }
}

} // namespace

// Chooses an item from outside the menu, as the menu search does. An enabled item runs as if
// clicked; for a disabled one the causes are tried in order: right, open screen, not available.
// The right comes first so that a user without it is not told about the rest.
void EscolheItemMenu(QAction* item)
{
    if (!item)
        return;
    if (item->isEnabled()) {
        // The right is not tested here, because the item's own handler asks it and shows the
        // refusal.
        item->trigger();
        return;
    }
    // A disabled item says why: no right, its screen already open, or not available here.
    if (const DefItem* d = definicao(item); d && !temDireito(*d)) {
        zv::mensagens().informa(QStringLiteral("Acesso Negado!"));
        return;
    }
    if (item->property(PropAberta).toBool()) {
        // The open screen comes forward, as choosing it in the "Janela" menu does.
        if (QWidget* tela = TelaAberta(item->property(PropTela).toString())) {
            // A screen inside the main window has the MDI frame as its parent, and the frame is
            // what must be restored and activated. A screen with a window of its own is raised
            // directly.
            if (auto* janela = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) {
                if (janela->isMinimized())
                    janela->showNormal();
                janela->mdiArea()->setActiveSubWindow(janela);
            } else {
                tela->raise();
                tela->activateWindow();
            }
        }
        return;
    }
    // Reached when the user has the right and the screen is not open, for example because no
    // screen is registered for the item. The caption is cleaned first: "&Clientes..." is quoted as
    // "Clientes".
    zv::mensagens().informa(QStringLiteral("A opção \"%1\" não está disponível.").arg(legenda(item)));
}

bool OcultaConsultaCreditoVendedor(const QString& flagInstalacao)
{
    return InstalacaoListada(QStringLiteral("MENU"), QStringLiteral("OcultaConsCredito"), flagInstalacao);
}

void MontaMenuPrincipal(TFormPrincipal& principal)
{
    // A second call for the same window does nothing, which avoids doubled menus and handlers.
    // Looking at direct children is enough, since the handler object is created with the window as
    // its parent.
    if (principal.findChild<QObject*>(QStringLiteral("MenuPrincipal"), Qt::FindDirectChildrenOnly))
        return;
    (new TMenuPrincipal(principal))->monta();
    // Connects the search to the menu: an item picked there goes through EscolheItemMenu and so
    // gets the same checks and messages as one clicked.
    principal.defineEscolhaPesquisa(EscolheItemMenu);
}

// Runs after a login, with the menu already built, and shows or hides items by the company's data
// and Quillon.ini. It mostly changes visibility; rights are still asked when an item is chosen.
void AdaptaMenuAoLogin(TFormPrincipal& p)
{
    const auto& estado = EstadoLogin();
    auto item = [&p](const char* nome) { return p.findChild<QAction*>(zv::u8(nome)); };
    auto mostra = [&](const char* nome, bool visivel) {
        // An item that does not exist is passed over, so this can be called on a window whose menu
        // has not been built.
        if (QAction* a = item(nome))
            a->setVisible(visivel);
    };
    // These three start hidden in the table, and this is the step that brings them out for
    // bookshops.
    if (EhLivraria()) {
        mostra("Lista1", true);
        mostra("Escola1", true);
        mostra("Srie1", true);
    }
    if (estado.habilitaLoteValidade)
        mostra("Loteevalidadedosprodutos1", true);
    // The devices and activations report is for stores that sell phones (AltCliente "S").
    if (QAction* a = item("AparelhosAtivao1")) {
        const bool celulares = estado.AltCliente == QLatin1String("S");
        // The table has this item both hidden and disabled, so both must change together: visible
        // alone it would be shown but unusable. The refresh afterwards turns the new permission
        // into the enabled state.
        a->setVisible(celulares);
        a->setProperty(PropLiberado, celulares);
        AtualizaItemMenu(a);
    }
    mostra("miRemarcacaoPreco", estado.informarRemarcacao);
    // The two health items are visible in the table and are taken away from companies of every
    // other line of business; for "H" they are left as they are.
    if (estado.ramoAtividade != QLatin1String("H")) {
        mostra("MiMedico", false);
        mostra("MiConvenio", false);
    }
    // Hidden in the table and shown here whatever the company's settings, so it appears once a
    // login has been accepted.
    mostra("MiNatOperacao", true);
    // The sectors' registry is offered where Quillon.ini asks for it: [MENU] MostraSetores=S.
    const QString setores = LeIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraSetores")).trimmed();
    // Spaces around the value and its case do not matter, so " s " also shows the item. A missing
    // key, or any other value, hides it.
    mostra("MiSetores", setores.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0);
    // The sellers' pre-sale bookings likewise: [MENU] MostraAgendamento=S.
    mostra("miAgendamento", TFormPrincipal::MostraAgendamento());
    // The slips the program prints itself (own, second and pre-printed forms) likewise: [MENU] MostraBoletos=S.
    const bool boletos = LeIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraBoletos")).trimmed().compare(
                             QLatin1String("S"), Qt::CaseInsensitive)
                         == 0;
    // One setting governs the three slip items together. "MiBoletos3", the slips with a bank file,
    // is not among them and stays visible.
    mostra("MiBoleto", boletos);
    mostra("MiBoletos2", boletos);
    mostra("miBloquete", boletos);
    // The commission percentages by discount range likewise: [MENU] MostraPercentuaisComissao=S.
    const QString percentuais = LeIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraPercentuaisComissao")).trimmed();
    mostra("miPercentuaisComissao", percentuais.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0);
    // The period comparison and the margins likewise: [MENU] MostraComparativoVendas=S.
    const bool comparativos = LeIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraComparativoVendas")).trimmed().compare(
                                  QLatin1String("S"), Qt::CaseInsensitive)
                              == 0;
    // Both reports depend on this setting and, once shown, on the right of their rows, 710 with
    // "V".
    mostra("MIComparativovendasporperiodo", comparativos);
    mostra("MiMargemTeoricaMargemReal", comparativos);
}

// Only records what is to run later; nothing is built at this point. The first step builds the
// menu when the main window is created, the second adapts it after a login.
void registraMenu(Inicio::Etapas& etapas)
{
    etapas.aoCriarPrincipal.registra([](TFormPrincipal& p) { MontaMenuPrincipal(p); });
    TFrmPedeSenha::aposLogin.registra([] {
        // A login can finish with no main window yet, in which case there is no menu to adapt and
        // the step does nothing.
        if (FormPrincipal)
            AdaptaMenuAoLogin(*FormPrincipal);
    });
}
