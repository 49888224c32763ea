// The goods-entry reports: the synthetic report's statement, the analytic report with its
// financial part and the ICMS summary, with their screens.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "receipt/relatorios/EntradaCompleta.h"
#include "receipt/relatorios/EntradaSintetico.h"
#include "receipt/relatorios/RelEntCompleto.h"
#include "receipt/relatorios/RelEntradaComp.h"
#include "receipt/relatorios/RelICMS.h"
#include "receipt/relatorios/ResumoIcms.h"
#include "receipt/relatorios/SinteticoEntradas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace zv::recebimento;

namespace {

// Both ends belong to the period: a launch of 31 March is counted below and one of 1 April is not.
const QDate Marco1(2024, 3, 1), Marco31(2024, 3, 31);

} // namespace

// Base of the fixtures here. entrada writes a launch with its items, marco builds a March filter
// and sintetico runs the statement with it, so a test is mostly data in and rows out.
class RelatoriosEntrada : public LojaTeste {
protected:
    // GoogleTest calls this before each test, so a test starts from the same records and adds its
    // own launches.
    void SetUp() override
    {
        // The base fixture goes first, because the records of semeiaCadastros and those of the
        // derived fixtures are added on top of what it prepares.
        LojaTeste::SetUp();
        semeiaCadastros();
    }

    // A launch of kind `especie` and its items (product, quantity, net unit price, PIS, COFINS).
    struct ItemEntrada { int produto; double qtd, unitario; const char* pis = "50"; const char* cofins = "50"; QVariant cancelado = {}; };
    // Writes the launch header first and then one IteLcto row per item, repeating number, person
    // and kind, which tie the items to their header. `outros` carries further header columns, such
    // as dsCancelado for a cancelled launch. An item {1, 10, 5} is 10 units of product 1 at 5,00,
    // with PIS and COFINS "50" and a null dsCancelado.
    void entrada(const QString& numero, int pessoa, const QString& especie, const QDate& emissao, std::initializer_list<ItemEntrada> itens,
                 Valores outros = {})
    {
        lancamento(numero, pessoa, especie, emissao, {}, outros);
        // Item numbers restart at 1 in each launch and are stored as text; the increment comes
        // before the use, so the first item is "1".
        int n = 0;
        for (const ItemEntrada& i : itens)
            insere(QStringLiteral("IteLcto"),
                   {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), pessoa}, {QStringLiteral("dsStatus"), especie},
                    {QStringLiteral("cdIteLcto"), QString::number(++n)}, {QStringLiteral("cdProduto"), i.produto},
                    {QStringLiteral("nrQtd"), i.qtd}, {QStringLiteral("vlUnitario"), i.unitario},
                    {QStringLiteral("vlUnitario_Desc"), i.unitario}, {QStringLiteral("dsPis_CST"), QString::fromLatin1(i.pis)},
                    {QStringLiteral("dsCofins_CST"), QString::fromLatin1(i.cofins)}, {QStringLiteral("dsCancelado"), i.cancelado}});
    }

    // Runs the report's own statement and returns its rows as maps by column name, so the tests
    // check the query without any screen.
    static QList<QVariantMap> sintetico(const FiltroSinteticoEntradas& f) { return linhas(consultaSinteticoEntradas(f).abre()); }
    // `codigo` is read according to `opcao`: supplier for 0, product group for 1, manufacturer for
    // 3, subgroup for 4. The default option 2 is "Nenhum", where the code 0 filters nothing.
    static FiltroSinteticoEntradas marco(int tipo, int opcao = 2, int codigo = 0)
    {
        FiltroSinteticoEntradas f;
        f.opcao = opcao;
        f.codigo = codigo;
        f.tipo = tipo;
        f.inicio = Marco1;
        f.fim = Marco31;
        return f;
    }
};

