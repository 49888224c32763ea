// Reports of the product screen: the price table (filters, titles, grouping, order, columns, the
// increase, the spreadsheet), the validity report, the composed and fabricated products, the list
// print, and the window of a product's purchase entries.
#include "platform/report/Verificacao.h"
#include "TesteCdProduto.h"
#include "platform/core/Erro.h"
#include "products/relatorios/ListarEntradas.h"
#include "products/relatorios/RelProdComp.h"
#include "products/relatorios/RelProdutos2.h"
#include "products/relatorios/RelValidade.h"
#include "products/relatorios/RelTabelaPreco.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "frame/store/NEGLoja.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zv::teste;
namespace cp = zv::cadprodutos;
using Opcoes = cp::OpcoesImpressao;

namespace {

// Turns product codes into the plain decimal text that the report models return, so an expected
// list can be compared directly with textosDe. The order given is kept, because the tests check
// row order as well as content.
QStringList codigosTexto(std::initializer_list<int> lista)
{
    QStringList r;
    for (int c : lista)
        r << QString::number(c);
    return r;
}

// Products in two groups (FERRAGENS: subgroups PREGOS and FERRAMENTAS; TINTAS: LATEX), two makers
// (200 FABRICA LUA, 300 FABRICA SOL), two suppliers (100, 300), customer types 3 and 4, batches
// in and out of December 2026, a composed kit, an inactive composed kit and a fabricated product.
class RelatoriosProduto : public TesteCdProduto {
protected:
    // The base SetUp runs first because everything after it writes to the database it prepares.
    // Group 1, subgroup 10 and the persons 100 and 200 are used below without being inserted here,
    // so cadastrosBasicos has to come before the products.
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        // A fixture that put a stand-in for the entries window removes it when it ends.
        if (!TemTela(QStringLiteral("TfrmListarEntradas")))
            registraTela(QStringLiteral("TfrmListarEntradas"), [](QWidget* pai) { return new TfrmListarEntradas(pai); });
        cadastrosBasicos();
        // The company name is set both in the login state and in Configuracao, so the header
        // checks for LOJA MODELO hold whichever of the two a report reads.
        EstadoLogin().nmEmpresa = QStringLiteral("LOJA MODELO");
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'LOJA MODELO'"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'FABRICA SOL', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'TINTAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (11, 'FERRAMENTAS', 1), (20, 'LATEX', 2)"));
        // Adds one product on top of the aVenda defaults. The map arrives by value, so adding the
        // invoice description changes only this call's copy. Fields not named in extras keep the
        // default, which is why most products below name only what sets them apart.
        const auto p = [this](int codigo, const char* nome, QVariantMap extras) {
            extras.insert(QStringLiteral("dsProdutoNota"), QString::fromUtf8(nome));
            produto({codigo, QString::fromUtf8(nome), aVenda(extras)});
        };
        const auto v = [](double varejo, double atacado) {
            return QVariantMap{{QStringLiteral("vlPreco"), varejo}, {QStringLiteral("vlAtacado"), atacado}};
        };
        // Merges extra fields into a copy of the price map. QVariantMap::insert replaces the value
        // of an existing key, so a field given here wins over the same field set by v.
        const auto com = [](QVariantMap m, std::initializer_list<std::pair<const char*, QVariant>> mais) {
            for (const auto& [k, x] : mais)
                m.insert(QString::fromLatin1(k), x);
            return m;
        };
        // Stock 5 is above the minimum of 2, which keeps this product out of the validity report
        // by supplier. The weight 0.5 gives 0.5 x 5 = 2.50 in the weight case of that report.
        p(11, "MARTELO", com(v(50, 40), {{"nrQtdReal", 5.0}, {"nrQtdMinima", 2.0}, {"nrPeso", 0.5}, {"dsReferencia", "MR-1"},
                                         {"dsEmbalagem", "CX"}, {"vlCompra", 30.0}}));
        // Equal prices drop this product from the "varejo <> atacado" case. Stock 0 under a
        // minimum of 1 hides it from the stock filters but makes it the one product listed in the
        // validity report by supplier.
        p(12, "ALICATE", com(v(30, 30), {{"cdSubGrupo", 11}, {"cdPessoa_1", 300}, {"nrQtdReal", 0.0}, {"nrQtdMinima", 1.0},
                                         {"dsReferencia", "AL-2"}, {"vlCompra", 20.0}}));
        p(13, "TINTA AZUL", com(v(80, 70), {{"cdGrupo", 2}, {"cdSubGrupo", 20}, {"cdPessoa_1", 300}, {"nrQtdReal", 3.0},
                                            {"nrQtdMinima", 1.0}, {"dsReferencia", "TA-3"}, {"dsTIPO_ITEM", "04"}}));
        // The tax code S1 is what marks this one as a service here: it shows up only in the case
        // that turns servicos on.
        p(14, "INSTALACAO", com(v(100, 90), {{"cdGrupo", 2}, {"cdSubGrupo", 20}, {"dsCodTributacao", "S1"}}));
        // Inactive but with stock 9, so the stock filter alone would let it through. Its absence
        // from the "estoque > 0" case shows that both conditions apply together.
        p(15, "PARAFUSO", com(v(1, 1), {{"dsAtivo", "N"}, {"nrQtdReal", 9.0}}));
        p(16, "KIT FERRAMENTAS", com(v(90, 80), {{"cdPessoa_1", 300}, {"tipoComposicao", 2}, {"nrQtdReal", 1.0},
                                                 {"dsReferencia", "KF-6"}, {"cdFabricante", "7890000000016"}}));
        p(17, "KIT VELHO", com(v(60, 55), {{"tipoComposicao", 2}, {"dsAtivo", "N"}}));
        // Composition type 1 puts this product in the fabricated report, while the kits with type
        // 2 go to the composed one. Its supplier is 300, so a price table for supplier 100 leaves
        // it out.
        p(18, "MASSA PRONTA", com(v(20, 18), {{"cdGrupo", 2}, {"cdSubGrupo", 20}, {"cdPessoa", 300}, {"tipoComposicao", 1},
                                              {"dsReferencia", "MP-8"}}));
        // Product 16 gets MARTELO before ALICATE on purpose of order: the composed report is
        // expected to print ALICATE first, so insertion order cannot pass for sorting by name.
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd) VALUES (16, 11, 1), (16, 12, 2), (17, 13, 1), "
                           "(18, 13, 0.5)"));
        // Product 13 belongs to both customer types. A plain join over both rows would list it
        // twice when no single type is chosen.
        sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (11, 3), (13, 3), (13, 4)"));
        // Only L1 and L3 fall in December 2026. L0 expired in 2025 and lies outside each period
        // tested, while L2, of January 2027, appears only when the period is extended to the end
        // of that month.
        sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, Validade, nrqtd) VALUES (11, 'L0', :a, 1), (11, 'L1', :b, 2), "
                           "(12, 'L3', :c, 4), (13, 'L2', :d, 1)"),
            {{"a", QDate(2025, 1, 10)}, {"b", QDate(2026, 12, 20)}, {"c", QDate(2026, 12, 22)}, {"d", QDate(2027, 1, 10)}});
    }

    static Opcoes tabela(int filtro = Opcoes::Nenhum, const QString& valor = {}, const QString& codigo = {},
                         int ordem = Opcoes::PorCodigo)
    {
        Opcoes o;
        o.filtro = filtro;
        o.valorFiltro = valor.isEmpty() ? QStringLiteral("(TODOS)") : valor;
        o.codigoFiltro = codigo;
        o.ordenar = ordem;
        return o;
    }

    // Builds the pages without opening a preview. The report form is local and is destroyed on
    // return; the shared pointer keeps the page model alive for the caller's checks.
    static std::shared_ptr<zv::rel::ModeloPaginas> monta(const Opcoes& o)
    {
        TFrmRelProduto rel(o);
        return rel.QRMdRel.monta();
    }
};

