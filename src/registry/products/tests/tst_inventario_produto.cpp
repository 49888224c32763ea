// Inventory reports of the product screen: the accounting layout and the inventory list.
#include "TesteCdProduto.h"
#include "PlanilhaTeste.h"
#include "products/inventario/ConsultaRelInventario.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QProgressBar>
#include <QSqlRecord>
#include <map>

using namespace zv::teste;
using zv::cadprodutos::OpcoesImpressao;

namespace {

// Decodes each text as UTF-8, which the accented names and titles in the expectations need. The
// order given is kept, because the tests compare whole lists and so check order and count as well
// as content.
QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList r;
    for (const char* t : textos)
        r << QString::fromUtf8(t);
    return r;
}

// The columns the inventory sends to the spreadsheet, in order, under the same names on both engines.
const QStringList ColunasPlanilhaContabil = lista({"Código", "Descrição", "nrQtdContab", "vlCustoMedio", "Total", "Referência",
                                                   "UND", "Embalagem", "Preço Compra", "Custo_Aquisicao", "Grupo",
                                                   "cdClassificacao"});
// These fifteen names end at sheet column O, while the twelve of the accounting list end at L. The
// tests below address columns by their position in these lists, so inserting or moving a name also
// means renumbering their index lists and maps.
const QStringList ColunasPlanilhaLista = lista({"Código", "Referência", "Descrição", "UND", "Qtd Mínima", "Estoque", "Pedido",
                                                "Preço Compra", "Preço Venda", "Fabricante", "Ult Compra", "nmgrupo",
                                                "cdClassificacao", "Custo_Aquisicao_Final", "Prateleira"});

} // namespace

