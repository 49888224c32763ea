// Schools and school grades: shown for book resellers only, upper-case school names, codes taken
// when saving, no event rows, deletes refused by the database reported.
#include "people/escolas/CadEscola.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteParametros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSqlQueryModel>

using namespace zv::teste;

// Drives the school and school-grade screens through their menu items and checks what they list,
// save, refuse and delete, in the widgets and in the database. Screens open through abreTela,
// which switches the bookseller setting on first, because their menu items are hidden without it.
// Tests seed rows before opening a screen, since the list is compared as it opens, then act
// through typing, clicks and the filter box. Messages gather in a recorder, which is emptied, and
// given its answers, before a click whose texts must not mix with earlier ones.
class Escolas : public TesteParametros {
protected:
    // The setting goes to the database first and the menu is adapted after it; the update alone
    // would leave the items of the open window as they were.
    void livraria(bool sim)
    {
        sql(QStringLiteral("UPDATE Configuracao SET livraria = :l"), {{"l", sim ? 1 : 0}});
        AdaptaMenuAoLogin(*p);
    }
    // T is the form class expected behind the item. The result can be null, so callers assert it
    // before use. A test that needs the setting off cannot open its screen through here, as this
    // turns it on again.
    template <class T>
    T* abreTela(const char* item)
    {
        livraria(true);
        return abre<T>(item, 0, QStringLiteral(""));
    }
    // Column 1 is the description. Column 0, the code, is for rows that share a name and could not
    // be told apart by it.
    QStringList listados(TFrmMdCadastro* t, int coluna = 1) { return textos(t->ADOQryConsulta, coluna); }
    void dados(TFrmMdCadastro* t) { pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados); }
};

TEST_F(Escolas, SoParaLivrariaEComFiltrosDeCadaTela)
{
    // Checked off before on, so that the visibility below is shown to come from the setting and
    // not from items that are there regardless.
    livraria(false);
    for (const char* i : {"Escola1", "Srie1", "Lista1"})
        EXPECT_FALSE(item(QString::fromLatin1(i))->isVisible()) << i;
    livraria(true);
    for (const char* i : {"Escola1", "Srie1", "Lista1"})
        EXPECT_TRUE(item(QString::fromLatin1(i))->isVisible()) << i;

    sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'COLEGIO B'), (2, 'ESCOLA A')"));
    // Codes run against the descriptions: '2º ano' has code 1, so a list by description must
    // reverse the codes.
    sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (1, '2º ano'), (2, '1º ano')"));
    auto* e = abreTela<TFrmCadEscola>("Escola1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Escolas"));
    EXPECT_EQ(e->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(listados(e), (QStringList{QStringLiteral("COLEGIO B"), QStringLiteral("ESCOLA A")}));
    // Lower-case "esc" must find "ESCOLA A", so the name filter ignores case.
    digita(e->edtConsulta, QStringLiteral("esc"));
    EXPECT_EQ(listados(e), QStringList{QStringLiteral("ESCOLA A")});
    // Another filter clears the text and lists again.
    e->CmbConsulta->setCurrentIndex(1);
    // Qt sends activated when a user picks an entry, not on setCurrentIndex, so it is emitted by
    // hand to run the screen's handler.
    Q_EMIT e->CmbConsulta->activated(1);
    processa();
    EXPECT_TRUE(e->edtConsulta->text().isEmpty());
    EXPECT_EQ(listados(e).size(), 2);
    EXPECT_FALSE(botao(e, "BtnMdImprimir")->isVisibleTo(e));
    foto(e->janelaMdi(), QStringLiteral("escolas-lista.png"));

    auto* s = abreTela<TFrmCadSerieEscola>("Srie1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Série Escolar"));
    QStringList filtros;
    for (int i = 0; i < s->CmbConsulta->count(); ++i)
        filtros << s->CmbConsulta->itemText(i);
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("Todos"), QStringLiteral("Codigo Serie"), QStringLiteral("Serie")}));
    s->CmbConsulta->setCurrentIndex(0);
    // Neither grade contains "x": both rows still listed show that this filter ignores the text.
    digita(s->edtConsulta, QStringLiteral("x"));
    // "Todos": every grade by its description.
    EXPECT_EQ(listados(s), (QStringList{QStringLiteral("1º ano"), QStringLiteral("2º ano")}));
    foto(s->janelaMdi(), QStringLiteral("series-lista.png"));
}

// Schools list by name under every filter, the code filter included; grades by code under it.
TEST_F(Escolas, FiltroPorCodigoOrdenaEscolasPeloNome)
{
    // Filter "1" must keep codes 1 and 10 and drop 2, so it matches part of the code and not the
    // whole. By name the schools come as ALFA (10), ZETA (1); by code the grades come as Z (1), A
    // (10).
    sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'ZETA'), (10, 'ALFA'), (2, 'BETA')"));
    sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (1, 'Z'), (10, 'A'), (2, 'B')"));
    auto* e = abreTela<TFrmCadEscola>("Escola1");
    ASSERT_NE(e, nullptr);
    e->CmbConsulta->setCurrentIndex(1);
    Q_EMIT e->CmbConsulta->activated(1);
    processa();
    digita(e->edtConsulta, QStringLiteral("1"));
    EXPECT_EQ(listados(e), (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
    auto* s = abreTela<TFrmCadSerieEscola>("Srie1");
    ASSERT_NE(s, nullptr);
    s->CmbConsulta->setCurrentIndex(1);
    s->edtConsulta->clear();
    digita(s->edtConsulta, QStringLiteral("1"));
    EXPECT_EQ(listados(s), (QStringList{QStringLiteral("Z"), QStringLiteral("A")}));
}

// Two schools of one name under the code filter list by name, then by code, on both engines.
TEST_F(Escolas, FiltroPorCodigoDesempataHomonimosPeloCodigo)
{
    // The three namesakes go in with falling codes, so insertion order cannot pass for the
    // tie-break. All four codes match "1"; the name puts ALFA before BETA, then the code gives 11,
    // 12, 13, and BETA's 1 comes last.
    sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (13, 'ALFA'), (12, 'ALFA'), (11, 'ALFA'), (1, 'BETA')"));
    auto* e = abreTela<TFrmCadEscola>("Escola1");
    ASSERT_NE(e, nullptr);
    e->CmbConsulta->setCurrentIndex(1);
    Q_EMIT e->CmbConsulta->activated(1);
    processa();
    digita(e->edtConsulta, QStringLiteral("1"));
    EXPECT_EQ(listados(e, 0), (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("1")}));
}

