#pragma once
#include <QSqlDatabase>

// The store settings of school books, shared by the school book screens and the purchasing of
// books: which pre-sales are school-book pre-sales (numbered from the first one on) and which
// product group holds the books.
namespace zv::prevenda {

struct LivrosEscolares {
    int primeiraPrevenda{};
    int grupoLivros{};

    // The settings in force (the named settings PrimeiraPrevendaEscolar and GrupoLivros of the
    // store's settings); a missing value reads the default.
    static LivrosEscolares le(const QSqlDatabase& db);
};

} // namespace zv::prevenda
