/*
 * Checks the .xlsx writer and reader against each other and the reader against a package built by
 * hand. escreveAmostra and confereAmostra are a pair: the first fills a sheet, the second states
 * what must come back, and both ways of storing text go through them. montaPacote zips raw XML
 * parts to reach forms that the round trips do not cover. Files live in a temporary directory of
 * each test, and a written workbook must be closed with fecha before it is read.
 */
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Zip.h"
using zv::teste::leDoZip;
#include <minizip/unzip.h>
#include <minizip/zip.h>

using zv::planilha::EscritorXlsx;
using zv::planilha::LeitorXlsx;

namespace {


// A package put together part by part, as other programs write them.
void montaPacote(const QString& arquivo, const std::vector<std::pair<const char*, QByteArray>>& partes)
{
    // zipOpen64 takes the path as bytes in the file system's encoding. The array encodeName
    // returns lives until the end of this statement, long enough for the call.
    zipFile z = zipOpen64(QFile::encodeName(arquivo).constData(), APPEND_STATUS_CREATE);
    // ASSERT_NE returns from this helper only, so the calling test would still run on. It also
    // requires the function to return void.
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, dados] : partes) {
        // Parts are deflated at level 6. The last 0 leaves the entry out of the zip64 form, which
        // is enough for parts under 4 GiB.
        ASSERT_EQ(zipOpenNewFileInZip64(z, nome, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
        zipWriteInFileInZip(z, dados.constData(), unsigned(dados.size()));
        zipCloseFileInZip(z);
    }
    // Closing writes the central directory, the index by which a reader finds the parts.
    zipClose(z, nullptr);
}

// A change to any cell here needs the matching change in confereAmostra. Cell (1, 3) is skipped on
// purpose, to show that a gap in a row reads back as no value.
void escreveAmostra(EscritorXlsx& e)
{
    e.escreve(1, 1, QStringLiteral("Código"));
    e.escreve(1, 2, QStringLiteral("Descrição"));
    e.escreve(1, 4, QStringLiteral("Preço"));
    e.escreve(2, 1, 17);
    // The outer spaces and the characters <, & and " test two things at once: XML escaping and the
    // keeping of blanks at both ends.
    e.escreve(2, 2, QStringLiteral("  Café <torrado> & moído \"extra\"  "));
    e.escreve(2, 4, 12.5);
    e.escreve(3, 1, 18);
    e.escreve(3, 2, QStringLiteral("Descrição")); // the same text again
    e.escreve(3, 3, QVariant());                  // stays empty
    e.escreve(3, 4, QVariant::fromValue(zv::Currency::deTexto(QStringLiteral("-1.234,5678"))));
    e.escreve(4, 1, true);
    e.escreve(4, 2, QDate(2026, 3, 16));
    e.escreve(4, 3, QDateTime(QDate(2026, 3, 16), QTime(10, 30, 15)));
    // If this wrote a cell, the last row and column would read back as 5 instead of 4.
    e.escreve(5, 5, QString()); // an empty text writes nothing
}

void confereAmostra(const LeitorXlsx& l)
{
    EXPECT_EQ(l.ultimaLinha(), 4);
    EXPECT_EQ(l.ultimaColuna(), 4);
    EXPECT_EQ(l.valor(1, 1).toString(), QStringLiteral("Código"));
    EXPECT_FALSE(l.valor(1, 3).isValid());
    // A spreadsheet has one kind of number, so the int 17 returns as a double; texto still shows
    // it without decimals.
    EXPECT_EQ(l.valor(2, 1).typeId(), QMetaType::Double);
    EXPECT_EQ(l.texto(2, 1), QStringLiteral("17"));
    EXPECT_EQ(l.valor(2, 2).toString(), QStringLiteral("  Café <torrado> & moído \"extra\"  "));
    EXPECT_EQ(l.texto(2, 4), QStringLiteral("12,5"));
    EXPECT_EQ(l.valor(3, 2).toString(), QStringLiteral("Descrição"));
    EXPECT_FALSE(l.valor(3, 3).isValid());
    EXPECT_EQ(l.texto(3, 3), QString());
    EXPECT_DOUBLE_EQ(l.valor(3, 4).toDouble(), -1234.5678);
    // texto gives the four decimals with a comma but without the thousands dot that the source
    // text had.
    EXPECT_EQ(l.texto(3, 4), QStringLiteral("-1234,5678"));
    EXPECT_EQ(l.valor(4, 1), QVariant(true));
    // Comparing QVariants checks the type too: a date without a time must come back as QDate, not
    // as QDateTime.
    EXPECT_EQ(l.valor(4, 2), QVariant(QDate(2026, 3, 16)));
    EXPECT_EQ(l.texto(4, 2), QStringLiteral("16/03/2026"));
    // As a fraction of a day 10:30:15 is 37815 / 86400, which binary cannot hold exactly, so a
    // reader working from serial days has to land back on the whole second.
    EXPECT_EQ(l.valor(4, 3).toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(10, 30, 15)));
    EXPECT_EQ(l.texto(4, 3), QStringLiteral("16/03/2026 10:30:15"));
    EXPECT_FALSE(l.valor(5, 5).isValid());
    // Row 0 and cells past the used range answer an invalid value instead of throwing.
    EXPECT_FALSE(l.valor(0, 1).isValid());
    EXPECT_FALSE(l.valor(99, 99).isValid());
}

} // namespace

