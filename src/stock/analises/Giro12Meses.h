#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::estoque {

// The choices of the twelve-month turnover report.
struct FiltroGiro12Meses {
    enum Filtro { Fabricante, Grupo, Subgrupo, Fornecedor, Todos };
    enum Giro { Alto, Bom, Medio, Baixo, Obsoleto, TodosGiros };
    Filtro filtro = Todos;
    int codigo = -1; // of the chosen maker, group, subgroup or supplier; -1: none chosen
    Giro giro = TodosGiros;
    bool somenteAtivos = true;
};

struct LinhaGiro12Meses {
    int codigo = 0;
    QString referencia;
    QString descricao;
    int giro = 0;          // months of the period with a sale (0 to 12)
    double estoque = 0;    // own stock plus the stock of the similar products, both directions
    double media = 0;      // quantity sold in the period / 12
    double precoCompra = 0;
    zv::Currency sugestao;
    zv::Currency valorTotal;
};

// The twelve complete months before the month of `hoje`: first day, last day.
std::pair<QDate, QDate> periodoGiro12Meses(const QDate& hoje);

// The products for resale and raw materials whose average exceeds their combined stock, by the
// turnover class chosen; "Obsoleto" lists those without any sale in the period whatever their
// stock, and "Todos" every class together. Highest turnover first, then code.
QList<LinhaGiro12Meses> giro12Meses(const QSqlDatabase& db, const FiltroGiro12Meses& f, const QDate& hoje);

// The purchase suggestion of one row: the average less the stock (a negative stock counts as 0),
// 0 when the stock covers the average; and its value at the purchase price.
void sugestaoGiro12Meses(LinhaGiro12Meses& l);

} // namespace zv::estoque
