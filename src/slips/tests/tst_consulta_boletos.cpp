/*
 * Checks the query of stored slips at two levels: ConsultarBoleto and AgruparBoletos called
 * directly with a filter, and the "Consulta" page of the slip screen driven through its widgets.
 * The fixture stores the same three slips before each test, and the page helper opens the screen
 * over the month they were issued in. From there the tests list, print either report or delete a
 * row, then compare grid totals, report texts, messages, events and tables. Answers to the page's
 * questions are queued before the click that asks them, because the question comes up while the
 * click is still running.
 */
#include "PreviaRelatorio.h"
#include "TesteBoletos.h"
#include "platform/report/Dados.h"
#include "platform/report/Verificacao.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/proprio/ConsultaBoleto.h"
#include "slips/proprio/PaginaConsultaBoleto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::boletos;
using F = FiltroConsultaBoleto;

// Stored slips: number 123 of Maria over two instalments (the first partly received), and a
// loose slip 124 of José.
class ConsultaBoletos : public TesteBoletos {
protected:
    // The order matters: customers come first, then the launch, then the slips that name both.
    // Tests that need more data add it after this, so the ids 1 to 3 and the numbers 123 and 124
    // are already taken.
    void SetUp() override
    {
        TesteBoletos::SetUp();
        cliente(10, QStringLiteral("MARIA DA SILVA"));
        cliente(20, QStringLiteral("JOSE SANTOS"));
        documento(QStringLiteral("1001"), 10, {{"100", QDate(2026, 4, 10), "40"}, {"50", QDate(2026, 5, 10)}});
        // Without a WHERE this marks every instalment in the table, which is right only while
        // launch 1001 is the sole one there. Both instalments end up sharing one slip number,
        // while the slip table holds a row for each of them.
        sql(QStringLiteral("UPDATE Parcela SET dsBoleto = '00000000123'"));
        boleto(1, QStringLiteral("00000000123"), 10, "100", QStringLiteral("1001"), QStringLiteral("1001-1"));
        boleto(2, QStringLiteral("00000000123"), 10, "50", QStringLiteral("1001"), QStringLiteral("1001-2"));
        boleto(3, QStringLiteral("00000000124"), 20, "80", QStringLiteral("Avulso"), QStringLiteral("Avulso"));
    }
    // Every slip gets the same dates, issued 16/03/2026 and due 10/06/2026. March therefore
    // catches them all by issue date and none by due date, and the period cases rely on that. The
    // due date is also not that of the instalments (10/04 and 10/05), so a filter reading the
    // wrong column would show.
    void boleto(int cd, const QString& numero, int pessoa, const char* valor, const QString& lancto, const QString& doc)
    {
        sql(QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, dsLancamento, "
                           "NumDocumento) VALUES (:cd, :n, :p, :v, :venc, :em, :l, :d)"),
            {{"cd", cd}, {"n", numero}, {"p", pessoa}, {"v", r(valor).paraVariant()}, {"venc", QDate(2026, 6, 10)},
             {"em", QDate(2026, 3, 16)}, {"l", lancto}, {"d", doc}});
    }
    // The period is March 2026, which contains the issue date of all the fixture's slips, so by
    // default nothing is lost to the dates and a case changes only the field it is about.
    static F filtro(F::Opcao opcao = F::Opcao::Todos)
    {
        F f;
        f.opcao = opcao;
        f.de = QDate(2026, 3, 1);
        f.ate = QDate(2026, 3, 31);
        return f;
    }
    // The slip screen opened from its menu item on its "Consulta" page, over March 2026.
    TfrmConfigBoleto* abreConsulta()
    {
        // A failed opening is handed back as null for the caller to assert on, since the ASSERT
        // macros of GoogleTest return without a value and cannot be used in a function that
        // returns one.
        auto* t = abreItem<TfrmConfigBoleto>("MiBoleto", 48, QStringLiteral("V"));
        if (!t)
            return nullptr;
        pagina(t->pcDados, t->tsConsulta);
        t->tsConsulta->dtInicialPesq->setDate(QDate(2026, 3, 1));
        t->tsConsulta->dtFinalPesq->setDate(QDate(2026, 3, 31));
        return t;
    }
    // "number|document|received|balance" per row.
    QStringList lista(const F& f)
    {
        // Rows keep the order of the query, so comparing this list also checks the sorting and any
        // repeated row.
        QStringList r;
        for (const auto& l : ConsultarBoleto(db(), f))
            r << QStringList{l.numBoleto, l.numDocumento, l.amortizado.formata(2, false), l.saldo.formata(2, false)}.join(
                QLatin1Char('|'));
        return r;
    }
};

