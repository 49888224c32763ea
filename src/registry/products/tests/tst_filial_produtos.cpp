// "Seleção de produtos nas filiais": the products a branch lacks and those it carries with the
// branch's prices, moved across one by one or all listed at once, and the branch prices changed
// one by one or by a percentage; no write asks a right of its own (the screen opens for everyone
// under the branch submenu) and a failed one is shown.
#include "TesteMenuProdutos.h"
#include "products/filiais/FilialProdutos.h"
#include "products/filiais/ProdutosFilial.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"

#include <QCheckBox>

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;
using zv::cadprodutos::TfrmFilialProdutos;

namespace {

const QString Item = QStringLiteral("GerenciarProdutosnasFiliais1");

class FilialProdutos : public TesteMenuProdutos {
protected:
    void SetUp() override
    {
        TesteMenuProdutos::SetUp();
        EstadoLogin().CasasPreco = 2;
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS'), (2, 'BEBIDAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (10, 'PREGOS', 1), "
                           "(11, 'FERRAMENTAS', 1), (20, 'SUCOS', 2)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                           "(300, 'FILIAL NORTE', 'I', 'S', 'J'), (301, 'FILIAL CENTRO', 'I', 'S', 'J')"));
        sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (300), (301)"));
        struct P {
            int codigo;
            const char* nome;
            int grupo, subGrupo;
            double preco, atacado;
            const char* ativo;
        };
        const P produtos[] = {
            {12, "PARAFUSO 3MM", 1, 10, 20, 15, "S"}, {120, "ARRUELA 12", 1, 10, 5, 4, "S"},
            {1234, "BROCA 8MM", 1, 11, 30, 25, "S"},  {13, "CHAVE INGLESA", 1, 11, 45, 40, "S"},
            {5, "SUCO DE UVA", 2, 20, 7, 6, "S"},     {7, "PREGO ANTIGO", 1, 10, 3, 2, "N"},
        };
        for (const P& p : produtos)
            sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo, vlPreco, vlAtacado, dsAtivo, "
                               "dsUnidade) VALUES (:c, :n, :g, :s, :p, :a, :at, 'UN')"),
                {{"c", p.codigo}, {"n", QString::fromLatin1(p.nome)}, {"g", p.grupo}, {"s", p.subGrupo}, {"p", p.preco},
                 {"a", p.atacado}, {"at", QString::fromLatin1(p.ativo)}});
    }

    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    // The screen from its menu item (it asks no right).
    TfrmFilialProdutos* abre()
    {
        return abrePeloMenu<TfrmFilialProdutos>(Item);
    }
    // The same with the branch of that code chosen.
    TfrmFilialProdutos* abreNaFilial(int filial)
    {
        TfrmFilialProdutos* t = abre();
        if (t)
            escolhe(t->cbxFilial, QStringLiteral(" | %1").arg(filial));
        return t;
    }
    static void escolhe(QComboBox* c, const QString& fim)
    {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).endsWith(fim)) {
                c->setCurrentIndex(i);
                processa();
                return;
            }
        ADD_FAILURE() << "item " << fim.toStdString() << " not in " << c->objectName().toStdString();
    }
    void carrega(int filial, int produto, double preco, double atacado)
    {
        sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (:f, :c, :p, :a)"),
            {{"f", filial}, {"c", produto}, {"p", preco}, {"a", atacado}});
    }

    // A list's rows as "code name retail wholesale", the prices as the grid shows them.
    static QStringList linhas(const QSqlQueryModel* m)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(m->index(i, 0).data().toString(), m->index(i, 1).data().toString(),
                          m->index(i, 2).data().toString(), m->index(i, 3).data().toString());
        return r;
    }
    static QList<int> codigos(const QSqlQueryModel* m)
    {
        QList<int> r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toInt();
        return r;
    }
    // The branch's rows: "code retail wholesale" by code.
    QStringList daFilial(int filial)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, vlPreco, vlAtacado FROM iteFilialProduto "
                                                "WHERE cdFilial = :f ORDER BY cdProduto"));
        q.executa({{"f", filial}});
        QStringList r;
        while (q.proxima())
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.valor(0).toInt())
                     .arg(q.valor(1).toDouble(), 0, 'f', 4)
                     .arg(q.valor(2).toDouble(), 0, 'f', 4);
        return r;
    }

    // The mouse on a row: a click (press and release) and a double click.
    static void clicaLinha(QTableView* g, int linha)
    {
        const QPoint p = g->visualRect(g->model()->index(linha, 1)).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
        processa();
    }
    static void duplo(QTableView* g, int linha)
    {
        clicaLinha(g, linha);
        duploClique(g, g->model()->index(linha, 1));
    }
    static int linhaAtual(const QTableView* g) { return g->currentIndex().isValid() ? g->currentIndex().row() : -1; }
};

