#include "frame/forms/MenuAjuda.h"

#include "frame/forms/MdCadastro.h"
#include "platform/ui/Guarda.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QMenu* criaMenuAjuda(QWidget* tela, int contexto)
{
    auto* menu = new QMenu(tela);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* ajuda = menu->addAction(QStringLiteral("Ajuda..."));
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->addAction(ajuda);
    QObject::connect(ajuda, &QAction::triggered, tela,
                     zv::guardado(tela, [contexto] { TFrmMdCadastro::ajudas().executa(contexto); }));
    tela->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tela, &QWidget::customContextMenuRequested, menu,
                     [tela, menu](const QPoint& p) { menu->popup(tela->mapToGlobal(p)); });
    return menu;
}
