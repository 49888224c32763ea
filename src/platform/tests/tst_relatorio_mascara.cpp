/*
 * Checks how a value and a mask become printed text in Brazilian form, with a comma for decimals
 * and a point for thousands. Tables of value, mask and expected text run through formata(): one
 * for numbers, one for dates and one for edit masks that spread characters over placeholders. The
 * last test covers formata() without a mask and formatoPlanilha(), which turns a mask into a
 * spreadsheet format.
 */
#include "platform/core/Currency.h"
#include "platform/report/Mascara.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "TextoTeste.h"

using zv::rel::formata;
using zv::teste::u;

namespace {
struct CasoMascara {
    // A QVariant lets one table mix numbers, texts, amounts, dates and a null. The stored type
    // counts: the number 7 with "000" gives "007", while a text of digits with "000.000.000-00" is
    // spread over the places.
    QVariant valor;
    const char* mascara;
    const char* esperado;
};

} // namespace

TEST(MascaraRelatorio, Numeros)
{
    // Semicolons split a mask into sections for positive, negative and zero. With
    // "#,##0.00;(#,##0.00)", -12.5 takes the second section, whose brackets replace the minus
    // sign. Without a negative section the minus goes before the literal, as in "-R$ 12,50". A
    // text that is no number comes back unchanged, and a null gives an empty text.
    const CasoMascara casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-1234.567, "#,##0.00", "-1.234,57"},
        {0.005, "#,##0.00", "0,01"},            // half away from zero
        {2.675, "#,##0.00", "2,68"},            // as printed with 15 digits, not the binary 2.67499…
        {-0.001, "#,##0.00", "0,00"},           // no "-0,00"
        {1234567, "#,##0", "1.234.567"},
        {1234567.89, "#,##0.00", "1.234.567,89"},  // the amounts' pattern: a point for each thousand
        {-1234567.89, "#,##0.00", "-1.234.567,89"},
        {1234567.89, "R$ #,##0.00", "R$ 1.234.567,89"},
        {QVariant::fromValue(zv::Currency::deTexto(QStringLiteral("1234567,89"))), "#,##0.00", "1.234.567,89"},
        {QStringLiteral("1234567.8900"), "#,##0.00", "1.234.567,89"},
        {3.14159, "0.000", "3,142"},
        {7, "000", "007"},
        {12.5, "R$ #,##0.00", "R$ 12,50"},
        {-12.5, "R$ #,##0.00", "-R$ 12,50"},
        {-12.5, "#,##0.00;(#,##0.00)", "(12,50)"},
        {0, "#,##0.00;-#,##0.00;'zero'", "zero"},
        {1.5, "0.##", "1,5"},
        {QVariant::fromValue(zv::Currency::deTexto(QStringLiteral("1234,565"))), "#,##0.00", "1.234,57"},
        {QStringLiteral("123.4500"), "#,##0.00", "123,45"}, // NUMERIC as text (PostgreSQL)
        {QStringLiteral("abc"), "#,##0.00", "abc"},
        {QVariant(), "#,##0.00", ""},
    };
    // Masks repeat across rows, so the message adds the value to tell which row failed.
    for (const CasoMascara& c : casos)
        EXPECT_EQ(formata(c.valor, u(c.mascara)), u(c.esperado)) << c.mascara << " " << c.valor.toString().toStdString();
}

TEST(MascaraRelatorio, Datas)
{
    // Month 3 and minute 5 differ, so "09:05" from "hh:mm" proves that mm was read as minutes; as
    // a month it would give "09:03".
    const QDateTime m(QDate(2026, 3, 6), QTime(9, 5, 7));
    const CasoMascara casos[] = {
        {QDate(2026, 3, 6), "dd/mm/yyyy", "06/03/2026"},
        {QStringLiteral("2026-03-06"), "dd/mm/yyyy", "06/03/2026"},          // SQLite keeps dates as text
        {QStringLiteral("2026-03-06 09:05:07"), "dd/mm/yy hh:nn", "06/03/26 09:05"},
        {m, "dd/mm/yyyy hh:nn:ss", "06/03/2026 09:05:07"},
        {m, "hh:mm", "09:05"},                                               // "mm" after hours: minutes
        {m, "d 'de' mmmm 'de' yyyy", "6 de março de 2026"},
        {m, "ddd, dd/mmm", "sex, 06/mar"},
        {QStringLiteral("não é data"), "dd/mm/yyyy", "não é data"},
    };
    for (const CasoMascara& c : casos)
        EXPECT_EQ(formata(c.valor, u(c.mascara)), u(c.esperado)) << c.mascara;
}

