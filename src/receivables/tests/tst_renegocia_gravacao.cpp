/*
 * Checks the commit of a renegotiation against the database: open instalments are listed, turned
 * into a selection, combined with new instalments into a request and handed to gravaReformulacao.
 * The commit files the old instalments under a letter number, deletes or closes them and creates
 * one new document that carries that number. The tests then read the tables directly, and the
 * refused cases compare a summary taken before and after to show that nothing was kept. The
 * selection holds balances as they were when listed, so whatever a test changes between listing
 * and committing counts as a change made by someone else.
 */
#include "TesteReceber.h"
#include "NomeadosTeste.h"
#include "domain/documentos/SaldoParcela.h"
#include "receivables/renegociacao/DAOParcReformuladas.h"
#include "receivables/renegociacao/GravaReformulacao.h"
#include "receivables/renegociacao/ReformulacaoParcelas.h"

using namespace zv::receber;

namespace {

// Supplies the steps in the order they are used, lista, seleciona and pedido, and then the readers
// saldo, novas and estado that look at the result.
class RenegociaGravacao : public TesteReceber {
protected:
    // The base goes first, since the inserts below need its database. Person 10 is the customer
    // and 20 the supplier; billing kind 3 and person 40 are the codes that the requests and
    // documents of the tests refer to.
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(20, u("Fornecedor Um"), u("F"));
        insere(u("TP_COBRANCA"), {{"cdCobranca", 3}, {"dsDescricao", u("Carteira")}});
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {40});
    }

    // The defaults list the receivables of customer 10 by issue date over ten years, wide enough
    // that the period leaves out nothing the tests insert.
    QList<ParcelaReformulavel> lista(ModoReformulacao modo = ModoReformulacao::Receber, int pessoa = 10,
                                     FiltroDataReformulacao data = FiltroDataReformulacao::Emissao,
                                     QDate inicio = QDate(2020, 1, 1), QDate fim = QDate(2030, 1, 1), QStringList excluidos = {})
    {
        FiltroReformulacao f;
        f.cdPessoa = pessoa;
        f.modo = modo;
        f.data = data;
        f.inicio = inicio;
        f.fim = fim;
        f.excluidos = excluidos;
        return parcelasReformulaveis(db(), f);
    }
    // Takes every listed instalment; a test that wants fewer narrows the listing or filters the
    // result.
    static QList<LinhaSelecao> seleciona(const QList<ParcelaReformulavel>& l)
    {
        QList<LinhaSelecao> r;
        for (const auto& p : l)
            r.append(linhaSelecao(p));
        return r;
    }
    // A request for `n` instalments every 30 days from 01/04/2026 over the selection's total.
    PedidoReformulacao pedido(const QList<LinhaSelecao>& selecao, int n, ModoReformulacao modo = ModoReformulacao::Receber,
                              int pessoa = 10)
    {
        PedidoReformulacao p;
        p.modo = modo;
        p.cdPessoa = pessoa;
        p.selecao = selecao;
        // The total comes from the balances in the selection, not from the face values, so a
        // part-paid instalment enters with what is still owed.
        p.total = totalSelecao(selecao);
        ParametrosMontagem m;
        m.quantidade = n;
        m.primeiroVencimento = QDate(2026, 4, 1);
        m.total = p.total;
        // A fixed base that matches the first letter of an empty table. The launch number does not
        // come from here: with letter 41 already stored, the same request is saved as 000042.
        m.base = u("000001");
        p.novas = montaReformulacao(m);
        // Makes the instalments add up to the total again after the division: 100,00 in three
        // gives 33,34 + 33,33 + 33,33, not 99,99.
        ajustaCentavo(p.novas, p.total);
        p.emissao = QDate(2026, 3, 16);
        p.cdCobranca = 3;
        p.observacoes = u("Acordo em loja");
        p.dsUf = u("SE");
        p.dataCarta = QDate(2026, 3, 16);
        return p;
    }
    QString saldo(const QString& lanc, const QString& doc)
    {
        // Uses the domain's own balance expression, so the tests measure a balance the way the
        // program does and do not repeat the formula.
        return zv::Currency::deVariant(um(u("SELECT %1 FROM Parcela WHERE dsLancamento = :l AND dsDocumento = :d")
                                               .arg(zv::dominio::sqlSaldoParcela()),
                                           {{"l", lanc}, {"d", doc}}))
            .formata(2, false);
    }
    QStringList novas(const QString& carta, const QString& status = u("B"))
    {
        QStringList r;
        // The status separates the new document of a receivable, "B", from that of a payable, "A".
        // Ordering by instalment number lets the tests compare the list as it comes.
        zv::db::Consulta q(db(), u("SELECT dsDocumento, vlValor, dtVencimento FROM Parcela WHERE dsLancamento = :l"
                                   " AND dsStatus = :s ORDER BY nrParcelas"));
        q.executa({{"l", carta}, {"s", status}});
        while (q.proxima())
            r.append(q.valor(0).toString() + u(" ") + zv::Currency::deVariant(q.valor(1)).formata(2, false) + u(" ") +
                     zv::db::momentoDe(q.valor(2)).date().toString(u("dd/MM/yyyy")));
        return r;
    }
    // Everything the commit writes, to check that a failed one kept nothing.
    QString estado()
    {
        // The counts show rows added or removed, and the sum shows an instalment whose value was
        // rewritten, as happens when a part-paid one is closed.
        return QStringList{um(u("SELECT COUNT(*) FROM Parc_Reformuladas")).toString(),
                           um(u("SELECT COUNT(*) FROM Parcela")).toString(), um(u("SELECT COUNT(*) FROM Lancto")).toString(),
                           um(u("SELECT COUNT(*) FROM LogEventos")).toString(),
                           um(u("SELECT SUM(vlValor) FROM Parcela")).toString()}
            .join(u("|"));
    }
};

} // namespace

