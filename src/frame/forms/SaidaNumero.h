#pragma once

class QLineEdit;

// Gives a number box that is not bound to a column (frame/forms/CampoNumero.h) the exit check of
// the bound ones: its text read by the one reader of typed numbers with the box's rule
// (RegraDoCampo: any decimals, thousands points unless it is a rate box); a malformed text is
// refused naming the field, the box keeps the focus and the screen's own exit does not run.
// Giving it twice gives it once.
void confereNumeroNaSaida(QLineEdit* campo);
