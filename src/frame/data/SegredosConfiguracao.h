#pragma once
#include <QString>

// Passwords kept in the configuration row (FTP, proxy, e-mail) are stored encrypted with the
// store's key (a setting), never in the clear; every reader goes through decifra().
namespace zv::segredos {

// The stored form of a secret; an empty text stays empty.
QString cifra(const QString& texto);
// The secret of a stored form. `coluna` tells how a value stored before encryption is read
// (the FTP password was scrambled, the others were kept as typed).
QString decifra(const QString& guardado, const QString& coluna);
// Whether a configuration column holds a secret (never shown back, masked in audits).
bool ehSegredo(const QString& coluna);

} // namespace zv::segredos
