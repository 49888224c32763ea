/*
 * Checks the minimum and maximum stock calculations, from plain formulas up to queries over a
 * small database. The fixture seeds one group, a customer, a manufacturer and three products with
 * stock 0; tests that need sales add them through `venda`, dated relative to one fixed moment. The
 * suggestion list and the stock position both read those rows under a ParametrosMinMax, and the
 * position's rows are then the input of the report, which filters them by status. The last test
 * runs that chain in two threads, each with its own connection.
 */
#include "stock/minmax/CalculoMinimoMaximo.h"
#include "TesteEstoque.h"

#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"

#include <QThread>

using namespace zv::estoque;

namespace {

class MinimoMaximo : public zv::teste::TesteEstoque {
protected:
    // Passed to the calculations in place of the system clock, so the periods cover the same dates
    // whatever day the tests run.
    const QDateTime agora{QDate(2026, 3, 16), QTime(10, 0)};

    void SetUp() override
    {
        TesteEstoque::SetUp();
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GERAL')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (50, 'CLIENTE'), (60, 'FABRICA')"));
        for (int cd : {1, 2, 3}) {
            produto(cd, QStringLiteral("PRODUTO %1").arg(cd), 0);
            sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1, cdPessoa_1 = 60 WHERE cdProduto = :CD"), {{"CD", cd}});
        }
    }
    // A launch of kind `status` on `data` selling `qtd` of product `cd`.
    void venda(const QString& nr, const QString& status, const QDate& data, int cd, double qtd, bool cancelado = false)
    {
        // Header and item share number, person 50 and status. A launch that stands gets a typed
        // null in dsCancelado, not an empty string or "N".
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsCancelado) VALUES (:NR, 50, :ST, :DT, :C)"),
            {{"NR", nr}, {"ST", status}, {"DT", data}, {"C", cancelado ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) VALUES (:NR, 50, :ST, '1', :CD, :Q)"),
            {{"NR", nr}, {"ST", status}, {"CD", cd}, {"Q", qtd}});
    }
};

TEST_F(MinimoMaximo, SugestaoTradicional)
{
    // The maximum is taken over the minimum, not over the average: 3.30 plus 25% is 4.125, printed
    // as 4, and 50% more gives 6, where 50% over the average would give only 5. For 4.00 the
    // minimum is 5 and 7.5 rounds up to 8.
    const struct { double media; int casas; double minimo, maximo; } casos[] = {
        {3.30, 0, 4, 6}, {4.00, 0, 5, 8}, {3.30, 1, 4.1, 6.2}, {0, 0, 0, 0}, {10, 2, 12.5, 18.75},
    };
    for (const auto& c : casos) {
        const SugestaoMinMax s = sugestaoTradicional(c.media, 25, 50, c.casas);
        EXPECT_DOUBLE_EQ(s.minimo, c.minimo) << c.media << " " << c.casas;
        EXPECT_DOUBLE_EQ(s.maximo, c.maximo) << c.media << " " << c.casas;
    }
}

TEST_F(MinimoMaximo, PlanilhaDeReposicao)
{
    // The order is the whole maximum of 14, not the gap up to it. Stock and arrivals count
    // together: 6 + 1 = 7 still orders although it is above the minimum of 4, while 10, equal to
    // `lec`, orders nothing.
    const struct { double estoque, aChegar, reposicao; } casos[] = {{2, 0, 14}, {6, 1, 14}, {11, 0, 0}, {0, 0, 14}, {10, 0, 0}};
    for (const auto& c : casos) {
        const PlanilhaReposicao p = planilhaReposicao(8, 0, 38, c.estoque, c.aChegar, 0);
        EXPECT_DOUBLE_EQ(p.lec, 10);
        EXPECT_DOUBLE_EQ(p.minimo, 4);
        EXPECT_DOUBLE_EQ(p.maximo, 14);
        EXPECT_DOUBLE_EQ(p.reposicao, c.reposicao) << c.estoque << " " << c.aChegar;
    }
}

