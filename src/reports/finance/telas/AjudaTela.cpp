/*
 * Gives a screen its help action and a right-click menu built from the widget's actions.
 */
#include "reports/finance/telas/AjudaTela.h"

#include "frame/forms/MenuAjuda.h"

#include <QWidget>

void acrescentaAjudaTela(QWidget* tela, int topico)
{
    criaAcaoAjuda(tela, topico, "Help1");
    tela->setContextMenuPolicy(Qt::ActionsContextMenu);
}
