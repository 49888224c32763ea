/*
 * Checks how an account's amount is split into instalments, how the grid rows are built from that
 * split, which rows are refused on saving, and how due dates follow from a customer's terms. Most
 * tests walk a table of cases and compare whole results, so a new rule usually needs only a new
 * row. Amounts and dates travel as Brazilian text in the grid cells, while sums are checked as
 * Currency. No database is used; the inputs are built in each test.
 */
#include "receivables/contas/ParcelasConta.h"
#include "TextoTeste.h"
#include "receivables/receber/VencimentoCliente.h"

#include <gtest/gtest.h>

using namespace zv::contas;
using zv::Currency;
using zv::teste::moeda;
using zv::teste::u;

namespace {

// Comparing the parts as text checks them as they are displayed, and the expected lists stay
// readable in the case table.
QStringList textos(const QList<Currency>& partes)
{
    QStringList r;
    for (Currency p : partes)
        r << textoValor(p);
    return r;
}

} // namespace

// The split never drops or adds cents: the last instalment takes the rest.
TEST(ParcelasConta, DivisaoSomaOTotal)
{
    // Each part is the rounded quotient and the last one closes the sum: 100,00 in 7 gives 14,29
    // six times, which is 85,74, so the last is 14,26 and smaller than the others. In 0,05 by 2
    // the half cent rounds up, giving 0,03 and 0,02. A count of 0 still yields one part with the
    // whole amount.
    struct Caso {
        const char* total;
        int n;
        QStringList esperado;
    } casos[] = {
        {"100,00", 3, {u("33,33"), u("33,33"), u("33,34")}},
        {"100,00", 7, {u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,26")}},
        {"100,00", 1, {u("100,00")}},
        {"0,05", 2, {u("0,03"), u("0,02")}},
        {"10,00", 0, {u("10,00")}},
    };
    for (const Caso& k : casos) {
        const QList<Currency> partes = divideValor(moeda(k.total), k.n);
        EXPECT_EQ(textos(partes), k.esperado) << k.total << " em " << k.n;
        Currency soma;
        for (Currency p : partes)
            soma += p;
        // Checked apart from the list, so a wrong expected row that loses a cent also fails.
        EXPECT_EQ(soma, moeda(k.total));
    }
}

// A new grid has no earlier rows to keep, hence the empty second argument: documents, due dates
// and amounts all come from the data. The amount divided is 90,00 + 12,00 - 2,00 = 100,00, not the
// bare 90,00.
TEST(ParcelasConta, GradeNovaComDocumentosEVencimentos)
{
    DadosGrade d;
    d.quantidade = 3;
    // Seven digits on purpose: the document keeps the last six, so 1234567 becomes 234567-1/3.
    d.lancamento = u("1234567");
    d.valor = moeda("90,00");
    d.acrescimo = moeda("12,00");
    d.desconto = moeda("2,00");
    d.geraDocumentos = true;
    // Steps of 30 days, not calendar months: from 1 January 2024 they fall on 31 January, 1 March
    // and 31 March.
    d.vencimentos = vencimentosPorPrazo(QDate(2024, 1, 1), 30, 3);
    const QList<LinhaParcela> g = montaParcelas(d, {});
    // Must stop the test here on a wrong size, because the rows are indexed below.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0][cDocumento], u("234567-1/3"));
    EXPECT_EQ(g[2][cDocumento], u("234567-3/3"));
    EXPECT_EQ(g[0][cVencimento], u("31/01/2024"));
    EXPECT_EQ(g[2][cVencimento], u("31/03/2024"));
    EXPECT_EQ(g[0][cValor], u("33,33"));
    EXPECT_EQ(g[2][cValor], u("33,34"));
    EXPECT_EQ(g[2][cSaldo], u("33,34"));
    EXPECT_EQ(somaValores(g), moeda("100,00"));
}

// Browsing rebuilds only the amounts; payment and note cells stay.
TEST(ParcelasConta, ReconstrucaoForaDaEdicaoSoMudaValores)
{
    LinhaParcela antiga(kColunasParcela);
    antiga[cDocumento] = u("X-1/1");
    antiga[cVencimento] = u("05/05/2024");
    antiga[cPagamento] = u("06/05/2024");
    antiga[cObservacao] = u("nota");
    // Neither geraDocumentos nor vencimentos is set, so the document and due date found in the
    // result can only come from the old row.
    DadosGrade d;
    d.quantidade = 1;
    d.valor = moeda("50,00");
    const QList<LinhaParcela> g = montaParcelas(d, {antiga});
    EXPECT_EQ(g[0][cDocumento], u("X-1/1"));
    EXPECT_EQ(g[0][cVencimento], u("05/05/2024"));
    EXPECT_EQ(g[0][cPagamento], u("06/05/2024"));
    EXPECT_EQ(g[0][cObservacao], u("nota"));
    EXPECT_EQ(g[0][cValor], u("50,00"));
}

TEST(ParcelasConta, VerificacoesDaGrade)
{
    // The defaults describe a row that passes, so each case spells out only the cells that should
    // cause its refusal.
    auto linha = [](const char* doc, const char* valor, const char* amort = "0,00", const char* acr = "0,00",
                    const char* desc = "0,00", const char* vencimento = "10/04/2026") {
        LinhaParcela l(kColunasParcela);
        l[cVencimento] = u(vencimento);
        l[cDocumento] = u(doc);
        l[cValor] = u(valor);
        l[cAmortizado] = u(amort);
        l[cAcrescimo] = u(acr);
        l[cDesconto] = u(desc);
        return l;
    };
    // The row and column are zero-based and tell where the refusal points. Amortised plus discount
    // may reach the amount but not pass it: on 10,00, 9,00 + 2,00 is refused, while 8,00 + 2,00 is
    // accepted. An accepted grid returns an empty message with -1 for both row and column.
    struct Caso {
        QList<LinhaParcela> linhas;
        const char* mensagem;
        int linha;
        int coluna;
    } casos[] = {
        {{linha("A", "10,00"), linha("", "10,00")}, "Digite um conteúdo para o documento!", 1, cDocumento},
        {{linha("A", "0,00")}, "A parcela deverá possuir um valor maior que 0(zero)!", 0, cValor},
        {{linha("12345678901", "1,00")}, "O documento possui mais de 10 (dez)  caracteres!", 0, cDocumento},
        {{linha("A", "10,00", "9,00", "0,00", "2,00")}, "Valor divergente na parcela verifique!", 0, cDocumento},
        {{linha("A", "10,00"), linha("B", "1,00"), linha("A", "2,00")}, "A parcela possui dois documentos iguais!", 2, cDocumento},
        // A due date that does not exist, or none, stops the save on its cell.
        {{linha("A", "10,00"), linha("B", "10,00", "0,00", "0,00", "0,00", "31/02/2024")}, "Data inválida!", 1, cVencimento},
        {{linha("A", "10,00", "0,00", "0,00", "0,00", "  /  /    ")}, "Data inválida!", 0, cVencimento},
        // Two pairs (rows 1 and 4, rows 2 and 3): the pair of the first row is found first.
        {{linha("X", "1,00"), linha("A", "1,00"), linha("B", "1,00"), linha("B", "1,00"), linha("A", "1,00")},
         "A parcela possui dois documentos iguais!", 4, cDocumento},
        {{linha("A", "10,00", "8,00", "0,00", "2,00")}, "", -1, -1},
    };
    for (const Caso& k : casos) {
        const RecusaGrade r = verificaLinhas(k.linhas);
        EXPECT_EQ(r.mensagem, u(k.mensagem));
        EXPECT_EQ(r.linha, k.linha) << k.mensagem;
        EXPECT_EQ(r.coluna, k.coluna) << k.mensagem;
    }
    // Cells that are empty or not a number count as zero here, while a single cent in one row is
    // enough to make the answer false.
    EXPECT_TRUE(semAmortizacao({linha("A", "1,00", ""), linha("B", "1,00", "abc")}));
    EXPECT_FALSE(semAmortizacao({linha("A", "1,00"), linha("B", "1,00", "0,01")}));
}

// The two date functions are run as a chain, since the later instalments take the first due date
// as their base.
TEST(VencimentoCliente, DatasPorTipo)
{
    using zv::receber::VencimentoCliente;
    struct Caso {
        const char* nome;
        // The type and its two day columns. In these cases "2" uses the first day only, "4" uses
        // both, and "I" or no type counts the term in days.
        VencimentoCliente v;
        int prazo;
        QDate emissao;
        // Days that must pass from the issue before a fixed day can be used. With days 10 and 25
        // and a grace of 5, an issue on the 3rd reaches the 8th and takes the 10th; on the 8th it
        // reaches the 13th and takes the 25th; on the 22nd it reaches the 27th and moves to 10
        // June.
        int carencia;
        QList<QDate> esperado;
    } casos[] = {
        {"prazo", {u("I"), 0, 0}, 30, QDate(2024, 1, 10), 0, {QDate(2024, 2, 9), QDate(2024, 3, 10), QDate(2024, 4, 9)}},
        {"sem tipo, prazo 0", {}, 0, QDate(2024, 1, 10), 0, {QDate(2024, 1, 10), QDate(2024, 1, 10)}},
        // Day 31 from February of a leap year: each month's own last day, not a day carried over.
        {"dia 31 bissexto", {u("2"), 31, 0}, 0, QDate(2024, 2, 10), 0, {QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)}},
        {"dia 31 comum", {u("2"), 31, 0}, 0, QDate(2023, 2, 10), 0, {QDate(2023, 2, 28), QDate(2023, 3, 31), QDate(2023, 4, 30)}},
        {"dia antes da emissao", {u("2"), 5, 0}, 0, QDate(2024, 1, 10), 0, {QDate(2024, 2, 5), QDate(2024, 3, 5)}},
        // An empty day column (0) or a day past 31 is the month's last day; it never loops.
        {"dia zero", {u("2"), 0, 0}, 0, QDate(2024, 4, 10), 0, {QDate(2024, 4, 30), QDate(2024, 5, 31)}},
        {"dia 45", {u("2"), 45, 0}, 0, QDate(2024, 4, 10), 0, {QDate(2024, 4, 30), QDate(2024, 5, 31)}},
        {"dois dias, dia 3", {u("4"), 10, 25}, 0, QDate(2024, 5, 3), 5,
         {QDate(2024, 5, 10), QDate(2024, 5, 25), QDate(2024, 6, 10), QDate(2024, 6, 25)}},
        {"dois dias, dia 8", {u("4"), 10, 25}, 0, QDate(2024, 5, 8), 5, {QDate(2024, 5, 25), QDate(2024, 6, 10), QDate(2024, 6, 25)}},
        {"dois dias, dia 22", {u("4"), 10, 25}, 0, QDate(2024, 5, 22), 5, {QDate(2024, 6, 10)}},
        {"dois dias, 15 e 31", {u("4"), 15, 31}, 0, QDate(2024, 2, 20), 0, {QDate(2024, 2, 29), QDate(2024, 3, 15), QDate(2024, 3, 31)}},
    };
    for (const Caso& k : casos) {
        QList<QDate> datas;
        const QDate primeiro = zv::receber::PrimeiroVencimento(k.v, k.prazo, k.emissao, k.carencia);
        datas << primeiro;
        // Each date is derived from the first one and its number n, not from the date before, so a
        // short month does not shift the later ones: 29 February as the first still gives 31 March
        // and 30 April. A case with one expected date skips this loop.
        for (int n = 2; n <= k.esperado.size(); ++n)
            datas << zv::receber::VencimentoParcela(k.v, k.prazo, n, primeiro);
        EXPECT_EQ(datas, k.esperado) << k.nome;
    }
}
