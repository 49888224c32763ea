#include "TesteLancamentoQuitado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "payables/despesas/CdDespesas.h"
#include "payables/despesas/GravaLancamentoQuitado.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zv::pagar;

namespace {

class Despesas : public TesteLancamentoQuitado {};

// 150,00 paid 100,00 in cash and 50,00 by card: one payable launch with one settled instalment,
// its receipt, two cash rows, one event valued at the whole entry, then the card dialog in payables
// mode; the screen ends cleared.
TEST_F(Despesas, DinheiroECartaoGravamOLancamentoQuitado)
{
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u("Cadastro de despesas"));
    EXPECT_FALSE(t->GBBanco->isVisible()); // bank control off
    preenche(t, u("D100"), u("20"), u("1"), {{"EdtValor", "100"}, {"edtCartao", "50"}});
    EXPECT_EQ(t->CbxCredDev->currentText(), u("Distribuidora Alfa"));
    EXPECT_EQ(t->Label8->text(), u("Credor")); // a typed code leaves the kind label
    EXPECT_EQ(t->CbxCust->currentText(), u("Aluguel"));
    EXPECT_EQ(t->Memo1->toPlainText(), u("Aluguel da loja"));
    EXPECT_EQ(t->EdtDoc->text(), u("D100-1/1"));
    EXPECT_EQ(t->EdtValor->text(), u("100,00"));
    t->DtEmissao->setDate(QDate(2024, 3, 28));
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);

    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'D100' AND cdPessoa = 20 AND dsStatus = 'A'"
                      " AND cdTipo = 1 AND dsUf = 'SE' AND dsDocContabil = 'S' AND nrParcelas = 1")),
              1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Lancto")), moeda("150"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsDocumento = 'D100-1/1' AND dsStatus = 'A'"
                      " AND dtPagamento = :D AND dtVencimento = :D"),
                    {{"D", QDate(2024, 3, 28)}}),
              1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela")), moeda("150"));
    const int recibo = um(u("SELECT nrRecibo FROM Recibo WHERE cdPessoa = 20 AND cdPessoa_1 = 1")).toInt();
    EXPECT_EQ(t->nrRecibo(), recibo);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :R AND dsDocumento = 'D100-1/1'"), {{"R", recibo}}), 1);
    zv::db::Consulta c(db(), u("SELECT dsExtenso, vlValor, dsDeb_Cred, dsCaixa, nrRecibo, cdPessoa_1, dsContaCredito"
                               " FROM Caixa ORDER BY cdCaixa"));
    c.executa();
    QStringList caixa;
    while (c.proxima())
        caixa << QStringList{c.valor(0).toString(), zv::Currency::deVariant(c.valor(1)).formata(), c.valor(2).toString(),
                             c.valor(3).toString(), QString::number(c.valor(4).toInt() == recibo),
                             c.valor(5).toString(), c.valor(6).isNull() ? u("nulo") : u("?")}
                     .join(u(";"));
    EXPECT_EQ(caixa, (QStringList{u("Dinheiro;100,00;D;Pagamento de Contas;1;7;nulo"),
                                  u("Cartão;50,00;D;Pagamento de Contas;1;7;nulo")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :E AND cdOpcao = '4' AND dsLancamento = 'D100'"),
                    {{"E", u("Inclusão de despesas contas a pagar. Cod: 20")}}),
              1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlvalor FROM LogEventos")), moeda("150"));

    ASSERT_EQ(m_cartoes.size(), 1);
    EXPECT_TRUE(m_cartoes[0].contasPagar);
    EXPECT_EQ(m_cartoes[0].valor, moeda("50"));
    EXPECT_EQ(m_cartoes[0].dsLancamento, u("D100"));
    EXPECT_EQ(m_cartoes[0].cdCliente, 20);

    EXPECT_TRUE(t->EdtLancamento->text().isEmpty());
    EXPECT_EQ(t->CbxCredDev->currentIndex(), -1);
    EXPECT_EQ(t->edtCartao->text(), u("0,00"));
    EXPECT_EQ(t->Label8->text(), u("Credor"));
}

// The launch's key is launch number, person and kind: the same launch and creditor again is
// refused even under another cost type (Lancto would refuse the insert); another creditor passes.
TEST_F(Despesas, MesmoLancamentoECredorRecusadoComOutroCentroDeCusto)
{
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    preenche(t, u("D200"), u("20"), u("1"), {{"EdtValor", "10"}});
    zv::teste::clica(t->BtnMdSalvar);
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 1);

    preenche(t, u("D200"), u("20"), u("2"), {{"EdtValor", "12"}});
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{mensagemLancamentoDuplicado()});
    EXPECT_EQ(mensagens().ultimo(), u("Este lançamento não pode ser salvo porque já foi cadastrado anteriormente!"));
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Recibo) + (SELECT COUNT(*) FROM Caixa)"
                      " + (SELECT COUNT(*) FROM LogEventos)")),
              4);
    EXPECT_EQ(t->EdtLancamento->text(), u("D200")); // a refused entry stays on the screen

    preenche(t, u("D200"), u("21"), u("2"), {{"EdtValor", "12"}});
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'D200'")), 2);
}

