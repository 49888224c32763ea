#include "frame/util/Cifra.h"
#include "platform/text/Win1252.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(CifraTexto, EmbaralhaEDevolveOTexto)
{
    const QString texto = QStringLiteral("Driver=SQLite;Database=/loja/dados.db");
    const QString a = CifraTexto(QStringLiteral("C"), texto);
    EXPECT_EQ(a.size(), 2 + 2 * texto.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(a).hasMatch());
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), a), texto);
    // Random start: two scramblings differ (256 offsets; retry a few times to rule out a tie).
    bool diferente = false;
    for (int i = 0; i < 5 && !diferente; ++i)
        diferente = CifraTexto(QStringLiteral("C"), texto) != a;
    EXPECT_TRUE(diferente);
    EXPECT_EQ(CifraTexto(QStringLiteral("X"), texto), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("c"), texto), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QString()), QString());
}

TEST(CifraTexto, RestauraTextoEmbaralhadoPorOutraImplementacao)
{
    // Hand-computed: offset 0x10, text "AB". 'A'=65: (65+16)%255=81 ^ 'Q'(81) = 0 -> "00";
    // 'B'=66: (66+0)%255=66 ^ 'P'(80) = 18 -> "12".
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), QStringLiteral("100012")), QStringLiteral("AB"));
    // Every character code 1..254 comes back, including the wrap at 255. (0 and 255 share one
    // scrambled value after a running offset of 255: the stored format cannot tell them apart.)
    QString todos;
    for (int c = 1; c < 255; ++c)
        todos += QChar(c);
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), CifraTexto(QStringLiteral("C"), todos)), todos);
    // A text longer than the 94-character key wraps the key.
    const QString longo(300, QLatin1Char('x'));
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), CifraTexto(QStringLiteral("C"), longo)), longo);
}

TEST(CodificaSenha, DeslocaESoGuardaSeisCaracteres)
{
    const QString abc = CodificaSenha(QStringLiteral("abc"), QStringLiteral("C"));
    ASSERT_EQ(abc.size(), 3);
    EXPECT_EQ(abc[0].unicode(), 247); // ÷
    EXPECT_EQ(abc[1].unicode(), 249); // ù
    EXPECT_EQ(abc[2].unicode(), 251); // û
    EXPECT_EQ(CodificaSenha(abc, QStringLiteral("D")), QStringLiteral("abc"));
    const QString nove = CodificaSenha(QStringLiteral("123456789"), QStringLiteral("C"));
    EXPECT_EQ(nove, CodificaSenha(QStringLiteral("123456"), QStringLiteral("C")));
    EXPECT_EQ(nove.size(), 6);
    // Shifted codes above 255 take the Windows-1252 conversion: 'z'+150+5 = 0x115 (ĕ) -> 'e'.
    EXPECT_EQ(CodificaSenha(QStringLiteral("aaaaaz"), QStringLiteral("C")).at(5), QLatin1Char('e'));
}

TEST(Embaralha, DeslocaPelaPosicao)
{
    EXPECT_EQ(EmbaralhaTexto(QStringLiteral("AB")), QStringLiteral("QS"));
    EXPECT_EQ(DesembaralhaTexto(QStringLiteral("QS")), QStringLiteral("AB"));
    const QString t = QStringLiteral("Configuração 123");
    EXPECT_EQ(DesembaralhaTexto(EmbaralhaTexto(t)), t);
}
