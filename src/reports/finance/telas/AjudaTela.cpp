#include "reports/finance/telas/AjudaTela.h"

#include "frame/forms/MdCadastro.h"

#include <QAction>
#include <QWidget>

void acrescentaAjudaTela(QWidget* tela, int topico)
{
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), tela);
    ajuda->setObjectName(QStringLiteral("Help1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->addAction(ajuda);
    tela->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(ajuda, &QAction::triggered, tela, [topico] { TFrmMdCadastro::ajudas().executa(topico); });
}
