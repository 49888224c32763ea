#include "frame/shell/Inicio.h"
#include "frame/shell/Aparencia.h"
#include "frame/data/DModulo.h"
#include "frame/shell/Principal.h"
#include "frame/forms/Sobre.h"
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
    // The splash shows while the program starts.
    QPointer<TfrmSobre> splash = new TfrmSobre;
    splash->Configura();
    bool ok = false;
    try {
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
        } else {
            principal->showMaximized();
            // The search facade's launcher.
            etapas().AbreLauncher.executa();
            // The login window over the main window.
            etapas().abreLogin.executa(*principal);
            ok = true;
        }
    } catch (...) {
        delete splash;
        throw;
    }
    // The splash goes away in every case.
    delete splash;
    return ok;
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
