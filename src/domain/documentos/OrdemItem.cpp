/*
 * Builds a two-key ORDER BY text, length then value, which sorts whole numbers kept as text.
 */
#include "domain/documentos/OrdemItem.h"

namespace zv::dominio {

QString sqlOrdemItem(const QString& alias)
{
    const QString coluna = alias.isEmpty() ? QStringLiteral("cdIteLcto") : alias + QStringLiteral(".cdIteLcto");
    return QStringLiteral("LENGTH(%1), %1").arg(coluna);
}

} // namespace zv::dominio