// Filters 1 to 5 with and without a value: title, group band and the products in their order. A
// code carrying SQL is only a value: it selects nothing.
TEST_F(RelatoriosProduto, TabelaPrecoPorFiltro)
{
    // One price table run: the options going in, then the title, the group bands and the product
    // codes expected out. An empty grupos means that no group band may print at all.
    struct Caso {
        const char* nome;
        Opcoes opcoes;
        QString titulo;
        QStringList grupos;
        QStringList produtos;
    };
    const QString tp = QStringLiteral("Tabela de Preço");
    // Rows are sorted inside their group, and groups by name rather than code: the subgroups come
    // as FERRAMENTAS (11), LATEX (20), PREGOS (10). By reference, supplier 100 gives AL-2, KF-6,
    // MR-1, TA-3, hence 12, 16, 11, 13. Products 14, 15 and 17 are missing throughout, being a
    // service and two inactive ones.
    const Caso casos[] = {
        {"sem filtro", tabela(), tp, {}, codigosTexto({11, 12, 13, 16, 18})},
        {"grupo", tabela(Opcoes::PorGrupo, QStringLiteral("FERRAGENS"), QStringLiteral("1"), Opcoes::PorDescricao), tp,
         {QStringLiteral("Grupo: FERRAGENS")}, codigosTexto({12, 16, 11})},
        {"grupo (TODOS)", tabela(Opcoes::PorGrupo), tp, {QStringLiteral("Grupo: FERRAGENS"), QStringLiteral("Grupo: TINTAS")},
         codigosTexto({11, 12, 16, 13, 18})},
        {"fabricante", tabela(Opcoes::PorFabricante, QStringLiteral("FABRICA SOL"), QStringLiteral("300")),
         tp + QStringLiteral(" Fabricante: FABRICA SOL"), {QStringLiteral("Fabricante: FABRICA SOL")}, codigosTexto({12, 13, 16})},
        {"fabricante (TODOS)", tabela(Opcoes::PorFabricante), tp + QStringLiteral(" Fabricante: (TODOS)"),
         {QStringLiteral("Fabricante: FABRICA LUA"), QStringLiteral("Fabricante: FABRICA SOL")}, codigosTexto({11, 18, 12, 13, 16})},
        {"fornecedor", tabela(Opcoes::PorFornecedor, QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("100"), Opcoes::PorReferencia),
         tp + QStringLiteral(" Fornecedor: DISTRIBUIDORA SOL"), {QStringLiteral("Fornecedor: DISTRIBUIDORA SOL")},
         codigosTexto({12, 16, 11, 13})},
        {"fornecedor (TODOS)", tabela(Opcoes::PorFornecedor), tp + QStringLiteral(" Fornecedor: (TODOS)"),
         {QStringLiteral("Fornecedor: DISTRIBUIDORA SOL"), QStringLiteral("Fornecedor: FABRICA SOL")}, codigosTexto({11, 12, 13, 16, 18})},
        {"subgrupo", tabela(Opcoes::PorSubGrupo, QStringLiteral("PREGOS"), QStringLiteral("10"), Opcoes::PorDescricao), tp,
         {QStringLiteral("Sub Grupo: PREGOS   Grupo: FERRAGENS")}, codigosTexto({16, 11})},
        {"subgrupo (TODOS)", tabela(Opcoes::PorSubGrupo), tp,
         {QStringLiteral("Sub Grupo: FERRAMENTAS   Grupo: FERRAGENS"), QStringLiteral("Sub Grupo: LATEX   Grupo: TINTAS"),
          QStringLiteral("Sub Grupo: PREGOS   Grupo: FERRAGENS")},
         codigosTexto({12, 13, 18, 11, 16})},
        // A product of two customer types is listed once.
        {"tipo de cliente", tabela(Opcoes::PorTipoCliente, QStringLiteral("ATACADISTA"), QStringLiteral("3")),
         tp + QStringLiteral(" - Tipo de Cliente: ATACADISTA"), {}, codigosTexto({11, 13})},
        {"tipo de cliente (TODOS)", tabela(Opcoes::PorTipoCliente), tp + QStringLiteral(" - Tipo de Cliente: (TODOS)"), {},
         codigosTexto({11, 12, 13, 16, 18})},
        {"código com SQL", tabela(Opcoes::PorGrupo, QStringLiteral("FERRAGENS"), QStringLiteral("1' OR '1'='1")), tp, {}, {}},
        {"código com SQL, fabricante", tabela(Opcoes::PorFabricante, QStringLiteral("X"), QStringLiteral("0' OR 1=1 --")),
         tp + QStringLiteral(" Fabricante: X"), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto m = monta(c.opcoes);
        // value(0) yields an empty string when the label did not print, so a missing title shows
        // up as a failed comparison instead of an access out of range.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")).value(0), c.titulo);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBGrupo")), c.grupos);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")), c.produtos);
        // The count prints once and as a whole number, for example "5" without a filter. The cases
        // that select nothing still build a report, with the count "0".
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QString::number(c.produtos.size())});
    }
}

