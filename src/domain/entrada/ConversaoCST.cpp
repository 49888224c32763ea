#include "entrada/ConversaoCST.h"

namespace zv::dominio {

QString conversaoCST(const QString&, const QString&, zv::Currency)
{
    return {};
}

} // namespace zv::dominio
