/*
 * Tests the fixed-width stock inventory export: products go into the database,
 * arquivoInventarioDominio turns a list of product codes and amounts into bytes, and the tests
 * compare those bytes with a stored model file or with slices at fixed offsets. The fixture
 * supplies two products and the lookup rows they refer to, and tests add others where a case needs
 * them. Padding, rounding and the balance date are also checked on their own, without building a
 * file. The last test expects an exception instead of output.
 */
#include "stock/inventario/InventarioDominio.h"
#include "TesteEstoque.h"

#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"

#include <algorithm>

#include <QFile>

using namespace zv::estoque;

namespace {

class InventarioDominio : public zv::teste::TesteEstoque {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the lookup rows, so that the group, unit, tax and IPI
        // codes used by cadastra already exist when the products go in.
        TesteEstoque::SetUp();
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 17, 0)"));
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) VALUES ('UN', 'UNIDADE'), ('KG', 'QUILO')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (5, 'MERCEARIA')"));
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, vlTaxa) VALUES (1, '09012100', 0), (2, '17019900', 0)"));
        sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor) VALUES ('10', 10)"));
        cadastra(7, "AÇÚCAR CRISTAL", "KG", 0, "000", "78A1", 2, "17019900");
        cadastra(123, "CAFÉ TORRADO 500G", "UN", 10, "060", "7891234567895", 1, "09012100");
    }
    // Group 5, tax code '01' and an ICMS of 17 are the same for each product added here. A
    // positive ipi also links the product to IPI code '10', whose rate is 10; zero binds a typed
    // null, leaving the product without an IPI code. The name is read as UTF-8 because it may
    // carry accents, while the other strings must stay Latin-1.
    void cadastra(int cd, const char* nome, const char* un, double ipi, const char* cst, const char* ean, int ncm, const char* mercosul)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, cdGrupo, nrIPI, nrIcms, dsSituacaoTributaria, cdFabricante, "
                           "dsCodTributacao, cdClassificacaoFiscal, dsMercosul, dsAtivo, cdIPI) VALUES (:CD, :NM, :UN, 5, :IPI, 17, :CST, :EAN, '01', :NCM, :MERC, 'S', "
                           ":CDIPI)"),
            {{"CD", cd}, {"NM", QString::fromUtf8(nome)}, {"UN", QString::fromLatin1(un)}, {"IPI", ipi}, {"CDIPI", ipi > 0 ? QVariant(QStringLiteral("10")) : QVariant(QMetaType(QMetaType::QString))}, {"CST", QString::fromLatin1(cst)},
             {"EAN", QString::fromLatin1(ean)}, {"NCM", ncm}, {"MERC", QString::fromLatin1(mercosul)}});
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (:CD, 'N')"), {{"CD", cd}});
    }
    static QByteArray golden()
    {
        QFile f(QStringLiteral(ZV_DADOS_TESTE "/inventario_dominio.txt"));
        // A fatal ASSERT can't be used in a function that returns a value. If the file doesn't
        // open, the result is empty and the caller's comparison fails too. Opening without the
        // Text flag keeps the CRLF bytes intact.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// A fixture month written byte for byte: CRLF, Windows-1252, 800 characters a line; code 123,
// IPI 10 % (01000), quantity -3 (zeros before the minus sign), February 2024 (29/02/2024), a
// company code cut to 7, a barcode with a letter (zeros in the numeric piece).
TEST_F(InventarioDominio, ArquivoIgualAoModelo)
{
    // After the product code come the quantity, the stock value and the unit value.
    const QList<LinhaInventarioDominio> linhas = {{7, 2.5, 0.6, 0}, {123, -3, 1.5, 9.99}};
    const QByteArray arquivo = arquivoInventarioDominio(linhas, QStringLiteral("123456789"), dataSaldoInventario(2, 2024));
    EXPECT_EQ(arquivo, golden());
    const QList<QByteArray> partes = arquivo.split('\n');
    // The last line also ends in a line feed, so two products split into three parts, the third
    // empty. Stopping here on a wrong count protects the indexing below.
    ASSERT_EQ(partes.size(), 3);
    for (int i = 0; i < 2; ++i) {
        // 800 characters plus the carriage return left behind by the split.
        EXPECT_EQ(partes[i].size(), 801);
        EXPECT_TRUE(partes[i].endsWith('\r'));
    }
}

TEST_F(InventarioDominio, DataDoSaldo)
{
    // The balance is dated the 30th, or the last day of a shorter month: December gives 30, not
    // 31, and February gives 28 or 29.
    const struct { int mes, ano; QDate data; } casos[] = {{12, 2023, {2023, 12, 30}}, {2, 2024, {2024, 2, 29}}, {2, 2023, {2023, 2, 28}}, {1, 2024, {2024, 1, 30}}};
    for (const auto& c : casos)
        EXPECT_EQ(dataSaldoInventario(c.mes, c.ano), c.data) << c.mes << "/" << c.ano;
}

TEST_F(InventarioDominio, AjusteDosCampos)
{
    struct Caso { QString valor; int largura, casas; QString esperado; };
    // The value is scaled by its decimals, rounded and padded with zeros on the left: "1,5" with 2
    // decimals becomes 150, then 13 digits. "0,005" scales to 0.5 and rounds up to 1. Empty or
    // non-numeric text gives zeros. "123456" in a width of 5 comes back whole, not cut, unlike
    // text, which FormataTexto truncates.
    const Caso casos[] = {
        {"10", 5, 2, "01000"},          {"", 5, 2, "00000"},           {"1,5", 13, 2, "0000000000150"},
        {"2,5", 13, 4, "0000000025000"}, {"-3", 13, 4, "0000000-30000"}, {"9,99", 15, 6, "000000009990000"},
        {"060", 7, 0, "0000060"},        {"78A1", 16, 0, "0000000000000000"}, {" 12 ", 7, 0, "0000012"},
        {"0,005", 5, 2, "00001"},        {"0", 14, 3, "00000000000000"}, {"123456", 5, 0, "123456"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TInventarioDominio::FormataNumero(c.valor, c.largura, c.casas), c.esperado) << c.valor.toStdString();
    EXPECT_EQ(TInventarioDominio::FormataTexto(QStringLiteral("123456789"), 7), QStringLiteral("1234567"));
    EXPECT_EQ(TInventarioDominio::FormataTexto(QString(), 7), QStringLiteral("       "));
    EXPECT_EQ(TInventarioDominio::FormataData(QStringLiteral("1/2/2024")), QStringLiteral("01/02/2024"));

    TInventarioDominio r = TInventarioDominio::novo();
    // The setters format as they store: text is padded with blanks to 3, and a letter in a numeric
    // piece turns into zero.
    r.setexTIPI(QStringLiteral("0"));
    r.setgeraInformacoesSintegra(QStringLiteral("N"));
    EXPECT_EQ(r.exTIPI(), QStringLiteral("0  "));
    EXPECT_EQ(r.geraInformacoesSintegra(), QStringLiteral("0"));
    EXPECT_EQ(r.linha().size(), 800);
}

// The line's IPI and ICMS rates are the product's rates (its IPI code's and its tax code's), not
// the rates of its last purchase kept on the product; a product without an IPI code has none.
TEST_F(InventarioDominio, AliquotasSaoAsDoProduto)
{
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('02', 'N', 18, 0)"));
    sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor) VALUES ('07', 7.5)"));
    // The product rows carry 5 and 12 as decoys; the expected 00750 and 01800 can only come from
    // the 7.5 of IPI code '07' and the 18 of tax code '02'. The two products differ in their IPI
    // code, null for 301.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, cdGrupo, nrIPI, nrIcms, dsCodTributacao, cdIPI, dsAtivo) "
                       "VALUES (300, 'FILTRO', 'UN', 5, 5, 12, '02', '07', 'S'), (301, 'VALVULA', 'UN', 5, 5, 12, '02', NULL, 'S')"));
    sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (300, 'N'), (301, 'N')"));
    const QList<QByteArray> linhas = arquivoInventarioDominio({{300, 1, 1, 1}, {301, 1, 1, 1}}, QStringLiteral("1"), QDate(2024, 2, 29)).split('\n');
    const struct { int linha; const char* ipi; const char* icms; } casos[] = {{0, "00750", "01800"}, {1, "00000", "01800"}};
    for (const auto& c : casos) {
        EXPECT_EQ(linhas[c.linha].mid(146, 5), QByteArray(c.ipi)) << c.linha;
        EXPECT_EQ(linhas[c.linha].mid(331, 5), QByteArray(c.icms)) << c.linha;
    }
}

