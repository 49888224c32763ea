#pragma once
#include "platform/http/Transferencia.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv::rede {

// An FTP server and its account: `endereco` is "host" or "host:port".
struct ServidorFtp {
    QString endereco;
    QString usuario;
    QString senha;
    Proxy proxy{};
    int segundosConexao = 15;
    int segundosTotal = 300;
};

// Sends `conteudo` as file `nome` in folder `pasta` (passive mode, binary), creating the folder
// when it does not exist. ErroRede on failure.
void enviaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome, const QByteArray& conteudo);
// Reads file `nome` of folder `pasta` (empty: the login folder).
QByteArray baixaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome);
// Deletes file `nome` of folder `pasta`. ErroRede on failure.
void apagaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome);
// Creates folder `pasta` (and the folders above it) where missing; one that exists is kept.
// ErroRede when the server refuses or cannot be reached.
void criaPastaFtp(const ServidorFtp& servidor, const QString& pasta);
// The names in folder `pasta` that the server lists for `padrao` (a file name or pattern).
QStringList listaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& padrao);

} // namespace zv::rede
