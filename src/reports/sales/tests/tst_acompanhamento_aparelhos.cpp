// The devices and activations report: its menu item for phone stores, its right, both lists.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "platform/report/Verificacao.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Relogio.h"
#include "reports/sales/acompanhamento/Aparelhos.h"
#include "reports/sales/acompanhamento/RegistroAcompanhamento.h"
#include "reports/sales/acompanhamento/RelAparelho.h"

#include <QDateEdit>

using zv::teste::insere;

// Fixture shared by the report's tests: it loads a small shop's products, sales and activations.
// The expected lists and totals below are worked out from these rows, so changing a price, date or
// status here changes what several tests must expect.
class AparelhosTela : public TestePrincipal {
protected:
    // Runs before each test, so a test may update rows or the login without affecting the
    // expectations written for the others.
    void SetUp() override
    {
        // The base goes first because the lines below already use its main window and database.
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasAcompanhamento();
        p->show();
        // The workstation clock is pinned to 10 March 2025 before any report screen opens. Both
        // date fields start on that day, which is why tests that need the sales of 9 March move
        // only the start date.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE")},
                                                {QStringLiteral("Ser"), QStringLiteral("C")}});
        // Only group 1 counts as devices; group 2 exists so that its product can be shown to stay
        // out of the list.
        for (const auto& [cd, nome] : {std::pair{1, "CELULAR"}, std::pair{2, "ACESSORIOS"}})
            insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), cd}, {QStringLiteral("nmGrupo"), QString::fromLatin1(nome)}});
        struct Produto { int cd; const char* nome; int grupo; double compra; };
        // The purchase prices feed the cost total: 800.00 for MOTO G plus 1,200.50 for GALAXY
        // gives the 2.000,50 expected in the sales preview.
        for (const Produto& pr : {Produto{10, "MOTO G", 1, 800.0}, Produto{11, "GALAXY", 1, 1200.5}, Produto{12, "CAPA", 2, 5.0}})
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), pr.cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(pr.nome)},
                                                     {QStringLiteral("cdGrupo"), pr.grupo}, {QStringLiteral("vlCompra"), pr.compra},
                                                     {QStringLiteral("dsReferencia"), QStringLiteral("R%1").arg(pr.cd)}});
        struct Item { const char* lancto; const char* status; QDate dia; int produto; double preco; bool cancelado; };
        // V1 and V2 are the two sales that must be listed, one with status "E" and one with "F".
        // Each later row breaks a single condition, so a filter that is dropped lets in exactly
        // one extra device. V1 is stored before V2 although it is a day later, so the date order
        // in the preview can't come from insertion order.
        const Item itens[] = {
            {"V1", "E", QDate(2025, 3, 10), 11, 1500.0, false}, {"V2", "F", QDate(2025, 3, 9), 10, 999.9, false},
            {"V3", "E", QDate(2025, 3, 10), 12, 20.0, false},   // another group
            {"V4", "E", QDate(2025, 3, 10), 10, 990.0, true},   // cancelled item
            {"V5", "C", QDate(2025, 3, 10), 10, 700.0, false},  // a purchase
            {"V6", "E", QDate(2025, 3, 11), 10, 950.0, false},  // after the period
        };
        // Each launch gets one header in Lancto and one item in IteLcto, with the same launch,
        // person and status in both. Updates in the tests that touch only one of the two tables
        // make them disagree on purpose.
        for (const Item& i : itens) {
            insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(i.lancto)}, {QStringLiteral("cdPessoa"), 300},
                                                    {QStringLiteral("dsStatus"), QString::fromLatin1(i.status)}, {QStringLiteral("dtEmissao"), i.dia}});
            // The serial is built from the launch, as in "SN-V1", so a printed serial tells which
            // sale a row came from. Quantity is 1, so a row's sale value equals its unit price. A
            // live item has a null cancel mark, not an empty text.
            insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(i.lancto)}, {QStringLiteral("cdPessoa"), 300},
                                                     {QStringLiteral("dsStatus"), QString::fromLatin1(i.status)}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                     {QStringLiteral("cdProduto"), i.produto}, {QStringLiteral("nrQtd"), 1.0},
                                                     {QStringLiteral("vlUnitario"), i.preco}, {QStringLiteral("dsnumserie"), QStringLiteral("SN-") + QString::fromLatin1(i.lancto)},
                                                     {QStringLiteral("dsCancelado"), i.cancelado ? QVariant(QStringLiteral("S")) : QVariant()}});
        }
        struct Ativ { const char* lancto; QDate dia; int tipo; const char* valor; };
        // A1, A2 and A3 fall inside 9 to 10 March and add up to 49.90 + 10.05 + 15.00 = 74.95. A4
        // is a day late and must not reach the total.
        for (const Ativ& a : {Ativ{"A1", QDate(2025, 3, 9), 3, "49.90"}, Ativ{"A2", QDate(2025, 3, 9), 2, "10.05"},
                              Ativ{"A3", QDate(2025, 3, 10), 1, "15.00"}, Ativ{"A4", QDate(2025, 3, 11), 1, "99.00"}})
            insere(db(), QStringLiteral("Ativacao"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(a.lancto)}, {QStringLiteral("dtData"), a.dia},
                                                      {QStringLiteral("cdTipo"), a.tipo}, {QStringLiteral("vlvalor"), QString::fromLatin1(a.valor)}});
    }
};

