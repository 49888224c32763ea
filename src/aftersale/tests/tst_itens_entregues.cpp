/*
 * Checks the delivered-items list, the summary of one launch, the printed report and the delivery
 * view against a small set of invoices of a single day. The fixture seeds the rows, and its filter
 * helper covers just that day, so a test starts broad and narrows from there. List and summary
 * results are flattened into strings and compared as ordered lists, which makes line order part of
 * the check. Launches, items and deliveries are tied by number, customer and status together, so
 * seeded rows must agree on all three.
 */
#include "aftersale/entregas/ItensEntregues.h"
#include "aftersale/entregas/RelItensEntregues.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteCadastroMenu.h"
#include "platform/report/Verificacao.h"

#include <QRadioButton>
#include <QTableWidget>

using namespace zv::posvenda;
using namespace zv::teste;

// Invoices of 16/03/2026: 000010 of customer 300 by seller 400 (product 1 ×5 at place 1, product 2
// ×2 without a place; 2 units of product 1 delivered), customer 301's 000010 (product 1 ×4 at place
// 2, delivered in full and flagged), the cancelled 000011 and 000012 of kind "X".
class ItensEntregues : public TesteCadastroMenu {
protected:
    const QDate dia{2026, 3, 16};

    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        const auto ins = [&](const char* tabela, const QList<std::pair<QString, QVariant>>& v) {
            insere(db(), QString::fromLatin1(tabela), v);
        };
        for (const auto& [cd, nome] : {std::pair{300, "CLIENTE UM"}, std::pair{301, "CLIENTE DOIS"}, std::pair{400, "JOSE VENDEDOR"}})
            ins("Pessoa", {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)}});
        ins("Endereco", {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("nmLogradouro"), QStringLiteral("RUA A")},
                         {QStringLiteral("dsCidade"), QStringLiteral("ARACAJU")}});
        for (const auto& [cd, nome] : {std::pair{1, "AGUA"}, std::pair{2, "BOLACHA"}})
            ins("Produto", {{QStringLiteral("cdProduto"), cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(nome)}});
        for (const auto& [id, nome] : {std::pair{1, "DEPOSITO"}, std::pair{2, "LOJA"}})
            ins("LocalEntrega", {{QStringLiteral("id"), id}, {QStringLiteral("descricao"), QString::fromLatin1(nome)},
                                 {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        struct Item {
            int produto;
            double qtd;
            QVariant local;
        };
        // Writes the launch header and its items under the same number, customer and status; the
        // number alone is no key, as 000010 exists for two customers.
        const auto lancto = [&](const char* numero, int pessoa, const char* status, const QVariant& cancelado, const char* impresso,
                                std::initializer_list<Item> itens) {
            const QString n = QString::fromLatin1(numero), s = QString::fromLatin1(status);
            ins("Lancto", {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), pessoa}, {QStringLiteral("dsStatus"), s},
                           {QStringLiteral("dtEmissao"), dia}, {QStringLiteral("dtDataHora"), QDateTime(dia, QTime(14, 30))},
                           {QStringLiteral("cdComissao"), 400}, {QStringLiteral("dsModelo"), QStringLiteral("55")},
                           {QStringLiteral("dsCancelado"), cancelado}, {QStringLiteral("cdImpresso"), QString::fromLatin1(impresso)}});
            int i = 0;
            for (const Item& it : itens)
                ins("IteLcto", {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), pessoa}, {QStringLiteral("dsStatus"), s},
                                {QStringLiteral("cdIteLcto"), QString::number(++i)}, {QStringLiteral("cdProduto"), it.produto},
                                {QStringLiteral("nrQtd"), it.qtd}, {QStringLiteral("ID_Entrega"), it.local}});
        };
        const QVariant nulo;
        lancto("000010", 300, "E", nulo, "N", {{1, 5, QStringLiteral("1")}, {2, 2, nulo}});
        lancto("000010", 301, "E", nulo, "S", {{1, 4, QStringLiteral("2")}});
        lancto("000011", 300, "E", QStringLiteral("S"), "N", {{1, 1, nulo}});
        lancto("000012", 300, "X", nulo, "N", {{2, 3, nulo}});
        // A delivery names launch, customer, status and product but no item number or place, so
        // the split of a delivered quantity among places has to be worked out when listing.
        const auto entrega = [&](int pessoa, double qtd) {
            ins("Item_Entrega", {{QStringLiteral("DsLancamento"), QStringLiteral("000010")}, {QStringLiteral("CdPessoa"), pessoa},
                                 {QStringLiteral("DsStatus"), QStringLiteral("E")}, {QStringLiteral("CdProduto"), 1},
                                 {QStringLiteral("NrQtd"), qtd}, {QStringLiteral("removido"), QStringLiteral("N")}});
        };
        entrega(300, 2);
        entrega(301, 4);
    }

    // Both ends of the period are the seeded day, and no delivery situation is excluded. Fields
    // not set here keep the defaults of the type.
    TFiltroItensEntregues filtro(TFiltroItensEntregues::Origem origem)
    {
        TFiltroItensEntregues f;
        f.origem = origem;
        f.de = dia;
        f.ate = dia;
        f.situacao = TFiltroItensEntregues::Situacao::Todos;
        return f;
    }
};

