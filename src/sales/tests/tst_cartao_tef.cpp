/*
 * Exercises card payment from the clerk's dialog down to the files exchanged with the terminal
 * client, whose part a simulator plays. A sale request (CRT) is answered, the answer becomes a
 * card of the payment, and that card is then confirmed (CNF), undone (NCN) or cancelled (CNC).
 * Tests look at both ends: the payment object with its messages, and sim->requisicoes, the
 * requests in the order received. The simulator needs running events, so a request sent without a
 * wait is followed by processa before it is checked. Dialog hooks and configuration are global,
 * set up before each test and restored after it.
 */
#include "TesteVendas.h"
#include "TextoTeste.h"
#include "TextosCartao.h"

#include "frame/forms/FuncoesGrade.h"
#include "platform/db/Relogio.h"
#include "platform/tef/ConfiguracaoTef.h"
#include "platform/tef/SimuladorTef.h"
#include "sales/cartao/AguardaTef.h"
#include "sales/cartao/PassoCartaoVenda.h"
#include "sales/cartao/TefCartao.h"
#include "sales/cartao/AlteraVencCartao.h"
#include "sales/cartao/formComprovanteCartao.h"
#include "sales/cartao/formPagamentoCartao.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/dialogos/VendaEmPagamento.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace zv::vendas;
using zv::Currency;
using zv::tef::SimuladorTef;
using zv::teste::moeda;
using zv::teste::u;

namespace {

// A sale reduced to what the payment dialog asks for. Subtotal and total are equal, so there is no
// discount, and customer 40 is the one SetUp inserts. A test that changes tot also passes the same
// amount to TfrmPagamento.
class VendaCartao : public TVendaEmPagamento {
public:
    double tot = 10.5;
    QString codigoCliente() const override { return QStringLiteral("40"); }
    double subtotal() const override { return tot; }
    double total() const override { return tot; }
    bool preVenda() const override { return false; }
    bool usuarioSemRestrincoesFinanceiras(double, int) override { return true; }
};

} // namespace

