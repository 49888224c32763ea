// The lost-sales query: the seller filter, the deletion of one row with its right, the print.
#include "PreviaRelatorio.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "reports/sales/rotatividade/FrmConsVendasPerd.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"

#include <QComboBox>
#include <QTableWidget>

using zv::teste::insere;

class VendasPerdidasTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasRotatividade();
        p->show();
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
        for (const auto& [cd, nome] : {std::pair{10, "ANA"}, std::pair{11, "BRUNO"}}) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}});
        }
        insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("AGUA")}});
        for (const auto& [vendedor, qtd] : {std::pair{10, 3.0}, std::pair{11, 2.0}, std::pair{10, 1.0}})
            insere(db(), QStringLiteral("VendasPerdidas"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("cdPessoa"), vendedor},
                                                            {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("data"), QDate(2024, 3, 31)}});
    }
    TFrmVendasPerd* abre(const QString& modos)
    {
        permite(516, modos);
        item(QStringLiteral("MiVendasPerd"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmVendasPerd*>(TelaAberta(QStringLiteral("MiVendasPerd")));
    }
    static QStringList quantidades(TFrmVendasPerd* t)
    {
        QStringList r;
        for (int i = 0; i < t->DBGrid2->rowCount(); ++i)
            r << t->DBGrid2->item(i, 4)->text();
        return r;
    }
    int restantes() { return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas")).toInt(); }
};

// Deleting needs the delete right; exactly the current row goes; a row already gone is a failure.
TEST_F(VendasPerdidasTela, ExclusaoComDireitoDeUmaLinha)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "2,00", "1,00"}));
    t->DBGrid2->setCurrentCell(1, 0);
    t->BtnMdExcluirClick();
    EXPECT_EQ(restantes(), 3) << "deleted with the view right only";
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));

    permite(516, QStringLiteral("E"));
    t->DBGrid2->setCurrentCell(1, 0);
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Item excluido com sucesso!"));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));

    zv::db::executa(db(), QStringLiteral("DELETE FROM VendasPerdidas WHERE nrQtd = 1"));
    t->DBGrid2->setCurrentCell(1, 0);
    t->BtnMdExcluirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir este Produto!"));
    EXPECT_EQ(restantes(), 1);
}

// A chosen seller narrows the list and names the print; clearing the box lists every seller.
TEST_F(VendasPerdidasTela, VendedorFiltraEImprime)
{
    auto* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->CbxVendedor->setCurrentIndex(t->CbxVendedor->findText(QStringLiteral("ANA")));
    EXPECT_EQ(quantidades(t), (QStringList{"3,00", "1,00"}));
    const auto m = zv::teste::previa([&] { t->BtnMdImprimirClick(); }, QStringLiteral("vendas_perdidas_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFuncionario")), QStringList{QStringLiteral("Funcionário: ANA")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")).size(), 2);
    zv::teste::foto(t, QStringLiteral("vendas_perdidas.png"));
    t->CbxVendedor->setEditText(QString());
    EXPECT_EQ(quantidades(t).size(), 3);
}
