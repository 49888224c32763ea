// "Cadastro de Lista" opened from the menu: a new list proposes the server's year and the next
// code, lines are added (duplicates and unknown codes refused), removed, saved, changed and deleted.
#include "TesteVendas.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/escolar/FrmCadLista.h"
#include "platform/db/CopiaRegistro.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <functional>

using namespace zv::teste;

// Drives the real screen: the menu opens it, the helpers fill its boxes and run its handlers, and
// results are read from the widgets, the recorded messages and the database. Questions asked by
// the screen are answered from a queue, so an answer has to be set before the step that asks.
class ListaEscolarTela : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'ESCOLA X'), (2, 'COLEGIO Y')"));
        sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, '5º ano'), (6, '6º ano')"));
        produto(10, "GRAMATICA 5", 42.5, 3);
        produto(20, "ATLAS ESCOLAR", 30, 1);
        produto(30, "CADERNO", 12, 9);
    }
    // Goes through the menu action, so the registration of the screen is tested too. Gives null
    // when the screen did not open or is of another class, which is why callers assert the result
    // first.
    TFrmCadLista* abre()
    {
        item(QStringLiteral("Lista1"))->trigger();
        processa();
        return qobject_cast<TFrmCadLista*>(TelaAberta(QStringLiteral("Lista1")));
    }
    static QStringList textos(const QSqlQueryModel* m, int coluna)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }
    // The buttons for new, change and delete work on this page. Pending events are processed so
    // that whatever the page change sets off is finished before the next step.
    static void dados(TFrmCadLista* t)
    {
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
    }
    // The product codes of the data page's lines, in grid order.
    static QStringList codigos(TFrmCadLista* t)
    {
        QStringList r;
        // The grid keeps an empty row below the lines, and a cell may have no item at all; both
        // are skipped.
        for (int i = 0; i < t->StringGrid1->rowCount(); ++i)
            if (t->StringGrid1->item(i, 0) && !t->StringGrid1->item(i, 0)->text().isEmpty())
                r << t->StringGrid1->item(i, 0)->text();
        return r;
    }
    static QPushButton* botao(QWidget* t, const char* nome) { return acha<QPushButton>(t, QString::fromLatin1(nome)); }
    // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made by the
    // user, so it is emitted here. A text not found ends this helper and marks the test failed,
    // but the test goes on. School and grade texts have the form name|code.
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // Follows the user's path: leaving the code box looks the product up, and leaving the quantity
    // box tries to add the line.
    static void linha(TFrmCadLista* t, const char* codigo, const char* qtd)
    {
        t->edtcdProd->setText(QString::fromLatin1(codigo));
        t->edtcdProdExit();
        t->EdtQtdObj->setText(QString::fromLatin1(qtd));
        t->EdtQtdObjExit();
    }
    // Reads what is stored, not what is shown. Sorted by product code, so it says nothing about
    // the order in which lines were typed.
    QStringList itens(int lista)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdObjeto, dsObjeto, qtd FROM ItensLista WHERE cdLista = :l ORDER BY cdObjeto"));
        q.executa({{"l", lista}});
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString() + QLatin1Char('|') + q.valor(1).toString() + QLatin1Char('|') + q.valor(2).toString();
        return r;
    }
};