// Two open orders of a customer (60,00 + 40,00) in 3 instalments every 30 days: letter 000001 with
// the old instalments, which leave Parcela; a new "B" document 000001 of type 22 that adds up.
TEST_F(RenegociaGravacao, DoisPedidosViramUmDocumento)
{
    // Just this order has a commission code, 40, and the new document is expected to carry it
    // although the other order has none.
    documento(u("100"), 10, u("E"), 1, {{"60,00", "0", QDate(2026, 2, 1)}}, {{"cdComissao", 40}});
    documento(u("200"), 10, u("E"), 1, {{"40,00", "0", QDate(2026, 2, 15)}});
    const auto sel = seleciona(lista());
    ASSERT_EQ(sel.size(), 2);
    // The return value is the letter number, 1 because no letter exists yet.
    EXPECT_EQ(gravaReformulacao(db(), pedido(sel, 3)), 1);

    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parc_Reformuladas WHERE nrCarta = 1 AND cdPessoa = 10 AND dtCarta = :d"),
                    {{"d", QDate(2026, 3, 16)}}),
              2);
    const auto cartas = TDAOParcReformuladas::daCarta(db(), 1);
    ASSERT_EQ(cartas.size(), 2);
    EXPECT_EQ(cartas[0].dsLancamento + u(" ") + cartas[0].vlValor.formata(2, false), u("100 60,00"));
    EXPECT_EQ(cartas[1].dsDocumento, u("200-1/1"));
    // Nothing had been paid on these two, so their rows are deleted, and the letter read above is
    // where their values remain.
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento IN ('100', '200')")), 0);
    EXPECT_EQ(conta(u("SELECT nrParcelas FROM Lancto WHERE dsLancamento = '100'")), 0);

    // Joining with || gives NULL as soon as one of the columns is NULL, so a field left unfilled
    // fails the comparison as well as a wrong one.
    EXPECT_EQ(um(u("SELECT dsStatus || '|' || cdTipo || '|' || cdCobranca || '|' || cdComissao || '|' || dsUf || '|' || nrParcelas"
                   " FROM Lancto WHERE dsLancamento = '000001' AND cdPessoa = 10"))
                  .toString(),
              u("B|22|3|40|SE|3"));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Lancto WHERE dsLancamento = '000001'"))).formata(2, false),
              u("100,00"));
    EXPECT_EQ(um(u("SELECT dsObs FROM Lancto WHERE dsLancamento = '000001'")).toString(), u("Acordo em loja"));
    // The step is 30 days and not a calendar month: 01/04 leads to 01/05, and 01/05 to 31/05.
    EXPECT_EQ(novas(u("000001")), (QStringList{u("000001/1.3 33,34 01/04/2026"), u("000001/2.3 33,33 01/05/2026"),
                                               u("000001/3.3 33,33 31/05/2026")}));
    EXPECT_EQ(um(u("SELECT cdOpcao || '|' || dsLancamento || '|' || dsEvento FROM LogEventos")).toString(),
              u("11|000001|Reformulação Financeiro Carta n°"));
}

