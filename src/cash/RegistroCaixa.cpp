#include "cash/RegistroCaixa.h"

#include "cash/caixa/FrmCaixa.h"
#include "cash/bancos/CdBancos.h"
#include "cash/bancos/CdCCorrente.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiCaixa"), [](QWidget* pai) { return new TFrmCaixa(pai); });
    registraTela(QStringLiteral("MiBancos"), [](QWidget* pai) { return new TFrmCdBancos(pai); });
    registraTela(QStringLiteral("MiContas"), [](QWidget* pai) { return new TFrmCdCCorrente(pai); });
}

} // namespace zv::caixa
