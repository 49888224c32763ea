/*
 * Exercises the key filters of numeric and text fields and the check of required fields. The
 * filters are first called as plain functions on single characters, on the clipboard and on text,
 * then attached to a real QLineEdit and driven by typing, pasting, the context menu and input
 * method events. The last part builds a panel of marked controls and follows the check from one
 * empty control to the next. The beep callback, the clipboard, the message recorder and the
 * keyboard filter are shared by the whole process, so a test that replaces the beep or the
 * recorder puts the previous one back.
 */
#include "frame/util/FiltrosTecla.h"
#include "platform/core/NumeroDigitado.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TextoTeste.h"
#include "platform/core/Currency.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace zv::teste;

namespace {

// Counts the beeps of refused keys while alive.
class ContaBipes {
public:
    // trocaBipe installs the counting callback and hands back the one in force, which the
    // destructor reinstalls. The callback holds `this`, so the object must stay where it was
    // built, and nested counters must end in reverse order, as scopes make them do.
    ContaBipes() { m_anterior = FiltrosTecla::trocaBipe([this] { ++bipes; }); }
    ~ContaBipes() { FiltrosTecla::trocaBipe(m_anterior); }
    int bipes = 0;

private:
    std::function<void()> m_anterior;
};

struct CasoTecla {
    // The character before the filter; `resultado` is what the same QChar must hold afterwards,
    // since filters rewrite it in place.
    char16_t tecla;
    char16_t resultado; // 0: dropped
    bool bipe;
};

// Runs one filter over a table of keys. Each case gets a new ContaBipes, so the count is 0 or 1
// for that key alone and a beep cannot spill into the next case.
void confereFiltro(void (*filtro)(QChar&), std::initializer_list<CasoTecla> casos)
{
    for (const CasoTecla& c : casos) {
        ContaBipes bipes;
        QChar t(c.tecla);
        filtro(t);
        EXPECT_EQ(t.unicode(), c.resultado) << "tecla " << int(c.tecla);
        EXPECT_EQ(bipes.bipes, c.bipe ? 1 : 0) << "tecla " << int(c.tecla);
    }
}

// Replaces the application's clipboard, which keeps the text after the test; a test that pastes
// must therefore set it first.
void colocaNaAreaDeTransferencia(const QString& texto) { QGuiApplication::clipboard()->setText(texto); }

} // namespace

TEST(FiltrosTecla, FiltrosDeUmCaractere)
{
    // Backspace arrives as character 8 and Ctrl+V as 22. This filter sees the key without the
    // field's text, so it can turn a point into a comma but cannot tell a second comma or a
    // misplaced minus; ValorKeyPress can.
    confereFiltro(SoNumeroKeyPress, {
        {u'.', u',', false}, {u',', u',', false}, {u'*', u'*', false}, {u'-', u'-', false},
        {u'0', u'0', false}, {u'9', u'9', false}, {8, 8, false},
        {u'a', 0, true}, {u' ', 0, true}, {u'+', 0, true}, {22, 0, true},
    });
    confereFiltro(SoDigitoKeyPress, {
        {u'0', u'0', false}, {u'7', u'7', false}, {8, 8, false},
        {u',', 0, true}, {u'.', 0, true}, {u'-', 0, true}, {u'x', 0, true}, {22, 0, true},
    });
    // Here the refused digits vanish without a beep, unlike the refusals of the other filters in
    // this test.
    confereFiltro(SemDigitoKeyPress, {
        {u'a', u'a', false}, {u'.', u'.', false}, {u' ', u' ', false}, {8, 8, false}, {22, 22, false},
        {u'0', 0, false}, {u'5', 0, false}, {u'9', 0, false},
    });
    confereFiltro(BloqueiaBarraKeyPress, {
        {u'a', u'a', false}, {u'/', u'/', false}, {u'\\', u'\\', false}, {u'|', 0, true},
    });
}

