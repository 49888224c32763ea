#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a cancellation tidies up around its document: the batches a goods entry brought in and
// the bank-slip remittance files of a launch.
namespace zv::posvenda {

// Takes a cancelled entry's batches back (launch, person, kind letter of the entry): for each item
// whose batch the other documents have given out beyond what they brought in (their rows sum
// below zero), the shortfall goes to the batch's free pool, so the batch ends at zero and never
// below; then the entry's own batch rows are deleted. In the caller's transaction. An empty
// letter (an output) matches nothing.
void EstornaLotesEntrada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& letra);
void RecompoeSaldoLote(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& letra);

// The slip numbers of a launch's instalments (any person or kind), read before the cancellation
// deletes them.
QStringList boletosDoLancamento(const QSqlDatabase& db, const QString& dsLancamento);
// After the cancellation's commit: lists the remittance files of those slips that exist in
// `pasta` (the remittance folder by default), asks, and on Yes deletes them. Errors are shown, not
// passed on. A slip number that could leave the folder names no file.
void ExcluiArquivoDeRemessaDosBoletos(const QStringList& boletos, const QString& pasta = {});

} // namespace zv::posvenda
