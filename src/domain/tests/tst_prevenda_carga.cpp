// The pre-sale entities and the load of one pre-sale: the item built from its product, the print
// order of the items, the header and lines read back, the discount pattern, on both engines.
#include "platform/db/Consulta.h"
#include "PrevendaTeste.h"

#include <gtest/gtest.h>

using zv::teste::erroDe;
using zv::teste::PrevendaTeste;

namespace {

using PrevendaItem = PrevendaTeste;
using PrevendaCarga = PrevendaTeste;

// Reduces a list to its product codes in list order, so that one comparison checks both which
// lines are present and how they are sorted.
QList<int> codigosDosItens(const QList<TItemPrevenda>& itens)
{
    QList<int> c;
    for (const TItemPrevenda& i : itens)
        c << i.cdProduto();
    return c;
}

} // namespace

// Separates what an item copies from its product from what belongs to the sale line. The product
// is completed by a raw UPDATE first, because the item is built from nothing but the product code
// and has to find the rest in the database.
TEST_F(PrevendaItem, CopiaOProdutoEComecaSemDadosDaVenda)
{
    // The arguments are code, description, stock, price, wholesale price, unit and group, as the
    // expectations below confirm one by one.
    produto(1, QStringLiteral("AGUA MINERAL"), 7, 2.5, 2.1, "KG", 2);
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A1', cdCodigoDic = 'INT-9', cdFabricante = '789100' WHERE cdProduto = 1"));

    const TItemPrevenda i(1);
    EXPECT_EQ(i.cdProduto(), 1);
    EXPECT_EQ(i.descricao(), QStringLiteral("AGUA MINERAL"));
    EXPECT_DOUBLE_EQ(i.nrQtdReal(), 7);
    EXPECT_DOUBLE_EQ(i.vlPreco(), 2.5);
    EXPECT_DOUBLE_EQ(i.vlAtacado(), 2.1);
    EXPECT_EQ(i.prateleira(), QStringLiteral("A1"));
    EXPECT_EQ(i.referenciaInterna(), QStringLiteral("INT-9"));
    EXPECT_EQ(i.codigoBarras(), QStringLiteral("789100"));
    // ASSERT and not EXPECT: the next line dereferences the unit, so the test has to stop here
    // when there is none. The group check below works the same way.
    ASSERT_TRUE(i.unidade());
    EXPECT_EQ(i.unidade()->unidade(), QStringLiteral("KG"));
    ASSERT_TRUE(i.Grupo());
    EXPECT_EQ(i.Grupo()->codigo(), 2);
    ASSERT_TRUE(i.Fornecedor());
    // The sale line's own fields start empty.
    EXPECT_DOUBLE_EQ(i.quantidade(), 0);
    EXPECT_DOUBLE_EQ(i.precoVenda(), 0);
    EXPECT_DOUBLE_EQ(i.precoBruto(), 0);
    EXPECT_FALSE(i.cancelado());
    EXPECT_TRUE(i.localEntrega().isEmpty());

    // A code without a product gives no half-filled line.
    EXPECT_EQ(erroDe([] { TItemPrevenda semProduto(99); }), QStringLiteral("Produto 99 não encontrado."));
}

TEST_F(PrevendaItem, OrdenaPelaOrdemDeImpressaoDaLoja)
{
    // Codes 9, 10 and 100; descriptions, shelves and groups chosen so that each order differs.
    produto(9, QStringLiteral("sabao"), 10, 10, 9, "UN", 2);
    produto(10, QStringLiteral("Agua"), 10, 10, 9, "UN", 10);
    produto(100, QStringLiteral("BOLACHA"), 10, 10, 9, "UN", 1);
    // The group row goes in before product 10 is pointed at it, and all the product rows are
    // finished before the items are built from them.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (10, 'DEZ')"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 10 WHERE cdProduto = 10"));
    // Upper and lower case are mixed on purpose. By plain character codes the shelves would sort
    // A3, C1, b2 and give 100, 10, 9; with case ignored they sort A3, b2, C1 and give 100, 9, 10.
    // The references work alike: plain codes would put M before a.
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'b2', cdCodigoDic = 'z' WHERE cdProduto = 9"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'C1', cdCodigoDic = 'M' WHERE cdProduto = 10"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A3', cdCodigoDic = 'a' WHERE cdProduto = 100"));
    // The starting order 100, 9, 10 follows neither the code as text nor the code as number, so
    // the rows that expect it unchanged would notice a sort that moved equal items.
    const QList<TItemPrevenda> comoAdicionados{TItemPrevenda(100), TItemPrevenda(9), TItemPrevenda(10)};

    const struct {
        int ordenacao;
        QList<int> esperado;
    } casos[] = {
        {0, {10, 100, 9}},  // codes as text: "10" < "100" < "9"
        {1, {10, 100, 9}},  // description, case ignored: Agua, BOLACHA, sabao
        {2, {100, 10, 9}},  // internal reference, case ignored: a, M, z
        {3, {100, 9, 10}},  // shelf, case ignored: A3, b2, C1
        {4, {100, 9, 10}},  // as added
        {5, {100, 10, 9}},  // group code as text: "1" < "10" < "2"
        {8, {100, 9, 10}},  // unknown code: every item equal, nothing moves
    };
    for (const auto& c : casos) {
        // The sort works in place, so each case needs its own copy. With a shared list, the "as
        // added" case would start from the order left by the case before it.
        QList<TItemPrevenda> lista = comoAdicionados;
        TPrevenda::ordenarItemsPrevenda(lista, c.ordenacao);
        EXPECT_EQ(codigosDosItens(lista), c.esperado) << "ordenacao " << c.ordenacao;
    }
}

