#pragma once
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include <QString>

namespace zv::cadprodutos {

// A number as the product screen's edits and captions show it ("1.234,56", "2,5"; a typed point
// is read as the decimal point when no comma is present). Without `ok` a blank text is 0 and any
// other text that is not a number is refused (zv::Erro); with it, `ok` tells the caller, who
// decides, whether the text was a number (a blank one is not).
inline double numero(const QString& texto, bool* ok = nullptr)
{
    if (!ok)
        return zv::numeroDigitado(texto, {});
    *ok = false;
    if (texto.trimmed().isEmpty())
        return 0;
    try {
        *ok = true;
        return zv::numeroDigitado(texto, {});
    } catch (const zv::Erro&) {
        *ok = false;
    }
    return 0;
}

// Display texts of the screen's values, decimal comma, halves away from zero: a number with two,
// three or four decimals, an amount in fixed point with two.
inline QString f2(double v) { return zv::formataNumero(v, 2, false); }
inline QString f3(double v) { return zv::formataNumero(v, 3, false); }
inline QString f4(double v) { return zv::formataNumero(v, 4, false); }
inline QString f2(zv::Currency v) { return v.formata(2); }

// The caption of the rate's kind on the tax page, which also tells whether the product is a
// service.
inline const QString LegendaMercadoria = QStringLiteral("Alí ICMS%");
inline const QString LegendaServico = QStringLiteral("Alí ISS%");

} // namespace zv::cadprodutos
