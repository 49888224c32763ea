// Purchase-order operations of the store look-ups, and the connection they run on.
#include "domain/loja/DAOLojaConsultas.h"

#include "domain/compras/DAOPedidoCompra.h"
#include "domain/compras/QuitacaoPedido.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace {

// The kinds of launch a goods receipt may have.
const QString EspeciesEntrada = QStringLiteral("('C', 'D', 'G', 'P', 'Y', 'O', '1', '2', 'Q')");

// The purchase order a goods receipt received (0: none, or not a goods receipt) and its items.
struct ChegadasDaEntrada {
    int nrPedido = 0;
    QList<TDAOPedidoCompra::Chegada> itens;
};

// Both the reversal and its prior check start here, so they judge the same order and the same
// lines. The header row gives the order number first, and the item rows are read only when there
// is one.
ChegadasDaEntrada chegadasDaEntrada(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // One condition serves both Lancto and IteLcto, since the two carry the same three key
    // columns. The IN list comes on top of the equality: a key with dsStatus 'F' matches no row,
    // because 'F' is not in the list, and so ends as order 0.
    const QString onde = QStringLiteral(" WHERE dsLancamento = :dsLancamento AND cdPessoa = :cdPessoa AND dsStatus = :dsStatus "
                                        "AND dsStatus IN %1")
                             .arg(EspeciesEntrada);
    ChegadasDaEntrada r;
    const QVariant pedido = zv::db::escalar(db, QStringLiteral("SELECT nrPedidoCompra FROM Lancto") + onde,
                                            {{"dsLancamento", c.dsLancamento}, {"cdPessoa", c.cdPessoa}, {"dsStatus", c.dsStatus}});
    r.nrPedido = pedido.isNull() ? 0 : pedido.toInt();
    if (r.nrPedido <= 0)
        return r;
    zv::db::Consulta itens(db, QStringLiteral("SELECT cdProduto, nrQtd FROM IteLcto") + onde);
    itens.executa({{"dsLancamento", c.dsLancamento}, {"cdPessoa", c.cdPessoa}, {"dsStatus", c.dsStatus}});
    // One entry per receipt line, not per product: a product on two lines with 3 and 2 gives two
    // entries, and summing them is left to whoever uses the list.
    while (itens.proxima())
        r.itens.append({itens.valor(0).toInt(), itens.valor(1).toDouble()});
    return r;
}

} // namespace

QSqlDatabase TDAOLojaConsultas::conexao() { return ConexaoAtual(); }

void TDAOLojaConsultas::EstornaQtdChegouPedidoCompra(const TChaveDocumento& lancamento)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // Read after the transaction opens, so that the lines read and the reversal made from them
    // belong to the same unit of work.
    const ChegadasDaEntrada e = chegadasDaEntrada(db, lancamento);
    if (e.nrPedido > 0)
        TDAOPedidoCompra::estornaChegadas(db, e.nrPedido, e.itens, TDAOPedidoCompra::Reabertura::Sempre,
                                          TDAOPedidoCompra::Saldo::NuncaNegativo);
    // Also with nothing to give back: the nested step must confirm, or it would doom the caller's
    // transaction.
    t.confirma();
}

// Asks beforehand whether the reversal would be refused: an empty text means no objection, also
// when there is no order. Only ChegadaNegativa becomes an answer; other exceptions, such as a
// database failure, pass through and are not mistaken for a refusal.
QString TDAOLojaConsultas::recusaEstornoPedidoCompra(const TChaveDocumento& lancamento)
{
    const QSqlDatabase db = conexao();
    const ChegadasDaEntrada e = chegadasDaEntrada(db, lancamento);
    if (e.nrPedido <= 0)
        return {};
    try {
        TDAOPedidoCompra::exigeChegadaSuficiente(db, e.nrPedido, e.itens);
    } catch (const TDAOPedidoCompra::ChegadaNegativa& recusa) {
        return recusa.mensagem();
    }
    return {};
}

bool TDAOLojaConsultas::isNumeroPedidoUtilizado(const QString& lancto)
{
    // The number is matched without the person, so a launch with status 'F' under this number
    // counts whoever it belongs to.
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :LANCTO AND dsStatus = 'F'"),
                           {{"LANCTO", lancto}})
               .toInt()
        > 0;
}

double TDAOLojaConsultas::QtdAChegarPedidoCompra(int cdProduto)
{
    // The lines are netted within each order before the HAVING test, and only the orders that pass
    // it are summed. If order 10 lacks 5 and order 11 fails the test, the answer is 5, and nothing
    // from order 11 can reduce it. With no order left SUM gives NULL, which COALESCE turns into 0.
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COALESCE(SUM(falta), 0) FROM (SELECT nrLancto, %1 AS falta FROM ItePedComp "
                                          "WHERE cdProduto = :cdProduto GROUP BY nrLancto HAVING %2) F")
                               .arg(zv::compras::sqlFaltaPorProduto(), zv::compras::sqlAindaFaltaPorProduto()),
                           {{"cdProduto", cdProduto}})
        .toDouble();
}
