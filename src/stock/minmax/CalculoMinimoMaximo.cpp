/*
 * Suggests minimum and maximum stock from past sales, compares the present stock with the recorded
 * limits, and saves new limits. montaListaMinMax starts from the sales of QLX_MAXIMO_MINIMO, adds
 * the optional lost sales and transfers, and hands the monthly average to the two suggestion
 * formulas. posicaoEstoque builds its rows from its own query, and statusPosicao and
 * relatorioPosicao classify them through estadosPosicao. gravaMinimoMaximo stands apart and writes
 * the chosen limits in one transaction. The functions share no changing state, only the table of
 * periods and the date window.
 */
#include "stock/minmax/CalculoMinimoMaximo.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace zv::estoque {

namespace {

// The days of the period, the two divisors that turn its total into a monthly average, and its
// caption. The divisors differ only for 15 days: dividing by 0.5 doubles the total into a month,
// dividing by 1 leaves it as it is. The screen's index picks the row, so the order matters.
const PeriodoMinMax Periodos[] = {{15, 1, 0.5, "Últimos 15 dias"},
                                  {30, 1, 1, "Último mês"},
                                  {90, 3, 3, "Últimos 03 meses"},
                                  {180, 6, 6, "Últimos 06 meses"},
                                  {365, 12, 12, "Últimos 12 meses"}};

double arredonda(double v, int casas) { return zv::Currency::arredondaCasas(v, casas).paraDouble(); }

// The windows of the screen's own queries: the days after `agora` minus the period up to `agora`'s
// day (a launch dated on the first day, at midnight, lies before that moment).
struct Janela {
    QDate de;  // exclusive
    QDate ate; // inclusive
};
// Only the dates count, not the time of day: on 31 March with 30 days, `de` is 1 March and stays
// out, so the window runs from 2 to 31 March.
Janela janela(const QDateTime& agora, int dias) { return {agora.date().addDays(-dias), agora.date()}; }

// Needs the launch table under the alias L, and both DE and ATE bound by the query that uses it.
const QString FiltroJanela = QStringLiteral("L.dtEmissao > :DE AND L.dtEmissao <= :ATE");

} // namespace

// An index outside the table takes the nearest end: -1 gives 15 days and 7 gives 12 months. The 4
// is the last row and has to follow the table if it grows.
const PeriodoMinMax& periodoMinMax(int indice) { return Periodos[std::clamp(indice, 0, 4)]; }

