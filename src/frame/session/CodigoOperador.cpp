/*
 * Turns a person code into display text: positive codes become digits, while zero, negatives and
 * non-numeric text become empty.
 */
#include "frame/session/CodigoOperador.h"

#include "frame/session/EstadoLogin.h"

QString codigoOperadorVisivel(int cdUsuario) { return cdUsuario > 0 ? QString::number(cdUsuario) : QString(); }

QString codigoOperadorVisivel(const QString& cdUsuario) { return codigoOperadorVisivel(cdUsuario.trimmed().toInt()); }

QString codigoUsuarioVisivel() { return codigoOperadorVisivel(EstadoLogin().cdUsuario); }