// The item shows only where the store sells phones, and opens for a user without any right.
TEST_F(AparelhosTela, ItemDoMenuSoParaLojaDeCelulares)
{
    QAction* a = item(QStringLiteral("AparelhosAtivao1"));
    ASSERT_NE(a, nullptr);
    // The login has not been marked as a phone store yet, so this first pass must hide the item.
    AdaptaMenuAoLogin(*p);
    EXPECT_FALSE(a->isVisible());
    EstadoLogin().AltCliente = QStringLiteral("S");
    // Changing the login field is followed by a new pass over the menu, which is what applies the
    // new value to the item's visibility.
    AdaptaMenuAoLogin(*p);
    EXPECT_TRUE(a->isVisible());
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFrmAparelho*>(TelaAberta(QStringLiteral("AparelhosAtivao1")));
    // Checked before the screen pointer, so a refusal shown as a message is reported along with
    // the missing screen.
    EXPECT_TRUE(mensagens().textos().isEmpty());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DTinicial->date(), QDate(2025, 3, 10));
    EXPECT_EQ(t->DTfinal->date(), QDate(2025, 3, 10));
    EXPECT_EQ(t->RgOpcao->ItemIndex(), 0);
    zv::teste::foto(t, QStringLiteral("aparelhos.png"));
}

