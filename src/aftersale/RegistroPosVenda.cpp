#include "aftersale/RegistroPosVenda.h"

#include "aftersale/creditos/cdDevolucao.h"
#include "aftersale/locais/cdLocalEntrega.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::posvenda {

void registraTelas()
{
    registraTela(QStringLiteral("Localdeentregadosprodutos1"), [](QWidget* pai) { return new TFrmcdLocalEntrega(pai); });
    registraTela(QStringLiteral("miCreditoCliente"), [](QWidget* pai) { return new TFrmCdDevolucao(pai); });
    registraTela(QStringLiteral("CrditodeFornecedor1"), [](QWidget* pai) { return new TfrmCdCreditoForn(pai); });
}

} // namespace zv::posvenda
