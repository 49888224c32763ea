/*
 * Finds, downloads and starts a helper program whose SHA-256 is pinned in the SUPORTE section of
 * the ini file. baixa lists the server folder over FTP, fetches the program into memory and writes
 * it to disk only after the hash matches, with prepara building the transfer for both steps.
 * confereHash makes the same comparison for a file already on disk. executa starts the path it is
 * given, so any check of the file has to come before it.
 */
#include "AssistenciaRemota.h"
#include "FuncoesArquivo.h"
#include "core/Erro.h"
#include "core/Pastas.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include "http/Transferencia.h"

#include <curl/curl.h>
#include <memory>

namespace AssistenciaRemota {
namespace {

const QString PastaProgramas = QStringLiteral("/httpdocs/Cliente/Programas/");

zv::Erro erroDownload() { return zv::Erro(QStringLiteral("Erro ao tentar baixar o aplicativo!")); }

// The launch function lives in a local static that defineExecutor overwrites through the returned
// reference. The default starts the program detached, so it keeps running after this process ends.
std::function<void(const QString&)>& executor()
{
    static std::function<void(const QString&)> e = [](const QString& caminho) {
        QProcess::startDetached(caminho, {}, zv::pastas::programa());
    };
    return e;
}

// A transfer from the configured host's program folder, with the server's account and proxy;
// only that host is reached.
std::unique_ptr<zv::rede::Transferencia> prepara(const Servidor& s, const QString& nome)
{
    QString host = s.host.trimmed();
    // The scheme has to go first: its own slashes would otherwise make section() return only the
    // text before them.
    host.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://")));
    host = host.section(QLatin1Char('/'), 0, 0);
    if (host.isEmpty())
        throw erroDownload();
    // "host" or "host:port".
    int porta = 21;
    // With "servidor:2121" the host becomes servidor and the port 2121; without a colon the port
    // stays 21. Text that is not a number, or a number outside 1 to 65535, is refused.
    if (const int doisPontos = host.lastIndexOf(QLatin1Char(':')); doisPontos > 0) {
        bool ok = false;
        porta = host.mid(doisPontos + 1).toInt(&ok);
        if (!ok || porta <= 0 || porta > 65535)
            throw erroDownload();
        host = host.left(doisPontos);
    }
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(porta);
    url.setPath(PastaProgramas + nome);
    if (!url.isValid())
        throw erroDownload();
    auto t = std::make_unique<zv::rede::Transferencia>(QString::fromLatin1(url.toEncoded()), "ftp");
    t->conta(s.usuario, s.senha);
    t->proxy({s.proxy, s.usuarioProxy, s.senhaProxy}, 8080);
    return t;
}

} // namespace

QString pinoConfigurado(const QString& programa)
{
    // Anything but exactly 64 hex digits counts as no pin, so a mistyped value comes back empty,
    // and baixa refuses an empty pin.
    const QString pino = LeIniQuillon(QStringLiteral("SUPORTE"), programa).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(pino).hasMatch() ? pino : QString();
}

bool disponivel(const QString& programa)
{
    return QFile::exists(zv::pastas::arquivo(programa)) || !pinoConfigurado(programa).isEmpty();
}

bool confereHash(const QString& arquivo, const QString& pino)
{
    QFile f(arquivo);
    // False covers both a wrong hash and a check that could not be made, such as an empty pin or
    // an unreadable file.
    if (pino.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return false;
    return QString::fromLatin1(h.result().toHex()) == pino.toLower();
}

// Returns false when the first name listed is not the program's; a missing pin, a network failure,
// an empty listing, a wrong hash or a failed write throws instead.
bool baixa(const Servidor& servidor, const QString& programa, const QString& pino)
{
    if (pino.isEmpty())
        throw erroDownload();
    // Names in the folder that match the program's name.
    QByteArray lista;
    try {
        auto t = prepara(servidor, QString());
        const QByteArray comando = "NLST " + programa.toUtf8();
        curl_easy_setopt(t->handle(), CURLOPT_DIRLISTONLY, 1L);
        // Replaces curl's own listing command so that the server filters by name. The empty name
        // given to prepara leaves the path ending in a slash, which curl takes as a folder.
        curl_easy_setopt(t->handle(), CURLOPT_CUSTOMREQUEST, comando.constData());
        t->executa(QStringLiteral("Listagem"));
        lista = t->recebido();
    } catch (const zv::rede::ErroRede&) {
        throw erroDownload();
    }
    const QStringList nomes = QString::fromUtf8(lista).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    if (nomes.isEmpty())
        throw erroDownload();
    // A server may answer with a path before the name, so only the text after the last slash is
    // compared, with case counting.
    if (nomes.first().trimmed().section(QLatin1Char('/'), -1) != programa)
        return false;

    // Kept only when its hash is the pinned one: the program folder never holds an unchecked copy.
    QByteArray conteudo;
    try {
        auto t = prepara(servidor, programa);
        t->executa(QStringLiteral("Download"));
        conteudo = t->recebido();
    } catch (const zv::rede::ErroRede&) {
        throw erroDownload();
    }
    if (QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex()) != pino.toLower())
        throw erroDownload();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier copy as it was.
    QSaveFile destino(zv::pastas::arquivo(programa));
    if (!destino.open(QIODevice::WriteOnly) || destino.write(conteudo) != conteudo.size() || !destino.commit())
        throw erroDownload();
    // Adds the owner's execute bit to the permissions already there; Unix-like systems refuse to
    // start the file without it.
    QFile::setPermissions(zv::pastas::arquivo(programa),
                          QFile::permissions(zv::pastas::arquivo(programa)) | QFileDevice::ExeOwner);
    return true;
}

void executa(const QString& caminho) { executor()(caminho); }

void defineExecutor(std::function<void(const QString&)> e) { executor() = std::move(e); }

} // namespace AssistenciaRemota
