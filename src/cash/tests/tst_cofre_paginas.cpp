/*
 * Drives the safe's pages through their widgets over a test database, then checks field texts,
 * messages and the rows written. Each test builds a page, fills it, calls its save or button
 * handlers, and reads the result back from the page, the recorded messages or SQL. The fixture
 * inserts two users and swaps the reason prompt, a hook shared by the supply pages, for one
 * answered from a member. Login state is global too, so both are put back after each test. Answers
 * to prompts must be set before the save, because it asks while it runs.
 */
#include "cash/cofre/OperacoesCofre.h"
#include "NomeadosTeste.h"
#include "TextoTeste.h"
#include "cash/cofre/PaginaFechamento.h"
#include "cash/cofre/PaginaSaldosCofre.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TesteBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace zv::caixa;
using namespace zv::teste;

namespace {

// Pages and inserted rows share this fixed day, so expected texts such as "16/03/2026" don't
// depend on the clock.
const QDate DiaDasPaginas(2026, 3, 16);

// The focus leaves the field, as Tab would.
void sai(QWidget* campo)
{
    // sendEvent delivers before it returns, so the field's focus-out handling is finished when the
    // caller checks the text. No real focus moves, hence the window need not be active.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(campo, &e);
}

class PaginasCofre : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        EstadoLogin().cdUsuario = u("7");
        // Global flag: a test that needs bank control turns it on itself, before building its
        // page.
        EstadoLogin().ControleBancario = false;
        // Users 7 and 21 carry the same "U" and "S" marks, and together they make the two entries
        // expected in the operator combo.
        insere(db(), u("Pessoa"), {{u("cdPessoa"), 7}, {u("nmPessoa"), u("GERENTE")}, {u("Ser"), u("U")}, {u("DsAtivo"), u("S")}});
        insere(db(), u("Pessoa"), {{u("cdPessoa"), 21}, {u("nmPessoa"), u("OPERADOR A")}, {u("Ser"), u("U")}, {u("DsAtivo"), u("S")}});
        // pedeMotivo() hands out the hook itself, so the assignment below changes it for each
        // supply page built later. The previous one is kept for TearDown.
        m_pede = TPaginaSuprimento::pedeMotivo();
        // Records "title|label" of each question and answers with motivo as it stands at the
        // moment of the call, so a test may set it after building the page. An empty optional
        // plays the part of a cancelled box.
        TPaginaSuprimento::pedeMotivo() = [this](QWidget*, const QString& titulo, const QString& rotulo) -> std::optional<QString> {
            perguntas << titulo + u("|") + rotulo;
            return motivo;
        };
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        // The replaced hook captures this fixture by pointer; left in place, it would dangle once
        // the test object is destroyed.
        TPaginaSuprimento::pedeMotivo() = m_pede;
        EstadoLogin().ControleBancario = false;
        TesteBanco::TearDown();
    }
    // The table name is joined straight into the SQL text, so pass a plain literal.
    int conta(const char* tabela) { return zv::db::escalar(db(), u("SELECT COUNT(*) FROM ") + u(tabela)).toInt(); }
    // One cash sale by operator 21 on the test day, with the amount in Brazilian notation
    // ("400,00"). The closing page's import picks it up as that operator's cash total.
    void venda(const char* valor)
    {
        insere(db(), u("Caixa"), {{u("dsLancamento"), u("000100")}, {u("cdPessoa"), 21}, {u("dsStatus"), u("E")}, {u("cdPessoa_1"), 21},
                                  {u("dtData"), DiaDasPaginas}, {u("vlValor"), zv::Currency::deTexto(u(valor)).paraVariant()},
                                  {u("dsDeb_Cred"), u("C")}, {u("dsExtenso"), u("Dinheiro")}, {u("dsCaixa"), u("Venda de Produtos")},
                                  {u("dsFlag"), u("F")}});
    }
    QStringList perguntas;
    std::optional<QString> motivo;
    TPaginaSuprimento::PedeMotivo m_pede;
};

