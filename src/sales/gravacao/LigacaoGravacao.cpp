/*
 * Joins the outgoing screen to its save and its prints. The screen's edits, lines, payment and
 * login settings are gathered into one data record, the save runs on that record, and what it
 * returns is combined with the record for the print routine. The order matters: the payment the
 * print reads belongs to the screen, so printing comes before the screen is cleared. An error up
 * to the save leaves the launch unsaved and is reported at once; an error in printing is held back
 * until the screen has been cleared.
 */
#include "sales/gravacao/LigacaoGravacao.h"

#include "frame/data/Conexoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "sales/gravacao/GravacaoSaida.h"
#include "sales/pagamento/dialogos/PagamentoSaida.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "sales/saida/FrmSaidas.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace zv::vendas {

namespace {

// A zv::Erro gives its message as a QString directly; any other exception has only the bytes of
// what(), decoded with the local 8-bit encoding.
QString motivoDe(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const zv::Erro*>(&e))
        return erro->mensagem();
    return QString::fromLocal8Bit(e.what());
}

// The guard is a named local so that it lasts through the message call; a temporary would be gone
// before the text is shown.
void avisa(const QString& texto)
{
    zv::SemEnterParaTab semTab;
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto);
}

} // namespace

// Returns a reference to the one stored function, so assigning to the result replaces the print
// for later saves. Storing an empty one turns printing off, as SalvaSaidaDaTela tests it before
// calling.
ImpressaoDaSaida& impressaoDaSaida()
{
    static ImpressaoDaSaida impressao = [](const TSaidaGravada& s) { ImprimeComprovanteSaida(s); };
    return impressao;
}

