// The statement of one bank account: rows, balances, local filters and the workbook export.
#include "SementesBanco.h"
#include "Zip.h"
#include "cash/movimento/ExtratoConta.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QTemporaryDir>

using namespace zv::caixa;
using zv::Currency;

namespace {

// Decodes the text as Latin-1 and takes the comma as the decimal mark, as in "-50,56", so expected
// amounts are written the way the screens show them and never pass through a double.
Currency R(const char* texto) { return Currency::deTexto(QString::fromLatin1(texto)); }

// Movements are seeded on the first two days. The third is used just as the end of a period, so
// that a period can run past the last movement.
const QDate Dia1(2026, 3, 1), Dia2(2026, 3, 2), Dia3(2026, 3, 3);

// Seeds two accounts whose numbers share a beginning, 12 and 123, each under its own bank. A query
// matching the number loosely, or ignoring the bank, would mix their rows and change the balances
// expected below.
class ExtratoConta : public zv::teste::TesteBanco {
protected:
    // The base SetUp has to come first because the seeds write through db(). Banks, accounts and
    // movements then follow in that order, each row naming the earlier one by its code or number.
    void SetUp() override
    {
        TesteBanco::SetUp();
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
        sementes::banco(db(), 1, QStringLiteral("BANCO DO BRASIL"));
        sementes::conta(db(), 10, 341, QStringLiteral("12"), QStringLiteral("Conta Movimento"));
        sementes::conta(db(), 11, 1, QStringLiteral("123"), QStringLiteral("Conta Cobrança"));
        // Account 12: a credit of 100,00 on day 1 and a debit of 30,00 on day 2.
        sementes::movimento(db(), 1, QStringLiteral("12"), Dia1, "C", "100", QStringLiteral("Depósito inicial"));
        // Account 12 now stands at 100 - 30 = 70, the figure the balance tests start from when
        // they add rows of their own.
        sementes::movimento(db(), 2, QStringLiteral("12"), Dia2, "D", "30", QStringLiteral("Tarifa bancária"));
        // Account 123 (another bank) must never reach account 12.
        sementes::movimento(db(), 3, QStringLiteral("123"), Dia1, "C", "5000", QStringLiteral("Outra conta"));
        // Account 123 ends at 5000 - 70 = 4930, amounts far enough from those of account 12 that
        // one leaked row changes a total visibly.
        sementes::movimento(db(), 4, QStringLiteral("123"), Dia2, "D", "70", QStringLiteral("Outra conta"));
    }