// A tab, carriage return or line feed in a product's name, its barcode or the company code typed
// is written as a blank: every line keeps its 800 characters and the file one line per product.
TEST_F(InventarioDominio, CaracteresDeControleViramBrancos)
{
    // Carriage return and line feed each become one blank, so the name keeps its length and shows
    // two blanks before EXTRA.
    cadastra(400, "CAFÉ\tMOÍDO\r\nEXTRA", "UN", 0, "000", "789\t12", 1, "09012100");
    const QByteArray arquivo = arquivoInventarioDominio({{400, 1, 1, 1}, {123, 1, 1, 1}}, QStringLiteral("12\r\n3"), QDate(2024, 2, 29));
    QList<QByteArray> linhas = arquivo.split('\n');
    ASSERT_EQ(linhas.size(), 3) << arquivo.toStdString();
    // Drops the empty part after the final line feed, which would fail the checks in the loop.
    EXPECT_TRUE(linhas.takeLast().isEmpty());
    for (const QByteArray& l : linhas) {
        ASSERT_TRUE(l.endsWith('\r'));
        const QByteArray corpo = l.chopped(1);
        EXPECT_EQ(corpo.size(), 800);
        // Without the cast, accented Windows-1252 bytes would be negative where char is signed and
        // would count as control characters.
        EXPECT_TRUE(std::none_of(corpo.begin(), corpo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            << corpo.toStdString();
        EXPECT_EQ(corpo.mid(15, 7), QByteArray("12  3  "));
    }
    EXPECT_EQ(zv::win1252::decodifica(linhas[0].mid(39, 40)), QStringLiteral("CAFÉ MOÍDO  EXTRA").leftJustified(40));
    EXPECT_EQ(linhas[0].mid(253, 14), QByteArray("789 12        "));
}

// A number too long for its piece would shift every later piece of the line: the whole file is
// refused with a message naming the product and the field.
TEST_F(InventarioDominio, ValorLongoDemaisRecusaOArquivo)
{
    // Each case oversizes a single amount, so the message has to name that field.
    const struct { LinhaInventarioDominio linha; const char* campo; } casos[] = {
        {{123, 1, 1e12, 0}, "valorInicialEstoque"},
        {{123, 1e9, 0, 0}, "quantidadeInicial"},
        {{123, 1, 0, 1e9}, "valorUnitario"},
    };
    for (const auto& c : casos) {
        try {
            // A valid line for product 7 goes first, so the message must identify the offending
            // product and not just the first one.
            arquivoInventarioDominio({{7, 1, 1, 1}, c.linha}, QStringLiteral("1"), QDate(2024, 2, 29));
            ADD_FAILURE() << c.campo;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O valor do campo %1 do produto 123 não cabe no arquivo do Domínio.").arg(QLatin1String(c.campo)));
        }
    }
}

} // namespace
