/*
 * Reads and writes the IteLote rows of a batch, identified by product and batch number, through
 * static methods that run SQL on the connection they are given. A wanted total is never stored as
 * such: ajusteAte takes the receipts off it, linhasDeAjuste tells how many adjustment rows exist,
 * and the result updates the single one or replaces them. The two conditions below decide which
 * rows count as adjustment and which as receipt, so the inserts must write key values that these
 * conditions recognise. The document methods work on the rows that carry one launch, person and
 * status. registraPassosLote registers the upgrade that leaves one adjustment row per batch, which
 * the other methods then keep.
 */
#include "domain/produtos/DAOLote.h"

#include "domain/comum/Dominio.h"
#include "platform/core/LimiteNumero.h"
#include "domain/produtos/TravaProdutos.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Esquema.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <mutex>

#include <algorithm>
#include <cmath>

using zv::dominio::dataOuNula;

namespace {

// Starts with AND because it is appended to a WHERE that already has a condition. It is not the
// exact opposite of CondicaoEntrada: a row with a launch but no status, for example, meets neither
// and counts only in quantidadeTotal.
const QString CondicaoAjuste = QStringLiteral(" AND COALESCE(dslancamento, '') = '' AND COALESCE(dsstatus, '') = '' AND cdpessoa = -1");
const QString CondicaoEntrada =
    QStringLiteral(" AND COALESCE(dslancamento, '') <> '' AND COALESCE(dsstatus, '') <> '' AND COALESCE(cdpessoa, -1) <> -1");


// `condicao` is joined to the SQL text, so it must be one of the constants above or empty; the
// product and batch are bound. SUM over no rows gives NULL, which the outer COALESCE turns into 0.
double somaLote(const QSqlDatabase& db, int cdProduto, const QString& nrLote, const QString& condicao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(nrqtd, 0)), 0) FROM IteLote WHERE cdProduto = :CODIGO "
                                              "AND nrLote = :nrLote") + condicao,
                           {{"CODIGO", cdProduto}, {"nrLote", nrLote}})
        .toDouble();
}

// A batch's adjustment row (no document: empty launch and status, person -1).
void insereAjuste(const QSqlDatabase& db, const QVariant& fabricante, int produto, const QString& lote, const QVariant& descricao,
                  const QVariant& validade, const QVariant& fabricacao, double quantidade)
{
    // The launch, person and status are written as literals in the form CondicaoAjuste looks for;
    // with other values the row would never be found again as an adjustment.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, dsLote, Validade, dtFabricacao, nrqtd, "
                                   "dslancamento, cdpessoa, dsstatus) VALUES (:FABRICANTE, :PRODUTO, :LOTE, :DESCRICAO, :Validade, "
                                   ":FABRICACAO, :NRQTD, '', -1, '')"),
                    {{"FABRICANTE", fabricante}, {"PRODUTO", produto}, {"LOTE", lote}, {"DESCRICAO", descricao},
                     {"Validade", validade}, {"FABRICACAO", fabricacao}, {"NRQTD", quantidade}});
    // The maker chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteLote"), {QStringLiteral("cdFabricante")}, {QVariantList{fabricante}},
                                          QStringLiteral("o lote"));
}

} // namespace

double TDAOLote::quantidadeRecebida(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return somaLote(db, cdProduto, nrLote, CondicaoEntrada);
}

// The empty condition leaves in every row of the batch, also those that are neither adjustment nor
// receipt by the conditions above.
double TDAOLote::quantidadeTotal(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return somaLote(db, cdProduto, nrLote, {});
}

bool TDAOLote::existe(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    // The query selects a constant, so a null answer can only mean that no row matched, whatever
    // the row's own columns hold.
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM IteLote WHERE cdProduto = :CODIGO AND nrLote = :nrLote LIMIT 1"),
                            {{"CODIGO", cdProduto}, {"nrLote", nrLote}})
                .isNull();
}

bool TDAOLote::temEntradas(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM IteLote WHERE cdProduto = :CODIGO AND nrLote = :nrLote") + CondicaoEntrada
                                    + QStringLiteral(" LIMIT 1"),
                            {{"CODIGO", cdProduto}, {"nrLote", nrLote}})
                .isNull();
}

