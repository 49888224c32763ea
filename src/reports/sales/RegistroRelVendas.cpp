/*
 * Ties menu item names to the sales report screens and gives the goods receipt a factory for its
 * synthetic report form. Each entry is a lambda that creates its screen under the parent it
 * receives when called, so registering builds no window. The summary, turnover and follow-up
 * groups register their own screens through the functions called here.
 */
#include "reports/sales/RegistroRelVendas.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/relatorios/SinteticoEntradas.h"
#include "reports/sales/analitico/RelSaidasAnalitico.h"
#include "reports/sales/sintetico/SaiSintetico.h"
#include "reports/sales/abc/CurvaABC.h"
#include "reports/sales/abc/CurvaABC2.h"
#include "reports/sales/abc/FrmTop12.h"
#include "reports/sales/abc/Lucratividade.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/resumos/RegistroResumos.h"
#include "reports/sales/vendedores/FiltroProdutos.h"
#include "reports/sales/vendedores/GraficoLucratividade.h"
#include "reports/sales/vendedores/SaiVendGrupo.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"
#include "reports/sales/acompanhamento/RegistroAcompanhamento.h"
#include "reports/sales/vendedores/SaidaProdutoComposto.h"

namespace zv::relvendas {

void registraTelas()
{
    // The synthetic goods-entry report of the goods receipt prints on this library's form.
    static const int fabrica = zv::recebimento::fabricasRelSaiSint().registra(
        [](QWidget* dono) -> std::unique_ptr<TFrmMdRel> { return std::make_unique<TRelSaiSint>(dono); });
    // The static is initialised on the first call alone, so calling registraTelas again does not
    // register the factory twice. Its value is not needed afterwards.
    Q_UNUSED(fabrica);
    // The first argument is an identifier, not a caption, and the prefixes vary between "Mi", "mi"
    // and "MI"; respelling one registers the screen under another key.
    registraTela(QStringLiteral("MiSaidasS"), [](QWidget* pai) { return new TFrmSaidSint(pai); });
    registraTela(QStringLiteral("MiSaidasA"), [](QWidget* pai) { return new TFrmRelSaidaAnalitica(pai); });
    registraTelasResumos();
    // ABC curves, sales positioning and profitability (registered once per program).
    static const bool telasAbc = [] {
        registraTela(QStringLiteral("miABC"), [](QWidget* pai) { return new TFrmCurvaABC(pai); });
        registraTela(QStringLiteral("miABC2"), [](QWidget* pai) { return new TFrmCurvaABC2(pai); });
        registraTela(QStringLiteral("MiTop"), [](QWidget* pai) { return new TfrmTop12(pai); });
        registraTela(QStringLiteral("MiLucratividade"), [](QWidget* pai) { return new TFrmLucratividade(pai); });
        return true;
    }();
    // The lambda returns true just to give the static a value; its four registrations run once,
    // while those outside it are repeated on each call.
    Q_UNUSED(telasAbc);
    registraTela(QStringLiteral("MiSaidasV"), [](QWidget* pai) { return new TFrm_Vend_Grupo(pai); });
    registraTela(QStringLiteral("miGrafLucratividade"), [](QWidget* pai) { return new TfrmGraficoLucratividade(pai); });
    registraTela(QStringLiteral("MIComparativovendasporperiodo"), [](QWidget* pai) { return new TformComparativoVendaPeriodo(pai); });
    registraTela(QStringLiteral("MiMargemTeoricaMargemReal"), [](QWidget* pai) { return new TfrmMargemTeoricaMargemReal(pai); });
    registraTelasRotatividade();
    registraTelasAcompanhamento();
    registraTela(QStringLiteral("miSaidaProdutoComposto"), [](QWidget* pai) { return new TfrmSaidaProdutoComposto(pai); });
}

} // namespace zv::relvendas
