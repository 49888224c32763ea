/*
 * Gives the product store's history write its transaction scope: `confirma` is reached only when
 * the write did not throw.
 */
#include "products/tela/AlteracoesProduto.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos {

void gravaAlteracaoDescricaoSped(const QSqlDatabase& db, int cdProduto, const QString& descricaoAnterior,
                                 const QDate& hoje)
{
    zv::db::Transacao t(db);
    TDAOProduto::GravaDescricaoSpedAnterior(t, cdProduto, descricaoAnterior, hoje);
    t.confirma();
}

} // namespace zv::cadprodutos
