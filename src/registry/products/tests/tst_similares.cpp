// Similar products: the stock list's search modes, "&Montar" with pairs in both directions, "Add"
// and the double click refusing a product already listed, saving and removing under their own
// rights (58 "A" and "E") in one transaction, the price decimals, and the product look-up opened
// with "*" handing its row back.
#include "TesteConsultas.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/Similares.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/ItemNaOrdem.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace zv::teste;
using zv::cadprodutos::TFrmCdSimilar;

namespace {

QStringList codigosDaLista(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << QString::number(codigoDoItem(l->item(i)));
    return r;
}

// Hammers 1 "MARTELO BOLA" and 2 "MARTELO UNHA", 3 "ALICATE", 4 "SERROTE" (inactive), 5 "MARRETA"
// of group 2 "JARDIM"; pairs (1, 2) and (3, 1).
class Similares : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'JARDIM')"));
        produto({1, QStringLiteral("MARTELO BOLA"), {{QStringLiteral("dsReferencia"), QStringLiteral("MB-1")},
                                                    {QStringLiteral("cdFabricante"), QStringLiteral("7890001")}}});
        produto({2, QStringLiteral("MARTELO UNHA"), {{QStringLiteral("dsReferencia"), QStringLiteral("MU-2")}}});
        produto({3, QStringLiteral("ALICATE"), {{QStringLiteral("dsReferencia"), QStringLiteral("AL")}}});
        produto({4, QStringLiteral("SERROTE"), {{QStringLiteral("dsReferencia"), QStringLiteral("AL")},
                                               {QStringLiteral("dsAtivo"), QStringLiteral("N")}}});
        produto({5, QStringLiteral("MARRETA"), {{QStringLiteral("cdGrupo"), 2}, {QStringLiteral("vlPreco"), 12.3456}}});
        par(1, 2);
        par(3, 1);
    }

    void par(int a, int b)
    {
        sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (:a, :b)"), {{"a", a}, {"b", b}});
    }
    QStringList pares()
    {
        QStringList r;
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdproduto, cdsimilar FROM ProdutoSimilar ORDER BY cdproduto, cdsimilar"));
        q.executa();
        while (q.proxima())
            r << q.valor(0).toString() + QLatin1Char('-') + q.valor(1).toString();
        return r;
    }

    TFrmCdSimilar* abre(const QString& modos = QStringLiteral("V"))
    {
        permite(58, modos);
        return abrePeloMenu<TFrmCdSimilar>(QStringLiteral("MiCdSimilar"));
    }

    // "&Montar" for product `codigo`, found by its code.
    void monta(TFrmCdSimilar* t, int codigo)
    {
        t->SelecionaModo(0);
        digita(t->EdtConsulta, QString::number(codigo));
        ASSERT_EQ(t->produtoAtual(), codigo);
        clica(t->BtnMontar);
    }
    void seleciona(QListWidget* l, int codigo)
    {
        for (int i = 0; i < l->count(); ++i)
            if (codigoDoItem(l->item(i)) == codigo) {
                l->setCurrentRow(i);
                processa();
                return;
            }
        ADD_FAILURE() << "no item " << codigo;
    }
};

