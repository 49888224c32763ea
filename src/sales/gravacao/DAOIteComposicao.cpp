/*
 * Stores, reads, deletes and re-keys the composite products of a launch, found by launch number,
 * person and status together. grava replaces the whole set by deleting and then inserting, and no
 * method opens a transaction, so the caller's has to cover both steps.
 */
#include "sales/gravacao/DAOIteComposicao.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"

#include <QMap>
#include <QVariant>
#include <vector>

namespace zv::vendas {

namespace {

// Begins with a space because it is appended to each statement; whoever uses it must bind :L, :P
// and :S.
const QString OndeLancamento = QStringLiteral(" WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S");

} // namespace

void TDAOIteComposicao::grava(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TLinhaIteComposicao>& linhas)
{
    // A product seen for the first time starts from zeros, and later lines add to it: product 7
    // with 2 for 20.00 and again with 1 for 10.00 becomes one row of 3 for 30.00. The map also
    // makes the inserts run in product code order.
    QMap<int, TLinhaIteComposicao> porProduto;
    for (const TLinhaIteComposicao& l : linhas) {
        TLinhaIteComposicao& soma = porProduto[l.cdProduto];
        soma.cdProduto = l.cdProduto;
        soma.nrqtd += l.nrqtd;
        soma.vlTotal += l.vlTotal;
    }
    // Comes before the inserts and runs even when there are no lines, so an empty list leaves the
    // launch without composites.
    exclui(db, chave);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO IteComposicao (dsLancamento, cdPessoa, dsStatus, cdProduto, nrqtd, vlTotal) "
                                          "VALUES (:L, :P, :S, :PRODUTO, :QTD, :TOTAL)"));
    std::vector<QVariantList> escritas;
    for (const TLinhaIteComposicao& l : porProduto) {
        q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}, {"PRODUTO", l.cdProduto},
                   {"QTD", l.nrqtd}, {"TOTAL", l.vlTotal.paraVariant()}});
        // The values follow the order of the column names given to the check below: person, then
        // product.
        escritas.push_back({chave.cdPessoa, l.cdProduto});
    }
    // The kits' products, checked after the write inside the sale's transaction.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteComposicao"), {QStringLiteral("cdPessoa"), QStringLiteral("cdProduto")},
                                          escritas, QStringLiteral("os produtos compostos do lançamento"));
}

QList<TLinhaIteComposicao> TDAOIteComposicao::le(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // The loop below reads the columns by position, so their order here matters.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nrqtd, vlTotal FROM IteComposicao") + OndeLancamento +
                               QStringLiteral(" ORDER BY cdProduto"));
    q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
    QList<TLinhaIteComposicao> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toDouble(), zv::Currency::deVariant(q.valor(2))});
    return r;
}

int TDAOIteComposicao::exclui(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM IteComposicao") + OndeLancamento,
                           {{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
}

// chave carries the old person, which the WHERE clause needs; afterwards the rows are found only
// under a key with novaPessoa.
int TDAOIteComposicao::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    return zv::db::executa(db, QStringLiteral("UPDATE IteComposicao SET cdPessoa = :NOVA") + OndeLancamento,
                           {{"NOVA", novaPessoa}, {"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
}

} // namespace zv::vendas
