// A box typed in and not yet left: a step that leaves the focus where it is (a shortcut key, a
// click on a control that takes no focus) acts on what the box's exit settles, as leaving the box
// would; an exit that refuses stops the step.
#include "TesteBanco.h"
#include "Tela.h"
#include "platform/ui/EdicaoCaixa.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QAction>
#include <QDialog>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

using namespace zv::teste;

namespace {

// A code box whose exit looks its name up ("1" UM, "2" DOIS, anything else refused with a
// message), a button that takes no focus and a shortcut key; both record the code and name they
// read, as a print or a save reads them.
class TelaComCodigo : public QWidget {
public:
    QLineEdit* codigo = new QLineEdit(this);
    QLabel* nome = new QLabel(this);
    QLineEdit* outra = new QLineEdit(this);
    QPushButton* semFoco = new QPushButton(QStringLiteral("Imprimir"), this);
    QPushButton* comFoco = new QPushButton(QStringLiteral("Gravar"), this);
    QStringList vistos; // "code name" seen by each step
    int saidas = 0;

    TelaComCodigo()
    {
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{codigo, nome, outra, semFoco, comFoco})
            v->addWidget(w);
        codigo->setText(QStringLiteral("1"));
        nome->setText(QStringLiteral("UM"));
        semFoco->setFocusPolicy(Qt::NoFocus);
        connect(semFoco, &QPushButton::clicked, this, [this] { registra(); });
        connect(comFoco, &QPushButton::clicked, this, [this] { registra(); });
        auto* atalho = new QAction(this);
        atalho->setShortcut(QKeySequence(Qt::Key_F5));
        connect(atalho, &QAction::triggered, this, [this] { registra(); });
        addAction(atalho);
        // The box's own search key is no step of the screen.
        auto* busca = new QAction(codigo);
        busca->setShortcut(QKeySequence(Qt::Key_F3));
        busca->setShortcutContext(Qt::WidgetShortcut);
        connect(busca, &QAction::triggered, this, [this] { vistos << QStringLiteral("busca ") + codigo->text(); });
        codigo->addAction(busca);
        zv::aoSairDoCampo(codigo, [this] {
            ++saidas;
            const QString c = codigo->text().trimmed();
            if (c == QLatin1String("1") || c == QLatin1String("2")) {
                nome->setText(c == QLatin1String("1") ? QStringLiteral("UM") : QStringLiteral("DOIS"));
                return;
            }
            nome->clear();
            zv::mensagens().avisa(QStringLiteral("Código não encontrado!"));
        });
    }
    void registra() { vistos << codigo->text() + QLatin1Char(' ') + nome->text(); }
};

} // namespace

class EdicaoCaixa : public TesteTela {};

TEST_F(EdicaoCaixa, OPassoVeOQueASaidaDaCaixaAssentou)
{
    struct Caso {
        const char* nome;
        std::function<void(TelaComCodigo&)> passo;
    };
    const Caso passos[] = {
        {"tecla de atalho", [](TelaComCodigo&) { tecla(QApplication::focusWidget(), Qt::Key_F5); }},
        {"botão sem foco", [](TelaComCodigo& t) { clicaComMouse(t.semFoco); }},
    };
    const struct {
        const char* digitado;
        QStringList vistos; // what the step saw; nothing: the step did not run
        const char* mensagem;
    } digitacoes[] = {
        {"2", {QStringLiteral("2 DOIS")}, ""},
        {"9", {}, "Código não encontrado!"},
    };
    for (const Caso& p : passos)
        for (const auto& d : digitacoes) {
            SCOPED_TRACE(std::string(p.nome) + " após " + d.digitado);
            mensagens().limpa();
            TelaComCodigo t;
            t.show();
            QApplication::setActiveWindow(&t);
            t.codigo->setFocus();
            t.codigo->selectAll();
            digita(t.codigo, QString::fromLatin1(d.digitado));
            EXPECT_EQ(zv::caixaEmDigitacao(), t.codigo);
            p.passo(t);
            EXPECT_EQ(t.vistos, d.vistos);
            EXPECT_EQ(t.saidas, 1) << "the box's exit runs once";
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(d.mensagem));
            EXPECT_EQ(QApplication::focusWidget(), t.codigo) << "the focus stays in the box";
            const bool recusada = d.vistos.isEmpty();
            // Settled; a refused text stays unsettled while the box holds it.
            EXPECT_EQ(zv::caixaEmDigitacao(), recusada ? t.codigo : nullptr);
            // The same step again: a settled box runs nothing more; a box still holding the text its
            // exit refused is settled again, refused again, and the step still does not run.
            p.passo(t);
            EXPECT_EQ(t.saidas, recusada ? 2 : 1);
            EXPECT_EQ(t.vistos.size(), recusada ? 0 : d.vistos.size() + 1);
            // Leaving the box is its exit as always.
            clicaComMouse(t.outra);
            EXPECT_EQ(t.saidas, recusada ? 3 : 2);
        }
}

