#include "receipt/confirmacao/ConfirmacaoPagamento.h"
#include "domain/compras/DAOPedidoCompra.h"

#include "domain/documentos/DAOLancto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/ui/Mensagens.h"
#include "receipt/confirmacao/GravacaoComFinanceiro.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/pagamento/MoCaixaE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace zv::recebimento {

LancamentosFrete& lancamentosFrete()
{
    static LancamentosFrete l;
    return l;
}

namespace {

const QString Sim = QStringLiteral("S");
const QString Nao = QStringLiteral("N");

// The checks of the form before the question; false stops with the screen as it is.
bool confere(TFrmMovCaixaE& f)
{
    auto& m = zv::mensagens();
    zv::recebimento::TTelaEntrada& e = *f.FrmEntradas;
    RetiraEspacosColunaGrid(f.SgParcelas, 1, false);
    if (f.CbConta->currentText().trimmed().isEmpty() && moedaDe(f.EdtPix) > zv::Currency() && EstadoLogin().ControleBancario) {
        m.mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("É obrigatório a seleção de uma conta corrente."), QStringLiteral("Atenção"));
        f.CbnmBanco->setFocus();
        return false;
    }
    const int tipo = e.CbxTipo->currentIndex();
    if (e.EdtCfop->text().trimmed().isEmpty() && tipo != 1 && tipo != 4
        && !m.pergunta(QStringLiteral("Você não preencheu o campo CFOP deseja continuar assim mesmo?")))
        return false;
    if (!f.ConfereParcelas() && !e.isImportacaoXML) {
        m.erro(QStringLiteral("Divergência(s) no valor da(s) fatura(s)! Favor verificar."));
        f.EdtDinheiro->setFocus();
        return false;
    }
    if (f.cbxCentroCusto->currentIndex() < 0) {
        m.avisa(QStringLiteral("Selecione um centro de custo antes de confirmar."));
        f.cbxCentroCusto->setFocus();
        return false;
    }
    // Every row that holds an installment: the ones the sum check counted and the save writes.
    int anterior = 0;
    for (int l = 1; l < LinhasGrid(f.SgParcelas); ++l) {
        if (!f.linhaComParcela(l))
            continue;
        const QString documento = f.celula(1, l);
        if (documento.isEmpty()) {
            m.avisa(QStringLiteral("Erro na digitação dos nº de documento!"));
            f.SgParcelas->setFocus();
            return false;
        }
        if (anterior > 0 && documento == f.celula(1, anterior)) {
            m.avisa(QStringLiteral("Erro na digitação dos nºs de documento!"));
            f.SgParcelas->setFocus();
            return false;
        }
        if (!TFrmMovCaixaE::ValidarData(f.celula(3, l))) {
            m.avisa(f.celula(3, l) + QStringLiteral(" é uma data inválida!"));
            return false;
        }
        anterior = l;
    }
    return m.pergunta(QStringLiteral("Confirmar o lançamento?"));
}

// Opens the freight-bill form for one payable; its answer goes into the receipt screen's
// `financeiro`. False when it was left without confirming (or could not open).
bool lancaPagavel(TFrmMovCaixaE& f, int modo, zv::Currency valor)
{
    zv::recebimento::TTelaEntrada& e = *f.FrmEntradas;
    const auto& form = GanchosEntrada::formFrete();
    if (!form) {
        GanchosEntrada::naoDisponivel(modo == 1 ? QStringLiteral("Conhecimento de frete")
                                                : QStringLiteral("Lançamento do ICMS SUBSTITUTO no contas a pagar"));
        return false;
    }
    const QString referencia = e.EdtLancto->text().trimmed() + QLatin1Char('|') + e.CbxCdNome->currentText().trimmed();
    std::optional<TFinanceiro> r;
    try {
        r = form(&f, modo, referencia, valor);
    } catch (const std::exception& erro) {
        RegistraErro(QStringLiteral("MoCaixaE.BtnConfirmarClick"), zv::mensagemDe(erro));
        return false;
    }
    if (!r)
        return false;
    if (modo == 1)
        e.financeiro.setConhecimento(r->Conhecimento());
    else
        e.financeiro.setICMSSubstituto(r->ICMSSubstituto());
    return true;
}

// A payable counts as launched only while the receipt screen holds it for this very receipt and
// value: one collected for a receipt cleared since, or for another number, person or value, is
// dropped and asked for again (it would otherwise be saved with the wrong receipt).
void descartaDeOutraNota(zv::recebimento::TTelaEntrada& e, const QString& referencia, zv::Currency st, zv::Currency frete)
{
    LancamentosFrete& l = lancamentosFrete();
    if (const auto& c = e.financeiro.Conhecimento(); c && (c->nrNotaReferenciada() != referencia || c->vlValor() != frete))
        e.financeiro.setConhecimento(std::nullopt);
    if (const auto& s = e.financeiro.ICMSSubstituto(); s && (s->nrNotaReferenciada() != referencia || s->vlValor() != st))
        e.financeiro.setICMSSubstituto(std::nullopt);
    if (!e.financeiro.Conhecimento())
        l.FreteLancado = Nao;
    if (!e.financeiro.ICMSSubstituto())
        l.SubstitutoLancado = Nao;
}

