// The money side of a goods receipt on both engines: installments, receipt, cash rows and bank
// movement by payment option, the informational cash row, the customer credit of a return, and a
// supplier's available credit.
#include "NomeadosTeste.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

using zv::teste::EntradaTeste;
using zv::teste::erroDe;

namespace {

// The fixture builds a goods receipt in memory, and each test hands it to the static save methods
// of TNEGEntrada, then reads the written tables back with plain SQL. The helpers keep a fixed
// receipt number and a fixed row order, so tests can compare exact documents and index rows
// directly.
class EntradaPagamento : public EntradaTeste {
protected:
    // Receipt 100 of kind `tipo` (one item, total 100,00) paid with option `opcao` in `parcelas`
    // installments of equal value, due monthly from 16/04/2026.
    TEntrada comPagamento(int tipo, int opcao, int parcelas, const char* dinheiro = "0,00", const char* prazo = "0,00",
                          const char* pix = "0,00")
    {
        // Ten units at 10,00 give the 100,00 that the installments below divide. The amounts in
        // the parameters are not checked against that total here, so a caller must pass figures
        // that add up to it.
        TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "10,00")}, tipo);
        n.setopcaoFinanceiro(opcao);
        TFinanceiro f;
        f.setvlDinheiro(moeda(dinheiro));
        f.setvlChequePrazo(moeda(prazo));
        f.setvlPix(moeda(pix));
        f.setcdCentroCusto(4);
        QList<TParcela> lista;
        // With `parcelas` at zero the body never runs, so the division below is not reached and
        // the payment part carries an empty list. ReciboSemParcelaEParcelaInvalida depends on
        // that.
        for (int p = 1; p <= parcelas; ++p) {
            TParcela parcela;
            parcela.setlancamento(QStringLiteral("100"));
            parcela.setpessoa(pessoa());
            parcela.setparcela(QString::number(p));
            // Installment 1 becomes 100-A, 2 becomes 100-B and so on. The suffix is a letter only
            // up to 26 installments, and parcelas() sorts by this text.
            parcela.setdocumento(QStringLiteral("100-%1").arg(QChar(u'A' + p - 1)));
            // A split into three does not come out even in cents. The test that uses it looks at
            // the paid amount, the payment date and the cash total, not at the value of each
            // installment.
            parcela.setvalor(zv::Currency::deInteiro(100) / parcelas);
            // Each due date is counted from the same first date: 16/04/2026, 16/05/2026,
            // 16/06/2026.
            parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
            parcela.setobservacao(QStringLiteral("OBS %1").arg(p));
            lista.append(parcela);
        }
        f.setParcelas(lista);
        n.setFinanceiro(f);
        return n;
    }

    struct Caixa {
        QString extenso, debCred, categoria;
        zv::Currency valor;
        // Kept as a QVariant so that a cash row without a receipt (NULL) can be told apart from a
        // receipt number of 0.
        QVariant recibo;
    };
    QList<Caixa> caixas()
    {
        // Tests address the rows by position, so the order must follow the order of writing.
        // cdCaixa serves for that as long as later rows get higher codes.
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsExtenso, dsDeb_Cred, dsCaixa, vlValor, nrRecibo FROM Caixa ORDER BY cdCaixa"));
        q.executa();
        QList<Caixa> lista;
        while (q.proxima())
            lista.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), zv::Currency::deVariant(q.valor(3)),
                          q.valor(4)});
        return lista;
    }
    // A row as stored, reduced to what shows whether it was paid: an open installment has a zero
    // `amortizado` and an invalid `pagamento`.
    struct Parcela {
        QString documento;
        zv::Currency amortizado;
        QDate pagamento;
    };
    QList<Parcela> parcelas()
    {
        // Sorting by document puts 100-A before 100-B, which makes ps[1] the second installment
        // whatever order the database returns.
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsDocumento, vlAmortizado, dtPagamento FROM Parcela ORDER BY dsDocumento"));
        q.executa();
        QList<Parcela> lista;
        while (q.proxima())
            lista.append({q.valor(0).toString(), zv::Currency::deVariant(q.valor(1)), zv::db::momentoDe(q.valor(2)).date()});
        return lista;
    }
};

} // namespace

