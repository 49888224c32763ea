/*
 * Drives the unit registry screen through its own widgets and checks what reaches the Unidade
 * table, which message is shown and where the focus lands. Each test starts from the rows the
 * fixture inserts, opens the screen and repeats the user's sequence: pick a row, press a button,
 * fill the fields, save. The table is then compared as one string, so a stray change in another
 * row fails the test too. Later steps within a test build on the rows earlier steps saved, so
 * their order matters.
 */
#include "TesteTabelas.h"
#include "platform/db/CopiaRegistro.h"
#include "people/parametros/CdUnidade.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace zv::teste;

namespace {

class Unidades : public TesteTabelas {
protected:
    // The rows go in before a test opens the screen, so its list already holds them. Product 10
    // uses UN, which leaves KG and CX as the units free to be renamed or deleted.
    void SetUp() override
    {
        TesteTabelas::SetUp();
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES "
                           "('UN', 'UNIDADE', 0, 67), ('KG', 'QUILOGRAMA', 0, 25), ('CX', 'CAIXA', 1, 67)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (10, 'Parafuso', 'UN')"));
    }
    TFrmCdUnidade* abreUnidades() { return abre<TFrmCdUnidade>("MiUnidade", 257); }
    // Turns the whole table into one string ordered by abbreviation, for example "CX CAIXA 1 67;
    // KG QUILOGRAMA 0 25; UN UNIDADE 0 67". An empty table gives an empty string.
    QString unidades()
    {
        QStringList r;
        zv::db::Consulta c(db(), QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, fracionado, numero FROM Unidade ORDER BY dsUnidade"));
        c.executa();
        // The four values go into a single arg call, which replaces all places in one pass, so a
        // "%1" inside a value would stay as text.
        while (c.proxima())
            r << QStringLiteral("%1 %2 %3 %4").arg(c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString(), c.valor(3).toString());
        return r.join(QStringLiteral("; "));
    }
};

TEST_F(Unidades, CodigoSpedDaAbreviatura)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    // The match is on the whole text and on its case: KGS gives 67 and not KG's 25, UNID gives 66
    // although UN gives 67, and "PÇ" and "pç" give different codes.
    const struct {
        const char* unidade;
        int codigo;
    } casos[] = {{"KG", 25}, {"UN", 67}, {"UNID", 66}, {"M2", 37}, {"NM", 51}, {"A", 1}, {"99", 67}, {"°C", 5},
                 {"CM3", 10}, {"PÇ", 67}, {"pç", 65}, {"%", 64}, {"", 67}, {"KGS", 67}};
    for (const auto& c : casos)
        EXPECT_EQ(t->CodigoSPED(QString::fromUtf8(c.unidade)), c.codigo) << c.unidade;
}

TEST_F(Unidades, NovaUnidadeDigitadaEmMaiusculasComOCodigoSped)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    // The list comes ordered by abbreviation, not in the order of insertion (UN, KG, CX).
    EXPECT_EQ(listados(t->ADOQryConsulta, QStringLiteral("dsUnidade")), (QStringList{"CX", "KG", "UN"}));
    foto(t->window(), QStringLiteral("unidades-lista.png"));
    botao(t, "BtnMdNovo");
    foto(t->window(), QStringLiteral("unidades-nova.png"));
    EXPECT_EQ(QApplication::focusWidget(), t->edtUnidade);
    // Typed key by key: the "m" is raised, the bar is dropped and the superscript becomes a plain
    // 2, leaving "M2".
    digita(t->edtUnidade, QStringLiteral("m|²"));
    EXPECT_EQ(t->edtUnidade->text(), QStringLiteral("M2"));
    digita(t->edtDescricao, QStringLiteral("metro quadrado "));
    // Moving the focus away makes the description field run its exit handling before the text is
    // read; the trailing space must be gone by then.
    t->RbInteiro->setFocus();
    processa();
    EXPECT_EQ(t->edtDescricao->text(), QStringLiteral("METRO QUADRADO"));
    clica(t->RbInteiro);
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // M2 got its 37 from the abbreviation, the same code CodigoSPED returns for it. The 1 before
    // it is how RbInteiro is stored in fracionado; RbFracionado is stored as 0.
    EXPECT_EQ(unidades(), QStringLiteral("CX CAIXA 1 67; KG QUILOGRAMA 0 25; M2 METRO QUADRADO 1 37; UN UNIDADE 0 67"));
    EXPECT_TRUE(eventos().isEmpty()) << "units write no event";
}