namespace {

// The adjustment row's quantity that brings the batch to `quantidade`: what the receipts brought
// taken off, rounded to the store's quantity decimals.
double ajusteAte(const QSqlDatabase& db, int cdProduto, const QString& nrLote, double quantidade, int casasQtd)
{
    // Decimals outside 0 to 6 are brought to the nearest limit: 3 gives a scale of 1000, and 9
    // counts as 6.
    const double escala = std::pow(10.0, std::clamp(casasQtd, 0, 6));
    // The result may be negative: a wanted total of 10 with 12.5 received, at one decimal, gives
    // -2.5. Adding 0.0 turns a negative zero into a plain one: wanted 5, received 5.0004, at three
    // decimals, rounds -0.4 to -0.0, which would otherwise be stored and returned.
    return std::round((quantidade - TDAOLote::quantidadeRecebida(db, cdProduto, nrLote)) * escala) / escala + 0.0;
}

// The count chooses the path of salvaAjuste and alteraCopia: one row is updated in place, none
// leads to an insert, and several are deleted before the insert.
int linhasDeAjuste(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO") + CondicaoAjuste,
                           {{"Lote", nrLote}, {"CDPRODUTO", cdProduto}})
        .toInt();
}

// Sets the quantity instead of adding to it. With several adjustment rows each would take the full
// value and the total would grow, so the callers use it only when linhasDeAjuste answers 1.
void gravaAjuste(const QSqlDatabase& db, int cdProduto, const QString& nrLote, double ajuste)
{
    zv::db::executa(db, QStringLiteral("UPDATE IteLote SET nrqtd = :NRQTD WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO") + CondicaoAjuste,
                    {{"NRQTD", ajuste}, {"Lote", nrLote}, {"CDPRODUTO", cdProduto}});
}

// Receipt rows stay, so an adjustment computed before this call still fits the batch afterwards.
void excluiAjustes(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO") + CondicaoAjuste,
                    {{"Lote", nrLote}, {"CDPRODUTO", cdProduto}});
}

} // namespace

double TDAOLote::salvaAjuste(const QSqlDatabase& db, const TLoteCadastro& l, int casasQtd)
{
    zv::db::Transacao t(db);
    // Depends only on the receipt rows and the wanted total, so it stays right when the adjustment
    // rows are deleted further down.
    const double ajuste = ajusteAte(db, l.cdProduto, l.nrLote, l.quantidade, casasQtd);
    const int ajustes = linhasDeAjuste(db, l.cdProduto, l.nrLote);
    if (ajustes == 1) {
        gravaAjuste(db, l.cdProduto, l.nrLote, ajuste);
        // Has no adjustment condition on purpose: the dates and description go to the receipt rows
        // as well. The quantity is kept out of this statement because it belongs to the adjustment
        // row alone.
        zv::db::executa(db, QStringLiteral("UPDATE IteLote SET Validade = :VALIDADE, dsLote = :DESCRICAO, dtFabricacao = :FABRICACAO "
                                           "WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO"),
                        {{"VALIDADE", dataOuNula(l.validade)}, {"DESCRICAO", l.dsLote}, {"FABRICACAO", dataOuNula(l.dtFabricacao)},
                         {"Lote", l.nrLote}, {"CDPRODUTO", l.cdProduto}});
    } else {
        // Here the receipt rows keep their own dates and description, unlike in the branch above.
        if (ajustes > 1)
            excluiAjustes(db, l.cdProduto, l.nrLote);
        insereAjuste(db, l.cdFabricante, l.cdProduto, l.nrLote, l.dsLote, dataOuNula(l.validade), dataOuNula(l.dtFabricacao), ajuste);
    }
    t.confirma();
    // This is the adjustment row's share, not the batch's total: a wanted total of 10 with 4
    // received answers 6.
    return ajuste;
}

namespace {

// The columns of a batch as its registry compares them.
zv::db::Colunas colunasLote(const TLoteCadastro& l)
{
    // The stored, loaded, shown and new batch all pass through here, so equal values compare as
    // equal. The keys are also the column names that alteraCopia writes. The maker is not among
    // them, so changing only the maker does not count as a change.
    return {{QStringLiteral("nrqtd"), l.quantidade},
            {QStringLiteral("Validade"), dataOuNula(l.validade)},
            {QStringLiteral("dtFabricacao"), dataOuNula(l.dtFabricacao)},
            {QStringLiteral("dsLote"), l.dsLote}};
}

} // namespace

QString TDAOLote::nome(int cdProduto, const QString& nrLote)
{
    // The batch number is trimmed for the sentence only; the queries compare it as given.
    return QStringLiteral("o lote %1 do produto %2").arg(nrLote.trimmed()).arg(cdProduto);
}