// Loads one fully filled quote and checks each header field, then the two lines that survive. The
// rows are written directly, so the load is tested without depending on the insert.
TEST_F(PrevendaCarga, LeCabecalhoEItensVivos)
{
    produto(1, QStringLiteral("ARROZ"), 50, 10, 9);
    produto(2, QStringLiteral("FEIJAO"), 30, 8, 7, "KG");
    produto(3, QStringLiteral("SAL"), 20, 3, 2);
    // Order 4 keeps the lines as stored. The checks below rely on it, since they take p.itens[0]
    // to be product 2, which an order by code would put second.
    sql(QStringLiteral("UPDATE Configuracao SET ordemImpressaoPreVenda = 4, habilitaLoteValidade = 1"));
    insere("Orcamento", {{"nrOrcamento", 7}, {"cdPessoa", 5}, {"cdCliente", 21}, {"dsImpresso", "O"},
                         {"dtEmissao", QDate(2026, 3, 14)}, {"nrObjeto", 0}, {"vlValor", "27.5000"},
                         {"cdLista", "ESCOLA"}, {"dsEmUso", "S"}, {"cdProfissional", 6}, {"dsFormatacao", "02"},
                         {"cdTurno", 2}, {"Conferido", 1}, {"tipoForracao", "PLASTICO"}, {"dsReferencia", "PED-88"},
                         {"nrOrcamentoDia", 4}});
    insere("MemoOrcamento", {{"nrOrcamento", 7}, {"dsMemo", "ENTREGAR APOS AS 14H"}});
    insere("LocalEntrega", {{"id", 3}, {"descricao", "DEPOSITO"}, {"dsAtivo", "S"}});
    // The arguments are pre-sale, line number, product, quantity, net price, gross price and
    // situation. The products come as 2, 3, 1, 3, so line order and code order differ.
    linha(7, 1, 2, 1.5, 8, 8);
    linha(7, 2, 3, 1, 3, 3, "C");
    linha(7, 3, 1, 2, 10, 10);
    linha(7, 4, 3, 4, 3, 3, "T");
    sql(QStringLiteral("UPDATE IteOrcamento SET dsServico = 'FEIJAO A GRANEL', nrLote = 'L-01', cdpessoa = 10, "
                       "AliqIPI = 5, ID_Entrega = '3', nrFatorConversao = 2.5 WHERE nrOrcamento = 7 AND cdIteLcto = 1"));

    // The two flags restrict the search to open documents and to pre-sales. Both are off here,
    // because the second would turn this quote away.
    const TPrevenda p = TNEGPrevenda::getPrevenda(7, false, false);
    EXPECT_EQ(p.numeroPrevenda(), 7);
    EXPECT_EQ(p.dataEmissao().date(), QDate(2026, 3, 14));
    EXPECT_TRUE(p.isOrcamento());
    // Quote and open are not exclusive: dsImpresso "O" answers true to both questions.
    EXPECT_TRUE(p.prevendaAberta());
    EXPECT_EQ(p.dsImpresso(), QStringLiteral("O"));
    EXPECT_EQ(p.observacao(), QStringLiteral("ENTREGAR APOS AS 14H"));
    ASSERT_TRUE(p.vendedor());
    EXPECT_EQ(p.vendedor()->codigo(), 5);
    ASSERT_TRUE(p.Cliente());
    EXPECT_EQ(p.Cliente()->codigo(), 21);
    EXPECT_TRUE(p.Cliente()->isAtacado());
    EXPECT_EQ(p.codigoDaLista(), -1); // "ESCOLA" is not a number
    EXPECT_EQ(p.emUso(), QStringLiteral("S"));
    EXPECT_EQ(p.codigoDoProfissional(), 6);
    EXPECT_EQ(p.codigoFormaPagamento(), QStringLiteral("02"));
    EXPECT_EQ(p.turno(), QStringLiteral("2"));
    EXPECT_TRUE(p.conferida());
    EXPECT_EQ(p.tipoForracao(), QStringLiteral("PLASTICO"));
    EXPECT_EQ(p.dsReferencia(), QStringLiteral("PED-88"));
    EXPECT_EQ(p.nrOrcamentoDia(), 4);
    EXPECT_EQ(p.vlValor(), zv::Currency::deTexto(QStringLiteral("27,50")));

    // Cancelled ("C") and excluded ("T") lines stay out; the store's order 4 keeps the line order.
    ASSERT_EQ(codigosDosItens(p.itens), (QList<int>{2, 1}));
    const TItemPrevenda& feijao = p.itens[0];
    EXPECT_EQ(feijao.descricao(), QStringLiteral("FEIJAO A GRANEL")); // the service text replaces the name
    EXPECT_DOUBLE_EQ(feijao.quantidade(), 1.5);
    EXPECT_DOUBLE_EQ(feijao.precoVenda(), 8);
    // This is the product's stock, not a value of the line: 30 is what produto() stored, while the
    // line's own quantity is 1.5.
    EXPECT_DOUBLE_EQ(feijao.nrQtdReal(), 30);
    EXPECT_EQ(feijao.lote(), QStringLiteral("L-01"));
    EXPECT_EQ(feijao.cdFabricanteLote(), 10);
    ASSERT_TRUE(feijao.aliquotaIPI());
    EXPECT_DOUBLE_EQ(feijao.aliquotaIPI()->vlValor(), 5);
    EXPECT_EQ(feijao.localEntrega(), QStringLiteral("DEPOSITO | 3"));
    EXPECT_EQ(feijao.fatorConversao(), zv::Currency::deTexto(QStringLiteral("2,5")));
    EXPECT_TRUE(feijao.isFracionado()); // KG allows fractions, UN does not
    const TItemPrevenda& arroz = p.itens[1];
    EXPECT_EQ(arroz.descricao(), QStringLiteral("ARROZ"));
    // A line without a stored IPI rate gives no rate at all, which callers can tell from a rate of
    // zero.
    EXPECT_FALSE(arroz.aliquotaIPI());
    EXPECT_TRUE(arroz.localEntrega().isEmpty());
    EXPECT_FALSE(arroz.isFracionado());
}

