#include "fiscal/nfe/PastasXmlNfe.h"

#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace zv::fiscal {

QString raizXmlNfe() { return QDir(zv::pastas::programa()).filePath(QStringLiteral("Nota Fiscal Eletrônica")); }
QString raizXmlNfse() { return QDir(zv::pastas::programa()).filePath(QStringLiteral("Nota Fiscal de Servico")); }

QString pastaMes(const QDate& data) { return data.toString(QStringLiteral("MM-yyyy")); }

QString nomeSeguro(const QString& texto)
{
    QString r = texto.trimmed();
    for (QChar& c : r)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-')))
            c = QLatin1Char('_');
    return r.isEmpty() ? QStringLiteral("_") : r;
}

QString gravaXml(const QString& pasta, const QString& nome, const QByteArray& dados)
{
    if (!QDir().mkpath(pasta))
        throw zv::Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
    const QString caminho = QDir(pasta).filePath(nomeSeguro(nome) + QStringLiteral(".xml"));
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
    return caminho;
}

XmlCancelamentoNfe arquivaCancelamentoNfe(const QString& lancamento, const QByteArray& xml, const QDate& data, int esperaMs)
{
    const QDir raiz(raizXmlNfe());
    XmlCancelamentoNfe r;
    r.arquivo = gravaXml(raiz.filePath(QStringLiteral("Cancelamentos/") + pastaMes(data)), lancamento, xml);
    if (esperaMs > 0)
        QThread::msleep(ulong(esperaMs));
    const QString pasta = raiz.filePath(QStringLiteral("Distribuição/") + pastaMes(data));
    const QString copia = QDir(pasta).filePath(QFileInfo(r.arquivo).fileName());
    if (QDir().mkpath(pasta)) {
        QFile::remove(copia);
        if (QFile::copy(r.arquivo, copia))
            r.distribuicao = copia;
    }
    return r;
}

QString arquivaCancelamentoNfse(const QString& nome, const QByteArray& xml, const QDate& data)
{
    return gravaXml(QDir(raizXmlNfse()).filePath(QStringLiteral("Cancelamentos/") + pastaMes(data)), nome, xml);
}

} // namespace zv::fiscal