// The company's identification and four products: ARRUELA (goods of group FERRAGENS, maker FABRICA
// LUA, purchase 10,33 with freight 1,50 and IPI 7 %, 10 in stock and 4 ordered), BUCHA (group
// TINTAS, maker ARTEFATOS ALFA, item type "04", none in stock, 3 ordered), CONSERTO (a service) and
// DOBRADICA (inactive, none ordered). Every product's supplier is DISTRIBUIDORA SOL.
class Inventario : public TesteCdProduto {
protected:
    // Rows go in parents first: the person before its supplier record, group 2 before its subgroup
    // 20, and all of them before the products that name them. The screen is opened last, when the
    // company data and the products are already stored.
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'ARTEFATOS ALFA', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (300, 'S')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'TINTAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (20, 'ESMALTES', 2)"));
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'LOJA TESTE', dsCgc = '12.345.678/0001-90', "
                           "dsInscricao = '123.456.789.110', dsEndereco = 'RUA DAS FLORES, 10'"));
        // Adds the five cost and quantity fields to a product's other values and hands them to
        // aVenda. The names of the quantities mislead: nrQtdContab is what the reports show as
        // stock, and nrQtdReal is what they show as ordered. The map is taken by value, so each
        // product gets its own, and a cost key also given in outros is overwritten.
        const auto custos = [](double compra, double frete, double ipi, double contab, double real, QVariantMap outros) {
            outros.insert(QStringLiteral("vlCompra"), compra);
            outros.insert(QStringLiteral("nrFrete"), frete);
            outros.insert(QStringLiteral("nrIPI"), ipi);
            outros.insert(QStringLiteral("nrQtdContab"), contab);
            outros.insert(QStringLiteral("nrQtdReal"), real);
            return aVenda(outros);
        };
        // Stock, ordered quantity, minimum, purchase price, average cost and sale price all differ
        // here (10, 4, 2, 10.33, 11 and 20), so a report that takes a value from the wrong column
        // shows a different number.
        produto({1, QStringLiteral("ARRUELA"),
                 custos(10.33, 1.5, 7, 10, 4,
                        {{QStringLiteral("vlCustoMedio"), 11.0}, {QStringLiteral("vlPreco"), 20.0},
                         {QStringLiteral("dsReferencia"), QStringLiteral("AR-1")},
                         {QStringLiteral("dsEmbalagem"), QStringLiteral("CX 100")},
                         {QStringLiteral("nrQtdMinima"), 2.0}, {QStringLiteral("dtCompra"), QDate(2026, 11, 20)}})});
        // With no freight and no IPI its purchase price is 5,00 whichever way the first question
        // is answered. Stock 0 with 3 ordered makes the two layouts disagree about it once zero
        // quantities are left out. Person 300 is its maker, not its supplier.
        produto({2, QStringLiteral("BUCHA"),
                 custos(5, 0, 0, 0, 3,
                        {{QStringLiteral("vlCustoMedio"), 4.5}, {QStringLiteral("vlPreco"), 8.0},
                         {QStringLiteral("cdPessoa_1"), 300}, {QStringLiteral("cdGrupo"), 2},
                         {QStringLiteral("cdSubGrupo"), 20}, {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("04")}})});
        // The tax code S1 is what makes this product a service in the expected results. Its stock
        // and ordered quantity are both 1, so the zero-quantity option can't be what removes it.
        produto({3, QStringLiteral("CONSERTO"), custos(50, 0, 0, 1, 1, {{QStringLiteral("dsCodTributacao"), QStringLiteral("S1")}})});
        // The reverse of BUCHA: 5 in stock and none ordered, so the inventory list drops it when
        // zero quantities are left out even if inactive products are allowed.
        produto({4, QStringLiteral("DOBRADICA"), custos(2, 0, 0, 5, 0, {{QStringLiteral("dsAtivo"), QStringLiteral("N")}})});
        t = abreProdutos();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use t without
        // checking it again.
        ASSERT_NE(t, nullptr);
    }

    // Sets only the report, the layout and the date; the other options keep their defaults. With
    // those defaults the tests expect ARRUELA and BUCHA, meaning that services and inactive
    // products stay out while a product without stock still prints. A changed default would
    // therefore move many expectations here.
    static OpcoesImpressao inventario(bool contabil)
    {
        OpcoesImpressao o;
        o.relatorio = OpcoesImpressao::Inventario;
        o.layoutContabil = contabil;
        o.dataInventario = QDate(2026, 12, 15);
        return o;
    }

    // The preview of the inventory with these options, the questions answered in turn.
    std::shared_ptr<zv::rel::ModeloPaginas> imprime(const OpcoesImpressao& o, std::initializer_list<bool> respostas,
                                                    const QString& foto = QStringLiteral("inventario.png"))
    {
        // Cleared before printing so that afterwards textos() holds just the questions of this
        // print, which some tests compare as a whole list. The answers must be queued before
        // ImprimeInventario runs, because it asks while it is running.
        mensagens().limpa();
        mensagens().responde(respostas);
        auto m = previa([&] { t->pgImpressao->ImprimeInventario(o); }, foto);
        EXPECT_NE(m, nullptr);
        // A missing preview is recorded as a failure, but the caller still gets an empty model.
        // The tests dereference the result at once, so a null pointer would end the whole run
        // instead of failing one case.
        return m ? m : std::make_shared<zv::rel::ModeloPaginas>();
    }

    TFrmCdProduto* t = nullptr;
};

