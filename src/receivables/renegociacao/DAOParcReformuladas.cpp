/*
 * Writes and reads the rows that tie old instalments to a renegotiation letter. A letter has no
 * row of its own here: it is the group of rows sharing one nrCarta, which is why its list is
 * grouped and its person is read from one of its rows. The methods keep no state and work on the
 * connection they are handed, so insere takes part in the caller's transaction.
 */
#include "receivables/renegociacao/DAOParcReformuladas.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"

namespace zv::receber {

namespace {

// Keeps the day of a stored moment and drops its time.
QDate dataDoMomento(const QVariant& v) { return zv::db::momentoDe(v).date(); }

} // namespace

void TDAOParcReformuladas::insere(const QSqlDatabase& db, const ParcReformulada& p)
{
    // Opens no transaction of its own: when the insert or the check after it throws, undoing the
    // row is left to the caller's transaction.
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Parc_Reformuladas (nrCarta, dsLancamento, cdPessoa, dsDocumento, vlValor, dtVencimento, dtEmissao,"
        " dtCarta) VALUES (:NRCARTA, :LANCAMENTO, :PESSOA, :DOCUMENTO, :VALOR, :VENCIMENTO, :EMISSAO, :CARTA)"))
        .executa({{"NRCARTA", p.nrCarta},
                  {"LANCAMENTO", p.dsLancamento},
                  {"PESSOA", p.cdPessoa},
                  {"DOCUMENTO", p.dsDocumento},
                  {"VALOR", p.vlValor.paraVariant()},
                  {"VENCIMENTO", zv::dominio::dataOuNula(p.dtVencimento)},
                  {"EMISSAO", zv::dominio::dataOuNula(p.dtEmissao)},
                  {"CARTA", zv::dominio::dataOuNula(p.dtCarta)}});
    // The customer renegotiated, checked after the write inside the renegotiation's transaction.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Parc_Reformuladas"), {QStringLiteral("cdPessoa")},
                                          {QVariantList{p.cdPessoa}}, QStringLiteral("a carta de renegociação"));
}

QList<ParcReformulada> TDAOParcReformuladas::daCarta(const QSqlDatabase& db, int nrCarta)
{
    // The column order is a contract with the loop below, which reads positions 0 to 7; a column
    // added in the middle shifts the ones after it.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT nrCarta, dsLancamento, cdPessoa, dsDocumento, vlValor, dtVencimento, dtEmissao, dtCarta"
        " FROM Parc_Reformuladas WHERE nrCarta = :CARTA ORDER BY dtEmissao NULLS FIRST, dsLancamento, dsDocumento"));
    q.executa({{"CARTA", nrCarta}});
    QList<ParcReformulada> r;
    while (q.proxima()) {
        ParcReformulada p;
        p.nrCarta = q.valor(0).toInt();
        p.dsLancamento = q.valor(1).toString();
        p.cdPessoa = q.valor(2).toInt();
        p.dsDocumento = q.valor(3).toString();
        p.vlValor = zv::Currency::deVariant(q.valor(4));
        p.dtVencimento = dataDoMomento(q.valor(5));
        p.dtEmissao = dataDoMomento(q.valor(6));
        p.dtCarta = dataDoMomento(q.valor(7));
        r.append(p);
    }
    return r;
}

QList<CartaReformulada> TDAOParcReformuladas::cartasDaPessoa(const QSqlDatabase& db, int cdPessoa, const QDate& inicio,
                                                             const QDate& fim)
{
    // A letter has one row per old instalment, and the grouping folds them into one entry: three
    // rows of letter 12 give a single line. MAX only picks one date for the group. Rows without a
    // letter date fall outside the period.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT nrCarta, MAX(dtCarta) FROM Parc_Reformuladas WHERE cdPessoa = :PESSOA AND dtCarta >= :INICIO"
        " AND dtCarta <= :FIM GROUP BY nrCarta ORDER BY nrCarta"));
    q.executa({{"PESSOA", cdPessoa}, {"INICIO", inicio}, {"FIM", fim}});
    QList<CartaReformulada> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), dataDoMomento(q.valor(1))});
    return r;
}

std::optional<int> TDAOParcReformuladas::pessoaDaCarta(const QSqlDatabase& db, int nrCarta)
{
    // One row is enough, since gravaReformulacao writes the same person on every row of a letter.
    // A missing letter and a null person both come back as no value.
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM Parc_Reformuladas WHERE nrCarta = :CARTA LIMIT 1"),
                                       {{"CARTA", nrCarta}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace zv::receber
