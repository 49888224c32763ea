// The rows of the printed cheque list and of the exchanged-cheques report, and the interest of an
// exchanged cheque.
#include "SementesBanco.h"
#include "TesteBanco.h"
#include "cash/relcheques/ConsultaRelCheque.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

using namespace zv::caixa;

namespace {

// Every test here follows one path: SetUp seeds three people and two banks, the test writes cheque
// rows straight into the tables, then reads them back through leRelCheques or leChequesTrocados
// and compares the cheque numbers in order. The seeds are shared by the fixture's tests, so
// changing a name or a bank code moves expected results in several of them. The interest and
// CPF/CNPJ tests call plain functions and use neither this fixture nor the database.
class RelChequeConsulta : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        // The base SetUp runs before the first use of db(), and the people and banks go in before
        // any test adds the cheques that refer to them by code.
        TesteBanco::SetUp();
        pessoa(1, QStringLiteral("ÁLVARO SOUZA"));
        pessoa(2, QStringLiteral("BRUNO O'NEIL"));
        pessoa(3, QStringLiteral("COMERCIAL ZETA"));
        zv::teste::insere(db(), QStringLiteral("P_Juridica"), {{"cdPessoa", 3}, {"nmRazao", QStringLiteral("ZETA COMERCIO LTDA")}});
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
        // A second row of the same bank (another account) must not double the cheques.
        zv::teste::insere(db(), QStringLiteral("Banco"), {{"cdBanco", 341}, {"nmBanco", QStringLiteral("ITAU")}, {"ContaCorrente", QStringLiteral("99")}});
        sementes::banco(db(), 1, QStringLiteral("BANCO DO BRASIL"));
    }
    void pessoa(int codigo, const QString& nome)
    {
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}});
    }
    // Filled by position, so the order of the fields matters: a new field in the middle would
    // shift the values of the existing calls. The trailing QVariants default to null; to set a
    // later one the call passes {} for those before it, as in {}, {}, 341, which reaches troca.
    struct Cheque {
        int codigo;
        int pessoa;
        int banco;
        const char* status;
        // "C" rows are listed by default; "D" rows are the issued cheques, listed when the filter
        // has emitidos set.
        const char* debCred;
        const char* valor;
        // Written to both dtBomPara and dtCadastro.
        QDate bomPara;
        QString numero;
        QVariant sitDev = {};
        QVariant cobranca = {};
        // The code of the bank that took the cheque in exchange (cdTroca), distinct from banco,
        // the bank the cheque is drawn on.
        QVariant troca = {};
        QVariant compensacao = {};
        // Stored in dtProrrogado, which for an exchanged cheque holds the day of the exchange: the
        // period of leChequesTrocados is matched against it.
        QVariant prorrogado = {};
    };
    // The account number is derived from the cheque number ("C000001"), so cheques with different
    // numbers also differ in account. The amount is Brazilian text such as "250,50", converted by
    // Currency before it is stored.
    void cheque(const Cheque& c)
    {
        zv::teste::insere(db(), QStringLiteral("Cheque"),
                          {{"nrCodigo", c.codigo}, {"cdPessoa", c.pessoa}, {"cdBanco", c.banco}, {"nrConta", QStringLiteral("C") + c.numero},
                           {"dsCheque", c.numero}, {"dsComp", QStringLiteral("006")},
                           {"dsStatus", QString::fromLatin1(c.status)}, {"dsDeb_Cred", QString::fromLatin1(c.debCred)},
                           {"vlCheque", zv::Currency::deTexto(QString::fromLatin1(c.valor)).paraVariant()},
                           {"dtBomPara", c.bomPara}, {"dtCadastro", c.bomPara}, {"dsSitCheque", c.sitDev}, {"dsCobranca", c.cobranca},
                           {"cdTroca", c.troca}, {"dtCompensacao", c.compensacao}, {"dtProrrogado", c.prorrogado},
                           {"CpfCnpj", QStringLiteral("12345678901")}});
    }
    // The cheque numbers listed, in order.
    QStringList numeros(const FiltroRelCheques& f)
    {
        // Rows keep the order of the query, so comparing the returned list checks the sorting as
        // well as the selection. The number column is called "Cheque" here, but "dsCheque" in the
        // rows of leChequesTrocados.
        const zv::rel::Dados d = leRelCheques(db(), f);
        QStringList r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << d.valor(i, QStringLiteral("Cheque")).toString();
        return r;
    }
    // A filter for March 2026, first and last day included. What is not set here keeps the
    // defaults of FiltroRelCheques, and the tests change only the field they are about.
    static FiltroRelCheques periodo(int campo, const QString& texto = {})
    {
        FiltroRelCheques f;
        f.campo = campo;
        f.texto = texto;
        f.de = QDate(2026, 3, 1);
        f.ate = QDate(2026, 3, 31);
        return f;
    }
};