// Gives one row per active product, including those without sales, from MES_FINAL inclusive and
// with no upper date. An option other than group, manufacturer or product lists them all and
// ignores CODIGO.
QList<VendaPeriodo> QLX_MAXIMO_MINIMO(const QSqlDatabase& db, OpcaoMinMax opcao, int CODIGO, const QDate& MES_FINAL)
{
    QString filtro;
    if (opcao == OpcaoMinMax::Grupo)
        filtro = QStringLiteral("AND P.cdGrupo = :CODIGO ");
    else if (opcao == OpcaoMinMax::Fabricante)
        filtro = QStringLiteral("AND P.cdPessoa_1 = :CODIGO ");
    else if (opcao == OpcaoMinMax::Produto)
        filtro = QStringLiteral("AND P.cdProduto = :CODIGO ");
    // The sales are summed per product inside the subquery and only then joined. The LEFT JOIN
    // keeps a product that sold nothing, with Qtd 0; an inner join would drop it from the list.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdProduto, P.dsReferencia, P.nmProduto, COALESCE(V.Qtd, 0) AS Qtd, "
                                          "COALESCE(P.nrQtdReal, 0) AS nrQtdReal, COALESCE(P.vlCompra, 0) AS vlCompra, "
                                          "COALESCE(P.nrTR, 0) AS nrTR, COALESCE(P.nrIR, 0) AS nrIR, P.nrQtdMinima, P.nrQtdMaxima FROM Produto P "
                                          "LEFT JOIN (SELECT I.cdProduto, SUM(I.nrQtd) AS Qtd FROM Lancto L INNER JOIN IteLcto I "
                                          "ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                                          "WHERE %2 AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL "
                                          "AND L.dtEmissao >= :MES_FINAL GROUP BY I.cdProduto) V ON V.cdProduto = P.cdProduto "
                                          "WHERE P.dsAtivo = 'S' %1ORDER BY zv_ordem(P.nmProduto), P.cdProduto")
                               .arg(filtro, zv::dominio::sqlLinhaVenda()));
    q.param(QStringLiteral("MES_FINAL"), MES_FINAL);
    // :CODIGO is in the text only when a filter was chosen, so it is bound under the same
    // condition.
    if (!filtro.isEmpty())
        q.param(QStringLiteral("CODIGO"), CODIGO);
    q.executa();
    QList<VendaPeriodo> r;
    while (q.proxima()) {
        VendaPeriodo v;
        v.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        v.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
        v.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        v.Qtd = q.valor(QStringLiteral("Qtd")).toDouble();
        v.nrQtdReal = q.valor(QStringLiteral("nrQtdReal")).toDouble();
        v.vlCompra = q.valor(QStringLiteral("vlCompra")).toDouble();
        v.nrTR = q.valor(QStringLiteral("nrTR")).toInt();
        v.nrIR = q.valor(QStringLiteral("nrIR")).toInt();
        v.nrQtdMinima = q.valor(QStringLiteral("nrQtdMinima")).toDouble();
        v.nrQtdMaxima = q.valor(QStringLiteral("nrQtdMaxima")).toDouble();
        r << v;
    }
    return r;
}

// Sums the uncancelled items of launches with status C or D, from MES_FINAL inclusive and with no
// end date. It gives 0 when there is none.
double comprasPeriodo(const QSqlDatabase& db, int cdProduto, const QDate& MES_FINAL)
{
    return zv::db::escalar(db,
                           QStringLiteral("SELECT COALESCE(SUM(I.nrQtd), 0) FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                          "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus WHERE L.dsStatus IN ('C', 'D') "
                                          "AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL AND I.cdProduto = :CODIGO "
                                          "AND L.dtEmissao >= :MES_FINAL"),
                           {{"CODIGO", cdProduto}, {"MES_FINAL", MES_FINAL}})
        .toDouble();
}

// The maximum is built on the minimum already rounded, not on the average. An average of 3.3 with
// 10% and 50% at no decimals gives 3.63, so a minimum of 4 and a maximum of 6; from the unrounded
// 3.63 it would be 5.
SugestaoMinMax sugestaoTradicional(double media, double pMin, double pMax, int casas)
{
    SugestaoMinMax s;
    s.minimo = arredonda(media + media * pMin / 100, casas);
    s.maximo = arredonda(s.minimo + s.minimo * pMax / 100, casas);
    return s;
}

// Everything derives from the average rounded to two decimals. With an average of 60, TR 10 and IR
// 30, lec is 60 * 30 / 30 = 60, the minimum is half the average, 30, the maximum is 90 and the
// order point is 20 + 30 = 50. lec is always whole and the order point keeps two decimals; `casas`
// rules only the minimum and the maximum.
PlanilhaReposicao planilhaReposicao(double media, int TR, int IR, double estoque, double aChegar, int casas)
{
    PlanilhaReposicao p;
    p.media2 = arredonda(media, 2);
    p.lec = arredonda(p.media2 * IR / 30.0, 0);
    p.minimo = arredonda(p.media2 * 0.5, casas);
    p.maximo = arredonda(p.lec + p.minimo, casas);
    p.pontoPedido = arredonda(p.media2 * TR / 30.0 + p.minimo, 2);
    const double s = estoque + aChegar;
    // Stock plus what is still to arrive covers lec, so nothing is ordered: with lec 60, 50 in
    // stock and 10 to arrive give 0. This test has to come first: a product without sales has lec
    // 0, and an empty stock stops here instead of reaching the branch for zero.
    if (s >= p.lec)
        p.reposicao = 0;
    else if (s == 0 || s < p.minimo)
        p.reposicao = arredonda(p.maximo - aChegar, 0);
    else
        p.reposicao = arredonda(p.lec + arredonda(p.lec - estoque + aChegar, 0) - aChegar, 0);
    return p;
}

