#pragma once
#include "cash/impcheque/ModeloImpCheque.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::caixa {

// The reads of the cheque printing screen.
// The name of bank `cdBanco` when it has at least one current account; none otherwise.
std::optional<QString> bancoComContas(const QSqlDatabase& db, int cdBanco);
// The bank's account numbers, in order.
QStringList contasParaCheque(const QSqlDatabase& db, int cdBanco);
// The agency of one of the bank's accounts; none when the account is not the bank's.
std::optional<QString> agenciaParaCheque(const QSqlDatabase& db, int cdBanco, const QString& nrConta);
// Every person's name, in order (the payee list).
QStringList nomesPessoas(const QSqlDatabase& db);
// The issuing branch: the one row of Filial; none when the store has no branch or several (then
// no printed cheque is recorded).
std::optional<int> filialUnica(const QSqlDatabase& db);

// The bank's positions for printing (design positions without a layout); `incompleto` tells that
// a layout value was never saved.
PosicoesCheque posicoesDoBanco(const QSqlDatabase& db, int cdBanco, bool* incompleto);

} // namespace zv::caixa
