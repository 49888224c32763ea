/*
 * Works out the sales history and buying figures of one product and records lost sales. The twelve
 * windows are built first from a single date; the sales read then runs one grouped query for sold
 * items and one for returned items and folds both into the same totals with opposite signs. The
 * purchase read depends on its own order, because the product row supplies the date from which
 * receipts and lost sales are counted. Nothing is kept between calls: callers pass in the
 * connection and the windows.
 */
#include "products/consulta/VendasProduto.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadprodutos {

// Windows are counted in days, not calendar months. Window 1 holds 31 days because both ends
// count, windows 2 to 11 hold 30 each and window 12 holds 35, so together they cover 366 days
// without a gap.
JanelasVendas JanelasVendasProduto(const QDate& hoje)
{
    JanelasVendas j;
    j[0] = {hoje.addDays(-30), hoje};
    // With k = 2 the window is hoje−60 to hoje−31, ending the day before window 1 starts; k = 11
    // gives hoje−330 to hoje−301. The final −1 keeps neighbours from sharing a day.
    for (int k = 2; k <= 11; ++k)
        j[k - 1] = {hoje.addDays(-30 * k), hoje.addDays(-30 * (k - 1) - 1)};
    j[11] = {hoje.addDays(-365), hoje.addDays(-331)};
    return j;
}

namespace {

// The quantity of each issue date inside the windows, added to the window that holds the date.
void somaPorJanela(zv::db::Consulta& q, const JanelasVendas& janelas, std::array<double, 12>& total, double sinal)
{
    while (q.proxima()) {
        const QDate dia = q.valor(0).toDate();
        for (int k = 0; k < 12; ++k) {
            // Windows do not overlap, so the first match takes the whole quantity and the search
            // stops. A date outside all of them adds nothing.
            if (dia >= janelas[k].inicio && dia <= janelas[k].fim) {
                total[k] += sinal * q.valor(1).toDouble();
                break;
            }
        }
    }
}

// SUM over no rows yields NULL, which reads here as 0.
double soma(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p)
{
    return zv::db::escalar(db, sql, p).toDouble();
}

} // namespace

std::array<double, 12> VendasLiquidasProduto(const QSqlDatabase& db, int cdProduto, const JanelasVendas& janelas)
{
    std::array<double, 12> total{};
    // Relies on the array running from newest to oldest: index 11 gives the earliest day and index
    // 0 the latest. Another order would narrow the period that both queries read.
    const QDate inicio = janelas[11].inicio;
    const QDate fim = janelas[0].fim;
    // One read per kind over the whole year, by issue date; each date falls in one window.
    zv::db::Consulta vendidas(db, QStringLiteral(
        "SELECT L.dtEmissao, SUM(I.nrQtd) AS Qtd FROM IteLcto I INNER JOIN Lancto L "
        "ON L.dsLancamento = I.dsLancamento AND I.cdPessoa = L.cdPessoa AND L.dsStatus = I.dsStatus "
        "WHERE I.cdProduto = :cdProduto AND L.dtEmissao >= :dtEmissao AND L.dtEmissao <= :dtEmissao2 "
        "AND ((L.dsCancelado <> 'S' AND L.dsLancamento_1 IS NULL) OR (L.dsCancelado IS NULL AND L.dsLancamento_1 IS NULL)) "
        "AND ") + zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND I.dsCancelado IS NULL "
        "GROUP BY L.dtEmissao"));
    vendidas.executa({{"cdProduto", cdProduto}, {"dtEmissao", inicio}, {"dtEmissao2", fim}});
    somaPorJanela(vendidas, janelas, total, 1);
    zv::db::Consulta devolvidas(db, QStringLiteral(
        "SELECT L.dtEmissao, SUM(I.nrQtd) AS Qtd FROM Lancto L INNER JOIN IteLcto I "
        "ON L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa AND L.dsLancamento = I.dsLancamento "
        "WHERE L.dtEmissao >= :dtEmissao AND L.dtEmissao <= :dtEmissao2 AND I.dsStatus = 'G' AND I.cdProduto = :cdProduto "
        "GROUP BY L.dtEmissao"));
    devolvidas.executa({{"cdProduto", cdProduto}, {"dtEmissao", inicio}, {"dtEmissao2", fim}});
    // A return is subtracted in the window of its own issue date, not that of the sale. Five units
    // sold 40 days ago and returned today leave +5 in window 2 and −5 in window 1, so a total can
    // be negative.
    somaPorJanela(devolvidas, janelas, total, -1);
    return total;
}

