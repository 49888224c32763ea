// The school list search dialog: years of existing lists, lists whose school or grade is gone left
// out, the school filter, and the pick with the box texts.
#include "LojaTeste.h"
#include "Tela.h"
#include "sales/escolar/ConsultaEscolas.h"
#include "sales/escolar/ConsultasEscolares.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

// Seeds a small set of schools, grades and lists before each test, one list being left without its
// school. The tests then either drive the real dialog through its widgets and read back the
// choice, or run the list query directly and compare the list codes it returns.
class ConsultaEscolas : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        sql("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'ESCOLA X'), (2, 'COLEGIO Y'), (3, 'APAGADA')");
        sql("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, '5º ano'), (6, '6º ano')");
        // List 1 is the only one in 2024. Lists 2, 3 and 4 share 2025, and list 4 belongs to
        // school 3, which is deleted below, so 2025 should show just lists 2 and 3.
        const struct { int lista, serie, ano, escola; } listas[] = {{1, 5, 2024, 1}, {2, 5, 2025, 1}, {3, 6, 2025, 2}, {4, 6, 2025, 3}};
        // Ano is stored as a full date, here 1 March at midnight, although the dialog offers plain
        // years.
        for (const auto& l : listas)
            zv::db::executa(db(), QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (:l, :s, :a, :e)"),
                            {{"l", l.lista}, {"s", l.serie}, {"a", QDateTime(QDate(l.ano, 3, 1), QTime(0, 0))}, {"e", l.escola}});
        // A school deleted behind the lists' back (the foreign key off for this test).
        semChavesEstrangeiras(QStringLiteral("Escola"), {QStringLiteral("DELETE FROM Escola WHERE cdEscola = 3")});
    }
    void sql(const char* s) { zv::db::executa(db(), QString::fromUtf8(s)); }
    static QStringList coluna(const QSqlQueryModel* m, int c)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, c).data().toString();
        return r;
    }
};

TEST_F(ConsultaEscolas, AnosFiltroEEscolha)
{
    TFrmConsultaEscolas d;
    QStringList anos;
    for (int i = 0; i < d.CbxAno->count(); ++i)
        anos << d.CbxAno->itemText(i);
    // Three seeded lists fall in 2025, yet the year must appear once.
    EXPECT_EQ(anos, (QStringList{QStringLiteral("2024"), QStringLiteral("2025")}));
    EXPECT_EQ(d.CbxAno->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(d.CbxFiltro->currentText(), QStringLiteral("Escola"));
    std::optional<TFrmConsultaEscolas::Escolha> escolha;
    // exec() blocks, so the steps are queued first and run once its event loop starts. The Return
    // key at the end has to close the dialog, or exec() would not come back.
    QTimer::singleShot(0, &d, [&] {
        // 2025: the lists of existing schools only, by school name.
        EXPECT_EQ(coluna(d.AdoQryConsulta, 2), (QStringList{QStringLiteral("COLEGIO Y"), QStringLiteral("ESCOLA X")}));
        zv::teste::foto(&d, QStringLiteral("consulta_escolas.png"));
        d.EdtFiltro->setText(QStringLiteral("SCO"));
        // "SCO" sits inside "ESCOLA X" but not in "COLEGIO Y", so this also proves matching in
        // mid-name. The model is read right after setText, so the filter must take effect at once.
        EXPECT_EQ(coluna(d.AdoQryConsulta, 0), QStringList{QStringLiteral("2")});
        zv::teste::tecla(d.EdtFiltro, Qt::Key_Return);
    });
    d.exec();
    // ASSERT rather than EXPECT: the lines below dereference the optional.
    ASSERT_TRUE(d.escolha().has_value());
    EXPECT_EQ(d.escolha()->cdLista, QStringLiteral("2"));
    // The box texts join name and code with a bar.
    EXPECT_EQ(d.escolha()->escola, QStringLiteral("ESCOLA X|1"));
    EXPECT_EQ(d.escolha()->serie, QStringLiteral("5º ano|5"));
}

TEST_F(ConsultaEscolas, EnterSemLinhasNaoEscolhe)
{
    TFrmConsultaEscolas d;
    QTimer::singleShot(0, &d, [&] {
        d.EdtFiltro->setText(QStringLiteral("NENHUMA"));
        zv::teste::tecla(d.EdtFiltro, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Return left the dialog open, so it must be closed here for exec() to end.
        d.reject();
    });
    d.exec();
    EXPECT_FALSE(d.escolha().has_value());
}

// The school filter ignores case and accents on both engines.
TEST_F(ConsultaEscolas, FiltroPorEscolaEmQualquerCaixaESemAcento)
{
    sql("INSERT INTO Escola (cdEscola, dsEscola) VALUES (4, 'ESCOLA SÃO JOSÉ')");
    zv::db::executa(db(), QStringLiteral("INSERT INTO ListaEscolar (cdLista, cdSerie, Ano, cdEscola) VALUES (5, 5, :a, 4)"),
                    {{"a", QDateTime(QDate(2025, 3, 1), QTime(0, 0))}});
    // With porEscola false the text is ignored: "nenhuma" then gives every 2025 list whose school
    // exists, 2, 3 and 5.
    const struct { const char* texto; bool porEscola; QStringList listas; } casos[] = {
        {"escola", true, {"2", "5"}},
        {"Escola x", true, {"2"}},
        {"sao jose", true, {"5"}},
        {"SÃO", true, {"5"}},
        {"colégio", true, {"3"}},
        {"nenhuma", true, {}},
        {"nenhuma", false, {"2", "3", "5"}},
    };
    for (const auto& c : casos) {
        QSqlQuery q = zv::vendas::escolar::consultaListas(db(), QStringLiteral("2025"), c.porEscola, QString::fromUtf8(c.texto));
        QStringList listas;
        while (q.next())
            listas << q.value(0).toString();
        // Sorted by code so that the query's own row order does not matter.
        listas.sort();
        EXPECT_EQ(listas, c.listas) << c.texto;
    }
}
