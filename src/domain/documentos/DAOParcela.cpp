/*
 * Reads, writes and locks the instalments in Parcela, building the SQL and running it on the
 * connection it is given. No transaction is opened here, so the caller's one makes the steps of an
 * operation stand or fall together. Each method that runs a write first stamps the launch
 * concerned through TDAOLancto, then changes the rows. Plain inserts and rewrites take their
 * columns from one map, while settlements, renegotiation and credit use statements of their own.
 * Several of those are claims: they repeat in the WHERE the balance the caller read, and a row
 * changed meanwhile is left alone.
 */
#include "domain/documentos/DAOParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Lote.h"
#include "platform/db/Transacao.h"
#include "platform/db/Referencias.h"

#include <algorithm>
#include <vector>

using zv::dominio::documentos::MapaColunas;
using zv::dominio::documentos::executaPorChave;
using zv::dominio::documentos::PorChave;

namespace {

#define ZV_COLUNA_PARCELA(membro) ZV_COLUNA_DOCUMENTO(TLinhaParcela, membro)

// The key is the launch's with the instalment's number.
const MapaColunas<TLinhaParcela>& mapaParcela()
{
    // Built once, on the first call, and shared from then on. The four key columns come first
    // because the closing 4 counts them, so a new column goes after nrParcelas. vlAcrescimoBaixa
    // and dsBoleto are not in the map: only the dedicated updates below write them.
    static const MapaColunas<TLinhaParcela> mapa(
        QStringLiteral("Parcela"),
        {ZV_COLUNA_PARCELA(dsLancamento), ZV_COLUNA_PARCELA(cdPessoa), ZV_COLUNA_PARCELA(dsStatus), ZV_COLUNA_PARCELA(nrParcelas), ZV_COLUNA_PARCELA(dsDocumento),
         ZV_COLUNA_PARCELA(vlValor), ZV_COLUNA_PARCELA(dtVencimento), ZV_COLUNA_PARCELA(vlAcrescimo), ZV_COLUNA_PARCELA(vlDesconto), ZV_COLUNA_PARCELA(vlAmortizado),
         ZV_COLUNA_PARCELA(dtPagamento), ZV_COLUNA_PARCELA(dsObservacao)},
        4);
    return mapa;
}

#undef ZV_COLUNA_PARCELA

} // namespace

void TDAOParcela::carimbaDoDocumento(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento)
{
    // The launch number and the person change places between the two signatures.
    TDAOLancto::carimbaDaParcela(db, dsLancamento, cdPessoa, dsDocumento);
}

const QStringList& TDAOParcela::Colunas() { return mapaParcela().nomes(); }

QStringList TDAOParcela::ColunasSem(const QStringList& fora)
{
    // Names are compared without regard to case, the map's order is kept, and a name in `fora`
    // that is no column of the map is simply ignored.
    QStringList r;
    for (const QString& c : Colunas())
        if (!fora.contains(c, Qt::CaseInsensitive))
            r << c;
    return r;
}

void TDAOParcela::insere(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas)
{
    insere(db, QList<TLinhaParcela>{linha}, colunas);
}

// The table's one insert text: every list goes through the batched insert (a statement per chunk
// of rows, every value bound).
void TDAOParcela::insere(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas)
{
    // An empty list returns before the stamp, so a launch is not marked as changed when nothing is
    // written.
    if (linhas.isEmpty())
        return;
    // The distinct launches of the list, so each is stamped once: twelve instalments of one sale
    // give a single key.
    QList<TChaveDocumento> chaves;
    for (const TLinhaParcela& l : linhas)
        if (!chaves.contains(TChaveDocumento{l.dsLancamento, l.cdPessoa, l.dsStatus}))
            chaves.append({l.dsLancamento, l.cdPessoa, l.dsStatus});
    TDAOLancto::carimba(db, chaves);
    // The same entries give both the column names and each row's values, which keeps value i of a
    // row under name i. Reading the two from different lists could shift values into other
    // columns.
    const auto entradas = mapaParcela().entradas(colunas);
    QStringList nomes;
    for (const auto* c : entradas)
        nomes << c->nome;
    std::vector<QVariantList> valores;
    valores.reserve(size_t(linhas.size()));
    // One list of values per row, in the order of `nomes`; the columns the caller left out do not
    // appear in the statement at all.
    for (const TLinhaParcela& l : linhas) {
        QVariantList v;
        v.reserve(entradas.size());
        for (const auto* c : entradas)
            v << c->valor(l);
        valores.push_back(std::move(v));
    }
    // Qualified on purpose of meaning: this is the batch function of zv::db, while the class's own
    // insereEmLote calls back into this method and would recurse.
    zv::db::insereEmLote(db, QStringLiteral("Parcela"), nomes, valores);
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Parcela"), nomes, valores, QStringLiteral("as parcelas do lançamento"));
}

