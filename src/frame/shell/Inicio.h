#pragma once
#include "frame/util/Ganchos.h"

#include <QPointer>

class TFormPrincipal;
class TDModulo;

// Program start-up, in its fixed order: data module, title, error handler, connection (the database
// brought to the program's definition), keyboard hook and run date, then the login window, the first
// window the user sees. The main window, with its menus and the rest of its start-up work, is built
// and shown once the first login is accepted.
namespace Inicio {

// Extra work of the later subsystems at their place of the start-up: each library appends its
// steps to the program's lists (etapas()), and every step of a list runs, in order.
struct Etapas {
    Ganchos<void(TFormPrincipal&)> aoCriarPrincipal; // before FormCreate: menus, hooks
    Ganchos<void()> AbreLauncher;                    // search facade's launcher hook
    Ganchos<void(TFormPrincipal*)> abreLogin;        // creates and shows the login window (over the
                                                     // main window; at start-up there is none yet)
};
Etapas& etapas();

// Runs the start-up up to the message loop; false when the program must end.
bool inicia();
// The main window: built, started and shown the first time it is asked for (the first accepted
// login), the same window after that.
TFormPrincipal& principal();
// Frees what start-up created (data module, login and main windows).
void encerra();

} // namespace Inicio
