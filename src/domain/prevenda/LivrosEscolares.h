#pragma once
#include <QSqlDatabase>

// The store settings of school books, shared by the school book screens and the purchasing of
// books: which pre-sales are school-book pre-sales (numbered from the first one on) and which
// product group holds the books.
namespace zv::prevenda {

constexpr int PrimeiraPrevendaEscolarPadrao = 0; // every pre-sale
constexpr int GrupoLivrosPadrao = 19;

struct LivrosEscolares {
    int primeiraPrevenda = PrimeiraPrevendaEscolarPadrao;
    int grupoLivros = GrupoLivrosPadrao;

    // The settings in force (Configuracao: nrPrimeiraPrevendaEscolar, cdGrupoLivros); a missing
    // value reads the default.
    static LivrosEscolares le(const QSqlDatabase& db);
};

} // namespace zv::prevenda
