/*
 * Builds an instalment's document number, keeping the last 10 characters: "123456-2/12" becomes
 * "23456-2/12".
 */
#include "sales/gravacao/ImpressaoSaida.h"

namespace zv::vendas {

QString NumeroDocumentoParcela(const QString& t, int m, int n)
{
    const QString texto = t + QLatin1Char('-') + QString::number(n) + QLatin1Char('/') + QString::number(m);
    return texto.size() > 10 ? texto.right(10) : texto;
}

} // namespace zv::vendas
