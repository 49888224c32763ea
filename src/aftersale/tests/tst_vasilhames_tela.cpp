#include "aftersale/vasilhames/FormControleCaixas.h"

#include "sales/gravacao/LojaGravacao.h"

#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

class VasilhamesTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        const QDate hoje = momentoPadrao().date();
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L3"), 300, 0, 3, hoje.addDays(-2));
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L5"), 300, 0, 5, hoje.addDays(-1));
    }
};

// The clerk opens loan L3 and returns "Todos" 6 of the customer's 8: both loans take their part,
// the customer owes 2 and the data page shows the loan settled.
TEST_F(VasilhamesTela, DevolucaoDeTodosPelaTela)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VB"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblTotais->text(), QStringLiteral("Totais -> 8   0   8"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_EQ(t->EdtLancamento->text(), QStringLiteral("L3"));
    EXPECT_TRUE(t->BtnDevolver->isEnabled());
    t->perguntaDevolucao = [] { return 1; };
    QStringList respostas{QStringLiteral("9"), QStringLiteral("6")};
    t->pedeQuantidade = [&respostas]() -> std::optional<QString> { return respostas.isEmpty() ? QString() : respostas.takeFirst(); };
    mensagens().responde({true});
    clica(t->BtnDevolver);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Só é possível devolver 8 vasilhame(s) para este cliente!")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(qtdDevolvida) FROM DevolucaoVasilhames")).toInt(), 6);
    EXPECT_EQ(t->EdtQtdSaldo->text(), QStringLiteral("0"));
    EXPECT_EQ(t->DbGridDevolvidos->rowCount(), 0); // the receiving user is not an employee here
    foto(p, QStringLiteral("vasilhames.png"));
}
