#pragma once
#include <QString>

// Checks the state registration (inscrição estadual) of a company against the check-digit rule of
// its federation unit (two capital letters). Points, dashes, slashes and letters of the number are
// ignored; a number shorter than its state's length is read with zeros on the left and a longer
// one by its last digits. Registrations of AL are accepted without a check; an unknown UF answers
// false. Never throws.
bool ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);