TEST_F(ConsultaBoletos, TodosListaCadaLinhaUmaVezComOSaldoDaParcelaOuOValorGuardado)
{
    const auto linhas = ConsultarBoleto(db(), filtro());
    // Slip 123 has two rows and two instalments under one number: matched by number alone they
    // would pair into four lines, so the document must take part in the match. The balances are
    // 100 - 40 = 60 and 50 - 0 = 50, and the loose slip, with no instalment, shows its stored 80.
    EXPECT_EQ(lista(filtro()), (QStringList{QStringLiteral("00000000124|Avulso|0,00|80,00"),
                                            QStringLiteral("00000000123|1001-1|40,00|60,00"),
                                            QStringLiteral("00000000123|1001-2|0,00|50,00")}));
    // 80 + 60 + 50 = 190: the total adds balances, not slip values, which would give 230.
    EXPECT_EQ(totalAReceber(linhas).formata(2, true), QStringLiteral("190,00"));
}

TEST_F(ConsultaBoletos, FiltrosDeSituacaoVinculoNumeroClienteEPeriodo)
{
    struct Caso {
        const char* nome;
        F filtro;
        QStringList documentos;
    };
    // The filter is taken by value, so each case changes its own copy and none leaks into the
    // next.
    auto com = [](F f, auto muda) {
        muda(f);
        return f;
    };
    // Edge cases covered here: a partly received instalment (40 of 100) counts as received and is
    // left out of "a receber", although 60 is still open; the number is trimmed and matched
    // anywhere, so " 24 " finds 124 but not 123; and both ends of the period are inclusive, as a
    // due date equal to the last day and a period of the single day 16/03 still list the slips.
    const std::vector<Caso> casos{
        {"recebidos", com(filtro(), [](F& f) { f.situacao = F::Situacao::Recebidos; }), {QStringLiteral("1001-1")}},
        {"a receber", com(filtro(), [](F& f) { f.situacao = F::Situacao::AReceber; }),
         {QStringLiteral("Avulso"), QStringLiteral("1001-2")}},
        {"c/ vinculo", com(filtro(), [](F& f) { f.financeiro = F::Financeiro::ComVinculo; }),
         {QStringLiteral("1001-1"), QStringLiteral("1001-2")}},
        {"s/ vinculo", com(filtro(), [](F& f) { f.financeiro = F::Financeiro::SemVinculo; }), {QStringLiteral("Avulso")}},
        {"numero dentro", com(filtro(F::Opcao::NumBoleto), [](F& f) { f.numero = QStringLiteral(" 24 "); }), {QStringLiteral("Avulso")}},
        {"cliente", com(filtro(F::Opcao::Cliente), [](F& f) { f.cdCliente = 10; }),
         {QStringLiteral("1001-1"), QStringLiteral("1001-2")}},
        {"vencimento fora", filtro(F::Opcao::Vencimento), {}},
        {"vencimento dentro", com(filtro(F::Opcao::Vencimento), [](F& f) { f.ate = QDate(2026, 6, 10); }),
         {QStringLiteral("Avulso"), QStringLiteral("1001-1"), QStringLiteral("1001-2")}},
        {"emissao no ultimo dia", com(filtro(), [](F& f) { f.de = f.ate = QDate(2026, 3, 16); }),
         {QStringLiteral("Avulso"), QStringLiteral("1001-1"), QStringLiteral("1001-2")}},
    };
    for (const Caso& c : casos) {
        QStringList docs;
        for (const auto& l : ConsultarBoleto(db(), c.filtro))
            docs << l.numDocumento;
        EXPECT_EQ(docs, c.documentos) << c.nome;
    }
}