// A box whose exit refused its text and kept the focus (left by Tab, or settled for a step) stays
// refused: a shortcut key, a click on a control that takes no focus, again and again, each settles
// it once more and none runs while the text is the refused one; a new text is settled as usual.
TEST_F(EdicaoCaixa, TextoRecusadoSegueRecusadoAteSerMudado)
{
    const struct {
        const char* nome;
        std::function<void(TelaComCodigo&)> antes; // how the first refusal comes
    } inicios[] = {
        {"Tab", [](TelaComCodigo& t) { tecla(t.codigo, Qt::Key_Tab); }},
        {"F5", [](TelaComCodigo&) { tecla(QApplication::focusWidget(), Qt::Key_F5); }},
    };
    for (const auto& i : inicios) {
        SCOPED_TRACE(i.nome);
        mensagens().limpa();
        TelaComCodigo t;
        // The exit that refuses keeps the focus in the box, as the number and code boxes do.
        zv::aoSairDoCampo(t.codigo, [&t] {
            const QString c = t.codigo->text().trimmed();
            if (c == QLatin1String("1") || c == QLatin1String("2"))
                return;
            t.codigo->setFocus(Qt::OtherFocusReason);
        });
        t.show();
        QApplication::setActiveWindow(&t);
        t.codigo->setFocus();
        t.codigo->selectAll();
        digita(t.codigo, QStringLiteral("9"));
        i.antes(t);
        processa();
        ASSERT_EQ(QApplication::focusWidget(), t.codigo);
        const int saidas = t.saidas;
        for (int vez = 1; vez <= 3; ++vez) {
            tecla(QApplication::focusWidget(), Qt::Key_F5);
            clicaComMouse(t.semFoco);
        }
        EXPECT_TRUE(t.vistos.isEmpty()) << t.vistos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t.saidas, saidas + 6) << "every step settles the refused box again";
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código não encontrado!"));
        // Typed right, the box is settled and the step runs.
        t.codigo->selectAll();
        digita(t.codigo, QStringLiteral("2"));
        tecla(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(t.vistos, QStringList{QStringLiteral("2 DOIS")});
    }
}

// A box not typed in (filled by its screen), or typed back to what it held, is not settled again;
// a key of the box's own reaches it with the text as typed.
TEST_F(EdicaoCaixa, SemDigitacaoOuTeclaDaCaixaNaoAssenta)
{
    TelaComCodigo t;
    t.show();
    QApplication::setActiveWindow(&t);
    t.codigo->setFocus();
    t.codigo->setText(QStringLiteral("2"));
    EXPECT_EQ(zv::caixaEmDigitacao(), nullptr);
    tecla(t.codigo, Qt::Key_F5);
    EXPECT_EQ(t.saidas, 0);
    EXPECT_EQ(t.vistos, QStringList{QStringLiteral("2 UM")});

    t.vistos.clear();
    t.codigo->selectAll();
    digita(t.codigo, QStringLiteral("9"));
    tecla(t.codigo, Qt::Key_F3);
    EXPECT_EQ(t.saidas, 0);
    EXPECT_EQ(t.vistos, QStringList{QStringLiteral("busca 9")});
    tecla(t.codigo, Qt::Key_Backspace);
    digita(t.codigo, QStringLiteral("1"));
    EXPECT_EQ(zv::caixaEmDigitacao(), nullptr) << "typed back to what it held";
    EXPECT_TRUE(zv::assentaCaixa());
    EXPECT_EQ(t.saidas, 0);
}

