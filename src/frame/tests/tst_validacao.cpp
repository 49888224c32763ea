/*
 * Tests the validators of state registrations, CPF, CNPJ, GTIN and document models. The functions
 * in oficial append check digits to a base through one shared weighted sum, so the expected
 * registrations don't come from the code under test. casosValidos() gathers their results and
 * fixed numbers in one table, which one test alters digit by digit and another uses to see that no
 * state is left out. Further tests aim at the remainders, ranges and lengths where the rules part
 * ways. The tests that involve messages run in a fixture that swaps a recorder into zv::Mensagens
 * and afterwards puts the previous object back.
 */
#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Check digits of each state, written independently from the states' published rules (explicit
// weight lists), to build valid registrations for the tests.
namespace oficial {

// Multiplies each digit by the weight at the same position, from the left. The weights set how
// many digits are read, so d must have at least that many; further digits are ignored.
int soma(const QString& d, const std::vector<int>& pesos)
{
    int s = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        s += (d.at(int(i)).unicode() - u'0') * pesos[i];
    return s;
}

// n, n - 1, ..., 2
std::vector<int> ate2(int n)
{
    // Gives n - 1 weights, so ate2(9) suits a base of eight digits and ate2(8) one of seven.
    std::vector<int> p;
    for (int i = n; i >= 2; --i)
        p.push_back(i);
    return p;
}

// 11 minus the remainder; 10 and 11 become 0.
int onze(int s)
{
    // Remainders 0 and 1 would give 11 and 10, which don't fit in one digit. Remainder 2 gives 9
    // and remainder 10 gives 1.
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// Gives one character only for 0 to 9, so callers must bring 10 and 11 down to a digit first, or
// the number would grow by one place.
QString n(int d) { return QString::number(d); }

// The rule shared by several states: eight digits weighted 9 to 2. For 06000001 the sum is 48 + 2
// = 50, the remainder 6 and the digit 5, which gives 060000015.
QString padrao9(const QString& b8) { return b8 + n(onze(soma(b8, ate2(9)))); }

// Used for both AC and DF. The second digit also covers the first, so the order can't change:
// 01004823001 sums to 120, remainder 10, digit 1; with that 1 appended the sum is 141, remainder
// 9, digit 2.
QString acreDf(const QString& b11)
{
    const QString t = b11 + n(onze(soma(b11, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    return t + n(onze(soma(t, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

QString amapa(const QString& b8)
{
    // The ranges are compared as numbers, so the leading zero drops out: 03017000 is read as
    // 3017000.
    const int num = b8.toInt();
    // p is added to the sum, while d only replaces a result of 11. Outside both ranges the two
    // stay 0 and the rule is the same as padrao9().
    int p = 0, d = 0;
    if (num >= 3000001 && num <= 3017000)
        p = 5;
    else if (num >= 3017001 && num <= 3019022)
        p = 9, d = 1;
    // For 03017000 the weighted sum is 65; with p = 5 it is 70, the remainder is 4 and the digit
    // is 7.
    int dv = 11 - (p + soma(b8, ate2(9))) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return b8 + n(dv);
}

// Base of 6 digits (eight-digit number) or 7 (nine-digit number); the last digit comes first.
QString bahia(const QString& base)
{
    // The digit that picks the modulus is the second of a seven-digit base but the first of a
    // six-digit one.
    const bool nove = base.size() == 7;
    const bool mod11 = QStringLiteral("679").contains(base.at(nove ? 1 : 0));
    // One modulus serves both check digits. With modulus 10, remainder 0 must be caught, or 10 - 0
    // would give two characters.
    const auto dv = [mod11](int s) {
        if (mod11)
            return onze(s);
        const int r = s % 10;
        return r == 0 ? 0 : 10 - r;
    };
    // The last digit is computed first because the one before it depends on it. For 123456
    // (modulus 10) the sum is 77, so the last digit is 3; 1234563 sums to 104, so the one before
    // is 6, and the number is 12345663.
    const int ultimo = dv(soma(base, ate2(nove ? 8 : 7)));
    const int penultimo = dv(soma(base + n(ultimo), ate2(nove ? 9 : 8)));
    // The digits are joined in the reverse of the order in which they were computed.
    return base + n(penultimo) + n(ultimo);
}

QString goias(const QString& b8)
{
    const int r = soma(b8, ate2(9)) % 11;
    const int num = b8.toInt();
    // Only remainder 1 looks at the range, whose two limits are included. 10119997 sums to 144,
    // remainder 1, and gets 1 as the last number of the range; 10119998 lies outside.
    const int dv = r == 0 ? 0 : r == 1 ? (num >= 10103105 && num <= 10119997 ? 1 : 0) : 11 - r;
    return b8 + n(dv);
}

QString minas(const QString& b11)
{
    // A zero goes in after the third digit, for the first sum only; the second check digit is
    // computed from the number without it.
    const QString z = b11.left(3) + QLatin1Char('0') + b11.mid(3);
    int s = 0;
    for (int i = 0; i < 12; ++i) {
        // The digits of each product are added, not the product itself: 9 times 2 is 18 and counts
        // as 1 + 8 = 9.
        const int p = (z.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 2);
        s += p / 10 + p % 10;
    }
    // The outer % 10 turns 10 into 0 when the sum is already a multiple of ten. For 06230790400
    // the sum is 32 and the digit 8.
    const QString t = b11 + n((10 - s % 10) % 10);
    return t + n(onze(soma(t, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

// The weights start at 3, 2 and then run from 9 down to 2. 0013000001 sums to 9 + 24 + 2 = 35,
// remainder 2, digit 9.
QString matoGrosso(const QString& b10) { return b10 + n(onze(soma(b10, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))); }

QString pernambuco(const QString& b7)
{
    // The second digit is computed over the base plus the first. 0321418 sums to 73, remainder 7,
    // digit 4; 03214184 sums to 100, remainder 1, digit 0.
    const QString t = b7 + n(onze(soma(b7, ate2(8))));
    return t + n(onze(soma(t, ate2(9))));
}

QString pernambucoAntigo(const QString& b13)
{
    // Unlike onze(), 10 becomes 0 but 11 becomes 1, so remainder 0 gives 1. 1810010000004 sums to
    // 57, remainder 2, digit 9.
    int dv = 11 - soma(b13, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv > 9)
        dv -= 10;
    return b13 + n(dv);
}

QString parana(const QString& b8)
{
    // The weights go up to 7 only, and each sum has its own starting weight. 12345678 sums to 138
    // and gets 5; 123456785 sums to 166, remainder 1, and gets 0.
    const QString t = b8 + n(onze(soma(b8, {3, 2, 7, 6, 5, 4, 3, 2})));
    return t + n(onze(soma(t, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

QString rioDeJaneiro(const QString& b7) { return b7 + n(onze(soma(b7, {2, 7, 6, 5, 4, 3, 2}))); }

// 8 or 9 digits before the check digit.
QString rioGrandeDoNorte(const QString& base)
{
    // The starting weight follows the length, 9 for eight digits and 10 for nine. Multiplying by
    // ten before the remainder gives the digit directly: 20040040 sums to 54, and 540 % 11 is 1.
    const int r = soma(base, ate2(base.size() + 1)) * 10 % 11;
    return base + n(r == 10 ? 0 : r);
}

QString rondoniaAntigo(const QString& b8)
{
    // Only the last five digits of the base enter the sum; the first three are carried along
    // unchecked. 10162521 uses 62521, which sums to 74, remainder 8, digit 3.
    int dv = 11 - soma(b8.mid(3), {6, 5, 4, 3, 2}) % 11;
    if (dv >= 10)
        dv -= 10;
    return b8 + n(dv);
}

QString rondonia(const QString& b13)
{
    // Its last five weights are those of rondoniaAntigo(), so a base with zeros before them gets
    // the same digit: 0000000062521 also sums to 74 and gets 3.
    int dv = 11 - soma(b13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv >= 10)
        dv -= 10;
    return b13 + n(dv);
}

// The weights rise and the remainder of 9 is the digit itself, so it always fits in one place.
// 24006628 sums to 154, remainder 1.
QString roraima(const QString& b8) { return b8 + n(soma(b8, {1, 2, 3, 4, 5, 6, 7, 8}) % 9); }

QString rioGrandeDoSul(const QString& b9) { return b9 + n(onze(soma(b9, {2, 9, 8, 7, 6, 5, 4, 3, 2}))); }

// Eight digits, then the first check digit, then two digits and the second check digit.
QString saoPaulo(const QString& b8, const QString& dois)
{
    // The remainder is the digit, with 10 cut to 0 by % 10. 11004249 sums to 164, remainder 10, so
    // the ninth digit is 0.
    const QString t = b8 + n(soma(b8, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10) + dois;
    // The last digit covers all eleven before it, the first check digit included. 11004249011 sums
    // to 125, remainder 4.
    return t + n(soma(t, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// Rural producer: "P", eight digits (the first is 0), the check digit, three digits.
QString saoPauloProdutor(const QString& b8, const QString& tres)
{
    // Uses the same weights as the first check digit of saoPaulo(). The three final digits enter
    // no sum, so they can be anything. 01100424 sums to 91, remainder 3.
    return QStringLiteral("P-") + b8 + QLatin1Char('.') + n(soma(b8, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10) +
           QLatin1Char('/') + tres;
}

// Eleven-digit form: the third and fourth digits (category) are left out of the sum.
QString tocantinsAntigo(const QString& b10) { return b10 + n(onze(soma(b10, {9, 8, 0, 0, 7, 6, 5, 4, 3, 2}))); }

} // namespace oficial

// Replaces one digit with the next, 9 turning into 0, so the result always differs from the input.
// It works on its own copy and expects a digit at that position.
QString trocaDigito(QString t, int posicao)
{
    t[posicao] = QChar(u'0' + (t.at(posicao).unicode() - u'0' + 1) % 10);
    return t;
}

struct CasoIE {
    const char* uf;
    QString numero;          // a valid registration, digits only
    // Counted from 0 in the number without punctuation, as trocaDigito() takes them.
    std::vector<int> checks; // positions of its check digits
    // Whether one digit less or more must fail: shorter numbers read with zeros on the left and
    // longer ones by their last digits, so some of those pass by chance.
    bool tamanho = true;
};

// Valid registrations of every state; each also yields wrong check digits and wrong lengths.
std::vector<CasoIE> casosValidos()
{
    using namespace oficial;
    // Some numbers are written out in full and others computed from a base. The full ones also
    // test the rule without leaning on the helpers above, so an error shared by a helper and the
    // validator would still show.
    return {
        {"AC", QStringLiteral("0100482300112"), {11, 12}}, // published example
        {"AC", acreDf(QStringLiteral("01987654321")), {11, 12}},
        {"AM", padrao9(QStringLiteral("04123456")), {8}, false},
        {"AM", padrao9(QStringLiteral("04987654")), {8}},
        {"AP", QStringLiteral("030123459"), {8}}, // published example (first range)
        {"AP", amapa(QStringLiteral("03018123")), {8}},
        {"AP", amapa(QStringLiteral("03456789")), {8}},
        {"BA", QStringLiteral("12345663"), {6, 7}},   // published examples
        {"BA", QStringLiteral("61234557"), {6, 7}, false},
        {"BA", QStringLiteral("100000306"), {7, 8}},
        {"BA", bahia(QStringLiteral("0987654")), {7, 8}},
        {"BA", bahia(QStringLiteral("2745612")), {7, 8}},
        {"BA", bahia(QStringLiteral("784512")), {6, 7}},
        {"CE", QStringLiteral("060000015"), {8}},
        {"CE", padrao9(QStringLiteral("06987321")), {8}},
        {"DF", QStringLiteral("0730000100109"), {11, 12}},
        {"DF", QStringLiteral("0803455100107"), {11, 12}}, // a real number of the 08 series
        {"DF", acreDf(QStringLiteral("07412589630")), {11, 12}},
        {"ES", padrao9(QStringLiteral("08214567")), {8}},
        {"GO", QStringLiteral("109876547"), {8}, false},
        {"GO", goias(QStringLiteral("20456123")), {8}, false},
        {"GO", goias(QStringLiteral("15123456")), {8}, false},
        {"GO", goias(QStringLiteral("10555557")), {8}},
        {"MA", QStringLiteral("120000385"), {8}},
        {"MA", padrao9(QStringLiteral("12524713")), {8}},
        {"MG", QStringLiteral("0623079040081"), {11, 12}}, // published example
        {"MG", minas(QStringLiteral("70298554700")), {11, 12}},
        {"MG", minas(QStringLiteral("43198765401")), {11, 12}},
        {"MS", QStringLiteral("280405383"), {8}},
        {"MS", padrao9(QStringLiteral("28303759")), {8}},
        {"MS", padrao9(QStringLiteral("50012347")), {8}},
        {"MT", QStringLiteral("00130000019"), {10}},
        {"MT", matoGrosso(QStringLiteral("1324567890")), {10}},
        {"PA", QStringLiteral("159999995"), {8}},
        {"PA", padrao9(QStringLiteral("75001234")), {8}},
        {"PB", padrao9(QStringLiteral("16123456")), {8}},
        {"PE", QStringLiteral("032141840"), {7, 8}, false},       // published example (current form)
        {"PE", QStringLiteral("18100100000049"), {13}},    // published example (old form)
        {"PE", pernambuco(QStringLiteral("9466979")), {7, 8}, false},
        {"PE", pernambucoAntigo(QStringLiteral("1817505001234")), {13}},
        {"PI", padrao9(QStringLiteral("19301656")), {8}},
        {"PR", QStringLiteral("1234567850"), {8, 9}},
        {"PR", parana(QStringLiteral("90258216")), {8, 9}},
        {"RJ", QStringLiteral("99999993"), {7}},
        {"RJ", rioDeJaneiro(QStringLiteral("7812345")), {7}, false},
        {"RN", QStringLiteral("200400401"), {8}, false},
        {"RN", QStringLiteral("2000400400"), {9}},
        {"RN", rioGrandeDoNorte(QStringLiteral("20123456")), {8}},
        {"RN", rioGrandeDoNorte(QStringLiteral("201234567")), {9}},
        {"RO", QStringLiteral("101625213"), {8}},
        {"RO", rondoniaAntigo(QStringLiteral("24187654")), {8}},
        {"RO", rondonia(QStringLiteral("1234567890123")), {13}, false},
        {"RO", rondonia(QStringLiteral("0000000062521")), {13}},
        {"RR", QStringLiteral("240066281"), {8}},
        {"RR", roraima(QStringLiteral("24135790")), {8}},
        {"RS", QStringLiteral("2243658792"), {9}, false},
        {"RS", rioGrandeDoSul(QStringLiteral("800249709")), {9}},
        {"SC", QStringLiteral("251040852"), {8}},
        {"SE", QStringLiteral("271234563"), {8}, false},
        {"SE", padrao9(QStringLiteral("27987654")), {8}},
        {"SP", QStringLiteral("110042490114"), {8, 11}}, // published example
        {"SP", saoPaulo(QStringLiteral("35678912"), QStringLiteral("04")), {8, 11}},
        {"TO", QStringLiteral("29010227836"), {10}},
        {"TO", tocantinsAntigo(QStringLiteral("2902123456")), {10}},
        {"TO", QStringLiteral("290227836"), {8}, false},
        {"TO", oficial::padrao9(QStringLiteral("29456123")), {8}},
    };
}

TEST(ValidaInscricaoEstadual, AceitaNumerosValidosDeCadaEstadoERecusaDigitoOuTamanhoErrado)
{
    // The trace adds the state and number to every failure inside the loop, so the checks below
    // need no such text.
    for (const CasoIE& c : casosValidos()) {
        const QString uf = QLatin1String(c.uf);
        SCOPED_TRACE(qPrintable(uf + QLatin1Char(' ') + c.numero));
        EXPECT_TRUE(ValidaInscricaoEstadual(c.numero, uf));
        for (int p : c.checks)
            EXPECT_FALSE(ValidaInscricaoEstadual(trocaDigito(c.numero, p), uf)) << "check digit " << p;
        // SE 271234563 shows why: cut to 27123456 and read as 027123456, it sums to 115, remainder
        // 5, digit 6, which happens to match its last digit.
        if (!c.tamanho)
            continue;
        EXPECT_FALSE(ValidaInscricaoEstadual(c.numero.chopped(1), uf)) << "one digit short";
        EXPECT_FALSE(ValidaInscricaoEstadual(c.numero + QLatin1Char('7'), uf)) << "one digit more";
    }
}

TEST(ValidaInscricaoEstadual, TodosOsEstadosTemRegra)
{
    const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS "
                                           "SC SE SP TO").split(u' ');
    ASSERT_EQ(ufs.size(), 27);
    // AL is put in by hand because it has no check digit and so no row in casosValidos().
    QSet<QString> cobertas = {QStringLiteral("AL")};
    for (const CasoIE& c : casosValidos())
        cobertas.insert(QLatin1String(c.uf));
    for (const QString& uf : ufs)
        EXPECT_TRUE(cobertas.contains(uf)) << qPrintable(uf);
}

TEST(ValidaInscricaoEstadual, MascaraUfDesconhecidaEAlagoas)
{
    // Punctuation is ignored wherever it stands: these are the numbers 0100482300112, 110042490114
    // and 12345663 from the table, written with masks.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("01.004.823/001-12"), QStringLiteral("AC")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110.042.490.114"), QStringLiteral("SP")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("123456-63"), QStringLiteral("BA")));
    // Leading digits beyond the state's length are dropped.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("9110042490114"), QStringLiteral("SP")));
    // AL is accepted without a check, even empty.
    EXPECT_TRUE(ValidaInscricaoEstadual(QString(), QStringLiteral("AL")));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("qualquer"), QStringLiteral("AL")));
    // The state code must match exactly, so lower-case "sp" is refused although the number is
    // valid for SP.
    for (const char* uf : {"EX", "", "sp", "XX"})
        EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("110042490114"), QLatin1String(uf))) << uf;
    // An empty number reads as zeros, which many states' check digits accept.
    EXPECT_TRUE(ValidaInscricaoEstadual(QString(), QStringLiteral("SP")));
}

TEST(ValidaInscricaoEstadual, ComecosFixos)
{
    // Nine zeros sum to 0 and get check digit 0 by the rules of all the states used here. A
    // refusal below can therefore only come from the required beginning.
    const QString zeros(9, u'0');
    EXPECT_TRUE(ValidaInscricaoEstadual(zeros, QStringLiteral("GO"))); // digit 11 becomes 0
    for (const char* uf : {"AP", "MA", "MS", "PA", "RR"})
        EXPECT_FALSE(ValidaInscricaoEstadual(zeros, QLatin1String(uf))) << uf;
    // Right check digits with the wrong beginning.
    EXPECT_FALSE(ValidaInscricaoEstadual(oficial::padrao9(QStringLiteral("13000038")), QStringLiteral("MA")));
    // These bases get correct digits from the helpers but begin with 16, 29, 063 and 25. The valid
    // numbers in casosValidos() begin with 15 or 75 for PA, 28 or 50 for MS, 07 or 08 for DF and
    // 24 for RR.
    EXPECT_FALSE(ValidaInscricaoEstadual(oficial::padrao9(QStringLiteral("16999999")), QStringLiteral("PA")));
    EXPECT_FALSE(ValidaInscricaoEstadual(oficial::padrao9(QStringLiteral("29040538")), QStringLiteral("MS")));
    EXPECT_FALSE(ValidaInscricaoEstadual(oficial::acreDf(QStringLiteral("06300001001")), QStringLiteral("DF")));
    EXPECT_FALSE(ValidaInscricaoEstadual(oficial::roraima(QStringLiteral("25006628")), QStringLiteral("RR")));
}

TEST(ValidaInscricaoEstadual, BahiaEscolheOModuloPeloDigitoCerto)
{
    // "612345" with modulus 10 would end in 18; registrations beginning with 6, 7 or 9 take 11.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("61234518"), QStringLiteral("BA")));
    // Nine digits: the second digit chooses ("0612345" takes 11, like "612345").
    const QString nove = oficial::bahia(QStringLiteral("0612345"));
    // The leading zero adds nothing to the sums, which stay 92 and 127 and give 7 and 5 as for
    // 612345. Only the choice of the modulus depends on which digit is looked at.
    EXPECT_EQ(nove, QStringLiteral("061234557"));
    EXPECT_TRUE(ValidaInscricaoEstadual(nove, QStringLiteral("BA")));
    // Modulus-11 nine-digit number whose first digit would pick modulus 10.
    EXPECT_TRUE(ValidaInscricaoEstadual(oficial::bahia(QStringLiteral("1734567")), QStringLiteral("BA")));
}

TEST(ValidaInscricaoEstadual, RondoniaNoveDigitosComoQuatorze)
{
    // Fails the old rule (digits 4 to 8), passes as fourteen digits filled with zeros.
    EXPECT_EQ(oficial::rondonia(QStringLiteral("0000012345678")), QStringLiteral("00000123456789"));
    // The old rule sums 45678 to 110, remainder 0, and asks for 1. The fourteen-digit rule sums to
    // 156, remainder 2, and asks for 9.
    EXPECT_NE(oficial::rondoniaAntigo(QStringLiteral("12345678")), QStringLiteral("123456789"));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("123456789"), QStringLiteral("RO")));
    // This mask holds thirteen digits; with one more zero on the left it is the number rondonia()
    // gives for 0000000062521.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("0000.00062521-3"), QStringLiteral("RO")));
    // Fourteen digits whose first five matter.
    const QString novo = oficial::rondonia(QStringLiteral("9876543210987"));
    EXPECT_TRUE(ValidaInscricaoEstadual(novo, QStringLiteral("RO")));
    // Changing the first 9 to 0 lowers the sum from 304 to 250 and the expected digit from 4 to 3.
    // A check that read only the last nine digits would not notice.
    EXPECT_FALSE(ValidaInscricaoEstadual(trocaDigito(novo, 0), QStringLiteral("RO")));
}

TEST(ValidaInscricaoEstadual, AmapaFaixasIncluemOsLimites)
{
    const QString ap = QStringLiteral("AP");
    // Upper bound of the first range: the sum starts at 5.
    EXPECT_EQ(oficial::amapa(QStringLiteral("03017000")), QStringLiteral("030170007"));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("030170007"), ap));
    // 1 is the digit without the starting 5: the sum of 65 leaves 10. It would pass if the upper
    // bound were left out of the range.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("030170001"), ap));
    // Upper bound of the second range: the sum starts at 9.
    EXPECT_EQ(oficial::amapa(QStringLiteral("03019022")), QStringLiteral("030190225"));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("030190225"), ap));
    // Without the starting 9 the sum of 85 leaves 8 and gives 3, so this number would pass if
    // 3019022 were left out.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("030190223"), ap));
    EXPECT_TRUE(ValidaInscricaoEstadual(oficial::amapa(QStringLiteral("03000001")), ap));
    EXPECT_TRUE(ValidaInscricaoEstadual(oficial::amapa(QStringLiteral("03017001")), ap));
    EXPECT_TRUE(ValidaInscricaoEstadual(oficial::amapa(QStringLiteral("03019023")), ap));

    // In the second range a digit of 11 becomes 1; elsewhere 0.
    int achados = 0;
    // Searches the second range for bases whose remainder is 0 and stops after three, since one
    // rule covers them all.
    for (int base = 3017001; base <= 3019022 && achados < 3; ++base) {
        // Padded to eight digits: 3017001 becomes 03017001, as the weights count from the left.
        const QString b8 = QStringLiteral("%1").arg(base, 8, 10, QLatin1Char('0'));
        if ((9 + oficial::soma(b8, oficial::ate2(9))) % 11 != 0)
            continue;
        ++achados;
        EXPECT_TRUE(ValidaInscricaoEstadual(b8 + QLatin1Char('1'), ap)) << qPrintable(b8);
        EXPECT_FALSE(ValidaInscricaoEstadual(b8 + QLatin1Char('0'), ap)) << qPrintable(b8);
    }
    // Without this check a search that found nothing would let the test pass with no case tried.
    EXPECT_EQ(achados, 3);
}

TEST(ValidaInscricaoEstadual, GoiasFaixaDoDigitoUmESuaExcecao)
{
    const QString go = QStringLiteral("GO");
    // Top of the range: remainder 1 gives digit 1.
    EXPECT_EQ(oficial::goias(QStringLiteral("10119997")), QStringLiteral("101199971"));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("10.119.997-1"), go));
    // The same base with 0, which is what remainder 1 gives outside the range.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("101199970"), go));
    // Remainder 1 outside the range gives 0.
    int dentro = 0, fora = 0;
    // Steps through numbers on both sides of the range and ends once it has two of each kind. The
    // step of 7 spreads the samples instead of taking neighbours.
    for (int base = 10100000; base <= 10125000 && (dentro < 2 || fora < 2); base += 7) {
        const QString b8 = QString::number(base);
        if (oficial::soma(b8, oficial::ate2(9)) % 11 != 1)
            continue;
        const bool naFaixa = base >= 10103105 && base <= 10119997;
        // A reference, so the increment below counts for the right side; a copy would leave both
        // counters at 0.
        int& achados = naFaixa ? dentro : fora;
        if (achados == 2)
            continue;
        ++achados;
        EXPECT_TRUE(ValidaInscricaoEstadual(b8 + (naFaixa ? u'1' : u'0'), go)) << qPrintable(b8);
        EXPECT_FALSE(ValidaInscricaoEstadual(b8 + (naFaixa ? u'0' : u'1'), go)) << qPrintable(b8);
    }
    // Both counts are checked because the loop also ends at its upper limit, where one side could
    // still lack cases.
    EXPECT_EQ(dentro, 2);
    EXPECT_EQ(fora, 2);
    // 11094402 takes 0 or 1.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110944020"), go));
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("110944021"), go));
    // 11094402 sums to 111, remainder 1, and lies outside the range, so goias() would give it 0.
    // Accepting 1 as well is particular to this base, and other digits still fail.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("110944022"), go));
}

TEST(ValidaInscricaoEstadual, PernambucoAntigoRestoZeroDaDigitoUm)
{
    int achados = 0;
    // The loop has no upper limit and ends only when two bases are found. Thirteen digits don't
    // fit in 32 bits, hence qint64.
    for (qint64 base = 1810000000000; achados < 2; base += 13) {
        const QString b13 = QString::number(base);
        // Remainder 0 gives 11, which loses 10 and becomes 1. The nine-digit form turns it into 0,
        // and that is the digit refused below.
        if (oficial::soma(b13, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 != 0)
            continue;
        ++achados;
        EXPECT_TRUE(ValidaInscricaoEstadual(b13 + QLatin1Char('1'), QStringLiteral("PE"))) << qPrintable(b13);
        EXPECT_FALSE(ValidaInscricaoEstadual(b13 + QLatin1Char('0'), QStringLiteral("PE"))) << qPrintable(b13);
    }
}

TEST(ValidaInscricaoEstadual, CadaFormaSoComSuaPropriaRegra)
{
    using namespace oficial;
    struct Caso {
        const char* uf;
        QString numero;
        bool valida;
        const char* porque;
    };
    // For a number of one form, the rule of another form must not be tried as a second chance.
    // 8327262 sums to 162 and gets 3, then 83272623 sums to 198, remainder 0, and gets 0:
    // 832726230 passes, while 832726231 would be right only under the fourteen-digit handling of
    // 11.
    const Caso casos[] = {
        // PE, nine digits: remainders 0 and 1 give 0 for both check digits.
        {"PE", QStringLiteral("032141840"), true, "published example"},
        {"PE", pernambuco(QStringLiteral("4925899")), true, "first remainder 0"},
        {"PE", pernambuco(QStringLiteral("6950699")), true, "first remainder 1"},
        {"PE", pernambuco(QStringLiteral("8327262")), true, "second remainder 0"},
        {"PE", QStringLiteral("832726231"), false, "second remainder 0 given 1 (the fourteen-digit adjustment)"},
        {"PE", QStringLiteral("409374113"), false, "first remainder 0 given 1"},
        {"PE", QStringLiteral("289555116"), false, "valid only as a fourteen-digit number with zeros"},
        {"PE", QStringLiteral("032141841"), false, "wrong last digit"},
        // PE, fourteen digits: a digit of 10 or 11 loses 10.
        {"PE", QStringLiteral("18100100000049"), true, "published example"},
        {"PE", pernambucoAntigo(QStringLiteral("1817505001234")), true, "computed"},
        {"PE", QStringLiteral("18100100000048"), false, "wrong check digit"},
        // RN, nine digits.
        {"RN", QStringLiteral("200400401"), true, "published example"},
        {"RN", rioGrandeDoNorte(QStringLiteral("20555111")), true, "computed"},
        {"RN", QStringLiteral("200400402"), false, "wrong check digit"},
        // RN, ten digits: begins with 20.
        {"RN", QStringLiteral("2000400400"), true, "published example"},
        {"RN", rioGrandeDoNorte(QStringLiteral("201234567")), true, "computed"},
        {"RN", rioGrandeDoNorte(QStringLiteral("209876543")), true, "computed"},
        {"RN", rioGrandeDoNorte(QStringLiteral("211234567")), false, "right digit, begins with 21"},
        {"RN", rioGrandeDoNorte(QStringLiteral("021234567")), false, "right digit, begins with 02"},
        {"RN", QStringLiteral("2032588739"), false, "last nine digits valid as a nine-digit number only"},
        {"RN", QStringLiteral("2012345671"), false, "wrong check digit"},
        // RO: fourteen digits only by the fourteen-digit rule; nine digits by either.
        {"RO", rondonia(QStringLiteral("7776444163191")), true, "computed"},
        {"RO", QStringLiteral("77764441631914"), false, "last nine digits valid as a nine-digit number only"},
        {"RO", QStringLiteral("101625213"), true, "nine-digit published example"},
        // TO: nine digits only by the nine-digit rule.
        {"TO", padrao9(QStringLiteral("29664578")), true, "computed"},
        {"TO", QStringLiteral("296645780"), false, "valid only as an eleven-digit number with zeros"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaInscricaoEstadual(c.numero, QLatin1String(c.uf)), c.valida)
            << c.uf << " " << qPrintable(c.numero) << ": " << c.porque;
}

TEST(ValidaInscricaoEstadual, SaoPauloProdutorRural)
{
    const QString sp = QStringLiteral("SP");
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("P-01100424.3/002"), sp)); // published example
    // The letter may be lower case and the punctuation may be left out.
    EXPECT_TRUE(ValidaInscricaoEstadual(QStringLiteral("p011004243002"), sp));
    // 03456789 sums to 289, remainder 3, so this is P-03456789.3/015.
    const QString outro = oficial::saoPauloProdutor(QStringLiteral("03456789"), QStringLiteral("015"));
    EXPECT_TRUE(ValidaInscricaoEstadual(outro, sp));
    // The same number as the first with check digit 4 instead of 3.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("P-01100424.4/002"), sp));
    // Without the "P" the digits are an ordinary registration, whose last digit does not match.
    EXPECT_FALSE(ValidaInscricaoEstadual(QStringLiteral("01100424.3/002"), sp));
}

// ---------------------------------------------------------------------------------------------

TEST(ValidaCPF, DigitosVerificadores)
{
    // ValidaCPF() takes bare digits: a wrong length, including that of a masked or empty text,
    // gives false. 111444777 weighted 10 to 2 sums to 162, remainder 8, digit 3; with the 3 and
    // weights 11 to 2 it sums to 204, remainder 6, digit 5.
    struct {
        const char* cpf;
        bool valido;
    } casos[] = {
        {"11144477735", true},  {"11144477736", false}, {"11144477725", false},
        {"1114447773", false},  {"111444777350", false}, {"111.444.777-35", false}, {"", false},
        // Repeated digits stay accepted.
        {"11111111111", true},  {"00000000000", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaCPF(QLatin1String(c.cpf)), c.valido) << c.cpf;
    // Eleven characters with a letter among them throw instead of returning false, so callers must
    // clean the text or catch the error.
    EXPECT_THROW(ValidaCPF(QStringLiteral("1114447773X")), zv::Erro);

    // Every base with its computed digits passes; a changed digit fails (remainders 0 and 1 too).
    for (int i = 0; i < 200; ++i) {
        // The remainder is taken before the addition, which keeps the base between 100000000 and
        // 999999998, always nine digits. The largest product, 199 * 4999763 = 994952837, still
        // fits in an int.
        const QString base = QStringLiteral("%1").arg(100000000 + i * 4999763 % 899999999, 9, 10, QLatin1Char('0'));
        const QString cpf = CalculaDigitosCPFCNPJ(base);
        ASSERT_TRUE(ValidaCPF(cpf)) << qPrintable(cpf);
        // Positions 9 and 10 are the two check digits, changed one at a time so that each is shown
        // to be tested.
        EXPECT_FALSE(ValidaCPF(trocaDigito(cpf, 9))) << qPrintable(cpf);
        EXPECT_FALSE(ValidaCPF(trocaDigito(cpf, 10))) << qPrintable(cpf);
    }
}

TEST(CalculaDigitosCPFCNPJ, CpfCnpjETamanhoErrado)
{
    EXPECT_EQ(CalculaDigitosCPFCNPJ(QStringLiteral("111444777")), QStringLiteral("11144477735"));
    // Twelve characters are taken as a CNPJ, nine as a CPF. Here the first sum is 102, remainder
    // 3, digit 8, and the second is 120, remainder 10, digit 1.
    EXPECT_EQ(CalculaDigitosCPFCNPJ(QStringLiteral("112223330001")), QStringLiteral("11222333000181"));
    // Alphanumeric CNPJ: letters count as their code minus 48.
    EXPECT_EQ(CalculaDigitosCPFCNPJ(QStringLiteral("12ABC34501DE")), QStringLiteral("12ABC34501DE35"));
    // Lengths of 8, 0, 10 and 13, on either side of the two accepted ones. A number that already
    // has one check digit is refused too.
    for (const char* t : {"11144477", "", "1114447771", "1122233300011"}) {
        try {
            CalculaDigitosCPFCNPJ(QLatin1String(t));
            // Reached only if nothing was thrown; it records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << t;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Número inválido")) << t;
        }
    }
    // The length is right for a CPF, so it is the letter that causes the error. Letters belong
    // only to the twelve-character form, and there only in upper case.
    EXPECT_THROW(CalculaDigitosCPFCNPJ(QStringLiteral("11144477A")), zv::Erro);
    EXPECT_THROW(CalculaDigitosCPFCNPJ(QStringLiteral("12abc34501de")), zv::Erro);
}

TEST(DigitoModulo11, PesosCircularesEDigitoUm)
{
    // The weights run from 2 to 9 starting at the right and then begin again at 2. 123456789 sums
    // to 202, remainder 4, digit 7. Results of 10 and 11 become 1 here, not 0 as in onze(), and an
    // empty text counts as a sum of 0.
    struct {
        const char* texto;
        const char* digito;
    } casos[] = {
        {"123456789", "7"}, {"1", "9"},
        {"1000000000", "8"}, // the tenth digit from the right weighs 3 again
        {"6", "1"},          // 11 - 1 = 10
        {"0", "1"},          // 11 - 0 = 11
        {"5", "1"},          // 11 - 10 = 1
        {"", "1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoModulo11(QLatin1String(c.texto)), QLatin1String(c.digito)) << c.texto;
}

// ---------------------------------------------------------------------------------------------

// Keeps every message with its title.
class GravadorComTitulo : public zv::Mensagens {
public:
    struct Registro {
        Tipo tipo;
        QString texto;
        QString titulo;
    };
    // Kept in the order shown. It is public so that tests can read it, or clear it between cases.
    std::vector<Registro> registros;
    void mostra(Tipo tipo, const QString& texto, const QString& titulo) override
    {
        registros.push_back({tipo, texto, titulo});
    }
    // Answers at once, so a question can't hold up the test run waiting for a user.
    bool pergunta(const QString&, const QString&) override { return true; }
    bool erroRepetir(const QString&) override { return false; }
};

class ValidacaoComAviso : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto g = std::make_unique<GravadorComTitulo>();
        // The plain pointer is taken before the move, because g is empty afterwards and the tests
        // still need to reach the recorder.
        m_gravador = g.get();
        m_anterior = zv::Mensagens::troca(std::move(g));
    }
    // Puts the previous object back so that later tests don't write to this recorder. Once it has
    // been swapped out, avisos() must no longer be used.
    void TearDown() override { zv::Mensagens::troca(std::move(m_anterior)); }
    GravadorComTitulo& avisos() { return *m_gravador; }

private:
    // Not the owner: the recorder belongs to zv::Mensagens from SetUp() until TearDown().
    GravadorComTitulo* m_gravador = nullptr;
    std::unique_ptr<zv::Mensagens> m_anterior;
};

TEST_F(ValidacaoComAviso, ModeloDocumento)
{
    // Accepted models must leave no message, which the check after the loop confirms for the whole
    // list at once.
    for (const char* m : {"S", "01", "1B", "02", "2D", "2E", "04", "18", "55", "49"})
        EXPECT_TRUE(ValidaModeloDocumento(QLatin1String(m), 0)) << m;
    EXPECT_TRUE(avisos().registros.empty());

    EXPECT_FALSE(ValidaModeloDocumento(QStringLiteral("65"), 0));
    // ASSERT rather than EXPECT, since the lines below read element 0.
    ASSERT_EQ(avisos().registros.size(), 1u);
    EXPECT_EQ(avisos().registros[0].tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_EQ(avisos().registros[0].texto,
              QStringLiteral("O campo Modelo não esta preenchido corretamente, ou o Modelo não é válido!"));
    EXPECT_FALSE(ValidaModeloDocumento(QString(), 0));
    // The model is compared with case: "1B" is accepted above, "1b" is not.
    EXPECT_FALSE(ValidaModeloDocumento(QStringLiteral("1b"), 2));
    // Each refusal adds exactly one message, so three refusals make three.
    EXPECT_EQ(avisos().registros.size(), 3u);

    // Model 65, refused above with 0, is accepted with 1 as the second argument, and no message is
    // added.
    EXPECT_TRUE(ValidaModeloDocumento(QStringLiteral("65"), 1));
    EXPECT_EQ(avisos().registros.size(), 3u);
}

TEST_F(ValidacaoComAviso, CodigosGtin)
{
    ValidadorDocumento v;
    // Covers the lengths 8, 12, 13 and 14. For 96385074 the seven first digits, weighted 3 and 1
    // by turns from the right, sum to 86, and 4 completes the ten. Eight zeros pass too, as their
    // sum is 0.
    for (const char* gtin : {"96385074", "036000291452", "4006381333931", "7891000315507", "10012345678902",
                             "00000000"})
        ValidaDocumento(v, ValidadorDocumento::GTIN, QLatin1String(gtin));
    EXPECT_TRUE(avisos().registros.empty()) << qPrintable(avisos().registros.empty() ? QString()
                                                                                      : avisos().registros[0].texto);

    struct {
        const char* gtin;
        const char* motivo;
    } invalidos[] = {
        {"4006381333932", "Dígito verificador do código GTIN inválido."},
        {"96385075", "Dígito verificador do código GTIN inválido."},
        {"10012345678903", "Dígito verificador do código GTIN inválido."},
        {"036000291453", "Dígito verificador do código GTIN inválido."},
        {"400638133393", "Dígito verificador do código GTIN inválido."},
        {"12345", "Código GTIN deve ter 8, 12, 13 ou 14 dígitos."},
        {"400638133393100", "Código GTIN deve ter 8, 12, 13 ou 14 dígitos."},
        {"40063813339X1", "Código GTIN deve conter apenas dígitos."},
        {"", "Código GTIN não informado."},
    };
    // 400638133393 is a valid thirteen-digit code without its last digit. Twelve is an allowed
    // length, so it fails on the check digit: the sum is 80, which asks for 0 and not 3.
    for (const auto& c : invalidos) {
        // Emptied for each case, so that the count of one and element 0 refer to the current code
        // only.
        avisos().registros.clear();
        ValidaDocumento(v, ValidadorDocumento::GTIN, QLatin1String(c.gtin));
        ASSERT_EQ(avisos().registros.size(), 1u) << c.gtin;
        EXPECT_EQ(avisos().registros[0].tipo, zv::Mensagens::Tipo::Aviso);
        EXPECT_EQ(avisos().registros[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(avisos().registros[0].texto, QString::fromUtf8(c.motivo)) << c.gtin;
    }
}

TEST_F(ValidacaoComAviso, ValidadorCpfCnpjEInscricao)
{
    ValidadorDocumento v;
    // Sets all three fields on each call, so nothing is left over from the previous document; the
    // complement is empty unless given. msgErro() is read right after the call it belongs to.
    const auto valida = [&v](int tipo, const char* doc, const char* complemento = "") {
        v.setTipo(tipo);
        v.setDocumento(QString::fromUtf8(doc));
        v.setComplemento(QLatin1String(complemento));
        return v.valida();
    };
    // Unlike ValidaCPF(), the validator accepts the mask.
    EXPECT_TRUE(valida(ValidadorDocumento::CPF, "111.444.777-35"));
    EXPECT_FALSE(valida(ValidadorDocumento::CPF, "111.444.777-53"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("CPF inválido."));
    // ValidaCPF() accepts these repeated digits, so the refusal is a rule of the validator itself.
    EXPECT_FALSE(valida(ValidadorDocumento::CPF, "111.111.111-11")); // never issued
    EXPECT_FALSE(valida(ValidadorDocumento::CPF, "1114447773"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("CPF deve ter 11 dígitos."));

    EXPECT_TRUE(valida(ValidadorDocumento::CNPJ, "11.222.333/0001-81"));
    // The same number that CalculaDigitosCPFCNPJ() completes from 12ABC34501DE, here with its
    // mask.
    EXPECT_TRUE(valida(ValidadorDocumento::CNPJ, "12.ABC.345/01DE-35"));
    EXPECT_FALSE(valida(ValidadorDocumento::CNPJ, "11.222.333/0001-18"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("CNPJ inválido."));
    // Letters are allowed in the first twelve places, but a check digit must be a number.
    EXPECT_FALSE(valida(ValidadorDocumento::CNPJ, "12.ABC.345/01DE-3A"));
    // All zeros sum to 0 and would match check digits 00, so this refusal doesn't come from the
    // arithmetic.
    EXPECT_FALSE(valida(ValidadorDocumento::CNPJ, "00.000.000/0000-00"));
    EXPECT_FALSE(valida(ValidadorDocumento::CNPJ, "11.222.333/0001"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("CNPJ deve ter 14 caracteres."));

    EXPECT_TRUE(valida(ValidadorDocumento::InscricaoEstadual, "110.042.490.114", "SP"));
    EXPECT_FALSE(valida(ValidadorDocumento::InscricaoEstadual, "110.042.490.115", "SP"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("Inscrição Estadual inválida para a UF SP."));
    // A valid number, but without the complement there is no state whose rule could be applied,
    // and the message says so instead of calling the number invalid.
    EXPECT_FALSE(valida(ValidadorDocumento::InscricaoEstadual, "110.042.490.114"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("UF da Inscrição Estadual não informada."));

    // An unknown type gives false and its own message, whatever the document holds.
    EXPECT_FALSE(valida(5, "123"));
    EXPECT_EQ(v.msgErro(), QStringLiteral("Tipo de documento não suportado."));
    EXPECT_TRUE(avisos().registros.empty()); // valida() itself shows nothing
}

} // namespace
