#include "cash/caixa/PaginasCaixa.h"

#include "cash/caixa/FrmCaixa.h"

namespace zv::caixa {

void montaPaginasCaixa(TFrmCaixa& tela)
{
    Q_UNUSED(tela);
}

} // namespace zv::caixa