TEST_F(RelChequeConsulta, FiltrosDoCampoComTextoVazioOuComSinaisNaoFalhamEFiltramPeloValorLigado)
{
    const QDate d(2026, 3, 10);
    cheque({1, 1, 341, "A", "C", "100,00", d, QStringLiteral("000001")});
    cheque({2, 2, 1, "A", "C", "250,50", d.addDays(1), QStringLiteral("000002")});
    // Due on the last day of the period, so it must still be listed. It is also the one number
    // containing "1000", which the search on field 12 relies on.
    cheque({3, 3, 341, "A", "C", "100,00", QDate(2026, 3, 31), QStringLiteral("100003")});
    cheque({4, 1, 341, "A", "C", "100,00", QDate(2026, 4, 1), QStringLiteral("000004")}); // after the period
    cheque({5, 1, 341, "A", "D", "100,00", d, QStringLiteral("000005")});               // issued

    struct Caso {
        int campo;
        QString texto;
        QStringList esperado;
    };
    // Each result also leaves out cheques 4 and 5: field 15 with "100" gives 000001 and 100003,
    // although four cheques are worth 100,00. Amounts compare as numbers, so "250,5" finds 250,50.
    // A code that is not a number, "abc" on field 2, gives an empty list and no error.
    const QList<Caso> casos = {
        {0, {}, {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("100003")}},
        // "Código" with an empty text lists the period (it used to break the query).
        {2, {}, {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("100003")}},
        {2, QStringLiteral("2"), {QStringLiteral("000002")}},
        {2, QStringLiteral("abc"), {}},
        // Names ignore case and accents; a quote is a character like any other.
        {1, QStringLiteral("alv"), {QStringLiteral("000001")}},
        {1, QStringLiteral("bruno o'n"), {QStringLiteral("000002")}},
        {1, QStringLiteral("x' OR '1'='1"), {}},
        {1, QStringLiteral("%"), {}}, // typed signs are taken literally
        {3, QStringLiteral("banco"), {QStringLiteral("000002")}},
        {12, QStringLiteral("1000"), {QStringLiteral("100003")}},
        {15, QStringLiteral("250,5"), {QStringLiteral("000002")}},
        {15, QStringLiteral("100"), {QStringLiteral("000001"), QStringLiteral("100003")}},
        // An empty amount is 0 (below).
        {15, {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(numeros(periodo(c.campo, c.texto)), c.esperado) << c.campo << " '" << c.texto.toStdString() << "'";
    // Added only after the loop: this cheque falls in the period, so an earlier insert would put
    // 000006 in the unfiltered lists and in the empty-amount case, which expects nothing while no
    // cheque is worth 0.
    cheque({6, 3, 341, "A", "C", "0,00", d, QStringLiteral("000006")});
    EXPECT_EQ(numeros(periodo(15)), QStringList{QStringLiteral("000006")});

    FiltroRelCheques emitidos = periodo(0);
    emitidos.emitidos = true;
    EXPECT_EQ(numeros(emitidos), QStringList{QStringLiteral("000005")});
}

TEST_F(RelChequeConsulta, SituacoesDevolvidosETrocadosPorBanco)
{
    const QDate d(2026, 3, 10);
    cheque({1, 1, 341, "D", "C", "10,00", d, QStringLiteral("000001"), QStringLiteral("N"), QStringLiteral("S")});
    cheque({2, 1, 341, "D", "C", "10,00", d, QStringLiteral("000002"), QStringLiteral("P")});
    cheque({3, 1, 341, "D", "C", "10,00", d, QStringLiteral("000003"), QStringLiteral("N")});
    cheque({4, 1, 341, "T", "C", "10,00", d, QStringLiteral("000004"), {}, {}, 341});
    cheque({5, 1, 341, "T", "C", "10,00", d, QStringLiteral("000005"), {}, {}, 1});
    // Status "P" matches neither of the two situations asked for below, so it must stay out of
    // both lists.
    cheque({6, 1, 341, "P", "C", "10,00", d, QStringLiteral("000006")});

    FiltroRelCheques f = periodo(0);
    f.situacao = QStringLiteral("D");
    EXPECT_EQ(numeros(f), (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")}));
    // The conditions add up on the same filter: "D" gives three cheques, "N" drops 000002, and
    // cobranca then drops 000003, whose dsCobranca is null.
    f.sitDevolvido = QStringLiteral("N");
    EXPECT_EQ(numeros(f), (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
    f.cobranca = true;
    EXPECT_EQ(numeros(f), QStringList{QStringLiteral("000001")});

    // A fresh filter, so the returned-cheque conditions set on f do not carry over.
    FiltroRelCheques t = periodo(0);
    t.situacao = QStringLiteral("T");
    EXPECT_EQ(numeros(t), (QStringList{QStringLiteral("000004"), QStringLiteral("000005")}));
    // Matched against cdTroca, not the cheque's own bank: all the cheques here are drawn on 341,
    // and only 000005 was exchanged at bank 1. With bancoTroca left unset, both exchanged cheques
    // were listed.
    t.bancoTroca = 1;
    EXPECT_EQ(numeros(t), QStringList{QStringLiteral("000005")});
}

TEST_F(RelChequeConsulta, PeriodoComAmbosOsDiasEOrdemDaVariante)
{
    // Cheques 1 and 2 sit on the first and last day of the period, and cheque 3 one day before it.
    // The people are chosen so that the name order, BRUNO before COMERCIAL, is the reverse of the
    // date order; otherwise the variant could not be told apart.
    cheque({1, 3, 341, "A", "C", "1,00", QDate(2026, 3, 1), QStringLiteral("000001")});
    cheque({2, 2, 341, "A", "C", "1,00", QDate(2026, 3, 31), QStringLiteral("000002")});
    cheque({3, 2, 341, "A", "C", "1,00", QDate(2026, 2, 28), QStringLiteral("000003")});
    EXPECT_EQ(numeros(periodo(1)), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
    FiltroRelCheques v = periodo(1);
    v.variante = true; // by name first
    EXPECT_EQ(numeros(v), (QStringList{QStringLiteral("000002"), QStringLiteral("000001")}));

    const zv::rel::Dados d = leRelCheques(db(), periodo(0));
    // Two rows also show that the second account of bank 341 did not repeat them. ASSERT stops the
    // test here on a mismatch, before rows that may not exist are read.
    ASSERT_EQ(d.quantidade(), 2);
    EXPECT_EQ(d.valor(0, QStringLiteral("Banco")).toString(), QStringLiteral("ITAU"));
    EXPECT_EQ(d.valor(0, QStringLiteral("Correntista")).toString(), QStringLiteral("COMERCIAL ZETA"));
    // The company name comes from P_Juridica and stands beside the name from Pessoa, without
    // replacing it.
    EXPECT_EQ(d.valor(0, QStringLiteral("nmRazao")).toString(), QStringLiteral("ZETA COMERCIO LTDA"));
}

TEST_F(RelChequeConsulta, ChequesTrocadosNoBancoEPeriodoDaTroca)
{
    // This is the exchange date and goes in the last field, prorrogado; the 341 or 1 before it is
    // the exchange bank. Cheque 2 was exchanged on 1 March and cheque 1 on 5 March, the two ends
    // of the period asked for. Cheque 1 is due on the 10th, after that period, and is still
    // listed, so the due date does not select.
    const QDate troca(2026, 3, 5);
    cheque({1, 1, 341, "T", "C", "1000,00", QDate(2026, 3, 10), QStringLiteral("000001"), {}, {}, 341, QDate(2026, 3, 20), troca});
    cheque({2, 2, 341, "T", "C", "500,00", QDate(2026, 3, 8), QStringLiteral("000002"), {}, {}, 341, {}, troca.addDays(-4)});
    cheque({3, 2, 341, "T", "C", "500,00", QDate(2026, 3, 8), QStringLiteral("000003"), {}, {}, 1, {}, troca});        // other bank
    cheque({4, 2, 341, "T", "C", "500,00", QDate(2026, 3, 8), QStringLiteral("000004"), {}, {}, 341, {}, troca.addDays(1)}); // after
    cheque({5, 2, 341, "A", "C", "500,00", QDate(2026, 3, 8), QStringLiteral("000005"), {}, {}, 341, {}, troca});      // not exchanged
    const zv::rel::Dados d = leChequesTrocados(db(), 341, QDate(2026, 3, 1), troca);
    ASSERT_EQ(d.quantidade(), 2);
    EXPECT_EQ(d.valor(0, QStringLiteral("dsCheque")).toString(), QStringLiteral("000002"));
    EXPECT_EQ(d.valor(1, QStringLiteral("dsCheque")).toString(), QStringLiteral("000001"));
}

TEST(RelChequeJuros, DiasEJurosDaTroca)
{
    const QDate bomPara(2026, 3, 10);
    struct Caso {
        QDate compensacao;
        // Empty means there is no clearing date, which differs from 0, cleared on the due date
        // itself.
        std::optional<qint64> dias;
        double juros;
    };
    const Caso casos[] = {
        {bomPara.addDays(10), 10, 10.0},
        {bomPara, 0, 0.0},
        {bomPara.addDays(-3), -3, -3.0},
        // No clearing date: no days and no interest (never counted from the zero date).
        {QDate(), std::nullopt, 0.0},
    };
    for (const Caso& c : casos) {
        // With 1000,00 at 3 per cent per 30 days, each day is worth 1000 × 3 / 100 / 30 = 1,00, so
        // the interest equals the days: 10 days give 10,00. Clearing before the due date gives
        // negative days and negative interest, not zero.
        const JurosTroca j = jurosTroca(bomPara, c.compensacao, 1000.0, 3.0);
        EXPECT_EQ(j.dias, c.dias);
        EXPECT_NEAR(j.juros, c.juros, 1e-9);
    }
}

TEST(RelChequeCpf, CpfECnpjFormatadosOutrosComoGuardados)
{
    EXPECT_EQ(formataCpfCnpjCheque(QStringLiteral("12345678901")), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(formataCpfCnpjCheque(QStringLiteral("12345678000190")), QStringLiteral("12.345.678/0001-90"));
    // Thirteen characters fit neither the 11 of a CPF nor the 14 of a CNPJ, so the text comes back
    // unchanged.
    EXPECT_EQ(formataCpfCnpjCheque(QStringLiteral("1234567800019")), QStringLiteral("1234567800019"));
    // An alphanumeric CNPJ keeps its letters in its places.
    EXPECT_EQ(formataCpfCnpjCheque(QStringLiteral("12ABC34501DE35")), QStringLiteral("12.ABC.345/01DE-35"));
}

// "Valor do Cheque" reads the typed amount as every amount box does: "1.250" finds the cheque of
// 1.250,00 (never 1,25); a text that is no amount is refused naming the field, never an empty print.
TEST_F(RelChequeConsulta, ValorDoChequeLidoComoNasCaixas)
{
    const QDate d(2026, 3, 10);
    cheque({1, 1, 341, "A", "C", "1250,00", d, QStringLiteral("000001")});
    // Present to catch a wrong reading: if the dot in "1.250" were taken as a decimal sign, this
    // cheque would be found instead of 000001.
    cheque({2, 1, 341, "A", "C", "1,25", d, QStringLiteral("000002")});
    EXPECT_EQ(numeros(periodo(15, QStringLiteral("1.250"))), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(numeros(periodo(15, QStringLiteral("1.250,00"))), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(numeros(periodo(15, QStringLiteral("1,25"))), QStringList{QStringLiteral("000002")});
    // The first text has a letter O in place of a zero. Unlike the code field, where "abc" just
    // lists nothing, the amount field must throw.
    for (const char* texto : {"1O,00", "abc", "R$ 9,90", "1e3"}) {
        SCOPED_TRACE(texto);
        try {
            numeros(periodo(15, QString::fromLatin1(texto)));
            // Reached only when no exception was thrown. ADD_FAILURE does not end the test, so the
            // remaining texts are still tried, and the trace names the one that failed.
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("no campo \"Valor do Cheque\""))) << e.mensagem().toStdString();
        }
    }
}

} // namespace