// The checks stop the save and keep what was typed; a full withdrawal asks the reason, writes its
// rows and asks about the printer; Cancel prints nothing.
TEST_F(PaginasCofre, SuprimentoESangriaPelaPagina)
{
    TPaginaSuprimento p;
    p.resize(900, 420);
    p.show();
    EXPECT_FALSE(p.Edit3->isEnabled());
    EXPECT_EQ(p.CbxCaixa->count(), 2); // every active user
    p.HabilitaCampos();
    p.DtTransf->setDate(DiaDasPaginas);

    // Nothing is typed or chosen yet, and the complaint is about the amount: the save checks the
    // amount first, then the option, then the operator. The steps below clear these one at a time.
    EXPECT_EQ(p.Salva(), FimGravacao::Parou);
    EXPECT_EQ(mensagens().ultimo(), MensagemValorInvalido());
    p.Edit3->setText(u("-5"));
    EXPECT_EQ(p.Salva(), FimGravacao::Parou);
    EXPECT_EQ(mensagens().ultimo(), MensagemValorInvalido());

    p.Edit3->setText(u("200"));
    EXPECT_EQ(p.Salva(), FimGravacao::Parou);
    EXPECT_EQ(mensagens().ultimo(), MensagemMarqueOpcao());
    // The typed 200 is already in its full form although the save stopped at the missing option.
    EXPECT_EQ(p.Edit3->text(), u("200,00"));

    p.RgOpcoes->setItemIndex(1);
    EXPECT_EQ(p.Salva(), FimGravacao::Parou); // no operator
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Você não preencheu os campos obrigatórios!")));
    // None of the refused saves above left a cash row behind.
    EXPECT_EQ(conta("Caixa"), 0);

    // Choosing the name fills in the code, here 21 for OPERADOR A.
    p.CbxCaixa->setCurrentIndex(p.CbxCaixa->findText(u("OPERADOR A")));
    EXPECT_EQ(p.Edit2->text(), u("21"));
    foto(&p, u("cofre_suprimento.png"));
    // The reason and the printer answer are both consumed inside the Salva call, so they have to
    // be ready before it.
    motivo = u("Troco");
    mensagens().responde({zv::Mensagens::Botao::Cancelar});
    EXPECT_EQ(p.Salva(), FimGravacao::Terminou);
    // The list holds exactly one entry, which also shows that the earlier refused saves stopped
    // before asking the reason.
    EXPECT_EQ(perguntas, QStringList{u("Sangria Zivavideze!|Informe o Motivo")});
    EXPECT_EQ(mensagens().ultimo(), PerguntaImpressora());
    EXPECT_EQ(mensagens().registros().back().titulo, u("Confirmação"));
    // The note joins the chosen option and the reason: option 1 gives "Dinheiro", and "Troco"
    // follows the colon.
    EXPECT_EQ(zv::db::escalar(db(), u("SELECT dsObs FROM Lancto")).toString(), u("Dinheiro: Troco"));
    EXPECT_EQ(conta("MovCaixa"), 1);

    // Disabling the fields also resets them: no option marked (-1), a zero amount and a blank
    // operator code.
    p.DesabilitaCampos();
    EXPECT_EQ(p.RgOpcoes->ItemIndex(), -1);
    EXPECT_EQ(p.Edit3->text(), u("0,00"));
    EXPECT_TRUE(p.Edit2->text().isEmpty());
}

// Answered No, the reason report is previewed with what was typed.
TEST_F(PaginasCofre, SangriaRespondidaNaoMostraORelatorioDoMotivo)
{
    TPaginaSuprimento p;
    p.HabilitaCampos();
    p.DtTransf->setDate(DiaDasPaginas);
    p.RgOpcoes->setItemIndex(2);
    p.CbxCaixa->setCurrentIndex(p.CbxCaixa->findText(u("OPERADOR A")));
    p.Edit3->setText(u("80,00"));
    motivo.reset(); // the reason box cancelled: the withdrawal goes on without one
    mensagens().responde({zv::Mensagens::Botao::Nao});
    // The save runs inside previa, since the report opens during it. The result is dereferenced
    // below, so a missing preview has to end the test here.
    auto paginas = previa([&] { p.Salva(); }, u("cofre_motivo.png"));
    ASSERT_TRUE(paginas);
    QStringList textos;
    for (const auto& pg : paginas->paginas)
        for (const auto& item : pg.itens)
            textos << item.texto;
    // Option 2 appears as "(Cheque)" in the report's text, next to the operator, amount and date
    // entered on the page.
    for (const char* t : {"Suprimentos e/ou Sangrias", "Sangria Zivavideze (Cheque)", "OPERADOR A", "80,00", "16/03/2026", "Assinatura"})
        EXPECT_TRUE(textos.contains(u(t))) << t;
    // Without a reason the prefix and its separator remain, so the note ends in a colon and a
    // space.
    EXPECT_EQ(zv::db::escalar(db(), u("SELECT dsObs FROM Lancto")).toString(), u("Cheque: "));
}

