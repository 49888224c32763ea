// Customer quotes: the save under the shared counter, the rewrite in one transaction, the in-use
// mark and the delete, and the discount rules of the quote screen.
#include "LojaTeste.h"
#include "domain/prevenda/DAOOrcamentoCliente.h"
#include "frame/session/EstadoLogin.h"
#include "PreviaRelatorio.h"
#include "sales/orcamento/ModeloOrcamentoCliente.h"
#include "sales/relatorios/RelOrcamentoC.h"
#include "NomeadosTeste.h"
#include "platform/db/Referencias.h"

using zv::Currency;
using zv::vendas::orcamento::ModeloOrcamentoCliente;

namespace {

// Fixture for the tests that save, reload, rewrite and delete quotes against a real database. It
// seeds the master records, fixes prices and quantities at two decimals and sets the shared
// counter to 41, so the first quote saved in a test is number 42. The tests fill a model through
// preenche, act on it, then read the tables back with the small query helpers instead of trusting
// the model's own state.
class OrcamentoCliente : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().CasasQtd = 2;
        // The counter row holds the last number given out, not the next one: starting at 41, the
        // first save takes 42 and leaves 42 here. The literal 42 used throughout the tests depends
        // on this value.
        zv::db::executa(db(), QStringLiteral("UPDATE Sequencial SET nrPedidos = 41 WHERE cdCodigo = 1"));
    }

    // 2 × 10,00, 1 × 30,00, 4 × 2,50 for customer 300 by salesman 400 at 5 %.
    static void preenche(ModeloOrcamentoCliente& m)
    {
        // Customer 300, salesman 400 and products 1, 3 and 4 must match the seeded records,
        // because a save is refused when a code it names no longer exists.
        m.cdCliente = 300;
        m.cdResponsavel = 400;
        m.previsao = QDate(2025, 5, 20);
        m.formaPagamento = QStringLiteral("PIX");
        m.observacao = QStringLiteral("ENTREGAR A TARDE");
        // The fields are product code, name, quantity and unit price. The gross is 2 × 10,00 + 1 ×
        // 30,00 + 4 × 2,50 = 60,00, and the 5 % below brings the net to 57,00.
        EXPECT_TRUE(m.incluiLinha({1, QStringLiteral("ARROZ"), 2, 10}));
        EXPECT_TRUE(m.incluiLinha({3, QStringLiteral("FEIJAO"), 1, 30}));
        EXPECT_TRUE(m.incluiLinha({4, QStringLiteral("DETERGENTE"), 4, 2.5}));
        // The second argument is the store maximum. 5 is under 10, so the empty authorisation
        // callback is not needed.
        EXPECT_TRUE(m.defineDesconto(5, 10, {}));
    }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    int linhas(int nr) { return um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = :n"), {{"n", nr}}).toInt(); }
    // A mark that was never set reads as an empty string, which keeps it distinct from the 'N'
    // written on release.
    QString emUso(int nr) { return um(QStringLiteral("SELECT dsEmUso FROM Orcamento WHERE nrOrcamento = :n"), {{"n", nr}}).toString(); }
};

} // namespace

