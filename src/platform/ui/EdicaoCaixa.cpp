#include "platform/ui/EdicaoCaixa.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/TelaDoWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QScopedValueRollback>
#include <QShortcutEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace zv {

namespace {

// The box a focused widget types into: a line edit, or the editable list or number box whose
// editor it is; none for a read-only box, a cell editor (the grids commit theirs) or anything else.
QWidget* caixaDe(QWidget* w)
{
    if (!w)
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (auto* lista = qobject_cast<QComboBox*>(e->parentWidget()))
            w = lista;
        else if (auto* numero = qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            w = numero;
    }
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->isReadOnly() ? nullptr : e;
    if (auto* lista = qobject_cast<QComboBox*>(w))
        return lista->isEditable() ? lista : nullptr;
    if (auto* numero = qobject_cast<QAbstractSpinBox*>(w))
        return numero->isReadOnly() ? nullptr : numero;
    return nullptr;
}

QString textoDe(const QWidget* caixa)
{
    if (auto* e = qobject_cast<const QLineEdit*>(caixa))
        return e->text();
    if (auto* lista = qobject_cast<const QComboBox*>(caixa))
        return lista->currentText();
    if (auto* numero = qobject_cast<const QAbstractSpinBox*>(caixa))
        return numero->text();
    return {};
}

// Keys that never edit a box: moving on or away, a shortcut's function key, a modifier alone.
bool teclaDeDigitacao(const QKeyEvent* k)
{
    const int t = k->key();
    if (t == Qt::Key_Tab || t == Qt::Key_Backtab || t == Qt::Key_Escape || (t >= Qt::Key_F1 && t <= Qt::Key_F35))
        return false;
    return t != Qt::Key_Shift && t != Qt::Key_Control && t != Qt::Key_Alt && t != Qt::Key_Meta && t != Qt::Key_AltGr;
}

// Focus moves that do not leave a box: a window coming over it (a message, a dialog), a pop-up or
// the menu bar taking the keys for a while.
bool passageira(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

// While alive, counts the messages and questions shown through the message service (which keeps
// answering as before).
class MensagensContadas : public Mensagens {
public:
    std::unique_ptr<Mensagens> real;
    int vistas = 0;

    void mostra(Tipo tipo, const QString& texto, const QString& titulo) override
    {
        ++vistas;
        real->mostra(tipo, texto, titulo);
    }
    bool pergunta(const QString& texto, const QString& titulo) override
    {
        ++vistas;
        return real->pergunta(texto, titulo);
    }
    bool perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo) override
    {
        ++vistas;
        return real->perguntaPadrao(texto, padrao, titulo);
    }
    Botao perguntaCancela(const QString& texto, Botao padrao, const QString& titulo) override
    {
        ++vistas;
        return real->perguntaCancela(texto, padrao, titulo);
    }
    bool erroRepetir(const QString& texto) override
    {
        ++vistas;
        return real->erroRepetir(texto);
    }
    bool escolhe(const QString& texto, const QString& primeira, const QString& segunda, const QString& titulo) override
    {
        ++vistas;
        return real->escolhe(texto, primeira, segunda, titulo);
    }
    Botao escolheCancela(const QString& texto, const QString& primeira, const QString& segunda, Botao padrao,
                         const QString& titulo) override
    {
        ++vistas;
        return real->escolheCancela(texto, primeira, segunda, padrao, titulo);
    }
};

// Whether Enter presses a button of the dialog (QDialog's own rule: a shown default button).
// The dialog's default button, the one Enter presses (none when it has none shown).
QPushButton* botaoPadrao(const QDialog* d)
{
    const QList<QPushButton*> botoes = d->findChildren<QPushButton*>();
    const auto b = std::find_if(botoes.begin(), botoes.end(), [](const QPushButton* b) { return b->isDefault() && b->isVisible(); });
    return b == botoes.end() ? nullptr : *b;
}

bool temBotaoPadrao(const QDialog* d) { return botaoPadrao(d) != nullptr; }

QPointer<EdicaoCaixas>& gancho()
{
    static QPointer<EdicaoCaixas> g;
    return g;
}

} // namespace

QWidget* caixaEmDigitacao()
{
    EdicaoCaixas* g = EdicaoCaixas::instalado();
    return g ? g->emDigitacao() : nullptr;
}

QObject* controleDoPasso()
{
    EdicaoCaixas* g = EdicaoCaixas::instalado();
    return g ? g->controle() : nullptr;
}

bool assentaCaixa()
{
    EdicaoCaixas* g = EdicaoCaixas::instalado();
    return !g || g->assenta();
}

bool porTecla(const std::function<void()>& passo, QObject* controle)
{
    if (!entregaEdicao(gradeEmEdicao()))
        return false;
    EdicaoCaixas* g = EdicaoCaixas::instalado();
    if (g && !g->assentaPara(controle))
        return false;
    if (passo)
        passo();
    return true;
}

