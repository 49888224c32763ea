#include "payables/despesas/RegistroDespesas.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/despesas/CdDespesas.h"
#include "payables/despesas/CdReceitas.h"

namespace zv::pagar {

void registraDespesas()
{
    // "&Despesas..." and "Recei&tas..." (tag 254); registered once however often the library registers.
    if (!TemTela(QStringLiteral("Midespesas")))
        registraTela(QStringLiteral("Midespesas"), [](QWidget* pai) { return new TfrmCdDespesas(pai); });
    if (!TemTela(QStringLiteral("MiReceitas")))
        registraTela(QStringLiteral("MiReceitas"), [](QWidget* pai) { return new TFrmCdReceitas(pai); });
}

} // namespace zv::pagar
