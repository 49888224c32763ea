// Event-log writer, server clock texts, spreadsheet export and the small helpers of the
// store-settings facade.
#include "frame/forms/Aguarde.h"
#include "LojaTeste.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "Zip.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QDir>

// Exercises the TNEGLoja operations that go beyond reading a setting: writing the event log,
// giving the server time as text, exporting a query to a spreadsheet, formatting texts and showing
// the waiting form. The database tests seed their data, call the operation and then read the
// result back, from the table or from the saved workbook. Tests under LojaTextos use no fixture
// because those functions work on their arguments alone. The expected dates rely on the fixture
// fixing the clock at 16/03/2026 10:00:00.
class Operacoes : public LojaTeste {};

TEST_F(Operacoes, LogDeEventosCortaEmCinquenta)
{
    {
        zv::db::Transacao t(db());
        // Each text is longer than what is kept: 80 letters are cut to 50 for the event, and 15
        // characters to 12 for both the entry and the document.
        TNEGLoja::SalvaLogEventos(QString(80, QLatin1Char('e')), QStringLiteral("123456789012345"),
                                  QStringLiteral("ABCDEFGHIJKLMNO"), zv::Currency::deTexto(QStringLiteral("12,34")), 7, QStringLiteral("21"));
        t.confirma();
    }
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM LogEventos"));
    q.executa();
    // ASSERT stops the test here, since without a record the values below could not be read.
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("dsEvento")).toString(), QString(50, QLatin1Char('e')));
    EXPECT_EQ(q.valor(QStringLiteral("dsLancamento")).toString(), QStringLiteral("123456789012"));
    EXPECT_EQ(q.valor(QStringLiteral("dsDocumento")).toString(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(data(q.valor(QStringLiteral("dtEvento"))), QDate(2026, 3, 16));
    EXPECT_EQ(q.valor(QStringLiteral("hrEvento")).toString(), QStringLiteral("10:00:00"));
    // bruto() is the amount in ten-thousandths, so 12.34 is 123400. Comparing integers avoids any
    // rounding.
    EXPECT_EQ(zv::Currency::deVariant(q.valor(QStringLiteral("vlValor"))).bruto(), 123400);
    EXPECT_EQ(q.valor(QStringLiteral("cdUsuario")).toInt(), 7);
    EXPECT_EQ(q.valor(QStringLiteral("cdOpcao")).toString(), QStringLiteral("21"));
    EXPECT_TRUE(q.valor(QStringLiteral("DadosAlteracao")).isNull());
    EXPECT_FALSE(q.proxima());

    // Inside the caller's transaction: undone with it.
    {
        // confirma() is not called, so t rolls back when it leaves the block. A writer that
        // committed by itself would leave a second record and the count below would be 2.
        zv::db::Transacao t(db());
        TNEGLoja::SalvaLogEventos(QStringLiteral("desfeito"), {}, {}, {}, 1, QStringLiteral("1"));
    }
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 1);
}

TEST_F(Operacoes, RelogioDoServidorEmTexto)
{
    EXPECT_EQ(TNEGLoja::vdata_banco(), QStringLiteral("16/03/2026"));
    EXPECT_EQ(TNEGLoja::vHora_banco(), QStringLiteral("10:00:00"));
    EXPECT_EQ(TNEGLoja::vData_Hora_banco(), QStringLiteral("16/03/2026 10:00:00"));
}

