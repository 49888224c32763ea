#include "makerlink/atualizacao/VersaoPrograma.h"

#include <QStringList>

namespace zv::makerlink {

std::optional<VersaoPrograma> leVersao(const QString& texto)
{
    const QStringList campos = texto.split(QLatin1Char('.'));
    if (campos.size() != 4)
        return std::nullopt;
    VersaoPrograma v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = campos[i].trimmed().toInt(&ok);
        if (!ok || v[i] < 0)
            return std::nullopt;
    }
    return v;
}

int comparaVersoes(const VersaoPrograma& a, const VersaoPrograma& b)
{
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

} // namespace zv::makerlink
