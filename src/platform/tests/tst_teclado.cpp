/*
 * Exercises the keyboard, mouse wheel, error handler, message box and hint behaviour that the
 * screens share, using real Qt widgets. Most tests build a small window on the stack, make it
 * active, give one widget the focus, send synthetic events and run the pending ones with processa
 * before looking at the focus and the values. The message box tests cannot work that way, because
 * the call that opens a box blocks until it is answered: they queue their key presses on a zero
 * timer first, and the box's own event loop delivers them. The error handler and the hint time are
 * set by plain calls that outlive the widgets, so the order of those calls within a test matters.
 */
#include "TesteBanco.h"
#include "Tela.h"
#include "platform/core/Erro.h"
#include "platform/ui/DuracaoDicas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace zv::teste;

namespace {
// Counts the Return keys that reach the field's own handler, so that a test can tell a filter that
// delivers the key and then moves the focus from one that swallows it.
class CampoQueVeEnter : public QLineEdit {
public:
    int enters = 0;
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // The keypad key has another code, Qt::Key_Enter, and is not counted here.
        if (e->key() == Qt::Key_Return)
            ++enters;
        // The base class still handles the key, so the field behaves as a plain QLineEdit apart
        // from the count.
        QLineEdit::keyPressEvent(e);
    }
};
} // namespace

class Teclado : public TesteTela {};

TEST_F(Teclado, EnterPassaAoProximoCampoEOCampoAindaRecebeOEnter)
{
    zv::FiltroTeclado::instala();
    QWidget tela;
    // The layout hands the widgets added to it to tela as children, so they are deleted with the
    // window at the end of the scope and need no delete of their own.
    auto* v = new QVBoxLayout(&tela);
    auto* a = new CampoQueVeEnter;
    auto* b = new QLineEdit;
    v->addWidget(a);
    v->addWidget(b);
    tela.show();
    // QApplication::focusWidget() reports a widget only in the active window; in an inactive one
    // setFocus would merely be remembered and the focus checks below would fail.
    QApplication::setActiveWindow(&tela);
    a->setFocus();
    processa();
    tecla(a, Qt::Key_Return);
    processa();
    // Exactly one: the field sees the key, and sees it once, although the focus moves on as well.
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(QApplication::focusWidget(), b);
    {
        // Without the Enter part the focus stays.
        zv::SemEnterParaTab semEnter;
        // b is the last field, and moving on from it would wrap round to a. The focus staying on b
        // therefore shows that the step was suspended, not that there was nowhere to go.
        tecla(b, Qt::Key_Return);
        processa();
        EXPECT_EQ(QApplication::focusWidget(), b);
    }
    // The guard has gone out of scope by now, and its end must have put the complete mode back.
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
}

TEST_F(Teclado, RodaMoveUmaLinhaNaGradeComFoco)
{
    zv::FiltroTeclado::instala();
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    QStandardItemModel modelo(10, 2);
    auto* grade = new QTableView;
    grade->setModel(&modelo);
    v->addWidget(grade);
    tela.show();
    QApplication::setActiveWindow(&tela);
    grade->setFocus();
    // Row 5 of 10 leaves room both ways, so neither end of the grid can hide a wrong step.
    grade->setCurrentIndex(modelo.index(5, 0));
    processa();
    // Sends one wheel event. Qt counts eighths of a degree, so 120 is one notch of a common mouse
    // wheel; positive values turn it away from the user, which here means up.
    auto roda = [&](int delta) {
        // The event goes to the viewport because that is the child of the table that lies under
        // the mouse. The pixel delta stays null, so only the angle can move the row.
        QWheelEvent e(QPointF(5, 5), grade->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grade->viewport(), &e);
        processa();
    };
    roda(120);
    // One notch up takes row 5 to 4; the two notches down that follow take it to 6.
    EXPECT_EQ(grade->currentIndex().row(), 4);
    roda(-120);
    roda(-120);
    EXPECT_EQ(grade->currentIndex().row(), 6);
}