// A due-date filter that lists two of a launch's three open instalments: only those two go, the
// third stays and the launch counts one instalment.
TEST_F(RenegociaGravacao, SoAsParcelasSelecionadasSaem)
{
    documento(u("300"), 10, u("B"), 1,
              {{"10,00", "0", QDate(2026, 1, 10)}, {"10,00", "0", QDate(2026, 2, 10)}, {"10,00", "0", QDate(2026, 3, 10)}});
    // The period ends on 28/02, so the instalments due on 10/01 and 10/02 come in and the one of
    // 10/03 stays out.
    const auto sel = seleciona(lista(ModoReformulacao::Receber, 10, FiltroDataReformulacao::Vencimento, QDate(2026, 1, 1),
                                     QDate(2026, 2, 28)));
    ASSERT_EQ(sel.size(), 2);
    gravaReformulacao(db(), pedido(sel, 1));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '300'")), 1);
    // The instalment that stays keeps its name 300-3/3, although it is now the only one of its
    // launch.
    EXPECT_EQ(saldo(u("300"), u("300-3/3")), u("10,00"));
    EXPECT_EQ(conta(u("SELECT nrParcelas FROM Lancto WHERE dsLancamento = '300'")), 1);
    EXPECT_EQ(novas(u("000001")), QStringList{u("000001/1.1 20,00 01/04/2026")});
}

// A partly paid or discounted instalment is closed with a zero balance (its whole balance went into
// the letter), dated paid on the letter date with the letter's note; its launch keeps its count.
TEST_F(RenegociaGravacao, ParcelaPagaEmParteFechaComSaldoZero)
{
    // The balance is value + surcharge - discount - paid. With a face value of 100,00 that is what
    // goes into the letter, and the closed row gets the value that brings it to zero: paid +
    // discount - surcharge. Second case: 100 + 10 - 50 = 60,00 in the letter and 50 - 10 = 40,00
    // left as value. In the last one nothing was paid, so the value goes negative: 0 + 1,00 - 2,50
    // = -1,50.
    struct Caso {
        const char* acrescimo;
        const char* desconto;
        const char* amortizado;
        const char* saldoNaCarta;
        const char* valorFinal;
    } casos[] = {
        {"0", "0", "30,00", "70,00", "30,00"},
        {"10,00", "0", "50,00", "60,00", "40,00"},
        {"0", "5,00", "20,00", "75,00", "25,00"},
        {"2,50", "1,00", "0", "101,50", "-1,50"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString lanc = u("40%1").arg(++n);
        documento(lanc, 10, u("E"), 1, {{"100,00", c.amortizado, QDate(2026, 2, 1)}, {"100,00", "0", QDate(2026, 3, 1)}});
        // Has to run before the listing, which reads the balances. In Parcela nrParcelas is the
        // number of the instalment; in Lancto, further down, it is how many the launch has.
        zv::db::executa(db(), u("UPDATE Parcela SET vlAcrescimo = :a, vlDesconto = :d WHERE dsLancamento = :l AND nrParcelas = 1"),
                        {{"a", dinheiro(c.acrescimo)}, {"d", dinheiro(c.desconto)}, {"l", lanc}});
    }
    // Only the first instalment of each launch is renegotiated.
    QList<LinhaSelecao> sel;
    for (const auto& l : seleciona(lista()))
        if (l.parcela == 1)
            sel.append(l);
    // One of the two instalments of each of the four launches, all going into a single letter.
    ASSERT_EQ(sel.size(), 4);
    gravaReformulacao(db(), pedido(sel, 2));
    // Restarts the counter so that the loop builds the same launch numbers, 401 to 404, in the
    // same order as the cases.
    n = 0;
    for (const Caso& c : casos) {
        const QString lanc = u("40%1").arg(++n);
        const QString doc = lanc + u("-1/2");
        SCOPED_TRACE(lanc.toStdString());
        EXPECT_EQ(saldo(lanc, doc), u("0,00"));
        EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parcela WHERE dsDocumento = :d"), {{"d", doc}})).formata(2, false),
                  u(c.valorFinal));
        EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela WHERE dsDocumento = :d"), {{"d", doc}})).date(),
                  QDate(2026, 3, 16));
        // The two blanks before the number are part of the stored text.
        EXPECT_EQ(um(u("SELECT dsObservacao FROM Parcela WHERE dsDocumento = :d"), {{"d", doc}}).toString(), u("Carta  000001"));
        EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parc_Reformuladas WHERE dsDocumento = :d"), {{"d", doc}}))
                      .formata(2, false),
                  u(c.saldoNaCarta));
        // A closed instalment still has its row, so the launch goes on counting two.
        EXPECT_EQ(conta(u("SELECT nrParcelas FROM Lancto WHERE dsLancamento = :l"), {{"l", lanc}}), 2);
        // The unselected instalment is untouched.
        EXPECT_EQ(saldo(lanc, lanc + u("-2/2")), u("100,00"));
    }
}