// The screen from its menu item, more than once: the branches by name with no branch chosen, the
// groups by name and the subgroups of the chosen group, each followed by "<<TODOS>>", chosen.
TEST_F(FilialProdutos, AbrePeloMenuComFiliaisGruposETodos)
{
    TfrmFilialProdutos* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Seleção de produtos nas filiais"));
    const auto itens = [](const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens(t->cbxFilial), (QStringList{QStringLiteral("FILIAL CENTRO | 301"), QStringLiteral("FILIAL NORTE | 300")}));
    EXPECT_EQ(t->cbxFilial->currentIndex(), -1);
    const QStringList grupos{QStringLiteral("BEBIDAS | 2"), QStringLiteral("FERRAGENS | 1"), QStringLiteral("<<TODOS>>")};
    const QStringList subGrupos{QStringLiteral("FERRAMENTAS | 11"), QStringLiteral("PREGOS | 10"), QStringLiteral("SUCOS | 20"),
                                QStringLiteral("<<TODOS>>")};
    for (QComboBox* c : {t->cbxGrupo, t->cbxGrupoDestino}) {
        EXPECT_EQ(itens(c), grupos);
        EXPECT_EQ(c->currentText(), QStringLiteral("<<TODOS>>"));
    }
    for (QComboBox* c : {t->cbxSubGrupo, t->cbxSubGrupoDestino}) {
        EXPECT_EQ(itens(c), subGrupos);
        EXPECT_EQ(c->currentText(), QStringLiteral("<<TODOS>>"));
    }
    EXPECT_FALSE(t->pnlAlteraPreco->isVisibleTo(t));

    escolhe(t->cbxGrupoDestino, QStringLiteral(" | 1"));
    EXPECT_EQ(itens(t->cbxSubGrupoDestino),
              (QStringList{QStringLiteral("FERRAMENTAS | 11"), QStringLiteral("PREGOS | 10"), QStringLiteral("<<TODOS>>")}));
    EXPECT_EQ(itens(t->cbxSubGrupo), subGrupos) << "each side has its own subgroups";

    // The menu item stays enabled: another instance opens beside the first.
    EXPECT_TRUE(item(Item)->isEnabled());
    auto* outra = abrePeloMenu<TfrmFilialProdutos>(Item);
    EXPECT_NE(outra, t);
}

// The source list holds the products the branch lacks, by name, filtered by code prefix, name
// prefix (case and accents ignored), group, subgroup and "Somente ativos"; the branch list filters
// by the exact code.
TEST_F(FilialProdutos, FiltrosDasDuasListas)
{
    carrega(300, 13, 45, 40);
    carrega(301, 12, 20, 15);
    carrega(301, 120, 5, 4);
    carrega(301, 1234, 30, 25);
    TfrmFilialProdutos* t = abreNaFilial(300);
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* produto;
        const char* grupo; // end of the group item; "" keeps "<<TODOS>>"
        const char* subGrupo;
        bool ativos;
        QList<int> lista;
    };
    const Caso casos[] = {
        {"everything the branch lacks", "", "", "", "", false, {120, 1234, 12, 7, 5}},
        {"active only", "", "", "", "", true, {120, 1234, 12, 5}},
        {"code prefix 12", "12", "", "", "", false, {120, 1234, 12}},
        {"name prefix without case or accents", "", "pára", "", "", false, {12}},
        {"group", "", "", " | 2", "", false, {5}},
        {"group and subgroup", "", "", " | 1", " | 10", false, {120, 12, 7}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(t->cbxGrupo, *c.grupo ? QString::fromLatin1(c.grupo) : QStringLiteral("<<TODOS>>"));
        escolhe(t->cbxSubGrupo, *c.subGrupo ? QString::fromLatin1(c.subGrupo) : QStringLiteral("<<TODOS>>"));
        t->chkbxAtivos->setChecked(c.ativos);
        t->edtCodigo->setText(QString::fromLatin1(c.codigo));
        t->edtProdutoOrigem->setText(QString::fromUtf8(c.produto));
        t->AtualizarListaOrigem();
        EXPECT_EQ(codigos(t->adoProdutoOrigem), c.lista);
    }
    EXPECT_EQ(linhas(t->adoProdutoDestino), QStringList{QStringLiteral("13 CHAVE INGLESA 45,00 40,00")});

    escolhe(t->cbxFilial, QStringLiteral(" | 301"));
    t->edtcdProdutoDestino->setText(QStringLiteral("12"));
    t->AtualizarListaDestino();
    EXPECT_EQ(codigos(t->adoProdutoDestino), QList<int>{12}) << "the exact code on the branch side";
    t->edtcdProdutoDestino->clear();
    escolhe(t->cbxGrupoDestino, QStringLiteral(" | 1"));
    escolhe(t->cbxSubGrupoDestino, QStringLiteral(" | 11"));
    EXPECT_EQ(codigos(t->adoProdutoDestino), QList<int>{1234});
}

