#include "purchasing/RegistroCompras.h"

#include "frame/shell/RegistroTelas.h"
#include "purchasing/concorrencia/PrecoConcorrente.h"
#include "purchasing/cotacao/MoCotacao.h"
#include "purchasing/orders/FrmPedCompra.h"
#include "purchasing/orders/ItensPedidosCompra.h"

namespace zv::compras {

void registraTelas()
{
    registraTela(QStringLiteral("MiPedidoCompra"), [](QWidget* pai) { return new TFrmPedCompra(pai); });
    registraTela(QStringLiteral("MiConPedido"), [](QWidget* pai) { return new TFrmItensPedidosCompra(pai); });
    registraTela(QStringLiteral("MiCotacao"), [](QWidget* pai) { return new TFrmCotacao(pai); });
    registraTela(QStringLiteral("miPrecoConcorrente"), [](QWidget* pai) { return new TFormPrecoConcorrente(pai); });
}

} // namespace zv::compras
