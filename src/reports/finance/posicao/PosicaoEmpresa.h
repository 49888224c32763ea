#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>

namespace zv::relfinanceiro {

// The figures of the company's financial position, each as shown (rounded to two decimals; a sum
// without rows is zero). The period is inclusive at both ends.

// Cheques still to clear good for a day of the period: issued (`recebidos` false) or received.
zv::Currency chequesACompensar(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool recebidos);

// The cash book's balance of one means ("Dinheiro" or "Cheque") in the period: credits less debits.
zv::Currency saldoCaixa(const QSqlDatabase& db, const QDate& de, const QDate& ate, const QString& flag);

// Open balance of the installments due in the period that have no payment date, of payables
// (`receber` false) or receivables; launches of kinds Y and Q never count. `vencidas`: only those
// due up to the server's current date.
zv::Currency contasEmAberto(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool receber, bool vencidas);

// Every bank account's movements, every date: credits less debits.
zv::Currency saldoBancario(const QSqlDatabase& db);

// The real stock of every product with a quantity above zero, times its purchase price
// (`venda` false) or its retail price.
zv::Currency valorEstoque(const QSqlDatabase& db, bool venda);

} // namespace zv::relfinanceiro
