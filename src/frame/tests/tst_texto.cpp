#include "frame/util/FuncoesTexto.h"

#include "TextoTeste.h"

#include <gtest/gtest.h>

using zv::teste::u;

namespace {

struct Caso {
    const char* entrada;
    const char* esperado;
};

void confereFuncao(QString (*funcao)(const QString&), std::initializer_list<Caso> casos)
{
    for (const Caso& c : casos)
        EXPECT_EQ(funcao(u(c.entrada)), u(c.esperado)) << "entrada: [" << c.entrada << "]";
}

} // namespace

TEST(FuncoesTexto, PegaCampoSeparaItensDeLista)
{
    const QString item = u("A | B | C");
    EXPECT_EQ(PegaCampo(item, u("|"), 1), u("A"));
    EXPECT_EQ(PegaCampo(item, u("|"), 2), u("B"));
    EXPECT_EQ(PegaCampo(item, u("|"), 3), u("C"));
    EXPECT_EQ(PegaCampo(item, u("|"), 4), QString());
    EXPECT_EQ(PegaCampo(item, u("|"), 0), QString());
    EXPECT_EQ(PegaCampo(item, u("|"), -1), QString());
    EXPECT_EQ(PegaCampo(item, u(" |"), 1), QString());
    // Empty fields in the middle are kept.
    EXPECT_EQ(PegaCampo(u("12||  x  |"), u("|"), 2), QString());
    EXPECT_EQ(PegaCampo(u("12||  x  |"), u("|"), 3), u("x"));
    // Without a separator the whole text is field 1.
    EXPECT_EQ(PegaCampo(u("  tudo | junto "), QString(), 1), u("tudo | junto"));
    EXPECT_EQ(PegaCampo(u("  tudo | junto "), QString(), 2), QString());
    EXPECT_EQ(FuncoesDominio::PegaCampo(u("10 | Maria"), u("|"), 2), u("Maria"));
}

TEST(FuncoesTexto, CnpjEInscricaoDoCabecalhoImpresso)
{
    const struct {
        const char* cnpj;
        const char* inscricao;
        const char* linha;
    } casos[] = {
        {"12345678000195", "", "CNPJ: 12.345.678/0001-95"},
        {"12.345.678/0001-95", "  ", "CNPJ: 12.345.678/0001-95"},
        {"12345678000195", "271234567", "CNPJ: 12.345.678/0001-95 I.E.: 271234567"},
        {"12abc34500019x", "", "CNPJ: 12.ABC.345/0001-9X"}, // alphanumeric CNPJ
        {"1234", "ISENTO", "CNPJ: 1234 I.E.: ISENTO"},          // not a whole CNPJ: as stored
        {"", "", "CNPJ: "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DocumentosEmpresa(QStringLiteral("CNPJ: "), QString::fromUtf8(c.cnpj), QString::fromUtf8(c.inscricao)),
                  QString::fromUtf8(c.linha))
            << c.cnpj;
}

TEST(FuncoesTexto, TextoAteCaracterDeixaDeFora)
{
    // p - 2 characters: the blank before the bar of a list item is left out.
    EXPECT_EQ(TextoAteCaracter(u("L0123 | 10/05/2024 | 3"), u'|'), u("L0123"));
    EXPECT_EQ(TextoAteCaracter(u("AB|C"), u'|'), u("A"));
    EXPECT_EQ(TextoAteCaracter(u("A|C"), u'|'), QString());
    EXPECT_EQ(TextoAteCaracter(u("|ABC"), u'|'), QString());
    EXPECT_EQ(TextoAteCaracter(u("ABC"), u'|'), QString());
}

TEST(FuncoesTexto, TiraEspacoDuploReduzCadaParUmaVez)
{
    confereFuncao(TiraEspacoDuplo, {
        {"a  b", "a b"},
        {"a   b", "a  b"},       // three blanks keep two
        {"a    b", "a  b"},      // four keep two
        {"a     b", "a   b"},    // five keep three
        {"  a  ", "a"},
        {"x y  z", "x y z"},
        {"", ""},
    });
}

TEST(FuncoesTexto, CentralizaParaAsBobinas)
{
    EXPECT_EQ(Centraliza(40, QString(10, u'x')), QString(14, u' ') + QString(10, u'x'));
    EXPECT_EQ(Centraliza(40, QString(11, u'x')), QString(14, u' ') + QString(11, u'x'));
    EXPECT_EQ(Centraliza(40, QString(38, u'x')), QString(38, u'x'));   // k = 0
    EXPECT_EQ(Centraliza(40, QString(50, u'x')), QString(50, u'x'));   // never cut
    EXPECT_EQ(Centraliza(41, u("AB")), QString(18, u' ') + u("AB"));
    EXPECT_EQ(Centraliza(40, QString()), QString(19, u' '));
}

TEST(FuncoesTexto, PalavrasContagensERemocoes)
{
    EXPECT_EQ(PrimeiraPalavra(u("MARIA")), u("MARIA"));
    EXPECT_EQ(PrimeiraPalavra(u("MARIA DA SILVA")), u("MARIA"));
    EXPECT_EQ(PrimeiraPalavra(u(" MARIA")), QString());
    EXPECT_EQ(PrimeiraPalavra(QString()), QString());

    EXPECT_EQ(ContaCaracter(u("|"), u("a | b | c")), 2);
    EXPECT_EQ(ContaCaracter(u("||"), u("a || b")), 0);
    EXPECT_EQ(ContaCaracter(QString(), u("abc")), 0);

    EXPECT_EQ(RemoveTexto(u("aabb"), u("ab")), QString());
    EXPECT_EQ(RemoveTexto(u("R$ 1.234,00"), u(".")), u("R$ 1234,00"));
    EXPECT_EQ(RemoveTexto(u("abc"), QString()), u("abc"));
}

TEST(FuncoesTexto, FiltrosEPreenchimentos)
{
    EXPECT_EQ(SoDigitos(u("123.456.789-09")), u("12345678909"));
    EXPECT_EQ(SoDigitos(u("(11) 9٣8")), u("1198"));   // other scripts' digits are not digits here
    EXPECT_EQ(SoDigitosTexto(u("12.345/0001-99 ç")), u("12345000199"));
    EXPECT_EQ(FuncoesDominio::SoDigitos(u("a1b2")), u("12"));
    EXPECT_EQ(SoNumerosVirgula(u("R$ -1.234,56")), u("1.234,56"));

    EXPECT_EQ(CompletaDireita(u("ab"), 5), u("ab   "));
    EXPECT_EQ(CompletaDireita(u("abcdef"), 3), u("abcdef"));
    EXPECT_EQ(CompletaZerosEsquerda(u("42"), 6), u("000042"));
    EXPECT_EQ(CompletaZerosEsquerda(u("1234567"), 6), u("1234567"));
}

TEST(FuncoesTexto, JustificaTextoAlargaAPrimeiraLinha)
{
    // Short texts only lose their trailing blanks (tabs count as blanks).
    EXPECT_EQ(JustificaTexto(u("curto\t  "), 60), u("curto"));
    // "um dois tres quatro" in 10: the line is "um dois", widened from the right.
    EXPECT_EQ(JustificaTexto(u("um dois tres quatro"), 10), u("um    dois"));
    // Several gaps: each pass doubles blanks from the right until the width is reached.
    //   "a b c" -> "a b  c" -> "a  b  c" -> "a  b   c" -> "a  b    c"
    EXPECT_EQ(JustificaTexto(u("a b c dddddd"), 9), u("a  b    c"));
    const QString linha = JustificaTexto(u("Produto entregue com avaria na embalagem externa, cliente ciente e de acordo"), 60);
    EXPECT_EQ(linha.size(), 60);
    EXPECT_TRUE(linha.startsWith(u("Produto"))) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(u("cliente"))) << linha.toStdString();
    // A word longer than the line is cut at the width.
    EXPECT_EQ(JustificaTexto(u("abcdefghijkl mn"), 5), u("abcde"));
}