// Shows which documents getPrevenda accepts: the header must pass the two filters and at least one
// live line must exist, otherwise it throws the same message for every reason.
TEST_F(PrevendaCarga, SemLinhaQualificadaNaoEncontra)
{
    produto(1, QStringLiteral("ARROZ"));
    cabecalho(1);          // only cancelled or excluded lines
    linha(1, 1, 1, 1, 10, 10, "C");
    linha(1, 2, 1, 1, 10, 10, "T");
    // This header has a live line and is still not found with both filters off; only the third
    // argument sets it apart from an ordinary pre-sale.
    cabecalho(2, "N", 3);  // a service order
    linha(2, 1, 1, 1, 10, 10);
    cabecalho(3, "O");     // a quote
    linha(3, 1, 1, 1, 10, 10);
    cabecalho(4, "S");     // closed by a sale
    linha(4, 1, 1, 1, 10, 10);

    // Document 3 ("O") counts as open but not as a pre-sale, so only somentePrevenda rejects it.
    // Document 4 ("S") counts as a pre-sale but not as open, so only somenteAberta rejects it.
    // Number 99 has no header.
    const struct {
        int numero;
        bool somenteAberta, somentePrevenda;
        bool encontra;
    } casos[] = {
        {1, false, false, false}, {2, false, false, false}, {99, false, false, false},
        {3, false, false, true},  {3, false, true, false},  {3, true, false, true},
        {4, false, false, true},  {4, true, false, false},  {4, false, true, true},
    };
    for (const auto& c : casos) {
        // erroDe gives the message of the exception, and an empty text when nothing was thrown,
        // which is what a found document expects.
        const QString erro = erroDe([&] { TNEGPrevenda::getPrevenda(c.numero, c.somenteAberta, c.somentePrevenda); });
        EXPECT_EQ(erro, c.encontra ? QString() : QStringLiteral("Pré-venda ou orçamento não encontrado."))
            << c.numero << " aberta " << c.somenteAberta << " prevenda " << c.somentePrevenda;
    }
}

