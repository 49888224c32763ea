#include "Inicio.h"
#include "ui/Guarda.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zv::Aplicacao app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZV_VERSAO));
    if (!Inicio::inicia()) {
        Inicio::encerra();
        return 1;
    }
    const int r = app.exec();
    Inicio::encerra();
    return r;
}
