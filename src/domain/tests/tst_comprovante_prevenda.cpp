// The rules class's pre-sale slips (41 and 48 columns), the issuing company's header in the
// printer's tags and the field splitter.
#include "ComprovanteTeste.h"
#include "domain/prevenda/NEGPrevenda.h"

#include <gtest/gtest.h>

using zv::teste::erroDe;

namespace {

// The slip tests print pre-sale 123, which holds products 9 (COLA) and 10 (PARAFUSO SEXTAVADO...).
// A test changes shop settings with configura and the quote's own row with orcamento, then prints
// again. A value set that way stays for the later prints of the same test, so the order of the
// statements matters.
class ComprovantePrevenda : public zv::teste::TesteComprovante {
protected:
    void SetUp() override
    {
        TesteComprovante::SetUp();
        // Fixed here so that the tests can list their expected entries in one order.
        // ItensNaOrdemDeImpressaoDaLoja overrides it with 0.
        configura("ordemImpressaoPreVenda", 1); // by description: COLA before PARAFUSO
    }
    // parcelas begins with a blank because the slip appends it directly to the payment name: "A
    // vista" and " (3x)" give "A vista (3x)".
    QStringList slip41(bool reimpressao = false, bool exibir = true, const QString& parcelas = u(" (3x)"))
    {
        return TNEGPrevenda::getComprovantePrevenda(123, reimpressao, exibir, parcelas);
    }
    QStringList slip48(bool reimpressao = false, bool exibir = true, const QString& parcelas = u(" (3x)"))
    {
        // The printer model is the extra argument that selects the other overload, the one laid
        // out in 48 columns.
        return TNEGPrevenda::getComprovantePrevenda(123, reimpressao, exibir, u("MP-4200"), parcelas);
    }
    // The entries between the column headings' rule and the totals' rule.
    static QStringList itens(const QStringList& s, int colunas)
    {
        // The search starts two entries past the seller's line, so a rule directly beneath that
        // line is skipped and the one found is the rule under the column headings. The final + 1
        // steps onto the first item.
        const qsizetype inicio = s.indexOf(QString(colunas, u'-'), s.indexOf(u("Vendedor: MARIA VENDEDORA")) + 2) + 1;
        // The length is the distance to the next full rule, which leaves the totals out. A rule
        // matches only if the entry is exactly `colunas` dashes, so the width passed must be that
        // of the slip printed.
        return s.mid(inicio, s.indexOf(QString(colunas, u'-'), inicio) - inicio);
    }
    // The entries after the totals' closing rule.
    static QStringList final(const QStringList& s, int colunas)
    {
        // The signature line is drawn with underscores, so the last entry made of dashes is still
        // the rule that closes the totals.
        return s.mid(s.lastIndexOf(QString(colunas, u'-')) + 1);
    }
};

TEST_F(ComprovantePrevenda, SimplesDe41ColunasIgualAoArquivoDeReferencia)
{
    configura("ImprimirComprovanteDetalhado", 0);
    configura("campo_8", u("A"));
    // The whole slip is compared, which also covers the lines that the other tests do not pick out
    // by position.
    comparaLinhas(impresso(slip41(false, true, u(" (3x)"))), dourado("comprovante_prevenda_41.txt"));
}

TEST_F(ComprovantePrevenda, DetalhadoDe48ColunasIgualAoArquivoDeReferencia)
{
    configura("ImprimirComprovanteDetalhado", 1);
    configura("dsOcultaReferencia", u("S"));
    orcamento("cdProfissional", 20);
    // Printed as a reprint and without the payment line, the two options that the 41-column
    // reference leaves the other way round.
    comparaLinhas(impresso(slip48(true, false)), dourado("comprovante_prevenda_48.txt"));
}

// The two models do not total an item alike. For the screw, sold at 11,00 against a list price of
// 12,95, the detailed model prints 2,00 x 11,00 = 22,00, while the simple one prints 25,90, which
// is 2,00 x 12,95. The description is cut to the room left by the layout: 21 characters in the
// simple 41-column line, 26 in the simple 48-column line and 33 in the detailed 41-column line.
TEST_F(ComprovantePrevenda, LinhasDosItensConformeLarguraEModelo)
{
    struct Caso {
        const char* nome;
        bool largo;
        int detalhado;
        // "S" removes the reference and leaves the shelf ("Prat.") in place.
        const char* oculta;
        // Goes to campo_8. In the simple model "A" adds a second line under the item and "B" does
        // not; the detailed cases print theirs with "B".
        const char* ramo;
        QStringList esperado;
    } casos[] = {
        {"41 detalhado com referencia", false, 1, "N", "B",
         {u("9      COLA                 "), u("KG      4,00      4,00 x  1,50 =     6,00"), u("Ref.: CL             Prat.: B2"),
          u("10     PARAFUSO SEXTAVADO INOX 1/4 COM A"), u("UN     12,95     11,00 x  2,00 =    22,00"),
          u("Ref.: PS-14          Prat.: A1")}},
        {"41 simples, ramo A, referencia oculta", false, 0, "S", "A",
         {u("9      COLA                    1,50 6,00   "), u("Prat.: B2"), u("10     PARAFUSO SEXTAVADO IN   2,00 25,90  "),
          u("Prat.: A1")}},
        {"41 simples, outro ramo", false, 0, "N", "B",
         {u("9      COLA                    1,50 6,00   "), u("10     PARAFUSO SEXTAVADO IN   2,00 25,90  ")}},
        {"48 detalhado com referencia", true, 1, "N", "B",
         {u("9      COLA                      "), u("      4,00       4,00 x  1,50 =     6,00"),
          u("Ref.: CL              Prat.: B2"), u("10     PARAFUSO SEXTAVADO INOX 1/4 COM ARRUELAS"),
          u("     12,95      11,00 x  2,00 =    22,00"), u("Ref.: PS-14           Prat.: A1")}},
        {"48 simples, ramo A, com referencia", true, 0, "N", "A",
         {u("9      COLA                         1,50 6,00   "), u("       Ref.:CL             Prat.:B2"),
          u("10     PARAFUSO SEXTAVADO INOX 1/   2,00 25,90  "), u("       Ref.:PS-14          Prat.:A1")}},
        {"48 simples, ramo A, referencia oculta", true, 0, "S", "A",
         {u("9      COLA                         1,50 6,00   "), u("Prat.: B2"),
          u("10     PARAFUSO SEXTAVADO INOX 1/   2,00 25,90  "), u("Prat.: A1")}},
    };
    for (const Caso& c : casos) {
        // The three settings are written for each case, so nothing carries over from the case
        // before.
        configura("ImprimirComprovanteDetalhado", c.detalhado);
        configura("dsOcultaReferencia", u(c.oculta));
        configura("campo_8", u(c.ramo));
        EXPECT_EQ(itens(c.largo ? slip48() : slip41(), c.largo ? 48 : 41), c.esperado) << c.nome;
    }
}

// 12,375 kg on the slip is the quantity stored, not 12,38; whole quantities keep "1,50".
TEST_F(ComprovantePrevenda, QuantidadeDeTresCasasImpressaInteira)
{
    sql(u("UPDATE IteOrcamento SET nrQtd = 12.375 WHERE cdProduto = 9"));
    configura("ImprimirComprovanteDetalhado", 1);
    configura("campo_8", u("B"));
    // Entry 1 is the price line, since the detailed model puts the description in entry 0. The
    // quantity has six places, filled by "12,375" and padded for "  1,50", so the columns after it
    // do not move. 4,00 x 12,375 is exactly 49,50.
    EXPECT_EQ(itens(slip41(), 41).value(1), u("KG      4,00      4,00 x12,375 =    49,50"));
    configura("ImprimirComprovanteDetalhado", 0);
    EXPECT_EQ(itens(slip41(), 41).value(0), u("9      COLA                  12,375 49,50  "));
}

TEST_F(ComprovantePrevenda, ItensNaOrdemDeImpressaoDaLoja)
{
    configura("ImprimirComprovanteDetalhado", 0);
    configura("ordemImpressaoPreVenda", 0); // product code as text: 10 before 9
    const QStringList s = itens(slip41(), 41);
    // One line per item is expected here. The assertion ends the test before at() is called on an
    // entry that does not exist.
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s.at(0).startsWith(u("10 ")));
    EXPECT_TRUE(s.at(1).startsWith(u("9 ")));
}