// The grouped report ("Sim" to the report question): a line per slip and document with the sum of
// the values of the instalments it names, not of what the slip stored. Slip 125 covers an
// instalment of launch 2002 and one of launch 2003, both renumbered to the document NF55 and stored
// with their balances (50,00 of the 70,00 one partly received, 30,00): its line is 100,00. Slip 123
// gives a line per document at the instalments' values; the loose slip 124 names no instalment.
TEST_F(ConsultaBoletos, AgrupadoSomaOsValoresDasParcelasDeCadaDocumento)
{
    documento(QStringLiteral("2002"), 10, {{"70", QDate(2026, 7, 10), "20"}});
    documento(QStringLiteral("2003"), 10, {{"30", QDate(2026, 7, 10)}});
    // Runs after both launches exist and names them in the WHERE, so the instalments of launch
    // 1001 keep slip 123.
    sql(QStringLiteral("UPDATE Parcela SET dsDocumento = 'NF55', dsBoleto = '00000000125' WHERE dsLancamento IN ('2002', '2003')"));
    boleto(4, QStringLiteral("00000000125"), 10, "50", QStringLiteral("2002"), QStringLiteral("NF55"));
    boleto(5, QStringLiteral("00000000125"), 10, "30", QStringLiteral("2003"), QStringLiteral("NF55"));

    auto* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    TPaginaConsultaBoleto* c = t->tsConsulta;
    // True answers "Sim", which selects the grouped report; the same button with false prints the
    // normal one.
    mensagens().responde({true});
    const auto rel = zv::teste::previa([&] { c->btnImprimirCons->click(); }, QStringLiteral("rel_boletos_agrupado.png"));
    ASSERT_NE(rel, nullptr);
    EXPECT_TRUE(rel->textos().contains(QStringLiteral("Relatório Agrupado de Boletos")));
    // 100 + 50 for slip 123 plus 70 + 30 for slip 125 gives 250. Adding the stored values of 125
    // (50 + 30) would give 230, and counting the loose slip would add another 80.
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRExprTotal")), QStringList{QStringLiteral("250,00")});

    // The printed total cannot show how the lines were grouped, so the rows are also read straight
    // from the grouping query over the same month.
    const zv::rel::Dados d = AgruparBoletos(db(), filtro());
    QStringList linhas;
    for (int i = 0; i < d.quantidade(); ++i)
        linhas << d.valor(i, QStringLiteral("NumBoleto")).toString() + QLatin1Char('|') + d.valor(i, QStringLiteral("NumDocumento")).toString()
                      + QLatin1Char('|') + zv::Currency::deVariant(d.valor(i, QStringLiteral("Valor"))).formata(2, false);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("00000000123|1001-1|100,00"), QStringLiteral("00000000123|1001-2|50,00"),
                                   QStringLiteral("00000000125|NF55|100,00")}));
}

TEST_F(ConsultaBoletos, PaginaConsultaListaImprimeEExcluiUmaLinhaSo)
{
    auto* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    TPaginaConsultaBoleto* c = t->tsConsulta;
    c->btnConsultar->click();
    EXPECT_EQ(c->SGListados->rowCount(), 4); // three rows and the empty one
    EXPECT_EQ(c->lbTotDev->text(), QStringLiteral("190,00"));
    EXPECT_EQ(c->lbTotBoleto->text(), QStringLiteral("3"));
    zv::teste::foto(t, QStringLiteral("consulta_boletos.png"));

    // "Não": the normal report, with the totals to receive and received.
    mensagens().responde({false});
    const auto rel = zv::teste::previa([&] { c->btnImprimirCons->click(); }, QStringLiteral("rel_boletos.png"));
    ASSERT_NE(rel, nullptr);
    EXPECT_TRUE(rel->textos().contains(QStringLiteral("Relatório de Boletos")));
    // The two totals come from different columns: balances 80 + 60 + 50, and the 40 already
    // received on the first instalment.
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRExprTotalReceber")), QStringList{QStringLiteral("190,00")});
    EXPECT_EQ(rel->textosDe(QStringLiteral("QRExprTotalRecebido")), QStringList{QStringLiteral("40,00")});

    // Deleting the second row (slip 123, first instalment) leaves the other row of the slip.
    c->SGListados->setCurrentCell(1, 0);
    mensagens().responde({true});
    c->BtnMdExcluir->click();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Tem certeza que deseja excluir o boleto de n° 00000000123?")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Boleto excluído com sucesso!"));
    // The remaining ids prove that the deletion goes by the row's own code: by slip number it
    // would have taken row 2 as well.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CAST(cdBoleto AS VARCHAR(5)) FROM Boleto ORDER BY cdBoleto")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de boleto. Cod: 1|00000000123|3|7")});
    // Deleting one row leaves the slip number on both instalments, including the one whose row is
    // gone, while row 2 still carries that number.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto = '00000000123'")).toInt(), 2);
    // The page's count drops without another click on the query button, so the deletion itself
    // refreshes the list.
    EXPECT_EQ(c->lbTotBoleto->text(), QStringLiteral("2"));
}