// The rows are grouped by product: C1 gives 10 units and C2 gives 4, so one row of 14 units and 14
// × 5,00 = 70,00 is expected.
TEST_F(RelatoriosEntrada, SinteticoSomaPorProdutoEContaAsLinhas)
{
    // The product received in two purchase launches: 10 × 5,00 and 4 × 5,00.
    entrada(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 5), {{1, 10, 5}});
    // The second item is a cancelled line of another product inside a valid launch. If it were
    // counted, the result would have two rows instead of one.
    entrada(QStringLiteral("C2"), 100, QStringLiteral("C"), QDate(2024, 3, 31), {{1, 4, 5}, {4, 1, 9, "50", "50", QStringLiteral("S")}});
    // Outside the period, cancelled, of another supplier: not counted.
    entrada(QStringLiteral("C3"), 100, QStringLiteral("C"), QDate(2024, 4, 1), {{1, 100, 1}});
    // Here the header is cancelled and the item is not, so this launch checks the cancellation
    // mark of Lancto apart from that of IteLcto.
    entrada(QStringLiteral("C4"), 100, QStringLiteral("C"), QDate(2024, 3, 6), {{1, 100, 1}}, {{QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    entrada(QStringLiteral("C5"), 101, QStringLiteral("C"), QDate(2024, 3, 6), {{1, 1000, 1}});

    // Option 0 with code 100 keeps the launches of supplier 100, which leaves C5 of supplier 101
    // out.
    const auto r = sintetico(marco(1, 0, 100));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(txt(r[0], "nmProduto"), QStringLiteral("AGUA"));
    EXPECT_DOUBLE_EQ(num(r[0], "Quantidade"), 14);
    EXPECT_DOUBLE_EQ(num(r[0], "Compra"), 70);
    EXPECT_DOUBLE_EQ(num(r[0], "Valor"), 70);
    // Two item lines were merged into this row, one from C1 and one from C2.
    EXPECT_EQ(r[0].value(QStringLiteral("nrsaidas")).toInt(), 2);
    EXPECT_DOUBLE_EQ(num(r[0], "vlComp"), 1.5); // the product's last purchase price
    EXPECT_EQ(sintetico(marco(1)).size(), 1); // "Nenhum": every supplier
    // Without a supplier C5 joins in: 14 + 1000 = 1014. It stays one row although C5 has a unit
    // price of 1,00 and the others 5,00, so the price is not part of the grouping.
    EXPECT_DOUBLE_EQ(num(sintetico(marco(1))[0], "Quantidade"), 1014);
}

// The quantity of each launch tells which kinds a type let through: the kind at position n has n
// units, and the order note has 100, more than the 78 of the twelve kinds together.
TEST_F(RelatoriosEntrada, SinteticoFiltraPorEspecieOpcaoELancamento)
{
    const char* especies[] = {"C", "D", "G", "P", "O", "1", "2", "Q", "W", "T", "7", "+"};
    int n = 0;
    for (const char* e : especies) {
        ++n;
        entrada(QStringLiteral("L%1").arg(n), 100, QString::fromLatin1(e), QDate(2024, 3, 10), {{1, double(n), 1}});
    }
    // This launch has kind "C" like L1 but is marked NotaDePedido, so the types that separate
    // order notes from other purchases can be told apart: type 1 takes both, type 10 takes this
    // one alone.
    entrada(QStringLiteral("NP"), 100, QStringLiteral("C"), QDate(2024, 3, 10), {{1, 100, 1}}, {{QStringLiteral("NotaDePedido"), 1}});
    // Reading the first row is enough, since the launches share one product and one pair of
    // PIS/COFINS codes and so merge into a single row.
    const auto quantidade = [&](const FiltroSinteticoEntradas& f) {
        const auto r = sintetico(f);
        // A filter that matches nothing gives no row at all, so the empty list is turned into 0
        // before r[0] is read.
        return r.isEmpty() ? 0.0 : num(r[0], "Quantidade");
    };
    // `tipo` is the type passed to the filter and `qtd` the sum of the quantities of the kinds it
    // must accept.
    struct Caso { int tipo; double qtd; };
    // The sums are written out by position in `especies`. For type 8 that is C (1) + D (2) + the
    // order note (100) = 103, and type 9 is Q alone, the eighth kind.
    const Caso casos[] = {
        {0, 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 100}, // "Todas": C D G P O 1 2 Q W
        {1, 101}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
        {7, 10 + 11 + 12},                            // "Indisponível": T 7 +
        {8, 1 + 2 + 100}, {9, 8}, {10, 100}, {11, 7},
    };
    // The type is added to the failure text, because the loop would otherwise not show which case
    // failed.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(quantidade(marco(c.tipo)), c.qtd) << c.tipo;
    // Group, manufacturer and subgroup of the product; a launch number outside the choice.
    EXPECT_DOUBLE_EQ(quantidade(marco(1, 1, 1)), 101);
    // Product 1 belongs to group 1, so group 2 finds nothing and the helper returns 0.
    EXPECT_DOUBLE_EQ(quantidade(marco(1, 1, 2)), 0);
    EXPECT_DOUBLE_EQ(quantidade(marco(1, 3, 200)), 101);
    EXPECT_DOUBLE_EQ(quantidade(marco(1, 4, 10)), 101);
    auto f = marco(1);
    // The launch number narrows the result further: of the 101 units of type 1 the 100 of NP
    // remain.
    f.lancamento = QStringLiteral("NP");
    EXPECT_DOUBLE_EQ(quantidade(f), 100);
    // The typed text is compared as a whole with the launch number. No launch has that number, so
    // the sum is 0; were the quote to end the value inside the statement, the OR would bring back
    // rows.
    f.lancamento = QStringLiteral("NP' OR '1'='1");
    EXPECT_DOUBLE_EQ(quantidade(f), 0);
}

TEST_F(RelatoriosEntrada, SinteticoSeparaParesDePisCofinsEDescontaOAtacado)
{
    // Same product and same price, but two pairs of codes: the pair is part of the grouping, so
    // the lines give two rows rather than one of 3 units.
    entrada(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 5), {{1, 1, 5, "50", "50"}, {1, 2, 5, "70", "70"}});
    auto f = marco(1);
    EXPECT_EQ(sintetico(f).size(), 2);
    f.precoVenda = true;
    f.desconto = 10;
    // 2,00 × (1 - 10 / 100) = 1,80. The discount is a percentage and is applied by the query to
    // the wholesale price.
    EXPECT_DOUBLE_EQ(num(sintetico(f)[0], "vlAtacado"), 1.8); // wholesale 2,00 less 10 %
}

// Two lines of one product, one without PIS/COFINS codes: the blank-code line prints first on
// both engines.
TEST_F(RelatoriosEntrada, SinteticoLinhaSemCodigoPisPrimeiroNosDoisMotores)
{
    entrada(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 5), {{1, 1, 5, "50", "50"}, {1, 2, 5, "70", "70"}});
    // The line to blank is found by its code '70', which makes it the one with 2 units; the
    // quantities then tell the two rows apart.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsPis_CST = NULL, dsCofins_CST = NULL WHERE dsPis_CST = '70'"));
    const auto r = sintetico(marco(1));
    ASSERT_EQ(r.size(), 2);
    // Database engines differ on where NULL sorts in ascending order, so the position is checked
    // by quantity: the blank line (2 units) comes before the coded one (1 unit).
    EXPECT_DOUBLE_EQ(num(r[0], "Quantidade"), 2);
    EXPECT_DOUBLE_EQ(num(r[1], "Quantidade"), 1);
}

