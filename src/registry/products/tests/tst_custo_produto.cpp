// The cost view "Consulta do Custo do Produto" opened from the product screen's pop-up menu: the
// cost composition as the price page shows it, the last purchase and sale price changes, the
// theoretical margin and the prices of the product's latest competitor survey.
#include "TesteCdProduto.h"
#include "products/tela/ProdAux.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace zv::teste;

namespace {

// Each test looks at the view inside consulta. The product screen stays open from one consulta to
// the next, so changes made in the database in between must be picked up when the view opens.
class CustoProduto : public TesteCdProduto {
protected:
    // Product 30 bought at 12,00 (ICMS credit 12 %, IPI 10 %, freight 0,40) and sold at 10,00
    // retail and 9,00 wholesale; supplier 100 with its address. Purchases (launch status "C")
    // at 10,00 on 01/10, 05/10 and 10/10/2026 and at 12,00 on 01/11; a sale ("V") at 9,00 later.
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        // Updates an existing address row, so it must come after cadastrosBasicos.
        sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = 'RUA DAS FLORES, 10', dsCEP = '38000000' WHERE cdPessoa = 100"));
        aliquotasDeCusto();
        produto({30, QStringLiteral("MARTELO"),
                 {{QStringLiteral("vlPreco"), 10.0},
                  {QStringLiteral("vlAtacado"), 9.0},
                  {QStringLiteral("vlCompra"), 12.0},
                  {QStringLiteral("nrIcms"), 12.0},
                  {QStringLiteral("nrIpi"), 10.0},
                  {QStringLiteral("nrFrete"), 0.40},
                  {QStringLiteral("nrOutrosImpostos"), 10.0},
                  {QStringLiteral("dsReferencia"), QStringLiteral("MT-01")},
                  {QStringLiteral("cdClassificacaoFiscal"), 1},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("T3")}}});
        item("C1", 100, 'C', QDate(2026, 10, 1), 10.0, 18.0);
        item("C2", 100, 'C', QDate(2026, 10, 5), 10.0, 18.0);
        // Has status 'D', unlike the other purchases, and still counts: its date 10/10/2026 is the
        // one expected as the last purchase at another price.
        item("C3", 100, 'D', QDate(2026, 10, 10), 10.0, 18.0);
        // Newest purchase, at the product's current cost (12,00) and retail price (10,00). It
        // therefore counts as no change, and the history goes back to C3 with 10,00 and 18,00.
        item("C4", 100, 'C', QDate(2026, 11, 1), 12.0, 10.0);
        // Newer than the purchases and at yet another value; it would appear in the history if
        // sales were taken for purchases.
        item("V1", 500, 'V', QDate(2026, 11, 20), 9.0, 0.0);
    }

    // Writes the launch and then its one item, always product 30 with quantity 1. The launch code
    // doubles as the item code, so it must differ on each call within a test.
    void item(const char* lancamento, int pessoa, char status, const QDate& data, double unitario, double varejo)
    {
        const QString st(QChar::fromLatin1(status));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, Dt_Efefiva_E_S) VALUES (:l, :p, :s, :d)"),
            {{"l", QString::fromLatin1(lancamento)}, {"p", pessoa}, {"s", st}, {"d", data}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, vlUnitario, "
                           "vlVarejo) VALUES (:l, :p, :s, :i, 30, 1, :u, :v)"),
            {{"l", QString::fromLatin1(lancamento)}, {"p", pessoa}, {"s", st}, {"i", QString::fromLatin1(lancamento)},
             {"u", unitario}, {"v", varejo}});
    }

    // Opens the view from the menu over product 30 and runs `confere` on it while it is open
    // (the product screen minimised), then closes it with "Sair".
    void consulta(const std::function<void(TFrmProdAux*)>& confere)
    {
        // The screen is opened on the first call and reused by later ones.
        TFrmCdProduto* t = m_tela ? m_tela : (m_tela = mostrando(30));
        ASSERT_NE(t, nullptr);
        // In the main window it is the surrounding MDI subwindow that gets minimised; without one,
        // the screen itself. The cast gives both branches the same type.
        QWidget* janela = t->janelaMdi() ? static_cast<QWidget*>(t->janelaMdi()) : t;
        ASSERT_TRUE(t->CustodeMercadorias1->isVisible()) << "shown with the product on the data page";
        bool aberta = false;
        // Queued before the menu item is triggered, since trigger does not return while the modal
        // view is open. If no view appears, the ASSERT leaves the lambda and aberta stays false,
        // which fails the test below.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFrmProdAux*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            aberta = true;
            EXPECT_TRUE(janela->isMinimized());
            // A failed ASSERT inside confere returns to this point, so the view is still closed
            // and the test does not hang.
            confere(d);
            clica(d->BitBtn3);
        });
        t->CustodeMercadorias1->trigger();
        processa();
        EXPECT_TRUE(aberta);
        EXPECT_FALSE(janela->isMinimized()) << "closing the view restores the product screen";
    }

    // Null until the first consulta; tests may read it inside confere, when it is set.
    TFrmCdProduto* m_tela = nullptr;
};

