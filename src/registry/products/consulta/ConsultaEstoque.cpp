/*
 * Finds products for a calling screen and hands the chosen row back through
 * ChamadorConsultaProduto. AbreConsultaProduto keeps one dialog per calling screen and sets its
 * kind, vTipoForm, which decides the filters, whether the caller is minimised and whether Enter
 * and Esc answer. AtualizaQryConsulta turns the controls into ParametrosListaProdutos, and carrega
 * fills the grid from them. Enter ends in Seleciona, Esc in Cancela and the exit button in Sai;
 * each closes the dialog, and FormClose saves its state and gives the caller its window back. Each
 * call to the caller first checks that its screen still exists.
 */
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/AtalhosConsulta.h"
#include "products/consulta/ConsultaVendas.h"
#include "products/consulta/Especificacao.h"

#include "domain/produtos/ListaProdutos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cmath>
#include <iterator>

namespace zv::cadprodutos {

namespace {

// Section of the saved settings; gravaEstado writes it and aplicaEstadoSalvo reads it, so both
// must use the same name and keys.
const QString Secao = QStringLiteral("FrmCdEstoque");

// The search modes: caption and the list's OPCAO.
struct Modo {
    const char* legenda;
    int opcao;
};
// The position in this table is the mode used by RadioGroup1, CmbConsulta and SelecionaModo; opcao
// is what the product list receives. They part at the end: position 6 sends 7 and position 7 sends
// 8, because 6 is the option ListaSimilares uses.
constexpr Modo Modos[] = {
    {"Código - F2", 0},          {"Descrição - F3", 1},          {"Código de Barras - F4", 2},
    {"Referência Fábrica - F5", 3}, {"Cod Adicional - F6", 4},    {"Descrição Contendo - F7", 5},
    {"Referência Interna - F9", 7}, {"Prateleira - Ctrl + P", 8},
};
// A position in Modos, compared with CmbConsulta's index; it is not an OPCAO, although both are 2
// here.
constexpr int ModoBarras = 2;

// Positions count: entries 0 to 11 begin with a two-character type code, and entry 12, the one
// chosen at opening, stands for no type filter.
const QStringList TiposItem = TiposItemProduto();

// Grid columns: field, title, width (0: as the contents need).
struct Coluna {
    // Must equal the column name of the product list, accents included, which is why it is read
    // with fromUtf8 everywhere.
    const char* campo;
    const char* titulo;
    int largura;
};
// The order of the entries is the order on screen, whatever the order of the statement's columns.
constexpr Coluna Colunas[] = {
    {"Código", "Código", 48},           {"Código_Barras", "Código Barras", 100}, {"cdcodigodic", "Ref. Interna", 100},
    {"Referência", "Ref. Fábrica", 71}, {"Descrição", "Descrição", 252},         {"Fabricante", "Fabricante", 97},
    {"Preco", "Varejo", 82},            {"Valor", "Atacado", 76},                {"Estoque", "Estoque", 0},
    {"Unidade", "Unidade", 32},         {"Embalagem", "Embalagem", 70},          {"Prateleira", "Prateleira", 66},
    {"Grupo", "Grupo", 175},
};
// Read, never shown.
constexpr const char* Ocultas[] = {"Pedido", "Peso", "Fornecedor", "dsFLAG", "dsPromocao", "cdcodigodic"};

// One dialog per calling screen; the program's current look-up.
QHash<QObject*, QPointer<TFrmCdEstoque>>& porChamador()
{
    // Keyed by the address of the calling screen. The QPointer turns null when a dialog is
    // destroyed, and AbreConsultaProduto drops such entries.
    static QHash<QObject*, QPointer<TFrmCdEstoque>> h;
    return h;
}
QPointer<TFrmCdEstoque>& atual()
{
    // Follows the dialog last created or brought back to the front, and reads as null once that
    // dialog is destroyed.
    static QPointer<TFrmCdEstoque> a;
    return a;
}

// The window that hosts a screen: its MDI child window or the screen itself when it is a window.
QWidget* janelaDe(QWidget* tela)
{
    if (!tela)
        return nullptr;
    // A screen inside an MDI area is wrapped in a sub-window, and it is that wrapper which can be
    // minimised, moved or restored. An embedded screen that is neither wrapped nor a window gives
    // null, so callers test the result.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        return sub;
    return tela->isWindow() ? tela : nullptr;
}

// Kinds whose screen is minimised while the dialog is open and restored when it closes.
bool minimizaChamador(int tipo) { return tipo != 0 && tipo != 11 && tipo != 14; }

QString decimal(double v, int casas) { return zv::formataNumero(v, casas, false); }

} // namespace

// Only builds the controls. The kind and the caller are not known yet, so nothing is searched
// here; AbreConsultaProduto sets them afterwards.
TFrmCdEstoque::TFrmCdEstoque(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdEstoque"));
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    montaTela();
    atual() = this;
}

// Deletes the sales window here, while the members of this class still exist, instead of leaving
// it to the base's destruction of children.
TFrmCdEstoque::~TFrmCdEstoque()
{
    if (FormConsultaVendas)
        delete FormConsultaVendas.data();
}

// Builds the controls first and connects them afterwards, so the starting values of RadioGroup1,
// CBxTpItem and CheckBox1 start no search.
void TFrmCdEstoque::montaTela()
{
    // Only the list page and the navigation and exit buttons.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados), false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdSalvar, BtnMdCancelar, BtnMdExcluir, BtnMdImprimir})
        b->hide();

    // The hidden mirror of the mode.
    CmbConsulta->clear();
    // Same order as the radio group's captions, so one index serves both controls.
    for (const Modo& m : Modos)
        CmbConsulta->addItem(QString::fromUtf8(m.legenda));
    CmbConsulta->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Texto para Pesquisa"));

    QStringList legendas;
    for (const Modo& m : Modos)
        legendas << QString::fromUtf8(m.legenda);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Pesquisar por"), legendas, PnlMdConsulta,
                                   Qt::Horizontal, 2);
    RadioGroup1->setItemIndex(1);

