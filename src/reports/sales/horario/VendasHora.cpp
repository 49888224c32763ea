/*
 * Spreads the chart query's rows over the 24 hours of the day and derives the bar heights, the
 * total, the labels with their shares and the axis title. Amounts and counts are gathered in one
 * pass, and porValor then picks which of them fills the result.
 */
#include "reports/sales/horario/VendasHora.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/report/Mascara.h"

namespace zv::relvendas {

// Each row counts as one sale, whatever its amount. Amounts are summed as Currency and turned into
// double only for the result, so adding many rows does not build up binary rounding errors.
VendasPorHora vendasPorHora(const zv::rel::Dados& linhas, bool porValor)
{
    VendasPorHora r;
    std::array<zv::Currency, 24> valores{};
    std::array<int, 24> vendas{};
    const int momento = linhas.coluna(QStringLiteral("dtDataHora"));
    const int valor = linhas.coluna(QStringLiteral("vlValor"));
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QDateTime m = zv::db::momentoDe(linhas.valor(i, momento));
        if (!m.isValid())
            continue; // a sale without a moment belongs to no hour
        const int h = m.time().hour();
        valores[h] += zv::Currency::deVariant(linhas.valor(i, valor));
        ++vendas[h];
    }
    zv::Currency totalValor;
    int totalVendas = 0;
    for (int h = 0; h < 24; ++h) {
        totalValor += valores[h];
        totalVendas += vendas[h];
        r.valores[h] = porValor ? valores[h].paraDouble() : double(vendas[h]);
    }
    r.total = porValor ? totalValor.paraDouble() : double(totalVendas);
    for (int h = 0; h < 24; ++h) {
        // With nothing sold every share is 0 rather than a division by zero.
        const double parte = r.total == 0 ? 0 : r.valores[h] / r.total * 100;
        // With 3 of 12 sales at 14 hours, the label is 14H with a share of 25 percent on its
        // second line.
        r.rotulos << QString::number(h) + QStringLiteral("H\n") + zv::rel::formata(parte, QStringLiteral("0.00"))
                         + QLatin1Char('%');
    }
    r.tituloEixo = porValor ? QStringLiteral("Valor Total de Vendas (") + zv::rel::formata(r.total, QStringLiteral("#,##0.00")) + QLatin1Char(')')
                            : QStringLiteral("Número de Vendas (") + zv::rel::formata(r.total, QStringLiteral("0")) + QLatin1Char(')');
    return r;
}

} // namespace zv::relvendas
