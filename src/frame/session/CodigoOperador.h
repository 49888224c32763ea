#pragma once
#include <QString>

// The code shown beside an operator's name on screens and prints: the login's own person code, or
// nothing for a login without a person of its own (the administrator made at the first access has
// code 0). Every place that shows an operator's code takes it from here.
QString codigoOperadorVisivel(int cdUsuario);
QString codigoOperadorVisivel(const QString& cdUsuario);
// The logged-in user's code as shown.
QString codigoUsuarioVisivel();
