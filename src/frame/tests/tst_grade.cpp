/*
 * Runs the list, grid and form helpers on real Qt widgets, from query results put into combo boxes
 * to painted pixels and an imported workbook. The grid helpers share one numbering: row 0 is the
 * title row, kept in the header, so grid row n is item row n - 1 of the QTableWidget and
 * LinhasGrid gives one more than Qt's count. The local functions grade and linha build and read
 * grids in that numbering. ListasDeConsulta seeds a table for the query helpers, Grades works
 * without a database, and ImportaPlanilha writes a new workbook before each test.
 */
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/EscritorXlsx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

using namespace zv::teste;

namespace {

// Gives the texts in display order, so one comparison covers content, order and count. The list
// widget needs its own overload, as the two classes have no common base that offers item texts.
QStringList itens(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i)
        r << c.itemText(i);
    return r;
}

QStringList itens(const QListWidget& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
        r << l.item(i)->text();
    return r;
}

// A grid with titles in row 0 and the given data rows (grid numbering).
std::unique_ptr<QTableWidget> grade(const QStringList& titulos, const std::vector<QStringList>& linhas)
{
    auto g = std::make_unique<QTableWidget>();
    g->setObjectName(QStringLiteral("sgrItens"));
    g->setColumnCount(int(titulos.size()));
    // One row more than the data, because the count of the grid helpers includes the titles.
    DefineLinhasGrid(g.get(), int(linhas.size()) + 1);
    for (int c = 0; c < titulos.size(); ++c)
        DefineCelulaGrid(g.get(), c, 0, titulos[c]);
    // Each row runs to its own length, so a short row leaves the cells to its right unset. The
    // import test uses this for supplier columns without prices.
    for (int l = 0; l < int(linhas.size()); ++l)
        for (int c = 0; c < linhas[l].size(); ++c)
            DefineCelulaGrid(g.get(), c, l + 1, linhas[l][c]);
    return g;
}

// Takes the row in grid numbering: 0 returns the titles and 1 the first data row.
QStringList linha(const QTableWidget* g, int l)
{
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c)
        r << CelulaGrid(g, c, l);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lists filled from queries

class ListasDeConsulta : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        // The insertion order UN, KG, CX is the reverse of the order by dsUnidade. The lists
        // expected below can therefore come only from the ORDER BY of the query.
        for (const auto& [u, d, f] : {std::tuple{"UN", "Unidade", 0}, {"KG", "Quilo", 1}, {"CX", "Caixa", 0}})
            zv::db::executa(db(), QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado) VALUES (:u, :d, :f)"),
                            {{"u", QString::fromUtf8(u)}, {"d", QString::fromUtf8(d)}, {"f", f}});
    }
    QString todas() const
    {
        // The tests bind "?" to :x, which no seeded unit has, so the condition lets all three rows
        // through.
        return QStringLiteral("SELECT dsDescricaoUnidade, dsUnidade, fracionado FROM Unidade WHERE dsUnidade <> :x ORDER BY dsUnidade");
    }
    // Bound to "ZZ", which is not seeded, this gives a query that runs well and returns no rows.
    QString nenhuma() const { return QStringLiteral("SELECT dsDescricaoUnidade FROM Unidade WHERE dsUnidade = :x"); }
};

