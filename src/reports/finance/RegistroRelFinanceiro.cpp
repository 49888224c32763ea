/*
 * Ties the string ids of the finance screens to factories that build them. One function makes a
 * run of registraTela calls, each pairing an id with a lambda that takes a parent widget and
 * returns a newly allocated form. The form headers are needed here because new requires the
 * complete class.
 */
#include "reports/finance/RegistroRelFinanceiro.h"

#include "frame/shell/RegistroTelas.h"
#include "reports/finance/cobranca/CartaCobranca.h"
#include "reports/finance/cobranca/FrmCobranca.h"
#include "reports/finance/cobranca/FrmExtratoParcelas.h"
#include "reports/finance/comparativos/GrafEntradasSaidas.h"
#include "reports/finance/comparativos/GrafGrupoCusto.h"
#include "reports/finance/comparativos/GrafVendedores.h"
#include "reports/finance/analises/GrafEstoque.h"
#include "reports/finance/analises/GrafVendas.h"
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

// Passing a lambda constructs no form by itself; a form comes into being only when its lambda is
// called, and each call allocates another instance. The lambdas capture nothing, so they stay
// valid after this function returns.
void registraTelas()
{
    registraTela(QStringLiteral("miConPagamentos"), [](QWidget* pai) { return new TFrmConsultaFinanceiro(pai); });
    registraTela(QStringLiteral("miFluxodeCaixa"), [](QWidget* pai) { return new TFrmRecebPagam(pai); });
    registraTela(QStringLiteral("ImprelRecPag"), [](QWidget* pai) { return new TFrmImpRelatRecibos(pai); });
    // Id and class names do not always run parallel: MiConFinanceiro yields TFrmGrafPendencias,
    // while TFrmConsultaFinanceiro belongs to miConPagamentos. Follow the pairing, not the
    // resemblance.
    registraTela(QStringLiteral("MiConFinanceiro"), [](QWidget* pai) { return new TFrmGrafPendencias(pai); });
    registraTela(QStringLiteral("MiEstFin"), [](QWidget* pai) { return new TFrmPosFin(pai); });
    registraTela(QStringLiteral("MiResumo"), [](QWidget* pai) { return new TFrmResumo(pai); });
    registraTela(QStringLiteral("MiCarta"), [](QWidget* pai) { return new TfrmCarta(pai); });
    registraTela(QStringLiteral("MiCobranca"), [](QWidget* pai) { return new TFrmImpCobranca(pai); });
    registraTela(QStringLiteral("MiExtratoParc"), [](QWidget* pai) { return new TFrmExtrato(pai); });
    registraTela(QStringLiteral("MiProjeodevendas1"), [](QWidget* pai) { return new TFrmGrafVended(pai); });
    registraTela(QStringLiteral("miGrafGrupoCusto"), [](QWidget* pai) { return new TFrmGrafGrupoCusto(pai); });
    // Ids are plain text that the compiler cannot check, so spelling, the trailing 1 and the
    // varying mi/Mi prefix are all part of the key.
    registraTela(QStringLiteral("ConparativoCompraeVenda1"), [](QWidget* pai) { return new TFrmGrafEntradaSaidas(pai); });
    registraTela(QStringLiteral("MiGrafVendas"), [](QWidget* pai) { return new TFrmGrafVendas(pai); });
    registraTela(QStringLiteral("miGrafEstoque"), [](QWidget* pai) { return new TFrmGrafEstoque(pai); });
    registraTela(QStringLiteral("MiDuplicata"), [](QWidget* pai) { return new TFrmDuplicata(pai); });
    registraTela(QStringLiteral("MiExCliente"), [](QWidget* pai) { return new TFrmExtratoCli(pai); });
    registraTela(QStringLiteral("miCadCobranca"), [](QWidget* pai) { return new TFrmcdCobranca(pai); });
}

} // namespace zv::relfinanceiro