// A store whose card-terminal client is the simulator in the test's folders; the registry has the
// administrator 50 with CIELO (11, term 30 days) and REDECARD (12), and BANESECARD (13).
class CartaoTef : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        registraPassoCartao();
        // The folders are what the two sides share: the code under test takes them from cfg and
        // the simulator is given the same paths, so a change here must reach both.
        cfg.pastaRequisicao = pasta() + QStringLiteral("/TEF/Req");
        cfg.pastaResposta = pasta() + QStringLiteral("/TEF/Resp");
        cfg.pastaRequisicaoBanese = pasta() + QStringLiteral("/Bcard/Req");
        cfg.pastaRespostaBanese = pasta() + QStringLiteral("/Bcard/Resp");
        cfg.tefAtivo = true;
        cfg.baneseAtivo = true;
        // Short waits keep the failing cases quick: 2 s for the acknowledgement, 3 s for the
        // answer and 0,6 s for the confirmation, polled every 10 ms. A test that needs other
        // limits changes cfg and calls defineConfiguracao again.
        cfg.esperaReconhecimentoMs = 2000;
        cfg.esperaRespostaMs = 3000;
        cfg.esperaConfirmacaoMs = 600;
        cfg.intervaloMs = 10;
        zv::tef::defineConfiguracao(cfg);
        sim = std::make_unique<SimuladorTef>(cfg.pastaRequisicao, cfg.pastaResposta);
        sim->defineBanese(cfg.pastaRequisicaoBanese, cfg.pastaRespostaBanese);
        sim->inicia(10);

        pessoa(40, "MARIA CLIENTE", "C");
        pessoa(50, "ADM CARTOES", "A");
        // The administrator is stored before the cards because cartao links each of them to person
        // 50.
        insere("admCartao", {{"cdPessoa", 50}, {"Prioridade", 1}});
        cartao(11, "CIELO", {{"nrTaxa", 3.0}, {"nrPrazo", 30}, {"nrTaxa11", 4.0}});
        cartao(12, "REDECARD");
        cartao(13, "BANESECARD", {{"nrTaxa12", 5.0}});
        descartaPagamentoDaVenda();
        m_executa = TPassoCartaoVenda::executaDialogo();
        m_escolhe = TfrmPagamentoCartao::escolheCartao();
    }
    void TearDown() override
    {
        // The simulator stops first, so that it does not go on handling files while hooks and
        // configuration are taken away. The empty configuration and the empty step undo what SetUp
        // installed.
        sim->para();
        TPassoCartaoVenda::executaDialogo() = m_executa;
        TfrmPagamentoCartao::escolheCartao() = m_escolhe;
        zv::tef::defineConfiguracao(std::nullopt);
        definePassoCartao({});
        m_pagamento.reset();
        descartaPagamentoDaVenda();
        TesteVendas::TearDown();
    }
    void cartao(int cd, const char* nome, zv::db::Parametros colunas = {})
    {
        pessoa(cd, nome, "J");
        insere("Cartao", {{"cdPessoa", cd}, {"idAdm", 50}});
        for (const auto& [c, v] : colunas)
            sql(QStringLiteral("UPDATE Cartao SET %1 = :v WHERE cdPessoa = :cd").arg(QString::fromLatin1(c)), {{"v", v}, {"cd", cd}});
    }
    // A payment of `total` that is the current one.
    TPagamentoComposto& pagamento(const char* total)
    {
        // The scope receives a plain pointer, so the payment has to stay alive while it is the
        // current one; both are members for that reason and not locals of this function.
        m_pagamento = std::make_unique<TPagamentoComposto>(db());
        m_pagamento->valor = moeda(total);
        m_escopo = std::make_unique<PagamentoAtualEscopo>(m_pagamento.get());
        return *m_pagamento;
    }
    // The card dialog, when the step opens it, runs `passo`.
    void noDialogo(std::function<void(TfrmPagamentoCartao*)> passo)
    {
        // Takes the place of running the dialog modally: passo works its buttons directly, and the
        // dialog's own result goes back to the step. A passo that closes nothing leaves the result
        // at QDialog's initial value, Rejected. The hook holds a copy of passo and stays in force
        // for later openings.
        TPassoCartaoVenda::executaDialogo() = [passo](QDialog* d) {
            auto* f = qobject_cast<TfrmPagamentoCartao*>(d);
            EXPECT_NE(f, nullptr);
            if (f)
                passo(f);
            return d->result();
        };
    }
    QStringList cabecalhos() const
    {
        QStringList r;
        for (const QStringList& l : sim->requisicoes)
            r << l.value(0);
        return r;
    }
    bool existeResposta(const QString& nome) const { return QDir(cfg.pastaResposta).exists(nome); }
    void escreveResposta(const QStringList& linhas)
    {
        // Puts an answer into the folder without any request having been made, with lines parted
        // by CR LF and in Latin-1, so that pagamentoAutorizado can be tested by itself.
        QDir().mkpath(cfg.pastaResposta);
        QFile f(QDir(cfg.pastaResposta).filePath(QStringLiteral("IntPos.001")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    }

    zv::tef::Configuracao cfg;
    std::unique_ptr<SimuladorTef> sim;
    std::unique_ptr<TPagamentoComposto> m_pagamento;
    std::unique_ptr<PagamentoAtualEscopo> m_escopo;
    TPassoCartaoVenda::ExecutaDialogo m_executa;
    TfrmPagamentoCartao::EscolheCartao m_escolhe;
};

// The clerk pays 10,50 by TEF from the payment dialog: the five-line request, the card on the grid,
// the confirmation and the kept answer Resposta.0; the card pays everything, so the payment
// confirms by itself.
TEST_F(CartaoTef, PagamentoDeDezEcinquentaPeloTef)
{
    VendaCartao venda;
    // The callback is installed before btnCartao is clicked, because the click runs the whole
    // exchange and returns when it is over.
    noDialogo([](TfrmPagamentoCartao* f) {
        EXPECT_EQ(f->edtValor->text(), QStringLiteral("10,50"));
        EXPECT_TRUE(f->btnTEF->isEnabled());
        f->btnTEF->click();
    });
    TfrmPagamento dialogo(p, venda, moeda("10,50"), Currency(), true);
    dialogo.show();
    dialogo.btnCartao->click();

    ASSERT_GE(sim->requisicoes.size(), 2);
    // "001-000 = " is 10 characters long, so mid(10) leaves the transaction number. The
    // confirmation has to repeat it, as the second request shows.
    const QString id = sim->requisicoes.at(0).value(1).mid(10);
    EXPECT_EQ(sim->requisicoes.at(0), (QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = ") + id,
                                                   QStringLiteral("003-000 = 1050"), QStringLiteral("004-000 = 0"),
                                                   QStringLiteral("999-999 = 0")}));
    EXPECT_EQ(id, QStringLiteral("1"));
    EXPECT_EQ(sim->requisicoes.at(1).value(0), QStringLiteral("000-000 = CNF"));
    EXPECT_EQ(sim->requisicoes.at(1).value(1), QStringLiteral("001-000 = 1"));

    ASSERT_NE(pagamentoAtual(), nullptr);
    const auto& cartoes = pagamentoAtual()->cartao.cartoes;
    ASSERT_EQ(cartoes.size(), 1);
    EXPECT_TRUE(cartoes.at(0).isConfirmado());
    EXPECT_EQ(cartoes.at(0).codigo, 11) << "brand code 00001 is CIELO";
    EXPECT_EQ(cartoes.at(0).valor, moeda("10,50"));
    // 1 marks a card that came through the terminal client; one typed in from a POS machine gets
    // 2.
    EXPECT_EQ(cartoes.at(0).tpIntegra, 1);
    EXPECT_EQ(cartoes.at(0).numeroTransacaoNSU, QStringLiteral("000123456789"));
    EXPECT_TRUE(cartoes.at(0).cAut.isEmpty()) << "outside BA the fiscal card group is cleared";
    // The answer is kept under a new name and IntPos.001 is gone, since an answer left there could
    // be taken for that of the next transaction. The 0 is the index of the card in the payment.
    EXPECT_EQ(QFileInfo(cartoes.at(0).nomeArquivoRetorno).fileName(), QStringLiteral("Resposta.0"));
    EXPECT_TRUE(existeResposta(QStringLiteral("Resposta.0")));
    EXPECT_FALSE(existeResposta(QStringLiteral("IntPos.001")));
    EXPECT_EQ(CelulaGrid(dialogo.sgCartao, 0, 1), QStringLiteral("VISA"));
    EXPECT_EQ(CelulaGrid(dialogo.sgCartao, 1, 1), u("Cartão de Crédito à Vista"));
    EXPECT_EQ(CelulaGrid(dialogo.sgCartao, 4, 1), QStringLiteral("1"));
    EXPECT_TRUE(pagamentoAtual()->confirmado);
    dialogo.show();
    zv::teste::foto(&dialogo, QStringLiteral("pagamento_tef.png"));
}