// Devices: live sales of the group 'CELULAR' in the period, cost and price totalled. Activations:
// launch, kind and value, only the value totalled.
TEST_F(AparelhosTela, VendasDeAparelhosEAtivacoes)
{
    EstadoLogin().AltCliente = QStringLiteral("S");
    AdaptaMenuAoLogin(*p);
    auto* t = abreDoMenu<TFrmAparelho>("AparelhosAtivao1", 11, "V", "aparelhos"); // any row: the screen asks none
    ASSERT_NE(t, nullptr);
    // The end date keeps its opening value of 10 March, so the period takes in V2, A1 and A2 and
    // still leaves out V6 and A4.
    t->DTinicial->setDate(QDate(2025, 3, 9));

    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("aparelhos_vendas.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Venda de aparelhos no período de : 09/03/2025 a 10/03/2025")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr3")), (QStringList{"MOTO G", "GALAXY"}));
    // Despite its name, this field prints the serial number; the product's reference is printed by
    // QRExpr2.
    EXPECT_EQ(m->textosDe(QStringLiteral("QreReferencia")), (QStringList{"SN-V2", "SN-V1"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprData")), (QStringList{"09/03/2025", "10/03/2025"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr14")), QStringList{QStringLiteral("2.000,50")});
    // 1,500.00 for V1 plus 999.90 for V2.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalVenda")), QStringList{QStringLiteral("2.499,90")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("2")});
    // This label carries the activation kind, so it must stay blank in the sales list.
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRLabel5")).isEmpty());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel4")), QStringList{QStringLiteral("Preco venda")});

    // The same screen and period are reused; only the option changes, so the second preview also
    // shows that nothing of the sales layout is left over.
    t->RgOpcao->setItemIndex(1);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("aparelhos_ativacoes.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Ativações no período de : 09/03/2025 a 10/03/2025")});
    // Rows go by date and then by kind: on 9 March A2 (kind 2) comes before A1 (kind 3), and A3
    // follows on the 10th. Sorting by launch alone would put A1 first.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr1")), (QStringList{"A2", "A1", "A3"}));
    // The kind codes become words: 2 is "Troca", 3 is "Ativação Pós" and 1 is "Ativação Pré".
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel5")), (QStringList{"Troca", "Ativação Pós", "Ativação Pré"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprVenda")), (QStringList{"10,05", "49,90", "15,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalVenda")), QStringList{QStringLiteral("74,95")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel4")), QStringList{QStringLiteral("Valor")});
    // Device name, serial, reference and cost total are among the fields that have no meaning for
    // an activation, so none of them may print.
    for (const char* oculto : {"QRExpr3", "QRExpr4", "QreReferencia", "QRExpr2", "QRExpr14"})
        EXPECT_TRUE(m->textosDe(QString::fromLatin1(oculto)).isEmpty()) << oculto;

    // A period without activations still previews, with a zero count.
    t->DTinicial->setDate(QDate(2025, 1, 1));
    t->DTfinal->setDate(QDate(2025, 1, 2));
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("aparelhos_vazio.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("0")});
}

// A phone whose sale was cancelled as a whole (only the launch is marked) is no device sold: not
// listed, not counted, not in the totals; a sale turned into an invoice ("G") still counts once.
TEST_F(AparelhosTela, VendaCanceladaNaoEAparelhoVendido)
{
    // Only the header is marked; the item of V1 keeps its null mark. This is the reverse of V4,
    // where only the item is cancelled, so the query has to look at both tables.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = 'V1'"));
    // The mark is filled in but is not "S", so a filter that took any non-null mark as cancelled
    // would wrongly drop V2.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsCancelado = 'G' WHERE dsLancamento = 'V2'"));
    EstadoLogin().AltCliente = QStringLiteral("S");
    AdaptaMenuAoLogin(*p);
    auto* t = abreDoMenu<TFrmAparelho>("AparelhosAtivao1", 11, "V", "aparelhos");
    ASSERT_NE(t, nullptr);
    t->DTinicial->setDate(QDate(2025, 3, 9));
    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("aparelhos_cancelada.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr3")), QStringList{"MOTO G"});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalVenda")), QStringList{QStringLiteral("999,90")});
}

// A device's 40-character description, 20-character reference and 20-character serial, with
// prices of tens of millions, print whole.
TEST_F(AparelhosTela, AparelhoComOsTextosMaisLongosInteiro)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = 'SMARTPHONE GALAXY ULTRA 512GB TITANIO PR',"
                                         " dsReferencia = 'ABCDEFGHIJKLMNOPQRST', vlCompra = 12345678.91 WHERE cdProduto = 11"));
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsnumserie = 'SN3567891234567890AB', vlUnitario = 12345678.91"
                                         " WHERE dsLancamento = 'V1'"));
    EstadoLogin().AltCliente = QStringLiteral("S");
    AdaptaMenuAoLogin(*p);
    auto* t = abreDoMenu<TFrmAparelho>("AparelhosAtivao1", 11, "V", "aparelhos");
    ASSERT_NE(t, nullptr);
    // The period is left at its opening day, 10 March, so V2 stays out and the altered GALAXY sale
    // is the only row. That is why a single reference is expected.
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr2")), QStringList{QStringLiteral("ABCDEFGHIJKLMNOPQRST")});
    QStringList cortes;
    // Descriptions of the cut texts are gathered first, so a failure names each of them instead of
    // giving just a count.
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
        cortes << c.descricao();
    EXPECT_EQ(cortes.join(QLatin1Char('\n')).toStdString(), "");
}