// The options that narrow or order the rows without a filter.
TEST_F(RelatoriosProduto, TabelaPrecoCondicoesEOrdem)
{
    // Each case changes the default options through a function, so it states only the setting
    // under test.
    struct Caso {
        const char* nome;
        std::function<void(Opcoes&)> ajusta;
        QStringList produtos;
    };
    // The order by group, subgroup and maker runs FERRAGENS/FERRAMENTAS (12), FERRAGENS/PREGOS
    // with FABRICA LUA then FABRICA SOL (11, 16), and TINTAS/LATEX in the same maker order (18,
    // 13). tipoItem is a choice number and not the stored code: 4 matches the text "04", while 11
    // is the choice for type 99, which selects no product.
    const Caso casos[] = {
        {"varejo <> atacado", [](Opcoes& o) { o.varejoDifAtacado = true; }, codigosTexto({11, 13, 16, 18})},
        {"com serviços", [](Opcoes& o) { o.servicos = true; }, codigosTexto({11, 12, 13, 14, 16, 18})},
        {"também os inativos", [](Opcoes& o) { o.somenteAtivos = false; }, codigosTexto({11, 12, 13, 15, 16, 17, 18})},
        {"estoque > 0", [](Opcoes& o) { o.estoquePositivo = true; }, codigosTexto({11, 13, 16})},
        {"tipo de item 04", [](Opcoes& o) { o.tipoItem = 4; }, codigosTexto({13})},
        {"tipo de item 99", [](Opcoes& o) { o.tipoItem = 11; }, {}},
        {"por descrição", [](Opcoes& o) { o.ordenar = Opcoes::PorDescricao; }, codigosTexto({12, 16, 11, 18, 13})},
        {"por grupo, subgrupo e fabricante", [](Opcoes& o) { o.ordenar = Opcoes::PorFabricanteOrdem; }, codigosTexto({12, 11, 16, 18, 13})},
        {"por referência", [](Opcoes& o) { o.ordenar = Opcoes::PorReferencia; }, codigosTexto({12, 16, 18, 11, 13})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh options for each case, so that a setting changed by one does not carry over to the
        // next.
        Opcoes o = tabela();
        c.ajusta(o);
        EXPECT_EQ(monta(o)->textosDe(QStringLiteral("QRDBCodigo")), c.produtos);
    }
}

// Which columns print, the "Tabela:" letters and the packaging header.
TEST_F(RelatoriosProduto, TabelaPrecoColunas)
{
    // One column layout: the change to the options, the price letters, MARTELO's optional cells
    // and the heading of the packaging column.
    struct Caso {
        const char* nome;
        std::function<void(Opcoes&)> ajusta;
        QString tabela;
        QStringList martelo; // MARTELO's line: code, then the printed columns after the reference
        QString embalagem;
    };
    // The wholesale column is the default. Turning preco off removes the retail price but leaves
    // the letter V. The fornecedor option prints the maker column, not the supplier, and
    // complemento changes only the heading: the cell below it still holds CX.
    const Caso casos[] = {
        {"atacado", [](Opcoes&) {}, QStringLiteral("A"), {QStringLiteral("40,00")}, QStringLiteral("Embalagem")},
        {"varejo", [](Opcoes& o) { o.atacadoVarejo = Opcoes::Varejo; }, QStringLiteral("V"), {QStringLiteral("50,00")},
         QStringLiteral("Embalagem")},
        {"varejo sem o preço de venda", [](Opcoes& o) { o.atacadoVarejo = Opcoes::Varejo; o.preco = false; }, QStringLiteral("V"),
         {}, QStringLiteral("Embalagem")},
        {"ambos, estoque, fabricante, complemento",
         [](Opcoes& o) {
             o.atacadoVarejo = Opcoes::Ambos;
             o.estoque = true;
             o.fornecedor = true;
             o.complemento = true;
         },
         QStringLiteral("A/V"), {QStringLiteral("40,00"), QStringLiteral("50,00"), QStringLiteral("5,00"), QStringLiteral("FABRICA LUA")},
         QStringLiteral("Complem.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Opcoes o = tabela();
        c.ajusta(o);
        const auto m = monta(o);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTabela")).value(0), c.tabela);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblComplem")).value(0), c.embalagem);
        // MARTELO is the first row: its line from the reference on.
        QStringList linha;
        // The fields are read in the order the expected lists use. A column that is off returns no
        // texts and is skipped, so a hidden column shortens the line. The weight is read too,
        // although no case expects it, so that an unwanted weight column would fail the
        // comparison.
        for (const char* campo : {"QRDBAtacado", "QRDBVarejo", "QRDBEstoque", "QRDBFabricante", "QRDBPeso_Liquido"})
            if (const QStringList t = m->textosDe(QLatin1String(campo)); !t.isEmpty())
                linha << t.first();
        EXPECT_EQ(linha, c.martelo);
        // Reference and packaging are checked apart from the line because they print in each of
        // these cases, whatever the options.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBReferencia")).value(0), QStringLiteral("MR-1"));
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBComplem")).value(0), QStringLiteral("CX"));
    }
}

