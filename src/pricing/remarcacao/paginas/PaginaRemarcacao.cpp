/*
 * Shared base of the re-marking pages: it keeps the reference to the screen, gives the page its
 * object name and builds grids that start empty.
 */
#include "pricing/remarcacao/paginas/PaginaRemarcacao.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zv::precos {

PaginaRemarcacao::PaginaRemarcacao(TelaRemarcacao& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

QTableWidget* PaginaRemarcacao::grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A page whose cells take typing must set its own triggers after this call.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace zv::precos
