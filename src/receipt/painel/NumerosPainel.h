#pragma once
// Numbers of the item panel as texts: read with a decimal comma (a typed point counts as the
// decimal point when no comma is present), written with n decimals, halves away from zero.
#include "platform/core/Currency.h"
#include "receipt/entrada/CamposEntrada.h"

#include <QString>

namespace zv::recebimento::painel {

// A number of the panel's boxes and captions. Without `ok` a blank text is 0 and any other text
// that is not a number is refused (zv::Erro); with it, `ok` tells the caller whether it was one.
inline double num(const QString& texto, bool* ok = nullptr)
{
    const std::optional<double> v = zv::leNumeroTexto(texto);
    if (ok) {
        *ok = v.has_value();
        return v ? *v : 0;
    }
    return numeroDe(texto);
}

// A box's number; its malformed text is refused naming the field (zv::recebimento::numeroDe).
inline double num(const QLineEdit* e) { return zv::recebimento::numeroDe(e); }

inline QString fmt(double v, int casas) { return zv::formataNumero(v, casas); }
// Rounded to n decimals as its text reads back.
inline double arred(double v, int casas) { return zv::arredondaFormatado(v, casas); }
inline zv::Currency moeda(const QString& texto) { return zv::Currency::paraQuatroCasas(num(texto)); }

} // namespace zv::recebimento::painel