// A double click on a source product activates it with its registry prices, without a question:
// it moves to the branch list, which shows it, and the source cursor stays on its row number.
// A double click on a branch product asks first; No keeps it, Yes moves it back.
TEST_F(FilialProdutos, AtivarEDesativarUmProduto)
{
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(codigos(t->adoProdutoOrigem), (QList<int>{120, 1234, 13, 12, 7, 5}));
    duplo(t->DBGrid3, 3);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(daFilial(301), QStringList{QStringLiteral("12 20.0000 15.0000")});
    EXPECT_EQ(linhas(t->adoProdutoDestino), QStringList{QStringLiteral("12 PARAFUSO 3MM 20,00 15,00")});
    EXPECT_EQ(codigos(t->adoProdutoOrigem), (QList<int>{120, 1234, 13, 7, 5}));
    EXPECT_EQ(linhaAtual(t->DBGrid2), 0);
    EXPECT_EQ(linhaAtual(t->DBGrid3), 3) << "the row number the product had";
    foto(t, QStringLiteral("FilialProdutos.png"));

    mensagens().responde({false});
    duplo(t->DBGrid2, 0);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja desativar o item desta filial?")});
    EXPECT_EQ(daFilial(301).size(), 1);

    mensagens().limpa();
    mensagens().responde({true});
    duplo(t->DBGrid2, 0);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja desativar o item desta filial?")});
    EXPECT_TRUE(daFilial(301).isEmpty());
    EXPECT_EQ(codigos(t->adoProdutoOrigem), (QList<int>{120, 1234, 13, 12, 7, 5}));
    EXPECT_EQ(linhaAtual(t->DBGrid3), 3) << "the source cursor on the product";
    EXPECT_EQ(linhaAtual(t->DBGrid2), -1);
}

// Deactivating the last row of the branch list leaves the cursor on the list's new last row.
TEST_F(FilialProdutos, DesativarAUltimaLinha)
{
    carrega(301, 12, 20, 15);
    carrega(301, 120, 5, 4);
    carrega(301, 1234, 30, 25);
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(codigos(t->adoProdutoDestino), (QList<int>{120, 1234, 12}));
    duplo(t->DBGrid2, 2);
    EXPECT_EQ(codigos(t->adoProdutoDestino), (QList<int>{120, 1234}));
    EXPECT_EQ(linhaAtual(t->DBGrid2), 1);
}

// "Ativar Todos" activates the listed source products only, with their registry prices;
// "Desativar Todos" deactivates the listed branch products only; neither asks.
TEST_F(FilialProdutos, AtivarTodosEDesativarTodosOsListados)
{
    carrega(301, 13, 45, 40);
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    escolhe(t->cbxSubGrupo, QStringLiteral(" | 10"));
    clica(t->spdBtnAddAll);
    EXPECT_EQ(daFilial(301), (QStringList{QStringLiteral("7 3.0000 2.0000"), QStringLiteral("12 20.0000 15.0000"),
                                          QStringLiteral("13 45.0000 40.0000"), QStringLiteral("120 5.0000 4.0000")}));
    EXPECT_TRUE(codigos(t->adoProdutoOrigem).isEmpty());
    EXPECT_EQ(codigos(t->adoProdutoDestino), (QList<int>{120, 13, 12, 7}));

    t->edtProdutoDestino->setText(QStringLiteral("P"));
    clica(t->spdBtnDelAll);
    EXPECT_EQ(daFilial(301), (QStringList{QStringLiteral("13 45.0000 40.0000"), QStringLiteral("120 5.0000 4.0000")}));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
}

