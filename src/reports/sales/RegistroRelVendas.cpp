#include "reports/sales/RegistroRelVendas.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/relatorios/SinteticoEntradas.h"
#include "reports/sales/analitico/RelSaidasAnalitico.h"
#include "reports/sales/sintetico/SaiSintetico.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/resumos/RegistroResumos.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"

namespace zv::relvendas {

void registraTelas()
{
    // The synthetic goods-entry report of the goods receipt prints on this library's form.
    static const int fabrica = zv::recebimento::fabricasRelSaiSint().registra(
        [](QWidget* dono) -> std::unique_ptr<TFrmMdRel> { return std::make_unique<TRelSaiSint>(dono); });
    Q_UNUSED(fabrica);
    registraTela(QStringLiteral("MiSaidasS"), [](QWidget* pai) { return new TFrmSaidSint(pai); });
    registraTela(QStringLiteral("MiSaidasA"), [](QWidget* pai) { return new TFrmRelSaidaAnalitica(pai); });
    registraTelasResumos();
    registraTelasRotatividade();
}

} // namespace zv::relvendas
