#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"
#include "slips/preimpresso/ImpBloquete.h"

namespace zv::boletos {

void registraTelas()
{
    registraTela(QStringLiteral("miBloquete"), [](QWidget* pai) { return new TFrmImpBloquete(pai); });
}

} // namespace zv::boletos