TEST(FiltrosTecla, ValorOlhaOTextoDoCampo)
{
    struct Caso {
        const char* texto;
        char16_t tecla;
        char16_t resultado;
        bool bipe;
    };
    // There are two kinds of refusal. A character that may belong to a value but not at this
    // place, such as a second comma or a minus when the field already has text, is dropped
    // silently; one that never fits, such as a letter, a blank or `*`, also beeps. The point is
    // judged as the comma it would become: after "12" it gives `,`, after "12,5" it gives nothing.
    const Caso casos[] = {
        {"12,5", u',', 0, false}, {"12,5", u'.', 0, false}, {"12", u'.', u',', false},
        {"12", u',', u',', false}, {"", u'-', u'-', false}, {"5", u'-', 0, false},
        {"", u'.', u',', false},  {"12,5", u'3', u'3', false}, {"12,5", 8, 8, false},
        {"", u'a', 0, true},      {"12", u'*', 0, true},       {"12", u' ', 0, true},
    };
    for (const Caso& c : casos) {
        ContaBipes bipes;
        QChar t(c.tecla);
        ValorKeyPress(t, u(c.texto));
        EXPECT_EQ(t.unicode(), c.resultado) << c.texto << " + " << int(c.tecla);
        EXPECT_EQ(bipes.bipes, c.bipe ? 1 : 0) << c.texto << " + " << int(c.tecla);
    }
}

TEST(FiltrosTecla, ValorFiltraOTextoColado)
{
    // On character 22 the filter rewrites the clipboard itself and lets the key through, so the
    // paste that follows inserts the filtered text. In "R$ -1.234,56" the minus is not the first
    // character and is lost along with the thousands point, leaving "1234,56"; in "-12,3,4" the
    // leading minus stays and only the second comma goes.
    const struct {
        const char* colado;
        const char* fica;
    } casos[] = {
        {"R$ -1.234,56", "1234,56"},
        {"-12,3,4", "-12,34"},
        {"1.000", "1000"},
        {"abc", ""},
    };
    for (const auto& c : casos) {
        colocaNaAreaDeTransferencia(u(c.colado));
        QChar t(22);
        ValorKeyPress(t, QString());
        EXPECT_EQ(t.unicode(), 22);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u(c.fica)) << c.colado;
    }
    // Nothing to paste: the key goes on untouched.
    QGuiApplication::clipboard()->clear();
    QChar t(22);
    ValorKeyPress(t, u("12"));
    EXPECT_EQ(t.unicode(), 22);
}

TEST(FiltrosTecla, SeparadoresAntesDeUmaVirgulaDigitadaViramMilhar)
{
    // The text as it stands just before another comma is typed. Commas become points only if the
    // first group has one to three digits and every later group exactly three: "1,234" gives
    // "1.234", which leaves room for the new comma, while "12,5" keeps its comma and so the new
    // one is refused.
    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {
        {"1,234", "1.234"},          // "1.234" typed: its point became a comma
        {"-1,234", "-1.234"},
        {"1.234,567", "1.234.567"},  // a second group
        {"1,234,567", "1.234.567"},
        {"12,5", "12,5"},            // a decimal comma stays: the next comma is refused
        {"1,2345", "1,2345"},
        {"1234,567", "1234,567"},    // more than three digits before the first separator
        {"1234", "1234"},
        {"1.234", "1.234"},          // no comma: nothing to turn
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MilharDigitado(u(c.antes)), u(c.depois)) << c.antes;
}

// A window with the field under test and a second one for the focus to go to. Both edits are
// children of `tela`, which deletes them.
class CampoFiltrado : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        auto* v = new QVBoxLayout(&tela);
        campo = new QLineEdit(&tela);
        campo->setObjectName(QStringLiteral("edtValor"));
        v->addWidget(campo);
        proximo = new QLineEdit(&tela);
        proximo->setObjectName(QStringLiteral("edtProximo"));
        v->addWidget(proximo);
        tela.show();
        // Focus is only given within the active window, and the tests below compare
        // QApplication::focusWidget().
        QApplication::setActiveWindow(&tela);
        processa();
    }
    void colaComTeclado() { tecla(campo, Qt::Key_V, Qt::ControlModifier); }

    QWidget tela;
    QLineEdit* campo = nullptr;
    QLineEdit* proximo = nullptr;
};