// Prints every option set in both layouts. The accounting layout leaves out CONSERTO and DOBRADICA
// even when the options ask for services and inactive products, whereas the list follows the
// options.
TEST_F(Inventario, ContabilDeixaForaServicosEInativosEAListaSegueAsCaixas)
{
    struct Caso {
        bool servicos, somenteAtivos, semQuantidadeZero;
        int tipoItem;
        // The member named lista hides the helper function only inside Caso; the initialisers that
        // follow are outside that scope and still call the function.
        QStringList contabil, lista;
    } casos[] = {
        {false, true, false, 12, lista({"ARRUELA", "BUCHA"}), lista({"ARRUELA", "BUCHA"})},
        {true, true, false, 12, lista({"ARRUELA", "BUCHA"}), lista({"ARRUELA", "BUCHA", "CONSERTO"})},
        {false, false, false, 12, lista({"ARRUELA", "BUCHA"}), lista({"ARRUELA", "BUCHA", "DOBRADICA"})},
        {true, false, false, 12, lista({"ARRUELA", "BUCHA"}), lista({"ARRUELA", "BUCHA", "CONSERTO", "DOBRADICA"})},
        // Zero quantities: the book stock in the accounting layout, the order quantity in the list.
        {true, false, true, 12, lista({"ARRUELA"}), lista({"ARRUELA", "BUCHA", "CONSERTO"})},
        // Item type "04".
        {true, false, false, 4, lista({"BUCHA"}), lista({"BUCHA"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "serviços " << c.servicos << " ativos " << c.somenteAtivos << " sem zero "
                                        << c.semQuantidadeZero << " tipo " << c.tipoItem);
        for (bool contabil : {true, false}) {
            OpcoesImpressao o = inventario(contabil);
            o.servicos = c.servicos;
            o.somenteAtivos = c.somenteAtivos;
            o.semQuantidadeZero = c.semQuantidadeZero;
            o.tipoItem = c.tipoItem;
            // Two answers are supplied for both layouts, though the list asks just the first
            // question. Both are No, so prices stay bare and the case depends on the options
            // alone.
            auto m = imprime(o, {false, false});
            EXPECT_EQ(m->textosDe(QStringLiteral("QRDBDescricao")), contabil ? c.contabil : c.lista) << "contábil " << contabil;
        }
    }
}

// The answer to the first question must reach each figure based on the purchase price, in both
// layouts, and leave sale values and quantities as they are.
TEST_F(Inventario, PrimeiraPerguntaAgregaSoFreteEIpiArredondado)
{
    // IPI share of ARRUELA: 10,33 × 7 % = 0,7231, kept as 0,72: 10,33 + 1,50 + 0,72 = 12,55 and 10 in
    // stock make 125,50 (125,53 without the rounding).
    struct Caso {
        bool agrega;
        // The purchase total of the ordered goods covers both products: 4 × 10,33 + 3 × 5,00 =
        // 56,32, or 4 × 12,55 + 3 × 5,00 = 65,20 with freight and IPI. The stock total is
        // ARRUELA's alone, since BUCHA has none.
        QStringList compra, total, estoqueCompra, pedidoCompra;
    } casos[] = {
        {false, lista({"10,33", "5,00"}), lista({"103,30", "0,00"}), lista({"103,30"}), lista({"56,32"})},
        {true, lista({"12,55", "5,00"}), lista({"125,50", "0,00"}), lista({"125,50"}), lista({"65,20"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agrega ? "Sim" : "Não");
        auto m = imprime(inventario(true), {c.agrega, false}, QStringLiteral("inventario_contabil.png"));
        EXPECT_EQ(mensagens().textos(),
                  lista({"Agregar IPI e Frete ao preço de compra do produto?",
                         "Selecione \"Sim\" para imprimir no relatório o custo médio do produto, ou \"Não\" para "
                         "imprimir o preço da ultima compra!"}));
        // The second answer is No, so this column shows the last purchase price and therefore
        // carries the freight and IPI of the first answer.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCusto")), c.compra);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCustoAquisicao")), c.compra);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), c.total);
        // The grand total equals the first line only because BUCHA, with nothing in stock, adds
        // 0,00. Giving BUCHA stock in SetUp would break this comparison.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprValor")), QStringList{c.total.first()});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprItens")), QStringList{QStringLiteral("2 ítens")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprQuantidade")), QStringList{QStringLiteral("10,00")});

        // The list never asks about average cost, so a single answer is queued and the exact
        // comparison of the messages proves that no second question appeared.
        m = imprime(inventario(false), {c.agrega}, QStringLiteral("inventario_lista.png"));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Agregar IPI e Frete ao preço de compra do produto?")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCompra")), c.compra);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprEstoqueCompra")), c.estoqueCompra);
        // Ordered: 4 ARRUELA and 3 BUCHA at 5,00.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprPedidoCompra")), c.pedidoCompra);
        // Sale prices ignore the answer: 4 × 20,00 + 3 × 8,00 = 104,00 ordered, and 10 × 20,00 =
        // 200,00 in stock.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprPedidoVenda")), QStringList{QStringLiteral("104,00")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprEstoqueVenda")), QStringList{QStringLiteral("200,00")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprQtdPedido")), QStringList{QStringLiteral("7,00")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprQtdEstoque")), QStringList{QStringLiteral("10,00")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("2")});
    }
}

// The book's value total is the sum of its printed "Total" lines: three quantities of 0,125 at 1,00
// print 0,13 each and a total of 0,39.
TEST_F(Inventario, TotalDoValorESomaDasLinhasImpressas)
{
    // Takes ARRUELA and BUCHA out of the report. CONSERTO and DOBRADICA are left out of the
    // accounting layout already, so just the three PREGO products remain.
    sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto IN (1, 2)"));
    for (int c : {5, 6, 7})
        produto({c, QStringLiteral("PREGO %1").arg(c),
                 aVenda({{QStringLiteral("vlCompra"), 1.0}, {QStringLiteral("nrFrete"), 0.0}, {QStringLiteral("nrIPI"), 0.0},
                         {QStringLiteral("nrQtdContab"), 0.125}, {QStringLiteral("nrQtdReal"), 0.125}})});
    OpcoesImpressao o = inventario(true);
    o.somenteAtivos = true;
    auto m = imprime(o, {false, false});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), lista({"0,13", "0,13", "0,13"}));
    // Adding the unrounded values would give 0,375 and print 0,38, so 0,39 shows that each line is
    // rounded before it is added. The quantity 0,125 is exact in binary, which makes each line a
    // true half cent and not one blurred by floating point.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprValor")), lista({"0,39"}));
}

