#pragma once
#include <QString>
#include <functional>

// The remote-assistance programs of the help menu ("AcessoQuillon.exe", "AnyDesk.exe") and the
// maker's settings they rely on. A program missing from the program folder is fetched from the FTP
// server of the configuration, and only when Quillon.ini names its SHA-256 under [SUPORTE]
// (key = the program's file name): the download is checked against it before it is kept, and the
// file in the folder before every start.
namespace AssistenciaRemota {

// Where and how to fetch (the FTP server, its account and the proxy of the configuration).
struct Servidor {
    QString host;
    QString usuario;
    QString senha;
    QString proxy;
    QString usuarioProxy;
    QString senhaProxy;
};

// The pinned SHA-256 (64 hexadecimal digits, lower case) of a program; empty when none is set.
QString pinoConfigurado(const QString& programa);
// Whether the program is in the program folder or can be fetched (its hash is pinned).
bool disponivel(const QString& programa);
// Whether the file's SHA-256 equals the pin.
bool confereHash(const QString& arquivo, const QString& pino);

// Lists the folder "httpdocs/Cliente/Programas/" for the program's name and, when the first listed
// name is the program, downloads it, checks it against the pin and keeps it in the program folder.
// Answers false when the listing names another file first; throws zv::Erro
// "Erro ao tentar baixar o aplicativo!" on any failure (empty listing, transfer, wrong hash).
bool baixa(const Servidor& servidor, const QString& programa, const QString& pino);

// Starts the program of the program folder only when the file's SHA-256 is the pinned one,
// checked right before every start (a copy replaced or altered after its download is never run).
// Answers the refusal for the user (no pin set, a file that does not match), empty when started.
QString iniciaConferido(const QString& programa);

// Starts a program of the program folder without a window of its own (tests replace it).
void executa(const QString& caminho);
void defineExecutor(std::function<void(const QString&)> executor);

} // namespace AssistenciaRemota
