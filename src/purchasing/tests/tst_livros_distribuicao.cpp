// The book distribution of an order: the books received per pre-sale, then those still missing.
#include "LojaTeste.h"
#include "NomeadosTeste.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "frame/session/Configuracao.h"
#include "platform/report/Modelo.h"
#include "purchasing/orders/RelDistLivros.h"

namespace {

// Saves a purchase order whose books arrived only in part and checks the two distribution lists
// built from it. The fixture first stores the pre-sales waiting for those books. The test then
// saves the order, and the result's number and list of received products feed the reports. The
// save must come first, since both lists are filled from the number it returns.
class DistribuicaoLivros : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        // Turns on book orders, which has to be in place before the test saves the order.
        zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsPedidoLivros"), QVariant(QStringLiteral("S")))});
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 30}, {QStringLiteral("nmPessoa"), QStringLiteral("ANA")}});
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 31}, {QStringLiteral("nmPessoa"), QStringLiteral("BRUNO")}});
        for (int c : {101, 102})
            insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), c},
                                               {QStringLiteral("nmProduto"), c == 101 ? QStringLiteral("GRAMATICA") : QStringLiteral("ATLAS")},
                                               {QStringLiteral("cdGrupo"), 19}});
        // The pre-sales want 2 + 4 = 6 grammars, one more than the order asks for, so the three
        // that arrive cannot serve everyone.
        prevenda(500, 30, {{101, 2}, {102, 1}});
        prevenda(501, 31, {{101, 4}});
        zv::teste::poePessoas(db(), {40});
    }
    // Stores one printed pre-sale with nothing requested or received yet. The day number is nr -
    // 499, so 500 becomes 1 and 501 becomes 2; a number below 500 would give zero or less.
    void prevenda(int nr, int cliente, std::initializer_list<std::pair<int, double>> livros)
    {
        insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), nr},
                                             {QStringLiteral("cdCliente"), cliente},
                                             {QStringLiteral("dtEmissao"), QDate(2026, 2, 1)},
                                             {QStringLiteral("dsImpresso"), QStringLiteral("S")},
                                             {QStringLiteral("nrOrcamentoDia"), nr - 499}});
        int i = 0;
        for (const auto& [produto, qtd] : livros)
            insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), nr},
                                                    {QStringLiteral("cdIteLcto"), ++i},
                                                    {QStringLiteral("cdProduto"), produto},
                                                    {QStringLiteral("nrQtd"), qtd},
                                                    {QStringLiteral("SOLICITADO"), 0.0},
                                                    {QStringLiteral("RECEBIDO"), 0.0}});
    }
};

// Five grammars and one atlas ordered, three grammars arrived: the first list shows the grammars
// shared out (ANA 2, BRUNO 1); the second the books still missing (BRUNO's grammar, ANA's atlas).
TEST_F(DistribuicaoLivros, RecebidosEFaltantesPorPrevenda)
{
    TPedidoCompra p;
    p.cdPessoa = 3;
    p.cdPessoa_1 = 40;
    TItemPedidoCompra gramatica;
    gramatica.cdProduto = 101;
    gramatica.nrQtd = 5;
    gramatica.nrQtdChegada = 3;
    gramatica.vlUnitario = zv::Currency::deInteiro(30);
    // The copy carries the price of 30 over, so only the product and both quantities are replaced.
    TItemPedidoCompra atlas = gramatica;
    atlas.cdProduto = 102;
    atlas.nrQtd = 1;
    atlas.nrQtdChegada = 0;
    p.itens = {gramatica, atlas};
    const auto g = TDAOPedidoCompra::salva(db(), p, true);
    // One entry stands for each pre-sale served, not for each copy: three grammars give two
    // entries, and the atlas, with no arrival, gives none.
    EXPECT_EQ(g.produtosRecebidos, (QList<int>{101, 101}));

    TFrmRelDistLivros recebidos;
    recebidos.preenche(g.nrLancto, g.produtosRecebidos, false, 19);
    const auto r = recebidos.QRMdRel.monta();
    EXPECT_TRUE(r->textos().contains(QStringLiteral("Distribuição de livros recebidos")));
    EXPECT_EQ(r->textosDe(QStringLiteral("QRDBTextLivro")), (QStringList{QStringLiteral("GRAMATICA"), QStringLiteral("GRAMATICA")}));
    EXPECT_EQ(r->textosDe(QStringLiteral("QRLblPedido")), QStringList{QStringLiteral("Pedido de Compra: %1").arg(g.nrLancto)});

    TFrmRelDistLivros faltam;
    // With the flag true the report switches to the missing books and needs no received products,
    // hence the empty list.
    faltam.preenche(g.nrLancto, {}, true, 19);
    const auto f = faltam.QRMdRel.monta();
    EXPECT_TRUE(f->textos().contains(QStringLiteral("Relação de livros que faltam chegar")));
    EXPECT_EQ(f->textosDe(QStringLiteral("QRDBTextLivro")), (QStringList{QStringLiteral("ATLAS"), QStringLiteral("GRAMATICA")}));
}

} // namespace