TEST(FuncoesTexto, NomeProprio)
{
    confereFuncao(NomeProprio, {
        {"joao da silva", "Joao da Silva"},
        {"JOAO DA SILVA", "Joao Da Silva"},
        {"SANTA BARBARA D'OESTE", "Santa Barbara d'Oeste"},
        {"maria d'avila", "Maria d'Avila"},
        {"'abc", "'Abc"},
        {"JOSÉ ÂNGELO", "José Ângelo"},
        {"são paulo", "São Paulo"},
        {"", ""},
    });
    EXPECT_EQ(MaiusculaLatin1(QChar(0xE7)), QChar(0xC7));
    EXPECT_EQ(MinusculaLatin1(QChar(0x152)), QChar(0x152)); // outside Latin-1: unchanged
}

TEST(FuncoesTexto, AcentosESimbolos)
{
    confereFuncao(RetiraAcento, {
        {"Ação & Cia", "Acao   Cia"},
        {"ÀÁÂÃÄ ÇÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ", "AAAAA CEEEE IIII N OOOOO UUUU"},
        {"àáâãä çèéêë ìíîï ñ òóôõö ùúûü", "aaaaa ceeee iiii n ooooo uuuu"},
        {"Ýý ÿ a<b>c", "Ýý ÿ a b c"},
        {"Tubo 1/2\" PVC", "Tubo 1/2&quot; PVC"},
    });
    EXPECT_EQ(FuncoesDominio::RetiraAcento(u("Tubo 1/2\" Ação")), u("Tubo 1/2\" Acao"));
    confereFuncao(RetiraAcentoSimbolos, {
        {"a!b&c(d)e,f-g.h/i<j=k>l?m[n\\o]p{q}r", "a b c d e f g h i j k l m n o p q r"},
        {"Mãe \"x\" @#", "Mãe &quot;x&quot; @#"},
    });
    confereFuncao(TrocaCaracteresEspeciais, {{"m² m³ ¹ Çç", "m2 m3 1 CC"}});
}

TEST(FuncoesTexto, EscapaXMLUmaVezSo)
{
    EXPECT_EQ(EscapaXML(u("a<b & \"c\"")), u("a&lt;b &amp; &quot;c&quot;"));
    EXPECT_EQ(EscapaXML(u("&lt;")), u("&amp;lt;"));
    EXPECT_EQ(EscapaXML(u("x > y")), u("x &gt; y"));
    // The domain classes' copy leaves the double quote alone.
    EXPECT_EQ(FuncoesDominio::EscapaXML(u("a<b & \"c\"")), u("a&lt;b &amp; \"c\""));
}

TEST(FuncoesTexto, UltimosDezCaracteresGuardaAParteDaParcela)
{
    confereFuncao(UltimosDezCaracteres, {
                                      {"", ""},
                                      {"1234567890", "1234567890"},
                                      {"12345678901", "2345678901"},
                                      // Instalment 1 of 3 of a nine-digit launch: the first three digits go.
                                      {"123456789-1/3", "456789-1/3"},
                                      {"1234567-2/3", "234567-2/3"},
                                  });
}
