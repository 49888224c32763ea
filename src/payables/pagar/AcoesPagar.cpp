// The payables screen's settlement, batch settlement, deletion and change of creditor.
#include "payables/pagar/CdPagar.h"

#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "payables/pagar/ExclusaoPagar.h"
#include "platform/ui/Mensagens.h"
#include "receivables/altera/AlteraCredorDevedor.h"
#include "receivables/baixa/ReceberParcial.h"
#include "receivables/contas/ParcelasConta.h"
#include "receivables/receber/AcoesReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace zv::pagar;

namespace {

// Only the answer S grants the right; anything else refuses it. The calls here pass B for settling
// and E for deleting.
bool temPermissaoPagar(const char* modo)
{
    return VerificaPermissao(QStringLiteral("25"), QString::fromLatin1(modo)) == QLatin1String("S");
}

} // namespace

// The base handler runs first, and the settlement window opens only when a creditor code is filled
// in. The entry is reloaded in either case, so the screen shows the amounts as they stand
// afterwards.
void TFrmPagar::BtnMdBaixaClick()
{
    if (!temPermissaoPagar("B"))
        return;
    TFrmMdContas::BtnMdBaixaClick();
    if (!EdtCdCredDeb->text().trimmed().isEmpty()) {
        zv::receber::AberturaBaixa a;
        a.tela = this;
        // The settlement window is shared with receivables; false tells it that this is a bill to
        // pay.
        a.receber = false;
        a.cdPessoa = vcd_Pessoa;
        a.nmPessoa = CbxCredDev->currentText();
        a.codigoDigitado = EdtCdCredDeb->text();
        a.dsLancamento = EdtLancamento->text();
        a.credito = ChkbCredito->isChecked();
        zv::receber::abreBaixa(a);
    }
    CarregaLancamento();
}

void TFrmPagar::BitBtn1Click()
{
    if (!temPermissaoPagar("B"))
        return;
    zv::receber::PedidoBaixaData p;
    p.tela = this;
    // The card listing and the ordinary one are settled as different types, Q and P, so the batch
    // follows the listing on screen.
    p.vTipo = cartaoMarcado() ? QStringLiteral("Q") : QStringLiteral("P");
    p.titulo = QStringLiteral("Baixa nas contas a pagar de uma determinada data");
    if (!zv::receber::executaAcao(zv::receber::baixasPorData(), p))
        zv::mensagens().informa(zv::receber::mensagemIndisponivel());
    // The list the button stands on shows what the settlement paid, and its total.
    listaPagar();
    CalculaTotal();
    CarregaLancamento();
}

bool TFrmPagar::PossuiParcelaPaga(const QString& lancamento, const QString& status, int cdPessoa)
{
    // The key takes its values as entry, person, status, which is not the order of this method's
    // parameters.
    return zv::pagar::PossuiParcelaPaga(db(), {lancamento, cdPessoa, status});
}

// Deletion goes through several gates: the right, a loaded entry, no paid instalment, and then the
// items. A document with items can lose only its instalments here; one without items is deleted
// whole after confirmation.
void TFrmPagar::BtnMdExcluirClick()
{
    if (!temPermissaoPagar("E"))
        return;
    TFrmMdContas::BtnMdExcluirClick();
    if (vLancamento.isEmpty() || EdtLancamento->text().trimmed().isEmpty())
        return;
    if (PossuiParcelaPaga(EdtLancamento->text(), vStatus, vcd_Pessoa)) {
        zv::mensagens().avisa(mensagemParcelaPaga());
        return;
    }
    const TChaveDocumento itens{EdtLancamento->text(), vcd_Pessoa, vStatus};
    if (PossuiItens(db(), itens)) {
        if (cartaoMarcado()) {
            // Under the card listing the items may belong to another person than the one listed.
            // That person goes into vcd_Pessoa_Baixa, which ExcluiParcelas uses for its key in
            // this mode; when none is found the earlier value stays.
            const QVariant pessoa = pessoaDosItens(db(), itens);
            if (!pessoa.isNull())
                vcd_Pessoa_Baixa = pessoa.toInt();
        }
        if (perguntaExcluirSoParcelas())
            ExcluiParcelas();
        return;
    }
    if (!confirmaExclusaoDocumento())
        return;
    try {
        switch (excluiDocumentoPagar(db(), {EdtLancamento->text(), vcd_Pessoa_Baixa, vStatus}, EdtCdCredDeb->text(),
                                     zv::contas::valorCelulaOuZero(EdtValor->text()))) {
        case ResultadoExclusao::Excluido: zv::mensagens().informa(QStringLiteral("Lançamento excluído com sucesso!")); break;
        // Handled again although it was checked above, because an instalment may be paid elsewhere
        // while the confirmation is waiting.
        case ResultadoExclusao::ParcelaPaga: zv::mensagens().avisa(mensagemParcelaPaga()); break;
        case ResultadoExclusao::NaoEncontrado: zv::mensagens().avisa(mensagemLancamentoNaoEncontrado()); break;
        }
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este lançamento!"));
    }
    // Reached after success, refusal and error alike, so the list and its total are read again
    // whatever the outcome.
    moveLista(2);
    listaPagar();
    CalculaTotal();
    CarregaLancamento();
}