std::optional<TLoteCadastro> TDAOLote::resumo(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    // An aggregate without GROUP BY returns a row even when nothing matches, so the count is what
    // tells a missing batch from one whose quantities add up to 0. Rows of a batch may differ, and
    // MAX picks one value per column: the latest date, and for the description the last in text
    // order, so an empty one gives way to any text. The maker is not read and stays -1.
    zv::db::Consulta q(db, QStringLiteral("SELECT COUNT(*), SUM(COALESCE(nrqtd, 0)), MAX(Validade), MAX(dtFabricacao), MAX(dsLote) "
                                          "FROM IteLote WHERE cdProduto = :CODIGO AND nrLote = :nrLote"));
    q.executa({{"CODIGO", cdProduto}, {"nrLote", nrLote}});
    if (!q.proxima() || q.valor(0).toInt() == 0)
        return std::nullopt;
    TLoteCadastro l;
    l.cdProduto = cdProduto;
    l.nrLote = nrLote;
    l.quantidade = q.valor(1).toDouble();
    l.validade = zv::db::momentoDe(q.valor(2)).date();
    l.dtFabricacao = zv::db::momentoDe(q.valor(3)).date();
    l.dsLote = q.valor(4).toString();
    return l;
}

void TDAOLote::alteraCopia(const QSqlDatabase& db, const TLoteCadastro& lido, const TLoteCadastro& mostrado,
                           const TLoteCadastro& novo, int casasQtd, const QString& registro)
{
    // Checked before the transaction opens, so a refused number takes no lock.
    zv::exigeNumero(novo.quantidade, QStringLiteral("Quantidade"));
    zv::db::Transacao t(db);
    // The product first, as every writer of its stock takes it, then every row of the batch.
    zv::dominio::travaProdutos(db, {lido.cdProduto}, zv::dominio::TravaProduto::Alterar);
    // The key comes from the batch as loaded; a different product or batch number in `novo` has no
    // effect here.
    const zv::db::Colunas chave{{QStringLiteral("cdProduto"), lido.cdProduto}, {QStringLiteral("nrLote"), lido.nrLote}};
    // The summary is read only after the rows are locked, so the comparison and the adjustment
    // start from values that other stations cannot change before this save ends.
    const std::optional<TLoteCadastro> atual =
        zv::db::leLinhaTravada(db, QStringLiteral("IteLote"), chave, {}) ? resumo(db, lido.cdProduto, lido.nrLote) : std::nullopt;
    const zv::db::Colunas valores = colunasLote(novo);
    // A batch that is gone is passed as nullopt and refused here with an exception; the later uses
    // of `atual` rely on that.
    const QStringList alteradas = zv::db::confereCopia(
        atual ? std::optional<zv::db::Colunas>(colunasLote(*atual)) : std::nullopt,
        zv::db::CopiaCarregada{colunasLote(lido), colunasLote(mostrado)}, valores, registro);
    // Without a change no adjustment row is created either, even if the batch has none.
    if (alteradas.isEmpty())
        return;
    const bool total = alteradas.contains(QStringLiteral("nrqtd"));
    // When the user left the total alone, the stored one is used and not the one he loaded. If he
    // loaded 10, a sale has since made it 8 and the receipts hold 5, a replaced adjustment row
    // gets 3, and the sale is kept.
    const double ajuste = ajusteAte(db, lido.cdProduto, lido.nrLote, total ? novo.quantidade : atual->quantidade, casasQtd);
    // The quantity is left out because these columns are written to every row of the batch; the
    // total would otherwise land in each receipt row. The set is empty when only the total
    // changed.
    zv::db::Colunas dados;
    for (const QString& c : alteradas)
        if (c != QLatin1String("nrqtd"))
            dados.insert(c, valores.value(c));
    const int ajustes = linhasDeAjuste(db, lido.cdProduto, lido.nrLote);
    if (ajustes == 1) {
        // An unchanged total leaves the stored quantity as it is, without rounding it again.
        if (total)
            gravaAjuste(db, lido.cdProduto, lido.nrLote, ajuste);
        zv::db::atualizaColunas(db, QStringLiteral("IteLote"), chave, dados);
    } else {
        // The old adjustment rows go before the new one is inserted, as the unique index allows
        // one per batch. Their dates and description are not lost: `atual` was read before the
        // delete.
        if (ajustes > 1)
            excluiAjustes(db, lido.cdProduto, lido.nrLote);
        // The dates and description the user changed are the batch's: its receipt rows take them too.
        zv::db::atualizaColunas(db, QStringLiteral("IteLote"), chave, dados);
        // The new adjustment row: the user's dates and description where he changed them, the stored
        // ones where he did not.
        const zv::db::Colunas guardadas = colunasLote(*atual);
        // If only Validade changed, it comes from `valores`, while dsLote and dtFabricacao come
        // from `guardadas`.
        const auto valor = [&](const char* c) {
            const QString coluna = QString::fromLatin1(c);
            return alteradas.contains(coluna) ? valores.value(coluna) : guardadas.value(coluna);
        };
        // The only place in this save where the maker in `novo` is written; existing rows keep
        // theirs.
        insereAjuste(db, novo.cdFabricante, lido.cdProduto, lido.nrLote, valor("dsLote"), valor("Validade"), valor("dtFabricacao"),
                     ajuste);
    }
    t.confirma();
}

