#include "platform/ui/SaidaCampo.h"

#include <QEvent>

namespace zv {

namespace {

class SaidaCampo : public QObject {
public:
    SaidaCampo(QWidget* campo, std::function<void()> saida) : QObject(campo), m_saida(std::move(saida))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            m_saida();
        return false;
    }

private:
    std::function<void()> m_saida;
};

} // namespace

void aoSairDoCampo(QWidget* campo, std::function<void()> saida) { new SaidaCampo(campo, std::move(saida)); }

} // namespace zv
