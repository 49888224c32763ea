/*
 * Ranks the sales of a period by salesman, manufacturer, product group, product, customer or
 * customer type, with one SQL statement per kind. maisVendidos asks sqlDe for the text, binds the
 * dates and reads the rows by position, so each branch of sqlDe must give the same four columns in
 * the same order: description, gross sales, returns and code. The returns come from a subquery
 * inside each row, with date placeholders of its own, and are not taken off the sales.
 */
#include "reports/finance/comparativos/ComparativoMaisVendidos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"

namespace zv::relfinanceiro {

namespace {

// Start of the FROM part of each query: L is the launch, and the shared join must supply the item
// lines as I, the alias that the sums and filters use.
const QString Itens = QStringLiteral(" FROM Lancto L ") + SqlLoja::ItensDoLancamento;
// The return items of the period, tied to the row by `liga`.
QString devolucaoItens(const QString& liga)
{
    // The aliases La, I2 and P2 keep the subquery apart from the outer query, so that `liga` can
    // compare the two sides. Without returns SUM gives NULL, which COALESCE turns into 0; two
    // units at 10,00 and one at 5,00 give 25,00.
    return QStringLiteral(
               "(SELECT COALESCE(SUM(I2.vlUnitario * I2.nrQtd), 0) FROM Lancto La INNER JOIN IteLcto I2 ON La.dsStatus = I2.dsStatus"
               " AND La.cdPessoa = I2.cdPessoa AND La.dsLancamento = I2.dsLancamento INNER JOIN Produto P2 ON P2.cdProduto = I2.cdProduto"
               " WHERE La.dsStatus = 'G' AND La.dtEmissao BETWEEN :DTE3 AND :DTE4 AND La.dsCancelado IS NULL AND %1)")
        .arg(liga);
}
// The NULL tests are needed because in SQL NULL <> 'S' is not true, so a line without a mark would
// drop out.
const QString ItensVivos = QStringLiteral(
    " AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S') AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G')");

QString sqlDe(AgrupaVendas a)
{
    const QString periodo = QStringLiteral(" WHERE ") + zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND L.dtEmissao BETWEEN :DTE1 AND :DTE2");
    const QString soma = QStringLiteral("SUM(I.nrQtd * I.vlUnitario)");
    QString s;
    switch (a) {
    case AgrupaVendas::Vendedor:
        // arg fills the first literal alone, before the joins are appended. L.cdComissao is in the
        // GROUP BY because the returns subquery refers to it.
        s = QStringLiteral("SELECT P.nmPessoa AS Descricao, %1 AS Valor, %2 AS devolucao, P.cdPessoa AS Codigo").arg(soma, devolucaoItens(QStringLiteral("La.cdComissao = L.cdComissao")))
            + Itens
            + QStringLiteral(" INNER JOIN Pessoa P ON L.cdComissao = P.cdPessoa INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto"
                             " INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo")
            + periodo + ItensVivos + QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I"))
            + QStringLiteral(" GROUP BY P.cdPessoa, P.nmPessoa, L.cdComissao");
        break;
    case AgrupaVendas::Fabricante:
        // The left join keeps products that have no manufacturer, under an empty name and code 0.
        // ItensVivos is not used here: the condition on the launch also takes those marked 'D'
        // with nrParcelas = 1.
        s = QStringLiteral("SELECT COALESCE(C.nmPessoa, '') AS Descricao, COALESCE(%1, 0) AS Valor, %2 AS devolucao, COALESCE(P.cdPessoa_1, 0) AS Codigo")
                .arg(soma, devolucaoItens(QStringLiteral("P2.cdPessoa_1 = P.cdPessoa_1")))
            + Itens
            + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto LEFT JOIN Pessoa C ON C.cdPessoa = P.cdPessoa_1")
            + periodo
            + QStringLiteral(" AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G' OR (L.dsCancelado = 'D' AND L.nrParcelas = 1))"
                             " GROUP BY C.nmPessoa, P.cdPessoa_1");
        break;
    case AgrupaVendas::Grupo:
        // Grouping by the code as well as the name keeps two groups of the same name in separate
        // rows.
        s = QStringLiteral("SELECT G.nmGrupo AS Descricao, %1 AS Valor, %2 AS devolucao, G.cdGrupo AS Codigo").arg(soma, devolucaoItens(QStringLiteral("P2.cdGrupo = G.cdGrupo")))
            + Itens
            + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo") + periodo
            + ItensVivos + QStringLiteral(" GROUP BY G.nmGrupo, G.cdGrupo");
        break;
    case AgrupaVendas::Produto:
        s = QStringLiteral("SELECT P.nmProduto AS Descricao, %1 AS Valor, %2 AS devolucao, P.cdProduto AS Codigo")
                .arg(soma, devolucaoItens(QStringLiteral("P2.cdProduto = P.cdProduto")))
            + Itens + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto") + periodo + ItensVivos
            + QStringLiteral(" GROUP BY P.nmProduto, P.cdProduto");
        break;
    case AgrupaVendas::Clientes:
        // The returns are tied by the customer of the return launch, not by its items, so they
        // count whatever the product.
        s = QStringLiteral("SELECT P.nmPessoa AS Descricao, %1 AS Valor, %2 AS devolucao, L.cdPessoa AS Codigo").arg(soma, devolucaoItens(QStringLiteral("La.cdPessoa = L.cdPessoa")))
            + Itens + QStringLiteral(" INNER JOIN Pessoa P ON L.cdPessoa = P.cdPessoa") + periodo + ItensVivos
            + QStringLiteral(" GROUP BY P.nmPessoa, L.cdPessoa");
        break;
    // La.vlValor belongs to the launch, so its items are not joined: a return of 100,00 with three
    // lines would otherwise count as 300,00. The placeholders keep the names :DTE3 and :DTE4, so
    // one binding serves each kind.
    case AgrupaVendas::TipoCliente:
        // The returns of the customers of the type, valued at the return launch's total.
        s = QStringLiteral("SELECT T.nmTipo AS Descricao, %1 AS Valor,"
                           " (SELECT COALESCE(SUM(La.vlValor), 0) FROM Lancto La INNER JOIN Cliente C2 ON C2.cdPessoa = La.cdPessoa"
                           " INNER JOIN TpCliente Tp ON Tp.cdCodigo = C2.cdCodigo WHERE La.dsStatus = 'G'"
                           " AND La.dtEmissao BETWEEN :DTE3 AND :DTE4 AND La.dsCancelado IS NULL AND Tp.cdCodigo = C.cdCodigo) AS devolucao,"
                           " C.cdCodigo AS Codigo")
                .arg(soma)
            + Itens + QStringLiteral(" INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa INNER JOIN TpCliente T ON T.cdCodigo = C.cdCodigo")
            + periodo + ItensVivos + QStringLiteral(" GROUP BY T.nmTipo, C.cdCodigo");
        break;
    }
    // Over the rows as a derived table: the name's key orders ties, then the code, so the twenty
    // listed are the same on both engines.
    return QStringLiteral("SELECT * FROM (") + s + QStringLiteral(") X ORDER BY X.Valor DESC NULLS LAST, zv_ordem(X.Descricao), X.Codigo LIMIT 20");
}

} // namespace

QList<LinhaMaisVendidos> maisVendidos(const QSqlDatabase& db, AgrupaVendas agrupa, const QDate& de, const QDate& ate)
{
    zv::db::Consulta q(db, sqlDe(agrupa));
    // The returns take the same period as the sales; the dates are bound twice because the
    // subquery has its own placeholder names.
    q.executa({{"DTE1", de}, {"DTE2", ate}, {"DTE3", de}, {"DTE4", ate}});
    QList<LinhaMaisVendidos> r;
    // The fourth column, the code, serves only the ordering and is not read.
    while (q.proxima())
        r.append({q.valor(0).toString(), zv::Currency::deVariant(q.valor(1)), zv::Currency::deVariant(q.valor(2))});
    return r;
}

} // namespace zv::relfinanceiro
