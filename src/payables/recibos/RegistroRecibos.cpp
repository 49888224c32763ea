#include "payables/recibos/RegistroRecibos.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/recibos/ImpRecibo.h"

namespace zv::pagar {

void registraRecibos()
{
    // "Impressão e Reimpressão de Reci&bos..." (tag 412, mode "V"); registered once.
    if (!TemTela(QStringLiteral("MiRecibo")))
        registraTela(QStringLiteral("MiRecibo"), [](QWidget* pai) { return new TfrmRecibo(pai); });
}

} // namespace zv::pagar
