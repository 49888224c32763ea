#pragma once
#include <QEvent>
#include <QScrollArea>

namespace zv {

// The pages' scroll area: as large as the pages want, yet small enough for a small work area.
// It shows and hides with the pages (a screen that hides them frees the room).
class RolagemPaginas : public QScrollArea {
public:
    explicit RolagemPaginas(QWidget* pai)
        : QScrollArea(pai)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
    }

    void definePaginas(QWidget* paginas)
    {
        setWidget(paginas);
        paginas->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        const QWidget* w = widget();
        if (!w)
            return QScrollArea::sizeHint();
        return w->sizeHint().expandedTo(w->minimumSizeHint());
    }
    QSize minimumSizeHint() const override { return {200, 150}; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo == widget()) {
            if (e->type() == QEvent::HideToParent)
                hide();
            else if (e->type() == QEvent::ShowToParent)
                show();
        }
        return QScrollArea::eventFilter(alvo, e);
    }
};

} // namespace zv