// A safe entry with bank control on and an account chosen moves the account too.
TEST_F(PaginasCofre, LancamentoNoCofrePelaPagina)
{
    // Switched on, with the bank and account rows inserted, before the page exists: the bank group
    // is expected to be there as soon as the page is shown.
    EstadoLogin().ControleBancario = true;
    insere(db(), u("Banco"), {{u("cdBanco"), 341}, {u("nmBanco"), u("ITAU")}});
    insere(db(), u("Conta"), {{u("cdConta"), 90}, {u("cdBanco"), 341}, {u("nrConta"), u("5555-1")}});
    TPaginaLancamentoCofre p;
    p.resize(900, 420);
    p.show();
    EXPECT_FALSE(p.GBBanco->isHidden());
    p.HabilitaCampos();
    p.DTData->setDate(DiaDasPaginas);
    p.RGCredDeb->setItemIndex(1);
    // Typed key by key rather than with setText; the field turns the letters into capitals.
    digita(p.EdtHistorico, u("deposito"));
    EXPECT_EQ(p.EdtHistorico->text(), u("DEPOSITO"));
    // Choosing the bank fills its code and loads its accounts. The count is asserted because index
    // 0 is selected right after.
    p.CbnmBanco->setCurrentIndex(0);
    EXPECT_EQ(p.EdtCdBanco->text(), u("341"));
    ASSERT_EQ(p.CbConta->count(), 1);
    p.CbConta->setCurrentIndex(0);
    EXPECT_EQ(p.Salva(), FimGravacao::Parou);
    EXPECT_EQ(mensagens().ultimo(), MensagemValorInvalido());
    p.EdtValor->setText(u("150"));
    foto(&p, u("cofre_lancamento.png"));
    EXPECT_EQ(p.Salva(), FimGravacao::Terminou);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
    // The two sides mirror each other: option 1 takes the 150 out of the safe ("D" in MovCaixa)
    // and puts it into the account ("C" in MovConta).
    EXPECT_EQ(zv::db::escalar(db(), u("SELECT dstipo FROM MovConta WHERE nrConta = '5555-1'")).toString(), u("C"));
    EXPECT_EQ(zv::db::escalar(db(), u("SELECT dsTipo FROM MovCaixa")).toString(), u("D"));
}

