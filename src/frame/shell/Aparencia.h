#pragma once
#include <QIcon>

class QTranslator;

// What every window of the program looks like, set once at start-up.
namespace Aparencia {

// Loads Qt's own Brazilian Portuguese texts (the standard dialogs' buttons and captions) from the
// system's Qt translations folder: "qtbase_pt_BR", else "qt_pt_BR". Answers the installed
// translator (owned by the application), null when neither is there (the dialogs then stay in
// English).
QTranslator* CarregaTraducoesQt();

// The program's icon, drawn in code at the usual sizes.
QIcon IconePrograma();

// The program's icon on every window of the application, once. At start-up it comes after the login
// window is on the screen: the window system takes each window's icon at every size when the window is
// mapped, which would hold the first one back.
void AplicaIcone();

} // namespace Aparencia
