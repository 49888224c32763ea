/*
 * Exports the rows of a filled product report as text with "|" after each field. The rows become
 * lines first, then encoded bytes that are written in a single call. The inner functions report
 * trouble by throwing, and GerarArquivoProdutosVendidos turns that into a message and a false
 * result.
 */
#include "reports/sales/sintetico/ProdutosVendidos.h"

#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"

#include <QFile>

namespace zv::relvendas {

namespace {

// The shortest decimal form with a comma: 12.5 → "12,5", 3 → "3".
QString quantidadeTexto(double q)
{
    // The 'f' format avoids exponents. "12.500000" is cut to "12.5", and "100.000000" to "100":
    // the loop ends once the point is gone, which protects the zeros of whole numbers.
    QString t = QString::number(q, 'f', 6);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QStringList linhasProdutosVendidos(const zv::rel::Dados& linhas)
{
    const int fab = linhas.coluna(QStringLiteral("cdFabricante"));
    const int nome = linhas.coluna(QStringLiteral("nmProduto"));
    const int qtd = linhas.coluna(QStringLiteral("Quantidade"));
    // Checked before the loop, so a missing column is reported even when there are no rows.
    if (fab < 0 || nome < 0 || qtd < 0)
        throw zv::Erro(QStringLiteral("O relatório não tem as colunas do arquivo de produtos vendidos."));
    QStringList r;
    for (int i = 0; i < linhas.quantidade(); ++i)
        r << linhas.valor(i, fab).toString() + QLatin1Char('|') + linhas.valor(i, nome).toString() + QLatin1Char('|')
                 + quantidadeTexto(linhas.valor(i, qtd).toDouble()) + QLatin1Char('|');
    return r;
}

void gravaProdutosVendidos(const zv::rel::Dados& linhas, const QString& caminho)
{
    // The lines are built before the file is opened, so a missing column leaves an earlier file
    // untouched; opening it with Truncate empties it.
    const QStringList texto = linhasProdutosVendidos(linhas);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
    QByteArray bytes;
    for (const QString& l : texto)
        bytes += zv::win1252::codifica(l) + "\r\n";
    // A partial write, for example on a full disk, also counts as a failure.
    if (f.write(bytes) != bytes.size())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
}

} // namespace zv::relvendas

bool GerarArquivoProdutosVendidos(TRelSaiSint& relatorio)
{
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ProdutosVendidos.txt"));
    try {
        zv::relvendas::gravaProdutosVendidos(zv::rel::Dados::deConsulta(relatorio.ADOQryRelDados), caminho);
        if (zv::mensagens().pergunta(QStringLiteral("Arquivo gerado com sucesso. Deseja abrir o arquivo gerado?")))
            TNEGLoja::AbrirPlanilha(caminho);
        return true;
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Falha ao gerar o arquivo."));
        return false;
    }
}
