#include "shell/Inicio.h"
#include "data/DModulo.h"
#include "shell/Principal.h"
#include "forms/Sobre.h"
#include "ui/Guarda.h"

#include <QApplication>
#include <QLocale>

namespace Inicio {
namespace {

Etapas& etapas()
{
    static Etapas e;
    return e;
}

} // namespace

void defineEtapas(Etapas e) { etapas() = std::move(e); }

bool inicia()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // 2. Splash.
    QPointer<TfrmSobre> splash = new TfrmSobre;
    splash->Configura();
    bool ok = false;
    try {
        // 3. Data module.
        new TDModulo(qApp);
        // 4, 5. Title and the application-wide handler.
        QApplication::setApplicationDisplayName(QStringLiteral("Zivavideze"));
        QApplication::setApplicationName(QStringLiteral("Zivavideze"));
        zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
        // 6. Main window with its start-up work.
        auto* principal = new TFormPrincipal;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        if (etapas().aoCriarPrincipal)
            etapas().aoCriarPrincipal(*principal);
        if (!principal->FormCreate()) {
            delete principal;
        } else {
            principal->showMaximized();
            // 7. Launcher hook.
            if (etapas().AbreLauncher)
                etapas().AbreLauncher();
            // 8. Login window over the main window.
            if (etapas().abreLogin)
                etapas().abreLogin(*principal);
            ok = true;
        }
    } catch (...) {
        delete splash;
        throw;
    }
    // 9. The splash goes away.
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
