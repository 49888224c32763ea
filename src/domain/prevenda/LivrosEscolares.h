#pragma once
#include <QDate>
#include <QSqlDatabase>

// The store settings of school books, shared by the school book screens and the purchasing of
// books: which pre-sales are school-book pre-sales (numbered from the first one on) and which
// product group holds the books.
namespace zv::prevenda {

struct LivrosEscolares {
    int primeiraPrevenda{};
    int grupoLivros{};
    // Book orders: whether the purchase orders request and share out the books of the pre-sales,
    // and the date on or before which a pre-sale's issue leaves it out (null: none).
    bool pedidoLivros{};
    QDate inicioPedidos;

    // The settings in force (the named settings PrimeiraPrevendaEscolar, GrupoLivros, PedidoLivros
    // and InicioPedidoLivros of the
    // store's settings); a missing value reads the default.
    static LivrosEscolares le(const QSqlDatabase& db);
};

} // namespace zv::prevenda