// A product sold for two places, 5 bags each, with 5 delivered: the first place's line is
// delivered, the second still owes its 5, and hiding the delivered items keeps that one.
TEST_F(ItensEntregues, EntregueRepartidoPelosLocais)
{
    const QString n = QStringLiteral("000013"), e = QStringLiteral("E");
    insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), 300}, {QStringLiteral("dsStatus"), e},
                                           {QStringLiteral("dtEmissao"), dia}, {QStringLiteral("dtDataHora"), QDateTime(dia, QTime(9, 0))},
                                           {QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("cdImpresso"), QStringLiteral("N")}});
    for (int k = 1; k <= 2; ++k)
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), 300}, {QStringLiteral("dsStatus"), e},
                                                {QStringLiteral("cdIteLcto"), QString::number(k)}, {QStringLiteral("cdProduto"), 1},
                                                {QStringLiteral("nrQtd"), 5.0}, {QStringLiteral("ID_Entrega"), QString::number(k)}});
    // One delivery of 5 against 10 sold, with no place given. Taken in line order, the first line
    // absorbs its 5 and nothing is left for the second.
    insere(db(), QStringLiteral("Item_Entrega"), {{QStringLiteral("DsLancamento"), n}, {QStringLiteral("CdPessoa"), 300}, {QStringLiteral("DsStatus"), e},
                                                 {QStringLiteral("CdProduto"), 1}, {QStringLiteral("NrQtd"), 5.0}, {QStringLiteral("removido"), QStringLiteral("N")}});
    for (bool oculta : {false, true}) {
        TFiltroItensEntregues f = filtro(TFiltroItensEntregues::Origem::Lista);
        f.lancamento = n;
        // Hiding must be decided by line and not by product: judged as a whole, the product still
        // owes 10 - 5 = 5 and both lines would stay.
        f.ocultaEntregues = oculta;
        QStringList r;
        // A line without a delivered quantity would print -1. The LOJA line is expected to print
        // 0, because its product does have a delivery in the launch even though none of it reached
        // this line.
        for (const auto& i : TItensEntregues::lista(db(), f))
            r << QStringLiteral("%1:%2/%3/%4").arg(i.local).arg(i.vendido).arg(i.entregue.value_or(-1)).arg(i.restante());
        EXPECT_EQ(r, oculta ? QStringList{QStringLiteral("LOJA:5/0/5")}
                            : (QStringList{QStringLiteral("DEPOSITO:5/5/0"), QStringLiteral("LOJA:5/0/5")}))
            << oculta;
    }
}

// Each line is one product and place of a launch; what was delivered is summed by the launch's
// whole key, so customer 301's delivery of the same number never shows on customer 300's lines.
// The list page keeps to its kinds and filters, the print page to its options.
TEST_F(ItensEntregues, ListaPorFiltrosDasDuasOrigens)
{
    using F = TFiltroItensEntregues;
    // The strings read launch/customer/product:sold/delivered/left/place/seller and hour. Here 5
    // sold less 2 delivered leaves 3.
    const QString a = QStringLiteral("000010/300/1:5/2/3/DEPOSITO/JOSE VENDEDOR 14:30");
    // The dash marks a product with no delivery at all, which the list reports as an absent value
    // and not as 0; the empty text between the last slashes is the missing place.
    const QString b = QStringLiteral("000010/300/2:2/-/2//JOSE VENDEDOR 14:30");
    const QString c = QStringLiteral("000010/301/1:4/4/0/LOJA/JOSE VENDEDOR 14:30");
    const QString cancelada = QStringLiteral("000011/300/1:1/-/1//JOSE VENDEDOR 14:30");
    const QString x = QStringLiteral("000012/300/2:3/-/3//JOSE VENDEDOR 14:30");
    struct Caso {
        const char* nome;
        std::function<void(F&)> ajusta;
        F::Origem origem;
        QStringList esperado;
    };
    // Choosing place 1 selects launches that have an item there and keeps their other items, so
    // the line without a place stays; somenteDoLocal then cuts the result down to the items of
    // that place. The situation filter treats a line without deliveries as still missing. On the
    // print page the cancelled and kind "X" launches appear too, and ComEntregas and SemEntregas
    // divide the five lines by whether anything was delivered, so the partly delivered one counts
    // as having deliveries.
    const Caso casos[] = {
        {"lista, todos", [](F&) {}, F::Origem::Lista, {a, b, c}},
        {"faltando entregar", [](F& f) { f.situacao = F::Situacao::Faltando; }, F::Origem::Lista, {a, b}},
        {"totalmente entregues", [](F& f) { f.situacao = F::Situacao::Entregues; }, F::Origem::Lista, {c}},
        {"oculta os entregues", [](F& f) { f.ocultaEntregues = true; }, F::Origem::Lista, {a, b}},
        {"lançamentos do local", [](F& f) { f.local = 1; }, F::Origem::Lista, {a, b}},
        {"somente desse local", [](F& f) { f.local = 1; f.somenteDoLocal = true; }, F::Origem::Lista, {a}},
        {"produto", [](F& f) { f.produto = 2; }, F::Origem::Lista, {b}},
        {"cliente e número", [](F& f) { f.cliente = 301; f.lancamento = QStringLiteral("000010"); }, F::Origem::Lista, {c}},
        {"pedidos", [](F& f) { f.pedidos = true; }, F::Origem::Lista, {}},
        {"impressão, todos", [](F&) {}, F::Origem::Impressao, {a, b, c, cancelada, x}},
        {"com entregas", [](F& f) { f.opcao = F::Opcao::ComEntregas; }, F::Origem::Impressao, {a, c}},
        {"sem entregas", [](F& f) { f.opcao = F::Opcao::SemEntregas; }, F::Origem::Impressao, {b, cancelada, x}},
    };
    for (const Caso& k : casos) {
        F f = filtro(k.origem);
        k.ajusta(f);
        QStringList r;
        // The delivered quantity is tested before it is read, since it may be absent. The last arg
        // call passes its three texts together, so a percent sign inside one of them is not taken
        // for a marker.
        for (const auto& i : TItensEntregues::lista(db(), f))
            r << QStringLiteral("%1/%2/%3:%4/%5/%6/%7/%8 %9")
                     .arg(i.chave.dsLancamento)
                     .arg(i.chave.cdPessoa)
                     .arg(i.cdProduto)
                     .arg(i.vendido)
                     .arg(i.entregue ? QString::number(*i.entregue) : QStringLiteral("-"))
                     .arg(i.restante())
                     .arg(i.local, i.vendedor, i.hora);
        EXPECT_EQ(r, k.esperado) << k.nome;
    }
}