// The checks before the save: nothing typed, no amount, a bank amount without an account under
// bank control; each ends the save with its message and writes nothing.
TEST_F(Despesas, RecusasAntesDeGravar)
{
    EstadoLogin().ControleBancario = true;
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Você não preencheu os campos obrigatórios!")));

    preenche(t, u("D300"), u("20"), u("1"), {});
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("O valor do lançamento terá que ser maior que 0!")});

    preenche(t, u("D300"), u("20"), u("1"), {{"EdtDep", "100"}});
    EXPECT_TRUE(t->CbnmBanco->isEnabled());
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Obrigatório selecionar uma conta corrente!")});

    // A typed code that names nobody is refused, whatever person the name box still shows.
    preenche(t, u("D300"), u("20"), u("1"), {{"EdtDep", "0"}, {"EdtValor", "10"}});
    t->CbxCredDevC->lineEdit()->clear();
    zv::teste::digita(t->CbxCredDevC, u("2"));
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Código não Cadastrado!")});
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Caixa)")), 0);
}

// A creditor with two address rows is listed once, so every later name keeps its own code; a
// creditor without an address is not listed.
TEST_F(Despesas, CredoresComEnderecosRepetidos)
{
    enderecosRepetidos({{20, "SE"}, {20, "BA"}, {21, "BA"}});
    insere(u("Pessoa"), {{"cdPessoa", 23}, {"nmPessoa", u("Sem Endereço")}, {"Ser", u("F")}, {"dsAtivo", u("S")}});
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    QStringList pares;
    for (int i = 0; i < t->CbxCredDev->count(); ++i)
        pares << t->CbxCredDev->itemText(i) + u("=") + t->CbxCredDevC->itemText(i);
    EXPECT_EQ(pares, (QStringList{u("Distribuidora Alfa=20"), u("Zeta Credores=21")}));
    EXPECT_EQ(t->CbxCredDevC->count(), 2);
}

// The code box: every typed prefix that is no code says so; a whole code selects its name. A cost
// type code that does not exist empties both cost type fields on leaving.
TEST_F(Despesas, CodigosDigitados)
{
    pessoa(201, u("Beta Serviços"), u("U"), u("SE"));
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    zv::teste::digita(t->CbxCredDevC, u("2"));
    EXPECT_EQ(mensagens().textos(), QStringList{u("Código não Cadastrado!")});
    zv::teste::digita(t->CbxCredDevC, u("01"));
    EXPECT_EQ(mensagens().textos(), QStringList{u("Código não Cadastrado!")}); // "20" and "201" are codes
    EXPECT_EQ(t->CbxCredDev->currentText(), u("Beta Serviços"));

    t->CbxCredDev->setCurrentIndex(t->CbxCredDev->findText(u("Zeta Credores")));
    EXPECT_EQ(t->CbxCredDevC->currentText(), u("21"));
    EXPECT_EQ(t->Label8->text(), u("CREDOR DIVERSOS"));

    zv::teste::digita(t->CbxCustC, u("9"));
    t->EdtDoc->setFocus();
    zv::teste::processa();
    EXPECT_TRUE(t->CbxCustC->text().isEmpty());
    EXPECT_EQ(t->CbxCust->currentIndex(), -1);
    // A customer is no creditor.
    EXPECT_EQ(t->CbxCredDev->findText(u("Ana Cliente")), -1);
}

