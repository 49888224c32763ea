// Caixa's slip keys by its own manuals' worked examples: the registered SIGCB slip (type "G"),
// the SICOB slip of the 16-position number (type "S") and the routines its 11-position slips
// share; and the beneficiary code the account field and the bank registration must agree on.
#include "platform/core/Erro.h"
#include "slips/chaves/ChavesBoleto.h"

#include <gtest/gtest.h>

using namespace zv::boletos;

namespace {

zv::Currency valor(const char* v) { return zv::Currency::deTexto(QString::fromUtf8(v)); }

struct CasoCaixa {
    const char* origem;
    TDadosChave dados;
    qint64 contador;          // > 0: the number is the account's counter formed for the type
    const char* digitoNN;
    const char* campoLivre;
    const char* codigoBarras; // nullptr: the example gives the free field only
    const char* linha;
};

void confere(const CasoCaixa& c)
{
    SCOPED_TRACE(c.origem);
    if (c.contador > 0) {
        EXPECT_EQ(FormaNossoNumero(c.dados.banco, c.dados.tipoBoleto, c.contador), c.dados.nossoNumero);
    }
    const TChavesBoleto k = GeraChaves(c.dados);
    EXPECT_EQ(k.digitoNossoNumero, QLatin1String(c.digitoNN));
    EXPECT_EQ(k.campoLivre, QLatin1String(c.campoLivre));
    if (!c.codigoBarras)
        return;
    EXPECT_EQ(k.codigoBarras, QLatin1String(c.codigoBarras));
    EXPECT_EQ(k.linhaDigitavel, QLatin1String(c.linha));
}

// The registered slip: its number "14" + 15 digits, the digit over those 17 digits, the free
// field code, code digit (none for a seven-digit code), number 3-5, "1", number 6-8, "4", number
// 9-17 and its own digit.
TEST(ChavesCaixa, RegistradaComONumeroComoImpresso)
{
    const CasoCaixa casos[] = {
        {"Caixa manual", {"104", "9", "", "005507", "", "G", "14222333777777777", {2006, 8, 23}, valor("321,12")}, 0, "2",
         "0055077222133347777777771", "10494324200000321120055077222133347777777771",
         "10490.05505 77222.133348 77777.777713 4 32420000032112"},
        {"Caixa 2", {"104", "9", "", "123456", "", "G", "14000000000000006", {2017, 1, 5}, valor("500,00")}, 0, "5",
         "1234560000100040000000064", "10491703000000500001234560000100040000000064",
         "10491.23456 60000.100044 00000.000646 1 70300000050000"},
        {"Caixa 3", {"104", "9", "", "245274", "", "G", "14000000000000001", {2020, 1, 15}, valor("150,00")}, 0, "4",
         "2452740000100040000000017", nullptr, nullptr},
        {"contador 123", {"104", "9", "", "123456", "", "G", "14000000000000123", {2020, 1, 15}, valor("150,00")}, 123, "1",
         "1234560000100040000001230", "10497813500000150001234560000100040000001230",
         "10491.23456 60000.100044 00000.012302 7 81350000015000"},
        // Seven-digit codes (from 1100000) fill the free field's first seven positions, no digit.
        {"código de 7", {"104", "9", "", "1234567", "", "G", "14000000000000123", {2020, 1, 15}, valor("150,00")}, 0, "1",
         "1234567000100040000001231", "10491813500000150001234567000100040000001231",
         "10491.23456 67000.100049 00000.012310 1 81350000015000"},
        {"código 1100000", {"104", "9", "", "1100000", "", "I", "14000000000000123", {2020, 1, 15}, valor("150,00")}, 0, "1",
         "1100000000100040000001233", "10491813500000150001100000000100040000001233",
         "10491.10008 00000.100040 00000.012336 1 81350000015000"},
    };
    for (const CasoCaixa& c : casos)
        confere(c);
    // The manual's own digits: number 14000000000000019 and code 005507, both 7.
    EXPECT_EQ(DigitoNossoNumero(QStringLiteral("104"), QStringLiteral("G"), {}, {}, {}, QStringLiteral("14000000000000019")),
              QStringLiteral("7"));
    EXPECT_EQ(Modulo11(QStringLiteral("005507")), QStringLiteral("7"));
}

// SICOB's 16-position number ("8" + 14 digits): digit over the 15 digits, free field client code
// (the last five digits of the account text), agency, "87" and the 14 digits.
TEST(ChavesCaixa, SicobPelosExemplosDosManuais)
{
    const CasoCaixa casos[] = {
        {"SICOB manual", {"104", "9", "0012", "00011", "", "S", "801000901200200", {2000, 9, 15}, valor("160,00")}, 0, "3",
         "0001100128701000901200200", "10491107400000160000001100128701000901200200",
         "10490.00118 00128.701000 09012.002003 1 10740000016000"},
        // The whole 8-digit assignor code as account text: the free field keeps its last five.
        {"SICOB manual, código de 8", {"104", "9", "0012", "00000011", "", "S", "801000901200200", {2000, 9, 15}, valor("160,00")},
         0, "3", "0001100128701000901200200", "10491107400000160000001100128701000901200200",
         "10490.00118 00128.701000 09012.002003 1 10740000016000"},
        {"SICOB 2", {"104", "9", "0255", "00078", "", "S", "800000000113732", {2020, 1, 15}, valor("1,00")}, 0, "0",
         "0007802558700000000113732", nullptr, nullptr},
        {"contador 1", {"104", "9", "1234", "12345", "", "S", "800000000000001", {2024, 12, 20}, valor("100,00")}, 1, "0",
         "1234512348700000000000001", "10495993600000100001234512348700000000000001",
         "10491.23456 12348.700001 00000.000018 5 99360000010000"},
        {"contador 2", {"104", "9", "0012", "00011", "", "S", "800000000000002", {2025, 2, 21}, valor("1.234,56")}, 2, "9",
         "0001100128700000000000002", "10496999900001234560001100128700000000000002",
         "10490.00118 00128.700002 00000.000026 6 99990000123456"},
        {"contador 99999", {"104", "9", "0987", "54321", "", "S", "800000000099999", {2010, 11, 17}, valor("0,99")}, 99999, "9",
         "5432109878700000000099999", "10491478900000000995432109878700000000099999",
         "10495.43216 09878.700005 00000.999995 1 47890000000099"},
    };
    for (const CasoCaixa& c : casos)
        confere(c);

    const std::pair<qint64, const char*> digitos[] = {{3, "7"}, {12345678901234, "2"}};
    for (const auto& [contador, digito] : digitos) {
        const QString n = FormaNossoNumero(QStringLiteral("104"), QStringLiteral("S"), contador);
        EXPECT_EQ(DigitoNossoNumero(QStringLiteral("104"), QStringLiteral("S"), {}, {}, {}, n), QLatin1String(digito)) << contador;
    }
    // The manual's steps of the line's modulus 10.
    const std::pair<const char*, const char*> modulo10[] = {{"104900011", "8"}, {"0012870100", "0"}, {"3200000010", "2"}};
    for (const auto& [campo, digito] : modulo10)
        EXPECT_EQ(Modulo10(QLatin1String(campo)), QLatin1String(digito)) << campo;
}

// SICOB's 11-position numbers ("9…" rápida, "82…" and the older "80…" sem registro) are not a
// slip type of their own; their digit, barcode and line are the same routines over their free
// field (number, agency, operation, code).
TEST(ChavesCaixa, SicobDeOnzePosicoesPelasRotinasComuns)
{
    const std::pair<const char*, const char*> numeros[] = {{"9001200200", "9"}, {"8201200200", "8"}, {"8019525086", "7"}};
    for (const auto& [numero, digito] : numeros)
        EXPECT_EQ(Modulo11(QLatin1String(numero)), QLatin1String(digito)) << numero;
    struct Caso {
        const char* campoLivre;
        QDate vencimento;
        const char* valor;
        const char* codigoBarras;
        const char* linha;
    };
    const Caso casos[] = {
        {"9001200200001287000000012", {2000, 10, 10}, "160,00", "10491109900000160009001200200001287000000012",
         "10499.00127 00200.001287 70000.000128 1 10990000016000"},
        {"8019525086156587000000414", {2012, 7, 8}, "2.952,95", "10491538800002952958019525086156587000000414",
         "10498.01952 25086.156582 70000.004146 1 53880000295295"},
    };
    for (const Caso& c : casos) {
        const QString ff = QLatin1String(c.campoLivre);
        const QString fator = CalcularFatorVencimento(c.vencimento);
        const QString k = DigitoGeral(QStringLiteral("104"), QStringLiteral("9"), fator, valor(c.valor), ff);
        EXPECT_EQ(MontaCodigoBarras(QStringLiteral("104"), QStringLiteral("9"), k, fator, valor(c.valor), ff),
                  QLatin1String(c.codigoBarras));
        EXPECT_EQ(MontaLinhaDigitavel(QStringLiteral("104"), QStringLiteral("9"), fator, valor(c.valor), ff, k),
                  QLatin1String(c.linha));
    }
}

// The SIGCB slip carries the code of "Conta Corrente", its remittance the one of "Cadastro no
// banco": both filled and different refuses; the same number, an empty field, SICOB (whose
// registration is the 16-digit agreement) and other banks pass.
TEST(ChavesCaixa, CodigoDoBeneficiarioDaContaEDoCadastro)
{
    struct Caso {
        const char* banco;
        const char* tipo;
        const char* conta;
        const char* codigo;
        bool recusa;
    };
    const Caso casos[] = {
        {"104", "G", "123456", "654321", true},  {"104", "I", "123456", "654321", true},
        {"104", " g", "123456", "12345", true},  {"104", "G", "123456", "1234567", true},
        {"104", "G", "123456", "123456", false}, {"104", "G", "5507", "005507", false},
        {"104", "I", "123456", "", false},       {"104", "G", "", "654321", false},
        {"104", "S", "00011", "0012870000000113", false},
        {"104", "", "123456", "654321", false},  {"237", "G", "123456", "654321", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + c.tipo + " " + c.conta + "/" + c.codigo);
        const auto verifica = [&] {
            VerificaCodigoBeneficiarioCaixa(QLatin1String(c.banco), QLatin1String(c.tipo), QLatin1String(c.conta),
                                            QLatin1String(c.codigo));
        };
        if (!c.recusa) {
            EXPECT_NO_THROW(verifica());
            continue;
        }
        try {
            verifica();
            ADD_FAILURE() << "aceitou códigos diferentes";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Conta Corrente\" (%1)").arg(QLatin1String(c.conta))))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Cadastro no banco\" (%1)").arg(QLatin1String(c.codigo))))
                << e.mensagem().toStdString();
        }
    }
}

} // namespace
