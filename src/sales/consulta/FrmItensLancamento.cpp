/*
 * Builds and runs the MDI screen that lists pre-sales and quotes by the chosen filters and shows
 * the items and details of the current row. A filter change runs MontaItens1, which reloads
 * m_linhas and the grid, then MontaItens2 and MostraDadosPrevenda, which both read the current row
 * through atual(). The grid rows and m_linhas share one order, so a row number serves as the index
 * into both. A timer compares the highest open pre-sale number with the one noted at the last list
 * load and shows a notice when it has grown. The constructor only builds and connects the widgets;
 * FormCreate must run afterwards to fill them and start the timer.
 */
#include "sales/consulta/FrmItensLancamento.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/CampoColuna.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/consulta/OperacoesPrevenda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace zv::vendas::consulta;
using zv::u8;

namespace {

// Shown as the last entry of the name pickers. It is recognised by its invalid item data, not by
// this text.
const QString TodosNomes = QStringLiteral(" <<TODOS>>");
// Last entry of the product picker, whose code is parsed from the entry's text. The text must
// therefore not carry a number after a "|", or it would be taken for a product.
const QString TodosProdutos = QStringLiteral("<<TODOS>>");

// Turns a code field into an optional filter. "12" gives 12, while an empty text, or digits too
// large for an int such as "99999999999", fail in toInt and give nullopt.
std::optional<int> codigoDe(const QLineEdit* e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The object name is Latin-1 only; the field can still be filled by setText, since read-only stops
// typing alone.
QLineEdit* campoLeitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Returns a reference to one static function shared by all instances, so a caller can replace the
// sound for the whole program. An empty function is accepted, because Timer1Timer tests it before
// the call.
std::function<void()>& TFrmItensLancamento::bipe()
{
    static std::function<void()> f = [] { QApplication::beep(); };
    return f;
}

// A replaceable prompt, held like bipe(), but the searches call it without testing it, so it must
// never be set to an empty function. A cancelled QInputDialog returns an empty string, which the
// searches take as "do nothing".
std::function<QString(const QString&, const QString&)>& TFrmItensLancamento::pedeTexto()
{
    static std::function<QString(const QString&, const QString&)> f = [](const QString& titulo, const QString& texto) {
        return QInputDialog::getText(QApplication::activeWindow(), titulo, texto);
    };
    return f;
}

// The order of the build steps matters: montaMenu uses DBGrid1 from montaFiltros, and liga
// connects widgets, actions and the timer, so it has to come after all of them exist. Adding the
// tabs before liga also keeps their first currentChanged signal from starting queries.
TFrmItensLancamento::TFrmItensLancamento(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmItensLancamento"));
    setWindowTitle(u8("Consulta de pré-vendas / orçamentos"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tbPrevendas = new QWidget(PageControl1);
    tbPrevendas->setObjectName(QStringLiteral("tbPrevendas"));
    tbDados = new QWidget(PageControl1);
    tbDados->setObjectName(QStringLiteral("tbDados"));
    PageControl1->addTab(tbPrevendas, QStringLiteral("Prevendas"));
    PageControl1->addTab(tbDados, QStringLiteral("Dados"));
    raiz->addWidget(PageControl1, 1);
    montaFiltros(tbPrevendas);
    montaDados(tbDados);

    BtnMdPrimeiro = BotaoTela(this, "BtnMdPrimeiro", QStringLiteral("&Primeiro"));
    BtnMdPrimeiro->setToolTip(QStringLiteral("Primeiro registro"));
    BtnMdAnterior = BotaoTela(this, "BtnMdAnterior", QStringLiteral("An&terior"));
    BtnMdAnterior->setToolTip(QStringLiteral("Registro anterior"));
    BtnMdProximo = BotaoTela(this, "BtnMdProximo", u8("Pró&ximo"));
    BtnMdProximo->setToolTip(u8("Próximo registro"));
    BtnMdUltimo = BotaoTela(this, "BtnMdUltimo", u8("Últi&mo"));
    BtnMdUltimo->setToolTip(u8("Último registro"));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdImprimir->setToolTip(u8("Impressão de Relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    BtnMdSair->setToolTip(u8("Fecha este formulário"));
    ckbItens = new QCheckBox(QStringLiteral("Imprimir Itens"), this);
    ckbItens->setObjectName(QStringLiteral("ckbItens"));
    // Starts checked while ckbAgruparVendedor starts unchecked, which agrees with the rule in
    // their click handlers that both are not on together.
    ckbItens->setChecked(true);
    ckbItens->setToolTip(u8("Imprime os itens da pré-venda ou orçamento no relatório."));
    ckbAgruparVendedor = new QCheckBox(QStringLiteral("Agr.vendedor"), this);
    ckbAgruparVendedor->setObjectName(QStringLiteral("ckbAgruparVendedor"));
    ckbAgruparVendedor->setToolTip(u8("Agrupar o relaório por vendedor."));
    auto* pe = new QHBoxLayout;
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        pe->addWidget(b);
    pe->addStretch();
    pe->addWidget(ckbItens);
    pe->addWidget(ckbAgruparVendedor);
    pe->addWidget(BtnMdImprimir);
    pe->addWidget(BtnMdSair);
    raiz->addLayout(pe);

    montaMenu();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One minute between checks for new pre-sales; the timer is only started at the end of
    // FormCreate.
    Timer1->setInterval(60000);
    liga();
    // Qt deletes the screen once its close is accepted, so no pointer to it may be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Lays out the list tab. The order of the options in RgTipo, RadioGroup1 and rgExibir is part of
// the query's contract, because filtro() passes their indexes on unchanged: index 2 of RgTipo, for
// instance, must stay "quotes only". A new option in the middle would shift the meaning of those
// after it.
void TFrmItensLancamento::montaFiltros(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Filtrar"),
                              {u8("Pré-vendas não lançadas"), u8("Pré-vendas já lançadas"), QStringLiteral("Soment&e os orçamentos"),
                               QStringLiteral("&Mostrar todas")}, pagina);
    RgTipo->setItemIndex(0);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Ordenar por"),
                                   {QStringLiteral("&Lançamento"), QStringLiteral("&Data"), QStringLiteral("&Cliente")}, pagina);
    RadioGroup1->setItemIndex(0);
    rgExibir = new TGrupoOpcoes(QStringLiteral("rgExibir"), QStringLiteral("Exibir"),
                                {QStringLiteral("&Todos"), QStringLiteral("&Balcão"), QStringLiteral("&Web")}, pagina);
    rgExibir->setItemIndex(0);
    // The layout choice is not part of FiltroPrevendas, although a click on it reloads the list
    // like the other groups.
    RgLayout = new TGrupoOpcoes(QStringLiteral("RgLayout"), QStringLiteral("Layout"), {u8("Analítico"), u8("Sintético")}, pagina);
    RgLayout->setItemIndex(0);

    DtEntrega = CampoDataTela(pagina, "DtEntrega");
    Dt_Final = CampoDataTela(pagina, "Dt_Final");
    auto* datas = new QHBoxLayout;
    datas->addWidget(RotuloCampo(pagina, "Label1", QStringLiteral("Emitidas entre"), DtEntrega));
    datas->addWidget(DtEntrega);
    datas->addWidget(RotuloCampo(pagina, "Label2", QStringLiteral("e"), Dt_Final));
    datas->addWidget(Dt_Final);
    datas->addStretch();

    auto picker = [pagina](const char* nome) {
        auto* c = new QComboBox(pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(260);
        return c;
    };
    // Makes a code field that accepts digits and is limited according to the given table column.
    auto codigo = [pagina](const char* nome, const char* tabela, const char* coluna) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        limitaCodigoAColuna(e, QString::fromLatin1(tabela), QString::fromLatin1(coluna));
        e->setMaximumWidth(90);
        AplicaFiltro(e, Filtro::SoDigito);
        return e;
    };
    CbxVendedor = picker("CbxVendedor");
    EdtCdVendedor = codigo("EdtCdVendedor", "Pessoa", "cdPessoa");
    const QString dicaVend = u8("Somente os vendedores que fazem parte de pelo menos uma pré-venda, orçamento ou O.S.");
    CbxVendedor->setToolTip(dicaVend);
    EdtCdVendedor->setToolTip(dicaVend);
    CbxCliente = picker("CbxCliente");
    edtcdCliente = codigo("edtcdCliente", "Pessoa", "cdPessoa");
    const QString dicaCli = u8("Somente os clientes que fazem parte de pelo menos uma pré-venda, orçamento ou O.S.");
    CbxCliente->setToolTip(dicaCli);
    edtcdCliente->setToolTip(dicaCli);
    CbxProduto = picker("CbxProduto");
    EdtCdProduto = codigo("EdtCdProduto", "Produto", "cdProduto");
    // Qt runs the event filter installed last before the earlier ones, so installing this one
    // after codigo() lets the screen see "*" before any event filter set up there for digits.
    EdtCdProduto->installEventFilter(this);

    auto* pessoas = new QGridLayout;
    int l = 0;
    for (auto [rotulo, cbx, cod] : {std::tuple{"Vendedor", CbxVendedor, EdtCdVendedor}, std::tuple{"Cliente", CbxCliente, edtcdCliente},
                                    std::tuple{"Produto", CbxProduto, EdtCdProduto}}) {
        pessoas->addWidget(new QLabel(QString::fromLatin1(rotulo), pagina), l, 0);
        pessoas->addWidget(cbx, l, 1);
        pessoas->addWidget(new QLabel(QStringLiteral("Código"), pagina), l, 2);
        pessoas->addWidget(cod, l, 3);
        ++l;
    }
    auto* nota = new QLabel(u8("*Lista somente os produtos participantes de prévendas e orçamentos"), pagina);
    nota->setObjectName(QStringLiteral("LblNotaProduto"));
    // After the loop l is 3, the row below the three pickers, and the note spans columns 1 to 3.
    pessoas->addWidget(nota, l, 1, 1, 3);
    pessoas->setColumnStretch(4, 1);

    // The nine columns must stay in the order in which mostraLinhas builds its cells; that method
    // also reaches the value by its position, 5.
    ADOQryConsulta = new QStandardItemModel(0, 9, pagina);
    ADOQryConsulta->setHorizontalHeaderLabels({QStringLiteral("Tipo"), u8("Número"), QStringLiteral("Data"), QStringLiteral("Hora"),
                                               QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Vendedor"),
                                               QStringLiteral("Pagamento"), u8("Nº da venda")});
    DBGrid1 = GradeLeitura(pagina, "DBGrid1", ADOQryConsulta, true);
    DBGrid1->setMinimumHeight(220);

    LblListados = new QLabel(QStringLiteral("LISTADOS-> 0"), pagina);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    Label4 = new QLabel(QStringLiteral("VALOR-> R$ 0,00"), pagina);
    Label4->setObjectName(QStringLiteral("Label4"));
    lblProfissional = new QLabel(pagina);
    lblProfissional->setObjectName(QStringLiteral("lblProfissional"));
    lblProfissional->setToolTip(u8("Profissional que indicou o cliente"));
    auto* legenda = new QFrame(pagina);
    legenda->setObjectName(QStringLiteral("Shape5"));
    legenda->setFixedSize(12, 12);
    // The same green as the text colour in mostraLinhas; change both together or the legend no
    // longer matches the rows.
    legenda->setStyleSheet(QStringLiteral("background-color: rgb(0, 128, 0);"));
    Label21 = new QLabel(u8("Pré-venda / orçamento impresso"), pagina);
    Label21->setObjectName(QStringLiteral("Label21"));

    pnlNovaPrevedaWeb = new QFrame(pagina);
    pnlNovaPrevedaWeb->setObjectName(QStringLiteral("pnlNovaPrevedaWeb"));
    pnlNovaPrevedaWeb->setFrameShape(QFrame::StyledPanel);
    // The selector by object name keeps the background on the panel itself instead of passing it
    // to the buttons inside.
    pnlNovaPrevedaWeb->setStyleSheet(QStringLiteral("#pnlNovaPrevedaWeb { background-color: rgb(255, 255, 200); }"));
    auto* aviso = new QHBoxLayout(pnlNovaPrevedaWeb);
    aviso->setContentsMargins(4, 2, 4, 2);
    lblNovaPrevendaWeb = new QPushButton(u8("Há uma nova prevenda, clique aqui para visualizar."), pnlNovaPrevedaWeb);
    lblNovaPrevendaWeb->setObjectName(QStringLiteral("lblNovaPrevendaWeb"));
    lblNovaPrevendaWeb->setFlat(true);
    imgSound = new QToolButton(pnlNovaPrevedaWeb);
    imgSound->setObjectName(QStringLiteral("imgSound"));
    imgSound->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    imgSound->setToolTip(QStringLiteral("Som ligado"));
    imgMute = new QToolButton(pnlNovaPrevedaWeb);
    imgMute->setObjectName(QStringLiteral("imgMute"));
    imgMute->setIcon(style()->standardIcon(QStyle::SP_MediaVolumeMuted));
    imgMute->setToolTip(QStringLiteral("Som desligado"));
    lblFecharPnlNovaPrevendaWeb = new QToolButton(pnlNovaPrevedaWeb);
    lblFecharPnlNovaPrevendaWeb->setObjectName(QStringLiteral("lblFecharPnlNovaPrevendaWeb"));
    lblFecharPnlNovaPrevendaWeb->setText(u8("×"));
    aviso->addWidget(lblNovaPrevendaWeb, 1);
    aviso->addWidget(imgSound);
    aviso->addWidget(imgMute);
    aviso->addWidget(lblFecharPnlNovaPrevendaWeb);
    // Hidden until Timer1Timer finds a higher number; a list reload hides it again.
    pnlNovaPrevedaWeb->hide();

    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(RgTipo, 1);
    auto* opcoes2 = new QHBoxLayout;
    for (TGrupoOpcoes* o : {RadioGroup1, rgExibir, RgLayout})
        opcoes2->addWidget(o);
    opcoes2->addStretch();
    auto* topo = new QVBoxLayout;
    topo->addLayout(opcoes);
    topo->addLayout(opcoes2);
    g->addLayout(topo, 0, 0, 1, 2);
    g->addLayout(datas, 1, 0);
    g->addWidget(pnlNovaPrevedaWeb, 1, 1);
    g->addLayout(pessoas, 2, 0, 1, 2);
    g->addWidget(DBGrid1, 3, 0, 1, 2);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblListados);
    rodape->addSpacing(20);
    rodape->addWidget(Label4);
    rodape->addSpacing(20);
    rodape->addWidget(lblProfissional, 1);
    rodape->addWidget(legenda);
    rodape->addWidget(Label21);
    g->addLayout(rodape, 4, 0, 1, 2);
    g->setRowStretch(3, 1);
}

// Lays out the details tab. MostraDadosPrevenda fills its fields and MontaItens2 its grid; the
// user cannot edit any of the fields.
void TFrmItensLancamento::montaDados(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    edtPrevenda = campoLeitura(pagina, "edtPrevenda");
    EdtDtEmissao = campoLeitura(pagina, "EdtDtEmissao");
    EdtCodigoCliente = campoLeitura(pagina, "EdtCodigoCliente");
    EdtNomeCliente = campoLeitura(pagina, "EdtNomeCliente");
    EdtcodVendedor = campoLeitura(pagina, "EdtcodVendedor");
    EdtNomeVendedor = campoLeitura(pagina, "EdtNomeVendedor");
    EdtFormaPagamento = campoLeitura(pagina, "EdtFormaPagamento");
    EdtNumeroVenda = campoLeitura(pagina, "EdtNumeroVenda");
    EdtValor = campoLeitura(pagina, "EdtValor");
    memoObservacao = new QPlainTextEdit(pagina);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setReadOnly(true);
    memoObservacao->setMaximumHeight(70);
    for (QLineEdit* e : {edtPrevenda, EdtCodigoCliente, EdtcodVendedor, EdtNumeroVenda, EdtValor, EdtDtEmissao})
        e->setMaximumWidth(120);
    g->addWidget(RotuloCampo(pagina, "Label5", QStringLiteral("Prevenda :"), edtPrevenda), 0, 0);
    g->addWidget(edtPrevenda, 0, 1);
    g->addWidget(RotuloCampo(pagina, "Label6", u8("Data Emissão:"), EdtDtEmissao), 0, 2);
    g->addWidget(EdtDtEmissao, 0, 3);
    g->addWidget(RotuloCampo(pagina, "Label7", QStringLiteral("Cliente :"), EdtCodigoCliente), 1, 0);
    g->addWidget(EdtCodigoCliente, 1, 1);
    g->addWidget(EdtNomeCliente, 1, 2, 1, 2);
    g->addWidget(RotuloCampo(pagina, "Label8", QStringLiteral("Vendedor:"), EdtcodVendedor), 2, 0);
    g->addWidget(EdtcodVendedor, 2, 1);
    g->addWidget(EdtNomeVendedor, 2, 2, 1, 2);
    g->addWidget(RotuloCampo(pagina, "Label9", QStringLiteral("Forma Pagam. :"), EdtFormaPagamento), 3, 0);
    g->addWidget(EdtFormaPagamento, 3, 1, 1, 3);
    g->addWidget(RotuloCampo(pagina, "Label10", u8("Número da Venda :"), EdtNumeroVenda), 4, 0);
    g->addWidget(EdtNumeroVenda, 4, 1);
    g->addWidget(RotuloCampo(pagina, "Label11", QStringLiteral("Valor :"), EdtValor), 4, 2);
    g->addWidget(EdtValor, 4, 3);
    g->addWidget(RotuloCampo(pagina, "Label12", u8("Observação :"), memoObservacao), 5, 0);
    g->addWidget(memoObservacao, 5, 1, 1, 3);
    // The seven columns follow the cell order of MontaItens2, where positions 4 and 5 are the
    // right-aligned quantity and price.
    ADOQryItens = new QStandardItemModel(0, 7, pagina);
    ADOQryItens->setHorizontalHeaderLabels({u8("Código"), u8("Código Barras"), u8("Referência"), u8("Descriçao"),
                                            QStringLiteral("Quantidade"), u8("Preço"), QStringLiteral("Lote")});
    DBGrid2 = GradeLeitura(pagina, "DBGrid2", ADOQryItens, false);
    // Column 3, the description, takes up the width left by the other columns.
    DBGrid2->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    g->addWidget(DBGrid2, 6, 0, 1, 4);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);
}

// Creates the actions once and offers them both in the popup menu and as function keys of the
// screen.
void TFrmItensLancamento::montaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto acao = [this](const char* nome, const QString& texto, Qt::Key tecla) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        // The key works only while the focus is on this screen or one of its children, so other
        // open windows may use the same function keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut with this context depends on the widget that owns the action. Adding it to
        // the screen makes the key work without the menu being open.
        addAction(a);
        return a;
    };
    Help1 = acao("Help1", u8("Abrir a pré-venda para usar novamente..."), Qt::Key_F2);
    ProcuraPrvenda1 = acao("ProcuraPrvenda1", u8("Localizar uma pré-venda pelo seu número..."), Qt::Key_F3);
    LocalizarpelondaNotaouCupomFiscal1 = acao("LocalizarpelondaNotaouCupomFiscal1",
                                              u8("Localizar pré-venda pelo n° da Nota ou Cupom Fiscal relacionado..."), Qt::Key_F4);
    EstornaPrVendaPedido1 = acao("EstornaPrVendaPedido1", u8("Estornar a Pré-Venda e o Pedido"), Qt::Key_F5);
    EstornaPrVendaPedido1->setToolTip(QStringLiteral("Cancela o pedido e abre a pré-venda para gerar uma nova venda"));
    Cancelarestaprvenda1 = acao("Cancelarestaprvenda1", u8("Cancelar esta pré-venda"), Qt::Key_F6);
    ReimprimirprvendaWEB40colunas1 = acao("ReimprimirprvendaWEB40colunas1", u8("Reimprimir pré-venda WEB 40 colunas"), Qt::Key_F7);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the grid would be off by the header and frame.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
}

// Connects the signals. Pickers and code fields use activated and textEdited, which Qt emits for
// user actions only, so a handler can set the other control from code without starting a loop or a
// second query. The date fields use dateChanged, which code also triggers, hence the m_montando
// flag.
void TFrmItensLancamento::liga()
{
    // Wraps the slots that run queries or access settings. Those connected without it only change
    // widgets or close the screen.
    auto g = [this](auto f) { return zv::guardado(this, f); };
    for (TGrupoOpcoes* o : {RgTipo, RadioGroup1, rgExibir, RgLayout})
        connect(o, &TGrupoOpcoes::clicado, this, g([this] { filtroMudou(); }));
    connect(DtEntrega, &QDateEdit::dateChanged, this, g([this] { filtroMudou(); }));
    connect(Dt_Final, &QDateEdit::dateChanged, this, g([this] { filtroMudou(); }));
    connect(CbxVendedor, &QComboBox::activated, this, g([this] { nomeMudou(CbxVendedor, EdtCdVendedor); }));
    connect(EdtCdVendedor, &QLineEdit::textEdited, this, g([this] { codigoMudou(CbxVendedor, EdtCdVendedor); }));
    connect(CbxCliente, &QComboBox::activated, this, g([this] { nomeMudou(CbxCliente, edtcdCliente); }));
    connect(edtcdCliente, &QLineEdit::textEdited, this, g([this] { codigoMudou(CbxCliente, edtcdCliente); }));
    connect(CbxProduto, &QComboBox::activated, this, g([this] { CbxProdutoChange(); }));
    connect(EdtCdProduto, &QLineEdit::textEdited, this, g([this] { EdtCdProdutoChange(true); }));
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, g([this] { vaiParaLinha(0); }));
    // With no current row the index is -1, and max(0, -2) gives row 0; on an empty list
    // vaiParaLinha then rejects row 0.
    connect(BtnMdAnterior, &QPushButton::clicked, this, g([this] { vaiParaLinha(std::max(0, DBGrid1->currentIndex().row() - 1)); }));
    // Stops at the last row: with 5 rows and row 4 current, min(4, 5) stays at 4. An empty list
    // gives -1, which vaiParaLinha ignores.
    connect(BtnMdProximo, &QPushButton::clicked, this,
            g([this] { vaiParaLinha(std::min<int>(int(m_linhas.size()) - 1, DBGrid1->currentIndex().row() + 1)); }));
    connect(BtnMdUltimo, &QPushButton::clicked, this, g([this] { vaiParaLinha(int(m_linhas.size()) - 1); }));
    // Covers the mouse only. Keyboard moves in the grid come through eventFilter, and moves made
    // by code through vaiParaLinha.
    connect(DBGrid1, &QTableView::clicked, this, g([this] { MontaItens2(); MostraDadosPrevenda(); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PageControl1->setCurrentWidget(tbDados); });
    DBGrid1->installEventFilter(this);
    // Changing tabs rereads the current pre-sale from the database, so the details tab does not
    // rely on what was loaded earlier. A double click in the grid also ends up here when it
    // switches tabs.
    connect(PageControl1, &QTabWidget::currentChanged, this, g([this] {
                if (!m_linhas.isEmpty()) {
                    MontaItens2();
                    MostraDadosPrevenda();
                }
            }));
    connect(BtnMdImprimir, &QPushButton::clicked, this, g([this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(ckbItens, &QCheckBox::clicked, this, [this] { ckbItensClick(); });
    connect(ckbAgruparVendedor, &QCheckBox::clicked, this, [this] { ckbAgruparVendedorClick(); });
    connect(Timer1, &QTimer::timeout, this, g([this] { Timer1Timer(); }));
    connect(lblNovaPrevendaWeb, &QPushButton::clicked, this, g([this] { lblNovaPrevendaWebClick(); }));
    connect(lblFecharPnlNovaPrevendaWeb, &QToolButton::clicked, this, [this] { lblFecharPnlNovaPrevendaWebClick(); });
    connect(imgSound, &QToolButton::clicked, this, g([this] { imgSoundClick(); }));
    connect(imgMute, &QToolButton::clicked, this, g([this] { imgMuteClick(); }));
    connect(Help1, &QAction::triggered, this, g([this] { Help1Click(); }));
    connect(ProcuraPrvenda1, &QAction::triggered, this, g([this] { ProcuraPrvenda1Click(); }));
    connect(LocalizarpelondaNotaouCupomFiscal1, &QAction::triggered, this, g([this] { LocalizarpelondaNotaouCupomFiscal1Click(); }));
    connect(EstornaPrVendaPedido1, &QAction::triggered, this, g([this] { EstornaPrVendaPedido1Click(); }));
    connect(Cancelarestaprvenda1, &QAction::triggered, this, g([this] { Cancelarestaprvenda1Click(); }));
    connect(ReimprimirprvendaWEB40colunas1, &QAction::triggered, this, g([this] { ReimprimirprvendaWEB40colunas1Click(); }));
}

// Fills the filters, loads the first list and then starts the timer. It must run once the
// constructor has finished.
void TFrmItensLancamento::FormCreate()
{
    TTelaMdi::FormCreate();
    // setDate below emits dateChanged, and without this flag each date would reload the list while
    // the pickers are still unfilled.
    m_montando = true;
    CarregaAvisoSonoro();
    // The reversal is switched on per installation.
    EstornaPrVendaPedido1->setVisible(
        InstalacaoListada(QStringLiteral("PREVENDA"), QStringLiteral("EstornoPedido"), EstadoLogin().flagEmpresa));
    // The period starts as today by the station's clock, while the check for new pre-sales uses
    // the server's date.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtEntrega->setDate(hoje);
    Dt_Final->setDate(hoje);
    preencheNomes(CbxVendedor, vendedores(db()));
    preencheNomes(CbxCliente, clientes(db()));
    PreencheProdutosPrevenda();
    // Cleared before the explicit load below, which replaces the reloads held back so far.
    m_montando = false;
    ultimaPrevendaConhecida = ultimaPrevendaAberta(db(), zv::db::Relogio::agoraServidor(db()).date());
    MontaItens1();
    MontaItens2();
    MostraDadosPrevenda();
    PageControl1->setCurrentWidget(tbPrevendas);
    // Started after the first load, so ultimaPrevendaConhecida already holds a value at the first
    // tick.
    Timer1->start();
    DBGrid1->setFocus();
}

// Fills a picker with upper-case names and keeps each code as item data, which nomeMudou and
// codigoMudou use to match name and code.
void TFrmItensLancamento::preencheNomes(QComboBox* cbx, const QList<std::pair<QString, int>>& nomes)
{
    cbx->clear();
    for (const auto& [nome, codigo] : nomes)
        cbx->addItem(nome.toUpper(), codigo);
    // The invalid QVariant marks "no restriction"; nomeMudou turns it into an empty code field.
    // codigoMudou relies on this entry being the last one.
    cbx->addItem(TodosNomes, QVariant());
    cbx->setCurrentIndex(cbx->count() - 1);
}

// Fills the product picker in the order of m_produtos, so that a position in that list is also the
// index in the picker. EdtCdProdutoChange depends on this; sorting only one of the two would
// select the wrong product.
void TFrmItensLancamento::PreencheProdutosPrevenda()
{
    m_produtos = TDAOLojaConsultas::getProdutosPrevenda();
    CbxProduto->clear();
    // CbxProdutoChange takes the code back out of this text: "CAFE | 12" yields 12. The separator
    // must be the same in both places.
    for (const TCodigoNome& p : m_produtos)
        CbxProduto->addItem(p.nome + QStringLiteral(" | ") + QString::number(p.codigo));
    CbxProduto->addItem(TodosProdutos);
    CbxProduto->setCurrentIndex(CbxProduto->count() - 1);
}

// Collects the filters from the controls at the moment of the call. Salesman, customer and product
// come from the code fields, not from the pickers, so a code without a matching name still
// filters.
FiltroPrevendas TFrmItensLancamento::filtro() const
{
    FiltroPrevendas f;
    f.tipo = RgTipo->ItemIndex();
    f.exibir = rgExibir->ItemIndex();
    f.ordem = RadioGroup1->ItemIndex();
    f.inicial = DtEntrega->date();
    f.final_ = Dt_Final->date();
    f.cdVendedor = codigoDe(EdtCdVendedor);
    f.cdCliente = codigoDe(edtcdCliente);
    f.cdProduto = codigoDe(EdtCdProduto);
    return f;
}

// Common end of the filter handlers. The list is loaded first because the items and details depend
// on the row it makes current.
void TFrmItensLancamento::filtroMudou()
{
    // Keeps queries from running while code sets several controls in a row.
    if (m_montando)
        return;
    MontaItens1();
    MontaItens2();
    MostraDadosPrevenda();
}

// Copies the picked name's code to the field and reloads. Since filtro() reads only the field, the
// copy must come before the reload.
void TFrmItensLancamento::nomeMudou(QComboBox* cbx, QLineEdit* codigo)
{
    const QVariant c = cbx->currentData();
    codigo->setText(cbx->currentIndex() < 0 || !c.isValid() ? QString() : QString::number(c.toInt()));
    filtroMudou();
}

// Reverse of nomeMudou: the typed code selects the name. An empty field goes back to the last
// entry, the one for all.
void TFrmItensLancamento::codigoMudou(QComboBox* cbx, QLineEdit* codigo)
{
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty()) {
        cbx->setCurrentIndex(cbx->count() - 1);
    } else {
        // findData returns -1 for a code that is not in the picker, which leaves it blank; the
        // typed code still goes into the filter.
        const int i = cbx->findData(texto.toInt());
        cbx->setCurrentIndex(i);
    }
    filtroMudou();
}

// Takes the product code from the chosen text, since these entries carry no item data.
void TFrmItensLancamento::CbxProdutoChange()
{
    const QString entrada = CbxProduto->currentText();
    bool ok = false;
    // For "CAFE | 12" the second field is " 12", trimmed to "12". The entry for all products holds
    // no number there, so ok stays false and the code field is emptied.
    const QString codigo = PegaCampo(entrada, QStringLiteral("|"), 2).trimmed();
    codigo.toInt(&ok);
    EdtCdProduto->setText(ok ? codigo : QString());
    if (!ok)
        CbxProduto->setCurrentIndex(CbxProduto->count() - 1);
    filtroMudou();
}

// Selects the product that belongs to the code field and reloads the list. With an empty field,
// the picker returns to the entry for all only if the user emptied it by typing.
void TFrmItensLancamento::EdtCdProdutoChange(bool digitado)
{
    const QString codigo = EdtCdProduto->text().trimmed();
    if (!codigo.isEmpty())
        CbxProduto->setCurrentIndex(TNEGLoja::getIndiceListaProdutos(m_produtos, codigo));
    else if (digitado)
        CbxProduto->setCurrentIndex(CbxProduto->count() - 1);
    filtroMudou();
}

// Gives the current row's record, or null when no row is current. The pointer goes into m_linhas,
// so it must not be kept across MontaItens1, which replaces that list.
const LinhaPrevenda* TFrmItensLancamento::atual() const
{
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

// Makes a row current and loads its items and details, because setCurrentIndex alone does not run
// the handlers for a click. Rows out of range, including -1 from an empty list, are ignored.
void TFrmItensLancamento::vaiParaLinha(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    DBGrid1->setCurrentIndex(ADOQryConsulta->index(linha, 1));
    MontaItens2();
    MostraDadosPrevenda();
}

// Reloads the list and resets the notice. It does not load items or details; its callers do that
// next.
void TFrmItensLancamento::MontaItens1()
{
    // Noted before the list is read: a pre-sale saved between the two queries is then above the
    // noted number and still raises the notice. Noted afterwards, it could count as known without
    // being listed.
    ultimaPrevendaConhecida = ultimaPrevendaAberta(db(), Dt_Final->date());
    pnlNovaPrevedaWeb->hide();
    m_linhas = lista(db(), filtro());
    mostraLinhas();
}

// Rebuilds the grid, count and total from m_linhas without a query.
void TFrmItensLancamento::mostraLinhas()
{
    ADOQryConsulta->removeRows(0, ADOQryConsulta->rowCount());
    // Summed as Currency and converted to double only for display, so the total does not gather
    // binary rounding errors.
    zv::Currency total;
    const QBrush verde(QColor(0, 128, 0));
    for (const LinhaPrevenda& l : m_linhas) {
        QList<QStandardItem*> c;
        for (const QString& t : {l.web ? QStringLiteral("Web") : QString(), QString::number(l.nrOrcamento),
                                 l.dtEmissao.toString(QStringLiteral("dd/MM/yyyy")), l.hora, l.cliente,
                                 zv::formataNumero(l.valor.paraDouble(), 2), l.vendedor, l.formaPagamento(), l.nVenda})
            c << new QStandardItem(t);
        c[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (l.impresso)
            for (QStandardItem* i : c)
                i->setForeground(verde);
        // The model takes ownership of the cells, so they are not deleted here.
        ADOQryConsulta->appendRow(c);
        total += l.valor;
    }
    DBGrid1->resizeColumnsToContents();
    // The first row becomes current so that MontaItens2 and MostraDadosPrevenda have a record to
    // show; with an empty list atual() returns null.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentIndex(ADOQryConsulta->index(0, 1));
    LblListados->setText(QStringLiteral("LISTADOS-> ") + QString::number(m_linhas.size()));
    Label4->setText(QStringLiteral("VALOR-> R$ ") + zv::formataNumero(total.paraDouble(), 2));
}

// Shows the items of the current pre-sale and the professional below the list. It reads the items
// anew at each call, in the order configured for printing.
void TFrmItensLancamento::MontaItens2()
{
    const LinhaPrevenda* l = atual();
    ADOQryItens->removeRows(0, ADOQryItens->rowCount());
    // The full name is needed because the local variable itens hides the function of that name.
    // Without a current row the query is made for number 0.
    const QList<ItemPrevenda> itens = zv::vendas::consulta::itens(db(), l ? l->nrOrcamento : 0, TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda());
    for (const ItemPrevenda& i : itens) {
        QList<QStandardItem*> c;
        for (const QString& t : {QString::number(i.codigo), i.cdFabricante, i.dsReferencia, i.descricao,
                                 zv::casas::formataQtd(i.quantidade, false), zv::formataNumero(i.preco, 2, false), i.lote})
            c << new QStandardItem(t);
        c[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ADOQryItens->appendRow(c);
    }
    DBGrid2->resizeColumnsToContents();
    // Only the first item's professional is shown, even when other items carry a different code;
    // without items the label is emptied.
    lblProfissional->setText(!itens.isEmpty() ? textoProfissional(db(), itens.first().cdProfissional) : QString());
}

// Copies the current row to the details tab. Most values come from m_linhas; the remark and the
// sale's stamp are read from the database.
void TFrmItensLancamento::MostraDadosPrevenda()
{
    const LinhaPrevenda* l = atual();
    // Reset before the null test, so that without a current row no stamp of an earlier pre-sale
    // remains.
    m_versaoPedido = -1;
    if (!l)
        return;
    m_versaoPedido = versaoDoPedido(db(), l->nrOrcamento, l->cdCliente);
    edtPrevenda->setText(QString::number(l->nrOrcamento));
    EdtNumeroVenda->setText(l->nVenda);
    EdtDtEmissao->setText(l->dtEmissao.toString(QStringLiteral("dd/MM/yyyy")));
    EdtValor->setText(zv::formataNumero(l->valor.paraDouble(), 2));
    EdtCodigoCliente->setText(QString::number(l->cdCliente));
    EdtNomeCliente->setText(l->cliente);
    EdtcodVendedor->setText(QString::number(l->cdVendedor));
    EdtNomeVendedor->setText(l->vendedor);
    // Joins the form derived from the payment code with the text stored in the pre-sale.
    EdtFormaPagamento->setText(l->formaPagamento() + QLatin1Char(' ') + l->dsFpagamento);
    memoObservacao->setPlainText(observacao(db(), l->nrOrcamento));
}

// Handles "*" in the product code field and key movement in the list; other events go on to the
// base class.
bool TFrmItensLancamento::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtCdProduto && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        // The look-up minimises this screen and takes its item-type restrictions by kind 15.
        zv::protege(this, [this] { zv::cadprodutos::AbreConsultaProduto(this, this, 15); });
        // The key press is consumed, so the asterisk does not end up in the code field.
        return true;
    }
    // The release is used because the grid moves its current row on the press, so atual() already
    // gives the new row here. The event is not consumed.
    if (alvo == DBGrid1 && e->type() == QEvent::KeyRelease)
        zv::protege(this, [this] {
            MontaItens2();
            MostraDadosPrevenda();
        });
    return TTelaMdi::eventFilter(alvo, e);
}

// Receives the product chosen in the look-up. setText does not emit textEdited, so the picker and
// the list have to be updated by the direct call.
void TFrmItensLancamento::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCdProduto->setText(QString::number(produto.codigo));
    EdtCdProdutoChange(false);
}

// Esc in the product look-up: the product code is emptied and focused.
void TFrmItensLancamento::cancelaConsulta()
{
    EdtCdProduto->clear();
    EdtCdProduto->setFocus();
}

// The look-up's "Sair": the product code is emptied.
void TFrmItensLancamento::saiConsulta() { EdtCdProduto->clear(); }

// Brings the screen back after the look-up had minimised it; the null test covers a screen without
// an MDI window.
void TFrmItensLancamento::consultaFechada()
{
    if (QWidget* janela = janelaMdi())
        janela->showNormal();
}

// New pre-sale notice.

void TFrmItensLancamento::CarregaAvisoSonoro()
{
    // The sound is on unless the stored value is exactly "False"; a missing entry counts as
    // "True".
    beeparNovaPrevendaWeb = LeIniQuillon(QStringLiteral("vorn"), QStringLiteral("consultaPrevenda.beep"), QStringLiteral("True"))
                            != QLatin1String("False");
    // Exactly one of the two icons is left visible, and it shows the present state rather than
    // what a click will do.
    imgSound->setVisible(beeparNovaPrevendaWeb);
    imgMute->setVisible(!beeparNovaPrevendaWeb);
}

// The visible "on" icon was clicked, so the sound is switched off. The setting is stored first and
// then read back, which keeps the flag, the icons and the stored value in agreement.
void TFrmItensLancamento::imgSoundClick()
{
    GravaIniQuillon(QStringLiteral("vorn"), QStringLiteral("consultaPrevenda.beep"), QStringLiteral("False"));
    CarregaAvisoSonoro();
}

void TFrmItensLancamento::imgMuteClick()
{
    GravaIniQuillon(QStringLiteral("vorn"), QStringLiteral("consultaPrevenda.beep"), QStringLiteral("True"));
    CarregaAvisoSonoro();
}

// Compares the highest open number up to the server's today with the noted one. If 120 was noted
// and 123 now exists, there is a new one; if none was open, the noted value is -1 and any valid
// number is higher.
bool TFrmItensLancamento::ExisteNovaPrevenda()
{
    return ultimaPrevendaAberta(db(), zv::db::Relogio::agoraServidor(db()).date()) > ultimaPrevendaConhecida;
}

// Runs at each tick. The noted number is not moved here, so the sound repeats every minute until
// the list is reloaded.
void TFrmItensLancamento::Timer1Timer()
{
    if (!ExisteNovaPrevenda())
        return;
    if (beeparNovaPrevendaWeb && bipe())
        bipe()();
    pnlNovaPrevedaWeb->show();
}

// Opens the filters so that new pre-sales can appear, reloads the list and goes to its last row.
void TFrmItensLancamento::lblNovaPrevendaWebClick()
{
    pnlNovaPrevedaWeb->hide();
    // Setting the end date would otherwise start a reload with half of the filters changed.
    m_montando = true;
    RgTipo->setItemIndex(0);
    rgExibir->setItemIndex(0);
    Dt_Final->setDate(zv::db::Relogio::agoraServidor(db()).date());
    CbxVendedor->setCurrentIndex(-1);
    EdtCdVendedor->clear();
    CbxCliente->setCurrentIndex(-1);
    edtcdCliente->clear();
    m_montando = false;
    MontaItens1();
    // Also loads the items and details, so they need no calls of their own. An empty list passes
    // -1 and nothing is selected.
    vaiParaLinha(int(m_linhas.size()) - 1);
}

// Hides the notice without changing the noted number, so the next tick shows it again while a
// higher one exists.
void TFrmItensLancamento::lblFecharPnlNovaPrevendaWebClick()
{
    pnlNovaPrevedaWeb->hide();
}

// Finding a row.

void TFrmItensLancamento::ProcuraPrvenda1Click()
{
    const QString n = pedeTexto()(QStringLiteral("Pesquisar pré-venda"), QStringLiteral("Entre com o número da pré-venda para pesquisa!")).trimmed();
    if (n.isEmpty())
        return;
    // Searches only the rows already loaded, so a pre-sale outside the present filters is not
    // found. Numbers are compared as text: "0123" does not match 123.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (QString::number(m_linhas[i].nrOrcamento) == n) {
            encontrada(i);
            return;
        }
}

void TFrmItensLancamento::LocalizarpelondaNotaouCupomFiscal1Click()
{
    const QString n = pedeTexto()(QStringLiteral("Pesquisar pré-venda"), QStringLiteral("Entre com o número da Nota ou Cupom Fiscal para pesquisar!"))
                          .trimmed();
    // Beyond handling a cancelled prompt, this keeps an empty text from matching the first row
    // that has no sale number.
    if (n.isEmpty())
        return;
    // The first match in list order wins if several rows carry the same sale number.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].nVenda.trimmed() == n) {
            encontrada(i);
            return;
        }
}

// A row found by a search becomes the current one with its items and details (and the stamp of its
// sale): the actions of the window act on the current row, so the screen shows that one.
void TFrmItensLancamento::encontrada(int linha)
{
    vaiParaLinha(linha);
}

// Together with ckbAgruparVendedorClick it keeps printing of items and grouping by salesman from
// being on together, though both may be off. setChecked does not emit clicked, so the two handlers
// do not call each other.
void TFrmItensLancamento::ckbItensClick()
{
    if (ckbItens->isChecked())
        ckbAgruparVendedor->setChecked(false);
}

void TFrmItensLancamento::ckbAgruparVendedorClick()
{
    if (ckbAgruparVendedor->isChecked())
        ckbItens->setChecked(false);
}

#include "moc_FrmItensLancamento.cpp"
