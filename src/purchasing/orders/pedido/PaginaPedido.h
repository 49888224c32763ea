#pragma once
#include "purchasing/orders/pedido/ApoioPedido.h"

#include <QWidget>

class QKeyEvent;
namespace zv::compras {
class TelaPedido;
}

namespace zv::compras {

// One page of the purchase-order screen. The screen (TFrmPedCompra) is a coordinator: it creates
// each page once, adds it to PageControl under the page's objectName, keeps a typed pointer to it
// (pgFornecedor, pgProdutos) and asks the pages in turn for a field's exit and key. A page:
// - builds its controls in monta() (declared in the structs of ControlesPedido.h, which the
//   screen inherits);
// - wires its handlers in liga(), after every page is built;
// - answers the exit of one of its fields in saida() and a key in one of them in tecla()
//   (true: the page used the event);
// - keeps its rules in the widget-free units of orders/ (ItensPedido, ConsultasPedido,
//   SugestaoCompra) and copies its controls in and out.
class PaginaPedido : public QWidget, protected ApoioPedido {
public:
    PaginaPedido(TelaPedido& tela, QWidget* pai, const char* nome);

    virtual void monta() = 0;
    virtual void liga() {}
    virtual bool saida(QObject* alvo)
    {
        Q_UNUSED(alvo);
        return false;
    }
    virtual bool tecla(QObject* alvo, QKeyEvent* e)
    {
        Q_UNUSED(alvo);
        Q_UNUSED(e);
        return false;
    }

protected:
    TelaPedido& tela;
};

} // namespace zv::compras
