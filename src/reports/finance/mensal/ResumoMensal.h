#pragma once
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace zv::relfinanceiro {

// One day of the month's forecast of payments and receipts. The amounts are the figures as the
// grid shows them (two decimals); the balance is computed from them.
struct DiaResumoMensal {
    zv::Currency pagar;          // (A) open payables due that day
    zv::Currency receber;        // (B) open receivables due that day
    zv::Currency chequesPagar;   // (C) issued cheques to clear, good for that day
    zv::Currency chequesReceber; // (D) received cheques to clear, good for that day
    zv::Currency saldo;          // running balance from zero at the start of the month
};

// The month day by day: always 31 days (the days a month lacks stay at zero and repeat the
// balance of the last real day).
struct ResumoMensal {
    int mes = 0, ano = 0;
    std::array<DiaResumoMensal, 31> dias{};

    // Saldo = (B + D) - (A + C) on day 1, then the day before's balance plus (B - A) + (D - C).
    void calculaSaldos();
};

// The month of a "MM/AAAA" text; none when incomplete or not a month.
std::optional<std::pair<int, int>> mesAnoDoTexto(const QString& texto);

// Open installments of the month by due date (payables in A, receivables in B; a receivable owed
// by a card administrator only with `somaCartao`), and with `cheques` the cheques still to clear
// by good-for date; then the balances. Launches of kinds Y, G, Q, K, H and M and cancelled ones
// never count.
ResumoMensal resumoMensal(const QSqlDatabase& db, int mes, int ano, bool cheques, bool somaCartao);

} // namespace zv::relfinanceiro
