#pragma once
#include <QApplication>
#include <QCursor>

namespace zv {

// The wait cursor over the whole program while a long run lasts; the cursor before it comes back
// when the object ends, also when the run throws.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace zv
