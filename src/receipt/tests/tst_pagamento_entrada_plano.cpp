// The goods-receipt payment plan without a screen: the amount fields as they are left, the
// installment suffix letters, the rebuilt installments with their one-cent correction and the
// verdict that moves a difference onto the first installment.
#include "platform/core/Erro.h"
#include "receipt/pagamento/PlanoPagamentoEntrada.h"

#include <gtest/gtest.h>

using namespace zv::recebimento;

namespace {

zv::Currency moedaPlano(const char* texto) { return zv::Currency::deTexto(QString::fromLatin1(texto)); }

const QDate EmissaoPlano(2026, 3, 2);

DadosPlano dadosPlanoTeste(const char* total, int parcelas, QChar opcao = QLatin1Char('4'))
{
    DadosPlano d;
    d.opcao = opcao;
    d.total = moedaPlano(total);
    d.qtdParcelas = parcelas;
    d.diasVencimento = 30;
    d.nrNota = QStringLiteral("123");
    d.emissao = EmissaoPlano;
    return d;
}

QStringList valoresPlano(const PlanoParcelas& p)
{
    QStringList r;
    for (const LinhaParcela& l : p.linhas)
        r << TextoValor(l.valor);
    return r;
}

QStringList documentosPlano(const PlanoParcelas& p)
{
    QStringList r;
    for (const LinhaParcela& l : p.linhas)
        r << l.parc + QLatin1Char(' ') + l.documento;
    return r;
}

} // namespace

// Two decimals with a decimal comma and no limit of digits: a million keeps its cents.
TEST(PlanoPagamentoEntrada, ValorDoCampoAoSair)
{
    const struct {
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {"", "0,00"},
        {"  ", "0,00"},
        {"12", "12,00"},
        {"3,5", "3,50"},
        {"1234", "1.234,00"},
        {"-2,1", "-2,10"},
        {"0,005", "0,01"},
        {"1000000", "1.000.000,00"},
        {"1234567,89", "1.234.567,89"},
        {"9999999,99", "9.999.999,99"},
        {"12345678,91", "12.345.678,91"},
        {"1.249,06", "1.249,06"}, // a value shown is read back as it was
    };
    for (const auto& c : casos)
        EXPECT_EQ(NormalizaValorCampo(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.esperado)) << c.digitado;
    EXPECT_THROW(NormalizaValorCampo(QStringLiteral(",")), zv::Erro);
    EXPECT_THROW(NormalizaValorCampo(QStringLiteral("abc")), zv::Erro);
}

