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

// Both of the above for the whole application.
void Aplica();

} // namespace Aparencia
