/*
 * Runs the steps that follow a committed settlement: the card document dialog and the receipt
 * print. Both entry points catch standard exceptions and return the message in erro, so a failure
 * here does not reach the settlement as an exception. For the receipt, the request is copied into
 * DadosReciboBaixa and goes either to the counter printer as text or to the graphic report, as
 * reciboEmTexto decides; both forms take the balance still owed from saldoDoLado.
 */
#include "receivables/baixa/AposBaixa.h"

#include "domain/pessoas/NEGFuncionario.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"
#include "receivables/cartao/RecebimentoCartao.h"
#include "receivables/recibos/ReciboBaixa.h"
#include "receivables/recibos/Rel_Recibo.h"

namespace zv::receber {

namespace {

DadosReciboBaixa dadosRecibo(const PedidoReciboBaixa& p)
{
    DadosReciboBaixa d;
    d.receber = p.receber;
    d.cdPessoa = p.cdPessoa;
    d.nmPessoa = p.nmPessoa;
    d.nomeTela = p.nomeTela;
    d.codigoTela = p.codigoTela;
    d.dsLancamentoTela = p.dsLancamentoTela;
    d.somenteLancamento = p.somenteLancamento;
    d.nrRecibo = p.nrRecibo;
    d.obsQuitacaoParcial = p.obsQuitacaoParcial;
    d.dtBaixa = p.dtBaixa;
    d.observacao = p.observacao;
    d.valorBaixa = p.valorBaixa;
    d.acrescimo = p.acrescimo;
    d.totalListado = p.totalListado;
    d.totalSelecao = p.totalSelecao;
    d.valorSelecao = p.valorSelecao;
    d.modoDesconto = p.modoDesconto;
    d.imprimeRestante = p.imprimeRestante;
    d.dinheiro = p.dinheiro;
    d.chequeVista = p.chequeVista;
    d.chequePrazo = p.chequePrazo;
    d.deposito = p.deposito;
    d.credito = p.credito;
    d.cartao = p.cartao;
    d.boleto = p.boleto;
    d.transferencia = p.transferencia;
    d.pix = p.pix;
    return d;
}

// What the receipt prints as still owed: the side it settled (a person the store also owes gets no sum
// of both).
zv::Currency saldoDoLado(const QSqlDatabase& db, const DadosReciboBaixa& d)
{
    return saldoDevedor(db, d.cdPessoa, d.receber ? LadoSaldo::Receber : LadoSaldo::Pagar);
}

void imprimeReciboTexto(const DadosReciboBaixa& d)
{
    const QSqlDatabase db = ConexaoAtual();
    const QString usuario = EstadoLogin().cdUsuario;
    const auto funcionario = TNEGFuncionario::getFuncionario(usuario.toInt());
    const QStringList linhas = linhasReciboTexto(d, CabecalhoCupom(), DataServidor(), saldoDoLado(db, d),
                                                 itensReciboTexto(db, d.nrRecibo), usuario,
                                                 funcionario ? funcionario->nome() : QString());
    ImprimeTextoBalcao(linhas);
    // The question comes after the first copy has been sent, and the second copy reuses the same
    // lines, so date and balance are identical on both.
    if (reciboSegundaVia() && mensagens().pergunta(QStringLiteral("Deseja imprimir uma segunda via do recibo?")))
        ImprimeTextoBalcao(linhas);
}

bool imprimeReciboGrafico(const DadosReciboBaixa& d, QWidget* dono)
{
    const QSqlDatabase db = ConexaoAtual();
    const bool meiaFolha = mensagens().pergunta(QStringLiteral("Imprimir em meia folha?"));
    TFrmRel_Recibo rel(dono);
    rel.defineAltura(meiaFolha ? 140 : 297);
    QString razao;
    // The registered company name is looked up only for a receivable settled by launch alone. A
    // typed code that is not a number becomes person 0.
    if (d.receber && d.somenteLancamento) {
        bool ok = false;
        const int codigo = d.codigoTela.toInt(&ok);
        razao = TNEGPEssoa::getPessoa(ok ? codigo : 0).razaoSocial();
    }
    const AssinanteRecibo credor = d.receber ? AssinanteRecibo{} : assinanteCredor(db, d.cdPessoa, d.nomeTela);
    // The company label's text is read from the report itself, so rel has to be constructed before
    // the texts are put together.
    preencheReciboBaixa(rel, textosReciboBaixa(d, saldoDoLado(db, d), rel.QRLblEmpresa->texto, razao, credor),
                        itensRecibo(db, d.nrRecibo));
    return rel.Preview();
}

} // namespace

ResultadoCartaoBaixa geraReceberCartao(const PedidoCartaoBaixa& pedido)
{
    ResultadoCartaoBaixa r;
    try {
        TFrmRecebimentoCartao dlg(pedido.dono);
        dlg.lblValor->setText(pedido.valor.formata(2));
        dlg.vLancamento = pedido.dsLancamento.left(10);
        dlg.cdCliente = pedido.cdCliente;
        dlg.ContasPagar = pedido.contasPagar;
        dlg.exec();
        // The written document decides the outcome, not the dialog's return code. On an exception
        // both flags stay false, which lets the caller tell an error from a cancellation.
        r.gravado = !dlg.documentoGravado().isEmpty();
        r.cancelado = !r.gravado;
    } catch (const std::exception& e) {
        // Nothing of the card document was written; the settlement reports it and offers it again.
        r.erro = mensagemDe(e);
    }
    return r;
}

ResultadoReciboBaixa imprimeReciboBaixa(const PedidoReciboBaixa& pedido)
{
    ResultadoReciboBaixa r;
    // Declining returns the default result, impresso false with an empty erro, so a refusal is not
    // reported as a failure.
    if (!mensagens().pergunta(QStringLiteral("Deseja imprimir o recibo?")))
        return r;
    try {
        const DadosReciboBaixa d = dadosRecibo(pedido);
        if (reciboEmTexto()) {
            imprimeReciboTexto(d);
            r.impresso = true;
        } else {
            // The graphic receipt counts as printed by what Preview answers, whereas the text
            // receipt counts as printed once its function returns without throwing.
            r.impresso = imprimeReciboGrafico(d, pedido.dono);
        }
    } catch (const std::exception& e) {
        r.erro = mensagemDe(e);
    }
    return r;
}

} // namespace zv::receber
