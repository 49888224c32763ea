#pragma once
#include "domain/compras/PedidoCompra.h"
#include "platform/core/Erro.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// The one writer of purchase orders: PedidoCompra, its items ItePedComp and the book orders'
// LivroPedido. The order screen and the quotation results save through it, the goods receipt
// records and gives back arrivals, the pre-sale takes a book out of an order. Each operation runs
// in a transaction of its own on `db`, or joins the one the caller has open there. Whether an order
// is settled is judged in QuitacaoPedido.h.
class TDAOPedidoCompra {
public:
    // The checks a save makes before its transaction: supplier and items present, numbers finite
    // and within their ranges, texts within their columns. zv::Erro names the field. An item's
    // quantity is above zero, but for an order of a quotation (TPedidoCompra::quantidadesADefinir)
    // and a book order (`livros`), whose items shrink to what arrived, possibly nothing.
    static void verificaValores(const TPedidoCompra& pedido, bool livros = false);

    // What a save answers: the order's number and, in book-order mode, the pre-sales it served.
    struct Gravado {
        int nrLancto{};
        QStringList prevendasSolicitadas; // served at request
        QStringList prevendasRecebidas;   // served by received goods
        QList<int> produtosRecebidos;
    };

    // Saves the order with its items: a new one takes the next number (zv::db::proximaChave) and
    // the server's date as issue date, its items numbered 1..n in the given order. A changed one
    // writes only what the user changed from the order as loaded (the header's fields, the items
    // added, removed or changed; an added item takes the next number), the rest keeps what is
    // stored; it is refused when its stored arrivals differ from those it was loaded with (a goods
    // receipt was recorded meanwhile), and with zv::db::CopiaVencida when the order was deleted or
    // another station changed one of the fields or items the user changed. An order with nothing
    // left to arrive is settled ("S"), one of a quotation excepted. In book-order
    // mode (`livros`) the books are requested and shared out among the pre-sales in the same
    // transaction. Writes the event row "Alteracão/Inclusão de pedido de compra." (option 5).
    static Gravado salva(const QSqlDatabase& db, const TPedidoCompra& pedido, bool livros = false);

    // The order with its items (in product-name order) and the arrivals as stored, with its copy as
    // loaded; none when the number has no order or the order has no item.
    static std::optional<TPedidoCompra> carrega(const QSqlDatabase& db, int nrLancto);
    // The header and an item as a change compares and writes them.
    static QVariantMap copiaCabecalho(const TPedidoCompra& pedido);
    static QVariantMap copiaItem(const TItemPedidoCompra& item);

    // Whether nothing is left to arrive by the order's sum (also for an order without items):
    // zv::compras::quitadoPelaSoma.
    static bool totalmenteRecebido(const QSqlDatabase& db, int nrLancto);

    // Every item arrived in full and the order settled, with the event row "Baixa no pedido de compra.".
    // The order's header is locked first: false, nothing written, when nothing is left to arrive by
    // then; zv::db::CopiaVencida when the order is gone.
    static bool baixaTotal(const QSqlDatabase& db, int nrLancto, int cdUsuario);

    // The order and its items removed, with the event row "Exclusão de pedido de compra.";
    // zv::db::CopiaVencida, nothing written, when the order is gone already.
    static void exclui(const QSqlDatabase& db, int nrLancto, int cdUsuario);

    // The quantity of the product still to arrive on open orders.
    static double quantidadeAChegar(const QSqlDatabase& db, int cdProduto);

    // Sets the stored lists of pre-sales served (book orders), each only when not empty.
    static void gravaListasPrevendas(const QSqlDatabase& db, int nrLancto, const QString& solicitadas,
                                     const QString& recebidas);

    // A quantity of a product that a goods receipt brought in (or gives back).
    struct Chegada {
        int cdProduto{};
        double nrQtd{};
    };

