// The stock movement reports over one small fixture of launches: the product statement, the
// monthly stock card, the stock by period, the stock dynamics and the receipt conference reprint.
#include "stock/movimento/CartaoEstoque.h"
#include "NomeadosTeste.h"
#include "stock/movimento/ConferenciaEntrada.h"
#include "stock/movimento/DinamicaEstoque.h"
#include "stock/movimento/EstoquePeriodo.h"
#include "stock/movimento/ExtratoProduto.h"
#include "TesteEstoque.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/db/Relogio.h"

#include <QDateTime>

using namespace zv::estoque;

namespace {

const QDate Dez1(2026, 12, 1);
const QDate Dez31(2026, 12, 31);

// A launch item: item number, stock before, stock flag, tax base, cancellation, unit price, CFOP.
struct ItemLancto {
    QString item = QStringLiteral("1");
    double anterior = 0;
    int fl = 1;
    QVariant baseSub = {};
    QVariant cancelado = {};
    double unitario = 0;
    QString cfop = {};
};

class Movimentos : public zv::teste::TesteEstoque {
protected:
    void SetUp() override
    {
        TesteEstoque::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (1, 'FORNECEDOR'), (2, 'CLIENTE')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LIMPEZA')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'GERAL')"));
        zv::teste::poeCentrosDaLoja(db());
    }
    // A product of group `grupo` (subgroup 1) with its stock.
    void produtoGrupo(int cd, const QString& nome, double estoque, int grupo = 1)
    {
        produto(cd, nome, estoque);
        sql(QStringLiteral("UPDATE Produto SET cdGrupo = :G, cdSubGrupo = 1 WHERE cdProduto = :CD"), {{"G", grupo}, {"CD", cd}});
    }
    // A launch: number, kind, issue and effective dates, recording moment, cancellation mark, flag.
    void lancto(const QString& ds, const QString& status, const QDate& emissao, const QDate& efetiva, const QDateTime& momento,
                const QVariant& cancelado = {}, const QVariant& flag = {}, int pessoa = 1)
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dtDataHora, dsCancelado, dsFlag) "
                           "VALUES (:DS, :P, :S, :E, :F, :M, :C, :FL)"),
            {{"DS", ds}, {"P", pessoa}, {"S", status}, {"E", emissao}, {"F", efetiva}, {"M", momento}, {"C", cancelado}, {"FL", flag}});
    }
    void item(const QString& ds, const QString& status, int produto, double qtd, const ItemLancto& i = {}, int pessoa = 1)
    {
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, nrQtdReal_Anterior, "
                           "fl_Estoque, nrBaseIcmsSub, dsCancelado, vlUnitario, dsCFOP) VALUES (:DS, :P, :S, :IT, :PR, :Q, :A, :FL, :B, :C, :U, :CF)"),
            {{"DS", ds}, {"P", pessoa}, {"S", status}, {"IT", i.item}, {"PR", produto}, {"Q", qtd}, {"A", i.anterior}, {"FL", i.fl},
             {"B", i.baseSub}, {"C", i.cancelado}, {"U", i.unitario}, {"CF", i.cfop}});
    }
    static QDateTime em(int mes, int dia, int h = 10, int m = 0, int ano = 2026) { return QDateTime(QDate(ano, mes, dia), QTime(h, m)); }
};