// Products another station moved after the lists were read do not stop "Ativar Todos" or
// "Desativar Todos": the rest of the list is moved, the other station's rows (and prices) stay,
// and one message at the end names them and says how many of the listed products this batch moved.
TEST_F(FilialProdutos, TodosTerminamAListaQuandoOutraEstacaoMoveu)
{
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(codigos(t->adoProdutoOrigem), (QList<int>{120, 1234, 13, 12, 7, 5}));
    // Another station activates two of the listed products, with prices of its own.
    carrega(301, 1234, 31, 26);
    carrega(301, 12, 21, 16);
    mensagens().limpa();
    clica(t->spdBtnAddAll);
    EXPECT_EQ(daFilial(301), (QStringList{QStringLiteral("5 7.0000 6.0000"), QStringLiteral("7 3.0000 2.0000"),
                                          QStringLiteral("12 21.0000 16.0000"), QStringLiteral("13 45.0000 40.0000"),
                                          QStringLiteral("120 5.0000 4.0000"), QStringLiteral("1234 31.0000 26.0000")}));
    EXPECT_TRUE(codigos(t->adoProdutoOrigem).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Já estavam na filial (ativados em outra estação): 1234 e 12.\r"
                                                               "4 de 6 produtos listados ativados na filial.")});
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Informacao);

    // Another station deactivates one of the listed branch products.
    ASSERT_EQ(codigos(t->adoProdutoDestino), (QList<int>{120, 1234, 13, 12, 7, 5}));
    sql(QStringLiteral("DELETE FROM iteFilialProduto WHERE cdFilial = 301 AND cdProduto = 13"));
    mensagens().limpa();
    clica(t->spdBtnDelAll);
    EXPECT_TRUE(daFilial(301).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Já não estavam na filial (desativados em outra estação): 13.\r"
                                                               "5 de 6 produtos listados desativados da filial.")});
}