// The key and the new values come from the same `linha`, so this cannot move an instalment to
// another key: naming a key column in `colunas` writes back the value that found the row.
// mudaPessoa is the way to change the person.
int TDAOParcela::altera(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas,
                        const QString& condicao, const QList<std::pair<QString, QVariant>>& valores)
{
    TDAOLancto::carimba(db, {linha.dsLancamento, linha.cdPessoa, linha.dsStatus});
    const auto novos = mapaParcela().valores(linha, colunas);
    // Each column's marker carries its own name, as in "vlValor = :vlValor"; both %1 are filled by
    // the one argument.
    QStringList sets;
    for (const auto& v : novos)
        sets << QStringLiteral("%1 = :%1").arg(v.first);
    // The key's markers take the prefix chave_ so that they stay apart from the SET markers when a
    // key column is also among `colunas`. The SET list and the condition go in with one call of
    // arg, which does not look for place markers inside the texts it inserts.
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET %1 WHERE dsLancamento = :chave_dsLancamento AND cdPessoa = "
                                          ":chave_cdPessoa AND dsStatus = :chave_dsStatus AND nrParcelas = :chave_nrParcelas%2")
                               .arg(sets.join(QStringLiteral(", ")), condicao));
    for (const auto& [nome, valor] : novos)
        q.param(nome, valor);
    // Markers are bound by name, so those of `condicao` must differ from the columns being set and
    // from the chave_ names.
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.param(QStringLiteral("chave_dsLancamento"), linha.dsLancamento)
        .param(QStringLiteral("chave_cdPessoa"), linha.cdPessoa)
        .param(QStringLiteral("chave_dsStatus"), linha.dsStatus)
        .param(QStringLiteral("chave_nrParcelas"), linha.nrParcelas)
        .executa();
    return q.linhasAfetadas();
}

void TDAOParcela::insereEmLote(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas)
{
    insere(db, linhas, colunas);
}

int TDAOParcela::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                   const QList<std::pair<QString, QVariant>>& valores)
{
    TDAOLancto::carimba(db, chave);
    // The condition is glued straight after the key's WHERE, which is why it has to bring its own
    // leading " AND". Left empty, all the launch's instalments of that kind go.
    return executaPorChave(db, QStringLiteral("DELETE FROM Parcela") + PorChave + condicao, chave, valores);
}

// Works in two passes: the first query picks the instalments, the second is prepared once and run
// again for each of them to collect its receipts. An instalment picked only for being partly
// amortised may end with no receipts.
QList<TDAOParcela::Paga> TDAOParcela::pagasDepoisDaGravacao(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // A settlement's receipt line of the instalment: the document's own save writes none with the
    // instalment's value.
    const QString linhaDaBaixa = QStringLiteral(
        "SELECT 1 FROM IteRecibo IR INNER JOIN Recibo R ON R.nrRecibo = IR.nrRecibo WHERE IR.dsLancamento = P.dsLancamento "
        "AND IR.dsDocumento = P.dsDocumento AND R.cdPessoa = P.cdPessoa AND IR.vlValorParcela IS NOT NULL");
    // Either test is enough. An instalment of 100 with 40 amortised and no payment date enters by
    // the first; one amortised in full and dated enters only if a receipt line with vlValorParcela
    // names it. COALESCE makes an amount never written count as zero.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.dsDocumento, P.nrParcelas, P.dtVencimento, P.vlValor FROM Parcela P "
                                          "WHERE P.dsLancamento = :L AND P.cdPessoa = :P AND P.dsStatus = :S "
                                          "AND ((COALESCE(P.vlAmortizado, 0) <> 0 AND P.dtPagamento IS NULL) OR EXISTS (%1)) "
                                          "ORDER BY P.dsDocumento")
                               .arg(linhaDaBaixa));
    q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
    QList<Paga> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), zv::db::momentoDe(q.valor(2)).date(),
                  zv::Currency::deVariant(q.valor(3)), {}});
    // Every receipt of each, for the user to reverse them.
    zv::db::Consulta recibos(db, QStringLiteral("SELECT DISTINCT R.nrRecibo FROM IteRecibo IR INNER JOIN Recibo R "
                                                "ON R.nrRecibo = IR.nrRecibo WHERE IR.dsLancamento = :L AND IR.dsDocumento = :D "
                                                "AND R.cdPessoa = :P AND IR.vlValorParcela IS NOT NULL ORDER BY R.nrRecibo"));
    // Taken by reference, since the receipts are added to the element already in the result.
    // DISTINCT in the query keeps a receipt with several lines for the same document from being
    // listed twice.
    for (Paga& p : r) {
        recibos.executa({{"L", chave.dsLancamento}, {"D", p.dsDocumento}, {"P", chave.cdPessoa}});
        while (recibos.proxima())
            p.recibos << recibos.valor(0).toInt();
    }
    return r;
}

