/*
 * Exercises cheque entry in the cheque dialog and the two writers of the Cheque table, against a
 * test database. Text enters through the reader line or the edits, becomes a grid row, and on
 * confirmation goes either to the sale's payment in memory or, for a settlement, to the table with
 * a log entry. Message answers and the modal run are replaced by test hooks, so a test plays the
 * clerk from inside a lambda. The current payment, the current dialog and those hooks are global
 * state: a test sets them before opening a dialog, and the fixture resets the pointers and the run
 * hook afterwards.
 */
#include "Tela.h"
#include "NomeadosTeste.h"
#include "TesteBanco.h"
#include "TextoTeste.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/cheque/ChequesBaixa.h"
#include "sales/pagamento/cheque/GradeCheque.h"
#include "sales/pagamento/cheque/GravacaoCheque.h"
#include "sales/pagamento/cheque/LojaCheque.h"
#include "sales/pagamento/cheque/cadCheque.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::moeda;

namespace {

// A CMC-7 line of bank 237, agency 1234, clearing 018, cheque 000123, account 0012345678.
const QString LinhaLeitora = QStringLiteral("<23712345<0180001235>100123456789:");

} // namespace

// The fields are cut by position, not by separators. In "<23712345<0180001235>100123456789:"
// positions 1 to 3 give bank 237, 4 to 7 agency 1234, 10 to 12 clearing 018, 13 to 18 cheque
// 000123 and 22 to 31 account 0012345678. The digits at 8, 19, 21 and 32 belong to no field.
TEST(ChequeLeitora, LinhaCmc7PelasPosicoesFixas)
{
    struct Caso { QString linha; LeituraCmc7 esperado; };
    // Lines cut short must yield what was read and leave the rest empty, not fail. "<0011" ends
    // inside the agency, which comes back as the single digit "1"; "<34100019<0060004567" ends
    // before the account, so that alone is empty.
    const Caso casos[] = {
        {QStringLiteral("<23712345<0180001235>100123456789:"),
         {QStringLiteral("237"), QStringLiteral("1234"), QStringLiteral("018"), QStringLiteral("000123"),
          QStringLiteral("0012345678")}},
        {QStringLiteral("<0011"), {QStringLiteral("001"), QStringLiteral("1"), {}, {}, {}}},
        {QStringLiteral("<34100019<0060004567"),
         {QStringLiteral("341"), QStringLiteral("0001"), QStringLiteral("006"), QStringLiteral("000456"), {}}},
        {QString(), {}},
    };
    for (const Caso& c : casos) {
        const LeituraCmc7 l = leLinhaCmc7(c.linha);
        EXPECT_EQ(l.banco, c.esperado.banco) << c.linha.toStdString();
        EXPECT_EQ(l.agencia, c.esperado.agencia) << c.linha.toStdString();
        EXPECT_EQ(l.compensacao, c.esperado.compensacao) << c.linha.toStdString();
        EXPECT_EQ(l.cheque, c.esperado.cheque) << c.linha.toStdString();
        EXPECT_EQ(l.conta, c.esperado.conta) << c.linha.toStdString();
    }
}

