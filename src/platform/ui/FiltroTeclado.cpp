#include "platform/ui/FiltroTeclado.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace zv {

bool ehEnter(const QKeyEvent* k)
{
    return k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

FiltroTeclado& FiltroTeclado::instancia()
{
    static FiltroTeclado* f = new FiltroTeclado;
    return *f;
}

void FiltroTeclado::instala()
{
    static bool instalado = false;
    instancia().defineModo(Modo::Completo);
    if (!instalado && qApp) {
        qApp->installEventFilter(&instancia());
        instalado = true;
    }
}

namespace {

// Whether a shortcut of the screen the box is on (an action or a shortcut of the box's screen or of
// a widget around the box on it) answers the key: the screen offered it, so the box yields it.
bool atalhoDaTela(QWidget* caixa, const QKeyEvent* k)
{
    const QKeySequence tecla(k->keyCombination());
    const auto responde = [&](const QKeySequence& atalho) { return !atalho.isEmpty() && atalho.matches(tecla) == QKeySequence::ExactMatch; };
    for (QWidget* w = caixa->parentWidget(); w; w = w->parentWidget()) {
        for (QAction* a : w->actions())
            if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut
                && std::any_of(a->shortcuts().cbegin(), a->shortcuts().cend(), responde))
                return true;
        for (QShortcut* s : w->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (s->isEnabled() && s->context() != Qt::WidgetShortcut
                && std::any_of(s->keys().cbegin(), s->keys().cend(), responde))
                return true;
        // The screen ends at its window or at the main window's child window.
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            break;
    }
    return false;
}

bool ehCaixaDeTexto(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o) || qobject_cast<QPlainTextEdit*>(o)
           || qobject_cast<QTextEdit*>(o) || (qobject_cast<QComboBox*>(o) && static_cast<QComboBox*>(o)->isEditable());
}

} // namespace

bool FiltroTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
    // A text box claims editing keys (Ctrl+A selects all): where the screen gave that key to one of
    // its own steps, the box yields it and the step runs wherever the focus is.
    if (evento->type() == QEvent::ShortcutOverride && ehCaixaDeTexto(alvo)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() != Qt::NoModifier && atalhoDaTela(static_cast<QWidget*>(alvo), tecla)) {
            evento->ignore();
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::KeyPress && m_modo == Modo::Completo) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        QWidget* foco = QApplication::focusWidget();
        // Act once per key press: when it reaches the focused control, not while it propagates.
        if (ehEnter(tecla) && foco && alvo == foco) {
            QPointer<QWidget> destino = foco;
            // Enter on a focused button presses it, as Space does (a dialog's buttons and a
            // default button take Enter themselves); the Enter goes no further, so no other
            // button of the window answers it too.
            QAbstractButton* botao = qobject_cast<QToolButton*>(foco);
            if (auto* b = qobject_cast<QPushButton*>(foco); b && !b->autoDefault() && !b->isDefault())
                botao = b;
            const quint64 enter = ++m_enters;
            // A grid cell's editor closes on Enter and hands the focus back to its grid: the Tab
            // then goes to the grid, which moves to the next cell.
            QPointer<QAbstractItemView> grade;
            for (QWidget* w = foco->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
                if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                    if (foco != v && v->viewport()->isAncestorOf(foco))
                        grade = v;
                    break;
                }
            // The Tab follows the Enter: posted now, delivered after the Enter was handled.
            QMetaObject::invokeMethod(this, [this, destino, grade, enter] {
                QWidget* atual = QApplication::focusWidget();
                if (grade && atual == grade && enter != m_descartado) {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QApplication::sendEvent(grade, &tab);
                    return;
                }
                if (destino && atual == destino && enter != m_descartado) {
                    // A date box takes Tab for its next part (day, month, year): its window's
                    // next field is asked of its parent.
                    QWidget* receptor = atual;
                    if (qobject_cast<QDateTimeEdit*>(atual) && atual->parentWidget())
                        receptor = atual->parentWidget();
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QApplication::sendEvent(receptor, &tab);
                }
            }, Qt::QueuedConnection);
            if (botao) {
                if (!tecla->isAutoRepeat() && botao->isEnabled())
                    botao->click();
                return true;
            }
        }
        return false;
    }
    if (evento->type() == QEvent::Wheel) {
        auto* grade = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        if (!grade)
            return false;
        auto* roda = static_cast<QWheelEvent*>(evento);
        if (roda->angleDelta().y() == 0)
            return false;
        QKeyEvent seta(QEvent::KeyPress, roda->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grade, &seta);
        return true;
    }
    return false;
}

SemEnterParaTab::SemEnterParaTab()
    : m_anterior(FiltroTeclado::instancia().modo())
{
    FiltroTeclado::instancia().defineModo(FiltroTeclado::Modo::SemEnter);
}

SemEnterParaTab::~SemEnterParaTab() { FiltroTeclado::instancia().defineModo(m_anterior); }

} // namespace zv

#include "moc_FiltroTeclado.cpp"