// Leaving the amount fields: the cash field takes "0,00" when empty or negative, the others show two
// decimals; the deposit reads a non-number as 0; the bank lists follow deposit plus slip.
TEST_F(Despesas, NormalizacaoDosValoresEListasBancarias)
{
    EstadoLogin().ControleBancario = true;
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mostrado;
        bool banco;
    };
    for (const Caso& c : {Caso{"EdtValor", "-5", "0,00", false}, Caso{"EdtChAvista", "12,5", "12,50", false},
                          Caso{"EdtBoleto", "7", "7,00", true}, Caso{"EdtBoleto", "", "0,00", false},
                          Caso{"EdtDep", "0", "0,00", false}}) {
        auto* e = zv::teste::acha<QLineEdit>(t, u(c.campo));
        e->setFocus();
        e->selectAll();
        if (*c.digitado)
            zv::teste::digita(e, u(c.digitado));
        else
            e->clear();
        t->EdtObs->setFocus();
        zv::teste::processa();
        EXPECT_EQ(e->text(), u(c.mostrado)) << c.campo << " " << c.digitado;
        EXPECT_EQ(t->CbnmBanco->isEnabled(), c.banco) << c.campo << " " << c.digitado;
    }
    // Esc cancels the entry: the screen is cleared and the launch number takes the focus.
    t->EdtChAprazo->setText(u("3,00"));
    zv::teste::digita(t->EdtObs, u("x"));
    zv::teste::tecla(t->EdtObs, Qt::Key_Escape);
    EXPECT_EQ(t->EdtChAvista->text(), u("0,00"));
    EXPECT_EQ(t->EdtChAprazo->text(), u("0,00"));
    EXPECT_TRUE(t->EdtObs->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), t->EdtLancamento);
}

// Deposit and slip with an account: two cash rows with the account's credit account and one debit
// movement of their sum; an account left chosen after the bank amounts went back to zero writes no
// movement; without bank control no movement and no credit account.
TEST_F(Despesas, MovimentoBancarioSoComValorNoBanco)
{
    struct Caso {
        const char* lancamento;
        bool controle;
        const char* deposito;
        const char* boleto;
        const char* dinheiro;
        int movimentos;
        const char* valorMovimento;
        int comContaCredito;
    };
    const QString linhaConta = u("12345-6 | Movimento | 1.1.02");
    for (const Caso& c : {Caso{"B1", true, "60", "40", "0", 1, "100", 2}, Caso{"B2", true, "0", "0", "30", 0, "0", 1},
                          Caso{"B3", false, "25", "0", "0", 0, "0", 0}}) {
        PedidoLancamentoQuitado p;
        p.dsLancamento = u(c.lancamento);
        p.dsDocumento = p.dsLancamento + u("-1/1");
        p.cdPessoa = 20;
        p.nmPessoa = u("Distribuidora Alfa");
        p.cdTipo = 1;
        p.dtPagamento = QDate(2024, 3, 30);
        p.valores.deposito = moeda(c.deposito);
        p.valores.boleto = moeda(c.boleto);
        p.valores.dinheiro = moeda(c.dinheiro);
        p.controleBancario = c.controle;
        p.linhaConta = linhaConta;
        p.operador = 7;
        p.dtData = QDate(2024, 3, 31);
        const int recibo = gravaLancamentoQuitado(db(), p);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta WHERE nrRecibo = :R AND dstipo = 'D' AND nrConta = '12345-6'"),
                        {{"R", QString::number(recibo)}}),
                  c.movimentos)
            << c.lancamento;
        if (c.movimentos) {
            EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM MovConta WHERE nrRecibo = :R"), {{"R", QString::number(recibo)}}),
                      moeda(c.valorMovimento));
            EXPECT_EQ(um(u("SELECT dsHistorico FROM MovConta WHERE nrRecibo = :R"), {{"R", QString::number(recibo)}}).toString(),
                      u("PAGAMENTO DE CONTAS RECIBO: %1 Credor: Distribuidora Alfa").arg(recibo));
        }
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :R AND dsContaCredito = '1.1.02'"), {{"R", recibo}}),
                  c.comContaCredito)
            << c.lancamento;
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Dupl Banco'")), 1);
}