// An amount of a thousand or more is shown with its thousands separator in the value field, and
// the request still carries it in cents (123456), never the shown text ("1.23456").
TEST_F(CartaoTef, ValorAcimaDeMilVaiEmCentavosNaRequisicao)
{
    VendaCartao venda;
    // An amount below a thousand would pass even if the shown text were sent, as it has no
    // separator; this one does not.
    venda.tot = 1234.56;
    noDialogo([](TfrmPagamentoCartao* f) {
        EXPECT_EQ(f->edtValor->text(), QStringLiteral("1.234,56"));
        f->btnTEF->click();
    });
    TfrmPagamento dialogo(p, venda, moeda("1234,56"), Currency(), true);
    dialogo.show();
    dialogo.btnCartao->click();
    ASSERT_GE(sim->requisicoes.size(), 1);
    EXPECT_TRUE(sim->requisicoes.at(0).contains(QStringLiteral("003-000 = 123456")))
        << sim->requisicoes.at(0).join('|').toStdString();
    ASSERT_NE(pagamentoAtual(), nullptr);
    ASSERT_EQ(pagamentoAtual()->cartao.cartoes.size(), 1);
    EXPECT_EQ(pagamentoAtual()->cartao.cartoes.at(0).valor, moeda("1234,56"));
}

// A client that takes the request and never answers: the wait ends at the configured limit with the
// screen alive (the wait dialog counts down), and the transaction is declared not confirmed; a
// second wait is cancelled by the clerk.
TEST_F(CartaoTef, ClienteQueNaoRespondeTerminaNoLimiteOuNoCancelamento)
{
    // SoReconhece acknowledges the request and then stays silent, so the first wait is met and the
    // wait for the answer is the one that runs out. The dialog is not handed cfg, so the new limit
    // has to be published through defineConfiguracao.
    sim->modo = SimuladorTef::Modo::SoReconhece;
    cfg.esperaRespostaMs = 1500;
    zv::tef::defineConfiguracao(cfg);
    pagamento("10,50");
    TfrmPagamentoCartao f(p, *m_pagamento);
    f.edtValor->setText(QStringLiteral("10,50"));
    f.show();

    QStringList tempos;
    QTimer olho;
    QObject::connect(&olho, &QTimer::timeout, [&] {
        // This timer can fire during the modal wait only because that wait runs the event loop. It
        // notes the label whenever the text changes, so two or more texts prove that the countdown
        // was moving.
        if (auto* d = qobject_cast<TfrmAguardaTef*>(QApplication::activeModalWidget()))
            if (tempos.isEmpty() || tempos.last() != d->lblTempo->text())
                tempos << d->lblTempo->text();
    });
    olho.start(50);
    QElapsedTimer relogio;
    relogio.start();
    f.btnTEF->click();
    // The limit is 1500 ms: 1400 allows for timer tolerance, 6000 for a slow machine. In the
    // message the limit appears cut to whole seconds, hence 1.
    EXPECT_GE(relogio.elapsed(), 1400);
    EXPECT_LT(relogio.elapsed(), 6000);
    EXPECT_GE(tempos.size(), 2) << "the wait dialog repaints while the client works: " << tempos.join(',').toStdString();
    EXPECT_TRUE(m_pagamento->cartao.cartoes.isEmpty());
    EXPECT_EQ(mensagens().ultimo(), u("O TEF não respondeu em 1 segundos. A transação 1 foi desfeita."));
    // A sale without an answer may still have been approved at the terminal, so the CRT is
    // followed by an NCN with the same number.
    EXPECT_EQ(cabecalhos(), (QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("000-000 = NCN")}));
    EXPECT_EQ(sim->requisicoes.at(1).value(1), QStringLiteral("001-000 = 1"));
    EXPECT_TRUE(f.btnTEF->isEnabled()) << "the buttons come back after the exchange";
    EXPECT_TRUE(f.btnCancelar->isEnabled());

    // Cancelled by the clerk in the middle of a long wait.
    cfg.esperaRespostaMs = 60000;
    zv::tef::defineConfiguracao(cfg);
    TfrmPagamentoCartao g(p, *m_pagamento);
    g.edtValor->setText(QStringLiteral("10,50"));
    g.show();
    QTimer cancela;
    QObject::connect(&cancela, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TfrmAguardaTef*>(QApplication::activeModalWidget());
        // The delay of 300 ms puts the click inside the exchange. Without the click the limit of
        // 60 s would apply and the 10 s bound below would fail. relogio is restarted before the
        // sale begins, so it counts from there.
        if (d && relogio.elapsed() > 300)
            d->btnCancelarEspera->click();
    });
    cancela.start(50);
    relogio.restart();
    g.btnTEF->click();
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_TRUE(m_pagamento->cartao.cartoes.isEmpty());
    EXPECT_EQ(mensagens().ultimo(), u("A espera pela resposta do TEF foi cancelada. A transação 2 foi desfeita."));
    EXPECT_EQ(cabecalhos().last(), QStringLiteral("000-000 = NCN"));
}

