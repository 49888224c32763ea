/*
 * Lists the requisitions of a period and deletes single products from them. Both functions work
 * straight on the Requisicao table and share no state, so a list read earlier can be out of date
 * when a row of it is deleted; the deletion reports that through its result.
 */
#include "stock/requisicao/Requisicoes.h"

#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"
#include "platform/db/Transacao.h"

namespace zv::estoque {

QList<LinhaRequisicao> requisicoes(const QSqlDatabase& db, const QDate& de, const QDate& ate, std::optional<int> cdVendedor)
{
    // No column of C is read: its join is there for the effect of leaving out rows without a
    // customer.
    QString sql = QStringLiteral("SELECT R.nrRequisicao AS Req, R.dtRequisicao AS Data, V.nmPessoa AS Vendedor, P.nmProduto AS Produto, "
                                 "R.dsempresa AS Empresa, P.cdProduto FROM Requisicao R INNER JOIN Pessoa V ON V.cdPessoa = R.cdVendedor "
                                 "INNER JOIN Pessoa C ON C.cdPessoa = R.cdCLiente INNER JOIN Produto P ON P.cdProduto = R.cdProduto WHERE 1 = 1");
    // The condition and its parameter depend on the same test and must be changed together.
    if (cdVendedor)
        sql += QStringLiteral(" AND R.cdVendedor = :CDVEND");
    // The end day counts whole: up to the start of the next day.
    sql += QStringLiteral(" AND R.dtRequisicao >= :DTE AND R.dtRequisicao < :DTE2 ORDER BY R.nrRequisicao, R.dtRequisicao NULLS FIRST, P.cdProduto");
    zv::db::Consulta q(db, sql);
    if (cdVendedor)
        q.param(QStringLiteral("CDVEND"), *cdVendedor);
    q.param(QStringLiteral("DTE"), de);
    // For an end day of 31 January the limit is 1 February, itself excluded.
    q.param(QStringLiteral("DTE2"), ate.addDays(1));
    q.executa();
    QList<LinhaRequisicao> r;
    while (q.proxima()) {
        LinhaRequisicao l;
        l.Req = q.valor(QStringLiteral("Req")).toInt();
        l.Data = zv::db::momentoDe(q.valor(QStringLiteral("Data")));
        l.Vendedor = q.valor(QStringLiteral("Vendedor")).toString();
        l.Produto = q.valor(QStringLiteral("Produto")).toString();
        l.Empresa = q.valor(QStringLiteral("Empresa")).toString();
        l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        r << l;
    }
    return r;
}

bool excluiItemRequisicao(const QSqlDatabase& db, int nrRequisicao, int cdProduto)
{
    zv::db::Transacao t(db);
    // The number of rows deleted decides the answer; finding none is no error, and the transaction
    // is still confirmed.
    const int excluidas = zv::db::executa(db, QStringLiteral("DELETE FROM Requisicao WHERE nrRequisicao = :NR AND cdProduto = :CD"),
                                          {{"NR", nrRequisicao}, {"CD", cdProduto}});
    t.confirma();
    return excluidas > 0;
}

} // namespace zv::estoque
