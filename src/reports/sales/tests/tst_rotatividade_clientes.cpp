// The monthly customer purchase rotation: its period, the value each option shows, the column
// totals and the screen.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"
#include "reports/sales/rotatividade/RotatividadeClientes.h"
#include "reports/sales/rotatividade/RotatividadeComprasClientes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace zv::relvendas;
using zv::teste::insere;

// Checks a twelve-month table of customer purchases at three levels: the rows computed from the
// database, the validation of the filter, and the screen with its printed report. SetUp gives each
// test the same customers, salesman, manufacturers, groups and products but no sales, so a test
// adds its own through venda before it queries or prints. celulas reads a result row back as
// twelve texts, and comUm builds the expected row to compare with it. The station clock is fixed
// because the screen takes its starting date from it.
class RotatividadeClientesTeste : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTelasRotatividade();
        // With the station at 20/05/2025 the screen proposes 20/05/2024, so its prints run from
        // 05/2024 to 04/2025. The sales of the screen tests are dated to fall in that range;
        // moving this date shifts their columns.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2025, 5, 20), QTime(10, 0)));
        insere(db(), QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), 1}, {QStringLiteral("nmTipo"), QStringLiteral("VAREJO")}});
        insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 1}, {QStringLiteral("dsRegiao"), QStringLiteral("CENTRO")}});
        // Both customers share type 1 and region 1, the only ones there are, so code 2 in either
        // filter matches nobody.
        for (const auto& [cd, nome] : {std::pair{300, "ANA"}, std::pair{301, "BETO"}}) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("cdCodigo"), 1}, {QStringLiteral("cdRegiao"), 1}});
        }
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 20}, {QStringLiteral("nmPessoa"), QStringLiteral("VENDEDOR")},
                                                {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        // A manufacturer needs a row in both Pessoa and Fornecedor under the same code, which
        // products then refer to in cdPessoa_1.
        for (const auto& [cd, nome] : {std::pair{50, "FAB UM"}, std::pair{51, "FAB DOIS"}}) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("F")}});
            insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
        }
        for (const auto& [cd, nome] : {std::pair{1, "BEBIDAS"}, std::pair{2, "DOCES"}})
            insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), cd}, {QStringLiteral("nmGrupo"), QString::fromLatin1(nome)}});
        // Product 1: group 1 of manufacturer 50; 2: group 2 of 51; 3: group 1 of 51; 4: no group.
        const struct { int cd, grupo, fab; } produtos[] = {{1, 1, 50}, {2, 2, 51}, {3, 1, 51}, {4, 0, 51}};
        for (const auto& pr : produtos) {
            // Group 0 in the table above stands for no group and is stored as a null, not as a
            // zero that would point to a missing group.
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), pr.cd}, {QStringLiteral("nmProduto"), QStringLiteral("P%1").arg(pr.cd)},
                                                     {QStringLiteral("cdGrupo"), pr.grupo ? QVariant(pr.grupo) : QVariant()},
                                                     {QStringLiteral("cdPessoa_1"), pr.fab}});
        }
    }
    // A sale to `cliente` on `dia` of value 100 + 10 surcharge − 5 discount, by salesman 20, with
    // its items (product, quantity, unit price).
    void venda(const QString& numero, int cliente, const QDate& dia, std::initializer_list<std::tuple<int, double, double>> itens)
    {
        // The launch amounts are the same whatever the items are, so a launch-based option always
        // gives 100 + 10 − 5 = 105,00. An expected item total other than 105 therefore shows which
        // of the two sources a cell was computed from.
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), cliente},
                                                {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dtEmissao"), dia},
                                                {QStringLiteral("vlValor"), 100}, {QStringLiteral("vlAcrescimo"), 10},
                                                {QStringLiteral("vlDesconto"), 5}, {QStringLiteral("cdComissao"), 20}});
        int n = 0;
        // Items repeat the launch's number, customer and status, the three values that tie them to
        // it.
        for (const auto& [produto, qtd, preco] : itens)
            insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), cliente},
                                                     {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QString::number(++n)},
                                                     {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), qtd},
                                                     {QStringLiteral("vlUnitario"), preco}, {QStringLiteral("vlUnitario_Bruto"), preco}});
    }
    static QStringList celulas(const zv::rel::Dados& d, int linha)
    {
        QStringList r;
        // Columns are found by name, M1 to M12, so the list keeps month order wherever they stand
        // in the result. Index 0 of the list is M1.
        for (int k = 1; k <= 12; ++k)
            r << d.valor(linha, d.coluna(QStringLiteral("M%1").arg(k))).toString();
        return r;
    }
    static QStringList comUm(int coluna, const QString& valor)
    {
        // The column counts from zero, so 0 is M1 and 11 is M12. It must lie between 0 and 11, as
        // it indexes the list directly.
        QStringList r(12, QStringLiteral("0,00"));
        r[coluna] = valor;
        return r;
    }
};

