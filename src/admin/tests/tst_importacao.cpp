/*
 * Tests the import of the files that outside salesmen bring: fixed-width lines, type 50 for a
 * pre-sale's header and type 54 for its items, which become rows of OrcamentoR, MemoOrcamentoR and
 * iteOrcamentoR. Helpers build the lines, save them and run the import through the screen; the
 * tests then compare messages, status grid and staging tables. Pre-sales already converted for the
 * salesman are skipped, numbers staged for another customer stay untouched, and a failing pre-sale
 * is undone while the others go on. The tables keep their rows between imports of one test, so
 * some tests empty them in between.
 */
#include "TesteManutencao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "frame/forms/FuncoesGrade.h"
#include "admin/manutencao/Importacao.h"
#include "platform/text/Win1252.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// Closing message when no pre-sale failed and no number was in conflict. Skipping those already
// converted does not prevent it.
const QString Ok = QStringLiteral("Importação ok!");
// Closing message when the import saved nothing, as when every pre-sale failed or the file has no
// header at all.
const QString Erro = QStringLiteral("Ocorreu um erro durante a importação!");
// Shown once for each failed pre-sale, ahead of the closing message.
const QString Falhou = QStringLiteral("Não foi possível completar esta rotina!");

// Pads on the right and also cuts what is too long, so one field cannot push the next ones out of
// place: "11" at width 6 becomes "11" and four spaces.
QString fixo(const QString& t, int largura) { return t.leftJustified(largura, QLatin1Char(' '), true); }

// A header record (type 50) at its fixed positions; an empty note leaves the line at position 97.
QString cabecalho(const QString& numero, const QString& vendedor, const QString& data, const QString& cliente,
                  const QString& total, const QString& desconto, const QString& nota = {})
{
    // The widths add up as 2 + 6 + 5 + 10 + 6 + 40 + 14 + 14 = 110 less nothing but the note; a
    // note, if present, follows directly. The customer's name fills its 40 places but is not
    // imported, as its text says.
    QString l = QStringLiteral("50") + fixo(numero, 6) + fixo(vendedor, 5) + fixo(data, 10) + fixo(cliente, 6)
        + fixo(QStringLiteral("NOME DO CLIENTE NÃO LIDO"), 40) + fixo(total, 14) + fixo(desconto, 14);
    // Null is tested, not empty: a header without the argument ends before the note, while a note
    // of three spaces is written as 27 blanks. The import has to treat both as no note.
    if (!nota.isNull())
        l += fixo(nota, 27);
    return l;
}
// An item record (type 54).
QString itemVenda(const QString& numero, const QString& produto, const QString& qtd, const QString& valor, const QString& pessoa)
{
    // Type, number, product, quantity, value and person take 2 + 6 + 6 + 14 + 14 + 6 = 48 places.
    return QStringLiteral("54") + fixo(numero, 6) + fixo(produto, 6) + fixo(qtd, 14) + fixo(valor, 14) + fixo(pessoa, 6);
}

} // namespace

