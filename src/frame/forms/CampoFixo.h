#pragma once
#include <qnamespace.h>

class QWidget;

// Fields the user never edits (codes the system gives, totals, names filled from a look-up).
// The base forms read the mark when they lock and unlock a record's fields and leave a marked
// field locked in every record state.

// Marks `campo` as never editable and locks it now: a text field turns read-only and shows the
// window colour, any other control is disabled.
void fixaCampo(QWidget* campo);
// The same, and the field takes the focus only as `foco` says (a header field: Qt::NoFocus).
void fixaCampo(QWidget* campo, Qt::FocusPolicy foco);
// Takes the mark off a text field and opens it for typing, taking the focus as `foco` says (a
// field that the installation's settings make editable).
void liberaCampo(QWidget* campo, Qt::FocusPolicy foco);
// Whether `campo` carries the mark.
bool campoFixo(const QWidget* campo);
// Locks or opens a text field for the moment, with the read-only look; the never-editable mark is
// left as it is.
void travaTexto(QWidget* campo, bool trava);
// Paints a text field with the window colour while it takes no input (the base colour otherwise).
void pintaSomenteLeitura(QWidget* campo, bool somenteLeitura = true);