// Returns a bare condition, without WHERE or AND, to be put in a join. Its alternatives are in
// parentheses so it can follow other conditions, and the surrounding query must not use the alias
// OUTRA, which the subquery takes.
QString TDAOParcela::sqlItemDoCredito(const QString& item, const QString& parcela)
{
    // Say a line names document A and the launch's only credit instalment now reads B: the
    // documents differ, but no other instalment of that kind exists, so it matches. With two
    // credit instalments B and C, a line naming B matches B by its text and not C, and a line
    // naming A matches neither. It also fails to match B if an instalment of another kind carries
    // A, since the line is then about that one.
    return QStringLiteral("%1.dsLancamento = %2.dsLancamento AND (%1.dsDocumento = %2.dsDocumento OR NOT EXISTS (SELECT 1 "
                          "FROM Parcela OUTRA WHERE OUTRA.dsLancamento = %2.dsLancamento AND OUTRA.cdPessoa = %2.cdPessoa "
                          "AND ((OUTRA.dsStatus = %2.dsStatus AND OUTRA.dsDocumento <> %2.dsDocumento) "
                          "OR (OUTRA.dsStatus <> %2.dsStatus AND OUTRA.dsDocumento = %1.dsDocumento))))")
        .arg(item, parcela);
}

// Goes from instalment to receipts to launches, with one query for each step. The two inner
// queries are prepared once and run again with new values inside the loop.
QList<TDAOParcela::CreditoUsado> TDAOParcela::creditoUsado(const QSqlDatabase& db, const TChaveDocumento& credito)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDocumento, vlValor, vlAmortizado FROM Parcela WHERE dsLancamento = :L "
                                          "AND cdPessoa = :P AND dsStatus = :S AND COALESCE(vlAmortizado, 0) > 0 "
                                          "ORDER BY dsDocumento"));
    q.executa({{"L", credito.dsLancamento}, {"P", credito.cdPessoa}, {"S", credito.dsStatus}});
    QList<CreditoUsado> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), zv::Currency::deVariant(q.valor(1)), zv::Currency::deVariant(q.valor(2)), {}, {}});
    // Starts from the credit instalment's launch, person, kind and document, and reaches the
    // receipt lines through sqlItemDoCredito, so a line written before the credit's document was
    // changed can still be found. The receipt must also be of the same person.
    zv::db::Consulta recibos(db, QStringLiteral("SELECT DISTINCT R.nrRecibo FROM Parcela C INNER JOIN IteRecibo IR ON %1 "
                                                "INNER JOIN Recibo R ON R.nrRecibo = IR.nrRecibo AND R.cdPessoa = C.cdPessoa "
                                                "WHERE C.dsLancamento = :L AND C.cdPessoa = :P AND C.dsStatus = :S "
                                                "AND C.dsDocumento = :D ORDER BY R.nrRecibo")
                                     .arg(sqlItemDoCredito(QStringLiteral("IR"), QStringLiteral("C"))));
    // A launch points to the receipt that spent credit for it by nrReciboCredito. A null
    // dsCancelado counts as not cancelled, which a plain <> 'S' would have dropped.
    zv::db::Consulta lancamentos(db, QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus FROM Lancto WHERE nrReciboCredito = :R "
                                                    "AND COALESCE(dsCancelado, '') <> 'S' ORDER BY dsLancamento, dsStatus"));
    for (CreditoUsado& c : r) {
        recibos.executa({{"L", credito.dsLancamento}, {"P", credito.cdPessoa}, {"S", credito.dsStatus}, {"D", c.dsDocumento}});
        while (recibos.proxima())
            c.recibos << recibos.valor(0).toInt();
        // Launches are gathered receipt by receipt, so their order is by receipt first and by
        // launch number within each; one already in the list is not added again.
        for (int recibo : c.recibos) {
            lancamentos.executa({{"R", recibo}});
            while (lancamentos.proxima()) {
                const TChaveDocumento l{lancamentos.valor(0).toString(), lancamentos.valor(1).toInt(), lancamentos.valor(2).toString()};
                if (!c.lancamentos.contains(l))
                    c.lancamentos << l;
            }
        }
    }
    return r;
}

