#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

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

    // What SQLite's zv_agora() answers: the fixed server moment or the local clock.
    static QDateTime agoraLocalServidor();

    static void fixaServidor(const QDateTime& momento);
    static void fixaEstacao(const QDateTime& momento);
    static void fixaDataExecucao(const QDate& data);
    static void libera(); // back to the real clocks (run date kept unless fixed again)
};

} // namespace zv::db