TEST_F(CampoFiltrado, ValorAoDigitar)
{
    AplicaFiltro(campo, Filtro::Valor);
    // This counter lives through the whole test, so the expected counts add up instead of starting
    // again at each step.
    ContaBipes bipes;
    digita(campo, u("-12.5"));
    EXPECT_EQ(campo->text(), u("-12,5"));
    digita(campo, u(".,-"));            // second comma and a late minus: silently dropped
    EXPECT_EQ(campo->text(), u("-12,5"));
    EXPECT_EQ(bipes.bipes, 0);
    // Four characters are refused here: the `a`, the blank, the `R` and the `$`.
    digita(campo, u("a R$"));           // letters, blanks and signs: dropped with a beep each
    EXPECT_EQ(campo->text(), u("-12,5"));
    EXPECT_EQ(bipes.bipes, 4);
    // Two Backspaces take away the 5 and then the comma; with no comma left, the point typed next
    // is accepted again as one.
    tecla(campo, Qt::Key_Backspace);
    tecla(campo, Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), u("-12"));
    digita(campo, u(".75"));
    EXPECT_EQ(campo->text(), u("-12,75"));
    // Keys that type nothing still work: Home, then Delete.
    tecla(campo, Qt::Key_Home);
    // The cursor is at the start, so Delete removes the minus and "-12,75" becomes "12,75".
    tecla(campo, Qt::Key_Delete);
    EXPECT_EQ(campo->text(), u("12,75"));
}

