// The product store's answers to the group and unit registries.
#include "domain/produtos/DAOProduto.h"

#include "platform/db/Consulta.h"

bool TDAOProduto::GrupoTemProdutos(const QSqlDatabase& db, qint64 cdGrupo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdGrupo = :c LIMIT 1"), {{"c", cdGrupo}}).isValid();
}

bool TDAOProduto::GrupoTemProdutoSemPeso(const QSqlDatabase& db, qint64 cdGrupo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdGrupo = :g AND nrPeso <= 0 LIMIT 1"), {{"g", cdGrupo}})
        .isValid();
}

bool TDAOProduto::UnidadeEmUso(const QSqlDatabase& db, const QString& unidade)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsUnidade FROM Produto WHERE dsUnidade = :u LIMIT 1"), {{"u", unidade}}).isValid();
}
