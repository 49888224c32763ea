/*
 * Ties the menu items of these reports to the screens they open, by registering one factory for
 * each item name. The factories create the screen with new under the parent they are given.
 */
#include "reports/sales/resumos/RegistroResumos.h"

#include "frame/shell/RegistroTelas.h"
#include "reports/sales/resumos/Comparativo.h"
#include "reports/sales/resumos/FormSaidasAnaliticoFinanceiro.h"
#include "reports/sales/resumos/FrmRelVendSimplificado.h"
#include "reports/sales/resumos/RlEntrada.h"
#include "reports/sales/resumos/VendaCartao.h"
#include "reports/sales/resumos/formProdutosMaisVendidos.h"
#include "reports/sales/resumos/formResumoDiarioVendas.h"

namespace zv::relvendas {

void registraTelasResumos()
{
    // Called again (a second registration of the library's screens) it leaves the items alone.
    const auto registra = [](const QString& item, FabricaTela fabrica) {
        // An item that already has a screen keeps it: the first registration wins, and a later
        // factory for the same name is dropped.
        if (!TemTela(item))
            registraTela(item, std::move(fabrica));
    };
    // A further screen needs its include above and one more line here, with an item name not yet
    // taken.
    registra(QStringLiteral("miEntrada"), [](QWidget* pai) { return new TFrmEntrada(pai); });
    registra(QStringLiteral("MiAnalticocomFinanceiro"), [](QWidget* pai) { return new TFrmSaidasAnaliticoFinanceiro(pai); });
    registra(QStringLiteral("Resumodiriodasvendas1"), [](QWidget* pai) { return new TfrmResumoDiarioVendas(pai); });
    registra(QStringLiteral("Produtosmaisvendidos1"), [](QWidget* pai) { return new TfrmProdutosMaisVendidos(pai); });
    registra(QStringLiteral("MiComparativo"), [](QWidget* pai) { return new TFrmComparativo(pai); });
    registra(QStringLiteral("miResumoVendas"), [](QWidget* pai) { return new TFrmVendaCartao(pai); });
    registra(QStringLiteral("RelSimplificado"), [](QWidget* pai) { return new TFrmRelVendasSimplificado(pai); });
}

} // namespace zv::relvendas
