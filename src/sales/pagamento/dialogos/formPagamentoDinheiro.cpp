/*
 * Reads the cash applied to the sale and the cash handed over, and stores both in the payment so
 * that the change can be worked out. Leaving the value field copies it to the received field, so a
 * clerk who gets the exact amount needs to type only once. Confirmation requires the received cash
 * to cover the value.
 */
#include "sales/pagamento/dialogos/formPagamentoDinheiro.h"

#include "platform/ui/Mensagens.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zv::vendas {

TfrmPagamentoDinheiro::TfrmPagamentoDinheiro(QWidget* pai)
    : TDialogoValorPagamento(pai, "frmPagamentoDinheiro", QStringLiteral("Pagamento com Dinheiro"), "ppmDinheiro",
                             QStringLiteral("Valor a pagar"))
{
    edtValor->setToolTip(QStringLiteral("Valor a ser pago em dinheiro"));
    auto* rotulo = new QLabel(QStringLiteral("Valor recebido"), this);
    edtRecebido = new QLineEdit(QStringLiteral("0,00"), this);
    edtRecebido->setObjectName(QStringLiteral("edtRecebido"));
    edtRecebido->setAlignment(Qt::AlignRight);
    edtRecebido->setToolTip(
        QStringLiteral("Digite o valor entregue em dinhero pelo cliente para que o sistema calcule o troco"));
    rotulo->setBuddy(edtRecebido);
    formataAoSair(edtRecebido);
    corpo->addWidget(rotulo, 0, 1);
    corpo->addWidget(edtRecebido, 1, 1);
    setTabOrder(edtValor, edtRecebido);
    setTabOrder(edtRecebido, btnConfirmar);
    edtRecebido->setContextMenuPolicy(Qt::NoContextMenu);
}

// The base handler runs first, so the copy takes the text it leaves in edtValor. Leaving the value
// field again replaces a received amount typed earlier.
void TfrmPagamentoDinheiro::saiuDoCampo(QLineEdit* campo)
{
    TDialogoValorPagamento::saiuDoCampo(campo);
    if (campo == edtValor)
        edtRecebido->setText(edtValor->text());
}

void TfrmPagamentoDinheiro::executaConfirma()
{
    const auto valor = leValor(edtValor);
    if (!valor)
        return;
    // An empty received edit stands for the value itself: cash without change.
    zv::Currency recebido = *valor;
    if (!edtRecebido->text().trimmed().isEmpty()) {
        const auto r = leValor(edtRecebido);
        if (!r)
            return;
        recebido = *r;
    }
    // The cash part already entered counts as room, so a second visit can raise or lower it: with
    // 20,00 left and 50,00 in cash, the limit is 70,00.
    if (*valor > restaAPagar() + pagamentoAtual()->dinheiro.valor)
        return recusa(QStringLiteral("O valor é maior que o que resta a pagar!"));
    if (*valor < zv::Currency())
        return recusa(QStringLiteral("O pagamento em dinheiro deve ser maior ou igual a zero"));
    // On refusal the received field is reset to the value, which would pass this check if
    // confirmed again.
    if (recebido < *valor || recebido < zv::Currency()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("O valor recebido deve ser maior ou igual ao pagamento em dinheiro para "
                                              "que o troco seja calculado corretamente"),
                               QStringLiteral("Atenção"));
        edtRecebido->setText(textoValorPagamento(*valor));
        foca(edtRecebido);
        return;
    }
    // With a value of 80,00 and 100,00 received, the sale takes 80,00 and the change is 20,00.
    pagamentoAtual()->addPagamentoEmDinheiro(*valor, recebido);
    accept();
}

} // namespace zv::vendas

#include "moc_formPagamentoDinheiro.cpp"