// Yes to the second question prints the average cost, No the last purchase price, and the column
// title changes with it. The first answer is No throughout, so the purchase price appears without
// freight or IPI.
TEST_F(Inventario, ColunaDeCustoPelaSegundaPergunta)
{
    struct Caso {
        bool custoMedio;
        const char* titulo;
        QStringList valores;
    } casos[] = {
        {true, "Custo_M", lista({"11,00", "4,50"})},
        {false, "Ult_Comp", lista({"10,33", "5,00"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        auto m = imprime(inventario(true), {false, c.custoMedio});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblCusto")), QStringList{QString::fromLatin1(c.titulo)});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCusto")), c.valores);
        // The acquisition cost does not follow the question.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCustoAquisicao")), lista({"10,33", "5,00"}));
    }
}

TEST_F(Inventario, ContabilComEmpresaDataENumeracaoAPartirDaPagina2)
{
    // Both numbering modes run on the same data, so the page number is the only text expected to
    // change between the two turns.
    for (bool paginaDois : {false, true}) {
        SCOPED_TRACE(paginaDois ? "a partir da página 2" : "da página 1");
        OpcoesImpressao o = inventario(true);
        o.paginaDois = paginaDois;
        auto m = imprime(o, {false, false}, paginaDois ? QStringLiteral("inventario_contabil_pagina2.png")
                                                       : QStringLiteral("inventario_contabil.png"));
        // The header texts below are expected exactly once, which holds for a single page; more
        // products in SetUp could spill onto a second one.
        ASSERT_EQ(m->quantidadePaginas(), 1);
        // One page number shows: 2 with the page option, else 1.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel4")), paginaDois ? QStringList{"2"} : QStringList{});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRSysData1")), paginaDois ? QStringList{} : QStringList{"1"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEmpresa")), QStringList{"LOJA TESTE"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblCNPJ")), QStringList{"CNPJ: 12.345.678/0001-90"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblIE")), QStringList{"I.E.: 123.456.789.110"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblEndereco")), QStringList{"RUA DAS FLORES, 10"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblDtInventario")), QStringList{"15/12/2026"});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{"Inventário"});
        // One classification code is expected for each printed product line, hence the same code
        // twice.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBNcm")), lista({"73181500", "73181500"}));
    }
}

