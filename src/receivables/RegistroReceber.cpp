#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"

namespace zv::receber {

void registraTelas()
{
    registraTela(QStringLiteral("MiReceber"), [](QWidget* pai) { return new TFrmReceber(pai); });
    // The settlement dialog behind "&Baixas..." of the receivables screen (registered once).
    static const int baixa = baixasReceber().registra([](const PedidoBaixa& p) {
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
    Q_UNUSED(baixa);
}

} // namespace zv::receber
