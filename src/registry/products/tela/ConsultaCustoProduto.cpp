/*
 * Read-only lookups for a product's cost and price data: the last differing purchase and retail
 * prices, competitors' prices, the stored margin and a supplier with its address. Each function
 * runs one parameterised query on the caller's connection and keeps no state. The two price
 * history lookups differ only in their SQL and share one helper that binds the parameters and
 * reads the row. When no row is found the result is an empty optional, list or QVariant.
 */
#include "products/tela/ConsultaCustoProduto.h"

#include "platform/db/Consulta.h"

namespace zv::cadprodutos {

namespace {

// The query must name :CODIGO and :VALOR and select the price first and the date second; further
// columns are ignored.
std::optional<PrecoAnterior> precoAnterior(zv::db::Consulta& q, int produto, double atual)
{
    q.param(QStringLiteral("CODIGO"), produto);
    q.param(QStringLiteral("VALOR"), atual);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return PrecoAnterior{q.valor(0).toDouble(), q.valor(1)};
}

} // namespace

std::optional<PrecoAnterior> ultimaCompraComOutroValor(const QSqlDatabase& db, int produto, double atual)
{
    // Stored prices are rounded to three decimals before the comparison, so 10.0004 counts as
    // equal to 10 and is skipped. Undated entries sort last and are returned only when no dated
    // one qualifies.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.vlUnitario, L.Dt_Efefiva_E_S, SUM(I.vlUnitario) FROM IteLcto I INNER JOIN Lancto L "
        "ON L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus AND L.dsLancamento = I.dsLancamento "
        "WHERE I.cdProduto = :CODIGO AND I.dsStatus IN ('C', 'D') AND ROUND(CAST(I.vlUnitario AS NUMERIC), 3) <> :VALOR "
        "GROUP BY I.vlUnitario, L.Dt_Efefiva_E_S ORDER BY L.Dt_Efefiva_E_S DESC NULLS LAST LIMIT 1"));
    return precoAnterior(q, produto, atual);
}

std::optional<PrecoAnterior> ultimoVarejoComOutroValor(const QSqlDatabase& db, int produto, double atual)
{
    // Entries with a zero or null retail price are left out, so they never pass for a price
    // change.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT I.vlVarejo, L.Dt_Efefiva_E_S, SUM(I.vlVarejo) FROM IteLcto I INNER JOIN Lancto L "
        "ON L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus AND L.dsLancamento = I.dsLancamento "
        "WHERE I.cdProduto = :CODIGO AND I.dsStatus IN ('C', 'D') AND I.vlVarejo > 0 "
        "AND ROUND(CAST(I.vlVarejo AS NUMERIC), 3) <> :VALOR "
        "GROUP BY I.vlVarejo, L.Dt_Efefiva_E_S ORDER BY L.Dt_Efefiva_E_S DESC NULLS LAST LIMIT 1"));
    return precoAnterior(q, produto, atual);
}

QList<std::pair<QString, double>> precosConcorrentes(const QSqlDatabase& db, int produto)
{
    // Only rows carrying the product's highest id_PrecoConcorrente are listed, in order of
    // competitor code.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT C.nmConcorrente, IP.vlPreco FROM ItePrecoConcorrente IP INNER JOIN Concorrente C "
        "ON C.cdConcorrente = IP.cdConcorrente WHERE IP.cdProduto = :CODIGO1 AND IP.id_PrecoConcorrente = "
        "(SELECT MAX(id_PrecoConcorrente) FROM ItePrecoConcorrente WHERE cdProduto = :CODIGO2) "
        "ORDER BY IP.cdConcorrente"));
    q.param(QStringLiteral("CODIGO1"), produto);
    q.param(QStringLiteral("CODIGO2"), produto);
    q.executa();
    QList<std::pair<QString, double>> precos;
    while (q.proxima())
        precos.append({q.valor(0).toString(), q.valor(1).toDouble()});
    return precos;
}

QVariant margemTeorica(const QSqlDatabase& db, int produto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT MargTeorica FROM Produto WHERE cdProduto = :cdProduto"));
    q.param(QStringLiteral("cdProduto"), produto);
    q.executa();
    // A missing product and a null margin both come back as a null QVariant.
    return q.proxima() ? q.valor(0) : QVariant();
}

std::optional<std::array<QString, 5>> fornecedorComEndereco(const QSqlDatabase& db, int fornecedor)
{
    // The left join keeps a supplier without an address, whose address texts are then empty. With
    // several addresses the lowest cdEndereco wins. A person who is not a supplier yields no row.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, E.nmLogradouro, E.dsCidade, E.dsUF, E.dsCEP FROM Pessoa P INNER JOIN Fornecedor F "
        "ON P.cdPessoa = F.cdPessoa LEFT JOIN Endereco E ON P.cdPessoa = E.cdPessoa WHERE P.cdPessoa = :codigo "
        "ORDER BY E.cdEndereco NULLS FIRST LIMIT 1"));
    q.param(QStringLiteral("codigo"), fornecedor);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return std::array<QString, 5>{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                                  q.valor(3).toString(), q.valor(4).toString()};
}

} // namespace zv::cadprodutos
