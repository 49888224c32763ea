#include "aftersale/carga/CarregaCaminhao.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

// Two sales of today to customers with an address.
class CargaTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrPeso) VALUES (1, 'AGUA', 2)"));
        for (int c : {300, 301}) {
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, :n, 'C')"),
                {{"c", c}, {"n", QStringLiteral("CLIENTE %1").arg(c)}});
            sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (:c)"), {{"c", c}});
            sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsCidade, dsBairro) VALUES (:c, 'ARACAJU', 'CENTRO')"), {{"c", c}});
            const QString numero = QStringLiteral("0000%1").arg(c);
            sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, vlValor) VALUES (:l, :c, 'E', :d, 10)"),
                {{"l", numero}, {"c", c}, {"d", momentoPadrao().date()}});
            sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                               "VALUES (:l, :c, 'E', '1', 1, 3)"),
                {{"l", numero}, {"c", c}});
            sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, dtVencimento) "
                               "VALUES (:l, :c, 'E', '1', 1, 10, :d)"),
                {{"l", numero}, {"c", c}, {"d", momentoPadrao().date().addDays(30)}});
        }
    }
};

// Both sales ticked and confirmed: both flagged, and with "Não impressas" they leave the list;
// answering No flags nothing.
TEST_F(CargaTela, ConfirmaACargaDasVendasMarcadas)
{
    p->show();
    auto* t = abreItem<TFormCarregaCaminhao>("MiCaminhao", 252, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    clica(t->BtnMontar);
    ASSERT_EQ(t->SGLancamentos->rowCount(), 2);
    t->alterna(0);
    t->alterna(1);
    EXPECT_EQ(t->LblPeso->text(), QStringLiteral("Peso total..................: 12,00"));
    foto(p, QStringLiteral("carga.png"));
    mensagens().responde({false});
    previa([&] { clica(t->BtnConfirmar); }, QStringLiteral("romaneio-produtos.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdImpresso = 'S'")).toInt(), 0);
    mensagens().responde({true});
    const auto folha = previa([&] { clica(t->BtnConfirmar); }, QStringLiteral("romaneio-clientes.png"));
    ASSERT_NE(folha, nullptr);
    EXPECT_TRUE(folha->textos().contains(QStringLiteral("0000300")));
    EXPECT_TRUE(folha->textos().contains(QStringLiteral("0000301")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdImpresso = 'S'")).toInt(), 2);
    EXPECT_EQ(t->SGLancamentos->rowCount(), 0);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhum lançamento foi encontrado"));
}