// The period starts on the reference date itself and ends with the whole twelfth month, whatever
// day the reference date falls on.
TEST_F(RotatividadeClientesTeste, PeriodoDaDataAoFimDoDecimoSegundoMes)
{
    // A column of -1 means that the sale lies outside the period and no row may come back.
    struct Caso { QDate referencia, venda; int coluna; };
    const Caso casos[] = {
        {QDate(2025, 1, 10), QDate(2025, 1, 9), -1},   // before the reference day: out
        {QDate(2025, 1, 10), QDate(2025, 1, 10), 0},
        {QDate(2025, 1, 10), QDate(2025, 12, 31), 11},
        {QDate(2025, 1, 10), QDate(2026, 1, 1), -1},
        {QDate(2024, 4, 1), QDate(2025, 3, 30), 11},   // the twelfth month's last days count
        {QDate(2024, 4, 1), QDate(2025, 3, 31), 11},
        {QDate(2024, 1, 31), QDate(2024, 12, 31), 11},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // All cases run inside one test, on one set-up, so the previous sale has to go first.
        // Otherwise a case expecting no row could still find the customer through an earlier sale.
        zv::db::executa(db(), QStringLiteral("DELETE FROM IteLcto"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Lancto"));
        venda(QStringLiteral("V%1").arg(++n), 300, c.venda, {{1, 1, 10}});
        // Only the date is set; the option keeps its default. The expected 10,00 is the item's 1 ×
        // 10, not the launch's 105,00.
        FiltroRotatividadeClientes f;
        f.referencia = c.referencia;
        const LinhasRotatividadeClientes r = linhasRotatividadeClientes(db(), f);
        const QString caso = c.referencia.toString(Qt::ISODate) + QStringLiteral(" / ") + c.venda.toString(Qt::ISODate);
        // An excluded sale leaves no row at all, not a row of zeros. The continue also keeps -1
        // from reaching comUm.
        if (c.coluna < 0) {
            EXPECT_TRUE(r.dados.vazio()) << caso.toStdString();
            continue;
        }
        // Stops the test if the count is wrong, because the next check reads row 0.
        ASSERT_EQ(r.dados.quantidade(), 1) << caso.toStdString();
        EXPECT_EQ(celulas(r.dados, 0), comUm(c.coluna, QStringLiteral("10,00"))) << caso.toStdString();
    }
}

// Without a filter the cells hold the grouped items' value; by type, region, salesman or customer
// the launch's value plus surcharge minus discount; by manufacturer the items of the groups of the
// manufacturer's items.
TEST_F(RotatividadeClientesTeste, ValorDeCadaOpcao)
{
    // 2 × 10 of product 1 (group 1, manufacturer 50), 3 × 20 of product 2 (group 2), 1 × 7 of
    // product 3 (group 1, manufacturer 51), 1 × 1000 of product 4 (no group).
    venda(QStringLiteral("V1"), 300, QDate(2024, 6, 3), {{1, 2, 10}, {2, 3, 20}, {3, 1, 7}, {4, 1, 1000}});
    // A cancelled line of the sale (5 × 100 of product 1) counts in no option.
    insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("V1")}, {QStringLiteral("cdPessoa"), 300},
                                             {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("5")},
                                             {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 5.0}, {QStringLiteral("vlUnitario"), 100.0},
                                             {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    // The meaning of segundo depends on the option: a group for FabricanteGrupo, a salesman for
    // FabricanteVendedor. Unfiltered, 20 + 60 + 7 = 87, without the ungrouped 1000. Manufacturer
    // 50 makes only product 1, of group 1, and that group sold 20 + 7 = 27, the 7 being an item of
    // manufacturer 51. Manufacturer 51 reaches groups 1 and 2, hence 87 again.
    struct Caso { FiltroClientes opcao; int codigo, segundo; const char* valor; };
    const Caso casos[] = {
        {FiltroClientes::Nenhum, 0, 0, "87,00"},
        {FiltroClientes::TipoCliente, 1, 0, "105,00"},
        {FiltroClientes::Regiao, 1, 0, "105,00"},
        {FiltroClientes::Vendedor, 20, 0, "105,00"},
        {FiltroClientes::Cliente, 300, 0, "105,00"},
        {FiltroClientes::Fabricante, 50, 0, "27,00"},
        {FiltroClientes::FabricanteGrupo, 50, 1, "27,00"},
        {FiltroClientes::FabricanteVendedor, 51, 20, "87,00"},
    };
    for (const Caso& c : casos) {
        FiltroRotatividadeClientes f;
        f.opcao = c.opcao;
        f.codigo = c.codigo;
        f.segundo = c.segundo;
        // Columns are calendar months, not spans counted from the reference day: 3 June is only
        // two weeks after 20 May, yet it falls in the second column, index 1.
        f.referencia = QDate(2024, 5, 20);
        const LinhasRotatividadeClientes r = linhasRotatividadeClientes(db(), f);
        ASSERT_EQ(r.dados.quantidade(), 1) << int(c.opcao);
        EXPECT_EQ(celulas(r.dados, 0), comUm(1, QString::fromLatin1(c.valor))) << int(c.opcao);
    }
    // Another type, region, salesman or manufacturer's group lists nobody.
    for (const auto& [opcao, codigo, segundo] : {std::tuple{FiltroClientes::TipoCliente, 2, 0}, std::tuple{FiltroClientes::Regiao, 2, 0},
                                                 std::tuple{FiltroClientes::Vendedor, 21, 0}, std::tuple{FiltroClientes::FabricanteGrupo, 50, 2}}) {
        // The sale does hold an item of group 2, but manufacturer 50 has no product in that group,
        // so the pair 50 and 2 must still list nobody.
        FiltroRotatividadeClientes f;
        f.opcao = opcao;
        f.codigo = codigo;
        f.segundo = segundo;
        f.referencia = QDate(2024, 5, 20);
        EXPECT_TRUE(linhasRotatividadeClientes(db(), f).dados.vazio()) << int(opcao);
    }
}

TEST_F(RotatividadeClientesTeste, Validacao)
{
    // An empty optional is a list with nothing chosen, and an empty message means that the filter
    // is accepted. The messages are compared whole, including the space at their end.
    struct Caso { FiltroClientes opcao; std::optional<int> codigo, segundo; const char* mensagem; };
    const Caso casos[] = {
        {FiltroClientes::Nenhum, {}, {}, ""},
        {FiltroClientes::TipoCliente, {}, {}, "Selecione um Tipo de Cliente ! "},
        {FiltroClientes::Regiao, {}, {}, "Selecione um Região/Rota ! "},
        {FiltroClientes::FabricanteGrupo, 50, {}, "Selecione um Grupo ! "},
        {FiltroClientes::FabricanteVendedor, {}, 20, "Selecione um Fabricante ! "},
        {FiltroClientes::FabricanteVendedor, 50, {}, "Selecione um Vendedor ! "},
        {FiltroClientes::FabricanteVendedor, 50, 20, ""},
    };
    // The braces fill the filter by position: option, first code, second code, reference date. The
    // text goes through fromUtf8 because of the accents in "Região".
    for (const Caso& c : casos)
        EXPECT_EQ(validaRotatividadeClientes({c.opcao, c.codigo, c.segundo, QDate(2024, 1, 1)}), QString::fromUtf8(c.mensagem)) << int(c.opcao);
}

// From the menu: the lists of an option (enabled and coloured by the option), a cleared second
// choice asks for it again, the print with its months, highlights and column totals.
TEST_F(RotatividadeClientesTeste, TelaEImpressao)
{
    p->show();
    auto* t = abreDoMenu<TFrmRotatividadeVendas>("MiRotatividadeClientes", 415, "V", "rotatividade_clientes");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DateTimePicker1->date(), QDate(2024, 5, 20));

    // Must come before the first venda: it relies on there being no sale to print.
    t->BtnMdImprimirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existe lançamento a ser impresso! "));

    // ANA: 80,00 in June 2024 and 20,00 in August; BETO: 33,50 in June 2024.
    venda(QStringLiteral("V1"), 300, QDate(2024, 6, 3), {{1, 2, 10}, {2, 3, 20}});
    // Same item as in the June sale, two months later, so ANA gets a second filled column and a
    // row total that differs from any single month.
    venda(QStringLiteral("V2"), 300, QDate(2024, 8, 3), {{1, 2, 10}});
    venda(QStringLiteral("V3"), 301, QDate(2024, 6, 9), {{2, 1, 33.5}});

    // A list in use takes input in the window colour, one out of use shows the tooltip background;
    // the order of the options checks each list both ways.
    const auto cor = [](bool usada) { return QApplication::palette().color(usada ? QPalette::Base : QPalette::ToolTipBase); };
    // Options 6 and 7 use both lists, 2 and 4 only the first, 0 neither.
    const struct { int opcao; bool primeira, segunda; } listas[] = {
        {6, true, true}, {0, false, false}, {2, true, false}, {7, true, true}, {4, true, false}};
    for (const auto& c : listas) {
        t->RGOpcao->setItemIndex(c.opcao);
        // The click is emitted by hand after the index is set, so whatever reacts to it finds the
        // new option already selected.
        Q_EMIT t->RGOpcao->clicado(c.opcao);
        EXPECT_EQ(t->CbxFabricante->isEnabled(), c.primeira) << c.opcao;
        // A disabled widget's palette() reads from the disabled colour group, so the tooltip
        // background has to be in effect there for this to hold.
        EXPECT_EQ(t->CbxFabricante->palette().color(QPalette::Base), cor(c.primeira)) << c.opcao;
        EXPECT_EQ(t->CBx2->isEnabled(), c.segunda) << c.opcao;
        EXPECT_EQ(t->CBx2->palette().color(QPalette::Base), cor(c.segunda)) << c.opcao;
    }

    t->RGOpcao->setItemIndex(7);
    Q_EMIT t->RGOpcao->clicado(7);
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Fabricante"));
    EXPECT_EQ(t->Lbl2->text(), QStringLiteral("Vendedor"));
    // The first list keeps the name CbxFabricante under every option. Choosing a name must fill
    // the code field beside it.
    t->CbxFabricante->setCurrentIndex(t->CbxFabricante->findText(QStringLiteral("FAB UM")));
    EXPECT_EQ(t->EdtCdFabricante->text(), QStringLiteral("50"));
    t->CBx2->setCurrentIndex(t->CBx2->findText(QStringLiteral("VENDEDOR")));
    EXPECT_EQ(t->Edt2->text(), QStringLiteral("20"));
    // Clearing the list has to empty its code as well, and only its own; a leftover 20 would look
    // like a chosen salesman, and the print below would not ask for one.
    t->CBx2->setCurrentIndex(-1);
    EXPECT_EQ(t->Edt2->text(), QString());
    EXPECT_EQ(t->EdtCdFabricante->text(), QStringLiteral("50"));
    t->BtnMdImprimirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um Vendedor ! "));

    // FAB UM is still the last manufacturer chosen, but option 0 must ignore it: filtered by 50,
    // ANA's June would be 20,00 instead of 80,00, and BETO would not print.
    t->RGOpcao->setItemIndex(0);
    Q_EMIT t->RGOpcao->clicado(0);
    EXPECT_FALSE(t->CbxFabricante->isEnabled());
    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("rotatividade_clientes_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tamanho.width(), m->tamanho.height());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Rotatividade de compra dos clientes")});
    // The labels are named after months but hold positions in the period: JAN is the first month,
    // here 05/2024, and DEZ the twelfth. So QRLFEV below is June and QrlTotAbr is August.
    EXPECT_EQ(m->textosDe(QStringLiteral("JAN")), QStringList{QStringLiteral("05/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("DEZ")), QStringList{QStringLiteral("04/2025")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprNome")), (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLFEV")), (QStringList{QStringLiteral("80,00"), QStringLiteral("33,50")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTOTAL")), (QStringList{QStringLiteral("100,00"), QStringLiteral("33,50")}));
    // June adds both customers, 80,00 + 33,50; August has ANA's 20,00 alone, and the grand total
    // is 113,50 + 20,00 = 133,50.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTotFev")), QStringList{QStringLiteral("113,50")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTotAbr")), QStringList{QStringLiteral("20,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTotGeral")), QStringList{QStringLiteral("133,50")});
    // Both customers bought in June and neither in May, so the blue cell holds a purchase and the
    // red one a zero.
    EXPECT_EQ(m->item(0, QStringLiteral("QRLFEV"))->cor, QColor(Qt::blue));
    EXPECT_EQ(m->item(0, QStringLiteral("QRLJAN"))->cor, QColor(Qt::red));
}

// A 40-character customer name prints whole, wrapped in its column, beside months of tens of
// millions.
TEST_F(RotatividadeClientesTeste, ImpressaoComOsMaioresValores)
{
    p->show();
    // 19 + 1 + 20 makes 40 characters of a very wide letter, with a single space where the line
    // can break.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 300"), {{"n", nome}});
    auto* t = abreDoMenu<TFrmRotatividadeVendas>("MiRotatividadeClientes", 415, "V", "rotatividade_clientes");
    ASSERT_NE(t, nullptr);
    // 1000 × 12345,67 gives 12.345.670,00 in each of two neighbouring months, and 24.691.340,00 in
    // the customer's total, so wide values stand side by side.
    venda(QStringLiteral("V1"), 300, QDate(2024, 6, 3), {{1, 1000, 12345.67}});
    venda(QStringLiteral("V2"), 300, QDate(2024, 7, 3), {{1, 1000, 12345.67}});
    venda(QStringLiteral("V3"), 301, QDate(2024, 6, 9), {{2, 1, 33.5}});
    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("rotatividade_clientes_longos.png"));
    ASSERT_NE(m, nullptr);
    // Comparing with an empty list, rather than checking a count, makes a failure name the texts
    // that do not fit.
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