TEST_F(RelatoriosEntrada, TitulosEAvisosDoSintetico)
{
    // The first argument is the option and the second the type. The same type 1 gets a different
    // wording for options 0, 1 and 3, and the comparison is exact, down to the space that ends
    // "Notas Fiscais de Compra ".
    EXPECT_EQ(tituloSinteticoEntradas(0, 1), QStringLiteral("Compra Notas Fiscais"));
    EXPECT_EQ(tituloSinteticoEntradas(1, 1), QStringLiteral("Compras com Notas Fiscais"));
    EXPECT_EQ(tituloSinteticoEntradas(3, 1), QStringLiteral("Notas Fiscais de Compra "));
    EXPECT_EQ(tituloSinteticoEntradas(2, 8), QStringLiteral("Compras Notas Fiscais / Pedido"));
    EXPECT_EQ(tituloSinteticoEntradas(4, 8), QStringLiteral("Compras Nota Fiscal / Pedido"));
    EXPECT_EQ(tituloSinteticoEntradas(6, 0), QStringLiteral("Todas as Entradas"));
    EXPECT_EQ(linhaPessoaSinteticoEntradas(0, QStringLiteral("FORNECEDOR A")), QStringLiteral("Fornecedor: FORNECEDOR A"));
    // An option without a person gives one space, not an empty text, and the name passed in is
    // ignored.
    EXPECT_EQ(linhaPessoaSinteticoEntradas(2, QStringLiteral("X")), QStringLiteral(" "));

    // Without the sales reports' form the screen says so; without a name it asks for one.
    TFrmEntradaSintetico t;
    // The index is set from code and the click handler is then called by hand, in the order a
    // user's click would follow.
    t.RgOpcao->setCurrentIndex(0);
    t.RgOpcaoClick();
    EXPECT_TRUE(t.CmbNome->isEnabled());
    EXPECT_EQ(t.CmbNome->findText(QStringLiteral("FORNECEDOR A")) >= 0, true);
    // Option 0 needs a supplier and none is chosen yet, so printing stops at the request for one.
    t.BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Favor selecionar um fornecedor!")));
    t.CmbNome->setCurrentIndex(t.CmbNome->findText(QStringLiteral("FORNECEDOR A")));
    t.CmbNomeClick();
    // Choosing a name also fills in its code, which is what the filter works with.
    EXPECT_EQ(t.EdtCodigo->text(), QStringLiteral("100"));
    t.BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("O relatório sintético não está disponível nesta instalação.")));
    // The two price boxes are never ticked together; the discount shows with the sale price.
    t.CkbCompra->setChecked(true);
    t.CkbCompraClick();
    // The window is not shown in this test, so isVisible would be false for its children;
    // isVisibleTo tells whether the box would appear together with its window.
    EXPECT_TRUE(t.EdtDesconto->isVisibleTo(&t));
    t.ckbUltimaCompra->setChecked(true);
    // Ticking the second price box must undo both effects of the first: its tick and the discount
    // box that came with it.
    t.ckbUltimaCompraClick();
    EXPECT_FALSE(t.CkbCompra->isChecked());
    EXPECT_FALSE(t.EdtDesconto->isVisibleTo(&t));
    // A discount box left blank is filled with "0,00" on leaving it, so a blank does not remain as
    // the discount.
    t.EdtDesconto->setText(QStringLiteral(" "));
    t.EdtDescontoExit();
    EXPECT_EQ(t.EdtDesconto->text(), QStringLiteral("0,00"));
    t.resize(640, 420);
    zv::teste::foto(&t, QStringLiteral("entrada_sintetico.png"));
}

