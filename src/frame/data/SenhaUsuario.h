#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <array>
#include <functional>

// Users (table Senha) and their rights (table Permissao) as the login and the password change use
// them. A stored dsSenha is an Argon2id hash of the whole password; a value still in the legacy
// shifted form is accepted and replaced by a hash at the next successful use. Rights belong to the
// login name, so a new password keeps them.
namespace SenhaUsuario {

// The built-in administrator's login.
QString administrador();

// The longest password a user may have. Every box that takes a user's password (first access,
// password change, users' registry, login, the supervisor releases) takes this many characters, and
// the whole password is hashed and compared, so what one box stores another accepts.
constexpr int TamanhoMaximoSenha = 15;

// Argon2id hash of the whole password, in libsodium's self-describing text form.
QString geraHash(const QString& senha);
// Whether a stored dsSenha is a hash (otherwise it is the legacy shifted form).
bool ehHash(const QString& armazenada);
// Whether a typed password matches a stored dsSenha: against the hash, or for a legacy value the
// first six shifted characters (CodificaSenha "C").
bool confere(const QString& digitada, const QString& armazenada);

struct Usuario {
    bool existe = false;
    int cdPessoa = 0;
    QString dsNome;
    QString dsSenha;
};

// The user row of a login name, compared without regard to case or accents (an exact match first).
Usuario le(const QSqlDatabase& db, const QString& nome);
// Every login name, alphabetical.
QStringList nomes(const QSqlDatabase& db);
// The login name of a user's person code; empty when none.
QString nomeDoUsuario(const QSqlDatabase& db, int cdPessoa);
// Whether any user exists.
bool existeUsuario(const QSqlDatabase& db);

// How many permission rows the user holds. While his password is still in the legacy form, rows
// left under an older password do not count (the legacy login never read them).
int contaPermissoes(const QSqlDatabase& db, const Usuario& u);
// The user's permission rows in query order (nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar,
// dsImprimir, dsBaixa as texts); the callback answers false to stop.
using LinhaPermissao = std::array<QString, 7>;
void lePermissoes(const QSqlDatabase& db, const QString& dsNome, const std::function<bool(const LinhaPermissao&)>& linha);

// Stores the hash of a new password for the user, provided his stored value is still the one read
// (false otherwise: it changed meanwhile). Leaving a legacy value, the shifted password is also
// removed from his permission rows, and rows left under older passwords are deleted, so the rights
// he had stay exactly the same. Runs inside the caller's transaction; hash the password first.
bool gravaHash(const QSqlDatabase& db, const Usuario& u, const QString& hash);
// After a password was accepted: a stored value still in the legacy shifted form is replaced by a
// hash of the whole password as typed (the legacy form compared only its first six characters; the
// user goes on typing what he typed), as gravaHash does.
// True when the stored value is a hash now; false when it changed meanwhile.
bool atualizaLegado(const QSqlDatabase& db, const Usuario& u, const QString& senha);

// First start: creates the administrator "ADM" with the given password and every right of the
// catalogue, with every column the catalogue offers, and logs it. False when a user exists already.
bool criaAdministrador(const QSqlDatabase& db, const QString& senha);

// Writes of users and rights from the screens above (users' registry, employees). Each joins the
// transaction open on `db` (the caller's unit of work), or runs in one of its own.
// A new user row with the hash of his password.
void insere(const QSqlDatabase& db, int cdPessoa, const QString& nome, const QString& hash);
// Replaces the hash exactly when the stored value is still `antigo`; answers the rows changed.
int trocaHash(const QSqlDatabase& db, const QString& nome, const QString& antigo, const QString& novo);
// Removes a login and its rights; answers the user rows deleted (0: the login was gone already).
int exclui(const QSqlDatabase& db, const QString& nome);
// Holds the user row of the exact login until the caller's transaction ends; false when it is gone.
bool travaUsuario(const QSqlDatabase& db, const QString& nome);
// One right as stored: the modes' values (null for a mode not granted); view is always granted.
struct DireitoGravado {
    int tag = 0;
    QVariant incluir, alterar, excluir, imprimir, baixa;
};
// Replaces every right of the login with the given ones, in that order.
void substituiPermissoes(const QSqlDatabase& db, const QString& nome, const QList<DireitoGravado>& direitos);
// Saves the login's rights from a copy loaded earlier (`carregados`: as read; `novos`: as the editor
// left them): the rights added are inserted, those removed deleted, the modes changed updated; the
// rights the editor left alone keep what is stored (another station's changes included). Refused
// (zv::db::CopiaVencida naming `registro`) when a right the editor changed or removed was changed or
// removed elsewhere meanwhile, or one he added was added elsewhere otherwise. Rows an older program
// left under another spelling of the login, or twice for one tag, are first merged into one row per
// tag under the login as given. Inside the caller's transaction.
void gravaPermissoesAlteradas(const QSqlDatabase& db, const QString& nome, const QList<DireitoGravado>& carregados,
                              const QList<DireitoGravado>& novos, const QString& registro);
// Grants one mode (`coluna`: a permission column name written in code) of a tag to the login.
void concedeModo(const QSqlDatabase& db, const QString& nome, int tag, const QString& coluna);
// Gives the screen right of `tag` (its view mode only) to every user holding a row of `origem`
// whose columns `exigidas` (permission column names written in code) all hold "X", under the same
// login and stored password as that row; a user who holds `tag` already is left as he is. Answers
// the rows added. Inside the caller's transaction.
int concedeTagAQuemTem(const QSqlDatabase& db, int tag, int origem, const QStringList& exigidas = {});

// Writes the event-log row of a refused password (option "13"); the typed texts never go into it.
void registraRecusa(const QSqlDatabase& db, const Usuario& u, const QString& onde);

} // namespace SenhaUsuario
