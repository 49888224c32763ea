/*
 * Takes one amount for the cheque part of the current payment, checks it against what is left to
 * pay and stores it before closing the dialog.
 */
#include "sales/pagamento/dialogos/formPagamentoCheque.h"

#include "sales/pagamento/modelo/Pagamento.h"

#include <QLineEdit>

namespace zv::vendas {

TfrmPagamentoCheque::TfrmPagamentoCheque(QWidget* pai)
    : TDialogoValorPagamento(pai, "frmPagamentoCheque", QStringLiteral("Pagamento com Cheque"), "ppmCheque",
                             QStringLiteral("Valor"), false)
{
}

void TfrmPagamentoCheque::executaConfirma()
{
    const auto valor = leValor(edtValor);
    if (!valor)
        return;
    // The cheque part already entered counts as room: with 30,00 left and 40,00 in cheques, up to
    // 70,00 is accepted.
    if (*valor > restaAPagar() + pagamentoAtual()->cheque.valor)
        return recusa(QStringLiteral("O valor é maior que o que resta a pagar!"));
    if (*valor < zv::Currency())
        return recusa(QStringLiteral("O valor deve ser maior ou igual a zero"));
    pagamentoAtual()->addPagamentoEmCheque(*valor);
    accept();
}

} // namespace zv::vendas

#include "moc_formPagamentoCheque.cpp"
