/*
 * Builds the SQL behind the detail and the totals of the ICMS credit reversal, and turns a rate
 * into the factor both use. selecao writes the shared inner query, which pairs each sale item with
 * one purchase of its product, and binds the groups, dates and factor. The detail query groups
 * those items by document; the totals query wraps the same grouping in an outer sum. Nothing is
 * executed here: callers receive a prepared statement with its parameters.
 */
#include "fiscal/relatorios/EstornoIcms.h"

#include "platform/core/Erro.h"

namespace zv::fiscal {

namespace {

// The selected sale items with their purchase basis: the latest purchase item of each product
// whose effective date is not after the end date (one row per product).
ConsultaPreparada selecao(const QString& colunas, const QList<int>& grupos, zv::Currency fator, const QDate& inicio,
                          const QDate& fim)
{
    // Stops before any SQL is built, because IN needs at least one value in standard SQL.
    if (grupos.isEmpty())
        throw zv::Erro(QStringLiteral("Selecione ao menos um grupo."));
    // E ranks each product's purchases by effective date, then document, then item, and keeps
    // number 1; being an inner join, it drops products with no such purchase. A missing purchase
    // price falls back to the product's own, and a missing rate counts as 0. For 10 units at 5.00
    // and a rate of 12, VALOR is 50.00 and CREDITO 6.00; a factor of 0.18 then reverses 1.08. The
    // column list put in for %1 has to use :fator, since that parameter is bound for every caller.
    ConsultaPreparada c(QStringLiteral(
        "SELECT %1\n"
        "FROM (SELECT I.dsCFOP AS CFOP, I.dsCST AS CST_ICMS, P.cdProduto AS Codigo_Produto, P.nmProduto AS Descricao,\n"
        "        L.dsLancamento AS Nota, P.dsMercosul AS NCM, P.dsUnidade AS UNIDADE, I.nrQtd AS Quantidade,\n"
        "        COALESCE(E.vlCompra, P.vlCompra) AS Preco_custo, E.nrAliquotaIcms AS Aliquota, P.nrIcms,\n"
        "        L.dtEmissao,\n"
        "        ROUND(CAST(I.nrQtd * COALESCE(E.vlCompra, P.vlCompra) AS NUMERIC), 2) AS VALOR,\n"
        "        ROUND(CAST(I.nrQtd * COALESCE(E.vlCompra, P.vlCompra) * COALESCE(E.nrAliquotaIcms, 0) / 100 AS NUMERIC), 2)"
        " AS CREDITO\n"
        "      FROM IteLcto I\n"
        "      INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa\n"
        "      INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "      INNER JOIN (SELECT B.cdProduto, B.vlCompra, B.nrAliquotaIcms\n"
        "                  FROM (SELECT IC.cdProduto, IC.vlUnitario AS vlCompra, IC.nrAliquotaIcms,\n"
        "                          ROW_NUMBER() OVER (PARTITION BY IC.cdProduto\n"
        "                            ORDER BY LC.Dt_Efefiva_E_S DESC NULLS LAST, LC.dsLancamento DESC, IC.cdIteLcto DESC NULLS LAST) AS ordem\n"
        "                        FROM Lancto LC\n"
        "                        INNER JOIN IteLcto IC ON IC.dsLancamento = LC.dsLancamento AND IC.dsStatus = LC.dsStatus\n"
        "                          AND IC.cdPessoa = LC.cdPessoa\n"
        "                        WHERE LC.dsStatus = 'C' AND LC.Dt_Efefiva_E_S < :dtFinal2) B\n"
        "                  WHERE B.ordem = 1) E ON E.cdProduto = P.cdProduto\n"
        "      WHERE L.dtEmissao >= :dtInicial AND L.dtEmissao < :dtFinal\n"
        "        AND I.dsCancelado IS NULL AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')\n"
        "        AND I.dsStatus IN ('E', 'X')\n"
        "        AND SUBSTR(I.dsCST, 2, 2) IN ('20', '40', '41')")
                            .arg(colunas));
    QList<QVariant> lista;
    for (int g : grupos)
        lista << g;
    // Closes the bracket opened after FROM and names the inner query X, the prefix that the
    // callers' columns and GROUP BY rely on.
    c << QStringLiteral("        AND P.cdGrupo IN (%1)) X").arg(c.lista(QStringLiteral("grupo"), lista));
    // Both bounds inclusive, whatever time of day a stored date carries.
    c.param(QStringLiteral("fator"), fator.paraDouble())
        .param(QStringLiteral("dtInicial"), inicio)
        .param(QStringLiteral("dtFinal"), fim.addDays(1))
        .param(QStringLiteral("dtFinal2"), fim.addDays(1));
    return c;
}

} // namespace

// Only parses the text; the limit and the rounding are left to the overload for numbers. Text that
// cannot be read as a number gives no factor instead of an exception.
std::optional<zv::Currency> fatorEstorno(const QString& aliquota)
{
    zv::Currency taxa;
    try {
        taxa = zv::Currency::deTexto(aliquota.trimmed());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return fatorEstorno(taxa.paraDouble());
}

std::optional<zv::Currency> fatorEstorno(double aliquota)
{
    // Zero and negative rates give no factor. A rate of 17.5 becomes 0.1750.
    if (aliquota <= 0)
        return std::nullopt;
    return zv::Currency::paraQuatroCasas(aliquota / 100);
}

ConsultaPreparada consultaEstornoDetalhado(const QList<int>& grupos, zv::Currency fator, const QDate& inicio, const QDate& fim)
{
    // The factor is applied to the summed credit and rounded once. Two lines with a credit of 0.03
    // each, at 0.18, give 0.06 × 0.18 = 0.0108, so 0.01; rounded one by one they would give 0.02.
    ConsultaPreparada c = selecao(QStringLiteral(
        "X.Codigo_Produto, X.Descricao, X.CST_ICMS, X.CFOP, X.Nota, X.Aliquota, X.NCM, X.UNIDADE, SUM(X.Quantidade) AS Quantidade,\n"
        "  X.Preco_custo, X.dtEmissao, SUM(X.VALOR) AS TOTAL, SUM(X.CREDITO) AS BCICMS, "
        "ROUND(CAST(SUM(X.CREDITO * :fator) AS NUMERIC), 2) AS ESTORNO"),
                                  grupos, fator, inicio, fim);
    // The item lines of one product in one document (a product scanned twice) make one line whose
    // quantity is the one its reversal is computed on.
    c << QStringLiteral(
        "GROUP BY X.CFOP, X.CST_ICMS, X.Codigo_Produto, X.Descricao, X.Nota, X.NCM, X.UNIDADE, X.Preco_custo,\n"
        "  X.Aliquota, X.nrIcms, X.dtEmissao\n"
        "ORDER BY X.Codigo_Produto, X.dtEmissao NULLS FIRST, X.Nota");
    return c;
}

ConsultaPreparada consultaEstornoTotalizado(const QList<int>& grupos, zv::Currency fator, const QDate& inicio, const QDate& fim)
{
    // Each product's reversal is the sum of its detailed lines as they print, to the cent: the two
    // prints of one run agree.
    ConsultaPreparada d = selecao(QStringLiteral(
        "X.Codigo_Produto, X.Descricao, SUM(X.Quantidade) AS Quantidade, ROUND(CAST(SUM(X.CREDITO * :fator) AS NUMERIC), 2) AS ESTORNO"),
                                  grupos, fator, inicio, fim);
    // This must stay the same grouping as in the detail query, or the rounding falls on other sums
    // and the two prints differ by cents.
    d << QStringLiteral(
        "GROUP BY X.CFOP, X.CST_ICMS, X.Codigo_Produto, X.Descricao, X.Nota, X.NCM, X.UNIDADE, X.Preco_custo,\n"
        "  X.Aliquota, X.nrIcms, X.dtEmissao");
    // The outer query adds amounts that are already rounded. Two documents of 1.004 print as 1.00
    // each and total 2.00, where rounding their sum of 2.008 would show 2.01.
    ConsultaPreparada c(QStringLiteral("SELECT D.Codigo_Produto, D.Descricao, SUM(D.Quantidade) AS Quantidade, SUM(D.ESTORNO) AS ESTORNO\n"
                                       "FROM (") + d.sql() + QStringLiteral(") D\nGROUP BY D.Codigo_Produto, D.Descricao\nORDER BY D.Codigo_Produto"));
    // Only the SQL text of d went into c, so its values have to be carried over under the same
    // names.
    for (const auto& [nome, valor] : d.parametros())
        c.param(nome, valor);
    return c;
}

} // namespace zv::fiscal