// The ICMS ST and freight-bill steps; false stops the confirmation.
bool lancaPagaveis(TFrmMovCaixaE& f)
{
    zv::recebimento::TTelaEntrada& e = *f.FrmEntradas;
    LancamentosFrete& l = lancamentosFrete();
    const zv::Currency st = moedaDe(e.EdtIcmsSub);
    descartaDeOutraNota(e, e.EdtLancto->text().trimmed() + QLatin1Char('|') + e.CbxCdNome->currentText().trimmed(), st,
                        moedaDe(e.EdtVlFreteCon));
    bool salvouSubstituto = st.ehZero() || l.SubstitutoLancado == Sim || f.RGSubstituto->ItemIndex() == 1;
    if (f.RGSubstituto->ItemIndex() == 0 && !salvouSubstituto) {
        l.SubstitutoLancado = Sim;
        salvouSubstituto = lancaPagavel(f, 2, st);
    } else if (f.RGSubstituto->ItemIndex() == 2) {
        l.SubstitutoLancado = Nao;
        salvouSubstituto = true;
    }
    if (!salvouSubstituto) {
        if (l.SubstitutoLancado == Sim)
            l.SubstitutoLancado = Nao;
        return false;
    }

    const zv::Currency conhecimento = moedaDe(e.EdtVlFreteCon);
    bool salvouConhecimento = conhecimento.ehZero() || l.FreteLancado == Sim;
    if (!salvouConhecimento) {
        if (f.CheckBox1->isChecked()) {
            l.FreteLancado = Sim;
            salvouConhecimento = lancaPagavel(f, 1, conhecimento);
        } else {
            l.FreteLancado = Nao;
            salvouConhecimento = true;
        }
    }
    if (!salvouConhecimento) {
        if (l.FreteLancado == Sim)
            l.FreteLancado = Nao;
        return false;
    }
    return true;
}

// Back to "nothing launched": the flags and the payables the form collected.
void esqueceLancamentos(zv::recebimento::TTelaEntrada& e)
{
    lancamentosFrete() = LancamentosFrete();
    e.financeiro.setConhecimento(std::nullopt);
    e.financeiro.setICMSSubstituto(std::nullopt);
}

} // namespace

void confirmaPagamentoEntrada(TFrmMovCaixaE& f)
{
    auto& m = zv::mensagens();
    zv::recebimento::TTelaEntrada& e = *f.FrmEntradas;
    if (!confere(f) || !lancaPagaveis(f))
        return;

    TEntrada nota = e.getEntrada();
    nota.setFinanceiro(f.getFinanceiro(nota));
    nota.setopcaoFinanceiro(QString(f.opcao()).toInt());
    f.notaEntrada = nota;
    const int tipo = e.CbxTipo->currentIndex();
    if (tipo >= 0 && tipo <= 7) {
        GravacaoComFinanceiro g;
        g.nota = nota;
        g.regravar = e.vLocalizarNota || e.vAlteracao == 1;
        g.statusGravado = e.vStatusGravado;
        g.versaoGravada = e.vVersaoGravada;
        g.operador = EstadoLogin().codigoUsuario();
        g.turno = EstadoLogin().TurnoAtual;
        g.dtCaixa = LogEventos::DataExecucao().date();
        g.conta = f.CbConta->currentText().trimmed();
        g.credito = moedaDe(f.EdtCredito);
        g.usaCredito = EstadoLogin().usoCreditoVenda == Sim;
        g.nuvem = EstadoLogin().SyncProdutoNuvem && !EstadoLogin().dsIPMaquinaVirtual.isEmpty();
        g.remarcacao = EstadoLogin().informarRemarcacao;
        g.lotes = e.loteHabilitado() ? &e.lotes() : nullptr;
        g.casasQtd = zv::casas::quantidade();
        g.dataPrograma = DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        g.vlTotal = moedaDe(e.EdtTotal);
        const QList<ProdutoAntesDepois> antesDepois = e.CarregaCDSProduto();
        try {
            GravaEntradaComFinanceiro(g);
        } catch (const TDAOLancto::CopiaDesatualizada& erro) {
            // Told as it is: nothing was saved, the receipt is to be reopened.
            esqueceLancamentos(e);
            m.avisa(erro.mensagem());
            e.setEnabled(true);
            f.fecha();
            return;
        } catch (const TDAOPedidoCompra::PedidoIndisponivel& erro) {
            // The linked order went or closed since F7 took it: said as it is, the receipt kept.
            esqueceLancamentos(e);
            m.avisa(zv::mensagemDe(erro));
            e.setEnabled(true);
            f.fecha();
            return;
        } catch (const std::exception& erro) {
            RegistraErro(QStringLiteral("MoCaixaE.BtnConfirmarClick"), zv::mensagemDe(erro));
            esqueceLancamentos(e);
            m.erro(QStringLiteral("Não foi possivel salvar os dados!\rEntre no menu RELATÓRIOS>ENTRADAS>ANALÍTiCO, e verifique se este "
                                  "fornecedor já possui um lançamento com este número\r\rRelatório de Erros: \r")
                   + zv::mensagemDe(erro));
            // The receipt stays on its screen for a new attempt.
            e.setEnabled(true);
            f.fecha();
            return;
        }
        if (m.pergunta(QStringLiteral("Lançamento confirmado com sucesso! Deseja imprimir o relatório de conferência?"))) {
            const ReciboImpresso recibo{nota.nrNota(), e.CbxCdNome->currentText().toInt(), TEntrada::statusNatureza(tipo),
                                        e.vimprimeAnteseDepois, antesDepois, true};
            if (const auto& imprime = GanchosEntrada::imprimeConferencia())
                imprime(&e, recibo);
            else
                GanchosEntrada::naoDisponivel(QStringLiteral("Relatório de conferência"));
        }
    }
    esqueceLancamentos(e);
    f.notaEntrada.reset();
    e.setEnabled(true);
    e.Cancelar();
    f.fecha();
}

} // namespace zv::recebimento
