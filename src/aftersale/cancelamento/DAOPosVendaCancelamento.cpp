/*
 * Holds the small SQL steps of a cancellation, each a static method that runs on the connection it
 * is given and keeps no state. One part deletes or reopens rows of returns, contracts, envelopes
 * and card statements. The other keeps the CancelamentoPendente record, keyed by launch, person
 * and status: registraPendente writes it, homologaPendente marks it accepted and removePendente
 * drops it, while situacaoPendente and pendentes read what is left. A record that outlives its
 * cancellation is what lets the screen warn about unfinished work.
 */
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"

#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

namespace zv::posvenda {

// Only rows with status M go; items of the same launch and person under another status stay.
int TDAOPosVendaCancelamento::excluiItensDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM iteDevolucao WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = 'M'"),
                           {{"L", dsLancamento}, {"P", cdPessoa}});
}

// SELECT 1 gives a non-null value for a matching row, so a null result means there is no such
// contract. The customer is matched here, whereas excluiContrato goes by the number alone.
bool TDAOPosVendaCancelamento::existeContrato(const QSqlDatabase& db, int nrContrato, int cdCliente)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Contrato WHERE nrContrato = :N AND cdCliente = :P"),
                            {{"N", nrContrato}, {"P", cdCliente}})
                .isNull();
}

int TDAOPosVendaCancelamento::excluiContrato(const QSqlDatabase& db, int nrContrato)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Contrato WHERE nrContrato = :N"), {{"N", nrContrato}});
}

// Looks in DadosEnvelope, not in Envelope, so it turns false once excluiDadosEnvelope has run even
// though the envelope's own row is still there.
bool TDAOPosVendaCancelamento::existeEnvelope(const QSqlDatabase& db, const QString& nrEnvelope)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM DadosEnvelope WHERE nrEnvelope = :N"), {{"N", nrEnvelope}}).isNull();
}

int TDAOPosVendaCancelamento::excluiDadosEnvelope(const QSqlDatabase& db, const QString& nrEnvelope)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM DadosEnvelope WHERE nrEnvelope = :N"), {{"N", nrEnvelope}});
}

// The envelope's row is kept and only its status changes; the caller chooses the letter.
int TDAOPosVendaCancelamento::situacaoEnvelope(const QSqlDatabase& db, const QString& nrEnvelope, const QString& dsStatus)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Envelope SET dsStatus = :S WHERE nrEnvelope = :N"),
                           {{"S", dsStatus}, {"N", nrEnvelope}});
}

// The slip number is trimmed before it is compared, and each statement row carrying it is
// reopened. The paid value becomes 0 rather than null.
int TDAOPosVendaCancelamento::reabreFaturaCartao(const QSqlDatabase& db, const QString& nrNossoNumero)
{
    return zv::db::executa(db, QStringLiteral("UPDATE cartaoCred SET dtPgto = NULL, vlpgto = 0 WHERE nrNossoNumero = :N"),
                           {{"N", nrNossoNumero.trimmed()}});
}

void TDAOPosVendaCancelamento::registraPendente(const QSqlDatabase& db, const Pendente& p)
{
    // The conflict branch leaves dsSituacao out, so a repeated request does not undo an
    // acceptance: a record at H that is written again gets the new key, time, user and reason but
    // stays H. A first write starts at E. The conflict target needs a unique key over the same
    // three columns. Key and reason are cut to 60 and 255 characters.
    zv::db::executa(db, QStringLiteral("INSERT INTO CancelamentoPendente (dsLancamento, cdPessoa, dsStatus, dsChave, dsSituacao, dtPedido, "
                                       "cdUsuario, dsJustificativa) VALUES (:L, :P, :S, :C, 'E', :D, :U, :J) "
                                       "ON CONFLICT (dsLancamento, cdPessoa, dsStatus) DO UPDATE SET dsChave = excluded.dsChave, "
                                       "dtPedido = excluded.dtPedido, cdUsuario = excluded.cdUsuario, "
                                       "dsJustificativa = excluded.dsJustificativa"),
                    {{"L", p.dsLancamento}, {"P", p.cdPessoa}, {"S", p.dsStatus}, {"C", p.chave.left(60)},
                     {"D", zv::db::Relogio::agoraServidor(db)}, {"U", p.cdUsuario}, {"J", p.justificativa.left(255)}});
    // The launch being cancelled, checked after the write inside the cancellation's transaction.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("CancelamentoPendente"),
                                          {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus")},
                                          {QVariantList{p.dsLancamento, p.cdPessoa, p.dsStatus}},
                                          QStringLiteral("o cancelamento pendente"));
}

// Changes an existing record only. If registraPendente has not written one for the same three
// values, nothing is updated and no record appears.
void TDAOPosVendaCancelamento::homologaPendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    zv::db::executa(db, QStringLiteral("UPDATE CancelamentoPendente SET dsSituacao = 'H' WHERE dsLancamento = :L AND cdPessoa = :P "
                                       "AND dsStatus = :S"),
                    {{"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}});
}

// Removes the record whatever its situation, after which situacaoPendente answers empty and
// pendentes no longer lists it.
void TDAOPosVendaCancelamento::removePendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM CancelamentoPendente WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S"),
                    {{"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}});
}

// Without a record the scalar is null and becomes an empty string, so one call tells "no record",
// E and H apart.
QString TDAOPosVendaCancelamento::situacaoPendente(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                                  const QString& dsStatus)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsSituacao FROM CancelamentoPendente WHERE dsLancamento = :L AND cdPessoa = :P "
                                              "AND dsStatus = :S"),
                           {{"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}})
        .toString();
}

QList<TDAOPosVendaCancelamento::PendenteLido> TDAOPosVendaCancelamento::pendentes(const QSqlDatabase& db)
{
    // The left join keeps a record whose person is gone from the registry, with an empty name.
    // Undated records come first, and the key columns settle equal times so that the order is
    // stable.
    zv::db::Consulta q(db, QStringLiteral("SELECT C.dsLancamento, C.cdPessoa, C.dsStatus, C.dsChave, C.cdUsuario, C.dsJustificativa, "
                                          "C.dsSituacao, P.nmPessoa FROM CancelamentoPendente C "
                                          "LEFT JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                          "ORDER BY C.dtPedido NULLS FIRST, C.dsLancamento, C.cdPessoa, C.dsStatus"));
    q.executa();
    QList<PendenteLido> r;
    while (q.proxima()) {
        PendenteLido l;
        // Columns are read by position, so these indexes must follow the SELECT list. dtPedido
        // only sorts and is not returned.
        l.pendente.dsLancamento = q.valor(0).toString();
        l.pendente.cdPessoa = q.valor(1).toInt();
        l.pendente.dsStatus = q.valor(2).toString();
        l.pendente.chave = q.valor(3).toString();
        l.pendente.cdUsuario = q.valor(4).toInt();
        l.pendente.justificativa = q.valor(5).toString();
        l.situacao = q.valor(6).toString();
        l.nmPessoa = q.valor(7).toString();
        r << l;
    }
    return r;
}

} // namespace zv::posvenda
