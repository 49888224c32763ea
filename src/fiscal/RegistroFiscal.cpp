#include "fiscal/RegistroFiscal.h"

#include "fiscal/relatorios/CustoVenda.h"
#include "fiscal/relatorios/EstornoCreditoICMS.h"
#include "fiscal/relatorios/RelatorioFinanceiro.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::fiscal {

void registraTelas()
{
    registraTela(QStringLiteral("RelatriodeEstornodeCrditodeICMS1"), [](QWidget* pai) { return new TFormEstornoCreditoICMS(pai); });
    registraTela(QStringLiteral("miCustoVendas"), [](QWidget* pai) { return new TFrmCustoVenda(pai); });
    registraTela(QStringLiteral("RelatrioFinanceiro1"), [](QWidget* pai) { return new TFormRelatorioFinanceiro(pai); });
}

} // namespace zv::fiscal