// The sales count from `hoje` minus the period with that day included, while the lost sales and
// transfers use the window of `agora`, which leaves its first day out. Each product costs three
// more queries, or four with transfers, so the time grows with the list.
QList<LinhaMinMax> montaListaMinMax(const QSqlDatabase& db, const ParametrosMinMax& p, const QDate& hoje, const QDateTime& agora)
{
    const PeriodoMinMax& per = periodoMinMax(p.periodo);
    // The list has no single-product mode: that option shows all products and p.codigo is not
    // used.
    const OpcaoMinMax opcao = p.opcao == OpcaoMinMax::Produto ? OpcaoMinMax::Todos : p.opcao;
    const Janela j = janela(agora, per.dias);
    QList<LinhaMinMax> r;
    for (const VendaPeriodo& v : QLX_MAXIMO_MINIMO(db, opcao, p.codigo, hoje.addDays(-per.dias))) {
        LinhaMinMax l;
        l.venda = v;
        const QVariant perdidas = zv::db::escalar(db, QStringLiteral("SELECT SUM(nrQtd) FROM VendasPerdidas WHERE cdProduto = :CODIGO "
                                                                     "AND data > :DE AND data <= :ATE"),
                                                  {{"CODIGO", v.cdProduto}, {"DE", j.de}, {"ATE", j.ate}});
        // SUM over no rows is null, which counts as zero lost sales.
        const double somaPerdidas = perdidas.isNull() ? 0 : perdidas.toDouble();
        // This average is filled in even when the lost sales are not added to the demand;
        // p.somaPerdidas decides only about `extra`.
        l.mediaPerdidas = arredonda(somaPerdidas / per.divisorLista, 2);
        double extra = p.somaPerdidas ? somaPerdidas : 0;
        if (p.somaTransferencias)
            extra += zv::db::escalar(db,
                                     QStringLiteral("SELECT COALESCE(SUM(I.nrQtd), 0) FROM IteLcto I INNER JOIN Lancto L ON L.cdPessoa = I.cdPessoa "
                                                    "AND L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus WHERE L.dsStatus = 'L' "
                                                    "AND I.cdProduto = :CODIGO AND L.dsCancelado IS NULL AND ")
                                         + FiltroJanela,
                                     {{"CODIGO", v.cdProduto}, {"DE", j.de}, {"ATE", j.ate}})
                         .toDouble();
        // Over 90 days, 80 sold plus 10 lost give 90 / 3 = 30 a month. It stays unrounded here,
        // since each formula below rounds for itself.
        l.media = (v.Qtd + extra) / per.divisorLista;
        zv::db::Consulta f(db, QStringLiteral("SELECT P.cdPessoa_1, P.nrICMS, P.nrIPI, W.nmPessoa FROM Produto P "
                                              "INNER JOIN Pessoa W ON P.cdPessoa_1 = W.cdPessoa WHERE P.cdProduto = :CODIGO"));
        f.executa({{"CODIGO", v.cdProduto}});
        // The inner join gives no row when the product's cdPessoa_1 has no match in Pessoa. The
        // line is still listed, with these four fields at their defaults.
        if (f.proxima()) {
            l.cdFabricante = f.valor(0).toInt();
            l.nrICMS = f.valor(1).toDouble();
            l.nrIPI = f.valor(2).toDouble();
            l.nmFabricante = f.valor(3).toString();
        }
        // Only items not fully arrived count: 10 ordered with 4 arrived add 6. An item with 5
        // ordered and 7 arrived is left out, as its -2 would reduce what other orders still owe.
        l.aChegar = zv::db::escalar(db,
                                    QStringLiteral("SELECT COALESCE(SUM(I.nrQtd - COALESCE(I.nrQtdChegada, 0)), 0) FROM ItePedComp I "
                                                   "INNER JOIN PedidoCompra P ON P.nrLancto = I.nrLancto WHERE P.dsFlag = 'N' "
                                                   "AND I.cdProduto = :CODIGO AND COALESCE(I.nrQtdChegada, 0) < I.nrQtd"),
                                    {{"CODIGO", v.cdProduto}})
                        .toDouble();
        l.tradicional = sugestaoTradicional(l.media, p.pMin, p.pMax, p.casas);
        l.planilha = planilhaReposicao(l.media, v.nrTR, v.nrIR, v.nrQtdReal, l.aChegar, p.casas);
        r << l;
    }
    return r;
}

