/*
 * Exercises the in-memory payment model with payments built without a database connection, so
 * amounts, lists and flags come straight from the calls in each test. A composite payment holds
 * one part per means of payment, and the part's amount is stored apart from its list of cheques or
 * cards; the tests therefore often set both, and check which of the two an operation changes.
 * Cheque tests also depend on two pieces of state outside the payment: the fixed working date and
 * the current payment, which a scope object sets and clears.
 */
#include "platform/core/Erro.h"
#include "TextoTeste.h"
#include "platform/db/Relogio.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <gtest/gtest.h>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::moeda;

namespace {

TCheque cheque(const char* numero, const char* valor, const QDate& data)
{
    TCheque c;
    c.numeroCheque = QString::fromLatin1(numero);
    c.valor = moeda(valor);
    c.data = data;
    return c;
}

// Fills in the amount alone; the other fields keep what the default constructor gives them.
TCartao cartao(const char* valor)
{
    TCartao c;
    c.valor = moeda(valor);
    return c;
}

} // namespace

TEST(PagamentoModelo, SomasDoPagamentoCompostoSeparamAVistaTrocoERestante)
{
    TPagamentoComposto p;
    p.valor = moeda("100,00");
    p.addPagamentoEmDinheiro(moeda("30,00"), moeda("50,00"));
    p.cartao.cartoes.append(cartao("70,00"));
    // Appending to the list cannot change the part's amount, so the test sets it by hand to match.
    p.cartao.valor = moeda("70,00");
    EXPECT_EQ(p.montante(), moeda("100,00"));
    EXPECT_EQ(p.valorPagoAvista(), moeda("30,00"));
    EXPECT_EQ(p.getTrocoEmDinheiro(), moeda("20,00"));
    EXPECT_EQ(p.restante(), Currency());
    // Counts the cash handed over, not the cash kept: 50,00 received + 70,00 on the card = 120,00,
    // which is the 100,00 paid plus 20,00 change.
    EXPECT_EQ(p.valorRecebido(), moeda("120,00"));
    EXPECT_FALSE(p.confirmado);

    // Each add replaces its part's amount; a discount lowers what is still to pay.
    p.addPagamentoEmDinheiro(moeda("10,00"), moeda("10,00"));
    p.addPagamentoEmCheque(moeda("5,00"));
    p.addPagamentoEmCheque(moeda("8,00"));
    p.addPagamentoEmCredito(moeda("2,00"));
    p.valorDesconto = moeda("4,00");
    EXPECT_EQ(p.dinheiro.valor, moeda("10,00"));
    EXPECT_EQ(p.getTrocoEmDinheiro(), Currency());
    // Cash 10,00 + cheque 8,00 + credit 2,00; the first cheque amount of 5,00 is gone and the
    // card's 70,00 does not count as paid at sight.
    EXPECT_EQ(p.valorPagoAvista(), moeda("20,00"));
    // The 90,00 is 10,00 + 8,00 + 2,00 + 70,00, card included, which leaves 6,00 to pay.
    EXPECT_EQ(p.restante(), moeda("100,00") - moeda("4,00") - moeda("90,00"));
}

TEST(PagamentoModelo, DescontoEmPorcentagemSobreOTotalSemAcessorios)
{
    TPagamentoComposto p;
    p.valor = moeda("150,00");
    p.valorDesconto = moeda("10,00");
    // The argument is taken off the total before dividing: 10,00 / (150,00 - 50,00) = 10%. With
    // nothing to take off it is 10,00 / 150,00, kept to four decimals.
    EXPECT_EQ(p.getDescontoPorcentagem(moeda("50,00")), moeda("10,00"));
    EXPECT_EQ(p.getDescontoPorcentagem(Currency()), moeda("6,6667"));
    EXPECT_EQ(p.getDescontoPorcentagem(moeda("150,00")), Currency()); // divisor 0
}

