// The goods-receipt screen's payment buttons: the shared check chain, then the payment form
// TFrmMovCaixaE opened with the button's option (a customer return is saved without a payment
// part instead).
#include "receipt/entrada/MoEntrada.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/Validacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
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

// Builds the "Tran&sf." button at run time and relabels BtnAprazo. BtnAvista must already exist
// with its parent panel, since the new button takes its parent and minimum height from it. Each
// call creates another button, so it belongs in the screen's set-up, once.
void TFrmEntradas::ligaPagamento()
{
    QWidget* painel = BtnAvista->parentWidget();
    BtnPIX = new QPushButton(QStringLiteral("Tran&sf."), painel);
    BtnPIX->setObjectName(QStringLiteral("BtnPIX"));
    BtnPIX->setToolTip(QStringLiteral("Transferência, PIX ou Depósito Bancário"));
    BtnPIX->setMinimumHeight(BtnAvista->minimumHeight());
    // Row 1, column 4 counts from zero: second row, fifth column. Without a grid layout the cast
    // gives null and the button stays a plain child of the panel.
    if (auto* grade = qobject_cast<QGridLayout*>(painel->layout()))
        grade->addWidget(BtnPIX, 1, 4);
    BtnAprazo->setText(QStringLiteral("&Pagamento"));
    BtnAprazo->setToolTip(QStringLiteral("Definir a forma de pagamento para confirmar o lançamento."));
    // Cash, post-dated cheques and transfers are defined on the "Pagamento" form itself; their
    // buttons exist but are not shown.
    for (QPushButton* b : {BtnAvista, BtnCheque, BtnPIX})
        b->hide();
    connect(BtnPIX, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnPIXClick(); }));
}

void TFrmEntradas::BtnAvistaClick() { abrePagamento(QLatin1Char('1')); }
void TFrmEntradas::BtnCartaoClick() { abrePagamento(QLatin1Char('2')); }
void TFrmEntradas::BtnChequeClick() { abrePagamento(QLatin1Char('3')); }
void TFrmEntradas::BtnAprazoClick() { abrePagamento(QLatin1Char('4')); }
void TFrmEntradas::BtnPIXClick() { abrePagamento(QLatin1Char('5')); }

// The first failing check ends the chain with false. The steps that change the screen come late:
// only the last one may rewrite EdtLancto, so a receipt refused earlier keeps its number.
bool TFrmEntradas::confereParaPagamento()
{
    auto& m = zv::mensagens();
    const int tipo = CbxTipo->currentIndex();

    if (!verificaModeloTela())
        return false;
    if (haLucroNegativo()) {
        m.informa(QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!"));
        return false;
    }
    // A panel name that is not found is skipped, not refused, so renaming one of these widgets
    // silently drops its required-field check.
    for (const char* painel : {"PnlCabecalho", "PnlNota", "PnlTotais", "PnlItem"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(painel)); w && !CamposObrigatorios(w))
            return false;
    if (!ConfereCFOP(EdtCfop->text()))
        return false;
    if (!ValidaModeloDocumento(EdtModelo->text().trimmed(), tipo))
        return false;
    const int cdPessoa = CbxCdNome->currentText().toInt();
    // Row 0 holds the headings, and the first row without a product code ends the items.
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        QString mensagem;
        const int produto = celula(SgDados, l, 0).toInt();
        const QString cfop = celula(SgDados, l, 15);
        // Columns 38 and 41 pass through the same check with the row's CFOP. The || stops at the
        // first refusal, so `mensagem` is the text of the code that failed.
        if (!validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 38), mensagem, cfop, cdPessoa)
            || !validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, produto, celula(SgDados, l, 41), mensagem, cfop, cdPessoa)) {
            m.mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
            return false;
        }
    }

    // Header taxes against the items (warnings only).
    Verificar_TotaisFiscais(fiscaisDaTela());

    // Currency() is zero, so zero and negative totals both stop here: there would be no amount to
    // pay.
    if (!(moedaDe(EdtTotal) > zv::Currency())) {
        m.informa(QStringLiteral("O campo valor total da nota tem que ser maior que 0 (zero) para que seja gerado o financeiro, "
                                 "clique na opção CONFIRMAR sem financeiro."));
        if (!isImportacaoXML) {
            EdtTotal->selectAll();
            EdtTotal->setFocus();
        }
        return false;
    }
    if (EdtLancto->text().trimmed().isEmpty()) {
        m.informa(QStringLiteral("Você precisa digitar um número para este lançamento!"));
        return false;
    }
    // Receipt on the day of emission passes; only an earlier date is refused.
    if (DtLancto->date() < DtEmissao->date()) {
        DtEmissao->setFocus();
        m.informa(QStringLiteral("Data de emissão maior que a data de recebimento!"));
        return false;
    }
    // The difference is rounded to cents before the test, so 10,004 against 10,00 passes without a
    // question, while 10,01 against 10,00 asks.
    const double diferencaIpi = std::abs(numeroDe(SomaIpiItens()) - numeroDe(EdtTotalIpi));
    if (zv::arredondaFormatado(diferencaIpi, 2) > 0
        && !m.pergunta(QStringLiteral("Existe uma diferença no IPI digitado do calculado de R$  ") + textoNumero(diferencaIpi, 2)
                       + QStringLiteral(".  Deseja continuar assim mesmo?")))
        return false;
    if (!isImportacaoXML) {
        if (!Verificar_TotaisDigitados(totaisDaTela()))
            return false;
    }
    // Runs before the duplicate check because that call reads vAlteracao.
    VerificaAlteracao();
    // Para refuses the receipt. Prefixa puts a zero before the number, "123" becoming "0123", and
    // the chain goes on with it.
    switch (Verificar_NotaExistente(EdtLancto->text().trimmed(), QStringLiteral("C"), cdPessoa, vLocalizarNota || vAlteracao == 1)) {
    case NotaExistente::Para: return false;
    case NotaExistente::Prefixa: EdtLancto->setText(QLatin1Char('0') + EdtLancto->text()); break;
    case NotaExistente::Segue: break;
    }
    return true;
}