// The statement lists every movement by its kind's label, side and printed date; entry and exit
// totals leave the adjustments out, and the assembled product's own row is an entry.
TEST_F(Movimentos, ExtratoPorTipoLadoEData)
{
    produtoGrupo(1, QStringLiteral("CERVEJA"), 100);
    produtoGrupo(2, QStringLiteral("MALTE"), 50);
    // A purchase issued before the period, effective inside it; another effective after it.
    lancto(QStringLiteral("C1"), QStringLiteral("C"), QDate(2026, 11, 28), QDate(2026, 12, 2), em(12, 2));
    item(QStringLiteral("C1"), QStringLiteral("C"), 1, 10, {.anterior = 90});
    lancto(QStringLiteral("C2"), QStringLiteral("C"), QDate(2026, 12, 5), QDate(2027, 1, 3), em(12, 5));
    item(QStringLiteral("C2"), QStringLiteral("C"), 1, 7);
    // A sale, a sale with its item cancelled, one that moved no stock, one cancelled, one marked "G".
    lancto(QStringLiteral("X1"), QStringLiteral("X"), QDate(2026, 12, 3), {}, em(12, 3));
    item(QStringLiteral("X1"), QStringLiteral("X"), 1, 2, {.anterior = 100});
    item(QStringLiteral("X1"), QStringLiteral("X"), 1, 9, {.item = QStringLiteral("2"), .cancelado = QStringLiteral("S")});
    lancto(QStringLiteral("X2"), QStringLiteral("X"), QDate(2026, 12, 3), {}, em(12, 3, 11));
    item(QStringLiteral("X2"), QStringLiteral("X"), 1, 8, {.fl = 0});
    lancto(QStringLiteral("X3"), QStringLiteral("X"), QDate(2026, 12, 4), {}, em(12, 4), QStringLiteral("S"));
    item(QStringLiteral("X3"), QStringLiteral("X"), 1, 6);
    lancto(QStringLiteral("X4"), QStringLiteral("X"), QDate(2026, 12, 4), {}, em(12, 4, 11), QStringLiteral("G"));
    item(QStringLiteral("X4"), QStringLiteral("X"), 1, 1, {.anterior = 98});
    // Adjustments of -5 and +5: their stock before is the tax base column.
    lancto(QStringLiteral("A1"), QStringLiteral("="), QDate(2026, 12, 6), {}, em(12, 6));
    item(QStringLiteral("A1"), QStringLiteral("="), 1, -5, {.anterior = 1, .baseSub = 97});
    lancto(QStringLiteral("A2"), QStringLiteral("="), QDate(2026, 12, 7), {}, em(12, 7));
    item(QStringLiteral("A2"), QStringLiteral("="), 1, 5, {.anterior = 1, .baseSub = 92});
    // An assembly: the product made (item 0) and the malt it consumed.
    lancto(QStringLiteral("V1"), QStringLiteral("V"), QDate(2026, 12, 8), {}, em(12, 8));
    item(QStringLiteral("V1"), QStringLiteral("V"), 1, 3, {.item = QStringLiteral("0"), .anterior = 97});
    item(QStringLiteral("V1"), QStringLiteral("V"), 2, 4, {.anterior = 50});
    // Other entries issued inside the period, printed with their effective date; a sale on the last day.
    lancto(QStringLiteral("P1"), QStringLiteral("P"), QDate(2026, 12, 10), QDate(2026, 11, 30), em(12, 10));
    item(QStringLiteral("P1"), QStringLiteral("P"), 1, 4, {.anterior = 100});
    lancto(QStringLiteral("E1"), QStringLiteral("E"), Dez31, {}, em(12, 31, 23, 59));
    item(QStringLiteral("E1"), QStringLiteral("E"), 1, 1, {.anterior = 104});

    const ExtratoProduto e = extratoProduto(db(), 1, Dez1, Dez31);
    const struct { const char* lancto; const char* rotulo; LadoImpresso lado; QDate data; double qtd; double anterior; } esperado[] = {
        {"C1", "Compra", LadoImpresso::Entrada, QDate(2026, 12, 2), 10, 90},
        {"X1", "Cupom Fiscal", LadoImpresso::Saida, QDate(2026, 12, 3), 2, 100},
        {"X4", "Cupom Fiscal", LadoImpresso::Saida, QDate(2026, 12, 4), 1, 98},
        {"A1", "Ajuste", LadoImpresso::Saida, QDate(2026, 12, 6), 5, 97},
        {"A2", "Ajuste", LadoImpresso::Entrada, QDate(2026, 12, 7), 5, 92},
        {"V1", "Produto Montado", LadoImpresso::Entrada, QDate(2026, 12, 8), 3, 97},
        {"P1", "Outras Entradas", LadoImpresso::Entrada, QDate(2026, 11, 30), 4, 100},
        {"E1", "Nota fiscal", LadoImpresso::Saida, Dez31, 1, 104},
    };
    ASSERT_EQ(e.movimentos.size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        const MovimentoExtrato& m = e.movimentos[qsizetype(i)];
        EXPECT_EQ(m.dsLancamento, QLatin1String(esperado[i].lancto)) << i;
        EXPECT_EQ(QString::fromUtf8(m.tipo->rotulo), QString::fromUtf8(esperado[i].rotulo)) << i;
        EXPECT_EQ(m.lado, esperado[i].lado) << esperado[i].lancto;
        EXPECT_EQ(m.data, esperado[i].data) << esperado[i].lancto;
        EXPECT_DOUBLE_EQ(m.quantidadeImpressa(), esperado[i].qtd) << esperado[i].lancto;
        EXPECT_DOUBLE_EQ(m.saldoAnterior, esperado[i].anterior) << esperado[i].lancto;
    }
    EXPECT_EQ(e.nmProduto, QStringLiteral("CERVEJA"));
    EXPECT_DOUBLE_EQ(e.totalEntradas, 17); // 10 + 3 + 4: the adjustments count in no total
    EXPECT_DOUBLE_EQ(e.totalSaidas, 4);    // 2 + 1 + 1
    EXPECT_DOUBLE_EQ(e.saldoAnteriorProvavel(), 100 - 17 + 4);

    // The consumed malt is an exit of the assembly.
    const ExtratoProduto malte = extratoProduto(db(), 2, Dez1, Dez31);
    ASSERT_EQ(malte.movimentos.size(), 1);
    EXPECT_EQ(QString::fromUtf8(malte.movimentos[0].tipo->rotulo), QStringLiteral("Item Produto Montado"));
    EXPECT_EQ(malte.movimentos[0].lado, LadoImpresso::Saida);
    EXPECT_DOUBLE_EQ(malte.totalSaidas, 4);

    // A period without movement: no header values, stock 0.
    const ExtratoProduto vazio = extratoProduto(db(), 1, QDate(2027, 2, 1), QDate(2027, 2, 28));
    EXPECT_TRUE(vazio.movimentos.isEmpty());
    EXPECT_TRUE(vazio.nmProduto.isEmpty());
    EXPECT_DOUBLE_EQ(vazio.saldoAnteriorProvavel(), 0);
}

