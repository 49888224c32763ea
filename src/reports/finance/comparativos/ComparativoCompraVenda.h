#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zv::relfinanceiro {

// The purchases and sales comparison: four measures over the twelve months that end with a base
// month, each against the twelve months before, and the ten product groups and payment kinds with
// the largest sales. Every value is the sold value of an item line (GET_TOTAL_VENDAS_LUCRATIVIDADE).
enum class MedidaComparativo { Vendas, Compras, DevVendas, DevCompras };

struct FiltroComparativo {
    QDate base;               // its month is the last of the twelve (the day plays no part)
    bool recebimento = true;  // purchases and returns placed by the receipt date, else by issue date
};

struct ValoresMedida {
    std::array<zv::Currency, 12> meses{}; // oldest month first, each rounded to two decimals
    zv::Currency total;                   // the returned months summed unrounded (four decimals)
    zv::Currency anterior;                // the twelve months before, four decimals
    bool temLinhas = false;               // some month of the window returned a row
};

// One measure: its twelve months and its total against the previous window.
ValoresMedida valoresMedida(const QSqlDatabase& db, MedidaComparativo medida, const FiltroComparativo& f);

// The total as the screen shows it: "1.234,56(+12,34%)", a fall "(-50,00%)", and the amount
// alone when the previous window has nothing.
QString rotuloTotal(zv::Currency total, zv::Currency anterior);

struct LinhaComparativo {
    QString nome;
    zv::Currency vendas, compras; // rounded to two decimals, 0 when absent
};

// The ten product groups with the largest sales, with their purchases; a group with purchases
// only comes after every group with sales.
QList<LinhaComparativo> gruposComparativo(const QSqlDatabase& db, const FiltroComparativo& f);
// The ten payment kinds with the largest sales, with their purchases; the sale and purchase
// credit kinds ("Vend Prazo", "Compra Prazo") meet in one row "Prazo".
QList<LinhaComparativo> formasComparativo(const QSqlDatabase& db, const FiltroComparativo& f);

} // namespace zv::relfinanceiro
