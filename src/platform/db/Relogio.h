#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace zv::db {

// The one clock service. Record dates and times come from the database server (for SQLite the
// local clock stands in as the server); the run date is read once at start-up; the workstation
// clock is used only where the system asks for it. Tests can fix all three.
class Relogio {
public:
    // The server's current moment (one query per call on PostgreSQL).
    static QDateTime agoraServidor(const QSqlDatabase& db);
    // "hh:mm:ss" of the server's current time.
    static QString horaServidor(const QSqlDatabase& db);
    // The run date: read from the server once by leDataExecucao(), unchanged after midnight.
    static QDate dataExecucao();
    static void leDataExecucao(const QSqlDatabase& db);
    // The workstation clock.
    static QDateTime agoraEstacao();

    // What SQLite's zv_agora(), zv_hoje() and zv_hora() answer: the date and time of the fixed
    // server moment or of the local clock. A statement may call them once per row: the
    // workstation's zone is looked up at most once per second of the clock, per thread.
    static std::pair<QDate, QTime> agoraLocalServidor();

    static void fixaServidor(const QDateTime& momento);
    static void fixaEstacao(const QDateTime& momento);
    static void fixaDataExecucao(const QDate& data);
    static void libera(); // back to the real clocks (run date kept unless fixed again)
};

} // namespace zv::db
