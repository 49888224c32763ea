#include "platform/ui/FiltroTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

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

bool FiltroTeclado::eventFilter(QObject* alvo, QEvent* evento)
{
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
            // The Tab follows the Enter: posted now, delivered after the Enter was handled.
            QMetaObject::invokeMethod(this, [this, destino, enter] {
                QWidget* atual = QApplication::focusWidget();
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