TEST_F(CampoFiltrado, ValorAoColar)
{
    AplicaFiltro(campo, Filtro::Valor);
    colocaNaAreaDeTransferencia(u("R$ -1.234,56"));
    colaComTeclado();
    EXPECT_EQ(campo->text(), u("1234,56"));

    campo->clear();
    colocaNaAreaDeTransferencia(u("-12,3,4"));
    // Shift+Insert is the other paste key and has to pass through the same filter as Ctrl+V.
    tecla(campo, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(campo->text(), u("-12,34"));
}

TEST_F(CampoFiltrado, ValorComPontoDeMilharDigitadoEColado)
{
    struct Caso {
        Filtro filtro;
        const char* digitado;
        const char* fica;
    };
    // Typing "1.234,56" goes through "1,234", because the first point becomes a comma; the comma
    // typed next turns that one back into a point, giving "1.234," and at last "1.234,56". In
    // "7.25" no second separator follows, so the comma stays as the decimal one.
    const Caso digitados[] = {
        {Filtro::SoNumero, "1.234,56", "1.234,56"}, {Filtro::Valor, "1.234,56", "1.234,56"},
        {Filtro::SoNumero, "1.234.567,8", "1.234.567,8"}, {Filtro::Valor, "1.234.567,8", "1.234.567,8"},
        {Filtro::SoNumero, "7.25", "7,25"}, {Filtro::Valor, "19.9", "19,9"},
        // Thousands points and no decimals: every point after a group of three stays a point
        // (never "12.345,678", a thousandth of the figure).
        {Filtro::SoNumero, "12.345.678", "12.345.678"}, {Filtro::Valor, "12.345.678", "12.345.678"},
        {Filtro::SoNumero, "1.234.567.890", "1.234.567.890"}, {Filtro::Valor, "1.234.567.890,12", "1.234.567.890,12"},
    };
    for (const Caso& c : digitados) {
        campo->clear();
        AplicaFiltro(campo, c.filtro);
        digita(campo, u(c.digitado));
        EXPECT_EQ(campo->text(), u(c.fica)) << c.digitado;
        EXPECT_EQ(zv::numeroDigitado(campo->text(), {}), zv::numeroDigitado(u(c.fica), {})) << c.digitado;
    }
    campo->clear();
    AplicaFiltro(campo, Filtro::SoNumero);
    digita(campo, u("12.345.678"));
    EXPECT_DOUBLE_EQ(zv::numeroDigitado(campo->text(), {}), 12345678.0);
    EXPECT_DOUBLE_EQ(*zv::leNumeroTexto(u("1.234,56")), 1234.56);

    // Pasted text is seen whole, so thousands points are removed rather than kept: "1.234,56"
    // gives "1234,56" and "1.000" gives "1000". A lone point not followed by three digits is taken
    // as the decimal one: "12.50" gives "12,50". In this table `digitado` holds the clipboard's
    // text.
    const Caso colados[] = {
        {Filtro::SoNumero, "1.234,56", "1234,56"}, {Filtro::Valor, "R$ 1.234,56", "1234,56"},
        {Filtro::SoNumero, "12.50", "12,50"},      {Filtro::Valor, "12.50", "12,50"},
        {Filtro::Valor, "1.000", "1000"},
    };
    for (const Caso& c : colados) {
        campo->clear();
        AplicaFiltro(campo, c.filtro);
        colocaNaAreaDeTransferencia(u(c.digitado));
        colaComTeclado();
        EXPECT_EQ(campo->text(), u(c.fica)) << c.digitado;
    }
}

TEST_F(CampoFiltrado, ValorQueNaoEhNumeroEhRecusadoSemVirarZero)
{
    AplicaFiltro(campo, Filtro::SoNumero);
    // A field counts as a value field through the filter attached to it; `proximo` has none.
    EXPECT_TRUE(CampoDeValor(campo));
    EXPECT_FALSE(CampoDeValor(proximo));
    const struct {
        const char* texto;
        bool aceito;
    } casos[] = {{"", true}, {"1.234,56", true}, {"0,5", true}, {"1,234,56", false}, {"12a", false}};
    for (const auto& c : casos) {
        mensagens().limpa();
        // setText sends no key events, so it gets past the key filter and can leave a text such as
        // "12a" in the field for the check to judge.
        campo->setText(u(c.texto));
        // The focus is moved away first, so that finding it on `campo` after a refusal shows that
        // the check brought it back.
        proximo->setFocus();
        EXPECT_EQ(ConfereValorCampo(campo), c.aceito) << c.texto;
        // The text stays as it was typed, accepted or refused, so the user can correct it.
        EXPECT_EQ(campo->text(), u(c.texto));
        if (c.aceito) {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << c.texto;
        } else {
            EXPECT_EQ(mensagens().ultimo(), u("\"%1\" não é um valor válido. Digite o valor com vírgula nos centavos, "
                                              "por exemplo 1.234,56.").arg(u(c.texto)));
            EXPECT_EQ(QApplication::focusWidget(), campo);
        }
    }
}

TEST_F(CampoFiltrado, ColarPeloMenuPassaPeloFiltro)
{
    AplicaFiltro(campo, Filtro::Valor);
    colocaNaAreaDeTransferencia(u("R$ 9.876,5x"));
    // Sent straight to the edit, this event makes it open its own context menu, which is then
    // looked for among the visible top-level widgets.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), campo->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(campo, &e);
    processa();
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* colar = nullptr;
    // Only the start of the label is compared because Qt may append the shortcut to it; taking the
    // label from QLineEdit::tr keeps the match under a translation.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            colar = a;
    ASSERT_NE(colar, nullptr);
    colar->trigger();
    menu->close();
    processa();
    EXPECT_EQ(campo->text(), u("9876,5"));
}

TEST_F(CampoFiltrado, OutrosFiltros)
{
    ContaBipes bipes;
    AplicaFiltro(campo, Filtro::SoNumero);
    // SoNumero judges characters and not their place, so `*` and a minus in the middle stay; only
    // the `a` is refused.
    digita(campo, u("1.5*a-2"));
    EXPECT_EQ(campo->text(), u("1,5*-2"));
    EXPECT_EQ(bipes.bipes, 1);

    // Attaching again replaces the filter.
    campo->clear();
    bipes.bipes = 0;
    AplicaFiltro(campo, Filtro::SoDigito);
    digita(campo, u("12a3.4"));
    EXPECT_EQ(campo->text(), u("1234"));
    EXPECT_EQ(bipes.bipes, 2);
    colocaNaAreaDeTransferencia(u("99"));
    colaComTeclado();                    // a paste is a refused key here
    EXPECT_EQ(campo->text(), u("1234"));
    EXPECT_EQ(bipes.bipes, 3);
    // The cursor moves in front of the 4, so the 0 typed next lands between 3 and 4.
    tecla(campo, Qt::Key_Left);
    digita(campo, u("0"));
    EXPECT_EQ(campo->text(), u("12304"));  // arrow keys are not filtered
    // Enter is not a refused key: it still moves on to the next field.
    zv::FiltroTeclado::instala();
    // Enter carries the text "\r", which is no digit, yet it must neither beep nor be swallowed:
    // the count stays at 3 and the focus moves on.
    tecla(campo, Qt::Key_Return, Qt::NoModifier, u("\r"));
    processa();
    EXPECT_EQ(QApplication::focusWidget(), proximo);
    EXPECT_EQ(bipes.bipes, 3);

    campo->clear();
    bipes.bipes = 0;
    AplicaFiltro(campo, Filtro::SemDigito);
    digita(campo, u("ab1c2 d"));
    EXPECT_EQ(campo->text(), u("abc d"));
    EXPECT_EQ(bipes.bipes, 0);

    campo->clear();
    AplicaFiltro(campo, Filtro::BloqueiaBarra);
    // Only the bar is dropped; the blanks on both sides of it stay, hence the two blanks in the
    // result.
    digita(campo, u("L01 | 3"));
    EXPECT_EQ(campo->text(), u("L01  3"));
    EXPECT_EQ(bipes.bipes, 1);

    // Composed text (dead keys, input methods) goes through the filter too.
    campo->clear();
    AplicaFiltro(campo, Filtro::SoDigito);
    // An input method delivers its text as one commit string and not as key presses, so the filter
    // has to go through it character by character: "1á2" leaves "12".
    QInputMethodEvent composto;
    composto.setCommitString(u("1á2"));
    QApplication::sendEvent(campo, &composto);
    EXPECT_EQ(campo->text(), u("12"));
}

namespace {
// Notes whether Enter was still turned into Tab when the warning showed.
class MensagensVeemModo : public GravadorMensagens {
public:
    // The mode is read before the message is passed on to the recorder, that is, while
    // CamposObrigatorios is still waiting for the warning to return.
    void mostra(Tipo tipo, const QString& texto, const QString& titulo = {}) override
    {
        modoNaMensagem = zv::FiltroTeclado::instancia().modo();
        GravadorMensagens::mostra(tipo, texto, titulo);
    }
    // Starts as Completo, so the SemEnter expected by the test can only come from a call to
    // `mostra`.
    zv::FiltroTeclado::Modo modoNaMensagem = zv::FiltroTeclado::Modo::Completo;
};
} // namespace

// A panel with one control of each kind the check knows, in a fixed order. The edit in the group
// box is marked and never filled, and `livre` is not marked; both are there to show what the check
// leaves out.
class Obrigatorios : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        auto* v = new QVBoxLayout(&painel);
        auto cria = [&](auto* w, const char* nome) {
            w->setObjectName(QString::fromLatin1(nome));
            // The controls are created without a parent; addWidget gives them to `painel`. The
            // order of the `cria` calls is therefore the order of the children, in which the check
            // reports the empty ones.
            v->addWidget(w);
            return w;
        };
        nome = cria(new QLineEdit, "edtNome");
        data = cria(new QLineEdit, "edtData");
        // With a mask the edit's text holds the separators even when nothing was typed, so a plain
        // test for an empty text would take it as filled.
        data->setInputMask(QStringLiteral("99/99/9999"));
        obs = cria(new QPlainTextEdit, "memObs");
        tipo = cria(new QComboBox, "cbTipo");
        // A combo that is not editable chooses its first entry when filled, so the blank one comes
        // first to make it start as not filled in.
        tipo->addItems({QString(), u("Cliente"), u("Fornecedor")});
        lista = cria(new QListWidget, "lstOpcoes");
        // Unlike the combo, the list starts with no row selected, and that is what makes it count
        // as empty.
        lista->addItems({QString(), u("A")});
        grupo = cria(new QGroupBox, "gbEndereco");
        auto* g = new QVBoxLayout(grupo);
        dentro = new QLineEdit;
        dentro->setObjectName(QStringLiteral("edtRua"));
        g->addWidget(dentro);
        livre = cria(new QLineEdit, "edtApelido");
        for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(data), static_cast<QWidget*>(obs),
                           static_cast<QWidget*>(tipo), static_cast<QWidget*>(lista), static_cast<QWidget*>(dentro)})
            MarcaObrigatorio(w);
        painel.show();
        QApplication::setActiveWindow(&painel);
        processa();
    }

    // Fills every required control of the panel itself.
    void preencheTudo()
    {
        // The date is typed as digits only and the mask supplies the bars: "01022023" shows as
        // "01/02/2023".
        nome->setText(u("Maria"));
        digita(data, u("01022023"));
        obs->setPlainText(u("x"));
        tipo->setCurrentIndex(1);
        lista->setCurrentRow(1);
    }

    // The check fails on `esperado`, which gets the focus.
    void falhaEm(QWidget* esperado)
    {
        // Older messages are cleared so that the comparison proves a single warning per check,
        // however many controls are empty.
        mensagens().limpa();
        EXPECT_FALSE(CamposObrigatorios(&painel));
        EXPECT_EQ(mensagens().textos(), QStringList{u("Você não preencheu os campos obrigatórios!")});
        processa();
        EXPECT_EQ(QApplication::focusWidget(), esperado) << esperado->objectName().toStdString();
    }

    QWidget painel;
    // Assigned in SetUp and deleted by the widgets that hold them, not by the fixture.
    QLineEdit *nome, *data, *dentro, *livre;
    QPlainTextEdit* obs;
    QComboBox* tipo;
    QListWidget* lista;
    QGroupBox* grupo;
};