TEST(Planilha, IdaEVoltaComTextosCompartilhados)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("amostra.xlsx"));
    {
        EscritorXlsx e(arquivo);
        escreveAmostra(e);
        // From here on escreve fills the new sheet. The first one was never named, and the reader
        // finds it as "Planilha1".
        e.novaPlanilha(QStringLiteral("Segunda"));
        e.escreve(2, 2, QStringLiteral("outra folha"));
        e.fecha();
    }
    const QByteArray folha = leDoZip(arquivo, "xl/worksheets/sheet1.xml");
    // Cells with t="s" hold an index into sharedStrings.xml, not the text itself.
    EXPECT_TRUE(folha.contains("t=\"s\""));
    EXPECT_FALSE(folha.contains("inlineStr"));
    // "Descrição" is stored once and used by two cells.
    EXPECT_EQ(leDoZip(arquivo, "xl/sharedStrings.xml").count("Descrição"), 1);

    LeitorXlsx l(arquivo);
    EXPECT_EQ(l.planilhas(), QStringList({QStringLiteral("Planilha1"), QStringLiteral("Segunda")}));
    confereAmostra(l);

    // The sheet index counts from 0, so 1 opens "Segunda"; without it the first sheet is read, as
    // above.
    LeitorXlsx segunda(arquivo, 1);
    EXPECT_EQ(segunda.ultimaLinha(), 2);
    EXPECT_EQ(segunda.texto(2, 2), QStringLiteral("outra folha"));
    EXPECT_FALSE(segunda.valor(1, 1).isValid());
}

TEST(Planilha, IdaEVoltaComTextosNaCelula)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("linhas.xlsx"));
    {
        // The second argument makes the writer put each text inside its own cell, as inlineStr,
        // instead of in the shared table.
        EscritorXlsx e(arquivo, true);
        escreveAmostra(e);
        e.fecha();
    }
    EXPECT_TRUE(leDoZip(arquivo, "xl/worksheets/sheet1.xml").contains("inlineStr"));
    confereAmostra(LeitorXlsx(arquivo));
}

TEST(Planilha, LeFormasDeOutrosProgramas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("outro.xlsx"));
    const QByteArray rels = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";
    // The second sheet comes first in the workbook: the order of <sheets> decides, not file names.
    const QByteArray livro = R"(<?xml version="1.0"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="1"/><sheets><sheet name="Cotação" sheetId="2" r:id="rId7"/><sheet name="Velha" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // One worksheet target is relative to xl/ and the other starts with a slash, from the package
    // root; both must lead to a part. The ids are out of order too, so sheets have to be matched
    // by r:id.
    const QByteArray relsLivro = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";
    // The runs of a rich text are joined, "Fornecedor " and "Único", while the phonetic reading
    // inside rPh stays out of the value.
    const QByteArray textos = R"(<?xml version="1.0"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><r><rPr><b/></rPr><t xml:space="preserve">Fornecedor </t></r><r><t>Único</t></r><rPh sb="0" eb="1"><t>fonetica</t></rPh></si>
