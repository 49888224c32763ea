#include "aftersale/locais/cdLocalEntrega.h"

#include "TelasPosVenda.h"
#include "platform/db/CopiaRegistro.h"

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

// The registry opens for a user without any right, and New, Change and Delete ask none; a new place
// takes the next code and is always active; a change can make it inactive; each write logs option
// "7".
TEST_F(LocaisEntrega, NovoEAlteracaoSemDireitoProprio)
{
    sql(QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (4, 'BALCAO', 'S')"));
    p->show();
    item(QStringLiteral("Localdeentregadosprodutos1"))->trigger();
    processa();
    auto* t = qobject_cast<TFrmcdLocalEntrega*>(TelaAberta(QStringLiteral("Localdeentregadosprodutos1")));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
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

// A place saved from the copy its screen loaded: another station's change of the active flag stays
// when the user changes the description, and refuses the save when the user changes the description
// another station changed too; a place deleted meanwhile is not answered "Alteração Ok!".
TEST_F(LocaisEntrega, AlteracaoGuardaOQueOutraEstacaoFez)
{
    sql(QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (4, 'BALCAO', 'S')"));
    const auto outra = [&](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    const auto guardado = [&] { return coluna(QStringLiteral("SELECT descricao || '|' || dsAtivo FROM LocalEntrega")); };
    p->show();
    auto* t = abreItem<TFrmcdLocalEntrega>("Localdeentregadosprodutos1", 259, QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    const struct {
        const char* nome;
        const char* descricao;
        const char* outraEstacao;
        QString mensagem;
        QStringList depois;
    } casos[] = {
        {"outro campo", "BALCAO DA LOJA", "UPDATE LocalEntrega SET dsAtivo = 'N' WHERE id = 4", QStringLiteral("Alteração Ok!"),
         {QStringLiteral("BALCAO DA LOJA|N")}},
        {"o mesmo campo", "RETIRADA", "UPDATE LocalEntrega SET descricao = 'BALCAO 2' WHERE id = 4",
         zv::db::mensagemCopiaAlterada(QStringLiteral("o local de entrega 4 - BALCAO DA LOJA")), {QStringLiteral("BALCAO 2|N")}},
        {"excluído", "RETIRADA", "DELETE FROM LocalEntrega WHERE id = 4",
         zv::db::mensagemCopiaExcluida(QStringLiteral("o local de entrega 4 - BALCAO 2")), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t->AtualizaConsulta();
        abreComMouse(t, QStringLiteral("Codigo"), 4);
        clica(botao(t, "BtnMdAlterar"));
        substitui(t->edtDescricao, QString::fromUtf8(c.descricao));
        outra(c.outraEstacao);
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(guardado(), c.depois);
    }
}
