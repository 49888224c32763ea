#pragma once
#include <QString>
#include <functional>

class QSqlDatabase;

// Passwords kept in the configuration row (FTP, proxy, e-mail, picture server, state portal) are
// stored encrypted with the store's key (a setting), never in the clear or scrambled with a key
// built into the program; every reader goes through decifra().
//
// Stored form: "zv1:" + base64(nonce ‖ libsodium secretbox of the UTF-8 text). The key (32 bytes,
// base64) comes from the environment variable ZIVAVIDEZE_CHAVE_SEGREDOS, else from Quillon.ini in
// the program folder, section [Seguranca], key ChaveSegredos; the first encryption without any key
// creates a random one there. Every workstation of a store needs the same key. The workstation's
// own secrets (the connection string and the catalogue server's password in ConfSQL.ini) use the
// same key: it is read from the file or the environment, never from the database, so it is there
// before any connection opens.
namespace zv::segredos {

// The stored form of a secret; an empty text stays empty. Throws zv::Erro when the configured key
// is not usable (it is never replaced: values encrypted with it would be lost).
QString cifra(const QString& texto);

// How a value stored before encryption was kept.
enum class FormaAntiga {
    Digitada,    // as typed
    Embaralhada, // scrambled with the key built into the program (CifraTexto)
    Deslocada,   // each character shifted by its position (EmbaralhaTexto)
};

// The secret of a stored form. `coluna` tells how a value stored before encryption is read
// (the FTP passwords were scrambled, the state portal's password shifted, the others kept as
// typed). A value that does not decrypt (another key, damaged text) gives the empty text and one
// error-log line without the value.
QString decifra(const QString& guardado, const QString& coluna);
// The same for a secret kept elsewhere: `origem` names it in the error log.
QString decifra(const QString& guardado, const QString& origem, FormaAntiga antiga);

// The encrypted form of a value still stored in its old form; empty when there is nothing to
// rewrite (an empty or already encrypted value, or an old form that restores to nothing).
// Throws zv::Erro as cifra() does.
QString recifra(const QString& guardado, FormaAntiga antiga);

// Rewrites encrypted the passwords of the configuration row still kept in an old form (FTP,
// proxy, e-mail, picture server, state portal), joining the caller's transaction. A key that
// cannot be used leaves them as they are, with one error-log line.
void recifraConfiguracao(const QSqlDatabase& db);
// Whether a configuration column holds a secret (never shown back, masked in audits).
bool ehSegredo(const QString& coluna);

// Whether a stored value is already in the encrypted form.
bool ehCifrado(const QString& guardado);

// Where a value that does not decrypt is reported (origin, text): the error log, which lives in a
// layer above this one and hands its writer in.
void defineRegistroFalha(std::function<void(const QString& origem, const QString& texto)> registra);

} // namespace zv::segredos
