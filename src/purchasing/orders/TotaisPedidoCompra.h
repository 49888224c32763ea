#pragma once
#include "platform/core/Currency.h"

#include <QList>

namespace zv::compras {

// One printed line of a purchase order: quantity, unit price, IPI and ICMS rates in percent and the
// line's freight amount.
struct LinhaTotal {
    double qtd{};
    double preco{};
    double ipi{};
    double icms{};
    double frete{};
};

// The totals of the printed order. The discount applies to the goods only; the freight is shown
// apart and enters no total.
struct TotaisPedido {
    zv::Currency subTotal;    // "Sub Total R$:": sum of quantity x price
    zv::Currency ipi;         // "Total IPI R$:"
    zv::Currency icms;        // "Total ICMS R$:"
    zv::Currency frete;       // "Total Frete R$:"
    zv::Currency total;       // "Total R$:": goods less the discount, plus IPI
    zv::Currency totalComIcms; // "Total c/ ICMS SUB:": the same plus ICMS
};

// Computed afresh from the lines on every call, so a second layout pass never adds twice.
TotaisPedido calculaTotais(const QList<LinhaTotal>& linhas, double descontoPercentual);

} // namespace zv::compras
