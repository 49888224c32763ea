/*
 * Lets the user find a school list and hands back its code with the school and grade texts.
 * Showing the dialog or changing the text runs Pesquisa, which reads year and filter kind from the
 * combo boxes and fills the grid's model. The keyboard focus stays in the text box: an event
 * filter turns its arrow keys into row moves and Enter into a pick. Escolhe stores the choice
 * before closing the dialog with accept, so a caller reads escolha() afterwards and finds it empty
 * if nothing was ever picked.
 */
#include "sales/escolar/ConsultaEscolas.h"

#include "domain/escola/Escola.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "sales/escolar/ConsultasEscolares.h"
#include "platform/ui/FiltroTeclado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::vendas;

TFrmConsultaEscolas::TFrmConsultaEscolas(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConsultaEscolas"));
    setWindowTitle(QStringLiteral("Consulta de Escolas e Séries"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* g = new QGridLayout(this);
    CbxFiltro = new QComboBox(this);
    CbxFiltro->setObjectName(QStringLiteral("CbxFiltro"));
    CbxFiltro->addItems({QStringLiteral("Todos"), QStringLiteral("Escola")});
    CbxFiltro->setCurrentIndex(1);
    CbxAno = new QComboBox(this);
    CbxAno->setObjectName(QStringLiteral("CbxAno"));
    CbxAno->addItems(escolar::anosListas(ConexaoAtual()));
    // The years come in ascending order, so the last one is the latest. With no lists the index is
    // -1, the current text is empty and the search takes every year.
    CbxAno->setCurrentIndex(CbxAno->count() - 1);
    EdtFiltro = new QLineEdit(this);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    // The boxes answer to a click but are skipped by Tab, which keeps typing in the filter. The
    // casts give the list one element type.
    for (QWidget* w : {static_cast<QWidget*>(CbxFiltro), static_cast<QWidget*>(CbxAno)})
        w->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(RotuloTela(QStringLiteral("Filtrar por:"), this), 0, 0);
    g->addWidget(CbxFiltro, 1, 0);
    g->addWidget(RotuloTela(QStringLiteral("Exercício:"), this), 0, 1);
    g->addWidget(CbxAno, 1, 1);
    g->addWidget(RotuloTela(QStringLiteral("Filtro"), this), 0, 2);
    g->addWidget(EdtFiltro, 1, 2);
    AdoQryConsulta = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(AdoQryConsulta);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid never takes the focus, so its row can be moved from the keyboard only through
    // eventFilter.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->hide();
    g->addWidget(DBGrid1, 2, 0, 1, 3);
    setMinimumSize(360, 300);

    EdtFiltro->installEventFilter(this);
    connect(EdtFiltro, &QLineEdit::textChanged, this, zv::guardado(this, [this] { Pesquisa(); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, zv::guardado(this, [this] { Escolhe(); }));
}

void TFrmConsultaEscolas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Pesquisa();
    EdtFiltro->setFocus();
}

void TFrmConsultaEscolas::Pesquisa()
{
    AdoQryConsulta->setQuery(escolar::consultaListas(ConexaoAtual(), CbxAno->currentText(), CbxFiltro->currentIndex() == 1,
                                                     EdtFiltro->text()));
    // Only the school and grade are shown; the codes stay in the row.
    for (int c = 0; c < AdoQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, c != 2 && c != 3);
    // The headings are set after setQuery because the model has no columns before its first query,
    // and a heading for a missing column is refused.
    AdoQryConsulta->setHeaderData(2, Qt::Horizontal, QStringLiteral("Escola"));
    AdoQryConsulta->setHeaderData(3, Qt::Horizontal, QStringLiteral("Série"));
    DBGrid1->setColumnWidth(2, 180);
    DBGrid1->setColumnWidth(3, 119);
    // Selecting the first row also makes it current, so Enter right after typing picks the top
    // match.
    if (AdoQryConsulta->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TFrmConsultaEscolas::Escolhe()
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (AdoQryConsulta->rowCount() == 0 || linha < 0)
        return;
    // Columns go by their position in the SELECT of consultaListas: 0 is the list code, 4 the
    // school code, 5 the grade code. Changing that order means changing these numbers and the
    // shown columns 2 and 3.
    const auto valor = [&](int c) { return AdoQryConsulta->index(linha, c).data(); };
    Escolha e;
    e.cdLista = valor(0).toString();
    e.escola = TNEGEscola::GetEscola(valor(4).toInt()).textoCaixa();
    e.serie = TNEGSerieEscolar::GetSerie(valor(5).toInt()).textoCaixa();
    m_escolha = e;
    accept();
}

bool TFrmConsultaEscolas::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtFiltro && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
            // The target row is held within the grid: with five rows, Down on row 4 gives 5 and is
            // brought back to 4, and Up on row 0 stays at 0.
            const int nova = qBound(0, linha + (tecla == Qt::Key_Down ? 1 : -1), qMax(0, AdoQryConsulta->rowCount() - 1));
            if (AdoQryConsulta->rowCount() > 0)
                DBGrid1->selectRow(nova);
            // The arrow is consumed even with an empty grid, so the text box does not act on it.
            return true;
        }
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            Escolhe();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

#include "moc_ConsultaEscolas.cpp"