// The price panel shows the selected branch product; "Salvar" stores the two typed prices after
// the question. "Aplicar" multiplies the stored prices of the listed branch products in the
// database (10 % on 20,00 and 15,00 gives 22,00 and 16,50); No changes nothing.
TEST_F(FilialProdutos, PrecosDaFilial)
{
    carrega(301, 12, 20, 15);
    carrega(301, 120, 5, 4);
    carrega(300, 12, 20, 15);
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    clicaLinha(t->DBGrid2, 1);
    ASSERT_TRUE(t->pnlAlteraPreco->isVisibleTo(t));
    EXPECT_EQ(t->lblProduto->text(), QStringLiteral("PARAFUSO 3MM"));
    EXPECT_EQ(t->edtvlPrecoV->text(), QStringLiteral("20,00"));
    EXPECT_EQ(t->edtvlPrecoA->text(), QStringLiteral("15,00"));
    t->edtvlPrecoV->setText(QStringLiteral("21,5"));
    t->edtvlPrecoVExit();
    t->edtvlPrecoA->setText(QStringLiteral("abc"));
    EXPECT_THROW(t->edtvlPrecoAExit(), zv::Erro) << "a text that is no number is never read as 0";
    EXPECT_EQ(t->edtvlPrecoV->text(), QStringLiteral("21,50"));
    EXPECT_EQ(t->edtvlPrecoA->text(), QStringLiteral("abc"));
    t->edtvlPrecoA->setText(QStringLiteral("15,00"));
    foto(t, QStringLiteral("FilialProdutosPreco.png"));
    mensagens().responde({false});
    clica(t->btnSalvarPreco);
    EXPECT_EQ(daFilial(301).last(), QStringLiteral("120 5.0000 4.0000"));
    EXPECT_EQ(daFilial(301).first(), QStringLiteral("12 20.0000 15.0000"));
    t->edtvlPrecoA->setText(QStringLiteral("16,25"));
    mensagens().limpa();
    clica(t->btnSalvarPreco);
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Deseja ajustar os preços do produto selecionado?"),
                                                 QStringLiteral("Preços do produto atualizados com sucesso.")}));
    EXPECT_EQ(daFilial(301), (QStringList{QStringLiteral("12 21.5000 16.2500"), QStringLiteral("120 5.0000 4.0000")}));
    EXPECT_FALSE(t->pnlAlteraPreco->isVisibleTo(t)) << "the refreshed list hides the panel";

    // "Aplicar" on the listed products: 12 only.
    sql(QStringLiteral("UPDATE iteFilialProduto SET vlPreco = 20, vlAtacado = 15 WHERE cdProduto = 12"));
    t->edtProdutoDestino->setText(QStringLiteral("PARA"));
    t->edtFatorPreco->setText(QStringLiteral("10"));
    t->edtFatorPrecoExit();
    EXPECT_EQ(t->edtFatorPreco->text(), QStringLiteral("10,0000"));
    mensagens().limpa();
    mensagens().responde({false});
    clica(t->btnAJustarTodosPrecos);
    EXPECT_EQ(daFilial(301).first(), QStringLiteral("12 20.0000 15.0000"));
    mensagens().limpa();
    clica(t->btnAJustarTodosPrecos);
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Deseja ajustar os preços dos produtos selecionados?"),
                                                 QStringLiteral("Preços dos produtos atualizados com sucesso.")}));
    EXPECT_EQ(daFilial(301), (QStringList{QStringLiteral("12 22.0000 16.5000"), QStringLiteral("120 5.0000 4.0000")}));
    EXPECT_EQ(linhas(t->adoProdutoDestino), QStringList{QStringLiteral("12 PARAFUSO 3MM 22,00 16,50")});
    EXPECT_EQ(daFilial(300), QStringList{QStringLiteral("12 20.0000 15.0000")}) << "another branch keeps its prices";

    t->edtFatorPreco->setText(QStringLiteral("-5"));
    clica(t->btnAJustarTodosPrecos);
    EXPECT_EQ(daFilial(301).first(), QStringLiteral("12 20.9000 15.6750"));

    // -150 for -15, or -100: prices of zero or below are refused naming the box, nothing asked or written.
    for (const char* percentual : {"-150", "-100"}) {
        SCOPED_TRACE(percentual);
        t->edtFatorPreco->setText(QString::fromLatin1(percentual));
        mensagens().limpa();
        clica(t->btnAJustarTodosPrecos);
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(mensagens().ultimo().startsWith(
            QStringLiteral("O valor de \"Alterar os preços dos produtos listados em %\" deve ser maior que -100")))
            << mensagens().ultimo().toStdString();
        EXPECT_EQ(daFilial(301).first(), QStringLiteral("12 20.9000 15.6750"));
    }
}

// A price or the percentage typed malformed as a person types it (keys, then Tab) is refused naming
// its box and keeps the focus; its button then asks nothing and writes nothing: never a price of 0
// with "Preços do produto atualizados com sucesso.".
TEST_F(FilialProdutos, PrecoOuPercentualDigitadoMalformadoRecusado)
{
    carrega(301, 12, 20, 15);
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    t->window()->show();
    clicaLinha(t->DBGrid2, 0);
    ASSERT_TRUE(t->pnlAlteraPreco->isVisibleTo(t));
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* campo;
        QPushButton* botao;
    } casos[] = {
        {t->edtvlPrecoV, "250,,00", "Preço V", t->btnSalvarPreco},
        {t->edtvlPrecoA, "12,5,0", "Preço A", t->btnSalvarPreco},
        {t->edtFatorPreco, "1,,5", "Alterar os preços dos produtos listados em %", t->btnAJustarTodosPrecos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window());
        const QString antes = c.caixa->text();
        c.caixa->setFocus(Qt::TabFocusReason);
        c.caixa->selectAll();
        mensagens().limpa();
        digita(c.caixa, QString::fromLatin1(c.digitado));
        tecla(c.caixa, Qt::Key_Tab);
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens().textos().first().startsWith(
            QStringLiteral("\"%1\" não é um valor válido no campo \"%2\".").arg(QString::fromLatin1(c.digitado), QString::fromUtf8(c.campo))))
            << mensagens().textos().first().toStdString();
        EXPECT_TRUE(c.caixa->hasFocus());
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.digitado));
        mensagens().limpa();
        clica(c.botao);
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Preços do produto atualizados com sucesso.")));
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Preços dos produtos atualizados com sucesso.")));
        EXPECT_EQ(daFilial(301), QStringList{QStringLiteral("12 20.0000 15.0000")});
        c.caixa->setText(antes);
    }
}

