#include "cash/RegistroCaixa.h"

#include "cash/bancos/CdBancos.h"
#include "cash/bancos/CdCCorrente.h"
#include "cash/movimento/MiBancoConta.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiBancos"), [](QWidget* pai) { return new TFrmCdBancos(pai); });
    registraTela(QStringLiteral("MiContas"), [](QWidget* pai) { return new TFrmCdCCorrente(pai); });
    registraTela(QStringLiteral("MiControle"), [](QWidget* pai) { return new TFrmMiBancoConta(pai); });
}

} // namespace zv::caixa
