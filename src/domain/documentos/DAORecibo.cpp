/*
 * Stores and removes receipts and their lines, and stamps the launches whose instalments those
 * lines pay. Inserting lines stamps by the keys the lines state, while deleting or linking a
 * receipt must first read its stored lines to find the launches. Both ways share a mark kept per
 * receipt and transaction: creating a receipt sets it, and so does the first change that reads its
 * lines, so later changes in that transaction skip the read. The column maps supply the insert
 * text and the bound values from the same list of columns.
 */
#include "domain/documentos/DAORecibo.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/MarcaTransacao.h"
#include "platform/db/Referencias.h"

using zv::dominio::documentos::MapaColunas;

namespace {

// No key column: the receipt's number nrRecibo is the database's.
const MapaColunas<TLinhaRecibo>& mapaRecibo()
{
    // Built on the first call and kept. The credit link nrReciboCredito is not among these
    // columns; ligaReciboCredito writes it with an update of its own.
    static const MapaColunas<TLinhaRecibo> mapa(
        QStringLiteral("Recibo"),
        {ZV_COLUNA_DOCUMENTO(TLinhaRecibo, cdPessoa), ZV_COLUNA_DOCUMENTO(TLinhaRecibo, dtEmissao),
         ZV_COLUNA_DOCUMENTO(TLinhaRecibo, cdPessoa_1), ZV_COLUNA_DOCUMENTO(TLinhaRecibo, vlValor),
         ZV_COLUNA_DOCUMENTO(TLinhaRecibo, dsObs)},
        0);
    return mapa;
}

#define ZV_COLUNA_ITE_RECIBO(membro) ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, membro)

const MapaColunas<TLinhaIteRecibo>& mapaIteRecibo()
{
    // The line's cdPessoaParcela and dsStatusParcela are not mapped, so they are not stored:
    // insereItens uses them to build the key of the launch to stamp.
    static const MapaColunas<TLinhaIteRecibo> mapa(
        QStringLiteral("IteRecibo"),
        {ZV_COLUNA_ITE_RECIBO(nrRecibo), ZV_COLUNA_ITE_RECIBO(dsLancamento), ZV_COLUNA_ITE_RECIBO(dsDocumento), ZV_COLUNA_ITE_RECIBO(vlPagamento),
         ZV_COLUNA_ITE_RECIBO(dtEmissao_Doc), ZV_COLUNA_ITE_RECIBO(dtVencimento_Doc), ZV_COLUNA_ITE_RECIBO(vlAcrescimo), ZV_COLUNA_ITE_RECIBO(vlDesconto),
         ZV_COLUNA_ITE_RECIBO(vlValorParcela)},
        0);
    return mapa;
}

#undef ZV_COLUNA_ITE_RECIBO

// The name under which a transaction notes that the launches of the receipt's lines are stamped.
QString nomeCarimbo(int nrRecibo)
{
    // Receipt 17 gives "Recibo.carimbo.17". The insert and the later changes must build the same
    // name, or the mark set by one is not found by the other.
    return QStringLiteral("Recibo.carimbo.%1").arg(nrRecibo);
}

// The launches the receipt's lines name: each line's instalment under the receipt's person. The
// lines by their receipt, then each instalment's launches by key (TDAOLancto::daParcela); once per
// receipt and transaction: a line written later in the transaction stamps its own launch.
void carimbaDoRecibo(const QSqlDatabase& db, int nrRecibo)
{
    // The mark matters for correctness too: once the receipt or its lines are deleted the query
    // below finds nothing, so the first call has to do the stamping.
    if (!zv::db::primeiraVezNaTransacao(db, nomeCarimbo(nrRecibo)))
        return;
    // A line does not store its person, so the person comes from the receipt's header. That is why
    // both rows must still exist here.
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT I.dsLancamento, R.cdPessoa, I.dsDocumento FROM IteRecibo I "
                                          "INNER JOIN Recibo R ON R.nrRecibo = I.nrRecibo WHERE I.nrRecibo = :R "
                                          "AND I.dsLancamento IS NOT NULL"));
    q.executa({{"R", nrRecibo}});
    struct Linha {
        QString dsLancamento, dsDocumento;
        int cdPessoa = 0;
    };
    QList<Linha> linhas;
    // Linha is filled in the order its fields are declared, launch, document, person, hence
    // columns 0, 2, 1.
    while (q.proxima())
        linhas.append({q.valor(0).toString(), q.valor(2).toString(), q.valor(1).toInt()});
    // Two instalments of one launch lead to the same key, which is kept once.
    QList<TChaveDocumento> chaves;
    for (const Linha& l : linhas)
        for (const TChaveDocumento& c : TDAOLancto::daParcela(db, l.dsLancamento, l.cdPessoa, l.dsDocumento))
            if (!chaves.contains(c))
                chaves.append(c);
    TDAOLancto::carimba(db, chaves);
}

} // namespace

const QStringList& TDAORecibo::ColunasRecibo() { return mapaRecibo().nomes(); }

const QStringList& TDAORecibo::ColunasItem() { return mapaIteRecibo().nomes(); }

