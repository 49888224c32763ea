#include "receipt/entrada/ParcelasPagas.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

namespace zv::recebimento {

QStringList parcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.dsDocumento FROM Parcela P WHERE P.dsLancamento = :LANCTO AND P.cdPessoa = :PESSOA AND P.dsStatus = :STATUS "
        "AND ((COALESCE(P.vlAmortizado, 0) <> 0 AND P.dtPagamento IS NULL) OR EXISTS (SELECT 1 FROM IteRecibo IR "
        "INNER JOIN Recibo R ON R.nrRecibo = IR.nrRecibo WHERE IR.dsLancamento = P.dsLancamento AND IR.dsDocumento = P.dsDocumento "
        "AND R.cdPessoa = P.cdPessoa AND IR.vlValorParcela IS NOT NULL)) ORDER BY P.dsDocumento"));
    q.executa({{"LANCTO", nrLancto}, {"PESSOA", cdPessoa}, {"STATUS", status}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

void confereParcelasPagas(const QSqlDatabase& db, const QString& nrLancto, int cdPessoa, const QString& status)
{
    const QStringList pagas = parcelasPagas(db, nrLancto, cdPessoa, status);
    if (!pagas.isEmpty())
        throw zv::Erro(QStringLiteral("O lançamento não pode ser alterado: as parcelas %1 já foram pagas. Estorne o pagamento antes.")
                           .arg(pagas.join(QStringLiteral(", "))));
}

} // namespace zv::recebimento