<si><t>segundo</t></si></sst>)";
    // A cell's s counts within cellXfs alone. If the entry of cellStyleXfs were counted as well,
    // s="2" would land on format 165, a date, instead of 166. Letters in quotes are literal text:
    // 165 is a date for its d/m/yy, not for "dia".
    const QByteArray estilos = R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="165" formatCode="&quot;dia&quot;\ d/m/yy"/><numFmt numFmtId="166" formatCode="#,##0.00&quot; dias&quot;"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    // Cells without "r" follow the previous one; rows without "r" follow the previous row.
    const QByteArray folha2 = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="2"><c r="B2" t="s"><v>0</v></c><c t="s"><v>1</v></c><c s="2"><v>3.25</v></c></row>
<row><c r="A3" t="str"><f>A1&amp;"x"</f><v>calc</v></c><c r="B3" t="e"><v>#N/A</v></c><c r="C3" s="1"><v>0</v></c><c r="D3" s="3"/></row>
<row r="5"><c r="AA5" t="inlineStr"><is><r><t>em </t></r><r><t>partes</t></r></is></c><c r="AB5" t="b"><v>0</v></c></row>
</sheetData></worksheet>)";
    montaPacote(arquivo, {{"[Content_Types].xml", "<Types/>"},
                          {"_rels/.rels", rels},
                          {"xl/workbook.xml", livro},
                          {"xl/_rels/workbook.xml.rels", relsLivro},
                          {"xl/sharedStrings.xml", textos},
                          {"xl/styles.xml", estilos},
                          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
                          {"xl/worksheets/sheet2.xml", folha2}});
    LeitorXlsx l(arquivo);
    EXPECT_EQ(l.planilhas().value(0), QStringLiteral("Cotação"));
    EXPECT_EQ(l.texto(2, 2), QStringLiteral("Fornecedor Único"));
    EXPECT_EQ(l.texto(2, 3), QStringLiteral("segundo"));
    EXPECT_EQ(l.valor(2, 4), QVariant(3.25)); // a number format with a quoted "dias" is no date
    // A formula cell gives its stored result, not the formula's text.
    EXPECT_EQ(l.texto(3, 1), QStringLiteral("calc"));
    EXPECT_EQ(l.texto(3, 2), QStringLiteral("#N/A"));
    EXPECT_EQ(l.valor(3, 3), QVariant(QDate(1904, 1, 1))); // 1904 date system
    // D3 has a date style but no <v>, and a style alone makes no value.
    EXPECT_FALSE(l.valor(3, 4).isValid());
    EXPECT_EQ(l.texto(5, 27), QStringLiteral("em partes"));
    EXPECT_EQ(l.valor(5, 28), QVariant(false));
    EXPECT_EQ(l.ultimaLinha(), 5);
    // AB is column 28: 1 × 26 + 2.
    EXPECT_EQ(l.ultimaColuna(), 28);
    // Index 1 is "Velha", second in <sheets> although its part is sheet1.xml; with no rows its
    // last row is 0.
    EXPECT_EQ(LeitorXlsx(arquivo, 1).ultimaLinha(), 0);
}

