#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::compras {

// The lists of the product selection for a quotation.

// What limits the list: nothing, a product group, a manufacturer or a supplier (with its code).
enum class FiltroSelecao { Nenhum, Grupo, Fabricante, Fornecedor };

struct TOpcaoFiltro {
    QString nome;
    int codigo{};
};
// The names a filter chooses from: groups; manufacturers (suppliers marked "S"); all suppliers.
QList<TOpcaoFiltro> opcoesFiltro(const QSqlDatabase& db, FiltroSelecao filtro);

struct TProdutoSelecao {
    int cdProduto{};
    QString nmProduto;
    QString dsReferencia;
    // The item text of the check list: name (40), reference (15) and code (five digits) in fixed
    // places, as the buyer reads it; the code itself travels with the item, never read back.
    QString texto() const;
};

// Active products whose tax code is not marked "S", limited by the filter, by name (or reference).
QList<TProdutoSelecao> todosProdutos(const QSqlDatabase& db, FiltroSelecao filtro, int codigo, bool porReferencia);

// Products with lost sales in the period whose real stock is at or below the minimum, and every
// product at or below the minimum (limited by the filter when a code is given); one line per
// product and value (a product in both with different values is listed twice), by name.
QList<TProdutoSelecao> perdidasEMinimo(const QSqlDatabase& db, FiltroSelecao filtro, int codigo, const QDate& de, const QDate& ate);

// The first product whose reference begins with the text, by reference; 0 when none.
int produtoPorReferencia(const QSqlDatabase& db, const QString& inicio);

} // namespace zv::compras
