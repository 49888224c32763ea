// The composite products sold in a period: the statement over the composites the sale save records,
// and the screen opened from its menu item with its report in a preview that leaves it usable.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "reports/sales/RegistroRelVendas.h"
#include "reports/sales/vendedores/ProdutosCompostos.h"
#include "reports/sales/vendedores/RelSaidaProdutoComposto.h"
#include "reports/sales/vendedores/SaidaProdutoComposto.h"

#include <QDateEdit>
#include <QPushButton>

using namespace zv::relvendas;
using zv::teste::insere;

// Checks the sums of composite products sold in March 2026, first as rows of the summing
// statement, then as texts on the printed page. SetUp records a set of sales through venda, some
// that count and some that must stay out, and gtest runs it before each test. linhas turns the
// statement's rows into strings, while the screen tests set the dates, click the print button and
// read the preview's page model. Both paths rest on the same totals: product 1 has 3 units for 60,
// product 2 has 5 for 55 and product 3 has 1 for 50.
class ProdutosCompostos : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // SetUp runs once per test but the screens stay registered for the whole program, so one
        // known menu item tells whether registration has been done.
        if (!TemTela(QStringLiteral("MiSaidasS")))
            registraTelas();
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE")},
                                                {QStringLiteral("Ser"), QStringLiteral("C")}});
        for (const auto& [cd, nome] : {std::pair{1, "CESTA BASICA"}, std::pair{2, "KIT LIMPEZA"}, std::pair{3, "ARRANJO"}})
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(nome)},
                                                     {QStringLiteral("dsReferencia"), QStringLiteral("R%1").arg(cd)},
                                                     {QStringLiteral("dsUnidade"), QStringLiteral("UN")}});
        // In March 2026: the basket sold twice (2 and 1), the cleaning kit in a sale cancelled "D"
        // with one instalment (counts) and in one with two (does not), the arrangement in a sale
        // cancelled "G" (counts), in one cancelled "S", in another kind of outgoing and in April.
        venda("V1", "E", QDate(2026, 3, 2), 1, 2, 40);
        // Dated on the period's last day, so the end date must be inclusive: without this sale
        // product 1 would show 2 and 40 instead of 3 and 60.
        venda("V2", "F", QDate(2026, 3, 31), 1, 1, 20);
        venda("D1", "X", QDate(2026, 3, 5), 2, 5, 55, QStringLiteral("D"), 1);
        // Were this one counted, product 2 would read 12 and 132 instead of 5 and 55.
        venda("D2", "E", QDate(2026, 3, 6), 2, 7, 77, QStringLiteral("D"), 2);
        venda("G1", "E", QDate(2026, 3, 7), 3, 1, 50, QStringLiteral("G"));
        // This sale and the next two carry 9 units for 90 each, so any one that slipped in would
        // lift product 3 from 1 and 50 to 10 and 140.
        venda("S1", "E", QDate(2026, 3, 8), 3, 9, 90, QStringLiteral("S"));
        venda("H1", "H", QDate(2026, 3, 9), 3, 9, 90);
        // The first day after the period, the counterpart of the sale on 31 March.
        venda("A1", "E", QDate(2026, 4, 1), 3, 9, 90);
    }
    // Writes a sale as a header row and one composite row that share dsLancamento, cdPessoa and
    // dsStatus. The valor given is the total of the row, not a unit price: 2 units for 40 add 40
    // to the sum. By default the sale is not cancelled and has one instalment.
    void venda(const char* numero, const char* status, const QDate& dia, int produto, double qtd, double valor,
               const QVariant& cancelado = {}, int parcelas = 1)
    {
        const QString n = QString::fromLatin1(numero), s = QString::fromLatin1(status);
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), 300},
                                                {QStringLiteral("dsStatus"), s}, {QStringLiteral("dtEmissao"), dia},
                                                {QStringLiteral("dsCancelado"), cancelado}, {QStringLiteral("nrParcelas"), parcelas}});
        insere(db(), QStringLiteral("IteComposicao"), {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), 300},
                                                       {QStringLiteral("dsStatus"), s}, {QStringLiteral("cdProduto"), produto},
                                                       {QStringLiteral("nrqtd"), qtd}, {QStringLiteral("vlTotal"), valor}});
    }
    // Returns one string per row in the order the statement delivers them, so comparing lists
    // checks the sorting as well as the sums. Doubles are written without trailing zeros, which is
    // why 3 units for 60 read "1 R1 UN 3 60".
    QStringList linhas(OrdemProdutosCompostos ordem)
    {
        auto q = consultaProdutosCompostos(QDate(2026, 3, 1), QDate(2026, 3, 31), ordem).abre();
        QStringList r;
        while (q->proxima())
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(q->valor(QStringLiteral("cdProduto")).toString(),
                                                     q->valor(QStringLiteral("dsReferencia")).toString(),
                                                     q->valor(QStringLiteral("dsUnidade")).toString())
                     .arg(q->valor(QStringLiteral("Quantidade")).toDouble())
                     .arg(zv::Currency::deVariant(q->valor(QStringLiteral("Valor"))).paraDouble());
        return r;
    }
};