// Cash on a purchase: the installment paid at once, a receipt with its line, one "Dinheiro" row.
TEST_F(EntradaPagamento, DinheiroPagaAParcelaNoAto)
{
    TEntrada n = comPagamento(0, 1, 1, "100,00");
    // The employee code 5, shift "2" and date 16/03/2026 are all checked further down in the cash
    // row, so swapped arguments would show. The last argument is the bank account, left empty
    // because cash needs none.
    TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("2"), QDate(2026, 3, 16), {});
    const auto ps = parcelas();
    ASSERT_EQ(ps.size(), 1);
    EXPECT_EQ(ps[0].amortizado, moeda("100,00"));
    // The payment date stored is the installment's due date, 16/04/2026, not the 16/03/2026 on
    // which the cash row is dated.
    EXPECT_EQ(ps[0].pagamento, QDate(2026, 4, 16));
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsStatus, nrParcelas, vlValor, dtVencimento, dsObservacao, vlAcrescimo FROM Parcela"));
    p.executa();
    ASSERT_TRUE(p.proxima());
    EXPECT_EQ(p.valor("dsStatus").toString(), QStringLiteral("C"));
    EXPECT_EQ(p.valor("nrParcelas").toInt(), 1);
    EXPECT_EQ(zv::Currency::deVariant(p.valor("vlValor")), moeda("100,00"));
    EXPECT_EQ(p.valor("dsObservacao").toString(), QStringLiteral("OBS 1"));

    // The number is read back instead of assumed, then used to prove that the receipt's line and
    // the cash row both point to this same receipt.
    const int recibo = um(QStringLiteral("SELECT nrRecibo FROM Recibo")).toInt();
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Recibo"))), moeda("100,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Recibo")).toInt(), 10);
    zv::db::Consulta ir(db(), QStringLiteral("SELECT nrRecibo, dsLancamento, dsDocumento, vlPagamento FROM IteRecibo"));
    ir.executa();
    ASSERT_TRUE(ir.proxima());
    EXPECT_EQ(ir.valor(0).toInt(), recibo);
    EXPECT_EQ(ir.valor(1).toString(), QStringLiteral("100"));
    EXPECT_EQ(ir.valor(2).toString(), QStringLiteral("100-A"));
    EXPECT_EQ(zv::Currency::deVariant(ir.valor(3)), moeda("100,00"));

    const auto cx = caixas();
    ASSERT_EQ(cx.size(), 1);
    EXPECT_EQ(cx[0].extenso, QStringLiteral("Dinheiro"));
    EXPECT_EQ(cx[0].debCred, QStringLiteral("D"));
    EXPECT_EQ(cx[0].categoria, QStringLiteral("Entrada"));
    EXPECT_EQ(cx[0].recibo.toInt(), recibo);
    // These columns are not part of the Caixa struct, so they are read apart.
    zv::db::Consulta c(db(), QStringLiteral("SELECT cdPessoa_1, dtData, cdTurno, dtEfetiva FROM Caixa"));
    c.executa();
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.valor(0).toInt(), 5);
    EXPECT_EQ(zv::db::momentoDe(c.valor(1)).date(), QDate(2026, 3, 16));
    EXPECT_EQ(c.valor(2).toInt(), 2);
    // dtEfetiva is compared as a full moment with the test's standard moment, unlike dtData, which
    // takes the date passed to the save.
    EXPECT_EQ(zv::db::momentoDe(c.valor(3)), zv::teste::momentoPadrao());
}

