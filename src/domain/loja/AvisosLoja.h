#pragma once
#include <QString>

// The domain's checks that tell the user something before answering.

// True, after telling the user to run the sibling invoicing program, when that program is
// installed on the database the connection string reaches.
bool VerificaProgramaInstalado(const QString& stringConexao);
