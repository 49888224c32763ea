#pragma once
#include <QString>

namespace zv::pastas {

// The program folder: the executable's folder, or the folder named by ZIVAVIDEZE_HOME.
// Every file the program keeps "beside the executable" lives here.
QString programa();
// A file beside the executable.
QString arquivo(const QString& nome);
// A file one folder above the program folder.
QString arquivoAcima(const QString& nome);
// The workstation's folder that every running copy of the program sees (the instance lock and the
// list of databases in use): the folder named by ZIVAVIDEZE_ESTACAO, otherwise "Zivavideze" in the
// user's application-data folder. Created when missing.
QString estacao();
// File name of the running executable without its folder ("zivavideze").
QString nomeExecutavel();
// Full path of the running executable (wherever it lies, also when ZIVAVIDEZE_HOME names another folder).
QString caminhoExecutavel();

} // namespace zv::pastas
