/*
 * Holds the SQL texts for an instalment's open balance and for telling a payable launch from a
 * receivable one.
 */
#include "domain/documentos/SaldoParcela.h"

#include "domain/loja/SqlLoja.h"

namespace zv::dominio {

QString sqlSaldoParcela(const QString& alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // Amounts 100 + 5 - 40 - 10 leave 55.
    return SqlLoja::arredonda(QStringLiteral("COALESCE(%1vlValor, 0) + COALESCE(%1vlAcrescimo, 0)"
                                             " - COALESCE(%1vlAmortizado, 0) - COALESCE(%1vlDesconto, 0)")
                                  .arg(p),
                              4);
}

QString sqlLanctoAPagar(const QString& lancto, const QString& tipo)
{
    // Without COALESCE, a launch with no cost type could make the condition NULL, and its negation
    // would lose the launch too.
    return QStringLiteral("(COALESCE(%2.dsStatus, '') = 'D' OR %1.dsStatus = 'A')").arg(lancto, tipo);
}

} // namespace zv::dominio
