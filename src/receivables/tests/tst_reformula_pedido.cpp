/*
 * Takes sold items back from an order, or moves it to another customer or salesman, and reads the
 * tables back to see what was written. The fixture writes order 000005 before each test; removendo
 * loads it with its stamp and fills in the quantities to remove, and gravaItens saves that copy.
 * Several tests load the copy first, change the rows behind it and save last, so the order of
 * those steps is what they depend on. A refused save has to leave items, instalments, cash row,
 * stock and log as they were.
 */
#include "TesteReformulaPedido.h"
#include "domain/loja/FuncoesLoja.h"
#include "platform/core/Erro.h"
#include "receivables/reformulacao/ReformulaPedido.h"

#include <cmath>
#include <functional>

using namespace zv::receber::reformulacao;

namespace {

class ReformulaPedido : public TesteReformulaPedido {
protected:
    // The order 000005 of customer 10: A 2 × 10,00 and B 1 × 5,00 in 3 instalments.
    void SetUp() override
    {
        TesteReformulaPedido::SetUp();
        // The triples are product, quantity and unit price, so the order is worth 2 × 10,00 + 1 ×
        // 5,00 = 25,00 and its instalments come out as 8,33, 8,33 and 8,34.
        pedido(u("000005"), 10, {{1, 2, 10.0}, {2, 1, 5.0}}, 3);
    }
    // The order as the screen loads it (its stamp, then its items) with the removals typed.
    Reformulacao removendo(std::initializer_list<double> excluir, int cliente = 10)
    {
        Reformulacao r;
        r.dsLancamento = u("000005");
        r.cdCliente = cliente;
        // The stamp is read before the items. A change landing between the two reads then leaves
        // an old stamp on newer items, which a save can refuse; the other way round, old items
        // would carry a current stamp.
        r.versao = versaoPedido(db(), r.dsLancamento, cliente);
        r.itens = itensPedido(db(), r.dsLancamento, cliente);
        // Quantities go to the lines by position, so the list may be shorter than the order's
        // lines but not longer. With {1} line B stays as it was loaded.
        int k = 0;
        for (double x : excluir)
            r.itens[k++].excluir = x;
        return r;
    }
    // The rows of a query, "column|column|…" each.
    QStringList linhas(const QString& sql)
    {
        // Values are turned into text so that two readings can be compared as lists. The rows keep
        // the query's order, so a query used for comparing needs its own ORDER BY.
        zv::db::Consulta q(db(), sql);
        q.executa();
        QStringList r;
        while (q.proxima()) {
            QStringList c;
            for (int i = 0; i < q.registro().count(); ++i)
                c << q.valor(i).toString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    int eventos(const char* opcao)
    {
        return conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = :o AND dsLancamento = '000005'"), {{"o", u(opcao)}});
    }
};

TEST_F(ReformulaPedido, UmDeALowersEachInstalmentByItsShareAndTheCashRowByTheWholeValue)
{
    ASSERT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("8,33"), u("8,33"), u("8,34")}));
    const Reformulacao r = removendo({1});
    const TotaisReformulacao t = calculaTotais(r.itens);
    EXPECT_EQ(t.antes.formata(2, false), u("25,00"));
    EXPECT_EQ(t.novo.formata(2, false), u("15,00"));
    EXPECT_EQ(t.excluido.formata(2, false), u("10,00"));

    ASSERT_EQ(gravaItens(db(), r), ResultadoItens::Ok);
    // 10,00 over 3: 3,33, 3,33 and 3,34, so the instalments still add up to the order.
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("5,00"), u("5,00"), u("5,00")}));
    // The cash row loses the whole 10,00 at once, while an instalment loses just its share.
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = '000005' AND dsExtenso = 'Vend Prazo'")),
              u("15,00"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Lancto WHERE dsLancamento = '000005'")), u("15,00"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlDesconto FROM Lancto WHERE dsLancamento = '000005'")), u("0,00"));
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 11.0);
    EXPECT_EQ(eventos("10"), 1);
}

