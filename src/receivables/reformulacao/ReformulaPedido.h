#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The reformulation of a credit order (status "F") without widgets: the orders that can still be
// reformulated (none of their instalments received anything), their items, the totals of the
// planned removals and the saves (customer, salesman, items). Every value is bound; each save is
// one transaction with its event-log row (option "10").
namespace zv::receber::reformulacao {

// One item line of the order as the item grid holds it.
struct ItemPedido {
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double nrQtd = 0;            // sold quantity
    double vlUnitario = 0;       // net unit price
    double vlUnitarioBruto = 0;  // gross unit price
    QString cdIteLcto;           // the line's key
    double excluir = 0;          // quantity to remove
    zv::Currency total() const;  // quantity × net unit price, two decimals
};

// The screen's working values: before (Edit1), after the removals (Edit2), removed (Edit3) and
// the gross value of what remains (Edit6).
struct TotaisReformulacao {
    zv::Currency antes, novo, excluido, brutoRestante;
};

// The totals of the items: every step rounded to two decimals, as the screen adds them.
TotaisReformulacao calculaTotais(const QList<ItemPedido>& itens);

// The list of orders of a customer that can be reformulated, for the list page: columns nmPessoa,
// cdPessoa (the salesman), Pedido and Emissao. `pedido` given: that one order (find by number);
// otherwise the orders emitted between the dates. Values bound: CLIENTE, DTINICIAL, DTFINAL or
// LANCAMENTO.
QString sqlPedidos(bool umPedido);

// The order's items (not cancelled), in line order.
QList<ItemPedido> itensPedido(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente);
// The order's stamp (TDAOLancto::versao), read before its items: the saves below refuse a copy
// loaded before another station's change or cancellation. None when the order is not there.
std::optional<qint64> versaoPedido(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente);

// A typed order number: punctuation and every other non-digit dropped, six digits ("4-2" gives
// "000042"); empty when no digit is left.
QString numeroPedidoDigitado(const QString& texto);

// The customer of an open order with that number (find by number); none when no such order.
struct ClientePedido {
    int cdPessoa = 0;
    QString nmPessoa;
};
std::optional<ClientePedido> clienteDoPedido(const QSqlDatabase& db, const QString& dsLancamento);

// A removal typed in the input box (a point read as a comma), checked against the sold quantity.
enum class Remocao { Ok, MaiorQuePermitida, Invalida };
Remocao leRemocao(const QString& texto, double vendida, double& quantidade);

// The first item whose removal has a fractional part while its unit sells whole units only; none
// when every removal is allowed. `inteira` answers for a product code (UnidadeInteira).
std::optional<ItemPedido> removalFracionada(const QList<ItemPedido>& itens,
                                            const std::function<bool(int cdProduto)>& inteira);

// The customer change: the order moves whole (header, items, instalments, cash rows, the quote
// of the sale and the container loan), one transaction. False when the order was not found under
// the current customer, was cancelled or, with `versao`, changed since that stamp was read
// (nothing changed); on success `versao` becomes the order's new stamp.
bool mudaCliente(const QSqlDatabase& db, const QString& dsLancamento, int clienteAtual, int novoCliente,
                 std::optional<qint64>* versao = nullptr);
// The salesman change; false as above.
bool mudaVendedor(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente, int novoVendedor,
                  std::optional<qint64>* versao = nullptr);

// The save of the removals.
enum class ResultadoItens {
    Ok,
    SemRemocao,     // nothing removed
    ParcelaPaga,    // an instalment received something (checked again inside the transaction)
    TodosOsItens,   // every item removed
    PedidoAlterado, // cancelled, or an item line gone or changed, on another workstation
};
struct Reformulacao {
    QString dsLancamento;
    int cdCliente = 0;
    QList<ItemPedido> itens;
    std::optional<qint64> versao; // the order's stamp read before `itens` (none: only not cancelled)
    // Test seam: runs inside the transaction right after the order's claim, before its instalments
    // and products are written.
    std::function<void()> aposReclamar;
};
// Checks, then one transaction whose first write claims the order (not cancelled and, with a stamp,
// unchanged since it was loaded: PedidoAlterado otherwise, nothing written): items lowered or removed, stock back, container loans lowered,
// the order's value and discount, the removed value split over the instalments (the rounded share
// on each but the last, the remainder on the last), the credit-sale cash row and the event.
// The products are locked in code order before the first write, as a sale locks them, and a
// transaction the engine broke to end a deadlock runs again whole. Database errors reach the
// caller (the transaction rolled back).
ResultadoItens gravaItens(const QSqlDatabase& db, const Reformulacao& r);

// The messages of the save.
QString mensagemResultado(ResultadoItens r);

} // namespace zv::receber::reformulacao