// On credit: open installments, no receipt, one "Compra Prazo" row without a receipt. Post-dated
// cheques: every installment paid, a receipt even with nothing at sight, "Ch a Prazo" with it.
TEST_F(EntradaPagamento, PrazoECheques)
{
    TNEGEntrada::salvarFinanceiro(comPagamento(0, 4, 3, "0,00", "100,00"), 5, QStringLiteral("1"), QDate(2026, 3, 16), {});
    auto ps = parcelas();
    ASSERT_EQ(ps.size(), 3);
    for (const auto& p : ps) {
        EXPECT_EQ(p.amortizado, zv::Currency());
        EXPECT_FALSE(p.pagamento.isValid());
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 0);
    auto cx = caixas();
    ASSERT_EQ(cx.size(), 1);
    EXPECT_EQ(cx[0].extenso, QStringLiteral("Compra Prazo"));
    EXPECT_EQ(cx[0].valor, moeda("100,00"));
    EXPECT_TRUE(cx[0].recibo.isNull());

    // The first half's rows have to go, or the counts and positions below would mix both saves.
    // Recibo needs no clearing, because the check above has just shown it empty, so the one
    // receipt counted later belongs to the cheques.
    sql(QStringLiteral("DELETE FROM Parcela"));
    sql(QStringLiteral("DELETE FROM Caixa"));
    TNEGEntrada::salvarFinanceiro(comPagamento(0, 3, 2, "0,00", "100,00"), 5, QStringLiteral("1"), QDate(2026, 3, 16), {});
    ps = parcelas();
    ASSERT_EQ(ps.size(), 2);
    EXPECT_EQ(ps[1].amortizado, moeda("50,00"));
    // As with cash, each installment is paid on its own due date: the second one, of 50,00, on
    // 16/05/2026 and not on the day of the purchase.
    EXPECT_EQ(ps[1].pagamento, QDate(2026, 5, 16));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 1);
    // The cheques pay every installment: the receipt states them.
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Recibo"))), moeda("100,00"));
    cx = caixas();
    ASSERT_EQ(cx.size(), 1);
    EXPECT_EQ(cx[0].extenso, QStringLiteral("Ch a Prazo"));
    EXPECT_EQ(cx[0].recibo.toInt(), um(QStringLiteral("SELECT nrRecibo FROM Recibo")).toInt());
}

// PIX with an account moves the bank account; without one only the cash row is written.
TEST_F(EntradaPagamento, PixComContaMovimentaOBanco)
{
    TNEGEntrada::salvarFinanceiro(comPagamento(0, 5, 1, "0,00", "0,00", "100,00"), 5, QStringLiteral("1"), QDate(2026, 3, 16), {});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MovConta")).toInt(), 0);
    EXPECT_EQ(caixas().size(), 1);

    // With 41 as the highest movement, the new one is expected to be 42. The same number lets the
    // query below leave this seeded row out.
    sql(QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, vlValor) VALUES (41, '1', 1)"));
    TEntrada n = comPagamento(0, 5, 1, "0,00", "0,00", "100,00");
    n.setnrNota(QStringLiteral("101"));
    // comPagamento always numbers its receipt 100, so the second receipt is renumbered in three
    // places: the note, the installment's launch and its document. The payment part is copied,
    // changed and set back. Dereferencing it relies on comPagamento having set it.
    TFinanceiro f = *n.Financeiro();
    QList<TParcela> ps = f.Parcelas();
    ps[0].setlancamento(QStringLiteral("101"));
    ps[0].setdocumento(QStringLiteral("101-A"));
    f.setParcelas(ps);
    n.setFinanceiro(f);
    zv::teste::poeConta(db(), QStringLiteral("12345-6"));
    TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("1"), QDate(2026, 3, 17), QStringLiteral("12345-6"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, nrRecibo FROM MovConta "
                                            "WHERE cdlancto > 41"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor("cdlancto").toInt(), 42);
    EXPECT_EQ(q.valor("nrConta").toString(), QStringLiteral("12345-6"));
    EXPECT_EQ(zv::db::momentoDe(q.valor("dtdata")).date(), QDate(2026, 3, 17));
    EXPECT_EQ(q.valor("dstipo").toString(), QStringLiteral("D"));
    EXPECT_EQ(zv::Currency::deVariant(q.valor("vlValor")), moeda("100,00"));
    EXPECT_EQ(q.valor("dsCheque").toString(), QStringLiteral("101"));
    EXPECT_EQ(q.valor("dsHistorico").toString(), QStringLiteral("Transferencia/PIX no ato da compra"));
    // The bank movement and the cash row must name the same receipt. The filter on launch 101 is
    // needed because the cash row of the first save, 100, is still in the table.
    EXPECT_EQ(q.valor("nrRecibo").toString(),
              um(QStringLiteral("SELECT nrRecibo FROM Caixa WHERE dsLancamento = '101'")).toString());
    EXPECT_FALSE(q.proxima());
}

