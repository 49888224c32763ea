/*
 * Reads and writes the stored programs of one table, one row per cdSistema looked up. Each method
 * builds a single parameterised statement and runs it on the connection the caller passes, keeping
 * no state between calls. The two readers that return an optional ask for the first row and give
 * nullopt when there is none. A program has to be inserted before it can be altered, since the
 * update only touches an existing row.
 */
#include "domain/programas/DAOProgramasQuillon.h"

#include "platform/db/Consulta.h"

std::optional<QString> TDAOProgramasQuillon::versao(const QSqlDatabase& db, int cdSistema)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(nrVersao, '0') AS versao FROM ProgramasQuillon WHERE cdSistema = :cdSistema"));
    q.executa({{"cdSistema", cdSistema}});
    // No row and a null version are different answers: the COALESCE turns a null nrVersao into
    // "0", while a missing row leaves here as nullopt.
    if (!q.proxima())
        return std::nullopt;
    return q.valor(QStringLiteral("versao")).toString();
}

bool TDAOProgramasQuillon::trocaLigada(const QSqlDatabase& db, int cdSistema)
{
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(Flag, 0) FROM ProgramasQuillon WHERE cdSistema = :cdSistema"),
                                       {{"cdSistema", cdSistema}});
    // The comparison is greater than zero, so a Flag of 2 also counts as on, while 0 and negative
    // values count as off.
    return v.toInt() > 0;
}

std::optional<TLinhaProgramaQuillon> TDAOProgramasQuillon::programa(const QSqlDatabase& db, int cdSistema)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrVersao, dsBinary, dsAssinatura FROM ProgramasQuillon WHERE cdSistema = :cdSistema"));
    q.executa({{"cdSistema", cdSistema}});
    if (!q.proxima())
        return std::nullopt;
    TLinhaProgramaQuillon l;
    l.cdSistema = cdSistema;
    // Unlike versao, this query has no COALESCE, so a null version does not become "0" here.
    l.nrVersao = q.valor(QStringLiteral("nrVersao")).toString();
    l.dsBinary = q.valor(QStringLiteral("dsBinary")).toByteArray();
    l.dsAssinatura = q.valor(QStringLiteral("dsAssinatura")).toByteArray();
    return l;
}

void TDAOProgramasQuillon::insere(const QSqlDatabase& db, const TLinhaProgramaQuillon& linha)
{
    // Flag is the literal 1 in the statement, not a field of the row, so trocaLigada answers true
    // for a program just inserted.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO ProgramasQuillon (cdSistema, nrVersao, dsBinary, Flag, dsAssinatura) "
                                   "VALUES (:cdSistema, :nrVersao, :dsBinary, 1, :dsAssinatura)"),
                    {{"cdSistema", linha.cdSistema},
                     {"nrVersao", linha.nrVersao},
                     {"dsBinary", linha.dsBinary},
                     {"dsAssinatura", linha.dsAssinatura}});
}

void TDAOProgramasQuillon::altera(const QSqlDatabase& db, const TLinhaProgramaQuillon& linha)
{
    // An UPDATE whose cdSistema has no row matches nothing in SQL, and this method returns no
    // result to tell the caller so.
    zv::db::executa(db,
                    QStringLiteral("UPDATE ProgramasQuillon SET nrVersao = :nrVersao, dsBinary = :dsBinary, "
                                   "dsAssinatura = :dsAssinatura WHERE cdSistema = :cdSistema"),
                    {{"cdSistema", linha.cdSistema},
                     {"nrVersao", linha.nrVersao},
                     {"dsBinary", linha.dsBinary},
                     {"dsAssinatura", linha.dsAssinatura}});
}
