/*
 * Turns the counter printer's tagged text into plain lines and hands finished lines to an external
 * print command. textoSimples scans each input line once, gathering printable characters and
 * acting on tags, and poe cuts and centres the result. linhasDoPapel only splits entries at their
 * line breaks. imprime encodes the lines, writes the file completely and only then starts the
 * command on it; each failure becomes a zv::Erro.
 */
#include "platform/text/TagsImpressora.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace zv::impressora {

namespace {

const QStringList& tagsDeBarra()
{
    static const QStringList tags{QStringLiteral("barra_mostrar"), QStringLiteral("barra_largura"),
                                  QStringLiteral("barra_altura")};
    return tags;
}

// Lays one rendered line out: pieces of `colunas` characters, each centred when asked.
void poe(QStringList& saida, const QString& linha, bool centrar, int colunas)
{
    if (linha.isEmpty()) {
        saida << QString();
        return;
    }
    // With 10 columns a line of 23 characters gives pieces of 10, 10 and 3; when centred, the last
    // one gets (10 - 3) / 2 = 3 blanks before it.
    for (qsizetype i = 0; i < linha.size(); i += colunas) {
        const QString pedaco = linha.mid(i, colunas);
        saida << (centrar ? QString((colunas - pedaco.size()) / 2, QLatin1Char(' ')) + pedaco : pedaco);
    }
}

} // namespace

QStringList textoSimples(const QString& texto, int colunas)
{
    // poe advances by colunas, so zero or less would keep its loop from ending.
    if (colunas < 1)
        throw zv::Erro(QStringLiteral("Largura de impressão inválida: %1 colunas.").arg(colunas));
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList entradas = normal.split(QLatin1Char('\n'));
    // The line feed ends a line and does not start another: "a\n" splits into "a" and an empty
    // entry, which is dropped here.
    if (normal.endsWith(QLatin1Char('\n')))
        entradas.removeLast();

    QStringList saida;
    bool centro = false; // state of <ce>, kept from line to line as the printer keeps it
    for (const QString& entrada : entradas) {
        if (entrada.isEmpty()) {
            saida << QString();
            continue;
        }
        QString atual;
        bool atualCentrada = false;
        // One character written while centring is on centres the whole output line: "ab<ce>cd"
        // gives "abcd" centred, the "ab" included.
        const auto escreve = [&](QStringView pedaco) {
            atual += pedaco;
            atualCentrada = atualCentrada || centro;
        };
        // Writes nothing when no text was gathered, which is why a line holding only tags leaves
        // no line.
        const auto fecha = [&] {
            if (!atual.isEmpty())
                poe(saida, atual, atualCentrada, colunas);
            atual.clear();
            atualCentrada = false;
        };
        qsizetype i = 0;
        while (i < entrada.size()) {
            const QChar c = entrada.at(i);
            // A '<' without a '>' later in the same line gives -1, just as an ordinary character
            // does, and is printed.
            const qsizetype fim = c == QLatin1Char('<') ? entrada.indexOf(QLatin1Char('>'), i + 1) : -1;
            if (fim < 0) {
                escreve(QStringView(entrada).mid(i, 1));
                ++i;
                continue;
            }
            const QString tag = entrada.mid(i + 1, fim - i - 1).toLower();
            qsizetype depois = fim + 1;
            if (tag == QLatin1String("ce")) {
                centro = true;
            } else if (tag == QLatin1String("/ce") || tag == QLatin1String("/zera")) {
                centro = false;
            } else if (tag == QLatin1String("n") || tag == QLatin1String("/n")) {
                // Bold prints as plain text.
            } else if (tag == QLatin1String("/linha_simples")) {
                // Text gathered so far must come out before the rule: "ab</linha_simples>cd" gives
                // "ab", the dashes and "cd".
                fecha();
                saida << QString(colunas, QLatin1Char('-'));
            } else if (tagsDeBarra().contains(tag)) {
                // A barcode setting: its value goes with it, up to the closing tag.
                const QString fecho = QStringLiteral("</") + tag + QLatin1Char('>');
                // Without a closing tag in this line only the opening tag is dropped and the rest
                // prints as text.
                const qsizetype f = entrada.indexOf(fecho, depois, Qt::CaseInsensitive);
                if (f >= 0)
                    depois = f + fecho.size();
            } else if (tag.startsWith(QLatin1Char('/')) && tagsDeBarra().contains(tag.mid(1))) {
                // A stray closing barcode tag.
            } else {
                // Not a tag of the printer: printed as text.
                escreve(QStringView(entrada).mid(i, 1));
                // Only the '<' is consumed, so a known tag further on is still found: in "<x<ce>"
                // the "<x" prints and <ce> takes effect.
                depois = i + 1;
            }
            i = depois;
        }
        fecha();
    }
    return saida;
}

QStringList linhasDoPapel(const QStringList& entradas)
{
    QStringList linhas;
    for (const QString& entrada : entradas) {
        QString normal = entrada;
        // CR LF must go first; replacing lone CRs before it would turn each pair into two line
        // breaks and add an empty line.
        normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList partes = normal.split(QLatin1Char('\n'));
        // "abc\n" is the line "abc" followed by an empty one: both stay.
        linhas << partes;
    }
    return linhas;
}

void imprime(const QStringList& linhas, const QString& arquivo, const QString& comando, int esperaMs)
{
    const QStringList partes = QProcess::splitCommand(comando);
    if (partes.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum comando de impressão está configurado para a impressora de balcão."));

    QByteArray conteudo;
    for (const QString& linha : linhas)
        conteudo += zv::win1252::codifica(linha) + QByteArrayLiteral("\r\n");
    // The slip carries the customer's name, documents, address and amounts: the file is the
    // owner's only from its first byte, and its new copy keeps that mode.
    zv::privado::garante(arquivo);
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the earlier file whole.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de impressão %1.").arg(QFileInfo(arquivo).fileName()),
                       f.errorString());

    QProcess p;
    p.setProgram(partes.first());
    // The path is an argument of its own, so blanks in it need no quoting, and it is absolute so
    // that it does not depend on the command's working directory.
    p.setArguments(partes.mid(1) << QFileInfo(arquivo).absoluteFilePath());
    // Error output joins normal output, so both reach the details of the errors thrown below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(esperaMs))
        throw zv::Erro(QStringLiteral("Não foi possível iniciar o comando de impressão \"%1\".").arg(partes.first()),
                       p.errorString());
    // The start and the run each get the full esperaMs, so the call can block for about twice that
    // time.
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished(5000);
        throw zv::Erro(QStringLiteral("O comando de impressão \"%1\" não terminou a tempo.").arg(partes.first()));
    }
    const QString saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    // Checked before the exit code, which means nothing when the program crashed.
    if (p.exitStatus() != QProcess::NormalExit)
        throw zv::Erro(QStringLiteral("O comando de impressão \"%1\" foi interrompido.").arg(partes.first()), saida);
    if (p.exitCode() != 0)
        throw zv::Erro(QStringLiteral("A impressão falhou: o comando \"%1\" terminou com o código %2.")
                           .arg(partes.first())
                           .arg(p.exitCode()),
                       saida);
}

} // namespace zv::impressora
