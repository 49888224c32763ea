#pragma once
#include "stock/RegistroEstoque.h"
#include "NomeadosTeste.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include "platform/db/Consulta.h"

#include <QAction>
#include <QString>
#include <QVariant>

namespace zv::teste {

// The main window with the stock screens registered (once per test program; they stay registered)
// and shown, and the opening of a screen from its menu item as a person does it.
class TesteTelasEstoque : public TestePrincipal {
protected:
    // `prefixoFoto` names the pictures of the screens opened, for a person to look at.
    explicit TesteTelasEstoque(QString prefixoFoto = QStringLiteral("estoque"))
        : m_prefixoFoto(std::move(prefixoFoto))
    {
    }

    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiFabRacao")))
            zv::estoque::registraTelas();
        p->show();
        zv::teste::poeCentrosDaLoja(db(), {22});
    }

    void sql(const QString& s, zv::db::Parametros v = {}) { zv::db::executa(db(), s, v); }
    // CAFE (product 1, quantity 1, bought at 2, sold at 3) and the open inventory of 02/2024.
    void cafeNoInventario()
    {
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'N', 17, 0)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsProdutoNota, dsCodTributacao, dsAtivo, nrQtdContab, vlCompra, vlPreco, vlCustoMedio) "
                           "VALUES (1, 'CAFE', 'CAFE', '01', 'S', 1, 2, 3, 2)"));
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (1, 'N')"));
        sql(QStringLiteral("INSERT INTO Inventario (ANO, dsFlag) VALUES (22024, 'N')"));
    }
    QVariant um(const QString& s, zv::db::Parametros v = {}) { return zv::db::escalar(db(), s, v); }

    // Grants the right, triggers the menu item (one hidden by design is shown first, as an
    // installation would) and answers the screen it opened; a missing or disabled item or no
    // screen of that class fails the test and answers null.
    template <class T>
    T* abre(const char* nomeItem, int tag, const char* modo)
    {
        if (QAction* a = item(QString::fromLatin1(nomeItem)); a && !a->isVisible())
            a->setVisible(true);
        return abreDoMenu<T>(nomeItem, tag, modo, m_prefixoFoto.toLatin1().constData());
    }

private:
    QString m_prefixoFoto;
};

} // namespace zv::teste
