// The quote prints: the A4 print after the save and the half-sheet reprint with its own totals.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "frame/session/EstadoLogin.h"
#include "sales/relatorios/RelOrcamentoC.h"
#include "sales/relatorios/RelOrcamentos.h"
#include "sales/relatorios/TotaisOrcamento.h"

using namespace zv::vendas;
using zv::vendas::relatorios::nomeFormaPagamentoOrcamento;
using zv::vendas::relatorios::precoUnitarioOrcamento;
using zv::vendas::relatorios::ResumoOrcamento;
using zv::vendas::relatorios::resumoOrcamento;
using zv::vendas::relatorios::TotaisOrcamento;

namespace {

// Puts one stored quote, number 15, in the test database so that the two printed forms can be
// checked against the same figures: gross 20,00 + 30,00 + 10,00 = 60,00, and 57,00 after the
// quote's 5 %.
class ImpressaoOrcamento : public LojaTeste {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts and settings below use the database and
        // session it prepares; the registry rows are then seeded before the quote that refers to
        // them.
        LojaTeste::SetUp();
        semeiaCadastros();
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().CasasQtd = 2;
        // Quote 15 of salesman 400 at 5 %: 2 × 10,00, 1 × 30,00, 4 × 2,50 (the detergent has no maker).
        insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdPessoa"), 400},
                                             {QStringLiteral("cdCliente"), 300}, {QStringLiteral("dsFlag"), QStringLiteral("C")},
                                             {QStringLiteral("dtEmissao"), QDate(2025, 5, 2)}, {QStringLiteral("nrDesconto"), 5.0},
                                             {QStringLiteral("dsFormatacao"), QStringLiteral("0")},
                                             {QStringLiteral("dsFPagamento"), QStringLiteral("PIX")}});
        // Each row is item, product, quantity and unit price. The price goes into both vlPreco and
        // vlDesconto, so the lines carry no discount of their own and the 5 % of the quote's
        // header is the whole difference between the totals.
        const struct { int item, produto; double qtd, preco; } linhas[] = {{1, 1, 2, 10}, {2, 3, 1, 30}, {3, 4, 4, 2.5}};
        for (const auto& l : linhas)
            insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 15}, {QStringLiteral("cdIteLcto"), l.item},
                                                    {QStringLiteral("cdProduto"), l.produto}, {QStringLiteral("nrQtd"), l.qtd},
                                                    {QStringLiteral("vlPreco"), l.preco}, {QStringLiteral("vlDesconto"), l.preco}});
        // Clearing the maker of product 4 guards the A4 print's row count: a query that demanded a
        // maker would drop this line and leave two printed totals instead of three.
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = NULL WHERE cdProduto = 4"));
    }
};

} // namespace

// Exercises the totals without a database: each case accumulates its lines, then resumoOrcamento
// applies the quote's percentage and returns formatted texts. In the last case 5 % of
// 24.691.357,80 is 1.234.567,89, which leaves 23.456.789,91.
TEST(TotaisOrcamento, TotaisDescontoEPrecos)
{
    struct Caso {
        QList<std::array<double, 3>> linhas; // quantity, gross (vlDesconto), price
        double nrDesconto;
        const char *subTotal, *total, *desconto, *percentual;
    };
    const Caso casos[] = {
        // The quote's discount is taken off the total: 60,00 at 5 %.
        {{{2, 10, 10}, {1, 30, 30}, {4, 2.5, 2.5}}, 5, "60,00", "57,00", "3,00", "5,00"},
        // No discount: subtotal = total, the stored percentage.
        {{{3, 1.99, 1.99}}, 0, "5,97", "5,97", "0,00", "0,00"},
        // A line price above its gross price: the subtotal never prints below the total.
        {{{1, 8, 10}}, 0, "10,00", "10,00", "0,00", "0,00"},
        // Amounts in the millions, the discount too, with their thousands points.
        {{{1, 24691357.8, 24691357.8}}, 5, "24.691.357,80", "23.456.789,91", "1.234.567,89", "5,00"},
    };
    for (const Caso& c : casos) {
        // A fresh accumulator for each case, since acumula adds to what it already holds; the 2 is
        // the number of decimals.
        TotaisOrcamento t(2);
        for (const auto& l : c.linhas)
            t.acumula(l[0], l[1], l[2]);
        const ResumoOrcamento r = resumoOrcamento(t, c.nrDesconto, 2);
        EXPECT_EQ(r.subTotal, QString::fromLatin1(c.subTotal));
        EXPECT_EQ(r.total, QString::fromLatin1(c.total));
        EXPECT_EQ(r.valorDesconto, QString::fromLatin1(c.desconto));
        EXPECT_EQ(r.percentual, QString::fromLatin1(c.percentual));
    }
    // A gross price below the net one prints the net one.
    EXPECT_DOUBLE_EQ(precoUnitarioOrcamento(8, 10, 5, 2), 9.5);
    // Here 10 less 5 % is 9,50, below the gross 10, so the gross price stands. In the line above,
    // the gross 8 is below 9,50 and the net price wins.
    EXPECT_DOUBLE_EQ(precoUnitarioOrcamento(10, 10, 5, 2), 10);
    EXPECT_EQ(nomeFormaPagamentoOrcamento(QStringLiteral("15")), QStringLiteral("Boleto Bancário"));
    // A code outside the known ones and a text that is no number both give an empty name, not an
    // error.
    EXPECT_TRUE(nomeFormaPagamentoOrcamento(QStringLiteral("16")).isEmpty());
    EXPECT_TRUE(nomeFormaPagamentoOrcamento(QStringLiteral("x")).isEmpty());
}