// Follows a new quote from the model through the stored header, lines, memo and log entry to the
// printed page, then checks that numbering moves on and that an open key is not accepted twice.
TEST_F(OrcamentoCliente, NovoTomaONumeroDoContadorEImprimeEmA4)
{
    ModeloOrcamentoCliente m(2);
    preenche(m);
    EXPECT_EQ(m.totalBruto(), Currency::deInteiro(60));
    EXPECT_EQ(m.totalLiquido(), Currency::deInteiro(57));
    EXPECT_TRUE(m.verifica().isEmpty());
    const auto r = m.salva(7);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.numero, 42);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 42);
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsFlag, dsImpresso, cdCliente, cdPessoa, nrDesconto, vlValor, "
                                            "dsFormatacao, dsChave, dtEmissao, dsEmUso FROM Orcamento WHERE nrOrcamento = 42"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("C"));
    EXPECT_EQ(q.valor(1).toString(), QStringLiteral("O"));
    EXPECT_EQ(q.valor(2).toInt(), 300);
    // The salesman goes into cdPessoa, beside the customer in cdCliente.
    EXPECT_EQ(q.valor(3).toInt(), 400);
    EXPECT_DOUBLE_EQ(q.valor(4).toDouble(), 5);
    // The header stores the net total, 57,00, while the gross can be rebuilt only from the lines.
    EXPECT_EQ(Currency::deVariant(q.valor(5)), Currency::deInteiro(57));
    EXPECT_EQ(q.valor(6).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.valor(7).toString(), QString());
    // The date put in previsao is what lands in dtEmissao.
    EXPECT_EQ(q.valor(8).toDate(), QDate(2025, 5, 20));
    EXPECT_EQ(q.valor(9).toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas(42), 3);
    // vlDesconto on a line holds the unit price before the quote's 5 %, so the sum gives the gross
    // 60,00. Had the discount been spread over the lines, it would give 57,00.
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(nrQtd * vlDesconto) FROM IteOrcamento WHERE nrOrcamento = 42")).toDouble(), 60);
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 42")).toString(),
              QStringLiteral("ENTREGAR A TARDE"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = '42' AND cdOpcao = '16'")).toInt(), 1);

    // The A4 print after the save reads what was stored.
    TFrmRelOrcamentoC rel;
    TFrmRelOrcamentoC::TelaOrcamento t;
    // Only the number, the customer texts and the payment are handed over, no totals, so the 60,00
    // and 57,00 expected below have to come from the stored quote.
    t.nrOrcamento = r.numero;
    t.cdCliente = QStringLiteral("300");
    t.nmCliente = QStringLiteral("CLIENTE UM");
    t.pagamento = m.formaPagamento;
    rel.prepara(t);
    auto pagina = rel.QRMdRel.monta();
    EXPECT_EQ(pagina->textosDe(QStringLiteral("QRESubTotal")), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(pagina->textosDe(QStringLiteral("QRETotalG")), QStringList{QStringLiteral("57,00")});

    // A second quote takes the following number; the same key cannot open a second quote.
    ModeloOrcamentoCliente outro(2);
    preenche(outro);
    outro.chave = QStringLiteral("OBRA 1");
    ASSERT_TRUE(outro.salva(7).ok);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 43);
    ModeloOrcamentoCliente terceiro(2);
    preenche(terceiro);
    terceiro.chave = QStringLiteral("OBRA 1");
    // The clash is found by verifica, before any save, because the quote numbered 43 is already
    // stored under the same key.
    EXPECT_EQ(terceiro.verifica(), QStringLiteral("Já existe um orçamento em aberto com esta chave!"));
}

TEST_F(OrcamentoCliente, AlteracaoReescreveTudoNumaTransacao)
{
    ModeloOrcamentoCliente novo(2);
    preenche(novo);
    ASSERT_TRUE(novo.salva(7).ok);

    ModeloOrcamentoCliente m(2);
    // An empty string from carrega means success. Loading also sets the in-use mark to 'S' in the
    // database, as the next check shows.
    ASSERT_EQ(m.carrega(42, {}), QString());
    EXPECT_EQ(emUso(42), QStringLiteral("S"));
    EXPECT_EQ(m.linhas().size(), 3);
    EXPECT_EQ(m.totalLiquido(), Currency::deInteiro(57));
    // The index counts from zero: 2 is the third line, 4 × 2,50 = 10,00, which leaves 60,00 −
    // 10,00.
    m.excluiLinha(2); // 50,00 gross
    m.defineDesconto(10, 10, {});
    m.observacao = QStringLiteral("SEM PRESSA");
    m.formaPagamento = QStringLiteral("PIX");

    // Sold at the cash register meanwhile: the rewrite is refused and nothing of the quote changes.
    zv::db::executa(db(), QStringLiteral("UPDATE Orcamento SET dsImpresso = 'S' WHERE nrOrcamento = 42"));
    const auto recusada = m.salva(7);
    EXPECT_FALSE(recusada.ok);
    EXPECT_TRUE(recusada.mensagem.startsWith(QStringLiteral("Não foi possível salvar este orçamento!")));
    EXPECT_EQ(linhas(42), 3);
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 42")).toString(),
              QStringLiteral("ENTREGAR A TARDE"));

    zv::db::executa(db(), QStringLiteral("UPDATE Orcamento SET dsImpresso = 'O' WHERE nrOrcamento = 42"));
    // The same model is saved again without reloading: a refused save keeps the edits in memory,
    // so they can still be written once the status allows it.
    const auto r = m.salva(7);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.numero, 42);
    EXPECT_EQ(linhas(42), 2);
    // The stored net total follows the rewrite: 50,00 less 10 %.
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = 42"))),
              Currency::deInteiro(45));
    // A successful rewrite also releases the mark that carrega had set.
    EXPECT_EQ(emUso(42), QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 42")).toString(),
              QStringLiteral("SEM PRESSA"));
    // A rewrite keeps its number and takes none from the counter.
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 42);
}