// Starts from the launches, so a product with no matching item in the window does not appear,
// unlike in montaListaMinMax. The product option sets no filter here either.
QList<LinhaPosicao> posicaoEstoque(const QSqlDatabase& db, const ParametrosMinMax& p, const QDateTime& agora)
{
    const PeriodoMinMax& per = periodoMinMax(p.periodo);
    const Janela j = janela(agora, per.dias);
    QString sql = QStringLiteral("SELECT P.nmProduto, P.dsReferencia, P.cdProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal, "
                                 "SUM(I.nrQtd) AS QTD FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                 "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus INNER JOIN Produto P ON I.cdProduto = P.cdProduto "
                                 "INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo "
                                 "WHERE L.dsCancelado IS NULL AND I.dsCancelado IS NULL AND P.dsAtivo = 'S' AND ")
        + FiltroJanela;
    // The option replaces the whole sale condition with a fixed list of statuses; it does not add
    // to it.
    sql += p.somaTransferencias ? QStringLiteral(" AND L.dsStatus IN ('E', 'X', 'F', 'O')")
                                : QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda();
    if (p.opcao == OpcaoMinMax::Grupo)
        sql += QStringLiteral(" AND P.cdGrupo = :CODIGO");
    else if (p.opcao == OpcaoMinMax::Fabricante)
        sql += QStringLiteral(" AND P.cdPessoa_1 = :CODIGO");
    // Every selected column outside the SUM is repeated in the GROUP BY, so a column added to the
    // SELECT has to be added here too. The code settles the order of equal names.
    sql += QStringLiteral(" GROUP BY P.nmProduto, P.dsReferencia, P.cdProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal ORDER BY zv_ordem(P.nmProduto), P.cdProduto");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DE"), j.de).param(QStringLiteral("ATE"), j.ate);
    if (p.opcao == OpcaoMinMax::Grupo || p.opcao == OpcaoMinMax::Fabricante)
        q.param(QStringLiteral("CODIGO"), p.codigo);
    q.executa();
    QList<LinhaPosicao> r;
    while (q.proxima()) {
        LinhaPosicao l;
        l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        l.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
        l.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        l.minimo = q.valor(QStringLiteral("nrQtdMinima")).toDouble();
        l.maximo = q.valor(QStringLiteral("nrQtdMaxima")).toDouble();
        l.estoque = q.valor(QStringLiteral("nrQtdReal")).toDouble();
        // Negative while the stock is under the maximum: 8 in stock against a maximum of 10 gives
        // -2.
        l.excesso = l.estoque - l.maximo;
        l.media = q.valor(QStringLiteral("QTD")).toDouble() / per.divisorPosicao;
        r << l;
    }
    return r;
}

// The states are bits and several can hold at once: stock 0 with average 5, minimum 2 and maximum
// 10 is PrecisaRepor, Critico and EmFalta together. A stock equal to the average sets neither of
// the two average states.
int estadosPosicao(const LinhaPosicao& l)
{
    int e = 0;
    if (l.estoque > l.media)
        e |= MaiorQueMedia;
    if (l.estoque >= l.minimo && l.estoque <= l.maximo)
        e |= Normal;
    if (l.estoque < l.media)
        e |= PrecisaRepor;
    if (l.estoque < l.minimo)
        e |= Critico;
    if (l.estoque > l.maximo)
        e |= Excesso;
    if (l.estoque <= 0)
        e |= EmFalta;
    return e;
}