void TDAOLote::excluiDoProduto(const QSqlDatabase& db, int cdProduto)
{
    // Takes receipt rows too and checks neither receipts nor references, unlike exclui; the caller
    // must have settled that the product may go.
    zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE cdProduto = :c"), {{"c", cdProduto}});
}

bool TDAOLote::exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    zv::db::Transacao t(db);
    // Tested first, because a missing batch also has no receipts and would otherwise pass as a
    // successful removal.
    if (!existe(db, cdProduto, nrLote))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nome(cdProduto, nrLote));
    if (temEntradas(db, cdProduto, nrLote))
        return false;
    zv::db::exigeSemReferencias(db, QStringLiteral("IteLote"), {{QStringLiteral("cdProduto"), cdProduto}, {QStringLiteral("nrLote"), nrLote}});
    // Needs no adjustment condition: the check above has already ruled out receipt rows.
    zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE nrLote = :lote AND cdProduto = :cdproduto"),
                    {{"lote", nrLote}, {"cdproduto", cdProduto}});
    t.confirma();
    return true;
}

void TDAOLote::adicionaAoPool(const QSqlDatabase& db, const TLoteCadastro& l, bool comDados)
{
    zv::exigeNumero(l.quantidade, QStringLiteral("Quantidade"));
    zv::db::Consulta u(db);
    // The sum is done by the database on the stored value, not on one read earlier, so a stored 4
    // plus 3 gives 7 and a second addition builds on the 7. A null quantity counts as 0. The dates
    // have no fallback like the description's: they replace the stored ones as given.
    u.prepara(QStringLiteral("UPDATE IteLote SET nrqtd = COALESCE(nrqtd, 0) + :QTD")
              // A value the source does not carry (an entry's batch rows hold no description) keeps
              // the one stored: the batch registry's description is not wiped by an empty one.
              + (comDados ? QStringLiteral(", Validade = :VALIDADE, dsLote = COALESCE(NULLIF(:DESCRICAO, ''), dsLote), "
                                           "dtFabricacao = :FABRICACAO")
                          : QString())
              + QStringLiteral(" WHERE cdProduto = :CDPRODUTO AND nrLote = :Lote") + CondicaoAjuste);
    u.param(QStringLiteral("QTD"), l.quantidade).param(QStringLiteral("CDPRODUTO"), l.cdProduto).param(QStringLiteral("Lote"), l.nrLote);
    // These placeholders exist in the statement only with `comDados`, so they are bound under the
    // same condition.
    if (comDados)
        u.param(QStringLiteral("VALIDADE"), dataOuNula(l.validade))
            .param(QStringLiteral("DESCRICAO"), l.dsLote)
            .param(QStringLiteral("FABRICACAO"), dataOuNula(l.dtFabricacao));
    u.executa();
    // The affected row count tells whether a pool row exists, without a query beforehand.
    if (u.linhasAfetadas() > 0)
        return;
    // A new row takes the description and dates of `l` even without `comDados`, since there is
    // nothing stored to keep.
    insereAjuste(db, l.cdFabricante, l.cdProduto, l.nrLote, l.dsLote, dataOuNula(l.validade), dataOuNula(l.dtFabricacao), l.quantidade);
}