// The stock card: opening 10 worth 50,00; an exit of 4, an entry of 4 at 6,00 and an exit of 5
// give the running balance line by line from the printed figures. A "G" entry of the month makes no
// line but opens the next month; an exit flagged otherwise counts nowhere.
TEST_F(Movimentos, CartaoComSaldoCorrente)
{
    produtoGrupo(5, QStringLiteral("ARROZ"), 0);
    lancto(QStringLiteral("C0"), QStringLiteral("C"), QDate(2026, 11, 10), QDate(2026, 11, 10), em(11, 10));
    item(QStringLiteral("C0"), QStringLiteral("C"), 5, 10, {.unitario = 5, .cfop = QStringLiteral("1102")});
    lancto(QStringLiteral("X9"), QStringLiteral("X"), QDate(2026, 11, 20), {}, em(11, 20), {}, QStringLiteral("9"));
    item(QStringLiteral("X9"), QStringLiteral("X"), 5, 3, {.unitario = 7});
    lancto(QStringLiteral("X1"), QStringLiteral("X"), QDate(2026, 12, 3), {}, em(12, 3));
    item(QStringLiteral("X1"), QStringLiteral("X"), 5, 4, {.unitario = 8, .cfop = QStringLiteral("5102")});
    lancto(QStringLiteral("C1"), QStringLiteral("C"), QDate(2026, 12, 4), QDate(2026, 12, 5), em(12, 5));
    item(QStringLiteral("C1"), QStringLiteral("C"), 5, 4, {.unitario = 6, .cfop = QStringLiteral("1102")});
    lancto(QStringLiteral("G1"), QStringLiteral("G"), QDate(2026, 12, 6), QDate(2026, 12, 6), em(12, 6), {}, {}, 2);
    item(QStringLiteral("G1"), QStringLiteral("G"), 5, 2, {.unitario = 6}, 2);
    lancto(QStringLiteral("E1"), QStringLiteral("E"), QDate(2026, 12, 7), {}, em(12, 7));
    item(QStringLiteral("E1"), QStringLiteral("E"), 5, 5, {.unitario = 9, .cfop = QStringLiteral("5102")});

    const CartaoEstoque c = cartaoEstoque(db(), 5, QDate(2026, 12, 15));
    EXPECT_DOUBLE_EQ(c.saldoQtdInicial, 10);
    EXPECT_DOUBLE_EQ(c.saldoVlInicial, 50);
    ResumoCartao resumo;
    const QList<LinhaCartao> l = linhasCartao(c, &resumo);
    const struct { const char* lancto; double qtd, valor, unit; QVariant unitSaida, valorSaida; } esperado[] = {
        {"X1", 6, 30, 5, 5.0, 20.0},
        {"C1", 10, 54, 5.4, {}, {}},
        {"E1", 5, 27, 5.4, 5.4, 27.0},
    };
    ASSERT_EQ(l.size(), std::size(esperado));
    for (size_t i = 0; i < std::size(esperado); ++i) {
        EXPECT_EQ(l[qsizetype(i)].mov.dsLancamento, QLatin1String(esperado[i].lancto));
        EXPECT_DOUBLE_EQ(l[qsizetype(i)].qtdSaldo, esperado[i].qtd) << i;
        EXPECT_DOUBLE_EQ(l[qsizetype(i)].vlSaldo, esperado[i].valor) << i;
        EXPECT_DOUBLE_EQ(l[qsizetype(i)].vlUnitSaldo, esperado[i].unit) << i;
        EXPECT_EQ(l[qsizetype(i)].vlUnitSaida, esperado[i].unitSaida) << i;
        EXPECT_EQ(l[qsizetype(i)].vlSaida, esperado[i].valorSaida) << i;
    }
    EXPECT_TRUE(l[0].cfopSaida);
    EXPECT_TRUE(l[1].cfopCompra);
    EXPECT_DOUBLE_EQ(resumo.qtdCompras, 4);
    EXPECT_DOUBLE_EQ(resumo.vlCompras, 24);
    EXPECT_DOUBLE_EQ(resumo.qtdSaidas, 9);
    EXPECT_DOUBLE_EQ(resumo.vlSaidas, 47);
    EXPECT_DOUBLE_EQ(resumo.saldo, 5);

    // January has no launch: one line with the opening balance (5 + the 2 of the "G" entry).
    const CartaoEstoque jan = cartaoEstoque(db(), 5, QDate(2027, 1, 1));
    EXPECT_DOUBLE_EQ(jan.saldoQtdInicial, 7);
    const QList<LinhaCartao> lj = linhasCartao(jan);
    ASSERT_EQ(lj.size(), 1);
    EXPECT_TRUE(lj[0].mov.dsLancamento.isEmpty());
    EXPECT_DOUBLE_EQ(lj[0].qtdSaldo, 7);
    EXPECT_FALSE(cartaoEstoque(db(), 99, QDate(2026, 12, 1)).produtoExiste);
}

