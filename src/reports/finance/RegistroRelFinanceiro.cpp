#include "reports/finance/RegistroRelFinanceiro.h"

#include "frame/shell/RegistroTelas.h"
#include "reports/finance/duplicatas/frmImpDup.h"
#include "reports/finance/extratos/ExtCliente.h"
#include "reports/finance/telas/ConReceb_Pagamentos.h"
#include "reports/finance/telas/ConsultaFinanceiro.h"
#include "reports/finance/telas/FrmImpPosFin.h"
#include "reports/finance/telas/FrmImpRelRecibos.h"
#include "reports/finance/telas/GrafPendencias.h"
#include "reports/finance/telas/ResumoFinanceiro.h"
#include "reports/finance/tiposcobranca/cdcobranca.h"

namespace zv::relfinanceiro {

void registraTelas()
{
    registraTela(QStringLiteral("miConPagamentos"), [](QWidget* pai) { return new TFrmConsultaFinanceiro(pai); });
    registraTela(QStringLiteral("miFluxodeCaixa"), [](QWidget* pai) { return new TFrmRecebPagam(pai); });
    registraTela(QStringLiteral("ImprelRecPag"), [](QWidget* pai) { return new TFrmImpRelatRecibos(pai); });
    registraTela(QStringLiteral("MiConFinanceiro"), [](QWidget* pai) { return new TFrmGrafPendencias(pai); });
    registraTela(QStringLiteral("MiEstFin"), [](QWidget* pai) { return new TFrmPosFin(pai); });
    registraTela(QStringLiteral("MiResumo"), [](QWidget* pai) { return new TFrmResumo(pai); });
    registraTela(QStringLiteral("MiDuplicata"), [](QWidget* pai) { return new TFrmDuplicata(pai); });
    registraTela(QStringLiteral("MiExCliente"), [](QWidget* pai) { return new TFrmExtratoCli(pai); });
    registraTela(QStringLiteral("miCadCobranca"), [](QWidget* pai) { return new TFrmcdCobranca(pai); });
}

} // namespace zv::relfinanceiro