// A discount outside 0..100 typed with "Imprimir preço de venda" is refused naming the box when
// the box is left and when "&Imprimir" is pressed; the report is not started with it.
TEST_F(RelatoriosEntrada, SinteticoRecusaDescontoForaDaFaixa)
{
    // One value above the range and one below it. The screen is created anew for each, so nothing
    // of the first round carries over.
    for (const char* digitado : {"150", "-10"}) {
        TFrmEntradaSintetico t;
        t.show();
        // Focus events reach the widgets of the active window, and the check made on leaving the
        // box depends on them.
        QApplication::setActiveWindow(&t);
        // Option 2 asks for no supplier, so the missing-name message cannot stop the print before
        // the discount is looked at.
        t.RgOpcao->setCurrentIndex(2);
        t.RgOpcaoClick();
        zv::teste::clica(t.CkbCompra);
        ASSERT_TRUE(t.CkbCompra->isChecked());
        mensagens().limpa();
        t.EdtDesconto->setFocus();
        // Ctrl+A selects what the box already holds, so the typed digits replace it instead of
        // being added to it.
        zv::teste::tecla(t.EdtDesconto, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(t.EdtDesconto, QString::fromLatin1(digitado));
        // Moving the focus to the button leaves the discount box without pressing anything, which
        // tests the check on leaving by itself.
        t.BitBtn1->setFocus();
        // Joins the collected messages and looks for the quoted name of the box, so the test does
        // not depend on the rest of the wording.
        const auto nomeiaODesconto = [this] { return mensagens().textos().join(QLatin1Char('|')).contains(QStringLiteral("\"Desconto\"")); };
        EXPECT_TRUE(nomeiaODesconto()) << digitado << " " << mensagens().textos().join(QLatin1Char('|')).toStdString();
        // The list is emptied between the two checks; otherwise the message from leaving the box
        // would also satisfy the one for the button.
        mensagens().limpa();
        zv::teste::clica(t.BitBtn1);
        EXPECT_TRUE(nomeiaODesconto()) << digitado;
        // This is the message that printing reaches once its inputs are accepted, so its absence
        // shows that the press ended at the discount.
        EXPECT_FALSE(mensagens().contem(QStringLiteral("O relatório sintético não está disponível nesta instalação."))) << digitado;
    }
}

// Two suppliers of one name: the second, chosen from the list with the keys, is the one the report
// filters by (the code of the first one of the name was taken).
TEST_F(RelatoriosEntrada, SinteticoDeDoisFornecedoresDoMesmoNome)
{
    // Each supplier needs a Pessoa row and a Fornecedor row with the same code. The shared name
    // leaves the code as the difference between them.
    for (int cd : {110, 111}) {
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QStringLiteral("ACME")},
                                          {QStringLiteral("Ser"), QStringLiteral("F")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        insere(QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("dsFlag"), QStringLiteral("N")}});
    }
    TFrmEntradaSintetico t;
    t.show();
    QApplication::setActiveWindow(&t);
    // Real key presses are used instead of setCurrentIndex, so the screen's own signals have to do
    // the work; the assertion confirms that two presses lead to option 0.
    zv::teste::tecla(t.RgOpcao, Qt::Key_Up);
    zv::teste::tecla(t.RgOpcao, Qt::Key_Up);
    ASSERT_EQ(t.RgOpcao->currentIndex(), 0);
    ASSERT_EQ(t.CmbNome->itemText(0), QStringLiteral("ACME"));
    ASSERT_EQ(t.CmbNome->itemText(1), QStringLiteral("ACME"));
    t.CmbNome->setFocus();
    // Nothing is selected at first, so the first Down lands on entry 0 (code 110) and the second
    // on entry 1 (code 111).
    zv::teste::tecla(t.CmbNome, Qt::Key_Down);
    EXPECT_EQ(t.EdtCodigo->text(), QStringLiteral("110"));
    zv::teste::tecla(t.CmbNome, Qt::Key_Down);
    // The visible text stays "ACME" while the index moves from 0 to 1, so the code must follow the
    // position in the list and not the name.
    EXPECT_EQ(t.CmbNome->currentIndex(), 1);
    EXPECT_EQ(t.EdtCodigo->text(), QStringLiteral("111"));
    EXPECT_EQ(t.filtro().codigo, 111);
    // What the report reads for that code: only the second supplier's entries.
    entrada(QStringLiteral("C1"), 110, QStringLiteral("C"), QDate(2024, 3, 5), {{1, 10, 5}});
    entrada(QStringLiteral("C2"), 111, QStringLiteral("C"), QDate(2024, 3, 6), {{1, 3, 5}});
    // The option and code come from the screen; the dates are replaced because the entries are
    // from March 2024.
    FiltroSinteticoEntradas f = t.filtro();
    f.inicio = Marco1;
    f.fim = Marco31;
    const auto l = sintetico(f);
    ASSERT_EQ(l.size(), 1);
    // 3 units belong to supplier 111. The first supplier would give 10, and both together 13.
    EXPECT_DOUBLE_EQ(num(l[0], "Quantidade"), 3);
    zv::teste::foto(&t, QStringLiteral("entrada_sintetico_homonimos.png"));
}

namespace {

// Every preview that `acao` opens, in order, with a picture of the first page of each.
std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> previas(const std::function<void()>& acao, const QString& foto)
{
    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> r;
    // A preview is modal, so `acao` does not return while one is open. The timer keeps firing
    // inside the preview's event loop, and that is where the pages are collected.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // The cast yields null when no modal window is open or when it is not a preview; that tick
        // then does nothing.
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            // The pages are kept in an object of their own before the preview is closed, so the
            // caller can read them after the window is gone.
            r.push_back(std::make_shared<zv::rel::ModeloPaginas>(v->modelo()));
            // The size is taken after the push, so the pictures are numbered from 1.
            zv::teste::fotoPagina(v->modelo(), 0, QStringLiteral("%1_%2.png").arg(foto).arg(r.size()));
            // Closing the preview lets `acao` go on, perhaps to its next preview, which a later
            // tick picks up.
            v->accept();
        }
    });
    // The timer must run before `acao` starts, since nothing after that call is executed while a
    // preview is open.
    espera.start();
    acao();
    espera.stop();
    return r;
}

} // namespace

