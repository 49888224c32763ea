#include "purchasing/RegistroCompras.h"

#include "frame/shell/RegistroTelas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "purchasing/concorrencia/PrecoConcorrente.h"
#include "purchasing/cotacao/MoCotacao.h"
#include "purchasing/orders/FrmPedCompra.h"
#include "purchasing/orders/ItensPedidosCompra.h"

#include <mutex>

namespace zv::compras {

namespace {

// ItePedComp.dsReferForn from 15 to 20 characters. SQLite holds a width as the column's check,
// which only a rebuild could change: an older SQLite column has its width lifted instead (the order's
// save keeps the reference within 20); a column already made with 20 stays as it is.
void alargaReferencia(const QSqlDatabase& db)
{
    const QString tabela = QStringLiteral("ItePedComp"), coluna = QStringLiteral("dsReferForn");
    if (!zv::db::ehSQLite(db)) {
        zv::db::alteraTipoColuna(db, tabela, coluna, QStringLiteral("VARCHAR(20)"));
        return;
    }
    const QString tipo = zv::db::escalar(db, QStringLiteral("SELECT type FROM pragma_table_info('ItePedComp') "
                                                            "WHERE lower(name) = 'dsreferforn'"))
                             .toString();
    if (tipo.toUpper().remove(QLatin1Char(' ')) != QLatin1String("VARCHAR(20)"))
        zv::db::alteraTipoColuna(db, tabela, coluna, QStringLiteral("TEXT"));
}

} // namespace

void registraTelas()
{
    static std::once_flag passos;
    std::call_once(passos, [] {
        // An order item's supplier reference is as wide as the product's reference it is given
        // from a quotation (it had 15 characters).
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-26.12 ItePedComp: referência do fornecedor com 20"), alargaReferencia);
    });
    registraTela(QStringLiteral("MiPedidoCompra"), [](QWidget* pai) { return new TFrmPedCompra(pai); });
    registraTela(QStringLiteral("MiConPedido"), [](QWidget* pai) { return new TFrmItensPedidosCompra(pai); });
    registraTela(QStringLiteral("MiCotacao"), [](QWidget* pai) { return new TFrmCotacao(pai); });
    registraTela(QStringLiteral("miPrecoConcorrente"), [](QWidget* pai) { return new TFormPrecoConcorrente(pai); });
}

} // namespace zv::compras
