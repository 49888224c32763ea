#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::recebimento {

// The installments of a stored receipt someone has paid since it was saved (their documents): any
// amortised without a full payment, and any a settlement's receipt names. The receipt's own save
// pays some at once (at sight, post-dated cheques) without such a receipt line.
QStringList parcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status);
// Raises (zv::Erro naming the documents) when parcelasPagas is not empty: the save of a reopened
// receipt runs it inside its transaction before the stored receipt is removed.
void confereParcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status);

} // namespace zv::recebimento