// The list behind the grid: each mode and the active-only switch.
TEST_F(Similares, ConsultaEstoquePorModo)
{
    using zv::cadprodutos::ParametrosConsultaEstoque;
    struct Caso {
        const char* opcao;
        QVariant ParametrosConsultaEstoque::*campo;
        const char* texto;
        bool ativos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"0", &ParametrosConsultaEstoque::CDPRODUTO, "", true, {"1", "2", "3", "5"}},
        {"0", &ParametrosConsultaEstoque::CDPRODUTO, "4", false, {"4"}},
        {"0", &ParametrosConsultaEstoque::CDPRODUTO, "x", false, {}},
        {"1", &ParametrosConsultaEstoque::NMPRODUTO, "mar", true, {"5", "1", "2"}},
        {"1", &ParametrosConsultaEstoque::NMPRODUTO2, "elo", true, {"1", "2"}},
        {"1", &ParametrosConsultaEstoque::C_BARRAS, "789", true, {"1"}},
        // A backslash in a barcode is a plain character on both engines.
        {"1", &ParametrosConsultaEstoque::C_BARRAS, "55\\1", false, {"3"}},
        {"3", &ParametrosConsultaEstoque::DSREFERENCIA, "al", false, {"3", "4"}},
        {"3", &ParametrosConsultaEstoque::DSREFERENCIA, "al", true, {"3"}},
        {"4", &ParametrosConsultaEstoque::NMGRUPO, "jar", true, {"5"}},
        // The shelf travels in the reference's parameter.
        {"7", &ParametrosConsultaEstoque::DSREFERENCIA, "p1", false, {"2", "4", "5"}},
        {"7", &ParametrosConsultaEstoque::DSREFERENCIA, "p1", true, {"2", "5"}},
        {"7", &ParametrosConsultaEstoque::DSREFERENCIA, "o'p", false, {"3"}},
    };
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'P1' WHERE cdProduto IN (2, 4)"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'P10', cdPessoa = NULL WHERE cdProduto = 5"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'O''P' WHERE cdProduto = 3"));
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = :b WHERE cdProduto = 3"), {{"b", QStringLiteral("55\\10")}});
    sql(QStringLiteral("UPDATE Produto SET cdFabricante = '5510' WHERE cdProduto = 4"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + c.texto);
        ParametrosConsultaEstoque p;
        p.OPCAO = QString::fromLatin1(c.opcao);
        p.*(c.campo) = QString::fromUtf8(c.texto);
        if (c.ativos)
            p.DSATIVO = QStringLiteral("S");
        auto q = zv::cadprodutos::ConsultaEstoqueVORN(db(), p);
        QStringList r;
        while (q->proxima()) {
            r << q->valor(QStringLiteral("Código")).toString();
            // The supplier's code beside the columns the grids show.
            EXPECT_EQ(q->valor(QStringLiteral("Fornecedor")),
                      um(QStringLiteral("SELECT cdPessoa FROM Produto WHERE cdProduto = :c"), {{"c", r.last().toInt()}}));
        }
        EXPECT_EQ(r, c.esperado);
    }
}

// The screen's search (mode, active switch, count) and the price decimals: a setting outside 1…5
// shows two without changing the store's setting.
TEST_F(Similares, PesquisaECasasDePreco)
{
    EstadoLogin().CasasPreco = 7;
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 4"));
    digita(t->EdtConsulta, QStringLiteral("se"));
    EXPECT_EQ(colunaDoModelo(t->QryConsulta), QStringList());
    clica(t->CheckBox1);
    EXPECT_EQ(colunaDoModelo(t->QryConsulta), QStringList{QStringLiteral("4")});
    t->SelecionaModo(5);
    EXPECT_EQ(t->EdtConsulta->text(), QString()) << "a new mode empties the text";
    digita(t->EdtConsulta, QStringLiteral("reta"));
    ASSERT_EQ(colunaDoModelo(t->QryConsulta), QStringList{QStringLiteral("5")});
    const QModelIndex preco = t->QryConsulta->index(0, 5);
    EXPECT_EQ(static_cast<QStyledItemDelegate*>(t->DBGrid1->itemDelegateForIndex(preco))->displayText(preco.data(), QLocale()),
              QStringLiteral("12,35"));
    EXPECT_EQ(EstadoLogin().CasasPreco, 7) << "the store's setting is not overwritten";
    EXPECT_TRUE(t->DBGrid1->isColumnHidden(12)) << "Peso";
}