// Amounts typed as a person types them (keys, Tab, then Salvar): the largest a cash row keeps is
// shown and saved whole; a malformed amount is refused naming its box, keeps the focus and the
// save writes nothing, never a zero.
TEST_F(Despesas, ValorDigitadoInteiroOuRecusado)
{
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    const QString recusa = u("\"250,,00\" não é um valor válido no campo \"Dinheiro\".");
    const struct {
        const char* lancamento;
        const char* campo;
        const char* digitado;
        const char* mostrado; // none: refused
    } casos[] = {{"G1", "EdtValor", "999999999,99", "999.999.999,99"},
                 {"G2", "edtCartao", "1.234.567,8", "1.234.567,80"},
                 {"G3", "EdtValor", "250,,00", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        preenche(t, u(c.lancamento), u("20"), u("1"), {});
        auto* e = zv::teste::acha<QLineEdit>(t, u(c.campo));
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        mensagens().limpa();
        zv::teste::digita(e, u(c.digitado));
        zv::teste::tecla(e, Qt::Key_Tab);
        zv::teste::processa();
        if (c.mostrado) {
            EXPECT_TRUE(mensagens().textos().isEmpty());
            EXPECT_EQ(e->text(), u(c.mostrado));
            zv::teste::clica(t->BtnMdSalvar);
            EXPECT_EQ(mensagens().ultimo(), u("Inclusão Ok!"));
            EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = :L"), {{"L", u(c.lancamento)}}), moeda(c.mostrado));
            EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Lancto WHERE dsLancamento = :L"), {{"L", u(c.lancamento)}}), moeda(c.mostrado));
            continue;
        }
        EXPECT_TRUE(mensagens().ultimo().startsWith(recusa)) << mensagens().ultimo().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->text(), u(c.digitado));
        zv::teste::clica(t->BtnMdSalvar);
        EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :L"), {{"L", u(c.lancamento)}}), 0);
    }
}

// A negative amount of a means other than cash stays on the screen as typed and the save refuses
// it naming the means, keeping the entry: never a zero the clerk did not type.
TEST_F(Despesas, MeioNegativoMostradoERecusadoNaGravacao)
{
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    preenche(t, u("N1"), u("20"), u("1"), {{"EdtValor", "100"}, {"EdtChAvista", "-50"}});
    EXPECT_EQ(t->EdtChAvista->text(), u("-50,00"));
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().ultimo().contains(u("O valor de \"Cheque à vista\" não pode ser negativo (-50,00).")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Caixa)")), 0);
    EXPECT_EQ(t->EdtLancamento->text(), u("N1"));
    EXPECT_EQ(t->EdtChAvista->text(), u("-50,00"));
}

// A failure inside the transaction leaves nothing of the entry and reports the reason.
TEST_F(Despesas, FalhaNaTransacaoNaoDeixaNada)
{
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    preenche(t, u("F1"), u("20"), u("1"), {{"EdtValor", "5"}});
    escondeTabela(u("LogEventos")); // the event's write fails inside the transaction
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Não foi possivel salvar os dados!\r")));
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Parcela) + (SELECT COUNT(*) FROM Recibo)"
                      " + (SELECT COUNT(*) FROM IteRecibo) + (SELECT COUNT(*) FROM Caixa)")),
              0);
    EXPECT_TRUE(t->EdtLancamento->text().isEmpty());
    EXPECT_TRUE(m_cartoes.isEmpty());
}

