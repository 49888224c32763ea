#pragma once
#include "frame/util/Ganchos.h"

#include <QPointer>
#include <functional>

class TFormPrincipal;
class TDModulo;

// Program start-up, in its fixed order: data module, title, error handler, the connection's choice,
// keyboard hook, then the login window, the first window the user sees, and while it is on the
// screen the connection (the database brought to the program's definition), the run date and the
// login's own reading of the database. From the login window's first paint to the end of the
// start-up the about form shows as the splash, under the login window. The main window, with its menus and the rest of its start-up
// work, is built and shown once the first login is accepted.
namespace Inicio {

// Extra work of the later subsystems at their place of the start-up: each library appends its
// steps to the program's lists (etapas()), and every step of a list runs, in order.
struct Etapas {
    Ganchos<void(TFormPrincipal&)> aoCriarPrincipal; // before FormCreate: menus, hooks
    Ganchos<void()> AbreLauncher;                    // search facade's launcher hook
    Ganchos<void(TFormPrincipal*)> abreLogin;        // creates and shows the login window (over the
                                                     // main window; at start-up there is none yet)
    Ganchos<void()> aoConectar;                      // at start-up, once the database is open: the
                                                     // login window shown before it reads it
};
Etapas& etapas();

// Runs the start-up up to the message loop; false when the program must end. `registraSubsistemas`
// plugs the subsystems' parts in (screens, menus, hooks): it runs once the login window is on the
// screen, before the connection opens.
bool inicia(const std::function<void()>& registraSubsistemas = {});
// The main window: built, started and shown the first time it is asked for (the first accepted
// login), the same window after that.
TFormPrincipal& principal();
// Frees what start-up created (data module, login and main windows).
void encerra();

} // namespace Inicio
