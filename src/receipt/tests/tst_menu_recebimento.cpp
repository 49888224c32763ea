// The entry reports open from their menu items.
#include "TestePrincipal.h"
#include "receipt/RegistroRecebimento.h"

TEST_F(TestePrincipal, RelatoriosDeEntradaAbremPeloMenu)
{
    if (!TemTela(QStringLiteral("MiSintetico")))
        zv::recebimento::registraTelas();
    permite(41, QStringLiteral("0"));
    permite(414, QStringLiteral("0")); // the "Fiscais" submenu
    const char* const itens[] = {"MiSintetico", "MiFinanceiro", "miICMS"};
    for (const char* nome : itens) {
        QAction* a = item(QString::fromLatin1(nome));
        ASSERT_TRUE(a && a->isEnabled()) << nome;
        a->trigger();
        zv::teste::processa();
        EXPECT_NE(TelaAberta(QString::fromLatin1(nome)), nullptr) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
    }
}
