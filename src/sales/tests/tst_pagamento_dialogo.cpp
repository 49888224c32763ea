/*
 * Drives the payment dialog of a sale and its method dialogs for cash, cheque, store credit, card,
 * transfer and customer credit without blocking on a modal loop. The fixture replaces the static
 * hook that runs a dialog with a queue of steps: a test queues what the clerk would do, then
 * clicks a button, and the hook hands the opened dialog to the next step. The parts entered gather
 * in one shared payment, read through pagamentoAtual(), which outlives the dialog that edits it
 * and so is dropped before and after each test. Fakes stand in for the sale and for the card step,
 * while the sale screen itself is used in one test. Static hooks changed by a test have to be put
 * back, or later tests would run with them.
 */
#include "TesteVendas.h"
#include "TextoTeste.h"
#include "sales/gravacao/LigacaoGravacao.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "sales/liberacao/FrmCancelamentoVenda.h"
#include "sales/pagamento/cheque/cadCheque.h"
#include "sales/pagamento/dialogos/PagamentoSaida.h"
#include "sales/saida/FrmSaidas.h"
#include "sales/pagamento/dialogos/PassoCartao.h"
#include "sales/pagamento/dialogos/ResumoPagamento.h"
#include "sales/pagamento/dialogos/TrocoDetalhado.h"
#include "sales/pagamento/dialogos/VendaEmPagamento.h"
#include "sales/pagamento/dialogos/formPagamento.h"
#include "sales/pagamento/dialogos/formPagamentoCheque.h"
#include "sales/pagamento/dialogos/formPagamentoCrediario.h"
#include "sales/pagamento/dialogos/formPagamentoCredito.h"
#include "sales/pagamento/dialogos/formPagamentoDinheiro.h"
#include "sales/pagamento/dialogos/formPagamentoTransferencia.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <deque>
#include <vector>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::moeda;

// The sale that opens the dialog: customer 40, its total and subtotal, its kind and the answer of
// the customer credit rules.
class VendaDoPagamentoFalsa : public TVendaEmPagamento {
public:
    // The same code as the customer that SetUp inserts. A test that changes it before making a new
    // dialog simulates the sale passing to another customer.
    QString codigo = QStringLiteral("40");
    double sub = 100;
    // The fake's total and subtotal are set by abre; a subtotal above the total is what the dialog
    // shows as discount.
    double tot = 100;
    bool ehPreVenda = false;
    bool liberado = true;
    QList<double> consultas; // amounts the credit rules were asked about
    QString codigoCliente() const override { return codigo; }
    double subtotal() const override { return sub; }
    double total() const override { return tot; }
    bool preVenda() const override { return ehPreVenda; }
    // Notes the amount before answering, so a refused request is recorded too and a test can tell
    // "asked and refused" from "not asked".
    bool usuarioSemRestrincoesFinanceiras(double valor, int) override
    {
        consultas << valor;
        return liberado;
    }
};

// A card step that authorises one card per call: typed from a POS machine, or through the
// terminal (unconfirmed until `confirma`).
class PassoCartaoFalso : public TPassoCartao {
public:
    // Counts authorisations, so a test can prove that a refusal came before the card step was
    // reached and not after a card had been charged.
    int autorizacoes = 0;
    bool terminal = false;
    Currency valorCartao; // zero: the whole amount still to pay
    // Adds one card per call. With valorCartao at 10,00 and 100,00 still to pay, the card takes
    // 10,00; with it at zero, the card takes the whole 100,00.
    void pagarEmCartao(QWidget*, TPagamentoComposto& p, Currency restante) override
    {
        ++autorizacoes;
        TCartao c;
        c.valor = valorCartao.ehZero() ? restante : valorCartao;
        c.nomeCartaoSistema = QStringLiteral("VISA");
        // A terminal card gets kind 1 and an identification, a typed one kind 2 and none. The
        // dialog treats them differently: the terminal card holds back the confirm until it is
        // confirmed.
        c.tpIntegra = terminal ? 1 : 2;
        c.identificacao = terminal ? QStringLiteral("ID%1").arg(autorizacoes) : QString();
        // The part's value and its list of cards are kept separately, so both must grow together;
        // otherwise the amount still to pay and the rows of the card grid would disagree.
        p.cartao.valor += c.valor;
        p.cartao.cartoes.append(c);
    }
    // Removes the card at a zero-based index from the payment and reports success, with an
    // operator text as a terminal would return. The removal is left to cancelarCartao of the card
    // part, so the sum goes down with the list.
    bool cancelarCartao(QWidget*, TPagamentoComposto& p, int indice, QString& operador, QString&) override
    {
        operador = QStringLiteral("Transação cancelada");
        p.cartao.cancelarCartao(qint8(indice));
        return true;
    }
    // Keeps the index it was asked about; -1 means no enquiry has been made yet, so index 0
    // remains distinguishable.
    void consultarParcelas(QWidget*, TPagamentoComposto&, int indice) override { consultado = indice; }
    int consultado = -1;
    QString descricaoTipoTransacao(const TCartao&) const override { return QStringLiteral("Crédito Vencimento"); }
};