// The client never acknowledges the confirmation: the clerk is told, the payment cannot be
// confirmed, and the step offers the confirmation again before anything else.
TEST_F(CartaoTef, ConfirmacaoNaoRecebidaImpedeConfirmarAteSerReenviada)
{
    // The simulator answers the sale but ignores the CNF, so the confirmation wait of 600 ms runs
    // out. The card is in the payment, as the terminal approved it, yet it is not confirmed, and
    // that blocks btnConfirmar although the whole amount is covered.
    sim->reconheceConfirmacao = false;
    VendaCartao venda;
    noDialogo([](TfrmPagamentoCartao* f) { f->btnTEF->click(); });
    TfrmPagamento dialogo(p, venda, moeda("10,50"), Currency(), true);
    dialogo.show();
    dialogo.btnCartao->click();
    ASSERT_EQ(pagamentoAtual()->cartao.cartoes.size(), 1);
    EXPECT_FALSE(pagamentoAtual()->cartao.cartoes.at(0).isConfirmado());
    EXPECT_TRUE(mensagens().contem(u("O TEF não recebeu a confirmação do cartão VISA (transação 1). O pagamento só pode ser "
                                     "confirmado depois que a confirmação for reenviada ou o cartão for cancelado.")))
        << mensagens().textos().join('\n').toStdString();
    EXPECT_FALSE(dialogo.btnConfirmar->isEnabled());
    EXPECT_FALSE(pagamentoAtual()->confirmado);

    sim->reconheceConfirmacao = true;
    // The answer yes is queued before the click because the question is asked inside it. The
    // requests end as CRT, CNF, CNF: the same sale is confirmed again and no second sale is
    // requested.
    mensagens().responde({true});
    noDialogo([](TfrmPagamentoCartao*) { ADD_FAILURE() << "the confirmation comes first"; });
    dialogo.btnCartao->click();
    EXPECT_TRUE(pagamentoAtual()->cartao.cartoes.at(0).isConfirmado());
    EXPECT_EQ(cabecalhos(), (QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("000-000 = CNF"),
                                         QStringLiteral("000-000 = CNF")}));
    EXPECT_TRUE(pagamentoAtual()->confirmado);
}

// Cancelling a confirmed terminal card from the grid: CNC approved, but the final confirmation is
// never acknowledged. The card has left the payment, so its row goes too, and the clerk reads why.
TEST_F(CartaoTef, CancelamentoComConfirmacaoPerdidaTiraALinhaEAvisa)
{
    VendaCartao venda;
    // Just 10,50 of 20,00 goes on the card, so 9,50 remains and the payment does not confirm by
    // itself, which leaves the dialog in use for the cancellation.
    venda.tot = 20;
    noDialogo([](TfrmPagamentoCartao* f) {
        f->edtValor->setText(QStringLiteral("10,50"));
        f->btnTEF->click();
    });
    TfrmPagamento dialogo(p, venda, moeda("20"), Currency(), true);
    dialogo.show();
    dialogo.btnCartao->click();
    ASSERT_EQ(pagamentoAtual()->cartao.cartoes.size(), 1);
    ASSERT_TRUE(pagamentoAtual()->cartao.cartoes.at(0).isConfirmado());

    // Turned off after the sale, so the sale's own CNF was acknowledged and the one that closes
    // the cancellation is lost.
    sim->reconheceConfirmacao = false;
    mensagens().limpa();
    mensagens().responde({true});
    // Row 1 is the first card. CRT and CNF of the sale are requests 0 and 1, so the cancellation
    // is found at 2 and its confirmation at 3.
    dialogo.sgCartaoDblClick(1);
    EXPECT_TRUE(pagamentoAtual()->cartao.cartoes.isEmpty());
    EXPECT_TRUE(pagamentoAtual()->cartao.valor.ehZero());
    EXPECT_TRUE(CelulaGrid(dialogo.sgCartao, 0, 1).isEmpty()) << "the row leaves with the card";
    EXPECT_TRUE(mensagens().contem(u("O cartão foi cancelado, mas o TEF não recebeu a confirmação do cancelamento (transação 1). "
                                     "Confira no terminal.")))
        << mensagens().textos().join('\n').toStdString();
    const QStringList cnc = sim->requisicoes.at(2);
    EXPECT_EQ(cnc.value(0), QStringLiteral("000-000 = CNC"));
    EXPECT_TRUE(cnc.contains(QStringLiteral("003-000 = 1050")));
    EXPECT_EQ(sim->requisicoes.at(3).value(0), QStringLiteral("000-000 = CNF"));
    // This CNF has to carry the code from the cancellation's answer, not the one belonging to the
    // sale.
    EXPECT_TRUE(sim->requisicoes.at(3).contains(QStringLiteral("027-000 = CANC0001")));
}

// An unconfirmed terminal card is cancelled by NCN and leaves the payment.
TEST_F(CartaoTef, CartaoNaoConfirmadoSaiPorNcn)
{
    sim->reconheceConfirmacao = false;
    TPagamentoComposto& pg = pagamento("10,50");
    TTefCartao tef(pg, cfg);
    // Without the dialog nothing confirms by itself: Aprovado means that the card is in the
    // payment, and confirmarPagamento is a separate step, which returns false when no
    // acknowledgement comes.
    ASSERT_EQ(tef.autorizarVenda(QStringLiteral("10,50"), 1, u("Crédito Vencimento")).desfecho, TTefCartao::Desfecho::Aprovado);
    QString falha;
    EXPECT_FALSE(tef.confirmarPagamento(falha));
    QString operador, cliente;
    EXPECT_TRUE(tef.cancelarCartao(QStringLiteral("1"), operador, cliente));
    EXPECT_TRUE(pg.cartao.cartoes.isEmpty());
    EXPECT_TRUE(pg.cartao.valor.ehZero());
    EXPECT_EQ(operador, u("CANCELADA A TRANSAÇÃO\rDoc. Nº: 000123456789\rRede: VISA\rValor R$ 10,50"));
    // The NCN repeats the number, network, document, code and type of the sale, which identify the
    // transaction to be undone. No CNC is sent, as that is the way out for a confirmed card.
    const QStringList ncn = sim->requisicoes.last();
    EXPECT_EQ(ncn, (QStringList{QStringLiteral("000-000 = NCN"), QStringLiteral("001-000 = 1"), QStringLiteral("010-000 = VISA"),
                                QStringLiteral("012-000 = 000123456789"), QStringLiteral("027-000 = FIN0001"),
                                QStringLiteral("011-000 = 10"), QStringLiteral("999-999 = 0")}));
}