// The text is cleaned first and checked second, as one chain. The length picks the rule: 11
// characters are checked as a CPF and 14 as a CNPJ, while the 10 and 12 digit cases and the empty
// one come back with no refusal. An empty result means accepted; a refusal is the message itself.
TEST(ChequeLeitora, DocumentoDoTitularSemPontuacaoEComDigitosConferidos)
{
    const QString cpfInvalido = QStringLiteral("CPF inválido. Redigite ou deixe em branco!");
    const QString cnpjInvalido = QStringLiteral("CNPJ inválido. Redigite ou deixe em branco!");
    struct Caso { QString digitado; QString recusa; };
    // Valid and refused numbers come in pairs that differ in the last check digit, so a check that
    // looked at length alone would let the second through: 52998224725 against 52998224726,
    // 11222333000181 against 11222333000182.
    const Caso casos[] = {
        {QStringLiteral("529.982.247-25"), {}},
        {QStringLiteral("52998224726"), cpfInvalido},
        {QStringLiteral("5299822472"), {}},   // 10 digits pass unchecked
        {QStringLiteral("529982247251"), {}}, // 12 digits too
        {QStringLiteral("11.222.333/0001-81"), {}},
        {QStringLiteral("11222333000182"), cnpjInvalido},
        // An alphanumeric CNPJ, typed in small letters and punctuated, is checked whole.
        {QStringLiteral("12.abc.345/01de-35"), {}},
        {QStringLiteral("12ABC34501DE36"), cnpjInvalido},
        {QString(), {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(verificaDocumentoTitular(limpaDocumentoTitular(c.digitado)), c.recusa) << c.digitado.toStdString();
    EXPECT_EQ(limpaDocumentoTitular(QStringLiteral("1.2,3-4/5\\6")), QStringLiteral("123456"));
    // Cleaning also turns letters into capitals, so the same CNPJ typed either way reaches the
    // check as one text.
    EXPECT_EQ(limpaDocumentoTitular(QStringLiteral("12.abc.345/01de-35")), QStringLiteral("12ABC34501DE35"));
}

// Shared ground for the dialog tests: a logged-in user, two registered banks, three people, and a
// scripted answer in place of the text prompt.
class ChequeDialogo : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the inserts below need its database. The login
        // set next is what a settlement writes to dsUsuario as "7 JOAO" and to the log as user 7.
        TesteBanco::SetUp();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        EstadoLogin().nmUsuario = QStringLiteral("JOAO");
        zv::teste::insere(db(), QStringLiteral("Banco"),
                          {{QStringLiteral("cdBanco"), 237}, {QStringLiteral("nmBanco"), QStringLiteral("BRADESCO")}});
        // The registry key is the number 1, while the reader line carries "001"; the screen test
        // relies on the two meeting when it expects the bank's name from a line that starts with
        // 001.
        zv::teste::insere(db(), QStringLiteral("Banco"),
                          {{QStringLiteral("cdBanco"), 1}, {QStringLiteral("nmBanco"), QStringLiteral("BANCO DO BRASIL")}});
        // The hook reads the member when the prompt is asked, not now, so a test may change the
        // answer between two calls on the same dialog.
        TfrmCheque::pedeTexto() = [this](QWidget*, const QString&, const QString&) { return resposta; };
        zv::teste::poePessoas(db(), {1, 15, 31});
    }
    // The current payment and dialog may point at objects on a test's stack, which are gone by
    // now, so both are cleared before the next test can reach them. The run hook goes back to a
    // real exec() because the lambdas put there capture locals of the test by reference.
    void TearDown() override
    {
        definePagamentoAtual(nullptr);
        TfrmCheque::defineAtual(nullptr);
        TfrmCheque::executa() = [](QDialog* d) { return d->exec(); };
        TesteBanco::TearDown();
    }

    // Types one cheque as the clerk does: the reader line, the holder, the date and the value, then
    // leaves the value edit.
    static bool digitaCheque(TfrmCheque& d, const QString& linha, const char* valor, const QDate& data,
                             const QString& numero = {})
    {
        d.Edit1->setText(linha);
        d.leLinhaLeitora();
        // The number must be overwritten after the reader line is read, since reading it fills
        // edtCheque. Without an override two cheques typed from the same line would both carry
        // 000123.
        if (!numero.isEmpty())
            d.edtCheque->setText(numero);
        d.dtDeposito->setDate(data);
        d.edtValor->setText(QString::fromLatin1(valor));
        // Setting text from code moves no focus, so the steps that leaving an edit would run are
        // called directly here and above. The result tells whether a row was added.
        return d.adicionaCheque();
    }

    // Reads a single value straight from the database, so a check does not depend on what the
    // dialog or the writers report.
    QVariant um(const QString& sql) { return zv::db::escalar(db(), sql); }

    std::optional<QString> resposta;
    // A fixed day keeps the derived dates stable: 15 days later is 31 March 2026 and 30 days later
    // is 15 April 2026.
    const QDate hoje = QDate(2026, 3, 16);
};

// Follows one sale from typing to confirmation and then through a second opening of the same
// dialog. On this route the outcome is the payment's list and amount; the tables stay empty.
TEST_F(ChequeDialogo, VendaEnchePagamentoAtualSemGravarNadaEReaberturaSubstitui)
{
    TPagamentoComposto pagamento(db());
    pagamento.valor = moeda("150,00");
    // The payment is declared before the scope and the dialog, so it is destroyed after both and
    // stays valid for as long as it can be the current one.
    PagamentoAtualEscopo escopo(&pagamento);
    TfrmCheque d(nullptr, moeda("150,00"), TfrmCheque::Via::Venda, db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Cadastro de Cheques"));
    EXPECT_EQ(d.edtComp->text(), QStringLiteral("006"));
    EXPECT_FALSE(d.CbxFilial->isVisibleTo(&d));

    // The reader line fills the fields and the bank's name comes from the registry.
    d.Edit1->setText(LinhaLeitora);
    d.leLinhaLeitora();
    EXPECT_EQ(d.edtBanco->text(), QStringLiteral("237"));
    EXPECT_EQ(d.edtAgencia->text(), QStringLiteral("1234"));
    EXPECT_EQ(d.edtCheque->text(), QStringLiteral("000123"));
    EXPECT_EQ(d.edtConta->text(), QStringLiteral("0012345678"));
    EXPECT_EQ(d.lbNmBanco->text(), QStringLiteral("BRADESCO"));

    // An unregistered bank adds nothing.
    d.edtBanco->setText(QStringLiteral("999"));
    EXPECT_TRUE(d.lbNmBanco->text().isEmpty());
    d.edtValor->setText(QStringLiteral("50,00"));
    EXPECT_FALSE(d.adicionaCheque());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Informe um banco que esteja cadastrado"));
    EXPECT_EQ(d.grade().quantidade(), 0);

    d.EdtTitular->setText(QStringLiteral("MARIA"));
    // Reading the line again puts bank 237 back over the 999 left above, so the cheque can be
    // added.
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "100,00", hoje));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "49,99", hoje.addDays(30), QStringLiteral("000124")));
    EXPECT_EQ(d.grdCheque->rowCount(), 3); // two cheques and the empty row
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("149,99"));
    EXPECT_EQ(d.edtValor->text(), QStringLiteral("0,00"));
    // After a row is added, the value and the number are cleared and the holder stays. Code that
    // adds a second cheque must therefore supply a number again, which the helper does by
    // rereading the line.
    EXPECT_TRUE(d.edtCheque->text().isEmpty());
    EXPECT_EQ(d.EdtTitular->text(), QStringLiteral("MARIA")); // kept for the next cheque of the holder

    // One cent is enough to refuse: 100,00 + 49,99 = 149,99 against 150,00. The check comes before
    // the payment is touched, so its list is still empty.
    EXPECT_FALSE(d.confirma());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O somatório do(s) cheque(s) digitado(s) difere do Valor Solicitado!"));
    EXPECT_TRUE(pagamento.cheque.cheques.isEmpty());

    // A change to the value cell recalculates the total by itself: 49,99 becomes 50,00 and the sum
    // reaches 150,00. The confirmed cheque below carries 50,00, which shows that confirmation
    // reads the grid and not the amount first typed.
    d.grdCheque->item(1, ColValor)->setText(QStringLiteral("50,00"));
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("150,00"));
    EXPECT_TRUE(d.confirma());
    ASSERT_EQ(pagamento.cheque.cheques.size(), 2);
    EXPECT_EQ(pagamento.cheque.valor, moeda("150,00"));
    const TCheque& c = pagamento.cheque.cheques.at(1);
    EXPECT_EQ(c.numeroCheque, QStringLiteral("000124"));
    EXPECT_EQ(c.numeroBanco, QStringLiteral("237"));
    EXPECT_EQ(c.data, hoje.addDays(30));
    EXPECT_EQ(c.valor, moeda("50,00"));
    EXPECT_EQ(c.nomeTitular, QStringLiteral("MARIA"));
    EXPECT_EQ(c.compensacao, QStringLiteral("018"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);

    // The kept dialog opened again: a new confirm rebuilds the list from the whole grid.
    pagamento.valor = moeda("200,00");
    // Stands in for the modal run. The grid still holds 100,00 and 50,00 from before, so one more
    // cheque of 50,00 meets the new request of 200,00.
    TfrmCheque::executa() = [&](QDialog*) {
        EXPECT_EQ(d.EdtSolicitado->text(), QStringLiteral("200,00"));
        EXPECT_TRUE(digitaCheque(d, LinhaLeitora, "50,00", hoje, QStringLiteral("000125")));
        return d.confirma() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    EXPECT_TRUE(d.abreNaVenda(moeda("200,00"), QStringLiteral("15")));
    EXPECT_EQ(d.Pessoa, QStringLiteral("15"));
    // Three, not five: appending the three grid rows to the two cheques already in the payment
    // would count the first two twice.
    EXPECT_EQ(pagamento.cheque.cheques.size(), 3);
    EXPECT_EQ(pagamento.cheque.valor, moeda("200,00"));
}

// Two cheques share the number 5 on purpose. With duplicates the last match goes, so the row of
// 20,00 leaves and the one of 10,00 remains in row 0.
TEST_F(ChequeDialogo, ExclusaoPeloNumeroTiraSoAUltimaERecalculaOTotal)
{
    TfrmCheque d(nullptr, moeda("60,00"), TfrmCheque::Via::Venda, db());
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "10,00", hoje, QStringLiteral("5")));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "20,00", hoje, QStringLiteral("5")));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "30,00", hoje, QStringLiteral("6")));

    resposta = QStringLiteral("5");
    d.excluiPorNumero();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Exclusão OK!"));
    ASSERT_EQ(d.grade().quantidade(), 2);
    EXPECT_EQ(d.grade().celula(0, ColValor), QStringLiteral("10,00"));
    // Lowering the total by every match would show 30,00 for the 40,00 still in the grid.
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("40,00"));

    resposta = QStringLiteral("77");
    d.excluiPorNumero();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Cheque não encontrado!"));
    EXPECT_EQ(d.grade().quantidade(), 2);

    // Double-click: asked first (No by default); Yes removes the row.
    mensagens().responde({false});
    // Row 1 is now the 30,00 cheque, since the removal above closed the gap. Answering No returns
    // false and leaves the grid alone; after Yes the total is 10,00 and the grid keeps one cheque
    // plus its empty row.
    EXPECT_FALSE(d.excluiLinha(1));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja realmente excluir esse cheque?"));
    mensagens().responde({true});
    EXPECT_TRUE(d.excluiLinha(1));
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("10,00"));
    EXPECT_EQ(d.grdCheque->rowCount(), 2);
}