TEST_F(ReformulaPedido, WholeLineIsDeletedAndEveryLineRemovedIsRefusedUntouched)
{
    ASSERT_EQ(gravaItens(db(), removendo({2, 1})), ResultadoItens::TodosOsItens);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000005'")), 2);
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("8,33"), u("8,33"), u("8,34")}));

    ASSERT_EQ(gravaItens(db(), removendo({0, 1})), ResultadoItens::Ok);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000005'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 2")), 0);
    // Line B takes 5,00 off 25,00. The first two instalments give 8,33 × 5 / 25 = 1,67 each and
    // the last gives the remaining 1,66, so 6,66 + 6,66 + 6,68 is again the order's 20,00.
    EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("6,66"), u("6,66"), u("6,68")}));

    EXPECT_EQ(gravaItens(db(), removendo({0})), ResultadoItens::SemRemocao);
}

TEST_F(ReformulaPedido, InstalmentSettledSinceTheListingStopsTheSaveWithNothingWritten)
{
    // The screen listed the order before a settlement reached its second instalment.
    const Reformulacao r = removendo({1});
    // A part payment on one instalment is enough to block the whole order.
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 1 WHERE dsLancamento = '000005' AND nrParcelas = 2"));
    EXPECT_EQ(gravaItens(db(), r), ResultadoItens::ParcelaPaga);
    EXPECT_EQ(mensagemResultado(ResultadoItens::ParcelaPaga),
              u("Este pedido possui baixa em uma ou mais parcelas, com isso não será possivel sua reformulação."));
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10.0);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = '000005'")), u("25,00"));
    EXPECT_EQ(eventos("10"), 0);

    // Dated paid without an amount received counts as settled too.
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 0, dtPagamento = :d WHERE dsLancamento = '000005' "
                            "AND nrParcelas = 2"),
                    {{"d", QDate(2026, 3, 12)}});
    EXPECT_EQ(gravaItens(db(), r), ResultadoItens::ParcelaPaga);
}

TEST_F(ReformulaPedido, OrderWhoseInstalmentsWereRenegotiatedSinceTheListingIsLeftUntouched)
{
    // Listed with its three instalments; a renegotiation then took them all into a letter.
    const Reformulacao r = removendo({1});
    zv::db::executa(db(), u("DELETE FROM Parcela WHERE dsLancamento = '000005'"));
    // With no instalments left there is nothing to lower by the 10,00 removed, and the order's
    // value would part from what is owed.
    EXPECT_EQ(gravaItens(db(), r), ResultadoItens::PedidoAlterado);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10.0);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Lancto WHERE dsLancamento = '000005'")), u("25,00"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = '000005'")), u("25,00"));
    EXPECT_EQ(eventos("10"), 0);
}