// Checks, for each filter, which products print, their order and the title. In the list the filter
// also picks the grouping; the accounting layout is not grouped and keeps its products in name
// order.
TEST_F(Inventario, FiltrosAgrupamentoOrdemECodigoLigado)
{
    struct Caso {
        bool contabil;
        // 0 is no filter, 1 the group, 2 the maker, 3 the supplier and 4 the subgroup.
        int filtro;
        const char* valor;
        // The code alone selects the products, and valor is just the text shown in the title. That
        // is why a code matching nothing prints no product yet still gives the full title, and an
        // empty code restricts nothing.
        const char* codigo;
        const char* titulo;
        // grupos has one entry for each group heading and pessoas one for each product line. The
        // person shown is the supplier, except under the maker filter, where it is the maker.
        QStringList produtos, grupos, pessoas;
    } casos[] = {
        {false, 0, "", "", "Inventário", lista({"ARRUELA", "BUCHA"}), {}, lista({"DISTRIBUIDORA SOL", "DISTRIBUIDORA SOL"})},
        {false, 1, "TINTAS | 2", "2", "Inventário -> Grupo: TINTAS | 2", lista({"BUCHA"}), lista({"TINTAS"}),
         lista({"DISTRIBUIDORA SOL"})},
        // The maker without a value: every product, grouped and ordered by the maker's name.
        {false, 2, "(TODOS)", "", "Inventário -> Fabricante: (TODOS)", lista({"BUCHA", "ARRUELA"}),
         lista({"ARTEFATOS ALFA", "FABRICA LUA"}), lista({"ARTEFATOS ALFA", "FABRICA LUA"})},
        {false, 3, "DISTRIBUIDORA SOL | 100", "100", "Inventário -> Fornecedor: DISTRIBUIDORA SOL | 100",
         lista({"ARRUELA", "BUCHA"}), lista({"DISTRIBUIDORA SOL"}), lista({"DISTRIBUIDORA SOL", "DISTRIBUIDORA SOL"})},
        {false, 4, "PREGOS | 10", "10", "Inventário -> Sub Grupo: PREGOS | 10", lista({"ARRUELA"}), lista({"PREGOS"}),
         lista({"DISTRIBUIDORA SOL"})},
        // A code is a value, never a piece of the statement.
        {false, 1, "TINTAS | 2", "2' OR '1'='1", "Inventário -> Grupo: TINTAS | 2", {}, {}, {}},
        {true, 1, "FERRAGENS | 1", "1", "Relatório do Estoque -->FERRAGENS | 1", lista({"ARRUELA"}), {}, {}},
        {true, 2, "ARTEFATOS ALFA | 300", "300", "Relatório do Estoque -->ARTEFATOS ALFA | 300", lista({"BUCHA"}), {}, {}},
        {true, 3, "DISTRIBUIDORA SOL | 100", "100", "Relatório do Estoque -->DISTRIBUIDORA SOL | 100",
         lista({"ARRUELA", "BUCHA"}), {}, {}},
        {true, 4, "ESMALTES | 20", "20", "Relatório do Estoque -->ESMALTES | 20", lista({"BUCHA"}), {}, {}},
        {true, 2, "(TODOS)", "", "Relatório do Estoque -->(TODOS)", lista({"ARRUELA", "BUCHA"}), {}, {}},
        {true, 4, "ESMALTES | 20", "20' OR '1'='1", "Relatório do Estoque -->ESMALTES | 20", {}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.contabil ? "contábil" : "lista") << " filtro " << c.filtro << " código "
                                        << c.codigo);
        OpcoesImpressao o = inventario(c.contabil);
        o.filtro = c.filtro;
        o.valorFiltro = QString::fromUtf8(c.valor);
        o.codigoFiltro = QString::fromUtf8(c.codigo);
        auto m = imprime(o, {false, false},
                         c.filtro == 2 && !c.contabil ? QStringLiteral("inventario_lista_fabricante.png")
                                                      : QStringLiteral("inventario.png"));
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QString::fromUtf8(c.titulo)});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBDescricao")), c.produtos);
        // The accounting cases leave grupos and pessoas empty because those fields are checked for
        // the list alone.
        if (!c.contabil) {
            EXPECT_EQ(m->textosDe(QStringLiteral("QRDBGrupo")), c.grupos);
            EXPECT_EQ(m->textosDe(QStringLiteral("QRDBFabricante")), c.pessoas);
        }
    }
}

