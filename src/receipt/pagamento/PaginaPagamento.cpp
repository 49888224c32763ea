// The goods-receipt screen's payment page: the payment buttons, the receipt's check chain, then
// the payment form TFrmMovCaixaE opened with the button's option (a customer return is saved
// without a payment part instead).
#include "receipt/pagamento/PaginaPagamento.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/Validacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/pagamento/MoCaixaE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using namespace zv::recebimento;

PaginaPagamento::PaginaPagamento(TTelaEntrada& tela) : PaginaEntrada(tela, "PaginaPagamento") {}

void PaginaPagamento::monta()
{
    QWidget* painel = t.BtnAvista->parentWidget();
    t.BtnPIX = new QPushButton(QStringLiteral("Tran&sf."), painel);
    t.BtnPIX->setObjectName(QStringLiteral("BtnPIX"));
    t.BtnPIX->setToolTip(QStringLiteral("Transferência, PIX ou Depósito Bancário"));
    t.BtnPIX->setMinimumHeight(t.BtnAvista->minimumHeight());
    if (auto* grade = qobject_cast<QGridLayout*>(painel->layout()))
        grade->addWidget(t.BtnPIX, 1, 4);
    t.BtnAprazo->setText(QStringLiteral("&Pagamento"));
    t.BtnAprazo->setToolTip(QStringLiteral("Definir a forma de pagamento para confirmar o lançamento."));
    // Cash, post-dated cheques and transfers are defined on the "Pagamento" form itself; their
    // buttons exist but are not shown.
    for (QPushButton* b : {t.BtnAvista, t.BtnCheque, t.BtnPIX})
        b->hide();
    connect(t.BtnPIX, &QPushButton::clicked, this, zv::guardado(&t, [this] { BtnPIXClick(); }));
}

void PaginaPagamento::abrePagamento(QChar opcao)
{
    t.ChkEstoque->setVisible(MostraNaoAlterarEstoque(t.EdtCfop->text()));
    if (!t.ChkEstoque->isVisible())
        t.ChkEstoque->setChecked(false);
    if (t.loteHabilitado() && !Verificar_QtdLotes(t.lotes().somaPorProduto(), t.quantidadesGrade()))
        return;
    // A customer return never has a payment part: it is saved as it is.
    if (t.CbxTipo->currentIndex() == 2) {
        t.BtnConfirmarClick();
        return;
    }
    if (!t.confereParaPagamento())
        return;

    const bool prazoOuTransferencia = opcao == QLatin1Char('4') || opcao == QLatin1Char('5');
    if (prazoOuTransferencia && !t.vLocalizarNota)
        t.CbxNome->setEnabled(true);
    // The screen waits for the payment form; the form enables it again when it closes. A form that
    // cannot be built or set up is freed and the screen enabled at once.
    t.setEnabled(false);
    TFrmMovCaixaE::OpcaoCaixa(QString(opcao));
    QPointer<TFrmMovCaixaE> form;
    try {
        form = new TFrmMovCaixaE(&t);
        if (prazoOuTransferencia) {
            const bool frete = moedaDe(t.EdtVlFreteCon) > zv::Currency();
            form->CheckBox1->setChecked(frete);
            form->CheckBox1->setEnabled(frete);
            form->RGSubstituto->setEnabled(moedaDe(t.EdtIcmsSub) > zv::Currency());
        }
        form->mostra();
    } catch (...) {
        if (form) {
            QWidget* janela = form->janelaMdi();
            delete form.data();
            delete janela;
        }
        t.setEnabled(true);
        throw;
    }
}