    CBxTpItem = new QComboBox(PnlMdConsulta);
    CBxTpItem->setObjectName(QStringLiteral("CBxTpItem"));
    CBxTpItem->addItems(TiposItem);
    CBxTpItem->setCurrentIndex(12);
    auto* lblTipo = new QLabel(QStringLiteral("Tipo do Item"), PnlMdConsulta);
    lblTipo->setObjectName(QStringLiteral("LblTpItem"));
    lblTipo->setBuddy(CBxTpItem);

    CheckBox1 = new QCheckBox(QStringLiteral("&Listar somente produtos ativos"), PnlMdConsulta);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    LblListados = new QLabel(QStringLiteral("Listados--> "), PnlMdConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    // The new controls are placed in the grid layout that the base form gave this panel, so that
    // layout must exist and be a QGridLayout.
    auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout());
    g->addWidget(lblTipo, 2, 0);
    g->addWidget(CBxTpItem, 3, 0);
    g->addWidget(CheckBox1, 4, 0);
    g->addWidget(RadioGroup1, 0, 2, 4, 1);
    g->addWidget(LblListados, 4, 2);

    // With the optimised search each key release restarts this timer, so the search runs once, 500
    // ms after the last key, instead of once for each letter.
    TimerRealizarPesquisa = new QTimer(this);
    TimerRealizarPesquisa->setObjectName(QStringLiteral("TimerRealizarPesquisa"));
    TimerRealizarPesquisa->setInterval(500);
    TimerRealizarPesquisa->setSingleShot(true);

