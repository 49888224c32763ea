#pragma once
#include "platform/core/Erro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The save of a record a screen loaded earlier. Between the load and the save other stations may
// have changed or deleted the record: the save writes only the columns the user changed (the copy
// as the user left it against the copy as it was loaded), keeps every other column as stored, and is
// refused, with nothing written, when the record went or another station changed one of those same
// columns since the load.
//
// A copy is the record's columns in the form its writer binds them (column name → value); the
// loaded copy is that of what the screen read and showed, the new copy that of what the user left.
// Table and column names are the program's own (checked by identificador), never user text. A key
// value that is null names the rows whose column is null.
namespace zv::db {

using Colunas = QVariantMap;

// Whether two values of a column are the same to a screen: a null is the empty value of the other's
// kind (an empty text, zero, false); numbers compare as numbers, whatever their type (a NUMERIC
// read as text included); a date or moment compares with its ISO text (how SQLite returns it).
bool valoresIguais(const QVariant& a, const QVariant& b);

// The columns of `novo` whose value differs from the same column of `carregado`.
QStringList colunasAlteradas(const Colunas& carregado, const Colunas& novo);

// A save over a copy that another station made stale. Nothing was written; the message names the
// record and tells what happened and what to do. A save with no loaded copy to compare with (its
// load could not take one) is refused the same way: it is never compared with what is stored at
// the save instead.
class CopiaVencida : public zv::Erro {
public:
    enum class Motivo { Excluido, Alterado, NaoCarregada };
    CopiaVencida(Motivo motivo, const QString& registro);
    // The refusal in words of its own, where what went stale is no field the user typed.
    struct Texto {
        QString mensagem;
    };
    CopiaVencida(Motivo motivo, const Texto& texto);
    // A record shown without a copy: `motivo` says why its load could not take one.
    static CopiaVencida naoCarregada(const QString& registro, const QString& motivo);
    Motivo motivo() const { return m_motivo; }

private:
    Motivo m_motivo;
};

// The refusal texts: `registro` names the record as a sentence names it ("o cliente 12 - ANA").
QString mensagemCopiaExcluida(const QString& registro);
QString mensagemCopiaAlterada(const QString& registro);
QString mensagemCopiaAlteradaNaExclusao(const QString& registro);
QString mensagemCopiaNaoCarregada(const QString& registro, const QString& motivo);

// Reads the stored values of `colunas` of the row of `chave` and holds its lock until the caller's
// transaction ends (PostgreSQL FOR UPDATE; SQLite's write transaction already excludes every other
// writer). None when the row is not there. Inside a Transacao.
std::optional<Colunas> leLinhaTravada(const QSqlDatabase& db, const QString& tabela, const Colunas& chave,
                                      const QStringList& colunas);

// A loaded copy where the screen shows a column otherwise than it was read (a rate stored with more
// decimals than the box shows, a text the load trims): what the user changed is told against the
// copy as shown, what another station changed against the copy as read.
struct CopiaCarregada {
    Colunas lido;
    Colunas mostrado;
};

// Refuses a loaded copy made stale: `atual` (the stored record read under its lock, none when it
// went) against `carregado` for each of the columns the user changed (`novo` against `carregado`).
// A column another station set to the very value the user chose is no conflict. Answers the
// changed columns (empty: the user changed nothing). Throws CopiaVencida.
QStringList confereCopia(const std::optional<Colunas>& atual, const Colunas& carregado, const Colunas& novo,
                         const QString& registro);
QStringList confereCopia(const std::optional<Colunas>& atual, const CopiaCarregada& carregada, const Colunas& novo,
                         const QString& registro);

// The delete of a record the screen shows from its loaded copy, inside the delete's transaction and
// before it: takes the row's lock and refuses (CopiaVencida) when the row went or when one of the
// columns of `carregado` differs from what is stored (another station changed it since the load:
// a cheque cleared, an amount corrected), so a delete never drops a change it did not show.
void exigeCopiaParaExcluir(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& carregado,
                           const QString& registro);

// UPDATE `tabela` SET each column of `valores` WHERE the key columns hold `chave`. Answers the rows
// changed. Nothing to set: nothing run, 0.
int atualizaColunas(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& valores);

// The save of a loaded copy of one row, inside the caller's transaction: takes the row's lock, reads
// the stored values of the changed columns and refuses (confereCopia) a stale copy; then writes the
// changed columns, with `comAlteracao` (what every change stamps: its date, its user) when anything
// changed. Answers the columns the user changed (empty: nothing written, the row still there).
QStringList gravaAlteracoes(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& carregado,
                            const Colunas& novo, const QString& registro, const Colunas& comAlteracao = {});
QStringList gravaAlteracoes(const QSqlDatabase& db, const QString& tabela, const Colunas& chave,
                            const CopiaCarregada& carregada, const Colunas& novo, const QString& registro,
                            const Colunas& comAlteracao = {});

// What a save of a loaded copy checks after its write, inside its transaction: that each code of
// the columns it wrote still names its record (set by the reference list, Referencias.h; none until
// then).
using VerificacaoGravacao = void (*)(const QSqlDatabase& db, const QString& tabela, const Colunas& chave,
                                     const QStringList& colunas, const QString& registro);
void defineVerificacaoGravacao(VerificacaoGravacao verificacao);

// A list of rows under a record (its codes, its formula, its branches …), each row told by the
// columns `chaveLinha` within the record's `chavePai`, saved from a loaded copy: the rows the user
// added are inserted, those removed deleted and the columns changed on a row updated; rows the user
// left alone keep what is stored (rows another station added or changed included). Refused with
// CopiaVencida when a row the user changed or removed was changed or removed elsewhere, or a row the
// user added was added elsewhere with other values. Inside the caller's transaction; the record's
// own lock is the caller's. Each row holds every column it writes, its key columns included, and not
// those of `chavePai`.
void gravaListaAlterada(const QSqlDatabase& db, const QString& tabela, const Colunas& chavePai,
                        const QStringList& chaveLinha, const QList<Colunas>& carregadas, const QList<Colunas>& novas,
                        const QString& registro);

} // namespace zv::db