// Adds one launch for each way of being paid: E1 with installments, E2 with cash rows and E3 as an
// invoice to pay. Each query of the report can then be checked by which of them it returns.
class EntradaComFinanceiro : public RelatoriosEntrada {
protected:
    void SetUp() override
    {
        RelatoriosEntrada::SetUp();
        for (int tipo : {4, 7})
            insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), tipo}, {QStringLiteral("dsStatus"), QStringLiteral("D")}});
        // The registered company name differs from the person's name on purpose, so a test can see
        // which of the two was printed.
        insere(QStringLiteral("P_Juridica"), {{QStringLiteral("cdPessoa"), 100}, {QStringLiteral("nmRazao"), QStringLiteral("FORNECEDOR A LTDA")}});
        // E1: two installments; E2: without finance, two "N" cash rows; E3: a payable-only invoice.
        lancamento(QStringLiteral("E1"), 100, QStringLiteral("C"), QDate(2024, 3, 4), {},
                   {{QStringLiteral("cdTipo"), 1}, {QStringLiteral("IND_PGTO"), QStringLiteral("1")},
                    {QStringLiteral("Dt_Efefiva_E_S"), QDate(2024, 3, 5)}, {QStringLiteral("vlValor"), QStringLiteral("150")}});
        // The installments, 100 + 50, add up to the 150 of E1, so a total taken from them can be
        // compared with the launch.
        for (const auto& [doc, valor] : {std::pair{"E1-1", "100"}, std::pair{"E1-2", "50"}})
            insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("E1")}, {QStringLiteral("cdPessoa"), 100},
                                               {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("dsDocumento"), QString::fromLatin1(doc)},
                                               {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("vlValor"), QString::fromLatin1(valor)},
                                               {QStringLiteral("dtVencimento"), QDate(2024, 4, 4)}});
        lancamento(QStringLiteral("E2"), 100, QStringLiteral("C"), QDate(2024, 3, 6), {},
                   {{QStringLiteral("cdTipo"), 4}, {QStringLiteral("IND_PGTO"), QStringLiteral("2")},
                    {QStringLiteral("Dt_Efefiva_E_S"), QDate(2024, 3, 6)}, {QStringLiteral("vlValor"), QStringLiteral("300")},
                    {QStringLiteral("nrValorIcms"), QStringLiteral("18")}, {QStringLiteral("vlIpi_Nota"), QStringLiteral("5")},
                    {QStringLiteral("nrIcmsSub"), QStringLiteral("2")}, {QStringLiteral("vlFreteConhecimento"), QStringLiteral("7")},
                    {QStringLiteral("cdPaciente"), 500}});
        // Two cash rows for one launch: a plain join would return E2 twice and turn its 300 into
        // 600.
        for (const char* meio : {"Dinheiro", "Cheque"})
            insere(QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QStringLiteral("E2")}, {QStringLiteral("cdPessoa"), 100},
                                             {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("dsDeb_Cred"), QStringLiteral("N")},
                                             {QStringLiteral("dsExtenso"), QString::fromLatin1(meio)}, {QStringLiteral("vlValor"), QStringLiteral("150")}});
        lancamento(QStringLiteral("E3"), 100, QStringLiteral("A"), QDate(2024, 3, 7), {}, {{QStringLiteral("cdTipo"), 4}});
        insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("E3")}, {QStringLiteral("cdPessoa"), 100},
                                           {QStringLiteral("dsStatus"), QStringLiteral("A")}, {QStringLiteral("dsDocumento"), QStringLiteral("E3-1")},
                                           {QStringLiteral("nrParcelas"), 1}, {QStringLiteral("vlValor"), QStringLiteral("80")}});
    }
    // Sets the period alone; the type codes stay blank and the person's name is used unless a test
    // changes the filter.
    static FiltroEntradaCompleta filtro()
    {
        FiltroEntradaCompleta f;
        f.inicio = Marco1;
        f.fim = Marco31;
        return f;
    }
};

TEST_F(EntradaComFinanceiro, SemFinanceiroImprimeCadaLancamentoUmaVez)
{
    const auto q = consultaEntradasSemFinanceiro(filtro()).abre();
    const zv::rel::Dados d = zv::rel::Dados::deConsulta(*q);
    ASSERT_EQ(d.quantidade(), 1); // two "N" cash rows, one line
    // The totals are computed from the rows already read, so a launch repeated there would also be
    // added twice here.
    const TotaisEntradaCompleta t = totaisEntradaCompleta(d);
    EXPECT_EQ(t.lancamentos, 1);
    EXPECT_EQ(t.parcelas, zv::Currency::deInteiro(300));
    EXPECT_EQ(t.icms, zv::Currency::deInteiro(18));
    EXPECT_EQ(t.frete, zv::Currency::deInteiro(7));

    TFrmRelEntCompleto rel;
    // The data, the tax columns and the title are set before monta, which builds the pages that
    // the checks below read.
    rel.defineDados(d);
    rel.habilitaImpostos(true);
    rel.defineTitulo(QStringLiteral("Relatório de Entradas sem Financeiro"));
    const auto m = rel.QRMdRel.monta();
    // textosDe lists what the named field printed over the report, so a list of one entry also
    // proves that E2 was printed once.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBLancamento")), QStringList{QStringLiteral("E2")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblLancamentos")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), QStringList{QStringLiteral("300,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotIcms")), QStringList{QStringLiteral("18,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBIcmsSubs")), QStringList{QStringLiteral("2,00")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("entrada_sem_financeiro.png"));
}

