/*
 * Checks the Windows-1252 conversion both ways, including characters the code page lacks.
 */
#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

using namespace zv::win1252;

TEST(Win1252, IdaEVolta)
{
    const QString texto = QStringLiteral("Ação € “aspas” – Œ ÿ");
    const QByteArray bytes = codifica(texto);
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(texto.indexOf(QChar(0x20AC)))), 0x80);
    EXPECT_EQ(decodifica(bytes), texto);
    // All 256 bytes must survive the round trip, so even those the code page leaves undefined need
    // a distinct Unicode value.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(deUnicode(paraUnicode(static_cast<unsigned char>(b))), b) << b;
}

TEST(Win1252, MelhorAjusteParaLetrasForaDaPagina)
{
    EXPECT_EQ(deUnicode(0x0101), 'a'); // ā
    EXPECT_EQ(deUnicode(0x0107), 'c'); // ć
    EXPECT_EQ(deUnicode(0x0111), 'd'); // đ
    EXPECT_EQ(deUnicode(0x0152), 0x8C); // Œ is in the code page
    EXPECT_EQ(deUnicode(0x4E2D), '?');
}
