// Slip keys: the worked examples of the four bank families and of the banks' own manuals for 004,
// 033, 748 and 756, the due-date factor and its restart after 9999, the value field's limit, Itaú's
// account digit, the printed bank and agency texts and the Interleaved 2 of 5 pattern and picture.
#include "platform/core/Erro.h"
#include "slips/chaves/ChavesBoleto.h"

#include <gtest/gtest.h>

using namespace zv::boletos;

namespace {

// 8135 days after 7 October 1997, the day the due-date factor counts from, hence the "8135" in the
// barcodes and lines that use it.
const QDate vencimentoExemplo(2020, 1, 15);
const zv::Currency valorExemplo = zv::Currency::deTexto(QStringLiteral("150,00"));

// One row per bank family, with each step of the result given apart, so a failure shows whether
// the number's digit, the key, the free field or the final assembly went wrong.
TEST(ChavesBoleto, ExemplosResolvidosDosQuatroGruposDeBancos)
{
    struct Caso {
        TDadosChave dados;
        const char* digitoNN;
        const char* chave;
        const char* campoLivre;
        const char* digitoGeral;
        const char* codigoBarras;
        const char* linha;
    };
    // Key and free field are the same text for 237 and 104 but not for the others. For 047 the key
    // is the free field with dots. For 341 the key runs agency, account, digit, portfolio, number,
    // while the free field puts portfolio, number and its digit first and ends in "000".
    const Caso casos[] = {
        {{"237", "9", "1234", "12345", "09", "", "00000000123", vencimentoExemplo, valorExemplo}, "9", "1234090000000012300123450",
         "1234090000000012300123450", "1", "23791813500000150001234090000000012300123450",
         "23791.23405 90000.000019 23001.234501 1 81350000015000"},
        {{"047", "9", "0021", "1234567", "", "", "12345678", vencimentoExemplo, valorExemplo}, "1", "02.001234567.123456781.047.45",
         "0200123456712345678104745", "9", "04799813500000150000200123456712345678104745",
         "04790.20018 23456.712340 56781.047453 9 81350000015000"},
        {{"341", "9", "0057", "123457", "109", "", "12345678", vencimentoExemplo, valorExemplo}, "0", "005712345710912345678",
         "1091234567800057123457000", "1", "34191813500000150001091234567800057123457000",
         "34191.09123 34567.800056 71234.570001 1 81350000015000"},
        {{"104", "9", "", "123456", "", "I", "24000000000000123", vencimentoExemplo, valorExemplo}, "0", "1234560000200040000001234",
         "1234560000200040000001234", "2", "10492813500000150001234560000200040000001234",
         "10491.23456 60000.200042 00000.012344 2 81350000015000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados.banco.toStdString());
        const TChavesBoleto k = GeraChaves(c.dados);
        EXPECT_EQ(k.fator, QStringLiteral("8135"));
        EXPECT_EQ(k.digitoNossoNumero, QLatin1String(c.digitoNN));
        EXPECT_EQ(k.chave, QLatin1String(c.chave));
        EXPECT_EQ(k.campoLivre, QLatin1String(c.campoLivre));
        EXPECT_EQ(k.digitoGeral, QLatin1String(c.digitoGeral));
        EXPECT_EQ(k.codigoBarras, QLatin1String(c.codigoBarras));
        // Bank 3, currency 1, check digit 1, factor 4, amount 10 and free field 25 make 44. For
        // 237: 237, 9, 1, 8135, 0000015000, then the 25 digits of the free field.
        EXPECT_EQ(k.codigoBarras.size(), 44);
        // The line cuts the free field into 5, 10 and 10 digits, each part closed by its own check
        // digit. For 237, "2379" and "12340" give 5, so the first part reads 23791.23405. The
        // barcode's check digit, factor and amount follow.
        EXPECT_EQ(k.linhaDigitavel, QLatin1String(c.linha));
    }
}

// The worked examples the banks' manuals and the public slip libraries give: the inputs of the
// account and the title, the number's digit, the free field, the barcode and the typeable line.
TEST(ChavesBoleto, ExemplosResolvidosDosManuaisDoNordesteSantanderSicrediESicoob)
{
    struct Caso {
        const char* origem;
        TDadosChave dados;
        const char* digitoNN;
        const char* campoLivre;
        const char* codigoBarras;
        const char* linha;
    };
    const auto valor = [](const char* v) { return zv::Currency::deTexto(QLatin1String(v)); };
    // Factor zero. Adding 2046 days to it gives a due date whose factor is 2046, the four digits
    // found at index 5 of that row's barcode.
    const QDate base(1997, 10, 7);
    // The free field is the easiest place to check a row by hand. "BNB manual" splits into agency
    // 0016, account 0001193 and digit 2, number 0000053 and digit 1, operation 21, then 000.
    // "Sicoob 3" leaves portfolio and modality empty and must come out with 1 and 01, as if they
    // had been given.
    const Caso casos[] = {
        // Banco do Nordeste: agency, account with its digit, number, operation code (empty: 21).
        {"BNB manual", {"004", "9", "0016", "00011932", "21", "", "0000053", {2009, 10, 21}, valor("1000,00")}, "1",
         "0016000119320000053121000", "00491439700001000000016000119320000053121000",
         "00490.01605 00119.320000 00531.210003 1 43970000100000"},
        {"BNB 2", {"004", "9", "0016", "0001193-2", "21", "", "0002720", {2012, 9, 8}, valor("54,00")}, "0",
         "0016000119320002720021000", "00497545000000054000016000119320002720021000",
         "00490.01605 00119.320000 27200.210006 7 54500000005400"},
        {"BNB 3", {"004", "9", "0259", "00085493", "", "", "0000001", {2017, 1, 17}, valor("1,01")}, "9",
         "0259000854930000001921000", "00492704200000001010259000854930000001921000",
         "00490.25901 00854.930005 00019.210004 2 70420000000101"},
        // Santander: beneficiary code, twelve-digit number, modality (empty: 101); 008 slips carry 033.
        {"Santander manual",
         {"033", "9", "", "", "101", "", "566612457800", base.addDays(2046), valor("273,71"), "0282033"}, "2",
         "9028203356661245780020101", "03398204600000273719028203356661245780020101",
         "03399.02827 03356.661243 57800.201014 8 20460000027371"},
        {"Santander 2", {"033", "9", "", "", "102", "", "000009000026", {2011, 10, 9}, valor("25,00"), "1899775"}, "9",
         "9189977500000900002690102", "03399511500000025009189977500000900002690102",
         "03399.18997 77500.000904 00026.901025 9 51150000002500"},
        {"Santander 3", {"053", "9", "", "", "102", "", "000009000272", {2012, 9, 8}, valor("54,00"), "1899775"}, "5",
         "9189977500000900027250102", "03393545000000054009189977500000900027250102",
         "03399.18997 77500.000904 00272.501024 3 54500000005400"},
        {"Santander 4", {"008", "9", "", "", "121", "", "000000010010", {2020, 2, 17}, valor("93015,78"), "0082819"}, "2",
         "9008281900000001001020121", "03394816800093015789008281900000001001020121",
         "03399.00821 81900.000001 10010.201217 4 81680009301578"},
        // Sicredi: cooperative and posto, beneficiary code, "AABNNNNN".
        {"Sicredi 1", {"748", "9", "071065", "", "", "", "16208879", {2016, 8, 22}, valor("195,57"), "00129"}, "3",
         "1116208879307106500129101", "74891689400000195571116208879307106500129101",
         "74891.11620 08879.307109 65001.291015 1 68940000019557"},
        {"Sicredi 2", {"748", "9", "071065", "", "", "", "16208902", {2016, 7, 25}, valor("700,00"), "00129"}, "1",
         "1116208902107106500129100", "74893686600000700001116208902107106500129100",
         "74891.11620 08902.107104 65001.291007 3 68660000070000"},
        {"Sicredi 6", {"748", "9", "071065", "", "", "", "16209048", {2016, 8, 26}, valor("222,00"), "00129"}, "8",
         "1116209048807106500129103", "74898689800000222001116209048807106500129103",
         "74891.11620 09048.807102 65001.291031 8 68980000022200"},
        {"Sicredi 4", {"748", "9", "306966", "", "", "", "16210010", {2020, 2, 17}, valor("93015,78"), "82819"}, "0",
         "1116210010030696682819108", "74897816800093015781116210010030696682819108",
         "74891.11620 10010.030699 66828.191081 7 81680009301578"},
        // Sicoob: portfolio, cooperative, modality (empty: 01), client code with its digit, number.
        {"Sicoob 1", {"756", "9", "4327", "", "1", "", "0000002", {2016, 2, 18}, valor("50,00"), "0229385", "01"}, "4",
         "1432701022938500000024001", "75692670800000050001432701022938500000024001",
         "75691.43279 01022.938508 00000.240010 2 67080000005000"},
        {"Sicoob 2", {"756", "9", "4134", "", "1", "", "0000110", {2017, 4, 15}, valor("235,00"), "0148180", "05"}, "4",
         "1413405014818000001104001", "75694713000000235001413405014818000001104001",
         "75691.41349 05014.818008 00011.040011 4 71300000023500"},
        {"Sicoob 3", {"756", "9", "3069", "", "", "", "0010010", {2020, 2, 17}, valor("93015,78"), "0828190", ""}, "7",
         "1306901082819000100107001", "75699816800093015781306901082819000100107001",
         "75691.30698 01082.819002 01001.070018 9 81680009301578"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        const TChavesBoleto k = GeraChaves(c.dados);
        EXPECT_EQ(k.digitoNossoNumero, QLatin1String(c.digitoNN));
        EXPECT_EQ(k.campoLivre, QLatin1String(c.campoLivre));
        EXPECT_EQ(k.codigoBarras, QLatin1String(c.codigoBarras));
        EXPECT_EQ(k.linhaDigitavel, QLatin1String(c.linha));
    }
    // Sicredi's own example of the free field's digit: a slip with a value ends "1", "0", digit 8.
    TDadosChave sicredi{"748", "9", "016502", "", "", "", "07200003", vencimentoExemplo, valorExemplo, "00623"};
    // Weights 2 to 9 from the right over the first 24 digits add up to 223. The remainder by 11 is
    // 3, and 11 - 3 gives the closing 8.
    EXPECT_EQ(MontaChave(sicredi, QStringLiteral("1")), QStringLiteral("1107200003101650200623108"));
    // Without a value position 23 is "0" and the digit follows.
    sicredi.valor = zv::Currency();
    const QString semValor = MontaChave(sicredi, QStringLiteral("1"));
    // Index 22 is the mark that says whether the slip has a value, index 23 a fixed zero. The mark
    // counts in the last digit, so that digit has to be worked out again from the 24 before it.
    EXPECT_EQ(semValor.mid(22, 2), QStringLiteral("00"));
    EXPECT_EQ(semValor.right(1), Modulo11(semValor.left(24)));
}

// The number's check digits the manuals work out on their own.
TEST(ChavesBoleto, DigitosDoNossoNumeroDosManuais)
{
    struct Caso {
        const char* banco;
        const char* agencia;
        const char* codigo;
        const char* numero;
        const char* digito;
    };
    // Worked by hand, 004 with 0000010 has 1 x 3 = 3, and 11 - 3 = 8. For 756 the cooperative
    // 0001, client 0000000019 and number 0000021 give 7 + 3 + 9 + 14 + 3 = 36, remainder 3, digit
    // 8. Leaving out the padding of the client code would shift the weights and change the digit.
    const Caso casos[] = {
        // Banco do Nordeste: weights 2 to 8; a remainder of 0 or 1 gives 0 (9061138: remainder 10, digit 1).
        {"004", "", "", "0000010", "8"}, {"004", "", "", "9061138", "1"}, {"004", "", "", "0020572", "9"},
        {"004", "", "", "1961005", "0"}, {"004", "", "", "1297105", "7"}, {"004", "", "", "0000005", "1"},
        {"004", "", "", "0000123", "6"},
        // Santander: weights 2 to 9; a remainder of 10 gives 1.
        {"033", "", "", "566612457800", "2"}, {"033", "", "", "3147578", "7"}, {"033", "", "", "4870184", "0"},
        {"033", "", "", "90002720", "7"}, {"033", "", "", "1961005", "0"},
        // Sicredi: over cooperative, posto, beneficiary code and number.
        {"748", "016502", "00623", "07200003", "1"}, {"748", "071065", "00129", "16208879", "3"},
        {"748", "306966", "82819", "16210010", "0"},
        // Sicoob: cooperative, client code on ten digits, number; weights 3, 1, 9, 7 from the left.
        {"756", "0001", "19", "0000021", "8"}, {"756", "4134", "0148180", "110", "4"}, {"756", "3069", "0828190", "10010", "7"},
    };
    for (const Caso& c : casos) {
        TDadosChave d;
        d.banco = QLatin1String(c.banco);
        d.agencia = QLatin1String(c.agencia);
        d.codigoCedente = QLatin1String(c.codigo);
        // The number may come without its leading zeros: "110" of 756 must give the same 4 as
        // "0000110" does in the full example of that account.
        d.nossoNumero = QLatin1String(c.numero);
        EXPECT_EQ(DigitoNossoNumero(d), QLatin1String(c.digito)) << c.banco << " " << c.numero;
    }
    // Sicoob's sequence 1 to 13 of one account.
    QString sicoob;
    // Each step adds 3 to the weighted sum, so the digit falls by 3 at a time. Cooperative and
    // client code give 221. Number 1 makes 224, remainder 4, digit 7. Number 7 makes 242,
    // remainder 0, which is written as 0 and not as 11.
    for (int n = 1; n <= 13; ++n)
        sicoob += DigitoNossoNumero(QStringLiteral("756"), {}, QStringLiteral("4327"), {}, {}, QString::number(n),
                                    QStringLiteral("0229385"));
    EXPECT_EQ(sicoob, QStringLiteral("7419630853085"));
}

TEST(ChavesBoleto, FatorRecomecaEm1000Depois9999)
{
    struct Caso {
        QDate data;
        const char* fator;
    };
    // The factor has four places in the barcode, so the day after 9999 goes back to 1000 instead
    // of 10000. A cycle from 1000 to 9999 lasts 9000 days, which puts the next restart on 14
    // October 2049. The first row also shows that the factor itself is not padded: it is "1".
    const Caso casos[] = {{{1997, 10, 8}, "1"},      {{2000, 7, 3}, "1000"},  {{2020, 1, 15}, "8135"},
                          {{2025, 2, 21}, "9999"},   {{2025, 2, 22}, "1000"}, {{2025, 2, 23}, "1001"},
                          {{2049, 10, 13}, "9999"},  {{2049, 10, 14}, "1000"}};
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularFatorVencimento(c.data), QLatin1String(c.fator)) << c.data.toString(Qt::ISODate).toStdString();

    // A slip due after the restart still has a 44-digit barcode and a four-digit factor in its line.
    TDadosChave d{"237", "9", "1234", "12345", "09", "", "00000000123", QDate(2025, 2, 22), valorExemplo};
    const TChavesBoleto k = GeraChaves(d);
    EXPECT_EQ(k.codigoBarras.size(), 44);
    EXPECT_EQ(k.codigoBarras.mid(5, 4), QStringLiteral("1000"));
    // The last part of the line is the factor 1000 followed by the amount 0000015000. The leading
    // blank in the text makes sure that nothing stands before the factor in that part.
    EXPECT_TRUE(k.linhaDigitavel.endsWith(QStringLiteral(" 10000000015000")));
    // The check digit is worked out over the other 43 digits, so it is cut out of index 4 before
    // the recalculation.
    EXPECT_EQ(k.codigoBarras.mid(4, 1), DigitoCodigoBarras(k.codigoBarras.left(4) + k.codigoBarras.mid(5)));
}

TEST(ChavesBoleto, ValorQueOCampoNaoComportaERecusado)
{
    // The largest amount that fits: ten digits of cents, all nines. One cent more would need
    // eleven digits and push the free field out of its place.
    EXPECT_EQ(ValorCodigoBarras(zv::Currency::deTexto(QStringLiteral("99999999,99"))), QStringLiteral("9999999999"));
    EXPECT_EQ(ValorCodigoBarras(zv::Currency::deTexto(QStringLiteral("0,5"))), QStringLiteral("0000000050"));
    TDadosChave d{"237", "9", "1234", "12345", "09", "", "00000000123", vencimentoExemplo,
                  zv::Currency::deTexto(QStringLiteral("100000000,00"))};
    try {
        // Must raise the error instead of cutting the amount or making a longer barcode. FAIL is
        // reached only if it returns.
        GeraChaves(d);
        FAIL() << "um valor de 100 milhões não cabe no código de barras";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O valor do boleto deve ser menor que R$ 100.000.000,00."));
    }
    d.valor = zv::Currency::deTexto(QStringLiteral("-1,00"));
    // A negative amount has no form in a field of digits either, so it is refused before a barcode
    // is made.
    EXPECT_THROW(GeraChaves(d), zv::Erro);
}

// An Itaú account stored with a wrong digit: the line and the barcode both carry the digit of
// agency and account, never one each.
TEST(ChavesBoleto, ItauLinhaECodigoLevamOMesmoDigitoDaConta)
{
    // The account is stored with 0 as its last digit, while agency 0057 and account 12345 give 7.
    TDadosChave d{"341", "9", "0057", "123450", "109", "", "12345678", vencimentoExemplo, valorExemplo};
    const TChavesBoleto k = GeraChaves(d);
    // Weights 2 and 1 in turn from the right, adding the digits of each product: 1 + 4 + 6 + 2 + 2
    // + 7 + 1 = 23, and 7 are missing to reach 30.
    EXPECT_EQ(Modulo10(QStringLiteral("005712345")), QStringLiteral("7"));
    EXPECT_EQ(k.campoLivre.mid(21, 1), QStringLiteral("7"));
    // The free field starts at index 19 of the barcode, so its index 21 is index 40 here.
    EXPECT_EQ(k.codigoBarras.mid(40, 1), QStringLiteral("7"));
    // Field 3 of the line is the free field's last ten digits.
    QString linha = k.linhaDigitavel;
    linha.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    // Without dots and blanks the first part of the line has 10 digits and the second 11, both
    // with their check digit, so the third starts at index 21.
    EXPECT_EQ(linha.mid(21, 10), k.campoLivre.mid(15, 10));
    // The same line as for account 123457 in the first test: the wrong stored digit leaves no
    // trace.
    EXPECT_EQ(k.linhaDigitavel, QStringLiteral("34191.09123 34567.800056 71234.570001 1 81350000015000"));
}

TEST(ChavesBoleto, BancoNaoAtendidoECaracterQueNaoEDigito)
{
    TDadosChave d{"745", "9", "1234", "12345", "09", "", "123", vencimentoExemplo, valorExemplo};
    try {
        GeraChaves(d);
        FAIL();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
    }
    // Forming a number for a bank that is not served gives an empty text and no error, unlike
    // GeraChaves. Callers have to test for empty.
    EXPECT_TRUE(FormaNossoNumero(QStringLiteral("745"), {}, 5).isEmpty());
    for (const char* b : {"001", "004", "008", "033", "047", "053", "104", "237", "341", "748", "756"})
        EXPECT_TRUE(BancoAtendido(QLatin1String(b))) << b;
    // A letter or a blank is refused, not skipped or counted as zero: a digit worked out over bad
    // input would look valid.
    EXPECT_THROW(Modulo10(QStringLiteral("12A4")), zv::Erro);
    EXPECT_THROW(Modulo11(QStringLiteral("1 2")), zv::Erro);
}

TEST(ChavesBoleto, NossoNumeroPorBancoETipo)
{
    struct Caso {
        const char* banco;
        const char* tipo;
        qint64 contador;
        const char* formado;
    };
    // The counter is padded to the width of the bank: 8 digits for 047, 7 for 004, 12 for 033. 104
    // depends on the type: "S" puts 8 before 14 digits, "I" 24 and "G" 14 before 15 digits, and no
    // type leaves the bare counter. 001 takes the first seven digits of the agreement, 1234567,
    // then ten of the counter.
    const Caso casos[] = {{"047", "", 123, "00000123"},
                          {"104", "S", 123, "800000000000123"},
                          {"104", "I", 123, "24000000000000123"},
                          {"104", "G", 123, "14000000000000123"},
                          {"104", "", 123, "123"},
                          {"001", "", 123, "12345670000000123"},
                          {"237", "", 123, "00000000123"},
                          {"341", "", 123, "00000123"},
                          {"004", "", 53, "0000053"},
                          {"033", "", 9000026, "000009000026"},
                          {"008", "", 9000026, "000009000026"},
                          {"756", "", 2, "0000002"},
                          // Sicredi: year of issue, generation byte 2 for the first 100 000 numbers, 3 for the next …
                          {"748", "", 3, "07200003"},
                          {"748", "", 100000, "07300000"},
                          {"748", "", 799999, "07999999"}};
    // Only 748 shows the date in these rows: 2007 gives the leading "07". Counter 100000 then
    // gives 2 + 1 = 3 and 00000, and 799999 gives 9 and 99999. At 800000 the single place for that
    // digit is used up.
    const QDate emissao(2007, 5, 10);
    for (const Caso& c : casos) {
        const QString n =
            FormaNossoNumero(QLatin1String(c.banco), QLatin1String(c.tipo), c.contador, QStringLiteral("1234567890"), emissao);
        EXPECT_EQ(n, QLatin1String(c.formado)) << c.banco << c.tipo;
        // The way back: the counter must be recovered from the number just formed, so prefix, year
        // and padding have to be taken off exactly as they were put on.
        EXPECT_EQ(SequenciaDoNossoNumero(QLatin1String(c.banco), QLatin1String(c.tipo), n), c.contador) << c.banco << c.tipo;
    }
    // Past Sicredi's last generation byte, and without the year, the number cannot be formed.
    EXPECT_THROW(FormaNossoNumero(QStringLiteral("748"), {}, 800000, {}, emissao), zv::Erro);
    EXPECT_THROW(FormaNossoNumero(QStringLiteral("748"), {}, 1), zv::Erro);
    // Bradesco's digit can be "P" (remainder 1).
    QString comP;
    // Portfolio 09 adds 9 x 7 = 63 with weights 2 to 7 from the right. Number 2 adds 4, and 67
    // leaves remainder 1, so the search ends at its second step. Code that keeps this digit must
    // hold text, not a number.
    for (int i = 1; i < 200 && comP.isEmpty(); ++i)
        if (DigitoNossoNumero(QStringLiteral("237"), {}, {}, {}, QStringLiteral("09"), FormaNossoNumero(QStringLiteral("237"), {}, i))
            == QLatin1String("P"))
            comP = QString::number(i);
    EXPECT_FALSE(comP.isEmpty());
    // Type "G" of 104: the number starts "14", and its digit and key carry the same "1" and "4".
    const QString g = FormaNossoNumero(QStringLiteral("104"), QStringLiteral("G"), 123);
    EXPECT_EQ(DigitoNossoNumero(QStringLiteral("104"), QStringLiteral("G"), {}, {}, {}, g), QStringLiteral("1"));
    // After the beneficiary code 123456 and its digit 0 come 000, the 1, 000, the 4 and 000000123,
    // then the closing digit 0. The two leading digits of the number are thus spread through the
    // key, not written together.
    EXPECT_EQ(MontaChave(QStringLiteral("104"), QStringLiteral("G"), {}, QStringLiteral("123456"), {}, g, {}),
              QStringLiteral("1234560000100040000001230"));
}

TEST(ChavesBoleto, TextosImpressosDoBancoEDaAgencia)
{
    // 008 prints the code and digit of 033. 104 and 748 both leave remainder 1 by weights 2, 3, 4,
    // yet one prints 0 and the other X, so a single rule for that remainder would break one of
    // them.
    const char* const codigos[][2] = {{"001", "001-9"}, {"047", "047-7"}, {"104", "104-0"}, {"237", "237-2"}, {"341", "341-7"},
                                      {"004", "004-3"}, {"033", "033-7"}, {"008", "033-7"}, {"748", "748-X"}, {"756", "756-0"}};
    for (const auto& c : codigos)
        EXPECT_EQ(CodigoBancoComDigito(QLatin1String(c[0])), QLatin1String(c[1]));
    // Agency padded to five digits and account to seven, each followed by its own digit. The
    // expected text calls Modulo11 itself, so this checks the layout and which digits are counted,
    // not the sum.
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("237"), QStringLiteral("1234"), QStringLiteral("12345")),
              QStringLiteral("01234-") + Modulo11(QStringLiteral("01234")) + QStringLiteral(" / 0012345-")
                  + Modulo11(QStringLiteral("0012345")));
    // Here the last digit of the stored account is its check digit and is set apart by the hyphen,
    // while the agency is padded to four.
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("341"), QStringLiteral("57"), QStringLiteral("123457")),
              QStringLiteral("0057 / 12345-7"));
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("004"), QStringLiteral("16"), QStringLiteral("0001193-2")),
              QStringLiteral("0016/0001193-2"));
    // The six digits of the agency field are split into cooperative 0165 and posto 02, and the
    // beneficiary code 623 is padded to five.
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("748"), QStringLiteral("016502"), {}, QStringLiteral("623")),
              QStringLiteral("0165.02.00623"));
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("756"), QStringLiteral("4327"), {}, QStringLiteral("229385")),
              QStringLiteral("4327 / 0229385"));
    EXPECT_EQ(NossoNumeroImpresso(QStringLiteral("748"), QStringLiteral("07200003"), QStringLiteral("1")),
              QStringLiteral("07/200003-1"));
    EXPECT_EQ(NossoNumeroImpresso(QStringLiteral("004"), QStringLiteral("0000053"), QStringLiteral("1")),
              QStringLiteral("0000053-1"));
    // The digit is taken over the padded digits without the dots: 0012, 870 and 00000345 joined.
    EXPECT_EQ(FormataAgenciaCaixaCarne(QStringLiteral("12"), QStringLiteral("345")),
              QStringLiteral("0012.870.00000345-") + Modulo11(QStringLiteral("001287000000345")));
    // Letters and blanks are dropped and the remaining digits are filled with zeros on the left.
    // With the third argument true the text stays at the left and blanks fill the right.
    EXPECT_EQ(Formatar(QStringLiteral(" a1b2 "), 4), QStringLiteral("0012"));
    EXPECT_EQ(Formatar(QStringLiteral("12"), 4, true, QLatin1Char('*')), QStringLiteral("12  "));
}

