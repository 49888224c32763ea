#include "frame/shell/Inicio.h"
#include "frame/shell/Aparencia.h"
#include "frame/data/DModulo.h"
#include "frame/shell/Principal.h"
#include "platform/ui/Guarda.h"

#include <QApplication>
#include <QLocale>

namespace Inicio {

Etapas& etapas()
{
    static Etapas e;
    return e;
}

bool inicia()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's standard dialogs in Portuguese and the program's own icon on every window.
    Aparencia::Aplica();
    // The data module (connections, timers) lives for the whole run.
    new TDModulo(qApp);
    // Program title and the application-wide error handler.
    QApplication::setApplicationDisplayName(QStringLiteral("Zivavideze"));
    QApplication::setApplicationName(QStringLiteral("Zivavideze"));
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    // The main window with its start-up work; the subsystems add their menus first.
    auto* principal = new TFormPrincipal;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    etapas().aoCriarPrincipal.executa(*principal);
    if (!principal->FormCreate()) {
        delete principal;
        return false;
    }
    // The login window is the first window the user sees; the main window, built already, is
    // mapped behind it. Its native window exists first, so the login stays over it.
    principal->setWindowState(principal->windowState() | Qt::WindowMaximized);
    principal->winId();
    etapas().abreLogin.executa(*principal);
    principal->showMaximized();
    for (QWidget* w : principal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->isVisible())
            w->raise();
    // The search facade's launcher.
    etapas().AbreLauncher.executa();
    return true;
}

void encerra()
{
    if (FormPrincipal)
        delete FormPrincipal;
    if (DModulo) {
        try {
            DModulo->DataModuleDestroy();
        } catch (...) {
        }
        delete DModulo;
    }
}

} // namespace Inicio
