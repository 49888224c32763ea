#include "receipt/RegistroRecebimento.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/entrada/MoEntrada.h"

namespace zv::recebimento {

void registraTelas()
{
    registraTela(QStringLiteral("MiEntradas"), [](QWidget* pai) { return new TFrmEntradas(pai); });
}

} // namespace zv::recebimento
