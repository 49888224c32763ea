/*
 * Removes quotes together with the rows that depend on them, and hands launch clean-ups and cancel
 * marks on to TDAOLancto. Both quote clean-ups go through apagaOrcamentos, each with its own
 * condition over Orcamento.
 */
#include "domain/documentos/DAODocumento.h"

#include "domain/documentos/DAOLancto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

int TDAODocumento::apagaOrcamentos(const QSqlDatabase& db, const QString& condicao, zv::db::Parametros valores)
{
    // The dependent tables go first because their rows are found through Orcamento: with the
    // quotes already gone, the subquery would match nothing and these rows would stay behind.
    for (const char* parte : {"IteOrcamento", "MemoOrcamento", "Comanda"})
        zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE nrOrcamento IN (SELECT nrOrcamento FROM Orcamento WHERE %2)")
                                .arg(QLatin1String(parte), condicao),
                        valores);
    return zv::db::executa(db, QStringLiteral("DELETE FROM Orcamento WHERE ") + condicao, valores);
}

void TDAODocumento::apagaOrcamentosDoCliente(const QSqlDatabase& db, int cdCliente)
{
    apagaOrcamentos(db, QStringLiteral("cdCliente = :CDPESSOA AND nrObjeto = 0"), {{"CDPESSOA", cdCliente}});
}

void TDAODocumento::apagaOrcamentosAte(const QSqlDatabase& db, const QDate& corte)
{
    // A NULL nrObjeto has to be tested on its own, since NULL = 0 is not true in SQL.
    apagaOrcamentos(db, QStringLiteral("(nrObjeto = 0 OR nrObjeto IS NULL) AND dtEmissao <= :DATA1"), {{"DATA1", corte}});
    zv::db::executa(db, QStringLiteral("DELETE FROM MemoOrcamento WHERE nrOrcamento NOT IN (SELECT nrOrcamento FROM Orcamento)"));
}

void TDAODocumento::apagaAjustesAte(const QSqlDatabase& db, const QDate& corte)
{
    TDAOLancto::excluiAjustesAte(db, corte);
}

int TDAODocumento::marcaNotaCancelada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QStringList& tipos)
{
    if (tipos.isEmpty())
        throw zv::Erro(QStringLiteral("O tipo do lançamento a cancelar não foi informado."));
    return TDAOLancto::marcaNotaCancelada(db, dsLancamento, cdPessoa, tipos);
}