// Deletes the instalments and then refreshes the list, total and entry itself, so callers need
// not. It asks nothing: BtnMdExcluirClick and alteraCredor put the question first.
void TFrmPagar::ExcluiParcelas()
{
    const TChaveDocumento chave{EdtLancamento->text(), cartaoMarcado() ? vcd_Pessoa_Baixa : vcd_Pessoa, vStatus};
    try {
        if (excluiParcelasPagar(db(), chave, EdtCdCredDeb->text(), zv::contas::valorCelulaOuZero(EdtValor->text())) ==
            ResultadoExclusao::Excluido)
            zv::mensagens().informa(QStringLiteral("Parcelas excluídas com sucesso!"));
        else
            zv::mensagens().avisa(mensagemParcelaPaga());
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possível excluir estas parcelas!"));
    }
    moveLista(2);
    listaPagar();
    CalculaTotal();
    CarregaLancamento();
}

void TFrmPagar::alteraCredor()
{
    // An NF-e's addressee stays as the tax files reported it: only its instalments may go.
    if (EdtModelo->text().trimmed() == QLatin1String("55") && (EstadoLogin().geraSpedFiscal || EstadoLogin().geraSintegra)) {
        // No is the default button, so pressing Enter without reading deletes nothing. Either
        // answer ends here, and the creditor stays as it is.
        if (zv::mensagens().perguntaPadrao(
                QStringLiteral("Não é permitido alterar o Destinatário de uma nota Fiscal Eletrônica em função do SPED e ou "
                               "SINTEGRA\r \r \rDeseja excluir APENAS as parcelas?  Caso você escolha sim, será necessário "
                               "lançar novamente as parcelas se necessário!"),
                zv::Mensagens::Botao::Nao))
            ExcluiParcelas();
        return;
    }
    const bool cartao = cartaoMarcado();
    TFrmAlteraDevedorCredor dlg(this);
    // The list has to be filled before the index is set. Copying the index also assumes that both
    // combo boxes hold the creditors in the same order.
    dlg.preencheDevedores(m_credores);
    dlg.CbxCredDev->setCurrentIndex(CbxCredDev->currentIndex());
    dlg.EdtCdCredDeb->setText(EdtCdCredDeb->text());
    dlg.LblLancamento->setText(EdtLancamento->text());
    dlg.Label8->setText(Label8->text() + QStringLiteral(" ATUAL"));
    dlg.LblStatus->setText(vStatus);
    dlg.lblTipo->setText(cartao ? QStringLiteral("Q") : QStringLiteral("P"));
    dlg.LblLancamento_1->clear();
    // Under the card listing the row's person is the card administrator the document is listed under.
    const QVariant listado = campoLista(QStringLiteral("cdPessoa"));
    // With the card listing and a row whose cdPessoa is 12, this gives "12" even if the creditor
    // field holds another code. Without the card listing, or with a null cdPessoa, the field's
    // code is used.
    const QString atual = cartao && !listado.isNull() ? QString::number(listado.toInt()) : EdtCdCredDeb->text();
    dlg.Edit1->setText(CbxCredDev->currentText());
    dlg.Edit2->setText(atual);
    dlg.desabilitaCartao();
    dlg.vlDocumento = zv::contas::valorCelulaOuZero(EdtValor->text());
    dlg.dtEmissao = DtEmissao->date();
    dlg.versao = vVersao;
    dlg.documento = TChaveDocumento{vLancamento, vcd_Pessoa, vStatus};
    dlg.exec();
    // An empty new code means that no change was made, so the screen keeps its creditor and
    // version.
    if (dlg.novoCodigo.isEmpty())
        return;
    // The version went into the dialog and comes back from it, so a later save on this screen
    // works with the current one.
    vVersao = dlg.versao;
    EdtCdCredDeb->setText(dlg.novoCodigo);
    // A name missing from the list gives -1, which clears the selection and its text, so the new
    // name has to be written in after the index is set.
    const int i = CbxCredDev->findText(dlg.novoTexto);
    CbxCredDev->setCurrentIndex(i);
    if (i < 0)
        CbxCredDev->setEditText(dlg.novoTexto);
    // The document moved whole to the new creditor: the save keys it by the new one.
    if (!cartao)
        defineCredorDocumento(dlg.novoCodigo.toInt());
}