void TDAOParcela::travaDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // The lock is a clause added to a SELECT. A database whose dialect has none gives an empty
    // text, and then there is nothing to run.
    const QString trava = zv::db::dialeto::travaParaAlterar(zv::db::motor(db));
    if (trava.isEmpty())
        return;
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDocumento FROM Parcela") + PorChave + trava);
    q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
    // The rows themselves are not wanted. They are read to the end because a locking SELECT locks
    // each row as it produces it, so stopping early could leave some unlocked.
    while (q.proxima()) {
    }
}

void TDAOParcela::travaCredito(const QSqlDatabase& db, int cdPessoa)
{
    TDAOLancto::travaCredito(db, cdPessoa);
}

int TDAOParcela::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    // The stamp and the WHERE both use the old person's key. Once the update runs the rows answer
    // to `novaPessoa`, so a later call in the same operation must use a key with the new person.
    TDAOLancto::carimba(db, chave);
    return executaPorChave(db, QStringLiteral("UPDATE Parcela SET cdPessoa = :NOVA") + PorChave, chave,
                           {{QStringLiteral("NOVA"), novaPessoa}});
}

namespace {

// The instalment `:DOCUMENTO` of the launch, still open with the balance the settlement read.
QString condicaoParcelaAberta()
{
    // Begins with a space because it is joined directly to an UPDATE's SET list. The balance is
    // calculated by the database from the row as it stands and compared with the one read, cast to
    // four decimals so the two compare as numbers. If the caller read 100 and someone else
    // received 30 meanwhile, the row now owes 70 and is not touched.
    return QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :COD_PESSOA AND dsDocumento = :DOCUMENTO"
                          " AND dsStatus = :STATUS AND dtPagamento IS NULL AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
        .arg(zv::dominio::sqlSaldoParcela());
}

// Binds the key and the balance read on a prepared update and answers whether it touched the one row.
bool atualizouAParcela(zv::db::Consulta& q, const TChaveDocumento& c, const QString& dsDocumento, zv::Currency saldo)
{
    // Runs the statement as well as binding, so the markers of the SET list must be bound before
    // this call. Its marker names are those of condicaoParcelaAberta.
    q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("COD_PESSOA"), c.cdPessoa)
        .param(QStringLiteral("DOCUMENTO"), dsDocumento)
        .param(QStringLiteral("STATUS"), c.dsStatus)
        .param(QStringLiteral("SALDO"), saldo.paraVariant())
        .executa();
    // False usually means the claim was lost: the instalment was paid, its balance moved or it is
    // gone. The caller should then stop or read again, not assume the amount was recorded.
    return q.linhasAfetadas() == 1;
}

// The instalment of a document by its number, while its open balance is still the one listed.
QString parcelaListada()
{
    // Unlike condicaoParcelaAberta it does not ask for an empty payment date, and its person
    // marker is PESSOA, not COD_PESSOA. It therefore goes with executaNoListado and not with
    // atualizouAParcela.
    return QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS"
                          " AND dsDocumento = :DOCUMENTO AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
        .arg(zv::dominio::sqlSaldoParcela());
}

// Binds the markers of parcelaListada and, through `outros`, those the statement adds in its SET
// list. Zero rows means the instalment no longer has the balance that was listed.
int executaNoListado(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c, const QString& dsDocumento,
                     zv::Currency saldo, zv::db::Parametros outros = {})
{
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus)
        .param(QStringLiteral("DOCUMENTO"), dsDocumento)
        .param(QStringLiteral("SALDO"), saldo.paraVariant())
        .params(outros)
        .executa();
    return q.linhasAfetadas();
}

} // namespace

bool TDAOParcela::acrescentaNaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                     zv::Currency saldoLido, zv::Currency acrescimo)
{
    TDAOLancto::carimba(db, chave);
    // The addition accumulates in vlAcrescimo, while vlAcrescimoBaixa is overwritten with this
    // settlement's part alone, which is what estornaBaixa takes back. With 5 already there and 2
    // added, the columns hold 7 and 2, and the reversal returns to 5.
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) + :VL, "
                                          "vlAcrescimoBaixa = :VLACRESCIMOBAIXA") + condicaoParcelaAberta());
    q.param(QStringLiteral("VL"), acrescimo.paraVariant()).param(QStringLiteral("VLACRESCIMOBAIXA"), acrescimo.paraVariant());
    // After a success the row has changed, so a further claim in the same settlement has to pass
    // the balance as it now stands, not the one first read.
    return atualizouAParcela(q, chave, dsDocumento, saldoLido);
}

