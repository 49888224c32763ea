/*
 * Builds the school-book settings from the store configuration current on the given connection.
 */
#include "domain/prevenda/LivrosEscolares.h"

#include "frame/session/Configuracao.h"

namespace zv::prevenda {

LivrosEscolares LivrosEscolares::le(const QSqlDatabase& db)
{
    const auto cfg = ConfiguracaoLoja().atual(db);
    // Filled by position: swapping the struct's two int fields would still compile.
    return {cfg->primeiraPrevendaEscolar(), cfg->grupoLivros(), cfg->pedidoLivros(), cfg->inicioPedidoLivros()};
}

} // namespace zv::prevenda
