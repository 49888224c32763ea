#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <QByteArray>
#include <QDateTime>

namespace zv::boletos {

// The remittance file of the component's whole title list, in its layout (CNAB 400 for 004, 237
// and 341, CNAB 240 for 001, 008/033/053, 047, 104, 748 and 756): lines of fixed width ending in CR LF, texts upper-case
// without accents, the file's sequence number and generation date as given.
QByteArray montaRemessa(const TComponenteBoleto& componente, int sequencia, const QDateTime& geracao);

} // namespace zv::boletos