// The composition comes from the price page: "ICMS Crédito" is the ICMS credit in R$ and the IPI
// of both columns is the purchase's IPI in R$ (not the IPI rate, not purchase plus IPI).
TEST_F(CustoProduto, ComposicaoComoAPaginaDePrecosMostra)
{
    consulta([this](TFrmProdAux* d) {
        TFrmCdProduto* t = m_tela;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Consulta do Custo do Produto"));
        EXPECT_EQ(d->PnlTitulo->text(), QStringLiteral("Formulário de consulta do custo do produto"));
        // 12% of the purchase price 12,00 is 1,44, and IPI of 10% is 1,20. The page is checked
        // first, so a wrong calculation there can be told from a wrong copy in the view.
        EXPECT_EQ(t->LblIcms->text(), QStringLiteral("1,44"));
        EXPECT_EQ(t->LblIpi->text(), QStringLiteral("1,20"));
        EXPECT_EQ(d->EdtICMSEnAta->text(), QStringLiteral("1,44"));
        EXPECT_EQ(d->EdtIPIAta->text(), QStringLiteral("1,20"));
        EXPECT_EQ(d->EdtIPIVar->text(), QStringLiteral("1,20"));
        // Pairs a field of the view with its expected text. Where that text is read from the
        // product screen, the check is that the view repeats it, whatever the calculation gave.
        // The real prices are literals: wholesale 9,00 in the Ata field and retail 10,00 in the
        // Var field.
        const std::pair<QLineEdit*, QString> copias[] = {
            {d->EdtcdProd, QStringLiteral("30")},
            {d->EdtnmProd, QStringLiteral("MARTELO")},
            {d->EdtRef, QStringLiteral("MT-01")},
            {d->EditnmForn, QStringLiteral("DISTRIBUIDORA SOL")},
            {d->EdtEndForn, QStringLiteral("RUA DAS FLORES, 10")},
            {d->EdtCidForn, QStringLiteral("UBERABA")},
            {d->EdtufFon, QStringLiteral("MG")},
            {d->EdtCep, QStringLiteral("38000000")},
            {d->EdtPrCAta, t->EdtValCompra->text()},
            {d->EdtFreteAta, t->EdtFrete->text()},
            {d->EdtICMSSaiAta, t->LblIcmsC02_A->text()},
            {d->EdtICMSSaiVAr, t->LblIcmsC02->text()},
            {d->EdtImpFedAta, t->LblOutrosImpostos_A->text()},
            {d->EdtImpFedVar, t->LblOutrosImpostos->text()},
            {d->EdtPrCustAta, t->LblCustoFinal_A->text()},
            {d->EdtPrCustVar, t->LblCustoFinal->text()},
            {d->EdtMarkAta, t->EdtMarkup_A->text()},
            {d->EdtMarkVar, t->EdtMarkup->text()},
            {d->EdtPvRealAta, QStringLiteral("9,00")},
            {d->EdtPvRealVar, QStringLiteral("10,00")},
            {d->EdtPvSugAta, t->LblPrecoSugerido_A->text()},
            {d->EdtPvSugVar, t->LblPrecoSugerido->text()},
            {d->EdtDesAta, QString()},
        };
        for (const auto& [campo, esperado] : copias)
            EXPECT_EQ(campo->text(), esperado) << campo->objectName().toStdString();
        EXPECT_EQ(d->LbcdForn->text(), QStringLiteral("100"));
        // The supplier's code is filled in but kept out of sight.
        EXPECT_FALSE(d->LbcdForn->isVisible());
        // Searches the whole tree of child widgets, so a field added to the view later is covered
        // as well.
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        EXPECT_FALSE(d->BtnAlterar->isEnabled());
        EXPECT_FALSE(d->BtnSalvar->isEnabled());
        EXPECT_EQ(d->BitBtn3->text(), QStringLiteral("Sai&r"));
        foto(d, QStringLiteral("custo_produto.png"));
    });
}