// A question that deletes is answered on purpose only. The clerk double-clicks the "Observação" cell
// of the second cheque meaning to edit it, and types "sem fundo" and holds Enter while the question
// "Deseja realmente excluir esse cheque?" is up: neither the letters, the space nor the held key
// answer it (the "s" used to answer "Sim" and delete the cheque); Esc answers No.
TEST_F(ChequeDialogo, PerguntaDeExcluirNaoERespondidaPeloTextoDigitado)
{
    TfrmCheque d(nullptr, moeda("30,00"), TfrmCheque::Via::Venda, db());
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "10,00", hoje, QStringLiteral("11")));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "20,00", hoje, QStringLiteral("12")));
    d.show();
    d.activateWindow();
    zv::teste::processa();

    // The recorder that answers questions by script is swapped for real message boxes, because
    // keys can be sent only to a window that exists. It is kept in a local and must be put back
    // before the test ends.
    auto gravador = zv::Mensagens::troca(std::make_unique<zv::MensagensQt>());
    QString pergunta;
    bool digitando = false, respondida = false, aberta = false;
    QTimer vigia;
    // The double click does not return until the question is answered, so the typing has to come
    // from inside the box's own event loop. A timer with interval 0, started beforehand, fires
    // there as soon as the loop runs.
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A non-empty question text doubles as the mark that the typing was done, so a later tick
        // does not type again.
        if (!caixa || !pergunta.isEmpty())
            return;
        pergunta = caixa->text();
        zv::teste::foto(caixa, QStringLiteral("cheque_pergunta_excluir.png"));
        // The pressed signal is watched because it comes as soon as a button goes down, before any
        // click is complete. It counts only while text is being typed, so the closing Esc cannot
        // be mistaken for an unwanted answer.
        for (QAbstractButton* b : caixa->buttons())
            QObject::connect(b, &QAbstractButton::pressed, [&] { respondida = respondida || digitando; });
        QWidget* foco = caixa->focusWidget() ? caixa->focusWidget() : caixa;
        digitando = true;
        zv::teste::digita(foco, QStringLiteral("sem fundo"));
        // The last argument marks the event as an auto-repeat, which is how a held Enter differs
        // from a fresh press.
        QKeyEvent repetido(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(foco, &repetido);
        zv::teste::processa();
        digitando = false;
        aberta = caixa->isVisible();
        // Esc is sent only if no button reacted. It also ends the modal loop, without which the
        // double click below would never return.
        if (!respondida)
            zv::teste::tecla(foco, Qt::Key_Escape);
    });
    vigia.start();
    const QModelIndex obs = d.grdCheque->model()->index(1, ColObservacao);
    // The cell is scrolled into view first, since the click point is taken from its visible
    // rectangle.
    d.grdCheque->scrollTo(obs);
    const QPoint p = d.grdCheque->visualRect(obs).center();
    // A real double click is preceded by a plain press and release, so the grid receives these
    // first and the cell is already the clicked one when the double click arrives.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, p, d.grdCheque->viewport()->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.grdCheque->viewport(), &e);
    }
    zv::teste::duploClique(d.grdCheque, obs);
    vigia.stop();
    // Restored before the checks, because a failed ASSERT leaves the test at once and would
    // otherwise leave the real message boxes in place.
    zv::Mensagens::troca(std::move(gravador));

    EXPECT_EQ(pergunta, QStringLiteral("Deseja realmente excluir esse cheque?"));
    EXPECT_FALSE(respondida);
    EXPECT_TRUE(aberta);
    ASSERT_EQ(d.grade().quantidade(), 2);
    EXPECT_EQ(d.grade().celula(1, ColNumero), QStringLiteral("12"));
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("30,00"));
}

