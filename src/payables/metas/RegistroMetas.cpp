#include "payables/metas/RegistroMetas.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/metas/Metas.h"

namespace zv::pagar {

void registraMetas()
{
    // "Meta de Venda dos Vendedores..." (tag 50); registered once however often the library registers.
    if (!TemTela(QStringLiteral("miMetas")))
        registraTela(QStringLiteral("miMetas"), [](QWidget* pai) { return new TFrmMetas(pai); });
}

} // namespace zv::pagar
