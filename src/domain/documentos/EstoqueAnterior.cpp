/*
 * Reads the current stock of the distinct products in one query, then walks the movements in order
 * with a running balance per product in memory; nothing is written to the database. The result has
 * one entry per movement, in the same order.
 */
#include "domain/documentos/EstoqueAnterior.h"

#include "platform/db/Consulta.h"

#include <QHash>
#include <cmath>

namespace zv::dominio {

QList<std::optional<double>> estoquesAnteriores(const QSqlDatabase& db, const QList<QPair<int, double>>& movimentos)
{
    QList<int> codigos;
    for (const auto& [cdProduto, qtd] : movimentos)
        if (!codigos.contains(cdProduto))
            codigos << cdProduto;
    QHash<int, double> estoque;
    if (!codigos.isEmpty()) {
        zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, COALESCE(nrQtdReal, 0) FROM Produto WHERE cdProduto %1")
                                   .arg(zv::db::marcasIn(QStringLiteral("p"), codigos.size())));
        for (qsizetype i = 0; i < codigos.size(); ++i)
            q.param(QStringLiteral("p%1").arg(i), codigos[i]);
        q.executa();
        while (q.proxima())
            estoque.insert(q.valor(0).toInt(), q.valor(1).toDouble());
    }
    QList<std::optional<double>> r;
    r.reserve(movimentos.size());
    for (const auto& [cdProduto, qtd] : movimentos) {
        const auto e = estoque.find(cdProduto);
        // Not the same as a registered product with a null stock, which the query reads as 0.
        if (e == estoque.end()) {
            r << std::nullopt;
            continue;
        }
        // Recorded before this item's own change: from 10, movements of -3 and -2 record 10 and 7.
        r << *e;
        // Three decimals, as the stock column keeps them.
        *e = std::round((*e + qtd) * 1000.0) / 1000.0;
    }
    return r;
}

} // namespace zv::dominio
