#include "TesteCdProduto.h"
#include "platform/db/CopiaRegistro.h"
#include "dialogs/busca/FrmBuscaIngrediente.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "products/tela/IngredientesProduto.h"
#include "products/tela/ListaCadastroProdutos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <functional>

using namespace zv::teste;
using zv::cadprodutos::ItemIngrediente;

namespace {

// The ingredients page of products 12 (TOMATE, MUSSARELA) and 13 (CATUPIRY), with the
// order-taking app in use (the page shows only then). Groups: 1 MOLHOS (TOMATE, PIMENTAO,
// MANJERICAO), 2 QUEIJOS (MUSSARELA, CATUPIRY), 3 MASSAS (none).
class Ingredientes : public TesteCdProduto {
protected:
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        sql(QStringLiteral("UPDATE Configuracao SET UsaVornDelivery = 1"));
        produto({12, QStringLiteral("PIZZA MARGUERITA")});
        produto({13, QStringLiteral("PIZZA CATUPIRY")});
        sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome, qtdMaxItemSelecionado) VALUES "
                           "(2, 'QUEIJOS', 1), (1, 'MOLHOS', 2), (3, 'MASSAS', 1)"));
        for (const auto& [nome, grupo] : {std::pair{"TOMATE", 1}, {"PIMENTAO", 1}, {"MUSSARELA", 2}, {"CATUPIRY", 2},
                                          {"MANJERICAO", 1}})
            sql(QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES (:n, :g)"),
                {{"n", QString::fromLatin1(nome)}, {"g", grupo}});
        liga(12, {"TOMATE", "MUSSARELA"});
        liga(13, {"CATUPIRY"});
    }

    int cd(const char* ingrediente)
    {
        return um(QStringLiteral("SELECT cdIngrediente FROM Ingrediente WHERE dsIngrediente = :n"),
                  {{"n", QString::fromLatin1(ingrediente)}})
            .toInt();
    }
    QString codigo(const char* ingrediente) { return QString::number(cd(ingrediente)); }
    void liga(int produto, std::initializer_list<const char*> nomes)
    {
        for (const char* n : nomes)
            sql(QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) VALUES (:i, :p)"),
                {{"i", cd(n)}, {"p", produto}});
    }
    // The product's stored ingredients by name.
    QStringList gravados(int produto)
    {
        return colunaDe(QStringLiteral("SELECT I.dsIngrediente FROM IngredienteProduto L INNER JOIN Ingrediente I "
                                       "ON I.cdIngrediente = L.cdIngrediente WHERE L.cdProduto = :p ORDER BY I.dsIngrediente"),
                        {{"p", produto}});
    }

    // The screen on the product's ingredients page.
    TFrmCdProduto* abre(int produto = 12, const QString& modos = QStringLiteral("VNAEI"))
    {
        TFrmCdProduto* t = abreProdutos(modos);
        if (!t)
            return nullptr;
        listaPorCodigo(t, QStringLiteral("1"));
        mostra(t, produto);
        t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Ingredientes);
        processa();
        return t;
    }
    // Loads another product of the list into the pages, as choosing its row does.
    void carrega(TFrmCdProduto* t, int produto)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), produto));
        t->CarregarCampos();
        processa();
    }

    // The list's rows in use as "code name" ("-" for an empty name), and the row count.
    static QStringList linhas(TFrmCdProduto* t)
    {
        QStringList r;
        for (int l = 1; l < LinhasGrid(t->SgIngredienteProduto); ++l) {
            const QString c = CelulaGrid(t->SgIngredienteProduto, 0, l);
            if (!c.isEmpty()) {
                const QString n = CelulaGrid(t->SgIngredienteProduto, 1, l);
                r << c + QLatin1Char(' ') + (n.isEmpty() ? QStringLiteral("-") : n);
            }
        }
        return r;
    }
    QString item(const char* nome) { return codigo(nome) + QLatin1Char(' ') + QString::fromLatin1(nome); }

    static void visao(TFrmCdProduto* t, int indice)
    {
        t->rgSelecaoIngredientes->setItemIndex(indice);
        Q_EMIT t->rgSelecaoIngredientes->clicado(indice);
        processa();
    }
    static void adiciona(TFrmCdProduto* t, const QString& codigo)
    {
        t->EdtCdIngrediente->setFocus();
        if (!codigo.isEmpty())
            digita(t->EdtCdIngrediente, codigo);
        tecla(t->EdtCdIngrediente, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        processa();
    }
};

