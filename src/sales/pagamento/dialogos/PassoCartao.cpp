/*
 * Holds the card step that callers reach through passoCartao(), starting with one that only warns.
 * The holder is never left empty, so passoCartao() dereferences it without a check.
 */
#include "sales/pagamento/dialogos/PassoCartao.h"

#include "platform/ui/Mensagens.h"

namespace zv::vendas {

namespace {

// Without the card library: every card operation says it is not available.
class PassoCartaoIndisponivel : public TPassoCartao {
public:
    void pagarEmCartao(QWidget*, TPagamentoComposto&, zv::Currency) override { avisa(); }
    bool cancelarCartao(QWidget*, TPagamentoComposto&, int, QString&, QString&) override
    {
        avisa();
        // False means the card is still in the payment; both message texts stay untouched.
        return false;
    }
    void consultarParcelas(QWidget*, TPagamentoComposto&, int) override { avisa(); }
    QString descricaoTipoTransacao(const TCartao&) const override { return {}; }

private:
    static void avisa()
    {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("O pagamento com cartão não está disponível nesta instalação."),
                               QStringLiteral("Atenção"));
    }
};

std::unique_ptr<TPassoCartao>& passoRegistrado()
{
    // Created on first use, so it is ready however early a registration runs.
    static std::unique_ptr<TPassoCartao> passo = std::make_unique<PassoCartaoIndisponivel>();
    return passo;
}

} // namespace

TPassoCartao& passoCartao() { return *passoRegistrado(); }

void definePassoCartao(std::unique_ptr<TPassoCartao> passo)
{
    // The previous step is destroyed here, so references obtained from passoCartao() must not be
    // kept across this call.
    passoRegistrado() = passo ? std::move(passo) : std::make_unique<PassoCartaoIndisponivel>();
}

} // namespace zv::vendas
