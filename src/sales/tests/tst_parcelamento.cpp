/*
 * Checks how a sale is split into instalments and when each falls due, from the holiday calendar
 * up to the composite payment. The first tests call free functions that take amounts, dates and
 * customer terms as arguments, so they need no database. Card due dates build on the calendar and
 * move to a business day, while store credit keeps the computed date even on a Sunday. The last
 * tests insert customer rows and go through the composite payment, which looks up the customer's
 * due type and counts from the server date; they hold only while that date is 16/03/2026.
 */
#include "TesteBanco.h"
#include "TextoTeste.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "sales/pagamento/modelo/Feriados.h"
#include "sales/pagamento/modelo/Parcelamento.h"

#include <gtest/gtest.h>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::moeda;

namespace {

// Returns the formatted amounts in instalment order, or with desconto set the desconto field,
// which card instalments use for their share of the fee.
QStringList valores(const QList<TParcelaPgto>& parcelas, bool desconto = false)
{
    QStringList l;
    for (const TParcelaPgto& p : parcelas)
        l << (desconto ? p.desconto : p.valor).formata();
    return l;
}

QList<QDate> datas(const QList<TParcelaPgto>& parcelas)
{
    QList<QDate> l;
    for (const TParcelaPgto& p : parcelas)
        l << p.dataVencimento;
    return l;
}

} // namespace

// --- Holiday calendar ---