// Every kind writes its one cash category, the same text with and without a payment part (no
// trailing blanks); only purchases, orders and other entries write installments.
TEST_F(EntradaPagamento, CategoriaDeCaixaEParcelasPorTipo)
{
    aceitaOrfaos(); // its fixture removes receipts with bare statements
    // The position in the array is the kind, 0 to 7, so the order must not change. The accented
    // texts are why the comparison goes through fromUtf8.
    const char* categorias[] = {"Entrada", "Entrada", "Devl. Clientes", "Compra para Consumo", "Transferência",
                                "Simples Remessa", "Bonificação / Brinde", "Garantia Fornecedor"};
    for (int tipo = 0; tipo < 8; ++tipo) {
        SCOPED_TRACE(tipo);
        // Every turn starts with no cash rows and no installments, so the two cash rows counted
        // below are those of the current kind alone.
        sql(QStringLiteral("DELETE FROM Caixa"));
        sql(QStringLiteral("DELETE FROM Parcela"));
        TEntrada n = comPagamento(tipo, 1, 1, "100,00");
        TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("1"), QDate(2026, 3, 16), {});
        // Called second on purpose: its row is then cx[1], the informational one marked "N". Kind
        // 2 is the exception that describes it as "Dinheiro" where the others say "Não".
        TNEGEntrada::salvarCaixaSemFinanceiro(n, 5, QStringLiteral("1"));
        const auto cx = caixas();
        ASSERT_EQ(cx.size(), 2);
        for (const auto& c : cx)
            EXPECT_EQ(c.categoria, QString::fromUtf8(categorias[tipo]));
        EXPECT_EQ(cx[1].debCred, QStringLiteral("N"));
        EXPECT_EQ(cx[1].extenso, tipo == 2 ? QStringLiteral("Dinheiro") : QStringLiteral("Não"));
        EXPECT_EQ(cx[1].valor, moeda("100,00"));
        EXPECT_EQ(parcelas().size(), (tipo == 0 || tipo == 1 || tipo == 3) ? 1 : 0);
    }
    // The receipt of other entries states what was paid: the 20,00 at sight, not the 80,00 left
    // on credit.
    sql(QStringLiteral("DELETE FROM Recibo"));
    // The loop above left receipts behind, and the checks below read a single value from each
    // table, so header and lines are both emptied first.
    sql(QStringLiteral("DELETE FROM IteRecibo"));
    // The two installments are worth 50,00 each, so a receipt of 20,00 can come neither from an
    // installment's value nor from the total of 100,00.
    TNEGEntrada::salvarFinanceiro(comPagamento(3, 4, 2, "20,00", "80,00"), 5, QStringLiteral("1"), QDate(2026, 3, 16), {});
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Recibo"))), moeda("20,00"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlPagamento FROM IteRecibo"))), moeda("20,00"));
}

// A receipt needs an installment to name; a non-numeric installment number is refused.
TEST_F(EntradaPagamento, ReciboSemParcelaEParcelaInvalida)
{
    // Kind 2 stores no installments, yet its cash payment still produces a receipt, whose line
    // takes its document from the installment list. One installment is enough in the test above;
    // with none the save is refused.
    EXPECT_EQ(erroDe([&] { TNEGEntrada::salvarFinanceiro(comPagamento(2, 1, 0, "100,00"), 5, QStringLiteral("1"), QDate(2026, 3, 16), {}); }),
              QStringLiteral("A entrada não tem parcelas para o recibo."));
    TEntrada n = comPagamento(0, 1, 1, "100,00");
    TFinanceiro f = *n.Financeiro();
    QList<TParcela> ps = f.Parcelas();
    ps[0].setparcela(QStringLiteral("A"));
    f.setParcelas(ps);
    n.setFinanceiro(f);
    // Only the presence of an error is checked here, not its text.
    EXPECT_FALSE(erroDe([&] { TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("1"), QDate(2026, 3, 16), {}); }).isEmpty());
}