// Products of one name, but for case and accents, and two groups of one name print in the order of
// their codes on both engines, in every filter of both layouts (each engine left their order to
// chance: the rows as read, the last saved first).
TEST_F(Inventario, NomesIguaisSaemNaOrdemDosCodigos)
{
    // This group and the subgroup below differ from FERRAGENS and PREGOS only in letter case, so
    // their names tie and the code has to decide which comes first.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'Ferragens')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (30, 'pregos', 3)"));
    // Inserted from the highest code to the lowest, so a report that merely follows the order of
    // insertion gives 48 to 45 and fails. Codes 45 and 47 belong to group 1, 46 and 48 to group 3.
    const struct {
        int codigo;
        const char* nome;
        int grupo, subGrupo;
    } iguais[] = {{48, "PARAFUSO", 3, 30}, {47, "Parafuso", 1, 10}, {46, "PARAFÚSO", 3, 30}, {45, "parafuso", 1, 10}};
    for (const auto& i : iguais)
        produto({i.codigo, QString::fromUtf8(i.nome),
                 aVenda({{QStringLiteral("cdGrupo"), i.grupo}, {QStringLiteral("cdSubGrupo"), i.subGrupo},
                         {QStringLiteral("nrQtdContab"), 1.0}, {QStringLiteral("nrQtdReal"), 1.0}})});
    const struct {
        bool contabil;
        int filtro;
        // Grouping comes before the product code: the list by group gives 45 and 47 (group 1),
        // then 46 and 48 (group 3). The accounting layout has no groups, so the same filter gives
        // 45 to 48 straight through.
        QStringList codigos; // the order of the four
    } casos[] = {
        {false, 0, lista({"45", "46", "47", "48"})},
        // By group and by subgroup: FERRAGENS (1) before Ferragens (3), PREGOS before pregos.
        {false, 1, lista({"45", "47", "46", "48"})},
        {false, 2, lista({"45", "46", "47", "48"})},
        {false, 3, lista({"45", "46", "47", "48"})},
        {false, 4, lista({"45", "47", "46", "48"})},
        {true, 0, lista({"45", "46", "47", "48"})},
        {true, 1, lista({"45", "46", "47", "48"})},
        {true, 2, lista({"45", "46", "47", "48"})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.contabil ? "contábil" : "lista") << " filtro " << c.filtro);
        OpcoesImpressao o = inventario(c.contabil);
        o.filtro = c.filtro;
        // No code is set, so the filter chooses the grouping and the order without removing any
        // product.
        o.valorFiltro = QStringLiteral("(TODOS)");
        auto m = imprime(o, {false, false});
        QStringList codigos;
        // ARRUELA and BUCHA print as well; their codes 1 and 2 are below 45 and are skipped,
        // leaving the four products under test.
        for (const QString& cd : m->textosDe(QStringLiteral("QRDBCodigo")))
            if (cd.toInt() >= 45)
                codigos << cd;
        EXPECT_EQ(codigos, c.codigos);
    }
}

TEST_F(Inventario, PlanilhaRecebeAsColunasNaOrdemDaFolhaComNumeros)
{
    // The sheet formats by position: quantities and prices must stand where it expects them, as
    // numbers, under the same names on both engines.
    struct Caso {
        bool contabil;
        QStringList colunas;
        // Positions from 0 of the columns that must arrive as numbers. For the accounting layout,
        // 2, 3, 4, 8 and 9 are the stock, average cost, total, purchase price and acquisition
        // cost.
        std::vector<int> numeros;
    } casos[] = {
        {true, ColunasPlanilhaContabil, {2, 3, 4, 8, 9}},
        {false, ColunasPlanilhaLista, {4, 5, 6, 7, 8}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contabil ? "contábil" : "lista");
        const OpcoesImpressao o = inventario(c.contabil);
        // Builds the query directly, with no screen and no questions. The first flag stands for a
        // Yes to adding freight and IPI, which is where the 12.55 checked at the end comes from.
        const auto consulta = c.contabil ? zv::cadprodutos::inventarioContabil(o, true, true)
                                         : zv::cadprodutos::inventarioLista(o, true, true);
        zv::db::Consulta q(db());
        consulta.executa(q);
        QStringList nomes;
        for (int i = 0; i < q.registro().count(); ++i)
            nomes << q.registro().fieldName(i);
        // Names and order are compared in one go, so a renamed, moved or additional column fails
        // here before the checks by position can mislead.
        EXPECT_EQ(nomes, c.colunas);
        ASSERT_TRUE(q.proxima());
        // The first row is ARRUELA in both layouts, and the third column tells them apart: its
        // stock of 10 in the accounting query, its description in the list.
        EXPECT_EQ(q.valor(2).toString(), c.contabil ? QStringLiteral("10") : QStringLiteral("ARRUELA"));
        for (int i : c.numeros)
            EXPECT_EQ(q.valor(i).typeId(), QMetaType::Double) << nomes.value(i).toStdString();
        // Purchase price with freight and the IPI share, 12,55.
        EXPECT_DOUBLE_EQ(q.valor(c.contabil ? 9 : 7).toDouble(), 12.55);
    }
}