TEST(FuncoesGrade, LegendaDeColunaSemTitulo)
{
    // A known two-letter prefix becomes a word, and the rest is split at its capitals, as
    // dsHomePage shows, where ds itself adds nothing. vlValor gives "Valor" and does not repeat
    // the word. An underscore turns into a space, except in PIS_COFINS, which gets a slash. The
    // prefix may be written in capitals, but it needs something after it: "cd" stays as it is, and
    // so does "dsc".
    const struct {
        const char* campo;
        const char* legenda;
    } casos[] = {
        {"cdPessoa", "Código"},          {"nmPessoa", "Nome"},
        {"dtCadastro", "Data Cadastro"}, {"vlValor", "Valor"},
        {"vlTotal", "Valor Total"},
        {"nrNota", "Nº Nota"},           {"dsEmail", "Email"},
        {"dsHomePage", "Home Page"},     {"Limite_Crédito", "Limite Crédito"},
        {"PIS_COFINS", "PIS/COFINS"},    {"Data_Nascimento", "Data Nascimento"},
        {"dt_agendamento", "Data agendamento"}, {"DT_Ligacao", "Data Ligacao"},
        {"Nr_Contrato", "Nº Contrato"},
        {"Cliente", "Cliente"},          {"CEST", "CEST"},
        {"cd", "cd"},                    {"dsc", "dsc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LegendaColuna(QString::fromUtf8(c.campo)), QString::fromUtf8(c.legenda)) << c.campo;
}

TEST_F(ListasDeConsulta, PreencheListaEPreencheCombo)
{
    QComboBox combo;
    // An old entry shows that filling replaces the content and does not append to it.
    combo.addItems({QStringLiteral("velho")});
    zv::db::Consulta q(db(), todas());
    q.param(QStringLiteral("x"), QStringLiteral("?"));
    EXPECT_TRUE(PreencheLista(q, &combo));
    EXPECT_EQ(itens(combo), QStringList({"Caixa", "Quilo", "Unidade"}));
    // PreencheLista closes the query once the list is filled, so its rows cannot be read
    // afterwards. PreencheCombo, further down, leaves it open.
    EXPECT_FALSE(q.query().isActive());

    ListaMarcavel marcavel;
    zv::db::Consulta q2(db(), todas());
    q2.param(QStringLiteral("x"), QStringLiteral("?"));
    EXPECT_TRUE(PreencheLista(q2, &marcavel));
    ASSERT_EQ(marcavel.count(), 3);
    // On a ListaMarcavel the filled items must come out checkable, which defineMarcado then relies
    // on.
    EXPECT_TRUE(marcavel.item(1)->flags() & Qt::ItemIsUserCheckable);
    marcavel.defineMarcado(1, true);
    EXPECT_TRUE(marcavel.marcado(1));
    EXPECT_FALSE(marcavel.marcado(0));

    // Empty: the list is emptied and the answer is false; PreencheCombo keeps the query for the caller.
    zv::db::Consulta vazia(db(), nenhuma());
    vazia.param(QStringLiteral("x"), QStringLiteral("ZZ"));
    EXPECT_FALSE(PreencheLista(vazia, &combo));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_FALSE(vazia.query().isActive());
    // The same query object runs again after being closed, with the parameter it was given before.
    EXPECT_FALSE(PreencheCombo(vazia, &combo));
    EXPECT_TRUE(vazia.query().isActive());

    zv::db::Consulta aberta(db(), todas());
    aberta.param(QStringLiteral("x"), QStringLiteral("?"));
    QListWidget lista;
    EXPECT_TRUE(PreencheCombo(aberta, &lista));
    EXPECT_EQ(itens(lista), QStringList({"Caixa", "Quilo", "Unidade"}));
    // The query is still open after the fill, so the caller can move in it. It has to be placed on
    // a row before valor reads a field; by the ordering, the first one is CX.
    ASSERT_TRUE(aberta.query().first());
    EXPECT_EQ(aberta.valor(QStringLiteral("dsUnidade")).toString(), QStringLiteral("CX"));

    // Not a list control: left alone, and the query is not even run.
    QLineEdit edit;
    zv::db::Consulta intocada(db(), todas());
    // The answer is true although nothing was filled, so true alone does not prove that the
    // control has items.
    EXPECT_TRUE(PreencheLista(intocada, &edit));
    EXPECT_FALSE(intocada.query().isActive());
}

TEST_F(ListasDeConsulta, PreencheListaCamposJuntaOsCampos)
{
    QComboBox combo;
    zv::db::Consulta q(db(), todas());
    q.param(QStringLiteral("x"), QStringLiteral("?"));
    EXPECT_TRUE(PreencheListaCampos(q, &combo, 5)); // lowered to the three fields
    // The fields are joined by " | " in the order of the SELECT, numbers included.
    EXPECT_EQ(itens(combo), QStringList({"Caixa | CX | 0", "Quilo | KG | 1", "Unidade | UN | 0"}));

    QListWidget lista;
    zv::db::Consulta q2(db(), todas());
    q2.param(QStringLiteral("x"), QStringLiteral("?"));
    EXPECT_TRUE(PreencheListaCampos(q2, &lista, 2));
    // value(0) gives an empty text for an empty list, where indexing would be out of range.
    EXPECT_EQ(itens(lista).value(0), QStringLiteral("Caixa | CX"));

    // No rows: a combo box is emptied, a list box keeps its items; both answer false.
    zv::db::Consulta vazia(db(), nenhuma());
    vazia.param(QStringLiteral("x"), QStringLiteral("ZZ"));
    EXPECT_FALSE(PreencheListaCampos(vazia, &lista, 2));
    EXPECT_EQ(lista.count(), 3);
    EXPECT_FALSE(PreencheListaCampos(vazia, &combo, 2));
    EXPECT_EQ(combo.count(), 0);
}

TEST_F(ListasDeConsulta, PreencheListaCamposComFalhaRespondeFalsoERegistra)
{
    // The table exists while the query is created and is dropped before the query runs, so the
    // failure comes up inside PreencheListaCampos.
    zv::db::executa(db(), QStringLiteral("CREATE TABLE tmp_lista (a INTEGER)"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT a FROM tmp_lista WHERE a > :x"));
    q.param(QStringLiteral("x"), 0);
    zv::db::executa(db(), QStringLiteral("DROP TABLE tmp_lista"));
    QComboBox combo;
    combo.addItem(QStringLiteral("antes"));
    EXPECT_FALSE(PreencheListaCampos(q, &combo, 1));
    // A failure keeps the old entries, unlike a query without rows, which empties the combo box.
    // Both answer false, so the caller cannot tell them apart by the result.
    EXPECT_EQ(itens(combo), QStringList({"antes"}));
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Funcoes.PreencheListaCampos")));
}

TEST_F(ListasDeConsulta, ColunasDoGridDeDados)
{
    QSqlQueryModel modelo;
    modelo.setQuery(QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, fracionado FROM Unidade ORDER BY dsUnidade"), db());
    // The title given here differs from the field name dsUnidade, so the look-ups below show which
    // of the two is searched.
    modelo.setHeaderData(0, Qt::Horizontal, QStringLiteral("Unidade"));
    QTableView g;
    g.setModel(&modelo);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("dsDescricaoUnidade")), 1);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("Unidade")), -1); // titles are not field names
    // Case is ignored but the whole name must match: the shortened dsUnidad in the next check is
    // not found.
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("DSUNIDADE")), 0);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("dsUnidad")), -1);

    g.horizontalHeader()->resizeSection(0, 70);
    g.horizontalHeader()->resizeSection(2, 90);
    // The two columns change places; the one between them does not shift. From unit, description,
    // fracionado the order becomes fracionado, description, unit, whereas a plain move would leave
    // fracionado in the middle. The -1 stands for no width given.
    MoveColunaDBGrid(&g, 0, 2, -1);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("dsUnidade")), 2);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("fracionado")), 0);
    // Positions on screen are visual indexes, while sectionSize wants the logical one, hence the
    // conversion. The 90 pixels set for fracionado are gone, as both places now have 70.
    EXPECT_EQ(g.horizontalHeader()->sectionSize(g.horizontalHeader()->logicalIndex(2)), 70); // the source's width
    EXPECT_EQ(g.horizontalHeader()->sectionSize(g.horizontalHeader()->logicalIndex(0)), 70); // the source keeps its width
    MoveColunaDBGrid(&g, 2, 1, 120);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("dsUnidade")), 1);
    EXPECT_EQ(IndiceColunaDBGrid(&g, QStringLiteral("dsDescricaoUnidade")), 2);
    // A width that is given goes to the target place, here position 1.
    EXPECT_EQ(g.horizontalHeader()->sectionSize(g.horizontalHeader()->logicalIndex(1)), 120);

    // Field name against the current row's text: the wider one decides.
    const QFontMetrics fm(g.font());
    // The measuring uses the current row, so one has to be chosen first.
    g.setCurrentIndex(modelo.index(2, 0)); // "UN", "Unidade", 0
    AjustaColunasDBGrid(&g);
    const int desc = g.horizontalHeader()->logicalIndex(2);
    // The field name dsDescricaoUnidade is wider than the value "Unidade", so the name decides and
    // gets 20 pixels more.
    EXPECT_EQ(g.horizontalHeader()->sectionSize(desc), fm.horizontalAdvance(CampoColunaDBGrid(&g, 2)) + 20);
    modelo.setQuery(QStringLiteral("SELECT 'um texto muito mais largo que o nome' AS x"), db());
    AjustaColunasDBGrid(&g);
    // Here the value is wider than the field name x. A width taken from a value gets 30 pixels
    // more, not 20.
    EXPECT_EQ(g.horizontalHeader()->sectionSize(0), fm.horizontalAdvance(QStringLiteral("um texto muito mais largo que o nome")) + 30);
}