TEST_F(Obrigatorios, AcusaOPrimeiroVazioNaOrdemDosFilhos)
{
    // Each step fills the control just reported and expects the next in child order, so moving a
    // `cria` call in SetUp also means changing this sequence.
    falhaEm(nome);
    nome->setText(u("Maria"));
    falhaEm(data);                 // the date edit shows only its mask
    digita(data, u("0102"));       // partly filled: no longer the empty mask
    falhaEm(obs);
    obs->setPlainText(u("obs"));
    falhaEm(tipo);
    tipo->setCurrentIndex(2);
    falhaEm(lista);
    lista->setCurrentRow(0);       // a blank item, but selected
    mensagens().limpa();
    // The edit inside the group box and the edit that is not required are not examined.
    EXPECT_TRUE(CamposObrigatorios(&painel));
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

TEST_F(Obrigatorios, DataCompletaPassaEMarcaPodeSerRetirada)
{
    preencheTudo();
    EXPECT_EQ(data->text(), u("01/02/2023"));
    EXPECT_TRUE(CamposObrigatorios(&painel));
    nome->clear();
    // `nome` is empty again, so the check passes only because its mark was removed.
    MarcaObrigatorio(nome, false);
    EXPECT_TRUE(CamposObrigatorios(&painel));
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

TEST_F(Obrigatorios, EnterNaoViraTabDuranteOAviso)
{
    auto* gravador = new MensagensVeemModo;
    // Ownership goes to Mensagens, and the raw pointer is kept only to read the mode noted; the
    // previous recorder is held in `anterior` until it is put back.
    auto anterior = zv::Mensagens::troca(std::unique_ptr<zv::Mensagens>(gravador));
    zv::FiltroTeclado::instala();
    EXPECT_FALSE(CamposObrigatorios(&painel));
    EXPECT_EQ(gravador->modoNaMensagem, zv::FiltroTeclado::Modo::SemEnter);
    // The change of mode lasts only as long as the check; left in SemEnter, Enter would no longer
    // move between fields.
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
    // The recorder of this test is given up here, so `gravador` must not be read after this line.
    zv::Mensagens::troca(std::move(anterior));

    // Afterwards Enter moves on again.
    preencheTudo();
    nome->setFocus();
    processa();
    tecla(nome, Qt::Key_Return);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), data);
}
