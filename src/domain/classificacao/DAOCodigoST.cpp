/*
 * Sets the credit rate of the simplified regime on the CodigoST rows that grant it, in one
 * statement.
 */
#include "domain/classificacao/DAOCodigoST.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace TDAOCodigoST {

void defineAliquotaCreditoSimples(const QSqlDatabase& db, const QVariant& aliquota)
{
    zv::db::Transacao t(db);
    // The patterns compare endings only, so 101 and 0101 both match the first.
    zv::db::executa(db,
                    QStringLiteral("UPDATE CodigoST SET AliqCredSN = :aliq WHERE dsSituacaoTributaria LIKE '%101' OR "
                                   "dsSituacaoTributaria LIKE '%201' OR dsSituacaoTributaria LIKE '%500' OR "
                                   "dsSituacaoTributaria LIKE '%900'"),
                    {{"aliq", aliquota}});
    t.confirma();
}

} // namespace TDAOCodigoST