DadosCompraProduto LeDadosCompraProduto(const QSqlDatabase& db, int cdProduto)
{
    DadosCompraProduto d;
    zv::db::Consulta compra(db, QStringLiteral(
        "SELECT P.cdProduto, P.vlCompra, P.dtCompra, W.nmPessoa, P.nrIpi, P.nrIcms, P.nrFrete, P.nrQtdMinima, "
        "P.nrQtdMaxima, P.nrCustofinal_a, P.nrCustofinal_v, P.nrCustoAquisicao "
        "FROM Produto P INNER JOIN Pessoa W ON P.cdPessoa = W.cdPessoa WHERE P.cdProduto = :cdProduto"));
    compra.executa({{"cdProduto", cdProduto}});
    // The inner join with Pessoa means a product without a supplier row gives no result:
    // encontrado stays false and the fields keep their defaults, but the three sums below still
    // run.
    if (compra.proxima()) {
        d.encontrado = true;
        // Values are read by position in the SELECT, starting at 1 because column 0 is cdProduto.
        // A change to the column list must be matched here.
        d.vlCompra = compra.valor(1).toDouble();
        d.dtCompra = compra.valor(2).toDate();
        d.fornecedor = compra.valor(3).toString();
        d.nrIpi = compra.valor(4).toDouble();
        d.nrIcms = compra.valor(5).toDouble();
        d.nrFrete = compra.valor(6).toDouble();
        d.nrQtdMinima = compra.valor(7).toDouble();
        d.nrQtdMaxima = compra.valor(8).toDouble();
        d.nrCustoFinalA = compra.valor(9).toDouble();
        d.nrCustoFinalV = compra.valor(10).toDouble();
        d.nrCustoAquisicao = compra.valor(11).toDouble();
    }
    // COALESCE keeps items whose dsSituacao is NULL, which a bare <> 'C' would drop.
    d.qtdOficina = soma(db, QStringLiteral(
        "SELECT SUM(I.nrQtd) AS Qtd FROM Orcamento O INNER JOIN IteOrcamento I ON O.nrOrcamento = I.nrOrcamento "
        "WHERE I.cdProduto = :CDPRODUTO AND COALESCE(I.dsSituacao, '') <> 'C' AND O.dsImpresso <> 'S' AND O.nrObjeto <> 0"),
        {{"CDPRODUTO", cdProduto}});
    // Since the last purchase date; a product without one counts everything.
    const QDate desde = d.dtCompra.isValid() ? d.dtCompra : QDate(1900, 1, 1);
    d.qtdRecebida = soma(db, QStringLiteral(
        "SELECT SUM(I.nrQtd) AS Quantidade FROM Produto P, IteLcto I, Lancto L "
        "WHERE L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
        "AND P.cdProduto = I.cdProduto AND P.cdProduto = :CDPRODUTO AND L.Dt_Efefiva_E_S >= :DATA "
        "AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL AND I.dsStatus IN ('C', 'D')"),
        {{"CDPRODUTO", cdProduto}, {"DATA", desde}});
    d.vendasPerdidas = soma(db, QStringLiteral(
        "SELECT SUM(V.nrQtd) AS QTD FROM VendasPerdidas V INNER JOIN Produto P ON V.cdProduto = P.cdProduto "
        "INNER JOIN Pessoa S ON V.cdPessoa = S.cdPessoa WHERE V.data >= :DATA AND P.cdProduto = :CDPRODUTO"),
        {{"CDPRODUTO", cdProduto}, {"DATA", desde}});
    return d;
}

void RegistraVendaPerdida(const QSqlDatabase& db, int cdProduto, double quantidade)
{
    zv::db::Transacao t(db);
    TDAOProduto::RegistraVendaPerdida(t, cdProduto, quantidade, zv::db::Relogio::agoraServidor(db).date(),
                                      EstadoLogin().codigoUsuario());
    // Comes last, so an exception while reading the server clock or recording the sale skips the
    // confirmation.
    t.confirma();
}

QString FormataQtdVendas(double valor) { return zv::formataNumero(valor, 2, false); }

} // namespace zv::cadprodutos