// The card lists the launches the program records in the order they were recorded, whatever their
// note numbers: entry 000900 (10 at 5,00), sale 000100 (4), entry 000050 (10 at 8,00) value the sale
// at 5,00 (20,00) and end at 16 units worth 110,00.
TEST_F(Movimentos, CartaoNaOrdemEmQueOsLancamentosForamGravados)
{
    produtoGrupo(5, QStringLiteral("ARROZ"), 0);
    struct Gravado { const char* numero; const char* especie; QDate dia; double qtd, unitario; const char* cfop; };
    const Gravado gravados[] = {{"000900", "C", QDate(2026, 3, 2), 10, 5, "1102"},
                                {"000100", "X", QDate(2026, 3, 10), 4, 9, "5102"},
                                {"000050", "C", QDate(2026, 3, 20), 10, 8, "1102"}};
    for (const Gravado& g : gravados) {
        zv::db::Relogio::fixaServidor(QDateTime(g.dia, QTime(9, 30)));
        TLinhaLancto l = TDAOLancto::comChave({QString::fromLatin1(g.numero), 1, QString::fromLatin1(g.especie)});
        l.dtEmissao = g.dia;
        l.Dt_Efefiva_E_S = g.dia;
        // The writer records the server's moment (SQLite's is the clock fixed above); a PostgreSQL
        // server's clock cannot be fixed, so there the moment is given as the server would give it.
        if (qEnvironmentVariableIsSet("ZV_TEST_PG"))
            l.dtDataHora = QDateTime(g.dia, QTime(9, 30));
        TDAOLancto::insere(db(), l, {QStringLiteral("dtEmissao"), QStringLiteral("Dt_Efefiva_E_S")});
        TLinhaIteLcto i;
        i.dsLancamento = l.dsLancamento;
        i.cdPessoa = 1;
        i.dsStatus = l.dsStatus;
        i.cdIteLcto = QStringLiteral("1");
        i.cdProduto = 5;
        i.nrQtd = g.qtd;
        i.vlUnitario = g.unitario;
        i.dsCFOP = QString::fromLatin1(g.cfop);
        i.fl_Estoque = 1;
        TDAOIteLcto::insere(db(), {i}, {QStringLiteral("cdProduto"), QStringLiteral("nrQtd"), QStringLiteral("vlUnitario"),
                                         QStringLiteral("dsCFOP"), QStringLiteral("fl_Estoque")});
    }
    zv::db::Relogio::libera();
    const QList<LinhaCartao> l = linhasCartao(cartaoEstoque(db(), 5, QDate(2026, 3, 31)));
    QStringList vistos;
    for (const LinhaCartao& x : l)
        vistos << QStringLiteral("%1 %2 %3").arg(x.mov.dsLancamento).arg(x.qtdSaldo).arg(x.vlSaldo);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("000900 10 50"), QStringLiteral("000100 6 30"), QStringLiteral("000050 16 110")}));
}

