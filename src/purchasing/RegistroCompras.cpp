#include "purchasing/RegistroCompras.h"

#include "frame/shell/RegistroTelas.h"
#include "platform/db/Esquema.h"
#include "purchasing/concorrencia/PrecoConcorrente.h"
#include "purchasing/cotacao/MoCotacao.h"
#include "purchasing/orders/FrmPedCompra.h"
#include "purchasing/orders/ItensPedidosCompra.h"

#include <mutex>

namespace zv::compras {

void registraTelas()
{
    static std::once_flag passos;
    std::call_once(passos, [] {
        // An order item's supplier reference is as wide as the product's reference it is given
        // from a quotation (it had 15 characters).
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-26.12 ItePedComp: referência do fornecedor com 20"),
                                         [](const QSqlDatabase& db) {
                                             zv::db::alteraTipoColuna(db, QStringLiteral("ItePedComp"), QStringLiteral("dsReferForn"),
                                                                      QStringLiteral("VARCHAR(20)"));
                                         });
    });
    registraTela(QStringLiteral("MiPedidoCompra"), [](QWidget* pai) { return new TFrmPedCompra(pai); });
    registraTela(QStringLiteral("MiConPedido"), [](QWidget* pai) { return new TFrmItensPedidosCompra(pai); });
    registraTela(QStringLiteral("MiCotacao"), [](QWidget* pai) { return new TFrmCotacao(pai); });
    registraTela(QStringLiteral("miPrecoConcorrente"), [](QWidget* pai) { return new TFormPrecoConcorrente(pai); });
}

} // namespace zv::compras