TEST(Planilha, ErrosDeLeituraTemMensagem)
{
    QTemporaryDir dir;
    const QString falta = dir.filePath(QStringLiteral("falta.xlsx"));
    const QString texto = dir.filePath(QStringLiteral("texto.xlsx"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um zip");
    }
    const QString vazio = dir.filePath(QStringLiteral("vazio.xlsx"));
    {
        EscritorXlsx e(vazio);
        e.fecha();
    }
    // Runs f and gives the message of the Erro it throws, or an empty text if it throws none,
    // which then fails the comparison with the expected message.
    auto mensagem = [](auto&& f) {
        try {
            f();
        } catch (const zv::Erro& e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { LeitorXlsx l(falta); }), QStringLiteral("Não foi possível abrir a planilha \"%1\".").arg(falta));
    EXPECT_EQ(mensagem([&] { LeitorXlsx l(texto); }),
              QStringLiteral("O arquivo \"%1\" não é uma planilha do Excel (.xlsx) válida.").arg(texto));
    // The argument counts sheets from 0 but the message counts from 1, so asking for 1 reports
    // sheet 2.
    EXPECT_EQ(mensagem([&] { LeitorXlsx l(vazio, 1); }), QStringLiteral("A planilha 2 não existe no arquivo \"%1\".").arg(vazio));
    EXPECT_EQ(LeitorXlsx(vazio).ultimaLinha(), 0);
}

TEST(Planilha, EscritorSemFechaNaoDeixaArquivo)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("parcial.xlsx"));
    {
        EscritorXlsx e(arquivo);
        e.escreve(1, 1, QStringLiteral("x"));
        // A slash is not allowed in an Excel sheet name, and rows count from 1. Both refusals come
        // at the call itself, before any closing.
        EXPECT_THROW(e.novaPlanilha(QStringLiteral("a/b")), zv::Erro);
        EXPECT_THROW(e.escreve(0, 1, 1), zv::Erro);
    }
    // The writer was destroyed without fecha, so nothing may be left under the final name.
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(Planilha, ColunasEReferencias)
{
    // Letters are a base-26 number with digits 1 to 26 and no zero: XFD is 24 × 676 + 6 × 26 + 4 =
    // 16384. Text that is no column name gives 0.
    const std::vector<std::pair<QString, int>> casos = {
        {"A", 1}, {"z", 26}, {"AA", 27}, {"AB", 28}, {"AZ", 52}, {"BA", 53}, {"XFD", 16384}, {"", 0}, {"A1", 0}, {"Ç", 0}};
    for (const auto& [letras, indice] : casos) {
        EXPECT_EQ(zv::planilha::indiceColuna(letras), indice) << letras.toStdString();
        // Only real columns can be turned back into letters, and they come out in upper case, so
        // "z" returns as "Z".
        if (indice > 0) {
            EXPECT_EQ(zv::planilha::letrasColuna(indice), letras.toUpper());
        }
    }
    int l = 0, c = 0;
    EXPECT_TRUE(zv::planilha::leReferencia(u"$AB$12", l, c));
    EXPECT_EQ(l, 12);
    EXPECT_EQ(c, 28);
    for (const char* ruim : {"12", "A", "A0", "A-1", "1A"})
        EXPECT_FALSE(zv::planilha::leReferencia(QString::fromLatin1(ruim), l, c)) << ruim;
    // The sum is 0.30000000000000004 as a double; the text must not show that tail.
    EXPECT_EQ(zv::planilha::textoValor(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(zv::planilha::textoValor(-3.0), QStringLiteral("-3"));
}

TEST(Planilha, FormulaGuardaOTextoEOResultado)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("formulas.xlsx"));
    {
        zv::planilha::EscritorXlsx e(arquivo);
        e.escreve(2, 3, 1000.0);
        e.escreve(3, 3, 500.0);
        zv::planilha::EstiloCelula formato;
        formato.formato = QStringLiteral("0.00");
        // The caller supplies the result, here 1000 + 500, because a reader gets the stored value
        // and does not calculate.
        e.escreveFormula(4, 3, QStringLiteral("=SUM(C2:C3)"), 1500, formato);
        // D4 is empty, so working the formula out would give 100. Reading 33.3333 shows that the
        // stored result is what comes back.
        e.escreveFormula(4, 7, QStringLiteral("=((C4-D4)/C4)*100"), 33.333333);
        e.fecha();
    }
    LeitorXlsx l(arquivo);
    EXPECT_EQ(l.formula(4, 3), QStringLiteral("=SUM(C2:C3)"));
    EXPECT_DOUBLE_EQ(l.valor(4, 3).toDouble(), 1500);
    EXPECT_EQ(l.formula(4, 7), QStringLiteral("=((C4-D4)/C4)*100"));
    EXPECT_NEAR(l.valor(4, 7).toDouble(), 33.3333, 1e-4);
    EXPECT_TRUE(l.formula(2, 3).isEmpty());
}
