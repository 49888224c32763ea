/*
 * Lists the paid installments of a stored receipt and turns a non-empty list into an exception
 * that stops the caller. Both functions query through the connection they are given, so the check
 * belongs to that connection's open transaction.
 */
#include "receipt/entrada/ParcelasPagas.h"

#include "domain/documentos/DAOParcela.h"
#include "platform/core/Erro.h"

namespace zv::recebimento {

QStringList parcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status)
{
    QStringList r;
    for (const TDAOParcela::Paga& p : TDAOParcela::pagasDepoisDaGravacao(db, {nrLancto, cdPessoa, status}))
        r << p.dsDocumento;
    return r;
}

void confereParcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status)
{
    const QStringList pagas = parcelasPagas(db, nrLancto, cdPessoa, status);
    // An empty list returns normally; otherwise the documents are joined with commas into a single
    // message.
    if (!pagas.isEmpty())
        throw zv::Erro(QStringLiteral("O lançamento não pode ser alterado: as parcelas %1 já foram pagas. Estorne o pagamento antes.")
                           .arg(pagas.join(QStringLiteral(", "))));
}

} // namespace zv::recebimento
