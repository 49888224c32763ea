#pragma once
#include "frame/util/Ganchos.h"

#include <QPointer>

class TFormPrincipal;
class TDModulo;

// Program start-up, in its fixed order: data module, title, error handler, main window (built with
// all its start-up work, not yet shown), login window, then the main window shown behind it.
namespace Inicio {

// Extra work of the later subsystems at their place of the start-up: each library appends its
// steps to the program's lists (etapas()), and every step of a list runs, in order.
struct Etapas {
    Ganchos<void(TFormPrincipal&)> aoCriarPrincipal; // before FormCreate: menus, hooks
    Ganchos<void()> AbreLauncher;                    // search facade's launcher hook
    Ganchos<void(TFormPrincipal&)> abreLogin;        // creates and shows the login window
};
Etapas& etapas();

// Runs the start-up up to the message loop; false when the program must end.
bool inicia();
// Frees what start-up created (data module, main window).
void encerra();

} // namespace Inicio