// A maker's name of 40 wide letters and a 20-character reference print whole in the price table:
// the columns wrap and the line grows.
TEST_F(RelatoriosProduto, TabelaPrecoFabricanteEReferenciaInteiros)
{
    const QString nome = QStringLiteral("WÂNIA MÁRCIA WILMA MÔNICA DE MAGALHÃES W");
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE nmPessoa = 'FABRICA LUA'"), {{"n", nome}});
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsReferencia = 'WWWWWWWWWWMMMMMMMMMM' WHERE dsReferencia = 'MR-1'"));
    Opcoes o = tabela();
    // The maker column prints only with this option. Without it there would be no maker text to
    // measure, and the check for cut texts below would prove nothing.
    o.fornecedor = true;
    const auto m = monta(o);
    // The name must come back as a single text. This also proves that the column was printed
    // before its absence from the list of cut texts is taken as a pass.
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBFabricante")).contains(nome));
    // Only the maker and the reference are held to this rule; a cut text in another field does not
    // fail the test.
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        EXPECT_NE(c.nome, QStringLiteral("QRDBFabricante")) << c.descricao().toStdString();
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        EXPECT_NE(c.nome, QStringLiteral("QRDBReferencia")) << c.descricao().toStdString();
}

// The check: FERRAGENS, both prices, "Aumento" -10: both columns 10 % lower in the
// preview and in the PDF.
TEST_F(RelatoriosProduto, TabelaPrecoComDescontoVaiParaPdf)
{
    Opcoes o = tabela(Opcoes::PorGrupo, QStringLiteral("FERRAGENS"), QStringLiteral("1"));
    o.atacadoVarejo = Opcoes::Ambos;
    o.aumento = QStringLiteral("-10");
    // This goes through the same call that opens the preview, and previa hands back the model
    // shown, or null when no preview opened. The assertion has to come before the model is used.
    const auto m = previa([&] { cp::imprimeTabelaPreco(o); }, QStringLiteral("relatorio-tabela-preco.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")), codigosTexto({11, 12, 16}));
    // Wholesale 40, 30 and 80 times 0.9 gives 36, 27 and 72.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBAtacado")),
              (QStringList{QStringLiteral("36,00"), QStringLiteral("27,00"), QStringLiteral("72,00")}));
    // Retail 50, 30 and 90 times 0.9 gives 45, 27 and 81. The increase applies to both columns,
    // not only to the one printed first.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBVarejo")),
              (QStringList{QStringLiteral("45,00"), QStringLiteral("27,00"), QStringLiteral("81,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTabela")), QStringList{QStringLiteral("A/V")});

    // "2,5" with a decimal comma is read as 2.5 %.
    o.aumento = QStringLiteral("2,5");
    // MARTELO is the first row: 50 x 1.025 = 51.25.
    EXPECT_EQ(monta(o)->textosDe(QStringLiteral("QRDBVarejo")).value(0), QStringLiteral("51,25"));

    // The increase goes back to -10 before the second report is built, so the PDF is made from the
    // same options as the preview above.
    o.aumento = QStringLiteral("-10");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tabela.pdf"));
    TFrmRelProduto rel(o);
    rel.QRMdRel.salvaPdf(pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with the signature "%PDF", so this tells a real document from a file that
    // merely exists and has some bytes.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// An increase that is not a number: a clear message and nothing printed.
TEST_F(RelatoriosProduto, AumentoQueNaoENumero)
{
    // Empty text counts as invalid too and is not taken as zero. The percent sign and a second
    // comma are refused instead of being cut off after the valid digits.
    for (const char* texto : {"abc", "", "10%", "1,2,3"}) {
        SCOPED_TRACE(texto);
        Opcoes o = tabela();
        o.aumento = QString::fromUtf8(texto);
        // The query itself refuses the value, so code that asks for the rows without printing gets
        // the same error.
        EXPECT_THROW(cp::consultaTabelaPreco(o), zv::Erro);
        // Starts as true so that only a proven refusal clears it. Two outcomes pass: an error that
        // leaves previa, whose message is then checked, or a call that ends with no preview.
        bool abriu = true;
        try {
            const auto m = previa([&] { cp::imprimeTabelaPreco(o); }, QStringLiteral("relatorio-aumento-invalido.png"));
            abriu = m != nullptr;
        } catch (const zv::Erro& e) {
            abriu = false;
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é um número válido"))) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(abriu);
    }
    // The dot separates thousands and the comma decimals, so "1.234,5" is 1234.5. The last text
    // starts with the Unicode minus sign U+2212, followed by the digits 10, and must be read like
    // an ordinary hyphen.
    for (const auto& [texto, valor] : {std::pair{"-10", -10.0}, {"0,00", 0.0}, {"1.234,5", 1234.5}, {"\u221210", -10.0}})
        EXPECT_DOUBLE_EQ(cp::aumentoTabelaPreco(QString::fromUtf8(texto)), valor) << texto;
}

// "(Excel)": the rows go to a workbook, field names first, the wait form closed afterwards.
TEST_F(RelatoriosProduto, TabelaPrecoNaPlanilha)
{
    // One export: the expected heading row and first data row. In the subgroup case martelo holds
    // the KIT FERRAMENTAS row, because the order by description puts that product before MARTELO.
    struct Caso {
        const char* nome;
        Opcoes opcoes;
        QStringList colunas;
        QStringList martelo;
    };
    Opcoes ambos = tabela();
    ambos.tabelaPrecoExcel = true;
    ambos.atacadoVarejo = Opcoes::Ambos;
    Opcoes fornecedor = tabela(Opcoes::PorFornecedor, QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("100"));
    fornecedor.tabelaPrecoExcel = true;
    fornecedor.atacadoVarejo = Opcoes::Ambos;
    // Drops the Varejo column even though both prices are asked for, so the expected headings have
    // only Atacado, with 40 lowered by 10 % to 36.
    fornecedor.preco = false;
    fornecedor.estoque = true;
    fornecedor.complemento = true;
    fornecedor.aumento = QStringLiteral("-10");
    Opcoes subgrupo = tabela(Opcoes::PorSubGrupo, QStringLiteral("PREGOS"), QStringLiteral("10"), Opcoes::PorDescricao);
    subgrupo.tabelaPrecoExcel = true;
    subgrupo.atacadoVarejo = Opcoes::Varejo;
    // The last columns follow the filter: maker code and name without one, nmPessoa by supplier,
    // nmSubGrupo by subgroup. Numbers are read back unformatted, so the workbook gives "40" where
    // the printed table shows "40,00".
    const Caso casos[] = {
        {"ambos", ambos,
         {"Codigo", "Descricao", "Und", "nmGrupo", "Embalagem", "Referencia", "Atacado", "Varejo", "Cod_Fabricante", "Fabricante"},
         {"11", "MARTELO", "UN", "FERRAGENS", "CX", "MR-1", "40", "50", "200", "FABRICA LUA"}},
        {"fornecedor, sem o preço de venda", fornecedor,
         {"Codigo", "Descricao", "Und", "nmGrupo", "Complem", "Referencia", "Estoque", "Atacado", "nmPessoa"},
         {"11", "MARTELO", "UN", "FERRAGENS", "CX", "MR-1", "5", "36", "DISTRIBUIDORA SOL"}},
        {"subgrupo, varejo", subgrupo, {"Codigo", "Descricao", "Und", "nmGrupo", "Embalagem", "Referencia", "Varejo", "nmSubGrupo"},
         {"16", "KIT FERRAMENTAS", "UN", "FERRAGENS", "", "KF-6", "90", "PREGOS"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString aberto;
        // The opener is replaced by one that only records the path of the finished workbook. It
        // refers to the local variable aberto, so it must be reset before the loop pass ends, as
        // is done right after the export.
        TNEGLoja::defineAbridorPlanilha([&](const QString& f) { aberto = f; });
        cp::imprimeTabelaPreco(c.opcoes);
        TNEGLoja::defineAbridorPlanilha({});
        // If the opener was not called, aberto is still empty and this stops the test before the
        // reader is given a file that does not exist.
        ASSERT_TRUE(QFile::exists(aberto));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        zv::planilha::LeitorXlsx x(aberto);
        QStringList colunas, linha;
        // Spreadsheet columns count from 1. Reading up to the last used column makes an unexpected
        // extra column fail the comparison as well.
        for (int col = 1; col <= x.ultimaColuna(); ++col) {
            colunas << x.texto(1, col);
            linha << x.texto(2, col);
        }
        EXPECT_EQ(colunas, c.colunas);
        EXPECT_EQ(linha, c.martelo);
        QFile::remove(aberto);
    }
}

// Validity: batches of the period; by supplier the products at or below their minimum stock,
// otherwise those in stock; the titles; weight times stock in the quantity column.
TEST_F(RelatoriosProduto, Validade)
{
    // One validity run: the options, the title, and the batches with the quantities printed for
    // them, in the same order.
    struct Caso {
        const char* nome;
        Opcoes opcoes;
        QString titulo;
        QStringList lotes;
        QStringList quantidades;
    };
    // Builds validity options with a period that starts on 1 December 2026. A filter with a code
    // gets the placeholder text "X" as its value: the expected titles do not contain it, and the
    // rows are chosen by the code alone.
    const auto validade = [](int filtro, const QString& codigo, QDate ate, bool peso = false) {
        Opcoes o = tabela(filtro, codigo.isEmpty() ? QString() : QStringLiteral("X"), codigo);
        o.relatorio = Opcoes::Validade;
        o.validadeDe = QDate(2026, 12, 1);
        o.validadeAte = ate;
        o.peso = peso;
        return o;
    };
    const QDate dez(2026, 12, 31), jan(2027, 1, 31);
    const QString dezembro = QStringLiteral("Produtos com validade entre: 01/12/2026 a 31/12/2026");
    // Filters by group use the fixed title, the others print the period. For maker 300 up to
    // January, ALICATE's L3 also lies in the period but has no stock, so only L2 remains. With
    // peso on, the quantity is 0.5 x 5 = 2.50, from the product's stock and not from the 2 units
    // of the batch.
    const Caso casos[] = {
        // ALICATE's batch L3 falls in the period but the product has no stock.
        {"sem filtro", validade(Opcoes::Nenhum, {}, dez), dezembro, {QStringLiteral("L1")}, {QStringLiteral("2,00")}},
        {"grupo (TODOS)", validade(Opcoes::PorGrupo, {}, jan), QStringLiteral("Produtos por validade"),
         {QStringLiteral("L1"), QStringLiteral("L2")}, {QStringLiteral("2,00"), QStringLiteral("1,00")}},
        {"grupo TINTAS", validade(Opcoes::PorGrupo, QStringLiteral("2"), jan), QStringLiteral("Produtos por validade"),
         {QStringLiteral("L2")}, {QStringLiteral("1,00")}},
        {"fabricante", validade(Opcoes::PorFabricante, QStringLiteral("300"), jan),
         QStringLiteral("Produtos com validade entre: 01/12/2026 a 31/01/2027"), {QStringLiteral("L2")}, {QStringLiteral("1,00")}},
        // By supplier: ALICATE (stock 0, minimum 1) is listed, MARTELO (5 over 2) is not.
        {"fornecedor: estoque mínimo", validade(Opcoes::PorFornecedor, QStringLiteral("100"), dez), dezembro,
         {QStringLiteral("L3")}, {QStringLiteral("4,00")}},
        {"código com SQL", validade(Opcoes::PorGrupo, QStringLiteral("1' OR '1'='1"), jan), QStringLiteral("Produtos por validade"),
         {}, {}},
        {"peso x quantidade", validade(Opcoes::Nenhum, {}, dez, true), dezembro, {QStringLiteral("L1")}, {QStringLiteral("2,50")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFrmRelValidade rel(c.opcoes);
        const auto m = rel.QRRelValidade.monta();
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")).value(0), c.titulo);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBLote")), c.lotes);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnrQtd")), c.quantidades);
        // Unlike the price table, this report prints its count with two decimals: one batch gives
        // "1,00" and an empty report "0,00".
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")).value(0), QStringLiteral("%1,00").arg(c.lotes.size()));
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEmpresa")).value(0), QStringLiteral("LOJA MODELO"));
    }

    // A second pass through the public print call, with the period running into January, so that
    // two batches print and the date format can be checked on both.
    const auto m = previa([&] { cp::imprimeValidade(validade(Opcoes::Nenhum, {}, jan)); }, QStringLiteral("relatorio-validade.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBValidade")),
              (QStringList{QStringLiteral("20/12/2026"), QStringLiteral("10/01/2027")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmProduto")), (QStringList{QStringLiteral("MARTELO"), QStringLiteral("TINTA AZUL")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBvlCompra")).value(0), QStringLiteral("30,00"));
}

// Composed and fabricated products: each product with its items, the inactive ones only when
// asked, the items band off on request; nothing to print: the message and no preview.
TEST_F(RelatoriosProduto, ProdutosCompostos)
{
    // One run of the composed products report: its three arguments, then the products and the item
    // descriptions expected.
    struct Caso {
        const char* nome;
        QString legenda;
        bool somenteAtivos, itens;
        QStringList produtos;
        QStringList itensImpressos;
    };
    // The caption does more than fill the title: it is the only argument that differs between the
    // first and last cases, yet it switches from composed to fabricated products. Changing its
    // text changes the selection. Items are sorted by name within their product, so KIT VELHO's
    // TINTA AZUL follows both items of KIT FERRAMENTAS.
    const Caso casos[] = {
        {"compostos ativos", QStringLiteral("Produtos Compostos"), true, true, {QStringLiteral("KIT FERRAMENTAS")},
         {QStringLiteral("ALICATE"), QStringLiteral("MARTELO")}},
        {"compostos, também os inativos", QStringLiteral("Produtos Compostos"), false, true,
         {QStringLiteral("KIT FERRAMENTAS"), QStringLiteral("KIT VELHO")},
         {QStringLiteral("ALICATE"), QStringLiteral("MARTELO"), QStringLiteral("TINTA AZUL")}},
        {"sem os itens", QStringLiteral("Produtos Compostos"), false, false,
         {QStringLiteral("KIT FERRAMENTAS"), QStringLiteral("KIT VELHO")}, {}},
        {"fabricados", QStringLiteral("Produtos Fabricados"), true, true, {QStringLiteral("MASSA PRONTA")},
         {QStringLiteral("TINTA AZUL")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFormRelProdComp rel(c.legenda, c.somenteAtivos, c.itens);
        const auto m = rel.QuickRep1.monta();
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBnmProduto")), c.produtos);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBdesc_item")), c.itensImpressos);
    }

    // Clears messages left from before, so that the check for an empty list below speaks only of
    // this print.
    mensagens().limpa();
    const auto m = previa([] { cp::imprimeProdutosCompostos(QStringLiteral("Produtos Compostos"), true, true); },
                          QStringLiteral("relatorio-produtos-compostos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel8")), QStringList{QStringLiteral("Relatório de Produtos Compostos")});
    // The item value is quantity times retail price: 2 ALICATE at 30 give 60, and 1 MARTELO at 50
    // gives 50.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBP_Varejo_Item")), (QStringList{QStringLiteral("60,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBQtd_Item")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBcdFabricante")), QStringList{QStringLiteral("7890000000016")});

    // MASSA PRONTA stays in the product table and loses only its formula. A product without items
    // is not listed, which leaves the fabricated report empty.
    sql(QStringLiteral("DELETE FROM Formula WHERE cdProduto = 18"));
    EXPECT_EQ(previa([] { cp::imprimeProdutosCompostos(QStringLiteral("Produtos Fabricados"), true, true); },
                     QStringLiteral("relatorio-produtos-fabricados-vazio.png")),
              nullptr);
    // The list must hold this message alone: nothing was added by the successful print, and the
    // empty one warns once.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não existem dados para o relatório!")});
}