double TDAOLote::quantidadeSemDocumento(const QSqlDatabase& db, int cdProduto, const QString& nrLote, const QString& dsLancamento,
                                        int cdPessoa, const QString& dsStatus)
{
    // Each key column needs its COALESCE: a null would make the whole NOT null, and the row would
    // drop out of the sum. An adjustment row with a null launch is read as '' and therefore
    // counted as not belonging to the document.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(nrqtd, 0)), 0) FROM IteLote WHERE cdProduto = :CODIGO "
                                              "AND nrLote = :nrLote AND NOT (COALESCE(dslancamento, '') = :L AND "
                                              "COALESCE(cdpessoa, -1) = :P AND COALESCE(dsstatus, '') = :S)"),
                           {{"CODIGO", cdProduto}, {"nrLote", nrLote}, {"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}})
        .toDouble();
}

std::optional<TLoteCadastro> TDAOLote::doDocumento(const QSqlDatabase& db, int cdProduto, const QString& nrLote,
                                                   const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    // The keys are compared without COALESCE, so a row with a null launch, person or status is
    // never found. The quantity is not selected and stays 0 in the answer.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdFabricante, dsLote, Validade, dtFabricacao FROM IteLote WHERE cdProduto = :C "
                                          "AND nrLote = :N AND dslancamento = :L AND cdpessoa = :P AND dsstatus = :S"));
    q.executa({{"C", cdProduto}, {"N", nrLote}, {"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}});
    if (!q.proxima())
        return std::nullopt;
    TLoteCadastro l;
    l.cdProduto = cdProduto;
    l.nrLote = nrLote;
    // A row without a maker answers -1, the default of TLoteCadastro.
    l.cdFabricante = q.valor(0).isNull() ? -1 : q.valor(0).toInt();
    l.dsLote = q.valor(1).toString();
    l.validade = zv::db::momentoDe(q.valor(2)).date();
    l.dtFabricacao = zv::db::momentoDe(q.valor(3)).date();
    return l;
}

int TDAOLote::excluiDoDocumento(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    // Has no product or batch filter: the rows of every batch the document brought in go together.
    return zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE dslancamento = :L AND cdpessoa = :P AND dsstatus = :S"),
                           {{"L", dsLancamento}, {"P", cdPessoa}, {"S", dsStatus}});
}

void TDAOLote::insereDoDocumento(const QSqlDatabase& db, const TLoteCadastro& l, const QString& dsLancamento, int cdPessoa,
                                 const QString& dsStatus, const QString& cdIteLcto)
{
    // An absent date is stored as NULL, so MAX in resumo passes over it.
    const QVariant validade = l.validade.isValid() ? QVariant(l.validade) : QVariant();
    const QVariant fabricacao = l.dtFabricacao.isValid() ? QVariant(l.dtFabricacao) : QVariant();
    // The description in `l` is ignored and '' stored, which never wins over a real description in
    // resumo. Nothing is merged: a second call for the same batch and document adds another row.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO IteLote (cdProduto, cdFabricante, nrLote, nrqtd, Validade, dtFabricacao, dsLote, "
                                   "dslancamento, cdpessoa, dsstatus, cdIteLcto) VALUES (:cd, :fab, :lote, :qtd, :val, :fabr, '', "
                                   ":lancto, :pessoa, :status, :item)"),
                    {{"cd", l.cdProduto}, {"fab", l.cdFabricante}, {"lote", l.nrLote}, {"qtd", l.quantidade}, {"val", validade},
                     {"fabr", fabricacao}, {"lancto", dsLancamento}, {"pessoa", cdPessoa}, {"status", dsStatus},
                     {"item", cdIteLcto}});
    // The maker chosen; the document and its supplier are those the same save writes.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteLote"), {QStringLiteral("cdFabricante")}, {QVariantList{l.cdFabricante}},
                                          QStringLiteral("o lote"));
}

void TDAOLote::garanteRegistro(const QSqlDatabase& db, const TLoteCadastro& l)
{
    const bool cadastrado = !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM IteLote WHERE dslancamento = '' AND dsstatus = '' "
                                                                "AND cdpessoa = -1 AND cdProduto = :cd AND nrLote = :lote LIMIT 1"),
                                             {{"cd", l.cdProduto}, {"lote", l.nrLote}})
                                  .isNull();
    // An existing row is left untouched, even when its dates or maker differ from those in `l`.
    if (cadastrado)
        return;
    const QVariant validade = l.validade.isValid() ? QVariant(l.validade) : QVariant();
    const QVariant fabricacao = l.dtFabricacao.isValid() ? QVariant(l.dtFabricacao) : QVariant();
    // The quantity is a literal 0 and the one in `l` is ignored, so registering the batch does not
    // change its total.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO IteLote (cdProduto, cdFabricante, nrLote, nrqtd, Validade, dtFabricacao, dsLote, "
                                   "dslancamento, cdpessoa, dsstatus) VALUES (:cd, :fab, :lote, 0, :val, :fabr, '', '', -1, '')"),
                    {{"cd", l.cdProduto}, {"fab", l.cdFabricante}, {"lote", l.nrLote}, {"val", validade}, {"fabr", fabricacao}});
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteLote"), {QStringLiteral("cdFabricante")}, {QVariantList{l.cdFabricante}},
                                          QStringLiteral("o lote"));
}

