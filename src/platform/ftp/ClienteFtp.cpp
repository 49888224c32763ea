#include "platform/ftp/ClienteFtp.h"

#include "platform/http/Curl.h"

#include <QStringList>
#include <QUrl>
#include <memory>

namespace zv::rede {
namespace {

// "ftp://host/pasta/nome" (or the folder "ftp://host/pasta/" when `nome` is empty and `pasta` is
// asked for) with every path segment percent-encoded, so a name can never become another folder
// or a command.
QString enderecoFtp(const ServidorFtp& s, const QString& pasta, const QString& nome, bool soPasta = false)
{
    const QString host = s.endereco.trimmed();
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@')))
        throw ErroRede(QStringLiteral("Servidor FTP não configurado ou inválido."));
    QStringList partes;
    for (const QString& p : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".") || p == QLatin1String(".."))
            throw ErroRede(QStringLiteral("Pasta inválida no servidor FTP: %1").arg(pasta));
        partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
    }
    if (soPasta)
        return QStringLiteral("ftp://%1/%2").arg(host, partes.isEmpty() ? QString() : partes.join(QLatin1Char('/')) + QLatin1Char('/'));
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')))
        throw ErroRede(QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(nome));
    partes << QString::fromLatin1(QUrl::toPercentEncoding(nome));
    return QStringLiteral("ftp://%1/%2").arg(host, partes.join(QLatin1Char('/')));
}

void preparaFtp(Transferencia& t, const ServidorFtp& s)
{
    t.conta(s.usuario, s.senha);
    t.proxy(s.proxy, 8080);
    t.tempos(s.segundosConexao, s.segundosTotal);
    curl_easy_setopt(t.handle(), CURLOPT_FTP_USE_EPSV, 1L); // passive (EPSV, then PASV)
    curl_easy_setopt(t.handle(), CURLOPT_TRANSFERTEXT, 0L); // binary
    // Ask for TLS before the login (AUTH), so a server that can encrypt never sees the password in
    // the clear; a server without TLS is still used as it is.
    curl_easy_setopt(t.handle(), CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
}

} // namespace

void enviaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome, const QByteArray& conteudo)
{
    Transferencia t(enderecoFtp(servidor, pasta, nome), "ftp");
    preparaFtp(t, servidor);
    curl_easy_setopt(t.handle(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    t.envia(conteudo);
    t.executa(QStringLiteral("Erro ao enviar o arquivo para"));
}

QByteArray baixaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome)
{
    Transferencia t(enderecoFtp(servidor, pasta, nome), "ftp");
    preparaFtp(t, servidor);
    t.executa(QStringLiteral("Erro ao baixar o arquivo de"));
    return t.recebido();
}

void apagaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome)
{
    // enderecoFtp() refuses a folder or name that could leave the path ("..", "/" in the name).
    enderecoFtp(servidor, pasta, nome);
    if (nome.contains(QLatin1Char('\r')) || nome.contains(QLatin1Char('\n')))
        throw ErroRede(QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(nome));
    Transferencia t(enderecoFtp(servidor, pasta, {}, true), "ftp");
    preparaFtp(t, servidor);
    // Sent right after the login, so the path is named from the login folder.
    QStringList partes = pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    partes << nome;
    const QByteArray comando = "DELE " + partes.join(QLatin1Char('/')).toUtf8();
    const std::unique_ptr<curl_slist, zv::curl::LiberaLista> comandos(curl_slist_append(nullptr, comando.constData()));
    curl_easy_setopt(t.handle(), CURLOPT_QUOTE, comandos.get());
    curl_easy_setopt(t.handle(), CURLOPT_NOBODY, 1L);
    t.executa(QStringLiteral("Erro ao apagar o arquivo de"));
}

void criaPastaFtp(const ServidorFtp& servidor, const QString& pasta)
{
    // Entering the folder, each missing level made on the way; nothing is transferred.
    Transferencia t(enderecoFtp(servidor, pasta, {}, true), "ftp");
    preparaFtp(t, servidor);
    curl_easy_setopt(t.handle(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(t.handle(), CURLOPT_NOBODY, 1L);
    t.executa(QStringLiteral("Erro ao criar a pasta em"));
}

QStringList listaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& padrao)
{
    if (padrao.contains(QLatin1Char('/')) || padrao.contains(QLatin1Char('\r')) || padrao.contains(QLatin1Char('\n')))
        throw ErroRede(QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(padrao));
    Transferencia t(enderecoFtp(servidor, pasta, {}, true), "ftp");
    preparaFtp(t, servidor);
    const QByteArray comando = "NLST " + padrao.toUtf8();
    curl_easy_setopt(t.handle(), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(t.handle(), CURLOPT_CUSTOMREQUEST, comando.constData());
    t.executa(QStringLiteral("Erro ao listar a pasta de"));
    QStringList nomes;
    for (const QString& linha : QString::fromUtf8(t.recebido()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!linha.trimmed().isEmpty())
            nomes << linha.trimmed();
    return nomes;
}

} // namespace zv::rede
