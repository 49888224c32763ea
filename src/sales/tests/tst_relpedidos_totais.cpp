/*
 * Checks the arithmetic of an order's totals and then the page printed from it. The first two
 * tests feed literal lines into the accumulator and compare the rounded totals and summary texts
 * directly, with no database. The other three change the fixture's sale, session or tables, call
 * the print routine once, and read the captured page back by item name. That state has to be in
 * place before the call, because the assertions only look at the page it produced.
 */
#include "ImpressaoVendaTeste.h"

#include "sales/relatorios/TotaisPedido.h"
#include "PreviaRelatorio.h"

#include <gtest/gtest.h>

using namespace zv::vendas;
using zv::vendas::relatorios::casasPrecoLiquido;
using zv::vendas::relatorios::ResumoPedido;
using zv::vendas::relatorios::resumoPedido;
using zv::vendas::relatorios::textoTotalLinha;
using zv::vendas::relatorios::TotaisPedido;

namespace {

// Amounts are given as text with a decimal point, so cents such as 12345678.99 do not pass through
// a double.
zv::Currency m(const char* v) { return zv::Currency::deTexto(QString::fromLatin1(v)); }

// bruto and liquido are unit prices, not line totals: {2, 10, 10} adds 20.
struct Linha {
    double qtd, bruto, liquido;
};

// The discount goes to the constructor, before any line, because it decides how many decimals the
// net price keeps while lines accumulate.
TotaisPedido totais(std::initializer_list<Linha> linhas, zv::Currency desconto, int casasPreco = 2)
{
    TotaisPedido t(casasPreco, desconto);
    for (const Linha& l : linhas)
        t.acumula(l.qtd, l.bruto, l.liquido);
    return t;
}

// Returns the first barcode item of page one, or nullptr if there is none. The pointer refers into
// the model, so the model must outlive it; the loop iterates by reference for the same reason.
const zv::rel::ItemPagina* barras(const zv::rel::ModeloPaginas& p)
{
    for (const auto& it : p.paginas.at(0).itens)
        if (it.tipo == zv::rel::ItemPagina::Tipo::Barras)
            return &it;
    return nullptr;
}

} // namespace

// The net line total takes the third price decimal only when the launch has a discount.
TEST(TotaisPedido, PrecoLiquidoComTerceiraCasaSoComDesconto)
{
    // With a discount the price rounds to 3.333, and 3 x 3.333 = 9.999 gives 10.00; without one it
    // rounds to 3.33 and gives 9.99.
    EXPECT_DOUBLE_EQ(totais({{3, 3.3333, 3.3333}}, m("1")).totalLiquido, 10.00);
    EXPECT_DOUBLE_EQ(totais({{3, 3.3333, 3.3333}}, m("0")).totalLiquido, 9.99);
    EXPECT_DOUBLE_EQ(totais({{3, 3.3333, 3.3333}}, m("1"), 4).totalLiquido, 10.00);
    EXPECT_EQ(casasPrecoLiquido(2, m("0.01")), 3);
    // Three decimals is a minimum under a discount, so a price already configured with four keeps
    // them.
    EXPECT_EQ(casasPrecoLiquido(4, m("5")), 4);
    // The printed line total multiplies the unrounded price: 3 x 3.3333 = 9.9999, hence 10,00 and
    // not 9,99.
    EXPECT_EQ(textoTotalLinha(3, 3.3333, 2), QStringLiteral("10,00"));
    // The double nearest 2.005 lies slightly below it, so plain binary rounding would give 2,00;
    // the half cent must still go up.
    EXPECT_EQ(textoTotalLinha(1, 2.005, 2), QStringLiteral("2,01"));
}

