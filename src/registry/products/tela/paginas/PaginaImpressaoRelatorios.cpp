// The reports of the product screen's print page: price table, validity, composed products and
// the inventory, with the inventory's spreadsheet export.
#include "products/tela/paginas/PaginaImpressao.h"
#include "products/tela/CdProduto.h"

#include "frame/session/CasasDecimais.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/ui/Mensagens.h"
#include "products/inventario/ConsultaRelInventario.h"
#include "products/inventario/RelInvCont.h"
#include "products/inventario/RelInvRep.h"
#include "products/relatorios/RelProdComp.h"
#include "products/relatorios/RelValidade.h"
#include "products/relatorios/RelTabelaPreco.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zv::cadprodutos {

namespace {

// The value of a text column: ISO dates and moments as the program shows them, so both engines
// give the same cell.
QString textoCelula(const QVariant& v)
{
    // Only strings are examined; a value the driver already delivers as a date or number goes
    // straight to textoValor at the end.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        // The length and the two dashes are a cheap test before parsing. Text that merely looks
        // alike, such as "1234-56-78", passes it but parses as neither moment nor date and stays
        // plain text.
        if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
            // replace edits in place, so it works on a copy and t stays whole for the date attempt
            // below.
            const QDateTime m = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
            // A moment at midnight is shown as a day alone: "2024-03-05 00:00:00" loses its time,
            // "2024-03-05 14:30:00" keeps it.
            if (m.isValid())
                return zv::planilha::textoValor(m.time() == QTime(0, 0) ? QVariant(m.date()) : QVariant(m));
            const QDate d = QDate::fromString(t, Qt::ISODate);
            if (d.isValid())
                return zv::planilha::textoValor(d);
        }
    }
    return zv::planilha::textoValor(v);
}

// "Inventario.xlsx" in the temporary folder, or "Inventario (2).xlsx" … when an older one cannot be
// replaced (open in the spreadsheet program).
QString arquivoInventario()
{
    const QDir pasta(QDir::tempPath());
    // n = 1 gives the plain name, and 2 to 99 give the numbered ones, so at most 99 names are
    // tried.
    for (int n = 1; n < 100; ++n) {
        const QString nome = n == 1 ? QStringLiteral("Inventario.xlsx") : QStringLiteral("Inventario (%1).xlsx").arg(n);
        const QString arquivo = pasta.filePath(nome);
        // A name is taken when no file has it or when the old file could be deleted; a failed
        // removal moves on to the next number.
        if (!QFile::exists(arquivo) || QFile::remove(arquivo))
            return arquivo;
    }
    // ExportaConsultaExcel catches this and shows it inside its own error message.
    throw zv::Erro(QStringLiteral("Feche as planilhas do inventário abertas e tente novamente."));
}

} // namespace

