/*
 * Ties a page to its parent widget, its screen and its objectName.
 */
#include "purchasing/orders/pedido/PaginaPedido.h"

namespace zv::compras {

PaginaPedido::PaginaPedido(TelaPedido& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

} // namespace zv::compras