TEST_F(OrcamentoCliente, MarcaDeUsoEExclusao)
{
    ModeloOrcamentoCliente novo(2);
    preenche(novo);
    ASSERT_TRUE(novo.salva(7).ok);
    // This row has the same dsFlag 'C' as a quote and differs in dsImpresso, 'N' instead of 'O',
    // so it is the latter that tells the two apart here.
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 50}, {QStringLiteral("dsFlag"), QStringLiteral("C")},
                                         {QStringLiteral("dsImpresso"), QStringLiteral("N")}});

    ModeloOrcamentoCliente a(2), b(2);
    // A pre-sale is not a quote: neither loaded nor marked.
    EXPECT_EQ(a.carrega(50, {}), QStringLiteral("Orçamento não encontrado"));
    EXPECT_TRUE(emUso(50).isEmpty());
    // The callback turns a product code into the name shown on the line: code 1 becomes P1, in
    // place of the name given when the quote was filled.
    EXPECT_EQ(a.carrega(42, [](int cd) { return QStringLiteral("P%1").arg(cd); }), QString());
    EXPECT_EQ(a.linhas().first().nome, QStringLiteral("P1"));
    // A second screen is refused while the first holds the quote, and may load it after the release.
    EXPECT_EQ(b.carrega(42, {}), QStringLiteral("Pré-Venda/Orçamento já está em uso no caixa!"));
    // The refused load left b without a quote of its own, so its delete must fail and not touch
    // the one held by a.
    EXPECT_FALSE(b.exclui().ok);
    a.libera();
    EXPECT_EQ(emUso(42), QStringLiteral("N"));
    EXPECT_EQ(b.carrega(42, {}), QString());

    const auto r = b.exclui();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = 42")).toInt(), 0);
    EXPECT_EQ(linhas(42), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento WHERE nrOrcamento = 42")).toInt(), 0);
    // The data layer applies the same limit when called directly, in two ways: reserving a
    // pre-sale returns a result code, while deleting it throws and leaves the row in place.
    EXPECT_EQ(TDAOOrcamentoCliente::reserva(50), TDAOOrcamentoCliente::Reserva::NaoEncontrado);
    EXPECT_THROW(TDAOOrcamentoCliente::exclui(50), zv::Erro);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = 50")).toInt(), 1);
}

