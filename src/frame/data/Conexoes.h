#pragma once
#include <QSqlDatabase>
#include <QString>

// The connection a helper uses when its caller names none: the calling thread's own. Qt SQL
// connections belong to the thread that opened them, so a helper running on a worker thread must
// never borrow the main connection.
//   main thread    the main connection "Conexao"
//   other threads  the connection the thread declared with DefineConexaoDaThread (the data
//                  module's abreConexaoThread declares "ConexaoThread"); a thread without one gets
//                  an error instead of a connection it may not use.
namespace NomesConexao {
constexpr const char* Principal = "Conexao";
constexpr const char* Thread = "ConexaoThread";
constexpr const char* Web = "ConexaoWEB";
} // namespace NomesConexao

QSqlDatabase ConexaoAtual();
// Declares the named connection as the calling thread's own (an empty name clears it).
void DefineConexaoDaThread(const QString& nome);