// The sales figures count launches "E", "X" and "F" not cancelled since the period's start; the
// list adds transfers and, when asked, lost sales; what is to arrive counts open orders only.
TEST_F(MinimoMaximo, ListaComVendasTransferenciasEPedidos)
{
    const QDate hoje = agora.date();
    venda(QStringLiteral("1"), QStringLiteral("E"), hoje.addDays(-10), 1, 6);
    venda(QStringLiteral("2"), QStringLiteral("X"), hoje.addDays(-80), 1, 3);
    venda(QStringLiteral("3"), QStringLiteral("F"), hoje.addDays(-100), 1, 50);     // before the period
    venda(QStringLiteral("4"), QStringLiteral("E"), hoje.addDays(-5), 1, 40, true); // cancelled
    venda(QStringLiteral("5"), QStringLiteral("C"), hoje.addDays(-5), 1, 70);       // a purchase
    venda(QStringLiteral("6"), QStringLiteral("L"), hoje.addDays(-5), 1, 3);        // a transfer
    sql(QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data) VALUES (1, 6, :D)"), {{"D", hoje.addDays(-3)}});
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dsFlag) VALUES (1, 'N'), (2, 'S')"));
    // Only what is still missing from order 1 counts: 10 - 4 = 6, plus 5 - 5 = 0. Order 2 is
    // flagged 'S', so its 9 stay out.
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdProduto, nrQtd, nrQtdChegada) VALUES (1, 1, 10, 4), (1, 1, 5, 5), (2, 1, 9, 0)"));

    ParametrosMinMax p;
    p.periodo = 2; // three months
    QList<LinhaMinMax> l = montaListaMinMax(db(), p, hoje, agora);
    // Products 2 and 3 have no sales and are listed all the same, with average 0.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].venda.cdProduto, 1);
    EXPECT_DOUBLE_EQ(l[0].venda.Qtd, 9);
    EXPECT_DOUBLE_EQ(l[0].media, 4);        // (9 + 3 transferred) / 3
    EXPECT_DOUBLE_EQ(l[0].tradicional.minimo, 5);
    EXPECT_DOUBLE_EQ(l[0].tradicional.maximo, 8);
    EXPECT_DOUBLE_EQ(l[0].mediaPerdidas, 2);
    EXPECT_DOUBLE_EQ(l[0].aChegar, 6);
    EXPECT_EQ(l[0].nmFabricante, QStringLiteral("FABRICA"));
    EXPECT_DOUBLE_EQ(l[1].media, 0);
    EXPECT_DOUBLE_EQ(comprasPeriodo(db(), 1, hoje.addDays(-90)), 70);

    p.somaPerdidas = true;
    p.somaTransferencias = false;
    l = montaListaMinMax(db(), p, hoje, agora);
    EXPECT_DOUBLE_EQ(l[0].media, 5); // (9 + 6 lost) / 3

    // 15 days: the list's average is the quantity itself, the position's twice it.
    p.periodo = 0;
    // Transfers stay off from the step above, so only the sale of 6 ten days ago is left in the
    // average.
    p.somaPerdidas = false;
    l = montaListaMinMax(db(), p, hoje, agora);
    EXPECT_DOUBLE_EQ(l[0].media, 6);
    const QList<LinhaPosicao> pos = posicaoEstoque(db(), p, agora);
    // Unlike the list, the position leaves out the two products without sales.
    ASSERT_EQ(pos.size(), 1);
    EXPECT_DOUBLE_EQ(pos[0].media, 12);
}

TEST_F(MinimoMaximo, GravaEConfereEstados)
{
    // An empty selection must throw; ADD_FAILURE is reached only if it does not.
    try {
        gravaMinimoMaximo(db(), {}, 1);
        ADD_FAILURE();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não existem produtos selecionados na grade!"));
    }
    gravaMinimoMaximo(db(), {{1, 4, 6}, {2, 5, 8}}, 1);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtdMinima FROM Produto WHERE cdProduto = 2")), 5);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtdMaxima FROM Produto WHERE cdProduto = 2")), 8);
    // One log row covers the two products saved together, and the refused empty call left none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14'")), 1);

    // The zero test comes first: stock 0 is also below the minimum 4 and the average 3, and -1 is
    // above both of its limits, yet both read "Estq <= Zero". The average matters only between the
    // limits: 3 lies within 2 to 6 but under the average 5.
    const struct { double estoque, minimo, maximo, media; const char* status; } casos[] = {
        {5, 4, 6, 3, "Míni < Estq > Máx"}, {5, 6, 8, 3, "Estq < Mínimo"}, {9, 4, 6, 3, "Estq > Máximo"},
        {0, 4, 6, 3, "Estq <= Zero"},      {3, 2, 6, 5, "Estq < Média"},  {-1, -5, 6, -3, "Estq <= Zero"},
    };
    for (const auto& c : casos) {
        LinhaPosicao l;
        l.estoque = c.estoque;
        l.minimo = c.minimo;
        l.maximo = c.maximo;
        l.media = c.media;
        EXPECT_EQ(statusPosicao(l), QString::fromUtf8(c.status)) << c.estoque;
    }
}

