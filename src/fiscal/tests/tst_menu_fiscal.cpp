// The tax and cost reports open from their menu items.
#include "TestePrincipal.h"
#include "fiscal/RegistroFiscal.h"

TEST_F(TestePrincipal, RelatoriosFiscaisAbremPeloMenu)
{
    if (!TemTela(QStringLiteral("RelatriodeEstornodeCrditodeICMS1")))
        zv::fiscal::registraTelas();
    permite(860, QStringLiteral("V"));
    permite(414, QStringLiteral("0")); // the "Fiscais" submenu
    const char* const itens[] = {"RelatriodeEstornodeCrditodeICMS1", "miCustoVendas", "RelatrioFinanceiro1"};
    for (const char* nome : itens) {
        QAction* a = item(QString::fromLatin1(nome));
        ASSERT_TRUE(a && a->isEnabled()) << nome;
        a->trigger();
        zv::teste::processa();
        EXPECT_NE(TelaAberta(QString::fromLatin1(nome)), nullptr) << nome;
    }
}