TEST(ChavesBoleto, Intercalado2de5)
{
    // Start 0000 and stop 100 enclose the pair. Digit 1 is 10001 and sets the bars, digit 2 is
    // 01001 and sets the spaces. Taken in turn, one element from each, they give 1001000011, where
    // 1 is wide.
    EXPECT_EQ(Define2de5(QStringLiteral("12")), QStringLiteral("0000") + QStringLiteral("1001000011") + QStringLiteral("100"));
    // An odd count gets a leading zero: "1" is coded as "01".
    EXPECT_EQ(Define2de5(QStringLiteral("1")), Define2de5(QStringLiteral("01")));
    // A character that is not a digit gives this text and no exception, so the caller has to
    // compare the result.
    EXPECT_EQ(Define2de5(QStringLiteral("12a")), QStringLiteral("Erro"));
    // Without digits only start and stop are drawn: 4 narrow, then 3 + 1 + 1, 9 pixels in all.
    EXPECT_EQ(GerarImagem(QString()).width(), 9);
    EXPECT_EQ(GerarImagem(QString()).height(), 50);
    // 44 digits: start 4 narrow + 22 pairs of 10 elements (4 wide each) + stop (1 wide, 2 narrow).
    const QImage img = GerarImagem(QStringLiteral("23791813500000150001234090000000012300123450"));
    // A wide element takes 3 pixels and a narrow one 1, so a pair takes 18: 4 + 22 x 18 + 5 = 405.
    EXPECT_EQ(img.width(), 4 + 22 * (6 + 4 * 3) + 3 + 2);
    // The picture begins with a narrow bar and a narrow space, one pixel each, with no blank
    // margin before them. Whoever places it on a page has to leave the quiet zone.
    EXPECT_EQ(img.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 10), QColor(Qt::white));
}

} // namespace
