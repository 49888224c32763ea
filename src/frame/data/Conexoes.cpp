/*
 * Picks the database connection for the calling thread: the one it declared, else the main one on
 * the application's thread, else an error.
 */
#include "frame/data/Conexoes.h"
#include "platform/core/Erro.h"

#include <QCoreApplication>
#include <QThread>

namespace {
thread_local QString conexaoDaThread;
}

void DefineConexaoDaThread(const QString& nome) { conexaoDaThread = nome; }

QSqlDatabase ConexaoAtual()
{
    // False keeps Qt from opening a closed connection during the lookup.
    if (!conexaoDaThread.isEmpty())
        return QSqlDatabase::database(conexaoDaThread, false);
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return QSqlDatabase::database(QString::fromLatin1(NomesConexao::Principal), false);
    throw zv::Erro(QStringLiteral("Esta tarefa não tem conexão própria com o banco de dados."));
}
