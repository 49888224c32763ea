/*
 * Fills one still-blank column of a person's P_Juridica row: the field chosen picks a fixed UPDATE
 * whose WHERE clause leaves a value already stored as it is.
 */
#include "domain/pessoas/DAOPessoa.h"

#include "platform/db/Consulta.h"

void TDAOPessoa::completaJuridica(const QSqlDatabase& db, int cdPessoa, CampoJuridica campo, const QString& valor)
{
    // The column comes from the fixed list; the value is bound and cut to the column's width.
    QString sql;
    int largura = 0;
    switch (campo) {
    case CampoJuridica::nmRazao:
        // COALESCE and TRIM make null, empty and all-spaces count alike as blank.
        sql = QStringLiteral("UPDATE P_Juridica SET nmRazao = :valor WHERE cdPessoa = :cdPessoa AND TRIM(COALESCE(nmRazao, '')) = ''");
        largura = 100;
        break;
    case CampoJuridica::dsInscricaoEstadual:
        sql = QStringLiteral("UPDATE P_Juridica SET dsInscricaoEstadual = :valor WHERE cdPessoa = :cdPessoa "
                             "AND TRIM(COALESCE(dsInscricaoEstadual, '')) = ''");
        largura = 14;
        break;
    case CampoJuridica::CGC:
        sql = QStringLiteral("UPDATE P_Juridica SET CGC = :valor WHERE cdPessoa = :cdPessoa AND TRIM(COALESCE(CGC, '')) = ''");
        largura = 14;
        break;
    }
    // Trimmed before the cut, so leading spaces take none of the width.
    zv::db::executa(db, sql, {{"valor", valor.trimmed().left(largura)}, {"cdPessoa", cdPessoa}});
}
