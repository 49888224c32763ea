#pragma once
#include "frame/shell/RegistroTelas.h"
#include "frame/shell/GanchosShell.h"
#include "frame/util/Ganchos.h"

#include <QString>

class QAction;
class QWidget;
class TFormPrincipal;
namespace Inicio {
struct Etapas;
}

// The main menu MmPrincipal, its toolbar TBarFrmPrincpal and their handlers, built on the main
// window. Each item that opens a screen checks its permission, opens the screen registered for
// it (RegistroTelas.h) as an MDI child and stays disabled while that screen is open.
void MontaMenuPrincipal(TFormPrincipal& principal);

// Adapts the menu to the configuration copied at login (bookshop items, batches, re-marking,
// hospital items, devices report) and to Quillon.ini ([MENU] MostraSetores=S shows the sectors,
// [MENU] MostraAgendamento=S the pre-sale bookings).
void AdaptaMenuAoLogin(TFormPrincipal& principal);

// AtualizaItemMenu and MarcaTelaAberta (the state of an item that opens a screen) are in
// RegistroTelas.h.

// Runs an item as a click does (the menu search's choice); a disabled item instead says why it
// cannot be used: "Acesso Negado!" without the right, its screen already open (which comes
// forward), or not available.
void EscolheItemMenu(QAction* item);

// Whether the seller's credit consultation (MiConsCredito) is hidden for the installation of this
// flag (Campo_19): Quillon.ini lists such installations under [MENU] OcultaConsCredito, separated
// by "," or ";", compared without case.
bool OcultaConsultaCreditoVendedor(const QString& flagInstalacao);


// Start-up registration: builds the menu on the new main window (before its start-up work, so the
// menu search indexes it) and adapts it after every login.
void registraMenu(Inicio::Etapas& etapas);