bool TDAOParcela::quitaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                              zv::Currency saldoLido, zv::Currency amortizado, const QDate& dtPagamento, const QVariant& desconto,
                              const QString& observacao)
{
    TDAOLancto::carimba(db, chave);
    // The payment date is set whatever the amount: nothing here checks that `amortizado` covers
    // the balance, so the caller decides that this is a full payment. amortizaAberta is for the
    // others.
    QString sql = QStringLiteral("UPDATE Parcela SET dtPagamento = :PAGAMENTO, "
                                 "vlAmortizado = COALESCE(vlAmortizado, 0) + :valor_amortizado");
    // The discount replaces the one stored, while the note is added to the end of the existing
    // text. The result is cut at 500 characters from the start, so with 490 stored and 30 added
    // the last 20 are lost. With a null discount neither column changes and `observacao` is not
    // used.
    if (!desconto.isNull())
        sql += QStringLiteral(", vlDesconto = :DESCONTO, dsObservacao = SUBSTR(COALESCE(dsObservacao, '') || :OBS, 1, 500)");
    zv::db::Consulta q(db, sql + condicaoParcelaAberta());
    q.param(QStringLiteral("PAGAMENTO"), dtPagamento).param(QStringLiteral("valor_amortizado"), amortizado.paraVariant());
    // Must follow the same test as the one that extended the SQL, so that these two markers are
    // bound exactly when the text has them.
    if (!desconto.isNull())
        q.param(QStringLiteral("DESCONTO"), desconto).param(QStringLiteral("OBS"), observacao);
    return atualizouAParcela(q, chave, dsDocumento, saldoLido);
}

bool TDAOParcela::amortizaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                 zv::Currency saldoLido, zv::Currency amortizado)
{
    TDAOLancto::carimba(db, chave);
    // Leaves the payment date null, so the instalment stays open and can take another claim
    // against its new balance.
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAmortizado = COALESCE(vlAmortizado, 0) + :valor_amortizado") +
                               condicaoParcelaAberta());
    q.param(QStringLiteral("valor_amortizado"), amortizado.paraVariant());
    return atualizouAParcela(q, chave, dsDocumento, saldoLido);
}

// Not a claim: it compares no balance, and finds the row by the whole key with the document in
// place of the number. The stamp is wider than the update, since it goes by document whatever the
// kind.
int TDAOParcela::estornaBaixa(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus,
                              const QString& dsDocumento, zv::Currency desfazer)
{
    carimbaDoDocumento(db, cdPessoa, dsLancamento, dsDocumento);
    // The CASE takes off the smaller of the two amounts: undoing 50 where 80 was received leaves
    // 30, and where only 30 was received leaves 0, never a negative. SQL reads the old row for all
    // the right-hand sides, so clearing vlAcrescimoBaixa here does not disturb the subtraction
    // that uses it, and a second reversal finds no addition left to remove.
    return zv::db::executa(
        db,
        QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) - COALESCE(vlAcrescimoBaixa, 0), "
                       "vlAmortizado = COALESCE(vlAmortizado, 0) - CASE WHEN COALESCE(vlAmortizado, 0) < CAST(:U AS NUMERIC) "
                       "THEN COALESCE(vlAmortizado, 0) ELSE CAST(:U2 AS NUMERIC) END, vlAcrescimoBaixa = 0, dtPagamento = NULL "
                       "WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S AND dsDocumento = :D"),
        {{"U", desfazer.paraVariant()},
         {"U2", desfazer.paraVariant()},
         {"L", dsLancamento},
         {"P", cdPessoa},
         {"S", dsStatus},
         {"D", dsDocumento}});
}

bool TDAOParcela::acrescentaJuros(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, zv::Currency saldoListado,
                                  zv::Currency acrescimo, zv::Currency desconto, const QString& observacao,
                                  const QVariant& vencimento)
{
    TDAOLancto::carimba(db, chave);
    // Interest is added to vlAcrescimo, but the discount, notes and due date are replaced by
    // exactly what is passed, so the caller must supply the values it wants kept. vlAcrescimoBaixa
    // is left alone, so reversing a later settlement does not take this interest off.
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) + :ACRESCIMO,"
                                          " vlDesconto = :DESCONTO, dsObservacao = :OBS, dtVencimento = :VENCIMENTO"
                                          " WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS") +
                               QStringLiteral(" AND nrParcelas = :NUMERO AND dtPagamento IS NULL AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
                                   .arg(zv::dominio::sqlSaldoParcela()));
    q.param(QStringLiteral("LANCAMENTO"), chave.dsLancamento)
        .param(QStringLiteral("PESSOA"), chave.cdPessoa)
        .param(QStringLiteral("STATUS"), chave.dsStatus)
        .param(QStringLiteral("NUMERO"), nrParcela)
        .param(QStringLiteral("SALDO"), saldoListado.paraVariant())
        .param(QStringLiteral("ACRESCIMO"), acrescimo.paraVariant())
        .param(QStringLiteral("DESCONTO"), desconto.paraVariant())
        .param(QStringLiteral("OBS"), observacao)
        .param(QStringLiteral("VENCIMENTO"), vencimento)
        .executa();
    return q.linhasAfetadas() == 1;
}

