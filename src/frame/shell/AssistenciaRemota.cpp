/*
 * Fetches helper programs by FTP and starts them, tying both steps to a SHA-256 read from the
 * configuration. The download path goes from servidorFtp through the listing and the transfer to a
 * hash check in memory, and only then to the disk. The start path reads the pin again and hashes
 * the file on disk before handing its path to the replaceable executor. Failures of the download
 * share one message, built by erroDownload.
 */
#include "frame/shell/AssistenciaRemota.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/ftp/ClienteFtp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <memory>

namespace AssistenciaRemota {
namespace {

const QString PastaProgramas = QStringLiteral("httpdocs/Cliente/Programas");

zv::Erro erroDownload() { return zv::Erro(QStringLiteral("Erro ao tentar baixar o aplicativo!")); }

// Holds the one start function, returned by reference so that defineExecutor can overwrite it. The
// default starts the program detached, without arguments, in the folder given by
// zv::pastas::programa().
std::function<void(const QString&)>& executor()
{
    static std::function<void(const QString&)> e = [](const QString& caminho) {
        QProcess::startDetached(caminho, {}, zv::pastas::programa());
    };
    return e;
}

// The configured host ("host" or "host:port", a scheme or path typed with it dropped) with the
// server's account and proxy; only that host is reached.
zv::rede::ServidorFtp servidorFtp(const Servidor& s)
{
    QString host = s.host.trimmed();
    host.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://")));
    host = host.section(QLatin1Char('/'), 0, 0);
    if (host.isEmpty())
        throw erroDownload();
    zv::rede::ServidorFtp ftp;
    ftp.endereco = host;
    ftp.usuario = s.usuario;
    ftp.senha = s.senha;
    ftp.proxy = {s.proxy, s.usuarioProxy, s.senhaProxy};
    ftp.segundosConexao = 30;
    return ftp;
}

} // namespace

QString pinoConfigurado(const QString& programa)
{
    // Blanks and capitals are forgiven, but anything other than 64 hexadecimal digits, such as a
    // value one digit short, counts as no pin at all.
    const QString pino = LeIniQuillon(QStringLiteral("SUPORTE"), programa).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(pino).hasMatch() ? pino : QString();
}

bool disponivel(const QString& programa)
{
    // A file already in the folder is enough here, even without a pin; iniciaConferido then
    // answers with its refusal text.
    return QFile::exists(zv::pastas::arquivo(programa)) || !pinoConfigurado(programa).isEmpty();
}

bool confereHash(const QString& arquivo, const QString& pino)
{
    QFile f(arquivo);
    // An empty pin or a file that cannot be opened, a missing one included, is a mismatch and not
    // an error.
    if (pino.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Hashes from the open file up to its end, without holding the whole program in memory; a read
    // that fails is a mismatch too.
    if (!h.addData(&f))
        return false;
    return QString::fromLatin1(h.result().toHex()) == pino.toLower();
}

bool baixa(const Servidor& servidor, const QString& programa, const QString& pino)
{
    // Without a pin the result could not be checked, so this stops before the server is contacted.
    if (pino.isEmpty())
        throw erroDownload();
    const zv::rede::ServidorFtp ftp = servidorFtp(servidor);
    QStringList nomes;
    QByteArray conteudo;
    try {
        // Names in the folder that match the program's name.
        nomes = zv::rede::listaFtp(ftp, PastaProgramas, programa);
        if (nomes.isEmpty())
            throw erroDownload();
        // Only the last part of the first name counts: "Programas/AnyDesk.exe" is compared as
        // "AnyDesk.exe", with capitals significant. Another name ends the call before any
        // transfer.
        if (nomes.first().section(QLatin1Char('/'), -1) != programa)
            return false;
        conteudo = zv::rede::baixaFtp(ftp, PastaProgramas, programa);
    } catch (const zv::rede::ErroRede&) {
        throw erroDownload();
    }
    // Kept only when its hash is the pinned one: the program folder never holds an unchecked copy.
    if (QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex()) != pino.toLower())
        throw erroDownload();
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed or short
    // write leaves a copy already in the folder as it was.
    QSaveFile destino(zv::pastas::arquivo(programa));
    if (!destino.open(QIODevice::WriteOnly) || destino.write(conteudo) != conteudo.size() || !destino.commit())
        throw erroDownload();
    // Adds the owner's execute right to the rights the file already has; on Unix-like systems a
    // newly written file could not be started without it.
    QFile::setPermissions(zv::pastas::arquivo(programa),
                          QFile::permissions(zv::pastas::arquivo(programa)) | QFileDevice::ExeOwner);
    return true;
}

QString iniciaConferido(const QString& programa)
{
    const QString pino = pinoConfigurado(programa);
    if (pino.isEmpty())
        return QStringLiteral("O programa %1 não foi iniciado: o SHA-256 dele não está configurado "
                              "(Quillon.ini, seção [SUPORTE]).")
            .arg(programa);
    const QString caminho = zv::pastas::arquivo(programa);
    // A missing file ends here as well, because confereHash answers false when it cannot open it.
    if (!confereHash(caminho, pino))
        return QStringLiteral("O programa %1 não foi iniciado: o arquivo não confere com o SHA-256 configurado "
                              "e pode ter sido alterado.")
            .arg(programa);
    executa(caminho);
    return {};
}

// Looks at no hash itself; iniciaConferido does that before calling, so a new caller that needs
// the check should go through there.
void executa(const QString& caminho) { executor()(caminho); }

// Takes effect for every later start. An empty function must not be passed, since calling it
// throws std::bad_function_call.
void defineExecutor(std::function<void(const QString&)> e) { executor() = std::move(e); }

} // namespace AssistenciaRemota
