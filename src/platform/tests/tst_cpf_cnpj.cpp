// CPF and CNPJ as stored, printed and typed: an alphanumeric CNPJ keeps its letters on every road.
#include "platform/text/CpfCnpj.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zv::documento;

TEST(CpfCnpj, FormatosECaracteres)
{
    const struct {
        const char* texto;
        const char* caracteres;
        const char* formatado; // formataCpfCnpj
    } casos[] = {
        {"12ABC34501DE35", "12ABC34501DE35", "12.ABC.345/01DE-35"},
        {"12.abc.345/01de-35", "12ABC34501DE35", "12.ABC.345/01DE-35"},
        {"12345678000190", "12345678000190", "12.345.678/0001-90"},
        {" 12.345.678/0001-90 ", "12345678000190", "12.345.678/0001-90"},
        {"12345678909", "12345678909", "123.456.789-09"},
        {"123.456.789-09", "12345678909", "123.456.789-09"},
        // A number of another length is shown as it was stored.
        {" 1234567 ", "1234567", "1234567"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(caracteres(t), QString::fromUtf8(c.caracteres));
        EXPECT_EQ(formataCpfCnpj(t), QString::fromUtf8(c.formatado));
    }
    // Each formatter keeps to its own length.
    EXPECT_EQ(formataCnpj(QStringLiteral("12345678909")), QStringLiteral("12345678909"));
    EXPECT_EQ(formataCpf(QStringLiteral("12ABC34501DE35")), QStringLiteral("12ABC34501DE35"));
}

// The CNPJ box takes letters in the first twelve places (in capitals) and digits in the last two.
TEST(CpfCnpj, MascaraDeEntrada)
{
    QLineEdit e;
    e.setInputMask(mascaraEntradaCnpj());
    e.setFocus();
    e.setCursorPosition(0);
    e.insert(QStringLiteral("12abc34501de35"));
    EXPECT_EQ(e.text(), QStringLiteral("12.ABC.345/01DE-35"));
    EXPECT_TRUE(e.hasAcceptableInput());
    EXPECT_EQ(caracteres(e.text()), QStringLiteral("12ABC34501DE35"));

    // A letter is refused among the check digits.
    e.clear();
    e.setCursorPosition(0);
    e.insert(QStringLiteral("12ABC34501DEXY"));
    EXPECT_FALSE(e.hasAcceptableInput());

    QLineEdit cpf;
    cpf.setInputMask(mascaraEntradaCpf());
    cpf.insert(QStringLiteral("123a45678909"));
    EXPECT_EQ(caracteres(cpf.text()), QStringLiteral("12345678909"));
}
