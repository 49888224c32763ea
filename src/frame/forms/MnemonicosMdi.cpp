#include "frame/forms/MnemonicosMdi.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>

namespace {

// The letter key of a text's mnemonic ("Sai&r" → Qt::Key_R); 0 when it has none.
int teclaMnemonico(const QString& texto)
{
    const QKeySequence s = QKeySequence::mnemonic(texto);
    return s.isEmpty() ? 0 : int(s[0].key());
}

bool usavel(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

} // namespace

MnemonicosMdi::MnemonicosMdi(QMdiArea* area)
    : QObject(area)
    , m_area(area)
{
}

QObject* MnemonicosMdi::alvoDaTecla(QObject* receptor, const QKeyEvent* k) const
{
    if (!m_area || (k->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const int tecla = k->key();
    if (!((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)))
        return nullptr;
    // Only keys typed in the main window (a dialog over it keeps its own).
    auto* w = qobject_cast<QWidget*>(receptor);
    if (!w || w->window() != m_area->window() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return nullptr;
    QMdiSubWindow* janela = m_area->activeSubWindow();
    QWidget* tela = janela ? janela->widget() : nullptr;
    if (!tela || !usavel(tela))
        return nullptr;
    for (QWidget* c : tela->findChildren<QWidget*>()) {
        if (!usavel(c))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && teclaMnemonico(b->text()) == tecla)
            return b;
        if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy() && usavel(l->buddy()) && teclaMnemonico(l->text()) == tecla)
            return l;
        if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && teclaMnemonico(t->tabText(i)) == tecla)
                    return t;
        }
    }
    return nullptr;
}

void MnemonicosMdi::aciona(QObject* alvo, int tecla)
{
    // A button pressed and a page brought forward are steps: the box being typed in is settled
    // first, and they do not run where its exit refused. A caption only moves the focus, which
    // leaves the box by itself.
    if (auto* b = qobject_cast<QAbstractButton*>(alvo)) {
        zv::pressionaPorTecla(b, true);
    } else if (auto* l = qobject_cast<QLabel*>(alvo)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* t = qobject_cast<QTabBar*>(alvo)) {
        const QPointer<QTabBar> abas = t;
        zv::porTecla([abas, tecla] {
            for (int i = 0; abas && i < abas->count(); ++i)
                if (abas->isTabVisible(i) && abas->isTabEnabled(i) && teclaMnemonico(abas->tabText(i)) == tecla) {
                    abas->setCurrentIndex(i);
                    break;
                }
        });
    }
}

bool MnemonicosMdi::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    QObject* destino = alvoDaTecla(alvo, k);
    if (!destino)
        return false;
    // Claiming the key before the shortcuts are looked up: it then arrives as a key press.
    e->accept();
    if (e->type() == QEvent::KeyPress)
        aciona(destino, k->key());
    return true;
}