// The list, the position and its report put names in the reader's order: "ÁGUA MINERAL" with the
// A, "carvão" with the C, "óleo" with the O.
TEST_F(MinimoMaximo, NomesNaOrdemDoLeitor)
{
    const QDate hoje = agora.date();
    const char* nomes[] = {"óleo", "ÁGUA MINERAL", "carvão"};
    for (int cd : {1, 2, 3}) {
        sql(QStringLiteral("UPDATE Produto SET nmProduto = :N WHERE cdProduto = :CD"), {{"N", QString::fromUtf8(nomes[cd - 1])}, {"CD", cd}});
        venda(QString::number(cd), QStringLiteral("E"), hoje.addDays(-2), cd, cd);
    }
    // Ordering by character code would give 3, 2, 1, since the accented capital sorts after the
    // plain "c".
    const QList<int> esperados{2, 3, 1};
    ParametrosMinMax p;
    QList<int> lista, posicao, relatorio;
    for (const LinhaMinMax& l : montaListaMinMax(db(), p, hoje, agora))
        lista << l.venda.cdProduto;
    const QList<LinhaPosicao> linhas = posicaoEstoque(db(), p, agora);
    for (const LinhaPosicao& l : linhas)
        posicao << l.cdProduto;
    for (const LinhaPosicao& l : relatorioPosicao(db(), linhas, 63, hoje.addDays(-90)))
        relatorio << l.cdProduto;
    EXPECT_EQ(lista, esperados);
    EXPECT_EQ(posicao, esperados);
    EXPECT_EQ(relatorio, esperados);
}

// Two workstations print the position report at once, each with its own filter: each gets its
// own rows (nothing is shared through a scratch table of the server).
TEST_F(MinimoMaximo, DuasEstacoesImprimemCadaUmaSuasLinhas)
{
    const QDate hoje = agora.date();
    venda(QStringLiteral("1"), QStringLiteral("E"), hoje.addDays(-2), 1, 30); // stock 0: "Em Falta"
    venda(QStringLiteral("2"), QStringLiteral("E"), hoje.addDays(-2), 2, 3);
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 50, nrQtdMinima = 1, nrQtdMaxima = 10 WHERE cdProduto = 2")); // "Excesso"

    QList<LinhaPosicao> resultado[2];
    const int filtros[2] = {EmFalta, Excesso};
    QThread* estacoes[2];
    for (int i = 0; i < 2; ++i) {
        // `i` is captured by value because the loop changes it while the thread runs; the rest is
        // by reference, so the locals must outlive both threads.
        estacoes[i] = QThread::create([&, i] {
            const QString nome = QStringLiteral("posicao%1").arg(i);
            {
                // A Qt connection may be used only in the thread that opened it. The inner block
                // destroys this handle before `fecha` is given the name.
                const QSqlDatabase c = zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(stringConexao()));
                ParametrosMinMax p;
                // Repeating makes the two threads likely to overlap; each pass overwrites the
                // last, so only the final result is checked.
                for (int vez = 0; vez < 20; ++vez)
                    resultado[i] = relatorioPosicao(c, posicaoEstoque(c, p, agora), filtros[i], hoje.addDays(-90));
            }
            zv::db::fecha(nome);
        });
        estacoes[i]->start();
    }
    for (QThread* t : estacoes) {
        // Waiting comes before the delete, as a running QThread must not be destroyed, and before
        // the results are read.
        t->wait();
        delete t;
    }
    ASSERT_EQ(resultado[0].size(), 1);
    EXPECT_EQ(resultado[0][0].cdProduto, 1);
    ASSERT_EQ(resultado[1].size(), 1);
    EXPECT_EQ(resultado[1][0].cdProduto, 2);
}

} // namespace