// Base of the dialog tests. It owns the fake sale, the queue of steps and the open dialog, and
// swaps the dialog runner for one that feeds the queue. Tests usually check that the queue is
// empty after a click: a step left over means that the expected dialog did not open.
class DialogoPagamento : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        // Customer 40 is of due type "I" with 30 days, which the store-credit dialog offers as the
        // interval between instalments.
        pessoa(40, "MARIA CLIENTE", "C", {{"dsPublicoPrivado", QStringLiteral("I")}, {"nrDiaVenc", 30}});
        insere("TP_COBRANCA", {{"cdCobranca", 1}, {"dsDescricao", QStringLiteral("CARTEIRA")}});
        // The payment is shared by all dialogs and not tied to one of them, so anything left from
        // before is dropped to start with none.
        descartaPagamentoDaVenda();
        m_executa = TfrmPagamento::executaDialogo();
        // Runs in place of the modal loop: the step acts on the dialog at once, and the result it
        // left, accepted or rejected, goes back to the caller as exec would return it.
        TfrmPagamento::executaDialogo() = [this](QDialog* d) {
            // A dialog nobody queued a step for fails the test and counts as rejected, instead of
            // waiting for ever for a clerk.
            if (roteiro.empty()) {
                ADD_FAILURE() << "diálogo inesperado: " << d->objectName().toStdString();
                return 0;
            }
            // The step is moved out and removed before it runs, so a dialog opened from within the
            // step takes the following step and not this one again.
            auto passo = std::move(roteiro.front());
            roteiro.pop_front();
            // Clears the result of an earlier opening. A dialog shown twice would otherwise still
            // report its old result when the new step sets none.
            d->setResult(0);
            passo(d);
            return d->result();
        };
    }
    void TearDown() override
    {
        // The replaced runner captures this fixture, so the saved one must return before the
        // fixture is destroyed.
        TfrmPagamento::executaDialogo() = m_executa;
        // The cheque dialog has a runner of its own, which a test may have replaced with a lambda
        // over its local variables; it goes back to a plain exec.
        TfrmCheque::executa() = [](QDialog* d) { return d->exec(); };
        definePassoCartao({});
        // Destroying the dialog leaves the payment alive, so the two are dropped in separate
        // steps, both before the base fixture takes down what they were built on.
        m_dialogo.reset();
        descartaPagamentoDaVenda();
        TesteVendas::TearDown();
    }
    // Makes and shows the dialog for a total given as text. It is shown rather than run, so the
    // test goes on and clicks in it while it is open.
    TfrmPagamento* abre(const char* total = "100")
    {
        venda.tot = moeda(total).paraDouble();
        // Keeps the subtotal from falling below the total: "1000" raises the default 100 to 1000,
        // while "90" leaves it at 100 and so gives a discount of 10,00. The raised value stays for
        // later calls in the same test.
        venda.sub = std::max(venda.sub, venda.tot);
        // The new dialog is constructed before the assignment destroys the old one. A test that
        // needs the old one gone first, as when the total changes, resets m_dialogo itself.
        m_dialogo = std::make_unique<TfrmPagamento>(p, venda, moeda(total), Currency(), true);
        m_dialogo->show();
        zv::teste::processa();
        return m_dialogo.get();
    }
    // The next method dialog the payment dialog opens: `passo` fills and confirms it.
    template <typename D>
    void quando(std::function<void(D*)> passo)
    {
        // The assertion only leaves this lambda: with a dialog of another type the step is
        // skipped, the failure is recorded under the dialog's name, and the result stays 0, which
        // the caller sees as a rejection.
        roteiro.push_back([passo](QDialog* d) {
            auto* alvo = qobject_cast<D*>(d);
            ASSERT_NE(alvo, nullptr) << d->objectName().toStdString();
            passo(alvo);
        });
    }
    static void digitaValor(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
    }
    // Gives the filled rows of a grid as texts joined by "|". Rows are counted here from 1, row 0
    // being the heading, so row 1 of CelulaGrid is row 0 of the table widget's own currentRow.
    QStringList linhasGrade(QTableWidget* g)
    {
        QStringList r;
        for (int linha = 1; linha < LinhasGrid(g); ++linha) {
            QStringList c;
            for (int col = 0; col < g->columnCount(); ++col)
                c << CelulaGrid(g, col, linha);
            // A row whose cells are all empty is left out, so a grid that keeps a blank row when
            // it has no data gives an empty list.
            if (!c.join(QString()).isEmpty())
                r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    VendaDoPagamentoFalsa venda;
    // Steps are taken from the front, one per dialog opened, so they must be queued in the order
    // in which the dialogs will appear.
    std::deque<std::function<void(QDialog*)>> roteiro;
    std::unique_ptr<TfrmPagamento> m_dialogo;
    // The runner found at SetUp, kept so that TearDown can give it back.
    TfrmPagamento::ExecutaDialogo m_executa;
};

// Checks that the change is broken down from the largest note to the smallest coin, and that
// denominations not needed are left out.
TEST(TrocoDetalhado, DecompoeEmCedulasEMoedas)
{
    struct Caso {
        const char* troco;
        QStringList linhas;
    };
    // For 388,91 each denomition is used once. For 0,99 the 0,50 and 0,25 leave 0,24, two of 0,10
    // leave 0,04, and since that is below 0,05 the rest is four coins of 0,01.
    const Caso casos[] = {
        {"20", {QStringLiteral("1 x Cédula de R$ 20,00")}},
        {"0", {}},
        {"388,91",
         {QStringLiteral("1 x Cédula de R$ 200,00"), QStringLiteral("1 x Cédula de R$ 100,00"),
          QStringLiteral("1 x Cédula de R$ 50,00"), QStringLiteral("1 x Cédula de R$ 20,00"),
          QStringLiteral("1 x Cédula de R$ 10,00"), QStringLiteral("1 x Cédula de R$ 5,00"),
          QStringLiteral("1 x Cédula de R$ 2,00"), QStringLiteral("1 x Moeda de R$ 1,00"),
          QStringLiteral("1 x Moeda de R$ 0,50"), QStringLiteral("1 x Moeda de R$ 0,25"),
          QStringLiteral("1 x Moeda de R$ 0,10"), QStringLiteral("1 x Moeda de R$ 0,05"),
          QStringLiteral("1 x Moeda de R$ 0,01")}},
        {"0,99",
         {QStringLiteral("1 x Moeda de R$ 0,50"), QStringLiteral("1 x Moeda de R$ 0,25"),
          QStringLiteral("2 x Moeda de R$ 0,10"), QStringLiteral("4 x Moeda de R$ 0,01")}},
        {"600", {QStringLiteral("3 x Cédula de R$ 200,00")}},
        // Taken to the cent, half away from zero.
        {"4,005", {QStringLiteral("2 x Cédula de R$ 2,00"), QStringLiteral("1 x Moeda de R$ 0,01")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhasTroco(moeda(c.troco)), c.linhas) << c.troco;
    // A negative change is an error raised to the caller, not an empty list, which is the answer
    // for zero.
    EXPECT_THROW(decompoeTroco(moeda("-0,01")), zv::Erro);
}

// The acceptance road: 100,00 paid with 30,00 cash handed as 50,00 and 70,00 of store credit in 3
// for a customer of due type "I" with 30 days. Confirm only at exactly zero; the third due date
// (a Sunday) asks before the confirm.
TEST_F(DialogoPagamento, DinheiroComTrocoECrediarioEmTresVezes)
{
    TfrmPagamento* f = abre("100");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Formas de Pagamento"));
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(f->btnConfirmar->isEnabled());

    quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento com Dinheiro"));
        // A method dialog opens with the amount still to pay already filled in, here the whole
        // 100,00 since nothing has been entered.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("100,00"));
        d->edtValor->setText(QStringLiteral("30"));
        d->edtRecebido->setText(QStringLiteral("50,00"));
        zv::teste::foto(d, QStringLiteral("pagamento_dinheiro.png"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDinheiro);
    // The step was consumed, which proves that the cash dialog really opened; without this check
    // the expectations inside the step could go unrun unnoticed.
    EXPECT_TRUE(roteiro.empty());
    EXPECT_EQ(f->lblDinheiro->text(), QStringLiteral("30,00"));
    EXPECT_EQ(f->lblRecebido->text(), QStringLiteral("50,00"));
    // The change is the received amount less the cash part, 50,00 - 30,00 = 20,00. Only the 30,00
    // counts towards the total, so 70,00 is still to pay and confirm stays off.
    EXPECT_EQ(f->lblTrocoDinheiro->text(), QStringLiteral("20,00"));
    EXPECT_FALSE(f->btnConfirmar->isEnabled());

    // F12 shows the breakdown of the change, a second press hides it.
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F12);
    EXPECT_TRUE(f->trocoVisivel());
    EXPECT_EQ(f->mmTroco->toPlainText(), QStringLiteral("1 x Cédula de R$ 20,00"));
    EXPECT_EQ(f->btnTroco->text(), QStringLiteral("F12 Ocultar Troco"));
    zv::teste::foto(f, QStringLiteral("pagamento_troco.png"));
    zv::teste::clica(f->btnTroco);
    EXPECT_FALSE(f->trocoVisivel());
    EXPECT_EQ(f->btnTroco->text(), QStringLiteral("F12 Exibir Troco"));

    // The store-credit dialog proposes the 70,00 left after the cash, and the 30 days come from
    // the customer's own registration, open to change for due type "I".
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento com Crediário"));
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("70,00"));
        EXPECT_TRUE(d->edtVencimento->isEnabled());
        EXPECT_EQ(d->edtVencimento->text(), QStringLiteral("30"));
        d->edtNumParcelas->setText(QStringLiteral("3"));
        d->cbxTipoCobranca->setCurrentIndex(0);
        zv::teste::foto(d, QStringLiteral("pagamento_crediario.png"));
        d->btnConfirmar->click();
    });
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F7);
    EXPECT_TRUE(roteiro.empty());
    EXPECT_EQ(f->lblCrediario->text(), QStringLiteral("70,00"));
    EXPECT_EQ(f->lblTipoCobranca->text(), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(f->pg->currentWidget(), f->tabCrediario);
    // 70,00 in three does not divide evenly: 23,33 three times is 69,99, and the missing cent goes
    // to the first instalment. The due dates are 30 days apart.
    EXPECT_EQ(linhasGrade(f->sgCrediario), (QStringList{QStringLiteral("1|23,34|15/04/2026|"),
                                                        QStringLiteral("2|23,33|15/05/2026|"),
                                                        QStringLiteral("3|23,33|14/06/2026|")}));
    // 30,00 cash plus 70,00 store credit leave exactly zero, which is the condition that turns the
    // confirm button on.
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
    zv::teste::foto(f, QStringLiteral("pagamento_formas.png"));

    // 14/06/2026 is a Sunday: No keeps the dialog open on that cell.
    mensagens().responde({false});
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F2);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("O vencimento da parcela 3, 14/06/2026, não é um dia útil. Deseja continuar?"));
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    EXPECT_TRUE(f->isVisible());
    // The refused question puts the clerk on the cell to change: widget row 2 is the third
    // instalment and column 2 its due date.
    EXPECT_EQ(f->sgCrediario->currentRow(), 2);
    EXPECT_EQ(f->sgCrediario->currentColumn(), 2);

    // The question is asked again on a new confirm; the earlier No is not remembered, and this
    // time Yes lets the payment through.
    mensagens().responde({true});
    zv::teste::clica(f->btnConfirmar);
    ASSERT_TRUE(pagamentoAtual());
    // Confirming closes the dialog but keeps the payment, which the sale reads afterwards.
    EXPECT_TRUE(pagamentoAtual()->confirmado);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(pagamentoAtual()->dinheiro.valor, moeda("30"));
    EXPECT_EQ(pagamentoAtual()->dinheiro.recebido, moeda("50"));
    const auto& parcelas = pagamentoAtual()->crediario.parcelas;
    ASSERT_EQ(parcelas.size(), 3);
    EXPECT_EQ(parcelas[0].valor, moeda("23,34"));
    EXPECT_EQ(parcelas[2].dataVencimento, QDate(2026, 6, 14));
}