void TDAOLote::baixaLivres(const QSqlDatabase& db, const QList<TBaixaLote>& baixas)
{
    // A line without a batch (null, not an empty text) would compare nrLote with NULL and match
    // nothing: it needs no statement.
    if (std::all_of(baixas.begin(), baixas.end(), [](const TBaixaLote& b) { return b.nrLote.isNull(); }))
        return;
    // Lowers the stored value without a floor: 5 less 7 leaves -2. A batch with no matching row is
    // passed over without an error, as the affected rows are not checked.
    zv::db::Consulta q(db, QStringLiteral("UPDATE IteLote SET nrqtd = nrqtd - :QTD WHERE cdProduto = :PRODUTO AND nrLote = :LOTE "
                                          "AND dsLancamento = '' AND cdPessoa = -1"));
    // One statement serves all lines, and two lines of the same batch both take their quantity
    // off. The batch number is trimmed here, so it must be stored without outer spaces to match.
    for (const TBaixaLote& b : baixas)
        if (!b.nrLote.isNull())
            q.executa({{"QTD", b.quantidade}, {"PRODUTO", b.cdProduto}, {"LOTE", b.nrLote.trimmed()}});
}

namespace zv::dominio {

void registraPassosLote()
{
    // Repeated calls register the step once per process.
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Older versions could leave several pool rows for one batch: their quantities are summed
        // into one row, then the index keeps a single pool row per product and batch.
        zv::db::registraPassoAtualizacao(QStringLiteral("2026-12-15.10 IteLote: uma linha livre por lote"), [](const QSqlDatabase& db) {
            // The same rule as CondicaoAjuste without the leading AND, since it also opens a WHERE
            // and serves as the index's condition. The two must stay alike, or the index would
            // guard other rows than those the methods treat as the adjustment.
            const QString livre = QStringLiteral("cdpessoa = -1 AND COALESCE(dslancamento, '') = '' AND COALESCE(dsstatus, '') = ''");
            // Only repeated batches are collected: rows of 3 and 4 become one of 7, while a batch
            // with a single row is not touched. Rows without a batch number are left out, because
            // NULL equals nothing in the delete below and the unique index does not treat NULLs as
            // repeats.
            zv::db::executa(db, QStringLiteral("CREATE TEMP TABLE zv_lote_livre AS SELECT cdProduto, nrLote, "
                                               "SUM(COALESCE(nrqtd, 0)) AS nrqtd, MAX(cdFabricante) AS cdFabricante, "
                                               "MAX(dsLote) AS dsLote, MAX(Validade) AS Validade, MAX(dtFabricacao) AS dtFabricacao "
                                               "FROM IteLote WHERE nrLote IS NOT NULL AND ")
                                    + livre + QStringLiteral(" GROUP BY cdProduto, nrLote HAVING COUNT(*) > 1"));
            // Runs after the sums are saved in the temporary table, which by then is the only
            // place that holds these quantities.
            zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE ") + livre
                                    + QStringLiteral(" AND EXISTS (SELECT 1 FROM zv_lote_livre z WHERE z.cdProduto = IteLote.cdProduto "
                                                     "AND z.nrLote = IteLote.nrLote)"));
            // Null launches and statuses come back as '', the form that baixaLivres and
            // garanteRegistro compare with.
            zv::db::executa(db, QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, dsLote, Validade, dtFabricacao, "
                                               "nrqtd, dslancamento, cdpessoa, dsstatus) SELECT cdFabricante, cdProduto, nrLote, "
                                               "dsLote, Validade, dtFabricacao, nrqtd, '', -1, '' FROM zv_lote_livre"));
            // A temporary table lasts as long as the connection, so it is dropped here and not
            // left behind for later work on it.
            zv::db::executa(db, QStringLiteral("DROP TABLE zv_lote_livre"));
            // Comes last, as creating a unique index fails while repeated rows remain. Receipt
            // rows fall outside its condition and may repeat a batch freely.
            zv::db::executa(db, QStringLiteral("CREATE UNIQUE INDEX ux_IteLote_livre ON IteLote (cdProduto, nrLote) WHERE ") + livre);
        });
    });
}

} // namespace zv::dominio
