// The product screen's list read a page at a time (200 products, then more as the clerk goes), as a
// clerk moves through it with the keys: "Últi&mo", Ctrl+End and End reach the real last product at
// the first press, "Pró&ximo" and Down go on past the page; a product another station deleted
// meanwhile leaves him on the product after it (or before it, going back).
#include "TesteCdProduto.h"

#include <QAbstractItemView>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;

namespace {

class NavegacaoProdutos : public TesteCdProduto {
protected:
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
    }

    // Products 1 … n ("PRODUTO 1" …), active, of the basic registries, each with its promotion row.
    void produtos(int n)
    {
        sql(QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) "
                           "INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo, cdPessoa, cdPessoa_1, dsAtivo, "
                           "dsUnidade, dsCodTributacao, dsSituacaoTributaria) SELECT i, 'PRODUTO ' || CAST(i AS VARCHAR(10)), "
                           "1, 10, 100, 200, 'S', 'UN', 'T1', '000' FROM n"),
            {{"n", n}});
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao, dsPromocaoAtacado) "
                           "SELECT cdProduto, 0, 0, 'N', 'N' FROM Produto"));
    }

    // The list by code from its first page, as the clerk gets it: a code typed and erased.
    void primeiraPagina(TFrmCdProduto* t)
    {
        t->CmbConsulta->setCurrentIndex(0);
        digita(t->edtConsulta, QStringLiteral("1"));
        tecla(t->edtConsulta, Qt::Key_Backspace);
        processa();
        t->lista->aguardaContagem();
        processa();
    }

    static int atual(TFrmCdProduto* t) { return t->valorAtual(QStringLiteral("Código")).toInt(); }
};

} // namespace

TEST_F(NavegacaoProdutos, UltimoEProximoAlemDaPaginaChegamAoProdutoReal)
{
    produtos(300);
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* nome;
        std::function<void()> passo;
        int produto;   // current after the step
        bool carrega;  // a button: the product is loaded into the data page too
    };
    const auto naGrade = [t](int tecla_, Qt::KeyboardModifiers mod) {
        t->DBGrid1->setFocus();
        tecla(t->DBGrid1, tecla_, mod);
    };
    const auto noProduto200 = [t] {
        // The clerk on the page's last product.
        t->DBGrid1->setFocus();
        t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(199, 1));
        processa();
        ASSERT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 200);
    };
    const Caso casos[] = {
        {"Alt+M (Últi&mo)", [t] { tecla(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier, QStringLiteral("m")); }, 300,
         true},
        {"Ctrl+End na lista", [&] { naGrade(Qt::Key_End, Qt::ControlModifier); }, 300, false},
        {"End na lista", [&] { naGrade(Qt::Key_End, Qt::NoModifier); }, 300, false},
        {"Alt+X (Pró&ximo) no fim da página",
         [&] {
             noProduto200();
             tecla(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
         },
         201, true},
        {"seta para baixo no filtro no fim da página",
         [&] {
             noProduto200();
             t->edtConsulta->setFocus();
             tecla(t->edtConsulta, Qt::Key_Down);
         },
         201, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        primeiraPagina(t);
        ASSERT_EQ(t->ADOQryConsulta->rowCount(), 200);
        ASSERT_EQ(t->lista->LblListados->text(), QStringLiteral("Listados--> 300"));
        c.passo();
        processa();
        EXPECT_EQ(atual(t), c.produto);
        if (c.carrega) {
            EXPECT_EQ(t->EdtCodProd->text(), QString::number(c.produto)) << "the product shown";
        }
        EXPECT_EQ(t->ADOQryConsulta->rowCount(), 300);
        EXPECT_EQ(t->DBGrid1->currentIndex().row(), c.produto - 1);
        // Back to the first product: Alt+P, then Ctrl+Home after the last one.
        tecla(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
        EXPECT_EQ(atual(t), 1);
        naGrade(Qt::Key_End, Qt::ControlModifier);
        naGrade(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(atual(t), 1);
    }
}

// Another station deletes the product after (or before) the one shown; Pró&ximo (or An&terior)
// onto it shows the product after (or before) the one that went, never the list's first product.
TEST_F(NavegacaoProdutos, ProdutoExcluidoPorOutraEstacaoLevaAoVizinho)
{
    produtos(30);
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QString());
    mostra(t, 10);
    ASSERT_EQ(t->EdtCodProd->text(), QStringLiteral("10"));
    const auto outraEstacaoExclui = [this](int codigo) {
        for (const char* tabela : {"ItePromocao", "Produto"})
            zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdProduto = :c").arg(QLatin1String(tabela)),
                            {{"c", codigo}});
    };
    const auto alt = [](int letra, const char* texto) {
        tecla(QApplication::focusWidget(), letra, Qt::AltModifier, QString::fromLatin1(texto));
    };
    outraEstacaoExclui(11);
    alt(Qt::Key_X, "x");
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
    EXPECT_EQ(atual(t), 12);
    outraEstacaoExclui(13);
    outraEstacaoExclui(14);
    alt(Qt::Key_X, "x");
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("15"));
    outraEstacaoExclui(12);
    alt(Qt::Key_T, "t");
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("10"));
    EXPECT_EQ(atual(t), 10);
}