// A click on a button that takes the focus leaves the box by itself: the click acts on what the exit
// settled, and not at all when the exit refused (the message shown, the button not pressed).
TEST_F(EdicaoCaixa, CliqueQueTomaOFocoSoAgeSeASaidaAceitou)
{
    for (const auto& [digitado, vistos] : {std::pair{"2", QStringList{QStringLiteral("2 DOIS")}}, std::pair{"9", QStringList{}}}) {
        SCOPED_TRACE(digitado);
        mensagens().limpa();
        TelaComCodigo t;
        t.show();
        QApplication::setActiveWindow(&t);
        t.codigo->setFocus();
        t.codigo->selectAll();
        digita(t.codigo, QString::fromLatin1(digitado));
        clicaComMouse(t.comFoco);
        EXPECT_EQ(t.saidas, 1);
        EXPECT_EQ(t.vistos, vistos);
        // The next click is the user's own, once he has read the message.
        clicaComMouse(t.comFoco);
        EXPECT_EQ(t.vistos.size(), vistos.size() + 1);
        EXPECT_EQ(t.saidas, 1);
    }
}

// In a dialog Enter presses its default button: a step like any other. The box's exit runs first
// and, when it refused, the button is not pressed and the focus stays in the box (the Tab that
// follows Enter included); either Enter key.
TEST_F(EdicaoCaixa, EnterNoDialogoSoPressionaOPadraoSeASaidaAceitou)
{
    zv::FiltroTeclado::instala();
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    const struct {
        const char* tecla;
        int codigo;
        Qt::KeyboardModifiers mod;
    } teclas[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"Enter do teclado numérico", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& k : teclas)
        for (const auto& [digitado, vistos] : {std::pair{"9", QStringList{}}, std::pair{"2", QStringList{QStringLiteral("2 DOIS")}}}) {
            SCOPED_TRACE(std::string(k.tecla) + " após " + digitado);
            mensagens().limpa();
            QDialog d;
            auto* t = new TelaComCodigo;
            auto* v = new QVBoxLayout(&d);
            v->addWidget(t);
            t->comFoco->setDefault(true);
            d.show();
            QApplication::setActiveWindow(&d);
            t->codigo->setFocus();
            t->codigo->selectAll();
            digita(t->codigo, QString::fromLatin1(digitado));
            tecla(t->codigo, k.codigo, k.mod, QStringLiteral("\r"));
            processa();
            EXPECT_EQ(t->vistos, vistos);
            EXPECT_EQ(t->saidas, vistos.isEmpty() ? 1 : 2) << "the exit, and on Tab after the step";
            EXPECT_EQ(mensagens().textos(), vistos.isEmpty() ? QStringList{QStringLiteral("Código não encontrado!")} : QStringList{});
            if (vistos.isEmpty()) {
                EXPECT_EQ(QApplication::focusWidget(), t->codigo);
            }
        }
}

// An exit that throws (a screen's own exit reading a refused value) reaches the error handler as a
// slot's would; the focus moves on and the program goes on.
TEST_F(EdicaoCaixa, SaidaQueLancaErroVaiAoTratador)
{
    QStringList tratados;
    zv::defineTratadorErros([&](QObject*, const std::exception& e) { tratados << QString::fromUtf8(e.what()); });
    {
        QWidget t;
        auto* v = new QVBoxLayout(&t);
        auto* caixa = new QLineEdit(&t);
        auto* outra = new QLineEdit(&t);
        v->addWidget(caixa);
        v->addWidget(outra);
        zv::aoSairDoCampo(caixa, [] { throw std::runtime_error("valor recusado"); });
        t.show();
        QApplication::setActiveWindow(&t);
        caixa->setFocus();
        outra->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(tratados, QStringList{QStringLiteral("valor recusado")});
    }
    zv::defineTratadorErros({});
}