TEST(PagamentoModelo, TransferenciaNovaNuncaRepeteONumeroDeUmaListada)
{
    TPagamentoComposto p;
    p.addPagamentoEmTransferencia(moeda("10,00"), QStringLiteral("111"), QStringLiteral("03"), QStringLiteral("A"));
    p.addPagamentoEmTransferencia(moeda("20,00"), QStringLiteral("222"), QStringLiteral("03"), QStringLiteral("B"));
    p.addPagamentoEmTransferencia(moeda("30,00"), QStringLiteral("333"), QStringLiteral("17"), QStringLiteral("C"));
    ASSERT_EQ(p.transferencia.listaTransferencias.size(), 3);
    // Unlike cash, cheque and credit, transfers add up: 10,00 + 20,00 + 30,00. The account of the
    // part is the one given last.
    EXPECT_EQ(p.transferencia.valor, moeda("60,00"));
    EXPECT_EQ(p.transferencia.conta, QStringLiteral("333"));

    EXPECT_TRUE(p.transferencia.removerTransferencia(2));
    EXPECT_EQ(p.transferencia.valor, moeda("40,00"));
    // Removal goes by the stored number, not by position, and the remaining transfers are not
    // renumbered.
    EXPECT_EQ(p.transferencia.listaTransferencias.at(0)._index, 1);
    EXPECT_EQ(p.transferencia.listaTransferencias.at(1)._index, 3);

    // Counting the list would give the new one number 3 again, and removing 3 would take both.
    p.addPagamentoEmTransferencia(moeda("5,00"), QStringLiteral("444"), QStringLiteral("03"), QStringLiteral("D"));
    EXPECT_EQ(p.transferencia.listaTransferencias.last()._index, 4);
    EXPECT_TRUE(p.transferencia.removerTransferencia(3));
    ASSERT_EQ(p.transferencia.listaTransferencias.size(), 2);
    EXPECT_EQ(p.transferencia.listaTransferencias.last().participante, QStringLiteral("D"));
    // 40,00 + 5,00 for the new transfer - 30,00 for number 3 = 15,00.
    EXPECT_EQ(p.transferencia.valor, moeda("15,00"));
    EXPECT_FALSE(p.transferencia.removerTransferencia(9));
}

TEST(PagamentoModelo, ChequesAVistaEAPrazoPelaDataDeTrabalho)
{
    const QDate hoje(2026, 3, 16);
    // Decides what counts as today for the cheques below; it is set through a static call, so it
    // does not end with the locals of this test and needs the libera at the end.
    zv::db::Relogio::fixaDataExecucao(hoje);
    TPagamentoComposto p;
    p.cheque.cheques = {cheque("1", "10,00", hoje), cheque("2", "20,00", hoje.addDays(30)),
                        cheque("3", "40,00", hoje.addDays(-1))};
    p.addPagamentoEmCheque(moeda("70,00"));
    EXPECT_TRUE(p.cheque.cheques.at(0).isAVista());
    EXPECT_FALSE(p.cheque.cheques.at(1).isAVista());
    // Every cheque counts at sight in the payment, whatever its date.
    EXPECT_EQ(p.valorPagoAvista(), moeda("70,00"));

    // These totals are static and take no payment, so they read the cheques of the current one;
    // outside a scope they give zero.
    EXPECT_EQ(TCheque::getValorChequeAVista(), Currency()); // no payment under way
    {
        // The braces matter: p is the current payment just until the scope object is destroyed.
        PagamentoAtualEscopo escopo(&p);
        EXPECT_EQ(pagamentoAtual(), &p);
        EXPECT_EQ(TCheque::getValorChequeAVista(), moeda("10,00"));
        EXPECT_EQ(TCheque::getValorChequeAPrazo(), moeda("20,00")); // the one dated before is in neither
    }
    EXPECT_EQ(pagamentoAtual(), nullptr);

    // Removal by number takes every cheque of that number and leaves the part's amount.
    p.cheque.cheques.append(cheque("2", "1,00", hoje));
    EXPECT_TRUE(p.cheque.removerCheque(QStringLiteral("2")));
    EXPECT_EQ(p.cheque.cheques.size(), 2);
    // The amount stays at 70,00 although the cheques left in the list add up to 10,00 + 40,00 =
    // 50,00.
    EXPECT_EQ(p.cheque.valor, moeda("70,00"));
    EXPECT_FALSE(p.cheque.removerCheque(QStringLiteral("2")));
    zv::db::Relogio::libera();
}

