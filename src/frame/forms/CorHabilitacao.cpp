#include "frame/forms/CorHabilitacao.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

void habilitaComCor(QWidget* lista, bool habilitada)
{
    lista->setEnabled(habilitada);
    // Set in every colour group, so a disabled list shows the colour too.
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(habilitada ? QPalette::Base : QPalette::ToolTipBase));
    lista->setPalette(p);
}