// Stock by period: the first movement opens the period, a movement at 23:59 of the last day counts,
// an "=" of 0 counts in neither column, a product whose balance is not its stock is flagged, and a
// product without movement keeps its stock. The filter's code is bound, never in the statement.
TEST_F(Movimentos, EstoquePorPeriodo)
{
    produtoGrupo(1, QStringLiteral("AGUA"), 12);
    produtoGrupo(2, QStringLiteral("BOLACHA"), 20);
    produtoGrupo(3, QStringLiteral("CAFE"), 30, 2);
    lancto(QStringLiteral("C1"), QStringLiteral("C"), Dez1, Dez1, em(12, 1, 8));
    item(QStringLiteral("C1"), QStringLiteral("C"), 1, 10, {.anterior = 5});
    lancto(QStringLiteral("A1"), QStringLiteral("="), Dez1, {}, em(12, 2));
    item(QStringLiteral("A1"), QStringLiteral("="), 1, 0, {.anterior = 15, .baseSub = 15});
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Dez31, {}, em(12, 31, 23, 59));
    item(QStringLiteral("X1"), QStringLiteral("X"), 1, 3, {.anterior = 15});
    lancto(QStringLiteral("X2"), QStringLiteral("X"), QDate(2027, 1, 1), {}, em(1, 1, 0, 0, 2027));
    item(QStringLiteral("X2"), QStringLiteral("X"), 1, 4, {.anterior = 12});
    lancto(QStringLiteral("V1"), QStringLiteral("V"), Dez1, {}, em(12, 5));
    item(QStringLiteral("V1"), QStringLiteral("V"), 3, 2, {.anterior = 28});

    FiltroEstoquePeriodo f;
    f.de = Dez1;
    f.ate = Dez31;
    const QList<LinhaEstoquePeriodo> r = estoquePeriodo(db(), f);
    ASSERT_EQ(r.size(), 3);
    const struct { int cd; double anterior, entradas, saidas, saldo; bool vermelho; } esperado[] = {
        {1, 5, 10, 3, 12, false},
        {2, 20, 0, 0, 20, false},
        {3, 28, 0, 0, 28, true},
    };
    for (size_t i = 0; i < std::size(esperado); ++i) {
        const LinhaEstoquePeriodo& l = r[qsizetype(i)];
        EXPECT_EQ(l.cdProduto, esperado[i].cd);
        EXPECT_DOUBLE_EQ(l.saldoAnterior, esperado[i].anterior) << l.cdProduto;
        EXPECT_DOUBLE_EQ(l.entradas, esperado[i].entradas) << l.cdProduto;
        EXPECT_DOUBLE_EQ(l.saidas, esperado[i].saidas) << l.cdProduto;
        EXPECT_DOUBLE_EQ(l.saldo, esperado[i].saldo) << l.cdProduto;
        EXPECT_EQ(l.divergente(), esperado[i].vermelho) << l.cdProduto;
    }

    f.opcao = 1;
    f.codigo = 2;
    f.tipoItem = QStringLiteral("00");
    const ConsultaPreparada c = consultaEstoquePeriodo(f);
    EXPECT_FALSE(c.sql().contains(QLatin1String("= 2"))) << c.sql().toStdString();
    EXPECT_FALSE(c.sql().contains(QLatin1String("'00'"))) << c.sql().toStdString();
    const QList<LinhaEstoquePeriodo> g = estoquePeriodo(db(), f);
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0].cdProduto, 3);
}