TEST(OrcamentoClienteRegras, DescontoETotalLiquido)
{
    int pedidos = 0;
    // Both callbacks count their calls, so the cases can check whether permission was asked for as
    // well as what the answer led to.
    const ModeloOrcamentoCliente::Autoriza nega = [&] { ++pedidos; return false; };
    const ModeloOrcamentoCliente::Autoriza concede = [&] { ++pedidos; return true; };
    struct Caso {
        double percentual;
        bool autorizado;
        bool aceito;
        double desconto;
        int liquidoCentavos;
        int pedidosEsperados;
    };
    // Gross 60,00, store maximum 10 %.
    const Caso casos[] = {
        {5, false, true, 5, 5700, 0},
        {10, false, true, 10, 5400, 0},   // equal to the maximum: no permission asked
        {-3, false, true, 0, 6000, 0},    // negative: none
        {15, false, false, 0, 6000, 1},   // above without the right: refused
        {15, true, true, 15, 5100, 1},
    };
    for (const Caso& c : casos) {
        pedidos = 0;
        // A new model per case starts with no discount, which is why a refusal is expected to
        // leave 0 and the full 60,00.
        ModeloOrcamentoCliente m(2);
        m.incluiLinha({1, {}, 2, 10});
        m.incluiLinha({3, {}, 1, 30});
        m.incluiLinha({4, {}, 4, 2.5});
        EXPECT_EQ(m.defineDesconto(c.percentual, 10, c.autorizado ? concede : nega), c.aceito) << c.percentual;
        EXPECT_DOUBLE_EQ(m.desconto(), c.desconto) << c.percentual;
        // deBruto takes ten-thousandths of the currency unit: 5700 cents × 100 = 570000, which is
        // 57,00.
        EXPECT_EQ(m.totalLiquido(), Currency::deBruto(c.liquidoCentavos * 100)) << c.percentual;
        EXPECT_EQ(pedidos, c.pedidosEsperados) << c.percentual;
    }

    ModeloOrcamentoCliente m(0); // 0 decimals count as 2
    EXPECT_EQ(m.casasPreco(), 2);
    // A line with price zero is refused and not kept: the gross below is 3 × 1,99 = 5,97 from the
    // second line alone.
    EXPECT_FALSE(m.incluiLinha({1, {}, 1, 0}));
    m.incluiLinha({1, {}, 3, 1.99});
    EXPECT_EQ(m.totalBruto(), Currency::deBruto(59700));
    // A net total above the gross one gives no discount.
    EXPECT_FALSE(m.defineLiquido(Currency::deInteiro(7), 10, nega));
    EXPECT_EQ(m.totalLiquido(), m.totalBruto());
    EXPECT_DOUBLE_EQ(m.desconto(), 0);
    // 5,37 of 5,97: about 10,05 %, above the maximum: the gross total comes back, the discount stays.
    pedidos = 0;
    EXPECT_FALSE(m.defineLiquido(Currency::deBruto(53700), 10, nega));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(m.totalLiquido(), m.totalBruto());
    // 5,67 of 5,97 is 0,30 off, about 5,025 %, under the maximum, so it is accepted although the
    // callback would refuse.
    EXPECT_TRUE(m.defineLiquido(Currency::deBruto(56700), 10, nega));
    EXPECT_NEAR(m.desconto(), 5.025, 0.001);
    // A net total refused after a discount was accepted: the accepted pair comes back, never the
    // gross total beside the old discount.
    EXPECT_FALSE(m.defineLiquido(Currency::deBruto(40000), 10, nega));
    EXPECT_NEAR(m.desconto(), 5.025, 0.001);
    EXPECT_EQ(m.totalLiquido(), Currency::deBruto(56700));
    // 4,05 of 4,50 is a discount of exactly the maximum 10 % (10,000000000000009 in binary): taken.
    ModeloOrcamentoCliente n(2);
    n.incluiLinha({1, {}, 1, 4.5});
    pedidos = 0;
    EXPECT_TRUE(n.defineLiquido(Currency::deBruto(40500), 10, nega));
    EXPECT_EQ(pedidos, 0);
    // EXPECT_DOUBLE_EQ tolerates four units in the last place and the raw quotient is five away
    // from 10, so the discount must be kept as 10 itself and not as the unrounded result.
    EXPECT_DOUBLE_EQ(n.desconto(), 10);

    // The save checks, in order.
    ModeloOrcamentoCliente v(2);
    // verifica reports the first failing check only. Filling one field at a time moves it to the
    // next message, which pins the order.
    EXPECT_EQ(v.verifica(), QStringLiteral("Selecione um cliente antes de confirmar o orçamento!"));
    v.cdCliente = 1;
    EXPECT_EQ(v.verifica(), QStringLiteral("Selecione um responsável antes de confirmar o orçamento!"));
    v.cdResponsavel = 400;
    EXPECT_EQ(v.verifica(), QStringLiteral("Selecione pelo menos um produto ou serviço, antes de confirmar o orçamento!"));
    v.incluiLinha({1, {}, 1, 1});
    EXPECT_EQ(v.verifica(), QStringLiteral("Insira uma forma de pagamento."));
}

// The customer, the salesman or a product chosen on the quote and deleted by another station before
// the save: the quote is refused naming the code, and nothing of it is written.
TEST_F(OrcamentoCliente, CodigoExcluidoEmOutraEstacaoRecusaOOrcamento)
{
    aceitaOrfaos(); // the other station's bare deletes
    const struct {
        const char* caso;
        const char* exclusao;
        const char* codigo;
    } casos[] = {
        {"cliente", "DELETE FROM Pessoa WHERE cdPessoa = 300", "300"},
        {"vendedor", "DELETE FROM Pessoa WHERE cdPessoa = 400", "400"},
        {"produto", "DELETE FROM Produto WHERE cdProduto = 3", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ModeloOrcamentoCliente m(2);
        preenche(m);
        // The delete runs after the quote is filled and before it is saved, over the other
        // station's connection, so the model still holds a code that is gone from the table.
        zv::db::executa(outraEstacao(), QString::fromLatin1(c.exclusao));
        const auto r = m.salva(7);
        EXPECT_FALSE(r.ok);
        // The message names number 42 on all three turns although nothing here resets the counter,
        // so a refused save must not use up a number.
        EXPECT_TRUE(r.mensagem.contains(zv::db::mensagemNomeadoExcluido(QStringLiteral("o orçamento 42"),
                                                                         QString::fromLatin1(c.codigo))))
            << r.mensagem.toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento")).toInt(), 0);
        // The deleted records are put back so that the next case fails for its own code only.
        // Without this, the salesman case would still be missing customer 300.
        zv::teste::poePessoas(db(), {300, 400});
        zv::teste::poeProdutos(db(), {3});
    }
}