// The closing page: import for one operator, the conference, and the carrying offered only after
// an import for "<Todos>" of the day shown.
TEST_F(PaginasCofre, FechamentoDiarioPelaPagina)
{
    venda("400,00");
    TPaginaFechamento p;
    p.resize(1000, 560);
    p.show();
    p.DtData1->setDate(DiaDasPaginas);
    p.defineOperadores({{21, u("OPERADOR A")}});
    EXPECT_EQ(p.ComboBox1->currentText(), u("<Todos>"));
    EXPECT_FALSE(p.Button2->isEnabled());
    EXPECT_FALSE(p.BtnResumo->isEnabled());

    p.ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(p.Edit15->text(), u("21"));
    p.Button1Click();
    EXPECT_EQ(p.Edit8->text(), u("400,00"));
    EXPECT_EQ(p.LblLED->text(), u("400,00"));
    // An import for a single operator does not enable the carrying.
    EXPECT_FALSE(p.Button2->isEnabled());
    // setText alone doesn't trigger the comparison; leaving the field does. Against 400,00
    // imported, 395 gives "FALTA DE" 5,00, while cheques, with no sale and nothing typed, read
    // "Confere".
    p.Edit16->setText(u("395"));
    sai(p.Edit16);
    EXPECT_EQ(p.Edit16->text(), u("395,00"));
    EXPECT_EQ(p.LblDinheiro->text(), u("FALTA DE"));
    EXPECT_EQ(p.Label63->text(), u("5,00"));
    EXPECT_EQ(p.LblCheque->text(), u("Confere"));
    // An emptied box counts as zero and is filled in as "0,00" on leaving.
    p.Edit17->setText(QString());
    sai(p.Edit17);
    EXPECT_EQ(p.Edit17->text(), u("0,00"));
    foto(&p, u("cofre_fechamento.png"));

    // Changing the operator discards the import: the code and totals are cleared, and Button1Click
    // has to run again before anything can be carried.
    p.ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(p.Edit15->text().isEmpty());
    EXPECT_EQ(p.LblLED->text(), u("0,00"));
    EXPECT_FALSE(p.Button2->isEnabled()); // not imported yet
    p.Button1Click();
    EXPECT_TRUE(p.Button2->isEnabled());
    // Another day discards the import too. Going back to the first day doesn't restore it, hence
    // the second import before Button2Click.
    p.DtData1->setDate(DiaDasPaginas.addDays(1));
    EXPECT_FALSE(p.Button2->isEnabled());
    EXPECT_EQ(p.Edit8->text(), u("0,00"));
    p.DtData1->setDate(DiaDasPaginas);
    p.Button1Click();
    p.Button2Click();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
    // The amount carried is the imported 400, not the 395 typed earlier in the conference.
    EXPECT_EQ(zv::db::escalar(db(), u("SELECT vlValor FROM MovCaixa WHERE dsHistorico = 'Saldo Transp.. de Caixa'")).toDouble(), 400.0);
}

