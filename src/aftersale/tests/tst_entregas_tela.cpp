#include "aftersale/entregas/Entrega.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::teste;

// Invoice 000050 of customer 300 sold 5 of product 1 today.
class EntregasTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (1, 'AGUA', 'UN')"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsModelo) VALUES ('000050', 300, 'E', :d, '55')"),
            {{"d", momentoPadrao().date()}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                           "VALUES ('000050', 300, 'E', '1', 1, 5)"));
    }
    QVariant entregue() { return um(QStringLiteral("SELECT SUM(NrQtd) FROM Item_Entrega WHERE DsLancamento = '000050'")); }
};

// A clerk delivers 2 of the 5 sold; new rows ask tag 251 "N"; "Entregar Tudo" is refused once the
// launch has rows; the delivered flag stays "N".
TEST_F(EntregasTela, EntregaDeDoisDeCincoPelaTela)
{
    p->show();
    auto* t = abreItem<TFrmEntrega>("Midepsito", 251, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GrdLancamentos->rowCount(), 1);
    t->escolheLancamento(0);
    EXPECT_EQ(t->PageControl1->currentIndex(), 1);
    t->EdtCodigo->setText(QStringLiteral("1"));
    t->EdtQtd->setText(QStringLiteral("2"));
    t->EdtQtdExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_EQ(t->StringGrid1->rowCount(), 0);

    permite(251, QStringLiteral("N"));
    t->EdtQtd->setText(QStringLiteral("6"));
    t->EdtQtdExit();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Quantidade informada maior que a quantidade a ser entregue."));
    t->EdtQtd->setText(QStringLiteral("2"));
    t->EdtQtdExit();
    ASSERT_EQ(t->StringGrid1->rowCount(), 1);
    foto(p, QStringLiteral("entrega.png"));
    // The save previews the note of its own row; another customer's launch of the number stays off.
    sql(QStringLiteral("INSERT INTO Item_Entrega (DsLancamento, CdPessoa, DsStatus, CdProduto, NrQtd, Descri_Produto, removido) "
                       "VALUES ('000050', 301, 'E', 9, 1, 'OUTRO CLIENTE', 'N')"));
    int novas = -1;
    const auto nota = previa([&] { novas = t->SalvaEntrega(true); }, QStringLiteral("romaneio.png"));
    EXPECT_EQ(novas, 1);
    ASSERT_NE(nota, nullptr);
    const QStringList textos = nota->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("AGUA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cliente: CLIENTE UM")));
    EXPECT_FALSE(textos.contains(QStringLiteral("OUTRO CLIENTE")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento salvo com sucesso."));
    EXPECT_DOUBLE_EQ(entregue().toDouble(), 3); // 2 of this customer, 1 of the other
    EXPECT_EQ(um(QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = '000050'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(t->StringGrid1->item(0, 5)->text(), QStringLiteral("Entregue"));

    t->EntregaTodos();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Somente permitido quando nenhum item do lançamento tenha sido entregue anteriormente."));
}
