#pragma once
#include <QPointer>
#include <functional>

class TFormPrincipal;
class TDModulo;

// Program start-up, in its fixed order: splash, data module, title, error handler, main window
// (with all its start-up work), login window; the splash goes away in every case.
namespace Inicio {

// Extra work of the later subsystems, run in order at their place of the start-up.
struct Etapas {
    std::function<void(TFormPrincipal&)> aoCriarPrincipal; // before FormCreate: menus, hooks
    std::function<void()> AbreLauncher;                    // search facade's launcher hook
    std::function<void(TFormPrincipal&)> abreLogin;        // creates and shows the login window
};
void defineEtapas(Etapas etapas);

// Runs the start-up up to the message loop; false when the program must end.
bool inicia();
// Frees what start-up created (data module, main window).
void encerra();

} // namespace Inicio
