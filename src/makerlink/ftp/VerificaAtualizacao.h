#pragma once
#include "platform/ftp/ClienteFtp.h"

#include <QString>

// The hourly update check: with no notice open, reads the store's server settings and code (main
// thread) and starts a thread that reads both update lists; when either lists a file missing or
// older in the program folder, the notice opens on the main thread. True when a check started.
bool VerificaSeExisteAtualizacao();
// The same with the server, code and folder given (tests).
bool VerificaSeExisteAtualizacao(const zv::rede::ServidorFtp& servidor, int codigo, const QString& pastaPrograma);
// How many checks are running.
int verificacoesAtualizacaoEmAndamento();