// Returns the number the database gave, or 0 when the insert returned no row; with 0 no mark is
// set.
int TDAORecibo::insere(const QSqlDatabase& db, const TLinhaRecibo& recibo, const QStringList& colunas)
{
    const auto [nomes, marcas] = mapaRecibo().insercao(colunas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Recibo (%1) VALUES (%2) RETURNING nrRecibo").arg(nomes, marcas));
    const auto valores = mapaRecibo().valores(recibo, colunas);
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
    const int numero = q.proxima() ? q.valor(0).toInt() : 0;
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Recibo"), valores, QStringLiteral("o recibo"));
    // A receipt made in this transaction has no line from before it: each line written stamps its
    // own launch by key, and a later write of the receipt needs no read of them.
    if (numero != 0)
        zv::db::primeiraVezNaTransacao(db, nomeCarimbo(numero));
    return numero;
}

// Goes through the list form so that a single line is stamped and checked in the same way.
void TDAORecibo::insereItem(const QSqlDatabase& db, const TLinhaIteRecibo& item, const QStringList& colunas)
{
    insereItens(db, QList<TLinhaIteRecibo>{item}, colunas);
}

void TDAORecibo::insereItens(const QSqlDatabase& db, const QList<TLinhaIteRecibo>& itens, const QStringList& colunas)
{
    if (itens.isEmpty())
        return;
    // The launches of the instalments the new lines pay, by the key each line states.
    QList<TChaveDocumento> chaves;
    // This pass runs before anything is written, so a line that names a launch but no status stops
    // the whole list. A line without a launch pays no instalment here and has nothing to stamp.
    for (const TLinhaIteRecibo& i : itens) {
        if (i.dsLancamento.isEmpty())
            continue;
        if (i.dsStatusParcela.isEmpty())
            throw zv::Erro(QStringLiteral("A linha do recibo %1 não informa a parcela que paga (lançamento %2, documento %3).")
                               .arg(i.nrRecibo)
                               .arg(i.dsLancamento, i.dsDocumento));
        const TChaveDocumento c{i.dsLancamento, i.cdPessoaParcela, i.dsStatusParcela};
        if (!chaves.contains(c))
            chaves.append(c);
    }
    // The launches are stamped in one call, ahead of the first line written.
    TDAOLancto::carimba(db, chaves);
    const auto [nomes, marcas] = mapaIteRecibo().insercao(colunas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO IteRecibo (%1) VALUES (%2)").arg(nomes, marcas));
    QStringList nomesEscritos;
    std::vector<QVariantList> escritas;
    for (const TLinhaIteRecibo& i : itens) {
        QVariantList linha;
        // Cleared for each line so that one set of names remains after the loop, matching the
        // values of each row in escritas.
        nomesEscritos.clear();
        for (const auto& [nome, valor] : mapaIteRecibo().valores(i, colunas)) {
            q.param(nome, valor);
            nomesEscritos << nome;
            linha << valor;
        }
        q.executa();
        escritas.push_back(std::move(linha));
    }
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteRecibo"), nomesEscritos, escritas, QStringLiteral("o recibo"));
}

// Stamps first, since the stamping reads the header this deletes. The lines stay until excluiItens
// is called.
bool TDAORecibo::exclui(const QSqlDatabase& db, int nrRecibo)
{
    carimbaDoRecibo(db, nrRecibo);
    return zv::db::executa(db, QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = :R"), {{"R", nrRecibo}}) > 0;
}

// The lines are the source of the launches to stamp, so they are read before they go.
void TDAORecibo::excluiItens(const QSqlDatabase& db, int nrRecibo)
{
    carimbaDoRecibo(db, nrRecibo);
    zv::db::executa(db, QStringLiteral("DELETE FROM IteRecibo WHERE nrRecibo = :R"), {{"R", nrRecibo}});
}

void TDAORecibo::ligaReciboCredito(const QSqlDatabase& db, int nrRecibo, int nrReciboCredito)
{
    carimbaDoRecibo(db, nrRecibo);
    zv::db::executa(db, QStringLiteral("UPDATE Recibo SET nrReciboCredito = :C WHERE nrRecibo = :R"),
                    {{"C", nrReciboCredito}, {"R", nrRecibo}});
}

std::optional<TDAORecibo::ReciboCredito> TDAORecibo::reciboCredito(const QSqlDatabase& db, int nrRecibo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrReciboCredito, cdPessoa FROM Recibo WHERE nrRecibo = :R"));
    q.executa({{"R", nrRecibo}});
    // A receipt that does not exist and one without a link give the same empty answer.
    if (!q.proxima() || q.valor(0).isNull())
        return std::nullopt;
    // The person is the one on the row of nrRecibo, the receipt asked about.
    return ReciboCredito{q.valor(0).toInt(), q.valor(1).toInt()};
}

// Only builds the text; the caller binds :valor, :r and :l and runs it. The argument is joined in
// as SQL, so it must be an expression or a placeholder, not a plain value.
QString TDAORecibo::textoNumeracaoItem(const QString& documento)
{
    return QStringLiteral("UPDATE IteRecibo SET dsLancamento = :valor, dsDocumento = ") + documento
           + QStringLiteral(" WHERE nrRecibo = :r AND dsLancamento = :l");
}