// ---------------------------------------------------------------------------------------------
// Lists, grids and forms without a database

class Grades : public TesteTela {};

TEST_F(Grades, IndiceItemLista)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("MATRIZ"), QStringLiteral("LOJA"), QStringLiteral("loja")});
    // Case is ignored and the first match wins: "LOJA" at 1 is returned although "loja" at 2 is
    // the exact spelling.
    EXPECT_EQ(IndiceItemLista(&combo, QStringLiteral("loja")), 1);
    EXPECT_EQ(IndiceItemLista(&combo, QStringLiteral("Depósito")), -1);
    QListWidget lista;
    lista.addItems({QStringLiteral("Ação"), QStringLiteral("B")});
    EXPECT_EQ(IndiceItemLista(&lista, QStringLiteral("AÇÃO")), 0);
    QLineEdit outro;
    // A control that is not a list answers 0, which is also a valid position. The error message
    // checked at the end is what marks this case.
    EXPECT_EQ(IndiceItemLista(&outro, QStringLiteral("x")), 0);

    QComboBox lojas;
    lojas.addItems({QStringLiteral("Loja Centro | 12"), QStringLiteral("Loja 7 | 7|x"), QStringLiteral("Filial |7")});
    // The code 7 is found although another bar and more text follow it. Further down, 1 must not
    // match the beginning of 12.
    EXPECT_EQ(IndiceComboPorCodigo(&lojas, 7), 1);
    EXPECT_EQ(IndiceComboPorCodigo(&lojas, 12), 0);
    EXPECT_EQ(IndiceComboPorCodigo(&lojas, 1), -1);
    // Exactly one message in the whole test, the one for the wrong control; searches that find
    // nothing stay silent.
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros()[0].tipo, zv::Mensagens::Tipo::Erro);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Parâmetro ComboList de tipo errado"));
}

