#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The permission set of one user as the user registry reads and writes it: one entry per tag whose
// screen right is granted, with the stored text of each action column. Rows belong to the login
// name (Permissao.dsSenha stays empty: a password change keeps them).
namespace zv::admin::usuarios {

// The action letters in column order: N = dsIncluir, A = dsAlterar, E = dsExcluir, I = dsImprimir,
// B = dsBaixa.
inline constexpr std::array<char, 5> Letras = {'N', 'A', 'E', 'I', 'B'};
int indiceLetra(QChar letra); // -1 for any other letter

// One granted tag: the stored text of each action column (empty = not granted). A value another
// program stored ("S", "1" …) grants nothing: its box shows unticked, and the value is kept as it
// is until the column is ticked or unticked here.
struct Direito {
    std::array<QString, 5> colunas;
    bool concede(QChar letra) const; // the column holds exactly "X" (what VerificaPermissao grants)
    bool operator==(const Direito&) const = default;
};
using Direitos = QHash<int, Direito>;

// The user's rows (matched by login as the login matches it). Every stored column is kept, tags the
// catalogue does not know included, so a save writes back what it did not change. Several rows of
// one tag merge (a non-empty column wins).
Direitos leDireitos(const QSqlDatabase& db, const QString& login);

// Replaces the user's rows with the set: one row per tag, dsVisualizar "X", each non-empty column
// as held, and "X" in every column the catalogue makes follow the screen box. Runs inside the
// caller's transaction.
void SalvarPermissoes(const QSqlDatabase& db, const QString& login, const Direitos& direitos);
// Saves the rights of a user loaded earlier (`lidos`: as read when shown) as the editor left them:
// only the rights he changed are written, refused (zv::db::CopiaVencida) when another station changed
// the same right meanwhile. Runs inside the caller's transaction.
void SalvarPermissoesAlteradas(const QSqlDatabase& db, const QString& login, const Direitos& lidos, const Direitos& direitos);

// Whether the editor holds a right: letter 'V' for the screen right, N A E I B for a column.
using Possui = std::function<bool(int tag, QChar letra)>;
// The logged-in user's rights (the administrator "ADM" holds every right).
Possui direitosDoEditor();

// The rights `depois` grants that `antes` did not and that the editor does not hold, one text per
// right ("19 Produtos", "11 Clientes (Excluir)"); empty when the editor may save the set.
QStringList concessoesIndevidas(const Direitos& antes, const Direitos& depois, const Possui& possui);

// The rights of their own that guard what the program adds (src/admin/design.md lists them with
// their reasons): the tag, the tag of the screen that held the action before, and the columns of
// that screen's row a user needed ("NA": include and alter).
struct DireitoProprio {
    int tag;
    int origem;
    QString letrasDaOrigem;
};
const QList<DireitoProprio>& direitosProprios();
// The upgrade step of an existing database: every user who could do the action under the older
// screen's right receives the right of its own, so nobody loses what he could do; nobody else gains
// anything. Registered once (registraTelas does it).
extern const QString PassoDireitosProprios; // the step's id
void registraPassosPermissao();

// The active employees a login can belong to: name and person code, in name order.
QList<QPair<QString, QString>> funcionariosAtivos(const QSqlDatabase& db);

} // namespace zv::admin::usuarios