// Loaded on this screen, then changed on another workstation (another line reformulated, the
// order cancelled, its salesman changed): every save of this copy is refused with nothing written,
// and the copy loaded again saves.
TEST_F(ReformulaPedido, CopyLoadedBeforeAnotherStationsChangeIsRefused)
{
    // outraEstacao runs between the loading of the copy and its save. An ASSERT inside it returns
    // from the lambda, not from the test.
    struct Caso {
        const char* nome;
        std::function<void()> outraEstacao;
    };
    const Caso casos[] = {
        {"outra linha reformulada", [&] { ASSERT_EQ(gravaItens(db(), removendo({0, 1})), ResultadoItens::Ok); }},
        {"vendedor trocado", [&] {
             // The other station holds a stamp of its own, read just now, so its change goes
             // through while this screen's copy grows old.
             std::optional<qint64> lida = versaoPedido(db(), u("000005"), 10);
             ASSERT_TRUE(mudaVendedor(db(), u("000005"), 10, 41, &lida));
         }},
        {"pedido cancelado", [&] { zv::db::executa(db(), u("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '000005'")); }},
    };
    const QString retrato = u("SELECT L.vlValor, L.vlDesconto, L.cdComissao, I.cdProduto, I.nrQtd, P.nrQtdReal FROM Lancto L "
                              "JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
                              "JOIN Produto P ON P.cdProduto = I.cdProduto WHERE L.dsLancamento = '000005' ORDER BY I.cdIteLcto");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The order is rebuilt for each case because a change would carry over: after the first
        // one line B is gone and its unit is back in stock. The old rows go before pedido writes
        // the same number again.
        zv::db::executa(db(), u("DELETE FROM LogEventos"));
        zv::db::executa(db(), u("DELETE FROM IteLcto WHERE dsLancamento = '000005'"));
        zv::db::executa(db(), u("DELETE FROM Parcela WHERE dsLancamento = '000005'"));
        zv::db::executa(db(), u("DELETE FROM Caixa WHERE dsLancamento = '000005'"));
        zv::db::executa(db(), u("DELETE FROM Lancto WHERE dsLancamento = '000005'"));
        zv::db::executa(db(), u("UPDATE Produto SET nrQtdReal = 10"));
        pedido(u("000005"), 10, {{1, 2, 10.0}, {2, 1, 5.0}}, 3);

        const Reformulacao aqui = removendo({1, 0});
        std::optional<qint64> versao = aqui.versao;
        c.outraEstacao();
        // Taken after the other station's change, which has to stay; the refused saves must add
        // nothing on top of it.
        const QStringList depois = linhas(retrato);
        EXPECT_EQ(gravaItens(db(), aqui), ResultadoItens::PedidoAlterado);
        EXPECT_FALSE(mudaVendedor(db(), u("000005"), 10, 40, &versao));
        EXPECT_FALSE(mudaCliente(db(), u("000005"), 10, 11, &versao));
        EXPECT_EQ(linhas(retrato), depois);
        // The stamp is passed by pointer and a refusal leaves it alone. Were it brought up to
        // date, the next save of the old copy could pass.
        EXPECT_EQ(versao, aqui.versao);
    }
    // Loaded again (not cancelled): saved.
    zv::db::executa(db(), u("UPDATE Lancto SET dsCancelado = NULL WHERE dsLancamento = '000005'"));
    EXPECT_EQ(gravaItens(db(), removendo({1, 0})), ResultadoItens::Ok);
}

