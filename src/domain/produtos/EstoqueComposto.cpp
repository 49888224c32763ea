/*
 * Works out how many whole kits can be assembled from component stock, reading the formula rows in
 * one query and keeping the smallest quotient.
 */
#include "domain/produtos/EstoqueComposto.h"

#include "platform/db/Consulta.h"

#include <cmath>
#include <limits>
#include <optional>

namespace zv::dominio {

int getEstoqueProdutoComposto(const QSqlDatabase& db, int cdProduto, int comReservas)
{
    // An item with a null situation counts as not cancelled. The literal 0 keeps the third column
    // in place when reservations are ignored.
    const QString reservado = comReservas == 1
        ? QStringLiteral("COALESCE((SELECT SUM(I.nrQtd) FROM Orcamento O INNER JOIN IteOrcamento I "
                         "ON I.nrOrcamento = O.nrOrcamento WHERE I.cdProduto = F.cdProdFormula "
                         "AND COALESCE(I.dsSituacao, '') <> 'C' AND O.dsImpresso = 'N'), 0)")
        : QStringLiteral("0");
    zv::db::Consulta q(db, QStringLiteral("SELECT F.nrQtd, COALESCE(P.nrQtdReal, 0) AS estoque, %1 AS reservado "
                                          "FROM Formula F LEFT JOIN Produto P ON P.cdProduto = F.cdProdFormula "
                                          "WHERE F.cdProduto = :cdProduto")
                               .arg(reservado));
    q.executa({{"cdProduto", cdProduto}});
    // Empty until a row with a usable quantity is met, so "no limit found" is not confused with a
    // limit of 0.
    std::optional<double> menor;
    while (q.proxima()) {
        const double quantidade = q.valor(0).toDouble();
        if (!(quantidade > 0))
            continue;
        const double estoque = q.valor(1).toDouble() - q.valor(2).toDouble();
        // The small margin keeps a quotient such as 0.3 / 0.1 (2.9999…) at its whole value.
        const double kits = std::floor(estoque / quantidade + 1e-9);
        if (!menor || kits < *menor)
            menor = kits;
    }
    // Stocks of 6 and 10 with quantities 2 and 4 give 3 and 2 kits, so the answer is 2.
    if (!menor || *menor <= 0)
        return 0;
    return *menor >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(*menor);
}

} // namespace zv::dominio