TEST_F(Teclado, ErroQueEscapaDeUmSlotVaiAoTratador)
{
    QPushButton botao;
    // The wrapper catches what the slot throws and passes it to the error handler. Qt does not
    // support exceptions leaving a slot through signal delivery, so a bare lambda could not be
    // used here.
    QObject::connect(&botao, &QPushButton::clicked, &botao,
                     zv::guardado(&botao, [] { throw zv::Erro(QStringLiteral("falha no slot")); }));
    botao.click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falha no slot"));
    // A handler put in for a while and taken out again with an empty one: errors reach the
    // standard handler again instead of vanishing.
    QStringList vistos;
    // The handler holds a reference to vistos, so it must be taken out again before that list goes
    // away.
    zv::defineTratadorErros([&](QObject*, const std::exception& e) { vistos << QString::fromUtf8(e.what()); });
    botao.click();
    zv::defineTratadorErros({});
    // The first click left the same text behind; without clearing it the last check would pass
    // even if the third click reported nothing.
    mensagens().limpa();
    botao.click();
    // Of the three clicks only the second happened while this handler was in place.
    EXPECT_EQ(vistos.size(), 1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Erro: falha no slot"));
}

// A question between two named answers shows them on its buttons, Enter takes the first and Esc
// the second.
TEST_F(Teclado, EscolhaEntreDuasRespostasComSeusNomes)
{
    zv::MensagensQt caixas;
    // Queues the answer before the box exists. The zero timer fires inside the box's event loop,
    // after responde has returned, which is why the key and the list pointer are captured by
    // value.
    const auto responde = [](int tecla, QStringList* vistos) {
        QTimer::singleShot(0, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                vistos->append(b->text());
            // The qualified name is needed because the parameter tecla hides the helper of the
            // same name.
            zv::teste::tecla(box, Qt::Key(tecla));
        });
    };
    QStringList vistos;
    responde(Qt::Key_Return, &vistos);
    EXPECT_TRUE(caixas.escolhe(QStringLiteral("Gerar o gráfico de vendas por:"), QStringLiteral("&Valor"),
                               QStringLiteral("&Quantidade"), QStringLiteral("Confirmação")));
    // Sorted so that the check does not depend on the order in which the box lists its buttons.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("&Quantidade"), QStringLiteral("&Valor")}));
    responde(Qt::Key_Escape, &vistos);
    EXPECT_FALSE(caixas.escolhe(QStringLiteral("Gerar o gráfico de vendas por:"), QStringLiteral("&Valor"),
                                QStringLiteral("&Quantidade"), QStringLiteral("Confirmação")));
}

// A question may come up while the user is typing: letters, the space and a held key answer
// nothing (a bare "s" would take the button "&Sim"); Enter answers the default button, Alt with
// the underlined letter that button, Esc the last one.
TEST_F(Teclado, PerguntaSoERespondidaDeProposito)
{
    zv::MensagensQt caixas;
    // respondida says whether the keys alone press a button, sim what the question must return. A
    // case left unanswered is closed with Esc and so returns false.
    struct Caso {
        const char* nome;
        std::function<void(QWidget*)> teclas;
        bool respondida;
        bool sim;
    };
    const Caso casos[] = {
        {"texto", [](QWidget* w) { digita(w, QStringLiteral("sim nao")); }, false, false},
        {"Enter preso",
         [](QWidget* w) {
             // The last argument marks the event as an auto-repeat, which is how Qt reports a key
             // that is held down.
             QKeyEvent repetido(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
             QApplication::sendEvent(w, &repetido);
         },
         false, false},
        {"Enter", [](QWidget* w) { tecla(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }, true, false},
        {"Alt+S", [](QWidget* w) { tecla(w, Qt::Key_S, Qt::AltModifier, QStringLiteral("s")); }, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool pressionado = false, aberta = false;
        // Capturing by reference is sound here: perguntaPadrao does not return before the box
        // closes, so the locals of this round outlive the timer's work.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            // The Alt shortcut and the focus lookup below need the box to be the active window.
            caixa->activateWindow();
            processa();
            // Listens to pressed because a shortcut clicks its button through a short animation:
            // the box may still be visible although the answer has been given.
            for (QAbstractButton* b : caixa->buttons())
                QObject::connect(b, &QAbstractButton::pressed, [&] { pressionado = true; });
            // With no focused child the keys go to the box itself.
            QWidget* foco = caixa->focusWidget() ? caixa->focusWidget() : caixa;
            c.teclas(foco);
            processa();
            aberta = caixa->isVisible() && !pressionado;
            // Closes a box that the keys left open; otherwise perguntaPadrao would keep waiting
            // and the test would hang.
            if (aberta)
                tecla(foco, Qt::Key_Escape);
        });
        const bool sim = caixas.perguntaPadrao(QStringLiteral("Deseja realmente excluir esse cheque?"), zv::Mensagens::Botao::Nao);
        // The plain Enter case needs both checks: it answers the question (respondida true), but
        // through the default button Nao, so sim stays false.
        EXPECT_EQ(!aberta, c.respondida);
        EXPECT_EQ(sim, c.sim);
    }
}

// A control's hint, shown when the mouse rests on it, stays up the program's time (500 s: until
// the mouse leaves) instead of Qt's ten seconds; a control that names its own time keeps it.
TEST_F(Teclado, DicaFicaOTempoDoPrograma)
{
    // The time is in milliseconds: 500000 is 500 s.
    zv::defineDuracaoDicas(500000);
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* comum = new QLabel(QStringLiteral("Cliente"));
    comum->setToolTip(QStringLiteral("Cadastro de clientes"));
    auto* propria = new QLabel(QStringLiteral("Aviso"));
    propria->setToolTip(QStringLiteral("Aviso breve"));
    // Qt's default duration is -1, meaning "not set"; 2000 marks this label as having its own
    // time.
    propria->setToolTipDuration(2000);
    v->addWidget(comum);
    v->addWidget(propria);
    tela.show();
    processa();
    for (QLabel* l : {comum, propria}) {
        const QPoint centro = l->rect().center();
        // Sends the event Qt would send after the mouse has rested on the label, which spares the
        // test the real delay.
        QHelpEvent dica(QEvent::ToolTip, centro, l->mapToGlobal(centro));
        QApplication::sendEvent(l, &dica);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), l->toolTip());
    }
    // The program's time was never set on this label by the test; it must have been put there on
    // the way of the hint event.
    EXPECT_EQ(comum->toolTipDuration(), 500000);
    EXPECT_EQ(propria->toolTipDuration(), 2000);
    // The hint belongs to no window of the test and would stay up into the next ones.
    QToolTip::hideText();
}

