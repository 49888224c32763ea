#include "ClienteFtp.h"

#include <QStringList>
#include <QUrl>
#include <curl/curl.h>

namespace zv::rede {
namespace {

// "ftp://host/pasta/nome" with every path segment percent-encoded, so a name can never become
// another folder or a command.
QString endereco(const ServidorFtp& s, const QString& pasta, const QString& nome)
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
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')))
        throw ErroRede(QStringLiteral("Nome de arquivo inválido no servidor FTP: %1").arg(nome));
    partes << QString::fromLatin1(QUrl::toPercentEncoding(nome));
    return QStringLiteral("ftp://%1/%2").arg(host, partes.join(QLatin1Char('/')));
}

void prepara(Transferencia& t, const ServidorFtp& s)
{
    t.conta(s.usuario, s.senha);
    t.tempos(s.segundosConexao, s.segundosTotal);
    curl_easy_setopt(t.handle(), CURLOPT_FTP_USE_EPSV, 1L); // passive (EPSV, then PASV)
    curl_easy_setopt(t.handle(), CURLOPT_TRANSFERTEXT, 0L); // binary
}

} // namespace

void enviaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome, const QByteArray& conteudo)
{
    Transferencia t(endereco(servidor, pasta, nome), "ftp");
    prepara(t, servidor);
    curl_easy_setopt(t.handle(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    t.envia(conteudo);
    t.executa(QStringLiteral("Erro ao enviar o arquivo para"));
}

QByteArray baixaFtp(const ServidorFtp& servidor, const QString& pasta, const QString& nome)
{
    Transferencia t(endereco(servidor, pasta, nome), "ftp");
    prepara(t, servidor);
    t.executa(QStringLiteral("Erro ao baixar o arquivo de"));
    return t.recebido();
}

} // namespace zv::rede
