#pragma once
#include "domain/compras/Cotacao.h"
#include "purchasing/cotacao/ResultadoCotacao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::compras {

// The heading rows of every quotation sheet: company name, address and the quotation's number.
struct TCabecalhoPlanilha {
    QString empresa;
    QString endereco;
    int nrCotacao{};
};

// The collection sheet handed to a supplier: from row 5 one row per product in description order
// with code, reference, description, quantity (empty when not printed), IPI and price (empty: the
// supplier fills columns E and F), packaging and unit.
void exportaColeta(const QSqlDatabase& db, const QString& arquivo, const TCabecalhoPlanilha& cab, const TCotacao& c,
                   bool mostraQuantidade);

// The whole quotation (sheet "COTACOES"): code, reference, description, quantity, packaging and
// each supplier's price and IPI.
void exportaCotacoes(const QSqlDatabase& db, const QString& arquivo, const TCabecalhoPlanilha& cab, const TCotacao& c);

// One result page (its title names the sheet), with the page's columns.
void exportaResultado(const QString& arquivo, const QString& titulo, const TCabecalhoPlanilha& cab,
                      const QList<TLinhaResultado>& linhas);

// What an import changed: the products whose offer was read, and the codes of the sheet that are
// not in the quotation (left out).
struct TImportacaoPrecos {
    int atualizados{};
    QList<int> desconhecidos;
};

// Reads a supplier's returned collection sheet (first worksheet, from row 5: the product code in
// column A, the IPI rate in E, the price in F) into the offers of supplier `fornecedor` (position
// in the quotation's suppliers). Rows are matched to products by code, so a sheet with fewer or
// reordered rows changes only the products it lists; the quotation keeps all its products.
TImportacaoPrecos importaPrecos(const QString& arquivo, TCotacao& c, int fornecedor);

} // namespace zv::compras