    // Pop-up entries and their keys (the base form's menu already holds "Ajuda...").
    const auto entrada = [this](const char* nome, const QString& texto, const QKeySequence& atalho,
                                std::function<void()> acao) {
        EntradaConsulta(this, PopupMenu1, nome, texto, atalho, std::move(acao));
    };
    entrada("Codigo1", QStringLiteral("Código"), Qt::Key_F2, [this] { SelecionaModo(0); });
    entrada("Descricao1", QStringLiteral("Descrição"), Qt::Key_F3, [this] { SelecionaModo(1); });
    entrada("CodigoBarras1", QStringLiteral("Código de Barras"), Qt::Key_F4, [this] { SelecionaModo(2); });
    entrada("ReferenciaInterna1", QStringLiteral("Referência Interna"), Qt::Key_F5, [this] { SelecionaModo(3); });
    entrada("Grupo1", QStringLiteral("Grupo"), Qt::Key_F6, [this] { SelecionaModo(4); });
    entrada("DescricaoContendo1", QStringLiteral("Descrição Contendo"), Qt::Key_F7, [this] { SelecionaModo(5); });
    entrada("ProdutosSimilares1", QStringLiteral("Produtos similares"), Qt::Key_F8, [this] { ListaSimilares(); });
    entrada("ReferenciaFabrica1", QStringLiteral("Referencia de Fábrica"), Qt::Key_F9, [this] { SelecionaModo(6); });
    entrada("Prateleira1", QStringLiteral("Prateleira"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { SelecionaModo(7); });
    entrada("VendaPerdida1", QStringLiteral("Registra perda de venda por estoque insuficiente"), Qt::Key_F10,
            [this] { RegistraVendaPerdida(); });
    entrada("VisualizarVendas1", QStringLiteral("Visualizar vendas desse produto"), Qt::Key_F11, [this] { VisualizaVendas(); });
    entrada("ConsultaEspecificacao1", QStringLiteral("Consulta Especificação"), Qt::Key_F12,
            [this] { ConsultaEspecificacao(); });
    entrada("LimpaTexto1", QStringLiteral("Limpa texto para pesquisa"), QKeySequence(Qt::ALT | Qt::Key_Backspace),
            [this] { LimpaTextoPesquisa(); });
    // The point arrives in the coordinates of the widget that was clicked, so each connection
    // keeps its own w to turn it into a screen position.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, edtConsulta, RadioGroup1, CheckBox1}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }

    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { SelecionaModo(i); }));
    // The lambda lists again on any change of index, by the user or by code; RestringeTiposItem
    // and aplicaEstadoSalvo rely on this to search.
    connect(CBxTpItem, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
        AtualizaQryConsulta();
        edtConsulta->setFocus();
    }));
    // clicked is emitted by the user and by click(), but not by setChecked. aplicaEstadoSalvo
    // calls click() for that reason. m_modoBarras is cleared first and set again by
    // AtualizaQryConsulta according to CmbConsulta.
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] {
        m_modoBarras = false;
        edtConsulta->selectAll();
        edtConsulta->setFocus();
        AtualizaQryConsulta();
    }));
    // Also takes away the wait cursor that the key release put on while the search was pending.
    connect(TimerRealizarPesquisa, &QTimer::timeout, this, zv::guardado(this, [this] {
        TimerRealizarPesquisa->stop();
        unsetCursor();
        AtualizaQryConsulta();
    }));
    // Gives the focus back after a click on a row, so the next key typed goes on with the search.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { edtConsulta->setFocus(); });
    // The base's "Sai&r" closes first; ours tells the caller afterwards.
    disconnect(BtnMdSair, &QPushButton::clicked, this, nullptr);
    connect(BtnMdSair, &QPushButton::clicked, this, zv::guardado(this, [this] { Sai(); }));

    CheckBox1->installEventFilter(this);
    edtConsulta->installEventFilter(this);
    // The pop-up keys work in the grid, the search box, the mode group and the check box.
    QList<QWidget*> comAtalhos{DBGrid1, edtConsulta, RadioGroup1, CheckBox1};
    // The focus lands on the buttons inside the group, not on the group itself, so its children
    // need the filter as well.
    comAtalhos += RadioGroup1->findChildren<QWidget*>();
    for (QWidget* w : comAtalhos) {
        // edtConsulta and CheckBox1 already have this filter. Qt keeps one installation of the
        // same filter per object, so their events are not handled twice.
        w->installEventFilter(this);
        m_comAtalhos.insert(w);
    }
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    resize(921, 444);
}

QSize TFrmCdEstoque::sizeHint() const
{
    return TFrmMdCadastro::sizeHint().expandedTo(QSize(921, 444));
}

// m_chamador is a plain pointer that is valid only as long as m_tela lives, so both are set
// together and read through chamador() or after a test of m_tela.
void TFrmCdEstoque::defineChamador(QWidget* tela, ChamadorConsultaProduto* chamador)
{
    m_tela = tela;
    m_chamador = chamador;
}

ChamadorConsultaProduto* TFrmCdEstoque::chamador() const { return m_tela ? m_chamador : nullptr; }

// --- The search ---

void TFrmCdEstoque::AtualizaQryConsulta()
{
    // Read from the hidden CmbConsulta, while OPCAO below comes from RadioGroup1; SelecionaModo
    // keeps the two in step.
    m_modoBarras = CmbConsulta->currentIndex() == ModoBarras;
    ADOQryConsulta->clear();
    ParametrosListaProdutos p;
    p.DESCONTO = 1;
    p.IS_INVENTARIO = vTipoForm == 16;
    // Only kind 16 passes the inventory year; every other kind passes 1.
    p.ANO_INVENTARIO = vTipoForm == 16 ? AnoInventario : 1;
    // A null value leaves services in the list, and "C" is sent when IncluirServicos is off, as
    // for kind 7.
    p.DSFLAG_S = IncluirServicos ? QVariant() : QVariant(QStringLiteral("C"));
    p.SOMENTE_EM_PREVENDA = vTipoForm == 15;
    p.DSATIVO = CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("%");
    const int modo = RadioGroup1->ItemIndex();
    // No button chosen (-1) falls back to option 1, the description.
    p.OPCAO = modo >= 0 && modo < int(std::size(Modos)) ? Modos[modo].opcao : 1;
    p.PESQUISA = TextoPesquisaProdutos(p.OPCAO, edtConsulta->text()).left(50);
    const int tipo = CBxTpItem->currentIndex();
    // Position 3 sends the first two characters of its text. Position 12, or no position at all,
    // sends "%" for every type.
    p.TIPO_PRODUTO = tipo >= 0 && tipo <= 11 ? CBxTpItem->currentText().left(2) : QStringLiteral("%");
    // Kept so that ListaSimilares can start from the filters of the last ordinary search.
    m_parametros = p;
    carrega(p);
}

