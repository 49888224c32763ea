// The PIS/COFINS CST proposed for an incoming item: the regime, the ICMS code and the CFOP decide
// first; then every NCM list without credit is tested in turn, a later one overriding an earlier.
#include "receipt/painel/NEGSped.h"

#include <gtest/gtest.h>

namespace {

struct CasoSped {
    const char* regime;
    const char* cstIcms;
    const char* cfop;
    const char* ncm;
    const char* cst;
    double pis, cofins;
};

} // namespace

TEST(NegSped, PropostaDoCstDeEntrada)
{
    const CasoSped casos[] = {
        {"R", "000", "1102", "85171231", "50", 1.65, 7.6},  // no list holds it: credit
        {"R", "000", "1102", "", "50", 1.65, 7.6},          // an empty NCM keeps the credit
        {"R", "000", "1102", "22021000", "73", 0, 0},       // lists a and b: b wins
        {"R", "000", "1102", "33061000", "73", 0, 0},       // lists a and b: b wins
        {"R", "000", "1102", "33030010", "70", 0, 0},       // list a only
        {"R", "000", "1102", "02071100", "73", 0, 0},       // prefix 0207 is the number 207
        {"R", "000", "1102", "02062000", "73", 0, 0},       // five characters, 2062
        {"R", "000", "1102", "22071000", "70", 0, 0},       // six characters, list e
        {"R", "000", "1102", "30021012", "70", 0, 0},       // seven characters, a range
        {"R", "000", "1102", "10063021", "73", 0, 0},       // eight characters, list g
        {"R", "000", "1102", "27101259", "70", 0, 0},       // eight characters, list h
        {"R", "000", "1102", "AB011100", "50", 1.65, 7.6},  // not a number: 0, in no list
        {"R", "0102", "1102", "85171231", "70", 0, 0},      // a CSOSN: no credit whatever the rest
        {"R", "000", "2152", "22021000", "73", 0, 0},       // transfer CFOP before any NCM rule
        {"R", "000", "1152", "85171231", "73", 0, 0},
        {"R", "000", "1910", "85171231", "70", 0, 0},       // bonus, sample, replacement CFOPs
        {"R", "000", "2920", "85171231", "70", 0, 0},
        {"S", "000", "1102", "85171231", "70", 0, 0},       // not the real-profit regime
        {"N", "000", "2152", "22021000", "70", 0, 0},
    };
    for (const CasoSped& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.cstIcms + " " + c.cfop + " " + c.ncm);
        double pis = -1, cofins = -1;
        const QString cst = TNEGSped::retornarCstPisCofinsEntrada(QString::fromLatin1(c.regime), QString::fromLatin1(c.cstIcms),
                                                                  QString::fromLatin1(c.cfop), QStringLiteral("0"), pis, cofins,
                                                                  1, QString::fromLatin1(c.ncm));
        EXPECT_EQ(cst, QString::fromLatin1(c.cst));
        EXPECT_DOUBLE_EQ(pis, c.pis);
        EXPECT_DOUBLE_EQ(cofins, c.cofins);
    }
}

TEST(NegSped, RegraPadraoEAliquotasDeEntrada)
{
    struct Caso {
        const char* cstNcm;
        const char* cst;
        double pis;
    };
    const Caso casos[] = {{"01", "50", 1.65}, {"1", "50", 1.65}, {"05", "75", 0}, {"06", "73", 0},
                          {"49", "99", 0},    {"07", "70", 0},   {"", "70", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cstNcm);
        double pis = 9, cofins = 9;
        EXPECT_EQ(TNEGSped::regraPadraoDoCst(QString::fromLatin1(c.cstNcm), pis, cofins), QString::fromLatin1(c.cst));
        EXPECT_DOUBLE_EQ(pis, c.pis);
        EXPECT_DOUBLE_EQ(cofins, c.pis > 0 ? 7.6 : 0);
    }
    double pis = 1.65, cofins = 7.6;
    TNEGSped::setAliquotasEntrada(QStringLiteral("50"), pis, cofins);
    EXPECT_DOUBLE_EQ(pis, 1.65);
    TNEGSped::setAliquotasEntrada(QStringLiteral("75"), pis, cofins);
    EXPECT_DOUBLE_EQ(pis, 0);
    EXPECT_DOUBLE_EQ(cofins, 0);
}
