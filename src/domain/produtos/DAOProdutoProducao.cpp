/*
 * Moves a product's stock, sets its stock limits and reads its purchase price. Stock changes are
 * relative and computed by the database, while the limits and the purchase price are replaced
 * outright. Writes run in the caller's transaction after their numbers are checked, and report
 * whether a product row was matched.
 */
#include "domain/produtos/DAOProduto.h"

#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

// The quantity is signed: a negative one takes stock out, and no lower bound is applied. Without
// vlCompra the stored purchase price is kept.
bool TDAOProduto::MovimentaEstoque(zv::db::Transacao& t, int cdProduto, double quantidade, std::optional<double> vlCompra)
{
    zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
    if (vlCompra)
        zv::exigeNumero(*vlCompra, QStringLiteral("Preço de compra"));
    // The change is added in the database, so concurrent sales and productions keep each other's moves.
    const QString novo = QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) + :Q AS NUMERIC), 3) AS DOUBLE PRECISION)");
    // A null stock counts as 0. Rounding to three decimals removes binary residue, so 1.1 plus 2.2
    // is stored as 3.3; the cast to NUMERIC is there because PostgreSQL rounds to a given number
    // of places only in that type.
    QString sql = QStringLiteral("UPDATE Produto SET nrQtdReal = %1, nrQtdContab = %2")
                      .arg(novo.arg(QStringLiteral("nrQtdReal")), novo.arg(QStringLiteral("nrQtdContab")));
    if (vlCompra)
        sql += QStringLiteral(", vlCompra = :VLCOMPRA");
    sql += QStringLiteral(" WHERE cdProduto = :CD");
    zv::db::Consulta q(t.db(), sql);
    // :Q appears in both stock expressions, and this single bind by name serves the two.
    q.param(QStringLiteral("Q"), quantidade).param(QStringLiteral("CD"), cdProduto);
    if (vlCompra)
        q.param(QStringLiteral("VLCOMPRA"), *vlCompra);
    q.executa();
    return q.linhasAfetadas() > 0;
}

bool TDAOProduto::GravaMinimoMaximo(zv::db::Transacao& t, int cdProduto, double minimo, double maximo)
{
    zv::exigeNumero(minimo, QStringLiteral("Mínimo"));
    zv::exigeNumero(maximo, QStringLiteral("Máximo"));
    return zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET nrQtdMinima = :MINIMO, nrQtdMaxima = :MAXIMO WHERE cdProduto = :PRODUTO"),
                           {{"MINIMO", minimo}, {"MAXIMO", maximo}, {"PRODUTO", cdProduto}})
        > 0;
}

// Tells two cases apart: no such product gives nullopt, while a product with a null price gives 0.
std::optional<double> TDAOProduto::PrecoCompra(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(vlCompra, 0) FROM Produto WHERE cdProduto = :PRODUTO"));
    q.executa({{"PRODUTO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toDouble();
}