QString statusPosicao(const LinhaPosicao& l)
{
    const int e = estadosPosicao(l);
    QString s;
    const std::pair<int, const char*> textos[] = {{MaiorQueMedia, "Estq > Média"}, {Normal, "Míni < Estq > Máx"},
                                                   {PrecisaRepor, "Estq < Média"}, {Critico, "Estq < Mínimo"},
                                                   {Excesso, "Estq > Máximo"},     {EmFalta, "Estq <= Zero"}};
    // There is no break, so the last matching text wins and the order of `textos` is the priority.
    // Stock 5 with average 8 and limits 2 and 10 is both Normal and PrecisaRepor, and shows "Estq
    // < Média".
    for (const auto& [estado, texto] : textos)
        if (e & estado)
            s = QString::fromUtf8(texto);
    return s;
}

// `linhas` is a copy, so the rounding below leaves the caller's averages untouched.
QList<LinhaPosicao> relatorioPosicao(const QSqlDatabase& db, QList<LinhaPosicao> linhas, int estados, const QDate& inicioCompras)
{
    QList<LinhaPosicao> r;
    for (LinhaPosicao& l : linhas) {
        // The report compares the average as printed, to two decimals.
        l.media = arredonda(l.media, 2);
        // Tested after the rounding, which can change the result: stock 3.33 against an average of
        // 3.333 is below it, but against 3.33 it is equal. One requested state is enough to keep
        // the row, and a mask of 0 keeps none.
        if (!(estadosPosicao(l) & estados))
            continue;
        // Read only for the rows that stay, as it costs one query each.
        l.compras = comprasPeriodo(db, l.cdProduto, inicioCompras);
        r << l;
    }
    std::stable_sort(r.begin(), r.end(), [](const LinhaPosicao& a, const LinhaPosicao& b) { return zv::db::antesNaOrdem(a.nmProduto, b.nmProduto); });
    return r;
}

void gravaMinimoMaximo(const QSqlDatabase& db, const QList<MinMaxProduto>& linhas, int cdUsuario)
{
    if (linhas.isEmpty())
        throw zv::Erro(QStringLiteral("Não existem produtos selecionados na grade!"));
    // All rows are checked before the transaction opens, so the checks run with nothing yet
    // written.
    for (const MinMaxProduto& l : linhas) {
        zv::exigeNumero(l.minimo, QStringLiteral("Mínimo do produto %1").arg(l.cdProduto));
        zv::exigeNumero(l.maximo, QStringLiteral("Máximo do produto %1").arg(l.cdProduto));
    }
    QList<MinMaxProduto> emOrdem = linhas;
    // Writing in code order makes two saves at the same time reach their common products in the
    // same sequence, so they do not each wait for a row the other holds. A product listed twice
    // keeps its order in the list.
    std::stable_sort(emOrdem.begin(), emOrdem.end(), [](const MinMaxProduto& a, const MinMaxProduto& b) { return a.cdProduto < b.cdProduto; });
    zv::db::Transacao t(db);
    for (const MinMaxProduto& l : emOrdem)
        TDAOProduto::GravaMinimoMaximo(t, l.cdProduto, l.minimo, l.maximo, l.lidos,
                                       QStringLiteral("o produto %1 - %2").arg(l.cdProduto).arg(l.nmProduto));
    LogEventos::registra(QStringLiteral("Calculo do estoque máximo e minimo"), QString(), QString(), zv::Currency(), cdUsuario,
                         QStringLiteral("14"), QString(), db);
    // Confirmed only after every product and the log entry, so an exception from one of them
    // leaves before this point.
    t.confirma();
}

} // namespace zv::estoque
