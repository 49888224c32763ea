/*
 * Lets the user find a purchase order and returns its number. The constructor builds the dialog,
 * and a change to the text, dates or options leads to PesquisaPedidos, which turns the controls
 * into a filter, runs the query and refills the grid. Focus stays in the search box, whose event
 * filter moves the grid's selection with the arrow keys. Enter or a double click goes through
 * escolheAtual, which stores the number from the current row and accepts the dialog; escolhe wraps
 * all this in one modal call.
 */
#include "purchasing/orders/ConsultaPedCompra.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The starting dates and options are set before the signals are connected, so they start no search
// while the grid and the counter do not exist yet. The single search at the end fills the list.
TFrmConsultaPedCompra::TFrmConsultaPedCompra(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConsultaPedCompra"));
    setWindowTitle(QStringLiteral("Consulta pedidos de compra"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setDate(hoje.addDays(-30));
    DtFinal = CampoDataTela(this, "DtFinal");
    DtFinal->setDate(hoje);
    topo->addWidget(new QLabel(QStringLiteral("Período de emissão"), this));
    topo->addWidget(DtInicial);
    topo->addWidget(new QLabel(QStringLiteral("a"), this));
    topo->addWidget(DtFinal);
    RgPesquisa = new TGrupoOpcoes(QStringLiteral("RgPesquisa"), QStringLiteral("Pesquisar por"),
                                  {QStringLiteral("F2 Lançamento"), QStringLiteral("F3 Fornecedor")}, this);
    RgPesquisa->setItemIndex(1);
    RgListar = new TGrupoOpcoes(QStringLiteral("RgListar"), QStringLiteral("Listar:"),
                                {QStringLiteral("Todos"), QStringLiteral("Somentes Abertos"), QStringLiteral("Somente Fechados")}, this);
    RgListar->setItemIndex(1);
    topo->addWidget(RgPesquisa);
    topo->addWidget(RgListar);
    raiz->addLayout(topo);
    auto* texto = new QHBoxLayout;
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    EdtPesquisa->setMaxLength(35);
    texto->addWidget(new QLabel(QStringLiteral("Texto para Pesquisa"), this));
    texto->addWidget(EdtPesquisa, 1);
    LblListados = new QLabel(this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    texto->addWidget(LblListados);
    raiz->addLayout(texto);
    DbGrid = new QTableWidget(0, 4, this);
    DbGrid->setObjectName(QStringLiteral("DbGrid"));
    DbGrid->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Fornecedor"), QStringLiteral("Emissão"), QStringLiteral("Chegada")});
    DbGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DbGrid, 1);
    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const char* nome, const QString& t) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Buttons in a QDialog are auto-default and could be pressed by Enter, which here chooses
        // the current order.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BtnPrimeiro = botao("BtnPrimeiro", QStringLiteral("&Primeiro"));
    BtnAnterior = botao("BtnAnterior", QStringLiteral("An&terior"));
    BtnProximo = botao("BtnProximo", QStringLiteral("Pró&ximo"));
    BtnUltimo = botao("BtnUltimo", QStringLiteral("Últi&mo"));
    botoes->addStretch();
    BtnSair = botao("BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(botoes);
    resize(640, 420);

    // The clamp stops at both ends: with 5 rows, next from row 4 asks for 5 and stays on 4. The
    // empty grid is left out first, because std::clamp needs an upper limit not below the lower
    // one.
    const auto vai = [this](int linha) {
        if (DbGrid->rowCount() > 0)
            DbGrid->selectRow(std::clamp(linha, 0, DbGrid->rowCount() - 1));
    };
    connect(BtnPrimeiro, &QPushButton::clicked, this, [vai] { vai(0); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this, vai] { vai(DbGrid->currentRow() - 1); });
    connect(BtnProximo, &QPushButton::clicked, this, [this, vai] { vai(DbGrid->currentRow() + 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this, vai] { vai(DbGrid->rowCount() - 1); });
    connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdtPesquisa, &QLineEdit::textChanged, this, [this] { PesquisaPedidos(); });
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { PesquisaPedidos(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { PesquisaPedidos(); });
    connect(RgListar, &TGrupoOpcoes::clicado, this, [this] { PesquisaPedidos(); });
    connect(RgPesquisa, &TGrupoOpcoes::clicado, this, [this](int i) { mudaPesquisa(i); });
    // The pop-up menu: "Lançamento" (F2) and "Fornecedor" (F3) choose what the text searches.
    const auto acao = [this](const char* nome, const QString& texto, Qt::Key tecla, int pesquisa) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, pesquisa] { mudaPesquisa(pesquisa); });
        addAction(a);
    };
    acao("Lancamento1", QStringLiteral("Lançamento"), Qt::Key_F2, 0);
    acao("Fornecedor1", QStringLiteral("Fornecedor"), Qt::Key_F3, 1);
    // The actions added to the dialog serve as its context menu as well as its shortcuts.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(DbGrid, &QTableWidget::cellDoubleClicked, this, [this] { escolheAtual(); });
    // A click moves the focus to the grid, where the event filter does not see the keys, so it is
    // given back to the text.
    connect(DbGrid, &QTableWidget::cellClicked, this, [this] {
        EdtPesquisa->setFocus();
        EdtPesquisa->selectAll();
    });
    EdtPesquisa->installEventFilter(this);
    PesquisaPedidos();
}

