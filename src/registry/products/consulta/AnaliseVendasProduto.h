#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::cadprodutos {

// The reads of the sales analysis chart and grid.

// Per month of the year: how many distinct sales (status "E" or "X", value above zero) contained
// the product; months without a sale are left out. Ordered by month.
struct VendasMes {
    int mes = 0;
    int vezes = 0;
};
QList<VendasMes> VendasPorMes(const QSqlDatabase& db, int cdProduto, int ano);

// The twenty products most often on the item rows of those same sales (the product itself left
// out; two rows of one sale count twice), highest count first. `primario` is the number of sales
// of the product; frequencia = juntos / primario x 100, two decimals.
struct VendidoJunto {
    int cdProduto = 0;
    QString nmProduto;
    int juntos = 0;
    int primario = 0;
    double frequencia = 0;
};
QList<VendidoJunto> VendidosJuntos(const QSqlDatabase& db, int cdProduto, int ano);

// The description of the product of that code (empty when there is none).
QString NomeProduto(const QSqlDatabase& db, int cdProduto);

} // namespace zv::cadprodutos
