#include "aftersale/creditos/cdDevolucao.h"

#include "TelasPosVenda.h"

#include "Tela.h"
#include "TesteCadastroMenu.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace zv::teste;

class CreditosTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (400, 'JOSE VENDEDOR', 'U', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (400, 'JOSE')"));
    }
};

// A clerk records a customer credit on the screen opened from its menu item; changing it keeps
// the number locked, so the change can only rewrite the credit that was opened.
TEST_F(CreditosTela, NovoCreditoPelaTelaEAlteracaoComNumeroTravado)
{
    p->show();
    auto* t = abreItem<TFrmCdDevolucao>("miCreditoCliente", 253, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Controle de crédito dos clientes oriundos de devolução de produtos"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    digita(t->EditcdLancto, QStringLiteral("v 77"));
    t->EditcdLancto->editingFinished();
    t->CBxNmFunc->setCurrentIndex(t->CBxNmFunc->findText(QStringLiteral("JOSE")));
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("CLIENTE UM | 300")));
    t->EdtValor->setText(QStringLiteral("80,00"));
    t->mmObs->setPlainText(QStringLiteral("TROCA"));
    foto(p, QStringLiteral("credito-cliente.png"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT dsLancamento || '/' || CAST(cdPessoa AS VARCHAR(5)) || '/' || CAST(cdComissao AS VARCHAR(5)) "
                                    "FROM Lancto WHERE dsStatus = 'Y'")),
              QStringList{QStringLiteral("V77/300/400")});

    clica(botao(t, "BtnMdAlterar"));
    EXPECT_TRUE(t->EditcdLancto->isReadOnly());
    t->EdtValor->setText(QStringLiteral("90,00"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(CAST(vlValor AS INTEGER) AS VARCHAR(5)) FROM Parcela WHERE dsStatus = 'Y'")),
              QStringList{QStringLiteral("90")});
}
