#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/renegociacao/Reform_Parcelas.h"

namespace zv::receber {

namespace {
int g_baixa = 0; // the settlement's hook on baixasReceber(); 0 while none
}

void registraTelas()
{
    registraTela(QStringLiteral("MiReceber"), [](QWidget* pai) { return new TFrmReceber(pai); });
    registraTela(QStringLiteral("DoFinanceiro1"), [](QWidget* pai) { return new TFrmReform_Parcelas(pai); });
    // The settlement dialog behind "&Baixas..." of the receivables screen (registered once).
    if (g_baixa)
        return;
    g_baixa = baixasReceber().registra([](const PedidoBaixa& p) {
        AberturaBaixa a;
        a.tela = p.tela;
        a.receber = true;
        a.cdPessoa = p.cdDevedor;
        a.nmPessoa = p.nomeDevedor;
        a.codigoDigitado = p.codigoDigitado;
        a.dsLancamento = p.dsLancamento;
        a.cartao = p.cartao;
        a.credito = p.credito;
        abreBaixa(a);
        return true;
    });
}

void retiraGanchos()
{
    baixasReceber().remove(g_baixa);
    g_baixa = 0;
}

} // namespace zv::receber