// The report previews its lines with the group's customer; with nothing to list it says so.
TEST_F(ItensEntregues, RelatorioEExtrato)
{
    p->show();
    const auto modelo = previa([&] { imprimeItensEntregues(p, db(), filtro(TFiltroItensEntregues::Origem::Lista)); },
                               QStringLiteral("itens-entregues.png"));
    ASSERT_NE(modelo, nullptr);
    const QStringList t = modelo->textos();
    // The 3 matches the lines the list page gives for the day: two of customer 300 and one of
    // customer 301.
    for (const char* s : {"Relatório de Itens Entregues", "CLIENTE UM", "RUA A", "DEPOSITO", "LOJA", "Itens listados:", "3"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;

    TFiltroItensEntregues vazio = filtro(TFiltroItensEntregues::Origem::Impressao);
    // No launch is seeded on 17/03/2026. The print origin also lets cancelled and kind "X"
    // launches through, so it is the period that empties the list.
    vazio.de = vazio.ate = dia.addDays(1);
    EXPECT_EQ(previa([&] { imprimeItensEntregues(p, db(), vazio); }, QStringLiteral("itens-vazio.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existe dados neste período para impressão!"));

    // The summary of 000010/300: by sold quantity, and the view's filter by what is left.
    const auto extrato = TItensEntregues::extrato(db(), {QStringLiteral("000010"), 300, QStringLiteral("E")});
    QStringList e;
    // Unlike the list, the summary gives 0 and not an absent value for a product with no delivery,
    // here product 2.
    for (const auto& x : extrato)
        e << QStringLiteral("%1:%2/%3/%4").arg(x.cdProduto).arg(x.vendido).arg(x.entregue).arg(x.falta());
    EXPECT_EQ(e, (QStringList{QStringLiteral("2:2/0/2"), QStringLiteral("1:5/2/3")}));
    // The view is given its rows directly, not from the database: product 1 owes 5 - 2 = 3 and
    // product 2 owes 2 - 2 = 0, one for each side of the filter.
    TFrm_VerEntrega ver({{1, QStringLiteral("AGUA"), 5, 2}, {2, QStringLiteral("BOLACHA"), 2, 2}}, p);
    ver.show();
    foto(&ver, QStringLiteral("ver-entrega.png"));
    const auto codigos = [&] {
        QStringList r;
        for (int i = 0; i < ver.DBGrid1->rowCount(); ++i)
            r << ver.DBGrid1->item(i, 0)->text();
        return r;
    };
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // setChecked emits toggled but not clicked, so the view has to filter on the change of state
    // itself.
    ver.RbFaltaEntregar->setChecked(true);
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("1")});
    ver.RbEntregues->setChecked(true);
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("2")});
    // Only product 2 is left in the grid, so row 0 is its row; column 4 shows the quantity still
    // owed, with a decimal comma.
    EXPECT_EQ(ver.DBGrid1->item(0, 4)->text(), QStringLiteral("0,00"));

    // Launch 000099 is not seeded; the call still returns true and tells the user. The message
    // ends in a line break, which the comparison includes.
    EXPECT_TRUE(mostraExtratoEntrega(p, db(), {QStringLiteral("000099"), 300, QStringLiteral("E")}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem produtos no extrato!\n"));
}