TEST(Feriados, TabelaDoAnoNaOrdemComOsMoveisDaPascoa)
{
    // The movable dates all follow from Easter: Good Friday is 2 days before, Carnival Tuesday 47
    // and Monday 48 days before, Corpus Christi 60 days after. For 2024, 31/03 gives 29/03, 13/02,
    // 12/02 and 30/05.
    struct Caso { int ano; QDate pascoa, sexta, terca, segunda, corpus; };
    const Caso casos[] = {
        {2024, QDate(2024, 3, 31), QDate(2024, 3, 29), QDate(2024, 2, 13), QDate(2024, 2, 12), QDate(2024, 5, 30)},
        {2026, QDate(2026, 4, 5), QDate(2026, 4, 3), QDate(2026, 2, 17), QDate(2026, 2, 16), QDate(2026, 6, 4)},
        {2025, QDate(2025, 4, 20), QDate(2025, 4, 18), QDate(2025, 3, 4), QDate(2025, 3, 3), QDate(2025, 6, 19)},
        {2000, QDate(2000, 4, 23), QDate(2000, 4, 21), QDate(2000, 3, 7), QDate(2000, 3, 6), QDate(2000, 6, 22)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(domingoDePascoa(c.ano), c.pascoa) << c.ano;
        const FeriadosAno f = feriadosDoAno(c.ano);
        // Positions are part of what is checked: the eight fixed dates come first, then the
        // movable ones, with Carnival Tuesday ahead of Monday, so the table is not in date order.
        // A date may appear twice: in 2000 Good Friday is 21/04, found at both 1 and 8.
        EXPECT_EQ(f[0], QDate(c.ano, 1, 1));
        EXPECT_EQ(f[1], QDate(c.ano, 4, 21));
        EXPECT_EQ(f[2], QDate(c.ano, 5, 1));
        EXPECT_EQ(f[3], QDate(c.ano, 9, 7));
        EXPECT_EQ(f[4], QDate(c.ano, 10, 12));
        EXPECT_EQ(f[5], QDate(c.ano, 11, 2));
        EXPECT_EQ(f[6], QDate(c.ano, 11, 15));
        EXPECT_EQ(f[7], QDate(c.ano, 12, 25));
        EXPECT_EQ(f[8], c.sexta) << c.ano;
        EXPECT_EQ(f[9], c.terca) << c.ano;
        EXPECT_EQ(f[10], c.segunda) << c.ano;
        EXPECT_EQ(f[11], c.corpus) << c.ano;
        EXPECT_FALSE(isFeriado(c.pascoa)); // Easter Sunday is not in the table
    }
}

TEST(Feriados, DiaUtilFeriadoEFimDeSemana)
{
    struct Caso { QDate data; bool feriado, util; };
    const Caso casos[] = {
        {QDate(2024, 11, 20), false, true},  // Wednesday, not in the table
        {QDate(2024, 11, 15), true, false},  // Friday, proclamation of the republic
        {QDate(2024, 2, 12), true, false},   // Carnival Monday
        {QDate(2024, 2, 13), true, false},   // Carnival Tuesday
        {QDate(2024, 2, 14), false, true},   // Ash Wednesday works
        {QDate(2024, 3, 29), true, false},   // Good Friday
        {QDate(2024, 5, 30), true, false},   // Corpus Christi
        {QDate(2026, 12, 25), true, false},  // Friday, Christmas
        {QDate(2026, 3, 14), false, false},  // Saturday
        {QDate(2026, 3, 15), false, false},  // Sunday
        {QDate(2026, 3, 16), false, true},   // Monday
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(isFeriado(c.data), c.feriado) << c.data.toString(Qt::ISODate).toStdString();
        // A business day is neither a weekend day nor in the table, which is why the Saturday and
        // Sunday rows are false in both columns.
        EXPECT_EQ(isDiaUtil(c.data), c.util) << c.data.toString(Qt::ISODate).toStdString();
    }
    // With a QDateTime the time takes part in the comparison, so Christmas matches at 00:00 but
    // not at 08:30.
    EXPECT_TRUE(isFeriado(QDateTime(QDate(2024, 12, 25), QTime(0, 0))));
    EXPECT_FALSE(isFeriado(QDateTime(QDate(2024, 12, 25), QTime(8, 30)))); // a moment with a time part
    EXPECT_EQ(proximoDiaUtil(QDate(2024, 2, 10)), QDate(2024, 2, 14)); // Saturday, Sunday, Carnival
    // A date that is already a business day comes back unchanged.
    EXPECT_EQ(proximoDiaUtil(QDate(2024, 11, 20)), QDate(2024, 11, 20));
}

// --- Store credit, without the database ---

TEST(Parcelamento, CrediarioDivideComMeioParaOParEDiferencaNaPrimeira)
{
    const QList<QDate> d = {QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 6, 1)};
    struct Caso { const char* valor; int n; QStringList esperado; };
    // Each share is rounded to the cent, with an exact half going to the even cent, and the first
    // instalment takes the difference. 100,00 / 3 gives 33,33 three times, or 99,99, so the first
    // becomes 33,34. The difference can be negative too, as in the 100,35 row.
    const Caso casos[] = {
        {"100,00", 3, {"33,34", "33,33", "33,33"}},
        {"70,00", 3, {"23,34", "23,33", "23,33"}},
        {"100,25", 2, {"50,13", "50,12"}},  // 50,125 to the even cent is 50,12
        {"100,35", 2, {"50,17", "50,18"}},  // 50,175 to the even cent is 50,18; 100,36 - 0,01 on the first
        {"10,00", 1, {"10,00"}},
    };
    for (const Caso& c : casos) {
        const auto p = parcelamento::parcelasCrediario(moeda(c.valor), c.n, d);
        EXPECT_EQ(valores(p), c.esperado) << c.valor;
        Currency soma;
        for (const auto& x : p) {
            soma += x.valor;
            EXPECT_EQ(x.desconto, Currency());
        }
        // Whatever the rounding, the instalments must add up to the exact amount.
        EXPECT_EQ(soma, moeda(c.valor)) << c.valor;
    }
    EXPECT_TRUE(parcelamento::parcelasCrediario(moeda("10,00"), 0, d).isEmpty());
    // The due dates set the limit: d holds three, so asking for four instalments throws, while
    // asking for none just gives an empty list.
    EXPECT_THROW(parcelamento::parcelasCrediario(moeda("10,00"), 4, d), zv::Erro);
}

