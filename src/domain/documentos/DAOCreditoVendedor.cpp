/*
 * Deletes salesman credit rows, one bound statement per method on the caller's connection, and
 * returns how many rows went.
 */
#include "domain/documentos/DAOCreditoVendedor.h"

#include "platform/db/Consulta.h"

int TDAOCreditoVendedor::exclui(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QDate& dtData)
{
    return zv::db::executa(db,
                           QStringLiteral("DELETE FROM Credito_vendedor WHERE cdPessoa = :P AND dsLancamento = :L AND dtData = :D"),
                           {{"P", cdPessoa}, {"L", dsLancamento}, {"D", dtData}});
}

int TDAOCreditoVendedor::excluiDaVenda(const QSqlDatabase& db, const TChaveDocumento& venda)
{
    // The salesman is read from the sale's own Lancto row (cdComissao), so that row must still
    // exist: without it the subquery yields nothing and no credit is deleted.
    return zv::db::executa(db,
                           QStringLiteral("DELETE FROM Credito_vendedor WHERE dsLancamento = :L AND cdPessoa = "
                                          "(SELECT cdComissao FROM Lancto WHERE dsLancamento = :L1 AND cdPessoa = :P AND dsStatus = :S)"),
                           {{"L", venda.dsLancamento}, {"L1", venda.dsLancamento}, {"P", venda.cdPessoa}, {"S", venda.dsStatus}});
}
