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
    // Units that differ only in case are one unit (as the units registry takes them): a product
    // holding "Kg" uses the unit "KG". The folded comparison narrows the rows; the case-blind one
    // decides (accents still count).
    const QString procurada = unidade.trimmed();
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT dsUnidade FROM Produto WHERE zv_fold(dsUnidade) = zv_fold(:u) "
                                          "ORDER BY dsUnidade NULLS FIRST"));
    q.param(QStringLiteral("u"), procurada).executa();
    while (q.proxima())
        if (q.valor(0).toString().trimmed().compare(procurada, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