// Order 0 compares codes as numbers here and gives 9, 10, 11, while ordenarItemsPrevenda with 0
// compares them as text and puts 10 before 9. For order 3, products 10 and 9 share shelf B and
// come out as 10, 9, not by code.
TEST_F(PrevendaCarga, OrdemDosItensSegueAConfiguracao)
{
    produto(9, QStringLiteral("SABAO"));
    produto(10, QStringLiteral("AGUA"));
    produto(11, QStringLiteral("MEL"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'B' WHERE cdProduto IN (9, 10)"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A' WHERE cdProduto = 11"));
    cabecalho(1);
    linha(1, 1, 10, 1, 10, 10);
    linha(1, 2, 11, 1, 10, 10);
    linha(1, 3, 9, 1, 10, 10);
    const struct {
        int ordem;
        QList<int> esperado;
    } casos[] = {{0, {9, 10, 11}}, {1, {10, 11, 9}}, {3, {11, 10, 9}}, {4, {10, 11, 9}}};
    for (const auto& c : casos) {
        // The setting changes between two loads of the same pre-sale, so the load has to see the
        // new value each time; one remembered from the first load would fail the later cases.
        sql(QStringLiteral("UPDATE Configuracao SET ordemImpressaoPreVenda = :o"), {{"o", c.ordem}});
        EXPECT_EQ(codigosDosItens(TNEGPrevenda::getPrevenda(1, false, false).itens), c.esperado) << "ordem " << c.ordem;
    }
}

// Checks how the load splits a discount: either one percentage for the whole pre-sale, or a flag
// on the items with the percentage at 0.
TEST_F(PrevendaCarga, DescontoDoTodoOuPorItem)
{
    // Keeps the lines as stored, so that the flags read back match the expected list position by
    // position.
    sql(QStringLiteral("UPDATE Configuracao SET ordemImpressaoPreVenda = 4"));
    produto(1, QStringLiteral("ARROZ"));
    produto(2, QStringLiteral("FEIJAO"));
    struct Linha {
        double liquido, bruto;
        QVariant descontoItem, itemPromocao;
    };
    // 9 of 10 and 18 of 20 are both 10 % off, so the discount belongs to the whole. 9 of 10 and
    // 9.5 of 10 differ, so it goes to the items. With an undiscounted first line the whole counts
    // again: 19 of 20 is 5 %. In the case marked as the whole's, 18.5 of 20 gives 7.5 %.
    const struct {
        const char* caso;
        QList<Linha> linhas;
        double descontoPercentual;
        QList<bool> promocaoDescontoItem;
    } casos[] = {
        {"mesmo desconto em tudo", {{9, 10, {}, {}}, {18, 20, {}, {}}}, 10, {false, false}},
        {"descontos diferentes", {{9, 10, {}, {}}, {9.5, 10, {}, {}}}, 0, {true, true}},
        {"primeira sem desconto", {{10, 10, {}, {}}, {9, 10, {}, {}}}, 5, {false, false}},
        // A stored flag decides instead of the pattern.
        {"marcado por item", {{9, 10, 1, {}}, {9, 10, {}, {}}}, 0, {true, true}},
        {"marcado como do todo", {{9, 10, {}, {}}, {9.5, 10, 0, {}}}, 7.5, {true, false}},
        // A promotional line keeps the flag only with a discount or a running promotion.
        {"item em promocao", {{9, 10, {}, 1}, {9.5, 9.5, {}, 1}}, 0, {true, false}},
    };
    int numero = 0;
    for (const auto& c : casos) {
        ++numero;
        // Every case gets its own pre-sale number, so the rows of earlier cases can stay in the
        // tables.
        cabecalho(numero);
        int pos = 0;
        for (const Linha& l : c.linhas) {
            ++pos;
            // The position serves as both line number and product code. Only products 1 and 2
            // exist, so a case with a third line would need a third product.
            linha(numero, pos, pos, 1, l.liquido, l.bruto, "", l.descontoItem, l.itemPromocao);
        }
        const TPrevenda p = TNEGPrevenda::getPrevenda(numero, false, false);
        EXPECT_NEAR(p.descontoPercentual(), c.descontoPercentual, 1e-9) << c.caso;
        QList<bool> flags;
        for (const TItemPrevenda& i : p.itens)
            flags << i.Promocao_desconto_Item();
        EXPECT_EQ(flags, c.promocaoDescontoItem) << c.caso;
    }
}
