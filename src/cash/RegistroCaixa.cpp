#include "cash/RegistroCaixa.h"

#include "cash/movimento/MiBancoConta.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiControle"), [](QWidget* pai) { return new TFrmMiBancoConta(pai); });
}

} // namespace zv::caixa