TEST_F(Operacoes, ExportacaoParaPlanilha)
{
    // Products 1 and 4, which the query selects, come from this seeding, so it must run before the
    // export.
    semeiaCadastros();
    config(QStringLiteral("nmEmpresa"), QStringLiteral("Loja Centro"));
    config(QStringLiteral("dsCGC"), QStringLiteral("11222333000181"));
    config(QStringLiteral("dsInscricao"), QStringLiteral("123456"));
    config(QStringLiteral("dsLogradouro"), QStringLiteral("Rua Direita"));
    config(QStringLiteral("dsNumero"), QStringLiteral("10"));
    // A single entry keeps the CROSS JOIN at one row per product, which gives the two records
    // expected on rows 6 and 7.
    lancamento(QStringLiteral("NF1"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {}, {{QStringLiteral("vlValor"), 1234.5}});
    const QString sql = QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, P.vlPreco, L.vlValor, L.dtEmissao FROM Produto P "
        "CROSS JOIN Lancto L WHERE P.cdProduto IN (1, 4) ORDER BY P.cdProduto");

    zv::db::Consulta q(db(), sql);
    q.executa();
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("exportada.xlsx"));
    TNEGLoja::ExportarQueryParaArquivo(q.query(), arquivo, true, QStringLiteral("Produtos: março/2026"), true,
                                       QStringLiteral("Grupo: todos"));

    // The header is written into the sheet itself (no shared strings).
    const QByteArray folha = zv::teste::leDoZip(arquivo, "xl/worksheets/sheet1.xml");
    // The setting holds digits only; the header adds the CNPJ punctuation.
    EXPECT_TRUE(folha.contains("CNPJ: 11.222.333/0001-81"));
    EXPECT_TRUE(folha.contains("I.E: 123456"));
    EXPECT_TRUE(folha.contains(QStringLiteral("Endereço: RUA DIREITA,10").toUtf8()));
    EXPECT_TRUE(folha.contains("Filtros: Grupo: todos"));
    EXPECT_TRUE(folha.contains("<v>1234.5</v>"));
    EXPECT_TRUE(folha.contains("<cols>")); // columns widened to their contents

    zv::planilha::LeitorXlsx l(arquivo);
    // A sheet name may not contain a colon or a slash, so each becomes an underscore and the rest
    // of the title, accent included, stays.
    EXPECT_EQ(l.planilhas(), QStringList{QStringLiteral("Produtos_ março_2026")});
    EXPECT_EQ(l.texto(1, 1), QStringLiteral("LOJA CENTRO"));
    // Company header on rows 1 to 4, the column names on row 5, the records from row 6.
    EXPECT_EQ(l.texto(5, 2).toLower(), QStringLiteral("nmproduto"));
    EXPECT_EQ(l.valor(6, 1).toDouble(), 1);
    EXPECT_EQ(l.texto(6, 2), QStringLiteral("AGUA"));
    EXPECT_DOUBLE_EQ(l.valor(6, 3).toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.valor(7, 4).toDouble(), 1234.5);
    EXPECT_EQ(l.texto(7, 5), QStringLiteral("03/03/2026")); // dates as the program writes them, as text
    // Four header rows, one row of names and two records make 7, so nothing is written after the
    // data.
    EXPECT_EQ(l.ultimaLinha(), 7);
    // The real column with the configured two quantity decimals and every one a value has (a format
    // of its own; "0.00" and "0" are built in).
    EXPECT_TRUE(zv::teste::leDoZip(arquivo, "xl/styles.xml").contains("formatCode=\"0.00###\""));

    // Without the header and the names the first record is row 1; the workbook opens.
    QString aberto;
    // Replaces the step that opens the workbook, so no program starts and the test learns the
    // path, which ExportarQueryParaExcel does not take as an argument.
    TNEGLoja::defineAbridorPlanilha([&](const QString& f) { aberto = f; });
    // The first export has already walked through the records, so the query runs again to start
    // from the first one.
    q.executa();
    TNEGLoja::ExportarQueryParaExcel(q, false, QStringLiteral("Simples"), false, QString());
    ASSERT_TRUE(QFile::exists(aberto));
    zv::planilha::LeitorXlsx simples(aberto);
    EXPECT_EQ(simples.texto(1, 2), QStringLiteral("AGUA"));
    EXPECT_EQ(simples.ultimaLinha(), 2);
    QFile::remove(aberto);
    // The hook refers to the local variable aberto, so it has to be removed before that variable
    // goes away.
    TNEGLoja::defineAbridorPlanilha({});
}

// A computed column whose first row is empty (a product without orders in a LEFT JOIN total) is
// still a number column: the later rows are numbers, on both engines.
TEST_F(Operacoes, ColunaCalculadaQueComecaVaziaSaiComoNumero)
{
    semeiaCadastros();
    // Product 1 comes first and yields NULL in both computed columns; product 4 follows with real
    // numbers, DOBRO being 4 * 2 = 8. The ORDER BY is what puts the empty row first.
    zv::db::Consulta q(db(), QStringLiteral("SELECT P.cdProduto, CASE WHEN P.cdProduto = 1 THEN NULL ELSE P.vlPreco * 1.5 END AS CALC, "
                                            "CASE WHEN P.cdProduto = 1 THEN NULL ELSE P.cdProduto * 2 END AS DOBRO "
                                            "FROM Produto P WHERE P.cdProduto IN (1, 4) ORDER BY P.cdProduto"));
    q.executa();
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("calculada.xlsx"));
    TNEGLoja::ExportarQueryParaArquivo(q.query(), arquivo, false, QStringLiteral("Calculada"), false, QString());
    zv::planilha::LeitorXlsx l(arquivo);
    ASSERT_EQ(l.ultimaLinha(), 2);
    // The empty value stays an empty cell and does not become 0.
    EXPECT_TRUE(l.valor(1, 2).isNull());
    EXPECT_EQ(l.valor(2, 2).typeId(), QMetaType::Double) << l.texto(2, 2).toStdString();
    EXPECT_EQ(l.valor(2, 3).typeId(), QMetaType::Double) << l.texto(2, 3).toStdString();
    EXPECT_DOUBLE_EQ(l.valor(2, 3).toDouble(), 8);
}

