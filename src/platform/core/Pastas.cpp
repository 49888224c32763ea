/*
 * Works out folders and file paths afresh on each call, with environment variables overriding the
 * defaults; programa() is the base for the other program paths.
 */
#include "platform/core/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zv::pastas {

QString programa()
{
    const QByteArray home = qgetenv("ZIVAVIDEZE_HOME");
    // A variable set to empty counts as unset; a relative value is resolved against the current
    // directory.
    if (!home.isEmpty())
        return QDir(QString::fromLocal8Bit(home)).absolutePath();
    // Qt can give the executable's folder only once the application object exists.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString arquivo(const QString& nome) { return QDir(programa()).filePath(nome); }

QString arquivoAcima(const QString& nome)
{
    // With /opt/zv/bin as the program folder, "a.db" gives /opt/zv/a.db.
    QDir acima(programa());
    acima.cdUp();
    return acima.absoluteFilePath(nome);
}

QString estacao()
{
    const QByteArray definida = qgetenv("ZIVAVIDEZE_ESTACAO");
    const QString pasta = !definida.isEmpty()
        ? QDir(QString::fromLocal8Bit(definida)).absolutePath()
        : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).absoluteFilePath(QStringLiteral("Zivavideze"));
    // Missing parent folders are made too.
    QDir().mkpath(pasta);
    return pasta;
}

QString nomeExecutavel()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QStringLiteral("zivavideze");
}

QString caminhoExecutavel()
{
    // The running file itself: the program folder may be another one (ZIVAVIDEZE_HOME).
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Only here, before the application object exists, can ZIVAVIDEZE_HOME change the result.
    return arquivo(nomeExecutavel());
}

} // namespace zv::pastas
