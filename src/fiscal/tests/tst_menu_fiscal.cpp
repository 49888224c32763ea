#include "fiscal/RegistroFiscal.h"

#include "TestePrincipal.h"

// The fiscal screens open from their main-menu items, once each.
class MenuFiscal : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::fiscal::registraTelas();
        permite(414, QString()); // the "Fiscais" submenu's right
        for (const char* item : {"MiPisCofins", "miInutilizacaoNfe", "ConsultaNumeracaoNF"})
            m_telas.insert(QString::fromLatin1(item));
    }
};

TEST_F(MenuFiscal, AbreAsTelasPeloMenu)
{
    const std::pair<const char*, const char*> itens[] = {{"MiPisCofins", "FrmPisCofins"}, {"miInutilizacaoNfe", "FrmInutilizaNF"}};
    for (const auto& [item, tela] : itens) {
        const QString nome = QString::fromLatin1(item);
        ASSERT_TRUE(this->item(nome)->isEnabled()) << item;
        this->item(nome)->trigger();
        QWidget* aberta = TelaAberta(nome);
        ASSERT_NE(aberta, nullptr) << item;
        EXPECT_EQ(aberta->objectName(), QString::fromLatin1(tela));
        EXPECT_FALSE(this->item(nome)->isEnabled());
        zv::teste::foto(p, QStringLiteral("menu-") + nome + QStringLiteral(".png"));
        fecha(nome);
        EXPECT_TRUE(this->item(nome)->isEnabled());
    }
}
