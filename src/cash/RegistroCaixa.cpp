#include "cash/RegistroCaixa.h"

#include "cash/caixa/FrmCaixa.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiCaixa"), [](QWidget* pai) { return new TFrmCaixa(pai); });
}

} // namespace zv::caixa
