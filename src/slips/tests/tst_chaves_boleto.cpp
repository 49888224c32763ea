// Slip keys: the worked examples of the four bank families, the due-date factor and its restart
// after 9999, the value field's limit, Itaú's account digit, the printed bank and agency texts and
// the Interleaved 2 of 5 pattern and picture.
#include "platform/core/Erro.h"
#include "slips/chaves/ChavesBoleto.h"

#include <gtest/gtest.h>

using namespace zv::boletos;

namespace {

const QDate vencimentoExemplo(2020, 1, 15);
const zv::Currency valorExemplo = zv::Currency::deTexto(QStringLiteral("150,00"));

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
        EXPECT_EQ(k.codigoBarras.size(), 44);
        EXPECT_EQ(k.linhaDigitavel, QLatin1String(c.linha));
    }
}

TEST(ChavesBoleto, FatorRecomecaEm1000Depois9999)
{
    struct Caso {
        QDate data;
        const char* fator;
    };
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
    EXPECT_TRUE(k.linhaDigitavel.endsWith(QStringLiteral(" 10000000015000")));
    EXPECT_EQ(k.codigoBarras.mid(4, 1), DigitoCodigoBarras(k.codigoBarras.left(4) + k.codigoBarras.mid(5)));
}

TEST(ChavesBoleto, ValorQueOCampoNaoComportaERecusado)
{
    EXPECT_EQ(ValorCodigoBarras(zv::Currency::deTexto(QStringLiteral("99999999,99"))), QStringLiteral("9999999999"));
    EXPECT_EQ(ValorCodigoBarras(zv::Currency::deTexto(QStringLiteral("0,5"))), QStringLiteral("0000000050"));
    TDadosChave d{"237", "9", "1234", "12345", "09", "", "00000000123", vencimentoExemplo,
                  zv::Currency::deTexto(QStringLiteral("100000000,00"))};
    try {
        GeraChaves(d);
        FAIL() << "um valor de 100 milhões não cabe no código de barras";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O valor do boleto deve ser menor que R$ 100.000.000,00."));
    }
    d.valor = zv::Currency::deTexto(QStringLiteral("-1,00"));
    EXPECT_THROW(GeraChaves(d), zv::Erro);
}

// An Itaú account stored with a wrong digit: the line and the barcode both carry the digit of
// agency and account, never one each.
TEST(ChavesBoleto, ItauLinhaECodigoLevamOMesmoDigitoDaConta)
{
    TDadosChave d{"341", "9", "0057", "123450", "109", "", "12345678", vencimentoExemplo, valorExemplo};
    const TChavesBoleto k = GeraChaves(d);
    EXPECT_EQ(Modulo10(QStringLiteral("005712345")), QStringLiteral("7"));
    EXPECT_EQ(k.campoLivre.mid(21, 1), QStringLiteral("7"));
    EXPECT_EQ(k.codigoBarras.mid(40, 1), QStringLiteral("7"));
    // Field 3 of the line is the free field's last ten digits.
    QString linha = k.linhaDigitavel;
    linha.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    EXPECT_EQ(linha.mid(21, 10), k.campoLivre.mid(15, 10));
    EXPECT_EQ(k.linhaDigitavel, QStringLiteral("34191.09123 34567.800056 71234.570001 1 81350000015000"));
}

