#pragma once
#include "shell/RegistroTelas.h"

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
// hospital items, devices report).
void AdaptaMenuAoLogin(TFormPrincipal& principal);

// AtualizaItemMenu and MarcaTelaAberta (the state of an item that opens a screen) are in
// RegistroTelas.h.

// Start-up registration: builds the menu on the new main window (before its start-up work, so the
// menu search indexes it) and adapts it after every login.
void registraMenu(Inicio::Etapas& etapas);
