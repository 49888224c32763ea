/*
 * Reads the sold items of the launches a filter selects, with what was delivered of each, for the
 * delivered items report and for the summary of one launch. The report's SQL text is put together
 * from the filter, run once and read into lines. A second pass splits each product's delivered sum
 * over its lines, and a last one drops the finished lines when asked. That order matters, because
 * the split relies on the query's sorting and the dropping relies on the split.
 */
#include "aftersale/entregas/ItensEntregues.h"

#include <algorithm>

#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"

namespace zv::posvenda {

// Items of the same product and place within a launch come back as one line with their quantities
// added. The delivered sum is grouped in its own subquery before the join, so several matching
// items don't multiply it.
QList<TItemEntregue> TItensEntregues::lista(const QSqlDatabase& db, const TFiltroItensEntregues& f)
{
    using F = TFiltroItensEntregues;
    const bool lista = f.origem == F::Origem::Lista;
    // The delivered sums per launch and product, taken by the launch's whole key: another
    // customer's launch of the same number never adds to them.
    QString sql = QStringLiteral(
        "SELECT V.nmPessoa, L.dtEmissao, L.dtDataHora, L.dsLancamento, L.cdPessoa, L.dsStatus, P.nmPessoa, T.cdProduto, "
        "R.nmProduto, T.ID_Entrega, MAX(LE.descricao), SUM(T.nrQtd), X.Entregue "
        "FROM Lancto L JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "JOIN IteLcto T ON T.dsLancamento = L.dsLancamento AND T.cdPessoa = L.cdPessoa AND T.dsStatus = L.dsStatus "
        "JOIN Produto R ON R.cdProduto = T.cdProduto "
        "LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao "
        "LEFT JOIN (SELECT DsLancamento, CdPessoa, DsStatus, CdProduto, SUM(COALESCE(NrQtd, 0)) AS Entregue FROM Item_Entrega "
        "GROUP BY DsLancamento, CdPessoa, DsStatus, CdProduto) X ON X.DsLancamento = T.dsLancamento "
        "AND X.CdPessoa = T.cdPessoa AND X.DsStatus = T.dsStatus AND X.CdProduto = T.cdProduto "
        "LEFT JOIN LocalEntrega LE ON CAST(LE.id AS VARCHAR(10)) = T.ID_Entrega "
        "WHERE L.dtEmissao BETWEEN :DE AND :ATE AND ");
    // The list page takes the same kinds of launch as TDAOEntrega::lancamentos is described to
    // list, so the report agrees with the screen. The print page looks only at the kind and puts X
    // with the invoices.
    if (lista)
        sql += f.pedidos ? QStringLiteral("L.dsStatus = 'F' AND COALESCE(L.dsCancelado, '') IN ('', 'G', 'D')")
                         : QStringLiteral("L.dsStatus = 'E' AND COALESCE(L.dsCancelado, '') = '' AND L.dsModelo IN ('55', '65')");
    else
        sql += f.pedidos ? QStringLiteral("L.dsStatus = 'F'") : QStringLiteral("L.dsStatus IN ('E', 'X')");
    const bool porLocal = lista && f.local > 0;
    // The place first selects whole launches: one with items at places 1 and 2 is listed with both
    // when 1 is chosen. Only somenteDoLocal, tested below, narrows it to the items of place 1.
    if (porLocal)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM IteLcto IT WHERE IT.dsLancamento = L.dsLancamento "
                              "AND IT.cdPessoa = L.cdPessoa AND IT.dsStatus = L.dsStatus AND IT.ID_Entrega = :ENTREGA)");
    if (!f.lancamento.trimmed().isEmpty())
        sql += QStringLiteral(" AND L.dsLancamento = :LANCTO");
    if (f.cliente > 0)
        sql += QStringLiteral(" AND L.cdPessoa = :PESSOA");
    if (lista) {
        // Compared with 0 and not "above 0", so that -1 also becomes a condition and gives an
        // empty report, where skipping it would list every product.
        if (f.produto != 0)
            sql += QStringLiteral(" AND T.cdProduto = :CODIGO");
        if (porLocal && f.somenteDoLocal)
            sql += QStringLiteral(" AND T.ID_Entrega = :LOCAL");
        // The state comes from the launch's own flag, not from the quantities, and a null or blank
        // flag counts as still to be delivered.
        if (f.situacao == F::Situacao::Faltando)
            sql += QStringLiteral(" AND COALESCE(L.cdImpresso, 'N') IN ('N', '')");
        else if (f.situacao == F::Situacao::Entregues)
            sql += QStringLiteral(" AND L.cdImpresso = 'S'");
    } else if (f.opcao == F::Opcao::ComEntregas) {
        sql += QStringLiteral(" AND X.Entregue > 0");
    } else if (f.opcao == F::Opcao::SemEntregas) {
        // Null quantities are summed as 0, so a null sum can only mean that the product has no
        // delivery row in that launch. The test works per product: one launch may show some of its
        // products and not others.
        sql += QStringLiteral(" AND X.Entregue IS NULL");
    }
    // The sorting keeps the lines of one launch and product next to each other, which the sharing
    // loop below needs to find its runs. Within a run the items without a place come first and so
    // are served first.
    sql += QStringLiteral(" GROUP BY V.nmPessoa, L.dtEmissao, L.dtDataHora, L.dsLancamento, L.cdPessoa, L.dsStatus, P.nmPessoa, "
                          "T.cdProduto, R.nmProduto, T.ID_Entrega, X.Entregue "
                          "ORDER BY L.dsLancamento, L.cdPessoa, L.dsStatus, T.cdProduto NULLS FIRST, T.ID_Entrega NULLS FIRST");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    // Each value is bound under the same test that added its placeholder above, so a change to one
    // test must be made to the other. The place is bound as text because ID_Entrega is compared as
    // text.
    if (porLocal) {
        q.param(QStringLiteral("ENTREGA"), QString::number(f.local));
        if (f.somenteDoLocal)
            q.param(QStringLiteral("LOCAL"), QString::number(f.local));
    }
    if (!f.lancamento.trimmed().isEmpty())
        q.param(QStringLiteral("LANCTO"), f.lancamento.trimmed());
    if (f.cliente > 0)
        q.param(QStringLiteral("PESSOA"), f.cliente);
    if (lista && f.produto != 0)
        q.param(QStringLiteral("CODIGO"), f.produto);
    q.executa();
    QList<TItemEntregue> todos;
    while (q.proxima()) {
        TItemEntregue i;
        i.vendedor = q.valor(0).toString();
        i.emissao = zv::db::momentoDe(q.valor(1)).date();
        i.hora = zv::db::momentoDe(q.valor(2)).time().toString(QStringLiteral("hh:mm"));
        i.chave = {q.valor(3).toString(), q.valor(4).toInt(), q.valor(5).toString()};
        i.nmPessoa = q.valor(6).toString();
        i.cdProduto = q.valor(7).toInt();
        i.nmProduto = q.valor(8).toString();
        // A null, blank or non-numeric place turns into 0, the value for an item with no place.
        i.idEntrega = q.valor(9).toString().trimmed().toInt();
        i.local = q.valor(10).toString();
        i.vendido = q.valor(11).toDouble();
        if (!q.valor(12).isNull())
            i.entregue = q.valor(12).toDouble();
        todos.append(i);
    }
    // Deliveries name no place: what was delivered of a product is shared out over its places'
    // lines in order, each up to what it sold (the last takes any excess), never the whole sum
    // on every line.
    for (qsizetype de = 0; de < todos.size();) {
        // A run is the stretch from de up to, but not including, ate with the same launch key and
        // product.
        qsizetype ate = de + 1;
        while (ate < todos.size() && todos[ate].chave == todos[de].chave && todos[ate].cdProduto == todos[de].cdProduto)
            ++ate;
        // Every line of a run carries the same sum, so the first one speaks for all. Without a sum
        // the lines stay empty, which keeps "no delivery row" apart from "delivered 0".
        if (todos[de].entregue) {
            double resta = *todos[de].entregue;
            for (qsizetype k = de; k < ate; ++k) {
                // With 5 and 3 sold at two places, 6 delivered become 5 and 1, and 10 become 5 and
                // 5. A negative sum shows as 0 on each line.
                const double parte = k + 1 == ate ? resta : std::min(resta, todos[k].vendido);
                todos[k].entregue = std::max(parte, 0.0);
                resta -= *todos[k].entregue;
            }
        }
        de = ate;
    }
    QList<TItemEntregue> r;
    // Lines are dropped only now because the test needs each line's own share: of the 5 and 1
    // above, the 5 of 5 goes and the 1 of 3 stays.
    for (const TItemEntregue& i : todos) {
        // Delivered in full when the quantities match as they are shown (configured decimals).
        if (lista && f.ocultaEntregues && zv::casas::comparaQtd(i.entregue.value_or(0), i.vendido) >= 0)
            continue;
        r.append(i);
    }
    return r;
}

QList<TItemEntrega> TItensEntregues::extrato(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    QList<TItemEntrega> r = TDAOEntrega::itens(db, chave);
    // The items arrive in product code order, and the stable sort keeps that order among products
    // with equal sold quantities.
    std::stable_sort(r.begin(), r.end(), [](const TItemEntrega& a, const TItemEntrega& b) { return a.vendido < b.vendido; });
    return r;
}

} // namespace zv::posvenda