// Shared by the ordinary search and the similar products. The columns are arranged after the load
// because they are looked up by name in the new result, and the first row becomes current at the
// end.
void TFrmCdEstoque::carrega(const ParametrosListaProdutos& p)
{
    // The configured price decimals, read for this dialog only: above seven shows two.
    const int casas = zv::casas::preco();
    m_casasPreco = casas <= 7 ? casas : 2;
    CarregaListaProdutos(ADOQryConsulta, db(), p, 0);
    formataColunas();
    mostraContagem();
    BtnMdPrimeiroClick();
}

void TFrmCdEstoque::formataColunas()
{
    const QSqlRecord r = ADOQryConsulta->record();
    QHeaderView* cab = DBGrid1->horizontalHeader();
    for (int visual = 0; visual < int(std::size(Colunas)); ++visual) {
        const int i = r.indexOf(QString::fromUtf8(Colunas[visual].campo));
        if (i < 0)
            continue;
        ADOQryConsulta->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(Colunas[visual].titulo));
        // Places the columns from left to right. The present position is asked again on each turn
        // because earlier moves shift the columns not yet placed, while those to the left of
        // visual stay where they are.
        cab->moveSection(cab->visualIndex(i), visual);
        if (Colunas[visual].largura > 0)
            DBGrid1->setColumnWidth(i, Colunas[visual].largura);
        else
            DBGrid1->resizeColumnToContents(i);
    }
    for (const char* campo : Ocultas) {
        const int i = r.indexOf(QString::fromUtf8(campo));
        // Runs after the placing loop, so a field listed in Ocultas ends up hidden.
        if (i >= 0)
            DBGrid1->setColumnHidden(i, true);
    }
}

void TFrmCdEstoque::mostraContagem()
{
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(ADOQryConsulta->rowCount()));
}

void TFrmCdEstoque::EdtConsultaChange()
{
    // A new text ends the list of similar products, so the grid leaves the colour that
    // ListaSimilares gave it.
    if (m_similares) {
        m_similares = false;
        QPalette p = DBGrid1->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
        DBGrid1->setPalette(p);
    }
    // In the optimised mode a change of text only cancels the pending search; the key release in
    // eventFilter starts the wait again.
    if (EstadoLogin().pesquisaOtimizada == QLatin1String("S"))
        TimerRealizarPesquisa->stop();
    else
        AtualizaQryConsulta();
}

