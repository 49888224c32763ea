/*
 * Reads a year's sales and costs from the database and folds them into the totals that a
 * profitability screen shows. The query text and its bound parameters grow side by side in one
 * builder, so a condition and its value are added in the same step. The second function opens that
 * query, walks the rows once, and adds each row to the grand totals and to maps by month, group
 * and product. Only after the last row are the maps turned into ordered lists.
 */
#include "reports/sales/vendedores/ConsultaLucratividade.h"

#include "domain/documentos/CondicoesLeitura.h"

#include <QMap>
#include <algorithm>

namespace zv::relvendas {

ConsultaPreparada consultaLucratividade(const FiltroLucratividade& f)
{
    const QString venda = QStringLiteral("ROUND(CAST(SUM(I.vlUnitario * I.nrQtd) AS NUMERIC), 2)");
    // The recorded cost already covers the whole item line, so only the fallback is multiplied by
    // the quantity. An item of 3 units with no recorded cost and a final cost of 2.50 counts as
    // 7.50.
    const QString custo = QStringLiteral("ROUND(CAST(SUM(COALESCE(I.nrCustoVenda, I.nrQtd * P.nrCustofinal_v)) AS NUMERIC), 2)");
    ConsultaPreparada c(
        QStringLiteral("SELECT P.cdProduto, P.nmProduto, P.cdGrupo, G.nmGrupo, %1 AS vlVenda, %2 AS vlCustoVenda,"
                       " %1 - %2 AS vlLucro, zv_mes(L.dtEmissao) AS Mes"
                       " FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa"
                       " AND I.dsStatus = L.dsStatus"
                       " INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
                       " WHERE L.dsStatus IN ('F', 'E') AND L.dsCancelado IS NULL AND %3 AND zv_ano(L.dtEmissao) = :ANO")
            .arg(venda, custo, zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado)));
    c.param(QStringLiteral("ANO"), f.ano);
    // Month, group and product narrow the rows only when given.
    if (f.mes > 0)
        (c << QStringLiteral(" AND zv_mes(L.dtEmissao) = :MES")).param(QStringLiteral("MES"), f.mes);
    if (f.grupo > 0)
        (c << QStringLiteral(" AND P.cdGrupo = :GRUPO")).param(QStringLiteral("GRUPO"), f.grupo);
    if (f.produto > 0)
        (c << QStringLiteral(" AND P.cdProduto = :PRODUTO")).param(QStringLiteral("PRODUTO"), f.produto);
    c << QStringLiteral(" GROUP BY P.cdProduto, P.nmProduto, P.cdGrupo, G.nmGrupo, zv_mes(L.dtEmissao)"
                        " ORDER BY zv_mes(L.dtEmissao) NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto");
    return c;
}

Lucratividade lucratividade(const FiltroLucratividade& f)
{
    Lucratividade r;
    QMap<int, Lucratividade::Mes> meses;
    QMap<QString, zv::Currency> grupos, produtos;
    auto q = consultaLucratividade(f).abre();
    while (q->proxima()) {
        const zv::Currency venda = zv::Currency::deVariant(q->valor(QStringLiteral("vlVenda")));
        const zv::Currency custo = zv::Currency::deVariant(q->valor(QStringLiteral("vlCustoVenda")));
        const zv::Currency lucro = venda - custo;
        const int mes = q->valor(QStringLiteral("Mes")).toInt();
        // Indexing creates a zeroed entry the first time a month is seen, so later rows of that
        // month add to it.
        Lucratividade::Mes& m = meses[mes];
        m.mes = mes;
        m.vendas += venda;
        m.custo += custo;
        m.lucro += lucro;
        grupos[q->valor(QStringLiteral("nmGrupo")).toString()] += lucro;
        // The key carries no month, so a product sold in several months ends as one entry.
        produtos[q->valor(QStringLiteral("nmProduto")).toString()] += lucro;
        r.vendas += venda;
        r.custo += custo;
    }
    r.lucro = r.vendas - r.custo;
    r.meses = meses.values();
    const auto ordena = [](const QMap<QString, zv::Currency>& m) {
        QList<QPair<QString, zv::Currency>> l;
        for (auto it = m.begin(); it != m.end(); ++it)
            l << qMakePair(it.key(), it.value());
        // The map yields names in order and the stable sort keeps that order among equal profits:
        // A 10, B -5, C 10 becomes B, A, C.
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return l;
    };
    r.lucroPorGrupo = ordena(grupos);
    r.lucroPorProduto = ordena(produtos);
    return r;
}

} // namespace zv::relvendas