// The letter number is the largest plus one, and the new document carries it.
TEST_F(RenegociaGravacao, NumeroDaCartaSegueOMaior)
{
    // The stored letter belongs to another person, 11, which shows that the numbering is shared by
    // everybody and does not restart per customer.
    insere(u("Parc_Reformuladas"), {{"nrCarta", 41}, {"dsLancamento", u("9")}, {"cdPessoa", 11}, {"dsDocumento", u("9-1/1")},
                                    {"vlValor", dinheiro("5,00")}, {"dtCarta", QDate(2026, 1, 5)}});
    documento(u("500"), 10, u("F"), 1, {{"25,00", "0", QDate(2026, 2, 1)}});
    EXPECT_EQ(gravaReformulacao(db(), pedido(seleciona(lista()), 1)), 42);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000042' AND dsStatus = 'B'")), 1);
    EXPECT_EQ(textoCarta(7), u("000007"));
    // Six digits is the least width, not a limit: a longer number comes out whole.
    EXPECT_EQ(textoCarta(1234567), u("1234567"));
}

// Two selected instalments under one launch number and document: the letter refuses the second
// and nothing of the renegotiation is kept.
TEST_F(RenegociaGravacao, DocumentoRepetidoDesfazTudo)
{
    documento(u("600"), 10, u("E"), 1, {{"25,00", "0", QDate(2026, 2, 1)}});
    // Same number and customer as the line above but another status, so both launches have a
    // document 600-1/1.
    documento(u("600"), 10, u("F"), 1, {{"35,00", "0", QDate(2026, 2, 1)}});
    const auto sel = seleciona(lista());
    ASSERT_EQ(sel.size(), 2);
    // Taken after the inserts and just before the commit, so that a difference can come from
    // nothing but the commit.
    const QString antes = estado();
    try {
        gravaReformulacao(db(), pedido(sel, 2));
        // Without this a commit that went through would leave the try block quietly, and the
        // message would never be checked.
        FAIL() << "gravou";
    } catch (const ErroReformulacao& e) {
        EXPECT_EQ(e.motivo, u("Existem duas parcelas com o mesmo número de documento! \n"
                              "Altere a parcela do cliente antes de reformular!"));
    }
    EXPECT_EQ(estado(), antes);
}

// An instalment settled on another workstation after it was listed: the renegotiation stops whole.
TEST_F(RenegociaGravacao, ParcelaAlteradaDepoisDeListadaDesfazTudo)
{
    documento(u("700"), 10, u("E"), 1, {{"25,00", "0", QDate(2026, 2, 1)}});
    documento(u("701"), 10, u("E"), 1, {{"35,00", "0", QDate(2026, 2, 1)}});
    const auto sel = seleciona(lista());
    // Settles 701 in full after the listing, so the selection still says 35,00 while the database
    // has nothing left to pay. The commit must notice this by itself, because the request is built
    // from the old selection.
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 35 WHERE dsLancamento = '701'"));
    const QString antes = estado();
    try {
        gravaReformulacao(db(), pedido(sel, 2));
        FAIL() << "gravou";
    } catch (const ErroReformulacao& e) {
        // The message has to name the instalment that changed. The other one, 700, was still
        // valid, and the comparison below shows that it was not saved on its own.
        EXPECT_TRUE(e.motivo.contains(u("701-1/1"))) << e.motivo.toStdString();
    }
    EXPECT_EQ(estado(), antes);
}