// The checks of the save, in order, each stopping it in the editing state.
TEST_F(Unidades, SalvarRecusaDadosIncompletosOuRepetidos)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    // The order of the checks shows in the data: the third case repeats the registered KG as well,
    // yet gets the message on equal texts, so that check comes before the one for duplicates. A
    // description of two blanks counts as empty. The last member is the object name of the field
    // that must receive the focus.
    const struct {
        const char* unidade;
        const char* descricao;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"", "CAIXA", "Digite uma unidade. Ex.: UN ou KG!", "edtUnidade"},
        {"PC", "  ", "Digite uma descrição para a unidade!", "edtDescricao"},
        {"KG", "KG", "Atenção! A descrição está igual à unidade! Elas tem que ser diferentes devido às legislações do SPED Fiscal",
         "edtDescricao"},
        {"KG", "QUILO", "Atenção! Unidade Já cadastrada com esse nome!", "edtUnidade"},
        // "lt" registered by a supplier's invoice: "LT" is the same unit.
        {"LT", "LITRO", "Atenção! Unidade Já cadastrada com esse nome!", "edtUnidade"},
    };
    // Inserted before the snapshot below is taken, so the final comparison expects this row as
    // well.
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('lt', 'lt.', 0, 0)"));
    const QString antes = unidades();
    for (const auto& c : casos) {
        botao(t, "BtnMdNovo");
        // setText sends no key events, so the values reach the save without passing through the
        // typing filters.
        t->edtUnidade->setText(QString::fromUtf8(c.unidade));
        t->edtDescricao->setText(QString::fromUtf8(c.descricao));
        botao(t, "BtnMdSalvar");
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.mensagem;
        EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << c.mensagem;
        // A refused save stays in editing; cancelling leaves that state so that the next case can
        // press New again.
        botao(t, "BtnMdCancelar");
    }
    EXPECT_EQ(unidades(), antes);
}

// A unit that products use keeps its abbreviation (its products would point at nothing); its
// description and rule may change, and an unused unit may be renamed.
TEST_F(Unidades, SiglaEmUsoNaoMuda)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    // The buttons act on the current row, so a failed search has to end the test here instead of
    // changing some other unit.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("UN")));
    botao(t, "BtnMdAlterar");
    t->edtUnidade->setText(QStringLiteral("UND"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Não é possível alterar a sigla desta unidade pois ela está vinculada a um ou mais produtos!"));
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still editing";
    EXPECT_EQ(um(QStringLiteral("SELECT dsUnidade FROM Produto WHERE cdProduto = 10")).toString(), QStringLiteral("UN"));

    // The refused save left the screen editing, so the fields are corrected without pressing
    // BtnMdAlterar again. With the abbreviation back to UN, the new description and rule are
    // accepted although product 10 uses the unit.
    t->edtUnidade->setText(QStringLiteral("UN"));
    t->edtDescricao->setText(QStringLiteral("UNIDADES"));
    clica(t->RbInteiro);
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));

    // No product uses CX, so its abbreviation may change. Its rule goes from 1 to 0 in the same
    // save, while the code stays 67.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("CX")));
    botao(t, "BtnMdAlterar");
    t->edtUnidade->setText(QStringLiteral("CXA"));
    clica(t->RbFracionado);
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(unidades(), QStringLiteral("CXA CAIXA 0 67; KG QUILOGRAMA 0 25; UN UNIDADES 1 67"));

    // Renaming onto another unit's abbreviation is refused by the key.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("CXA")));
    botao(t, "BtnMdAlterar");
    t->edtUnidade->setText(QStringLiteral("KG"));
    botao(t, "BtnMdSalvar");
    // On a change, a repeated abbreviation gets this general failure text, not the "Já cadastrada"
    // message that a new unit gets.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possivel Alterar! Tente novamente"));
    EXPECT_EQ(unidades(), QStringLiteral("CXA CAIXA 0 67; KG QUILOGRAMA 0 25; UN UNIDADES 1 67"));
    // And onto one registered in another case.
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('lt', 'lt.', 0, 0)"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("CXA")));
    botao(t, "BtnMdAlterar");
    t->edtUnidade->setText(QStringLiteral("LT"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não foi possivel Alterar! Tente novamente"));
    // The row still answers to CXA, so the refused rename wrote nothing.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'CXA'")).toInt(), 1);
}

TEST_F(Unidades, ExclusaoSemPerguntaSoDeUnidadeSemProduto)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("UN")));
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("KG")));
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Unidade excluída com sucesso!"));
    // Goes through the messages of both attempts, the refused delete of UN and the accepted one of
    // KG.
    for (const auto& r : mensagens().registros())
        EXPECT_NE(r.tipo, zv::Mensagens::Tipo::Pergunta) << "no question";
    EXPECT_EQ(unidades(), QStringLiteral("CX CAIXA 1 67; UN UNIDADE 0 67"));
    // With KG gone, the screen moves to CX, first in abbreviation order, instead of keeping the
    // deleted unit's data in the fields.
    EXPECT_EQ(t->edtUnidade->text(), QStringLiteral("CX")) << "the first row shown";
}

