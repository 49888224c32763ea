#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/relatorios/PaginaRelReceber.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"
#include "receivables/renegociacao/Reform_Parcelas.h"

namespace zv::receber {

namespace {
int g_baixa = 0; // the settlement's hook on baixasReceber(); 0 while none
int g_impressao = 0; // the print page's hook on impressaoReceber()
}

void registraTelas()
{
    registraTela(QStringLiteral("MiReceber"), [](QWidget* pai) {
        auto* tela = new TFrmReceber(pai);
        anexaRelatoriosReceber(tela);
        return tela;
    });
    // "&Imprimir" of the receivables screen: its print page.
    if (!g_impressao)
        g_impressao = impressaoReceber().registra([](QWidget* tela) {
            TRelatoriosReceber* r = relatoriosReceber(tela);
            if (!r)
                return false;
            r->pagina->BtnMdImprimirClick();
            return true;
        });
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
    impressaoReceber().remove(g_impressao);
    g_impressao = 0;
}

} // namespace zv::receber
