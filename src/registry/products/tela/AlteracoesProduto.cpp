#include "products/tela/AlteracoesProduto.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos {

void gravaAlteracaoDescricaoSped(const QSqlDatabase& db, int cdProduto, const QString& descricaoAnterior,
                                 const QDate& hoje)
{
    zv::db::Transacao t(db);
    const QDate fim = hoje.addDays(-1);
    const QVariant ultimo = zv::db::escalar(
        db, QStringLiteral("SELECT dtFim FROM PRODUTO_ALT_SPED WHERE cdProduto = :PRODUTO AND dtFim IS NOT NULL "
                           "ORDER BY dtFim DESC LIMIT 1"),
        {{"PRODUTO", cdProduto}});
    const QDate inicio = ultimo.isValid() && !ultimo.isNull() ? ultimo.toDate().addDays(1) : InicioHistoricoSped;
    const bool jaRegistrado = zv::db::escalar(db, QStringLiteral("SELECT 1 FROM PRODUTO_ALT_SPED WHERE cdProduto = :PRODUTO "
                                                                 "AND dtFim = :DATA_FIM"),
                                              {{"PRODUTO", cdProduto}, {"DATA_FIM", fim}})
                                  .isValid();
    // The period up to yesterday already holds the description of yesterday; the in-between
    // description of an earlier change today was never valid for a whole day.
    if (!jaRegistrado) {
        // The column holds 50 characters, as the fiscal description.
        zv::db::executa(db, QStringLiteral("INSERT INTO PRODUTO_ALT_SPED (cdProduto, dsDescricao, dtIni, dtFim) "
                                           "VALUES (:PRODUTO, :DESCRICAO_ANT, :DTINI, :DTFIM)"),
                        {{"PRODUTO", cdProduto},
                         {"DESCRICAO_ANT", descricaoAnterior.left(50)},
                         {"DTINI", inicio},
                         {"DTFIM", fim}});
    }
    t.confirma();
}

} // namespace zv::cadprodutos
