// The fiscal screens and reports open from their menu items. The library's screens are registered
// once per test program and stay registered (a second registration would be refused).
#include "TestePrincipal.h"
#include "fiscal/RegistroFiscal.h"

namespace {
void registraFiscal()
{
    if (!TemTela(QStringLiteral("MiPisCofins")))
        zv::fiscal::registraTelas();
}
} // namespace

TEST_F(TestePrincipal, RelatoriosFiscaisAbremPeloMenu)
{
    registraFiscal();
    permite(860, QStringLiteral("V"));
    const char* const itens[] = {"RelatriodeEstornodeCrditodeICMS1", "miCustoVendas", "RelatrioFinanceiro1"};
    for (const char* nome : itens) {
        QAction* a = item(QString::fromLatin1(nome));
        ASSERT_TRUE(a && a->isEnabled()) << nome;
        a->trigger();
        zv::teste::processa();
        EXPECT_NE(TelaAberta(QString::fromLatin1(nome)), nullptr) << nome;
    }
}

// The PIS/COFINS summary and the barcode validation open once each and give their item back on closing.
TEST_F(TestePrincipal, TelasNfeEPisCofinsAbremPeloMenu)
{
    registraFiscal();
    const std::pair<const char*, const char*> itens[] = {{"MiPisCofins", "FrmPisCofins"}, {"miInutilizacaoNfe", "FrmInutilizaNF"}};
    for (const auto& [nomeItem, tela] : itens) {
        const QString nome = QString::fromLatin1(nomeItem);
        ASSERT_TRUE(item(nome)->isEnabled()) << nomeItem;
        item(nome)->trigger();
        QWidget* aberta = TelaAberta(nome);
        ASSERT_NE(aberta, nullptr) << nomeItem;
        EXPECT_EQ(aberta->objectName(), QString::fromLatin1(tela));
        EXPECT_FALSE(item(nome)->isEnabled());
        zv::teste::foto(p, QStringLiteral("menu-") + nome + QStringLiteral(".png"));
        fecha(nome);
        EXPECT_TRUE(item(nome)->isEnabled());
    }
}
