#include "domain/documentos/DAOCreditoVendedor.h"

#include "platform/db/Consulta.h"

int TDAOCreditoVendedor::exclui(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QDate& dtData)
{
    return zv::db::executa(db,
                           QStringLiteral("DELETE FROM Credito_vendedor WHERE cdPessoa = :P AND dsLancamento = :L AND dtData = :D"),
                           {{"P", cdPessoa}, {"L", dsLancamento}, {"D", dtData}});
}
