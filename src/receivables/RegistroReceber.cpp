#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"
#include "receivables/receber/CdReceber.h"

namespace zv::receber {

void registraTelas()
{
    registraTela(QStringLiteral("MiReceber"), [](QWidget* pai) { return new TFrmReceber(pai); });
}

} // namespace zv::receber
