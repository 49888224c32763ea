/*
 * Adds a bank transfer, deposit or PIX to the current payment, with the account that receives it
 * and a type code. Choosing a bank loads its accounts into the second list, and the confirmation
 * takes the account's fields from the chosen text. Unlike the other value dialogs, each
 * confirmation adds one more transfer instead of changing an earlier one.
 */
#include "sales/pagamento/dialogos/formPagamentoTransferencia.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/dialogos/LojaPagamento.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zv::vendas {

TfrmPagamentoTransferencia::TfrmPagamentoTransferencia(QWidget* pai)
    : TDialogoValorPagamento(pai, "frmPagamentoTransferencia", QStringLiteral("Pagamento com transferência"),
                             "ppmPagCredito", QStringLiteral("Valor Transferido"))
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    // Each call fills two grid rows, the label on linha and the box below it, hence the starting
    // rows 2 and 4 and the type group on row 6.
    const auto combo = [this](const char* nome, const QString& rotulo, const QString& dica, int linha) {
        auto* l = new QLabel(rotulo, this);
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setToolTip(dica);
        c->setMinimumWidth(320);
        l->setBuddy(c);
        corpo->addWidget(l, linha, 0, 1, 2);
        corpo->addWidget(c, linha + 1, 0, 1, 2);
        return c;
    };
    CbnmBanco = combo("CbnmBanco", QStringLiteral("Banco | Número | Agência"),
                      QStringLiteral("Banco que esta despesa será debitada"), 2);
    CbConta = combo("CbConta", QStringLiteral("Conta | Código"),
                    QStringLiteral("Conta corrente que esta despesa será debitada"), 4);
    rgTipo = new TGrupoOpcoes(QStringLiteral("rgTipo"), QStringLiteral("Tipo"),
                              {QStringLiteral("F6 - Depósito Bancário"), QStringLiteral("F7 - PIX"),
                               QStringLiteral("F8 - Transferência bancária, Carteira Digital")},
                              this, Qt::Vertical);
    rgTipo->setToolTip(QStringLiteral("Esse campo será utilizado para gerar o SPED Fiscal."));
    // PIX is preselected; its index must match the order of the items above and of tPag in
    // executaConfirma.
    rgTipo->setItemIndex(1);
    corpo->addWidget(rgTipo, 6, 0, 1, 2);

    CbnmBanco->addItems(lojapagamento::bancosTransferencia());
    CbnmBanco->setCurrentIndex(-1);
    // The activated signal comes only from a choice made by the user, so filling the list and
    // clearing its selection above do not start an account query.
    connect(CbnmBanco, &QComboBox::activated, this, guardado(this, [this] { CbnmBancoChange(); }));
}

// The accounts are cleared before anything else, so one from the previous bank can't stay
// selected. The bank's number and branch, fields 2 and 3 of its text, pick the new accounts, and
// none is preselected.
void TfrmPagamentoTransferencia::CbnmBancoChange()
{
    CbConta->clear();
    if (CbnmBanco->currentIndex() < 0)
        return;
    const QString item = CbnmBanco->currentText();
    CbConta->addItems(lojapagamento::contasTransferencia(PegaCampo(item, QStringLiteral("|"), 2).toInt(),
                                                         PegaCampo(item, QStringLiteral("|"), 3)));
    CbConta->setCurrentIndex(-1);
}

void TfrmPagamentoTransferencia::executaConfirma()
{
    const auto valor = leValor(edtValor);
    // A zero value adds nothing and leaves the dialog open without a message.
    if (!valor || valor->ehZero())
        return;
    // Transfers add up: the room is what is still to pay.
    if (*valor > restaAPagar())
        return recusa(QStringLiteral("O valor é maior que o que resta a pagar!"));
    if (*valor < zv::Currency())
        return recusa(QStringLiteral("O pagamento em transferência deve ser maior que zero."));
    const QString conta = CbConta->currentIndex() < 0 ? QString() : CbConta->currentText();
    // An account is required only when the store uses bank control; otherwise the transfer may go
    // in with empty account fields.
    if (EstadoLogin().ControleBancario && conta.trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("É obrigatório a seleção de uma conta corrente."),
                               QStringLiteral("Atenção"));
        foca(edtValor);
        return;
    }
    // Codes in the order of the rgTipo items: deposit 16, PIX 17, bank transfer or digital wallet
    // 18. With no item selected the index is outside 0 to 2 and the code falls back to 17, the
    // same as the preselected item.
    static const char* const tPag[] = {"16", "17", "18"};
    const int i = rgTipo->ItemIndex();
    pagamentoAtual()->addPagamentoEmTransferencia(*valor, PegaCampo(conta, QStringLiteral("|"), 1),
                                                QString::fromLatin1(i >= 0 && i < 3 ? tPag[i] : "17"),
                                                PegaCampo(conta, QStringLiteral("|"), 2));
    accept();
}

} // namespace zv::vendas

#include "moc_formPagamentoTransferencia.cpp"