TEST_F(Grades, LimpaEExcluiLinhas)
{
    std::vector<QStringList> dez;
    for (int i = 1; i <= 9; ++i)
        dez.push_back({QString::number(i), QStringLiteral("item %1").arg(i)});
    auto g = grade({QStringLiteral("Código"), QStringLiteral("Nome")}, dez);
    EXPECT_EQ(LinhasGrid(g.get()), 10);
    LimpaGrid(g.get());
    // An emptied grid keeps two rows: the titles and one blank data row.
    EXPECT_EQ(LinhasGrid(g.get()), 2);
    EXPECT_EQ(linha(g.get(), 1), QStringList({"", ""}));
    EXPECT_EQ(linha(g.get(), 0), QStringList({"Código", "Nome"}));

    // Three data rows and the titles make the four rows of the name. A new grid is built for each
    // variant, as the deletion changes it.
    auto quatro = [] {
        auto g = grade({QStringLiteral("C"), QStringLiteral("N")}, {{"1", "um"}, {"2", "dois"}, {"3", "três"}});
        g->item(2, 0)->setData(Qt::UserRole, 33); // data of row 3 travels with it
        return g;
    };
    auto g1 = quatro();
    // With true the row itself goes: the count drops from 4 to 3 and row 3 moves to place 2,
    // taking along its UserRole value, now found at item row 1.
    ExcluiLinhaGrid(g1.get(), 2, true);
    EXPECT_EQ(LinhasGrid(g1.get()), 3);
    EXPECT_EQ(linha(g1.get(), 2), QStringList({"3", "três"}));
    EXPECT_EQ(g1->item(1, 0)->data(Qt::UserRole).toInt(), 33);
    auto g2 = quatro();
    // With false the rows below move up and the last one is blanked, so the count stays at 4.
    ExcluiLinhaGrid(g2.get(), 2, false);
    EXPECT_EQ(LinhasGrid(g2.get()), 4);
    EXPECT_EQ(linha(g2.get(), 2), QStringList({"3", "três"}));
    EXPECT_EQ(linha(g2.get(), 3), QStringList({"", ""}));
    EXPECT_EQ(linha(g2.get(), 0), QStringList({"C", "N"}));
    // The only data row of a two-row grid is cleared, never the titles.
    auto g3 = grade({QStringLiteral("C")}, {{"1"}});
    // Even with true the grid keeps its two rows, so there is still a data row to write into.
    ExcluiLinhaGrid(g3.get(), 1, true);
    EXPECT_EQ(LinhasGrid(g3.get()), 2);
    EXPECT_EQ(CelulaGrid(g3.get(), 0, 1), QString());
    EXPECT_EQ(CelulaGrid(g3.get(), 0, 0), QStringLiteral("C"));

    auto g4 = grade({QStringLiteral("C")}, {{"1"}, {"2"}, {""}, {"4"}});
    EXPECT_EQ(PrimeiraLinhaVaziaGrid(g4.get()), 3);
    DefineCelulaGrid(g4.get(), 0, 3, QStringLiteral("3"));
    // With no blank row left the answer is 0. That cannot be mistaken for a data row, since 0 is
    // the title row.
    EXPECT_EQ(PrimeiraLinhaVaziaGrid(g4.get()), 0);
}

TEST_F(Grades, AjustaColunasERetiraEspacos)
{
    auto g = grade({QStringLiteral("A"), QStringLiteral("Título largo da coluna dois"), QStringLiteral("C")},
                   {{"1", "x", "curto"}, {"2", "y", "um texto bem mais largo que tudo"}});
    const QFontMetrics fm(g->font());
    const int padrao = g->horizontalHeader()->defaultSectionSize();
    AjustaColunasGrid(g.get());
    // The texts "A", "1" and "2" need less than the default width, which acts as the lower limit.
    EXPECT_EQ(g->columnWidth(0), padrao);
    // What is left after the title's text width and 5 pixels is the header's own margin. It
    // depends on the style in use, so it only has to be zero or more.
    const int margens = g->columnWidth(1) - fm.horizontalAdvance(QStringLiteral("Título largo da coluna dois")) - 5;
    EXPECT_GE(margens, 0);
    EXPECT_EQ(g->columnWidth(2), padrao); // the last row is not measured

    auto e = grade({QStringLiteral("C ó d")}, {{" 1 2 "}, {"3  4"}});
    RetiraEspacosColunaGrid(e.get(), 0, false);
    EXPECT_EQ(linha(e.get(), 0), QStringList({"C ó d"}));
    // Spaces inside the text go as well as those at the ends: " 1 2 " becomes "12". The flag
    // decides whether the title is treated too.
    EXPECT_EQ(CelulaGrid(e.get(), 0, 1), QStringLiteral("12"));
    EXPECT_EQ(CelulaGrid(e.get(), 0, 2), QStringLiteral("34"));
    RetiraEspacosColunaGrid(e.get(), 0, true);
    EXPECT_EQ(CelulaGrid(e.get(), 0, 0), QStringLiteral("Cód"));
}

