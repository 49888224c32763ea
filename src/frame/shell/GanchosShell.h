#pragma once
#include "frame/util/Ganchos.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// What the main window, the login and the menu ask of the libraries above the frame, without a
// window class: a library registers here with no widget header (each list runs in order).
namespace GanchosShell {

// At the main window's daily work, with the main connection: the stock snapshot for the run date
// and the consignment history for the workstation's date.
Ganchos<void(const QSqlDatabase&, const QDate&)>& inventarios();
Ganchos<void(const QSqlDatabase&, const QDate&)>& historicosConsignacao();
// At login, with the server's date: the day's changes to the data (the promotions switch).
Ganchos<void(const QDate& hoje)>& atualizacoesDoDia();
// The user's cash turn of the day as text: the first registered body answers; "1" without any.
Ganchos<QString(const QString& cdUsuario, const QDate& hoje)>& turnoDoOperador();

} // namespace GanchosShell

// Checks before the correction-letter screen opens, with the main connection's string: one that
// answers true (it told the user to use the sibling program installed there) keeps it closed.
Ganchos<bool(const QString& stringConexao)>& verificacoesCartaCorrecao();