// Another station changed the branch's prices after the panel showed them: the user's change of
// the other price keeps that station's; a change of the same price, or of a product another station
// took out of the branch, is refused, nothing written.
TEST_F(FilialProdutos, PrecoDeOutraEstacaoFica)
{
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // nullptr: nothing
        const char* varejo;       // typed by the user
        QString mensagem;
        const char* gravado;      // nullptr: no row
    } casos[] = {
        {"outro preço", "UPDATE iteFilialProduto SET vlAtacado = 16 WHERE cdProduto = 12", "21,00",
         QStringLiteral("Preços do produto atualizados com sucesso."), "12 21.0000 16.0000"},
        {"o mesmo preço", "UPDATE iteFilialProduto SET vlPreco = 25 WHERE cdProduto = 12", "21,00",
         zv::db::mensagemCopiaAlterada(QStringLiteral("os preços do produto 12 - PARAFUSO 3MM nesta filial")), "12 25.0000 15.0000"},
        {"retirado da filial", "DELETE FROM iteFilialProduto WHERE cdProduto = 12", "21,00",
         zv::db::mensagemCopiaExcluida(QStringLiteral("os preços do produto 12 - PARAFUSO 3MM nesta filial")), nullptr},
        {"nada mudou", nullptr, "21,00", QStringLiteral("Preços do produto atualizados com sucesso."), "12 21.0000 15.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM iteFilialProduto"));
        carrega(301, 12, 20, 15);
        TfrmFilialProdutos* t = abreNaFilial(301);
        ASSERT_NE(t, nullptr);
        clicaLinha(t->DBGrid2, 0);
        t->edtvlPrecoV->setText(QString::fromLatin1(c.varejo));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        mensagens().responde({true});
        clica(t->btnSalvarPreco);
        EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Deseja ajustar os preços do produto selecionado?"), c.mensagem}));
        EXPECT_EQ(daFilial(301), c.gravado ? QStringList{QString::fromLatin1(c.gravado)} : QStringList{});
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

// A write that fails is rolled back and shown in words the user reads; the lists show that
// nothing moved. The percentage stops at the first failure.
TEST_F(FilialProdutos, FalhasSaoMostradas)
{
    carrega(301, 12, 20, 15);
    TfrmFilialProdutos* t = abre();
    ASSERT_NE(t, nullptr);

    // No branch chosen: nothing to activate the product in.
    t->AtualizarListaOrigem();
    ASSERT_GT(t->adoProdutoOrigem->rowCount(), 0);
    mensagens().limpa();
    duplo(t->DBGrid3, 0);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Erro ao ativar o produto 120 na filial.\rEscolha a filial de destino.")});

    escolhe(t->cbxFilial, QStringLiteral(" | 301"));
    struct Caso {
        const char* operacao;
        std::function<void()> acao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"INSERT", [&] { duplo(t->DBGrid3, 0); }, "Erro ao ativar o produto 120 na filial.\r"},
        {"INSERT", [&] { clica(t->spdBtnAddAll); }, "Erro ao ativar os produtos 120, 1234, 13, 7 e 5 na filial.\r"},
        {"DELETE", [&] { duplo(t->DBGrid2, 0); }, "Erro ao desativar o produto 12 da filial.\r"},
        {"DELETE", [&] { clica(t->spdBtnDelAll); }, "Erro ao desativar o produto 12 da filial.\r"},
        {"UPDATE", [&] {
             clicaLinha(t->DBGrid2, 0);
             t->edtvlPrecoV->setText(QStringLiteral("21,00"));
             clica(t->btnSalvarPreco);
         }, "Erro ao atualizar os preços do produto."},
        {"UPDATE", [&] {
             t->edtFatorPreco->setText(QStringLiteral("10"));
             clica(t->btnAJustarTodosPrecos);
         }, "Erro ao atualizar os preços dos produtos."},
    };
    QStringList recusadas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        if (!recusadas.contains(QString::fromLatin1(c.operacao))) {
            recusa(QStringLiteral("iteFilialProduto"), QString::fromLatin1(c.operacao));
            recusadas << QString::fromLatin1(c.operacao);
        }
        mensagens().limpa();
        c.acao();
        ASSERT_FALSE(mensagens().registros().empty());
        const auto& ultimo = mensagens().registros().back();
        EXPECT_EQ(ultimo.tipo, zv::Mensagens::Tipo::Erro);
        EXPECT_TRUE(ultimo.texto.startsWith(QString::fromUtf8(c.mensagem))) << ultimo.texto.toStdString();
        EXPECT_EQ(daFilial(301), QStringList{QStringLiteral("12 20.0000 15.0000")});
        EXPECT_EQ(codigos(t->adoProdutoDestino), QList<int>{12});
    }
}

} // namespace

