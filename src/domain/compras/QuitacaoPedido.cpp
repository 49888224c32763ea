// The two judgements of a settled purchase order.
#include "domain/compras/QuitacaoPedido.h"

#include "platform/db/Consulta.h"

namespace zv::compras {

bool quitadoPelaSoma(const QSqlDatabase& db, int nrLancto)
{
    // Quantities carry up to four decimals: less than half a ten-thousandth is nothing left.
    const QVariant resta = zv::db::escalar(db, QStringLiteral("SELECT SUM(COALESCE(nrQtd, 0)) - SUM(COALESCE(nrQtdChegada, 0)) "
                                                               "FROM ItePedComp WHERE nrLancto = :LANCTO"),
                                           {{"LANCTO", nrLancto}});
    return resta.isNull() || resta.toDouble() <= 0.00005;
}

bool quitadoPorProduto(const QSqlDatabase& db, int nrLancto)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM ItePedComp WHERE nrLancto = :NRLANCTO GROUP BY cdProduto "
                                              "HAVING %1 LIMIT 1")
                                   .arg(sqlAindaFaltaPorProduto()),
                           {{"NRLANCTO", nrLancto}})
        .isNull();
}

} // namespace zv::compras
