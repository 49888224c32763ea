#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A purchase order to a supplier: the header row of PedidoCompra and its ItePedComp items, as the
// order screen and the quotation results write them through TDAOPedidoCompra.

// One item. The stored quantities (nrQtdBanco, nrQtdChegadaBanco) are the ordered and arrived
// quantities as the order was loaded (0 for an item added since): the book orders request and
// share out the difference.
struct TItemPedidoCompra {
    int cdIteLcto{}; // the item's number as loaded; 0 for an item added since
    int cdProduto{};
    double nrQtd{};
    double nrQtdChegada{};
    zv::Currency vlUnitario; // the order's price (stored in a double column)
    double nrIpi{};
    double nrIcms{};
    zv::Currency nrFrete; // freight of the line as an amount
    QString dsReferForn;
    double nrQtdBanco{};
    double nrQtdChegadaBanco{};
};

// The arrived quantity of one stored item as the order was loaded: a save of a changed order
// compares them with what is stored now, so a goods receipt recorded meanwhile is never overwritten.
struct TChegadaPedido {
    int cdIteLcto{};
    int cdProduto{};
    double nrQtdChegada{};
    friend bool operator==(const TChegadaPedido&, const TChegadaPedido&) = default;
};

struct TPedidoCompra {
    int nrLancto{}; // 0: a new order (its number is taken at the save)
    QDate dtEmissao;
    QDate dtChegada;
    QString dsFormaPgto;
    QString dsFrete = QStringLiteral("CIF"); // "FOB" or "CIF"
    QString dsFlag = QStringLiteral("N");
    int cdPessoa{};   // the user who wrote or last saved it
    int cdPessoa_1{}; // supplier
    double nrDesconto{};
    int cdTransp{}; // 0: no carrier (stored as null)
    QString dsObs;
    QString EnderecoEntrega;
    QString dsObs2;
    QString dsPreVendasSol;
    QList<TItemPedidoCompra> itens;
    // An order generated from a quotation, whose quantities are optional: its items may go without
    // one (the buyer types it on the order screen), and it is saved open whatever is left to arrive.
    bool quantidadesADefinir = false;
    // The stored arrivals as loaded (changed orders only), by item number.
    QList<TChegadaPedido> chegadasCarregadas;
    // The order as loaded (changed orders only): its header as TDAOPedidoCompra::copiaCabecalho
    // binds it and its items. A save writes only what the user changed from them.
    QVariantMap cabecalhoCarregado;
    QList<TItemPedidoCompra> itensCarregados;

    bool novo() const { return nrLancto <= 0; }
};

// The widths of the order's text columns.
namespace zv::pedidocompra {
inline constexpr int LarguraFormaPgto = 20;
inline constexpr int LarguraEndereco = 300;
// As wide as the product's reference (Produto.dsReferencia), which a quotation's order carries.
inline constexpr int LarguraReferForn = 20;
} // namespace zv::pedidocompra