TEST(Parcelamento, VencimentosPorTipoDoCliente)
{
    struct Caso {
        const char* nome; QString tipo; int n, dias, dia1, dia2, carencia; QDate base; QList<QDate> esperado;
    };
    // Type 2 uses day dia1 of the base month if the base day plus carencia does not pass it: 3 + 5
    // = 8 stays in May for day 10, but 6 + 5 = 11 goes to June. A day the month lacks becomes its
    // last day, for that month alone: 31 gives 29/02/2024 and then 31/03 again. In the type 4 rows
    // the first due date is day dia1 of the month after the base, even when that day is still
    // ahead: 05/03 with day 10 gives 10/04.
    const Caso casos[] = {
        {"I a cada 30 dias", "I", 3, 30, 0, 0, 0, QDate(2026, 3, 16),
         {QDate(2026, 4, 15), QDate(2026, 5, 15), QDate(2026, 6, 14)}},
        {"3 a cada 15 dias", "3", 2, 15, 0, 0, 0, QDate(2026, 3, 16), {QDate(2026, 3, 31), QDate(2026, 4, 15)}},
        {"2 dentro da carência", "2", 2, 0, 10, 0, 5, QDate(2026, 5, 3), {QDate(2026, 5, 10), QDate(2026, 6, 10)}},
        {"2 passa da carência", "2", 2, 0, 10, 0, 5, QDate(2026, 5, 6), {QDate(2026, 6, 10), QDate(2026, 7, 10)}},
        {"2 dia 31 em fevereiro", "2", 3, 0, 31, 0, 5, QDate(2024, 1, 20),
         {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)}},
        {"2 dia 31 em ano comum", "2", 2, 0, 31, 0, 5, QDate(2026, 1, 27), {QDate(2026, 2, 28), QDate(2026, 3, 31)}},
        {"2 passa do ano", "2", 2, 0, 10, 0, 5, QDate(2026, 12, 20), {QDate(2027, 1, 10), QDate(2027, 2, 10)}},
        {"4 entre os dois dias", "4", 2, 0, 25, 10, 0, QDate(2026, 3, 15), {QDate(2026, 4, 25), QDate(2026, 5, 25)}},
        {"4 antes do primeiro", "4", 1, 0, 10, 25, 0, QDate(2026, 3, 5), {QDate(2026, 4, 10)}},
        {"4 depois do segundo", "4", 2, 0, 10, 25, 0, QDate(2026, 3, 26), {QDate(2026, 4, 10), QDate(2026, 5, 10)}},
        {"4 dia 30 em fevereiro", "4", 2, 0, 30, 5, 0, QDate(2026, 1, 10), {QDate(2026, 2, 28), QDate(2026, 3, 30)}},
        // An empty or unknown due type is read as "I" instead of giving no instalments.
        {"vazio como I", "", 2, 30, 0, 0, 0, QDate(2026, 3, 16), {QDate(2026, 4, 15), QDate(2026, 5, 15)}},
        {"desconhecido como I", "X", 1, 45, 0, 0, 0, QDate(2026, 3, 16), {QDate(2026, 4, 30)}},
        // No number of days from the dialog: every 30 days, never every instalment due today.
        {"I sem dias", "I", 2, 0, 0, 0, 0, QDate(2026, 3, 16), {QDate(2026, 4, 15), QDate(2026, 5, 15)}},
        {"vazio sem dias", "", 1, -1, 0, 0, 0, QDate(2026, 3, 16), {QDate(2026, 4, 15)}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(parcelamento::vencimentosPorTipo(c.tipo, c.n, c.dias, c.dia1, c.dia2, c.carencia, c.base), c.esperado)
            << c.nome;
    // A blank code counts as empty and falls back to I; a known code passes through unchanged.
    EXPECT_EQ(parcelamento::tipoVencimentoEfetivo(QStringLiteral(" ")), QStringLiteral("I"));
    EXPECT_EQ(parcelamento::tipoVencimentoEfetivo(QStringLiteral("4")), QStringLiteral("4"));
}

TEST(Parcelamento, VencimentosPorPrazosEDepoisDoDecimoSegundoACada30Dias)
{
    const QDate base(2026, 3, 16);
    DiasVencimento dias{30, 45, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
    // Each term counts from the base date, not from the previous instalment, and terms beyond the
    // number of instalments are ignored.
    EXPECT_EQ(parcelamento::vencimentosPorPrazos(3, dias, base),
              (QList<QDate>{base.addDays(30), base.addDays(45), base.addDays(60)}));
    const auto quatorze = parcelamento::vencimentosPorPrazos(14, dias, base);
    ASSERT_EQ(quatorze.size(), 14);
    EXPECT_EQ(quatorze.at(11), base.addDays(150));
    // There are just twelve terms, so later instalments go on from the last one in steps of 30
    // days: 150 + 30 = 180, then 210.
    EXPECT_EQ(quatorze.at(12), base.addDays(180));
    EXPECT_EQ(quatorze.at(13), base.addDays(210));
}

// --- Cards ---

TEST(Parcelamento, CartaoArredondaLongeDoZeroComTaxaEDiferencasNaPrimeiraOuNaUltima)
{
    const QList<QDate> d2 = {QDate(2026, 4, 1), QDate(2026, 5, 1)};
    const QList<QDate> d3 = {QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 6, 1)};
    struct Caso { const char* valor; double taxa; const char* cartao; QList<QDate> datas; QStringList valores, taxas; };
    // Here an exact half cent rounds away from zero, unlike store credit: 50,125 becomes 50,13
    // twice, or 100,26, so the first drops to 50,12. The fee is split the same way: 2,5% of 100,00
    // is 2,50, and three times 0,83 leaves 0,01 over. The card name chooses who takes the
    // differences, the first instalment or, in the last two rows, the last one; upper or lower
    // case makes no difference there.
    const Caso casos[] = {
        {"100,25", 0, "VISA", d2, {"50,12", "50,13"}, {"0,00", "0,00"}},
        {"100,00", 2.5, "VISA", d3, {"33,34", "33,33", "33,33"}, {"0,84", "0,83", "0,83"}},
        {"100,00", 2.5, "BANESECARD", d3, {"33,33", "33,33", "33,34"}, {"0,83", "0,83", "0,84"}},
        {"100,00", 2.5, "banese", d3, {"33,33", "33,33", "33,34"}, {"0,83", "0,83", "0,84"}},
    };
    for (const Caso& c : casos) {
        const auto p = parcelamento::parcelasCartao(moeda(c.valor), c.taxa, QString::fromLatin1(c.cartao), c.datas);
        EXPECT_EQ(valores(p), c.valores) << c.cartao;
        EXPECT_EQ(valores(p, true), c.taxas) << c.cartao;
        EXPECT_EQ(datas(p), c.datas);
    }
}

TEST(Parcelamento, CartaoVenceEmDiaUtilContadoDaDataBase)
{
    TCartao c;
    c.valor = moeda("90,00");
    // The second date counts 60 days from the base, not 30 from the moved first one, which would
    // give 26/02 instead of 25/02.
    c.prazoCadastro = 30;
    // Friday 27/12/2024 + 30 = Sunday 26/01/2025, moved to Monday; + 60 = Tuesday 25/02/2025.
    EXPECT_EQ(c.gerarVencimentos(2, QDate(2024, 12, 27)), (QList<QDate>{QDate(2025, 1, 27), QDate(2025, 2, 25)}));
    // Without a term: 31 days each, every date from the base (Carnival 2024 moves the second).
    c.prazoCadastro = 0;
    // 12/01 + 31 days is 12/02/2024, Carnival Monday, so the first date moves past Tuesday to
    // 14/02. 12/01 + 62 days is Thursday 14/03, which stays.
    EXPECT_EQ(c.gerarVencimentos(2, QDate(2024, 1, 12)), (QList<QDate>{QDate(2024, 2, 14), QDate(2024, 3, 14)}));

    c.prazoCadastro = 30;
    c.gerarParcelas(3, QDate(2026, 3, 16));
    ASSERT_EQ(c.parcelas.size(), 3);
    EXPECT_EQ(valores(c.parcelas), (QStringList{"30,00", "30,00", "30,00"}));
    // The third date needs the move: 16/03/2026 + 90 days is Sunday 14/06.
    for (const auto& p : c.parcelas)
        EXPECT_TRUE(isDiaUtil(p.dataVencimento));
    // A count of zero leaves the existing instalments in place; it does not clear them.
    c.gerarParcelas(0, QDate(2026, 3, 16));
    EXPECT_EQ(c.parcelas.size(), 3);
}

// --- Store credit through the composite payment, reading the customer ---

class ParcelamentoBanco : public zv::teste::TesteBanco {
protected:
    // A null QString is stored as a database NULL, while an empty one would be stored as text; the
    // days default to 0, not NULL.
    void cliente(int cd, const QString& tipo, int dia1 = 0, int dia2 = 0)
    {
        zv::teste::insere(db(), QStringLiteral("Cliente"),
                          {{QStringLiteral("cdPessoa"), cd},
                           {QStringLiteral("dsPublicoPrivado"), tipo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tipo)},
                           {QStringLiteral("nrDiaVenc"), dia1},
                           {QStringLiteral("nrDiaVenc2"), dia2}});
    }
};

