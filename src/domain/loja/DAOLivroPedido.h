#pragma once
#include "domain/loja/PedidoCompra.h"

#include <QSqlDatabase>
#include <QStringList>

// Book orders: the writer of LivroPedido (one row per order, pre-sale and product: the quantity of
// the pre-sale requested and received through the order) and the sharing of an order's books among
// the printed school-book pre-sales (oldest first), with the pre-sale lines' SOLICITADO and
// RECEBIDO kept in step through the pre-sale store. Runs inside the order's saving transaction.
class TDAOLivroPedido {
public:
    struct Resultado {
        QStringList solicitadas; // pre-sales served at request, in the order served
        QStringList recebidas;   // pre-sales served by received books
        QList<int> produtosRecebidos;
    };

    // For each item: releases requests when the ordered quantity fell below the stored one (newest
    // pre-sale first), places requests for what it grew by (or all of it for a new order), takes
    // back receipts when the arrived quantity fell and shares out what more arrived (then the
    // order's expected arrival becomes the workstation's date). A row of the same order, pre-sale
    // and product is added to, never doubled.
    static Resultado aloca(const QSqlDatabase& db, int nrLancto, const QList<TItemPedidoCompra>& itens, bool novo);
};
