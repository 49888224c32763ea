/*
 * Both functions climb the parentWidget() chain from the widget itself, which crosses window
 * borders, so a pop-up resolves through its opener; null or an exhausted chain gives false or
 * nullptr.
 */
#include "platform/ui/TelaDoWidget.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace zv {

bool dentroDe(const QWidget* w, const QWidget* ancestral)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == ancestral)
            return true;
    return false;
}

const QWidget* telaDe(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(p))
            return p;
        if (p->isWindow() && p->windowType() != Qt::Popup && p->windowType() != Qt::ToolTip)
            return p;
    }
    return nullptr;
}

} // namespace zv