// The payment starts with an older cheque of 9,00, so a confirmation that changed the amount or
// emptied the list before reading the grid would be noticed. The messages count rows from 1: index
// 1 in the grid is "linha 2".
TEST_F(ChequeDialogo, CelulaEditadaIlegivelRecusaAntesDeMudarOPagamento)
{
    TPagamentoComposto pagamento(db());
    pagamento.valor = moeda("30,00");
    TCheque antigo;
    antigo.numeroCheque = QStringLiteral("1");
    pagamento.cheque.cheques.append(antigo);
    pagamento.addPagamentoEmCheque(moeda("9,00"));
    PagamentoAtualEscopo escopo(&pagamento);

    TfrmCheque d(nullptr, moeda("30,00"), TfrmCheque::Via::Venda, db());
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "10,00", hoje, QStringLiteral("11")));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "20,00", hoje, QStringLiteral("12")));

    struct Caso { int coluna; QString texto; QString recusa; };
    const Caso casos[] = {
        {ColDeposito, QStringLiteral("31/02/2026"), QStringLiteral("A data de depósito do cheque da linha 2 não é uma data válida!")},
        {ColBanco, QStringLiteral("BB"), QStringLiteral("O banco do cheque da linha 2 não é um número!")},
        {ColNumero, QStringLiteral(" "), QStringLiteral("Informe o número do cheque da linha 2!")},
    };
    for (const Caso& c : casos) {
        const QString antes = d.grdCheque->item(1, c.coluna)->text();
        d.grdCheque->item(1, c.coluna)->setText(c.texto);
        // With the second number blank the total falls from 30,00 to 10,00. Without lowering the
        // request too, the sum check would answer first and the message about the missing number
        // would not be reached.
        if (c.coluna == ColNumero) // a row without a number leaves the total: fill the difference
            d.EdtSolicitado->setText(QStringLiteral("10,00"));
        EXPECT_FALSE(d.confirma());
        EXPECT_EQ(mensagens().ultimo(), c.recusa);
        // Nothing of the payment changed: neither the amount nor the list.
        EXPECT_EQ(pagamento.cheque.valor, moeda("9,00"));
        ASSERT_EQ(pagamento.cheque.cheques.size(), 1);
        EXPECT_EQ(pagamento.cheque.cheques.at(0).numeroCheque, QStringLiteral("1"));
        // The cell and the request are both restored, so the next case meets one bad cell alone
        // and the last confirmation finds a valid grid.
        d.grdCheque->item(1, c.coluna)->setText(antes);
        d.EdtSolicitado->setText(QStringLiteral("30,00"));
    }
    EXPECT_TRUE(d.confirma());
    EXPECT_EQ(pagamento.cheque.cheques.size(), 2);
    EXPECT_EQ(pagamento.cheque.valor, moeda("30,00"));
}