TEST_F(ReformulaPedido, CustomerChangeMovesEveryRowOfTheOrderSoTheItemSaveFindsThem)
{
    // These two rows give the loop below something to find in both tables. Counting under the new
    // customer as well tells rows that moved from rows that were deleted.
    insere(u("EmprestimoVasilhames"), {{"dsLancamento", u("000005")}, {"cdPessoa", 10}, {"qtdEmprestada", 4}});
    insere(u("IteComposicao"), {{"dsLancamento", u("000005")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"cdProduto", 1}});
    ASSERT_TRUE(mudaCliente(db(), u("000005"), 10, 11));
    for (const char* tabela : {"Lancto", "IteLcto", "Parcela", "Caixa", "EmprestimoVasilhames", "IteComposicao"}) {
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = '000005' AND cdPessoa = 10").arg(u(tabela))), 0)
            << tabela;
        EXPECT_GT(conta(u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = '000005' AND cdPessoa = 11").arg(u(tabela))), 0)
            << tabela;
    }
    EXPECT_EQ(eventos("10"), 1);
    // Not found under the old customer any more: nothing moves.
    EXPECT_FALSE(mudaCliente(db(), u("000005"), 10, 12));

    // The save now looks the order up under customer 11; instalments or a cash row left under 10
    // would not show the 10,00 taken off.
    ASSERT_EQ(gravaItens(db(), removendo({1}, 11)), ResultadoItens::Ok);
    EXPECT_EQ(valoresParcelas(u("000005"), 11), (QStringList{u("5,00"), u("5,00"), u("5,00")}));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE dsLancamento = '000005' AND cdPessoa = 11")), u("15,00"));
}

TEST_F(ReformulaPedido, SalesmanChange)
{
    ASSERT_TRUE(mudaVendedor(db(), u("000005"), 10, 41));
    EXPECT_EQ(um(u("SELECT cdComissao FROM Lancto WHERE dsLancamento = '000005'")).toInt(), 41);
    EXPECT_FALSE(mudaVendedor(db(), u("000005"), 11, 40));
}

TEST_F(ReformulaPedido, ContainerLineLowersTheLoanAndLogsIt)
{
    // 5 × 2,00 plus 1 × 10,00 make 20,00, or 10,00 per instalment. Taking back 2 containers
    // removes 4,00, so 2,00 from each instalment, and lowers the loan from 5 to 3.
    pedido(u("000006"), 10, {{3, 5, 2.0}, {1, 1, 10.0}}, 2);
    insere(u("EmprestimoVasilhames"), {{"dsLancamento", u("000006")}, {"cdPessoa", 10}, {"qtdEmprestada", 5}});
    // Filled by hand and without a stamp, since removendo is tied to order 000005; the save still
    // answers Ok.
    Reformulacao r{u("000006"), 10, itensPedido(db(), u("000006"), 10)};
    r.itens[0].excluir = 2;
    ASSERT_EQ(gravaItens(db(), r), ResultadoItens::Ok);
    EXPECT_EQ(um(u("SELECT qtdEmprestada FROM EmprestimoVasilhames WHERE dsLancamento = '000006'")).toInt(), 3);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '32' AND dsLancamento = '000006'")), 1);
    EXPECT_EQ(valoresParcelas(u("000006"), 10), (QStringList{u("8,00"), u("8,00")}));
}

TEST_F(ReformulaPedido, OrderListByPeriodAndByNumber)
{
    // Three orders that the list must leave out: 000007 is dated before the period, 000008 has its
    // instalment paid and 000009 belongs to another customer.
    pedido(u("000007"), 10, {{1, 1, 10.0}}, 2, QDate(2026, 1, 5));
    pedido(u("000008"), 10, {{1, 1, 10.0}}, 1);
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 10 WHERE dsLancamento = '000008'"));
    pedido(u("000009"), 11, {{1, 1, 10.0}}, 1);
    zv::db::Consulta q(db(), sqlPedidos(false));
    q.executa({{"CLIENTE", 10}, {"DTINICIAL", QDate(2026, 3, 1)}, {"DTFINAL", QDate(2026, 3, 31)}});
    QStringList pedidos;
    while (q.proxima())
        pedidos << q.valor(u("Pedido")).toString();
    EXPECT_EQ(pedidos, QStringList{u("000005")});

    // Separators are dropped and the digits padded with zeros to six: 4-2 becomes 42, then 000042.
    // Without a digit the result is empty, not 000000.
    EXPECT_EQ(numeroPedidoDigitado(u("4-2")), u("000042"));
    EXPECT_EQ(numeroPedidoDigitado(u("5")), u("000005"));
    EXPECT_EQ(numeroPedidoDigitado(u("-/.")), QString());
    const auto c = clienteDoPedido(db(), numeroPedidoDigitado(u("0.0.5")));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->cdPessoa, 10);
    EXPECT_FALSE(clienteDoPedido(db(), u("000008")).has_value());
    zv::db::Consulta porNumero(db(), sqlPedidos(true));
    // By number no period is bound, so the January order is found. The column nmPessoa carries the
    // salesman's name here.
    porNumero.executa({{"CLIENTE", 10}, {"LANCAMENTO", u("000007")}});
    ASSERT_TRUE(porNumero.proxima());
    EXPECT_EQ(porNumero.valor(u("nmPessoa")).toString(), u("Vendedor Um"));
}

// The save itself refuses what the dialog would: taking back a negative quantity, one that is not
// a number or more than was sold, naming the product; and a line another workstation changed
// since the listing. Nothing is written.
TEST_F(ReformulaPedido, SaveRefusesTakingBackMoreThanSoldWithNothingWritten)
{
    const auto intacto = [&] {
        EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(um(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10.0);
        EXPECT_EQ(valoresParcelas(u("000005"), 10), (QStringList{u("8,33"), u("8,33"), u("8,34")}));
        EXPECT_EQ(eventos("10"), 0);
    };
    // One value on each side of the range 0 to 2, and a NaN, which compares false with both limits
    // and so needs a check of its own.
    const std::pair<double, const char*> recusas[] = {
        {3, "O valor de \"Quantidade a excluir do produto 1\" (3) deve estar entre 0 e 2."},
        {-1, "O valor de \"Quantidade a excluir do produto 1\" (-1) deve estar entre 0 e 2."},
        {std::nan(""), "O valor de \"Quantidade a excluir do produto 1\" não é um número válido."},
    };
    for (const auto& [excluir, mensagem] : recusas) {
        try {
            gravaItens(db(), removendo({excluir}));
            // Reached when gravaItens returns instead of throwing: these refusals arrive as
            // zv::Erro, not as a ResultadoItens.
            ADD_FAILURE() << excluir;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
        }
        intacto();
    }

    // Listed with 2 units; another workstation took one back meanwhile: this save finds the line changed.
    const Reformulacao r = removendo({2, 0});
    zv::db::executa(db(), u("UPDATE IteLcto SET nrQtd = 1 WHERE dsLancamento = '000005' AND cdProduto = 1"));
    // Taking back 2 is now more than the 1 left, yet the answer is PedidoAlterado and not the
    // range error, because 2 was right for the line as listed.
    EXPECT_EQ(gravaItens(db(), r), ResultadoItens::PedidoAlterado);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtd FROM IteLcto WHERE dsLancamento = '000005' AND cdProduto = 1")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(um(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 10.0);
    EXPECT_EQ(eventos("10"), 0);
}

TEST_F(ReformulaPedido, TypedRemovalsAndWholeUnits)
{
    struct Caso {
        const char* texto;
        double vendida;
        Remocao esperado;
        double quantidade;
    };
    // Comma and point both serve as the decimal sign. Too much and unusable input are told apart,
    // and zero counts as unusable.
    for (const Caso& c : {Caso{"1", 2, Remocao::Ok, 1}, Caso{"2.5", 3, Remocao::Ok, 2.5}, Caso{"0,5", 1, Remocao::Ok, 0.5},
                          Caso{"3", 2, Remocao::MaiorQuePermitida, 0}, Caso{"0", 2, Remocao::Invalida, 0},
                          Caso{"abc", 2, Remocao::Invalida, 0}}) {
        double q = 0;
        EXPECT_EQ(leRemocao(u(c.texto), c.vendida, q), c.esperado) << c.texto;
        if (c.esperado == Remocao::Ok) {
            EXPECT_DOUBLE_EQ(q, c.quantidade) << c.texto;
        }
    }
    QList<ItemPedido> itens = itensPedido(db(), u("000005"), 10);
    itens[1].excluir = 0.5; // KG: fractions allowed
    EXPECT_FALSE(removalFracionada(itens, [](int cd) { return UnidadeInteira(QString::number(cd)); }).has_value());
    itens[0].excluir = 0.5; // UN: whole units only
    // Both lines hold a half now. The KG line still passes, so the one returned is Produto A.
    const auto errado = removalFracionada(itens, [](int cd) { return UnidadeInteira(QString::number(cd)); });
    ASSERT_TRUE(errado.has_value());
    EXPECT_EQ(errado->nmProduto, u("Produto A"));
}

} // namespace
