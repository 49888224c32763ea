/*
 * Shared base for the delivery pages: it names the page widget and builds grids and drop-down
 * lists already set up alike, each owned by the parent passed in.
 */
#include "aftersale/entregas/paginas/PaginaEntregas.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace zv::posvenda {

PaginaEntregas::PaginaEntregas(TelaEntrega& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

QTableWidget* PaginaEntregas::grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    // Starts with no rows; the column count follows the titles, so the caller's title order fixes
    // the column indexes.
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QComboBox* PaginaEntregas::lista(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(18);
    return c;
}

} // namespace zv::posvenda
