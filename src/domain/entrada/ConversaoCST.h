#pragma once
#include "platform/core/Currency.h"

#include <QString>

namespace zv::dominio {

// The ICMS code the store records on entry for the supplier's CST (origin + 2 digits) or CSOSN
// (origin + 3 digits) read from its NF-e: a CSOSN when the store is in the simplified regime
// (meuRegime "S"), a CST otherwise. Origin "1" (imported by the supplier) becomes "2" for the
// store. permisaoCredito above zero lets the store pass on the ICMS credit (CSOSN 101 in place
// of 102). An input outside the conversion tables gives the empty text.
QString conversaoCST(const QString& meuRegime, const QString& cstXML, zv::Currency permisaoCredito);

} // namespace zv::dominio
