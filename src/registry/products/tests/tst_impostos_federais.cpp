// The federal tax detail: the breakdown per tax regime, the PIS and COFINS rates of the product's
// fiscal classification, and the dialog that shows them.
#include "TesteProdutos.h"
#include "products/tela/ConsultaImpFederais.h"
#include "products/tela/ImpostosFederais.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zv::cadprodutos;

namespace {

const AliquotasPisCofins PisCofinsNormal{QStringLiteral("1,65"), QStringLiteral("7,60")};
const AliquotasPisCofins SemPisCofins{};

// The shown texts in a fixed order: credit rates, values and totals; debit rates; retail and
// wholesale values; third row label, rate and values; debit totals.
QStringList mostrado(const ImpostosFederais& r)
{
    return {r.aliqPisC,      r.aliqCofinsC,      r.pisCredito,    r.cofinsCredito,      r.totalAliqCredito,
            r.totalCredito,  r.aliqPisD,         r.aliqCofinsD,   r.pisDebitoV,         r.cofinsDebitoV,
            r.pisDebitoA,    r.cofinsDebitoA,    r.rotuloTerceiraLinha, r.aliqIRCSLL,   r.irCsllV,
            r.irCsllA,       r.totalAliqFederal, r.totalFederalV, r.totalFederalA};
}

} // namespace

// Purchase 100,00, retail 200,00, wholesale 120,00, federal share 13,33 %.
TEST(ImpostosFederais, DetalhePorRegime)
{
    struct Caso {
        const char* regime;
        AliquotasPisCofins aliquotas;
        QStringList esperado;
    } casos[] = {
        // Real profit: credits on the purchase, debits on both prices, IR + CSLL the rest. The
        // wholesale IR + CSLL is 15,996 - 1,98 - 9,12 shown 4,90, and the total adds the shown 4,90.
        {"R", PisCofinsNormal,
         {"1,65", "7,60", "1,65", "7,60", "9,25", "9,25", "1,65", "7,60", "3,30", "15,20", "1,98", "9,12", "IR + CSLL",
          "4,08", "8,16", "4,90", "13,33", "26,66", "16,00"}},
        // Presumed profit and Simples above its limit: no credits.
        {"N", PisCofinsNormal,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "1,65", "7,60", "3,30", "15,20", "1,98", "9,12", "IR + CSLL",
          "4,08", "8,16", "4,90", "13,33", "26,66", "16,00"}},
        {"E", PisCofinsNormal,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "1,65", "7,60", "3,30", "15,20", "1,98", "9,12", "IR + CSLL",
          "4,08", "8,16", "4,90", "13,33", "26,66", "16,00"}},
        // Simples: no PIS or COFINS; the third row keeps "Simples" and carries the whole share.
        {"S", PisCofinsNormal,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "Simples",
          "13,33", "26,66", "16,00", "13,33", "26,66", "16,00"}},
        // A letter of no regime behaves as Simples.
        {"X", PisCofinsNormal,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "Simples",
          "13,33", "26,66", "16,00", "13,33", "26,66", "16,00"}},
        // No NCM: zero rates, so IR + CSLL carries the whole share.
        {"R", SemPisCofins,
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "IR + CSLL",
          "13,33", "26,66", "16,00", "13,33", "26,66", "16,00"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(mostrado(CalculaImpostosFederais(QLatin1String(c.regime), 13.33, 120.0, 200.0, 100.0, c.aliquotas)),
                  c.esperado)
            << c.regime << " " << c.aliquotas.pis.toStdString();
}

// The value of a rate on a price is held at four decimals before it is shown: 0,50 % of 0,99 is
// 0,00495, held as 0,0050 and shown 0,01 (rounding the raw value to two decimals would show 0,00).
// The third row subtracts the shown debits from the held value: 0,0050 - 0,01 shows -0,01.
TEST(ImpostosFederais, ValorDaTaxaEmQuatroCasasAntesDeMostrar)
{
    const ImpostosFederais r = CalculaImpostosFederais(QStringLiteral("N"), 0.5, 0.99, 0.99, 0.0,
                                                       {QStringLiteral("0,50"), QStringLiteral("0,00")});
    EXPECT_EQ(r.pisDebitoV, QStringLiteral("0,01"));
    EXPECT_EQ(r.pisDebitoA, QStringLiteral("0,01"));
    EXPECT_EQ(r.irCsllV, QStringLiteral("-0,01"));
    EXPECT_EQ(r.totalFederalV, QStringLiteral("0,00"));
}

class ImpostosFederaisBanco : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, nrPIS, nrCOFINS) VALUES "
                           "(1, '73181500', 1.65, 7.6), (2, '73170090', NULL, NULL)"));
    }
};

TEST_F(ImpostosFederaisBanco, AliquotasDaClassificacaoFiscal)
{
    struct Caso {
        const char* codigo;
        const char* pis;
        const char* cofins;
    } casos[] = {
        {"1", "1,65", "7,60"}, {" 1 ", "1,65", "7,60"}, {"2", "0,00", "0,00"},
        {"3", "0,00", "0,00"}, {"", "0,00", "0,00"},    {"1 OR 1=1", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        const AliquotasPisCofins a = LeAliquotasPisCofins(db(), QLatin1String(c.codigo));
        EXPECT_EQ(a.pis, QLatin1String(c.pis)) << c.codigo;
        EXPECT_EQ(a.cofins, QLatin1String(c.cofins)) << c.codigo;
    }
}

TEST_F(ImpostosFederaisBanco, DialogoMostraODetalheDoProdutoNoRegimeDaLoja)
{
    EstadoLogin().tpEmpresa = QStringLiteral("R");
    TFormConsultaImpFederais d(nullptr, 13.33, 120.0, 200.0, 100.0, QStringLiteral("1"));
    d.show();
    zv::teste::processa();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhamento dos Impostos Federais"));
    const auto texto = [&](const char* nome) { return zv::teste::acha<QLineEdit>(&d, QLatin1String(nome))->text(); };
    EXPECT_EQ(texto("edtAliqPisC"), QStringLiteral("1,65"));
    EXPECT_EQ(texto("edtCofinsCredito"), QStringLiteral("7,60"));
    EXPECT_EQ(texto("edtTotalCredito"), QStringLiteral("9,25"));
    EXPECT_EQ(texto("EdtPisDebitoA"), QStringLiteral("1,98"));
    EXPECT_EQ(texto("edtAliqIRCSSL"), QStringLiteral("4,08"));
    EXPECT_EQ(texto("edtIRCSSLA"), QStringLiteral("4,90"));
    EXPECT_EQ(texto("edtTotalFederalV"), QStringLiteral("26,66"));
    EXPECT_EQ(texto("edtTotalFederalA"), QStringLiteral("16,00"));
    EXPECT_EQ(zv::teste::acha<QLabel>(&d, QStringLiteral("LblImpFederais"))->text(), QStringLiteral("IR + CSLL"));
    EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("edtTotalFederal"))->isReadOnly());
    zv::teste::foto(&d, QStringLiteral("FormConsultaImpFederais.png"));
}