// Sets both the radio group and its hidden mirror before touching the text, because the search
// started by the change of text reads both.
void TFrmCdEstoque::SelecionaModo(int modo)
{
    if (modo < 0 || modo >= int(std::size(Modos)))
        return;
    RadioGroup1->setItemIndex(modo);
    CmbConsulta->setCurrentIndex(modo);
    // Emptying the text searches again; an empty text would not change, so search here.
    if (edtConsulta->text().isEmpty())
        EdtConsultaChange();
    else
        edtConsulta->clear();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdEstoque::LimpaTextoPesquisa()
{
    edtConsulta->clear();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdEstoque::RestringeTiposItem()
{
    QSignalBlocker b(CBxTpItem);
    // The higher position goes first: removing 7 first would move entry 12 to 11. Signals are
    // blocked so that the removals start no search of their own.
    CBxTpItem->removeItem(12);
    CBxTpItem->removeItem(7);
    b.unblock();
    // Setting the index it already has emits nothing, so position 0 must be searched directly;
    // from any other position the change of index does it.
    if (CBxTpItem->currentIndex() == 0)
        AtualizaQryConsulta();
    else
        CBxTpItem->setCurrentIndex(0);
}

// --- Rows ---

bool TFrmCdEstoque::produtoConsultado(ProdutoConsultado& p) const
{
    // Leaves p untouched and answers false when no row is current, so the caller must test the
    // result before using p.
    if (!temRegistroAtual())
        return false;
    const QSqlRecord r = registroAtual();
    const auto v = [&](const char* campo) { return r.value(QString::fromUtf8(campo)); };
    p.codigo = v("Código").toInt();
    p.codigoBarras = v("Código_Barras").toString();
    p.referencia = v("Referência").toString();
    p.descricao = v("Descrição").toString();
    p.fabricante = v("Fabricante").toString();
    p.preco = zv::Currency::deVariant(v("Preco"));
    p.valor = zv::Currency::deVariant(v("Valor"));
    p.unidade = v("Unidade").toString();
    p.embalagem = v("Embalagem").toString();
    p.estoque = v("Estoque").toDouble();
    p.peso = v("Peso").toDouble();
    p.prateleira = v("Prateleira").toString();
    p.grupo = v("Grupo").toString();
    p.fornecedor = v("Fornecedor").toString();
    return true;
}

int TFrmCdEstoque::produtoAtual() const
{
    // 0 means that no row is current.
    return temRegistroAtual() ? valorAtual(QStringLiteral("Código")).toInt() : 0;
}

bool TFrmCdEstoque::proximoProduto()
{
    // Answers false on the last row, in an empty list or with no current row, so a caller can loop
    // until false. With 3 rows it moves from 0 to 1 and from 1 to 2, then stops.
    const int antes = linhaAtual();
    if (antes < 0 || antes + 1 >= ADOQryConsulta->rowCount())
        return false;
    BtnMdProximoClick();
    return true;
}

bool TFrmCdEstoque::produtoAnterior()
{
    // Covers both the first row (0) and no current row (-1).
    const int antes = linhaAtual();
    if (antes <= 0)
        return false;
    BtnMdAnteriorClick();
    return true;
}

// --- Drawing ---

void TFrmCdEstoque::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base prepares the cell first; the text and colours set below replace its own.
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    const QSqlRecord r = ADOQryConsulta->record();
    const QString campo = r.fieldName(indice.column());
    const bool preco = campo == QLatin1String("Preco") || campo == QLatin1String("Valor");
    const QVariant v = indice.data();
    if (preco && !v.isNull())
        opcao.text = decimal(v.toDouble(), m_casasPreco);
    else if (campo == QLatin1String("Estoque") && !v.isNull())
        opcao.text = zv::casas::formataQtd(v.toDouble(), false, 3); // at least "0.000"

    // The current row keeps the base's colours, so the selection stays readable; only its numbers
    // are formatted above.
    if (indice.row() == DBGrid1->currentIndex().row())
        return;
    const QVariant estoque = ADOQryConsulta->index(indice.row(), r.indexOf(QStringLiteral("Estoque"))).data();
    bool numero = false;
    const double qtd = estoque.toDouble(&numero);
    // Stock is tested before the promotion: a product on promotion with stock 0 is red without the
    // green background, and one with stock 5 gets green in its two price cells only.
    if (estoque.isNull() || !numero || std::isnan(qtd) || qtd <= 0) {
        opcao.palette.setColor(QPalette::Text, Qt::red);
    } else if (preco && ADOQryConsulta->index(indice.row(), r.indexOf(QStringLiteral("dsPromocao"))).data().toString()
                            == QLatin1String("S")) {
        opcao.backgroundBrush = QColor(0, 128, 0);
        opcao.palette.setColor(QPalette::Text, Qt::black);
    } else {
        opcao.palette.setColor(QPalette::Text, Qt::black);
    }
}

// --- Keys ---

bool TFrmCdEstoque::eventFilter(QObject* alvo, QEvent* e)
{
    // Shortcuts come first, so a key of the pop-up menu is taken before the search box can treat
    // it as typing.
    if (m_comAtalhos.contains(alvo) && TrataAtalhoConsulta(PopupMenu1, e))
        return true;
    if (alvo == edtConsulta && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            zv::protege(this, [this] { Seleciona(); });
            // Returning true keeps the key from the line edit and the base filter, which would
            // otherwise handle Enter a second time.
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            zv::protege(this, [this] { Cancela(); });
            return true;
        }
    }
    if (alvo == edtConsulta && e->type() == QEvent::KeyRelease && EstadoLogin().pesquisaOtimizada == QLatin1String("S")) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Arrows, Enter and Esc do not change the text, so they must not start a wait; after Enter
        // the dialog may already be closing.
        if (tecla != Qt::Key_Up && tecla != Qt::Key_Down && tecla != Qt::Key_Left && tecla != Qt::Key_Right
            && !zv::ehEnter(static_cast<QKeyEvent*>(e)) && tecla != Qt::Key_Escape) {
            setCursor(Qt::WaitCursor);
            TimerRealizarPesquisa->start();
        }
    }
    // In bar code mode the focus goes back to the search box. The move waits for the event loop
    // because the focus change is still under way here.
    if (alvo == CheckBox1 && e->type() == QEvent::FocusIn && m_modoBarras)
        QTimer::singleShot(0, edtConsulta, [this] { edtConsulta->setFocus(); });
    return TFrmMdCadastro::eventFilter(alvo, e);
}

