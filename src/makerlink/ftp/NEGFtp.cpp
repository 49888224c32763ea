/*
 * Talks to an FTP server for two purposes: finding which listed updates a program folder lacks,
 * and publishing one XML package per store. The update queries go through listaDe and turn
 * failures into an empty list, whereas UploadXml reports its failures by throwing.
 */
#include "makerlink/ftp/NEGFtp.h"

#include "platform/core/Erro.h"
#include "platform/text/CpfCnpj.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString ListaArquivos = QStringLiteral("infoArquivos.txt");

// Downloads, parses and compares in one expression, so an exception at any of the three steps
// gives an empty list. Callers cannot tell that from being up to date.
QList<TArquivoFTP> listaDe(const zv::rede::ServidorFtp& servidor, const QString& pasta, const QString& pastaPrograma)
{
    try {
        return arquivosParaBaixar(leListaArquivos(zv::rede::baixaFtp(servidor, pasta, ListaArquivos)), pastaPrograma);
    } catch (const std::exception&) {
        return {};
    }
}
} // namespace

int codigoFtp(const QString& guardado)
{
    bool ok = false;
    // " 42 " gives 42; "abc", "-3" and a number too large for an int give 0, which pastaLoja maps
    // to the shared "0" folder.
    const int c = guardado.trimmed().toInt(&ok);
    return ok && c > 0 ? c : 0;
}

QString TNegFtp::pastaLoja(int codigo)
{
    return codigo > 0 ? raizAtualizacoes() + QStringLiteral("/Clientes/") + QString::number(codigo) : raizAtualizacoes() + QStringLiteral("/0");
}

QList<TArquivoFTP> TNegFtp::getListaArquivosParaDownload(const zv::rede::ServidorFtp& servidor, const QString& pastaPrograma)
{
    return listaDe(servidor, raizAtualizacoes() + QStringLiteral("/Geral"), pastaPrograma);
}

QList<TArquivoFTP> TNegFtp::getListaArquivosEspecifico(const zv::rede::ServidorFtp& servidor, int codigo, const QString& pastaPrograma)
{
    // The store's folder is made when the server lacks it; the list is read whether or not that
    // succeeds.
    try {
        zv::rede::criaPastaFtp(servidor, pastaLoja(codigo));
    } catch (const std::exception&) {
    }
    return listaDe(servidor, pastaLoja(codigo), pastaPrograma);
}

QString TNegFtp::UploadXml(const zv::rede::ServidorFtp& servidor, int codigo, const QString& caminhoArquivo, const QString& cnpj,
                           const QString& mesAno)
{
    // The inputs and the local file are checked before the first server call, so a bad argument
    // changes nothing remotely.
    const QString digitos = zv::documento::caracteres(cnpj);
    if (digitos.isEmpty())
        throw zv::Erro(QStringLiteral("CNPJ inválido para o envio do XML."));
    if (!QRegularExpression(QStringLiteral("^[0-9]{2}-[0-9]{4}$")).match(mesAno).hasMatch())
        throw zv::Erro(QStringLiteral("Mês inválido para o envio do XML: %1").arg(mesAno));
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminhoArquivo));
    const QByteArray pacote = f.readAll();
    const QString pasta = QStringLiteral("httpdocs/Arquivos/XML/") + QString::number(codigo);
    const QString nome = digitos + QLatin1Char('-') + mesAno + QStringLiteral(".rar");

    // Listed before the upload, so the later clean-up touches only packages that were already
    // there.
    QStringList antigos;
    try {
        antigos = zv::rede::listaFtp(servidor, pasta, QStringLiteral("*.rar"));
    } catch (const std::exception&) {
        // A folder not yet made: the upload creates it.
    }
    zv::rede::enviaFtp(servidor, pasta, nome, pacote);
    for (const QString& antigo : antigos) {
        // A package sent again under the same name is in the old list too; deleting it would
        // remove the one just uploaded.
        if (antigo == nome)
            continue;
        try {
            zv::rede::apagaFtp(servidor, pasta, antigo);
        } catch (const std::exception&) {
        }
    }
    // Parsing as a URL keeps the host alone: a port or path in the setting, as in "host:21/dir",
    // does not reach the link.
    const QString host = QUrl(QStringLiteral("ftp://") + servidor.endereco.trimmed()).host();
    return QStringLiteral("http://%1/Arquivos/XML/%2/%3").arg(host, QString::number(codigo), nome);
}
