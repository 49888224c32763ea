/*
 * Exchanges card payment messages as text files in a folder. escreveRequisicao puts a request in
 * place, leLinhas reads a file back as lines, and the field functions cut those lines at fixed
 * positions: in "001-000 = 25" the field number starts at 0, the sub-index at 4 and the value at
 * 10. The other functions delete files or move a response aside.
 */
#include "platform/tef/ArquivosTef.h"

#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>

namespace zv::tef {

Protocolo protocoloIntPos()
{
    return {QStringLiteral("IntPos.TMP"), QStringLiteral("IntPos.001"), QStringLiteral("IntPos.STS"),
            QStringLiteral("IntPos.001")};
}

Protocolo protocoloBanese()
{
    return {QStringLiteral("pergunta.tmp"), QStringLiteral("pergunta.txt"), QStringLiteral("status.txt"),
            QStringLiteral("resposta.txt")};
}

void escreveRequisicao(const QString& pasta, const Protocolo& protocolo, const QStringList& linhas, bool fimDeLinha)
{
    QDir dir(pasta);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        throw zv::Erro(QStringLiteral("Não foi possível criar a pasta de requisição do TEF: %1").arg(pasta));
    QString texto = linhas.join(QStringLiteral("\r\n"));
    if (fimDeLinha && !linhas.isEmpty())
        texto += QStringLiteral("\r\n");
    const QString temporario = dir.filePath(protocolo.temporario);
    const QString final = dir.filePath(protocolo.requisicao);
    // The text is written under a temporary name and renamed once closed, so a program waiting for
    // the final name does not find it half written.
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(zv::win1252::codifica(texto)) < 0)
        throw zv::Erro(QStringLiteral("Não foi possível gravar a requisição do TEF em %1").arg(pasta), f.errorString());
    f.close();
    // QFile::rename does not replace an existing file, so an old request must go first.
    QFile::remove(final);
    if (!QFile::rename(temporario, final))
        throw zv::Erro(QStringLiteral("Não foi possível gravar a requisição do TEF em %1").arg(pasta));
}

QStringList leLinhas(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = zv::win1252::decodifica(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line break leaves an empty last item, which is not a line; earlier blank lines stay.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void esvaziaPasta(const QString& pasta)
{
    QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(nome);
}

void apaga(const QString& pasta, const QStringList& nomes)
{
    QDir dir(pasta);
    for (const QString& nome : nomes)
        dir.remove(nome);
}

QString guardaResposta(const QString& caminhoResposta, const QString& pasta, int numero)
{
    QDir dir(pasta);
    // Takes the first free number: asked for 3 with Resposta.3 and Resposta.4 present, it uses
    // Resposta.5. Negative numbers start at 0.
    int n = qMax(0, numero);
    while (dir.exists(QStringLiteral("Resposta.%1").arg(n)))
        ++n;
    const QString destino = dir.filePath(QStringLiteral("Resposta.%1").arg(n));
    if (!QFile::rename(caminhoResposta, destino))
        throw zv::Erro(QStringLiteral("Não foi possível guardar o comprovante do cartão em %1").arg(destino));
    return destino;
}

int numeroCampo(const QString& linha)
{
    bool ok = false;
    const int n = linha.left(3).toInt(&ok);
    // The length check rejects a short line such as "12", which would otherwise parse as 12.
    return ok && linha.size() >= 3 ? n : -1;
}

int subIndiceCampo(const QString& linha)
{
    bool ok = false;
    const int n = linha.mid(4, 3).toInt(&ok);
    return ok ? n : -1;
}

QString valorCampo(const QString& linha, int tamanho) { return linha.mid(10, tamanho); }

QString identificacaoDe(const QStringList& linhas)
{
    // The first matching line decides, even when its value is empty.
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("001-000 =")))
            return l.mid(10).trimmed();
    return {};
}

} // namespace zv::tef
