/*
 * Inserts, renumbers, changes and deletes rows of `MovConta` within the caller's transaction.
 * Renumbering, change and deletion first take the lock named after the key column and hold it
 * until that transaction ends, so they run one after another. `colunas` gives the form in which a
 * change is both compared and written.
 */
#include "domain/caixa/DAOMovConta.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace {

// The lock every writer of the movements takes (the one the new numbers are taken under), so a
// change or a deletion never interleaves with another workstation's insert.
void travaMovimentos(const QSqlDatabase& db)
{
    zv::db::travaAteOFim(db, QStringLiteral("MovConta.cdlancto"));
}

} // namespace

qint64 TDAOMovConta::insere(const QSqlDatabase& db, const Movimento& m)
{
    // The number is taken first because the insert, the check after it and the answer all use it.
    const qint64 chave = zv::db::proximaChave(db, QStringLiteral("MovConta"), QStringLiteral("cdlancto"));
    // An empty cheque or receipt and a cdCodigo of 0 are stored as null, so "none" has one form in
    // the table. A cheque text of "12345678901" is stored as "1234567890".
    zv::db::executa(db, QStringLiteral("INSERT INTO MovConta (cdlancto, nrConta, dtdata, dstipo, vlValor, dsCheque, dsHistorico, "
                                       "nrRecibo, cdCodigo) VALUES (:LANCTO, :NRCONTA, :DTDATA, :TIPO, :VALOR, :CHEQUE, :HIST, "
                                       ":RECIBO, :CODIGO)"),
                    {{"LANCTO", chave},
                     {"NRCONTA", m.nrConta},
                     {"DTDATA", m.dtdata},
                     {"TIPO", m.dstipo},
                     {"VALOR", m.vlValor.paraVariant()},
                     {"CHEQUE", m.dsCheque.isEmpty() ? QVariant() : QVariant(m.dsCheque.left(10))},
                     {"HIST", m.dsHistorico},
                     {"RECIBO", m.nrRecibo.isEmpty() ? QVariant() : QVariant(m.nrRecibo)},
                     {"CODIGO", m.cdCodigo > 0 ? QVariant(m.cdCodigo) : QVariant()}});
    // The account chosen may have been deleted by another station since the screen listed it.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("MovConta"), {{QStringLiteral("cdlancto"), chave}},
                                 {QStringLiteral("nrConta"), QStringLiteral("nrRecibo"), QStringLiteral("cdCodigo")},
                                 QStringLiteral("o movimento bancário"));
    // The check above looks at the row already inserted, so if it throws, the caller must roll
    // back for the row to disappear.
    return chave;
}

void TDAOMovConta::renumeraConta(const QSqlDatabase& db, const QString& nrContaAntiga, const QString& nrContaNova)
{
    travaMovimentos(db);
    // Both numbers are trimmed, the form in which TDAOConta stores them. An account without
    // movements updates no row, and that is not an error.
    zv::db::executa(db, QStringLiteral("UPDATE MovConta SET nrConta = :NOVA WHERE nrConta = :ANTIGA"),
                    {{"NOVA", nrContaNova.trimmed()}, {"ANTIGA", nrContaAntiga.trimmed()}});
}

zv::db::Colunas TDAOMovConta::colunas(const Movimento& m)
{
    // The cheque is cut to ten characters as in `insere`, so two texts that differ only from the
    // eleventh on compare as equal.
    return {{QStringLiteral("dtdata"), m.dtdata},
            {QStringLiteral("dsHistorico"), m.dsHistorico},
            {QStringLiteral("vlValor"), m.vlValor.paraVariant()},
            {QStringLiteral("dsCheque"), m.dsCheque.isEmpty() ? QVariant() : QVariant(m.dsCheque.left(10))},
            {QStringLiteral("nrConta"), m.nrConta},
            {QStringLiteral("dstipo"), m.dstipo}};
}

QStringList TDAOMovConta::alteraCopia(const QSqlDatabase& db, qint64 cdlancto, const Movimento& lido, const Movimento& mostrado,
                                      const Movimento& novo, const QString& registro)
{
    // Locked before the comparison, so that no other holder of this lock can alter the row between
    // the check and the write.
    travaMovimentos(db);
    return zv::db::gravaAlteracoes(db, QStringLiteral("MovConta"), {{QStringLiteral("cdlancto"), cdlancto}},
                                   zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)}, colunas(novo), registro);
}

bool TDAOMovConta::exclui(const QSqlDatabase& db, qint64 cdlancto)
{
    travaMovimentos(db);
    zv::db::Consulta q(db, QStringLiteral("DELETE FROM MovConta WHERE cdlancto = :LANCTO"));
    q.executa({{"LANCTO", cdlancto}});
    return q.linhasAfetadas() > 0;
}