TEST_F(ComprovantePrevenda, OrcamentoReimpressaoEValidade)
{
    configura("dsPrazoOrcamento", u("10 DIAS"));
    QStringList s = slip41();
    // Centred in 41 columns: 16 blanks, the 9 letters and 16 columns left over.
    EXPECT_EQ(s.value(6), QString(16, u' ') + u("PRE-VENDA"));
    EXPECT_EQ(s.value(12), u("Pre-Venda: 123  15/03/2026  10:00:00"));
    // The validity is set in the shop, yet a pre-sale does not print it; it belongs to quotes.
    EXPECT_FALSE(s.contains(u("Validade: 10 DIAS")));

    // This mark on the stored row turns the same number 123 into a quote, which changes the title,
    // the label before the number and the validity line.
    orcamento("dsImpresso", u("O"));
    s = slip41(true);
    EXPECT_EQ(s.value(6), QString(16, u' ') + u("ORCAMENTO"));
    EXPECT_EQ(s.value(12), u("             **REIMPRESSAO**             "));
    // The reprint notice takes two entries, so this line moves from position 12 to 14.
    EXPECT_EQ(s.value(14), u("Orcamento: 123  15/03/2026  10:00:00"));
    const QStringList fim = final(s, 41);
    EXPECT_EQ(fim.value(2), u("Validade: 10 DIAS"));

    s = slip48(true);
    EXPECT_EQ(s.value(0), u("          S E M  V A L O R  F I S C A L"));
    // The 48-column slip opens with the no-fiscal-value line and the title, so its positions
    // differ from those checked above for 41 columns.
    EXPECT_EQ(s.value(1), QString(20, u' ') + u("ORCAMENTO"));
    EXPECT_EQ(s.value(7), u("              **REIMPRESSAO**"));
    EXPECT_EQ(s.value(9), u("Orcamento: 123  15/03/2026  10:00:00"));
    // A quote without a validity text prints none.
    configura("dsPrazoOrcamento", u("   "));
    // The row is still marked as a quote, so the blank setting alone is what suppresses the line.
    // The slip is joined to look for the word in any entry.
    EXPECT_FALSE(slip41().join(u("\n")).contains(u("Validade")));
}