// The list print from the screen's list page: every listed product grouped by subgroup; a search
// by shelf prints without groups.
TEST_F(RelatoriosProduto, ImprimeLista)
{
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A1' WHERE cdProduto IN (11, 16)"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    t->CmbConsulta->setCurrentIndex(2); // "Grupo"
    t->edtConsulta->setText(QStringLiteral("FERRAGENS"));
    // Runs the search with the chosen field and text. It has to come before imprime, which prints
    // what the list page is filtered by.
    t->lista->AtualizaQryConsulta();
    processa();
    const auto m = previa([t] { t->lista->imprime(); }, QStringLiteral("relatorio-lista-produtos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Relatório de Produtos")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEmpresa")).value(0), QStringLiteral("LOJA MODELO"));
    // This report pads the codes to six digits, so product 11 is looked up as "000011". The field
    // name has an accent, unlike QRDBCodigo in the price table.
    const QStringList produtos = m->textosDe(QStringLiteral("QRDBCódigo"));
    EXPECT_TRUE(produtos.contains(QStringLiteral("000011")) && produtos.contains(QStringLiteral("000012"))) << produtos.join(u' ').toStdString();
    EXPECT_FALSE(produtos.contains(QStringLiteral("000013")));
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBnmSubGrupo")).contains(QStringLiteral("PREGOS")));
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBnmSubGrupo")).contains(QStringLiteral("FERRAMENTAS")));
    EXPECT_FALSE(m->textosDe(QStringLiteral("QRLblSubGrupo")).isEmpty());

    t->CmbConsulta->setCurrentIndex(15); // "Prateleira"
    // The field is chosen by position. This stops the test if the entries of the combo box move,
    // since the search would otherwise run on another field.
    ASSERT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Prateleira"));
    t->edtConsulta->setText(QStringLiteral("A1"));
    t->lista->AtualizaQryConsulta();
    processa();
    const auto s = previa([t] { t->lista->imprime(); }, QStringLiteral("relatorio-lista-prateleira.png"));
    ASSERT_NE(s, nullptr);
    QStringList naPrateleira = s->textosDe(QStringLiteral("QRDBCódigo"));
    // The texts are sorted before the comparison, so this checks which products print on the shelf
    // and not their order.
    naPrateleira.sort();
    EXPECT_EQ(naPrateleira, (QStringList{QStringLiteral("000011"), QStringLiteral("000016")}));
    EXPECT_TRUE(s->textosDe(QStringLiteral("QRLblGrupo")).isEmpty());
    EXPECT_TRUE(s->textosDe(QStringLiteral("QRLblSubGrupo")).isEmpty());
}

// The list print takes every product of the filter, beyond the rows the list page has loaded.
TEST_F(RelatoriosProduto, ImprimeListaAlemDaPaginaDaLista)
{
    // Five more rows than one list page holds. Deriving the number from the page constant keeps
    // the test meaningful if the page size changes.
    const int n = cp::LinhasPaginaCadastroProdutos + 5;
    {
        // Both inserts are prepared once and run again with new values for each product. The inner
        // block ends both queries before the report reads the tables.
        zv::db::Consulta q(db(), QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1, "
                                                "dsAtivo, dsUnidade, dsCodTributacao) VALUES (:c, :n, 1, 10, 100, 200, 'S', 'UN', 'T1')"));
        zv::db::Consulta p(db(), QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao, dsPromocaoAtacado) "
                                                "VALUES (:c, 0, 0, 'N', 'N')"));
        for (int i = 0; i < n; ++i) {
            // Codes from 1000 on stay clear of the products 11 to 18 of the fixture. The number is
            // padded to three digits, as in "PREGO 007".
            q.executa({{"c", 1000 + i}, {"n", QStringLiteral("PREGO %1").arg(i, 3, 10, QLatin1Char('0'))}});
            p.executa({{"c", 1000 + i}});
        }
    }
    cp::FiltroListaProdutos f;
    f.modo = 1; // "Descrição"
    f.texto = QStringLiteral("PREGO");
    // The report is built from the filter alone, without the product screen, so there is no loaded
    // list page that could limit its rows.
    TfrmRelProdutos2 rel(f);
    // No product added by the fixture's SetUp has PREGO in its name (PREGOS is a subgroup), so the
    // count must be exactly n.
    EXPECT_EQ(rel.QRRelProdutos.monta()->textosDe(QStringLiteral("QRDBCódigo")).size(), n);
}