TEST_F(Grades, ConfereTotalGrid)
{
    struct Caso {
        std::vector<QStringList> linhas;
        // How many data rows to add up, counted from the first; fewer are added when an empty end
        // cell comes earlier.
        int quantas;
        const char* esperado;
        bool resposta;
        const char* soma;
    };
    // A difference of one cent is accepted: a sum of 15,01 passes against 15,00 and fails against
    // 14,99, two cents away. In the third case the second row has an empty first column, so
    // neither its 5,01 nor the 1 after it is added.
    const std::vector<Caso> casos = {
        {{{"1", "a", "10,00"}, {"2", "b", "5,01"}}, 2, "15,00", true, "15,01"},
        {{{"1", "a", "10,00"}, {"2", "b", "5,01"}}, 2, "14,99", false, "15,01"},
        {{{"1", "a", "10,00"}, {"", "b", "5,01"}, {"3", "c", "1"}}, 3, "10,00", true, "10,00"}, // stops at the empty end cell
        {{{"1", "a", "abc"}, {"2", "b", "2,005"}}, 2, "2,01", true, "2,01"},                      // unreadable is 0; half up
        {{{"1", "a", "1.234,56"}, {"2", "b", "-0,56"}}, 1, "1234,56", true, "1234,56"},           // only the rows asked
        {{{"1", "a", "1.500"}, {"2", "b", "1.2.3"}}, 2, "1500,00", true, "1500,00"}, // thousands points as typed; malformed is 0
    };
    for (const Caso& c : casos) {
        auto g = grade({QStringLiteral("Cód"), QStringLiteral("Nome"), QStringLiteral("Valor")}, c.linhas);
        zv::Currency soma, esperado;
        const zv::Currency valor = zv::Currency::deTexto(QString::fromUtf8(c.esperado));
        // soma and esperado are filled by the call. esperado returns the value passed in last,
        // whether the totals agree or not.
        EXPECT_EQ(ConfereTotalGrid(g.get(), 0, soma, c.quantas, esperado, valor), c.resposta) << c.esperado;
        EXPECT_EQ(soma, zv::Currency::deTexto(QString::fromUtf8(c.soma))) << c.esperado;
        EXPECT_EQ(esperado, valor);
    }
}

TEST_F(Grades, CelulaSobMouse)
{
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto g = grade({QStringLiteral("A"), QStringLiteral("B")}, {{"1", "um"}, {"2", "dois"}});
    // Adding the grid to the layout makes the window its parent and owner, so the unique_ptr has
    // to give it up.
    QTableWidget* grid = g.release();
    auto* outro = new QLabel(QStringLiteral("outro controle"));
    layout->addWidget(grid);
    layout->addWidget(outro);
    janela.resize(400, 300);
    janela.show();
    // The positions below are valid only after the window is shown and its layout has run.
    processa();

    int c = 0, l = 0;
    // The model index has row 1 and column 1; in grid numbering that is column 1 and row 2, since
    // the titles take row 0.
    const QRect celula = grid->visualRect(grid->model()->index(1, 1));
    QCursor::setPos(grid->viewport()->mapToGlobal(celula.center()));
    CelulaSobMouse(grid, c, l);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(l, 2);

    const QHeaderView* h = grid->horizontalHeader();
    // The header is a widget of its own, outside the viewport, yet it must count as row 0 of the
    // column under the mouse.
    QCursor::setPos(h->mapToGlobal(QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2)));
    CelulaSobMouse(grid, c, l);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(l, 0);

    // Over another control both results are set to -1, so the 0 and 0 from the previous call do
    // not linger.
    QCursor::setPos(outro->mapToGlobal(outro->rect().center()));
    CelulaSobMouse(grid, c, l);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(l, -1);

    // Inside the grid but below the last row: no cell.
    QCursor::setPos(grid->viewport()->mapToGlobal(QPoint(5, grid->viewport()->height() - 3)));
    CelulaSobMouse(grid, c, l);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(l, -1);
}