TEST_F(ParcelamentoBanco, CrediarioTipoIEmTresVezesNaDataDoServidorSemMoverVencimentos)
{
    cliente(10, QStringLiteral("I"));
    // The connection is needed here because store credit looks up the customer and the server
    // date.
    TPagamentoComposto p(db());
    p.valor = moeda("100,00");
    p.addPagamentoEmDinheiro(moeda("30,00"), moeda("50,00"));
    p.addPagamentoEmCrediario(10, moeda("70,00"), 3, 30, 2, QStringLiteral("CARNÊ"));

    const QDate base = zv::db::Relogio::agoraServidor(db()).date();
    // Stops the test at once if the server date is another one, since the Sunday check below
    // depends on it.
    ASSERT_EQ(base, QDate(2026, 3, 16));
    EXPECT_EQ(valores(p.crediario.parcelas), (QStringList{"23,34", "23,33", "23,33"}));
    EXPECT_EQ(datas(p.crediario.parcelas), (QList<QDate>{base.addDays(30), base.addDays(60), base.addDays(90)}));
    // The third falls on Sunday 14/06/2026 and stays there: the payment dialog only warns.
    EXPECT_FALSE(isDiaUtil(p.crediario.parcelas.at(2).dataVencimento));
    EXPECT_EQ(p.crediario.numeroParcelas, 3);
    EXPECT_EQ(p.crediario.codigoTipoCobranca, 2);
    // Cash counts with the 30,00 applied, not the 50,00 received: 30,00 + 70,00 covers the 100,00,
    // and the other 20,00 is the change.
    EXPECT_EQ(p.restante(), Currency());
    EXPECT_EQ(p.getTrocoEmDinheiro(), moeda("20,00"));
}