TEST_F(ImpressaoOrcamento, ReimpressaoEmMeiaFolha)
{
    TfrmRelOrcamentos r(db());
    r.abreOrcamento(15);
    // The customer line is filled in by the caller between opening the quote and building the
    // pages, so it must be set before monta.
    r.QrlCliente->texto = QStringLiteral("Cliente.....: 300 - CLIENTE UM");
    auto m = r.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("orcamento_meia_folha.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("lblSubTotal")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("lblTotal")), QStringList{QStringLiteral("57,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("lblValorDesconto")), QStringList{QStringLiteral("3,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("RlblFormaPgto")), QStringList{QStringLiteral("Forma Pgto: À Vista PIX")});
    // The unit prices after the quote's 5 %, rounded to cents: 10,00 gives 9,50, 30,00 gives
    // 28,50, and 2,50 gives 2,375, printed as 2,38.
    EXPECT_EQ(m->textosDe(QStringLiteral("RLLblDesconto")),
              (QStringList{QStringLiteral("9,50"), QStringLiteral("28,50"), QStringLiteral("2,38")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlnrOrcamento")), QStringList{QStringLiteral("15")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlVendedor")), QStringList{QStringLiteral("Vendedor: JOSE VENDEDOR")});
}

TEST_F(ImpressaoOrcamento, ImpressaoA4DepoisDeSalvar)
{
    TFrmRelOrcamentoC r;
    // Carries what the screen shows to the print. The items and the discount are not in it:
    // prepara has only the quote number to find them by, so the quote must already be stored.
    TFrmRelOrcamentoC::TelaOrcamento t;
    t.nrOrcamento = 15;
    t.cdCliente = QStringLiteral("300");
    t.nmCliente = QStringLiteral("CLIENTE UM");
    t.cep = QStringLiteral("13.010-000");
    t.pagamento = QStringLiteral("À Vista");
    t.observacao = {QStringLiteral("ENTREGAR A TARDE")};
    t.fornecedorFabricante = true;
    t.logo = true; // no logo_cupom.JPG in the test folder: the company lines move left
    r.prepara(t);
    auto m = r.QRMdRel.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("orcamento_a4.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRESubTotal")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRETotalG")), QStringList{QStringLiteral("57,00")});
    // Every line, the one whose product has no maker included.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRETotal")).size(), 3);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCep")), QStringList{QStringLiteral("13010000")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCliente")), QStringList{QStringLiteral("300 - CLIENTE UM")});
    // With no image file the logo stays hidden although it was requested, and the company name
    // starts at 2.6 instead of leaving a gap where the image would be.
    EXPECT_FALSE(r.QRImgLogo->visivel);
    EXPECT_DOUBLE_EQ(r.QRLblEmpresa->ret.left(), 2.6);
}