TEST_F(EntradaComFinanceiro, ParcelasPorLancamentoETiposDeLancamentoComoNumeros)
{
    auto f = filtro();
    auto d = zv::rel::Dados::deConsulta(*consultaEntradasComFinanceiro(f).abre());
    // Two rows, one per installment, while the totals count one launch and add 100 + 50 = 150.
    ASSERT_EQ(d.quantidade(), 2);
    EXPECT_EQ(totaisEntradaCompleta(d).lancamentos, 1);
    EXPECT_EQ(totaisEntradaCompleta(d).parcelas, zv::Currency::deInteiro(150));
    EXPECT_EQ(d.valor(0, QStringLiteral("nmPessoa")).toString(), QStringLiteral("FORNECEDOR A"));
    // The same column nmPessoa now brings the company name, so the report layout needs no second
    // field for it.
    f.razaoSocial = true;
    d = zv::rel::Dados::deConsulta(*consultaEntradasComFinanceiro(f).abre());
    EXPECT_EQ(d.valor(0, QStringLiteral("nmPessoa")).toString(), QStringLiteral("FORNECEDOR A LTDA"));

    // Typed codes: 4 and the codes, bound; E1 is of type 1.
    f.tipo1 = QStringLiteral("7");
    EXPECT_EQ(zv::rel::Dados::deConsulta(*consultaEntradasComFinanceiro(f).abre()).quantidade(), 0);
    // Type 4 is put in front by the function itself, the typed codes follow in order, and the
    // spaces around " 1 " are ignored.
    EXPECT_EQ(tiposLancamento(QStringLiteral("7"), QStringLiteral(" 1 ")), (QList<QVariant>{4, 7, 1}));
    // No typed code means an empty list, not a list with 4 alone; that is why E1 of type 1 was
    // found above with the plain filter.
    EXPECT_TRUE(tiposLancamento(QString(), QString()).isEmpty());
    // A code must be a whole number; other text ends in an exception instead of becoming part of
    // the condition.
    EXPECT_THROW(tiposLancamento(QStringLiteral("7) OR (1=1"), QString()), zv::Erro);
    f.tipo1 = QStringLiteral("1");
    EXPECT_EQ(zv::rel::Dados::deConsulta(*consultaEntradasComFinanceiro(f).abre()).quantidade(), 2);
    // Report 3 takes type 4 alone without codes, and report 2 the payable-only invoice.
    EXPECT_EQ(zv::rel::Dados::deConsulta(*consultaNotasSomentePagar(filtro()).abre()).quantidade(), 1);

    // The screen refuses a pasted code that is not a number, before any report.
    TFrmRelEntradaComp t;
    t.DTinicial->setDate(Marco1);
    t.DTfinal->setDate(Marco31);
    // One box holds one code: the comma does not separate two, and the message quotes the text as
    // typed.
    t.Edit1->setText(QStringLiteral("7,8"));
    t.BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("O código de centro de custo \"7,8\" não é um número inteiro.")));
    t.RDGSelecao->setItemIndex(1);
    t.RDGSelecaoClick();
    // Edit1 still holds "7,8" here, yet the missing person must be reported.
    t.BitBtn1Click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione a pessoa!")));
    t.CBCliente->setCurrentIndex(t.CBCliente->findText(QStringLiteral("FORNECEDOR A")));
    // The name and code boxes move together: picking the name selects code 100 without a further
    // step.
    EXPECT_EQ(t.CBCodigoCli->currentText(), QStringLiteral("100"));
    // The refused code has to go first, or the next press would stop at it and open no preview.
    t.Edit1->clear();
    // One press opens three previews in a row, and previas closes each so that the next can
    // appear.
    const auto p = previas([&] { t.BitBtn1Click(); }, QStringLiteral("entrada_financeiro"));
    EXPECT_EQ(p.size(), 3u);
    t.resize(720, 480);
    zv::teste::foto(&t, QStringLiteral("entrada_financeiro_tela.png"));
}

// Two incoming invoices, N1 and N2, feed the credit side and one outgoing document, S1, the debit
// side. Their amounts are small and mostly different, so a total shows what went into it.
class ResumoIcmsTeste : public RelatoriosEntrada {
protected:
    void SetUp() override
    {
        RelatoriosEntrada::SetUp();
        // Writes the header, then the columns the summary selects by, then one item of 2 × 10,00
        // with base 20, rate 18 and FCP 1,50. `extra` holds the header amounts that differ between
        // the invoices.
        const auto nota = [&](const char* numero, const char* especie, const char* emitente, const char* modelo, int tipo, Valores extra) {
            lancamento(QString::fromLatin1(numero), 100, QString::fromLatin1(especie), QDate(2024, 3, 4), {}, extra);
            // The update finds the launch by number alone, which works because the numbers in this
            // fixture do not repeat.
            zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsEmitente = :e, dsModelo = :m, cdTipo = :t, Dt_Efefiva_E_S = :d "
                                                 "WHERE dsLancamento = :n"),
                            {{"e", QString::fromLatin1(emitente)}, {"m", QString::fromLatin1(modelo)}, {"t", tipo},
                             {"d", QDate(2024, 3, 5)}, {"n", QString::fromLatin1(numero)}});
            insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 100},
                                               {QStringLiteral("dsStatus"), QString::fromLatin1(especie)}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                               {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 2.0}, {QStringLiteral("vlUnitario"), 10.0},
                                               {QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("20")}, {QStringLiteral("nrAliquotaIcms"), 18.0},
                                               {QStringLiteral("vlFCP_OP"), QStringLiteral("1.5")}});
        };
        // N1 has freight mode "0" and N2 has "1". Both carry freight 10, so the total shows
        // whether the mode was respected: 10 + 2 for N1, 5 for N2.
        nota("N1", "C", "P", "55", 1, {{QStringLiteral("vlFrete"), QStringLiteral("10")}, {QStringLiteral("vlDesPAcessorias"), QStringLiteral("2")},
                                       {QStringLiteral("nrFrete"), QStringLiteral("0")}, {QStringLiteral("vlIpi_Nota"), QStringLiteral("3")},
                                       {QStringLiteral("nrIcmsSub"), QStringLiteral("4")}, {QStringLiteral("vlValor"), QStringLiteral("20")}});
        nota("N2", "G", "T", "55", 1, {{QStringLiteral("vlFrete"), QStringLiteral("10")}, {QStringLiteral("vlDesPAcessorias"), QStringLiteral("5")},
                                       {QStringLiteral("nrFrete"), QStringLiteral("1")}, {QStringLiteral("vlIpi_Nota"), QStringLiteral("1")},
                                       {QStringLiteral("nrIcmsSub"), QStringLiteral("1")}, {QStringLiteral("vlValor"), QStringLiteral("20")}});
        nota("S1", "E", "P", "65", 2, {{QStringLiteral("dsCFOP"), QStringLiteral("5102")}, {QStringLiteral("vlValor"), QStringLiteral("20")}});
        // Of the four cash rows, two name a payment of the sale. "Não" is not a means of payment
        // and "Cheque" sits under another cash heading, so both must be missing from the payment
        // text.
        for (const auto& [meio, caixa] : {std::pair{"Dinheiro", "Venda de Produtos"}, std::pair{"Cartão", "Venda de Produtos"},
                                          std::pair{"Não", "Venda de Produtos"}, std::pair{"Cheque", "Recebimento de Contas"}})
            insere(QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QStringLiteral("S1")}, {QStringLiteral("cdPessoa"), 100},
                                             {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsExtenso"), QString::fromUtf8(meio)},
                                             {QStringLiteral("dsCaixa"), QString::fromLatin1(caixa)}, {QStringLiteral("dsDeb_Cred"), QStringLiteral("C")}});
    }
};

