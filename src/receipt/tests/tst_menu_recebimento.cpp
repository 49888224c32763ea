// The entry reports open from their menu items.
#include "TestePrincipal.h"
#include "receipt/RegistroRecebimento.h"

#include <QPushButton>
#include <QTableWidget>

// The three names share one pass: each item must start enabled, is triggered, must then have an
// open screen and must be disabled while that screen stays open. The screens are not closed
// between passes, so each later item is tried with the earlier reports still open.
TEST_F(TestePrincipal, RelatoriosDeEntradaAbremPeloMenu)
{
    // One name is probed on behalf of all three reports, so registration runs only if MiSintetico
    // has no screen yet.
    if (!TemTela(QStringLiteral("MiSintetico")))
        zv::recebimento::registraTelas();
    permite(41, QStringLiteral("0"));
    const char* const itens[] = {"MiSintetico", "MiFinanceiro", "miICMS"};
    for (const char* nome : itens) {
        QAction* a = item(QString::fromLatin1(nome));
        // The null test comes first, so a name with no menu item fails here instead of being
        // dereferenced; a failure ends the whole test, and the remaining names are not tried.
        ASSERT_TRUE(a && a->isEnabled()) << nome;
        a->trigger();
        zv::teste::processa();
        EXPECT_NE(TelaAberta(QString::fromLatin1(nome)), nullptr) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
    }
}

// The goods-receipt screen opens from "&Entrada de Produtos..." (tag 21, mode "V"), once at a time.
TEST_F(TestePrincipal, EntradaDeProdutosAbrePeloMenu)
{
    if (!TemTela(QStringLiteral("MiEntradas")))
        zv::recebimento::registraTelas();
    permite(21, QStringLiteral("V"));
    QAction* a = item(QStringLiteral("MiEntradas"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    zv::teste::processa();
    // The screen is looked up by its menu item's name, while its own objectName is a different
    // one, FrmEntradas.
    QWidget* t = TelaAberta(QStringLiteral("MiEntradas"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->objectName(), QStringLiteral("FrmEntradas"));
    EXPECT_FALSE(a->isEnabled());
}

// "Conferência da Entrada dos Produtos..." (tag 20, mode "V") opens the physical check, which lists
// the items of the goods receipts with the typed number and leaves out sales and cancelled items.
TEST_F(TestePrincipal, ConferenciaDaEntradaAbrePeloMenuEListaOsItensDaNota)
{
    // The probe is MiEntradas although this test opens MiConferencia, so it relies on
    // registraTelas() registering both.
    if (!TemTela(QStringLiteral("MiEntradas")))
        zv::recebimento::registraTelas();
    using zv::teste::insere;
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 7}, {QStringLiteral("nmPessoa"), QStringLiteral("DISTRIBUIDORA X")}});
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("CANETA AZUL")}});
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 2}, {QStringLiteral("nmProduto"), QStringLiteral("LAPIS")}});
    // Number 5500 and person 7 are fixed, so the two receipts differ only in status.
    const auto lancto = [&](const char* status) {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QStringLiteral("5500")}, {QStringLiteral("cdPessoa"), 7},
                                                {QStringLiteral("dsStatus"), QString::fromLatin1(status)}});
    };
    // This lambda hides the fixture's item(), which is why the menu lookup below needs
    // this->item(). An item that is not cancelled gets a null dsCancelado, not an empty text.
    const auto item = [&](const char* status, const char* seq, int produto, double qtd, bool cancelado) {
        insere(db(), QStringLiteral("IteLcto"),
               {{QStringLiteral("dsLancamento"), QStringLiteral("5500")}, {QStringLiteral("cdPessoa"), 7},
                {QStringLiteral("dsStatus"), QString::fromLatin1(status)}, {QStringLiteral("cdIteLcto"), QString::fromLatin1(seq)},
                {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), qtd},
                {QStringLiteral("dsCancelado"), cancelado ? QVariant(QStringLiteral("S")) : QVariant()}});
    };
    lancto("C");
    item("C", "1", 1, 12, false);
    item("C", "2", 2, 3, true); // cancelled
    lancto("F");                // a sale with the same number
    // Of the three items under 5500, only C/1 should be listed: C/2 is cancelled and F/1 belongs
    // to the sale. Both of those use product 2, so LAPIS in the grid would reveal a leak.
    item("F", "1", 2, 1, false);

    permite(20, QStringLiteral("V"));
    p->show();
    zv::teste::processa();
    // The item is hidden by design; it opens its screen when chosen (as the menu search does).
    QAction* a = this->item(QStringLiteral("MiConferencia"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    zv::teste::processa();
    QWidget* t = TelaAberta(QStringLiteral("MiConferencia"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->objectName(), QStringLiteral("FrmConferencia"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Conferência Física de Entrada de Mercadorias"));
    // The open state is read from the Aberta property here, not from isEnabled() as in the tests
    // above.
    EXPECT_TRUE(a->property(ItemMenu::Aberta).toBool());
    zv::teste::acha<QLineEdit>(t, QStringLiteral("EdtLancto"))->setText(QStringLiteral("5500"));
    zv::teste::acha<QPushButton>(t, QStringLiteral("BtnConsultar"))->click();
    auto* grade = zv::teste::acha<QTableWidget>(t, QStringLiteral("SgItens"));
    // This must stop the test on a wrong count, because QTableWidget::item() returns null for a
    // missing cell and the next lines dereference it.
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("DISTRIBUIDORA X"));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("CANETA AZUL"));
    // The quantity stored as 12 is shown with two decimals and a decimal comma.
    EXPECT_EQ(grade->item(0, 3)->text(), QStringLiteral("12,00"));
    zv::teste::foto(p, QStringLiteral("menu-MiConferencia.png"));
    fecha(QStringLiteral("MiConferencia"));
    // Closing the screen must clear the flag on the same action that opened it.
    EXPECT_FALSE(a->property(ItemMenu::Aberta).toBool());
}
