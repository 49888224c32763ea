// The store-settings facade's 40-column pre-sale slip: its load, the amount to pay and the text.
#include "ComprovanteTeste.h"
#include "domain/prevenda/LojaPrevenda.h"

#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::erroDe;

namespace {

// Stores a pre-sale, changes settings and columns around it, and checks what the facade loads,
// totals and prints. Most tests go through slip(), which builds the text for pre-sale 123 from the
// database, so a setting or column must be changed before the call and stays changed for the rest
// of the test. The lines are then checked by position, by section or against a reference text.
// Loading is also tested on its own, and the net total is tested on pre-sales built in memory.
class ComprovanteLoja : public zv::teste::TesteComprovante {
protected:
    QStringList slip(bool reimpressao = false, bool exibirFormaPagamento = true)
    {
        return TNEGLojaPrevenda::getComprovantePrevenda(123, reimpressao, exibirFormaPagamento);
    }
    // The entries between the column headings' rule and the totals' rule.
    static QStringList itens(const QStringList& s)
    {
        // Finds the seller's line and starts looking two lines below it, so that a rule directly
        // under the seller is not mistaken for the one under the headings. The entries run from
        // there to the next rule. The match is on whole lines, so a rule of 42 dashes does not end
        // the section.
        const qsizetype inicio = s.indexOf(QString(41, u'-'), s.indexOf(u("Vendedor: MARIA VENDEDORA")) + 2) + 1;
        return s.mid(inicio, s.indexOf(QString(41, u'-'), inicio) - inicio);
    }
};

TEST_F(ComprovanteLoja, PreVendaDetalhadaReimpressaIgualAoArquivoDeReferencia)
{
    // The reference is compared with the detailed layout marked as a reprint, so a deliberate
    // change to that layout needs the reference text changed too.
    configura("ImprimirComprovanteDetalhado", 1);
    comparaLinhas(impresso(slip(true, true)), dourado("comprovante_loja_40.txt"));
}

TEST_F(ComprovanteLoja, LinhasDosItensConformeOModelo)
{
    // The simple layout cuts the description at 21 characters and prints quantity times gross
    // price, 2 × 12,95 = 25,90. The detailed one cuts it at 33, which with the 7 of the code fills
    // 40 columns, and multiplies the selling price: 2 × 11,00 = 22,00. A quote keeps the "Ref.:"
    // label but leaves it blank, whereas the hidden reference removes the label too.
    struct Caso {
        const char* nome;
        int detalhado;
        const char* oculta;
        const char* ramo;
        const char* impresso;
        QStringList esperado;
    } casos[] = {
        {"simples, ramo qualquer", 0, "N", "B", "N",
         {u("10     PARAFUSO SEXTAVADO IN   2,00 25,90  "), u("9      COLA                    1,50 6,00   ")}},
        {"simples, ramo A", 0, "N", "A", "N",
         {u("10     PARAFUSO SEXTAVADO IN   2,00 25,90  "), u("Ref.: INT-10           Prat.: A1\r\n"),
          u("9      COLA                    1,50 6,00   "), u("Ref.: INT-9            Prat.: B2\r\n")}},
        {"simples de orcamento, ramo A: sem referencia", 0, "N", "A", "O",
         {u("10     PARAFUSO SEXTAVADO IN   2,00 25,90  "), u("Ref.:                  Prat.: A1\r\n"),
          u("9      COLA                    1,50 6,00   "), u("Ref.:                  Prat.: B2\r\n")}},
        {"detalhado com referencia oculta", 1, "S", "A", "N",
         {u("10     PARAFUSO SEXTAVADO INOX 1/4 COM A"), u("UN    12,95      11,00 x  2,00 =    22,00"),
          u("Prat.: A1\r\n"), u("9      COLA                 "), u("KG     4,00       4,00 x  1,50 =     6,00"),
          u("Prat.: B2\r\n")}},
        {"detalhado de orcamento", 1, "N", "A", "O",
         {u("10     PARAFUSO SEXTAVADO INOX 1/4 COM A"), u("UN    12,95      11,00 x  2,00 =    22,00"),
          u("Ref.:               Prat.:A1\r\n"), u("9      COLA                 "),
          u("KG     4,00       4,00 x  1,50 =     6,00"), u("Ref.:               Prat.:B2\r\n")}},
    };
    for (const Caso& c : casos) {
        // All four values are written in every round because they stay in the database; otherwise
        // a case would inherit settings from the one before.
        configura("ImprimirComprovanteDetalhado", c.detalhado);
        configura("dsOcultaReferencia", u(c.oculta));
        configura("campo_8", u(c.ramo));
        orcamento("dsImpresso", u(c.impresso));
        EXPECT_EQ(itens(slip()), c.esperado) << c.nome;
    }
}

TEST_F(ComprovanteLoja, QuantidadeDeTresCasasImpressaInteira)
{
    // 12,375 kg sold: the slip shows the quantity stored, not 12,38.
    sql(u("UPDATE IteOrcamento SET nrQtd = 12.375 WHERE cdProduto = 9"));
    // The quantity is right-aligned, so 12,375 takes two of the blanks that 1,50 leaves before it,
    // and in the detailed layout it touches the "x". The line's total is 12,375 × 4,00 = 49,50.
    configura("ImprimirComprovanteDetalhado", 0);
    EXPECT_TRUE(itens(slip()).contains(u("9      COLA") + QString(18, u' ') + u("12,375 49,50  ")));
    configura("ImprimirComprovanteDetalhado", 1);
    EXPECT_TRUE(itens(slip()).contains(u("KG     4,00       4,00 x12,375 =    49,50")));
}

TEST_F(ComprovanteLoja, OrcamentoEPreVendaTemTituloENumeroProprios)
{
    configura("ImprimirComprovanteDetalhado", 0);
    QStringList s = slip();
    // value() gives an empty string past the end of the list, so a slip that is too short fails
    // the comparison instead of stopping the test run.
    EXPECT_EQ(s.value(6), QString(16, u' ') + u("PRE-VENDA"));
    EXPECT_EQ(s.value(12), u("Pre-Venda 123  15/03/2026  10:00:00"));
    EXPECT_EQ(s.value(15), u("Codigo Descricao             Qtd V.Total"));
    EXPECT_FALSE(s.contains(u("             **REIMPRESSAO**             ")));

    orcamento("dsImpresso", u("O"));
    // The reprint mark and a rule are inserted above the number, which moves from position 12 to
    // 14.
    s = slip(true);
    EXPECT_EQ(s.value(6), QString(16, u' ') + u("ORCAMENTO"));
    EXPECT_EQ(s.value(12), u("             **REIMPRESSAO**             "));
    EXPECT_EQ(s.value(13), QString(41, u'-'));
    EXPECT_EQ(s.value(14), u("Orcamento 123  15/03/2026  10:00:00"));
}

TEST_F(ComprovanteLoja, FormaDePagamentoObservacaoEMensagem)
{
    // The rule under the totals has 42 dashes, one more than the others, so it can be found
    // without counting lines. If it were missing, indexOf would give -1 and the whole slip would
    // be returned, which fails the comparisons.
    const auto depoisDoTotal = [this](bool exibir) {
        const QStringList s = slip(false, exibir);
        return s.mid(s.indexOf(QString(42, u'-')) + 1);
    };
    const QStringList assinatura{u(" "), u(" _______________________________________"), u("                   Visto")};
    const QString mensagem = u("PROMOCAO DE VERAO: LEVE 3 PAGUE 2 EM TODA A LINHA DE TINTAS E VERNIZES ATE O FIM DO MES. APROVEITE!!");
    const QStringList alimentacao(7, u(" "));

    // Code 3 supplies the name and the card text supplies "3X". The note is stored as "ENTREGAR À
    // TARDE" and printed without its accent.
    const QStringList pagamento{u("Forma Pgto: Cartao Parcelado 3X"), u("ENTREGAR A TARDE")};
    // The note depends on the same switch as the payment form: when that is off, the slip goes
    // straight from the totals to the signature.
    EXPECT_EQ(depoisDoTotal(true), pagamento + assinatura + QStringList(mensagem) + alimentacao);
    // Asked for, but the store does not choose the payment form on pre-sales; and the reverse.
    EXPECT_EQ(depoisDoTotal(false), assinatura + QStringList(mensagem) + alimentacao);
    // The setting is compared with regard to case: a lower-case "s" counts as not enabled and
    // suppresses the payment form and the note.
    configura("campo_7", u("s"));
    EXPECT_EQ(depoisDoTotal(true), assinatura + QStringList(mensagem) + alimentacao);

    // A code without a name prints the card text alone; a blank note and a blank message print nothing.
    configura("campo_7", u("S"));
    orcamento("dsFormatacao", u("9"));
    sql(u("UPDATE MemoOrcamento SET dsMemo = '   '"));
    configura("dsObsPrevenda", u("    "));
    EXPECT_EQ(depoisDoTotal(true), QStringList(u(" 3X")) + assinatura + alimentacao);

    // Every code with a name.
    const std::pair<const char*, const char*> formas[] = {
        {"0", "A vista"}, {"1", "A prazo"}, {"2", "Cartao a Vista"}, {"3", "Cartao Parcelado"}, {"4", "Cheque Pre"},
        {"5", "Entrada + Prazo"}, {"6", "Entrada + Cartao"}, {"7", "Credito do Cliente"}, {"12", "Cheque a Vista"},
        {"13", "Cartao Debito"}, {"14", "Deposito em Banco"}};
    for (const auto& [codigo, nome] : formas) {
        // Just the code changes here, and the card text stays as stored, so "3X" follows even the
        // names that have nothing to do with a card, as in "A vista 3X".
        orcamento("dsFormatacao", u(codigo));
        EXPECT_EQ(depoisDoTotal(true).value(0), u("Forma Pgto: ") + u(nome) + u(" 3X")) << codigo;
    }
}

TEST_F(ComprovanteLoja, CodigoDePagamentoQueNaoEInteiroImpedeOComprovante)
{
    // The slip is requested without the payment form and still fails, so the code is read as an
    // integer even when it is not going to be printed. Empty text, a letter and NULL are all
    // refused.
    for (const QVariant& codigo : {QVariant(u("")), QVariant(u("A")), QVariant()}) {
        orcamento("dsFormatacao", codigo);
        EXPECT_FALSE(erroDe([this] { slip(false, false); }).isEmpty()) << codigo.toString().toStdString();
    }
}

TEST_F(ComprovanteLoja, TotaisComESemDesconto)
{
    QStringList s = slip();
    // The subtotal uses gross prices, 25,90 + 6,00 = 31,90. At selling prices the items come to
    // 22,00 + 6,00 = 28,00, and the difference of 3,90 is the discount shown. The pre-sale's own
    // 10 % is then taken from 28,00, leaving 25,20 to pay.
    EXPECT_TRUE(s.contains(u("SubTotal.: 31,90")));
    EXPECT_TRUE(s.contains(u("Desconto.: R$ 3,90")));
    EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 25,20")));

    // Every item at its gross price, no stored discount; thousands get their point.
    sql(u("UPDATE IteOrcamento SET vlPreco = vlDesconto"));
    // The column vlDesconto holds the gross price, not a discount, so equal columns mean no
    // discount on the item. The total is 2 × 1.234,50 + 6,00 = 2.475,00.
    sql(u("UPDATE IteOrcamento SET vlPreco = 1234.5, vlDesconto = 1234.5 WHERE cdIteLcto = 1"));
    orcamento("nrDesconto", 0.0);
    s = slip();
    EXPECT_TRUE(s.contains(u("SubTotal.: 2.475,00")));
    EXPECT_TRUE(s.contains(u("Desconto.: R$ 0,00")));
    EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 2.475,00")));
}

// Weighed items whose totals have more than two decimals: the totals are the sum of the lines as
// printed, in either layout (two lines of 0,5 × 9,99 print 5,00 each and total 10,00).
TEST_F(ComprovanteLoja, TotaisSaoASomaDasLinhasImpressas)
{
    // Half of 9,99 is 4,995. Adding the unrounded values would give 9,99, one cent less than the
    // two printed lines of 5,00.
    sql(u("UPDATE IteOrcamento SET nrQtd = 0.5, vlPreco = 9.99, vlDesconto = 9.99"));
    orcamento("nrDesconto", 0.0);
    for (int detalhado : {0, 1}) {
        SCOPED_TRACE(detalhado);
        configura("ImprimirComprovanteDetalhado", detalhado);
        const QStringList s = slip();
        EXPECT_TRUE(s.filter(u("5,00")).size() >= 2) << s.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(s.contains(u("SubTotal.: 10,00"))) << s.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(s.contains(u("TOTAL A PAGAR: 10,00")));
    }
}

TEST_F(ComprovanteLoja, CarregaSoItensVivosPorPrateleiraENome)
{
    // Situation T keeps this item out of the load, so product 10 appears once in the expected list
    // although it now has two rows.
    insere("IteOrcamento", {{"nrOrcamento", 123}, {"cdIteLcto", 4}, {"cdProduto", 10}, {"nrQtd", 1.0}, {"vlPreco", 1.0},
                            {"vlDesconto", 1.0}, {"dsSituacao", u("T")}});
    produto(11, u("ABRACADEIRA"), u("AB"), u("INT-11"), u("UN"), QString());
    // Shelf "b2" and the lower-case name are chosen to test the order: ignoring case, this item
    // shares shelf B2 with COLA and comes before it by name. A comparison by character code would
    // put it last.
    produto(12, u("arruela"), u("AR"), u("INT-12"), u("UN"), u("b2"));
    insere("IteOrcamento", {{"nrOrcamento", 123}, {"cdIteLcto", 5}, {"cdProduto", 12}, {"nrQtd", 1.0}, {"vlPreco", 1.0},
                            {"vlDesconto", 1.0}, {"dsSituacao", u("")}});
    insere("IteOrcamento", {{"nrOrcamento", 123}, {"cdIteLcto", 6}, {"cdProduto", 11}, {"nrQtd", 1.0}, {"vlPreco", 1.0},
                            {"vlDesconto", 1.0}, {"dsSituacao", u("")}});
    orcamento("cdLista", u("15"));
    const std::optional<TPrevenda> p = TNEGLojaPrevenda::getPrevenda(123);
    // Stops the test here if nothing was loaded, since the lines below dereference the result.
    ASSERT_TRUE(p);
    QList<int> codigos;
    for (const TItemPrevenda& i : p->itens)
        codigos << i.cdProduto();
    // Empty shelf first; shelf and name without regard to case.
    EXPECT_EQ(codigos, (QList<int>{11, 10, 12, 9}));
    EXPECT_EQ(p->numeroPrevenda(), 123);
    EXPECT_EQ(p->dataEmissao().date(), QDate(2026, 3, 15));
    EXPECT_DOUBLE_EQ(p->descontoPercentual(), 10.0);
    EXPECT_TRUE(p->prevendaAberta());
    EXPECT_FALSE(p->isOrcamento());
    EXPECT_EQ(p->codigoFormaPagamento(), u("3"));
    EXPECT_EQ(p->codigoDaLista(), 15);
    EXPECT_EQ(p->observacao(), u("ENTREGAR À TARDE"));
    EXPECT_EQ(p->parcelasCartao(), u("3X"));
    ASSERT_TRUE(p->Cliente());
    EXPECT_EQ(p->Cliente()->codigo(), 7);
    ASSERT_TRUE(p->vendedor());
    EXPECT_EQ(p->vendedor()->nome(), u("MARIA VENDEDORA"));
    // Position 1 relies on the order checked above, where the item without a shelf comes first.
    // The model keeps the full description; shortening it is left to the slip.
    const TItemPrevenda& parafuso = p->itens.at(1);
    EXPECT_EQ(parafuso.descricao(), u("PARAFUSO SEXTAVADO INOX 1/4 COM ARRUELAS"));
    EXPECT_EQ(parafuso.referenciaFabrica(), u("PS-14"));
    EXPECT_EQ(parafuso.referenciaInterna(), u("INT-10"));
    EXPECT_DOUBLE_EQ(parafuso.quantidade(), 2.0);
    EXPECT_DOUBLE_EQ(parafuso.precoVenda(), 11.0);
    EXPECT_DOUBLE_EQ(parafuso.precoBruto(), 12.95);
    ASSERT_TRUE(parafuso.unidade());
    EXPECT_EQ(parafuso.unidade()->unidade(), u("UN"));
    EXPECT_EQ(parafuso.prateleira(), u("A1"));

    // A list code that is not a number; a closed pre-sale; a quote.
    orcamento("cdLista", u("X1"));
    orcamento("dsImpresso", u("S"));
    // Each call reads the database again, so it sees the columns just changed. A list code that
    // cannot be read as a number gives -1 instead of an error.
    EXPECT_EQ(TNEGLojaPrevenda::getPrevenda(123)->codigoDaLista(), -1);
    EXPECT_FALSE(TNEGLojaPrevenda::getPrevenda(123)->prevendaAberta());
    orcamento("dsImpresso", u("O"));
    EXPECT_TRUE(TNEGLojaPrevenda::getPrevenda(123)->isOrcamento());
    EXPECT_TRUE(TNEGLojaPrevenda::getPrevenda(123)->prevendaAberta());
}

TEST_F(ComprovanteLoja, SemItensVivosNaoHaComprovante)
{
    // The load reports a missing pre-sale with an empty result, while the slip turns the same case
    // into an error message.
    EXPECT_FALSE(TNEGLojaPrevenda::getPrevenda(999));
    EXPECT_EQ(erroDe([] { TNEGLojaPrevenda::getComprovantePrevenda(999, false, false); }),
              u("Pré-venda ou orçamento não encontrado."));
    // With one item at T and the other at C no live item is left, and the load answers as if the
    // pre-sale did not exist.
    sql(u("UPDATE IteOrcamento SET dsSituacao = 'T' WHERE cdIteLcto = 1"));
    sql(u("UPDATE IteOrcamento SET dsSituacao = 'C' WHERE cdIteLcto = 2"));
    EXPECT_FALSE(TNEGLojaPrevenda::getPrevenda(123));
    // A customer code whose person is no customer.
    sql(u("UPDATE IteOrcamento SET dsSituacao = '' WHERE cdIteLcto = 1"));
    // The item had to be made live again first, or the load would end for lack of items before
    // reaching the customer.
    sql(u("UPDATE Pessoa SET Ser = 'F' WHERE cdPessoa = 7"));
    EXPECT_EQ(erroDe([this] { slip(); }), u("O cliente da pré-venda 123 não foi encontrado."));
}

TEST_F(ComprovanteLoja, TotalLiquidoArredondaAQuatroCasasACadaPasso)
{
    // Builds a pre-sale in memory from a discount and pairs of price and quantity, so the rounding
    // can be tested with values chosen for it, independently of stored rows.
    const auto prevenda = [](double desconto, std::initializer_list<std::pair<double, double>> itens) {
        TPrevenda p;
        p.setdescontoPercentual(desconto);
        for (const auto& [preco, qtd] : itens) {
            TItemPrevenda i;
            i.setprecoVenda(preco);
            i.setquantidade(qtd);
            p.itens.append(i);
        }
        return p;
    };
    // Expected totals are texts converted to Currency, which avoids comparing binary fractions. In
    // the fractional case 3,33 × 1,5 = 4,995, plus 0,01 × 3 = 0,03, gives 5,025: the third decimal
    // is kept, not rounded to cents.
    struct Caso {
        const char* nome;
        TPrevenda p;
        const char* total;
    } casos[] = {
        {"sem itens", prevenda(0, {}), "0"},
        {"desconto de 10 % sobre 100", prevenda(10, {{40, 1}, {30, 2}}), "90"},
        // 0,0001 + 0,00005 = 0,00015 rounds (ties to even) to 0,0002; rounding the item alone would give 0,0001.
        {"a soma corrente e que se arredonda", prevenda(0, {{0.0001, 1}, {0.00005, 1}}), "0,0002"},
        // 0,0025 × 50 % = 0,00125: ties to even gives 0,0012 (half away from zero would give 0,0013).
        {"o desconto final tambem arredonda para o par", prevenda(50, {{0.0025, 1}}), "0,0012"},
        {"quantidade fracionada", prevenda(0, {{3.33, 1.5}, {0.01, 3}}), "5,025"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TNEGLojaPrevenda::getTotalLiquido(c.p), Currency::deTexto(u(c.total))) << c.nome;
}

} // namespace