// The summary texts, case by case; a zero vlValor or totalBruto gives a discount percentage of
// "0,00" rather than a division by zero.
TEST(TotaisPedido, ResumoDoPedido)
{
    // The first text row holds the inputs valor, desconto and acrescimo; the second holds the
    // expected texts, with a decimal comma.
    struct Caso {
        const char* nome;
        TotaisPedido t;
        const char *valor, *desconto, *acrescimo;
        const char *total, *descPorc, *acreDesc, *totalG;
    };
    // The discount is written twice per case, for the accumulator and for the summary, and both
    // must agree. When the lines already carry it, the gross and net sums take over: 120 - 90 =
    // 30,00, and 30 / 120 = 25,00 percent, although the discount passed is 10.
    const Caso casos[] = {
        {"desconto fora das linhas", totais({{1, 50, 50}, {1, 50, 50}}, m("10")), "100", "10", "2", "90,00", "10,00", "10,00", "90,00"},
        {"desconto nas linhas", totais({{1, 60, 45}, {1, 60, 45}}, m("10")), "100", "10", "2", "92,00", "25,00", "30,00", "90,00"},
        {"só acréscimo", totais({{1, 50, 50}}, m("0")), "50", "0", "5", "55,00", "0,00", "0,00", "55,00"},
        {"nada", totais({{2, 10, 10}}, m("0")), "20", "0", "0", "20,00", "0,00", "0,00", "20,00"},
        {"vlValor zero", totais({{1, 0, 0}}, m("5")), "0", "5", "0", "-5,00", "0,00", "5,00", "-5,00"},
        {"totalBruto zero", totais({{0, 10, 8}}, m("5")), "0", "5", "0", "-5,00", "0,00", "5,00", "-5,00"},
        // A discount of millions with its cents and thousands points, as every amount prints.
        {"desconto de milhões", totais({{1, 20000000, 20000000}}, m("12345678.99")), "20000000", "12345678.99", "0",
         "7.654.321,01", "61,73", "12.345.678,99", "7.654.321,01"},
    };
    for (const Caso& c : casos) {
        const ResumoPedido r = resumoPedido(c.t, m(c.valor), m(c.desconto), m(c.acrescimo));
        EXPECT_EQ(r.total, QString::fromLatin1(c.total)) << c.nome;
        EXPECT_EQ(r.descPorc, QString::fromLatin1(c.descPorc)) << c.nome;
        EXPECT_EQ(r.acreDesc, QString::fromLatin1(c.acreDesc)) << c.nome;
        EXPECT_EQ(r.totalG, QString::fromLatin1(c.totalG)) << c.nome;
    }
    // The label still reads as a discount when there is only a surcharge.
    EXPECT_EQ(resumoPedido(totais({{1, 50, 50}}, m("0")), m("50"), m("0"), m("5")).rotuloD, QStringLiteral("Desconto: R$ "));
    EXPECT_EQ(resumoPedido(totais({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, m("0")), m("3"), m("0"), m("0")).listados, QStringLiteral("3"));
}

// The order of the saved sale: half sheet, barcode of the number, customer block and documents
// read with the code bound, items with the net price at three decimals, totals, payment amounts
// and the store-credit documents as the save numbered them (after the at-sight one).
TEST_F(TesteImpressaoVenda, PedidoDaVendaEmMeiaFolha)
{
    EstadoLogin().perguntaComprovante40 = u("N");
    ASSERT_NO_THROW(ImprimeComprovanteSaida(saida));
    // A fatal assertion, since the next line dereferences the first captured order.
    ASSERT_EQ(pedidos.size(), 1u);
    const zv::rel::ModeloPaginas& p = *pedidos[0];
    zv::teste::fotoPagina(p, 0, u("relpedidos_meia_folha.png"));
    EXPECT_EQ(p.tamanho, QSizeF(210, 140));
    const zv::rel::ItemPagina* b = barras(p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->texto, u("000123"));
    EXPECT_FALSE(b->barras.empty());
    // Joins the texts of all items with one name, so a detail field gives one piece per printed
    // row. An absent item and a blank one both compare equal to an empty string.
    const auto t = [&p](const char* nome) { return p.textosDe(QString::fromLatin1(nome)).join(u("|")); };
    EXPECT_EQ(t("QRLblTitulo"), u("Pedido"));
    EXPECT_EQ(t("QRLblEmpresa"), u("Loja Zivavideze"));
    EXPECT_EQ(t("QrlnrOrcamento"), u("000123"));
    EXPECT_EQ(t("QrlCliente"), u("7 - JOÃO AÇÃO DA SILVA"));
    EXPECT_EQ(t("QrlVendedor"), u("Vendedor: MARIA"));
    EXPECT_EQ(t("QrlEndereco"), u("Endereço: RUA A"));
    EXPECT_EQ(t("QrlNr"), u("N°....: 10"));
    EXPECT_EQ(t("QrlCep"), u("Cep...: 49000000"));
    EXPECT_EQ(t("QrlTelefone"), u("Telefone: 7932110000"));
    EXPECT_EQ(t("QrlCPF"), u("CPF/CNPJ..: 123.456.789-09"));
    EXPECT_EQ(t("QrlRG"), u("RG/INSC: 998877"));
    EXPECT_EQ(t("qrlTipoCobranca"), u("Cobrança: CARNÊ"));
    EXPECT_EQ(t("qrlblEmissao"), u("16/03/26 10:00"));
    EXPECT_EQ(t("RLDBResult2"), u("40,000|11,000"));
    EXPECT_EQ(t("QreTotal"), u("60,00|22,00"));
    // The figures tie together: 85,90 - 3,90 = 82,00, and 3,90 / 85,90 = 4,54 percent.
    EXPECT_EQ(t("lblSubTotal"), u("85,90"));
    EXPECT_EQ(t("lblTotal"), u("82,00"));
    EXPECT_EQ(t("QrlDescPorc"), u("4,54"));
    EXPECT_EQ(t("QrlAcreDesc"), u("3,90"));
    // Counts item rows, not quantities: 60,00 at 40,000 is 1.5 units and 22,00 at 11,000 is 2, yet
    // the count is 2.
    EXPECT_EQ(t("RlListados"), u("2"));
    EXPECT_EQ(t("QrlDinheiro"), u("50,00"));
    EXPECT_EQ(t("QrlTroco"), u("10,00"));
    EXPECT_EQ(t("QrlPrazo"), u("32,00"));
    EXPECT_EQ(t("QrlChequeV"), u("0,00"));
    EXPECT_EQ(t("QrlObservacao"), u("ENTREGAR NA SEXTA"));
    EXPECT_EQ(t("qrlPromocional"), QString());
    // The 32,00 on credit splits into three documents, numbered 2 to 4 of 4, so the fourth label
    // stays blank.
    EXPECT_EQ(t("QrLblDocumento1") + u(" ") + t("QrLblVencto1") + u(" ") + t("QrLblValor1"), u("000123-2/4 15/04/2026 10,66"));
    EXPECT_EQ(t("QrLblDocumento3"), u("000123-4/4"));
    EXPECT_EQ(t("QrLblDocumento4"), QString());
}

// A legal person's CNPJ and state registration; without payment the amounts read "0,00" and an
// empty observation shows the promotional message; "No" to the half sheet gives A4.
TEST_F(TesteImpressaoVenda, PedidoDePessoaJuridicaSemPagamentoEmA4)
{
    sql("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 7");
    // The company's document and registration come from this row once the person is marked 'J';
    // the 14 bare digits are punctuated when printed.
    insere("P_Juridica", {{"cdPessoa", 7}, {"CGC", u("12345678000195")}, {"dsInscricaoEstadual", u("27123456")}});
    EstadoLogin().perguntaComprovante40 = u("N");
    saida.tipo = 3;
    saida.pagamento = nullptr;
    saida.temDialogoPagamento = false;
    saida.observacaoPagamento.clear();
    // The answer must be queued before printing, which is when the question is asked.
    mensagens().responde({false});
    ASSERT_NO_THROW(ImprimeComprovanteSaida(saida));
    ASSERT_EQ(pedidos.size(), 1u);
    const zv::rel::ModeloPaginas& p = *pedidos[0];
    EXPECT_EQ(p.tamanho, QSizeF(210, 297));
    const auto t = [&p](const char* nome) { return p.textosDe(QString::fromLatin1(nome)).join(u("|")); };
    EXPECT_EQ(t("QRLblTitulo"), u("Conserto"));
    EXPECT_EQ(t("QrlCPF"), u("CPF/CNPJ..: 12.345.678/0001-95"));
    EXPECT_EQ(t("QrlRG"), u("RG/INSC: 27123456"));
    EXPECT_EQ(t("qrlTipoCobranca"), QString());
    for (const char* nome : {"QrlDinheiro", "QrlChequeV", "QrlPrazo", "qrlCredito", "QrlCartao", "QrlTroco", "QrlDepBanc"})
        EXPECT_EQ(t(nome), u("0,00")) << nome;
    EXPECT_EQ(t("QrlObservacao"), QString());
    EXPECT_EQ(t("qrlPromocional"), u("VOLTE SEMPRE"));
}

// Fifteen store-credit instalments: the order shows the first twelve.
TEST_F(TesteImpressaoVenda, PedidoMostraDozeParcelas)
{
    EstadoLogin().perguntaComprovante40 = u("N");
    // Drops the fixture's own instalments so that exactly fifteen remain.
    pagamento.crediario.parcelas.clear();
    for (int i = 0; i < 15; ++i) {
        TParcelaPgto pp;
        pp.valor = zv::Currency::deInteiro(2);
        pp.dataVencimento = QDate(2026, 4, 15).addMonths(i);
        pagamento.crediario.parcelas.append(pp);
    }
    pagamento.crediario.numeroParcelas = 15;
    // One more than the fifteen credit instalments, for the at-sight one that takes number 1.
    saida.nrParcelas = 16;
    ASSERT_NO_THROW(ImprimeComprovanteSaida(saida));
    ASSERT_EQ(pedidos.size(), 1u);
    const zv::rel::ModeloPaginas& p = *pedidos[0];
    // The twelfth label holds document 13 of 16, due eleven months after 15/04/2026. Document
    // texts keep their last ten characters, so 000123-13/16 loses two leading zeros and
    // 000123-2/16 loses one.
    EXPECT_EQ(p.textosDe(u("QrLblDocumento12")), QStringList({u("0123-13/16")}));
    EXPECT_EQ(p.textosDe(u("QrLblVencto12")), QStringList({u("15/03/2027")}));
    EXPECT_EQ(p.textosDe(u("QrLblDocumento1")), QStringList({u("00123-2/16")}));
}