// The operator's notice of a card declared not confirmed writes the amount as "0.00" does: no
// thousands separator.
TEST_F(CartaoTef, AvisoDeNaoConfirmadoSemSeparadorDeMilhar)
{
    sim->reconheceConfirmacao = false;
    TPagamentoComposto& pg = pagamento("1234,56");
    TTefCartao tef(pg, cfg);
    ASSERT_EQ(tef.autorizarVenda(QStringLiteral("1234,56"), 1, u("Crédito Vencimento")).desfecho, TTefCartao::Desfecho::Aprovado);
    QString falha;
    EXPECT_FALSE(tef.confirmarPagamento(falha));
    QString operador, cliente;
    EXPECT_TRUE(tef.cancelarCartao(QStringLiteral("1"), operador, cliente));
    EXPECT_TRUE(operador.endsWith(u("\rValor R$ 1234,56"))) << operador.toStdString();
}

// Reading sale answers, one table of cases.
TEST_F(CartaoTef, LeituraDaRespostaDeVenda)
{
    // campos are added to lines common to the cases. recebiveis is the expected number of
    // instalments on the card, and parcelasDialogo the number chosen by the clerk, which counts
    // when the answer has no 018.
    struct Caso {
        const char* nome;
        QStringList campos;
        int parcelasDialogo;
        bool aprovado;
        int recebiveis;
    };
    // Field 009 decides: 0 and P1 approve, while 1 or an absent line refuses. With 018 = 3, type
    // 11 gives three receivables and type 12 a single one. In the last case 018 is absent, so the
    // dialog's 2 is used.
    const Caso casos[] = {
        {"P1 aprova", {QStringLiteral("009-000 = P1"), QStringLiteral("011-000 = 10")}, 1, true, 1},
        {"1 recusa", {QStringLiteral("009-000 = 1")}, 1, false, 0},
        {"sem 009 recusa", {QStringLiteral("011-000 = 10")}, 1, false, 0},
        {"018 3 tipo 11", {QStringLiteral("009-000 = 0"), QStringLiteral("011-000 = 11"), QStringLiteral("018-000 = 3")}, 1, true, 3},
        {"018 3 tipo 12", {QStringLiteral("009-000 = 0"), QStringLiteral("011-000 = 12"), QStringLiteral("018-000 = 3")}, 1, true, 1},
        {"sem 018", {QStringLiteral("009-000 = 0"), QStringLiteral("011-000 = 11")}, 2, true, 2},
    };
    TPagamentoComposto& pg = pagamento("100");
    TTefCartao tef(pg, cfg);
    int n = 0;
    for (const Caso& c : casos) {
        // The number grows with each case and goes both into the answer and into the call, so that
        // the answer belongs to the transaction being read.
        const QString id = QString::number(++n);
        escreveResposta(QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = ") + id,
                                    QStringLiteral("003-000 = 000000001050"), QStringLiteral("010-000 = VISA"),
                                    QStringLiteral("012-000 = \"000000000042\"")}
                        + c.campos);
        TTefCartao::Autorizacao a;
        const auto antes = pg.cartao.cartoes.size();
        EXPECT_EQ(tef.pagamentoAutorizado(zv::tef::leLinhas(QDir(cfg.pastaResposta).filePath(QStringLiteral("IntPos.001"))), id, a,
                                          c.parcelasDialogo, u("Crédito Vencimento")),
                  c.aprovado)
            << c.nome;
        EXPECT_FALSE(existeResposta(QStringLiteral("IntPos.001"))) << c.nome;
        if (!c.aprovado) {
            EXPECT_EQ(pg.cartao.cartoes.size(), antes) << c.nome;
            continue;
        }
        const TCartao& cartao = pg.cartao.cartoes.last();
        EXPECT_EQ(cartao.parcelas.size(), c.recebiveis) << c.nome;
        EXPECT_EQ(cartao.valor, moeda("10,50")) << c.nome;
        EXPECT_EQ(cartao.numeroTransacaoNSU, QStringLiteral("000000000042")) << c.nome;
        // size() - 1 because the card has already been appended: the first approval gives
        // Resposta.0, and a refused case leaves no gap in the numbering.
        EXPECT_EQ(QFileInfo(cartao.nomeArquivoRetorno).fileName(), QStringLiteral("Resposta.%1").arg(pg.cartao.cartoes.size() - 1))
            << "N is the number of cards already in the part";
    }
    // Four of the six cases approve, so the card part adds up to 4 × 10,50 = 42,00 of the payment
    // of 100.
    EXPECT_EQ(pg.cartao.valor, moeda("10,50") * std::int64_t(pg.cartao.cartoes.size()));
}