// The phones' group is found by its name in any case: a group typed "Celular" lists its devices.
TEST_F(AparelhosTela, GrupoDosAparelhosEmQualquerCaixa)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = 'Celular' WHERE cdGrupo = 1"));
    // The query is run without the screen; false asks for device sales and true for activations.
    // Both end dates belong to the period.
    auto q = zv::relvendas::consultaAparelhos(false, QDate(2025, 3, 9), QDate(2025, 3, 10)).cria(db());
    q->executa();
    QStringList lancamentos;
    while (q->proxima())
        lancamentos << q->valor(QStringLiteral("dsNumSerie")).toString();
    EXPECT_EQ(lancamentos, (QStringList{"SN-V2", "SN-V1"}));
}

// Activations of one day and kind print in launch order on both engines, not in the order the rows
// happen to be stored.
TEST_F(AparelhosTela, AtivacoesEmpatadasNaOrdemDoLancamento)
{
    // Stored as A9, A5, A7, so neither insertion order nor its reverse matches the expected A5,
    // A7, A9. The date is 12 March, which no fixture row uses.
    for (const char* lancto : {"A9", "A5", "A7"})
        insere(db(), QStringLiteral("Ativacao"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(lancto)}, {QStringLiteral("dtData"), QDate(2025, 3, 12)},
                                                  {QStringLiteral("cdTipo"), 1}, {QStringLiteral("vlvalor"), QStringLiteral("1.00")}});
    auto q = zv::relvendas::consultaAparelhos(true, QDate(2025, 3, 12), QDate(2025, 3, 12)).cria(db());
    q->executa();
    QStringList lancamentos;
    // In the activations query the launch comes back in the column called cdProduto.
    while (q->proxima())
        lancamentos << q->valor(QStringLiteral("cdProduto")).toString();
    EXPECT_EQ(lancamentos, (QStringList{"A5", "A7", "A9"}));
}

// The longest values print whole: a 30-character serial, a 20-character reference, a 40-character
// name (wrapped), a 9-digit code, prices in the tens of millions and a 12-character launch.
TEST_F(AparelhosTela, ImpressaoComOsMaioresValores)
{
    // 19 + 1 + 20 = 40 characters of a very wide letter, with one space as the only place where
    // the name can wrap.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, vlCompra = 12345678.91, cdProduto = 999999999 WHERE cdProduto = 11"),
                    {{"n", nome}, {"r", QString(20, QLatin1Char('W'))}});
    // The item must take the product's new code too, or the sale would no longer match its product
    // and would drop out of the list.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsnumserie = :s, vlUnitario = 12345678.91, cdProduto = 999999999 WHERE dsLancamento = 'V1'"), {{"s", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")}});
    // There is no WHERE, so every activation gets the long launch and the large value. Three of
    // them fall in the period, which brings the total to 37,037,036.73, wider than any single row.
    zv::db::executa(db(), QStringLiteral("UPDATE Ativacao SET dsLancamento = :s, vlvalor = 12345678.91"), {{"s", QString(12, QLatin1Char('W'))}});
    EstadoLogin().AltCliente = QStringLiteral("S");
    AdaptaMenuAoLogin(*p);
    auto* t = abreDoMenu<TFrmAparelho>("AparelhosAtivao1", 11, "V", "aparelhos");
    ASSERT_NE(t, nullptr);
    t->DTinicial->setDate(QDate(2025, 3, 9));
    auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("aparelhos_longos.png"));
    ASSERT_NE(m, nullptr);
    // Three separate checks: texts cut off, words broken, and texts printed over one another. A
    // field can pass one and still fail another.
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
    // The activations list has its own columns and captions, so the same checks are repeated on
    // it.
    t->RgOpcao->setItemIndex(1);
    m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("ativacoes_longos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
