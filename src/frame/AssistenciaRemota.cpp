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
#include <curl/curl.h>
#include <memory>

namespace AssistenciaRemota {
namespace {

const QString PastaProgramas = QStringLiteral("/httpdocs/Cliente/Programas/");

zv::Erro erroDownload() { return zv::Erro(QStringLiteral("Erro ao tentar baixar o aplicativo!")); }

std::function<void(const QString&)>& executor()
{
    static std::function<void(const QString&)> e = [](const QString& caminho) {
        QProcess::startDetached(caminho, {}, zv::pastas::programa());
    };
    return e;
}

size_t paraTexto(char* dados, size_t tamanho, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

// The download goes to a temporary file and through the hash at the same time.
struct Destino {
    QSaveFile arquivo;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    explicit Destino(const QString& nome) : arquivo(nome) {}
};

size_t paraArquivo(char* dados, size_t tamanho, size_t n, void* destino)
{
    auto* d = static_cast<Destino*>(destino);
    d->hash.addData(QByteArrayView(dados, qsizetype(tamanho * n)));
    return size_t(d->arquivo.write(dados, qint64(tamanho * n)));
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// A transfer prepared with the server's account and proxy; only the configured host is reached.
Curl prepara(const Servidor& s, const QString& nome)
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Curl c(iniciado ? curl_easy_init() : nullptr, &curl_easy_cleanup);
    if (!c)
        throw erroDownload();
    QString host = s.host.trimmed();
    host.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://")));
    host = host.section(QLatin1Char('/'), 0, 0);
    if (host.isEmpty())
        throw erroDownload();
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host);
    url.setPort(21);
    url.setPath(PastaProgramas + nome);
    if (!url.isValid())
        throw erroDownload();
    const QByteArray textoUrl = url.toEncoded();
    curl_easy_setopt(c.get(), CURLOPT_URL, textoUrl.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, s.usuario.toUtf8().constData());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, s.senha.toUtf8().constData());
    if (!s.proxy.trimmed().isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_PROXY, s.proxy.trimmed().toUtf8().constData());
        curl_easy_setopt(c.get(), CURLOPT_PROXYUSERNAME, s.usuarioProxy.toUtf8().constData());
        curl_easy_setopt(c.get(), CURLOPT_PROXYPASSWORD, s.senhaProxy.toUtf8().constData());
    }
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    return c;
}

} // namespace

QString pinoConfigurado(const QString& programa)
{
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
    if (pino.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return false;
    return QString::fromLatin1(h.result().toHex()) == pino.toLower();
}

bool baixa(const Servidor& servidor, const QString& programa, const QString& pino)
{
    if (pino.isEmpty())
        throw erroDownload();
    // Names in the folder that match the program's name.
    QByteArray lista;
    {
        Curl c = prepara(servidor, QString());
        const QByteArray comando = "NLST " + programa.toUtf8();
        curl_easy_setopt(c.get(), CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, comando.constData());
        curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &paraTexto);
        curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &lista);
        if (curl_easy_perform(c.get()) != CURLE_OK)
            throw erroDownload();
    }
    const QStringList nomes = QString::fromUtf8(lista).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    if (nomes.isEmpty())
        throw erroDownload();
    if (nomes.first().trimmed().section(QLatin1Char('/'), -1) != programa)
        return false;

    // Written under a temporary name and kept only when its hash is the pinned one: the program
    // folder never holds an unchecked copy.
    Destino destino(zv::pastas::arquivo(programa));
    if (!destino.arquivo.open(QIODevice::WriteOnly))
        throw erroDownload();
    Curl c = prepara(servidor, programa);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &paraArquivo);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &destino);
    if (curl_easy_perform(c.get()) != CURLE_OK
        || QString::fromLatin1(destino.hash.result().toHex()) != pino.toLower()) {
        destino.arquivo.cancelWriting();
        throw erroDownload();
    }
    if (!destino.arquivo.commit())
        throw erroDownload();
    QFile::setPermissions(zv::pastas::arquivo(programa),
                          QFile::permissions(zv::pastas::arquivo(programa)) | QFileDevice::ExeOwner);
    return true;
}

void executa(const QString& caminho) { executor()(caminho); }

void defineExecutor(std::function<void(const QString&)> e) { executor() = std::move(e); }

} // namespace AssistenciaRemota
