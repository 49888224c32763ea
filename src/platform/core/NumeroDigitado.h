#pragma once
#include "platform/core/Currency.h"

#include <QString>

// The one reading of a number a person typed in a box (an amount, a price, a quantity, a rate).
//
// The text is read as the screens show numbers: an optional minus, the integer digits, a decimal
// comma and the decimals ("1234,56", "-0,5", ",5", "250,"). Where the box takes thousands points
// (amounts, prices, quantities) the integer digits may be grouped by points in threes
// ("1.234.567,89"), and a text without a comma whose points group it so is a whole number
// ("1.234"); a rate never has thousands points. A text without a comma and with one point that
// does not group thousands has it as the decimal point ("2.5"), the point the key filters turn
// into a comma. A blank text reads as zero.
//
// Anything else ("250,,00", "1,234,56", "12a", "2,50,1", "1.23,4", "1.2.3") is refused, and so is
// a text with more decimals than the box takes ("2,501" in a two-decimal rate box): never read as
// zero or as another number. The refusal is zv::Erro with a Portuguese message naming the field.
namespace zv {

struct RegraNumero {
    int casas = -1;      // the most decimals taken; < 0: any number of them
    bool milhar = true;  // thousands points are taken (never in a rate)
};

// The number as an exact decimal text with a point ("-1234.56", "0"), or zv::Erro naming `campo`.
QString decimalDigitado(const QString& texto, const QString& campo, RegraNumero regra = {});
// The number as a double, or zv::Erro naming `campo`.
double numeroDigitado(const QString& texto, const QString& campo, RegraNumero regra = {});
// The amount as money (two decimals unless the rule says otherwise), or zv::Erro naming `campo`;
// an amount past the money type's limits is refused as well.
Currency moedaDigitada(const QString& texto, const QString& campo, RegraNumero regra = {2, true});

// The refusal's text, for a screen that shows it itself.
QString mensagemNumeroInvalido(const QString& texto, const QString& campo, RegraNumero regra = {});

} // namespace zv