// Payables: kinds "C", "D", "A" listed (also with a payment date while something is open); the new
// document is "A" of type 25.
TEST_F(RenegociaGravacao, ContasAPagar)
{
    documento(u("800"), 20, u("C"), 1, {{"90,00", "30,00", QDate(2026, 2, 1), QDate(2026, 2, 5)}});
    // A receivable of the same person, there to show that the payables listing leaves it out: one
    // row is expected, not two.
    documento(u("801"), 20, u("E"), 1, {{"10,00", "0", QDate(2026, 2, 1)}});
    const auto sel = seleciona(lista(ModoReformulacao::Pagar, 20));
    ASSERT_EQ(sel.size(), 1);
    // 90,00 less the 30,00 already paid; the payment date of 05/02 does not take it off the list.
    EXPECT_EQ(sel[0].saldo.formata(2, false), u("60,00"));
    gravaReformulacao(db(), pedido(sel, 2, ModoReformulacao::Pagar, 20));
    EXPECT_EQ(um(u("SELECT dsStatus || '|' || cdTipo FROM Lancto WHERE dsLancamento = '000001'")).toString(), u("A|25"));
    EXPECT_EQ(novas(u("000001"), u("A")).size(), 2);
    // The 30,00 paid keeps the old instalment in the table, closed at zero as on the receivable
    // side.
    EXPECT_EQ(saldo(u("800"), u("800-1/1")), u("0,00"));
}

// The listing: open receivables of the person's own launches only, the selected launch numbers left
// out through bound values (a quote in a number is just a character), the period inclusive.
TEST_F(RenegociaGravacao, ListagemDasParcelasAbertas)
{
    documento(u("7'1"), 10, u("E"), 1, {{"10,00", "0", QDate(2026, 2, 1)}});
    // The second instalment is fully paid, so just 900-1/2 can be listed.
    documento(u("900"), 10, u("B"), 1, {{"10,00", "0", QDate(2026, 2, 1)}, {"10,00", "10,00", QDate(2026, 3, 1), QDate(2026, 3, 1)}});
    // From here on each launch breaks one condition: cancelled, tied to an agreement code, of a
    // payable kind, or of another person.
    documento(u("901"), 10, u("E"), 1, {{"10,00", "0", QDate(2026, 2, 1)}}, {{"dsCancelado", u("S")}});
    documento(u("902"), 10, u("B"), 1, {{"10,00", "0", QDate(2026, 2, 1)}}, {{"cdConvenio", 55}});
    documento(u("903"), 10, u("C"), 1, {{"10,00", "0", QDate(2026, 2, 1)}});
    documento(u("904"), 11, u("E"), 1, {{"10,00", "0", QDate(2026, 2, 1)}});
    // Joins launch and document with a slash, so "7'1/7'1-1/1" reads as launch 7'1 and document
    // 7'1-1/1.
    auto pedidos = [](const QList<ParcelaReformulavel>& l) {
        QStringList r;
        for (const auto& p : l)
            r.append(p.Pedido + u("/") + p.dsDocumento);
        return r;
    };
    EXPECT_EQ(pedidos(lista()), (QStringList{u("7'1/7'1-1/1"), u("900/900-1/2")}));
    EXPECT_EQ(pedidos(lista(ModoReformulacao::Receber, 10, FiltroDataReformulacao::Emissao, QDate(2020, 1, 1), QDate(2030, 1, 1),
                            {u("7'1")})),
              QStringList{u("900/900-1/2")});
    // Launches are issued on 10/02/2024: both ends of the period count.
    EXPECT_EQ(lista(ModoReformulacao::Receber, 10, FiltroDataReformulacao::Emissao, QDate(2024, 2, 10), QDate(2024, 2, 10)).size(), 2);
    // Starting one day after the issue date empties the list, which together with the check above
    // fixes the boundary to the day.
    EXPECT_TRUE(lista(ModoReformulacao::Receber, 10, FiltroDataReformulacao::Emissao, QDate(2024, 2, 11), QDate(2025, 1, 1)).isEmpty());
    // By due date the same two come back, both due on 01/02/2026, with that day as start and end
    // of the period.
    EXPECT_EQ(lista(ModoReformulacao::Receber, 10, FiltroDataReformulacao::Vencimento, QDate(2026, 2, 1), QDate(2026, 2, 1)).size(), 2);
}