// An instalment's cells changed as the clerk changes them: a key typed on the due date opens it
// with that key in place of the old date ("15/04/202620/04/2026" before), and a value that is no
// amount is refused naming the column, the cell keeping its value.
TEST_F(DialogoPagamento, CelulaDaParcelaTrocaOTextoERecusaValorMalformado)
{
    // The instalment grid is edited here through real key presses, because what is being checked
    // is how a cell opens and closes its editor, which setting the cell's text would bypass.
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        d->edtNumParcelas->setText(QStringLiteral("2"));
        d->cbxTipoCobranca->setCurrentIndex(0);
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    ASSERT_EQ(f->pg->currentWidget(), f->tabCrediario);
    // Keyboard focus is given only within the active window, and the test finds the cell's editor
    // through the focused widget.
    QApplication::setActiveWindow(f);
    f->sgCrediario->setFocus();
    f->sgCrediario->setCurrentCell(0, 2);
    zv::teste::processa();
    // This key opens the editor and is also the first character of the new date. That is why only
    // "0/04/2026" is typed next: together they give 20/04/2026.
    zv::teste::tecla(f->sgCrediario, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && f->sgCrediario->isAncestorOf(editor));
    zv::teste::digita(editor, QStringLiteral("0/04/2026"));
    zv::teste::tecla(editor, Qt::Key_Return);
    zv::teste::processa();
    EXPECT_EQ(CelulaGrid(f->sgCrediario, 2, 1), QStringLiteral("20/04/2026"));

    // Remembered so that each refused text can be shown to leave the cell exactly as it was.
    const QString valor = CelulaGrid(f->sgCrediario, 1, 1);
    // None of these is an amount: a letter O in place of a zero, a currency sign, an exponent, and
    // three decimals, which is refused rather than rounded or read as thousands.
    for (const char* texto : {"12,5O", "R$ 9,90", "1e3", "1,250"}) {
        SCOPED_TRACE(texto);
        mensagens().limpa();
        f->sgCrediario->setFocus();
        f->sgCrediario->setCurrentCell(0, 1);
        zv::teste::processa();
        // The grid opens the cell it moves to; otherwise a key typed on it does.
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Whether the cell is already open depends on how the grid was entered, so a key is typed
        // only when no editor has the focus. The 7 does not matter, as the text is replaced below.
        if (!editor || !f->sgCrediario->isAncestorOf(editor)) {
            zv::teste::tecla(f->sgCrediario, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        }
        ASSERT_TRUE(editor && f->sgCrediario->isAncestorOf(editor));
        editor->setText(QString::fromUtf8(texto)); // as pasted past the key filter
        zv::teste::tecla(editor, Qt::Key_Return);
        zv::teste::processa();
        // After a refusal the editor may still be open. Escape discards its text, so that the cell
        // shows its kept value and the next round starts from a closed cell.
        if (QWidget* aberto = QApplication::focusWidget(); aberto && f->sgCrediario->isAncestorOf(aberto))
            zv::teste::tecla(aberto, Qt::Key_Escape);
        EXPECT_EQ(CelulaGrid(f->sgCrediario, 1, 1), valor);
        ASSERT_FALSE(mensagens().textos().isEmpty());
        EXPECT_TRUE(mensagens().textos().first().contains(QStringLiteral("no campo \"VALOR\""))) << mensagens().textos().first().toStdString();
    }
    // Confirmar clicked straight from the cell holding a text that is no amount: the cell's refusal
    // stops the click; nothing is confirmed with the value the cell kept.
    f->sgCrediario->setFocus();
    f->sgCrediario->setCurrentCell(0, 1);
    zv::teste::processa();
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !f->sgCrediario->isAncestorOf(editor)) {
        zv::teste::tecla(f->sgCrediario, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    ASSERT_TRUE(editor && f->sgCrediario->isAncestorOf(editor));
    editor->setText(QStringLiteral("12,5O"));
    mensagens().limpa();
    // A real mouse click moves the focus off the editor first, and that makes the cell check its
    // text; a click sent straight to the button would not have to pass through the cell.
    zv::teste::clicaComMouse(f->btnConfirmar);
    EXPECT_FALSE(mensagens().textos().isEmpty());
    // Written to hold both when there is no payment and when there is one not confirmed, without
    // reading through a null pointer.
    EXPECT_FALSE(pagamentoAtual() && pagamentoAtual()->confirmado);
    EXPECT_EQ(CelulaGrid(f->sgCrediario, 1, 1), valor);
}

// Confirm needs the parts to add up exactly: a cent short or over keeps it off; a grid row edited
// to an unreadable date, a zero value or a sum unlike the part stops the confirm.
TEST_F(DialogoPagamento, ConfirmaSoComValoresExatosEParcelasValidas)
{
    // Follows one payment through its guards: first the exactness of the total, then the contents
    // of the instalment grid, and at the end a confirm that reads the edited cells back into the
    // instalments.
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
        d->edtValor->setText(QStringLiteral("99,99"));
        d->edtRecebido->setText(QStringLiteral("99,99"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDinheiro);
    EXPECT_FALSE(f->btnConfirmar->isEnabled());
    // The key is tried as well as the button, since a shortcut could reach the confirm although
    // the button is disabled.
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F2);
    EXPECT_FALSE(pagamentoAtual()->confirmado);

    // One cent over the room is refused by the cash dialog itself.
    quando<TfrmPagamentoDinheiro>([this](TfrmPagamentoDinheiro* d) {
        // Opening a method again shows the value it already has, and the new value replaces it.
        // The room for cash is therefore the whole 100,00 and not just the missing cent, which
        // makes 100,01 the first refused value.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("99,99"));
        d->edtValor->setText(QStringLiteral("100,01"));
        d->edtRecebido->setText(QStringLiteral("100,01"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O valor é maior que o que resta a pagar!"));
        // After the refusal the edit is filled with what is still missing, 100,00 - 99,99 = 0,01,
        // not with the part entered before.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("0,01"));
        // Leaving by reject must not touch the payment, which keeps the 99,99 although the edit
        // now says 0,01.
        d->reject();
    });
    zv::teste::clica(f->btnDinheiro);
    EXPECT_EQ(pagamentoAtual()->dinheiro.valor, moeda("99,99"));

    // Store credit of the last 60,00 in 2 (cash lowered to 40,00 first).
    quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
        d->edtValor->setText(QStringLiteral("40"));
        d->edtRecebido->setText(QStringLiteral("40"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDinheiro);
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        d->edtNumParcelas->setText(QStringLiteral("2"));
        d->cbxTipoCobranca->setCurrentIndex(0);
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    ASSERT_TRUE(f->btnConfirmar->isEnabled());

    struct Caso {
        int coluna;
        QString texto;
        QString mensagem;
        // The column the dialog should leave selected for correction, or -1 when the fault is in
        // no single cell, as with a sum that does not match.
        int colunaAberta;
    };
    // The last case is valid cell by cell: 30,01 in the first row and 30,00 in the second make
    // 60,01 against a part of 60,00, so only the check of the sum can catch it.
    const Caso casos[] = {
        {2, QStringLiteral("31/04/2026"), QStringLiteral("A data da parcela 1 é inválida: 31/04/2026"), 2},
        {1, QStringLiteral("0,00"), QStringLiteral("O valor da parcela 1 é inválido: 0,00"), 1},
        {1, QStringLiteral("30,01"),
         QStringLiteral("A soma dos valores das parcelas está diferente do valor no Crediário. Soma: 60,01"), -1},
    };
    for (const Caso& c : casos) {
        const QString antes = CelulaGrid(f->sgCrediario, c.coluna, 1);
        // Writes the cell directly, past the editor that would refuse such a text, so that the
        // check made at confirm is the one that has to find it.
        DefineCelulaGrid(f->sgCrediario, c.coluna, 1, c.texto);
        mensagens().limpa();
        zv::teste::clica(f->btnConfirmar);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_FALSE(pagamentoAtual()->confirmado) << c.mensagem.toStdString();
        if (c.colunaAberta >= 0) {
            EXPECT_EQ(f->sgCrediario->currentRow(), 0);
            EXPECT_EQ(f->sgCrediario->currentColumn(), c.colunaAberta);
        }
        // Puts the first row back, so each case starts from a valid grid and has one fault only.
        DefineCelulaGrid(f->sgCrediario, c.coluna, 1, antes);
    }
    // A typed note and a moved date go into the instalments on confirm.
    DefineCelulaGrid(f->sgCrediario, 2, 1, QStringLiteral("16/04/2026"));
    DefineCelulaGrid(f->sgCrediario, 3, 1, QStringLiteral("PAGA NA LOJA"));
    // The grid is the source at this point: its texts are read back into the instalments.
    // 16/04/2026 is a Thursday and the second due date a Friday, so no working-day question
    // interrupts the confirm.
    zv::teste::clica(f->btnConfirmar);
    ASSERT_TRUE(pagamentoAtual()->confirmado);
    EXPECT_EQ(pagamentoAtual()->crediario.parcelas[0].dataVencimento, QDate(2026, 4, 16));
    EXPECT_EQ(pagamentoAtual()->crediario.parcelas[0].observacao, QStringLiteral("PAGA NA LOJA"));
}

// The card step is the card library's: here a fake. The dialog refuses an eighth card before any
// authorisation, keeps confirm off while a terminal card is unconfirmed, confirms by itself when
// cards pay everything, and cannot be cancelled or closed while a card is authorised.
TEST_F(DialogoPagamento, GuardasDoPassoDeCartao)
{
    auto passo = std::make_unique<PassoCartaoFalso>();
    // The raw pointer is taken before the step is handed over, because ownership passes to the
    // dialog's registry and the unique_ptr is empty afterwards. It stays usable until TearDown
    // replaces the step.
    PassoCartaoFalso* cartao = passo.get();
    definePassoCartao(std::move(passo));
    // Seven cards of 10,00 make 70,00, less than the total, so the dialog does not confirm by
    // itself before the limit is reached.
    cartao->valorCartao = moeda("10");
    TfrmPagamento* f = abre("100");
    for (int i = 0; i < TPagamentoEmCartao::MaximoCartoes; ++i)
        zv::teste::clica(f->btnCartao);
    EXPECT_EQ(cartao->autorizacoes, 7);
    EXPECT_EQ(linhasGrade(f->sgCartao).size(), 7);
    EXPECT_EQ(linhasGrade(f->sgCartao).first(), QStringLiteral("VISA|Crédito Vencimento|0|10,00|"));
    EXPECT_EQ(f->lblCartao->text(), QStringLiteral("70,00"));
    mensagens().limpa();
    // F6 is the card button's shortcut and must meet the same limit. The count staying at 7 shows
    // that the card step was not called for the eighth card.
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F6);
    EXPECT_EQ(cartao->autorizacoes, 7);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível lançar mais de 7 cartões no mesmo pagamento."));
    EXPECT_EQ(pagamentoAtual()->cartao.cartoes.size(), 7);

    // "Consultar parcela(s) cartão(ões)" on the selected card row of the card tab.
    f->pg->setCurrentWidget(f->tabCartao);
    // The menu works on the selected row: widget row 1 is the second card, which reaches the card
    // step as index 1.
    f->sgCartao->setCurrentCell(1, 0);
    f->miConsultarParcelas->trigger();
    EXPECT_EQ(cartao->consultado, 1);

    // Cancel and close are refused while cards are authorised; a typed card leaves on its row.
    zv::teste::clica(f->btnCancelar);
    // Cancel and closing the window are refused separately, each with its own text, and in both
    // cases the payment and its authorised cards stay in place.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Opção não permitida por que existe uma valor autorizado em cartão. "
                                                   "Cancele o recebimento do cartão para sair."));
    EXPECT_TRUE(pagamentoAtual());
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Cancele o pagamento em cartão."));
    mensagens().responde({true});
    // The row is counted from 1 here, as in the grid helpers. The card leaves only after a Yes.
    f->sgCartaoDblClick(1);
    // The question before cancelling a card has No as its default button, so an Enter pressed by
    // habit does not cancel it.
    EXPECT_EQ(mensagens().registros()[mensagens().registros().size() - 1].padrao, zv::Mensagens::Botao::Nao);
    EXPECT_EQ(pagamentoAtual()->cartao.cartoes.size(), 6);
    EXPECT_EQ(f->lblCartao->text(), QStringLiteral("60,00"));
    EXPECT_EQ(linhasGrade(f->sgCartao).size(), 6);
}

// An authorised terminal card counts as paid but not as settled: the remaining amount is zero
// while the confirm stays closed until the terminal's own confirmation arrives.
TEST_F(DialogoPagamento, CartaoDoTerminalSoConfirmaDepoisDeConfirmado)
{
    auto passo = std::make_unique<PassoCartaoFalso>();
    PassoCartaoFalso* cartao = passo.get();
    definePassoCartao(std::move(passo));
    cartao->terminal = true;
    TfrmPagamento* f = abre("100");
    zv::teste::clica(f->btnCartao);
    // The card pays everything, but the terminal has not confirmed it: no confirm, by key or by itself.
    EXPECT_EQ(pagamentoAtual()->restante(), Currency());
    EXPECT_FALSE(f->btnConfirmar->isEnabled());
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F2);
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    // Plays the terminal's confirmation on the card itself. The dialog is not told of such a
    // change, so tratarBotoes has to be called to work out the buttons again.
    pagamentoAtual()->cartao.cartoes[0].setConfirmado(true);
    f->tratarBotoes();
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F2);
    EXPECT_TRUE(pagamentoAtual()->confirmado);
}

