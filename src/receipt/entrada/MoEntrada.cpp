// The goods-receipt screen: building, creation, person and product lists, clearing, the header
// CFOP and the grid's pop-up.
#include "receipt/entrada/MoEntrada.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/itens/TributosItem.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace zv::recebimento;

namespace {

// Builds a numeric field: right-aligned, limited to numeric keys and starting at "0,00". The
// parent widget owns it. The object name must be set here because poeCampoEntrada derives the
// caption's name from it.
QLineEdit* campoValorEntrada(QWidget* pai, const char* nome, const QString& texto = QStringLiteral("0,00"), int largura = 90)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(largura);
    AplicaFiltro(e, Filtro::SoNumero);
    return e;
}

// Builds a plain text field. A maximo of 0 means no limit is set here, so Qt's own default length
// stays in force.
QLineEdit* campoTextoEntrada(QWidget* pai, const char* nome, int largura = 90, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// A field with its caption above it.
void poeCampoEntrada(QGridLayout* g, QWidget* w, const QString& rotulo, int linha, int coluna, int colunas = 1)
{
    // The caption gets the field's own parent and the name "Lbl" plus the field's name, so EdtCfop
    // is captioned by LblEdtCfop. The field therefore needs its parent and object name before this
    // call.
    auto* l = new QLabel(rotulo, w->parentWidget());
    l->setObjectName(QStringLiteral("Lbl") + w->objectName());
    l->setBuddy(w);
    // Each captioned field takes two grid rows, linha for the caption and linha + 1 for the field.
    // Callers must step by two: fields placed at row 0 fill rows 0 and 1, and the next band starts
    // at row 2.
    g->addWidget(l, linha, coluna, 1, colunas);
    g->addWidget(w, linha + 1, coluna, 1, colunas);
}

} // namespace

QStringList TFrmEntradas::NomesTipos()
{
    QStringList r;
    // The position in this list is the kind's code. CbxTipo is filled from it, and MontaCombo,
    // MontaCSTPisCofins, ConfereCFOP and Cancelar all work from the combo's index, so reordering
    // the kinds changes their rules.
    for (int i = 0; i < 8; ++i)
        r << TEntrada::nomeNatureza(i);
    return r;
}

QStringList TFrmEntradas::TitulosGrade()
{
    // The position of a title is its column number, and the code addresses cells by that number: 0
    // code, 1 description, 4 retail price, 15 CFOP, 16 item discount, 18 wholesale price, 21 flag,
    // 33 quantity per package. Inserting or moving a title shifts all these meanings. The list
    // must keep 65 entries to match the column count set in montaCabecalho.
    return {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantd"), QStringLiteral("P.Compra"),
            QStringLiteral("P.Varejo"), QStringLiteral("Total"), QStringLiteral("Icms %"), QStringLiteral("Ipi R$"),
            QStringLiteral("BaseCalculo"), QStringLiteral("Ipi %"), QStringLiteral("Sit. Trib."), QStringLiteral("Desc. Icms"),
            QStringLiteral("P. Real"), QStringLiteral("Frete R$"), QStringLiteral("Marg. Var %"), QStringLiteral("CFOP"),
            QStringLiteral("Desc Item %"), QStringLiteral("MVA Sub"), QStringLiteral("P.Atacado"), QStringLiteral("Mar Atacado %"),
            QStringLiteral("Referencia"), QStringLiteral("Flag"), QStringLiteral("Markup_V"), QStringLiteral("Markup_A"),
            QStringLiteral("CFinal_A"), QStringLiteral("CFinal_v"), QStringLiteral("Aquisição"), QStringLiteral("Lote"),
            QStringLiteral("Qtd Real"), QStringLiteral("Qtd Nota Fiscal"), QStringLiteral("UND"), QStringLiteral("Qtd Nota Fiscal"),
            QStringLiteral("Und.Compra"), QStringLiteral("Qtd em cada embalagem"), QStringLiteral("Preco Embalagem"),
            QStringLiteral("Alterado"), QStringLiteral("Red ICMS %"), QStringLiteral("CST ICMS"), QStringLiteral("CST PIS"),
            QStringLiteral("Crédito PIS"), QStringLiteral("Aliquota PIS"), QStringLiteral("CST COFINS"), QStringLiteral("Crédt COFINS"),
            QStringLiteral("Aliqt COFINS"), QStringLiteral("Lote Validade"), QStringLiteral("Lote Fabricação"),
            QStringLiteral("BC ICMS ST"), QStringLiteral("Aliquota ICMS ST"), QStringLiteral("Valor ICMS ST"), QStringLiteral("CST IPI"),
            QStringLiteral("Base do IPI"), QStringLiteral("Red ICMS ST %"), QStringLiteral("Desp. Acessórias"),
            QStringLiteral("Subtotal XML"), QStringLiteral("Código FCI"), QStringLiteral("Valor Seguro"), QStringLiteral("cEAN"),
            QStringLiteral("cEANTrib"), QStringLiteral("ICMS Deson R$"), QStringLiteral("FCP R$"), QStringLiteral("FCP ST R$"),
            QStringLiteral("FCP Ret R$"), QStringLiteral("codigoANP"), QStringLiteral("MVA XML"), QStringLiteral("Valor ICMS")};
}

