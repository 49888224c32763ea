#pragma once
#include <QSqlDatabase>
#include <QString>
#include <chrono>

namespace zv::db {

// While it lives, a statement run on the connection is cancelled once it passes `limite`:
// PostgreSQL through the session's statement_timeout (put back as it was on leaving), SQLite
// through a progress handler that interrupts the engine. The statement then fails with ErroBanco
// (zv::db::tempoEsgotado() true) and the connection stays usable; inside a transaction only its rollback
// is left, as after any failed statement. A limit of zero or less sets nothing.
class TempoLimite {
public:
    TempoLimite(const QSqlDatabase& db, std::chrono::milliseconds limite);
    ~TempoLimite();
    TempoLimite(const TempoLimite&) = delete;
    TempoLimite& operator=(const TempoLimite&) = delete;

private:
    static int progresso(void* dados);

    QSqlDatabase m_db;
    void* m_sqlite = nullptr;                          // the engine's handle (SQLite)
    std::chrono::steady_clock::time_point m_prazo;     // SQLite: when the statement is interrupted
    QString m_anterior;                                // PostgreSQL: the session's setting before
    bool m_postgres = false;
};

// "90 segundos", "0,5 segundos", "1 segundo": a time limit as the messages say it.
QString textoTempo(std::chrono::milliseconds limite);

} // namespace zv::db
