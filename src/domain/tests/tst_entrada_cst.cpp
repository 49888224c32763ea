#include "domain/entrada/ConversaoCST.h"

#include <gtest/gtest.h>

using zv::Currency;
using zv::dominio::conversaoCST;

namespace {

struct CasoCST {
    const char* regime;
    const char* cstXML;
    double credito;
    const char* esperado;
};

void confereCasosCst(std::initializer_list<CasoCST> casos)
{
    for (const CasoCST& c : casos)
        EXPECT_EQ(conversaoCST(QString::fromLatin1(c.regime), QString::fromLatin1(c.cstXML), Currency::deDouble(c.credito)),
                  QString::fromLatin1(c.esperado))
            << c.regime << " " << c.cstXML << " " << c.credito;
}

// Simplified-regime store: every supplier code becomes a CSOSN; the credit permission decides
// between 101 and 102, and origin 1 becomes 2.
TEST(ConversaoCST, LojaDoSimplesRecebeCSOSN)
{
    confereCasosCst({
        // supplier in the simplified regime (CSOSN)
        {"S", "0101", 0, "0102"},   {"S", "0101", 1.5, "0101"}, {"S", "0102", 0.0001, "0101"},
        {"S", "0102", -1, "0102"},  {"S", "1102", 0, "2102"},   {"S", "0103", 5, "0103"},
        {"S", "1201", 0, "2500"},   {"S", "0202", 0, "0500"},   {"S", "0203", 0, "0500"},
        {"S", "0500", 0, "0500"},   {"S", "0300", 0, "0300"},   {"S", "1300", 0, "2300"},
        {"S", "0400", 0, "0400"},   {"S", "2900", 0, "2900"},   {"S", "8900", 0, "8900"},
        // supplier in the normal regime (CST)
        {"S", "000", 0, "0102"},    {"S", "020", 2, "0101"},    {"S", "100", 0, "2102"},
        {"S", "010", 0, "0500"},    {"S", "030", 0, "0500"},    {"S", "060", 0, "0500"},
        {"S", "170", 0, "2500"},    {"S", "040", 0, "0400"},    {"S", "141", 0, "2400"},
        {"S", "050", 0, "0400"},    {"S", "051", 0, "0400"},    {"S", "090", 0, "0900"},
        {"S", "591", 0, "5900"},
    });
}

// Normal-regime store: every supplier code becomes a CST. A CST of the supplier stays as it is
// (origin 1 still becomes 2); 10 and 30 carry ST already paid (60); CSOSN 300 of an importer
// gives "241" (origin 2, not taxed; there is no CST 42).
TEST(ConversaoCST, LojaDoRegimeNormalRecebeCST)
{
    confereCasosCst({
        {"N", "0101", 0, "000"},  {"N", "0102", 3, "000"},  {"N", "1101", 0, "200"},
        {"N", "0103", 0, "040"},  {"N", "0201", 0, "060"},  {"N", "0202", 0, "060"},
        {"N", "1203", 0, "260"},  {"N", "0500", 0, "060"},  {"N", "0300", 0, "041"},
        {"N", "2300", 0, "241"},  {"N", "1300", 0, "241"},  {"N", "0400", 0, "040"},
        {"N", "1900", 0, "290"},
        {"N", "000", 0, "000"},   {"N", "020", 0, "020"},   {"N", "040", 0, "040"},
        {"N", "041", 0, "041"},   {"N", "050", 0, "050"},   {"N", "051", 0, "051"},
        {"N", "260", 0, "260"},   {"N", "070", 0, "070"},   {"N", "090", 0, "090"},
        {"N", "091", 0, "091"},   {"N", "140", 0, "240"},   {"N", "100", 0, "200"},
        {"N", "010", 0, "060"},   {"N", "030", 0, "060"},   {"N", "310", 0, "360"},
        {"N", "110", 0, "210"},   {"N", "130", 0, "230"},
        // any regime flag other than "S" is the normal regime
        {"R", "0101", 0, "000"},  {"", "010", 0, "060"},    {"s", "0101", 0, "000"},
    });
}

// A code that is not a number reads as 0: a CST "0X1" is 00 (kept as typed, or 102 on the
// simplified side), a CSOSN "0ABC" matches nothing. Codes outside the tables and other lengths
// give nothing.
TEST(ConversaoCST, ForaDasTabelasNadaConverte)
{
    confereCasosCst({
        {"N", "0X1", 0, "0X1"}, {"S", "0X1", 0, "0102"}, {"S", "0ABC", 0, ""},  {"N", "0ABC", 0, ""},
        {"N", "080", 0, ""},    {"S", "080", 0, ""},     {"N", "0104", 0, ""},  {"S", "0104", 0, ""},
        {"S", "0100", 0, ""},   {"N", "0000", 0, ""},    {"N", "", 0, ""},      {"S", "", 0, ""},
        {"N", "0", 0, ""},      {"S", "00", 0, ""},      {"N", "01010", 0, ""}, {"S", "00101", 0, ""},
    });
}

} // namespace