// A customer return's credit: a "Y" launch and one open "Y" installment named after the invoice,
// whose balance is the person's available credit until it is spent or its launch cancelled.
TEST_F(EntradaPagamento, CreditoDaDevolucaoECreditoDisponivel)
{
    // The blanks around 55 are deliberate: the document made from the number is trimmed to 55-C,
    // while the launch keeps " 55 " as given, as the last checks show. Three units at 10,00 make
    // the credit of 30,00.
    TEntrada n = nota(QStringLiteral(" 55 "), {item(1, 3, "10,00")}, 2);
    n.setPessoa(pessoa(20));
    n.setcodigoExtornoComissao(5);
    // Only the credit is saved, not the return itself, so person 20 has a single launch when the
    // query below runs.
    TNEGEntrada::salvarCredito(n);
    zv::db::Consulta l(db(), QStringLiteral("SELECT dsStatus, cdTipo, nrParcelas, vlValor, vlvalorProd, dsUf, AIDF, cdComissao, dtEmissao, "
                                            "nrFrete, dsFlag, dsCFOP FROM Lancto WHERE cdPessoa = 20"));
    l.executa();
    ASSERT_TRUE(l.proxima());
    EXPECT_EQ(l.valor("dsStatus").toString(), QStringLiteral("Y"));
    EXPECT_EQ(l.valor("cdTipo").toInt(), 2);
    EXPECT_EQ(zv::Currency::deVariant(l.valor("vlValor")), moeda("30,00"));
    EXPECT_EQ(zv::Currency::deVariant(l.valor("vlvalorProd")), moeda("30,00"));
    EXPECT_EQ(l.valor("AIDF").toString(), QStringLiteral("0.00"));
    EXPECT_EQ(l.valor("cdComissao").toInt(), 5);
    EXPECT_EQ(zv::db::momentoDe(l.valor("dtEmissao")).date(), QDate(2026, 3, 16));
    EXPECT_TRUE(l.valor("dsCFOP").isNull());

    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, nrParcelas, vlValor, vlAmortizado, dtPagamento, dsObservacao FROM Parcela "
                                            "WHERE cdPessoa = 20 AND dsStatus = 'Y'"));
    p.executa();
    ASSERT_TRUE(p.proxima());
    EXPECT_EQ(p.valor("dsDocumento").toString(), QStringLiteral("55-C"));
    EXPECT_EQ(zv::Currency::deVariant(p.valor("vlAmortizado")), zv::Currency());
    EXPECT_TRUE(p.valor("dtPagamento").isNull());
    EXPECT_EQ(p.valor("dsObservacao").toString(), QStringLiteral("Crédito"));

    // Two more credits of person 20: one half spent, one of a cancelled launch; one fully spent.
    insere("Lancto", {{"dsLancamento", "60"}, {"cdPessoa", 20}, {"dsStatus", "Y"}});
    // Half spent in the loose sense: 40,00 less the 15,00 already used leaves 25,00 available.
    insere("Parcela", {{"dsLancamento", "60"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"dsDocumento", "60-C"}, {"vlValor", "40"},
                       {"vlAmortizado", "15"}, {"dtVencimento", QDate(2026, 2, 1)}});
    // Nothing is left of this one, so it could not alter the balance. Only the size of the list
    // below shows that spent credits are left out.
    insere("Parcela", {{"dsLancamento", "60"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"dsDocumento", "60-D"}, {"vlValor", "10"},
                       {"vlAmortizado", "10"}, {"dtVencimento", QDate(2026, 1, 1)}});
    insere("Lancto", {{"dsLancamento", "61"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"dsCancelado", "S"}});
    insere("Parcela", {{"dsLancamento", "61"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"dsDocumento", "61-C"}, {"vlValor", "70"},
                       {"dtVencimento", QDate(2026, 1, 1)}});
    // A credit tied to an agreement is not the person's own: neither counted nor spent.
    insere("Lancto", {{"dsLancamento", "62"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"cdConvenio", 99}});
    insere("Parcela", {{"dsLancamento", "62"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"dsDocumento", "62-C"}, {"vlValor", "80"},
                       {"dtVencimento", QDate(2026, 1, 1)}});
    // 30,00 of the return plus 25,00 of 60-C. Counting the cancelled launch would give 125,00, and
    // counting the agreement's credit 135,00.
    EXPECT_EQ(TCreditoFornecedor::saldo(20), moeda("55,00"));
    // A person without any credit gets zero, not an error.
    EXPECT_EQ(TCreditoFornecedor::saldo(10), zv::Currency());
    const auto lista = TCreditoFornecedor::parcelas(20);
    ASSERT_EQ(lista.size(), 2);
    // 60-C comes first although it was stored after the return's credit, so the list does not
    // follow the order of insertion.
    EXPECT_EQ(lista[0].documento, QStringLiteral("60-C"));
    EXPECT_EQ(lista[0].saldo, moeda("25,00"));
    EXPECT_EQ(lista[0].vencimento, QDate(2026, 2, 1));
    // The launch comes back with its blanks, exactly as stored, so it can still be matched with
    // its row.
    EXPECT_EQ(lista[1].lancamento, QStringLiteral(" 55 "));
    EXPECT_EQ(lista[1].saldo, moeda("30,00"));
}