bool pressionaPorTecla(QAbstractButton* botao, bool foca)
{
    const QPointer<QAbstractButton> b = botao;
    return porTecla([b, foca] {
        // The box's exit may have changed the screen (a button disabled, its page left).
        if (!b || !b->isVisibleTo(b->window()) || !b->isEnabled())
            return;
        if (foca && b->focusPolicy() != Qt::NoFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        b->click();
    }, botao);
}

void EdicaoCaixas::instala()
{
    if (!gancho() && qApp) {
        gancho() = new EdicaoCaixas;
        gancho()->setParent(qApp);
        qApp->installEventFilter(gancho());
    }
}

EdicaoCaixas* EdicaoCaixas::instalado() { return gancho(); }

// Counts the messages and questions shown through the message service (which keeps answering as
// before) and the dialogs that come up while it lives.
class EdicaoCaixas::Vigia {
public:
    Vigia()
    {
        auto contadas = std::make_unique<MensagensContadas>();
        m_contadas = contadas.get();
        m_contadas->real = Mensagens::troca(std::move(contadas));
    }
    ~Vigia()
    {
        // The service goes back as it was, unless another took the place meanwhile (it then owns
        // the counting one, which keeps forwarding to the service it wraps).
        if (&Mensagens::atual() == m_contadas)
            Mensagens::troca(std::move(m_contadas->real));
    }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;
    bool viuAlgo() const { return dialogo || (&Mensagens::atual() == m_contadas && m_contadas->vistas > 0); }

    bool dialogo = false;

private:
    MensagensContadas* m_contadas;
};

EdicaoCaixas::~EdicaoCaixas() = default;

bool EdicaoCaixas::digitada() const
{
    if (!m_caixa)
        return false;
    // A text its exit refused is never settled, however often a step asks.
    if (m_caixa == m_recusada && textoDe(m_caixa) == m_textoRecusado)
        return true;
    return m_digitou && textoDe(m_caixa) != m_texto;
}

void EdicaoCaixas::anotaSaida(QWidget* caixa, bool recusada)
{
    if (recusada && caixa && caixaDe(QApplication::focusWidget()) == caixa) {
        m_recusada = caixa;
        m_textoRecusado = textoDe(caixa);
    } else if (caixa == m_recusada) {
        m_recusada = nullptr;
    }
}

QWidget* EdicaoCaixas::emDigitacao() const
{
    return digitada() && caixaDe(QApplication::focusWidget()) == m_caixa ? m_caixa.data() : nullptr;
}

void EdicaoCaixas::acompanha(QWidget* caixa)
{
    m_caixa = caixa;
    m_texto = caixa ? textoDe(caixa) : QString();
    m_digitou = false;
}

void EdicaoCaixas::vigia()
{
    if (!m_vigia)
        m_vigia = std::make_unique<Vigia>();
}

bool EdicaoCaixas::recusou()
{
    const bool r = m_vigia && m_vigia->viuAlgo();
    m_vigia.reset();
    return r;
}

bool EdicaoCaixas::assenta()
{
    const QPointer<QWidget> caixa = emDigitacao();
    if (!caixa)
        return true;
    const QPointer<QWidget> foco = QApplication::focusWidget();
    vigia();
    // The box is left as the user leaves it, and taken again: its exit runs where the screen
    // expects it, and what it filled (or refused) is on the screen before the step runs.
    foco->clearFocus();
    if (foco && !QApplication::focusWidget() && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    const bool recusada = recusou();
    anotaSaida(caixa, recusada);
    if (caixa && caixaDe(QApplication::focusWidget()) == caixa)
        acompanha(caixa);
    return !recusada;
}

bool EdicaoCaixas::assentaPara(QObject* controle)
{
    if (!controle)
        return assenta();
    const QScopedValueRollback<QPointer<QObject>> passo(m_controle, controle);
    return assenta();
}

bool EdicaoCaixas::antesDoPasso(QObject* alvo, QEvent* evento)
{
    // Inside a box's exit: a message or a dialog it shows takes its own clicks and keys.
    if (m_vigia)
        return true;
    const QEvent::Type tipo = evento->type();
    auto* w = qobject_cast<QWidget*>(alvo);
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) {
        // The click whose focus change left a box that refused does not act.
        if (const QPointer<QWidget> recusado = std::exchange(m_cliqueRecusado, nullptr); recusado && w
            && dentroDe(w, recusado))
            return false;
    }
    QWidget* caixa = emDigitacao();
    if (!caixa)
        return true;
    switch (tipo) {
    case QEvent::Shortcut: {
        // An Alt+letter shared by two controls, or a caption's, only moves the focus (which leaves
        // the box by itself); a key of the box's own is the box's.
        if (static_cast<QShortcutEvent*>(evento)->isAmbiguous() || qobject_cast<QLabel*>(alvo))
            return true;
        if (w && dentroDe(w, caixa))
            return true;
        if (auto* a = qobject_cast<QAction*>(alvo)) {
            const QList<QObject*> donos = a->associatedObjects();
            const bool daCaixa = !donos.isEmpty() && std::all_of(donos.begin(), donos.end(), [caixa](QObject* o) {
                auto* dono = qobject_cast<QWidget*>(o);
                return dono && dentroDe(dono, caixa);
            });
            if (daCaixa)
                return true;
        }
        if (auto* s = qobject_cast<QShortcut*>(alvo); s && qobject_cast<QWidget*>(s->parent())
                                                       && dentroDe(static_cast<QWidget*>(s->parent()), caixa))
            return true;
        break;
    }
    default:
        // A click, or a pop-up menu asked, elsewhere on the box's screen (the focus stayed in the
        // box); a pop-up's own items belong to what it came from.
        if (!w || dentroDe(w, caixa) || w->window()->windowType() == Qt::Popup || telaDe(w) != telaDe(caixa))
            return true;
        break;
    }
    const QScopedValueRollback<QPointer<QObject>> controle(m_controle, alvo);
    return assenta();
}

bool EdicaoCaixas::saiPorClique(QWidget* caixa, QEvent* evento)
{
    // The box's exit runs here, watched: what it shows decides whether the click that moved the
    // focus acts (its press comes next, in the same delivery).
    const QPointer<QWidget> clicado = QApplication::focusWidget();
    const QPointer<QWidget> vivo = caixa; // the exit may close the screen
    QFocusEvent copia(QEvent::FocusOut, static_cast<QFocusEvent*>(evento)->reason());
    vigia();
    m_copia = &copia;
    {
        const QScopedValueRollback<QPointer<QObject>> controle(m_controle, clicado.data());
        QCoreApplication::sendEvent(caixa, &copia);
    }
    m_copia = nullptr;
    const bool recusada = recusou();
    anotaSaida(vivo ? caixaDe(vivo) : nullptr, recusada);
    if (recusada && clicado) {
        m_cliqueRecusado = clicado;
        // A focus moved with no press after it is let go.
        QMetaObject::invokeMethod(this, [this] { m_cliqueRecusado = nullptr; }, Qt::QueuedConnection);
    }
    return true;
}

bool EdicaoCaixas::saiVigiada(QWidget* caixa, QEvent* evento)
{
    const QPointer<QWidget> vivo = caixa; // the exit may close the screen
    QFocusEvent copia(QEvent::FocusOut, static_cast<QFocusEvent*>(evento)->reason());
    vigia();
    m_copia = &copia;
    QCoreApplication::sendEvent(caixa, &copia);
    m_copia = nullptr;
    const bool recusada = recusou();
    anotaSaida(vivo ? caixaDe(vivo) : nullptr, recusada);
    return true;
}

bool EdicaoCaixas::eventFilter(QObject* alvo, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // Widgets only: their windows and styles hear of the focus too.
        auto* w = qobject_cast<QWidget*>(alvo);
        if (!w)
            break;
        QWidget* caixa = caixaDe(w);
        // Back in the box it never left (a message came over it): what was typed is still unsettled.
        if (!(caixa && caixa == m_caixa && passageira(static_cast<QFocusEvent*>(evento)->reason())))
            acompanha(caixa);
        break;
    }
    case QEvent::FocusOut: {
        auto* w = qobject_cast<QWidget*>(alvo);
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (evento == m_copia || !m_caixa || !w || !dentroDe(w, m_caixa) || passageira(razao))
            break;
        // Left for the control clicked: the exit is delivered here (the original event goes no
        // further), so what it shows is known before the click's press.
        const bool digitadaAgora = digitada() && !m_vigia;
        const bool porClique = razao == Qt::MouseFocusReason && digitadaAgora;
        acompanha(nullptr);
        if (porClique)
            return saiPorClique(w, evento);
        if (digitadaAgora)
            return saiVigiada(w, evento);
        break;
    }
    case QEvent::KeyPress: {
        auto* w = qobject_cast<QWidget*>(alvo);
        auto* k = static_cast<QKeyEvent*>(evento);
        if (m_caixa && w && dentroDe(w, m_caixa) && teclaDeDigitacao(k))
            m_digitou = true;
        // Enter left by the box reaches its dialog, which presses its default button: a step.
        if (auto* dialogo = qobject_cast<QDialog*>(alvo); dialogo && !m_vigia && ehEnter(k) && temBotaoPadrao(dialogo)) {
            QWidget* caixa = emDigitacao();
            if (caixa && dentroDe(caixa, dialogo)) {
                // The step is the default button's.
                const QScopedValueRollback<QPointer<QObject>> controle(m_controle, botaoPadrao(dialogo));
                if (!porTecla({})) {
                    FiltroTeclado::instancia().descartaTab();
                    return true;
                }
            }
        }
        break;
    }
    case QEvent::Show:
        if (m_vigia) {
            auto* w = qobject_cast<QWidget*>(alvo);
            if (w && w->isWindow() && (w->isModal() || qobject_cast<QDialog*>(w)))
                m_vigia->dialogo = true;
        }
        break;
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        // A step refused by the box's exit does not run.
        return !antesDoPasso(alvo, evento);
    default: break;
    }
    return false;
}

} // namespace zv