TEST_F(Escolas, IncluiEmMaiusculasComCodigoNoSalvarSemEventos)
{
    // Emptied here so that the last check of the test sees events of this save and this delete
    // alone.
    sql(QStringLiteral("DELETE FROM LogEventos"));
    auto* e = abreTela<TFrmCadEscola>("Escola1");
    ASSERT_NE(e, nullptr);
    dados(e);
    clica(botao(e, "BtnMdNovo"));
    // With no schools yet the screen proposes 1, but the number is not reserved: the save below
    // ends up with another.
    EXPECT_EQ(e->EdtcdEscola->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), e->EditnmEscola);
    EXPECT_EQ(e->EditnmEscola->maxLength(), 60);
    // Another workstation saved code 1 meanwhile: this one gets 2.
    sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'OUTRA')"));
    digita(e->EditnmEscola, QStringLiteral("colégio são josé"));
    EXPECT_EQ(e->EditnmEscola->text(), QStringLiteral("COLÉGIO SÃO JOSÉ"));
    clica(botao(e, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(um(QStringLiteral("SELECT dsEscola FROM Escola WHERE cdEscola = 2")).toString(), QStringLiteral("COLÉGIO SÃO JOSÉ"));
    // The field must follow the code really stored, since the delete below is expected to remove
    // school 2 and not the other station's school 1.
    EXPECT_EQ(e->EdtcdEscola->text(), QStringLiteral("2"));
    foto(e->janelaMdi(), QStringLiteral("escolas-dados.png"));

    // Delete: question, done message, no event row.
    mensagens().limpa();
    // The answer is queued before the click because the question opens while the click is still
    // being handled.
    mensagens().responde({true});
    clica(botao(e, "BtnMdExcluir"));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão desta Escola?")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Escola excluída com sucesso!")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Escola WHERE cdEscola = 2")).toInt(), 0);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(Escolas, ExclusaoRecusadaPeloBancoAvisa)
{
    sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (1, '1º ano')"));
    // A table that names the grade and refuses its delete, as the school lists do.
    sql(QStringLiteral("CREATE TABLE UsaSerie (cdSerie INTEGER REFERENCES SerieEscolar (cdSerie))"));
    // This row is what blocks the delete: with UsaSerie empty the foreign key would have nothing
    // to protect.
    sql(QStringLiteral("INSERT INTO UsaSerie (cdSerie) VALUES (1)"));
    auto* s = abreTela<TFrmCadSerieEscola>("Srie1");
    ASSERT_NE(s, nullptr);
    dados(s);
    EXPECT_EQ(s->EdtDesSerie->text(), QStringLiteral("1º ano"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(botao(s, "BtnMdExcluir"));
    // The user has already said yes, so the refusal comes from the database and must reach the
    // screen as this message, with the grade still stored.
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Você não pode excluir esta série!")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SerieEscolar")).toInt(), 1);
}

// Schools and grades, on the code-and-description base: a name another station changed since this
// one showed it refuses this one's change, naming the record; one deleted meanwhile too.
TEST_F(Escolas, NomeAlteradoOuExcluidoEmOutraEstacao)
{
    sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'COLEGIO B')"));
    sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (1, '1º ano')"));
    auto* e = abreTela<TFrmCadEscola>("Escola1");
    ASSERT_NE(e, nullptr);
    // Asserted because the steps below would otherwise change whichever record happened to be
    // current.
    ASSERT_TRUE(e->LocalizaConsulta(QStringLiteral("cdEscola"), 1));
    dados(e);
    clica(botao(e, "BtnMdAlterar"));
    e->EditnmEscola->selectAll();
    digita(e->EditnmEscola, QStringLiteral("COLEGIO BETA"));
    // The other station writes between this one's change button and its save. Earlier, the screen
    // would simply have shown the new name and there would be no conflict.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Escola SET dsEscola = 'COLEGIO B2' WHERE cdEscola = 1"));
    mensagens().limpa();
    clica(botao(e, "BtnMdSalvar"));
    // The record is named as this screen first showed it, COLEGIO B, not as typed (COLEGIO BETA)
    // nor as now stored (COLEGIO B2).
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a escola 1 - COLEGIO B"))});
    EXPECT_EQ(um(QStringLiteral("SELECT dsEscola FROM Escola WHERE cdEscola = 1")).toString(), QStringLiteral("COLEGIO B2"));

    auto* s = abreTela<TFrmCadSerieEscola>("Srie1");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->LocalizaConsulta(QStringLiteral("cdSerie"), 1));
    dados(s);
    clica(botao(s, "BtnMdAlterar"));
    s->EdtDesSerie->selectAll();
    digita(s->EdtDesSerie, QStringLiteral("1º ano A"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM SerieEscolar WHERE cdSerie = 1"));
    mensagens().limpa();
    clica(botao(s, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("a série escolar 1 - 1º ano"))});
    // Still zero rows: the refused save must not bring the deleted grade back as a new one.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SerieEscolar")).toInt(), 0);
}