// A cheque's value typed into its cell is an amount read as typed amounts are, or is refused naming
// the column with the cell keeping the value: never a text that is no amount left in the grid.
TEST_F(ChequeDialogo, ValorDigitadoNaCelulaLidoEstritoOuRecusado)
{
    TPagamentoComposto pagamento(db());
    pagamento.valor = moeda("30,00");
    PagamentoAtualEscopo escopo(&pagamento);
    TfrmCheque d(nullptr, moeda("30,00"), TfrmCheque::Via::Venda, db());
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "10,00", hoje, QStringLiteral("11")));
    d.show();
    QApplication::setActiveWindow(&d);
    zv::teste::processa();
    const struct {
        const char* texto;
        const char* celula; // nullptr: refused, the cell keeps "10,00"
    } casos[] = {{"1,250", nullptr}, {"1.234", "1.234,00"}, {"12,5O", nullptr}, {"R$ 9,90", nullptr}, {"1e3", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The known value is written before the messages are cleared, so that a message found
        // afterwards comes from this case's typing.
        d.grdCheque->item(0, ColValor)->setText(QStringLiteral("10,00"));
        mensagens().limpa();
        // F2 is the dialog's own key: the cell opens on a key typed on it.
        QApplication::setActiveWindow(&d);
        d.grdCheque->setFocus();
        d.grdCheque->setCurrentCell(0, ColValor);
        zv::teste::processa();
        zv::teste::tecla(d.grdCheque, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // The focus must sit in an editor inside the grid. Otherwise the text would go elsewhere,
        // and the refused cases would still find 10,00 in the cell without having tested anything.
        ASSERT_TRUE(editor && d.grdCheque->isAncestorOf(editor));
        editor->setText(QString::fromUtf8(c.texto)); // as pasted past the key filter
        zv::teste::tecla(editor, Qt::Key_Return);
        zv::teste::processa();
        // An editor may still be open after a refusal. Esc drops it, so the cell shows its stored
        // value and the next case can open a new editor.
        if (QWidget* aberto = QApplication::focusWidget(); aberto && d.grdCheque->isAncestorOf(aberto))
            zv::teste::tecla(aberto, Qt::Key_Escape);
        EXPECT_EQ(d.grdCheque->item(0, ColValor)->text(), QString::fromUtf8(c.celula ? c.celula : "10,00"));
        if (!c.celula)
            EXPECT_FALSE(mensagens().textos().isEmpty());
    }
}

// A settlement opens a dialog and a payment of its own while a sale has both under way. It must
// hand back the codes it wrote, restore the sale's pointers and release its dialog.
TEST_F(ChequeDialogo, BaixaGravaSeusChequesSemTocarNoPagamentoDaVendaESoltaODialogo)
{
    // Codes are whole numbers: one past 99999 no longer fits a text of five characters.
    zv::teste::insere(db(), QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), 99999}});
    // A sale's payment under way, with its kept cheque dialog.
    TPagamentoComposto venda(db());
    venda.valor = moeda("80,00");
    TCheque daVenda;
    daVenda.numeroCheque = QStringLiteral("900");
    venda.cheque.cheques.append(daVenda);
    venda.addPagamentoEmCheque(moeda("80,00"));
    PagamentoAtualEscopo escopo(&venda);
    TfrmCheque dialogoDaVenda(nullptr, moeda("80,00"), TfrmCheque::Via::Venda, db());
    TfrmCheque::defineAtual(&dialogoDaVenda);

    // A QPointer turns null when its object is destroyed, so the check after the call can tell
    // that the dialog is gone without touching freed memory.
    QPointer<TfrmCheque> daBaixa;
    TfrmCheque::executa() = [&](QDialog* dlg) {
        daBaixa = qobject_cast<TfrmCheque*>(dlg);
        EXPECT_EQ(TfrmCheque::atual(), daBaixa.data());
        EXPECT_EQ(daBaixa->EdtSolicitado->text(), QStringLiteral("120,00"));
        EXPECT_FALSE(daBaixa->CbxFilial->isVisibleTo(daBaixa)); // "Receber"
        daBaixa->EdtTitular->setText(QStringLiteral("JOSE DEVEDOR"));
        daBaixa->EdtCpfCnpj->setText(QStringLiteral("52998224725"));
        daBaixa->MMObs->setText(QStringLiteral("PARCELA 2"));
        EXPECT_TRUE(digitaCheque(*daBaixa, LinhaLeitora, "70,00", hoje));
        EXPECT_TRUE(digitaCheque(*daBaixa, LinhaLeitora, "50,00", hoje.addDays(15), QStringLiteral("000124")));
        // The two cheques add up to the request, 70,00 + 50,00 = 120,00, as the confirmation
        // demands. The second needs its own number because both come from the same reader line.
        return daBaixa->confirma() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    PedidoChequesBaixa pedido;
    pedido.valorSolicitado = moeda("120,00");
    pedido.modoBaixa = QStringLiteral("Receber");
    pedido.vTipoForm = 2;
    pedido.pessoa = QStringLiteral("31");
    pedido.dsNota = QStringLiteral("4455");
    const ResultadoChequesBaixa r = cadastraChequesDaBaixa(nullptr, pedido, db());

    EXPECT_TRUE(r.confirmado);
    // The codes follow the highest one stored: 99999 gives 100000 and 100001. Compared as text,
    // "99999" would rank above "100000" and the numbering would stall.
    EXPECT_EQ(r.codigos, (QList<qint64>{100000, 100001}));
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT nrCodigo, cdPessoa, cdBanco, dsAgencia, nrConta, dsCheque, dsComp, vlCheque, dsStatus, dsDeb_Cred, "
        "dtBomPara, dtCompensacao, dtCadastro, dtAlteracao, CpfCnpj, dsCorrentista, dsNota, dsMemo, dsUsuario, "
        "dsSitCheque FROM Cheque WHERE nrCodigo > 99999 ORDER BY nrCodigo"));
    // The filter leaves out the row inserted at the start, and the ordering makes the first row
    // the 70,00 cheque.
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("cdPessoa")).toInt(), 31);
    EXPECT_EQ(q.valor(QStringLiteral("cdBanco")).toInt(), 237);
    EXPECT_EQ(q.valor(QStringLiteral("dsAgencia")).toString(), QStringLiteral("1234"));
    EXPECT_EQ(q.valor(QStringLiteral("nrConta")).toString(), QStringLiteral("0012345678"));
    EXPECT_EQ(q.valor(QStringLiteral("dsCheque")).toString(), QStringLiteral("000123"));
    EXPECT_EQ(q.valor(QStringLiteral("dsComp")).toString(), QStringLiteral("018"));
    EXPECT_EQ(Currency::deVariant(q.valor(QStringLiteral("vlCheque"))), moeda("70,00"));
    EXPECT_EQ(q.valor(QStringLiteral("dsStatus")).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.valor(QStringLiteral("dsDeb_Cred")).toString(), QStringLiteral("C"));
    EXPECT_EQ(zv::db::momentoDe(q.valor(QStringLiteral("dtBomPara"))).date(), hoje);
    EXPECT_EQ(zv::db::momentoDe(q.valor(QStringLiteral("dtCompensacao"))).date(), hoje);
    EXPECT_EQ(zv::db::momentoDe(q.valor(QStringLiteral("dtCadastro"))).date(), hoje);
    EXPECT_EQ(zv::db::momentoDe(q.valor(QStringLiteral("dtAlteracao"))).date(), hoje);
    EXPECT_EQ(q.valor(QStringLiteral("CpfCnpj")).toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(q.valor(QStringLiteral("dsCorrentista")).toString(), QStringLiteral("JOSE DEVEDOR"));
    EXPECT_EQ(q.valor(QStringLiteral("dsNota")).toString(), QStringLiteral("4455"));
    EXPECT_EQ(q.valor(QStringLiteral("dsMemo")).toString(), QStringLiteral("PARCELA 2"));
    EXPECT_EQ(q.valor(QStringLiteral("dsUsuario")).toString(), QStringLiteral("7 JOAO"));
    EXPECT_TRUE(q.valor(QStringLiteral("dsSitCheque")).isNull());
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(zv::db::momentoDe(q.valor(QStringLiteral("dtBomPara"))).date(), hoje.addDays(15));
    EXPECT_EQ(Currency::deVariant(q.valor(QStringLiteral("vlCheque"))), moeda("50,00"));
    // A third row would mean that the sale's cheque 900 had been written along with the
    // settlement's.
    EXPECT_FALSE(q.proxima());
    // One log entry per cheque, both with the person's code in the text.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = "
                                "'Cadastro do cheque no ato do recebimento cod: 31' AND cdOpcao = '1' AND cdUsuario = 7"))
                  .toInt(),
              2);

    // The sale's payment and its kept dialog are as they were; the settlement's dialog and its
    // payment are gone.
    EXPECT_EQ(pagamentoAtual(), &venda);
    ASSERT_EQ(venda.cheque.cheques.size(), 1);
    EXPECT_EQ(venda.cheque.cheques.at(0).numeroCheque, QStringLiteral("900"));
    EXPECT_EQ(venda.cheque.valor, moeda("80,00"));
    EXPECT_TRUE(daBaixa.isNull());
    EXPECT_EQ(TfrmCheque::atual(), &dialogoDaVenda);

    // With no sale under way the settlement writes its rows all the same.
    definePagamentoAtual(nullptr);
    TfrmCheque::defineAtual(nullptr);
    // The earlier lambda checks for the 120,00 request and types two cheques, so this shorter run
    // needs its own. The request object is reused with a new amount, and the code carries on from
    // the last one written, 100001 to 100002.
    TfrmCheque::executa() = [&](QDialog* dlg) {
        auto* d = qobject_cast<TfrmCheque*>(dlg);
        EXPECT_TRUE(digitaCheque(*d, LinhaLeitora, "10,00", hoje));
        return d->confirma() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    pedido.valorSolicitado = moeda("10,00");
    EXPECT_EQ(cadastraChequesDaBaixa(nullptr, pedido, db()).codigos, (QList<qint64>{100002}));
    EXPECT_EQ(pagamentoAtual(), nullptr);
    EXPECT_EQ(TfrmCheque::atual(), nullptr);
}