// One list followed through its whole life on a single open screen: created, read back, changed,
// shown in the consultation and deleted.
TEST_F(ListaEscolarTela, NovaListaComLinhasAlteraEExclui)
{
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Lista"));
    EXPECT_EQ(t->CbxAnoFiltro->currentText(), QStringLiteral("2026")); // the server's year
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Escola"));
    EXPECT_FALSE(t->BtnExport->isVisibleTo(t));

    // New, change and delete live on the data page.
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    dados(t);
    clica(botao(t, "BtnMdNovo"));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->CbxAno->currentText(), QStringLiteral("2026"));
    // Only a proposal, since the table is empty; the code is taken when the list is saved.
    EXPECT_EQ(t->EdtcdLista->text(), QStringLiteral("1"));
    escolhe(t->CBxEscola, QStringLiteral("ESCOLA X|1"));
    escolhe(t->CBxSerie, QStringLiteral("5º ano|5"));
    // The code boxes follow the choice in the lists, taking the part after the bar.
    EXPECT_EQ(t->EdtcdEscola->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtcdSerie->text(), QStringLiteral("5"));

    t->edtcdProd->setText(QStringLiteral("20"));
    t->edtcdProdExit();
    // Leaving the code box already shows the product's name, before a quantity is given.
    EXPECT_EQ(t->CBxProduto->currentText(), QStringLiteral("ATLAS ESCOLAR"));
    linha(t, "20", "1");
    linha(t, "10", "2");
    // Emptied so that the message read next can come from nothing but the refused line.
    mensagens().limpa();
    linha(t, "10", "5");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Esse produto já está incluso nessa lista!"));
    linha(t, "999", "1");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Produto não cadastrado!"));
    linha(t, "30", "0");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Escolha o produto e insira a quantidade"));
    linha(t, "30", "4");
    // The lines accepted are 20, 10 and 30, in that order. The repeated 10, the unknown 999 and
    // the zero quantity left no trace.
    EXPECT_EQ(t->linhas().contagem(), 3);
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados -> 3"));
    // Row 1 is the second line typed, product 10; its price 42.5 is shown with a comma and two
    // decimals.
    EXPECT_EQ(t->StringGrid1->item(1, 1)->text(), QStringLiteral("GRAMATICA 5"));
    EXPECT_EQ(t->StringGrid1->item(1, 3)->text(), QStringLiteral("42,50"));
    EXPECT_EQ(t->StringGrid1->rowCount(), 4); // one empty row below the lines
    foto(t, QStringLiteral("lista-escolar-nova.png"));

    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    // The expected order here is by code, because the helper sorts; the typed order is checked
    // further down.
    EXPECT_EQ(itens(1), (QStringList{QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("20|ATLAS ESCOLAR|1"), QStringLiteral("30|CADERNO|4")}));
    EXPECT_EQ(um(QStringLiteral("SELECT zv_ano(Ano) FROM ListaEscolar WHERE cdLista = 1")).toInt(), 2026);
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 1);

    // The lines come back in the order they were typed, whatever order the engine keeps the
    // products in (an update moves a product's row to the end of the table on PostgreSQL).
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = nrQtdReal - 1 WHERE cdProduto IN (20, 10)"));
    // Leaving the data page and coming back makes the screen show the stored lines, not the ones
    // left in the grid from typing.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    processa();
    EXPECT_EQ(textos(t->ADOQryItens, 0), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("30")}));
    dados(t);
    EXPECT_EQ(codigos(t), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("30")}));

    // Change: the first line removed, the grade changed.
    clica(botao(t, "BtnMdAlterar"));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    escolhe(t->CBxSerie, QStringLiteral("6º ano|6"));
    // The double-click handler works on the current cell, so row 0, product 20, has to be made
    // current first.
    t->StringGrid1->setCurrentCell(0, 0);
    // Queued before the double click, because the question is asked inside the handler.
    mensagens().responde({true});
    t->StringGrid1DblClick();
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados -> 2"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The removed line is gone from the database and the two others kept their quantities.
    EXPECT_EQ(itens(1), (QStringList{QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("30|CADERNO|4")}));
    EXPECT_EQ(um(QStringLiteral("SELECT cdSerie FROM ListaEscolar WHERE cdLista = 1")).toInt(), 6);

    // The consultation shows the list's items below it.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    processa();
    // The items shown follow the change just saved: two remain of the three.
    EXPECT_EQ(t->ADOQryItens->rowCount(), 2);
    foto(t, QStringLiteral("lista-escolar-consulta.png"));

    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    mensagens().responde({true});
    clica(botao(t, "BtnMdExcluir"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Dado excluído com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ListaEscolar")).toInt(), 0);
    // The lines must go with the list, or a later list given code 1 would inherit them.
    EXPECT_TRUE(itens(1).isEmpty());
}

// A product that cannot be read is not added: the error is told in the screen's words, the code
// box takes the focus and the lines stay as they were.
TEST_F(ListaEscolarTela, FalhaAoLerOProdutoNaoAdicionaALinha)
{
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(botao(t, "BtnMdNovo"));
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    // A line is added while the table can still be read, so the later count shows that existing
    // lines are kept.
    linha(t, "10", "2");
    ASSERT_EQ(t->linhas().contagem(), 1);
    // With the table under another name, reading a product fails with a database error, which is
    // different from a code that is not found.
    sql(QStringLiteral("ALTER TABLE Produto RENAME TO ProdutoFora"));
    mensagens().limpa();
    // Just the text is set, without leaving the code box, so the failing read is the one made when
    // the quantity is left.
    t->edtcdProd->setText(QStringLiteral("20"));
    t->EdtQtdObj->setText(QStringLiteral("1"));
    t->EdtQtdObjExit();
    // Put back before the checks, so that nothing after this point meets a missing table.
    sql(QStringLiteral("ALTER TABLE ProdutoFora RENAME TO Produto"));
    // The complete list of messages is compared: the user is told once, and not also that the
    // product is unregistered.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel adicionar o produto!")});
    EXPECT_EQ(t->linhas().contagem(), 1);
    EXPECT_EQ(QApplication::focusWidget(), t->edtcdProd);
}

TEST_F(ListaEscolarTela, SemEscolaOuSerieNaoSalva)
{
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(botao(t, "BtnMdNovo"));
    // Neither is chosen, and the school is asked for first; once it is chosen, the same click asks
    // for the grade.
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione uma Escola!"));
    escolhe(t->CBxEscola, QStringLiteral("COLEGIO Y|2"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione uma Série!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo); // nothing typed is lost
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ListaEscolar")).toInt(), 0);
}

// A school typed over the chosen one is the school typed: in another case it names its school, and a
// name of none is refused; the list is never stored under the school chosen before.
TEST_F(ListaEscolarTela, EscolaDigitadaSobreAEscolhida)
{
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(botao(t, "BtnMdNovo"));
    // A valid choice is made first on purpose, because the risk is that its code 2 stays in force
    // after the text has been typed over.
    escolhe(t->CBxEscola, QStringLiteral("COLEGIO Y|2"));
    escolhe(t->CBxSerie, QStringLiteral("5º ano|5"));
    linha(t, "20", "1");
    // Typing replaces the text without choosing an entry of the list, unlike escolhe.
    digitaSobre(t->CBxEscola, QStringLiteral("SAO JOSE"));
    mensagens().limpa();
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione uma Escola!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ListaEscolar")).toInt(), 0);
    digitaSobre(t->CBxEscola, QStringLiteral("escola x"));
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // Code 1 belongs to the school typed last. A 2 here would mean the list went to the school
    // chosen at the start.
    EXPECT_EQ(um(QStringLiteral("SELECT cdEscola FROM ListaEscolar")).toInt(), 1);
}

TEST_F(ListaEscolarTela, ConsultaPorAnoDuploCliqueCancelaEAtualizaProdutos)
{
    // Two years, with both schools in 2026, so that the year filter and the order by school name
    // can each be seen. The dates fall on 1 February, so the filter has to go by year and not by
    // exact date.
    const struct { int lista, serie, ano, escola; } listas[] = {{1, 5, 2025, 1}, {2, 6, 2026, 2}, {3, 5, 2026, 1}};
    for (const auto& l : listas)
        sql(QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (:l, :s, :a, :e)"),
            {{"l", l.lista}, {"s", l.serie}, {"a", QDateTime(QDate(l.ano, 2, 1), QTime(0, 0))}, {"e", l.escola}});
    sql(QStringLiteral("INSERT INTO ItensLista (cdLista, cdObjeto, dsObjeto, qtd) VALUES (3, 10, 'GRAMATICA 5', 2)"));
    // Made inactive so that the refresh of the product boxes has something to leave out.
    sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 30"));
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    QStringList anos;
    for (int i = 0; i < t->CbxAnoFiltro->count(); ++i)
        anos << t->CbxAnoFiltro->itemText(i);
    // 2026 appears once although two lists use it, and the years come in ascending order.
    EXPECT_EQ(anos, (QStringList{QStringLiteral("2025"), QStringLiteral("2026")}));
    // 2026 by school name: COLEGIO Y before ESCOLA X.
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // Changing the year is enough to read the consultation again; no button is pressed.
    t->CbxAnoFiltro->setCurrentText(QStringLiteral("2025"));
    processa();
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), QStringList{QStringLiteral("1")});
    t->CbxAnoFiltro->setCurrentText(QStringLiteral("2026"));
    processa();

    // A double click opens the current list on the data page, with its lines.
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(1, 0));
    // Emitted directly, with the row made current beforehand as a real click would do. Row 1 of
    // 2026 is list 3.
    Q_EMIT t->DBGrid1->doubleClicked(t->ADOQryConsulta->index(1, 0));
    processa();
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtcdLista->text(), QStringLiteral("3"));
    EXPECT_EQ(t->CBxEscola->currentText(), QStringLiteral("ESCOLA X"));
    EXPECT_EQ(t->CbxAno->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados -> 1"));

    // Lines added while changing are dropped by Cancel.
    clica(botao(t, "BtnMdAlterar"));
    linha(t, "20", "3");
    EXPECT_EQ(t->linhas().contagem(), 2);
    // Cancelling returns to the stored lines: two on the screen go back to one, and the database
    // was not touched at any time.
    clica(botao(t, "BtnMdCancelar"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->linhas().contagem(), 1);
    EXPECT_EQ(itens(3), QStringList{QStringLiteral("10|GRAMATICA 5|2")});

    // "Atualizar": the active products, by name, in both product boxes.
    clica(botao(t, "btnAtualizar"));
    QStringList nomes;
    for (int i = 0; i < t->CBxProduto->count(); ++i)
        nomes << t->CBxProduto->itemText(i);
    // CADERNO is missing because it is inactive, and the names are sorted, so ATLAS comes before
    // GRAMATICA although its code is higher.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ATLAS ESCOLAR"), QStringLiteral("GRAMATICA 5")}));
    EXPECT_EQ(t->CbxProdutoFiltro->count(), 2);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    EXPECT_TRUE(botao(t, "BtnMdImprimir")->isEnabled());
    // On the report page printing is available while creating a list is not, as the buttons follow
    // the current page.
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    foto(t, QStringLiteral("lista-escolar-impressao.png"));
}

TEST_F(ListaEscolarTela, AsteriscoAbreABuscaDeProdutos)
{
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(botao(t, "BtnMdNovo"));
    // The asterisk is caught as a key press, which is how the box can open the search and still
    // remain empty.
    tecla(t->edtcdProd, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::cadprodutos::TFrmCdEstoque* produtos = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(produtos, nullptr);
    // The search window knows who opened it, and that is where a chosen product has to be
    // delivered.
    EXPECT_EQ(produtos->chamador(), t);
    EXPECT_TRUE(t->edtcdProd->text().isEmpty()); // the "*" itself is never typed
    zv::cadprodutos::ProdutoConsultado escolhido;
    escolhido.codigo = 20;
    escolhido.descricao = QStringLiteral("ATLAS ESCOLAR");
    // Hands the product over in place of a pick in the search window, so this test covers the
    // receiving side alone.
    t->recebeProduto(escolhido);
    produtos->fecha();
    // Closing may post further events and deferred deletions, and processing those may post more;
    // a few rounds let the window go before the checks.
    for (int i = 0; i < 3; ++i) {
        processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(t->edtcdProd->text(), QStringLiteral("20"));
    EXPECT_EQ(t->CBxProduto->currentText(), QStringLiteral("ATLAS ESCOLAR"));
    t->EdtQtdObj->setText(QStringLiteral("2"));
    // A product received from the search can be added like a typed one, needing just the quantity.
    t->EdtQtdObjExit();
    EXPECT_EQ(t->linhas().itens(), (QList<zv::vendas::escolar::ItemLista>{{20, QStringLiteral("ATLAS ESCOLAR"), 2}}));
}

// A deletion the database refuses inside its transaction leaves the list and its lines whole, is
// told in the screen's words, and the consultation is read again all the same.
TEST_F(ListaEscolarTela, ExclusaoRecusadaAvisaEReleAConsulta)
{
    sql(QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (1, 5, '2026-01-01 00:00:00', 1)"));
    sql(QStringLiteral("INSERT INTO ItensLista (cdLista, cdObjeto, dsObjeto, qtd) VALUES (1, 10, 'GRAMATICA 5', 1), "
                       "(1, 20, 'ATLAS ESCOLAR', 2)"));
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    dados(t);
    ASSERT_EQ(t->EdtcdLista->text(), QStringLiteral("1"));
    // The refusal is set on the list's own table, so the deletion fails at the header whatever has
    // already been done to its lines.
    recusa(QStringLiteral("ListaEscolar"), QStringLiteral("DELETE"));
    // Added behind the screen's back. The consultation showed one row, so finding two afterwards
    // proves it was read again after the failure.
    sql(QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (2, 6, '2026-01-01 00:00:00', 1)"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(botao(t, "BtnMdExcluir"));
    // Question first, then the refusal, and nothing else: the database's own error text must not
    // reach the user.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Dado"),
                                                 QStringLiteral("Você não pode excluir o Dado!")}));
    EXPECT_EQ(itens(1).size(), 2);
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 2);
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
}

// A list saved from the copy the screen loaded keeps what another station did meanwhile: its grade
// or a line's quantity changed elsewhere stays when the user changed something else; the same field
// or line changed elsewhere, or the list deleted, is refused by name with nothing written (the other
// station's step between the pick on the list and the click on Salvar).
TEST_F(ListaEscolarTela, AlteracaoGuardaOQueOutraEstacaoFez)
{
    // A grade that neither the list nor the user's choice uses, so a 7 found later can have come
    // from nowhere but the other station.
    sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (7, '7º ano')"));
    // Built with the program's own functions, so the test checks which of the two refusals is
    // given and that it names the list, not the exact wording.
    const QString alterou = zv::db::mensagemCopiaAlterada(QStringLiteral("a lista escolar 1"));
    const QString excluiu = zv::db::mensagemCopiaExcluida(QStringLiteral("a lista escolar 1"));
    const QString ok = QStringLiteral("Alteração Ok!");
    const auto serie6 = [](TFrmCadLista* t) { escolhe(t->CBxSerie, QStringLiteral("6º ano|6")); };
    const auto tiraAtlas = [this](TFrmCadLista* t) {
        // A double click on the line asks and removes it (the first click picks the cell).
        const QModelIndex atlas = t->StringGrid1->model()->index(1, 0);
        mensagens().responde({true});
        duploClique(t->StringGrid1, atlas);
        // If both lines are still there, the first double click did no more than pick the cell,
        // and a second one with a fresh answer removes the line.
        if (t->linhas().contagem() == 2) {
            mensagens().responde({true});
            duploClique(t->StringGrid1, atlas);
        }
        ASSERT_EQ(t->linhas().contagem(), 1);
    };
    const auto poeCaderno = [](TFrmCadLista* t) { linha(t, "30", "4"); };
    // Gives back a step to run later instead of running it at once, because the other station must
    // act between the user's edit and the save.
    const auto naOutra = [this](const char* comando) {
        return [this, comando] { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    };
    const struct {
        const char* nome;
        std::function<void(TFrmCadLista*)> usuario;
        std::function<void()> outraEstacao;
        QString mensagem;
        const char* serie;
        QStringList itens;
    } casos[] = {
        {"nada mais", serie6, [] {}, ok, "6", {QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("20|ATLAS ESCOLAR|1")}},
        {"a outra estação mudou a série (outro campo)", poeCaderno,
         naOutra("UPDATE ListaEscolar SET cdSerie = 7 WHERE cdLista = 1"), ok, "7",
         {QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("20|ATLAS ESCOLAR|1"), QStringLiteral("30|CADERNO|4")}},
        {"a outra estação mudou outra linha", tiraAtlas, naOutra("UPDATE ItensLista SET qtd = 7 WHERE cdObjeto = 10"), ok, "5",
         {QStringLiteral("10|GRAMATICA 5|7")}},
        {"a outra estação mudou a série (o mesmo campo)", serie6,
         naOutra("UPDATE ListaEscolar SET cdSerie = 7 WHERE cdLista = 1"), alterou, "7",
         {QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("20|ATLAS ESCOLAR|1")}},
        {"a outra estação mudou a linha tirada", tiraAtlas, naOutra("UPDATE ItensLista SET qtd = 3 WHERE cdObjeto = 20"), alterou, "5",
         {QStringLiteral("10|GRAMATICA 5|2"), QStringLiteral("20|ATLAS ESCOLAR|3")}},
        {"a outra estação excluiu a lista", serie6,
         [this] {
             // Lines before the list they belong to, as two separate commands from the other
             // station.
             zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ItensLista WHERE cdLista = 1"));
             zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ListaEscolar WHERE cdLista = 1"));
         },
         excluiu, "", {}},
    };
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // One screen serves the whole table of cases, so the stored list is rebuilt at the start
        // of each.
        sql(QStringLiteral("DELETE FROM ItensLista"));
        sql(QStringLiteral("DELETE FROM ListaEscolar"));
        sql(QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (1, 5, '2026-01-01 00:00:00', 1)"));
        sql(QStringLiteral("INSERT INTO ItensLista (cdLista, cdObjeto, dsObjeto, qtd, nrOrdem) VALUES (1, 10, 'GRAMATICA 5', 2, 1), "
                           "(1, 20, 'ATLAS ESCOLAR', 1, 2)"));
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        // Makes the screen load the rebuilt list. Without it the copy used for the comparison
        // would be the previous case's, and the save would be judged against the wrong starting
        // point.
        t->AtualizaConsulta();
        dados(t);
        ASSERT_EQ(codigos(t), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
        clica(botao(t, "BtnMdAlterar"));
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        // The order is the point of the test: the screen already holds its copy, the user edits
        // it, then the other station writes, and the save comes last.
        c.usuario(t);
        c.outraEstacao();
        // Clears the question asked when a line was removed, leaving the answer to the save as the
        // last message.
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        // Once the list has been deleted the query has no row, and its empty result matches the
        // empty grade given in that case.
        EXPECT_EQ(um(QStringLiteral("SELECT cdSerie FROM ListaEscolar WHERE cdLista = 1")).toString(), QString::fromUtf8(c.serie));
        EXPECT_EQ(itens(1), c.itens);
        // The screen leaves the change mode after a refusal too, so the user does not go on
        // editing an outdated copy.
        EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    }
}

// Deleting a list another station deleted since the consultation was read says so.
TEST_F(ListaEscolarTela, ExclusaoDeListaJaExcluidaDizQueOutraEstacaoExcluiu)
{
    sql(QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (1, 5, '2026-01-01 00:00:00', 1)"));
    TFrmCadLista* t = abre();
    ASSERT_NE(t, nullptr);
    dados(t);
    ASSERT_EQ(t->EdtcdLista->text(), QStringLiteral("1"));
    // The screen still shows the list and lets the user confirm; the loss is discovered during the
    // deletion itself.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ListaEscolar WHERE cdLista = 1"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(botao(t, "BtnMdExcluir"));
    // The user confirms as usual and is then told that the list was already gone, not that the
    // deletion succeeded.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Dado"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("a lista escolar 1"))}));
    // The consultation is read again, so the vanished list is no longer offered.
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
}
