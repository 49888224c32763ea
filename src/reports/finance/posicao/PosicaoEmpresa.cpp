/*
 * Computes each figure with one or two aggregate queries whose single value comes back through
 * somaPosicao, rounded to the cent. Nothing is kept between calls: the connection and any period
 * arrive as arguments, so the figures can be asked for in any order. Balances are a credit sum
 * less a debit sum, the direction being a bound 'C' or 'D'.
 */
#include "reports/finance/posicao/PosicaoEmpresa.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

namespace zv::relfinanceiro {

namespace {

// A SUM over no matching rows still yields one row, holding NULL, which goes through deVariant;
// the plain Currency() serves a result with no row at all.
zv::Currency somaPosicao(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p)
{
    zv::db::Consulta q(db, sql);
    q.executa(p);
    return q.proxima() ? zv::Currency::deVariant(q.valor(0)).arredondaFormatado(2) : zv::Currency();
}

} // namespace

zv::Currency chequesACompensar(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool recebidos)
{
    return somaPosicao(db,
                QStringLiteral("SELECT SUM(vlCheque) AS Valor FROM Cheque WHERE dsStatus IN ('A') AND dsDeb_Cred = :DC "
                               "AND dtBomPara BETWEEN :DT1 AND :DT2"),
                {{"DC", recebidos ? QStringLiteral("C") : QStringLiteral("D")}, {"DT1", de}, {"DT2", ate}});
}

zv::Currency saldoCaixa(const QSqlDatabase& db, const QDate& de, const QDate& ate, const QString& flag)
{
    const QString sql = QStringLiteral("SELECT SUM(vlValor) AS Valor FROM MovCaixa WHERE dsFlag = :FLAG AND dsTipo = :TIPO "
                                       "AND dtData BETWEEN :DT1 AND :DT2");
    // Each side is rounded before the subtraction: credits of 10.00 less debits of 12.50 give
    // -2.50.
    return somaPosicao(db, sql, {{"FLAG", flag}, {"TIPO", QStringLiteral("C")}, {"DT1", de}, {"DT2", ate}})
         - somaPosicao(db, sql, {{"FLAG", flag}, {"TIPO", QStringLiteral("D")}, {"DT1", de}, {"DT2", ate}});
}

zv::Currency contasEmAberto(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool receber, bool vencidas)
{
    // The join matches launch, person and status together; with fewer columns an installment could
    // pair with another launch and be summed twice.
    QString sql = QStringLiteral("SELECT SUM(%1) AS Valor FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento "
                                 "AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo "
                                 "WHERE P.dtVencimento BETWEEN :DT1 AND :DT2 AND P.dtPagamento IS NULL AND T.dsStatus = :TIPO "
                                 "AND P.dsStatus NOT IN ('Y','Q')")
                      .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")));
    // Due before the server's current moment: a whole due date counts from its own day on.
    const QString tipo = receber ? QStringLiteral("C") : QStringLiteral("D");
    if (!vencidas)
        return somaPosicao(db, sql, {{"DT1", de}, {"DT2", ate}, {"TIPO", tipo}});
    // This limit can only narrow the period: installments due after today drop out, and with `ate`
    // in the past it changes nothing.
    sql += QStringLiteral(" AND P.dtVencimento <= :HOJE");
    return somaPosicao(db, sql, {{"DT1", de}, {"DT2", ate}, {"TIPO", tipo}, {"HOJE", zv::db::Relogio::agoraServidor(db).date()}});
}

zv::Currency saldoBancario(const QSqlDatabase& db)
{
    const QString sql = QStringLiteral("SELECT SUM(vlValor) AS valor FROM MovConta V WHERE V.dstipo = :TIPO");
    return somaPosicao(db, sql, {{"TIPO", QStringLiteral("C")}}) - somaPosicao(db, sql, {{"TIPO", QStringLiteral("D")}});
}

zv::Currency valorEstoque(const QSqlDatabase& db, bool venda)
{
    // Quantities of zero or less are filtered out, so a negative stock does not lower the total.
    return somaPosicao(db,
                venda ? QStringLiteral("SELECT SUM(nrQtdReal * vlPreco) AS Valor FROM Produto WHERE nrQtdReal > 0")
                      : QStringLiteral("SELECT SUM(nrQtdReal * vlCompra) AS Valor FROM Produto WHERE nrQtdReal > 0"),
                {});
}

} // namespace zv::relfinanceiro