    // A goods receipt's arrivals added to the order's items of each product (every line of the
    // product), after the order's header is locked until the transaction ends: a save of the order
    // (which takes its header first, then rewrites its items) either ends before, and the arrivals
    // land on its new items, or waits and finds the arrivals changed. A product on several entries
    // is added once per entry.
    // An order gone (deleted by another station since the receipt linked it) refuses the call
    // (PedidoIndisponivel), nothing written; so does an order no longer open when `situacao` is
    // Aberto (a new receipt: another station's receipt or closing came first). A receipt saved again
    // passes Existente: its own earlier arrivals may have closed the order.
    enum class Situacao { Aberto, Existente };
    struct PedidoIndisponivel : zv::Erro {
        using zv::Erro::Erro;
    };
    static void registraChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas,
                                 Situacao situacao = Situacao::Existente);

    // The goods receipt's settling: the order becomes "S" when no product of it still lacks.
    static void quitaPelaEntrada(const QSqlDatabase& db, int nrLancto);

    // How an order opens again when arrivals are given back.
    enum class Reabertura {
        Sempre,   // a cancelled receipt: the order is open again whatever is left
        SeFaltar, // a stored receipt removed (or saved again): open while some product lacks
    };

    // Whether arrivals given back may leave an item of the order below zero.
    enum class Saldo {
        Livre,         // a stored receipt removed (or saved again) gives back what it recorded
        NuncaNegativo, // a cancelled receipt: refused (ChegadaNegativa) when an item would go below zero
    };
    // The refusal of Saldo::NuncaNegativo, naming the order, the product and both quantities.
    struct ChegadaNegativa : zv::Erro {
        using zv::Erro::Erro;
    };

    // Arrivals given back (the header locked first, as registraChegadas), then the order reopened.
    // With Saldo::NuncaNegativo the arrivals are compared, after the lock, with what each item of
    // the products holds: one that would go below zero refuses the whole call, nothing written.
    static void estornaChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas, Reabertura reabre,
                                Saldo saldo = Saldo::Livre);
    // The check of Saldo::NuncaNegativo alone (a read): throws ChegadaNegativa.
    static void exigeChegadaSuficiente(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas);

    // The pre-sale's removal of a book from an order: the product's items and book-order rows of
    // the order go together.
    static void tiraProdutoDoPedidoDeLivros(const QSqlDatabase& db, int nrLancto, int cdProduto);

    // What the sharing of a book order among the pre-sales answers.
    struct Livros {
        QStringList solicitadas; // pre-sales served at request, in the order served
        QStringList recebidas;   // pre-sales served by received books
        QList<int> produtosRecebidos;
    };

    // Book orders, inside the order's save: for each item, releases requests when the ordered
    // quantity fell below the stored one (newest pre-sale first), places requests for what it grew
    // by (or all of it for a new order), takes back receipts when the arrived quantity fell and
    // shares out what more arrived among the printed school-book pre-sales (oldest first), with the
    // pre-sale lines' SOLICITADO and RECEBIDO kept in step through the pre-sale store; when more
    // arrived the order's expected arrival becomes the workstation's date. A row of the same
    // order, pre-sale and product is added to, never doubled (DAOPedidoCompraLivros.cpp).
    static Livros alocaLivros(const QSqlDatabase& db, int nrLancto, const QList<TItemPedidoCompra>& itens, bool novo);

    // The book-order row of one order, pre-sale and product.
    struct LinhaLivro {
        int nrLancto{};
        int nrOrcamento{};
        int cdProduto{};
    };
    // Adds to the row's requested quantity (a new row starts from `inicial`, nothing received).
    static void solicitaLivro(const QSqlDatabase& db, const LinhaLivro& l, double inicial, double acrescimo);
    // Adds to the row's requested and received quantities.
    static void somaLivro(const QSqlDatabase& db, const LinhaLivro& l, double solicitado, double recebido);
    static void zeraRecebidoLivro(const QSqlDatabase& db, const LinhaLivro& l);
    static void removeLivro(const QSqlDatabase& db, const LinhaLivro& l);
    // The order's expected arrival.
    static void marcaChegadaPrevista(const QSqlDatabase& db, int nrLancto, const QDate& data);

private:
    static void quita(const QSqlDatabase& db, int nrLancto);
    static void travaCabecalho(const QSqlDatabase& db, int nrLancto);
    static void somaChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas, double sinal);
};
