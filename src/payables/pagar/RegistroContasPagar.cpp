/*
 * Ties the payables screen to its menu key, leaving alone a key that already has a screen.
 */
#include "payables/pagar/RegistroContasPagar.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/pagar/CdPagar.h"

namespace zv::pagar {

void registraContasPagar()
{
    if (!TemTela(QStringLiteral("MiPagar")))
        registraTela(QStringLiteral("MiPagar"), [](QWidget* pai) { return new TFrmPagar(pai); });
}

} // namespace zv::pagar