// The inventory with the spreadsheet option, end to end: the workbook the desktop would open holds
// the query under its column names, quantities and prices as numbers, everything else as text
// (codes keep their digits), and the header A1..O1 filled light blue.
TEST_F(Inventario, PlanilhaDoInventarioLidaDeVolta)
{
    // Gives ARRUELA values that the list prints in its last two columns, acquisition cost 13.4 and
    // shelf P-07, and a known unit for both layouts.
    sql(QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 13.4, dsPrateleira = 'P-07', dsUnidade = 'UN' WHERE cdProduto = 1"));
    struct Caso {
        bool contabil;
        // An initializer_list does not own its elements. These stay valid because casos is a
        // brace-initialised aggregate that lives as long as the test; copying a Caso elsewhere
        // would not keep them alive.
        std::initializer_list<bool> respostas; // freight and IPI added; the accounting layout's cost
        QStringList colunas;
        // This map also decides the types: a column missing from it must come back as text. The
        // purchase date is one such column; its type is checked but its content is not.
        std::map<int, double> numeros;   // the ARRUELA row's quantity and price columns (from 0)
        std::map<int, QString> textos;   // some of its text columns; every other column is text too
    };
    const Caso casos[] = {
        {true, {true, false}, ColunasPlanilhaContabil,
         {{2, 10}, {3, 11}, {4, 110}, {8, 10.33}},
         {{0, "1"}, {1, "ARRUELA"}, {5, "AR-1"}, {6, "UN"}, {7, "CX 100"}, {11, "73181500"}}},
        {false, {true}, ColunasPlanilhaLista,
         {{4, 2}, {5, 10}, {6, 4}, {7, 12.55}, {8, 20}, {13, 13.4}},
         {{0, "1"}, {1, "AR-1"}, {2, "ARRUELA"}, {3, "UN"}, {9, "DISTRIBUIDORA SOL"}, {11, "FERRAGENS"},
          {12, "73181500"}, {14, "P-07"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contabil ? "contábil" : "lista");
        // Built anew in each turn and before the export, so the path read from it afterwards
        // belongs to the layout being tested.
        PlanilhaCapturada planilha;
        ASSERT_TRUE(planilha.valida());
        OpcoesImpressao o = inventario(c.contabil);
        o.excel = true;
        mensagens().limpa();
        mensagens().responde(c.respostas);
        // Called directly instead of through imprime(), which fails when no preview appears; with
        // the spreadsheet option the result is a workbook.
        t->pgImpressao->ImprimeInventario(o);
        // One message for each queued answer means that all the questions were asked and nothing
        // else, such as an error, was shown. The texts are printed on failure to reveal the
        // additional one.
        EXPECT_EQ(mensagens().registros().size(), c.respostas.size()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(t->pbInventarioExcel->isVisible());
        ASSERT_EQ(planilha.aberto, QDir(planilha.pasta()).filePath(QStringLiteral("Inventario.xlsx")));

        const zv::planilha::LeitorXlsx l(planilha.aberto);
        EXPECT_EQ(l.planilhas(), QStringList{QStringLiteral("Inventario")});
        // One header row and two product rows.
        ASSERT_EQ(l.ultimaLinha(), 3) << "ARRUELA and BUCHA";
        ASSERT_EQ(l.ultimaColuna(), int(c.colunas.size()));
        for (int col = 0; col < int(c.colunas.size()); ++col) {
            SCOPED_TRACE(c.colunas[col].toStdString());
            // The reader counts rows and columns from 1 and the maps count from 0, hence col + 1.
            // Row 1 is the header and row 2 is ARRUELA.
            EXPECT_EQ(l.valor(1, col + 1), QVariant(c.colunas[col]));
            const QVariant v = l.valor(2, col + 1);
            // A number must match both in type and in value, with a small tolerance because the
            // value has passed through the file. For text, the type is always checked and the
            // content only where textos lists it.
            if (const auto n = c.numeros.find(col); n != c.numeros.end()) {
                EXPECT_EQ(v.typeId(), QMetaType::Double);
                EXPECT_NEAR(v.toDouble(), n->second, 1e-9);
            } else {
                EXPECT_EQ(v.typeId(), QMetaType::QString);
                if (const auto x = c.textos.find(col); x != c.textos.end()) {
                    EXPECT_EQ(v.toString(), x->second);
                }
            }
        }

        const EstilosXlsx estilos(planilha.aberto);
        // O1 is checked for both layouts although the accounting one ends at L, because the fill
        // covers a fixed range and does not follow the number of columns.
        for (const char* cab : {"A1", "C1", "L1", "O1"}) {
            SCOPED_TRACE(cab);
            EXPECT_TRUE(estilos.fundo(cab).contains("rgb=\"FF9CCFFF\"")) << estilos.fundo(cab).toStdString();
        }
        EXPECT_FALSE(estilos.fundo("A2").contains("9CCFFF")) << "only the header is filled";
    }
}