// The fake is left as a typed card without a fixed amount, so one click takes the whole 80,00.
// With nothing left to pay and no terminal to wait for, the dialog confirms and closes without a
// click on its button.
TEST_F(DialogoPagamento, CartoesQuePagamTudoConfirmamSozinhos)
{
    auto passo = std::make_unique<PassoCartaoFalso>();
    definePassoCartao(std::move(passo));
    TfrmPagamento* f = abre("80");
    zv::teste::clica(f->btnCartao);
    ASSERT_TRUE(pagamentoAtual());
    EXPECT_TRUE(pagamentoAtual()->confirmado);
    EXPECT_FALSE(f->isVisible());
}

// No card step is defined in this test, and TearDown clears the one of any test before it. The
// button then explains itself and leaves the payment unchanged.
TEST_F(DialogoPagamento, SemPassoDeCartaoDizQueNaoEstaDisponivel)
{
    TfrmPagamento* f = abre("80");
    zv::teste::clica(f->btnCartao);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O pagamento com cartão não está disponível nesta instalação."));
    EXPECT_EQ(pagamentoAtual()->cartao.valor, Currency());
}

// More than 127 instalments do not fit the part's count: refused as the other counts are.
TEST_F(DialogoPagamento, CrediarioRecusaMaisDe127Parcelas)
{
    TfrmPagamento* f = abre("1000");
    struct Caso {
        const char* parcelas;
        QString mensagem;
    };
    // 128 is the first count over the limit and 0 the first under it. An empty text is told apart
    // from zero with a message of its own.
    const Caso casos[] = {
        {"128", QStringLiteral("O número de parcelas deve ser no máximo 127!")},
        {"999", QStringLiteral("O número de parcelas deve ser no máximo 127!")},
        {"0", QStringLiteral("O número de parcelas deve ser maior que zero!")},
        {"", QStringLiteral("Número de parcelas inválido!")},
    };
    for (const Caso& c : casos) {
        // The lambda captures the loop's case by reference, which is sound because the click that
        // runs it comes in the same pass of the loop.
        quando<TfrmPagamentoCrediario>([&](TfrmPagamentoCrediario* d) {
            d->edtNumParcelas->setText(QString::fromLatin1(c.parcelas));
            d->cbxTipoCobranca->setCurrentIndex(0);
            d->btnConfirmar->click();
            EXPECT_EQ(mensagens().ultimo(), c.mensagem);
            // The focus should return to the count edit, but a dialog whose window is not active
            // has no focus to check, so that situation is accepted as well.
            EXPECT_TRUE(d->edtNumParcelas->hasFocus() || !d->isActiveWindow());
            d->reject();
        });
        zv::teste::clica(f->btnCrediario);
        EXPECT_EQ(pagamentoAtual()->crediario.valor, Currency()) << c.parcelas;
        EXPECT_TRUE(pagamentoAtual()->crediario.parcelas.empty());
    }
    // The limit itself is accepted: 127 instalments are made, and the stored count agrees with the
    // length of the list.
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        d->edtNumParcelas->setText(QStringLiteral("127"));
        d->cbxTipoCobranca->setCurrentIndex(0);
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    EXPECT_EQ(pagamentoAtual()->crediario.parcelas.size(), 127);
    EXPECT_EQ(pagamentoAtual()->crediario.numeroParcelas, 127);
}

// A customer marked "à vista" (dsVista "S") cannot open the store-credit step.
TEST_F(DialogoPagamento, ClienteAVistaNaoCompraAPrazo)
{
    // The customer is changed before the dialog is made, so the dialog meets the restriction from
    // the start.
    sql(QStringLiteral("UPDATE Cliente SET dsVista = 'S' WHERE cdPessoa = 40"));
    TfrmPagamento* f = abre("100");
    EXPECT_FALSE(f->comprarPrazo());
    zv::teste::clica(f->btnCrediario);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Está definido no cadastro deste cliente que ele não poderá comprar a prazo."));
    // Nothing was queued, so this holds from the beginning; the real guard is the fixture's
    // runner, which fails the test if the store-credit dialog opens after all.
    EXPECT_TRUE(roteiro.empty());
}

// With Campo_16 "1" a pre-sale checks the customer before cheques only, a direct order before store
// credit only; with "0" both; the amount asked is the total less what is paid at sight.
TEST_F(DialogoPagamento, RegrasDoClienteAntesDoChequeEDoCrediario)
{
    struct Caso {
        const char* campo16;
        bool preVenda;
        bool antesDoCheque;
        bool antesDoCrediario;
    };
    // Columns: the setting, whether the sale is a pre-sale, and whether the rules are expected
    // before the cheque and before the store credit. The value "2" turns both checks off.
    const Caso casos[] = {
        {"0", true, true, true}, {"0", false, true, true}, {"1", true, true, false},
        {"1", false, false, true}, {"2", false, false, false},
    };
    for (const Caso& c : casos) {
        EstadoLogin().testaFinanceiroPrevenda = QString::fromLatin1(c.campo16);
        venda.ehPreVenda = c.preVenda;
        venda.liberado = false; // a refusal stops before any dialog
        venda.consultas.clear();
        // Both the shared payment and the old dialog go before the next case, or its cash part and
        // recorded state would carry into this one.
        descartaPagamentoDaVenda();
        m_dialogo.reset();
        TfrmPagamento* f = abre("100");
        // 25,00 paid in cash leaves 75,00 of the 100,00 on credit, and that is the amount the
        // rules must be asked about.
        pagamentoAtual()->addPagamentoEmDinheiro(moeda("25"), moeda("25"));
        // Where the rules are not asked, nothing stops the click and the method dialog opens, so a
        // step must be waiting to reject it. Where they are asked, the refusal comes first and no
        // step is queued.
        if (!c.antesDoCheque)
            quando<TfrmPagamentoCheque>([](TfrmPagamentoCheque* d) { d->reject(); });
        zv::teste::clica(f->btnCheque);
        if (!c.antesDoCrediario)
            quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) { d->reject(); });
        zv::teste::clica(f->btnCrediario);
        EXPECT_TRUE(roteiro.empty()) << c.campo16 << c.preVenda;
        QList<double> esperado;
        // The amount is 75,00 both times, because the refused or rejected cheque added nothing to
        // the payment before the store credit was tried.
        if (c.antesDoCheque)
            esperado << 75.0;
        if (c.antesDoCrediario)
            esperado << 75.0;
        // Compared as vectors: Qt compares two empty lists of doubles with memcmp over null data.
        EXPECT_EQ(std::vector<double>(venda.consultas.begin(), venda.consultas.end()),
                  std::vector<double>(esperado.begin(), esperado.end()))
            << c.campo16 << c.preVenda;
    }
}