// "&Montar" lists the pairs of both directions; a product already similar (written with six
// digits) is refused by "Add" and by a double click alike; a product found by the code field is
// added; saving needs 58 "A" and rewrites only the pairs (X, Y).
TEST_F(Similares, MontaAdicionaESalva)
{
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->EdtCodigo->isEnabled());
    EXPECT_FALSE(t->BtnSalvar->isEnabled());
    monta(t, 1);
    EXPECT_TRUE(t->editando());
    EXPECT_FALSE(t->EdtConsulta->isEnabled());
    EXPECT_TRUE(t->BtnSalvar->isEnabled());
    EXPECT_EQ(codigosDaLista(t->ListBox2), (QStringList{"3", "2"})) << "sorted by text: ALICATE, MARTELO UNHA";
    EXPECT_EQ(t->ListBox2->item(0)->text(), QStringLiteral("ALICATE") + QString(33, QLatin1Char(' ')) + " - 000003 - AL");
    EXPECT_EQ(codigosDaLista(t->ListBox1), (QStringList{"3", "5"})) << "active, not X, not yet (X, Y)";
    EXPECT_TRUE(t->ListBox1->item(0)->text().contains(QStringLiteral(" - 00003 - ")));

    // ALICATE is similar through (3, 1): "Add" and a double click both refuse it.
    seleciona(t->ListBox1, 3);
    EXPECT_TRUE(t->BtnAdd->isEnabled());
    mensagens().limpa();
    clica(t->BtnAdd);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esse produto já está na lista dos similares!")});
    mensagens().limpa();
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esse produto já está na lista dos similares!")});
    EXPECT_EQ(codigosDaLista(t->ListBox2), (QStringList{"3", "2"}));

    // The inactive SERROTE through the code field, then added by a double click.
    digita(t->EdtCodigo, QStringLiteral("4"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    ASSERT_EQ(codigosDaLista(t->ListBox1), QStringList{QStringLiteral("4")});
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    EXPECT_EQ(codigosDaLista(t->ListBox2), (QStringList{"3", "2", "4"}));
    EXPECT_EQ(t->EdtCodigo->text(), QString());
    foto(t, QStringLiteral("CdSimilar_Montar.png"));

    // Saved under the menu's right (58 "V") alone.
    mensagens().limpa();
    const int eventos = um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt();
    clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produtos lançados com sucesso!")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "1-3", "1-4", "3-1"})) << "(3, 1) stays; (1, Y) rewritten";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), eventos + 1);
    EXPECT_FALSE(t->editando());
    EXPECT_TRUE(t->EdtConsulta->isEnabled());
    EXPECT_EQ(t->ListBox2->count(), 1);
    EXPECT_EQ(t->ListBox2->item(0)->text(), QStringLiteral("Produtos similares!"));

    // An empty list deletes every (X, Y).
    monta(t, 1);
    t->ListBox2->clear();
    clica(t->BtnSalvar);
    EXPECT_EQ(pares(), QStringList{QStringLiteral("3-1")});
}

// A code of more digits than the list's text was laid out for (from an import or another branch)
// is paired whole, as the product on the left and as its similar, added and removed as the user
// does it; a code box holds the column's every code, and a typed text that is no code is refused
// naming the box.
TEST_F(Similares, CodigosLongosInteiros)
{
    produto({1234567, QStringLiteral("MARTELO LONGO")});
    produto({123456, QStringLiteral("MARTELO CURTO")});
    TFrmCdSimilar* t = abre(QStringLiteral("VAE"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtCodigo->maxLength(), 9) << "Produto.cdProduto is an INTEGER";

    const struct {
        int produto;
        int similar;
        QStringList depois;
    } casos[] = {
        // The save writes (X, Y) for every product listed, (1, 3) too.
        {1, 1234567, {"1-2", "1-3", "1-1234567", "3-1"}},
        {1234567, 5, {"1-2", "1-3", "1-1234567", "3-1", "1234567-1", "1234567-5"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.produto);
        monta(t, c.produto);
        digita(t->EdtCodigo, QString::number(c.similar));
        tecla(t->EdtCodigo, Qt::Key_Return);
        ASSERT_EQ(codigosDaLista(t->ListBox1), QStringList{QString::number(c.similar)});
        EXPECT_TRUE(t->ListBox1->item(0)->text().contains(QStringLiteral(" - %1 - ").arg(c.similar, 5, 10, QLatin1Char('0'))));
        duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
        mensagens().limpa();
        clica(t->BtnSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produtos lançados com sucesso!")});
        EXPECT_EQ(pares(), c.depois);
    }

    // The long code already listed is refused as any other; then removed both ways.
    monta(t, 1);
    digita(t->EdtCodigo, QStringLiteral("1234567"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    mensagens().limpa();
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esse produto já está na lista dos similares!")});
    seleciona(t->ListBox2, 1234567);
    mensagens().limpa();
    clica(t->BtnRemover);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto removido da lista de similar!")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "1-3", "3-1", "1234567-5"}));

    // Not a code: refused, naming the box; the list is left as it was.
    const int listados = t->ListBox1->count();
    t->EdtCodigo->clear();
    digita(t->EdtCodigo, QStringLiteral("12A"));
    mensagens().limpa();
    tecla(t->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido em \"Código\": 12A.")});
    EXPECT_EQ(t->ListBox1->count(), listados);
}

// A failing save rolls back: the pairs stay as they were and the lists stay on screen.
TEST_F(Similares, FalhaAoSalvarDesfazTudo)
{
    TFrmCdSimilar* t = abre(QStringLiteral("VA"));
    ASSERT_NE(t, nullptr);
    monta(t, 1);
    // The new pair is refused by the database.
    recusa(QStringLiteral("ProdutoSimilar"), QStringLiteral("INSERT"));
    t->ListBox2->addItem(TItemNaOrdem::comCodigo(zv::cadprodutos::ItemSimilar(QStringLiteral("MARRETA"), 5, {}, 6), 5));
    t->ListBox2->addItem(TItemNaOrdem::comCodigo(zv::cadprodutos::ItemSimilar(QStringLiteral("MARRETA"), 5, {}, 5), 5));
    mensagens().limpa();
    clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possível lançar esses produtos!")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "3-1"}));
    EXPECT_TRUE(t->editando());
    EXPECT_EQ(t->ListBox2->count(), 4);
}

// "Remover" (and a double click on a similar), under the menu's right alone, removes the pair both
// ways, even when only one direction existed; the screen stays in editing with fresh lists.
TEST_F(Similares, RemoveNosDoisSentidos)
{
    par(2, 1);
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    monta(t, 1);
    seleciona(t->ListBox2, 3);
    EXPECT_TRUE(t->BtnRemover->isEnabled());
    mensagens().limpa();
    clica(t->BtnRemover);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto removido da lista de similar!")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "2-1"}));
    EXPECT_TRUE(t->editando());
    EXPECT_EQ(codigosDaLista(t->ListBox2), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(t->BtnRemover->isEnabled());

    seleciona(t->ListBox2, 2);
    duploClique(t->ListBox2, t->ListBox2->model()->index(0, 0));
    EXPECT_EQ(pares(), QStringList());
    EXPECT_EQ(t->ListBox2->count(), 0);
}

// A similar added and removed before saving is only taken back out of the list (no word of another
// station), and the other unsaved additions stay; the product itself is never its own similar.
TEST_F(Similares, RemoverNaoSalvoEOProprioProduto)
{
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    monta(t, 1);
    seleciona(t->ListBox1, 5);
    clica(t->BtnAdd);
    digita(t->EdtCodigo, QStringLiteral("4"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    ASSERT_EQ(codigosDaLista(t->ListBox2), (QStringList{"3", "5", "2", "4"}));
    seleciona(t->ListBox2, 5);
    mensagens().limpa();
    clica(t->BtnRemover);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto removido da lista de similar!")});
    EXPECT_EQ(codigosDaLista(t->ListBox2), (QStringList{"3", "2", "4"}));
    EXPECT_TRUE(t->editando());

    digita(t->EdtCodigo, QStringLiteral("1"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    ASSERT_EQ(codigosDaLista(t->ListBox1), QStringList{QStringLiteral("1")});
    mensagens().limpa();
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Um produto não pode ser similar dele mesmo!")});
    clica(t->BtnSalvar);
    EXPECT_EQ(pares(), (QStringList{"1-2", "1-3", "1-4", "3-1"}));
}

// Another station paired or unpaired products after "&Montar": the save adds only the user's new
// pairs and keeps the other station's; removing a pair the other station already removed says so.
TEST_F(Similares, ParesDeOutraEstacaoFicam)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the product's rows
    TFrmCdSimilar* t = abre(QStringLiteral("VAE"));
    ASSERT_NE(t, nullptr);
    monta(t, 1);
    zv::db::executa(outraEstacao(), QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (1, 5)"));
    digita(t->EdtCodigo, QStringLiteral("4"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    mensagens().limpa();
    clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produtos lançados com sucesso!")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "1-3", "1-4", "1-5", "3-1"}));

    monta(t, 1);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = 1 AND cdsimilar = 4"));
    seleciona(t->ListBox2, 4);
    mensagens().limpa();
    clica(t->BtnRemover);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Outra estação já tinha removido este produto da lista de similares.")});
    EXPECT_EQ(pares(), (QStringList{"1-2", "1-3", "1-5", "3-1"}));

    // The product itself deleted meanwhile: the pairs typed for it are refused, nothing written.
    monta(t, 1);
    digita(t->EdtCodigo, QStringLiteral("4"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ProdutoSimilar WHERE cdproduto = 1 OR cdsimilar = 1"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 1"));
    mensagens().limpa();
    clica(t->BtnSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("os similares do produto 1"))});
    EXPECT_TRUE(pares().isEmpty()) << pares().join(u' ').toStdString();
}

// A similar added to the list and deleted by another station before "Salvar": the list is refused
// naming its code, and nothing of it is written.
TEST_F(Similares, SimilarExcluidoPorOutraEstacaoNaoEGravado)
{
    aceitaOrfaos(); // the other station's delete is a bare statement
    TFrmCdSimilar* t = abre(QStringLiteral("VAE"));
    ASSERT_NE(t, nullptr);
    monta(t, 1);
    digita(t->EdtCodigo, QStringLiteral("4"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    duploClique(t->ListBox1, t->ListBox1->model()->index(0, 0));
    const QStringList antes = pares();
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 4"));
    mensagens().limpa();
    clica(t->BtnSalvar);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Produtos lançados com sucesso!")));
    EXPECT_TRUE(mensagens().textos().join(u'|').contains(QStringLiteral("o código 4 escolhido não existe mais")))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(pares(), antes);
}

// With the store's product entry by reference, the field reads "Referência" and lists every
// product of that reference, active or not.
TEST_F(Similares, CampoPorReferencia)
{
    EstadoLogin().campoEntradaProdutos = QStringLiteral("2");
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblCodigo->text(), QStringLiteral("Referência"));
    EXPECT_TRUE(t->EdtCodigo->toolTip().startsWith(QStringLiteral("Digite a referência do produto")));
    monta(t, 2);
    digita(t->EdtCodigo, QStringLiteral("AL"));
    tecla(t->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(codigosDaLista(t->ListBox1), (QStringList{"3", "4"}));
}

// As a user checks it: "*" in the code field opens the product look-up, "martelo" in mode
// "Descrição Contendo" (F7), F8 lists the similar products, Enter writes the code back.
TEST_F(Similares, AsteriscoAbreAConsultaDeProdutos)
{
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    monta(t, 3);
    tecla(t->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(t->EdtCodigo->text(), QString()) << "the \"*\" is swallowed";
    zv::cadprodutos::TFrmCdEstoque* c = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vTipoForm, 9);
    tecla(c->edtConsulta, Qt::Key_F7);
    digita(c->edtConsulta, QStringLiteral("martelo"));
    c->AtualizaQryConsulta();
    processa();
    ASSERT_GE(c->produtoAtual(), 1);
    EXPECT_EQ(c->produtoAtual(), 1) << "MARTELO BOLA first";
    tecla(c->edtConsulta, Qt::Key_F8);
    EXPECT_TRUE(c->listandoSimilares());
    foto(c, QStringLiteral("CdSimilar_ConsultaProdutos.png"));
    // Similar of 1: 2 (MARTELO UNHA) and 3 (ALICATE), by description.
    ASSERT_EQ(c->produtoAtual(), 3);
    tecla(c->edtConsulta, Qt::Key_Return);
    processa();
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(t->CbxDescricao->text(), QStringLiteral("ALICATE"));
}

// Leaving the look-up without a pick: Esc empties the product field and its description, "Sair"
// empties the product field.
TEST_F(Similares, EscESairDaConsultaEsvaziamOProduto)
{
    TFrmCdSimilar* t = abre();
    ASSERT_NE(t, nullptr);
    monta(t, 3);
    const auto consulta = [t] {
        tecla(t->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        return zv::cadprodutos::ConsultaProdutoAberta();
    };
    const auto solta = [] {
        for (int i = 0; i < 3; ++i) {
            processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

    t->EdtCodigo->setText(QStringLiteral("2"));
    t->CbxDescricao->setText(QStringLiteral("MARTELO UNHA"));
    zv::cadprodutos::TFrmCdEstoque* c = consulta();
    ASSERT_NE(c, nullptr);
    tecla(c->edtConsulta, Qt::Key_Escape);
    solta();
    EXPECT_EQ(t->EdtCodigo->text(), QString());
    EXPECT_EQ(t->CbxDescricao->text(), QString());

    t->EdtCodigo->setText(QStringLiteral("2"));
    c = consulta();
    ASSERT_NE(c, nullptr);
    clica(c->BtnMdSair);
    solta();
    EXPECT_EQ(t->EdtCodigo->text(), QString());
}

} // namespace

// The lists the screen fills, read without it: candidates leave out the product, the products it
// already points to and the inactive ones; the similars come from both directions; the code
// search answers by reference or by a whole-number code only.
TEST_F(Similares, ListasSemTela)
{
    using namespace zv::cadprodutos;
    const auto textos = [](const QList<ProdutoDaLista>& l) {
        QStringList r;
        for (const ProdutoDaLista& p : l)
            r << QStringLiteral("%1 %2 %3").arg(p.cdProduto).arg(p.nmProduto, p.dsReferencia);
        return r;
    };
    EXPECT_EQ(textos(CandidatosSimilares(db(), 1)), QStringList({QStringLiteral("3 ALICATE AL"), QStringLiteral("5 MARRETA ")}));
    EXPECT_EQ(textos(SimilaresDoProduto(db(), 1)),
              QStringList({QStringLiteral("3 ALICATE AL"), QStringLiteral("2 MARTELO UNHA MU-2")}));
    EXPECT_EQ(textos(SimilaresDoProduto(db(), 5)), QStringList());

    const struct {
        const char* texto;
        bool porReferencia;
        QStringList esperado;
    } casos[] = {
        {"AL", true, {QStringLiteral("3 ALICATE AL"), QStringLiteral("4 SERROTE AL")}},
        {"2", true, {}},
        {"2", false, {QStringLiteral("2 MARTELO UNHA MU-2")}},
        {"MB-1", false, {}},
        {"99", false, {}},
    };
    for (const auto& c : casos) {
        QStringList r = textos(ProdutosPorCodigo(db(), QString::fromLatin1(c.texto), c.porReferencia));
        r.sort();
        EXPECT_EQ(r, c.esperado) << c.texto << " " << c.porReferencia;
    }
}
