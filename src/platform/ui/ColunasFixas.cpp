/*
 * Lays a second table view over the left edge of a table and keeps it in step, so the leading
 * columns seem frozen. The constructor shares the model and selection and wires the signals; from
 * then on column changes go through atualizaColunas, which ends in atualizaGeometria, while
 * resizes and header changes go straight to the latter. Sizes flow from the table to the overlay,
 * and only vertical scrolling flows both ways.
 */
#include "platform/ui/ColunasFixas.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace zv {

// The table must have its model and selection model by now: they are read once here, and a later
// replacement is not followed.
ColunasFixas::ColunasFixas(QTableView* tabela)
    : QObject(tabela), m_tabela(tabela), m_fixa(new QTableView(tabela))
{
    m_fixa->setObjectName(tabela->objectName() + QStringLiteral("_fixas"));
    m_fixa->setModel(tabela->model());
    // setModel gives the view a selection model of its own, so the shared one has to go in after
    // it.
    m_fixa->setSelectionModel(tabela->selectionModel());
    m_fixa->setItemDelegate(tabela->itemDelegate());
    m_fixa->setEditTriggers(tabela->editTriggers());
    m_fixa->setSelectionBehavior(tabela->selectionBehavior());
    m_fixa->setSelectionMode(tabela->selectionMode());
    m_fixa->setFocusPolicy(Qt::NoFocus);
    // No frame of its own: its rows then have the table's height to the pixel and scroll with it.
    m_fixa->setFrameShape(QFrame::NoFrame);
    m_fixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixa->setVerticalScrollMode(tabela->verticalScrollMode());
    m_fixa->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixa->hide();
    // Sideways scrolling by pixels, so a column slides under the fixed ones instead of jumping.
    m_tabela->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    connect(m_tabela->verticalScrollBar(), &QScrollBar::valueChanged, m_fixa->verticalScrollBar(), &QScrollBar::setValue);
    // The wheel over the fixed columns moves their own bar, hence the way back. The pair does not
    // loop: setValue with the current value emits nothing.
    connect(m_fixa->verticalScrollBar(), &QScrollBar::valueChanged, m_tabela->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_tabela->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        if (coluna < m_n) {
            m_fixa->setColumnWidth(coluna, largura);
            atualizaGeometria();
        }
    });
    connect(m_tabela->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int linha, int, int altura) { m_fixa->setRowHeight(linha, altura); });
    QAbstractItemModel* modelo = m_tabela->model();
    connect(modelo, &QAbstractItemModel::columnsInserted, this, [this] { atualizaColunas(); });
    connect(modelo, &QAbstractItemModel::columnsRemoved, this, [this] { atualizaColunas(); });
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { atualizaColunas(); });
    connect(modelo, &QAbstractItemModel::headerDataChanged, this, [this] { atualizaGeometria(); });
    m_tabela->installEventFilter(this);
    // The filter sees the table's Resize before the table has laid out its viewport; the
    // viewport's own Resize then brings the final height.
    m_tabela->viewport()->installEventFilter(this);
    // A widget reports its end before its children go: from there on the table is no longer a
    // view (its own model, a child of it, still resets as it dies), so nothing reaches it again.
    connect(m_tabela, &QObject::destroyed, this, [this] { m_tabela = nullptr; });
}

void ColunasFixas::defineQuantidade(int n)
{
    // A count above the number of columns is kept: with 3 asked and 2 present the view stays
    // hidden, and it appears once the model grows to 4.
    m_n = std::max(0, n);
    atualizaColunas();
}

void ColunasFixas::atualizaColunas()
{
    if (!m_tabela)
        return;
    const int colunas = m_tabela->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        m_fixa->setColumnHidden(c, c >= m_n);
        if (c < m_n)
            m_fixa->setColumnWidth(c, m_tabela->columnWidth(c));
    }
    // isHidden: the table may not be on screen yet.
    m_fixa->verticalHeader()->setHidden(m_tabela->verticalHeader()->isHidden());
    m_fixa->horizontalHeader()->setHidden(m_tabela->horizontalHeader()->isHidden());
    // With no column left to scroll there is nothing to freeze. This comes before the geometry
    // step, which returns at once for a hidden view.
    m_fixa->setHidden(m_n <= 0 || colunas <= m_n);
    atualizaGeometria();
}

void ColunasFixas::atualizaGeometria()
{
    if (!m_tabela || m_fixa->isHidden())
        return;
    // Row header plus fixed columns: a header of 30 with columns of 100 and 80 gives 210.
    int largura = m_tabela->verticalHeader()->isHidden() ? 0 : m_tabela->verticalHeader()->width();
    for (int c = 0; c < m_n && c < m_tabela->model()->columnCount(); ++c)
        largura += m_tabela->columnWidth(c);
    const int borda = m_tabela->frameWidth();
    m_fixa->verticalHeader()->setFixedWidth(m_tabela->verticalHeader()->width());
    const int cabecalho = m_tabela->horizontalHeader()->isHidden() ? 0 : m_tabela->horizontalHeader()->height();
    // The viewport's height leaves out the horizontal scroll bar, so the bar stays uncovered.
    m_fixa->setGeometry(borda, borda, largura, m_tabela->viewport()->height() + cabecalho);
    // Rows sized before the signals were connected, or added since, are caught up here; unequal
    // heights would put the two halves of a row out of line.
    for (int r = 0; r < m_tabela->model()->rowCount(); ++r)
        if (m_fixa->rowHeight(r) != m_tabela->rowHeight(r))
            m_fixa->setRowHeight(r, m_tabela->rowHeight(r));
    m_fixa->verticalScrollBar()->setValue(m_tabela->verticalScrollBar()->value());
    m_fixa->raise();
}

bool ColunasFixas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest)
        atualizaGeometria();
    // The base class answers false, so the event still reaches the table or its viewport.
    return QObject::eventFilter(objeto, evento);
}

} // namespace zv
