/*
 * Fills the frame's registries for sales: menu keys are bound to factories that build a new screen
 * under the given parent on each call, and the remaining hooks are set by the registration
 * functions of their own modules.
 */
#include "sales/RegistroVendas.h"

#include "frame/shell/RegistroTelas.h"
#include "sales/cartao/PassoCartaoVenda.h"
#include "sales/consulta/FrmItensLancamento.h"
#include "sales/escolar/FrmCadLista.h"
#include "sales/escolar/RelOrcamentoLista.h"
#include "sales/gravacao/LigacaoGravacao.h"
#include "sales/liberacao/FrmCancelamentoVenda.h"
#include "sales/liberacao/ProcedimentosLiberacao.h"
#include "sales/orcamento/FrmOrcamentoC.h"
#include "sales/pagamento/dialogos/PagamentoSaida.h"
#include "sales/reimpressao/Reimpressao.h"
#include "sales/saida/FrmSaidas.h"

namespace zv::vendas {

void registraTelas()
{
    registraTela(QStringLiteral("MiSaidas"), [](QWidget* pai) { return new TFrmSaidas(pai); });
    registraTela(QStringLiteral("MiReimpressao"), [](QWidget* pai) { return new TFrmReimpressao(pai); });
    registraTela(QStringLiteral("MiOrcamentoC"), [](QWidget* pai) { return new TFrmOrcamentoC(pai); });
    registraTela(QStringLiteral("Lista1"), [](QWidget* pai) { return new TFrmCadLista(pai); });
    zv::vendas::escolar::registraOrcamentoLista();
    // A screen already registered under MiLancto is kept, so this key depends on what was
    // registered before this call; the other keys here are registered without asking.
    if (!TemTela(QStringLiteral("MiLancto")))
        registraTela(QStringLiteral("MiLancto"), [](QWidget* pai) { return new TFrmItensLancamento(pai); });
    registraTelaLiberacao();
    registraProcedimentosLiberacao();
    registraPagamentoSaida();
    registraPassoCartao();
    registraGravacaoSaida();
}

} // namespace zv::vendas
