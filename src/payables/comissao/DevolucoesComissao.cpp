/*
 * Runs three grouped reads and returns each as a hash, so a report can look up its lines without a
 * query per line. A key with no row in the database is absent from the hash, and the caller has to
 * treat that as zero. The two return totals use different dates, statuses and amounts, so they
 * aren't meant to agree with each other.
 */
#include "payables/comissao/DevolucoesComissao.h"

#include "frame/store/ConsultaPreparada.h"
#include "platform/db/Consulta.h"

namespace zv::pagar {

QHash<int, zv::Currency> devolucoesPorVendedor(const QSqlDatabase& db, const QDate& inicio, const QDate& fim)
{
    // Null salespeople are filtered out because toInt() would turn them into key 0. GROUP BY gives
    // one row per key, so insert() overwrites nothing.
    zv::db::Consulta q(db, QStringLiteral(
                               "SELECT L.cdComissao, SUM(COALESCE(L.vlValor, 0) - COALESCE(L.vlDesconto, 0) + "
                               "COALESCE(L.vlAcrescimo, 0)) AS vlValor FROM Lancto L "
                               "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                               "WHERE L.dsStatus = 'G' AND L.dsCancelado IS NULL AND L.cdComissao IS NOT NULL "
                               "AND L.dtEmissao BETWEEN :DTE1 AND :DTE2 GROUP BY L.cdComissao"));
    q.executa({{"DTE1", inicio}, {"DTE2", fim}});
    QHash<int, zv::Currency> r;
    while (q.proxima())
        r.insert(q.valor(0).toInt(), zv::Currency::deVariant(q.valor(1)));
    return r;
}

QHash<int, double> comissoesPessoas(const QSqlDatabase& db, const QList<int>& pessoas)
{
    QHash<int, double> r;
    // An empty list would produce IN (), which is not valid SQL.
    if (pessoas.isEmpty())
        return r;
    QList<QVariant> codigos;
    for (int p : pessoas)
        codigos << p;
    ConsultaPreparada c;
    const QString lista = c.lista(QStringLiteral("pessoa"), codigos);
    c << QStringLiteral("SELECT W.cdPessoa, COALESCE(W.vlComissao, 0) AS comissao FROM Pessoa W WHERE W.cdPessoa IN (%1)").arg(lista);
    auto q = c.cria(db);
    q->executa();
    while (q->proxima())
        r.insert(q->valor(0).toInt(), q->valor(1).toDouble());
    return r;
}

QHash<QPair<int, int>, zv::Currency> devolucoesPorVendedorGrupo(const QSqlDatabase& db, const QDate& inicio,
                                                                const QDate& fim)
{
    // Values come from the items, so the launch's own discount and surcharge don't enter.
    zv::db::Consulta q(db, QStringLiteral(
                               "SELECT L.cdComissao, PR.cdGrupo, SUM(I.vlUnitario * I.nrQtd) AS Valor FROM Lancto L "
                               "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa "
                               "AND I.dsStatus = L.dsStatus "
                               "INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                               "WHERE L.dsStatus IN ('G', 'Q') AND I.dsCancelado IS NULL AND PR.cdPessoa_1 IS NOT NULL "
                               "AND L.Dt_Efefiva_E_S BETWEEN :DtInicial AND :DtFinal AND L.AIDF = '0.00' "
                               "GROUP BY L.cdComissao, PR.cdGrupo"));
    q.executa({{"DtInicial", inicio}, {"DtFinal", fim}});
    // Rounding follows the sum: three items of 0.114 make 0.342 and are kept as 0.34, not 0.33.
    QHash<QPair<int, int>, zv::Currency> r;
    while (q.proxima())
        r.insert({q.valor(0).toInt(), q.valor(1).toInt()}, zv::Currency::arredondaCasas(q.valor(2).toDouble(), 2));
    return r;
}

} // namespace zv::pagar
