/*
 * Converts freight codes from stored text to number and from number to name.
 */
#include "domain/pessoas/TipoFrete.h"

namespace zv::dominio {

QString nomeTipoFrete(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("CIF");
    case 1:
        return QStringLiteral("FOB");
    default:
        return {};
    }
}

int codigoTipoFrete(const QString& codigo)
{
    // toInt gives 0 on failure, which would pass for "CIF"; " 1 " gives 1.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace zv::dominio