// Extends the dialog tests with credit the customer holds. The question for a launch number is
// another static hook, replaced here by a list of prepared replies.
class CreditoCliente : public DialogoPagamento {
protected:
    // A credit launch of customer 40 (status "Y") with one open instalment.
    void credito(const char* lancamento, const char* saldo)
    {
        // The launch and its instalment share number, customer and status. The document is the
        // number with a "D" before it, so launch C2 has document DC2, which the test finds again
        // in the payment.
        insere("Lancto", {{"dsLancamento", QString::fromLatin1(lancamento)}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")},
                          {"dtEmissao", QDate(2026, 3, 1)}});
        insere("Parcela", {{"dsLancamento", QString::fromLatin1(lancamento)}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")},
                           {"dsDocumento", QStringLiteral("D") + QString::fromLatin1(lancamento)},
                           {"dtVencimento", QDate(2026, 4, 1)}, {"vlValor", moeda(saldo).paraVariant()}});
    }
    void SetUp() override
    {
        DialogoPagamento::SetUp();
        m_pede = TfrmPagamentoCredito::pedeLancamento();
        // Replies are handed out in order, and once they run out the hook returns no value, as if
        // the clerk had left the question, so the loop asking for launches can end.
        TfrmPagamentoCredito::pedeLancamento() = [this](QWidget*) -> std::optional<QString> {
            if (respostas.isEmpty())
                return std::nullopt;
            return respostas.takeFirst();
        };
    }
    void TearDown() override
    {
        TfrmPagamentoCredito::pedeLancamento() = m_pede;
        // The list of credits in use is static and survives the dialogs, so it is emptied here;
        // otherwise a launch used in one test would count as taken in the next.
        TfrmPagamentoCredito::limpar_array_creditos();
        DialogoPagamento::TearDown();
    }
    QStringList respostas;
    TfrmPagamentoCredito::PedeLancamento m_pede;
};