TEST_F(ResumoIcmsTeste, CreditoTodasAsNotasSomaFreteIpiESubstituicao)
{
    // The first argument selects credit (0) or debit (1), the second the choice within that side;
    // 3 is every incoming invoice.
    const auto d = zv::rel::Dados::deConsulta(*consultaResumoIcms(0, 3, Marco1, Marco31).abre());
    ASSERT_EQ(d.quantidade(), 2);
    const TotaisResumoIcms t = totaisResumoIcms(d);
    EXPECT_EQ(t.freteDespesas, zv::Currency::deInteiro(17)); // 10 + 2, and only the expenses of freight mode "1"
    EXPECT_EQ(t.ipi, zv::Currency::deInteiro(4));
    EXPECT_EQ(t.icmsSubst, zv::Currency::deInteiro(5));
    // FCP comes from the items, 1,50 on each of the two invoices.
    EXPECT_EQ(t.fcp, zv::Currency::deInteiro(3));
    EXPECT_EQ(zv::rel::Dados::deConsulta(*consultaResumoIcms(0, 2, Marco1, Marco31).abre()).quantidade(), 1); // kind G
    EXPECT_EQ(zv::rel::Dados::deConsulta(*consultaResumoIcms(0, 0, Marco1, Marco31).abre()).quantidade(), 1);

    TFrmRelICMS t2;
    t2.DtInicial->setDate(Marco1);
    t2.DtFinal->setDate(Marco31);
    // The item index on the screen is the same number passed to the query above, so the printed
    // totals must repeat 17, 4 and 5.
    t2.RGEntradas->setItemIndex(3);
    const auto p = previas([&] { t2.BtnMdImprimirClick(); }, QStringLiteral("resumo_icms_credito"));
    // p[0] is read next, so the test has to stop here if no preview was opened.
    ASSERT_GE(p.size(), 1u);
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRExprTotFrete")), QStringList{QStringLiteral("17,00")});
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRExprTotIpi")), QStringList{QStringLiteral("4,00")});
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRExprTotSubst")), QStringList{QStringLiteral("5,00")});
}

TEST_F(ResumoIcmsTeste, DebitoTodasAsNotasMostraODetalheEAFormaDePagamento)
{
    // The means of payment are joined with " - "; "Não" and the row from "Recebimento de Contas"
    // are left out.
    EXPECT_EQ(pagamentosDoLancamento(QStringLiteral("S1"), 100, QStringLiteral("E")), QStringLiteral("Dinheiro - Cartão"));
    const auto detalhe = linhas(TNEGLojaConsultas::getQueryRelatorioICMSDetalhado(1, QStringLiteral("4"), {}, {})
                                    .param(QStringLiteral("DTINI"), Marco1)
                                    .param(QStringLiteral("DTFIM"), Marco31)
                                    .abre());
    ASSERT_EQ(detalhe.size(), 1);
    EXPECT_DOUBLE_EQ(num(detalhe[0], "QTD"), 2);

    TFrmRelICMS t;
    t.DtInicial->setDate(Marco1);
    t.DtFinal->setDate(Marco31);
    t.RGDeb_Cred->setItemIndex(1);
    // Calling the handler swaps the choices of the credit side for those of the debit side;
    // setting the index from code is followed by this call throughout these tests.
    t.RGDeb_CredClick();
    EXPECT_TRUE(t.RGSaidas->isVisibleTo(&t));
    t.RGSaidas->setItemIndex(4);
    // The detail does not hinge on this box: the unit-price test below gets both previews without
    // touching it.
    t.CheckBox1->setChecked(true);
    const auto p = previas([&] { t.BtnMdImprimirClick(); }, QStringLiteral("resumo_icms_debito"));
    ASSERT_EQ(p.size(), 2u); // the summary, then the detail
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRLblPagamento")), QStringList{QStringLiteral("Dinheiro - Cartão")});
    EXPECT_EQ(p[1]->textosDe(QStringLiteral("QRDBCDPRODUTO")), QStringList{QStringLiteral("1")});
    t.resize(640, 400);
    zv::teste::foto(&t, QStringLiteral("resumo_icms_tela.png"));

    // No document in the period: the message, no report.
    t.DtInicial->setDate(QDate(2020, 1, 1));
    t.DtFinal->setDate(QDate(2020, 1, 2));
    // Called directly and not through previas, since no preview is expected; one that opened here
    // would wait for someone to close it.
    t.BtnMdImprimirClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não existe dados neste período para impressão!")));
}

// A cancelled line of a valid NFC-e is no part of the detail by item: 2 units, not 3.
TEST_F(ResumoIcmsTeste, DetalheDeixaForaLinhaCancelada)
{
    // Product 1 again, in the same document, so the cancelled unit would be merged into the row of
    // the valid line and show up in its quantity.
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("S1")}, {QStringLiteral("cdPessoa"), 100},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("2")},
                                       {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 1.0}, {QStringLiteral("vlUnitario"), 10.0},
                                       {QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("10")}, {QStringLiteral("nrAliquotaIcms"), 18.0},
                                       {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    const auto detalhe = linhas(TNEGLojaConsultas::getQueryRelatorioICMSDetalhado(1, QStringLiteral("4"), {}, {})
                                    .param(QStringLiteral("DTINI"), Marco1)
                                    .param(QStringLiteral("DTFIM"), Marco31)
                                    .abre());
    ASSERT_EQ(detalhe.size(), 1);
    EXPECT_DOUBLE_EQ(num(detalhe[0], "QTD"), 2);
}

