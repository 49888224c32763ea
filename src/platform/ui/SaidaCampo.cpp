#include "platform/ui/SaidaCampo.h"

#include "platform/ui/Guarda.h"

#include <QEvent>
#include <QFocusEvent>

namespace zv {

namespace {

class SaidaCampo : public QObject {
public:
    SaidaCampo(QWidget* campo, std::function<void()> saida)
        : QObject(campo)
        , m_classe(campo->metaObject())
        , m_saida(std::move(saida))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A field loses the focus too while it is destroyed (it answers a base class by then) and
        // while its window closes (hidden first, then deactivated); its screen may be half gone,
        // so neither is an exit.
        if (e->type() != QEvent::FocusOut || o->metaObject() != m_classe)
            return false;
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason &&
            static_cast<QWidget*>(o)->window()->isHidden())
            return false;
        // An exit that throws (a refused value read by the screen's own exit) reaches the error
        // handler as a slot's would, never Qt's event delivery.
        protege(o, m_saida);
        return false;
    }

private:
    const QMetaObject* m_classe;
    std::function<void()> m_saida;
};

} // namespace

void aoSairDoCampo(QWidget* campo, std::function<void()> saida) { new SaidaCampo(campo, std::move(saida)); }

} // namespace zv
