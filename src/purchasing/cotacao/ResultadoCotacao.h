#pragma once
#include "domain/compras/Cotacao.h"

#include <QList>
#include <array>

namespace zv::compras {

// The value a supplier offers a product for: price plus the IPI on it. The supplier offers the
// product when the value is above 0.
double valorOferta(const TPrecoCotacao& p);

// The suppliers (positions in `valores`, visited in that order) with the lowest, second-lowest and
// third-lowest offer; -1 where a rank has none. On equal values the supplier visited first ranks
// first; a tie at the lowest value gives the second place to the next supplier at that value, a
// tie at the second value the third place to the next one at it counting from the first supplier,
// otherwise the smallest value strictly above takes the place.
std::array<int, 3> classificaOfertas(const QList<double>& valores);

// One line of a result page: the product as quoted and the supplier in the page's rank (none:
// fornecedor = -1, the value 0).
struct TLinhaResultado {
    int linha{}; // the page row, from 1
    int cdProduto{};
    QString dsReferencia;
    QString nmProduto;
    double nrQtd{};
    int fornecedor = -1; // position in the quotation's suppliers
    int cdFornecedor{};
    QString nmFornecedor;
    double vlPreco{};
    double nrIPI{};
    double nrICMS{};
    double valor{}; // price + IPI

    bool temFornecedor() const { return fornecedor >= 0; }
};

// The three result pages of a quotation, in the order of its products: the lowest page lists the
// products with at least one offer; the second the products of the lowest page; the third the
// products with a second-lowest supplier.
struct TResultadoCotacao {
    std::array<QList<TLinhaResultado>, 3> paginas;

    // The lines of a page that have a supplier (what the count, the prints and the orders take).
    static qsizetype cotados(const QList<TLinhaResultado>& pagina);
};

TResultadoCotacao calculaResultado(const TCotacao& c);

} // namespace zv::compras