// The debit summary lists a cancelled invoice, marked, but adds none of its figures to "Totais:":
// ICMS 18,00 of the valid invoice, not 198,00.
TEST_F(ResumoIcmsTeste, NotaCanceladaListadaForaDosTotais)
{
    // S1 gets amounts that can be told from those of S2: ICMS 18 against 180 and base 100 against
    // 1000.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET nrValorIcms = 18, nrBaseCalculoIcms = 100 WHERE dsLancamento = 'S1'"));
    lancamento(QStringLiteral("S2"), 100, QStringLiteral("E"), QDate(2024, 3, 4), {},
               {{QStringLiteral("dsCFOP"), QStringLiteral("5102")}, {QStringLiteral("vlValor"), QStringLiteral("1000")},
                {QStringLiteral("vlvalorProd"), QStringLiteral("1000")}, {QStringLiteral("nrValorIcms"), QStringLiteral("180")},
                {QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("1000")}, {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    // Gives S2 the same issuer, model and type as S1, so the cancellation is what sets the two
    // apart in the summary.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsEmitente = 'P', dsModelo = '65', cdTipo = 2 WHERE dsLancamento = 'S2'"));
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("S2")}, {QStringLiteral("cdPessoa"), 100},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                       {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 100.0}, {QStringLiteral("vlUnitario"), 10.0}});
    const auto d = zv::rel::Dados::deConsulta(*consultaResumoIcms(1, 4, Marco1, Marco31).abre());
    // Both documents are in the rows, so leaving S2 out is the task of the totals and not of the
    // query.
    ASSERT_EQ(d.quantidade(), 2);
    const TotaisResumoIcms t = totaisResumoIcms(d);
    EXPECT_EQ(t.icms, zv::Currency::deInteiro(18));
    EXPECT_EQ(t.baseIcms, zv::Currency::deInteiro(100));
    // 20 is S1 alone; with the cancelled invoice it would be 1020.
    EXPECT_EQ(t.nota, zv::Currency::deInteiro(20));
    // The spreadsheet marks it too, in a column of its own: a sum over "Valor" can leave it out.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("icms.xlsx"));
    exportaResumoIcms(d, arquivo);
    zv::planilha::LeitorXlsx l(arquivo);
    EXPECT_EQ(l.texto(1, 10), QStringLiteral("Cancelada"));
    // Data rows are 2 and 4, as the export leaves a blank row between them. The launch number in
    // column 1 decides what column 10 must hold, so the check does not depend on the order of the
    // documents.
    for (int linha : {2, 4})
        EXPECT_EQ(l.texto(linha, 10), l.texto(linha, 1) == QStringLiteral("S2") ? QStringLiteral("Cancelada") : QString()) << linha;
}

// A unit price kept with four decimals prints with them: 3 x 3,3333 is the 10,00 printed beside it,
// where a price cut to 3,33 would not add up to its subtotal.
TEST_F(ResumoIcmsTeste, DetalheImprimeOPrecoDoSubtotal)
{
    // 3 × 3,3333 = 9,9999, which rounds to 10,00, while 3 × 3,33 is 9,99.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrQtd = 3, vlUnitario = 3.3333 WHERE dsLancamento = 'S1'"));
    TFrmRelICMS t;
    t.DtInicial->setDate(Marco1);
    t.DtFinal->setDate(Marco31);
    t.RGDeb_Cred->setItemIndex(1);
    t.RGDeb_CredClick();
    t.RGSaidas->setItemIndex(4);
    const auto p = previas([&] { t.BtnMdImprimirClick(); }, QStringLiteral("resumo_icms_detalhe_preco"));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1]->textosDe(QStringLiteral("QRDBVLUNITARIO")), QStringList{QStringLiteral("3,3333")});
    EXPECT_EQ(p[1]->textosDe(QStringLiteral("QRDBSUBTOTAL")), QStringList{QStringLiteral("10,00")});
}

TEST_F(ResumoIcmsTeste, ExportaLinhasAlternadas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("icms.xlsx"));
    // Row 1 holds the headings, N1 is in row 2, row 3 is blank and N2 is in row 4.
    exportaResumoIcms(zv::rel::Dados::deConsulta(*consultaResumoIcms(0, 3, Marco1, Marco31).abre()), arquivo);
    zv::planilha::LeitorXlsx l(arquivo);
    EXPECT_EQ(l.texto(1, 1), QStringLiteral("Lancamento"));
    EXPECT_EQ(l.texto(1, 9), QStringLiteral("FCP"));
    EXPECT_EQ(l.texto(2, 1), QStringLiteral("N1"));
    EXPECT_EQ(l.texto(4, 1), QStringLiteral("N2"));
    EXPECT_TRUE(l.texto(3, 1).isEmpty());
    // Read as a number and not as text, so the cell can be used in a sum.
    EXPECT_DOUBLE_EQ(l.valor(2, 9).toDouble(), 1.5);
    // The date exported is the one given to the launch, 4 March, not the Dt_Efefiva_E_S of 5
    // March; the fixture keeps them a day apart so that the two can be told from each other.
    EXPECT_EQ(l.valor(2, 2).toDate(), QDate(2024, 3, 4));
}
