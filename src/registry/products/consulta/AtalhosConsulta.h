#pragma once
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "platform/ui/EdicaoCaixa.h"
#include "platform/ui/Guarda.h"

#include <functional>
#include <utility>

namespace zv::cadprodutos {

// The look-ups' pop-up keys (F2 … F12, Ctrl+P, Alt+Backspace) work while one of their controls
// has the focus, even where the main window's menu uses the same key: the control claims the key
// (ShortcutOverride) and the pressed key runs the pop-up entry, after the box being typed in was
// settled (not where its exit refused), as every step a key runs. True when the event was taken.
inline bool TrataAtalhoConsulta(QMenu* menu, QEvent* e)
{
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QKeySequence tecla(k->keyCombination());
    for (QAction* a : menu->actions()) {
        if (a->shortcut().isEmpty() || a->shortcut() != tecla || !a->isEnabled())
            continue;
        e->accept();
        if (e->type() == QEvent::KeyPress)
            zv::porTecla([a] { a->trigger(); });
        return true;
    }
    return false;
}

// Adds the pop-up entry `nome` to `menu` and its key to the look-up window `tela`, so the key works
// on every control of the window; `acao` runs guarded (an error is shown, not thrown on).
inline QAction* EntradaConsulta(QWidget* tela, QMenu* menu, const char* nome, const QString& texto,
                                const QKeySequence& atalho, std::function<void()> acao)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->addAction(a);
    QObject::connect(a, &QAction::triggered, tela, zv::guardado(tela, std::move(acao)));
    return a;
}

} // namespace zv::cadprodutos