// The writes without the screen: each on its own transaction, with the branch's prices kept to
// four decimals; no branch (code 0) is refused before anything is written.
TEST_F(FilialProdutos, GravacoesSemTela)
{
    namespace pf = zv::cadprodutos::produtosfilial;
    pf::InserirProduto(db(), 12, 300, 15, 20);
    pf::InserirProduto(db(), 13, 300, 40, 45);
    EXPECT_EQ(daFilial(300), QStringList({QStringLiteral("12 20.0000 15.0000"), QStringLiteral("13 45.0000 40.0000")}));
    pf::AlterarPrecoProdutoIndividual(db(), 12, 300, {20, 15, 20, 15}, 21.5, 16.25, QStringLiteral("o produto 12"));
    pf::AlterarPrecoTodosProdutos(db(), 13, 300, 10);
    EXPECT_EQ(daFilial(300), QStringList({QStringLiteral("12 21.5000 16.2500"), QStringLiteral("13 49.5000 44.0000")}));
    pf::RemoverProduto(db(), 12, 300);
    EXPECT_EQ(daFilial(300), QStringList({QStringLiteral("13 49.5000 44.0000")}));

    EXPECT_THROW(pf::InserirProduto(db(), 12, 0, 1, 1), std::exception);
    EXPECT_THROW(pf::RemoverProduto(db(), 13, 0), std::exception);
    EXPECT_THROW(pf::AlterarPrecoTodosProdutos(db(), 13, 0, 10), std::exception);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM iteFilialProduto")).toInt(), 1);
    EXPECT_EQ(daFilial(300), QStringList({QStringLiteral("13 49.5000 44.0000")}));
}

// The branch was chosen, then another station deleted it before the double click: the branch
// row is refused with the reason, nothing written.
TEST_F(FilialProdutos, FilialExcluidaPorOutraEstacaoNaoRecebeOProduto)
{
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    t->AtualizarListaOrigem();
    ASSERT_EQ(codigos(t->adoProdutoOrigem).value(0), 120);
    aceitaOrfaos(); // the other station's bare delete leaves the branch's own rows behind
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 301"));
    mensagens().limpa();
    duplo(t->DBGrid3, 0);
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().texto,
              QStringLiteral("Erro ao ativar o produto 120 na filial.\r")
                  + zv::db::mensagemNomeadoExcluido(QStringLiteral("o produto 120 na filial 301"), QStringLiteral("301")));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM iteFilialProduto WHERE cdProduto = 120")).toInt(), 0);
}

// The product itself deleted by another station after the list showed it: it gets no branch row.
TEST_F(FilialProdutos, ProdutoExcluidoPorOutraEstacaoNaoEntraNaFilial)
{
    TfrmFilialProdutos* t = abreNaFilial(301);
    ASSERT_NE(t, nullptr);
    t->AtualizarListaOrigem();
    ASSERT_EQ(codigos(t->adoProdutoOrigem).value(0), 120);
    aceitaOrfaos(); // the other station's bare delete leaves the product's own rows behind
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 120"));
    mensagens().limpa();
    duplo(t->DBGrid3, 0);
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().texto,
              QStringLiteral("Erro ao ativar o produto 120 na filial.\r")
                  + zv::db::mensagemNomeadoExcluido(QStringLiteral("o produto 120 na filial 301"), QStringLiteral("120")));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM iteFilialProduto WHERE cdProduto = 120")).toInt(), 0);
}