// The build order matters. ligaEntrada installs event filters on EdtCFOProduto and CbLote, which
// montaCabecalho does not create, so it has to come after the panel-building steps.
TFrmEntradas::TFrmEntradas(QWidget* parent) : TFrmMdMovimento(parent), m_lotes(ConexaoAtual())
{
    setObjectName(QStringLiteral("FrmEntradas"));
    setWindowTitle(QStringLiteral("Registro de lançamentos de entrada ( preferencialmente dar entrada pelo XML )"));
    montaCabecalho();
    montaPainelItem();
    montaPainelCalculo();
    ligaEntrada();
    montaReabertura();
    cria();
    // EdtPedido is null until this point. CbxNomeChange and CbxCdNomeChange test it for that
    // reason, since they can run while the screen is still being put together.
    EdtPedido = new QLineEdit(this);
    EdtPedido->setObjectName(QStringLiteral("EdtPedido"));
    EdtPedido->hide();
    ligaItemECabecalho();
}


bool TFrmEntradas::loteHabilitado() const { return EstadoLogin().habilitaLoteValidade; }

// Adapts the widgets inherited from the base form, then builds the invoice group, its layout and
// the item grid's columns and pop-up.
void TFrmEntradas::montaCabecalho()
{
    // The base's kind group and customer captions do not apply here: the kind is CbxTipo.
    RgTipo->hide();
    // Base captions are found by object name, and one that is not found is simply left alone.
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblCliente")))
        l->setText(QStringLiteral("Destinatário / Remetente"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblLancto")))
        l->setText(QStringLiteral("Nº Nota Fiscal"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblData")))
        l->setText(QStringLiteral("Recebimento"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblTotal")))
        l->setText(QStringLiteral("Valor Total da Nota"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblTrocoTitulo")))
        l->setText(QStringLiteral("Valor digitado:"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblDesconto")))
        l->hide();
    liberaCampo(EdtLancto, Qt::StrongFocus);
    EdtLancto->setMaxLength(12);
    AplicaFiltro(EdtLancto, Filtro::SoDigito);
    liberaCampo(EdtTotal, Qt::StrongFocus);
    AplicaFiltro(EdtTotal, Filtro::SoNumero);
    EdtDesconto->setMaxLength(12);
    // The payment buttons (a financial part through the payment form).
    ligaPagamento();
    BtnConfirmar->setEnabled(true);
    BtnConfirmar->setText(QStringLiteral("Con&firmar sem financeiro"));

    auto* cab = new QGroupBox(QStringLiteral("Dados da nota"), this);
    cab->setObjectName(QStringLiteral("PnlNota"));
    CbxTipo = new QComboBox(cab);
    CbxTipo->setObjectName(QStringLiteral("CbxTipo"));
    CbxTipo->addItems(NomesTipos());
    EdtCfop = campoTextoEntrada(cab, "EdtCfop", 60, 4);
    AplicaFiltro(EdtCfop, Filtro::SoDigito);
    EdtModelo = campoTextoEntrada(cab, "EdtModelo", 50, 2);
    EdtModelo->setText(QStringLiteral("55"));
    EdtSerie = campoTextoEntrada(cab, "EdtSerie", 50, 3);
    AplicaFiltro(EdtSerie, Filtro::SoDigito);
    DtEmissao = CampoDataTela(cab, "DtEmissao");
    EdtBaseCalculoIcms = campoValorEntrada(cab, "EdtBaseCalculoIcms");
    EdtValorIcms = campoValorEntrada(cab, "EdtValorIcms");
    EdtBaseCalcIcmsSub = campoValorEntrada(cab, "EdtBaseCalcIcmsSub");
    EdtIcmsSub = campoValorEntrada(cab, "EdtIcmsSub");
    EdtTotalProdutos = campoValorEntrada(cab, "EdtTotalProdutos", QStringLiteral("0,00"), 110);
    EdtDespesasAcessorias = campoValorEntrada(cab, "EdtDespesasAcessorias");
    EdtTotalIpi = campoValorEntrada(cab, "EdtTotalIpi");
    EdtSeguro = campoValorEntrada(cab, "EdtSeguro");
    RgFrete = new QComboBox(cab);
    RgFrete->setObjectName(QStringLiteral("RgFrete"));
    RgFrete->addItems({QStringLiteral("Emitente CIF"), QStringLiteral("Destinatário FOB"), QStringLiteral("Terceiros"), QStringLiteral("Sem Frete")});
    RgFrete->setCurrentIndex(3);
    EdtVlFrete = campoValorEntrada(cab, "EdtVlFrete");
    EdtVlFreteCon = campoValorEntrada(cab, "EdtVlFreteCon");
    CheckBox1 = new QCheckBox(QStringLiteral("Não alterar cadastro"), cab);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ChkEstoque = new QCheckBox(QStringLiteral("Não alterar a quantidade em estoque"), cab);
    ChkEstoque->setObjectName(QStringLiteral("ChkEstoque"));
    // Starts hidden. EdtCfopExit shows it when the header CFOP is valid and
    // MostraNaoAlterarEstoque accepts it, and Cancelar hides it again.
    ChkEstoque->hide();
    chkNotaDePedido = new QCheckBox(QStringLiteral("Nota vinda de pedido"), cab);
    chkNotaDePedido->setObjectName(QStringLiteral("chkNotaDePedido"));
    chkNotaDePedido->hide();
    EdtChave = campoTextoEntrada(cab, "EdtChave", 300, 44);
    EdtChave->hide();
    Lblitens = new QLabel(QStringLiteral("0"), cab);
    Lblitens->setObjectName(QStringLiteral("Lblitens"));
    LblPedCompra = new QLabel(cab);
    LblPedCompra->setObjectName(QStringLiteral("LblPedCompra"));
    StaticText7 = new QLabel(QStringLiteral("Desconto (%)"), cab);
    StaticText7->setObjectName(QStringLiteral("StaticText7"));
    BtnIteLote = new QPushButton(QStringLiteral("Lotes"), cab);
    BtnIteLote->setObjectName(QStringLiteral("BtnIteLote"));
    BtnIteLote->setEnabled(false);
    SBF5 = new QPushButton(QStringLiteral("Atualizar (F5)"), cab);
    SBF5->setObjectName(QStringLiteral("SBF5"));
    Button2 = new QPushButton(QStringLiteral("xml"), cab);
    Button2->setObjectName(QStringLiteral("Button2"));

    // The captioned fields fill rows 0 to 3 in pairs of caption and field, which leaves rows 4 and
    // 5 for the check boxes, counters and buttons.
    auto* g = new QGridLayout(cab);
    poeCampoEntrada(g, CbxTipo, QStringLiteral("Natureza da Operação"), 0, 0, 2);
    poeCampoEntrada(g, EdtCfop, QStringLiteral("CFOP base"), 0, 2);
    poeCampoEntrada(g, EdtModelo, QStringLiteral("Modelo"), 0, 3);
    poeCampoEntrada(g, EdtSerie, QStringLiteral("Série"), 0, 4);
    poeCampoEntrada(g, DtEmissao, QStringLiteral("Emissão"), 0, 5);
    poeCampoEntrada(g, RgFrete, QStringLiteral("Frete por conta"), 0, 6);
    poeCampoEntrada(g, EdtVlFrete, QStringLiteral("Frete"), 0, 7);
    poeCampoEntrada(g, EdtVlFreteCon, QStringLiteral("Conhecimento"), 0, 8);
    poeCampoEntrada(g, EdtBaseCalculoIcms, QStringLiteral("B. C. do Icms"), 2, 0);
    poeCampoEntrada(g, EdtValorIcms, QStringLiteral("Valor Icms"), 2, 1);
    poeCampoEntrada(g, EdtBaseCalcIcmsSub, QStringLiteral("BC Icms Subst."), 2, 2);
    poeCampoEntrada(g, EdtIcmsSub, QStringLiteral("Vl Icms Sub."), 2, 3);
    poeCampoEntrada(g, EdtTotalIpi, QStringLiteral("Valor Total IPI"), 2, 4);
    poeCampoEntrada(g, EdtDespesasAcessorias, QStringLiteral("Desp. Acess."), 2, 5);
    poeCampoEntrada(g, EdtSeguro, QStringLiteral("Valor Seguro"), 2, 6);
    poeCampoEntrada(g, EdtTotalProdutos, QStringLiteral("Valor Total Produtos"), 2, 7);
    g->addWidget(StaticText7, 2, 8);
    // The discount field comes from the base form and is moved into this group. Its caption,
    // StaticText7, is placed by hand one row above instead of through poeCampoEntrada, because its
    // text changes between percent and money.
    EdtDesconto->setParent(cab);
    EdtDesconto->setMaximumWidth(90);
    g->addWidget(EdtDesconto, 3, 8);
    g->addWidget(CheckBox1, 4, 0, 1, 2);
    g->addWidget(ChkEstoque, 4, 2, 1, 3);
    g->addWidget(chkNotaDePedido, 4, 5, 1, 2);
    auto* rotuloPedido = new QLabel(QStringLiteral("Nº Pedido de Compra:"), cab);
    rotuloPedido->setObjectName(QStringLiteral("LblPedCompraTitulo"));
    g->addWidget(rotuloPedido, 4, 7);
    g->addWidget(LblPedCompra, 4, 8);
    auto* rotuloItens = new QLabel(QStringLiteral("Itens digitados:"), cab);
    rotuloItens->setObjectName(QStringLiteral("LblItensTitulo"));
    g->addWidget(rotuloItens, 5, 0);
    g->addWidget(Lblitens, 5, 1);
    g->addWidget(Button2, 5, 6);
    g->addWidget(BtnIteLote, 5, 7);
    g->addWidget(SBF5, 5, 8);
    // Column 9 holds no widget. Giving it the stretch lets it absorb spare width, so the fields
    // stay packed to the left.
    g->setColumnStretch(9, 1);
    // Slot 1 places the invoice group directly after the first entry of the base form's vertical
    // layout.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(1, cab);

    // Required fields: the person, the products total and the invoice total.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxNome, EdtTotalProdutos, EdtTotal})
        MarcaObrigatorio(w);

    SgDados->setColumnCount(65);
    SgDados->setHorizontalHeaderLabels(TitulosGrade());
    // The layout's widths, widened where this font needs more room for the title.
    const int larguras[] = {54, 293, 61, 89, 86, 97, 39, 42, 64, 35, 45, 60, 64, 49, 50};
    const QFontMetrics medida(SgDados->horizontalHeader()->font());
    const QStringList titulos = TitulosGrade();
    // Only the first 15 columns have a width of their own, so the c < 15 test also keeps the index
    // inside larguras. The others start at 64. Each column then grows to its title's width plus 14
    // pixels if that is larger: column 1 is at least 293 wide, column 20 at least 64.
    for (int c = 0; c < 65; ++c)
        SgDados->setColumnWidth(c, std::max(c < 15 ? larguras[c] : 64, medida.horizontalAdvance(titulos.value(c)) + 14));
    // Columns 56 to 64, from cEAN to Valor ICMS, are hidden from the user but still exist, so
    // their cells can be read and written like the rest.
    for (int c = 56; c < 65; ++c)
        SgDados->setColumnHidden(c, true);
    SgDados->horizontalHeader()->setStretchLastSection(false);
    SgDados->setContextMenuPolicy(Qt::DefaultContextMenu);
    popupGrid = new QMenu(this);
    popupGrid->setObjectName(QStringLiteral("popupGrid"));
    ExibirLotes1 = popupGrid->addAction(QStringLiteral("Exibir lotes"));
    ExibirLotes1->setObjectName(QStringLiteral("ExibirLotes1"));
    ExibirImpostos1 = popupGrid->addAction(QStringLiteral("Exibir informações do produto"));
    ExibirImpostos1->setObjectName(QStringLiteral("ExibirImpostos1"));
    // Context-menu events of a table arrive at its viewport, not at the table itself. The filter
    // is installed there, and eventFilter compares against the same viewport.
    SgDados->viewport()->installEventFilter(this);
}

void TFrmEntradas::ligaEntrada()
{
    // The activated signal fires only when the user picks an entry. Setting the index from code,
    // as FormCreate does, therefore does not run CbxTipoChange.
    connect(CbxTipo, &QComboBox::activated, this, zv::guardado(this, [this] { CbxTipoChange(); }));
    connect(SBF5, &QPushButton::clicked, this, zv::guardado(this, [this] { AtualizaCombProdutos(); }));
    connect(ExibirLotes1, &QAction::triggered, this, zv::guardado(this, [this] { ExibirLotes1Click(); }));
    connect(ExibirImpostos1, &QAction::triggered, this,
            zv::guardado(this, [] { GanchosEntrada::naoDisponivel(QStringLiteral("Exibir informações do produto")); }));
    connect(BtnIteLote, &QPushButton::clicked, this, zv::guardado(this, [this] { ExibirLotes1Click(); }));
    // The import hook is looked up at each click, so it may be registered after the screen was
    // built. With no hook set, the user gets the "not available" notice.
    connect(Button2, &QPushButton::clicked, this, zv::guardado(this, [this] {
        if (const auto& importa = GanchosEntrada::botaoXml())
            importa(*this);
        else
            GanchosEntrada::naoDisponivel(QStringLiteral("Importar XML"));
    }));
    // These three fields have exit handlers that must run when focus leaves them. eventFilter
    // turns their FocusOut events into those calls.
    EdtCfop->installEventFilter(this);
    EdtCFOProduto->installEventFilter(this);
    CbLote->installEventFilter(this);
}

bool TFrmEntradas::eventFilter(QObject* alvo, QEvent* e)
{
    // The exit branches return false so that the widget still does its own focus-out processing
    // after the handler has run.
    if (alvo == EdtCfop && e->type() == QEvent::FocusOut) {
        zv::protege(this, [this] { EdtCfopExit(); });
        return false;
    }
    if (alvo == EdtCFOProduto && e->type() == QEvent::FocusOut) {
        zv::protege(this, [this] { EdtCFOProdutoExit(); });
        return false;
    }
    if (alvo == CbLote && e->type() == QEvent::FocusOut) {
        zv::protege(this, [this] { CbLoteExit(); });
        return false;
    }
    if (alvo == SgDados->viewport() && e->type() == QEvent::ContextMenu) {
        // celula counts data rows from 1 while Qt counts from 0, hence the + 1. With no current
        // row, currentRow() is -1 and linha becomes 0, which the next test treats as no product.
        // The menu acts on the current row, not on the position under the pointer.
        const int linha = SgDados->currentRow() + 1;
        const bool temProduto = linha >= 1 && !celula(SgDados, linha, 0).isEmpty();
        ExibirLotes1->setVisible(temProduto && loteHabilitado());
        ExibirImpostos1->setVisible(temProduto);
        if (temProduto)
            popupGrid->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        // The event is consumed even when no product is on the row, so an empty row shows no menu
        // at all.
        return true;
    }
    return TFrmMdMovimento::eventFilter(alvo, e);
}

void TFrmEntradas::FormCreate()
{
    TFrmMdMovimento::FormCreate();
    terminouImporta = true;
    if (loteHabilitado()) {
        m_lotes.DestruirTabelaLoteTemporaria();
        m_lotes.CriarTabelaLoteTemporaria();
    }
    // A blank company type becomes "N" before MontaCombo runs, because MontaCSTPisCofins, called
    // at its end, passes the type to the rule that picks the default CST.
    if (EstadoLogin().tpEmpresa.trimmed().isEmpty())
        EstadoLogin().tpEmpresa = QStringLiteral("N");
    // The kind has to be set before MontaCombo, which selects the people to list from this index.
    CbxTipo->setCurrentIndex(0);
    chkNotaDePedido->setChecked(false);
    chkNotaDePedido->hide();
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    // Any value other than "N", a blank one included, allows choosing products by description.
    // With "N" the description combo is disabled and the warning about an empty product list is
    // skipped.
    const bool porDescricao = EstadoLogin().dsEscolheProduto != QLatin1String("N");
    CbxDescricao->setEnabled(porDescricao);
    BtnIteLote->setEnabled(loteHabilitado());
    MontaCombo();
    AtualizaCombProdutos();
    EdtOperador->setText(EstadoLogin().cdUsuario);
    if (porDescricao && CbxDescricao->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para lançar uma nota fiscal, você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                               "Acesse o menu de cadastro e selecione a opção Produto"));
    if (CbxNome->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para lançar uma nota fiscal, você deverá cadastrar primeiro pelo menos um cliente!\r \r"
                                               "Acesse o menu de cadastro e selecione a opção Clientes"));
    LblPedCompra->clear();
    // The panel hook runs last, so it receives a screen whose combos, dates and defaults are
    // already loaded.
    if (const auto& painel = GanchosEntrada::painelItem())
        painel(*this);
}

void TFrmEntradas::FormClose()
{
    // The scratch batches die with the connection's session; a receipt left unsaved is not kept.
    if (loteHabilitado())
        m_lotes.CriarTabelaLoteTemporaria();
    TFrmMdMovimento::FormClose();
}

// Reloads the person combos for the current kind. The inner join on Endereco leaves out people
// without an address row. The text put into %1 is one of the fixed conditions below, never
// something typed by the user.
void TFrmEntradas::MontaCombo()
{
    QString filtro;
    switch (CbxTipo->currentIndex()) {
    // The kind decides who can be listed: kind 2 takes active people with Ser 'C', kind 3 active
    // people that have a Fornecedor row, and kind 4 those with Ser 'I' whether active or not. The
    // remaining kinds take active people with Ser 'F' or 'I'.
    case 2: filtro = QStringLiteral("P.Ser = 'C' AND P.dsAtivo = 'S'"); break;
    case 3: filtro = QStringLiteral("P.dsAtivo = 'S' AND EXISTS (SELECT 1 FROM Fornecedor F WHERE F.cdPessoa = P.cdPessoa)"); break;
    case 4: filtro = QStringLiteral("P.Ser = 'I'"); break;
    default: filtro = QStringLiteral("P.Ser IN ('F', 'I') AND P.dsAtivo = 'S'"); break;
    }
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                                      "WHERE %1 ORDER BY P.nmPessoa, P.cdPessoa")
                                           .arg(filtro));
    q.executa();
    // Both combos are filled from the same rows, so an index means the same person in the code
    // list and in the name list. Sorting by code after name keeps people with equal names in a
    // stable order.
    PreencheParalelos(CbxCdNome, CbxNome, q);
    // The state belonged to a person chosen from the previous list, so it is dropped until someone
    // is selected again.
    vUf.clear();
    MontaCSTPisCofins();
}

void TFrmEntradas::MontaCSTPisCofins()
{
    // The member function hides the free function of the same name, so the namespace qualifier is
    // required. Without it the call would look up the member, which takes no arguments.
    const CstPadrao p = zv::recebimento::MontaCSTPisCofins(CbxTipo->currentIndex(), EstadoLogin().tpEmpresa);
    // The CST list is loaded only while the combo has fewer than two entries. Later calls change
    // just the selection and the enabled state.
    if (cbxCST_PIS_COFINS->count() < 2) {
        cbxCST_PIS_COFINS->clear();
        cbxCST_PIS_COFINS->addItems(ListaCSTPisCofins());
    }
    cbxCST_PIS_COFINS->setEnabled(p.habilitado);
    cbxCST_PIS_COFINS->setFocusPolicy(p.habilitado ? Qt::StrongFocus : Qt::NoFocus);
    // findText answers -1 when the code is not in the list, and index -1 leaves the combo without
    // a selection.
    cbxCST_PIS_COFINS->setCurrentIndex(cbxCST_PIS_COFINS->findText(p.codigo));
}

void TFrmEntradas::AtualizaCombProdutos()
{
    // Outside an XML import only products whose tax row has dsFlag 'C' are listed. The left join
    // yields a null flag for a product without a matching Aliquotas row, so such a product is
    // dropped too. During an import :xml is 1 and every product is listed.
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdProduto, P.nmProduto FROM Produto P "
                                                      "LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                                                      "WHERE (:xml = 1 OR A.dsFlag = 'C') ORDER BY P.nmProduto, P.cdProduto"));
    q.executa({{"xml", isImportacaoXML ? 1 : 0}});
    PreencheParalelos(CbxCdDescricao, CbxDescricao, q);
    // After the reload no product may remain chosen. Selection, typed text, both code fields and
    // the item panel are emptied together so that they cannot describe different products.
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->setEditText({});
    EdtCdCodigo->clear();
    EdtCodigo->clear();
    limpaPainelItem();
}

void TFrmEntradas::atualizaUfPessoa()
{
    // Cleared before the look-up, so the former person's state does not linger when the code is
    // blank, not numeric (toInt gives 0) or the look-up fails.
    vUf.clear();
    const int cd = CbxCdNome->currentText().toInt();
    if (cd > 0)
        vUf = UfDaPessoa(cd);
}

void TFrmEntradas::CbxNomeChange()
{
    // The base handler runs first because atualizaUfPessoa reads the person's code from CbxCdNome,
    // not the name that has just changed.
    TFrmMdMovimento::CbxNomeChange();
    atualizaUfPessoa();
    if (EdtPedido)
        EdtPedido->clear();
}

void TFrmEntradas::CbxCdNomeChange()
{
    TFrmMdMovimento::CbxCdNomeChange();
    atualizaUfPessoa();
    if (EdtPedido)
        EdtPedido->clear();
    fornecedorHeFabricante = zv::recebimento::verificarFornecedorFabricante(CbxCdNome->currentText().toInt());
}

void TFrmEntradas::EdtCfopExit()
{
    // The option is withdrawn before the CFOP is checked. An invalid CFOP thus leaves it hidden,
    // and a tick given for an earlier CFOP does not survive a new exit.
    ChkEstoque->setChecked(false);
    ChkEstoque->hide();
    // An invalid CFOP brings the focus back, but an empty field lets the user leave, otherwise the
    // cursor would be trapped in it.
    if (!ValidaCFOP(EdtCfop->text(), vUf, EstadoLogin().dsUf)) {
        if (!EdtCfop->text().trimmed().isEmpty())
            EdtCfop->setFocus();
        return;
    }
    // The header CFOP is only a proposal for the item: it fills an empty item CFOP and never
    // replaces one already there.
    if (!EdtCfop->text().isEmpty() && EdtCFOProduto->text().isEmpty())
        EdtCFOProduto->setText(EdtCfop->text());
    ChkEstoque->setVisible(MostraNaoAlterarEstoque(EdtCfop->text()));
}

void TFrmEntradas::EdtCFOProdutoExit()
{
    // In this direction a valid item CFOP overwrites the header's. Setting the text raises no
    // focus event, so this handler and EdtCfopExit do not set each other off.
    if (ValidaCFOP(EdtCFOProduto->text(), vUf, EstadoLogin().dsUf))
        EdtCfop->setText(EdtCFOProduto->text().trimmed());
    else if (!EdtCFOProduto->text().trimmed().isEmpty())
        EdtCFOProduto->setFocus();
}

void TFrmEntradas::CbLoteExit()
{
    const QString lote = CbLote->currentText().trimmed();
    const int produto = EdtCdCodigo->text().toInt();
    // No question is asked when there is no batch text, when no product is chosen or when the
    // product already has this batch. A batch is looked up per product, so without a product code
    // there is nothing to check.
    if (lote.isEmpty() || EdtCdCodigo->text().isEmpty() || LoteCadastrado(produto, lote))
        return;
    // The batch's registry row is written with the receipt that brings it in.
    if (zv::mensagens().pergunta(QStringLiteral("Lote inexistente, deseja cadastra-lo agora?")))
        CbLote->setEditText(lote);
    else
        CbLote->setEditText({});
}

QList<ProdutoAntesDepois> TFrmEntradas::CarregaCDSProduto()
{
    vimprimeAnteseDepois = true;
    QList<ProdutoAntesDepois> r;
    // Reading stops at the first row with an empty code, so the items must sit in consecutive rows
    // from row 1.
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        // A single "Salvo" row discards the rows already collected: the result is empty and
        // vimprimeAnteseDepois becomes false.
        if (celula(SgDados, l, 21) == QLatin1String("Salvo")) {
            vimprimeAnteseDepois = false;
            return {};
        }
        // PrecosAntes supplies the record with the earlier prices, and the new ones are filled in
        // below. A product for which it returns nothing is left out without ending the loop.
        std::optional<ProdutoAntesDepois> p = PrecosAntes(celula(SgDados, l, 0).toInt());
        if (!p)
            continue;
        // Rounds a cell to two decimals: 12.347 becomes 1234.7, then 1235, then 12.35.
        const auto dois = [&](int coluna) { return std::round(numeroDe(celula(SgDados, l, coluna)) * 100) / 100; };
        p->vlPreco = dois(4);
        p->vlAtacado = dois(18);
        p->MarkupA = dois(23);
        p->MarkupV = dois(22);
        // The purchase price comes from column 12, "P. Real", not from column 3, "P.Compra".
        p->vlCompra = dois(12);
        r.append(*p);
    }
    return r;
}

bool TFrmEntradas::ConfereCFOP(const QString& cfop)
{
    // Each item carries its grid row along with its CFOP from column 15. Rows are recognised by
    // their description, and a blank row is skipped rather than ending the loop as in
    // CarregaCDSProduto.
    QList<CfopItem> itens;
    for (int r = 1; r < LinhasGrid(SgDados); ++r)
        if (!celula(SgDados, r, 1).isEmpty())
            itens.append({r, celula(SgDados, r, 15)});
    LojaEntrada loja{EstadoLogin().dsUf, EstadoLogin().tpEmpresa, EstadoLogin().geraSpedFiscal};
    // Without a selected person an empty state is passed instead of vUf, so a leftover value
    // cannot influence the check.
    return zv::recebimento::ConfereCFOP(CbxTipo->currentIndex(), cfop, itens, CbxCdNome->currentText().isEmpty() ? QString() : vUf, loja);
}

void TFrmEntradas::ExibirLotes1Click()
{
    const int linha = SgDados->currentRow() + 1;
    const auto campo = [&](int c) { return celula(SgDados, linha, c); };
    // These conditions repeat those of the pop-up because the BtnIteLote button also calls this
    // handler, without going through the menu.
    if (linha < 1 || campo(0).isEmpty() || !loteHabilitado())
        return;
    const auto& dialogo = GanchosEntrada::dialogoLotes();
    if (!dialogo) {
        GanchosEntrada::naoDisponivel(QStringLiteral("Lotes"));
        return;
    }
    bool ok = false;
    double fator = campo(33).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        fator = 1;
    bool numero = false;
    const int codigo = campo(0).toInt(&numero);
    // The code goes through an integer, which drops leading zeros: "0012" is passed as "12". A
    // code that is not a number is passed as "-1".
    dialogo(this, m_lotes, numero ? QString::number(codigo) : QStringLiteral("-1"), campo(1), fator, linha);
}

void TFrmEntradas::BtnCancelarClick()
{
    // Only the button asks for confirmation. Cancelar itself clears without asking, so other code
    // can call it directly.
    if (zv::mensagens().pergunta(QStringLiteral("Deseja cancelar esta entrada?")))
        Cancelar();
}

void TFrmEntradas::Cancelar()
{
    // The qualified call runs the base form's clearing and bypasses this class's override, which
    // would ask the question and call Cancelar again.
    TFrmMdMovimento::BtnCancelarClick();
    const int tipo = CbxTipo->currentIndex();
    // The kind is kept for the next receipt, and the option of leaving the registry unchanged is
    // reset to suit it: unticked for kinds 0, 1 and 4, ticked for the others. Kind 2, for example,
    // starts ticked.
    CheckBox1->setChecked(!(tipo == 0 || tipo == 1 || tipo == 4));
    m_lotes.CriarTabelaLoteTemporaria();
    CbxTipo->setEnabled(true);
    ChkEstoque->setChecked(false);
    ChkEstoque->hide();
    CbxNome->setEnabled(true);
    CbxCdNome->setEnabled(true);
    LblTroco->setText(QStringLiteral("0,00"));
    Lblitens->setText(QStringLiteral("0"));
    EdtTotal->setText(QStringLiteral("0,00"));
    // The import flag must be reset before AtualizaCombProdutos runs further down, because its
    // query reads the flag. Left set, the product list would keep its import-wide contents.
    isImportacaoXML = false;
    ArquivoXML.clear();
    vFormaPag.clear();
    notaFiscalAvulsa = false;
    vIcmsDesonerado = zv::Currency();
    vServico = false;
    // A fresh object drops the freight bill and ICMS ST payables collected for the former receipt,
    // which would otherwise be carried into the next one.
    financeiro = TFinanceiro();
    for (QLineEdit* e : {EdtVlFrete, EdtVlFreteCon, EdtDesconto, EdtBaseCalculoIcms, EdtValorIcms, EdtTotalIpi, EdtBaseCalcIcmsSub,
                         EdtIcmsSub, EdtSeguro, EdtTotalProdutos, EdtDespesasAcessorias})
        e->setText(QStringLiteral("0,00"));
    EdtChave->clear();
    EdtCfop->clear();
    EdtCFOProduto->clear();
    StaticText7->setText(QStringLiteral("Desconto (%)"));
    // Column 16 can be captioned as a percentage or as money, like StaticText7, so both captions
    // return to percent together. The header item exists because montaCabecalho set all the
    // labels.
    SgDados->horizontalHeaderItem(16)->setText(QStringLiteral("Desc Item %"));
    chkNotaDePedido->setChecked(false);
    chkNotaDePedido->setEnabled(true);
    terminouImporta = true;
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    // From here on the marks of a reopened receipt are erased, so that the next entry starts as a
    // new one and not as a change to the previous document.
    vLocalizarNota = false;
    vAlteracao = 0;
    vStatusGravado.clear();
    LblPedCompra->clear();
    vNrPedidoCompra.clear();
    // The grid is rewritten from this list, so items left in it would come back with the next
    // receipt.
    listaItens.clear();
    gravarCredito = false;
    codigoExtornoComissao = 0;
    // Besides reloading the products, this empties the item panel. MontaCSTPisCofins follows and
    // puts back the default CST for the kind that was kept.
    AtualizaCombProdutos();
    MontaCSTPisCofins();
    EdtLancto->setFocus();
    // With the number selected, the user's first keystroke replaces it.
    EdtLancto->selectAll();
}
