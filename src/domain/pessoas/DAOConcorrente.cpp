/*
 * Stores, changes, deletes and lists competitors. The three writers work in the transaction they
 * are given and leave confirming it to the caller, while the two reads need only a connection. A
 * change turns the loaded and the new competitor into the same set of columns, so that they can be
 * compared one by one.
 */
#include "domain/pessoas/DAOConcorrente.h"

#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

qint64 TDAOConcorrente::Insere(zv::db::Transacao& t, const TConcorrente& c)
{
    zv::db::Consulta q(t.db(), QStringLiteral("INSERT INTO Concorrente (nmConcorrente, dsTelefone, dtCadastro) "
                                              "VALUES (:nome, :telefone, :cadastro) RETURNING cdConcorrente"));
    q.executa({{"nome", c.nmConcorrente}, {"telefone", c.dsTelefone}, {"cadastro", c.dtCadastro}});
    // RETURNING makes the insert yield a row, and the query must step onto it before the code can
    // be read.
    q.proxima();
    return q.valor(0).toLongLong();
}

namespace {

// The columns compared for a change. dtCadastro stays out and is handed over separately by Altera,
// so a new moment alone does not count as an edit.
zv::db::Colunas colunasConcorrente(const TConcorrente& c)
{
    return {{QStringLiteral("nmConcorrente"), c.nmConcorrente}, {QStringLiteral("dsTelefone"), c.dsTelefone}};
}

} // namespace

void TDAOConcorrente::Altera(zv::db::Transacao& t, const TConcorrente& carregado, const TConcorrente& novo,
                             const QString& registro)
{
    // The row is found by novo's code; carregado's code is not looked at, so both must describe
    // the same competitor.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), novo.cdConcorrente}},
                            colunasConcorrente(carregado), colunasConcorrente(novo), registro,
                            {{QStringLiteral("dtCadastro"), novo.dtCadastro}});
}

bool TDAOConcorrente::Exclui(zv::db::Transacao& t, qint64 cdConcorrente)
{
    // Price surveys of the competitor keep it.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("Concorrente"), {{QStringLiteral("cdConcorrente"), cdConcorrente}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM Concorrente WHERE cdConcorrente = :codigo"),
                           {{"codigo", cdConcorrente}}) > 0;
}

qint64 TDAOConcorrente::proximoCodigo(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(cdConcorrente) FROM Concorrente")).toLongLong() + 1;
}

QList<TConcorrente> TDAOConcorrente::getConcorrentes(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdConcorrente, nmConcorrente FROM Concorrente ORDER BY zv_ordem(nmConcorrente), cdConcorrente"));
    q.executa();
    QList<TConcorrente> lista;
    while (q.proxima()) {
        // Phone and moment stay empty in listed items, so one of these must not serve as
        // `carregado` in Altera.
        TConcorrente c;
        c.cdConcorrente = q.valor(0).toLongLong();
        c.nmConcorrente = q.valor(1).toString();
        lista << c;
    }
    return lista;
}
