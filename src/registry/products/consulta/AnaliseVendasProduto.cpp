/*
 * Reads the sales analysis of one product in one year from the sale headers and their item rows.
 * Both analysis queries are built around the same FROM and WHERE text, so the chart and the grid
 * rest on the same set of sales; a change to that text moves both. Its three parameters must be
 * bound by each query that uses it.
 */
#include "products/consulta/AnaliseVendasProduto.h"

#include "platform/db/Consulta.h"

#include <cmath>

namespace zv::cadprodutos {

namespace {

// The sales of the product in the year: status "E" or "X", a positive value, issued from 1 January
// to 31 December.
const QString VendasDoProduto = QStringLiteral(
    "FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus "
    "AND I.cdPessoa = L.cdPessoa "
    "WHERE L.dsStatus IN ('E', 'X') AND I.cdProduto = :CDPRODUTO AND L.vlValor > 0 "
    "AND L.dtEmissao BETWEEN :DT_INI AND :DT_FIN ");

} // namespace

QList<VendasMes> VendasPorMes(const QSqlDatabase& db, int cdProduto, int ano)
{
    // The join repeats a sale for each of its rows with the product, so DISTINCT counts a sale
    // with two such rows once. Column 0 is the product code; the loop reads only month and count.
    zv::db::Consulta q(db, QStringLiteral("SELECT I.cdProduto, zv_mes(L.dtEmissao) AS MES, "
                                          "COUNT(DISTINCT L.dsLancamento) AS Vezes ")
                               + VendasDoProduto
                               + QStringLiteral("GROUP BY I.cdProduto, zv_mes(L.dtEmissao) ORDER BY MES NULLS FIRST"));
    q.executa({{"CDPRODUTO", cdProduto}, {"DT_INI", QDate(ano, 1, 1)}, {"DT_FIN", QDate(ano, 12, 31)}});
    QList<VendasMes> r;
    while (q.proxima())
        r.append({q.valor(1).toInt(), q.valor(2).toInt()});
    return r;
}

QList<VendidoJunto> VendidosJuntos(const QSqlDatabase& db, int cdProduto, int ano)
{
    // Vendas lists each sale of the product once. The outer query walks the item rows of those
    // sales, and the LEFT JOIN keeps a code that has no product row, with an empty name. Equal
    // counts are ordered by code, which settles who stays within the 20.
    zv::db::Consulta q(db, QStringLiteral("WITH Vendas AS (SELECT DISTINCT L.dsLancamento ")
                               + VendasDoProduto
                               + QStringLiteral(") "
                                                "SELECT I.cdProduto, P.nmProduto, COUNT(*) AS NRVEZES_COMPRADOS_JUNTOS, "
                                                "(SELECT COUNT(*) FROM Vendas) AS NRVEZES_PRIMARIO "
                                                "FROM IteLcto I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
                                                "WHERE I.dsStatus IN ('E', 'X') "
                                                "AND I.dsLancamento IN (SELECT dsLancamento FROM Vendas) "
                                                "AND I.cdProduto <> :CDPRODUTO2 "
                                                "GROUP BY I.cdProduto, P.nmProduto "
                                                "ORDER BY COUNT(*) DESC, I.cdProduto NULLS FIRST LIMIT 20"));
    q.executa({{"CDPRODUTO", cdProduto},
               {"DT_INI", QDate(ano, 1, 1)},
               {"DT_FIN", QDate(ano, 12, 31)},
               {"CDPRODUTO2", cdProduto}});
    QList<VendidoJunto> r;
    while (q.proxima()) {
        VendidoJunto v;
        v.cdProduto = q.valor(0).toInt();
        v.nmProduto = q.valor(1).toString();
        v.juntos = q.valor(2).toInt();
        v.primario = q.valor(3).toInt();
        // Rounds to two decimals: 1 row over 3 sales gives 3333.33, rounded to 3333, so 33.33. As
        // rows are counted, 3 rows over 2 sales give 150.
        v.frequencia = v.primario > 0 ? std::round(v.juntos * 10000.0 / v.primario) / 100.0 : 0;
        r.append(v);
    }
    return r;
}

QString NomeProduto(const QSqlDatabase& db, int cdProduto)
{
    // With no matching product the value is null and its text empty, which the screen takes as an
    // invalid code.
    return zv::db::escalar(db, QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :CODIGO"), {{"CODIGO", cdProduto}})
        .toString();
}

} // namespace zv::cadprodutos