TEST_F(ProdutosCompostos, SomaPorProdutoNasTresOrdens)
{
    struct Caso {
        OrdemProdutosCompostos ordem;
        QStringList esperado;
    };
    // Names, values and quantities each rank the three products differently, so an order mistaken
    // for another fails: 3-1-2 by name, 1-2-3 by value (60, 55, 50) and 2-1-3 by quantity (5, 3,
    // 1).
    for (const Caso& c : {Caso{OrdemProdutosCompostos::Alfabetica, {"3 R3 UN 1 50", "1 R1 UN 3 60", "2 R2 UN 5 55"}},
                          Caso{OrdemProdutosCompostos::MaiorValor, {"1 R1 UN 3 60", "2 R2 UN 5 55", "3 R3 UN 1 50"}},
                          Caso{OrdemProdutosCompostos::Quantidade, {"2 R2 UN 5 55", "1 R1 UN 3 60", "3 R3 UN 1 50"}}})
        EXPECT_EQ(linhas(c.ordem), c.esperado) << int(c.ordem);
    EXPECT_EQ(tituloProdutosCompostos(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              QStringLiteral("Venda de Produtos Compostos:  01/03/2026 a 31/03/2026"));
}

TEST_F(ProdutosCompostos, TelaImprimeSemBloquear)
{
    p->show();
    auto* t = abreDoMenu<TfrmSaidaProdutoComposto>("miSaidaProdutoComposto", 42, "0", "compostos");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Produtos compostos vendidos em um período"));
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(t->DtInicial->date(), QDate::currentDate());
    EXPECT_EQ(t->dtFinal->date(), QDate::currentDate());
    // Both dates start at today, so they are moved to the month the sales were recorded in.
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    // Index 2 is the order by quantity, which the 5, 3, 1 sequence below confirms on paper.
    t->RadioGroup1->setItemIndex(2);
    zv::rel::Visualizador* v = zv::teste::previaSemBloquear([&] { t->btnImprimir->click(); }, QStringLiteral("compostos-previa.png"));
    ASSERT_NE(v, nullptr);
    const zv::rel::ModeloPaginas& m = v->modelo();
    zv::teste::fotoPagina(m, 0, QStringLiteral("compostos-pagina.png"));
    EXPECT_EQ(m.textosDe(QStringLiteral("nmProduto")), (QStringList{"KIT LIMPEZA", "CESTA BASICA", "ARRANJO"}));
    EXPECT_EQ(m.textosDe(QStringLiteral("Quantidade")), (QStringList{"5,00", "3,00", "1,00"}));
    EXPECT_EQ(m.textosDe(QStringLiteral("Valor")), (QStringList{"55,00", "60,00", "50,00"}));
    // The footer counts products, not sales: 3 listed, with 5 + 3 + 1 = 9 units and 55 + 60 + 50 =
    // 165.
    EXPECT_EQ(m.textosDe(QStringLiteral("QRLblListados")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(m.textosDe(QStringLiteral("QRLblTotalQuantidade")), QStringList{QStringLiteral("9,00")});
    EXPECT_EQ(m.textosDe(QStringLiteral("QRLblTotalValor")), QStringList{QStringLiteral("165,00")});
    EXPECT_EQ(m.textosDe(QStringLiteral("QRLabel8")), QStringList{QStringLiteral("Venda de Produtos Compostos:  01/03/2026 a 31/03/2026")});
    // The screen stays usable and its button free for the next click; the report is the screen's.
    EXPECT_EQ(t->btnImprimir->property("tag").toInt(), 0);
    ASSERT_NE(t->relatorio(), nullptr);
    // As a child of the screen in Qt's object tree, the report is destroyed along with it.
    EXPECT_EQ(t->relatorio()->parent(), t);
    v->close();
}

// The widest values the columns hold print whole: a 40-character description, a 20-character
// reference (it ran under the unit), a six-letter unit, an 8-digit code and sums of tens of millions.
TEST_F(ProdutosCompostos, ImprimeOsMaioresValoresInteiros)
{
    p->show();
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 99999999},
                                             {QStringLiteral("nmProduto"), QStringLiteral("WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWWW")},
                                             {QStringLiteral("dsReferencia"), QString(20, QLatin1Char('W'))},
                                             {QStringLiteral("dsUnidade"), QStringLiteral("WWWWWW")}});
    // Two equal sales make the printed sums wider than either row: 19.999.998,25 units and
    // 197.530.864,38. The eighths add up to a quarter, so the quantity fits two decimals without
    // rounding.
    venda("W1", "E", QDate(2026, 3, 3), 99999999, 9999999.125, 98765432.19);
    venda("W2", "E", QDate(2026, 3, 4), 99999999, 9999999.125, 98765432.19);
    auto* t = abreDoMenu<TfrmSaidaProdutoComposto>("miSaidaProdutoComposto", 42, "0", "compostos");
    ASSERT_NE(t, nullptr);
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->dtFinal->setDate(QDate(2026, 3, 31));
    zv::rel::Visualizador* v = zv::teste::previaSemBloquear([&] { t->btnImprimir->click(); }, QStringLiteral("compostos-maiores.png"));
    ASSERT_NE(v, nullptr);
    const zv::rel::ModeloPaginas& m = v->modelo();
    // Proves the wide product reached the page; without it, the two empty lists below could pass
    // on a page that lacks it.
    EXPECT_TRUE(m.textosDe(QStringLiteral("dsReferencia")).contains(QString(20, QLatin1Char('W'))));
    EXPECT_EQ(zv::teste::textosCortados(m), QStringList());
    EXPECT_EQ(zv::teste::textosSobrepostos(m), QStringList());
    v->close();
}
