#pragma once
#include <QString>
#include <functional>

// Passwords kept in the configuration row (FTP, proxy, e-mail) are stored encrypted with the
// store's key (a setting), never in the clear; every reader goes through decifra().
//
// Stored form: "zv1:" + base64(nonce ‖ libsodium secretbox of the UTF-8 text). The key (32 bytes,
// base64) comes from the environment variable ZIVAVIDEZE_CHAVE_SEGREDOS, else from Quillon.ini in
// the program folder, section [Seguranca], key ChaveSegredos; the first encryption without any key
// creates a random one there. Every workstation of a store needs the same key.
namespace zv::segredos {

// The stored form of a secret; an empty text stays empty. Throws zv::Erro when the configured key
// is not usable (it is never replaced: values encrypted with it would be lost).
QString cifra(const QString& texto);
// The secret of a stored form. `coluna` tells how a value stored before encryption is read
// (the FTP password was scrambled, the others were kept as typed). A value that does not decrypt
// (another key, damaged text) gives the empty text and one error-log line without the value.
QString decifra(const QString& guardado, const QString& coluna);
// Whether a configuration column holds a secret (never shown back, masked in audits).
bool ehSegredo(const QString& coluna);

// Whether a stored value is already in the encrypted form.
bool ehCifrado(const QString& guardado);

// Where a value that does not decrypt is reported (origin, text): the error log, which lives in a
// layer above this one and hands its writer in.
void defineRegistroFalha(std::function<void(const QString& origem, const QString& texto)> registra);

} // namespace zv::segredos