// The last purchase at another price and the last retail price of a purchase at another value;
// a newer price-change record gives its date and the current price.
TEST_F(CustoProduto, UltimasAlteracoesDeCompraEVenda)
{
    // The sale side compares two dates and takes the newer one with its own price: retail on 20/11
    // against wholesale on 18/11 gives 10,000, while wholesale on 25/11 against retail on 02/11
    // gives 9,000. Purchase and sale are decided separately, so one may come from the record and
    // the other from the purchases.
    struct Caso {
        const char* nome;
        QDateTime compra, varejo, atacado; // the record's dates; all invalid: no record
        const char* ultPC;
        const char* dtPC;
        const char* ultPV;
        const char* dtPV;
    } casos[] = {
        {"sem registro", {}, {}, {}, "10,000", "10/10/2026", "18,000", "10/10/2026"},
        {"registro mais antigo que as compras", QDateTime(QDate(2026, 9, 1), QTime(8, 0)),
         QDateTime(QDate(2026, 9, 2), QTime(8, 0)), QDateTime(QDate(2026, 9, 3), QTime(8, 0)), "10,000", "10/10/2026",
         "18,000", "10/10/2026"},
        {"compra e varejo mais novos", QDateTime(QDate(2026, 11, 15), QTime(9, 30)),
         QDateTime(QDate(2026, 11, 20), QTime(10, 0)), QDateTime(QDate(2026, 11, 18), QTime(10, 0)), "12,000",
         "15/11/2026", "10,000", "20/11/2026"},
        {"atacado mais novo", {}, QDateTime(QDate(2026, 11, 2), QTime(10, 0)),
         QDateTime(QDate(2026, 11, 25), QTime(10, 0)), "10,000", "10/10/2026", "9,000", "25/11/2026"},
        {"no mesmo dia da compra, mais tarde", QDateTime(QDate(2026, 10, 10), QTime(15, 0)), {}, {}, "12,000",
         "10/10/2026", "18,000", "10/10/2026"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the record of the case before must go first.
        sql(QStringLiteral("DELETE FROM AlteracaoPreco"));
        // With three invalid dates no row is inserted at all, which is a different situation from
        // a row with empty dates.
        if (c.compra.isValid() || c.varejo.isValid() || c.atacado.isValid()) {
            // An invalid date is bound as a null that still has the date-time type, so the column
            // receives NULL.
            const auto momento = [](const QDateTime& m) { return m.isValid() ? QVariant(m) : QVariant(QMetaType(QMetaType::QDateTime)); };
            sql(QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, dtAlteracaoCompra, dtAlteracaoVarejo, dtAlteracaoAtacado) "
                               "VALUES (30, :c, :v, :a)"),
                {{"c", momento(c.compra)}, {"v", momento(c.varejo)}, {"a", momento(c.atacado)}});
        }
        // In the last case the record is from 15:00 on the day of purchase C3. It counts as newer,
        // so the price becomes the current 12,000 while the date shown stays 10/10/2026.
        consulta([&](TFrmProdAux* d) {
            EXPECT_EQ(d->EdtUltAltPC->text(), QString::fromLatin1(c.ultPC));
            EXPECT_EQ(d->EdtdtAlt->text(), QString::fromLatin1(c.dtPC));
            EXPECT_EQ(d->EdtUltAltPv->text(), QString::fromLatin1(c.ultPV));
            EXPECT_EQ(d->EdtDtUltAltPV->text(), QString::fromLatin1(c.dtPV));
        });
    }
}

// Without any purchase the history shows zero at the zero date.
TEST_F(CustoProduto, SemCompraNenhuma)
{
    // Removes the items and leaves the launches, so the history has to cope with launches that
    // contain nothing.
    sql(QStringLiteral("DELETE FROM IteLcto"));
    consulta([](TFrmProdAux* d) {
        EXPECT_EQ(d->EdtUltAltPC->text(), QStringLiteral("0,000"));
        EXPECT_EQ(d->EdtdtAlt->text(), QStringLiteral("30/12/1899"));
        EXPECT_EQ(d->EdtUltAltPv->text(), QStringLiteral("0,000"));
    });
}

// The theoretical margin, empty when the product has none.
TEST_F(CustoProduto, MargemTeorica)
{
    // Both pairs are spelled with QVariant and QString so that they have one type, as a braced
    // list in a for loop requires. The first holds a typed null, for a product without a margin.
    for (const auto& [margem, mostrada] : {std::pair{QVariant(QMetaType(QMetaType::Double)), QString()},
                                           std::pair{QVariant(12.5), QStringLiteral("12,50")}}) {
        // In the second round the product screen is already open, so 12,50 can show only if the
        // view reads the margin when it opens.
        sql(QStringLiteral("UPDATE Produto SET Margteorica = :m WHERE cdProduto = 30"), {{"m", margem}});
        consulta([&](TFrmProdAux* d) { EXPECT_EQ(d->EdtMgTeorica->text(), mostrada); });
    }
}

