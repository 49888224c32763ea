/*
 * Maps menu item names to factories that build the report screens. Registering builds no screen: a
 * factory creates one, with the parent it is handed, when it is called.
 */
#include "reports/sales/acompanhamento/RegistroAcompanhamento.h"

#include "frame/shell/RegistroTelas.h"
#include "reports/sales/acompanhamento/FrmrelNaoVendidos.h"
#include "reports/sales/acompanhamento/RelAparelho.h"
#include "reports/sales/acompanhamento/relClienteRota.h"
#include "reports/sales/acompanhamento/relUltCompraClientes.h"

namespace zv::relvendas {

void registraTelasAcompanhamento()
{
    // Called again (a second registration of the library's screens) it leaves the items alone.
    const auto registra = [](const QString& item, FabricaTela fabrica) {
        // The test comes first so that a factory already stored under the name is kept.
        if (!TemTela(item))
            registraTela(item, std::move(fabrica));
    };
    registra(QStringLiteral("MiNaoVendidos"), [](QWidget* pai) { return new TFrmNaoVendidos(pai); });
    registra(QStringLiteral("miClientesNaoCompraram"), [](QWidget* pai) { return new TFrmUltCompraClientes(pai); });
    registra(QStringLiteral("miClientePorRota"), [](QWidget* pai) { return new TfrmRelClienteRota(pai); });
    // TFrmAparelho deletes itself on closing, so this must create a new object per call, not hand
    // out a kept one.
    registra(QStringLiteral("AparelhosAtivao1"), [](QWidget* pai) { return new TFrmAparelho(pai); });
}

} // namespace zv::relvendas
