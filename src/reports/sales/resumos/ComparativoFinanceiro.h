#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>

namespace zv::relvendas {

// Revenue against expense over a period, read from the installments of both sides.
enum class DataComparativo { Emissao, Vencimento, Pagamento };

struct ValoresComparativo {
    zv::Currency receitas, aReceber, recebido; // revenue: launched, open, settled (without discounts)
    zv::Currency despesas, aPagar, pago;       // expense: launched, open, settled plus discounts
};

// Installments of non-cancelled launches: revenue of customers and agreements' persons ("C",
// "I") without a card brand, expense of every person; by issue, due or payment date (the last
// only installments paid). Both days are inside the period.
ValoresComparativo calculaComparativo(const QSqlDatabase& db, DataComparativo data, const QDate& inicio, const QDate& fim);

} // namespace zv::relvendas