TEST(ChavesBoleto, BancoNaoAtendidoECaracterQueNaoEDigito)
{
    TDadosChave d{"033", "9", "1234", "12345", "09", "", "123", vencimentoExemplo, valorExemplo};
    try {
        GeraChaves(d);
        FAIL();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
    }
    EXPECT_TRUE(FormaNossoNumero(QStringLiteral("033"), {}, 5).isEmpty());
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
    const Caso casos[] = {{"047", "", 123, "00000123"},
                          {"104", "S", 123, "800000000000123"},
                          {"104", "I", 123, "24000000000000123"},
                          {"104", "G", 123, "14000000000000123"},
                          {"104", "", 123, "123"},
                          {"001", "", 123, "12345670000000123"},
                          {"237", "", 123, "00000000123"},
                          {"341", "", 123, "00000123"}};
    for (const Caso& c : casos) {
        const QString n = FormaNossoNumero(QLatin1String(c.banco), QLatin1String(c.tipo), c.contador, QStringLiteral("1234567890"));
        EXPECT_EQ(n, QLatin1String(c.formado)) << c.banco << c.tipo;
        EXPECT_EQ(SequenciaDoNossoNumero(QLatin1String(c.banco), QLatin1String(c.tipo), n), c.contador) << c.banco << c.tipo;
    }
    // Bradesco's digit can be "P" (remainder 1).
    QString comP;
    for (int i = 1; i < 200 && comP.isEmpty(); ++i)
        if (DigitoNossoNumero(QStringLiteral("237"), {}, {}, {}, QStringLiteral("09"), FormaNossoNumero(QStringLiteral("237"), {}, i))
            == QLatin1String("P"))
            comP = QString::number(i);
    EXPECT_FALSE(comP.isEmpty());
    // Type "G" of 104: the number starts "14", its digit and key use "2" and "4" as type "I".
    const QString g = FormaNossoNumero(QStringLiteral("104"), QStringLiteral("G"), 123);
    EXPECT_EQ(DigitoNossoNumero(QStringLiteral("104"), QStringLiteral("G"), {}, {}, {}, g),
              Modulo11(QStringLiteral("24") + g.right(15)));
    EXPECT_EQ(MontaChave(QStringLiteral("104"), QStringLiteral("G"), {}, QStringLiteral("123456"), {}, g, {}),
              QStringLiteral("1234560000200040000001234"));
}

TEST(ChavesBoleto, TextosImpressosDoBancoEDaAgencia)
{
    const char* const codigos[][2] = {{"001", "001-9"}, {"047", "047-7"}, {"104", "104-0"}, {"237", "237-2"}, {"341", "341-7"}};
    for (const auto& c : codigos)
        EXPECT_EQ(CodigoBancoComDigito(QLatin1String(c[0])), QLatin1String(c[1]));
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("237"), QStringLiteral("1234"), QStringLiteral("12345")),
              QStringLiteral("01234-") + Modulo11(QStringLiteral("01234")) + QStringLiteral(" / 0012345-")
                  + Modulo11(QStringLiteral("0012345")));
    EXPECT_EQ(FormataAgenciaCedente(QStringLiteral("341"), QStringLiteral("57"), QStringLiteral("123457")),
              QStringLiteral("0057 / 12345-7"));
    EXPECT_EQ(FormataAgenciaCaixaCarne(QStringLiteral("12"), QStringLiteral("345")),
              QStringLiteral("0012.870.00000345-") + Modulo11(QStringLiteral("001287000000345")));
    EXPECT_EQ(Formatar(QStringLiteral(" a1b2 "), 4), QStringLiteral("0012"));
    EXPECT_EQ(Formatar(QStringLiteral("12"), 4, true, QLatin1Char('*')), QStringLiteral("12  "));
}

TEST(ChavesBoleto, Intercalado2de5)
{
    EXPECT_EQ(Define2de5(QStringLiteral("12")), QStringLiteral("0000") + QStringLiteral("1001000011") + QStringLiteral("100"));
    // An odd count gets a leading zero: "1" is coded as "01".
    EXPECT_EQ(Define2de5(QStringLiteral("1")), Define2de5(QStringLiteral("01")));
    EXPECT_EQ(Define2de5(QStringLiteral("12a")), QStringLiteral("Erro"));
    EXPECT_EQ(GerarImagem(QString()).width(), 9);
    EXPECT_EQ(GerarImagem(QString()).height(), 50);
    // 44 digits: start 4 narrow + 22 pairs of 10 elements (4 wide each) + stop (1 wide, 2 narrow).
    const QImage img = GerarImagem(QStringLiteral("23791813500000150001234090000000012300123450"));
    EXPECT_EQ(img.width(), 4 + 22 * (6 + 4 * 3) + 3 + 2);
    EXPECT_EQ(img.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 10), QColor(Qt::white));
}

} // namespace
