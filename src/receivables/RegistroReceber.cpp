#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/consreform/ConParcReformuladas.h"
#include "receivables/credito/CdCreditoCliente.h"
#include "receivables/juros/JurosReceber.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/reformulacao/Reformula_Pedido.h"
#include "receivables/relatorios/PaginaRelReceber.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"
#include "receivables/renegociacao/Reform_Parcelas.h"

namespace zv::receber {

namespace {
int g_baixa = 0; // the settlement's hook on baixasReceber(); 0 while none
int g_impressao = 0; // the print page's hook on impressaoReceber()
int g_juros = 0; // the interest tool's hook on jurosReceber(); 0 while none
int g_taxas = 0; // its rate boxes' hook on saidaTaxaJuros()

// A screen is registered once, however often the library registers (the test fixtures do).
void registraUmaVez(const QString& item, FabricaTela fabrica)
{
    if (!TemTela(item))
        registraTela(item, std::move(fabrica));
}
} // namespace

void registraTelas()
{
    registraUmaVez(QStringLiteral("MiReceber"), [](QWidget* pai) {
        auto* tela = new TFrmReceber(pai);
        anexaRelatoriosReceber(tela);
        return tela;
    });
    registraUmaVez(QStringLiteral("DePedidos1"), [](QWidget* pai) { return new TFrmReform_Pedido(pai); });
    registraUmaVez(QStringLiteral("DoFinanceiro1"), [](QWidget* pai) { return new TFrmReform_Parcelas(pai); });
    registraUmaVez(QStringLiteral("miConsParReformuladas"), [](QWidget* pai) { return new TFrmConParcReformuladas(pai); });
    // "C&onsulta Crédito do Cliente..." and the toolbar's "Crédito" (ToolButton9).
    registraUmaVez(QStringLiteral("miCredito"), [](QWidget* pai) { return new TFrmCreditoCliente(pai); });
    // "&Imprimir" of the receivables screen: its print page.
    if (!g_impressao)
        g_impressao = impressaoReceber().registra([](QWidget* tela) {
            TRelatoriosReceber* r = relatoriosReceber(tela);
            if (!r)
                return false;
            r->pagina->BtnMdImprimirClick();
            return true;
        });
    // "&Juros / Multa" of the receivables screen (registered once).
    if (!g_juros)
        g_juros = jurosReceber().registra(executaJurosReceber);
    if (!g_taxas)
        g_taxas = saidaTaxaJuros().registra(saiTaxaJurosReceber);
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
    jurosReceber().remove(g_juros);
    g_juros = 0;
    saidaTaxaJuros().remove(g_taxas);
    g_taxas = 0;
}

} // namespace zv::receber
