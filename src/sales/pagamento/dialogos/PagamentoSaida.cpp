#include "sales/pagamento/dialogos/PagamentoSaida.h"

#include "sales/pagamento/dialogos/VendaEmPagamento.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "sales/saida/FrmSaidas.h"

#include <QLineEdit>

namespace zv::vendas {

namespace {

// The sale screen as the payment dialog reads it.
class VendaDaSaida : public TVendaEmPagamento {
public:
    explicit VendaDaSaida(TFrmSaidas& tela) : m_tela(tela) {}
    QString codigoCliente() const override { return m_tela.EdtCdCliente->text().trimmed(); }
    double subtotal() const override { return numeroSaida(m_tela.EdtSubTotal->text()); }
    double total() const override { return numeroSaida(m_tela.EdtTotal->text()); }
    bool preVenda() const override { return m_tela.tipo() == 0; }
    bool usuarioSemRestrincoesFinanceiras(double valorAFaturar, int codigoDestinatario) override
    {
        return m_tela.usuarioSemRestrincoesFinanceiras(valorAFaturar, codigoDestinatario);
    }

private:
    TFrmSaidas& m_tela;
};

} // namespace

TPagamentoDialogoSaida::TPagamentoDialogoSaida(TFrmSaidas& tela, zv::Currency valorVenda)
    : m_venda(std::make_unique<VendaDaSaida>(tela)), m_valor(valorVenda)
{
    m_dialogo = new TfrmPagamento(&tela, *m_venda, valorVenda, zv::Currency(), true);
}

TPagamentoDialogoSaida::~TPagamentoDialogoSaida() { delete m_dialogo.data(); }

TPagamentoSaida::Resultado TPagamentoDialogoSaida::mostra()
{
    // A payment shown again (its sale's save was refused) is confirmed anew: closing the dialog
    // without its confirm saves nothing, and what was changed in it is checked by that confirm.
    if (pagamentoAtual())
        pagamentoAtual()->confirmado = false;
    TfrmPagamento::executaDialogo()(m_dialogo);
    if (!pagamentoAtual())
        return Resultado::SemPagamento;
    return pagamentoAtual()->confirmado ? Resultado::Confirmado : Resultado::Pendente;
}

std::optional<QString> TPagamentoDialogoSaida::cliente() const
{
    if (!pagamentoAtual())
        return std::nullopt;
    return pagamentoAtual()->codigoDestinatario;
}

void TPagamentoDialogoSaida::descarta() { descartaPagamentoDaVenda(); }

// Out of line: the QPointer needs the dialog's whole class, which this header does not include.
TfrmPagamento* TPagamentoDialogoSaida::dialogo() const { return m_dialogo; }

QString TPagamentoDialogoSaida::observacao() const
{
    return m_dialogo ? m_dialogo->EdtObservacao->text() : QString();
}

void registraPagamentoSaida()
{
    defineFabricaPagamento([](TFrmSaidas& tela, zv::Currency valorVenda) -> std::unique_ptr<TPagamentoSaida> {
        return std::make_unique<TPagamentoDialogoSaida>(tela, valorVenda);
    });
}

} // namespace zv::vendas