// A product holding the unit in another case uses it: the unit can be neither deleted nor renamed.
TEST_F(Unidades, UnidadeEmUsoEmOutraCaixaNaoEExcluidaNemRenomeada)
{
    // "Kg" differs from the registered KG only in case, and this product is the only one that ties
    // KG to anything.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade) VALUES (11, 'Farinha', 'Kg')"));
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("KG")));
    botao(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("KG")));
    botao(t, "BtnMdAlterar");
    t->edtUnidade->setText(QStringLiteral("KGS"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Não é possível alterar a sigla desta unidade pois ela está vinculada a um ou mais produtos!"));
    EXPECT_EQ(unidades(), QStringLiteral("CX CAIXA 1 67; KG QUILOGRAMA 0 25; UN UNIDADE 0 67"));
}

} // namespace

// Another station changed the unit's rule while this one changes its description: both stay; both
// changing the description refuses this one's save, naming the unit; one deleted meanwhile too.
TEST_F(Unidades, AlteracaoGuardaOQueOutraEstacaoFez)
{
    TFrmCdUnidade* t = abreUnidades();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("KG")));
    botao(t, "BtnMdAlterar");
    t->edtDescricao->selectAll();
    digita(t->edtDescricao, QStringLiteral("QUILO"));
    // Written from the other station after editing began here, so this screen still holds the old
    // rule, 0.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Unidade SET fracionado = 1 WHERE dsUnidade = 'KG'"));
    botao(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // KG carries both changes: QUILO from this screen and the 1 from the other station. A save
    // that wrote back every field would have returned the rule to 0.
    EXPECT_EQ(unidades(), QStringLiteral("CX CAIXA 1 67; KG QUILO 1 25; UN UNIDADE 0 67"));

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("CX")));
    botao(t, "BtnMdAlterar");
    t->edtDescricao->selectAll();
    digita(t->edtDescricao, QStringLiteral("CAIXAS"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Unidade SET dsDescricaoUnidade = 'CAIXA 12' WHERE dsUnidade = 'CX'"));
    // textos() is compared as a complete list, so the messages of the earlier steps have to be
    // cleared first.
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    // The message names the unit as it was when editing began, CAIXA, neither the CAIXAS typed
    // here nor the other station's CAIXA 12.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a unidade CX - CAIXA"))});

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("KG")));
    botao(t, "BtnMdAlterar");
    t->edtDescricao->selectAll();
    digita(t->edtDescricao, QStringLiteral("QUILOS"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'KG'"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar");
    // QUILO is the description the first step saved, so the name again comes from the start of
    // this edit.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("a unidade KG - QUILO"))});
    // The refused save left the other station's CAIXA 12 in place, and saving the deleted KG did
    // not create it again.
    EXPECT_EQ(unidades(), QStringLiteral("CX CAIXA 12 1 67; UN UNIDADE 0 67"));

    // A unit another station deleted since the list was read: its delete says so.
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsUnidade"), QStringLiteral("CX")));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'CX'"));
    mensagens().limpa();
    mensagens().responde({true});
    botao(t, "BtnMdExcluir");
    // The row no longer exists in the table, so the CAIXA 12 in the message comes from what the
    // screen had loaded.
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a unidade CX - CAIXA 12")));
    EXPECT_EQ(unidades(), QStringLiteral("UN UNIDADE 0 67"));
}
