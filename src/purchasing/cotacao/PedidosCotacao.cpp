// Purchase orders from the lowest prices of a quotation.
#include "purchasing/cotacao/PedidosCotacao.h"

#include "domain/compras/DAOPedidoCompra.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

namespace zv::compras {

namespace {

// The same name is spelled out in the INSERT and SELECT texts below, so a change here must be made
// there too.
const QString TabelaPedido = QStringLiteral("Imp_Cotacao_Pedido");

// Drops any table left by an earlier run on this connection before creating it again, so the
// orders are built from this call's lines alone.
void preencheTabela(const QSqlDatabase& db, int nrCotacao, const QList<TLinhaResultado>& linhas)
{
    zv::db::apagaTemporaria(db, TabelaPedido);
    zv::db::criaTemporaria(db, TabelaPedido,
                           QStringLiteral("CDCONTRATO INTEGER PRIMARY KEY, REFERENCIA VARCHAR(20), DESCRICAO VARCHAR(40), "
                                          "QUANTIDADE DOUBLE PRECISION, IPI DOUBLE PRECISION, ICMS DOUBLE PRECISION, "
                                          "PRECO DOUBLE PRECISION, FORNECEDOR VARCHAR(40), CD_FORNECEDOR INTEGER, "
                                          "COTACAO INTEGER, CODIGO INTEGER"));
    zv::db::Consulta ins(db, QStringLiteral("INSERT INTO Imp_Cotacao_Pedido (CDCONTRATO, REFERENCIA, DESCRICAO, QUANTIDADE, IPI, "
                                            "ICMS, PRECO, FORNECEDOR, CD_FORNECEDOR, COTACAO, CODIGO) VALUES (:LINHA, :REFERENCIA, "
                                            ":DESCRICAO, :QTD, :IPI, :ICMS, :PRECO, :FORNECEDOR, :CDFORNECEDOR, :COTACAO, :CODIGO)"));
    for (const TLinhaResultado& l : linhas) {
        // A line without a product or without a winning supplier cannot become an order item and
        // is left out. When this drops all lines, the table stays empty and no order is created.
        if (l.cdProduto <= 0 || !l.temFornecedor())
            continue;
        // The line number goes into CDCONTRATO, the primary key, so two lines with the same number
        // would make the insert fail. It is also the sort key when the lines are read back.
        // Product and supplier names are cut to the 40 characters of their columns.
        ins.executa({{"LINHA", l.linha},
                     // Whole: the order's save refuses, naming the item, a reference wider than its column.
                     {"REFERENCIA", l.dsReferencia},
                     {"DESCRICAO", l.nmProduto.left(40)},
                     {"QTD", l.nrQtd},
                     {"IPI", l.nrIPI},
                     {"ICMS", l.nrICMS},
                     {"PRECO", l.vlPreco},
                     {"FORNECEDOR", l.nmFornecedor.left(40)},
                     {"CDFORNECEDOR", l.cdFornecedor},
                     {"COTACAO", nrCotacao},
                     {"CODIGO", l.cdProduto}});
    }
}

} // namespace

// Runs in three steps inside one transaction: fill the work table, group its rows by supplier in
// memory, then save the orders and the event. Nothing is kept before confirma at the end.
QList<int> geraPedidosCotacao(const QSqlDatabase& db, int nrCotacao, const QList<TLinhaResultado>& menorPreco, int cdUsuario)
{
    zv::db::Transacao t(db);
    preencheTabela(db, nrCotacao, menorPreco);
    QList<TPedidoCompra> pedidos;
    {
        // The block ends the life of the query before the saving starts. Ordering by CDCONTRATO
        // keeps the page's line order, which decides both the order of the suppliers and that of
        // the items within each.
        zv::db::Consulta q(db, QStringLiteral("SELECT CD_FORNECEDOR, CODIGO, QUANTIDADE, PRECO, IPI, ICMS, REFERENCIA "
                                              "FROM Imp_Cotacao_Pedido ORDER BY CDCONTRATO"));
        q.executa();
        // Maps a supplier to the position of its order in pedidos. A position stays valid while
        // the list grows, where a pointer to an element might not. Lines of suppliers 7, 3, 7 give
        // 7 -> 0 and 3 -> 1, so the third line joins the first order as its second item.
        QHash<int, qsizetype> porFornecedor;
        while (q.proxima()) {
            const int fornecedor = q.valor(0).toInt();
            auto i = porFornecedor.constFind(fornecedor);
            if (i == porFornecedor.constEnd()) {
                TPedidoCompra p;
                // A quotation's quantities are optional: an item may go without one, and the
                // order is open until the buyer completes it.
                p.quantidadesADefinir = true;
                p.cdPessoa = cdUsuario;
                p.cdPessoa_1 = fornecedor;
                // The size is taken before the append, so it is the index the new order is about
                // to get; swapping these two lines would point one past it.
                i = porFornecedor.insert(fornecedor, pedidos.size());
                pedidos << p;
            }
            TItemPedidoCompra it;
            it.cdProduto = q.valor(1).toInt();
            it.nrQtd = q.valor(2).toDouble();
            it.vlUnitario = zv::Currency::paraQuatroCasas(q.valor(3).toDouble());
            it.nrIpi = q.valor(4).toDouble();
            it.nrIcms = q.valor(5).toDouble();
            it.dsReferForn = q.valor(6).toString();
            pedidos[*i].itens << it;
        }
    }
    QList<int> numeros;
    for (const TPedidoCompra& p : pedidos)
        numeros << TDAOPedidoCompra::salva(db, p).nrLancto;
    // One event covers the whole run and carries only the last order's number, or an empty text
    // when no order was made. Date and time are passed apart, so the date part has its clock set
    // to midnight. It is written before confirma, so the orders and their event are stored
    // together.
    LogEventos::grava(db, QStringLiteral("Pedido de Compra gerado pela cotação."),
                      QDateTime(zv::db::Relogio::agoraServidor(db).date(), QTime(0, 0)), zv::db::Relogio::horaServidor(db),
                      numeros.isEmpty() ? QString() : QString::number(numeros.last()), QString(), zv::Currency(), cdUsuario,
                      QString::fromLatin1(zv::cotacao::OpcaoEvento), QString(), 100);
    t.confirma();
    return numeros;
}

QString mensagemPedidosGerados(const QList<int>& numeros)
{
    QString texto = QStringLiteral("Pedido de compra gerado com sucesso! Os pedidos gerados são os de número: ");
    // Pads to six digits with zeros, so 124 becomes #000124; a longer number is shown whole.
    // Nothing is put between the numbers, as the # already parts them.
    for (int n : numeros)
        texto += QLatin1Char('#') + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    return texto;
}

} // namespace zv::compras