TEST_F(ComprovantePrevenda, FormasDePagamentoSoQuandoALojaEOChamadorPedem)
{
    // The last pair is a code without a name: the slip then drops the "Forma Pgto: " label as well
    // and keeps just the instalment text.
    const std::pair<const char*, const char*> formas[] = {
        {"0", "A vista"}, {"1", "A prazo"}, {"2", "Cartao a Vista"}, {"3", "Cartao Parcelado"}, {"4", "Cheque Pre"},
        {"5", "Entrada + Prazo"}, {"6", "Entrada + Cartao"}, {"7", "Credito do cliente"}, {"12", "Cheque a Vista"},
        {"13", "Cartao Debito"}, {"14", "Deposito/Transferencia/Pix"}, {"15", "Boleto Bancario"}, {"9", ""}};
    for (const auto& [codigo, nome] : formas) {
        orcamento("dsFormatacao", u(codigo));
        // Code 1 gives "Forma Pgto: A prazo 2x" and code 9 gives " 2x".
        const QString esperado = (*nome ? u("Forma Pgto: ") + u(nome) : QString()) + u(" 2x");
        EXPECT_EQ(final(slip41(false, true, u(" 2x")), 41).value(0), esperado) << codigo;
        EXPECT_EQ(final(slip48(false, true, u(" 2x")), 48).value(0), esperado) << codigo;
    }
    const QStringList assinatura41{u(" "), u(" _______________________________________"), u("                   Visto")};
    // With the caller's flag off the signature block comes directly after the rule, with no blank
    // entry in place of the payment line.
    EXPECT_EQ(final(slip41(false, false), 41).mid(0, 3), assinatura41);
    configura("campo_7", u("N"));
    // Here the caller asks for the payment line and the shop's "N" still wins.
    EXPECT_EQ(final(slip41(false, true), 41).mid(0, 3), assinatura41);
    // Printed, the payment code must be a number.
    configura("campo_7", u("S"));
    orcamento("dsFormatacao", u("X"));
    // campo_7 had to go back to "S" first, because with "N" the payment line is left out.
    EXPECT_FALSE(erroDe([this] { slip41(); }).isEmpty());
}