// "Listar Entradas do Produto..." on the list opens the product's purchase entries, latest
// first, only confirmed entries of that product; "Sair" closes the window.
TEST_F(RelatoriosProduto, EntradasDoProduto)
{
    // E300 is the latest entry for product 11 but has status A, and E400 is confirmed but belongs
    // to product 13. Each breaks one condition, so only E100 and E200 may be listed.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) VALUES "
                       "('E100', 100, 'C', :a), ('E200', 100, 'C', :b), ('E300', 100, 'A', :c), ('E400', 300, 'C', :d)"),
        {{"a", QDate(2026, 10, 5)}, {"b", QDate(2026, 11, 20)}, {"c", QDate(2026, 12, 1)}, {"d", QDate(2026, 12, 2)}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) VALUES "
                       "('E100', 100, 'C', 11, 10, 28.5), ('E200', 100, 'C', 11, 4, 31), ('E300', 100, 'A', 11, 7, 33), "
                       "('E400', 300, 'C', 13, 2, 60)"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("11"));
    // The menu action works on the list's current row, so MARTELO must be located before the
    // action is triggered.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 11));
    t->Listarentradasdoproduto1->trigger();
    processa();
    TfrmListarEntradas* e = nullptr;
    // The screen opens the window itself and returns no pointer to it, so it is searched for among
    // the application's widgets.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* x = qobject_cast<TfrmListarEntradas*>(w))
            e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Entradas do produto"));
    EXPECT_EQ(e->lblProduto->text(), QStringLiteral("MARTELO"));
    // An assertion and not an expectation, because linha dereferences the cells of rows 0 and 1
    // without checking them.
    ASSERT_EQ(e->DBGrid1->rowCount(), 2);
    const auto linha = [e](int r) {
        QStringList l;
        for (int c = 0; c < 4; ++c)
            l << e->DBGrid1->item(r, c)->text();
        return l;
    };
    // The entry of 20 November comes before that of 5 October although it was inserted after it,
    // which shows the order by date, latest first.
    EXPECT_EQ(linha(0), (QStringList{QStringLiteral("20/11/2026"), QStringLiteral("E200"), QStringLiteral("4,00"), QStringLiteral("31,00")}));
    EXPECT_EQ(linha(1), (QStringList{QStringLiteral("05/10/2026"), QStringLiteral("E100"), QStringLiteral("10,00"), QStringLiteral("28,50")}));
    foto(e->window(), QStringLiteral("entradas-do-produto.png"));

    // QPointer becomes null when its object is destroyed. The final check therefore requires the
    // window to be deleted and not just hidden, and the plain pointer e must not be used after the
    // click.
    QPointer<TfrmListarEntradas> vivo(e);
    clica(e->BtnSair);
    processa();
    EXPECT_TRUE(vivo.isNull());
}

} // namespace