// Stock dynamics: 9 sold over the three windows and a stock of 1 give the projections and the
// suggestions of each period; a sale marked "G" counts; a product sold only 31 to 90 days ago has
// no sale in the first window; one never bought has no last purchase.
TEST_F(Movimentos, DinamicaDoEstoque)
{
    const QDate hoje(2026, 12, 15);
    produtoGrupo(1, QStringLiteral("SABAO"), 1);
    produtoGrupo(2, QStringLiteral("VELA"), 0);
    produtoGrupo(3, QStringLiteral("PARADO"), 50);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), hoje.addDays(-5), {}, em(12, 10));
    item(QStringLiteral("X1"), QStringLiteral("X"), 1, 3);
    lancto(QStringLiteral("X2"), QStringLiteral("X"), hoje.addDays(-40), {}, em(11, 5), QStringLiteral("G"));
    item(QStringLiteral("X2"), QStringLiteral("X"), 1, 3);
    item(QStringLiteral("X2"), QStringLiteral("X"), 2, 1, {.item = QStringLiteral("2")});
    lancto(QStringLiteral("E1"), QStringLiteral("E"), hoje.addDays(-90), {}, em(9, 16));
    item(QStringLiteral("E1"), QStringLiteral("E"), 1, 3);
    lancto(QStringLiteral("C1"), QStringLiteral("C"), hoje.addDays(-100), hoje.addDays(-98), em(9, 6));
    item(QStringLiteral("C1"), QStringLiteral("C"), 1, 12);

    const QList<ProdutoDinamica> r = dinamicaEstoque(db(), {.hoje = hoje, .servidor = hoje});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].cdProduto, 1);
    EXPECT_EQ(r[0].ultimaCompra, hoje.addDays(-98));
    EXPECT_DOUBLE_EQ(r[0].qtdUltimaCompra.toDouble(), 12);
    EXPECT_EQ(r[1].cdProduto, 2);
    EXPECT_TRUE(r[1].qtd30.isNull());
    EXPECT_DOUBLE_EQ(r[1].qtd60.toDouble(), 1);
    EXPECT_FALSE(r[1].ultimaCompra.isValid());

    // A second receipt of 12 on the same day makes the last purchase 24; a later receipt that was
    // cancelled is no purchase.
    lancto(QStringLiteral("C2"), QStringLiteral("C"), hoje.addDays(-99), hoje.addDays(-98), em(9, 6));
    item(QStringLiteral("C2"), QStringLiteral("C"), 1, 12);
    lancto(QStringLiteral("C3"), QStringLiteral("C"), hoje.addDays(-52), hoje.addDays(-50), em(10, 24), QStringLiteral("S"));
    item(QStringLiteral("C3"), QStringLiteral("C"), 1, 100);
    const QList<ProdutoDinamica> r2 = dinamicaEstoque(db(), {.hoje = hoje, .servidor = hoje});
    ASSERT_EQ(r2.size(), 2);
    EXPECT_EQ(r2[0].ultimaCompra, hoje.addDays(-98));
    EXPECT_DOUBLE_EQ(r2[0].qtdUltimaCompra.toDouble(), 24);

    const struct { int dias; double sugestao; } casos[] = {{8, 0}, {15, 0.5}, {30, 2}, {45, 3.5}, {90, 8}};
    for (const auto& c : casos) {
        const LinhaDinamica l = linhaDinamica(r[0], c.dias);
        EXPECT_DOUBLE_EQ(l.projecao30, 3);
        EXPECT_DOUBLE_EQ(l.projecao90, 9);
        EXPECT_DOUBLE_EQ(l.sugestao, c.sugestao) << c.dias;
    }
}

