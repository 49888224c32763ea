#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zv::relfinanceiro {

struct OpcoesProjecao {
    bool pagar = false;   // payables instead of receivables
    bool cheques = false; // add the cheques to clear to the buckets to come, and the cheque totals
    bool cartoes = true;  // count the launches owed by a card administrator
    QDate base;           // D: the run date
};

// The open balance of the installments in seven due-date buckets: to come up to D+30, D+31 to
// D+60, from D+61; overdue D-7 to D-1, D-15 to D-8, D-30 to D-16, up to D-31. With cheques, the
// cheques to clear good for D or later join the three buckets to come (every cheque counted, equal
// sums too).
struct ProjecaoFinanceira {
    std::array<zv::Currency, 7> baldes{};
    zv::Currency aVencer, vencidas;
    zv::Currency chequesCompensar;   // every cheque to clear of the direction
    zv::Currency chequesDevolvidos;  // returned and not paid
    zv::Currency chequesForaDosBaldes; // the cheques to clear no bucket holds (good for before D or no date)

    // Returned cheques + the cheques to clear not already inside a bucket + to come + overdue.
    zv::Currency total() const { return chequesDevolvidos + chequesForaDosBaldes + aVencer + vencidas; }
};

// The bucket titles in chart order.
QString tituloBalde(int balde);

ProjecaoFinanceira projecaoFinanceira(const QSqlDatabase& db, const OpcoesProjecao& o);

} // namespace zv::relfinanceiro