class ImportacaoTela : public TesteManutencao {
protected:
    // Writes the lines as a salesman's file (Windows-1252, CR LF) and answers its path.
    QString arquivo(const QStringList& linhas, const QString& nome = QStringLiteral("vendedor.txt"))
    {
        const QString caminho = QDir(pasta()).absoluteFilePath(nome);
        // Creates the folder if it is not there yet; opening the file would fail without it.
        QDir().mkpath(pasta());
        QFile f(caminho);
        // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return
        // nothing.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // In Windows-1252 each character takes one byte, so a name or note with accents keeps the
        // byte positions of the fields after it. The last line gets its line end too.
        f.write(zv::win1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        return caminho;
    }
    TFrmImportacao* abreTela()
    {
        // The menu asks only for the tag; importing asks its change right.
        TFrmImportacao* f = abre<TFrmImportacao>(QStringLiteral("miExternas"), 830, QStringLiteral("A"));
        // A screen that did not open is passed on as null, and each test stops on that with
        // ASSERT_NE.
        if (f)
            f->mostra();
        processa();
        return f;
    }
    // Sets the path in the field directly, without a file dialog. The messages are cleared before
    // the click, so what a test reads afterwards comes from this import alone.
    void importa(TFrmImportacao* f, const QString& caminho)
    {
        f->EdtArquivo->setText(caminho);
        mensagens().limpa();
        clica(f->BitBtn1);
        processa();
    }
    // The status grid, data rows 1 to 8: "first column|second column".
    QStringList grade(TFrmImportacao* f)
    {
        QStringList r;
        // Row 0 is left out; the eight data rows come in the order that gradeEsperada lists.
        for (int l = 1; l <= 8; ++l)
            r << CelulaGrid(f->StringGrid1, 0, l) + QLatin1Char('|') + CelulaGrid(f->StringGrid1, 1, l);
        return r;
    }
    static QStringList gradeEsperada(int cabecalhos, int itens, const QString& convertidos, int gravados, int falhas,
                                     const QString& conflitos)
    {
        // The texts stand exactly as the screen shows them. The two number lists arrive as text
        // with a # before each number, and their counts are taken from those marks: "#000123#
        // 123" gives 2. Headers count as soon as their pre-sale is tried, even if it fails, while
        // items count only if they were saved.
        return {QStringLiteral("Importanto registros tipo 50|%1").arg(cabecalhos),
                QStringLiteral("Importanto registros tipo 54|%1").arg(itens),
                QStringLiteral("Registros que já são pre-venda deste vendedor|%1").arg(convertidos.count(QLatin1Char('#'))),
                convertidos + QLatin1Char('|'),
                QStringLiteral("Pré-vendas gravadas|%1").arg(gravados),
                QStringLiteral("Pré-vendas com erro|%1").arg(falhas),
                QStringLiteral("Números já importados para outro cliente|%1").arg(conflitos.count(QLatin1Char('#'))),
                conflitos + QLatin1Char('|')};
    }
    // Every staging row, as texts, for comparing whole imports.
    QStringList encenado()
    {
        // The separators keep the three tables apart in one list: / for headers, : for notes and #
        // for items. Each query is sorted, so two imports can be compared as lists. Dates, values
        // and quantities are left out and need checks of their own.
        QStringList r = coluna(QStringLiteral("SELECT CAST(nrOrcamento AS VARCHAR(10)) || '/' || CAST(cdPessoa AS VARCHAR(10)) || '/' || "
                                              "CAST(cdVendedor AS VARCHAR(10)) || '/' || CAST(nrObjeto AS VARCHAR(10)) "
                                              "FROM OrcamentoR ORDER BY nrOrcamento"));
        r += coluna(QStringLiteral("SELECT CAST(nrOrcamento AS VARCHAR(10)) || ':' || dsMemo FROM MemoOrcamentoR ORDER BY nrOrcamento"));
        r += coluna(QStringLiteral("SELECT CAST(nrOrcamento AS VARCHAR(10)) || '#' || CAST(cdItelcto AS VARCHAR(10)) || '#' || "
                                   "CAST(cdProduto AS VARCHAR(10)) || '#' || CAST(cdPessoa AS VARCHAR(10)) FROM iteOrcamentoR "
                                   "ORDER BY cdItelcto"));
        return r;
    }
};

// One file with three pre-sales, oddly ordered and spelled item lines and a record of another
// type, imported twice to show that a repeat changes nothing.
TEST_F(ImportacaoTela, GravaCabecalhosNotasEItensComNumeracaoCorrida)
{
    // The accented letters show that the file is decoded with the right code page on the way into
    // the memo.
    const QString nota = QStringLiteral("Entregar de manhã, João");
    // The first item comes before its header, a type 51 line stands in the middle, two items spell
    // number 124 differently and the last header has no note.
    const QString caminho = arquivo({
        itemVenda(QStringLiteral("000123"), QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("5.50"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000123"), QStringLiteral("00005"), QStringLiteral("10/03/2026"), QStringLiteral("000777"),
                  QStringLiteral("123.45"), QStringLiteral("1.5"), nota),
        itemVenda(QStringLiteral("000123"), QStringLiteral("12"), QStringLiteral("1.250"), QStringLiteral("10"), QStringLiteral("777")),
        QStringLiteral("51000123 um registro de outro tipo"),
        itemVenda(QStringLiteral("000123"), QStringLiteral("13"), QStringLiteral("3"), QStringLiteral("0.99"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000124"), QStringLiteral("5"), QStringLiteral("11/03/2026"), QStringLiteral("778"),
                  QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("   ")),
        itemVenda(QStringLiteral("000124"), QStringLiteral("21"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("778")),
        itemVenda(QStringLiteral("00124"), QStringLiteral("22"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("778")),
        itemVenda(QStringLiteral("124"), QStringLiteral("23"), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("778")),
        cabecalho(QStringLiteral("000125"), QStringLiteral("5"), QStringLiteral("12/03/2026"), QStringLiteral("779"),
                  QStringLiteral("0"), QStringLiteral("0")),
    });
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Importação dos arquivos gerados pelos vendedores externos"));
    importa(f, caminho);
    EXPECT_EQ(mensagens().textos(), QStringList{Ok});
    // The file has six item lines, but only four belong to a header; those two other spellings are
    // neither saved nor reported as errors.
    EXPECT_EQ(grade(f), gradeEsperada(3, 4, {}, 3, 0, {}));
    // Takes the whole MDI window where there is one, so the picture includes its frame.
    foto(f->janelaMdi() ? static_cast<QWidget*>(f->janelaMdi()) : f, QStringLiteral("importacao.png"));

    // Item numbers run on through the file instead of starting again with each pre-sale: 123 gets
    // 0, 1 and 2, and 124 goes on with 3.
    EXPECT_EQ(encenado(), (QStringList{"123/777/5/0", "124/778/5/0", "125/779/5/0", QStringLiteral("123:") + fixo(nota, 27),
                                       "123#0#11#777", "123#1#12#777", "123#2#13#777", "124#3#21#778"}))
        << "an item before its header belongs to it; '00124 ' and '124   ' are not '000124'; blank or missing notes write no memo";
    // The day comes first in the file: 10/03/2026 is 10 March.
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtEmissao FROM OrcamentoR WHERE nrOrcamento = 123"))).date(), QDate(2026, 3, 10));
    // The return date is not in the file; it is the day the import runs.
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtRetorno FROM OrcamentoR WHERE nrOrcamento = 123"))).date(),
              zv::db::Relogio::dataExecucao());
    // The file has 123.45 with a point; the comma comes from formatting the stored amount for
    // display.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlvalor FROM OrcamentoR WHERE nrOrcamento = 123"))).formata(2), QStringLiteral("123,45"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT nrDesconto FROM OrcamentoR WHERE nrOrcamento = 123"))).formata(2), QStringLiteral("1,50"));
    // Item 1 is the second one of pre-sale 123, whose quantity "1.250" has a decimal point and
    // three places: 1.25 units, not 1250.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtd FROM iteOrcamentoR WHERE cdItelcto = 1")).toDouble(), 1.25);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM iteOrcamentoR WHERE cdItelcto = 2"))).formata(2), QStringLiteral("0,99"));

    // Imported again: the same staging rows, numbered again from 0.
    const QStringList antes = encenado();
    importa(f, caminho);
    EXPECT_EQ(mensagens().textos(), QStringList{Ok});
    EXPECT_EQ(encenado(), antes);
}

// A pre-sale that this salesman's earlier import already turned into an order must not be staged a
// second time. It is skipped with its items and reported in the grid, and the import still ends
// well.
TEST_F(ImportacaoTela, JaConvertidaPeloVendedorEPulada)
{
    // Orcamento holds the salesman in cdPessoa and the number from the file in nrOrcamentoR. So
    // 123 was converted for salesman 5, whose file this is, and 124 for salesman 6.
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdPessoa, nrOrcamentoR, nrObjeto) VALUES (900, 5, 123, 0), (901, 6, 124, 0)"));
    // The salesman is written as "00005" and as "5", and both must match the 5 in the table.
    const QString caminho = arquivo({
        cabecalho(QStringLiteral("000123"), QStringLiteral("00005"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
        itemVenda(QStringLiteral("000123"), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000124"), QStringLiteral("00005"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
        cabecalho(QStringLiteral("   123"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
    });
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    importa(f, caminho);
    EXPECT_EQ(mensagens().textos(), QStringList{Ok});
    // 124 was converted for another salesman; "   123" is 123 as a whole number.
    EXPECT_EQ(grade(f), gradeEsperada(1, 0, QStringLiteral("#000123#   123"), 1, 0, {}));
    // The item of 123 went with its header, and 124 is staged although another salesman has used
    // the same number.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrOrcamento FROM OrcamentoR")), QStringList{"124"});
}

// Two salesmen can use the same number. What is staged for one customer must not be overwritten by
// a pre-sale for another; the newcomer is reported as a conflict instead.
TEST_F(ImportacaoTela, NumeroEncenadoParaOutroClienteFicaEEConflito)
{
    // Another salesman's pre-sale 123, staged for customer 999, read by the program outside.
    sql(QStringLiteral("INSERT INTO OrcamentoR (nrOrcamento, cdPessoa, cdVendedor, nrObjeto) VALUES (123, 999, 8, 0)"));
    sql(QStringLiteral("INSERT INTO MemoOrcamentoR (nrOrcamento, dsMemo) VALUES (123, 'do outro vendedor')"));
    sql(QStringLiteral("INSERT INTO iteOrcamentoR (nrOrcamento, cdItelcto, cdProduto, cdPessoa) VALUES (123, 50, 77, 999)"));
    // Taken before the import: index 0 is the header, 1 the note and 2 the item, the order in
    // which the final check uses them.
    const QStringList doOutro = encenado();
    const QString caminho = arquivo({
        cabecalho(QStringLiteral("000123"), QStringLiteral("00005"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("minha nota")),
        itemVenda(QStringLiteral("000123"), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000124"), QStringLiteral("00005"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
    });
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    importa(f, caminho);
    // A conflict is no error, so the error count stays 0, but the import may not claim to be ok.
    // The numbers are listed so that the user can follow them up.
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Importação concluída com pendências!\n\nPré-vendas gravadas: 1\nPré-vendas com erro: 0\n"
                                         "Números já importados para outro cliente: #000123")});
    // Header and item of the refused number are not counted as imported; the one header is 124.
    EXPECT_EQ(grade(f), gradeEsperada(1, 0, {}, 1, 0, QStringLiteral("#000123")));
    // The new 124 comes right after the other salesman's 123, because the headers are sorted by
    // number. Neither "minha nota" nor item 11 got in.
    EXPECT_EQ(encenado(), (QStringList{doOutro[0], "124/777/5/0", doOutro[1], doOutro[2]}))
        << "the staged pre-sale of the other customer is kept whole";
}

// Each pre-sale stands or falls on its own. Number 123 has a date that does not exist and 125 an
// item whose quantity is no number, while 124 and 126 are good and must be saved.
TEST_F(ImportacaoTela, PreVendaComErroEDesfeitaENaoSeDizOk)
{
    const QString caminho = arquivo({
        cabecalho(QStringLiteral("000123"), QStringLiteral("5"), QStringLiteral("31/02/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("nota da 123")),
        itemVenda(QStringLiteral("000123"), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000124"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
        itemVenda(QStringLiteral("000124"), QStringLiteral("21"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        itemVenda(QStringLiteral("000124"), QStringLiteral("22"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000125"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
        itemVenda(QStringLiteral("000125"), QStringLiteral("31"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
        itemVenda(QStringLiteral("000125"), QStringLiteral("32"), QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("777")),
        cabecalho(QStringLiteral("000126"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                  QStringLiteral("1"), QStringLiteral("0")),
        itemVenda(QStringLiteral("000126"), QStringLiteral("41"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("777")),
    });
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    importa(f, caminho);
    // One message for each of the two failures, then the summary with both counts.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{Falhou, Falhou,
                           QStringLiteral("Importação concluída com pendências!\n\nPré-vendas gravadas: 2\nPré-vendas com erro: 2")}));
    // All four headers were tried, but only three items remain: two of 124 and one of 126. The
    // first item of 125 was fine and is still undone along with the second.
    EXPECT_EQ(grade(f), gradeEsperada(4, 3, {}, 2, 2, {}));
    // 124 takes the item numbers 0 and 1, the items of 125 use up 2 and 3 before it is undone, and
    // so 126 gets 4. Pre-sale 123 failed at its header and used none.
    EXPECT_EQ(encenado(), (QStringList{"124/777/5/0", "126/777/5/0", "124#0#21#777", "124#1#22#777", "126#4#41#777"}))
        << "nothing of a failed pre-sale stays; its item numbers stay used";

    // Every pre-sale failing: the error message, never "ok".
    sql(QStringLiteral("DELETE FROM iteOrcamentoR"));
    sql(QStringLiteral("DELETE FROM OrcamentoR"));
    importa(f, arquivo({cabecalho(QStringLiteral("000123"), QStringLiteral("5"), QStringLiteral("99/99/2026"), QStringLiteral("777"),
                                  QStringLiteral("1"), QStringLiteral("0"))},
                       QStringLiteral("ruim.txt")));
    // With nothing saved the plain error message closes the import, not the summary with counts.
    EXPECT_EQ(mensagens().textos(), (QStringList{Falhou, Erro}));
    EXPECT_EQ(conta(QStringLiteral("OrcamentoR")), 0);
}

// Covers what ends an import as a whole, in contrast to the failures that cost a single pre-sale.
TEST_F(ImportacaoTela, ArquivoAusenteEChaveQueNaoEInteiro)
{
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    // An empty path, one of blanks and one to a file that does not exist all end with the same
    // message, before anything is read.
    for (const QString& caminho : {QString(), QStringLiteral("   "), QDir(pasta()).absoluteFilePath(QStringLiteral("nao-existe.txt"))}) {
        importa(f, caminho);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Arquivo não encontrado!")}) << caminho.toStdString();
    }
    // The file exists but holds only a line of another type: without a single header the import
    // counts as failed.
    importa(f, arquivo({QStringLiteral("51 nenhum cabeçalho")}, QStringLiteral("vazio.txt")));
    EXPECT_EQ(mensagens().textos(), QStringList{Erro});

    // A header number that is no whole number stops the import; what came before stays.
    importa(f, arquivo({cabecalho(QStringLiteral("000123"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                                  QStringLiteral("1"), QStringLiteral("0")),
                        cabecalho(QStringLiteral("00A124"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                                  QStringLiteral("1"), QStringLiteral("0")),
                        cabecalho(QStringLiteral("000125"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                                  QStringLiteral("1"), QStringLiteral("0"))},
                       QStringLiteral("chave.txt")));
    // One message only: neither the message for a failed pre-sale nor a closing one follows the
    // error.
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro: "))) << mensagens().ultimo().toStdString();
    // The message quotes the number as it stands in the file, so the user can find the line.
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("00A124")));
    // 123 had been saved on its own before the bad number was met, and 125 after it was not
    // reached.
    EXPECT_EQ(coluna(QStringLiteral("SELECT nrOrcamento FROM OrcamentoR")), QStringList{"123"});
}

// Quantities and values travel with the decimal point: "1,250" (a comma and three digits) fails its
// pre-sale, never stored as 1 250 units; "10,50", "1e3" or "12,5O" likewise; "1.250" is 1,25.
TEST_F(ImportacaoTela, DecimalComVirgulaFalhaAPreVenda)
{
    // Each failing case has one bad field, either the quantity or the value, so the other cannot
    // be the cause. "1e3" matters because ordinary number parsing would take it as 1000, and
    // "12,5O" ends in a letter O, not a zero.
    const struct {
        const char* qtd;
        const char* valor;
        bool grava;
    } casos[] = {{"1,250", "2.50", false}, {"1.250", "10,50", false}, {"1e3", "1", false}, {"12,5O", "1", false},
                 {"1.250", "2.50", true}};
    TFrmImportacao* f = abreTela();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casos) {
        // Names the case in the output of every check inside the loop, including those made in the
        // helpers.
        SCOPED_TRACE(std::string(c.qtd) + " / " + c.valor);
        // All cases use number 123, so the tables are emptied to keep an earlier row from hiding a
        // failure or being read in place of the new one.
        sql(QStringLiteral("DELETE FROM iteOrcamentoR"));
        sql(QStringLiteral("DELETE FROM OrcamentoR"));
        importa(f, arquivo({cabecalho(QStringLiteral("000123"), QStringLiteral("5"), QStringLiteral("10/03/2026"), QStringLiteral("777"),
                                      QStringLiteral("2.50"), QStringLiteral("0")),
                            itemVenda(QStringLiteral("000123"), QStringLiteral("11"), QString::fromLatin1(c.qtd),
                                      QString::fromLatin1(c.valor), QStringLiteral("777"))}));
        if (c.grava) {
            EXPECT_EQ(mensagens().textos(), QStringList{Ok});
            // The query has no condition, which works because the single saved item is the only
            // row in the table.
            EXPECT_DOUBLE_EQ(zv::db::escalar(db(), QStringLiteral("SELECT nrQtd FROM iteOrcamentoR")).toDouble(), 1.25);
        } else {
            // The file has just this pre-sale, so its failure is also the failure of the import,
            // and both messages appear.
            EXPECT_EQ(mensagens().textos(), (QStringList{Falhou, Erro}));
            EXPECT_EQ(conta(QStringLiteral("iteOrcamentoR")), 0);
            // The header was valid, yet it has to go too: a bad item undoes the whole pre-sale.
            EXPECT_EQ(conta(QStringLiteral("OrcamentoR")), 0);
        }
    }
}