TEST_F(ComprovantePrevenda, MensagemPromocionalEmLinhasDe43)
{
    configura("dsObsPrevenda", u("   CURTA   "));
    QStringList fim = final(slip41(false, false), 41);
    // mid(3) skips the three signature entries. The message is trimmed, and five blank entries
    // feed the paper after it; the 48-column slip has one.
    EXPECT_EQ(fim.mid(3), (QStringList{u("CURTA"), u(" "), u(" "), u(" "), u(" "), u(" ")}));
    fim = final(slip48(false, false), 48);
    EXPECT_EQ(fim.mid(3), (QStringList{u("CURTA"), u(" ")}));
    configura("dsObsPrevenda", QString(86, u'x'));
    fim = final(slip41(false, false), 41);
    // 86 characters are exactly two lines of 43, so no empty third line may appear before the
    // paper feed. The 43 holds on the 41-column slip too.
    EXPECT_EQ(fim.mid(3, 3), (QStringList{QString(43, u'x'), QString(43, u'x'), u(" ")}));
    configura("dsObsPrevenda", u("  "));
    // A message of blanks adds no entry, which leaves the single feed line.
    EXPECT_EQ(final(slip48(false, false), 48).mid(3), QStringList(u(" ")));
}

TEST_F(ComprovantePrevenda, TextoLimpoDeAcentosESimbolos)
{
    configura("ImprimirComprovanteDetalhado", 0);
    sql(u("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 9"), {{"n", u("Ação <Cola> & Cia")}});
    // Accented letters lose the accent, and "<", ">" and "&" each become one blank. The length is
    // unchanged, so the quantity stays in its column.
    EXPECT_EQ(itens(slip41(), 41).value(0), u("9      Acao  Cola    Cia       1,50 6,00   "));
    // Other characters stay (sorted by description, the item now comes second).
    sql(u("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 9"), {{"n", u("Tubo 1/2\" ø €")}});
    // The description counts 13 characters and is padded to the same 21 as a plain name.
    EXPECT_EQ(itens(slip41(), 41).value(1), u("9      Tubo 1/2\" ø €           1,50 6,00   "));
}

TEST_F(ComprovantePrevenda, SemDescontoUmaLinhaSo)
{
    // vlPreco is the price sold at and vlDesconto the list price, so making them equal leaves no
    // discount. The total is then 1,50 x 4,00 + 2,00 x 12,95 = 31,90.
    sql(u("UPDATE IteOrcamento SET vlPreco = vlDesconto"));
    const QStringList s = slip41();
    EXPECT_TRUE(s.contains(u("Desconto.: R$ 0,00")));
    // The amount line remains with 0,00; the percentage line is the one dropped.
    EXPECT_FALSE(s.join(u("\n")).contains(u("Desconto.:  %")));
    EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 31,90")));
}

// Weighed items whose totals have more than two decimals: the totals are the sum of the lines as
// printed, in either layout (two lines of 0,5 × 9,99 print 5,00 each and total 10,00).
TEST_F(ComprovantePrevenda, TotaisSaoASomaDasLinhasImpressas)
{
    // 0,5 x 9,99 is 4,995. Adding before rounding would give 9,99, a cent less than the two
    // printed lines.
    sql(u("UPDATE IteOrcamento SET nrQtd = 0.5, vlPreco = 9.99, vlDesconto = 9.99"));
    orcamento("nrDesconto", 0.0);
    for (int detalhado : {0, 1}) {
        SCOPED_TRACE(detalhado);
        configura("ImprimirComprovanteDetalhado", detalhado);
        const QStringList s = slip41();
        EXPECT_TRUE(s.filter(u("5,00")).size() >= 2) << s.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(s.contains(u("SubTotal.: 10,00"))) << s.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 10,00")));
    }
}

// Two lines of 0,5 kg at 9,99 print 5,00 each: SubTotal is 10,00 as is the total; sold at 8,99 the
// discount is 1,00 and SubTotal − Desconto is the 9,00 to pay.
TEST_F(ComprovantePrevenda, TotaisSomamAsLinhasImpressas)
{
    sql(u("UPDATE IteOrcamento SET nrQtd = 0.5, vlPreco = 9.99, vlDesconto = 9.99"));
    QStringList s = slip41();
    EXPECT_TRUE(s.contains(u("SubTotal.: 10,00"))) << s.join(u("\n")).toStdString();
    EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 10,00")));
    // 0,5 x 8,99 is 4,495, printed as 4,50, so the two lines make 9,00 where the unrounded sum
    // would be 8,99.
    sql(u("UPDATE IteOrcamento SET vlPreco = 8.99")); // the price sold at; the list price stays 9,99
    s = slip41();
    EXPECT_TRUE(s.contains(u("SubTotal.: 10,00"))) << s.join(u("\n")).toStdString();
    EXPECT_TRUE(s.contains(u("Desconto.: R$ 1,00")));
    EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 9,00")));
}

TEST_F(ComprovantePrevenda, PreVendaInexistente)
{
    // A number with no row raises an error with this text instead of answering an empty slip.
    EXPECT_EQ(erroDe([] { TNEGPrevenda::getComprovantePrevenda(999, false, false, QString()); }),
              u("Pré-venda ou orçamento não encontrado."));
}

