#include "purchasing/RegistroCompras.h"

#include "frame/shell/RegistroTelas.h"
#include "purchasing/orders/FrmPedCompra.h"
#include "purchasing/orders/ItensPedidosCompra.h"

namespace zv::compras {

void registraTelas()
{
    registraTela(QStringLiteral("MiPedidoCompra"), [](QWidget* pai) { return new TFrmPedCompra(pai); });
    registraTela(QStringLiteral("MiConPedido"), [](QWidget* pai) { return new TFrmItensPedidosCompra(pai); });
}

} // namespace zv::compras