// Paying shows the branch and account choices that receiving hides. The database is told to refuse
// inserts into Cheque, so the dialog can fill its grid but confirmation fails and must report
// neither success nor codes.
TEST_F(ChequeDialogo, BaixaDeChequesEmitidosComFilialContaEFalhaQueNadaGrava)
{
    zv::teste::insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 3}, {QStringLiteral("nmPessoa"), QStringLiteral("Loja Centro")}});
    zv::teste::insere(db(), QStringLiteral("Filial"), {{QStringLiteral("cdPessoa"), 3}});
    zv::teste::insere(db(), QStringLiteral("Conta"), {{QStringLiteral("cdConta"), 40}, {QStringLiteral("cdBanco"), 1},
                                                      {QStringLiteral("nrConta"), QStringLiteral("55501")},
                                                      {QStringLiteral("nrAgencia"), 3210}});
    recusa(QStringLiteral("Cheque"), QStringLiteral("INSERT"));
    int tentativas = 0;
    TfrmCheque::executa() = [&](QDialog* dlg) {
        auto* d = qobject_cast<TfrmCheque*>(dlg);
        EXPECT_TRUE(d->CbxFilial->isVisibleTo(d)); // "Pagar"
        EXPECT_TRUE(d->CbxConta->isVisibleTo(d));
        d->CbxFilial->setCurrentIndex(0);
        // Changing the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is raised by hand. Here it brings the branch's name in
        // capitals as the holder.
        Q_EMIT d->CbxFilial->activated(0);
        EXPECT_EQ(d->EdtTitular->text(), QStringLiteral("LOJA CENTRO"));
        d->edtBanco->setText(QStringLiteral("1"));
        // Leaving the bank field loads the accounts of that bank. One account exists for bank 1,
        // and choosing it fills the agency and the account number.
        d->saiBanco();
        EXPECT_EQ(d->CbxConta->count(), 1);
        Q_EMIT d->CbxConta->activated(0);
        EXPECT_EQ(d->edtAgencia->text(), QStringLiteral("3210"));
        EXPECT_EQ(d->edtConta->text(), QStringLiteral("55501"));
        d->edtCheque->setText(QStringLiteral("881"));
        d->edtValor->setText(QStringLiteral("25,00"));
        EXPECT_TRUE(d->adicionaCheque());
        ++tentativas;
        // The failure returns false instead of letting an exception out of the dialog. The lambda
        // then answers Rejected, as a clerk giving up would.
        EXPECT_FALSE(d->confirma()); // the refused insert keeps the dialog open
        return int(QDialog::Rejected);
    };
    PedidoChequesBaixa pedido;
    pedido.valorSolicitado = moeda("25,00");
    pedido.modoBaixa = QStringLiteral("Pagar");
    pedido.vTipoForm = 1;
    pedido.pessoa = QStringLiteral("3");
    const ResultadoChequesBaixa r = cadastraChequesDaBaixa(nullptr, pedido, db());
    EXPECT_EQ(tentativas, 1);
    EXPECT_FALSE(r.confirmado);
    EXPECT_TRUE(r.codigos.isEmpty());
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar o(s) cheque(s). Motivo: ")));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Erro ao salvar este pedido."));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
}

