#include "platform/ui/DuracaoDicas.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace zv {
namespace {

class DuracaoDicas : public QObject {
public:
    int ms = -1;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Before the control shows its hint: one without a time of its own takes the program's.
        if (e->type() == QEvent::ToolTip && alvo->isWidgetType()) {
            auto* w = static_cast<QWidget*>(alvo);
            if (w->toolTipDuration() < 0)
                w->setToolTipDuration(ms);
        }
        return false;
    }
};

} // namespace

void defineDuracaoDicas(int ms)
{
    static QPointer<DuracaoDicas> filtro;
    if (!qApp)
        return;
    if (!filtro) {
        filtro = new DuracaoDicas;
        filtro->setParent(qApp);
        qApp->installEventFilter(filtro);
    }
    filtro->ms = ms;
}

} // namespace zv
