#pragma once
#include "platform/db/Dialeto.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace zv::db {

// RAII write transaction. It takes the write lock at its start (SQLite BEGIN IMMEDIATE), rolls back
// unless confirma() ran, and joins a transaction already open on the same connection: an inner
// guard neither begins nor commits, the outermost one decides.
// One part failing dooms the whole: an inner guard ended without confirma() (an exception the
// caller caught, an early return) or a statement that failed inside the transaction. The outer
// confirma() then rolls back and throws ErroBanco; nothing of the transaction is kept, on both engines.
class Transacao {
public:
    explicit Transacao(const QSqlDatabase& db);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Commits (outermost guard) or hands the decision to the outer guard (inner guard).
    // Throws ErroBanco when the transaction was doomed (it has been rolled back) or when the
    // connection was reopened meanwhile (the transaction ended with the old session).
    void confirma();
    void desfaz();
    bool externa() const { return m_externa; }
    // The connection the transaction runs on: the stores write through it.
    const QSqlDatabase& db() const { return m_db; }

    // Whether a transaction is open on the connection.
    static bool aberta(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    bool m_externa = false; // outermost: began the transaction
    bool m_ativa = false;
    quint64 m_sessao = 0;   // the connection's session it began on
};

// One consistent read: the statements run on the connection while it lives see the database as it
// was at the first of them, so what several statements read belongs together (a print's rows and
// the totals printed beside them; another workstation's write between them is in both or in
// neither). It writes nothing and ends without writing. Inside a write transaction or another
// LeituraUnica it adds nothing: the reads are that one's. A write transaction begun while it is open
// ends it first (the write sees what is stored now); what is read after that is read apart.
class LeituraUnica {
public:
    explicit LeituraUnica(const QSqlDatabase& db);
    ~LeituraUnica();
    LeituraUnica(const LeituraUnica&) = delete;
    LeituraUnica& operator=(const LeituraUnica&) = delete;

private:
    QSqlDatabase m_db;
    bool m_aberta = false;
    quint64 m_sessao = 0;
};

// How a save tells, on a new connection, whether its document was committed: true when the row its
// transaction wrote (by the key it wrote) is there.
using VerificaDocumento = std::function<bool(const QSqlDatabase&)>;

// Names the document the open transaction writes, as the user knows it ("a venda 000123"), and how
// to look it up. When the connection is lost while the COMMIT is on its way, the outcome is unknown:
// confirma() then reopens the connection, waits for the old server session to end, asks `gravado`
// and answers truthfully: it returns normally when the document is there, throws ErroBanco saying
// nothing was written when it is not, and throws ErroBanco naming the document to check when that
// cannot be known. Must run inside a Transacao; the outermost guard's COMMIT uses it.
void nomeiaDocumento(const QSqlDatabase& db, const QString& documento, VerificaDocumento gravado);

// What a lost COMMIT turned out to be.
enum class Desfecho { Gravado, NaoGravado, Incerto };
// The look-up after a lost COMMIT: reopens the named connection (a few tries over some seconds),
// waits for the server process `processoAntigo` to end (PostgreSQL; 0 skips), then asks `gravado`.
// Incerto when the connection cannot be reopened, the old process does not end, there is no
// verifier or it fails.
Desfecho confereGravacao(const QSqlDatabase& db, const VerificaDocumento& gravado, qint64 processoAntigo);

// Runs `corpo` inside one transaction and commits; when a unique key collides (two workstations
// took the same "largest key plus one") or the engine broke a deadlock, the whole transaction is
// retried, never merged.
void comRetentativa(const QSqlDatabase& db, const std::function<void()>& corpo, int tentativas = 5);

// Serialises, until the open transaction ends, every transaction that takes the lock of the same
// name (e.g. "Produto.cdProduto"). PostgreSQL: a transaction-scoped advisory lock; SQLite: nothing
// to do, its write transaction already excludes every other writer. Must run inside a Transacao.
void travaAteOFim(const QSqlDatabase& db, const QString& nome);

// Runs a statement the server may refuse (an extension it lacks, a privilege the user lacks) and
// answers whether it ran. Inside a transaction it runs in a savepoint: a refusal rolls back to it
// and leaves the transaction usable (not doomed), so what the transaction wrote before and after
// is kept. In a doomed transaction nothing runs (false).
bool executaSeAceito(const QSqlDatabase& db, const QString& sql);

// The largest key plus one of a column (1 on an empty table), optionally within rows matching
// `filtro` (a fixed SQL condition written by the program, values bound through `params`).
// Must run inside a Transacao. Takes the lock of "tabela.coluna" until the transaction ends, so
// concurrent writers of the same column take their keys one after the other; the column should
// still carry a unique key.
qint64 proximaChave(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                    const QString& filtro = {}, const QVariantMap& params = {});

// A per-connection temporary table (scratch data never mixes between workstations).
// `colunas` is the column list in the common SQL subset, e.g. "cdProduto INTEGER, nrQtd DOUBLE PRECISION".
void criaTemporaria(const QSqlDatabase& db, const QString& nome, const QString& colunas);
void apagaTemporaria(const QSqlDatabase& db, const QString& nome);

} // namespace zv::db