// A name the registry does not know: the clerk picks the card, or the transaction is undone.
TEST_F(CartaoTef, NomeDesconhecidoOClienteEscolheOuATransacaoEhDesfeita)
{
    // Replaces the fields of the simulator's approval, so the answer carries a name outside the
    // registry. The chooser receives that name, and the 12 it returns becomes the card's code.
    sim->camposAprovacao = {QStringLiteral("010-000 = NOVACARD"), QStringLiteral("011-000 = 10"), QStringLiteral("027-000 = F1")};
    TPagamentoComposto& pg = pagamento("100");
    QStringList oferecidos;
    TTefCartao tef(pg, cfg, {}, [&](const QString& nome) -> std::optional<int> {
        oferecidos << nome;
        return 12;
    });
    EXPECT_EQ(tef.autorizarVenda(QStringLiteral("10,50"), 1, u("Crédito Vencimento")).desfecho, TTefCartao::Desfecho::Aprovado);
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("NOVACARD")});
    EXPECT_EQ(pg.cartao.cartoes.last().codigo, 12);

    // The empty choice comes after the terminal has approved, so refusing within the program is
    // not enough: an NCN for transaction 2 follows. The card of the first sale stays in the
    // payment.
    TTefCartao semEscolha(pg, cfg, {}, [](const QString&) { return std::nullopt; });
    const auto a = semEscolha.autorizarVenda(QStringLiteral("10,50"), 1, u("Crédito Vencimento"));
    EXPECT_EQ(a.desfecho, TTefCartao::Desfecho::Recusado);
    EXPECT_EQ(a.mensagemOperador, u("O cartão não foi identificado no cadastro: a transação não foi confirmada."));
    EXPECT_EQ(pg.cartao.cartoes.size(), 1);
    EXPECT_EQ(cabecalhos().last(), QStringLiteral("000-000 = NCN"));
    EXPECT_EQ(sim->requisicoes.last().value(1), QStringLiteral("001-000 = 2"));
}

// The registry cannot be read after the terminal approved: the transaction is undone, not left charged.
TEST_F(CartaoTef, CadastroIlegivelDesfazATransacao)
{
    TPagamentoComposto& pg = pagamento("10,50");
    // The table is hidden before the sale, yet the failure shows only once the approved card is
    // looked up, which is why a CRT goes out before the NCN.
    escondeTabela(QStringLiteral("Cartao"));
    TTefCartao tef(pg, cfg);
    const auto a = tef.autorizarVenda(QStringLiteral("10,50"), 1, u("Crédito Vencimento"));
    EXPECT_EQ(a.desfecho, TTefCartao::Desfecho::Recusado);
    EXPECT_TRUE(a.mensagemOperador.startsWith(u("Não foi possível ler o cadastro do cartão"))) << a.mensagemOperador.toStdString();
    EXPECT_TRUE(pg.cartao.cartoes.isEmpty());
    EXPECT_EQ(cabecalhos(), (QStringList{QStringLiteral("000-000 = CRT"), QStringLiteral("000-000 = NCN")}));
}

// The transaction number cannot be read: nothing is sent and the clerk reads why.
TEST_F(CartaoTef, SemNumeroDeTransacaoNadaEhEnviado)
{
    recusa(QStringLiteral("Sequencial"), QStringLiteral("UPDATE"));
    pagamento("10,50");
    TfrmPagamentoCartao f(p, *m_pagamento);
    f.edtValor->setText(QStringLiteral("10,50"));
    f.btnTEF->click();
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Não foi possível obter o número da transação TEF"))) << mensagens().ultimo().toStdString();
    // Gives the simulator, which polls every 10 ms, time to pick up a request; without this an
    // empty list would prove nothing.
    zv::teste::processa(100);
    EXPECT_TRUE(sim->requisicoes.isEmpty());
    EXPECT_TRUE(m_pagamento->cartao.cartoes.isEmpty());
}