// Builds one update that names the columns Mar_E_1 to Mar_E_7 and Mar_S_1 to Mar_S_7, so a missing
// column makes the statement fail in the database.
TEST_F(ChequeDialogo, LayoutDeImpressaoDoBancoNasQuatorzeColunas)
{
    QStringList sets;
    for (const char* lado : {"E", "S"})
        for (int n = 1; n <= 7; ++n)
            sets << QStringLiteral("Mar_%1_%2 = :%1%2").arg(QLatin1String(lado)).arg(n);
    zv::db::Consulta q(db(), QStringLiteral("UPDATE Banco SET %1 WHERE cdBanco = 237").arg(sets.join(QStringLiteral(", "))));
    for (const char* lado : {"E", "S"})
        for (int n = 1; n <= 7; ++n)
            q.param(QStringLiteral("%1%2").arg(QLatin1String(lado)).arg(n), (lado[0] == 'E' ? 1000 : 2000) + n);
    q.executa();
    EXPECT_EQ(um(QStringLiteral("SELECT Mar_E_1 + Mar_S_7 FROM Banco WHERE cdBanco = 237")).toInt(), 1001 + 2007);
    EXPECT_TRUE(um(QStringLiteral("SELECT Mar_E_4 FROM Banco WHERE cdBanco = 1")).isNull()); // never saved
}

// Covers what the clerk sees, and the link between leaving a field and the step that runs, which
// the other tests mostly bypass by calling the steps directly.
TEST_F(ChequeDialogo, TelaComAsColunasEFoto)
{
    TfrmCheque d(nullptr, moeda("150,00"), TfrmCheque::Via::Venda, db());
    EXPECT_EQ(d.grdCheque->columnCount(), 11);
    EXPECT_EQ(d.grdCheque->horizontalHeaderItem(ColDeposito)->text(), QStringLiteral("Dt Depósito"));
    EXPECT_EQ(d.EdtSolicitado->text(), QStringLiteral("150,00"));
    EXPECT_TRUE(d.edtVlDigitado->isReadOnly());
    EXPECT_EQ(d.edtVlDigitado->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(d.dtDeposito->date(), zv::db::Relogio::agoraEstacao().date());
    d.EdtTitular->setText(QStringLiteral("MARIA DA SILVA"));
    d.EdtCpfCnpj->setText(QStringLiteral("52998224725"));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "100,00", hoje));
    ASSERT_TRUE(digitaCheque(d, LinhaLeitora, "50,00", hoje.addDays(30), QStringLiteral("000124")));
    d.show();
    zv::teste::processa();
    zv::teste::foto(&d, QStringLiteral("cadastro_cheques.png"));

    // Leaving a field by the keyboard runs its step: the reader line fills the cheque, leaving the
    // value adds it; a message box taking the focus does not.
    const auto sai = [](QWidget* w, Qt::FocusReason razao) {
        QFocusEvent e(QEvent::FocusOut, razao);
        QApplication::sendEvent(w, &e);
    };
    d.Edit1->setText(QStringLiteral("<00112345<0060009995>100000000779:"));
    sai(d.Edit1, Qt::TabFocusReason);
    EXPECT_EQ(d.edtBanco->text(), QStringLiteral("001"));
    EXPECT_EQ(d.lbNmBanco->text(), QStringLiteral("BANCO DO BRASIL"));
    EXPECT_EQ(d.edtCheque->text(), QStringLiteral("000999"));
    d.edtValor->setText(QStringLiteral("5,00"));
    // Losing the focus because another window became active must not add the cheque; otherwise a
    // message box opened over a filled value would create a row. The same field left by Tab adds
    // it.
    sai(d.edtValor, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(d.grade().quantidade(), 2);
    sai(d.edtValor, Qt::TabFocusReason);
    EXPECT_EQ(d.grade().quantidade(), 3);
    // 100,00 + 50,00 + 5,00 passes the requested 150,00 and is still accepted into the grid: the
    // comparison with the request belongs to confirmation.
    EXPECT_EQ(d.edtVlDigitado->text(), QStringLiteral("155,00"));
}

