#pragma once
#include <QString>

namespace zv::cadprodutos {

// A number as the product screen's edits and captions show it ("1.234,56", "2,5"; a typed point
// is read as the decimal point when no comma is present). `ok` tells whether the text was one;
// a text that is not a number reads 0.
inline double numero(const QString& texto, bool* ok = nullptr)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool lido = false;
    const double v = t.toDouble(&lido);
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}

} // namespace zv::cadprodutos
