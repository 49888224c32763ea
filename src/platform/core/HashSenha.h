#pragma once
#include <QString>

// Password hashes: Argon2id in libsodium's self-describing text form ("$argon2id$v=19$m=…"), so a
// stored hash carries the cost it was made with and is checked at that cost.
namespace zv {

// The hash of the whole password; zv::Erro when the memory it needs is not available.
QString geraHashSenha(const QString& senha);
// Whether the typed password matches a stored hash (false for anything that is not a hash).
bool confereHashSenha(const QString& digitada, const QString& hash);

// New hashes at libsodium's smallest cost from now on in this process. Only test programs call
// it, so that the hundreds of users they create do not each pay the interactive cost.
void hashSenhaComCustoMinimo();

} // namespace zv