// Hostile values through both writers of `Cheque`: each refused naming its field, no row written.
TEST_F(ChequeDialogo, ValoresHostisDoChequeSaoRecusadosSemGravar)
{
    // Starts each case from the same cheque, so a refusal can be traced to the one field that the
    // case changes.
    const auto cheque = [] {
        TCheque c;
        c.numeroCheque = QStringLiteral("000123");
        c.numeroBanco = QStringLiteral("237");
        c.numeroConta = QStringLiteral("12345");
        c.valor = moeda("50,00");
        c.data = QDate(2026, 3, 16);
        return c;
    };
    const struct {
        const char* caso;
        std::function<void(TCheque&)> muda;
        const char* campo;
    } recebidos[] = {
        {"valor zero", [](TCheque& c) { c.valor = {}; }, "Valor do cheque 1"},
        {"valor negativo", [](TCheque& c) { c.valor = moeda("-5,00"); }, "Valor do cheque 1"},
        {"valor enorme", [](TCheque& c) { c.valor = Currency::deInteiro(900000000000000); }, "Valor do cheque 1"},
        {"banco -1", [](TCheque& c) { c.numeroBanco = QStringLiteral("-1"); }, "Banco do cheque 1"},
        {"número de 10 000 caracteres", [](TCheque& c) { c.numeroCheque = QString(10000, QLatin1Char('9')); }, "Número do cheque 1"},
    };
    for (const auto& k : recebidos) {
        SCOPED_TRACE(k.caso);
        TCheque c = cheque();
        k.muda(c);
        try {
            // The good cheque goes first and the bad one second. The error must therefore speak of
            // cheque 2, which is why the expected text has its number replaced, and the first must
            // not stay behind as a partial write.
            TDAOCheque::gravaCheques(db(), {cheque(), c}, TDAOCheque::Origem{});
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo).replace(QStringLiteral(" 1"), QStringLiteral(" 2"))))
                << e.mensagem().toStdString();
        }
    }
    const auto cadastro = [] {
        TDadosChequeCadastro c;
        c.cdPessoa = 1;
        c.cdBanco = 237;
        c.dsCheque = QStringLiteral("000124");
        c.vlCheque = moeda("80,00");
        return c;
    };
    const struct {
        const char* caso;
        std::function<void(TDadosChequeCadastro&)> muda;
        const char* campo;
    } cadastrados[] = {
        {"valor zero", [](TDadosChequeCadastro& c) { c.vlCheque = {}; }, "\"Valor\""},
        {"valor pago NaN", [](TDadosChequeCadastro& c) { c.vlPgto = std::nan(""); }, "\"Valor pago\""},
        {"valor pago 1e308", [](TDadosChequeCadastro& c) { c.vlPgto = 1e308; }, "\"Valor pago\""},
        {"valor pago negativo", [](TDadosChequeCadastro& c) { c.vlPgto = -1; }, "\"Valor pago\""},
        {"banco -1", [](TDadosChequeCadastro& c) { c.cdBanco = -1; }, "\"Banco\""},
        {"número de 10 000 caracteres", [](TDadosChequeCadastro& c) { c.dsCheque = QString(10000, QLatin1Char('9')); }, "\"Número\""},
    };
    for (const auto& k : cadastrados) {
        SCOPED_TRACE(k.caso);
        TDadosChequeCadastro c = cadastro();
        k.muda(c);
        try {
            TGravacaoCheque::inclui(db(), c, TAutorCheque{7, QStringLiteral("GERENTE")});
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.campo))) << e.mensagem().toStdString();
        }
    }
    // Covers both loops at once, including the good first cheque in the list writer. The unchanged
    // record is then accepted with code 1, which shows that the refusals in the second loop came
    // from the changed fields.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);
    EXPECT_EQ(TGravacaoCheque::inclui(db(), cadastro(), TAutorCheque{7, QStringLiteral("GERENTE")}), 1);
}

// The cheque's amount as the clerk types it and leaves it: the largest one is listed, written and
// read back whole; a malformed one is refused naming the field, keeps the focus and adds nothing.
TEST_F(ChequeDialogo, ValorDigitadoGravadoInteiroOuRecusado)
{
    const struct {
        const char* digitado;
        // The refused text comes first: it leaves the reader's fields as they were, so the second
        // amount can be typed over it and be the sole cheque in the grid.
        const char* listado; // the grid's value cell, empty when refused
    } casos[] = {{"250,,00", ""}, {"999999999,99", "999.999.999,99"}};
    const QString recusa = QStringLiteral("\"250,,00\" não é um valor válido no campo \"Valor\". Digite o valor com vírgula "
                                          "nos centavos, por exemplo 1.234,56.");
    TfrmCheque::executa() = [&](QDialog* dlg) {
        auto* d = qobject_cast<TfrmCheque*>(dlg);
        d->show();
        QApplication::setActiveWindow(d);
        d->EdtTitular->setText(QStringLiteral("JOSE DEVEDOR"));
        d->Edit1->setText(LinhaLeitora);
        d->leLinhaLeitora();
        d->dtDeposito->setDate(hoje);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.digitado);
            mensagens().limpa();
            const int linhas = d->grdCheque->rowCount();
            // Focus, typing and Tab go through the widgets here, so the key filter and the focus
            // handling take part, which setting the text from code would skip.
            d->edtValor->setFocus(Qt::TabFocusReason);
            d->edtValor->selectAll();
            zv::teste::digita(d->edtValor, QString::fromLatin1(c.digitado));
            zv::teste::tecla(d->edtValor, Qt::Key_Tab);
            // Pending events are run before checking, so that a focus return that was posted for
            // later has taken place.
            zv::teste::processa();
            if (QByteArray(c.listado).isEmpty()) {
                EXPECT_EQ(mensagens().ultimo(), recusa);
                EXPECT_EQ(d->edtValor->text(), QString::fromLatin1(c.digitado));
                EXPECT_EQ(QApplication::focusWidget(), d->edtValor);
                EXPECT_EQ(d->grdCheque->rowCount(), linhas);
            } else {
                EXPECT_EQ(d->grdCheque->rowCount(), linhas + 1);
                EXPECT_EQ(d->grade().celula(0, ColValor), QString::fromLatin1(c.listado));
            }
        }
        // Confirmation goes through the button itself, and result() then holds what exec() would
        // have returned. The single cheque equals the whole request, so the sums match.
        zv::teste::clica(d->BtnConfirmar);
        return d->result();
    };
    PedidoChequesBaixa pedido;
    pedido.valorSolicitado = moeda("999.999.999,99");
    pedido.modoBaixa = QStringLiteral("Receber");
    pedido.vTipoForm = 2;
    pedido.pessoa = QStringLiteral("31");
    const ResultadoChequesBaixa r = cadastraChequesDaBaixa(nullptr, pedido, db());
    EXPECT_TRUE(r.confirmado) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    // Read without a filter, which works because one row exists. The exact comparison would catch
    // cents lost by passing the amount through a type of lower precision.
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlCheque FROM Cheque"))), moeda("999.999.999,99"));
}