// The competitors of the product's latest survey (a later survey without the product does not
// count): none, one or the first two; deleting a survey takes its prices with it.
TEST_F(CustoProduto, PrecosDaConcorrenciaDaUltimaPesquisa)
{
    sql(QStringLiteral("INSERT INTO Concorrente (cdConcorrente, nmConcorrente) VALUES (1, 'LOJA AZUL'), (2, 'LOJA VERDE'), "
                       "(3, 'LOJA AMARELA')"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, cdGrupo, cdSubGrupo) VALUES (31, 'SERROTE', 'S', 1, 10)"));
    // The survey dates rise with their numbers, so number 3 is the latest.
    sql(QStringLiteral("INSERT INTO PrecoConcorrente (id_PrecoConcorrente, dtCadastro) VALUES (1, :d1), (2, :d2), (3, :d3)"),
        {{"d1", QDate(2026, 9, 1)}, {"d2", QDate(2026, 10, 1)}, {"d3", QDate(2026, 11, 1)}});
    // One competitor may price several products in a survey, so its quotation row is added only if
    // it is not there yet; the price row then goes under it.
    const auto preco = [this](int pesquisa, int concorrente, int produto, double valor) {
        sql(QStringLiteral("INSERT INTO ConcorrentesCotacao (id_PrecoConcorrente, cdConcorrente) VALUES (:i, :c) "
                           "ON CONFLICT DO NOTHING"),
            {{"i", pesquisa}, {"c", concorrente}});
        sql(QStringLiteral("INSERT INTO ItePrecoConcorrente (id_PrecoConcorrente, cdConcorrente, cdProduto, vlPreco) "
                           "VALUES (:i, :c, :p, :v)"),
            {{"i", pesquisa}, {"c", concorrente}, {"p", produto}, {"v", valor}});
    };
    // The cases build on one another and must run in this order. The third adds survey 2 with two
    // prices and survey 3 with another product only, so survey 2 is used. The fourth deletes
    // survey 2, and the 11,00 of survey 1 returns.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char *nome1, *preco1, *nome2, *preco2;
    } casos[] = {
        {"nenhuma pesquisa", [] {}, "", "0,00", "", "0,00"},
        {"uma linha", [&] { preco(1, 1, 30, 11.0); }, "LOJA AZUL", "11,00", "", "0,00"},
        {"duas linhas na última", [&] {
             preco(2, 2, 30, 10.5);
             preco(2, 3, 30, 9.9);
             preco(3, 1, 31, 7.0);
         },
         "LOJA VERDE", "10,50", "LOJA AMARELA", "9,90"},
        {"última pesquisa apagada", [&] { sql(QStringLiteral("DELETE FROM PrecoConcorrente WHERE id_PrecoConcorrente = 2")); },
         "LOJA AZUL", "11,00", "", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Changes the data before the view is opened, on top of what the earlier cases left.
        c.prepara();
        consulta([&](TFrmProdAux* d) {
            EXPECT_EQ(d->EdtNmConc1->text(), QString::fromLatin1(c.nome1));
            EXPECT_EQ(d->EdtpvCon1->text(), QString::fromLatin1(c.preco1));
            // The second competitor is the cheaper one (9,90 after 10,50), so the places are not
            // given by lowest price.
            EXPECT_EQ(d->EdtNmConc2->text(), QString::fromLatin1(c.nome2));
            EXPECT_EQ(d->EdtpvCon2->text(), QString::fromLatin1(c.preco2));
        });
    }
    // The test deleted the row of PrecoConcorrente alone, so empty counts here mean that the
    // database removed the dependent rows itself.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItePrecoConcorrente WHERE id_PrecoConcorrente = 2")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ConcorrentesCotacao WHERE id_PrecoConcorrente = 2")).toInt(), 0);
}

// Ctrl+Alt+C opens the view while its menu item is shown.
TEST_F(CustoProduto, AtalhoDoMenu)
{
    TFrmCdProduto* t = mostrando(30);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CustodeMercadorias1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    bool aberta = false;
    // Does without consulta, because the view must be opened by the keys and not by triggering the
    // menu item. If nothing opens, aberta stays false.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TFrmProdAux*>(QApplication::activeModalWidget())) {
            aberta = true;
            d->reject();
        }
    });
    // Sent to the description edit, so the shortcut has to work while the user is in a text field.
    tecla(t->EdtDescricao, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    processa();
    EXPECT_TRUE(aberta);
}

} // namespace
