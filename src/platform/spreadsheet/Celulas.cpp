/*
 * Converts cell references to row and column numbers and back, and cell values to display text.
 * leReferencia relies on indiceColuna for the letters; 0 stands for an invalid column.
 */
#include "platform/spreadsheet/Celulas.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

namespace zv::planilha {

int indiceColuna(QStringView letras)
{
    // Three letters at most keep the result within 18278 ("ZZZ").
    if (letras.isEmpty() || letras.size() > 3)
        return 0;
    int indice = 0;
    for (const QChar c : letras) {
        const QChar m = c.toUpper();
        if (m < QLatin1Char('A') || m > QLatin1Char('Z'))
            return 0;
        // Base 26 with digits from 1 to 26: "BC" is 2 * 26 + 3 = 55.
        indice = indice * 26 + (m.unicode() - 'A' + 1);
    }
    return indice;
}

QString letrasColuna(int indice)
{
    QString letras;
    while (indice > 0) {
        // There is no zero digit, hence the -1: 52 gives 51 % 26 = 25, "Z", then 51 / 26 = 1, "A",
        // so "AZ".
        const int resto = (indice - 1) % 26;
        letras.prepend(QChar('A' + resto));
        indice = (indice - 1) / 26;
    }
    return letras;
}

// linha and coluna are written only on success.
bool leReferencia(QStringView referencia, int& linha, int& coluna)
{
    qsizetype i = 0;
    if (i < referencia.size() && referencia[i] == QLatin1Char('$'))
        ++i;
    const qsizetype inicioLetras = i;
    while (i < referencia.size() && referencia[i].isLetter())
        ++i;
    const int c = indiceColuna(referencia.mid(inicioLetras, i - inicioLetras));
    if (i < referencia.size() && referencia[i] == QLatin1Char('$'))
        ++i;
    bool ok = false;
    const QStringView digitos = referencia.mid(i);
    // toInt alone would accept a sign, so "A+5" is refused by its first character.
    const int l = digitos.isEmpty() || !digitos.front().isDigit() ? 0 : digitos.toInt(&ok);
    if (c <= 0 || !ok || l <= 0)
        return false;
    linha = l;
    coluna = c;
    return true;
}

QString textoValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valor.toDouble();
        // Whole numbers go through an integer to avoid an exponent; the limit keeps the cast in
        // range.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(static_cast<qint64>(v));
        // Fifteen digits hide binary rounding: 0.1 + 0.2 shows "0,3".
        return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime m = valor.toDateTime();
        if (m.time() == QTime(0, 0))
            return m.date().toString(QStringLiteral("dd/MM/yyyy"));
        return m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return valor.toString();
    }
}

} // namespace zv::planilha
