#include "aftersale/locais/cdLocalEntrega.h"

#include "TelasPosVenda.h"

#include "Tela.h"
#include "TesteCadastroMenu.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace zv::teste;

class LocaisEntrega : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
    }
};

// The registry opens only with tag 259 "V"; a new place takes the next code and is always active;
// a change can make it inactive; New asks "N"; each write logs option "7".
TEST_F(LocaisEntrega, NovoEAlteracaoComDireitosDoCatalogo)
{
    sql(QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (4, 'BALCAO', 'S')"));
    item(QStringLiteral("Localdeentregadosprodutos1"))->trigger();
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("Localdeentregadosprodutos1")), nullptr);
    mensagens().limpa();
    p->show();
    auto* t = abreItem<TFrmcdLocalEntrega>("Localdeentregadosprodutos1", 259, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    EXPECT_EQ(t->edtCodigo->text(), QStringLiteral("5"));
    t->chkAtivo->setChecked(false);
    t->edtDescricao->setText(QStringLiteral("ENTREGA EM DOMICILIO"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(id AS VARCHAR(5)) || dsAtivo || descricao FROM LocalEntrega ORDER BY id")),
              (QStringList{QStringLiteral("4SBALCAO"), QStringLiteral("5SENTREGA EM DOMICILIO")}));
    foto(p, QStringLiteral("local-entrega.png"));

    clica(botao(t, "BtnMdAlterar"));
    t->chkAtivo->setChecked(false);
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM LocalEntrega WHERE id = 5")).toString(), QStringLiteral("N"));
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Inclusão realizada com sucesso!|5|7|0"),
                                      QStringLiteral("Alteração de local de entrega de produtos|5|7|0")}));
    t->BtnMdImprimirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Rotina não disponível."));
}