void TFrmCdEstoque::EdtConsultaKeyDown(int tecla) { TFrmMdCadastro::EdtConsultaKeyDown(tecla); }

// Hands the current row to the caller and then closes, so recebeProduto comes before the
// consultaFechada sent by FormClose. Kind 0 has nothing to hand over and ignores Enter.
void TFrmCdEstoque::Seleciona()
{
    if (vTipoForm == 0)
        return;
    // Bar code mode searches again on each Enter, whether or not the timer is running, so the row
    // comes from the code now in the box.
    if (CmbConsulta->currentIndex() == ModoBarras) {
        m_modoBarras = true;
        AtualizaQryConsulta();
    } else if (TimerRealizarPesquisa->isActive()) {
        // A search still owed to the text typed runs first: Enter hands back a row of what was
        // typed, never the current row of the list before it.
        TimerRealizarPesquisa->stop();
        unsetCursor();
        AtualizaQryConsulta();
    }
    ProdutoConsultado p;
    // With an empty list the dialog stays open and the user can correct the text.
    if (!produtoConsultado(p))
        return;
    TFormPrincipal::NaoProcessaMsg();
    if (ChamadorConsultaProduto* c = chamador())
        c->recebeProduto(p);
    TFormPrincipal::ProcessaMsg();
    fecha();
}

// Like Seleciona, tells the caller first and closes after, and does nothing for kind 0.
void TFrmCdEstoque::Cancela()
{
    if (vTipoForm == 0)
        return;
    TFormPrincipal::NaoProcessaMsg();
    if (ChamadorConsultaProduto* c = chamador())
        c->cancelaConsulta();
    TFormPrincipal::ProcessaMsg();
    fecha();
}

void TFrmCdEstoque::Sai()
{
    // The caller may be gone once the dialog is: keep what is needed to tell it.
    QPointer<QWidget> tela = m_tela;
    // Read before fecha, since the members cannot be used once the dialog is gone. The caller thus
    // gets consultaFechada from FormClose first and saiConsulta second.
    ChamadorConsultaProduto* c = m_chamador;
    fecha();
    if (tela && c)
        c->saiConsulta();
}

// --- Commands ---

void TFrmCdEstoque::ListaSimilares()
{
    if (!temRegistroAtual())
        return;
    // Works on a copy, so m_parametros still holds the ordinary search. The item type and the
    // inventory settings carry over, while services are let in and inactive products left out.
    ParametrosListaProdutos p = m_parametros;
    p.PESQUISA = valorAtual(QStringLiteral("Código")).toString();
    p.DSFLAG_S = QVariant();
    p.DSATIVO = QStringLiteral("S");
    p.OPCAO = 6;
    carrega(p);
    // Set after the load and cleared by EdtConsultaChange at the next change of text.
    m_similares = true;
    QPalette cor = DBGrid1->palette();
    cor.setColor(QPalette::Base, QApplication::palette().color(QPalette::Light));
    DBGrid1->setPalette(cor);
}

void TFrmCdEstoque::RegistraVendaPerdida()
{
    if (!temRegistroAtual())
        return;
    const std::optional<QString> resposta = zv::pedeTextoNaTela(
        this, QStringLiteral("Registro de venda perdida"), QStringLiteral("Entre com a quantidade que o cliente solicitou do produto?"));
    // An empty optional means that the user gave up, and nothing is recorded.
    if (resposta)
        GravaVendaPerdida(*resposta);
}