TEST_F(ComprovantePrevenda, CabecalhoDoEmitenteNasTagsDaImpressora)
{
    // The name is upper-cased and its "&" kept, unlike the item descriptions, where that sign
    // becomes a blank.
    configura("nmEmpresa", u("Loja & Cia"));
    configura("dsInscricao", u("27.123.456-7"));
    configura("dsNumero", u("12"));
    configura("dsBairro", u("Centro"));
    configura("dsCidade", u("Aracaju"));
    configura("dsUf", u("SE"));
    configura("dsTelefone", u("3333"));
    configura("dsEndereco", u("RUA B"));
    // The municipal registration is not set in this test; its label is printed with nothing after
    // it.
    const QString resto = u("<ce>I.E-27.123.456-7     Insc. Municipal: </ce>\n"
                            "<ce>RUA B, 12, Centro</ce>\n"
                            "<ce>Aracaju-SE Fone: 3333</ce>\n"
                            "</linha_simples>\n");
    const QString inicio = u("</zera><barra_mostrar>0</barra_mostrar><barra_largura>0</barra_largura><barra_altura>0</barra_altura>"
                             "<N><ce>LOJA & CIA</ce></N>\n");
    struct Caso {
        const char* guardado;
        const char* impresso;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"12.345.678/0001-95", "12.345.678/0001-95"}, // stored with its punctuation
        {"12ABC34501DE35", "12.ABC.345/01DE-35"},      // alphanumeric: whole, letters kept
        {"12.abc.345/01de-35", "12.ABC.345/01DE-35"},
        {"12345678909", "123.456.789-09"},             // 11 digits: a CPF
    };
    for (const Caso& c : casos) {
        configura("dsCGC", u(c.guardado));
        // The "CNPJ-" label stays the same for the 11-digit number; only the punctuation follows
        // the length.
        EXPECT_EQ(TNEGPrevenda::retornarCabecalhoEmitente(), inicio + u("<ce>CNPJ-") + u(c.impresso) + u("</ce>\n") + resto)
            << c.guardado;
    }
    // On paper, 48 columns.
    const QStringList papel = zv::impressora::textoSimples(TNEGPrevenda::retornarCabecalhoEmitente(), 48);
    // dsCGC still holds the last case's 11 digits. The tags give way to leading blanks, with an
    // odd remainder rounded down: 19 characters in 48 columns get 14. The closing tag becomes the
    // rule of 48 dashes.
    EXPECT_EQ(papel, (QStringList{QString(19, u' ') + u("LOJA & CIA"), QString(14, u' ') + u("CNPJ-123.456.789-09"),
                                  QString(5, u' ') + u("I.E-27.123.456-7     Insc. Municipal: "),
                                  QString(15, u' ') + u("RUA B, 12, Centro"), QString(13, u' ') + u("Aracaju-SE Fone: 3333"),
                                  QString(48, u'-')}));
}

// Columns count from 1, and one outside the text (0, -1 or 6 of 5) answers an empty string. Fields
// are trimmed, two separators in a row enclose an empty field that still counts, and a text
// without a separator is its own field 1. A delimiter of two characters answers empty even for
// column 1.
TEST(CopyCampo, CamposSeparadosPorUmCaractere)
{
    struct Caso {
        const char* texto;
        const char* delimitador;
        int coluna;
        const char* campo;
    } casos[] = {
        {"12|Centro|Aracaju|SE|3333", "|", 2, "Centro"},
        {"12|Centro|Aracaju|SE|3333", "|", 5, "3333"},
        {"12|Centro|Aracaju|SE|3333", "|", 6, ""},
        {"12|Centro|Aracaju|SE|3333", "|", 0, ""},
        {"12|Centro|Aracaju|SE|3333", "|", -1, ""},
        {"12|Centro|Aracaju|SE|3333", "||", 1, ""},
        {"  a  |  b c  ", "|", 2, "b c"},
        {"a||c", "|", 2, ""},
        {"a||c", "|", 3, "c"},
        {"sem separador", "|", 1, "sem separador"},
        {"sem separador", "|", 2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TNEGPrevenda::copy_campo(QString::fromUtf8(c.texto), QString::fromUtf8(c.delimitador), c.coluna),
                  QString::fromUtf8(c.campo))
            << c.texto << " / " << c.coluna;
}

} // namespace
