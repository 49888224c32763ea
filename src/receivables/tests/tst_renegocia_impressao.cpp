/*
 * Exercises the printed output of a renegotiation, the letter and the duplicates, by reading back
 * the text of named report fields. Each letter test first stores rows in Parc_Reformuladas and
 * then prints by letter number, so the amounts travel through the database; the duplicates instead
 * take their amounts and dates from structs filled in the test. Direct prints are collected in
 * impressos, while the preview is returned by its helper and leaves that list empty.
 */
#include "PreviaRelatorio.h"
#include "TesteRenegocia.h"
#include "receivables/renegociacao/ImpressaoRenegociacao.h"
#include "receivables/renegociacao/RelDupliReformula.h"

using namespace zv::receber;

namespace {

class RenegociaImpressao : public TesteRenegocia {
protected:
    // Person, due date and letter date are the same for every row, so rows differ only in letter
    // number, document, value and issue date. A test that depends on order must therefore vary
    // emissao.
    void linhaCarta(int carta, const char* lanc, const char* doc, const char* valor, QDate emissao)
    {
        insere(u("Parc_Reformuladas"), {{"nrCarta", carta}, {"dsLancamento", u(lanc)}, {"cdPessoa", 10}, {"dsDocumento", u(doc)},
                                        {"vlValor", dinheiro(valor)}, {"dtVencimento", QDate(2026, 2, 1)},
                                        {"dtEmissao", emissao}, {"dtCarta", QDate(2026, 3, 16)}});
    }
};

} // namespace

// The letter lists the rows of its own letter by issue date, totals them and shows its number,
// the addressee and the closing text; printed straight on the default printer.
TEST_F(RenegociaImpressao, CartaSomaAsParcelasDaCarta)
{
    // Inserted out of date order on purpose: by issue date the rows come out as 100 (05/01), 300
    // (20/01), 200 (01/02), which is neither insertion order nor document order.
    linhaCarta(7, "300", "300-1/1", "50,50", QDate(2026, 1, 20));
    linhaCarta(7, "100", "100-1/2", "100,00", QDate(2026, 1, 5));
    linhaCarta(7, "200", "200-1/1", "0,25", QDate(2026, 2, 1));
    // Belongs to another letter and has the earliest issue date. If the letter filter failed, it
    // would head the list and raise the total from 150,75 to 160,74.
    linhaCarta(8, "400", "400-1/1", "9,99", QDate(2026, 1, 1));
    CartaParaImprimir c;
    c.nrCarta = 7;
    c.titulo = tituloCarta(u("10"), u("ANA CLIENTE"));
    c.linhas = {u("     "), u("Obrigado pela preferência")};
    ASSERT_TRUE(imprimeCarta(db(), c, false));
    // Must be an ASSERT: it leaves the test before impressos[0] is read from an empty list.
    ASSERT_EQ(impressos.size(), 1u);
    const auto& m = *impressos[0];
    EXPECT_EQ(m.textosDe(u("Rlltotal")), QStringList{u("150,75")});
    EXPECT_EQ(m.textosDe(u("RLDBText1")), (QStringList{u("100"), u("300"), u("200")}));
    EXPECT_EQ(m.textosDe(u("RLDBText3")), (QStringList{u("100,00"), u("50,50"), u("0,25")}));
    EXPECT_EQ(m.textosDe(u("RLLabel9")), QStringList{u("000007")});
    EXPECT_EQ(m.textosDe(u("QRLabel1")), QStringList{u("A (o)  10 - ANA CLIENTE")});
    EXPECT_EQ(m.textosDe(u("QRLblEmpresa")), QStringList{u("LOJA MODELO LTDA")});
    EXPECT_EQ(m.textosDe(u("RLLabel7")), QStringList{u("CNPJ: 12.345.678/0001-90  Insc. Est.: 2701")});
    EXPECT_TRUE(m.textos().contains(u("Total --->")));
    EXPECT_TRUE(m.textosDe(u("RLMemo1")).join(u("\n")).contains(u("Obrigado pela preferência")));
    EXPECT_TRUE(m.textosDe(u("RLLblContato")).isEmpty());
    zv::teste::fotoPagina(m, 0, u("renegocia_carta.png"));
}

