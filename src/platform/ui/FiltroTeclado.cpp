#include "platform/ui/FiltroTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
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
            const quint64 enter = ++m_enters;
            // The Tab follows the Enter: posted now, delivered after the Enter was handled.
            QMetaObject::invokeMethod(this, [this, destino, enter] {
                QWidget* atual = QApplication::focusWidget();
                if (destino && atual == destino && enter != m_descartado) {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QApplication::sendEvent(atual, &tab);
                }
            }, Qt::QueuedConnection);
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