// Typed from a POS machine: the checks in order, the authorisation kept, the store's instalments.
TEST_F(CartaoTef, CartaoDigitadoDoPos)
{
    // Due dates count from this day, so it is set to a known one. The state matters because
    // outside BA the authorisation number is cleared from the card.
    zv::db::Relogio::fixaDataExecucao(QDate(2026, 3, 2));
    EstadoLogin().dsUf = QStringLiteral("BA");
    pagamento("300");
    TfrmPagamentoCartao f(p, *m_pagamento);
    f.show();
    EXPECT_EQ(f.cbxAdm->currentText(), QStringLiteral("ADM CARTOES | 50"));
    EXPECT_EQ(f.cbxCartao->count(), 3);
    EXPECT_FALSE(f.cbxNumParcelas->isEnabled());
    f.edtValor->setText(QStringLiteral("300,00"));
    // Each click runs the checks from the start and stops at the first that fails, so the messages
    // come in the order authorisation, card, payment type, instalments, amount.
    f.btnPOS->click();
    EXPECT_EQ(mensagens().ultimo(), u("Informe o número da autorização"));
    f.EdtAutorizacao->setText(QStringLiteral("123456"));
    f.btnPOS->click();
    EXPECT_EQ(mensagens().ultimo(), u("Informe o cartão"));
    f.cbxCartao->setCurrentIndex(f.cbxCartao->findData(11));
    f.btnPOS->click();
    EXPECT_EQ(mensagens().ultimo(), u("Informe o tipo de pagamento"));
    f.cbxTipoPagamento->setCurrentText(u("Parc. Loja"));
    EXPECT_TRUE(f.cbxNumParcelas->isEnabled());
    f.btnPOS->click();
    EXPECT_EQ(mensagens().ultimo(), u("Informe o número de parcelas"));
    f.cbxNumParcelas->setCurrentText(QStringLiteral("3"));
    // One cent above the 300,00 owed. The refusal puts the remaining amount back in the field, so
    // the next click goes through without further typing.
    f.edtValor->setText(QStringLiteral("300,01"));
    f.btnPOS->click();
    EXPECT_EQ(mensagens().ultimo(), u("O valor é maior que o que resta a pagar!"));
    EXPECT_EQ(f.edtValor->text(), QStringLiteral("300,00"));
    f.btnPOS->click();

    ASSERT_EQ(m_pagamento->cartao.cartoes.size(), 1);
    const TCartao& c = m_pagamento->cartao.cartoes.at(0);
    EXPECT_EQ(c.cAut, QStringLiteral("123456")) << "the authorisation required in BA is kept";
    EXPECT_EQ(c.tpIntegra, 2);
    EXPECT_EQ(c.tipoTransacao, QStringLiteral("11"));
    // 4.0 is the nrTaxa11 of card 11, selected by the type Parc. Loja, and 30 is its nrPrazo.
    EXPECT_EQ(c.taxaAdiministracao, 4.0);
    EXPECT_EQ(c.prazoCadastro, 30);
    ASSERT_EQ(c.parcelas.size(), 3);
    // 01/04 (Wednesday), 01/05 (Labour Day, Friday → Monday 04/05), 31/05 (Sunday → Monday 01/06).
    EXPECT_EQ(c.parcelas.at(0).dataVencimento, QDate(2026, 4, 1));
    // The shift to a working day applies to each date by itself: the second moves to 04/05, but
    // the third still counts from the start, 02/03 + 90 days = 31/05, before its own shift.
    EXPECT_EQ(c.parcelas.at(1).dataVencimento, QDate(2026, 5, 4));
    EXPECT_EQ(c.parcelas.at(2).dataVencimento, QDate(2026, 6, 1));
    for (const auto& parcela : c.parcelas)
        EXPECT_EQ(parcela.valor, moeda("100"));
    EXPECT_EQ(m_pagamento->cartao.valor, moeda("300"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EstadoLogin().dsUf.clear();
}

// The bank's own client: the amount line, the NSU of the kept answer whole (its quote is no part
// of it), the instalments it reports and the confirmation request.
TEST_F(CartaoTef, ClienteDoBanese)
{
    EXPECT_EQ(TTefCartao::linhaVendaBanese(QStringLiteral("10,50")), QStringLiteral("000000001050"));
    // The receipt is one text without line breaks, in columns of 40, so the pieces are padded. The
    // last is cut to 38 and ends in 03, which puts the count of instalments in its last two
    // columns.
    auto linha40 = [](const QString& s) { return s.leftJustified(40, QLatin1Char(' ')); };
    sim->comprovanteBanese = linha40(QStringLiteral("BANESE CARD")) + linha40(QStringLiteral("VENDA CREDITO PARCELADA"))
                             + linha40(QStringLiteral("NSU: 123456789012")) + linha40(QStringLiteral("Quantidade de Parcelas:")).left(38)
                             + QStringLiteral("03");
    TPagamentoComposto& pg = pagamento("10,50");
    TTefCartao tef(pg, cfg);
    // The call asks for 1 instalment while the receipt reports 3, and the receipt's number is the
    // one kept on the card.
    const auto a = tef.autorizarVendaBanese(QStringLiteral("10,50"), 1, u("Parc. ADM"), moeda("10,50"));
    ASSERT_EQ(a.desfecho, TTefCartao::Desfecho::Aprovado) << a.mensagemOperador.toStdString();
    // The call can return before the simulator has recorded the confirmation, so events are run
    // for a while before the requests are counted.
    zv::teste::processa(150);
    ASSERT_GE(sim->requisicoesBanese.size(), 2);
    EXPECT_EQ(sim->requisicoesBanese.at(0), QStringList{QStringLiteral("SP0001TTTTC000000001050")});
    EXPECT_EQ(sim->requisicoesBanese.at(1), QStringList{QStringLiteral("CF0001TTTT00")});
    const TCartao& c = pg.cartao.cartoes.at(0);
    EXPECT_EQ(c.numeroTransacaoNSU, QStringLiteral("123456789012"));
    EXPECT_EQ(c.tipoTransacao, QStringLiteral("12"));
    EXPECT_EQ(c.numeroParcelas, 3);
    EXPECT_EQ(c.parcelas.size(), 1) << "financed by the administrator: one receivable";
    EXPECT_EQ(c.codigo, 13);
    EXPECT_TRUE(c.isConfirmado());
    // The kept answer goes to the folder of the other client and follows the same Resposta.N
    // naming, while the bank's own resposta.txt is still in its folder.
    EXPECT_TRUE(QFile::exists(cfg.pastaResposta + QStringLiteral("/Resposta.0")));
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("/Bcard/resposta.txt")));

    // A refusal: its message, no card.
    sim->codigoBanese = QStringLiteral("05");
    sim->mensagemRecusa = QStringLiteral("SALDO INSUFICIENTE");
    const auto r = tef.autorizarVendaBanese(QStringLiteral("1,00"), 1, u("Débito"), moeda("1"));
    EXPECT_EQ(r.desfecho, TTefCartao::Desfecho::Recusado);
    EXPECT_EQ(r.mensagemOperador, QStringLiteral("SALDO INSUFICIENTE"));
    EXPECT_EQ(pg.cartao.cartoes.size(), 1);
}

// The receipt viewer keeps only the receipt lines of a kept answer.
TEST_F(CartaoTef, ComprovanteMostraSoAsLinhasDoRecibo)
{
    const QString arquivo = pasta() + QStringLiteral("/Resposta.0");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("028-000 = 2\r\n029-001 = \"LOJA MODELO - VIA DO CLIENTE\"\r\n030-000 = APROVADA\r\n"
            "713-000 = \"VALOR APROVADO: R$ 10,50\"\r\n");
    f.close();
    TfrmComprovanteCartao v(p, arquivo);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Comprovante do pagamento"));
    EXPECT_EQ(v.memo->toPlainText(), QStringLiteral("LOJA MODELO - VIA DO CLIENTE\nVALOR APROVADO: R$ 10,50"));
    EXPECT_EQ(v.btnNao->text(), QStringLiteral("Fechar"));
    v.show();
    zv::teste::foto(&v, QStringLiteral("comprovante_cartao.png"));
}