TEST(LojaTextos, CopyCampo)
{
    // Fields count from 1 and lose the spaces around them, so " b " gives "b". Positions 0 and 4
    // fall outside the three fields and give an empty text, as does a separator that does not
    // occur in the text.
    const QString t = QStringLiteral("a; b ;c");
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";"), 1), QStringLiteral("a"));
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";"), 2), QStringLiteral("b"));
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";"), 3), QStringLiteral("c"));
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";"), 4), QString());
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";"), 0), QString());
    EXPECT_EQ(TNEGLoja::copy_campo(t, QStringLiteral(";;"), 1), QString());
}

TEST(LojaTextos, CentralizarELinhas)
{
    // The text is trimmed before it is centred. For "abc" in 40 columns, 19 spaces go on each
    // side, 41 characters in all.
    EXPECT_EQ(TNEGLoja::Centralizar(QStringLiteral(" abc "), 40), QString(19, QLatin1Char(' ')) + QStringLiteral("abc")
                                                                     + QString(19, QLatin1Char(' ')));
    // A text wider than the line comes back whole, neither cut nor padded.
    EXPECT_EQ(TNEGLoja::Centralizar(QString(50, QLatin1Char('x')), 40), QString(50, QLatin1Char('x')));
    // 85 characters in pieces of 40 give 40, 40 and 5; the last piece is not padded.
    const QStringList l = TNEGLoja::converterStringToList(QString(85, QLatin1Char('x')), 40);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].size(), 40);
    EXPECT_EQ(l[2].size(), 5);
    EXPECT_TRUE(TNEGLoja::converterStringToList(QStringLiteral("abc"), -1).isEmpty());
    EXPECT_TRUE(TNEGLoja::converterStringToList(QString(), 10).isEmpty());
    // A width of zero throws, unlike a negative one, which returns an empty list.
    EXPECT_THROW(TNEGLoja::converterStringToList(QStringLiteral("abc"), 0), zv::Erro);
}

TEST(LojaTextos, CstEFormatos)
{
    // What follows the first digit decides: 60 in "060" and 500 in "0500" are true. "60" is false
    // because its leading digit is missing.
    const std::pair<const char*, bool> csts[] = {{"060", true}, {"0500", true}, {"010", false}, {"60", false}, {"", false}, {"0xx", false}};
    for (const auto& [cst, esperado] : csts)
        EXPECT_EQ(TNEGLoja::isCstRetencaoIcms(QString::fromLatin1(cst)), esperado) << cst;
    // From 1 to 9 the format has that many decimals, and 10 still gives nine. Zero, negative
    // numbers and 11 fall back to two, so 0 does not mean a whole number.
    const std::pair<int, const char*> formatos[] = {{0, "0.00"}, {1, "0.0"}, {2, "0.00"}, {3, "0.000"}, {8, "0.00000000"},
                                                    {9, "0.000000000"}, {10, "0.000000000"}, {11, "0.00"}, {-1, "0.00"}};
    for (const auto& [casas, formato] : formatos)
        EXPECT_EQ(TNEGLoja::displayFormat(casas), QString::fromLatin1(formato)) << casas;
}

TEST_F(Operacoes, FormularioDeEspera)
{
    TNEGLoja::criarFormAguarde();
    // ASSERT because the next line uses the pointer. After destruction atual() must be null again,
    // so that it never returns a deleted form.
    ASSERT_NE(TformAguarde::atual(), nullptr);
    EXPECT_TRUE(TformAguarde::atual()->isVisible());
    TNEGLoja::destruirFormAguarde();
    EXPECT_EQ(TformAguarde::atual(), nullptr);
}
