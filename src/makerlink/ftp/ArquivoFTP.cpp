/*
 * Parses the text of an update list into entries and picks those that a program folder still
 * needs. The result of leListaArquivos is the input of arquivosParaBaixar, which only looks at the
 * local files and transfers nothing.
 */
#include "makerlink/ftp/ArquivoFTP.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QList<TArquivoFTP> leListaArquivos(const QByteArray& texto)
{
    QList<TArquivoFTP> r;
    // Written on the maker's side in UTF-8 or in the workstation's code page.
    for (const QString& linha : zv::win1252::decodificaUtf8OuWin1252(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (linha.trimmed().isEmpty())
            continue;
        // value() gives an empty string for a missing field, so a short line fails the check below
        // and does not index out of range.
        const QStringList campos = linha.split(QLatin1Char('|'));
        TArquivoFTP a;
        a.descricao = campos.value(0).trimmed();
        a.data = QDateTime::fromString(campos.value(1).trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        a.comando = campos.value(2).trimmed();
        if (a.descricao.isEmpty() || !a.data.isValid())
            break;
        r << a;
    }
    return r;
}

QList<TArquivoFTP> arquivosParaBaixar(const QList<TArquivoFTP>& lista, const QString& pastaPrograma)
{
    const QDir pasta(pastaPrograma);
    QList<TArquivoFTP> r;
    for (const TArquivoFTP& a : lista) {
        // cleanPath resolves any ".." before the prefix test. The added slash matters: for folder
        // /app, "../app2/x" becomes /app2/x, which does not start with "/app/".
        const QString caminho = QDir::cleanPath(pasta.absoluteFilePath(a.descricao));
        const bool dentro = caminho.startsWith(QDir::cleanPath(pasta.absolutePath()) + QLatin1Char('/'));
        const QFileInfo fi(caminho);
        if (dentro && fi.isFile()) {
            QDateTime local = fi.lastModified();
            local.setTime(QTime(local.time().hour(), local.time().minute(), local.time().second()));
            if (local >= a.data)
                continue;
        }
        r << a;
    }
    return r;
}