// The page's controls; loading lists the product's ingredients by name; switching the view turns
// the ingredients into their groups and the groups into all their ingredients.
TEST_F(Ingredientes, PaginaEAsDuasVisoes)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtCodigoProduto->text(), QStringLiteral("12"));
    EXPECT_EQ(t->EdtDescricaoProduto->text(), QStringLiteral("PIZZA MARGUERITA"));
    EXPECT_EQ(t->rgSelecaoIngredientes->title(), QStringLiteral("Seleção"));
    EXPECT_EQ(t->rgSelecaoIngredientes->itens(), (QStringList{QStringLiteral("Por Grupo"), QStringLiteral("Por Ingrediente")}));
    EXPECT_EQ(t->rgSelecaoIngredientes->ItemIndex(), 1);
    EXPECT_EQ(t->BtnSalvarIngredientes->text(), QStringLiteral("Sal&var Ingredientes"));
    QStringList grupos;
    for (int i = 0; i < t->cbxGrupoIngrediente->count(); ++i)
        grupos << t->cbxGrupoIngrediente->itemText(i);
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("MOLHOS | 1"), QStringLiteral("QUEIJOS | 2"), QStringLiteral("MASSAS | 3")}));
    EXPECT_EQ(linhas(t), (QStringList{item("MUSSARELA"), item("TOMATE")}));
    EXPECT_EQ(t->Label130->text(), QStringLiteral("Código *"));
    EXPECT_TRUE(t->EdtCdIngrediente->isVisible());
    EXPECT_TRUE(t->CbxIngrediente->isVisible());
    EXPECT_FALSE(t->cbxGrupoIngrediente->isVisible());
    EXPECT_FALSE(t->btnAddGrupoIngrediente->isVisible());
    foto(t->window(), QStringLiteral("ingredientes-por-ingrediente.png"));

    visao(t, 0);
    EXPECT_EQ(t->Label130->text(), QStringLiteral("Grupo de Ingredientes"));
    EXPECT_TRUE(t->cbxGrupoIngrediente->isVisible());
    EXPECT_TRUE(t->btnAddGrupoIngrediente->isVisible());
    EXPECT_FALSE(t->Label131->isVisible());
    EXPECT_FALSE(t->CbxIngrediente->isVisible());
    QStringList porGrupo = linhas(t);
    porGrupo.sort();
    EXPECT_EQ(porGrupo, (QStringList{QStringLiteral("1 MOLHOS"), QStringLiteral("2 QUEIJOS")}));
    EXPECT_EQ(LinhasGrid(t->SgIngredienteProduto), 3) << "one row per result, no empty row after them";
    t->cbxGrupoIngrediente->setCurrentIndex(2);
    foto(t->window(), QStringLiteral("ingredientes-por-grupo.png"));

    // Back: every ingredient of the two groups, not the two the list started from.
    visao(t, 1);
    QStringList todos = linhas(t);
    todos.sort();
    QStringList esperado{item("CATUPIRY"), item("MANJERICAO"), item("MUSSARELA"), item("PIMENTAO"), item("TOMATE")};
    esperado.sort();
    EXPECT_EQ(todos, esperado);

    // An empty list switched stays empty: two rows, the title and one empty row.
    LimpaGrid(t->SgIngredienteProduto);
    visao(t, 0);
    EXPECT_TRUE(linhas(t).isEmpty());
    EXPECT_EQ(LinhasGrid(t->SgIngredienteProduto), 2);
}

// The conversions bind the list's codes; an empty list asks nothing of the database.
TEST_F(Ingredientes, ConversoesComListaLigada)
{
    using namespace zv::cadprodutos;
    EXPECT_TRUE(GruposDosIngredientes({}).isEmpty());
    EXPECT_TRUE(IngredientesDosGrupos({}).isEmpty());
    // Each group once, however many of its ingredients are listed.
    QList<ItemIngrediente> g = GruposDosIngredientes({cd("TOMATE"), cd("PIMENTAO"), cd("MUSSARELA"), 999});
    std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
    EXPECT_EQ(g, (QList<ItemIngrediente>{{1, QStringLiteral("MOLHOS")}, {2, QStringLiteral("QUEIJOS")}}));
    QList<ItemIngrediente> i = IngredientesDosGrupos({2, 3});
    std::sort(i.begin(), i.end(), [](const auto& a, const auto& b) { return a.nome < b.nome; });
    EXPECT_EQ(i, (QList<ItemIngrediente>{{cd("CATUPIRY"), QStringLiteral("CATUPIRY")}, {cd("MUSSARELA"), QStringLiteral("MUSSARELA")}}));
}

