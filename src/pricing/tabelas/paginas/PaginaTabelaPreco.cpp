/*
 * Gives the pages of the screen a common base: the link to the shared screen object, and one way
 * to build a grid and fill it with products. A page creates its grids with grade and refills them
 * through escreveItens, which formats both prices with quatro.
 */
#include "pricing/tabelas/paginas/PaginaTabelaPreco.h"

#include "platform/core/Currency.h"
#include "platform/db/FiltroTexto.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zv::precos {

// The page keeps a reference to the screen, not a copy, so the screen must outlive it.
PaginaTabelaPreco::PaginaTabelaPreco(TelaTabelaPreco& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

QTableWidget* PaginaTabelaPreco::grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QString PaginaTabelaPreco::quatro(double v) { return zv::formataNumero(v, 4); }

void PaginaTabelaPreco::escreveItens(QTableWidget* g, const QList<TDOMProduto>& itens, const QString& filtro)
{
    g->setRowCount(0);
    for (const TDOMProduto& p : itens) {
        // The description holds the text whatever its case and accents, or the code holds it.
        if (!filtro.isEmpty() && !zv::db::casaBusca(p.descricao(), filtro, zv::db::Busca::Contem)
            && !QString::number(p.cdProduto()).contains(filtro))
            continue;
        // The code matches by any part of it: a filter of "12" keeps products 12, 112 and 1205.
        // Without a filter, each product gets a row in list order.
        const int l = g->rowCount();
        g->insertRow(l);
        const QString c[] = {QString::number(p.cdProduto()), p.descricao(), quatro(p.vlPreco()), quatro(p.vlAtacado())};
        for (int i = 0; i < 4; ++i)
            g->setItem(l, i, new QTableWidgetItem(c[i]));
    }
}

} // namespace zv::precos