// What the operator handed in, typed as a person types it (keys, Tab, then "Salvar Resumo"): the
// largest amount is shown, compared and saved whole; a malformed amount is refused naming its box,
// never read as zero, the check stays as it was and the summary is not saved with it.
TEST_F(PaginasCofre, RecebidoDigitadoInteiroOuRecusado)
{
    venda("400,00");
    TPaginaFechamento p;
    p.resize(1000, 560);
    p.show();
    // Qt gives keyboard focus only within the active window; without this, the Tab handling and
    // the focusWidget check below would not work.
    QApplication::setActiveWindow(&p);
    p.DtData1->setDate(DiaDasPaginas);
    p.defineOperadores({{21, u("OPERADOR A")}});
    p.ComboBox1->setCurrentIndex(0);
    p.Button1Click();
    const QString recusa = u("\"250,,00\" não é um valor válido no campo \"Dinheiro\". Digite o valor com vírgula nos "
                             "centavos, por exemplo 1.234,56.");
    // mostrado is the text after Tab, and the null pointers mark a refusal, which has no verdict
    // of its own. Differences are against the 400,00 sale: 1.234,50 - 400,00 = 834,50. The order
    // matters: "400" is saved first, so the refused case that follows finds 400 in the summary and
    // can show it was left alone.
    const struct {
        const char* digitado;
        const char* mostrado;
        const char* veredito;
        const char* diferenca;
        bool recusado;
    } casos[] = {{"400", "400,00", "Confere", "0,00", false},
                 {"250,,00", "250,,00", nullptr, nullptr, true},
                 {"999999999,99", "999.999.999,99", "SOBRA DE", "999.999.599,99", false},
                 {"1.234,5", "1.234,50", "SOBRA DE", "834,50", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Cleared for each case so that the first and last messages checked below belong to this
        // one.
        mensagens().limpa();
        p.Edit16->setFocus(Qt::TabFocusReason);
        // With everything selected, the keys replace the previous case's text instead of adding to
        // it.
        p.Edit16->selectAll();
        // A refused amount leaves the verdict as it was when the box was entered.
        const QString veredito = c.veredito ? u(c.veredito) : p.LblDinheiro->text();
        digita(p.Edit16, u(c.digitado));
        tecla(p.Edit16, Qt::Key_Tab);
        processa();
        EXPECT_EQ(p.Edit16->text(), u(c.mostrado));
        EXPECT_EQ(p.LblDinheiro->text(), veredito);
        if (c.diferenca) {
            EXPECT_EQ(p.Label63->text(), u(c.diferenca));
        }
        clica(p.BtnResumo);
        const QVariant gravado = zv::db::escalar(db(), u("SELECT VlRecbDin FROM ResumoCaixa WHERE CdPessoa = 21"));
        if (c.recusado) {
            // First and last message are both the refusal, so no confirmation came after it when
            // the button was clicked.
            EXPECT_EQ(mensagens().textos().value(0), recusa);
            EXPECT_EQ(mensagens().ultimo(), recusa);
            EXPECT_EQ(QApplication::focusWidget(), p.Edit16);
            EXPECT_DOUBLE_EQ(gravado.toDouble(), 400.0) << "the summary saved before stays";
        } else {
            EXPECT_EQ(mensagens().ultimo(), u("Lançamento confirmado com sucesso!"));
            // Compared as Currency, so the largest amount has to match to the cent without passing
            // through a double.
            EXPECT_EQ(zv::Currency::deVariant(gravado), zv::Currency::deTexto(u(c.mostrado)));
        }
    }
}

// A refused amount typed after a shortfall was shown: the verdict and its difference stay together
// (the Tab's passage through "Cheque" does not zero the difference).
TEST_F(PaginasCofre, RecusaGuardaVereditoEDiferenca)
{
    venda("400,00");
    TPaginaFechamento p;
    p.resize(1000, 560);
    p.show();
    QApplication::setActiveWindow(&p);
    p.DtData1->setDate(DiaDasPaginas);
    p.defineOperadores({{21, u("OPERADOR A")}});
    p.ComboBox1->setCurrentIndex(0);
    p.Button1Click();
    // Replaces the cash amount as a person would, then tabs out, which moves the focus on to the
    // next box.
    const auto digitaDinheiro = [&](const char* texto) {
        p.Edit16->setFocus(Qt::TabFocusReason);
        p.Edit16->selectAll();
        digita(p.Edit16, u(texto));
        tecla(p.Edit16, Qt::Key_Tab);
        processa();
    };
    digitaDinheiro("395");
    // The rest of the test needs a shortfall on screen: 400,00 - 395,00 = 5,00.
    ASSERT_EQ(p.LblDinheiro->text(), u("FALTA DE"));
    ASSERT_EQ(p.Label63->text(), u("5,00"));
    // Drops earlier messages, so the one found below must come from "1,2,3".
    mensagens().limpa();
    digitaDinheiro("1,2,3");
    EXPECT_FALSE(mensagens().textos().isEmpty());
    EXPECT_EQ(p.LblDinheiro->text(), u("FALTA DE"));
    EXPECT_EQ(p.Label63->text(), u("5,00"));
}

// The balance is credits less debits over the chosen days: 1.234,50 in and 34,50 out leave
// 1.200,00. Both rows are cash, so the cash box shows the whole balance and the cheque box zero.
TEST_F(PaginasCofre, SaldosDoCofrePelaPagina)
{
    insere(db(), u("MovCaixa"), {{u("cdPessoa"), 7}, {u("dtData"), DiaDasPaginas}, {u("dsHistorico"), u("Sangria Zivavideze")},
                                 {u("vlValor"), zv::Currency::deTexto(u("1234,5")).paraVariant()}, {u("dsFlag"), u("Dinheiro")},
                                 {u("dsTipo"), u("C")}});
    insere(db(), u("MovCaixa"), {{u("cdPessoa"), 7}, {u("dtData"), DiaDasPaginas}, {u("dsHistorico"), u("Suprimento Zivavideze")},
                                 {u("vlValor"), zv::Currency::deTexto(u("34,5")).paraVariant()}, {u("dsFlag"), u("Dinheiro")},
                                 {u("dsTipo"), u("D")}});
    TPaginaSaldosCofre p;
    p.resize(900, 420);
    p.show();
    bool imprimir = false;
    // Set before the dates are touched, since changing them is what refreshes the page and calls
    // it.
    p.aoAtualizar = [&] { imprimir = true; };
    // A date edit signals only when its value changes. Setting two different days in a row
    // guarantees at least one change, whatever date the page opened with.
    p.DtInicial2->setDate(DiaDasPaginas.addDays(-1));
    p.DtInicial2->setDate(DiaDasPaginas);
    p.DtFinal2->setDate(DiaDasPaginas);
    EXPECT_TRUE(imprimir);
    EXPECT_EQ(p.EdtSaldoCaixa->text(), u("1.200,00"));
    EXPECT_EQ(p.EdtDinheiro->text(), u("1.200,00"));
    EXPECT_EQ(p.EdtCheque->text(), u("0,00"));
    ASSERT_EQ(p.DBGrid2->model()->rowCount(), 2);
    EXPECT_EQ(p.DBGrid2->model()->index(0, 3).data().toString(), u("1.234,50"));
    EXPECT_EQ(p.DBGrid2->model()->index(0, 1).data().toString(), u("16/03/2026"));
    foto(&p, u("cofre_saldos.png"));
    // Option 2 keeps just the debit: one row remains, and its 34,50 is shown without a minus sign.
    p.RadioGroup1->setItemIndex(2);
    p.AtualizaCofre();
    EXPECT_EQ(p.EdtSaldoCaixa->text(), u("34,50"));
    EXPECT_EQ(p.DBGrid2->model()->rowCount(), 1);
}

} // namespace