TEST_F(Grades, LimpaCamposSoOsFilhosDiretos)
{
    QWidget folha;
    auto* edit = new QLineEdit(QStringLiteral("texto"), &folha);
    auto* mascara = new QLineEdit(&folha);
    mascara->setInputMask(QStringLiteral("99/99/9999"));
    mascara->setText(QStringLiteral("16032026"));
    auto* memo = new QTextEdit(QStringLiteral("memo"), &folha);
    auto* memo2 = new QPlainTextEdit(QStringLiteral("memo"), &folha);
    auto* combo = new QComboBox(&folha);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->setCurrentIndex(1);
    auto* lista = new ListaMarcavel(&folha);
    lista->adicionaItem(QStringLiteral("x"));
    lista->setCurrentRow(0);
    lista->defineMarcado(0, true);
    auto* radio1 = new QRadioButton(&folha);
    auto* radio2 = new QRadioButton(&folha);
    // Auto-exclusive radio buttons refuse to have the checked one unchecked. LimpaCampos has to
    // lift that property to clear radio2 and then put it back, which the check on autoExclusive
    // confirms.
    radio2->setChecked(true);
    auto* check = new QCheckBox(&folha);
    check->setChecked(true);
    auto* spin = new QSpinBox(&folha);
    spin->setValue(7);
    auto* grupo = new QGroupBox(&folha);
    // A grandchild of folha, inside the group box. Its text must survive, as only direct children
    // are cleared.
    auto* neto = new QLineEdit(QStringLiteral("fica"), grupo);

    LimpaCampos(&folha);
    EXPECT_TRUE(edit->text().isEmpty());
    // The mask's separators are part of the text, so a cleared date field reads "//" and not an
    // empty text.
    EXPECT_EQ(mascara->text(), QStringLiteral("//"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(memo2->toPlainText().isEmpty());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(lista->currentRow(), -1);
    EXPECT_TRUE(lista->marcado(0)); // checks are not the list's selection
    EXPECT_FALSE(radio1->isChecked());
    EXPECT_FALSE(radio2->isChecked());
    EXPECT_TRUE(radio2->autoExclusive());
    EXPECT_FALSE(check->isChecked());
    // Spin boxes are left alone, even as direct children.
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(neto->text(), QStringLiteral("fica"));
}

TEST_F(Grades, HabilitaBotoes)
{
    QPushButton b1, b2, b3;
    // The last argument is the button that was pressed. Pressing the first or the third leaves
    // just the second enabled; pressing the second enables the other two and disables itself.
    HabilitaBotoes(&b1, &b2, &b3, &b1);
    EXPECT_EQ((std::tuple{b1.isEnabled(), b2.isEnabled(), b3.isEnabled()}), (std::tuple{false, true, false}));
    HabilitaBotoes(&b1, &b2, &b3, &b2);
    EXPECT_EQ((std::tuple{b1.isEnabled(), b2.isEnabled(), b3.isEnabled()}), (std::tuple{true, false, true}));
    HabilitaBotoes(&b1, &b2, &b3, &b3);
    EXPECT_EQ((std::tuple{b1.isEnabled(), b2.isEnabled(), b3.isEnabled()}), (std::tuple{false, true, false}));
}

TEST_F(Grades, DestacaControleDesenhaUmaMolduraVermelha)
{
    QWidget janela;
    janela.setObjectName(QStringLiteral("frmDestaque"));
    janela.resize(240, 80);
    auto* edit = new QLineEdit(&janela);
    edit->setObjectName(QStringLiteral("edtNome"));
    edit->setGeometry(40, 20, 150, 26);
    janela.show();
    processa();

    DestacaControle(edit);
    // The second call must not add another frame. The shape is found by the control's name plus
    // "Destaque", so the control needs an object name.
    DestacaControle(edit);
    const auto formas = janela.findChildren<QWidget*>(QStringLiteral("edtNomeDestaque"));
    ASSERT_EQ(formas.size(), 1);
    // The frame reaches 3 pixels beyond the edit on each side: 40 - 3 = 37, 20 - 3 = 17, 150 + 6 =
    // 156 and 26 + 6 = 32.
    EXPECT_EQ(formas[0]->geometry(), QRect(37, 17, 156, 32));
    processa();
    const QImage img = imagem(&janela, QDir(pasta()).filePath(QStringLiteral("destaque.png")));
    // The left edge of the frame covers x 37 to 39. The lower one covers y 46 to 48, because the
    // edit ends at 20 + 26 = 46, so 47 falls inside it.
    EXPECT_EQ(img.pixelColor(38, 30), QColor(255, 0, 0));   // the frame at the left
    EXPECT_EQ(img.pixelColor(100, 47), QColor(255, 0, 0));  // and below
    EXPECT_NE(img.pixelColor(100, 33), QColor(255, 0, 0));  // the edit itself stays on top
    EXPECT_NE(img.pixelColor(20, 30), QColor(255, 0, 0));   // nothing beyond the frame

    DestacaControle(edit, true);
    // No events are processed in between, so the shape must leave the window during the call
    // itself.
    EXPECT_TRUE(janela.findChildren<QWidget*>(QStringLiteral("edtNomeDestaque")).isEmpty());
}

TEST_F(Grades, TrechosDestacados)
{
    using T = std::vector<TrechoTexto>;
    struct Caso {
        const char* texto;
        const char* palavras;
        T esperado;
    };
    // In the first case "cad" matches at 0, and "prod" is searched from 3 on and found at 12,
    // which leaves "utos" as the rest. Case and accents are ignored in the search, but the pieces
    // keep the spelling of the text. Extra spaces make no word, and without words the whole text
    // comes back as one plain piece.
    const std::vector<Caso> casos = {
        {"Cadastro de Produtos", "cad prod", T{{"Cad", true}, {"astro de ", false}, {"Prod", true}, {"utos", false}}},
        // Each word is looked for after the previous match; the first one missing ends it.
        {"Cadastro de Produtos", "prod cad", T{{"Cadastro de ", false}, {"Prod", true}, {"utos", false}}},
        {"Cadastro de Produtos", "xyz prod", T{{"Cadastro de Produtos", false}}},
        {"Relatório de Comissões", "  comissoes", T{{"Relatório de ", false}, {"Comissões", true}}},
        {"Vendas", "", T{{"Vendas", false}}},
        {"Vendas", "vendas", T{{"Vendas", true}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TrechosDestacados(QString::fromUtf8(c.texto), QString::fromUtf8(c.palavras)), c.esperado)
            << c.texto << " / " << c.palavras;
}

TEST_F(Grades, DesenhaTextoDestacadoPintaSoAPalavra)
{
    QImage img(300, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QFont fonte(QStringLiteral("DejaVu Sans"), 12);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&img);
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.setBrush(Qt::yellow);
        DesenhaTextoDestacado(&p, QRect(0, 0, 300, 24), QStringLiteral("MMMM WWWW MMMM"), QColor(0, 0, 255), QStringLiteral("wwww"));
    }
    const QFontMetrics fm(fonte, &img);
    // The text starts 3 pixels from the left edge of the rectangle, so the marked word begins
    // after that margin and the width of "MMMM ".
    const int inicio = 3 + fm.horizontalAdvance(QStringLiteral("MMMM "));
    const int fim = inicio + fm.horizontalAdvance(QStringLiteral("WWWW"));
    int azuisDentro = 0, azuisFora = 0, pretosDentro = 0;
    for (int x = 0; x < img.width(); ++x) {
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            // The limits are loose because smoothed letter edges blend with the yellow background;
            // only pixels close to the pure colour count.
            const bool azul = c.blue() > 200 && c.red() < 80 && c.green() < 80;
            const bool preto = c.red() < 60 && c.green() < 60 && c.blue() < 60;
            const bool dentro = x >= inicio && x < fim;
            azuisDentro += azul && dentro;
            azuisFora += azul && !dentro;
            // Near the borders of the word a pixel may belong to a neighbouring letter, so black
            // is counted only between the columns next to each border.
            pretosDentro += preto && dentro && x > inicio + 1 && x < fim - 1;
        }
    }
    EXPECT_GT(azuisDentro, 20);
    EXPECT_EQ(azuisFora, 0);
    EXPECT_EQ(pretosDentro, 0);
    EXPECT_EQ(img.pixelColor(299, 23), QColor(Qt::yellow)); // the rectangle was filled with the brush
}

TEST_F(Grades, DelegadoDestacaAsPalavrasNaGrade)
{
    QTableWidget grid(2, 1);
    grid.setObjectName(QStringLiteral("DBGrid1"));
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cadastro de Produtos")));
    grid.setItem(1, 0, new QTableWidgetItem(QStringLiteral("Vendas por Produto")));
    grid.setColumnWidth(0, 260);
    grid.resize(300, 120);
    // A view does not take ownership of its delegate, so the grid is passed as the parent that
    // deletes it.
    auto* delegado = new DelegadoDestaque(&grid, QColor(0, 0, 255));
    delegado->definePalavras(QStringLiteral("produto"));
    grid.setItemDelegate(delegado);
    grid.show();
    processa();
    const QImage img = imagem(&grid, QDir(pasta()).filePath(QStringLiteral("DBGrid1.png")));
    int azuis = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            azuis += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
    // Only nearly pure blue is counted, so the limit sits low enough to allow for fonts drawn with
    // smoothed edges.
    EXPECT_GT(azuis, 40);
}

TEST_F(Grades, LetrasDeColuna)
{
    EXPECT_EQ(LetraColuna(1), QStringLiteral("A"));
    EXPECT_EQ(LetraColuna(26), QStringLiteral("Z"));
    // Only 1 to 26 have a letter; outside that range the text is empty, with no double letters
    // such as AA.
    EXPECT_EQ(LetraColuna(0), QString());
    EXPECT_EQ(LetraColuna(27), QString());
    EXPECT_EQ(IndiceLetraColuna(QLatin1Char('a')), 1);
    EXPECT_EQ(IndiceLetraColuna(QLatin1Char('F')), 6);
    EXPECT_EQ(IndiceLetraColuna(QLatin1Char('5')), -1);
    // "Ç" is a letter to Qt, so the function has to test for A to Z and not just for any letter.
    EXPECT_EQ(IndiceLetraColuna(QChar(0xC7)), -1); // "Ç"
}

// ---------------------------------------------------------------------------------------------
// Reading a spreadsheet into a grid

class ImportaPlanilha : public TesteTela {
protected:
    void SetUp() override
    {
        // The base class goes first, as the workbook path is built from its folder.
        TesteTela::SetUp();
        arquivo = QDir(pasta()).filePath(QStringLiteral("cotacao.xlsx"));
        zv::planilha::EscritorXlsx e(arquivo);
        // Row 4 holds the titles; rows 5 to 8 the items, prices of the supplier in column F.
        const QStringList titulos = {"Código", "Produto", "Un", "Qtd", "Marca", "Preço"};
        // Workbook rows and columns count from 1, while the list counts from 0.
        for (int c = 0; c < titulos.size(); ++c)
            e.escreve(4, c + 1, titulos[c]);
        // The null values leave two gaps, the brand of item 102 and the price of item 103. The
        // tests expect them to come back as empty texts, with the cells after them still in place.
        const std::vector<QVariantList> itens = {
            {101, "Arroz 5kg", "UN", 10, "Boa", 21.9},
            {102, "Feijão 1kg", "UN", 20, QVariant(), 8.5},
            {103, "Óleo", "CX", 3, "Soja", QVariant()},
            {104, "Açúcar", "UN", 7, "Doce", 4},
        };
        for (int l = 0; l < int(itens.size()); ++l)
            for (int c = 0; c < itens[l].size(); ++c)
                e.escreve(5 + l, c + 1, itens[l][c]);
        // The writer is closed here so that the tests find a finished file.
        e.fecha();
    }
    QString arquivo;
};

TEST_F(ImportaPlanilha, LeUmaColunaDePrecos)
{
    auto g = grade({"Código", "Produto", "Forn. 1", "Forn. 2"}, {{"101", "Arroz"}, {"102", "Feijão"}});
    // Reads one column and four rows, starting at row 5 of column 6, which is F, and writes them
    // from grid column 3 on. Columns 0 to 2 are not part of the target.
    EXPECT_TRUE(ImportaPlanilhaGrid(g.get(), arquivo, QStringLiteral("F5"), 6, 3, 1, 4));
    EXPECT_EQ(LinhasGrid(g.get()), 6); // four rows plus the titles and one empty row
    EXPECT_EQ(linha(g.get(), 0), QStringList({"Código", "Produto", "Forn. 1", "Forn. 2"}));
    // Numbers arrive as text with a decimal comma, and whole ones without decimals, as the 4
    // further down shows.
    EXPECT_EQ(linha(g.get(), 1), QStringList({"101", "Arroz", "", "21,9"}));
    EXPECT_EQ(linha(g.get(), 2), QStringList({"102", "Feijão", "", "8,5"}));
    EXPECT_EQ(CelulaGrid(g.get(), 3, 3), QString());
    EXPECT_EQ(CelulaGrid(g.get(), 3, 4), QStringLiteral("4"));
    EXPECT_EQ(linha(g.get(), 5), QStringList({"", "", "", ""}));
}

TEST_F(ImportaPlanilha, AteAUltimaCelulaUsada)
{
    // Without counts the block runs to the last used row and column; starting at column B the
    // block is five columns wide (B to F), not six.
    QTableWidget g(0, 6);
    // The column comes from the number, 2 for B; of the text "x4" the row 4 is used and its letter
    // has no effect. The two zeros at the end ask for the block up to the last used cell.
    EXPECT_TRUE(ImportaPlanilhaGrid(&g, arquivo, QStringLiteral("x4"), 2, 0, 0, 0));
    EXPECT_EQ(LinhasGrid(&g), 7); // rows 4 to 8 plus titles and one empty row
    // The import starts at the workbook's title row, so those titles land in the first data row
    // and not in the grid's header. The sixth grid column gets nothing, as the block has five.
    EXPECT_EQ(linha(&g, 1), QStringList({"Produto", "Un", "Qtd", "Marca", "Preço", ""}));
    EXPECT_EQ(linha(&g, 3), QStringList({"Feijão 1kg", "UN", "20", "", "8,5", ""}));
    EXPECT_EQ(linha(&g, 5), QStringList({"Açúcar", "UN", "7", "Doce", "4", ""}));
}

TEST_F(ImportaPlanilha, ErrosChegamAoChamador)
{
    QTableWidget g(0, 2);
    EXPECT_THROW(ImportaPlanilhaGrid(&g, QDir(pasta()).filePath(QStringLiteral("falta.xlsx")), QStringLiteral("A1"), 1, 0, 1, 1),
                 zv::Erro);
    // A start cell needs a row number, and in the next check it must be at least 1. The column
    // after that fails because 27 lies beyond Z.
    EXPECT_THROW(ImportaPlanilhaGrid(&g, arquivo, QStringLiteral("F"), 6, 0, 1, 1), zv::Erro);
    EXPECT_THROW(ImportaPlanilhaGrid(&g, arquivo, QStringLiteral("F0"), 6, 0, 1, 1), zv::Erro);
    EXPECT_THROW(ImportaPlanilhaGrid(&g, arquivo, QStringLiteral("A1"), 27, 0, 1, 1), zv::Erro);
    // Only the title row exists, as at the start, so a failed import has not resized the grid.
    EXPECT_EQ(LinhasGrid(&g), 1); // untouched
}