TEST(PagamentoModelo, ExcluirFormasDePagamentoGuardaChequesCreditosECartoesSemPedido)
{
    TPagamentoComposto p;
    p.valor = moeda("500,00");
    p.valorDesconto = moeda("5,00");
    p.addPagamentoEmDinheiro(moeda("10,00"), moeda("20,00"));
    p.addPagamentoEmCheque(moeda("30,00"));
    p.cheque.cheques.append(cheque("9", "30,00", QDate(2026, 3, 16)));
    p.addPagamentoEmCredito(moeda("40,00"));
    p.credito.listaDeCredito.append(TCredito());
    p.addPagamentoEmTransferencia(moeda("50,00"), QStringLiteral("1"), QStringLiteral("03"), {});
    p.cartao.cartoes.append(cartao("60,00"));
    p.cartao.valor = moeda("60,00");
    p.crediario.valor = moeda("70,00");
    p.crediario.numeroParcelas = 2;
    p.crediario.parcelas.append(TParcelaPgto());

    p.excluirFormasDePagamento(false);
    // Before the call the parts add up to 260,00. With false only the card's 60,00 stays, so the
    // cheque and credit amounts drop to zero even though their lists are kept, as checked below.
    EXPECT_EQ(p.montante(), moeda("60,00"));
    EXPECT_EQ(p.valorDesconto, Currency());
    EXPECT_EQ(p.dinheiro.recebido, Currency());
    EXPECT_EQ(p.crediario.numeroParcelas, 0);
    EXPECT_TRUE(p.crediario.parcelas.isEmpty());
    EXPECT_TRUE(p.transferencia.listaTransferencias.isEmpty());
    EXPECT_EQ(p.cheque.cheques.size(), 1);
    EXPECT_EQ(p.credito.listaDeCredito.size(), 1);
    EXPECT_EQ(p.cartao.cartoes.size(), 1);

    // Passing true is what also drops the cards and their amount.
    p.excluirFormasDePagamento(true);
    EXPECT_EQ(p.montante(), Currency());
    EXPECT_TRUE(p.cartao.cartoes.isEmpty());
}

TEST(PagamentoModelo, CancelarCartaoPelaPosicao)
{
    TPagamentoComposto p;
    p.cartao.cartoes = {cartao("10,00"), cartao("20,00"), cartao("30,00")};
    p.cartao.valor = moeda("60,00");
    // Positions count from 0, so this takes out the 20,00 card: 60,00 - 20,00 = 40,00, and the
    // 30,00 card moves up to position 1.
    p.cartao.cancelarCartao(1);
    EXPECT_EQ(p.cartao.valor, moeda("40,00"));
    ASSERT_EQ(p.cartao.cartoes.size(), 2);
    EXPECT_EQ(p.cartao.cartoes.at(1).valor, moeda("30,00"));
    // Two cards are left, so position 2 is now just past the end; a refused position leaves the
    // amount as it was.
    EXPECT_THROW(p.cartao.cancelarCartao(2), zv::Erro);
    EXPECT_THROW(p.cartao.cancelarCartao(-1), zv::Erro);
    EXPECT_EQ(p.cartao.valor, moeda("40,00"));

    TCartao c;
    EXPECT_FALSE(c.isConfirmado());
    EXPECT_EQ(p.cartao.getPastaRequisicao(), QStringLiteral("C:\\TEF_DIAL\\Req\\"));
    EXPECT_EQ(p.cartao.getPastaRespostaBanese(), QStringLiteral("C:\\Bcard\\Resp\\"));
}

TEST(PagamentoModelo, CrediarioSemValorEsvaziaEContagemForaDoLimiteNadaMuda)
{
    TPagamentoComposto p;
    p.crediario.valor = moeda("50,00");
    p.crediario.numeroParcelas = 2;
    p.crediario.codigoTipoCobranca = 3;
    p.crediario.descricaoTipoCobranca = QStringLiteral("CARNÊ");
    p.crediario.parcelas.append(TParcelaPgto());
    // A count past the signed 8-bit limit is refused before anything changes.
    EXPECT_THROW(p.addPagamentoEmCrediario(1, moeda("10,00"), 128, 30, 1, QStringLiteral("X")), zv::Erro);
    EXPECT_EQ(p.crediario.valor, moeda("50,00"));
    EXPECT_EQ(p.crediario.parcelas.size(), 1);

    for (const char* valor : {"0,00", "-1,00"}) {
        // Refilled on each turn, so that the second value also has an amount and an instalment to
        // clear.
        p.crediario.valor = moeda("50,00");
        p.crediario.parcelas.append(TParcelaPgto());
        // An amount of zero or less empties the part and ignores the 3 instalments, the charge
        // type and the description passed with it.
        p.addPagamentoEmCrediario(1, moeda(valor), 3, 30, 1, QStringLiteral("X"));
        EXPECT_EQ(p.crediario.valor, Currency()) << valor;
        EXPECT_EQ(p.crediario.numeroParcelas, 0);
        EXPECT_EQ(p.crediario.codigoTipoCobranca, 0);
        EXPECT_TRUE(p.crediario.descricaoTipoCobranca.isEmpty());
        EXPECT_TRUE(p.crediario.parcelas.isEmpty());
    }
}
