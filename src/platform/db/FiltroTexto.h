#pragma once
#include <QSqlDatabase>
#include <QString>

// Every filter over text a user types is built here: a list's search box, a report's name or
// observation filter, a dialog's search mode. The comparison ignores case and accents the same on
// both engines (zv_fold on both sides: SQLite's LIKE would ignore ASCII case alone and PostgreSQL's
// none; a code, filtroCodigo, ignores the case of A to Z), the text is always a bound value, and
// what the user's "%" and "_" mean is the filter's own choice (Busca), never an accident of the
// engine. A backslash is always a plain character (ESCAPE '\' on both engines: PostgreSQL would
// take it as its escape by default, SQLite as a character).
namespace zv::db {

class Consulta;

// How the typed text matches the value.
enum class Busca {
    Contem,          // the value holds the text anywhere; the text's "%" and "_" are plain characters
    ComecaCom,       // the value begins with the text; "%" and "_" are plain characters
    PadraoComecaCom, // the value begins with the text, whose own "%" and "_" work as wildcards (the
                     // lists whose box starts with "%" and whose users type "%" to look inside)
    Padrao,          // the text is the whole pattern, its "%" and "_" wildcards, nothing added (a
                     // box the screen fills with "%" for the user to complete)
    Igual,           // the whole value is the text
};

// One condition over a text column or expression and the value it binds.
struct FiltroTexto {
    QString sql;       // the condition, e.g. "zv_fold(P.nmPessoa) LIKE zv_fold(:nome) ESCAPE '\'"
    QString parametro; // the parameter's name, without ":"
    QString valor;     // the value bound to it

    void vincula(Consulta& q) const;
};

// The condition over `expressao` (a column or an expression of the program's own text, never the
// user's), the parameter named `parametro` bound to the typed `texto` as `busca` asks.
FiltroTexto filtroTexto(const QString& expressao, const QString& parametro, const QString& texto, Busca busca);

// The same over a stored folded column (one that holds zv_fold of its origin, kept by the database:
// dialeto::colunasDobradas): the column compared as it is, so that its prefix index serves a
// filter that does not begin with a wildcard, and the text folded here.
FiltroTexto filtroTextoDobrado(const QString& colunaDobrada, const QString& parametro, const QString& texto,
                               Busca busca);

// The pattern bound for `texto` (before folding): the text with its "\" (and, where they are plain
// characters, its "%" and "_") escaped by "\", and the wildcards the mode adds. Igual: the text.
QString padraoBusca(const QString& texto, Busca busca);

// A code the user types (a barcode, an additional code) over a code column with a prefix index
// (dialeto::indicePrefixo; `coluna` is the program's own text, e.g. "P.cdFabricante"): the letters
// A to Z in either case alike on both engines, every other character as typed (accents are not
// folded: codes hold none, and SQLite's index folds A to Z alone), so the index serves the filter
// on both. "%", "_" and "\" as `busca` says; Busca::Igual is the whole code.
FiltroTexto filtroCodigo(const QSqlDatabase& db, const QString& coluna, const QString& parametro, const QString& texto,
                         Busca busca);

// In memory, for a list filtered in the program: whether `valor` passes the filter `texto` as the
// database's condition would let it (folded alike, the same wildcards). A null value never passes.
bool casaBusca(const QString& valor, const QString& texto, Busca busca);

} // namespace zv::db
