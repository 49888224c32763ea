/*
 * Connects the payment dialog to card handling: taking a card, cancelling one and viewing its
 * instalments. Each operation works on the caller's TPagamentoComposto and finds a card by its
 * position in the list. Terminal work goes through a TTefCartao built for that single call, with
 * TfrmAguardaTef as its waiting screen. The card dialog and the instalment viewer run through a
 * replaceable function.
 */
#include "sales/cartao/PassoCartaoVenda.h"

#include "platform/tef/ConfiguracaoTef.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Mensagens.h"
#include "sales/cartao/AguardaTef.h"
#include "sales/cartao/AlteraVencCartao.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/cartao/TefCartao.h"
#include "sales/cartao/formComprovanteCartao.h"
#include "sales/cartao/formPagamentoCartao.h"
#include "sales/pagamento/dialogos/DialogoValor.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QFile>
#include <memory>

namespace zv::vendas {

namespace {

// The callback keeps dono as a plain pointer, so the widget must stay alive while the returned
// object is in use.
TTefCartao tefDa(QWidget* dono, TPagamentoComposto& pagamento)
{
    return TTefCartao(pagamento, zv::tef::configuracao(),
                      [dono](zv::tef::TrocaArquivos& t, const QString& msg) { return TfrmAguardaTef::aguarda(dono, t, msg); });
}

} // namespace

// Answers a reference to one shared function, so assigning to it changes how both dialogs run from
// then on.
TPassoCartaoVenda::ExecutaDialogo& TPassoCartaoVenda::executaDialogo()
{
    static ExecutaDialogo f = [](QDialog* d) { return d->exec(); };
    return f;
}

void TPassoCartaoVenda::pagarEmCartao(QWidget* dono, TPagamentoComposto& pagamento, zv::Currency restante)
{
    // A terminal card the client never acknowledged blocks the payment's confirm: its confirmation is
    // offered again before another card is taken (the other way out is cancelling it on its row).
    auto& cartoes = pagamento.cartao.cartoes;
    // Only the first unconfirmed terminal card is handled per call. Whether the clerk declines, or
    // the confirmation succeeds or fails, the method returns without opening the card dialog, so
    // another card needs a new call.
    for (int i = 0; i < cartoes.size(); ++i) {
        const TCartao& c = cartoes.at(i);
        if (c.tpIntegra != 1 || c.isConfirmado())
            continue;
        if (!zv::mensagens().perguntaPadrao(u8("O cartão %1 (transação %2) não foi confirmado pelo TEF. "
                                              "Deseja reenviar a confirmação?")
                                                .arg(c.nomeCartaoSistema, c.identificacao),
                                            zv::Mensagens::Botao::Sim, u8("Confirmação")))
            return;
        QString falha;
        if (tefDa(dono, pagamento).confirmarPagamento(falha, i))
            zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, u8("Cartão confirmado pelo TEF."), u8("Atenção"));
        else
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, falha, u8("Atenção"));
        return;
    }
    auto dialogo = std::make_unique<TfrmPagamentoCartao>(dono, pagamento);
    // The amount still open is filled in as the starting value.
    dialogo->edtValor->setText(textoValorPagamento(restante));
    executaDialogo()(dialogo.get());
}

bool TPassoCartaoVenda::cancelarCartao(QWidget* dono, TPagamentoComposto& pagamento, int indice, QString& mensagemOperador,
                                       QString& mensagemCliente)
{
    auto& cartoes = pagamento.cartao.cartoes;
    if (indice < 0 || indice >= cartoes.size())
        return false;
    // Copied so that the identification and file name stay valid even if the cancellation changes
    // the card list.
    const TCartao c = cartoes.at(indice);
    // A card without an identification has no terminal transaction to undo, so it is cancelled in
    // the payment alone and both messages are left as they were.
    if (c.identificacao.isEmpty()) {
        pagamento.cartao.cancelarCartao(qint8(indice));
        return true;
    }
    // The card's receipt stays in view while the terminal cancels it.
    std::unique_ptr<TfrmComprovanteCartao> comprovante;
    if (QFile::exists(c.nomeArquivoRetorno)) {
        comprovante = std::make_unique<TfrmComprovanteCartao>(dono, c.nomeArquivoRetorno);
        comprovante->show();
        // Paints at once instead of waiting for the event loop, so the receipt is visible before
        // the exchange starts. It is destroyed when the method returns.
        comprovante->repaint();
    }
    return tefDa(dono, pagamento).cancelarCartao(c.identificacao, mensagemOperador, mensagemCliente);
}

void TPassoCartaoVenda::consultarParcelas(QWidget* dono, TPagamentoComposto& pagamento, int indice)
{
    // An index outside the list is ignored, which protects the dialog's unchecked access to the
    // card.
    if (indice < 0 || indice >= pagamento.cartao.cartoes.size())
        return;
    TFrmAlteraVencCartao dialogo(dono, pagamento, indice);
    executaDialogo()(&dialogo);
}

QString TPassoCartaoVenda::descricaoTipoTransacao(const TCartao& cartao) const
{
    return TConsultaCartao::DescricaoTipoTransacao(cartao);
}

void registraPassoCartao() { definePassoCartao(std::make_unique<TPassoCartaoVenda>()); }

} // namespace zv::vendas