// Rewrites the value so that nothing remains owed. With 60 received, a discount of 5 and an
// addition of 2, vlValor becomes 63, and 63 + 2 - 5 - 60 is 0. The WHERE tests the balance of the
// row before this change, so the listed one still matches.
int TDAOParcela::fechaListada(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                              zv::Currency saldoListado, const QDate& dtPagamento, const QString& dsObservacao)
{
    TDAOLancto::carimba(db, chave);
    return executaNoListado(
        db,
        QStringLiteral("UPDATE Parcela SET vlValor = COALESCE(vlAmortizado, 0) + COALESCE(vlDesconto, 0) - COALESCE(vlAcrescimo, 0),"
                       " dtPagamento = :PAGAMENTO, dsObservacao = :OBS") +
            parcelaListada(),
        chave, dsDocumento, saldoListado, {{"PAGAMENTO", dtPagamento}, {"OBS", dsObservacao}});
}

int TDAOParcela::excluiListadaSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                           zv::Currency saldoListado)
{
    TDAOLancto::carimba(db, chave);
    // The extra condition keeps an instalment with money received from being deleted even when its
    // balance matches; the answer is then 0, and fechaListada is the way to close it.
    return executaNoListado(db, QStringLiteral("DELETE FROM Parcela") + parcelaListada() +
                                    QStringLiteral(" AND COALESCE(vlAmortizado, 0) = 0"),
                            chave, dsDocumento, saldoListado);
}

int TDAOParcela::reduzAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                             zv::Currency diferenca)
{
    TDAOLancto::carimba(db, chave);
    // Guards by state and not by balance: the row must be unpaid with nothing amortised.
    // `diferenca` is subtracted as given, without comparing it with vlValor, so keeping it within
    // the instalment's value is up to the caller.
    return zv::db::executa(db, QStringLiteral("UPDATE Parcela SET vlValor = vlValor - :DIFERENCA WHERE dsLancamento = :LANCAMENTO "
                                              "AND cdPessoa = :PESSOA AND dsStatus = :STATUS AND dsDocumento = :DOCUMENTO "
                                              "AND COALESCE(vlAmortizado, 0) = 0 AND dtPagamento IS NULL"),
                           {{"DIFERENCA", diferenca.paraVariant()},
                            {"LANCAMENTO", chave.dsLancamento},
                            {"PESSOA", chave.cdPessoa},
                            {"STATUS", chave.dsStatus},
                            {"DOCUMENTO", dsDocumento}});
}

// Neither compares a balance nor reports the rows changed, so the caller should hold travaCredito
// from before it reads the credit until its transaction ends. `dtPagamento` is written each time,
// and a null leaves the credit open for further spending.
void TDAOParcela::gastaCredito(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                               zv::Currency valor, const QVariant& dtPagamento)
{
    TDAOLancto::carimba(db, {dsLancamento, cdPessoa, QStringLiteral("Y")});
    zv::db::executa(db, QStringLiteral("UPDATE Parcela SET vlAmortizado = COALESCE(vlAmortizado, 0) + :gasto, "
                                       "dtPagamento = :dtPagamento WHERE dsLancamento = :dsLancamento AND cdPessoa = :cdPessoa "
                                       "AND dsDocumento = :dsDocumento AND dsStatus = 'Y'"),
                    {{"gasto", valor.paraVariant()},
                     {"dtPagamento", dtPagamento},
                     {"dsLancamento", dsLancamento},
                     {"cdPessoa", cdPessoa},
                     {"dsDocumento", dsDocumento}});
}

// Subtracts without a lower limit, so `valor` must not exceed what was spent;
// devolveCreditoDoRecibo checks this before calling. The payment date clears even on a partial
// return: with 80 spent and 30 given back, 50 stays spent and the credit is open again.
void TDAOParcela::devolveCredito(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                                 zv::Currency valor)
{
    TDAOLancto::carimba(db, {dsLancamento, cdPessoa, QStringLiteral("Y")});
    zv::db::executa(db, QStringLiteral("UPDATE Parcela SET vlAmortizado = COALESCE(vlAmortizado, 0) - :V, dtPagamento = NULL "
                                       "WHERE cdPessoa = :P AND dsStatus = 'Y' AND dsLancamento = :L AND dsDocumento = :D"),
                    {{"V", valor.paraVariant()}, {"P", cdPessoa}, {"L", dsLancamento}, {"D", dsDocumento}});
}

