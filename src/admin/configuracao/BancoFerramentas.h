#pragma once
#include <QSqlDatabase>
#include <QString>

// The database side of the configuration form's maintenance tools, without widgets.
namespace zv::admin {

// Runs a script on the current connection statement by statement; the first failure names its
// statement and stops. Each run is written to the event log (option "14") and the whole script to
// ScriptsSQL.log in the program folder (readable by its owner only).
void rodaScript(const QString& script);

// Whether an NFC-e of the last 120 days is stored and still waiting for authorisation (issued
// offline): a new certificate could not send it any more.
bool ExisteNFCeOffline(const QSqlDatabase& db);

// Workstation helpers of the database view: the computer name (at most 15 characters) and the
// last IPv4 address of this computer (a non-loopback one where there is one; empty when none).
QString NomeEstacao();
QString EnderecoIP();

} // namespace zv::admin