// The suffixes follow "ABCDEFGHIJKLMNOPQRSTUVWYXZ": 23rd "W", 24th "Y", 25th "X", 26th "Z", then none.
TEST(PlanoPagamentoEntrada, LetrasDasParcelasSeguemASequencia)
{
    const struct {
        int k;
        const char* letra;
    } casos[] = {{1, "A"}, {2, "B"}, {22, "V"}, {23, "W"}, {24, "Y"}, {25, "X"}, {26, "Z"}, {27, ""}, {0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(LetraParcela(c.k), QString::fromLatin1(c.letra)) << c.k;

    const PlanoParcelas p = MontaPlano(dadosPlanoTeste("260,00", 26));
    ASSERT_EQ(p.linhas.size(), 26);
    EXPECT_EQ(p.linhas[23].documento, QStringLiteral("123-Y"));
    EXPECT_EQ(p.linhas[24].documento, QStringLiteral("123-X"));
    EXPECT_EQ(p.linhas[25].documento, QStringLiteral("123-Z"));
}

// Installments of R / N every D days from the emission, with the one-cent correction once.
TEST(PlanoPagamentoEntrada, ParcelasComCorrecaoDeUmCentavo)
{
    const struct {
        const char* total;
        int parcelas;
        QStringList esperado;
    } casos[] = {
        {"100,00", 3, {"33,34", "33,33", "33,33"}},
        {"1.000,00", 3, {"333,34", "333,33", "333,33"}},
        // 6 × 16,67 = 100,02: the last loses a cent; the other lies inside the 0,02 band.
        {"100,00", 6, {"16,67", "16,67", "16,67", "16,67", "16,67", "16,66"}},
        {"1.000.000,00", 3, {"333.333,34", "333.333,33", "333.333,33"}},
        {"50,00", 1, {"50,00"}},
    };
    for (const auto& c : casos) {
        const PlanoParcelas p = MontaPlano(dadosPlanoTeste(c.total, c.parcelas));
        EXPECT_EQ(valoresPlano(p), c.esperado) << c.total << " / " << c.parcelas;
        EXPECT_TRUE(p.confirma) << c.total;
        EXPECT_EQ(TextoValor(p.resto), QString::fromLatin1(c.total));
    }
    const PlanoParcelas p = MontaPlano(dadosPlanoTeste("100,00", 3));
    EXPECT_EQ(documentosPlano(p), (QStringList{"1 123-A", "2 123-B", "3 123-C"}));
    EXPECT_EQ(p.linhas[0].vencimento, EmissaoPlano.addDays(30));
    EXPECT_EQ(p.linhas[1].vencimento, EmissaoPlano.addDays(60));
    EXPECT_EQ(p.linhas[2].vencimento, EmissaoPlano.addDays(90));
}

// A down payment is row "-A" on the emission date; the installments follow from "-B".
TEST(PlanoPagamentoEntrada, EntradaEParcelas)
{
    DadosPlano d = dadosPlanoTeste("100,00", 2);
    d.dinheiro = moedaPlano("25,00");
    d.pix = moedaPlano("15,00");
    const PlanoParcelas p = MontaPlano(d);
    EXPECT_EQ(documentosPlano(p), (QStringList{"1 123-A", "2 123-B", "3 123-C"}));
    EXPECT_EQ(valoresPlano(p), (QStringList{"40,00", "30,00", "30,00"}));
    EXPECT_EQ(p.linhas[0].vencimento, EmissaoPlano);
    EXPECT_EQ(p.linhas[1].vencimento, EmissaoPlano.addDays(30));
    EXPECT_EQ(p.linhas[2].vencimento, EmissaoPlano.addDays(60));
    EXPECT_EQ(TextoValor(p.resto), QStringLiteral("60,00"));
    EXPECT_TRUE(p.confirma);
}

// Option "1": paid whole at sight it confirms; a positive remainder does not.
TEST(PlanoPagamentoEntrada, AVistaSoConfirmaSemResto)
{
    DadosPlano d = dadosPlanoTeste("80,00", 1, QLatin1Char('1'));
    d.dinheiro = moedaPlano("80,00");
    PlanoParcelas p = MontaPlano(d);
    EXPECT_EQ(documentosPlano(p), QStringList{"1 123-A"});
    EXPECT_EQ(valoresPlano(p), QStringList{"80,00"});
    EXPECT_TRUE(p.confirma);

    d.dinheiro = moedaPlano("50,00");
    p = MontaPlano(d);
    EXPECT_EQ(TextoValor(p.resto), QStringLiteral("30,00"));
    EXPECT_FALSE(p.confirma);

    // ICMS ST paid apart and the rest at sight: "-A" with the amount and "-B" with nothing.
    d.icmsST = moedaPlano("10,00");
    d.opcaoSubstituto = SubstitutoAgora;
    d.dinheiro = moedaPlano("70,00");
    p = MontaPlano(d);
    EXPECT_EQ(valoresPlano(p), (QStringList{"70,00", "0,00"}));
    EXPECT_TRUE(p.confirma);
}

// The ICMS ST value leaves the remainder when it is paid apart and stays in it with the installments;
// the bonus items leave it when the box is ticked.
TEST(PlanoPagamentoEntrada, RestoSemICMSSTOuBonificacao)
{
    DadosPlano d = dadosPlanoTeste("110,00", 1);
    d.icmsST = moedaPlano("10,00");
    for (int opcao : {SubstitutoAgora, SubstitutoDepois}) {
        d.opcaoSubstituto = opcao;
        const PlanoParcelas p = MontaPlano(d);
        EXPECT_EQ(TextoValor(p.resto), QStringLiteral("100,00"));
        EXPECT_EQ(valoresPlano(p), QStringList{"100,00"});
        EXPECT_TRUE(p.confirma);
    }
    d.opcaoSubstituto = SubstitutoNasParcelas;
    EXPECT_EQ(TextoValor(MontaPlano(d).resto), QStringLiteral("110,00"));

    d.bonificados = moedaPlano("20,00");
    d.excluiBonificacao = true;
    const PlanoParcelas p = MontaPlano(d);
    EXPECT_EQ(TextoValor(p.resto), QStringLiteral("90,00"));
    EXPECT_EQ(valoresPlano(p), QStringList{"90,00"});
    EXPECT_TRUE(p.confirma);
}

// More at sight than the total: no installment, nothing to confirm; zero installments build none.
TEST(PlanoPagamentoEntrada, SemParcelas)
{
    DadosPlano d = dadosPlanoTeste("100,00", 3);
    d.dinheiro = moedaPlano("120,00");
    PlanoParcelas p = MontaPlano(d);
    EXPECT_TRUE(p.linhas.isEmpty());
    EXPECT_EQ(TextoValor(p.resto), QStringLiteral("-20,00"));
    EXPECT_FALSE(p.confirma);

    d = dadosPlanoTeste("100,00", 0);
    p = MontaPlano(d);
    EXPECT_TRUE(p.linhas.isEmpty());
}

// The verdict on edited installments: inside 0,02 of the base nothing changes; beyond it the whole
// difference moves onto the first row.
TEST(PlanoPagamentoEntrada, ConfereParcelasEditadas)
{
    const DadosPlano d = dadosPlanoTeste("100,00", 3);
    Conferencia c = ConfereParcelas(d, moedaPlano("100,00"), {moedaPlano("33,34"), moedaPlano("33,33"), moedaPlano("33,35")}, false);
    EXPECT_TRUE(c.ok);
    EXPECT_FALSE(c.primeira.has_value());

    c = ConfereParcelas(d, moedaPlano("100,00"), {moedaPlano("33,34"), moedaPlano("33,33"), moedaPlano("40,00")}, false);
    EXPECT_TRUE(c.ok);
    ASSERT_TRUE(c.primeira.has_value());
    EXPECT_EQ(TextoValor(*c.primeira), QStringLiteral("26,67"));

    // Imported installments are taken as they are; a negative remainder never confirms.
    c = ConfereParcelas(d, moedaPlano("100,00"), {moedaPlano("10,00")}, true);
    EXPECT_TRUE(c.ok);
    EXPECT_FALSE(c.primeira.has_value());
    EXPECT_FALSE(ConfereParcelas(d, moedaPlano("-0,01"), {moedaPlano("100,00")}, false).ok);
    EXPECT_FALSE(ConfereParcelas(dadosPlanoTeste("100,00", 1, QLatin1Char('1')), moedaPlano("0,01"), {moedaPlano("100,00")}, false).ok);
}