// Answers true only after the record was written; no current row, no usable digits or a failed
// write give false.
bool TFrmCdEstoque::GravaVendaPerdida(const QString& resposta)
{
    if (!temRegistroAtual())
        return false;
    QString qtd = SoNumerosVirgula(resposta.left(14)).left(14);
    if (qtd.isEmpty())
        return false;
    qtd = PontoParaVirgula(qtd);
    try {
        bool numero = false;
        const double quantidade = QString(qtd).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
        if (!numero)
            throw zv::Erro(QStringLiteral("Quantidade inválida: %1").arg(qtd));
        // The full name is needed because the member RegistraVendaPerdida would hide the free
        // function.
        zv::cadprodutos::RegistraVendaPerdida(db(), valorAtual(QStringLiteral("Código")).toInt(), quantidade);
    } catch (const zv::db::CopiaVencida& e) {
        // The product or the seller was deleted by another station meanwhile.
        zv::mensagens().avisa(e.mensagem());
        return false;
    } catch (const std::exception& e) {
        // The detail goes to the error log, and the user sees only the short message.
        RegistraErro(QStringLiteral("TFrmCdEstoque.RegistraVendaPerdida"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possível salvar!"));
        return false;
    }
    return true;
}

void TFrmCdEstoque::VisualizaVendas()
{
    if (!temRegistroAtual())
        return;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    // The sales periods are counted from the server's date, so a wrong clock on this station does
    // not move them.
    const JanelasVendas janelas = JanelasVendasProduto(zv::db::Relogio::agoraServidor(db()).date());
    const auto liquido = VendasLiquidasProduto(db(), codigo, janelas);
    auto* janela = new TFormConsultaVendas(this, edtConsulta, codigo, valorAtual(QStringLiteral("Descrição")).toString(),
                                           janelas, liquido);
    FormConsultaVendas = janela;
    // Disabled while the sales window is open, so the current row cannot be changed behind it.
    setEnabled(false);
    janela->show();
    janela->activateWindow();
    janela->setFocus();
}

void TFrmCdEstoque::ConsultaEspecificacao()
{
    if (temRegistroAtual())
        AbreEspecificacao(*this, this);
}

// --- Showing and closing ---

void TFrmCdEstoque::FormCreate()
{
    // The order matters: the first search fills the list, and aplicaEstadoSalvo then changes the
    // controls and looks for the saved product among the rows.
    TFrmMdCadastro::FormCreate();
    CmbConsulta->setCurrentIndex(1);
    AtualizaQryConsulta();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    aplicaEstadoSalvo();
    edtConsulta->setFocus();
}

void TFrmCdEstoque::showEvent(QShowEvent* e)
{
    TFrmMdCadastro::showEvent(e);
    edtConsulta->setFocus();
}

void TFrmCdEstoque::aplicaEstadoSalvo()
{
    // A saved text that is not a number counts as the default, just like a missing key.
    const auto inteiro = [](const QString& chave, int padrao) {
        bool ok = false;
        const int n = LeIniQuillon(Secao, chave, QString::number(padrao)).toInt(&ok);
        return ok ? n : padrao;
    };
    const int modo = inteiro(QStringLiteral("RadioGroup1.ItemIndex"), 1);
    // SelecionaModo empties the text and may search, so it is skipped when the mode is already the
    // saved one or the saved one is out of range.
    if (modo != RadioGroup1->ItemIndex() && modo >= 0 && modo < int(std::size(Modos)))
        SelecionaModo(modo);
    const int tipo = inteiro(QStringLiteral("CBxTpItem.ItemIndex"), 12);
    if (tipo >= 0 && tipo < CBxTpItem->count())
        CBxTpItem->setCurrentIndex(tipo);
    // Comes after SelecionaModo and replaces the index it set. With nothing saved, 12 is not below
    // the eight entries and the result is -1.
    CmbConsulta->setCurrentIndex(inteiro(QStringLiteral("CmbConsulta.ItemIndex"), 12) < CmbConsulta->count()
                                     ? inteiro(QStringLiteral("CmbConsulta.ItemIndex"), 12)
                                     : -1);
    // Anything other than "False", in any case, leaves the box checked.
    const bool ativos = LeIniQuillon(Secao, QStringLiteral("CheckBox1.checked"), QStringLiteral("True"))
                            .compare(QLatin1String("False"), Qt::CaseInsensitive)
                        != 0;
    if (ativos != CheckBox1->isChecked())
        CheckBox1->click();
    // Comes last, because the changes above may list again and lose the row; -1 means that no
    // product was saved.
    const int codigo = inteiro(QStringLiteral("Cdproduto.setado"), -1);
    if (codigo != -1)
        LocalizaConsulta(QStringLiteral("Código"), codigo);
}

void TFrmCdEstoque::gravaEstado()
{
    GravaIniQuillon(Secao, QStringLiteral("RadioGroup1.ItemIndex"), QString::number(RadioGroup1->ItemIndex()));
    GravaIniQuillon(Secao, QStringLiteral("CBxTpItem.ItemIndex"), QString::number(CBxTpItem->currentIndex()));
    GravaIniQuillon(Secao, QStringLiteral("CmbConsulta.ItemIndex"), QString::number(CmbConsulta->currentIndex()));
    GravaIniQuillon(Secao, QStringLiteral("EdtConsulta.Text"), edtConsulta->text());
    GravaIniQuillon(Secao, QStringLiteral("CheckBox1.checked"),
                    CheckBox1->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    GravaIniQuillon(Secao, QStringLiteral("Cdproduto.setado"), QString::number(produtoAtual()));
}

void TFrmCdEstoque::FormClose()
{
    // Stops a pending search, which would otherwise fill the list of a closing dialog.
    TimerRealizarPesquisa->stop();
    if (FormConsultaVendas)
        FormConsultaVendas->close();
    // Saved while the list still has its current row, since produtoAtual is one of the values
    // written.
    gravaEstado();
    // Answers the NaoProcessaMsg that AbreConsultaProduto called for these same kinds; the two
    // tests must stay alike.
    if (minimizaChamador(vTipoForm))
        TFormPrincipal::ProcessaMsg();
    // The caller gets its window back, unless it closed meanwhile.
    if (m_tela) {
        if (QWidget* janela = janelaDe(m_tela); janela && minimizaChamador(vTipoForm)) {
            // Undoes what the opening did: it enables the screen, which kind 4 had disabled, and
            // restores the window only if it is still minimised.
            janela->setEnabled(true);
            m_tela->setEnabled(true);
            if (janela->isMinimized())
                janela->showNormal();
        }
        // Sent for every kind, also those whose window was not minimised.
        if (m_chamador)
            m_chamador->consultaFechada();
    }
    TFrmMdCadastro::FormClose();
}

// --- Opening ---

TFrmCdEstoque* AbreConsultaProduto(QWidget* telaChamadora, ChamadorConsultaProduto* chamador, int vTipoForm)
{
    auto& abertos = porChamador();
    // Drops the entries of dialogs already destroyed. erase answers the next position, so the loop
    // advances in only one of the two ways.
    for (auto i = abertos.begin(); i != abertos.end();)
        i = i.value() ? std::next(i) : abertos.erase(i);
    if (telaChamadora) {
        // A dialog already open for this screen is brought forward as it is: it keeps its text,
        // its kind and its caller, and the arguments of this call are not applied.
        if (TFrmCdEstoque* aberto = abertos.value(telaChamadora)) {
            if (QWidget* janela = janelaDe(aberto)) {
                janela->showNormal();
                janela->raise();
                janela->activateWindow();
            }
            aberto->edtConsulta->setFocus();
            atual() = aberto;
            return aberto;
        }
    }
    auto* f = new TFrmCdEstoque;
    // The kind, the caller and IncluirServicos are set before mostra, because the searches and the
    // closing read them.
    f->vTipoForm = vTipoForm;
    f->defineChamador(telaChamadora, chamador);
    if (vTipoForm == 7)
        f->IncluirServicos = false;
    if (vTipoForm == 7 || vTipoForm == 9)
        f->BtnMdSair->setText(QStringLiteral("Sair"));
    if (telaChamadora) {
        abertos.insert(telaChamadora, f);
        // A screen that goes leaves no entry another screen at its address could find.
        QObject::connect(telaChamadora, &QObject::destroyed, f, [telaChamadora] { porChamador().remove(telaChamadora); });
    }
    f->mostra();
    if (vTipoForm == 14 || vTipoForm == 15 || vTipoForm == 16)
        f->RestringeTiposItem();
    if (minimizaChamador(vTipoForm)) {
        // Enter reaches the search box without the Tab that follows it while the dialog is open.
        TFormPrincipal::NaoProcessaMsg();
        if (QWidget* janela = janelaDe(telaChamadora)) {
            // Kind 4 also disables the screen itself; FormClose enables it again.
            if (vTipoForm == 4)
                telaChamadora->setEnabled(false);
            janela->showMinimized();
        }
    }
    if (vTipoForm != 0 && vTipoForm != 3 && vTipoForm != 14)
        if (QWidget* janela = janelaDe(f))
            janela->move(10, 20);
    // Repeated at the end because minimising the caller and moving the window can take the focus
    // away from the search box.
    f->edtConsulta->setFocus();
    return f;
}

TFrmCdEstoque* ConsultaProdutoAberta() { return atual(); }

} // namespace zv::cadprodutos

#include "moc_ConsultaEstoque.cpp"