// The last purchase sums every standing item of its day (two receipts of 12 are 24, not the one
// distinct 12), and a receipt cancelled later is no last purchase.
TEST_F(Movimentos, DinamicaUltimaCompraSomaItensEIgnoraCancelada)
{
    const QDate hoje(2026, 12, 15);
    produtoGrupo(1, QStringLiteral("SABAO"), 1);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), hoje.addDays(-5), {}, em(12, 10));
    item(QStringLiteral("X1"), QStringLiteral("X"), 1, 3);
    for (const char* n : {"C1", "C2"}) {
        lancto(QString::fromLatin1(n), QStringLiteral("C"), hoje.addDays(-20), hoje.addDays(-20), em(11, 25));
        item(QString::fromLatin1(n), QStringLiteral("C"), 1, 12);
    }
    lancto(QStringLiteral("C3"), QStringLiteral("C"), hoje.addDays(-2), hoje.addDays(-2), em(12, 13), QStringLiteral("S"));
    item(QStringLiteral("C3"), QStringLiteral("C"), 1, 100);
    const QList<ProdutoDinamica> r = dinamicaEstoque(db(), {.hoje = hoje, .servidor = hoje});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].ultimaCompra, hoje.addDays(-20));
    EXPECT_DOUBLE_EQ(r[0].qtdUltimaCompra.toDouble(), 24);
}

// The conference reprint reads the totals, instalments and before-and-after prices of the receipt
// by number and supplier; a number holding a quote finds nothing and breaks no statement.
TEST_F(Movimentos, ConferenciaPorNumeroEFornecedor)
{
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'D')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, nrChvAcesso, vlValor, vlDesconto, VlValorProd, "
                       "nrFrete, vlFrete) VALUES ('123', 1, 'C', 1, '3526', 200, 10, 190, '1', 5)"));
    // Paid in money and by cheque: "Tot Nota" is both rows, the invoice's 210,00.
    sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('123', 1, 'C', 126), ('123', 1, 'C', 84)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtVencimento) "
                       "VALUES ('123', 1, 'C', '123/1', 105, '2027-01-14'), ('123', 1, 'C', '123/2', 105, '2027-02-13')"));
    sql(QStringLiteral("INSERT INTO ImpressaoConferencia (dsLancamento, cdPessoa, dsStatus, cdProduto, nmProduto, ValorCompraAntes, "
                       "ValorCompraDepois) VALUES ('123', 1, 'C', 7, 'FARINHA', 2.5, 2.75)"));

    const auto t = totaisConferencia(db(), QStringLiteral("123"), 1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->totalNota, zv::Currency::deInteiro(210));
    EXPECT_DOUBLE_EQ(t->percentualDesconto, 5);
    EXPECT_EQ(t->nrFrete, 1);
    const ParcelasConferencia p = parcelasConferencia(db(), QStringLiteral("123"), 1, false);
    EXPECT_EQ(p.chaveAcesso, QStringLiteral("3526"));
    EXPECT_EQ(p.vencimentos, QStringLiteral(" 123/1 105,00 14/01/2027 -  123/2 105,00 13/02/2027 - "));
    const auto ad = antesDepoisConferencia(db(), QStringLiteral("123"), 1, false);
    ASSERT_EQ(ad.size(), 1);
    EXPECT_DOUBLE_EQ(ad[0].vlCompra, 2.75);
    // Only launches of kind "D" for an order.
    EXPECT_TRUE(parcelasConferencia(db(), QStringLiteral("123"), 1, true).chaveAcesso.isEmpty());
    EXPECT_TRUE(antesDepoisConferencia(db(), QStringLiteral("123"), 1, true).isEmpty());

    for (const QString& numero : {QStringLiteral("123' OR '1'='1"), QStringLiteral("1'")}) {
        EXPECT_FALSE(totaisConferencia(db(), numero, 1)) << numero.toStdString();
        EXPECT_TRUE(parcelasConferencia(db(), numero, 1, true).chaveAcesso.isEmpty());
        EXPECT_TRUE(antesDepoisConferencia(db(), numero, 1, false).isEmpty());
    }
}

} // namespace
