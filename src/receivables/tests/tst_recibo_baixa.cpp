/*
 * Checks what a settlement receipt says, in both its graphic and its 40-column text form. The
 * TextosRecibo tests feed plain data to textosReciboBaixa and compare the finished captions,
 * without a database. The ReciboBaixa tests first write launches, a receipt and its items, then
 * read back the balance, the items and the creditor's details. Those results go through
 * preencheReciboBaixa into the report, or through linhasReciboTexto into printable lines, so both
 * forms are checked against the same settlement.
 */
#include "TesteRecibo.h"
#include "TextoTeste.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "receivables/recibos/ReciboBaixa.h"
#include "receivables/recibos/Rel_Recibo.h"
#include "PreviaRelatorio.h"

using namespace zv::teste;
using namespace zv::receber;
using zv::Currency;

namespace {

// The base case that the tests alter one field at a time. The figures agree with each other:
// 110,00 listed less 100,00 paid leaves 10,00 open. totalSelecao and valorSelecao are equal, which
// means no discount; a test that wants one must make them differ.
DadosReciboBaixa dados()
{
    DadosReciboBaixa d;
    d.cdPessoa = 10;
    d.nmPessoa = QStringLiteral("Ana Cliente");
    d.nomeTela = QStringLiteral("Ana Cliente");
    d.codigoTela = QStringLiteral("10");
    d.dsLancamentoTela = QStringLiteral("0002");
    d.nrRecibo = QStringLiteral("1");
    d.dtBaixa = QDate(2026, 3, 16);
    d.valorBaixa = moeda("100,00");
    d.dinheiro = moeda("100,00");
    d.totalListado = moeda("110,00");
    d.totalSelecao = moeda("60,00");
    d.valorSelecao = moeda("60,00");
    return d;
}

class ReciboBaixa : public TesteRecibo {
protected:
    // Customer 10 after the settlement of the check: 0001 settled (60,00), 0002 amortised by 40,00,
    // one receipt of 100,00 with both items.
    void baixaDoExemplo()
    {
        pessoa(10, u("Ana Cliente"));
        // The fourth value, the settlement date, is given only here: 0001 is closed, while 0002
        // has none and stays open with 50,00 - 40,00 = 10,00.
        documento(u("0001"), 10, u("B"), 1, {{"60,00", "60,00", QDate(2026, 2, 1), QDate(2026, 3, 16)}});
        documento(u("0002"), 10, u("B"), 1, {{"50,00", "40,00", QDate(2026, 3, 1)}});
        insere(u("Recibo"), {{"cdPessoa", 10}, {"dtEmissao", QDate(2026, 3, 16)}, {"vlValor", dinheiro("100,00")}});
        // The receipt's number is not set by the insert, so it is read back as the highest one.
        // This holds only while no other receipt is written in between.
        const int nr = conta(u("SELECT MAX(nrRecibo) FROM Recibo"));
        // The items add up to the receipt's 100,00. The document of each is its launch number
        // followed by -1/1, the text that the printed lines are searched for.
        for (const auto& [lanc, valor] : {std::pair{"0001", "60,00"}, std::pair{"0002", "40,00"}})
            insere(u("IteRecibo"), {{"nrRecibo", nr}, {"dsLancamento", u(lanc)}, {"dsDocumento", u(lanc) + u("-1/1")},
                                    {"vlPagamento", dinheiro(valor)}, {"dtEmissao_Doc", QDate(2024, 2, 10)},
                                    {"dtVencimento_Doc", QDate(2026, 3, 1)}, {"vlAcrescimo", dinheiro("0")},
                                    {"vlDesconto", dinheiro("0")}});
        m_nr = QString::number(nr);
    }
    // Filled by baixaDoExemplo, so it is empty until that has run; the receipt's items are looked
    // up by it.
    QString m_nr;
};

// The declaration and signer of each case: receivable of every launch or of one, payable.
TEST(TextosRecibo, DeclaracaoPorCaso)
{
    const AssinanteRecibo credor{QString::fromUtf8("Fornecedor X"), QString::fromUtf8("CNPJ: 11"), QString::fromUtf8("RUA B - CENTRO")};
    DadosReciboBaixa d = dados();
    // Captures d by reference, so each change to d below takes effect at the next call. With razao
    // left empty the declaration falls back to the customer's name.
    auto texto = [&](const QString& razao = {}) { return textosReciboBaixa(d, moeda("10,00"), QStringLiteral("LOJA"), razao, credor); };
    EXPECT_EQ(texto().texto, QString::fromUtf8("Recebi(emos) de(a) Ana Cliente , a importância líquida acima discriminada. "
                                               "Correpondente à Recebimento     de Título(s), para clareza firmo o presente."));
    EXPECT_TRUE(texto().assinante.isEmpty());
    // From here the declaration names a single launch, taken from dsLancamentoTela, instead of
    // speaking of the titles in general.
    d.somenteLancamento = true;
    EXPECT_EQ(texto(QStringLiteral("ANA LTDA")).texto,
              QString::fromUtf8("Recebi(emos) de(a) ANA LTDA , a importância líquida acima discriminada. Correspondente à "
                                "Recebimento de Título(s) de nº 0002, para clareza firmo o presente."));
    EXPECT_TRUE(texto().texto.startsWith(QStringLiteral("Recebi(emos) de(a) Ana Cliente , ")));
    // A payable swaps the sides: the store becomes the one who paid, and the creditor passed in
    // becomes the signer. For a receivable the same creditor is passed but the signer stays empty.
    d.receber = false;
    EXPECT_EQ(texto().texto, QString::fromUtf8("Recebi(emos) de(a) LOJA , a importância líquida acima discriminada. "
                                               "Correspondente à Recebimento de Título(s) de nº 0002, para clareza firmo o presente."));
    EXPECT_EQ(texto().assinante, QString::fromUtf8("Fornecedor X"));
    EXPECT_EQ(texto().cgcAssinante, QString::fromUtf8("CNPJ: 11"));
    d.somenteLancamento = false;
    EXPECT_EQ(texto().texto, QString::fromUtf8("Recebi(emos) de(a) LOJA , a importância líquida acima discriminada. "
                                               "Correpondente à Recebimento de Título(s), para clareza firmo o presente."));
}

// The balance caption: each step replaces an earlier one; without "Imprime Restante" and without a
// discount the form keeps its own text, except for one launch with an addition.
TEST(TextosRecibo, SaldoRestante)
{
    struct Caso {
        bool somente, restante, desconto;
        const char* acrescimo;
        const char* esperado; // nullptr: the form's default text stays
        const char* parcial;
    } casos[] = {
        {false, false, false, "0", nullptr, ""},
        {true, false, false, "0", nullptr, ""},
        {true, false, false, "5,00", "Acréscimo de  R$ 5,00", ""},
        {false, false, true, "0", "Desconto de  R$ 2,50", ""},
        {false, true, false, "0", "Saldo devedor total de: R$ 1.210,00", "Quitado parcialmente. Documento: 0002- Resta :10,00"},
        {true, true, true, "5,00", "Saldo devedor total de: R$ 1.210,00 Desconto na baixa de R$ 2,50Acréscimo de  R$ 5,00",
         "Quitado parcialmente. Documento: 0002- Resta :10,00"},
        {false, true, false, "5,00", "Saldo devedor total de: R$ 1.210,00Acréscimo de  R$ 5,00",
         "Quitado parcialmente. Documento: 0002- Resta :10,00"},
    };
    for (const Caso& k : casos) {
        DadosReciboBaixa d = dados();
        d.somenteLancamento = k.somente;
        d.imprimeRestante = k.restante;
        d.modoDesconto = k.desconto;
        // The discount is the difference between the two selection totals: 60,00 - 57,50 = 2,50.
        // Outside discount mode they are made equal again below, so no difference exists to be
        // shown.
        d.valorSelecao = moeda("57,50");
        if (!k.desconto)
            d.valorSelecao = d.totalSelecao;
        d.acrescimo = moeda(k.acrescimo);
        // Set in every case, so the empty expected notes prove that the partial note is printed
        // only when the remaining balance is asked for.
        d.obsQuitacaoParcial = QStringLiteral("Quitado parcialmente. Documento: 0002- Resta :10,00");
        const TextosReciboBaixa t = textosReciboBaixa(d, moeda("1210,00"), QStringLiteral("LOJA"), {}, {});
        // False tells the filling code to leave the form's own caption alone. That is different
        // from an empty text, which is why the caption itself is compared only when one is
        // expected.
        EXPECT_EQ(t.restanteAlterado, k.esperado != nullptr) << k.somente << k.restante << k.desconto;
        if (k.esperado) {
            EXPECT_EQ(t.restante, QString::fromUtf8(k.esperado));
        }
        EXPECT_EQ(t.restanteParcial, QString::fromUtf8(k.parcial));
    }
}

// Amount, means, words and number of the graphic receipt.
TEST(TextosRecibo, ValorFormaEExtenso)
{
    DadosReciboBaixa d = dados();
    // The addition is kept out of valorBaixa and joined when printing: 1.234,56 + 5,00 = 1.239,56,
    // the same total that cash and card make up together, 1.000,00 + 239,56.
    d.valorBaixa = moeda("1234,56");
    d.acrescimo = moeda("5,00");
    d.dinheiro = moeda("1000,00");
    d.cartao = moeda("239,56");
    // Longer than the label takes: of these 23 digits only the first 20 are printed.
    d.nrRecibo = QStringLiteral("12345678901234567890123");
    const TextosReciboBaixa t = textosReciboBaixa(d, {}, {}, {}, {});
    EXPECT_EQ(t.valor, QString::fromUtf8("1.239,56"));
    EXPECT_EQ(t.forma, QString::fromUtf8("Forma de pagamento:  Dinheiro: 1.000,00 Cartão: 239,56"));
    // The words say the printed amount, the addition included.
    EXPECT_EQ(t.extenso, ValorPorExtenso(QStringLiteral("     1239,56")));
    EXPECT_EQ(t.numero, QString::fromUtf8("Nº 12345678901234567890"));
    EXPECT_EQ(t.data, QString::fromUtf8("16/03/2026"));
}

// The settlement of the check: 100,00 over 60,00 and 50,00; the preview shows both items, the
// partial note and the remaining balance of 10,00; the text receipt has the same figures.
TEST_F(ReciboBaixa, ReciboDaBaixaParcial)
{
    baixaDoExemplo();
    // Only 0002 contributes: 0001 is fully paid and 0002 has 10,00 left. The receipts below must
    // repeat this figure.
    EXPECT_EQ(saldoDevedor(db(), 10), moeda("10,00"));
    DadosReciboBaixa d = dados();
    d.nrRecibo = m_nr;
    d.obsQuitacaoParcial = QStringLiteral("Quitado parcialmente. Documento: 0002- Resta :10,00");
    TFrmRel_Recibo rel;
    // The store's name is taken from the label of the report just created. The last two arguments
    // are empty because a receivable needs neither a company name for the customer nor a creditor
    // as signer.
    preencheReciboBaixa(rel, textosReciboBaixa(d, saldoDevedor(db(), 10), rel.QRLblEmpresa->texto, {}, {}),
                        itensRecibo(db(), m_nr));
    const auto m = rel.QrMdRel.monta();
    const QStringList textos = m->textos();
    for (const char* t : {"Quitado parcialmente. Documento: 0002- Resta :10,00", "Saldo devedor total de: R$ 10,00",
                          "0001-1/1", "60,00", "0002-1/1", "40,00", "100,00", "Forma de pagamento:  Dinheiro: 100,00",
                          "CNPJ: 12.345.678/0001-90 I.E.: 2701"})
        EXPECT_TRUE(textos.contains(u(t))) << t;
    // With no signer in the texts, this label shows the store's own registration rather than a
    // blank.
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CNPJ: 12.345.678/0001-90 I.E.: 2701")});
    fotoPagina(*m, 0, u("recibo_baixa.png"));

    // The same data and balance as the graphic receipt, but the items come from itensReciboTexto.
    // The last two arguments are the operator's code and name, which end up in the "Usuario" line.
    const QStringList linhas = linhasReciboTexto(d, u("CABECALHO"), u("16/03/2026"), moeda("10,00"), itensReciboTexto(db(), m_nr),
                                                 u("7"), u("Caixa Um"));
    EXPECT_EQ(linhas.first(), u("CABECALHO"));
    // Lines checked by index have a fixed place in the heading, so inserting a line above them
    // breaks these checks. The later ones are only searched for, as their place may move with the
    // number of items.
    EXPECT_EQ(linhas.at(2), u("RECIBO      n:  ") + m_nr + u("      Emissão: 16/03/2026"));
    // The amount is passed to the words padded on the left to 12 characters, without a thousands
    // separator.
    EXPECT_EQ(linhas.at(4), ValorPorExtenso(u("      100,00")));
    // The customer's code is padded with zeros to five digits: 10 prints as 00010.
    EXPECT_EQ(linhas.at(7), u("Recebi(emos) de(a) 00010 - Ana Cliente"));
    EXPECT_TRUE(linhas.contains(Centraliza(40, u("Dinheiro.........: 100,00"))));
    EXPECT_TRUE(linhas.contains(Centraliza(40, u("SALDO DEVEDOR  R$  10,00"))));
    EXPECT_TRUE(linhas.contains(u("0001        10/02/2024 0001-1/1     60,00")));
    EXPECT_TRUE(linhas.contains(u("0002        10/02/2024 0002-1/1     40,00")));
    EXPECT_TRUE(linhas.contains(Centraliza(40, u("Usuario: 7-Caixa Um"))));
    // The list must end with the character 27 (ESC) followed by "m"; a line added after it would
    // fail here.
    EXPECT_EQ(linhas.last(), QString(QChar(27)) + u("m"));
}

// A payable's signer: the creditor's document by its kind and its address.
TEST_F(ReciboBaixa, AssinanteCredor)
{
    pessoa(30, u("Fornecedor X"), u("F"));
    // The kind column decides which table the document is read from, so it is set to match the
    // P_Juridica row inserted next. The number is stored as bare digits and gets its punctuation
    // when read.
    zv::db::executa(db(), u("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 30"));
    insere(u("P_Juridica"), {{"cdPessoa", 30}, {"CGC", u("11222333000144")}});
    // No state is set here: the SP expected in the address is already in the row that this update
    // changes.
    zv::db::executa(db(), u("UPDATE Endereco SET nmLogradouro = 'RUA B', dsBairro = 'CENTRO', dsCidade = 'ARACAJU',"
                            " dsCep = '49000000' WHERE cdPessoa = 30"));
    const AssinanteRecibo a = assinanteCredor(db(), 30, u("Fornecedor X"));
    EXPECT_EQ(a.documento, u("CNPJ: 11.222.333/0001-44"));
    EXPECT_EQ(a.endereco, u("RUA B - CENTRO - ARACAJU - SP - 49000000"));
    pessoa(31, u("Pessoa Fisica"), u("F"));
    // The other branch: kind F reads the CPF from P_Fisica and gives it the 3-3-3-2 punctuation.
    zv::db::executa(db(), u("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa = 31"));
    insere(u("P_Fisica"), {{"cdPessoa", 31}, {"dsCpf", u("12345678901")}});
    EXPECT_EQ(assinanteCredor(db(), 31, u("Pessoa Fisica")).documento, u("CPF: 123.456.789-01"));
}

} // namespace
