#pragma once
#include <QApplication>
#include <QCursor>

namespace zv {

// The wait cursor over the whole program while a long run lasts; the cursor before it comes back
// when the object ends, also when the run throws. Without a widget application (a console tool, a
// test) it does nothing.
class CursorEspera {
public:
    CursorEspera()
    {
        if (m_ativo)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CursorEspera()
    {
        if (m_ativo)
            QApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    const bool m_ativo = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
};

} // namespace zv
