/*
 * Gives a screen its help entry: one action serves both the F1 key and the pop-up menu, and both
 * objects are children of the screen, so they go when it does.
 */
#include "frame/forms/MenuAjuda.h"

#include "frame/forms/MdCadastro.h"
#include "platform/ui/Guarda.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QMenu* criaMenuAjuda(QWidget* tela, int contexto, const char* nomeItem)
{
    auto* menu = new QMenu(tela);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(criaAcaoAjuda(tela, contexto, nomeItem));
    // Without this policy Qt does not emit customContextMenuRequested.
    tela->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tela, &QWidget::customContextMenuRequested, menu,
                     [tela, menu](const QPoint& p) { menu->popup(tela->mapToGlobal(p)); });
    return menu;
}

QAction* criaAcaoAjuda(QWidget* tela, int contexto, const char* nome)
{
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), tela);
    ajuda->setObjectName(QString::fromLatin1(nome));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // Limits F1 to focus inside this screen, so screens sharing a window can each have their own.
    // The shortcut works only once the action is added to the widget.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->addAction(ajuda);
    QObject::connect(ajuda, &QAction::triggered, tela,
                     zv::guardado(tela, [contexto] { TFrmMdCadastro::ajudas().executa(contexto); }));
    return ajuda;
}