// The active-only box reloads the creditor lists; the name choice of the receipt follows the print
// box; with the print box ticked the save asks for 40 or 80 columns instead of "Inclusão Ok!".
TEST_F(Despesas, ListaDeAtivosEPerguntaDaImpressao)
{
    insere(u("Pessoa"), {{"cdPessoa", 22}, {"nmPessoa", u("Antiga Ltda")}, {"Ser", u("F")}, {"dsAtivo", u("N")}});
    insere(u("Endereco"), {{"cdPessoa", 22}, {"dsUf", u("SE")}});
    auto* t = abre<TfrmCdDespesas>("Midespesas");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbxCredDev->findText(u("Antiga Ltda")), -1);
    zv::teste::clica(t->CheckBox1);
    ASSERT_EQ(t->CbxCredDev->count(), t->CbxCredDevC->count());
    const int i = t->CbxCredDev->findText(u("Antiga Ltda"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(t->CbxCredDevC->itemText(i), u("22"));

    EXPECT_FALSE(t->RgExibirNomeRazao->isEnabled());
    zv::teste::clica(t->CbImprime);
    EXPECT_TRUE(t->RgExibirNomeRazao->isEnabled());

    preenche(t, u("P1"), u("22"), u("2"), {{"EdtValor", "9,90"}});
    mensagens().limpa();
    mensagens().responde({true});
    zv::teste::clica(t->BtnMdSalvar);
    ASSERT_FALSE(mensagens().textos().isEmpty());
    EXPECT_EQ(mensagens().textos().first(), u("Deseja imprimir em 40 colunas(SIM) ou 80 colunas(NAO)?"));
    EXPECT_FALSE(mensagens().contem(u("Inclusão Ok!")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'P1' AND cdPessoa = 22 AND cdTipo = 2")), 1);
    EXPECT_TRUE(t->EdtLancamento->text().isEmpty());
}

// Pictures of the screen from its menu item, with and without bank control.
TEST_F(Despesas, Fotos)
{
    for (bool controle : {false, true}) {
        EstadoLogin().ControleBancario = controle;
        auto* t = abre<TfrmCdDespesas>("Midespesas");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GBBanco->isVisible(), controle);
        if (controle) {
            t->EdtDep->setText(u("10,00"));
            t->HabilitaBanco();
            t->CbnmBanco->setCurrentIndex(0);
            t->CbConta->setCurrentIndex(0);
            EXPECT_EQ(t->CbConta->currentText(), u("12345-6 | Movimento | 1.1.02"));
        }
        zv::teste::foto(t->window(), controle ? u("despesas_banco.png") : u("despesas.png"));
        t->fecha();
        zv::teste::processa();
    }
}

} // namespace

// The entry's save refuses, before its transaction, a negative means (that would make the launch
// smaller than its cash rows), a zero total and a document longer than its column.
TEST_F(Despesas, ValoresHostisDoLancamentoQuitadoSaoRecusados)
{
    const struct {
        const char* caso;
        const char* dinheiro;
        const char* deposito;
        int tamanhoDocumento;
        const char* mensagem;
    } casos[] = {
        {"dinheiro negativo", "-10", "30", 8, "\"Dinheiro\""},
        {"total zero", "0", "0", 8, "\"Valor do lançamento\""},
        {"documento de 16 caracteres", "10", "0", 16, "\"Documento\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PedidoLancamentoQuitado p;
        p.dsLancamento = u("H1");
        p.dsDocumento = QString(c.tamanhoDocumento, QLatin1Char('D'));
        p.cdPessoa = 20;
        p.cdTipo = 1;
        p.dtPagamento = QDate(2024, 3, 30);
        p.valores.dinheiro = moeda(c.dinheiro);
        p.valores.deposito = moeda(c.deposito);
        p.operador = 7;
        p.dtData = QDate(2024, 3, 31);
        try {
            gravaLancamentoQuitado(db(), p);
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(u(c.mensagem))) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Caixa) + (SELECT COUNT(*) FROM Recibo)")), 0);
}
