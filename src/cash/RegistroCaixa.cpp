#include "cash/RegistroCaixa.h"

#include "cash/cartoes/CdCartao.h"
#include "cash/cartoes/cdAdmCartao.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiCartao"), [](QWidget* pai) { return new TFrmCdCartao(pai); });
    registraTela(QStringLiteral("MiAdmCartao"), [](QWidget* pai) { return new TFrmAdmCartao(pai); });
}

} // namespace zv::caixa