// Walks the query twice, first to count the rows and then to write them, so it must arrive
// executed and able to go back to its first row. Headings go to sheet row 1 and data from row 2.
// An Erro while writing ends in a message and nothing is opened.
void PaginaImpressao::ExportaConsultaExcel(zv::db::Consulta& consulta, bool layoutContabil)
{
    using zv::planilha::EstiloCelula;
    constexpr int ColunasEstilo = 15; // A..O

    QSqlQuery& q = consulta.query();
    const QSqlRecord registro = q.record();
    const int colunas = int(registro.count());
    int linhas = 0;
    // The count is needed before any row is written: it sets the range of the progress bar and
    // tells which row is the last. An inactive or empty query leaves it at 0 and gives a sheet
    // with headings alone.
    if (q.isActive() && q.first()) {
        do
            ++linhas;
        while (q.next());
    }

    // Quantity and price columns by position in the inventory queries.
    const QList<int> quantidades = layoutContabil ? QList<int>{2} : QList<int>{4, 5, 6};
    const QList<int> precos = layoutContabil ? QList<int>{3, 4, 8, 13} : QList<int>{7, 8, 13};
    const QString formatoQtd = zv::casas::mascaraQtd(false);
    const QString formatoPreco = MascaraDecimais(tela.configuracao().CasasPreco);

    EstiloCelula cabecalho;
    cabecalho.fundo = QColor(0x9C, 0xCF, 0xFF);
    cabecalho.tamanhoFonte = 12;
    cabecalho.negrito = true;
    cabecalho.italico = true;
    cabecalho.alinhamento = EstiloCelula::Centro;

    // The destructor hides the bar on every way out, the early return after an error included.
    struct Progresso {
        QProgressBar* barra;
        ~Progresso() { barra->hide(); }
    } progresso{tela.pbInventarioExcel};
    // The maximum is at least 1 because a QProgressBar with range 0 to 0 shows a busy animation
    // instead of progress.
    tela.pbInventarioExcel->setRange(0, std::max(linhas, 1));
    tela.pbInventarioExcel->setValue(0);
    tela.pbInventarioExcel->show();

    QString arquivo;
    try {
        arquivo = arquivoInventario();
        zv::planilha::EscritorXlsx e(arquivo, true); // rows stream to disk: any number of products
        e.novaPlanilha(QStringLiteral("Inventario"));
        // Sheet number of the last row: 3 products end at row 4. With none it is 1, so the heading
        // row itself takes the closing border.
        const int ultima = linhas + 1;
        // The sheet is styled at least as far as O, even when the query has fewer columns; columns
        // past O are written without the heading style or the border.
        const int largura = std::max(colunas, ColunasEstilo);
        for (int c = 0; c < largura; ++c) {
            EstiloCelula estilo = c < ColunasEstilo ? cabecalho : EstiloCelula{};
            estilo.borda = ultima == 1 && c < ColunasEstilo;
            if (c >= colunas) {
                e.escreve(1, c + 1, QVariant(), estilo);
                continue;
            }
            estilo.formato = QStringLiteral("@");
            e.escreve(1, c + 1, registro.fieldName(c), estilo);
        }
        if (linhas > 0) {
            // The count left the query past its last row, so it is taken back to the first.
            q.first();
            int linha = 2;
            do {
                for (int c = 0; c < largura; ++c) {
                    EstiloCelula estilo;
                    estilo.borda = linha == ultima && c < ColunasEstilo;
                    if (c == 7 || c == 8)
                        estilo.alinhamento = EstiloCelula::Direita;
                    if (c >= colunas) {
                        // Past the query's columns a cell is written only in the last row, where
                        // it has to carry the border.
                        if (estilo.borda)
                            e.escreve(linha, c + 1, QVariant(), estilo);
                        continue;
                    }
                    const QVariant v = q.value(c);
                    if (quantidades.contains(c) || precos.contains(c)) {
                        estilo.formato = quantidades.contains(c) ? formatoQtd : formatoPreco;
                        // Numbers are written as numbers, not text, and a null stays an empty cell
                        // instead of becoming 0.
                        e.escreve(linha, c + 1, v.isNull() ? QVariant() : QVariant(v.toDouble()), estilo);
                    } else {
                        estilo.formato = QStringLiteral("@");
                        e.escreve(linha, c + 1, v.isNull() ? QVariant() : QVariant(textoCelula(v)), estilo);
                    }
                }
                // linha is already one ahead because of the heading, so linha - 1 is the number of
                // products written.
                tela.pbInventarioExcel->setValue(linha - 1);
                ++linha;
            } while (q.next());
        }
        e.ajustaColunas();
        // Closing stays inside the try, so an Erro raised here is reported too and the workbook is
        // not opened.
        e.fecha();
    } catch (const zv::Erro& erro) {
        zv::mensagens().erro(QStringLiteral("Não foi possível gravar a planilha do inventário.\n%1").arg(erro.mensagem()));
        return;
    }
    TNEGLoja::AbrirPlanilha(arquivo);
}

void PaginaImpressao::ImprimeTabelaPreco()
{
    const OpcoesImpressao opcoes = opcoesImpressao();
    // An increase that is not a number prints nothing; the user is told what to type.
    try {
        // Called only for the exception it throws on a bad increase; the result is dropped.
        aumentoTabelaPreco(opcoes.aumento);
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
        return;
    }
    imprimeTabelaPreco(opcoes);
}

void PaginaImpressao::ImprimeValidade() { imprimeValidade(opcoesImpressao()); }

void PaginaImpressao::ImprimeProdutosCompostos(const QString& legenda)
{
    const OpcoesImpressao opcoes = opcoesImpressao();
    imprimeProdutosCompostos(legenda, opcoes.somenteAtivos, opcoes.imprimirItens);
}

void PaginaImpressao::ImprimeInventario() { ImprimeInventario(opcoesImpressao()); }

void PaginaImpressao::ImprimeInventario(const OpcoesImpressao& opcoes)
{
    // Yes adds freight and the IPI share to the purchase price (and, in the accounting layout, to
    // the acquisition cost); nothing else is added, so the question names nothing else (no
    // substitution ICMS).
    const bool agregaIpiFrete = zv::mensagens().pergunta(QStringLiteral("Agregar IPI e Frete ao preço de compra do produto?"));
    bool custoMedio = false;
    if (opcoes.layoutContabil)
        custoMedio = zv::mensagens().pergunta(QStringLiteral(
            "Selecione \"Sim\" para imprimir no relatório o custo médio do produto, ou \"Não\" para imprimir o preço da "
            "ultima compra!"));

    if (opcoes.excel) {
        const auto consulta = opcoes.layoutContabil ? inventarioContabil(opcoes, agregaIpiFrete, true)
                                                    : inventarioLista(opcoes, agregaIpiFrete, true);
        zv::db::Consulta q(tela.db());
        consulta.executa(q);
        // The query runs on the screen's own connection, and q has to live until the export has
        // read its rows twice.
        ExportaConsultaExcel(q, opcoes.layoutContabil);
        return;
    }
    if (opcoes.layoutContabil) {
        TRelInvCont rel(opcoes, agregaIpiFrete, custoMedio);
        rel.Preview();
    } else {
        TFrmRelInvRep rel(opcoes, agregaIpiFrete);
        rel.Preview();
    }
}

} // namespace zv::cadprodutos