// The option is set first because the search reads it. clear() starts a search only if there was
// text to remove, so the explicit call is needed when the box was already empty.
void TFrmConsultaPedCompra::mudaPesquisa(int indice)
{
    RgPesquisa->setItemIndex(indice);
    EdtPesquisa->clear();
    PesquisaPedidos();
    EdtPesquisa->setFocus();
}

void TFrmConsultaPedCompra::PesquisaPedidos()
{
    zv::compras::FiltroPedidos f;
    f.pesquisa = RgPesquisa->ItemIndex() == 0 ? zv::compras::FiltroPedidos::Lancamento : zv::compras::FiltroPedidos::Fornecedor;
    // The cast relies on the Listar values following the order of the options in RgListar. With
    // nothing selected, index -1 becomes 0, the first option.
    f.listar = static_cast<zv::compras::FiltroPedidos::Listar>(std::max(0, RgListar->ItemIndex()));
    f.texto = EdtPesquisa->text();
    f.de = DtInicial->date();
    f.ate = DtFinal->date();
    auto q = zv::compras::consultaPedidos(f).cria(ConexaoAtual());
    q->executa();
    // The old rows go only after the query has run, so an exception from it leaves the previous
    // list in place.
    DbGrid->setRowCount(0);
    int r = 0;
    while (q->proxima()) {
        DbGrid->insertRow(r);
        // Columns are read by position, so the query must return number, supplier, issue and
        // arrival in this order. escolheAtual reads the number back from column 0.
        const QStringList v = {QString::number(q->valor(0).toInt()), q->valor(1).toString(),
                               zv::db::momentoDe(q->valor(2)).date().toString(QStringLiteral("dd/MM/yyyy")),
                               zv::db::momentoDe(q->valor(3)).date().toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < v.size(); ++c)
            DbGrid->setItem(r, c, new QTableWidgetItem(v[c]));
        ++r;
    }
    // Selecting the first row lets Enter choose it at once.
    if (r > 0)
        DbGrid->selectRow(0);
    LblListados->setText(QStringLiteral("Listados--> %1").arg(r));
}

// With an empty list or no current row nothing is stored and the dialog stays open.
void TFrmConsultaPedCompra::escolheAtual()
{
    const int r = DbGrid->currentRow();
    if (DbGrid->rowCount() == 0 || r < 0)
        return;
    m_escolhido = DbGrid->item(r, 0)->text().toInt();
    accept();
}

void TFrmConsultaPedCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdtPesquisa->setFocus();
}

// Returning true keeps handled keys from also reaching the text box or the dialog; Enter is
// consumed even when there is no order to choose. With no current row (-1), Down selects row 0 and
// Up does nothing.
bool TFrmConsultaPedCompra::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtPesquisa && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int r = DbGrid->currentRow();
        if (zv::ehEnter(k)) {
            escolheAtual();
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Down:
            if (r + 1 < DbGrid->rowCount())
                DbGrid->selectRow(r + 1);
            return true;
        case Qt::Key_Up:
            if (r > 0)
                DbGrid->selectRow(r - 1);
            return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The result of exec() is not needed: escolheAtual sets m_escolhido just before accepting, so
// leaving by Escape or the exit button keeps its initial value.
std::optional<int> TFrmConsultaPedCompra::escolhe(QWidget* pai)
{
    TFrmConsultaPedCompra d(pai);
    d.exec();
    return d.escolhido();
}

#include "moc_ConsultaPedCompra.cpp"