// The preview shows the same letter, for the reprint.
TEST_F(RenegociaImpressao, CartaNaPrevia)
{
    linhaCarta(3, "100", "100-1/1", "12,00", QDate(2026, 1, 5));
    CartaParaImprimir c;
    c.nrCarta = 3;
    // The lambda runs inside the helper, which hands back the previewed report; the ASSERT below
    // guards the dereferences.
    auto m = zv::teste::previa([&] { imprimeCarta(db(), c, true); }, u("renegocia_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("Rlltotal")), QStringList{u("12,00")});
    EXPECT_TRUE(impressos.empty());
}

// A duplicate: the store, the values, the due date, the debtor with the CPF grouped and the amount
// in words; a person who is not a customer gets empty debtor fields but the name.
TEST_F(RenegociaImpressao, Duplicatas)
{
    DadosDuplicata d;
    d.cdPessoa = 10;
    d.nomeSacado = u("ANA CLIENTE");
    d.valorFatura = zv::Currency::deTexto(u("100,00"));
    d.numeroFatura = u("100");
    d.valor = zv::Currency::deTexto(u("33,34"));
    d.nrOrdem = u("100/1.3");
    d.vencimento = QDate(2026, 4, 1);
    d.impressao = d.emissao = QDate(2026, 3, 16);
    d.observacao = {u("Acordo em loja")};
    // Copied after every field is set, so the second duplicate differs only in person code and
    // name.
    DadosDuplicata f = d;
    f.cdPessoa = 20;
    f.nomeSacado = u("FORNECEDOR UM");
    imprimeDuplicatas(db(), {d, f});
    ASSERT_EQ(impressos.size(), 2u);
    const auto& m = *impressos[0];
    EXPECT_EQ(m.tamanho, QSizeF(210, 140));
    EXPECT_EQ(m.quantidadePaginas(), 1);
    EXPECT_EQ(m.textosDe(u("RLLblValorFatura")), QStringList{u("100,00")});
    EXPECT_EQ(m.textosDe(u("RLLblNumeroFatura")), QStringList{u("100")});
    EXPECT_EQ(m.textosDe(u("RLLblValorDuplicata")), QStringList{u("33,34")});
    EXPECT_EQ(m.textosDe(u("RLLblNrOrdem")), QStringList{u("100/1.3")});
    EXPECT_EQ(m.textosDe(u("RLLblVencimento")), QStringList{u("01/04/2026")});
    EXPECT_EQ(m.textosDe(u("RLLblSacado")), QStringList{u("ANA CLIENTE")});
    // The CPF, RG and address are not set in the struct; only the person code leads to them.
    EXPECT_EQ(m.textosDe(u("RLLblCpfCnpj")), QStringList{u("123.456.789-01")});
    EXPECT_EQ(m.textosDe(u("RLLblRg")), QStringList{u("998877")});
    EXPECT_EQ(m.textosDe(u("RLLblEnderecoSacado")), QStringList{u("RUA A ,15")});
    EXPECT_EQ(m.textosDe(u("RLLblMunicipio")), QStringList{u("ARACAJU")});
    EXPECT_EQ(m.textosDe(u("RLMemoExtenso")), QStringList{u("TRINTA E TRES REAIS E TRINTA E QUATRO CENTAVOS")});
    EXPECT_EQ(m.textosDe(u("RLMemoObservacao")), QStringList{u("Acordo em loja")});
    EXPECT_EQ(m.textosDe(u("RLLblIdentificacao")), QStringList{u("CNPJ: 12.345.678/0001-90 I.E.: 2701")});
    EXPECT_EQ(m.textosDe(u("RLLblPraca")), QStringList{u("ARACAJU - SE")});
    zv::teste::fotoPagina(m, 0, u("renegocia_duplicata.png"));

    const auto& s = *impressos[1];
    EXPECT_EQ(s.textosDe(u("RLLblSacado")), QStringList{u("FORNECEDOR UM")});
    // Joining makes a field with no text and a field with one blank text compare equal, so either
    // passes.
    EXPECT_EQ(s.textosDe(u("RLLblCpfCnpj")).join(u("|")), QString());
    EXPECT_EQ(s.textosDe(u("RLLblEnderecoSacado")).join(u("|")), QString());
}
