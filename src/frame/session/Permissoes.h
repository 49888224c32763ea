#pragma once
#include <QString>

// The permission check over the login's permission vector. Modes: "0" (the tag is present),
// "N" include, "A" alter, "E" delete, "V" view/open, "I" print, "B" settle. A flag grants only
// when it is exactly "X"; any granting row grants.

// Answers "S" or "N"; on denial shows "Acesso Negado!" when `mostraMensagem`, except for the
// silent tags 121, 626 and 851.
QString VerificaPermissao(const QString& tag, const QString& modo, bool mostraMensagem = true);
// The payment dialog's twin: rows 1 to 800 only, never shows anything.
void TemPermissao(const QString& tag, const QString& modo, bool& concedido);
