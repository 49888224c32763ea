/*
 * Ties six menu items to the screens they open. Each item gets a factory that builds its screen
 * under the parent it is handed, so registering creates no window.
 */
#include "reports/sales/rotatividade/RegistroRotatividade.h"

#include "frame/shell/RegistroTelas.h"
#include "reports/sales/rotatividade/ConsCredito.h"
#include "reports/sales/rotatividade/FrmConsVendasPerd.h"
#include "reports/sales/rotatividade/FrmVendasPerdidas.h"
#include "reports/sales/rotatividade/RelVendasAno.h"
#include "reports/sales/rotatividade/RelVendasRegional.h"
#include "reports/sales/rotatividade/RotatividadeClientes.h"

namespace zv::relvendas {

void registraTelasRotatividade()
{
    // Called again (a second registration of the library's screens) it leaves the items alone.
    const auto registra = [](const QString& item, FabricaTela fabrica) {
        // The factory is moved from only when the item is new.
        if (!TemTela(item))
            registraTela(item, std::move(fabrica));
    };
    registra(QStringLiteral("miRotatividade"), [](QWidget* pai) { return new TFrmRelVendasAno(pai); });
    // This item and MiVendasPerdias below differ only in their endings: this one opens the list
    // that deletes lost sales, the other the filter screen of the report. Swapping them would
    // still compile.
    registra(QStringLiteral("MiVendasPerd"), [](QWidget* pai) { return new TFrmVendasPerd(pai); });
    registra(QStringLiteral("MiRotatividadeClientes"), [](QWidget* pai) { return new TFrmRotatividadeVendas(pai); });
    registra(QStringLiteral("MiRotRegional"), [](QWidget* pai) { return new TFrmRelVendasRegional(pai); });
    registra(QStringLiteral("MiVendasPerdias"), [](QWidget* pai) { return new TVendasPerdidas(pai); });
    registra(QStringLiteral("MiConsCredito"), [](QWidget* pai) { return new TFrmConsCredito(pai); });
}

} // namespace zv::relvendas
