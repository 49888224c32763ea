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

} // namespace

QSqlDatabase TDAOLojaConsultas::conexao() { return ConexaoAtual(); }

void TDAOLojaConsultas::EstornaQtdChegouPedidoCompra(const QString& dsLancamento)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    const QVariant pedido = zv::db::escalar(
        db,
        QStringLiteral("SELECT nrPedidoCompra FROM Lancto WHERE dsLancamento = :dsLancamento AND dsStatus IN %1")
            .arg(EspeciesEntrada),
        {{"dsLancamento", dsLancamento}});
    const int nrPedido = pedido.isNull() ? 0 : pedido.toInt();
    if (nrPedido <= 0) {
        // Not a goods receipt, or one without a purchase order: nothing to give back, but the
        // nested step must still confirm, or it would doom the caller's transaction.
        t.confirma();
        return;
    }
    zv::db::Consulta itens(db, QStringLiteral("SELECT cdProduto, nrQtd FROM IteLcto WHERE dsLancamento = :dsLancamento "
                                              "AND dsStatus IN %1")
                                   .arg(EspeciesEntrada));
    itens.executa({{"dsLancamento", dsLancamento}});
    QList<TDAOPedidoCompra::Chegada> lista;
    while (itens.proxima())
        lista.append({itens.valor(0).toInt(), itens.valor(1).toDouble()});
    TDAOPedidoCompra::estornaChegadas(db, nrPedido, lista, TDAOPedidoCompra::Reabertura::Sempre);
    t.confirma();
}

bool TDAOLojaConsultas::isNumeroPedidoUtilizado(const QString& lancto)
{
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :LANCTO AND dsStatus = 'F'"),
                           {{"LANCTO", lancto}})
               .toInt()
        > 0;
}

double TDAOLojaConsultas::QtdAChegarPedidoCompra(int cdProduto)
{
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COALESCE(SUM(falta), 0) FROM (SELECT nrLancto, %1 AS falta FROM ItePedComp "
                                          "WHERE cdProduto = :cdProduto GROUP BY nrLancto HAVING %2) F")
                               .arg(zv::compras::sqlFaltaPorProduto(), zv::compras::sqlAindaFaltaPorProduto()),
                           {{"cdProduto", cdProduto}})
        .toDouble();
}