TDadosSaida leDadosDaTela(TFrmSaidas& tela)
{
    tela.leTotais();
    TDadosSaida d;
    d.tipo = tela.tipo();
    d.devolucaoComNota = d.tipo == 7 && tela.ckbDevolucao->isChecked();
    // A pre-sale is launched by the number it was loaded with, not by a text typed over the box.
    d.lanctoTela = d.tipo == 0 ? QString::number(tela.prevendaCarregada) : tela.EdtLancto->text();
    // With no pre-sale loaded, kind 0 goes out with the number "0" and no copy.
    if (d.tipo == 0 && tela.prevendaCarregada > 0)
        d.copiaPrevenda = tela.copiaPrevenda;
    d.cdCliente = tela.EdtCdCliente->text();
    d.cdVendedor = tela.CbxCdNome->currentText().trimmed().toInt();
    // The edits' texts are read here once; the save takes numbers and money. An empty edit is 0,
    // as the screen takes it.
    const auto texto = [](const QLineEdit* e) {
        // Only the test is trimmed: "  " becomes "0", while " 12" is passed on with its space for
        // the parser to judge.
        return e->text().trimmed().isEmpty() ? QStringLiteral("0") : e->text();
    };
    d.subTotal = leValorDaSaida(texto(tela.EdtSubTotal), QStringLiteral("Subtotal"));
    d.total = leValorDaSaida(texto(tela.EdtTotal), QStringLiteral("Total"));
    d.descontoPercentual = leNumeroDaSaida(texto(tela.EdtDesconto), QStringLiteral("Desconto (%)"));
    if (tela.DtLancto->isEnabled())
        d.dataTela = tela.DtLancto->date();
    d.motivo = tela.motivo;
    if (d.tipo <= 1) {
        // The cast gives null when there is no payment or it is of another type; the dialog fields
        // then keep their defaults, while the payment itself is still fetched below.
        if (auto* dialogo = dynamic_cast<TPagamentoDialogoSaida*>(tela.pagamentoAtual.get())) {
            d.temDialogoPagamento = dialogo->dialogo() != nullptr;
            d.observacaoPagamento = dialogo->observacao();
        }
        d.pagamento = zv::vendas::pagamentoAtual();
    }
    d.logEvento = tela.logEvento;
    d.linhas = leLinhasDaSaida(tela.itens.linhas);
    d.compostos = leCompostosDaSaida(tela.listaDeProdutosCompostos);
    d.custoFixoVariavel = tela.custoFixoVariavel;
    const TEstadoLogin& login = EstadoLogin();
    d.ramoAtividade = login.ramoAtividade;
    d.padraoComissao = login.padraoComissao;
    d.usoCreditoVenda = login.usoCreditoVenda;
    d.ocultaDescontoDanfe = login.ocultaDescontoDanfe;
    d.cdUsuario = login.cdUsuario.toInt();
    d.turno = login.TurnoAtual;
    d.dataTrabalho = zv::db::Relogio::dataExecucao();
    // Holds the screen by reference, so the record must not outlive it. Processing events lets the
    // number be painted during the save; user input is left out so that no click or key acts on
    // the screen halfway through.
    d.mostraNumero = [&tela](const QString& numero) {
        tela.EdtLancto->setText(numero);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return d;
}

void SalvaSaidaDaTela(TFrmSaidas& tela)
{
    // Each catch block below that returns early must enable the button again.
    tela.BtnConfirmar->setEnabled(false);
    const QSqlDatabase db = ConexaoAtual();
    TDadosSaida d;
    TSaidaSalva salva;
    try {
        // A text of the screen that is not a number is refused as the save's own checks are.
        d = leDadosDaTela(tela);
        salva = TGravacaoSaida::SalvaSaida(db, d);
    } catch (const zv::db::CopiaVencida& e) {
        // The pre-sale changed elsewhere since it was loaded: nothing was sold, and the screen starts
        // over so that the cashier loads it as it is now.
        avisa(e.mensagem());
        tela.BtnCancelarClick();
        tela.BtnConfirmar->setEnabled(true);
        return;
    } catch (const std::exception& e) {
        avisa(QStringLiteral("Não foi possível salvar os dados, tente novamente!\nMotivo: ") + motivoDe(e));
        tela.BtnConfirmar->setEnabled(true);
        return;
    }

    // Committed: from here on the screen never offers these lines again.
    tela.vLancamento = salva.dsLancamento;
    tela.EdtLancto->setText(salva.dsLancamento);
    TPagamentoComposto* pagamento = d.tipo <= 1 ? zv::vendas::pagamentoAtual() : nullptr;
    // The receipt number exists only after the save, so it is put into the live payment here,
    // before the print receives that same pointer.
    if (pagamento && pagamento->dinheiro.valor > zv::Currency() && salva.nrRecibo > 0)
        pagamento->dinheiro.numeroRecibo = QString::number(salva.nrRecibo);

    TSaidaGravada gravada;
    gravada.db = db;
    gravada.dono = &tela;
    gravada.tipo = d.tipo;
    gravada.devolucaoComNota = d.devolucaoComNota;
    gravada.dsLancamento = salva.dsLancamento;
    gravada.dsStatus = salva.dsStatus;
    gravada.dtEmissao = salva.dtEmissao;
    gravada.cdCliente = d.cdCliente.trimmed().toInt();
    gravada.nmCliente = tela.EdtCliente->text();
    gravada.cdVendedor = d.cdVendedor;
    gravada.nmVendedor = tela.CbxNome->currentText();
    gravada.subTotal = d.subTotal;
    gravada.total = d.total;
    gravada.descontoPercentual = d.descontoPercentual;
    gravada.motivo = d.motivo;
    gravada.temDialogoPagamento = d.temDialogoPagamento;
    gravada.observacaoPagamento = d.observacaoPagamento;
    gravada.pagamento = pagamento;
    gravada.nrParcelas = salva.nrParcelas;
    const QList<TItemVenda> itens = TGravacaoSaida::itens(d);
    for (int i = 0; i < d.linhas.size(); ++i)
        gravada.linhas.append({i + 1, itens[i].cdProduto, d.linhas[i].descricao, itens[i].nrQtd,
                               itens[i].vlUnitario_Bruto, itens[i].vlUnitario, itens[i].nrLote});

    QString erroImpressao;
    try {
        // The sale is already committed, so nothing thrown here may escape and skip the clearing
        // below.
        if (impressaoDaSaida())
            impressaoDaSaida()(gravada);
    } catch (const std::exception& e) {
        erroImpressao = motivoDe(e);
    } catch (...) {
        erroImpressao = QStringLiteral("erro desconhecido");
    }

    try {
        tela.BtnCancelarClick();
    } catch (...) {
        // The screen must not keep what was saved: without lines and payment a confirm saves nothing.
        tela.itens.limpa();
        tela.mostraItens();
        if (tela.pagamentoAtual)
            tela.pagamentoAtual->descarta();
        tela.pagamentoAtual.reset();
        tela.logEvento.reset();
    }
    // The number is filled in before the reason is appended, so a "%1" inside the reason stays as
    // it is.
    if (!erroImpressao.isEmpty())
        avisa(QStringLiteral("A saída %1 foi gravada, mas não foi possível imprimir o comprovante.\nMotivo: ")
                  .arg(salva.dsLancamento) + erroImpressao);
}

void registraGravacaoSaida()
{
    defineGravacaoSaida([](TFrmSaidas& tela) { SalvaSaidaDaTela(tela); });
}

} // namespace zv::vendas
