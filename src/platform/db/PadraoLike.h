#pragma once
#include <QString>

namespace zv::db {

// The typed text as a literal part of a LIKE pattern written with ESCAPE '\': its "\", "%" and
// "_" match themselves (a quote needs nothing, the pattern is a bound value).
inline QString literalLike(QString texto)
{
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texto;
}

} // namespace zv::db