// Enter moves on from every kind of box the screens use, with either Enter key, and the box still
// takes what was typed; Enter on a focused button presses it as Space does, then moves on.
TEST_F(Teclado, EnterPassaAdianteEmTodoTipoDeCaixa)
{
    zv::FiltroTeclado::instala();
    // One kind of box: how to make it, what to type (an empty text types nothing), how to read it
    // back and what must be read. cria is a function because every row is used twice, once for
    // each Enter key, and each round needs a fresh widget.
    struct Caso {
        const char* nome;
        std::function<QWidget*()> cria;
        QString digitado;
        std::function<QString(QWidget*)> valor;
        QString esperado;
    };
    // Reads combos and line edits only; the numeric and date rows bring their own reader.
    const auto texto = [](QWidget* w) { return qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->currentText()
                                                                          : qobject_cast<QLineEdit*>(w)->text(); };
    const std::vector<Caso> casos = {
        {"line edit", [] { return new QLineEdit; }, QStringLiteral("ABC"), texto, QStringLiteral("ABC")},
        {"editable combo", [] {
             auto* c = new QComboBox;
             c->setEditable(true);
             c->addItems({QStringLiteral("ADM"), QStringLiteral("MARIA")});
             // addItems selects the first item of an empty combo; index -1 undoes that, so the
             // typed text starts from an empty box.
             c->setCurrentIndex(-1);
             return c;
         }, QStringLiteral("MARIA"), texto, QStringLiteral("MARIA")},
        {"editable combo with validator", [] {
             auto* c = new QComboBox;
             c->setEditable(true);
             c->setInsertPolicy(QComboBox::NoInsert);
             // The pattern also accepts an empty text, so the box is valid before anything is
             // typed. The combo owns the validator.
             c->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Z ]*")), c));
             c->addItems({QStringLiteral("ADM"), QStringLiteral("MARIA")});
             c->setCurrentIndex(-1);
             c->setEditText(QString());
             return c;
         }, QStringLiteral("ADM"), texto, QStringLiteral("ADM")},
        {"editable combo with completer", [] {
             auto* c = new QComboBox;
             c->setEditable(true);
             c->addItems({QStringLiteral("ADM"), QStringLiteral("MARIA")});
             // "MA" is the start of "MARIA", so the completer has a match to offer, yet the
             // expected value stays "MA": Enter must not replace what was typed.
             c->setCompleter(new QCompleter(QStringList{QStringLiteral("ADM"), QStringLiteral("MARIA")}, c));
             c->setCurrentIndex(-1);
             return c;
         }, QStringLiteral("MA"), texto, QStringLiteral("MA")},
        {"line edit with completer", [] {
             auto* e = new QLineEdit;
             e->setCompleter(new QCompleter(QStringList{QStringLiteral("ADM"), QStringLiteral("MARIA")}, e));
             return e;
         }, QStringLiteral("MA"), texto, QStringLiteral("MA")},
        {"spin box", [] { return new QSpinBox; }, QStringLiteral("7"),
         [](QWidget* w) { return QString::number(qobject_cast<QSpinBox*>(w)->value()); }, QStringLiteral("7")},
        {"number box", [] { return new QDoubleSpinBox; }, QStringLiteral("3"),
         [](QWidget* w) { return QString::number(qobject_cast<QDoubleSpinBox*>(w)->value()); }, QStringLiteral("3")},
        {"date box", [] {
             // Nothing is typed here; Enter must leave the date alone. It is compared in ISO form,
             // apart from the display format.
             auto* d = new QDateEdit(QDate(2026, 3, 16));
             d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
             return d;
         }, QString(), [](QWidget* w) { return qobject_cast<QDateEdit*>(w)->date().toString(Qt::ISODate); },
         QStringLiteral("2026-03-16")},
    };
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (tecla == Qt::Key_Enter ? " (keypad)" : ""));
            QWidget tela;
            auto* v = new QVBoxLayout(&tela);
            QWidget* caixa = c.cria();
            auto* seguinte = new QLineEdit;
            v->addWidget(caixa);
            v->addWidget(seguinte);
            tela.show();
            QApplication::setActiveWindow(&tela);
            caixa->setFocus();
            processa();
            // With the whole content selected, the typed 7 replaces the 0 shown at the start
            // instead of joining it.
            if (auto* numero = qobject_cast<QAbstractSpinBox*>(caixa))
                numero->selectAll(); // as the focus coming by Tab leaves it
            if (!c.digitado.isEmpty())
                digita(caixa, c.digitado);
            // The key goes to whatever holds the focus now, as a real one would, since typing may
            // have moved it away from caixa.
            QWidget* foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            zv::teste::tecla(foco, tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            processa();
            // A completer's list that came up takes the Enter and closes; the next one moves on.
            if (QApplication::focusWidget() != seguinte && QApplication::focusWidget())
                zv::teste::tecla(QApplication::focusWidget(), tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            processa();
            EXPECT_EQ(QApplication::focusWidget(), seguinte);
            EXPECT_EQ(c.valor(caixa), c.esperado);
        }
    }

    // A grid cell being edited: Enter keeps what was typed and moves to the next cell.
    {
        QWidget tela;
        auto* v = new QVBoxLayout(&tela);
        auto* grade = new QTableWidget(2, 2);
        v->addWidget(grade);
        tela.show();
        QApplication::setActiveWindow(&tela);
        grade->setFocus();
        grade->setCurrentCell(0, 0);
        processa();
        // A new QTableWidget has no items, so item(0, 0) is null and editItem would have nothing
        // to edit; the item made here is owned by the table.
        grade->editItem(grade->item(0, 0) ? grade->item(0, 0) : (grade->setItem(0, 0, new QTableWidgetItem), grade->item(0, 0)));
        processa();
        QWidget* editor = QApplication::focusWidget();
        // Focus on something other than the grid shows that an editor opened; the digit would
        // otherwise go to the grid itself.
        ASSERT_NE(editor, grade);
        digita(editor, QStringLiteral("5"));
        zv::teste::tecla(QApplication::focusWidget(), Qt::Key_Return);
        processa();
        EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("5"));
        EXPECT_EQ(grade->currentColumn(), 1);
        EXPECT_EQ(grade->currentRow(), 0);
    }

    // A button outside a dialog: Enter presses it once and the focus moves on.
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* salvar = new QPushButton(QStringLiteral("&Salvar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
    v->addWidget(salvar);
    v->addWidget(cancelar);
    int salvos = 0, cancelados = 0;
    QObject::connect(salvar, &QPushButton::clicked, [&] { ++salvos; });
    QObject::connect(cancelar, &QPushButton::clicked, [&] { ++cancelados; });
    tela.show();
    QApplication::setActiveWindow(&tela);
    salvar->setFocus();
    processa();
    // One key must do exactly two things: press salvar and move to cancelar. cancelados staying 0
    // shows that the same key does not also press the button it lands on.
    zv::teste::tecla(salvar, Qt::Key_Return);
    processa();
    EXPECT_EQ(salvos, 1);
    EXPECT_EQ(cancelados, 0);
    EXPECT_EQ(QApplication::focusWidget(), cancelar);
    zv::teste::tecla(cancelar, Qt::Key_Enter, Qt::KeypadModifier);
    processa();
    EXPECT_EQ(salvos, 1);
    EXPECT_EQ(cancelados, 1);
}