// Selective credit: launches of 20,00 and 50,00 for 60,00 use the first whole and 40,00 of the
// second; a second entry replaces the first entry's credits instead of adding to them.
TEST_F(CreditoCliente, SeletivoUsaOsLancamentosDaUltimaEntrada)
{
    EstadoLogin().usoCreditoVenda = QStringLiteral("D");
    credito("C1", "20");
    credito("C2", "50");
    credito("C3", "100");
    TfrmPagamento* f = abre("200");
    // C1 gives 20,00 of the 60,00, so another launch is wanted; C1 offered again is refused as
    // already in use; C2 then covers the rest.
    respostas = {QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("C2")};
    mensagens().responde({true});
    quando<TfrmPagamentoCredito>([this](TfrmPagamentoCredito* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento com Crédito"));
        d->edtValor->setText(QStringLiteral("60,00"));
        zv::teste::foto(d, QStringLiteral("pagamento_credito.png"));
        d->btnConfirmar->click();
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Crédito lançado: R$ 20,00\rDeseja lançar outro crédito?")));
        EXPECT_TRUE(mensagens().contem(QStringLiteral("O crédito referente ao lançamento: C1 já está sendo usado!")));
    });
    zv::teste::clica(f->btnCredito);
    EXPECT_TRUE(roteiro.empty());
    ASSERT_EQ(pagamentoAtual()->credito.listaDeCredito.size(), 2);
    EXPECT_EQ(pagamentoAtual()->credito.valor, moeda("60"));
    const auto& l = pagamentoAtual()->credito.listaDeCredito;
    EXPECT_EQ(l[0].lancamento, QStringLiteral("C1"));
    EXPECT_EQ(l[0].valor, moeda("20"));
    EXPECT_TRUE(l[0].usouTotal);
    EXPECT_EQ(l[1].lancamento, QStringLiteral("C2"));
    // Of C2's 50,00 only 60,00 - 20,00 = 40,00 is taken, so usouTotal is false and the launch
    // keeps a balance, while C1 was used up.
    EXPECT_EQ(l[1].valor, moeda("40"));
    EXPECT_FALSE(l[1].usouTotal);
    EXPECT_EQ(l[1].documento, QStringLiteral("DC2"));
    EXPECT_EQ(f->lblCredito->text(), QStringLiteral("60,00"));

    // A second entry, answered No after one launch: only its credit remains.
    respostas = {QStringLiteral("C3")};
    quando<TfrmPagamentoCredito>([](TfrmPagamentoCredito* d) {
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("60,00"));
        d->edtValor->setText(QStringLiteral("80,00"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCredito);
    // C3 holds 100,00 and covers the 80,00 alone. The list has one entry, not three: the new entry
    // discards C1 and C2 in the payment and in the static list alike.
    ASSERT_EQ(pagamentoAtual()->credito.listaDeCredito.size(), 1);
    EXPECT_EQ(pagamentoAtual()->credito.listaDeCredito[0].lancamento, QStringLiteral("C3"));
    EXPECT_EQ(pagamentoAtual()->credito.listaDeCredito[0].valor, moeda("80"));
    EXPECT_EQ(pagamentoAtual()->credito.valor, moeda("80"));
    EXPECT_EQ(TfrmPagamentoCredito::arrayDeCreditos().first().first, QStringLiteral("C3"));

    // An unknown launch answered No leaves the dialog open and the part as it was.
    respostas = {QStringLiteral("X9")};
    mensagens().responde({false});
    quando<TfrmPagamentoCredito>([this](TfrmPagamentoCredito* d) {
        d->edtValor->setText(QStringLiteral("10,00"));
        d->btnConfirmar->click();
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Crédito não localizado.")));
        // The runner set the result to 0 before this step, so 0 here means that the confirm
        // neither accepted nor closed the dialog.
        EXPECT_EQ(d->result(), 0);
        d->reject();
    });
    zv::teste::clica(f->btnCredito);
    // A failed entry must not have removed the earlier credit, even though a successful one
    // replaces it.
    EXPECT_EQ(pagamentoAtual()->credito.valor, moeda("80"));
    EXPECT_EQ(pagamentoAtual()->credito.listaDeCredito.size(), 1);
}

// Automatic credit: the available credit must cover the value.
TEST_F(CreditoCliente, AutomaticoConfereOSaldo)
{
    // With "S" no launch is asked for; the value is compared with the customer's available credit,
    // here 30,00 from a single launch.
    EstadoLogin().usoCreditoVenda = QStringLiteral("S");
    credito("C1", "30");
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoCredito>([this](TfrmPagamentoCredito* d) {
        d->edtValor->setText(QStringLiteral("50,00"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ 30,00"));
        // The refusal sets the edit to zero, so the clerk has to type a new value. A value equal
        // to the balance is accepted, which fixes the limit as inclusive.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("0,00"));
        d->edtValor->setText(QStringLiteral("30,00"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCredito);
    EXPECT_EQ(pagamentoAtual()->credito.valor, moeda("30"));
    EXPECT_EQ(f->lblRecebido->text(), QStringLiteral("30,00"));
}

// Transfers need tag 852 or a supervisor's release of kind 7; they add up, each with its account,
// and a double click on a row takes one out.
TEST_F(DialogoPagamento, TransferenciaComLiberacaoDoSupervisor)
{
    int liberacoes = 0;
    bool concede = false;
    // Replaces the supervisor's screen with a dialog that closes itself, and counts how often it
    // is requested.
    TFormPrincipal::defineFabricaLiberacao([&](QWidget* pai) {
        ++liberacoes;
        auto* d = new QDialog(pai);
        // Queued, so the dialog closes from the event loop after the factory has returned it, not
        // while it is still being created.
        QMetaObject::invokeMethod(
            d,
            [d, &concede] {
                // The release is signalled by setting TipoLiberacao to 0, not by the dialog's
                // result, which is 0 in both cases. While the kind stays at 7 the transfer is
                // refused.
                if (concede)
                    TFormPrincipal::TipoLiberacao = 0;
                d->done(0);
            },
            Qt::QueuedConnection);
        return d;
    });
    TfrmPagamento* f = abre("100");
    zv::teste::clica(f->btnDeposito);
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 7);
    EXPECT_TRUE(roteiro.empty());

    concede = true;
    quando<TfrmPagamentoTransferencia>([](TfrmPagamentoTransferencia* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento com transferência"));
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("100,00"));
        // The type group opens on its second option; the option chosen decides the code stored
        // with the transfer, as the third option does below with "18".
        EXPECT_EQ(d->rgTipo->ItemIndex(), 1);
        d->edtValor->setText(QStringLiteral("40,00"));
        zv::teste::foto(d, QStringLiteral("pagamento_transferencia.png"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDeposito);
    EXPECT_EQ(liberacoes, 2);
    EXPECT_TRUE(roteiro.empty());

    // With the permission given, the release screen is no longer requested: the count stays at 2
    // through the next transfer.
    permite(852);
    quando<TfrmPagamentoTransferencia>([this](TfrmPagamentoTransferencia* d) {
        // Transfers add up instead of replacing each other, so after the first 40,00 the room is
        // 60,00 and one cent more is refused.
        d->edtValor->setText(QStringLiteral("60,01"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O valor é maior que o que resta a pagar!"));
        d->edtValor->setText(QStringLiteral("60,00"));
        d->rgTipo->setItemIndex(2);
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDeposito);
    EXPECT_EQ(liberacoes, 2);
    EXPECT_EQ(linhasGrade(f->sgTransferencia), (QStringList{QStringLiteral("1|40,00|"), QStringLiteral("2|60,00|")}));
    EXPECT_EQ(f->lblTransf->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
    EXPECT_EQ(pagamentoAtual()->transferencia.listaTransferencias[1].tPag, QStringLiteral("18"));

    mensagens().responde({true});
    f->sgTransferenciaDblClick(1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Deseja realmente cancelar a transferência / PIX: \r\nValor R$ 40,00"));
    // The remaining transfer keeps its number 2, so the number in the first column identifies the
    // transfer and is not its position in the grid.
    EXPECT_EQ(linhasGrade(f->sgTransferencia), QStringList{QStringLiteral("2|60,00|")});
    EXPECT_EQ(f->lblTransf->text(), QStringLiteral("60,00"));
    EXPECT_FALSE(f->btnConfirmar->isEnabled());
    // The test's factory refers to local variables that end with this function, so the screen's
    // own registration takes its place.
    registraTelaLiberacao();
}

// With bank control on a transfer needs one of the active accounts of the chosen bank and agency.
TEST_F(DialogoPagamento, TransferenciaComControleBancarioExigeConta)
{
    permite(852);
    EstadoLogin().ControleBancario = true;
    insere("Banco", {{"cdBanco", 1}, {"nmBanco", QStringLiteral("BANCO DO BRASIL")}});
    insere("Banco", {{"cdBanco", 341}, {"nmBanco", QStringLiteral("ITAU")}});
    // Four accounts: 5 and 6 share a bank and agency but 6 is inactive, 7 is at another agency of
    // that bank, and 8 is at a second bank.
    insere("Conta", {{"cdConta", 5}, {"cdBanco", 1}, {"nrConta", QStringLiteral("55555")}, {"nrAgencia", 1234}, {"ativo", 1}});
    insere("Conta", {{"cdConta", 6}, {"cdBanco", 1}, {"nrConta", QStringLiteral("66666")}, {"nrAgencia", 1234}, {"ativo", 0}});
    insere("Conta", {{"cdConta", 7}, {"cdBanco", 1}, {"nrConta", QStringLiteral("77777")}, {"nrAgencia", 99}, {"ativo", 1}});
    insere("Conta", {{"cdConta", 8}, {"cdBanco", 341}, {"nrConta", QStringLiteral("88888")}, {"nrAgencia", 10}, {"ativo", 1}});
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoTransferencia>([this](TfrmPagamentoTransferencia* d) {
        // The list holds one entry per bank and agency, not one per account: three pairs from four
        // accounts. Agency 99 comes before 1234.
        EXPECT_EQ(d->CbnmBanco->count(), 3);
        EXPECT_EQ(d->CbnmBanco->itemText(0), QStringLiteral("BANCO DO BRASIL | 1 | 99"));
        d->btnConfirmar->click();
        // Confirming without an account changes nothing in the payment and keeps the dialog usable
        // for the choice that follows.
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("É obrigatório a seleção de uma conta corrente."));
        EXPECT_EQ(pagamentoAtual()->transferencia.valor, Currency());
        d->CbnmBanco->setCurrentIndex(1);
        // The handler is called directly, so that the accounts are filled for the newly chosen
        // agency before they are counted.
        d->CbnmBancoChange();
        // Only account 5 is offered: account 6 of the same agency is inactive, and accounts 7 and
        // 8 belong to other entries of the list.
        ASSERT_EQ(d->CbConta->count(), 1);
        EXPECT_EQ(d->CbConta->itemText(0), QStringLiteral("55555 | 5"));
        d->CbConta->setCurrentIndex(0);
        zv::teste::foto(d, QStringLiteral("pagamento_transferencia_conta.png"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDeposito);
    ASSERT_EQ(pagamentoAtual()->transferencia.listaTransferencias.size(), 1);
    // The text "55555 | 5" is taken apart again on confirm: the account number goes to _conta and
    // the account's code to participante.
    EXPECT_EQ(pagamentoAtual()->transferencia.listaTransferencias[0]._conta, QStringLiteral("55555"));
    EXPECT_EQ(pagamentoAtual()->transferencia.listaTransferencias[0].participante, QStringLiteral("5"));
    EXPECT_EQ(pagamentoAtual()->transferencia.listaTransferencias[0].tPag, QStringLiteral("17"));
    EXPECT_EQ(linhasGrade(f->sgTransferencia), QStringList{QStringLiteral("1|100,00|55555")});
}

// Ctrl+F11 finishes in cash without change, only on an untouched payment; F3 and Ctrl+F3 only say
// where the discount is given.
TEST_F(DialogoPagamento, FinalizacaoRapidaEDesconto)
{
    venda.sub = 100;
    TfrmPagamento* f = abre("90");
    EXPECT_EQ(f->lblSubtotal->text(), QStringLiteral("100,00"));
    // The discount is derived from the two amounts of the sale: 100,00 - 90,00 = 10,00, which is
    // 10,0000 % of the subtotal.
    EXPECT_EQ(f->lblDesctoValor->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f->lblDesctoPorcentagem->text(), QStringLiteral("10,0000"));
    EXPECT_EQ(f->lblTotal->text(), QStringLiteral("90,00"));
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F3);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Rotina não disponível, o acréscimo e desconto é dado na tela anterior."));

    // Adds a part directly to the payment, which is enough to make it no longer untouched and so
    // block the quick finish.
    pagamentoAtual()->addPagamentoEmCheque(moeda("1"));
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Esta operação não é permitida quando já existe pelo menos uma forma "
                                                   "de pagamento selecionada pelo usuário."));
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    // Setting a part replaces its value, so zero takes the cheque away and the payment counts as
    // untouched again.
    pagamentoAtual()->addPagamentoEmCheque(Currency());
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F11, Qt::ControlModifier);
    ASSERT_TRUE(pagamentoAtual());
    EXPECT_TRUE(pagamentoAtual()->confirmado);
    EXPECT_EQ(pagamentoAtual()->dinheiro.valor, moeda("90"));
    // Received equals the value, so the quick finish leaves no change to give.
    EXPECT_EQ(pagamentoAtual()->dinheiro.recebido, moeda("90"));
}

// Cancel drops the payment; a total of zero opens ready to confirm.
TEST_F(DialogoPagamento, CancelarDescartaOPagamento)
{
    // With a total of zero nothing remains to be paid, so the exactness rule is met before any
    // method is entered.
    TfrmPagamento* f = abre("0");
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
    zv::teste::tecla(f->btnDinheiro, Qt::Key_F4);
    EXPECT_FALSE(pagamentoAtual());
    EXPECT_FALSE(f->isVisible());
}

// The cash dialog's refusals.
TEST_F(DialogoPagamento, DinheiroRecusas)
{
    TfrmPagamento* f = abre("50");
    quando<TfrmPagamentoDinheiro>([this](TfrmPagamentoDinheiro* d) {
        // Leaving the value edit writes it as money and copies it to the received edit.
        d->show();
        // The edit reacts to losing the focus, and focus events need a shown, active window;
        // events are processed so that they arrive before the texts are read.
        QApplication::setActiveWindow(d);
        zv::teste::processa();
        d->edtValor->setFocus(Qt::OtherFocusReason);
        d->edtValor->setText(QStringLiteral("80"));
        d->edtRecebido->setFocus(Qt::TabFocusReason);
        zv::teste::processa();
        // Leaving the edit only formats and copies: 80,00 is more than the 50,00 to pay and is
        // still accepted here, since the amount is checked on confirm.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("80,00"));
        EXPECT_EQ(d->edtRecebido->text(), QStringLiteral("80,00"));
        d->edtValor->setText(QStringLiteral("abc"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Valor inválido!"));
        d->edtValor->setText(QStringLiteral("-1"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O pagamento em dinheiro deve ser maior ou igual a zero"));
        // The refused negative value is replaced with the amount still to pay, so the next attempt
        // starts from a valid 50,00.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("50,00"));
        d->edtRecebido->setText(QStringLiteral("40,00"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O valor recebido deve ser maior ou igual ao pagamento em dinheiro "
                                                       "para que o troco seja calculado corretamente"));
        // The received edit is raised to the value of the cash part, the smallest amount for which
        // the change is not negative.
        EXPECT_EQ(d->edtRecebido->text(), QStringLiteral("50,00"));
        // More received than due is the normal case for cash: 100,00 against 50,00 gives 50,00 of
        // change, and only the 50,00 enters the payment.
        d->edtRecebido->setText(QStringLiteral("100"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDinheiro);
    EXPECT_EQ(f->lblTrocoDinheiro->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f->lblRecebido->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
}

// The sale screen's confirm opens the payment dialog over the sale's total and discount, shows
// the same dialog again while the payment is pending, and goes on to the save once it is
// confirmed; cancelling the sale drops the payment.
TEST_F(DialogoPagamento, ConfirmaDaSaidaAbreOPagamento)
{
    // The sale screen gets its payment through a registered factory, which must be in place before
    // the screen's confirm asks for it.
    registraPagamentoSaida();
    // The confirm as it stands without the save library.
    defineGravacaoSaida({});
    vendedor(30, "VENDEDOR UM", 2);
    produto(1, "QUEIJO PRATO", 20, 100, "2123456");
    permite(22);
    item(QStringLiteral("MiSaidas"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
    ASSERT_NE(t, nullptr);
    // The customer look-up is a static hook of the sale screen; it is saved here and restored at
    // the end, and meanwhile answers customer 40 without opening a window.
    const auto consulta = TFrmSaidas::consultaPessoa();
    TFrmSaidas::consultaPessoa() = [](const QString&, QWidget*) {
        return std::optional<QPair<QString, QString>>(qMakePair(QStringLiteral("40"), QStringLiteral("MARIA CLIENTE")));
    };
    zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
    zv::teste::digita(t->EdtCdCliente, QStringLiteral("*"));
    t->EdtCdClienteExit();
    t->CbxNome->setCurrentIndex(0);
    t->CbxNomeChange();
    t->EdtCodigo->setText(QStringLiteral("2123456050000"));
    t->EdtCodigoEnter();
    // At 20,00 a unit the code read stands for 5 units, giving the 100,00 that the payment dialog
    // must show as its total.
    ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("100,00"));

    // Remembers the first dialog's address, so the second step can prove that the very same object
    // is shown again rather than a new one with equal contents.
    TfrmPagamento* primeiro = nullptr;
    roteiro.push_back([&](QDialog* d) {
        primeiro = qobject_cast<TfrmPagamento*>(d);
        ASSERT_NE(primeiro, nullptr);
        EXPECT_EQ(primeiro->lblTotal->text(), QStringLiteral("100,00"));
        EXPECT_EQ(pagamentoAtual()->codigoDestinatario, QStringLiteral("40"));
        primeiro->EdtObservacao->setText(QStringLiteral("ENTREGAR"));
        pagamentoAtual()->addPagamentoEmCheque(moeda("10"));
        zv::teste::foto(primeiro, QStringLiteral("pagamento_saida.png"));
        // Closing without confirming leaves the payment pending: the sale keeps its payment object
        // and does not go on to the save.
        primeiro->close();
    });
    t->BtnConfirmarClick();
    ASSERT_TRUE(pagamentoAtual());
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    ASSERT_NE(t->pagamentoAtual, nullptr);

    // Pending: the same dialog, with what was typed, comes back.
    roteiro.push_back([&](QDialog* d) {
        EXPECT_EQ(d, primeiro);
        EXPECT_EQ(primeiro->EdtObservacao->text(), QStringLiteral("ENTREGAR"));
        EXPECT_EQ(pagamentoAtual()->cheque.valor, moeda("10"));
        // Replaces the 10,00 cheque with one of 100,00, covering the total. The part is set past
        // the dialog, so the buttons must be refreshed before the confirm can be clicked.
        pagamentoAtual()->addPagamentoEmCheque(moeda("100"));
        primeiro->tratarBotoes();
        primeiro->btnConfirmar->click();
    });
    mensagens().limpa();
    t->BtnConfirmarClick();
    ASSERT_TRUE(pagamentoAtual());
    EXPECT_TRUE(pagamentoAtual()->confirmado);
    // With the save library taken out, this message is the sign that the sale passed the payment
    // step and reached the save.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("A gravação da saída não está disponível nesta instalação."));
    // The sale screen knows its payment only through a base type; the dialog's own type is needed
    // to read the note typed in it.
    auto* pagamento = dynamic_cast<TPagamentoDialogoSaida*>(t->pagamentoAtual.get());
    ASSERT_NE(pagamento, nullptr);
    EXPECT_EQ(pagamento->observacao(), QStringLiteral("ENTREGAR"));

    t->BtnCancelarClick();
    EXPECT_FALSE(pagamentoAtual());
    // The look-up, the payment factory and the save are static registrations, so they are put back
    // for the tests that follow.
    TFrmSaidas::consultaPessoa() = consulta;
    defineFabricaPagamento({});
    registraGravacaoSaida();
}

// Without cheque registration at the sale only the cheque part's value is asked; that dialog's F2
// and F4 do nothing (its popup is attached to no control).
TEST_F(DialogoPagamento, ChequeSemCadastroSoPedeOValor)
{
    // With this setting off, the cheque button opens the simple value dialog instead of the cheque
    // entry dialog used in ChequesCadastradosNaVenda.
    EstadoLogin().cadastraCheques = false;
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoCheque>([this](TfrmPagamentoCheque* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Pagamento com Cheque"));
        // Shown so that the key press below goes to a visible dialog, as it would for the clerk.
        d->show();
        zv::teste::processa();
        d->edtValor->setText(QStringLiteral("150,00"));
        zv::teste::tecla(d->edtValor, Qt::Key_F2);
        EXPECT_TRUE(mensagens().registros().empty());
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O valor é maior que o que resta a pagar!"));
        // A value over the room is replaced with the 100,00 still to pay, and the dialog remains
        // open for another confirm.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("100,00"));
        d->edtValor->setText(QStringLiteral("100,00"));
        zv::teste::foto(d, QStringLiteral("pagamento_cheque.png"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCheque);
    EXPECT_EQ(f->lblCheque->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f->btnConfirmar->isEnabled());
}

// Stores of activity branch "D" give twelve day offsets; leaving the instalment count opens the
// offsets it uses. A customer of due type "2" has no day edit: the days count as 0.
TEST_F(DialogoPagamento, CrediarioPorPrazosEPorTipoDoCliente)
{
    // The setting is changed by an UPDATE, which does nothing on an empty table, so a row is
    // inserted when there is none.
    if (um(QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt() == 0)
        insere("Configuracao", {{"cdConfiguracao", 1}});
    sql(QStringLiteral("UPDATE Configuracao SET Campo_8 = 'D'"));
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoCrediario>([this](TfrmPagamentoCrediario* d) {
        EXPECT_TRUE(d->modoDozeDias());
        EXPECT_TRUE(d->edtVencimento->isHidden());
        // Index 11 is the last of the twelve offset edits; if it is shown, the dialog has switched
        // to offsets in place of the single day edit.
        EXPECT_FALSE(d->edtNumDias[11]->isHidden());
        d->edtNumParcelas->setText(QStringLiteral("4"));
        d->edtNumParcelasExit();
        // Four instalments open the offsets with index 0 to 3; the other eight stay shut and take
        // no part in the calculation.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(d->edtNumDias[i]->isEnabled(), i < 4) << i;
        // An open offset may not be blank. Index 1 is named in the message as the 2nd instalment,
        // and no instalments are made until it is filled.
        d->edtNumDias[1]->setText(QString());
        d->cbxTipoCobranca->setCurrentIndex(0);
        zv::teste::foto(d, QStringLiteral("pagamento_crediario_prazos.png"));
        d->btnConfirmar->click();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Número de dias da 2ª parcela inválido!"));
        EXPECT_TRUE(pagamentoAtual()->crediario.parcelas.isEmpty());
        d->edtNumDias[1]->setText(QStringLiteral("45"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    EXPECT_EQ(pagamentoAtual()->crediario.numeroParcelas, 4);
    EXPECT_EQ(linhasGrade(f->sgCrediario).size(), 4);

    // Both the store's and the customer's settings change while the payment dialog stays open. The
    // store-credit dialog follows them, so it reads them at each opening.
    sql(QStringLiteral("UPDATE Configuracao SET Campo_8 = 'A'"));
    sql(QStringLiteral("UPDATE Cliente SET dsPublicoPrivado = '2', nrDiaVenc = 10 WHERE cdPessoa = 40"));
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        EXPECT_FALSE(d->modoDozeDias());
        EXPECT_FALSE(d->edtVencimento->isEnabled());
        // The earlier store credit does not reduce its own room: the whole 100,00 is offered
        // again, with the count and charge type entered before, because a new confirm replaces the
        // part.
        EXPECT_EQ(d->edtValor->text(), QStringLiteral("100,00"));
        EXPECT_EQ(d->edtNumParcelas->text(), QStringLiteral("4"));
        EXPECT_EQ(d->cbxTipoCobranca->currentIndex(), 0);
        d->edtNumParcelas->setText(QStringLiteral("3"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    EXPECT_EQ(pagamentoAtual()->crediario.numeroParcelas, 3);
}

// With cheque registration at the sale (Campo_4) the cheque entry dialog asks for the cheques; it
// is kept between openings and asks for the whole room of the cheque part, since its confirm
// rebuilds the part from its whole grid. Cancel forgets it.
TEST_F(DialogoPagamento, ChequesCadastradosNaVenda)
{
    EstadoLogin().cadastraCheques = true;
    insere("Banco", {{"cdBanco", 237}, {"nmBanco", QStringLiteral("BRADESCO")}});
    TfrmPagamento* f = abre("100");
    quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
        d->edtValor->setText(QStringLiteral("40"));
        d->edtRecebido->setText(QStringLiteral("40"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnDinheiro);
    QStringList pedidos;
    // The cheque dialog does not use the fixture's queue but its own runner; this one notes the
    // amount requested at each opening and returns the result of the dialog's confirm.
    TfrmCheque::executa() = [&pedidos](QDialog* dialogo) {
        auto* d = qobject_cast<TfrmCheque*>(dialogo);
        pedidos << d->EdtSolicitado->text();
        // A cheque is added only when the grid is empty, that is at the first opening; the second
        // opening confirms the cheques it finds.
        if (d->grade().quantidade() == 0) {
            d->Edit1->setText(QStringLiteral("<23712345<0180001235>100123456789:"));
            d->leLinhaLeitora();
            d->edtValor->setText(QStringLiteral("60,00"));
            EXPECT_TRUE(d->adicionaCheque());
        }
        return d->confirma() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    zv::teste::clica(f->btnCheque);
    ASSERT_NE(TfrmCheque::atual(), nullptr);
    EXPECT_EQ(TfrmCheque::atual()->Pessoa, QStringLiteral("40"));
    EXPECT_EQ(f->lblCheque->text(), QStringLiteral("60,00"));
    EXPECT_EQ(f->pg->currentWidget(), f->tabCheque);
    // One cheque of 60,00 fills the row, with the bank and number taken from the reader's line,
    // and together with 40,00 in cash it completes the total.
    EXPECT_EQ(linhasGrade(f->sgCheque), QStringList{QStringLiteral("1|237|000123|16/03/2026|60,00")});
    EXPECT_TRUE(f->btnConfirmar->isEnabled());

    TfrmCheque* mantido = TfrmCheque::atual();
    zv::teste::clica(f->btnCheque);
    EXPECT_EQ(TfrmCheque::atual(), mantido);
    // The second request is again 60,00 and not zero: the 60,00 already entered as cheques counts
    // as room, because the confirm replaces the part instead of adding to it.
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("60,00"), QStringLiteral("60,00")}));
    EXPECT_EQ(pagamentoAtual()->cheque.cheques.size(), 1);
    EXPECT_EQ(pagamentoAtual()->cheque.valor, moeda("60"));
    // The cheques live in the payment only at this stage; confirming their dialog writes nothing
    // to the database.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);

    // Cancel is allowed with cheques entered, unlike with authorised cards, and drops both the
    // kept cheque dialog and the payment.
    zv::teste::clica(f->btnCancelar);
    EXPECT_EQ(TfrmCheque::atual(), nullptr);
    EXPECT_EQ(pagamentoAtual(), nullptr);
}

// Closing without confirm leaves the payment as it is; a dialog made again for another total starts
// a new payment for the same customer, with the sale's discount.
TEST_F(DialogoPagamento, NovoDialogoParaOutroTotal)
{
    venda.sub = 100;
    TfrmPagamento* f = abre("90");
    pagamentoAtual()->addPagamentoEmDinheiro(moeda("10"), moeda("10"));
    f->close();
    ASSERT_NE(pagamentoAtual(), nullptr);
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    // The dialog is destroyed and the payment is still there, so it belongs to the sale in
    // progress and not to the window.
    m_dialogo.reset();
    ASSERT_NE(pagamentoAtual(), nullptr);
    TfrmPagamento* g = abre("80");
    // The total changed from 90,00 to 80,00 and no card was authorised, so the 10,00 in cash is
    // not carried over.
    EXPECT_EQ(pagamentoAtual()->dinheiro.valor, Currency());
    EXPECT_EQ(pagamentoAtual()->codigoDestinatario, QStringLiteral("40"));
    EXPECT_EQ(g->lblSubtotal->text(), QStringLiteral("100,00"));
    // Worked out again for the new total: 100,00 - 80,00 = 20,00 of discount.
    EXPECT_EQ(g->lblDesctoValor->text(), QStringLiteral("20,00"));
    EXPECT_EQ(g->lblTotal->text(), QStringLiteral("80,00"));
}

// The due-date check of a grid row: weekends and national holidays ask, an unreadable date stops.
TEST(ResumoPagamento, VencimentosDaGrade)
{
    struct Caso {
        const char* data;
        ConferenciaVencimento::Resultado resultado;
    };
    const Caso casos[] = {
        {"16/02/2026", ConferenciaVencimento::NaoUtil}, // Carnival Monday
        {"17/02/2026", ConferenciaVencimento::NaoUtil}, // Carnival Tuesday
        {"03/04/2026", ConferenciaVencimento::NaoUtil}, // Good Friday
        {"04/06/2026", ConferenciaVencimento::NaoUtil}, // Corpus Christi
        {"21/04/2026", ConferenciaVencimento::NaoUtil}, // Tiradentes
        {"18/04/2026", ConferenciaVencimento::NaoUtil}, // Saturday
        {"14/06/2026", ConferenciaVencimento::NaoUtil}, // Sunday
        {"15/04/2026", ConferenciaVencimento::Ok},
        {"05/04/2026", ConferenciaVencimento::NaoUtil}, // Easter Sunday: a Sunday
        {"06/04/2026", ConferenciaVencimento::Ok},      // the Monday after Easter
        {"30/02/2026", ConferenciaVencimento::DataInvalida},
        {"", ConferenciaVencimento::DataInvalida},
    };
    for (const Caso& c : casos) {
        // The row is passed as its four texts in grid order: number, value, due date and note.
        const ConferenciaVencimento r =
            confereVencimento({QStringLiteral("2"), QStringLiteral("10,00"), QString::fromLatin1(c.data), {}});
        EXPECT_EQ(r.resultado, c.resultado) << c.data;
    }
    // The value cell is left empty on purpose: only the number and the date matter to this check,
    // the number being used in the message.
    EXPECT_EQ(confereVencimento({QStringLiteral("2"), {}, QStringLiteral("03/04/2026"), {}}).mensagem,
              QStringLiteral("O vencimento da parcela 2, 03/04/2026, não é um dia útil. Deseja continuar?"));
    // A date without its year is unreadable, and the message quotes the text as typed so that the
    // clerk recognises it.
    EXPECT_EQ(confereVencimento({QStringLiteral("2"), {}, QStringLiteral("3/4"), {}}).mensagem,
              QStringLiteral("A data da parcela 2 é inválida: 3/4"));
}

// Authorised cards carry over into a dialog made again (the sale's total changed): every card is
// on its row, so cancelling a row cancels that card.
TEST_F(DialogoPagamento, CartoesAutorizadosPassamParaONovoDialogo)
{
    auto passo = std::make_unique<PassoCartaoFalso>();
    PassoCartaoFalso* cartao = passo.get();
    definePassoCartao(std::move(passo));
    TfrmPagamento* f = abre("100");
    // Two different amounts, so that after the cancellation it can be seen which of the two cards
    // was removed.
    cartao->valorCartao = moeda("10");
    zv::teste::clica(f->btnCartao);
    cartao->valorCartao = moeda("20");
    zv::teste::clica(f->btnCartao);
    // The first dialog is gone before the new one is made, as when the sale returns with another
    // total; the cards must survive in the payment, since they are already authorised.
    m_dialogo.reset();
    TfrmPagamento* g = abre("120");
    EXPECT_EQ(pagamentoAtual()->cartao.cartoes.size(), 2);
    EXPECT_EQ(linhasGrade(g->sgCartao), (QStringList{QStringLiteral("VISA|Crédito Vencimento|0|10,00|"),
                                                     QStringLiteral("VISA|Crédito Vencimento|0|20,00|")}));
    EXPECT_EQ(g->lblCartao->text(), QStringLiteral("30,00"));
    EXPECT_EQ(g->lblTotal->text(), QStringLiteral("120,00"));
    mensagens().responde({true});
    // Row 2 is the second card, of 20,00. The 10,00 left in the payment shows that rows and cards
    // still correspond after the change of dialog.
    g->sgCartaoDblClick(2);
    ASSERT_EQ(pagamentoAtual()->cartao.cartoes.size(), 1);
    EXPECT_EQ(pagamentoAtual()->cartao.cartoes[0].valor, moeda("10"));
    EXPECT_EQ(g->lblCartao->text(), QStringLiteral("10,00"));
}

// A dialog made again over a payment whose cards carry over (the sale's total changed after a
// refused save): the other parts carried with them are in their grids, and the payment waits for a
// new confirm; the confirm used to stop on the empty instalment grid ("A data da parcela  é
// inválida: "). Made for another customer, only the cards stay: the store credit had been entered
// under the first customer's checks.
TEST_F(DialogoPagamento, PartesQueContinuamComOsCartoesEOutroClienteAsRefaz)
{
    auto passo = std::make_unique<PassoCartaoFalso>();
    PassoCartaoFalso* cartao = passo.get();
    definePassoCartao(std::move(passo));
    TfrmPagamento* f = abre("100");
    cartao->valorCartao = moeda("10");
    zv::teste::clica(f->btnCartao);
    quando<TfrmPagamentoCrediario>([](TfrmPagamentoCrediario* d) {
        // The card paid 10,00, so the store credit takes the remaining 90,00 in two instalments
        // and the payment can be confirmed.
        d->edtNumParcelas->setText(QStringLiteral("2"));
        d->cbxTipoCobranca->setCurrentIndex(0);
        d->btnConfirmar->click();
    });
    zv::teste::clica(f->btnCrediario);
    zv::teste::clica(f->btnConfirmar);
    ASSERT_TRUE(pagamentoAtual()->confirmado);
    // Kept as text to compare with the second dialog's grid, which has to be filled from the
    // payment since nobody enters the instalments again.
    const QStringList parcelas = linhasGrade(f->sgCrediario);
    ASSERT_EQ(parcelas.size(), 2);

    m_dialogo.reset();
    TfrmPagamento* g = abre("120");
    // The earlier confirmation was given for 100,00 and does not hold for 120,00, so it is
    // withdrawn although the parts stay.
    EXPECT_FALSE(pagamentoAtual()->confirmado);
    EXPECT_EQ(linhasGrade(g->sgCrediario), parcelas);
    EXPECT_EQ(g->lblTipoCobranca->text(), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(g->pg->currentWidget(), g->tabCartao);
    quando<TfrmPagamentoDinheiro>([](TfrmPagamentoDinheiro* d) {
        // The carried parts make 10,00 + 90,00 = 100,00; the 20,00 in cash closes the gap to the
        // new total.
        d->edtValor->setText(QStringLiteral("20"));
        d->edtRecebido->setText(QStringLiteral("20"));
        d->btnConfirmar->click();
    });
    zv::teste::clica(g->btnDinheiro);
    mensagens().limpa();
    zv::teste::clica(g->btnConfirmar);
    // No message at all: the confirm read the refilled instalment grid and found its dates, values
    // and sum in order.
    EXPECT_EQ(mensagens().ultimo(), QString());
    EXPECT_TRUE(pagamentoAtual()->confirmado);

    m_dialogo.reset();
    // Now the customer changes while the total stays at 120,00, so the difference in what is kept
    // comes from the customer alone.
    venda.codigo = QStringLiteral("41");
    TfrmPagamento* h = abre("120");
    EXPECT_EQ(pagamentoAtual()->codigoDestinatario, QStringLiteral("41"));
    EXPECT_EQ(pagamentoAtual()->cartao.valor, moeda("10"));
    EXPECT_EQ(pagamentoAtual()->crediario.valor, Currency());
    EXPECT_TRUE(pagamentoAtual()->crediario.parcelas.isEmpty());
    // The cash goes as well as the store credit; the authorised card of 10,00 is the one part that
    // passes to the new customer.
    EXPECT_EQ(pagamentoAtual()->dinheiro.valor, Currency());
    EXPECT_TRUE(linhasGrade(h->sgCrediario).isEmpty());
    EXPECT_EQ(h->lblCrediario->text(), QStringLiteral("0,00"));
    EXPECT_EQ(linhasGrade(h->sgCartao).size(), 1);
    EXPECT_FALSE(pagamentoAtual()->confirmado);
}
