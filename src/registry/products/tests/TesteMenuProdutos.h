#pragma once
#include "products/RegistroProdutos.h"
#include "TestePrincipal.h"
#include "TextosLegiveis.h"
#include "frame/forms/MdCadastro.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

// The main window with the product registry's screens on its menu, used by user 7; the screens
// open from their menu items as the user opens them.
class TesteMenuProdutos : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiProdutos")))
            zv::cadprodutos::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
    }

    // The main window shown and active, so it takes the keys.
    void mostraJanela()
    {
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    // Triggers the menu item `nome` (it must be enabled) and returns the screen it opened.
    template <class Tela>
    Tela* abrePeloMenu(const QString& nome)
    {
        QAction* a = item(nome);
        EXPECT_TRUE(a && a->isEnabled()) << nome.toStdString();
        if (a)
            a->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<Tela*>(TelaAberta(nome));
        EXPECT_NE(t, nullptr) << nome.toStdString();
        return t;
    }

    // Finds the list row whose `coluna` holds `chave` and shows it on the data page.
    static void mostraNaLista(TFrmMdCadastro* t, const QString& coluna, int chave)
    {
        ASSERT_TRUE(t->LocalizaConsulta(coluna, chave)) << coluna.toStdString() << ' ' << chave;
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        zv::teste::processa();
    }
};