// Adding by code, by the search and by group, refusing repeats; removing a row after asking.
TEST_F(Ingredientes, AdicionaERemoveLinhas)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    auto& m = mensagens();

    adiciona(t, QString());
    EXPECT_EQ(m.ultimo(), QStringLiteral("Pressione * para buscar um ingrediente!"));
    EXPECT_EQ(m.registros().back().titulo, QStringLiteral("Atenção"));

    adiciona(t, codigo("TOMATE"));
    EXPECT_EQ(m.ultimo(), QStringLiteral("Já existe esse ingrediente para este produto!"));
    EXPECT_TRUE(t->EdtCdIngrediente->text().isEmpty());

    // A typed code is not looked up: its name stays empty.
    adiciona(t, codigo("PIMENTAO"));
    EXPECT_EQ(linhas(t), (QStringList{item("MUSSARELA"), item("TOMATE"), codigo("PIMENTAO") + QStringLiteral(" -")}));

    // "*" opens the search; the pick fills code and name, Enter adds them.
    QTimer::singleShot(0, [&] {
        auto* busca = qobject_cast<TFormBuscaIngrediente*>(QApplication::activeModalWidget());
        ASSERT_NE(busca, nullptr);
        digita(busca->EdtConsulta, QStringLiteral("manj"));
        busca->EscolheAtual();
    });
    t->EdtCdIngrediente->setFocus();
    tecla(t->EdtCdIngrediente, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    processa();
    EXPECT_EQ(t->EdtCdIngrediente->text(), codigo("MANJERICAO"));
    EXPECT_EQ(t->CbxIngrediente->text(), QStringLiteral("MANJERICAO"));
    adiciona(t, QString());
    EXPECT_EQ(linhas(t).last(), item("MANJERICAO"));

    // Removing: No keeps the row, Yes moves the rows below up.
    t->SgIngredienteProduto->setCurrentCell(1, 0);
    m.responde({false});
    t->pgIngredientes->SgIngredienteProdutoDblClick();
    EXPECT_EQ(linhas(t).size(), 4);
    const int antes = LinhasGrid(t->SgIngredienteProduto);
    m.responde({true});
    t->pgIngredientes->SgIngredienteProdutoDblClick();
    EXPECT_EQ(m.ultimo(), QStringLiteral("Deseja excluir esta linha?"));
    EXPECT_EQ(linhas(t), (QStringList{item("MUSSARELA"), codigo("PIMENTAO") + QStringLiteral(" -"), item("MANJERICAO")}));
    EXPECT_EQ(LinhasGrid(t->SgIngredienteProduto), antes) << "the row count stays";

    // Groups: added once; no group chosen is refused as a repeat.
    visao(t, 0);
    t->cbxGrupoIngrediente->setCurrentIndex(-1);
    clica(t->btnAddGrupoIngrediente);
    EXPECT_EQ(m.ultimo(), QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
    t->cbxGrupoIngrediente->setCurrentIndex(2);
    clica(t->btnAddGrupoIngrediente);
    EXPECT_EQ(linhas(t).last(), QStringLiteral("3 MASSAS"));
    m.limpa();
    clica(t->btnAddGrupoIngrediente);
    EXPECT_EQ(m.ultimo(), QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
}

// A code typed over the one the search picked drops the picked name: a row never pairs a code
// with another ingredient's name (a typed code is not looked up, so its name stays empty).
TEST_F(Ingredientes, CodigoDigitadoSobreAEscolhaPerdeONome)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    QTimer::singleShot(0, [&] {
        auto* busca = qobject_cast<TFormBuscaIngrediente*>(QApplication::activeModalWidget());
        ASSERT_NE(busca, nullptr);
        digita(busca->EdtConsulta, QStringLiteral("manj"));
        busca->EscolheAtual();
    });
    t->EdtCdIngrediente->setFocus();
    tecla(t->EdtCdIngrediente, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    processa();
    ASSERT_EQ(t->CbxIngrediente->text(), QStringLiteral("MANJERICAO"));
    t->EdtCdIngrediente->selectAll();
    adiciona(t, codigo("PIMENTAO"));
    EXPECT_EQ(linhas(t), (QStringList{item("MUSSARELA"), item("TOMATE"), codigo("PIMENTAO") + QStringLiteral(" -")}));
}

// Storing replaces the links: ingredient rows as they are, group rows as all their ingredients.
TEST_F(Ingredientes, GravaNasDuasVisoes)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    adiciona(t, codigo("PIMENTAO"));
    clica(t->BtnSalvarIngredientes);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Ingredientes salvos com sucesso!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Informação"));
    EXPECT_EQ(gravados(12), (QStringList{"MUSSARELA", "PIMENTAO", "TOMATE"}));

    // One group of three ingredients stores three links.
    visao(t, 0);
    LimpaGrid(t->SgIngredienteProduto);
    t->cbxGrupoIngrediente->setCurrentIndex(0);
    clica(t->btnAddGrupoIngrediente);
    clica(t->BtnSalvarIngredientes);
    EXPECT_EQ(gravados(12), (QStringList{"MANJERICAO", "PIMENTAO", "TOMATE"}));
    EXPECT_EQ(gravados(13), QStringList{"CATUPIRY"}) << "another product's links stay";
}

// A group whose name holds "|" keeps its code (what follows the last "|"): its row shows the
// whole name and its ingredients are linked.
TEST_F(Ingredientes, GrupoComBarraNoNomeLigaSeusIngredientes)
{
    sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome, qtdMaxItemSelecionado) VALUES (4, 'MOLHOS | CALDAS', 1)"));
    sql(QStringLiteral("INSERT INTO Ingrediente (dsIngrediente, cdCodigo) VALUES ('CALDA DOCE', 4)"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    visao(t, 0);
    LimpaGrid(t->SgIngredienteProduto);
    const int i = t->cbxGrupoIngrediente->findText(QStringLiteral("CALDAS"), Qt::MatchContains);
    ASSERT_GE(i, 0);
    t->cbxGrupoIngrediente->setCurrentIndex(i);
    clica(t->btnAddGrupoIngrediente);
    EXPECT_EQ(linhas(t), QStringList{QStringLiteral("4 MOLHOS | CALDAS")});
    clica(t->BtnSalvarIngredientes);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Ingredientes salvos com sucesso!"));
    EXPECT_EQ(gravados(12), QStringList{QStringLiteral("CALDA DOCE")});
}

// Storing is all or nothing: a code the registry lacks fails the storing and the product keeps
// the links it had.
TEST_F(Ingredientes, GravacaoInteiraOuNada)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    adiciona(t, codigo("PIMENTAO"));
    adiciona(t, QStringLiteral("9999"));
    clica(t->BtnSalvarIngredientes);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro ao salvar ingrediente do produto. Motivo: ")))
        << mensagens().ultimo().toStdString();
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(gravados(12), (QStringList{"MUSSARELA", "TOMATE"}));
}

// Storing changes the product: without its change right nothing is stored.
TEST_F(Ingredientes, GravarPedeDireitoDeAlterarProduto)
{
    TFrmCdProduto* t = abre(12, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    adiciona(t, codigo("PIMENTAO"));
    mensagens().limpa();
    clica(t->BtnSalvarIngredientes);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(gravados(12), (QStringList{"MUSSARELA", "TOMATE"}));
}

// Loading a product brings the view back to "Por Ingrediente": its rows are ingredients, and
// storing them links those ingredients (never reads them as group codes).
TEST_F(Ingredientes, CargaVoltaParaPorIngrediente)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    visao(t, 0);
    ASSERT_EQ(t->rgSelecaoIngredientes->ItemIndex(), 0);
    carrega(t, 13);
    EXPECT_EQ(t->rgSelecaoIngredientes->ItemIndex(), 1);
    EXPECT_EQ(t->Label130->text(), QStringLiteral("Código *"));
    EXPECT_FALSE(t->cbxGrupoIngrediente->isVisible());
    EXPECT_EQ(linhas(t), QStringList{item("CATUPIRY")});
    clica(t->BtnSalvarIngredientes);
    EXPECT_EQ(gravados(13), QStringList{"CATUPIRY"});
}

// Another station changed the product's ingredients after the page loaded them: the save adds and
// removes only what the user did and keeps the other station's links; a product deleted meanwhile
// refuses the save, nothing written.
TEST_F(Ingredientes, SalvaSoOQueOUsuarioMudou)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the product's rows
    const struct Caso {
        const char* nome;
        std::function<void()> outraEstacao;
        QString mensagem;
        QStringList gravados;
    } casos[] = {
        {"outro ingrediente ligado",
         [&] {
             zv::db::executa(outraEstacao(), QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) "
                                                            "VALUES (:i, 12)"),
                             {{"i", cd("MANJERICAO")}});
         },
         QStringLiteral("Ingredientes salvos com sucesso!"), {"MANJERICAO", "MUSSARELA", "PIMENTAO", "TOMATE"}},
        {"produto excluído", [&] { zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 12")); },
         zv::db::mensagemCopiaExcluida(QStringLiteral("os ingredientes do produto 12 - PIZZA MARGUERITA")),
         {"MUSSARELA", "TOMATE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM IngredienteProduto WHERE cdProduto = 12"));
        liga(12, {"TOMATE", "MUSSARELA"});
        TFrmCdProduto* t = abre();
        ASSERT_NE(t, nullptr);
        adiciona(t, codigo("PIMENTAO"));
        c.outraEstacao();
        mensagens().limpa();
        clica(t->BtnSalvarIngredientes);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(gravados(12), c.gravados);
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

} // namespace