TEST_F(ParcelamentoBanco, CrediarioPeloTipoDoCadastroDoCliente)
{
    cliente(20, QStringLiteral("2"), 10);
    cliente(21, QStringLiteral("4"), 25, 10);
    cliente(22, QString());          // due type never filled
    cliente(23, QStringLiteral("Z")); // a code the registry does not know
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET Campo_12 = 0"));
    TPagamentoComposto p(db());
    // Start at -1 so that the zeros checked below can only come from the call, which sets both
    // days even when the customer has no row.
    int d1 = -1, d2 = -1;
    EXPECT_EQ(p.crediario.getTipoVencimento(99, d1, d2), QStringLiteral("I")); // no Cliente row
    EXPECT_EQ(d1, 0);
    EXPECT_EQ(d2, 0);
    // Five days are still given with Campo_12 at 0; customer 20 below depends on that number.
    EXPECT_EQ(p.crediario.getDiasCarencia(), 5);

    struct Caso { int cliente; QList<QDate> esperado; };
    const Caso casos[] = {
        {20, {QDate(2026, 4, 10), QDate(2026, 5, 10)}},  // 16 + 5 > 10: from the next month
        {21, {QDate(2026, 4, 25), QDate(2026, 5, 25)}},  // 10 <= 16 < 25
        {22, {QDate(2026, 4, 15), QDate(2026, 5, 15)}},
        {23, {QDate(2026, 4, 15), QDate(2026, 5, 15)}},
        {99, {QDate(2026, 4, 15), QDate(2026, 5, 15)}},
    };
    // The same payment is used for every customer, so each call must replace the previous
    // instalments, not add to them. 50,25 / 2 = 25,125 goes to the even 25,12, and the first takes
    // the missing cent.
    for (const Caso& c : casos) {
        p.addPagamentoEmCrediario(c.cliente, moeda("50,25"), 2, 30, 1, QStringLiteral("X"));
        EXPECT_EQ(datas(p.crediario.parcelas), c.esperado) << c.cliente;
        EXPECT_EQ(valores(p.crediario.parcelas), (QStringList{"25,13", "25,12"})) << c.cliente;
    }

    DiasVencimento dias{10, 20, 40};
    // With a list of terms the customer's due type plays no part: customer 20 would otherwise pay
    // on day 10. The dates are 16/03 plus 10, 20 and 40 days, and the second stays on 05/04/2026
    // although that is Easter Sunday.
    p.addPagamentoEmCrediario(20, moeda("30,00"), 3, dias, 1, QStringLiteral("X"));
    EXPECT_EQ(datas(p.crediario.parcelas), (QList<QDate>{QDate(2026, 3, 26), QDate(2026, 4, 5), QDate(2026, 4, 25)}));
    EXPECT_EQ(valores(p.crediario.parcelas), (QStringList{"10,00", "10,00", "10,00"}));
}