// Works in stages: list the launches the receipt's lines name, match each line to its credit,
// check the totals, and only then write. Each refusal comes before the first update, which is what
// lets the message say that nothing was saved.
void TDAOParcela::devolveCreditoDoRecibo(const QSqlDatabase& db, int cdPessoa, int nrRecibo)
{
    // One entry per credit instalment, not per receipt line: `usado` is what the instalment shows
    // as spent, `devolver` the sum of the lines that spent it.
    struct Devolucao {
        QString dsLancamento, dsDocumento; // the credit instalment's key with the person and "Y"
        zv::Currency usado, devolver;
    };
    QList<Devolucao> devolucoes;
    // Only builds the error; the callers throw it. The reason is inserted last, so a percent sign
    // in a document's text is not taken for a place marker.
    const auto recusa = [&](const QString& motivo) {
        return zv::Erro(QStringLiteral("O crédito usado pelo recibo %1 não pode ser devolvido: %2. Nada foi gravado; confira o "
                                       "crédito em Movimentação > Crédito de Cliente ou Crédito de Fornecedor.")
                            .arg(nrRecibo)
                            .arg(motivo));
    };
    // The receipt's lines by its number; then, launch by launch, each line with the credit
    // instalment it spent (none: the credit is no longer the person's), reached by the launch's
    // key. Joined for the whole receipt at once, a plan made while the server knew nothing of the
    // tables' values read every instalment of the person to find the credit ones.
    zv::db::Consulta linhas(db, QStringLiteral("SELECT dsLancamento, dsDocumento, COALESCE(vlPagamento, 0) FROM IteRecibo "
                                               "WHERE nrRecibo = :R ORDER BY dsLancamento NULLS FIRST, dsDocumento NULLS FIRST"));
    linhas.executa({{"R", nrRecibo}});
    QStringList lancamentos;
    while (linhas.proxima()) {
        // Lines of zero or less took nothing from a credit, so they are skipped, even when they
        // name no launch.
        const zv::Currency valor = zv::Currency::deVariant(linhas.valor(2));
        if (!(valor > zv::Currency()))
            continue;
        // A line naming no launch names no credit of the person's.
        if (linhas.valor(0).isNull())
            throw recusa(QStringLiteral("o crédito %1 (documento %2), de que usou %3, não é mais desta pessoa")
                             .arg(QString(), linhas.valor(1).toString(), valor.formata()));
        if (!lancamentos.contains(linhas.valor(0).toString()))
            lancamentos << linhas.valor(0).toString();
    }
    // The LEFT JOIN keeps a line that matches no credit, with the C columns null, so that it can
    // be refused; an inner join would drop it and its amount would be lost unseen. The equality on
    // the launch never matches a null, which is why the first pass deals with lines that name
    // none.
    zv::db::Consulta q(db, QStringLiteral("SELECT I.dsLancamento, I.dsDocumento, COALESCE(I.vlPagamento, 0), C.dsLancamento, "
                                          "C.dsDocumento, COALESCE(C.vlAmortizado, 0) FROM IteRecibo I LEFT JOIN Parcela C "
                                          "ON C.cdPessoa = :P AND C.dsStatus = 'Y' AND %1 WHERE I.nrRecibo = :R "
                                          "AND I.dsLancamento = :L ORDER BY I.dsDocumento NULLS FIRST, C.dsDocumento NULLS FIRST")
                               .arg(sqlItemDoCredito(QStringLiteral("I"), QStringLiteral("C"))));
    for (const QString& lancamentoDaLinha : std::as_const(lancamentos)) {
        q.executa({{"P", cdPessoa}, {"R", nrRecibo}, {"L", lancamentoDaLinha}});
        while (q.proxima()) {
            const QString lancamento = q.valor(0).toString();
            const zv::Currency valor = zv::Currency::deVariant(q.valor(2));
            // Tested again because this query brings back all the receipt's lines for the launch,
            // including those the first pass skipped.
            if (!(valor > zv::Currency()))
                continue;
            if (q.valor(3).isNull())
                throw recusa(QStringLiteral("o crédito %1 (documento %2), de que usou %3, não é mais desta pessoa")
                                 .arg(lancamento, q.valor(1).toString(), valor.formata()));
            const QString documento = q.valor(4).toString();
            // Grouped by the document the credit instalment has now, not the one on the line,
            // because lines with different texts may lead to the same credit.
            auto d = std::find_if(devolucoes.begin(), devolucoes.end(),
                                  [&](const Devolucao& v) { return v.dsLancamento == lancamento && v.dsDocumento == documento; });
            if (d == devolucoes.end())
                devolucoes.append({lancamento, documento, zv::Currency::deVariant(q.valor(5)), valor});
            else
                d->devolver += valor;
        }
    }
    // Compares the sum, not each line. Two lines of 30 and 20 against a credit with 45 spent would
    // each pass alone, but together they ask for 50 and are refused. This loop finishes before the
    // next one writes, so a failure on the last credit leaves the first untouched.
    for (const Devolucao& d : devolucoes)
        if (d.usado < d.devolver)
            throw recusa(QStringLiteral("o crédito %1 tem %2 usado, menos que os %3 que o recibo usou")
                             .arg(d.dsLancamento, d.usado.formata(), d.devolver.formata()));
    for (const Devolucao& d : devolucoes)
        devolveCredito(db, cdPessoa, d.dsLancamento, d.dsDocumento, d.devolver);
}