// The option digit chosen by the button decides the preparation: "4" and "5" also set up the name
// box, freight and ICMS ST. The lot check stands before the customer-return branch, so returns go
// through it too.
void TFrmEntradas::abrePagamento(QChar opcao)
{
    // A box that is not visible is also unticked, so a choice made under an earlier CFOP does not
    // linger unseen.
    ChkEstoque->setVisible(MostraNaoAlterarEstoque(EdtCfop->text()));
    if (!ChkEstoque->isVisible())
        ChkEstoque->setChecked(false);
    if (loteHabilitado() && !Verificar_QtdLotes(m_lotes.somaPorProduto(), quantidadesGrade()))
        return;
    // A customer return never has a payment part: it is saved as it is.
    if (CbxTipo->currentIndex() == 2) {
        BtnConfirmarClick();
        return;
    }
    if (!confereParaPagamento())
        return;

    const bool prazoOuTransferencia = opcao == QLatin1Char('4') || opcao == QLatin1Char('5');
    if (prazoOuTransferencia && !vLocalizarNota)
        CbxNome->setEnabled(true);
    // The screen waits for the payment form; the form enables it again when it closes. A form that
    // cannot be built or set up is freed and the screen enabled at once.
    setEnabled(false);
    // The option is set on the class, not on an instance, so it is in place when the constructor
    // runs.
    TFrmMovCaixaE::OpcaoCaixa(QString(opcao));
    // QPointer turns null if the form is destroyed meanwhile, so the handler below does not delete
    // it twice. It also stays null when the constructor throws.
    QPointer<TFrmMovCaixaE> form;
    try {
        form = new TFrmMovCaixaE(this);
        if (prazoOuTransferencia) {
            // The freight box is ticked and open to change only with a freight amount above zero;
            // this is settled before the form is shown.
            const bool frete = moedaDe(EdtVlFreteCon) > zv::Currency();
            form->CheckBox1->setChecked(frete);
            form->CheckBox1->setEnabled(frete);
            form->RGSubstituto->setEnabled(moedaDe(EdtIcmsSub) > zv::Currency());
        }
        form->mostra();
    } catch (...) {
        if (form) {
            // The window is asked for while the form still exists. The form goes first, which
            // detaches it from any Qt parent; deleting a null window does nothing.
            QWidget* janela = form->janelaMdi();
            delete form.data();
            delete janela;
        }
        setEnabled(true);
        // The exception goes on to the caller once the screen is usable again.
        throw;
    }
}