    // The defaults ask for both credits and debits and leave bank control off, which keeps cheques
    // out of the list. The braces fill FiltroExtrato by position: bank, account, first day, last
    // day, type, control.
    FiltroExtrato filtro(const QDate& de, const QDate& ate, int tipo = etTodos, bool controle = false) const
    {
        return {341, QStringLiteral("12"), de, ate, tipo, controle};
    }
    // Keeps the order of the list, so comparing the result checks which rows came and also how
    // they are sorted.
    static QStringList historicos(const QList<LinhaExtrato>& l)
    {
        QStringList r;
        for (const LinhaExtrato& x : l)
            r << x.historico;
        return r;
    }
};

TEST_F(ExtratoConta, SaldoAnteriorEAtualPorTipoDoPeriodo)
{
    struct Caso {
        int tipo;
        QStringList linhas;
    };
    // The period is day 2 alone. The credit of 100 belongs to day 1, so asking for credits gives
    // an empty list and not an error.
    const Caso casos[] = {{etTodos, {QStringLiteral("Tarifa bancária")}},
                          {etCredito, {}},
                          {etDebito, {QStringLiteral("Tarifa bancária")}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(historicos(linhasExtrato(db(), filtro(Dia2, Dia2, c.tipo))), c.linhas);
    }
    // The credit of day 1 lies before the period and becomes the previous balance, 100. The period
    // has no credits and 30 of debits, so the current balance is 100 + 0 - 30 = 70.
    const SaldosConta s = saldosConta(db(), 341, QStringLiteral("12"), Dia2, Dia2);
    EXPECT_EQ(s.anterior, R("100"));
    EXPECT_EQ(s.atual, R("70"));
    EXPECT_EQ(s.creditos, R("0"));
    EXPECT_EQ(s.debitos, R("30"));
    EXPECT_EQ(textoSaldo(s.anterior), QStringLiteral("100"));

    // The whole history: nothing before it, every movement in it.
    const SaldosConta todo = saldosConta(db(), 341, QStringLiteral("12"), Dia1, Dia3);
    // The first day of the period is inclusive: the deposit made on day 1 counts among the credits
    // and no longer in the previous balance, while the closing balance stays at 70.
    EXPECT_EQ(todo.anterior, R("0"));
    EXPECT_EQ(todo.atual, R("70"));
    EXPECT_EQ(todo.creditos, R("100"));
    EXPECT_EQ(todo.debitos, R("30"));
}

TEST_F(ExtratoConta, ContaDeNumeroParecidoNaoEntraNoExtrato)
{
    const QList<LinhaExtrato> linhas = linhasExtrato(db(), filtro(Dia1, Dia3));
    // The size is asserted before the loop because an empty list would pass the loop without
    // checking anything.
    ASSERT_EQ(linhas.size(), 2);
    for (const LinhaExtrato& l : linhas)
        EXPECT_TRUE(l.numero == 1 || l.numero == 2) << l.numero;
    // The account of another bank is not reached through this bank either.
    EXPECT_TRUE(linhasExtrato(db(), {341, QStringLiteral("123"), Dia1, Dia3, etTodos, false}).isEmpty());
    // Account 123 exists, but under bank 1. Asking for it through bank 341 gives zero balances,
    // just as an account without movements would, and does not throw.
    EXPECT_EQ(saldosConta(db(), 341, QStringLiteral("123"), Dia1, Dia3).atual, R("0"));
    // Through its own bank the day 1 credit is the previous balance. The debit of 70 on day 2
    // falls inside the period and leaves that figure alone.
    EXPECT_EQ(saldosConta(db(), 1, QStringLiteral("123"), Dia2, Dia3).anterior, R("5000"));
    // No bank or no account: nothing listed, balances zero.
    EXPECT_TRUE(linhasExtrato(db(), {0, QStringLiteral("12"), Dia1, Dia3, etTodos, true}).isEmpty());
    EXPECT_TRUE(linhasExtrato(db(), {341, QString(), Dia1, Dia3, etTodos, true}).isEmpty());
}

// saldosConta takes no control flag, so cleared cheques count in its result whatever the setting.
// linhasExtrato does take one, and lists cheques when it is on. The two can therefore differ by
// the cheques.
TEST_F(ExtratoConta, ChequesCompensadosContamNoSaldoESoSaoListadosComControleBancario)
{
    // Received and cleared before the period; issued and cleared in it; received but still open.
    sementes::cheque(db(), 50, 341, QStringLiteral("12"), Dia1, "P", "C", "200,00", QStringLiteral("Cheque recebido"));
    sementes::cheque(db(), 51, 341, QStringLiteral("12"), Dia2, "P", "D", "20,00", QStringLiteral("Cheque emitido"));
    // State "A" marks the cheque still open and "P" a cleared one. The odd amount of 999 would
    // stand out in any total it entered by mistake.
    sementes::cheque(db(), 52, 341, QStringLiteral("12"), Dia2, "A", "C", "999,00", QStringLiteral("Cheque a compensar"));
    // The same number under another bank is another account's cheque.
    sementes::cheque(db(), 53, 1, QStringLiteral("12"), Dia2, "P", "C", "777,00", QStringLiteral("Outro banco"));

    const SaldosConta s = saldosConta(db(), 341, QStringLiteral("12"), Dia2, Dia2);
    // Previous balance: 100 deposited plus the cheque of 200 cleared on day 1 gives 300. In the
    // period the fee of 30 and the issued cheque of 20 make debits of 50, leaving 250.
    EXPECT_EQ(s.anterior, R("300"));
    EXPECT_EQ(s.atual, R("250"));
    EXPECT_EQ(s.debitos, R("50"));

    // Control is off here, so cheque 51 is missing from the list although its 20,00 is already
    // inside the balance checked above.
    EXPECT_EQ(historicos(linhasExtrato(db(), filtro(Dia2, Dia2, etTodos, false))), QStringList{QStringLiteral("Tarifa bancária")});
    const QList<LinhaExtrato> com = linhasExtrato(db(), filtro(Dia1, Dia2, etTodos, true));
    // Rows go by day, and within one day the movement comes before the cheque.
    EXPECT_EQ(historicos(com), (QStringList{QStringLiteral("Depósito inicial"), QStringLiteral("Cheque recebido"),
                                            QStringLiteral("Tarifa bancária"), QStringLiteral("Cheque emitido")}));
    ASSERT_EQ(com.size(), 4);
    // For a cheque, numero holds the cheque's code and not a movement number. The cheque flag has
    // to be read with it, since the two numberings can overlap.
    EXPECT_TRUE(com[1].cheque);
    EXPECT_EQ(com[1].numero, 50);
    EXPECT_EQ(com[1].tipo, QStringLiteral("C"));
    EXPECT_FALSE(com[2].cheque);
    // The type filter applies to cheques as well: the received one, a credit, drops out and the
    // issued one stays.
    EXPECT_EQ(historicos(linhasExtrato(db(), filtro(Dia1, Dia2, etDebito, true))),
              (QStringList{QStringLiteral("Tarifa bancária"), QStringLiteral("Cheque emitido")}));
}

TEST_F(ExtratoConta, ArredondamentoESinalDosSaldos)
{
    // A negative previous balance and a current balance of exactly zero.
    sementes::movimento(db(), 10, QStringLiteral("12"), Dia1, "D", "150,555", QStringLiteral("Débito grande"));
    sementes::movimento(db(), 11, QStringLiteral("12"), Dia2, "C", "80,555", QStringLiteral("Cobre"));
    // The zero alone would not prove the rounding, because unrounded amounts also give -50,555 +
    // 80,555 - 30 = 0. The previous balance is the figure that shows it.
    const SaldosConta s = saldosConta(db(), 341, QStringLiteral("12"), Dia2, Dia2);
    // 100 - 150,56 (debits round to two decimals) = -50,56; then 80,56 - 30 - 50,56 = 0.
    EXPECT_EQ(s.anterior, R("-50,56"));
    EXPECT_EQ(s.atual, R("0"));
    EXPECT_EQ(textoSaldo(s.anterior), QStringLiteral("-50,56"));
}

TEST(TextoSaldo, SemZerosAEsquerdaDaVirgula)
{
    // textoSaldo adds no thousands point and does not pad or cut to two decimals: "1234,5678"
    // keeps its four places, and "0,10" loses its last zero.
    const std::pair<const char*, const char*> casos[] = {
        {"100", "100"}, {"70,5", "70,5"}, {"-12,34", "-12,34"}, {"0", "0"}, {"1234,5678", "1234,5678"}, {"0,10", "0,1"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(textoSaldo(R(valor)), QString::fromLatin1(texto)) << valor;
}

// filtraLinhas works on rows already in memory, so the test builds them by hand and needs no
// database. An empty filter text keeps every row, and when both texts are given a row has to match
// both.
TEST(FiltroExtrato, HistoricoEValorComoPrefixoDoTextoMostrado)
{
    const QList<LinhaExtrato> linhas = {{QDate(2026, 3, 1), "1", QStringLiteral("Depósito em dinheiro"), R("1000"), "C", 1, false},
                                        {QDate(2026, 3, 1), "2", QStringLiteral("DEPOSITO cheque"), R("12,5"), "C", 2, false},
                                        {QDate(2026, 3, 1), "3", QStringLiteral("Tarifa 100%"), R("125"), "D", 3, true}};
    const auto numeros = [](const QList<LinhaExtrato>& l) {
        QList<qint64> r;
        for (const LinhaExtrato& x : l)
            r << x.numero;
        return r;
    };
    struct Caso {
        const char* historico;
        const char* valor;
        QList<qint64> esperado;
    };
    // The amount is matched against its text with two decimals. The prefix "12" fits "12,50" and
    // "125,00", while "12," leaves just the first of them. "dep" with "1000" picks row 1 because
    // row 2 fails on the amount.
    const Caso casos[] = {
        {"", "", {1, 2, 3}},
        {"depó", "", {1, 2}},     // case and accents ignored
        {"posito", "", {}},       // a prefix, not a part
        {"%", "", {}},            // typed signs are plain text
        {"", "12", {2, 3}},       // "12,50" and "125,00"
        {"", "12,", {2}},
        {"", "1000,00", {1}},
        {"dep", "1000", {1}},
        {"Tarifa 100", "", {3}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(numeros(filtraLinhas(linhas, QString::fromUtf8(c.historico), QString::fromUtf8(c.valor))), c.esperado)
            << c.historico << " / " << c.valor;
}

TEST(NomePlanilhaExtrato, SemTracosEAteTrintaEUmCaracteres)
{
    struct Caso {
        const char* banco;
        const char* conta;
        const char* nome;
    };
    // Hyphens are dropped, bank and account are joined by " CC ", and the result is cut: "BANCO DO
    // BRASIL SA CC Conta Cor" is exactly 31 characters long. Square brackets lead to the bank's
    // name alone, as the slash does.
    const Caso casos[] = {
        {"ITAU", "Conta-Movimento", "ITAU CC ContaMovimento"},
        {"BANCO DO BRASIL S-A", "Conta Corrente Principal da Loja", "BANCO DO BRASIL SA CC Conta Cor"},
        {"ITAU", "Conta 1/2", "ITAU"},            // "/" makes no sheet name: the bank's name instead
        {"BRADESCO", "Conta [matriz]", "BRADESCO"},
    };
    for (const Caso& c : casos) {
        const QString nome = nomePlanilhaExtrato(QString::fromUtf8(c.banco), QString::fromUtf8(c.conta));
        EXPECT_EQ(nome, QString::fromUtf8(c.nome));
        // Excel accepts at most 31 characters in a sheet name.
        EXPECT_LE(nome.size(), 31);
    }
}

TEST(ExportaExtrato, TitulosLinhasEBordas)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("extrato.xlsx"));
    const QList<LinhaExtrato> linhas = {{QDate(2026, 3, 1), "1001", QStringLiteral("Depósito"), R("1000"), "C", 1, false},
                                        {QDate(2026, 3, 2), "0007", QStringLiteral("Tarifa"), R("12,5"), "D", 2, false},
                                        {QDate(2026, 3, 3), "000050", QStringLiteral("Cheque recebido"), R("200"), "C", 50, true}};
    exportaExtrato(arquivo, QStringLiteral("ITAU CC Conta Movimento"), linhas);

    const zv::planilha::LeitorXlsx l(arquivo);
    EXPECT_EQ(l.planilhas(), QStringList{QStringLiteral("ITAU CC Conta Movimento")});
    // One heading row plus three statement rows make four, over the five columns titled below.
    EXPECT_EQ(l.ultimaLinha(), 4);
    EXPECT_EQ(l.ultimaColuna(), 5);
    const char* const titulos[] = {"Data", "Documento", "Valor", "Tipo", "Histórico"};
    // The reader counts rows and columns from 1, hence c + 1 for a loop that starts at 0. Row 1
    // holds the headings, so the first statement row is row 2.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(l.texto(1, c + 1), QString::fromUtf8(titulos[c]));
    EXPECT_EQ(l.valor(2, 1).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(l.valor(3, 2).toString(), QStringLiteral("0007")); // documents stay text
    // Amounts are written as numeric cells, so the reader gives back a number that needs no
    // parsing of a decimal comma.
    EXPECT_DOUBLE_EQ(l.valor(3, 3).toDouble(), 12.5);
    EXPECT_EQ(l.texto(4, 4), QStringLiteral("C"));
    EXPECT_EQ(l.texto(4, 5), QStringLiteral("Cheque recebido"));

    // An .xlsx file is a zip archive of XML parts. Fill colour, borders and number formats live in
    // xl/styles.xml, so the test looks for them in that text directly.
    const QString estilos = QString::fromUtf8(zv::teste::leDoZip(arquivo, "xl/styles.xml"));
    EXPECT_TRUE(estilos.contains(QStringLiteral("FF9CCFFF"), Qt::CaseInsensitive)) << estilos.toStdString();
    EXPECT_TRUE(estilos.contains(QStringLiteral("thin"))) << "cells are bordered";
    EXPECT_TRUE(estilos.contains(QStringLiteral("formatCode=\"0.00\"")));
}

} // namespace
