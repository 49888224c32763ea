#pragma once
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// What the code columns of the schema name, and the rule every delete of a registry row keeps with
// it: a row still named elsewhere is not deleted. The schema declares no foreign keys, so nothing
// in the engines refuses such a delete; the reference list says what each column names and the
// delete checks it inside its transaction.
//
// The list sits beside the schema: `schema/<file>.ref` holds the declarations of the columns that
// `schema/<file>.sql` declares (a library's SCHEMA patterns embed both, the lists under
// :/referencias). One declaration a line, `#` starts a comment:
//   Tabela.coluna -> Alvo.chave                 a reference: the Alvo row is not deleted while a
//                                                row of Tabela names it
//   Tabela.a+b -> Alvo.x+y                       the same over several columns (a composite key)
//   Tabela.coluna => Alvo.chave                  a part of the Alvo row: its own row, which the
//                                                registry's delete removes with it (a person's
//                                                phones, a product's additional codes)
//   Tabela.coluna -> Alvo.chave | 9999999        a reference with the values that name no row (a
//                                                code of "none" other than null, blank or zero)
//   Tabela.coluna -> Alvo.chave ?                a reference kept by deletes only: the column may
//                                                also hold a code of no row of Alvo (a received
//                                                cheque's account is the customer's), so a save does
//                                                not require the row
//   Tabela.coluna : motivo                       no reference: why the column names no registry
//                                                row (its own key, a code of an outside list, a
//                                                history kept after what it names is gone)
// A column may carry several declarations (one code read as an NCM or as a service code); a column
// whose name is that of a registry's key is declared at least once (app_tests checks the whole
// schema).
namespace zv::db {

enum class TipoReferencia { Referencia, Parte, Nenhuma };

struct Referencia {
    QString tabela;      // the table whose column names the row
    QStringList colunas; // its columns, one per key column of the target
    TipoReferencia tipo = TipoReferencia::Nenhuma;
    QString alvo;        // the named table (Referencia, Parte)
    QStringList chaves;  // the named columns, in the order of `colunas`
    QString motivo;      // Nenhuma: why the column names nothing
    QStringList livres;  // values that name no row (after "|")
    bool soExclusao = false; // "?": not required by a save
    QString origem;      // "file.ref:line"
};

class ListaReferencias {
public:
    // Reads the lists in order. Throws zv::Erro naming the file and line of a malformed line, of a
    // name that is no identifier, of a reference whose column and key counts differ, and of a
    // declaration repeated.
    static ListaReferencias le(const QStringList& arquivos);
    // The lists compiled into the program (:/referencias/*.ref of the libraries linked in).
    static const ListaReferencias& embutida();

    const std::vector<Referencia>& declaracoes() const { return m_declaracoes; }
    // The references (not the parts) to `alvo`, in file and line order.
    std::vector<const Referencia*> referenciasA(const QString& alvo) const;
    // Every declaration that holds the column.
    std::vector<const Referencia*> daColuna(const QString& tabela, const QString& coluna) const;

private:
    std::vector<Referencia> m_declaracoes;
};

// The reference lists compiled into the program, in plain file-name order.
QStringList arquivosReferenciasEmbutidos();

// A delete refused: a row of `tabela` still names the row of `alvo` being deleted. The message is
// general; each registry shows its own refusal instead (the screen's words for its record).
class RegistroEmUso : public zv::Erro {
public:
    RegistroEmUso(const QString& alvo, const QString& tabela, const QStringList& colunas);
    const QString& alvo() const { return m_alvo; }
    const QString& tabela() const { return m_tabela; }
    const QStringList& colunas() const { return m_colunas; }
    // Whether the refusal comes from a row of `tabela` (case ignored).
    bool em(const QString& tabela) const { return m_tabela.compare(tabela, Qt::CaseInsensitive) == 0; }

private:
    QString m_alvo;
    QString m_tabela;
    QStringList m_colunas;
};

// The check of a delete, inside its transaction (a Transacao open on `db`), before the rows of
// `alvo` that `chave` names (column → value, a null value naming the rows whose column is null; one
// row or several) are deleted, and after the delete
// removed or moved what its own rule removes (its parts, a price table's customers). Throws
// RegistroEmUso at the first reference (of the compiled list) that still names one of those rows,
// unless another row of `alvo` that stays holds the same values (a bank number named by accounts
// while another row of the same bank stays). A reference's columns compare with the row's values in
// the referencing column's own type (a municipality code kept as text and as a number); a null
// value names nothing. `primeiro`: tables whose references are checked before the others, in that
// order (the delete's own refusal names what it refuses first).
// What keeps a row named between the check and the delete from being missed: SQLite's write
// transaction already excludes every other writer from its start (BEGIN IMMEDIATE). PostgreSQL
// reads at each statement what others committed, so the check first takes the referencing tables
// and `alvo` in SHARE ROW EXCLUSIVE mode until the transaction ends (in name order, so two deletes
// never wait for each other in a circle): a station's pending write naming the row is waited for and
// then seen, and none can begin until the delete commits. Call it before the delete's first write
// where its rule allows, so the delete holds nothing a waiting station needs.
void exigeSemReferencias(const QSqlDatabase& db, const QString& alvo, const Colunas& chave,
                         const QStringList& primeiro = {});
// The same over a given list (tests).
void exigeSemReferencias(const QSqlDatabase& db, const ListaReferencias& lista, const QString& alvo, const Colunas& chave,
                         const QStringList& primeiro = {});

// The check of a save, inside its transaction, after its write: each reference (or part) of the
// list that holds one of `colunas` of the row of `tabela` that `chave` names must name a row that
// exists. A null, blank, zero or negative code names nothing (the codes' "none"). Throws
// CopiaVencida (Excluido) naming `registro` and the code that is gone: another station deleted
// the chosen record after the choice. Called after the write, the check also sees a delete that
// another station committed while the write waited for it (PostgreSQL: the delete holds the
// referencing table from before its own check), and a delete that begins later waits for this
// transaction and then finds the row naming its record.
void exigeNomeadosExistem(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const QStringList& colunas,
                          const QString& registro);
// The same check for an insert, inside its transaction, after its write, over the values it wrote:
// each row of `linhas` holds the values of `colunas` in their order (the batched insert's rows).
// Rows naming the same codes look each up once.
void exigeInseridosNomeadosExistem(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas,
                                   const std::vector<QVariantList>& linhas, const QString& registro);
// One row given as column -> value pairs (a column map's values).
void exigeInseridosNomeadosExistem(const QSqlDatabase& db, const QString& tabela,
                                   const QList<std::pair<QString, QVariant>>& valores, const QString& registro);
// The refusal's text.
QString mensagemNomeadoExcluido(const QString& registro, const QString& codigo);

// A delete of many rows at once (a purge of rows nobody uses), inside its transaction: takes the
// locks exigeSemReferencias takes and answers the condition, over the row of `alvo` named `apelido`
// in the caller's statement, that no reference of the list names it (one NOT EXISTS per reference;
// codes kept as text on one side and as a number on the other compare as text). After the delete,
// apagaPartesOrfas removes the parts of `alvo` whose row is gone.
QString condicaoSemReferencias(const QSqlDatabase& db, const QString& alvo, const QString& apelido);
void apagaPartesOrfas(const QSqlDatabase& db, const QString& alvo);

} // namespace zv::db
