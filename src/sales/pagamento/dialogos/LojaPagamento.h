#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The reads of the payment dialogs, values bound: the customer's store-credit flag, the charge
// types, the accounts a transfer may go to and the customer's credit left by returned goods.
namespace zv::vendas::lojapagamento {

// Whether the customer may buy on store credit: false only when his Cliente row says "S" in
// dsVista (a person without a row may).
bool podeComprarAPrazo(int cdCliente);
// The customer's dsVista (upper case); nothing when he has no Cliente row.
std::optional<QString> dsVista(int cdCliente);

// Charge types as "code | description", in code order.
QStringList tiposCobranca();
// One item per active account: "bank name | bank number | agency", by bank name.
QStringList bancosTransferencia();
// The active accounts of a bank and agency: "account number | account code".
QStringList contasTransferencia(int cdBanco, const QString& agencia);

// The customer's available credit (the credit procedure's option "C").
zv::Currency saldoCredito(int cdCliente);
// The first open instalment of one of the customer's credit launches.
struct CreditoLancamento {
    QString documento;
    QDate vencimento;
    zv::Currency saldo;
};
std::optional<CreditoLancamento> creditoDoLancamento(int cdCliente, const QString& lancamento);

} // namespace zv::vendas::lojapagamento
