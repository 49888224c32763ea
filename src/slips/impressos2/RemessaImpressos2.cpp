/*
 * Two remittance jobs share this code: joining CNAB 400 files that already exist, and writing a
 * one-document file that tells the bank to write a slip off. For the join, uneRemessas checks and
 * merges contents in memory and gravaUniao stores the lines it answers, so a refused input leaves
 * nothing on disk. For the notice, gravaAvisoPagamento derives the file name from the typed
 * number, fills a component from the order and lets that component build and save the file.
 * Failures come out as zv::Erro with a message for the user.
 */
#include "slips/impressos2/RemessaImpressos2.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::boletos {

namespace {

constexpr int TamanhoCnab400 = 400;
constexpr int DigitosSequencia = 6;

QStringList linhasDe(const QByteArray& conteudo)
{
    // Latin-1 gives one character per byte, so the width test in uneRemessas counts the file's
    // real positions.
    QStringList linhas = QString::fromLatin1(conteudo).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Blank lines at the end are dropped so that the last entry is the trailer; a blank line in
    // the middle stays and fails the width test.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

QString pastaRemessaImpressos2()
{
    // cleanPath resolves the "..": a program folder C:/Sis/App gives C:/Sis/Boletos/Remessa.
    return QDir::cleanPath(zv::pastas::programa() + QStringLiteral("/../Boletos/Remessa"));
}

QStringList uneRemessas(const QList<QByteArray>& arquivos, const QStringList& nomes)
{
    if (arquivos.isEmpty())
        throw zv::Erro(QStringLiteral("Selecione os arquivos que deseja unir."));
    QStringList detalhes;
    QString cabecalho, trailer, banco, beneficiario;
    for (int i = 0; i < arquivos.size(); ++i) {
        // `nomes` may be shorter than `arquivos`; a file without a name is called by its 1-based
        // place in error messages.
        const QString nome = i < nomes.size() ? QFileInfo(nomes.at(i)).fileName() : QString::number(i + 1);
        const QStringList linhas = linhasDe(arquivos.at(i));
        // Two records, header and trailer, are the least accepted, so a file without details
        // passes.
        bool valido = linhas.size() >= 2 && linhas.first().startsWith(QLatin1Char('0'))
                      && linhas.last().startsWith(QLatin1Char('9'));
        for (const QString& l : linhas)
            valido = valido && l.size() == TamanhoCnab400;
        if (!valido)
            throw zv::Erro(QStringLiteral("O arquivo %1 não é uma remessa CNAB 400.").arg(nome));
        // Positions 77-79 of the header. The width test above has to come first: it makes these
        // three characters present, so an empty `banco` below means the first file.
        const QString bancoArquivo = linhas.first().mid(76, 3);
        // Positions 27-46 of the header name the beneficiary as the bank knows it (company code,
        // or agency and account): files of two accounts cannot share the first file's header.
        const QString beneficiarioArquivo = linhas.first().mid(26, 20);
        if (banco.isEmpty()) {
            banco = bancoArquivo;
            beneficiario = beneficiarioArquivo;
        } else if (banco != bancoArquivo) {
            throw zv::Erro(QStringLiteral("O arquivo %1 é de outro banco (%2).").arg(nome, bancoArquivo));
        } else if (beneficiario != beneficiarioArquivo) {
            throw zv::Erro(QStringLiteral("O arquivo %1 é de outra conta do banco (%2).").arg(nome, beneficiarioArquivo.trimmed()));
        }
        if (cabecalho.isEmpty())
            cabecalho = linhas.first();
        for (int j = 1; j < linhas.size() - 1; ++j)
            detalhes << linhas.at(j);
        trailer = linhas.last();
    }
    QStringList r;
    r << cabecalho << detalhes << trailer;
    // The sequence can only be written once all records are in place. Two files with three details
    // each give header 000001, details 000002 to 000007 and trailer 000008; the first 394
    // characters of each record stay as they were.
    for (int p = 0; p < r.size(); ++p)
        r[p] = r.at(p).left(TamanhoCnab400 - DigitosSequencia)
               + QStringLiteral("%1").arg(p + 1, DigitosSequencia, 10, QLatin1Char('0'));
    return r;
}

QString nomeArquivoUniao(const QDate& dia)
{
    return QStringLiteral("Remessa_") + dia.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(".txt");
}

void gravaUniao(const QStringList& linhas, const QString& caminho)
{
    QByteArray conteudo;
    for (const QString& l : linhas)
        conteudo += l.toLatin1() + "\r\n";
    // Truncate replaces a file of the same name, and a write shorter than the content counts as a
    // failure.
    QFile f(caminho);
    if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
}

QString nomeArquivoAviso(const QString& nossoNumeroDigitado)
{
    QString digitos;
    // The second test keeps to ASCII, as isDigit also accepts digits of other scripts: "12.345/6"
    // gives "02-123456.txt".
    for (QChar c : nossoNumeroDigitado)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    if (digitos.isEmpty())
        throw zv::Erro(QStringLiteral("Digite o nosso número do boleto!"));
    return QStringLiteral("02-") + digitos + QStringLiteral(".txt");
}

QString gravaAvisoPagamento(const PedidoImpressos2& pedido, const QString& nossoNumeroDigitado, zv::Currency valor,
                            const QString& pasta)
{
    if (pedido.sacado.cdPessoa <= 0)
        throw zv::Erro(QStringLiteral("Selecione o cliente!"));
    if (pedido.conta.layoutRemessa().trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Informe o layout do arquivo de remessa no cadastro de bancos!"));
    const QString arquivo = nomeArquivoAviso(nossoNumeroDigitado);
    try {
        auto c = EmissaoImpressos2::novoComponente(pedido);
        c->ArquivoRemessa.Diretorio = pasta;
        c->ArquivoRemessa.Arquivo = arquivo;
        c->ArquivoRemessa.Layout = pedido.conta.layoutRemessa();
        TContaCorrenteCobreBemX::TDocumentoCobranca& d = c->AdicionaDocumentoCobranca();
        EmissaoImpressos2::preencheSacado(d, pedido);
        d.AcaoCobrancaRemessa = QStringLiteral("02");
        d.ValorDocumento = valor.formata(2, false);
        // Takes the digits back out of the name, without "02-" and ".txt": "02-123.txt" has 10
        // characters, so 3 are read from index 3, "123". A change to nomeArquivoAviso must be
        // matched here.
        d.NossoNumero = arquivo.mid(3, arquivo.size() - 7);
        d.PercentualJurosDiaAtraso = 0;
        d.PercentualMultaAtraso = 0;
        TContaCorrenteCobreBemX::TDadoLivre& dado = d.AdicionaMeuDado();
        // Free data ends up as a "name: value" line in the title's message.
        dado.Nome = QStringLiteral("DataInicioMulta");
        dado.Valor = pedido.dtVencimento.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        d.DataVencimento = pedido.dtVencimento.toString(QStringLiteral("dd/MM/yyyy"));
        d.DataProcessamento = pedido.dtProcessamento.toString(QStringLiteral("dd/MM/yyyy"));
        return c->GravaArquivoRemessa();
    } catch (const zv::Erro& e) {
        // Only the message gets the prefix; the detail of the inner error is passed on unchanged.
        throw zv::Erro(QStringLiteral("Erro ao gerar arquivo de remessa. Motivo: ") + e.mensagem(), e.detalhe());
    }
}

} // namespace zv::boletos
