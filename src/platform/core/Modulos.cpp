/*
 * Finds a module's file by trying the candidate folders in order and returning the first hit.
 */
#include "platform/core/Modulos.h"
#include "PastaModulos.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zv {

QString arquivoModulo(const QString& nome)
{
    const QString arquivo = QStringLiteral("lib%1.so").arg(nome);
    QStringList pastas;
    // applicationDirPath() needs an application object; without one only the compiled-in folder is
    // tried.
    if (QCoreApplication::instance())
        pastas << QCoreApplication::applicationDirPath() + QStringLiteral("/modulos");
    pastas << QString::fromUtf8(ZV_PASTA_MODULOS);
    for (const QString& pasta : pastas) {
        const QFileInfo f(pasta + QLatin1Char('/') + arquivo);
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

} // namespace zv