// The instalment viewer: dates shown; changed only in the installation with the flag, where an
// unreadable date stops with the rows before it changed.
TEST_F(CartaoTef, ConsultaDasParcelasDoCartao)
{
    TPagamentoComposto& pg = pagamento("300");
    // Term and amount are set before gerarParcelas, which has no arguments for them. From 02/03
    // with 30 days the dates become 01/04, 04/05 and 01/06. append stores a copy, so the checks
    // below read pg and not c.
    TCartao c;
    c.nomeRede = QStringLiteral("VISA");
    c.prazoCadastro = 30;
    c.valor = moeda("300");
    c.gerarParcelas(3, QDate(2026, 3, 2));
    pg.cartao.cartoes.append(c);

    TFrmAlteraVencCartao so(p, pg, 0);
    EXPECT_EQ(so.lbl1->text(), QStringLiteral("Bandeira: VISA"));
    EXPECT_FALSE(so.editavel());
    EXPECT_EQ(so.sgCartao->item(1, 1)->text(), QStringLiteral("04/05/2026"));
    // Writes to the grid from code and calls the handler directly, past what the screen lets a
    // clerk do; the payment must stay unchanged even then.
    so.sgCartao->item(0, 1)->setText(QStringLiteral("10/04/2026"));
    so.btnConfirmarClick();
    EXPECT_EQ(pg.cartao.cartoes.at(0).parcelas.at(0).dataVencimento, QDate(2026, 4, 1)) << "only shown in other stores";

    // Set in small letters to show that the comparison ignores case, and before the dialog is
    // built, since the session flag decides whether it can be edited.
    EstadoLogin().flagEmpresa = TFrmAlteraVencCartao::FlagAlteraVencimento.toLower();
    TFrmAlteraVencCartao altera(p, pg, 0);
    ASSERT_TRUE(altera.editavel());
    altera.show();
    zv::teste::foto(&altera, QStringLiteral("parcelas_cartao.png"));
    altera.sgCartao->item(0, 1)->setText(QStringLiteral("10/04/2026"));
    // 31/02 does not exist. Row 0 has already been written to the payment when row 1 stops the
    // loop, so 10/04 stays there while the second instalment keeps 04/05.
    altera.sgCartao->item(1, 1)->setText(QStringLiteral("31/02/2026"));
    altera.btnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Você digitou uma data inválida para o vencimento do cartão"));
    EXPECT_EQ(pg.cartao.cartoes.at(0).parcelas.at(0).dataVencimento, QDate(2026, 4, 10));
    EXPECT_EQ(pg.cartao.cartoes.at(0).parcelas.at(1).dataVencimento, QDate(2026, 5, 4));
    EstadoLogin().flagEmpresa.clear();
}

// The card dialog as the clerk sees it, and the wait for the terminal.
TEST_F(CartaoTef, FotosDoDialogoDeCartao)
{
    pagamento("10,50");
    TfrmPagamentoCartao f(p, *m_pagamento);
    f.edtValor->setText(QStringLiteral("10,50"));
    f.show();
    zv::teste::processa();
    zv::teste::foto(&f, QStringLiteral("pagamento_cartao.png"));
    EXPECT_EQ(f.windowTitle(), u("Pagamento com Cartão"));
    EXPECT_TRUE(f.btnTEF->isEnabled());

    // A copy, so that cfg itself stays as SetUp made it. The second dialog is built after the
    // configuration is published, because its buttons follow the settings in force.
    zv::tef::Configuracao semTef = cfg;
    semTef.tefAtivo = false;
    semTef.baneseAtivo = false;
    zv::tef::defineConfiguracao(semTef);
    TfrmPagamentoCartao pos(p, *m_pagamento);
    EXPECT_TRUE(pos.btnPOS->isEnabled());
    EXPECT_FALSE(pos.btnTEF->isEnabled()) << "POS only unless the setting turns the terminal on";
    EXPECT_FALSE(pos.btnTefBanese->isEnabled());

    sim->modo = SimuladorTef::Modo::SoReconhece;
    // An exchange without a sale behind it. The simulator acknowledges and stays silent, so the
    // wait dialog remains up until the click; 30000 ms is the limit if the click does not come.
    zv::tef::TrocaArquivos t(zv::tef::protocoloIntPos(), cfg.pastaRequisicao, cfg.pastaResposta);
    t.defineEsperas(2000, 30000, 10);
    t.inicia({QStringLiteral("000-000 = CRT"), QStringLiteral("001-000 = 9")}, true, QStringLiteral("9"));
    // Scheduled before aguarda is called, because that call blocks until the wait ends; the timer
    // fires within it.
    QTimer::singleShot(300, [&] {
        if (auto* d = qobject_cast<TfrmAguardaTef*>(QApplication::activeModalWidget())) {
            zv::teste::foto(d, QStringLiteral("aguarda_tef.png"));
            d->btnCancelarEspera->click();
        }
    });
    EXPECT_EQ(TfrmAguardaTef::aguarda(&f, t, QStringLiteral("Aguardando a resposta do TEF...")), zv::tef::TrocaArquivos::Resultado::Cancelada);
}
