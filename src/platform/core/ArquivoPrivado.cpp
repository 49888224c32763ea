#include "platform/core/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::privado {

bool garante(const QString& caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat info {};
    if (::stat(nome.constData(), &info) == 0) {
        if (S_ISREG(info.st_mode) && (info.st_mode & (S_IRWXG | S_IRWXO)))
            ::chmod(nome.constData(), info.st_mode & S_IRWXU);
        return true;
    }
    // O_EXCL: a file made meanwhile by someone else is narrowed above on the next call, never
    // truncated here.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

bool abre(QFile& arquivo, QIODevice::OpenMode modo)
{
    garante(arquivo.fileName());
    // The mode also covers a file removed between the two calls.
    return arquivo.open(modo, Permissoes);
}

bool criaPasta(const QString& caminho)
{
    const QString pasta = QDir::cleanPath(QDir(caminho).absolutePath());
    QStringList faltam; // from the outermost down
    for (QString p = pasta; !QFileInfo::exists(p);) {
        faltam.prepend(p);
        const QString acima = QFileInfo(p).path();
        if (acima == p)
            break;
        p = acima;
    }
    for (const QString& p : faltam)
        if (::mkdir(QFile::encodeName(p).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(pasta).isDir();
}

bool ehPrivado(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace zv::privado