int TDAOParcela::gravaNossoNumero(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, const QString& nossoNumero)
{
    TDAOLancto::carimba(db, chave);
    // Found by the instalment's number within the whole key, so a change of its document does not
    // matter here.
    return zv::db::executa(db, QStringLiteral("UPDATE Parcela SET dsBoleto = :DSBOLETO WHERE dsLancamento = :DSLANCAMENTO "
                                              "AND cdPessoa = :CDPESSOA AND dsStatus = :DSSTATUS AND nrParcelas = :NRPARCELA"),
                           {{"DSBOLETO", nossoNumero},
                            {"DSLANCAMENTO", chave.dsLancamento},
                            {"CDPESSOA", chave.cdPessoa},
                            {"DSSTATUS", chave.dsStatus},
                            {"NRPARCELA", nrParcela}});
}

int TDAOParcela::gravaNossoNumeroDoDocumento(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                             const QString& dsDocumento, const QString& nossoNumero)
{
    // partial key: the instalment as a slip names it (launch, person and document; a slip keeps no kind).
    carimbaDoDocumento(db, cdPessoa, dsLancamento, dsDocumento);
    // Without the kind in the WHERE, instalments of different kinds that share the launch, person
    // and document all receive the number, and the answer may be above one.
    return zv::db::executa(db, QStringLiteral("UPDATE Parcela SET dsBoleto = :DSBOLETO WHERE cdPessoa = :CDPESSOA "
                                              "AND dsLancamento = :DSLANCAMENTO AND dsDocumento = :DSDOCUMENTO"),
                           {{"DSBOLETO", nossoNumero}, {"CDPESSOA", cdPessoa}, {"DSLANCAMENTO", dsLancamento}, {"DSDOCUMENTO", dsDocumento}});
}

// Finds the row by its number because the document is the very thing being changed. Only Parcela
// is updated: receipt lines keep the text they were written with, so a later search by document
// must allow for the difference, as sqlItemDoCredito does for credits.
int TDAOParcela::trocaDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela, const QString& novoDocumento)
{
    TDAOLancto::carimba(db, chave);
    return zv::db::executa(db, QStringLiteral("UPDATE Parcela SET dsDocumento = :DSDOC WHERE dsLancamento = :DSLANC "
                                              "AND cdPessoa = :CDPESSOA AND dsStatus = :DSSTATUS AND nrParcelas = :NRPARC"),
                           {{"DSDOC", novoDocumento},
                            {"DSLANC", chave.dsLancamento},
                            {"CDPESSOA", chave.cdPessoa},
                            {"DSSTATUS", chave.dsStatus},
                            {"NRPARC", nrParcela}});
}

int TDAOParcela::gravaObservacao(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QString& dsDocumento,
                                 const QString& observacao)
{
    // partial key: the instalment as a slip names it (launch, person and document; a slip keeps no kind).
    carimbaDoDocumento(db, cdPessoa, dsLancamento, dsDocumento);
    // Replaces the notes as a whole, where quitaAberta appends to them, and like the slip's number
    // it reaches every kind under that document.
    return zv::db::executa(db, QStringLiteral("UPDATE Parcela SET dsObservacao = :OBS WHERE cdPessoa = :CDPESSOA "
                                              "AND dsLancamento = :DSLANCAMENTO AND dsDocumento = :DSDOCUMENTO"),
                           {{"OBS", observacao}, {"CDPESSOA", cdPessoa}, {"DSLANCAMENTO", dsLancamento}, {"DSDOCUMENTO", dsDocumento}});
}

// Only returns the text: the caller binds :valor, runs the statement and sees to the stamp. Both
// arguments are joined in as SQL, so `documento` must be an expression and not a value, and
// `chave` must bring its own leading space and WHERE.
QString TDAOParcela::textoNumeracao(const QString& documento, const QString& chave)
{
    return QStringLiteral("UPDATE Parcela SET dsLancamento = :valor, dsDocumento = ") + documento + chave;
}