TEST_F(ConsultaBoletos, OpcaoClienteOfereceOsClientesEFiltraPeloCodigo)
{
    auto* t = abreItem<TfrmConfigBoleto>("MiBoleto", 48, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    TPaginaConsultaBoleto* c = t->tsConsulta;
    pagina(t->pcDados, c);
    c->cbOpcoes->setCurrentIndex(2);
    EXPECT_TRUE(c->cbFiltro->isVisibleTo(c));
    EXPECT_EQ(c->lbValor->text(), QStringLiteral("Cliente"));
    // The entry is looked up by its text, so the test does not depend on the position of the name
    // in the list.
    c->cbFiltro->setCurrentIndex(c->cbFiltro->findText(QStringLiteral("JOSE SANTOS")));
    c->dtInicialPesq->setDate(QDate(2026, 3, 1));
    c->dtFinalPesq->setDate(QDate(2026, 3, 31));
    c->btnConsultar->click();
    // ASSERT rather than EXPECT, because the next line reads the first element and an empty list
    // would make that access invalid.
    ASSERT_EQ(c->linhas().size(), 1);
    EXPECT_EQ(c->linhas()[0].nmPessoa, QStringLiteral("JOSE SANTOS"));
    c->cbOpcoes->setCurrentIndex(3);
    EXPECT_EQ(c->gbPeriodo->title(), QStringLiteral("Período de Vencimento"));
    // Changing the option clears the previous result: the 80,00 of José's slip goes back to zero
    // before any new query runs.
    EXPECT_EQ(c->lbTotDev->text(), QStringLiteral("0,00"));
}

// Two customers of one name are two different entries of "Cliente", each with its code, and the
// one chosen is the one queried; a name of its own stays plain.
TEST_F(ConsultaBoletos, OpcaoClienteDistingueClientesDoMesmoNome)
{
    // The namesake must exist before the option fills the list of customers, and gets a slip of
    // its own so that the query has something to find.
    cliente(30, QStringLiteral("MARIA DA SILVA"));
    boleto(4, QStringLiteral("00000000125"), 30, "70", QStringLiteral("Avulso"), QStringLiteral("Avulso2"));
    auto* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    TPaginaConsultaBoleto* c = t->tsConsulta;
    c->cbOpcoes->setCurrentIndex(2);
    QStringList textos;
    for (int i = 0; i < c->cbFiltro->count(); ++i)
        textos << c->cbFiltro->itemText(i);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("JOSE SANTOS"), QStringLiteral("MARIA DA SILVA (código 10)"),
                                   QStringLiteral("MARIA DA SILVA (código 30)")}));
    c->cbFiltro->setCurrentIndex(c->cbFiltro->findText(QStringLiteral("MARIA DA SILVA (código 30)")));
    c->btnConsultar->click();
    // One row proves the code was used: by name the query would also bring the two rows of
    // customer 10.
    ASSERT_EQ(c->linhas().size(), 1);
    EXPECT_EQ(c->linhas()[0].nmPessoa, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(c->lbTotBoleto->text(), QStringLiteral("1"));
}

// Deleting a listed row another workstation deleted meanwhile: refused naming the slip, no event
// and no success message.
TEST_F(ConsultaBoletos, ExcluirLinhaQueOutraEstacaoJaExcluiuERecusado)
{
    auto* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    TPaginaConsultaBoleto* c = t->tsConsulta;
    zv::teste::clica(c->btnConsultar);
    // Makes sure the grid's second row belongs to slip 123 before its record, code 1, is removed
    // behind the page's back.
    ASSERT_EQ(c->SGListados->item(1, 0)->text(), QStringLiteral("00000000123"));
    // The deletion has to come after the listing and before the click, so that the grid still
    // holds a row the table no longer has.
    outraEstacao([](const QSqlDatabase& outra) { zv::db::executa(outra, QStringLiteral("DELETE FROM Boleto WHERE cdBoleto = 1")); });

    c->SGListados->setCurrentCell(1, 0);
    mensagens().responde({true});
    zv::teste::clica(c->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("O boleto nº 00000000123 já foi excluído em outra estação depois de listado. Liste os boletos novamente."));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Boleto excluído com sucesso!")));
    EXPECT_TRUE(eventos().isEmpty());
    // The count falls from 3 to 2 even though the deletion was refused, so the page no longer
    // shows the stale row.
    EXPECT_EQ(c->lbTotBoleto->text(), QStringLiteral("2"));
}

// A customer's name as long as its column holds is printed whole on the normal report, on as many
// lines as it needs.
TEST_F(ConsultaBoletos, RelatorioNormalImprimeONomeInteiro)
{
    const QString nome = QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO FERNANDES S");
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 10"), {{"n", nome}});
    auto* t = abreConsulta();
    ASSERT_NE(t, nullptr);
    mensagens().responde({false});
    const auto rel = zv::teste::previa([&] { t->tsConsulta->btnImprimirCons->click(); }, QStringLiteral("rel_boletos_nome.png"));
    ASSERT_NE(rel, nullptr);
    // Customer 10 has two slips, so the name must appear twice, each time complete within a single
    // text.
    EXPECT_EQ(rel->textos().filter(nome).size(), 2);
    // Finding the text is not enough, since it could be there and still not fit its space on
    // paper; each text reported as cut fails the test with its own description.
    for (const auto& c : zv::rel::textosCortados(*rel))
        ADD_FAILURE() << c.descricao().toStdString();
}