TEST(MascaraRelatorio, MascarasDeEdicao)
{
    // The last section of a three-part mask names the character for unfilled places: ten digits in
    // a fourteen-place mask with "_" leave four, hence "12.345.678/00__-__". Text already
    // punctuated comes out the same, not punctuated twice, and an empty text stays empty instead
    // of printing bare punctuation.
    const CasoMascara casos[] = {
        {QStringLiteral("12345678000190"), "99.999.999/9999-99", "12.345.678/0001-90"},
        {QStringLiteral("12.345.678/0001-90"), "99.999.999/9999-99", "12.345.678/0001-90"},
        {QStringLiteral("12345678000190"), "00.000.000/0000-00;0;\\", "12.345.678/0001-90"},
        {QStringLiteral("12345678000190"), "00.000.000/0000-00;0;_", "12.345.678/0001-90"},
        {QStringLiteral("1234567800"), "00.000.000/0000-00;0;_", "12.345.678/00__-__"},
        {QStringLiteral("01310100"), "99999-999", "01310-100"},
        {QStringLiteral("1133334444"), "(99)9999-9999", "(11)3333-4444"},
        {QStringLiteral("12345678909"), "000.000.000-00", "123.456.789-09"},
        {QString(), "99.999.999/9999-99", ""},
        // An alphanumeric CNPJ fills the digit placeholders whole, letters in their places (it
        // printed 12.345.013/5\\\-\\ in the report header).
        {QStringLiteral("12ABC34501DE35"), "00.000.000/0000-00;0;\\", "12.ABC.345/01DE-35"},
        {QStringLiteral("12.ABC.345/01DE-35"), "99.999.999/9999-99", "12.ABC.345/01DE-35"},
        // A text that does not fill the mask gives only its digits, as before.
        {QStringLiteral("fone 3333-4444"), "9999-9999", "3333-4444"},
    };
    for (const CasoMascara& c : casos)
        EXPECT_EQ(formata(c.valor, u(c.mascara)), u(c.esperado)) << c.mascara;
}

TEST(MascaraRelatorio, SemMascaraEFormatosDePlanilha)
{
    EXPECT_EQ(formata(QVariant::fromValue(zv::Currency::deInteiro(1500))), QStringLiteral("1.500,00"));
    EXPECT_EQ(formata(QDate(2026, 3, 16)), QStringLiteral("16/03/2026"));
    EXPECT_EQ(formata(QDateTime(QDate(2026, 3, 16), QTime(10, 0))), QStringLiteral("16/03/2026 10:00:00"));
    EXPECT_EQ(formata(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(formata(42), QStringLiteral("42"));
    // The separators stay as "," and "." here, unlike in formata(). Quoted literals change to
    // double quotes and nn becomes mm, the spreadsheet code for minutes. An edit mask has no
    // number format to match and gives an empty string.
    EXPECT_EQ(zv::rel::formatoPlanilha(QStringLiteral("#,##0.00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(zv::rel::formatoPlanilha(QStringLiteral("'R$ '#,##0.00")), QStringLiteral("\"R$ \"#,##0.00"));
    EXPECT_EQ(zv::rel::formatoPlanilha(QStringLiteral("dd/mm/yyyy hh:nn")), QStringLiteral("dd/mm/yyyy hh:mm"));
    EXPECT_EQ(zv::rel::formatoPlanilha(QStringLiteral("99.999.999/9999-99")), QString());
}
