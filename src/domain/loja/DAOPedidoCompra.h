#pragma once
#include "domain/loja/PedidoCompra.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// The one writer of PedidoCompra and ItePedComp: every save of an order (the order screen, the
// quotation results) calls it. Each operation runs in a transaction of its own on `db`, or joins
// the one the caller has open there.
class TDAOPedidoCompra {
public:
    // The checks a save makes before its transaction: supplier and items present, numbers finite
    // and within their ranges, texts within their columns. zv::Erro names the field.
    static void verificaValores(const TPedidoCompra& pedido);

    // What a save answers: the order's number and, in book-order mode, the pre-sales it served.
    struct Gravado {
        int nrLancto{};
        QStringList prevendasSolicitadas; // served at request
        QStringList prevendasRecebidas;   // served by received goods
        QList<int> produtosRecebidos;
    };

    // Saves the order with its items: a new one takes the next number (zv::db::proximaChave) and
    // the server's date as issue date; a changed one is refused when its stored arrivals differ
    // from those it was loaded with (a goods receipt was recorded meanwhile). Items are numbered
    // 1..n in the given order; an order with nothing left to arrive is settled ("S"). In book-order
    // mode (`livros`) the books are requested and shared out among the pre-sales in the same
    // transaction. Writes the event row "Alteracão/Inclusão de pedido de compra." (option 5).
    static Gravado salva(const QSqlDatabase& db, const TPedidoCompra& pedido, bool livros = false);

    // The order with its items (in product-name order) and the arrivals as stored; none when the
    // number has no order or the order has no item.
    static std::optional<TPedidoCompra> carrega(const QSqlDatabase& db, int nrLancto);

    // Whether nothing is left to arrive (also for an order without items).
    static bool totalmenteRecebido(const QSqlDatabase& db, int nrLancto);

    // Every item arrived in full and the order settled, with the event row "Baixa no pedido de compra.".
    static void baixaTotal(const QSqlDatabase& db, int nrLancto, int cdUsuario);

    // The order and its items removed, with the event row "Exclusão de pedido de compra.".
    static void exclui(const QSqlDatabase& db, int nrLancto, int cdUsuario);

    // The quantity of the product still to arrive on open orders.
    static double quantidadeAChegar(const QSqlDatabase& db, int cdProduto);

    // Sets the stored lists of pre-sales served (book orders), each only when not empty.
    static void gravaListasPrevendas(const QSqlDatabase& db, int nrLancto, const QString& solicitadas,
                                     const QString& recebidas);
};