// The operator or the account chosen on the page and deleted by another station before "Salvar":
// the save is refused naming the code, and neither the launch, the cash rows, the safe's row nor a
// bank movement is written.
TEST_F(PaginasCofre, OperadorOuContaExcluidosEmOutraEstacaoRecusamASaida)
{
    {
        SCOPED_TRACE("suprimento");
        TPaginaSuprimento p;
        p.show();
        p.HabilitaCampos();
        p.DtTransf->setDate(DiaDasPaginas);
        p.RgOpcoes->setItemIndex(1);
        p.CbxCaixa->setCurrentIndex(p.CbxCaixa->findText(u("OPERADOR A")));
        p.Edit3->setText(u("200"));
        motivo = u("Troco");
        // Deleted after the page has loaded and selected the operator, through the other station's
        // connection. The page still shows 21, so only the save can find out that the row is gone.
        zv::db::executa(outraEstacao(), u("DELETE FROM Pessoa WHERE cdPessoa = 21"));
        mensagens().limpa();
        EXPECT_EQ(p.Salva(), FimGravacao::Parou);
        EXPECT_TRUE(mensagens().contem(zv::db::mensagemNomeadoExcluido(u("o caixa"), u("21")))) << mensagens().textos().join(u'|').toStdString();
        // The reason had been supplied and the fields were complete, yet the refusal leaves all
        // three tables empty.
        for (const char* t : {"Lancto", "Caixa", "MovCaixa"})
            EXPECT_EQ(conta(t), 0) << t;
    }
    {
        SCOPED_TRACE("lançamento no cofre");
        // Stays on until TearDown, so the supply case, which runs with bank control off, has to
        // come first.
        EstadoLogin().ControleBancario = true;
        insere(db(), u("Banco"), {{u("cdBanco"), 341}, {u("nmBanco"), u("ITAU")}});
        insere(db(), u("Conta"), {{u("cdConta"), 90}, {u("cdBanco"), 341}, {u("nrConta"), u("5555-1")}});
        TPaginaLancamentoCofre p;
        p.show();
        p.HabilitaCampos();
        p.DTData->setDate(DiaDasPaginas);
        p.RGCredDeb->setItemIndex(1);
        digita(p.EdtHistorico, u("deposito"));
        p.CbnmBanco->setCurrentIndex(0);
        ASSERT_EQ(p.CbConta->count(), 1);
        p.CbConta->setCurrentIndex(0);
        p.EdtValor->setText(u("150"));
        // The row is removed by its key, 90, but the refusal names the account number shown to the
        // user, 5555-1.
        zv::db::executa(outraEstacao(), u("DELETE FROM Conta WHERE cdConta = 90"));
        mensagens().limpa();
        EXPECT_EQ(p.Salva(), FimGravacao::Parou);
        EXPECT_TRUE(mensagens().contem(zv::db::mensagemNomeadoExcluido(u("o movimento bancário"), u("5555-1"))))
            << mensagens().textos().join(u'|').toStdString();
        EXPECT_FALSE(mensagens().contem(u("Lançamento confirmado com sucesso!")));
        // The safe's row and the bank movement stand or fall together: with the account gone, the
        // safe isn't debited either.
        EXPECT_EQ(conta("MovCaixa"), 0);
        EXPECT_EQ(conta("MovConta"), 0);
    }
}
