#include "domain/documentos/DAORecibo.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/db/Consulta.h"


using zv::dominio::documentos::MapaColunas;

namespace {

// No key column: the receipt's number nrRecibo is the database's.
const MapaColunas<TLinhaRecibo>& mapaRecibo()
{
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
    static const MapaColunas<TLinhaIteRecibo> mapa(
        QStringLiteral("IteRecibo"),
        {ZV_COLUNA_ITE_RECIBO(nrRecibo), ZV_COLUNA_ITE_RECIBO(dsLancamento), ZV_COLUNA_ITE_RECIBO(dsDocumento), ZV_COLUNA_ITE_RECIBO(vlPagamento),
         ZV_COLUNA_ITE_RECIBO(dtEmissao_Doc), ZV_COLUNA_ITE_RECIBO(dtVencimento_Doc), ZV_COLUNA_ITE_RECIBO(vlAcrescimo), ZV_COLUNA_ITE_RECIBO(vlDesconto),
         ZV_COLUNA_ITE_RECIBO(vlValorParcela)},
        0);
    return mapa;
}

#undef ZV_COLUNA_ITE_RECIBO

// The launches the receipt's lines name: each line's instalment under the receipt's person.
void carimbaDoRecibo(const QSqlDatabase& db, int nrRecibo)
{
    TDAOLancto::carimbaLidos(db, QStringLiteral("SELECT DISTINCT P.dsLancamento, P.cdPessoa, P.dsStatus FROM IteRecibo I "
                                                "INNER JOIN Recibo R ON R.nrRecibo = I.nrRecibo INNER JOIN Parcela P "
                                                "ON P.dsLancamento = I.dsLancamento AND P.cdPessoa = R.cdPessoa "
                                                "AND P.dsDocumento = I.dsDocumento WHERE I.nrRecibo = :R"),
                             {{QStringLiteral("R"), nrRecibo}});
}

} // namespace

const QStringList& TDAORecibo::ColunasRecibo() { return mapaRecibo().nomes(); }

const QStringList& TDAORecibo::ColunasItem() { return mapaIteRecibo().nomes(); }

int TDAORecibo::insere(const QSqlDatabase& db, const TLinhaRecibo& recibo, const QStringList& colunas)
{
    const auto [nomes, marcas] = mapaRecibo().insercao(colunas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Recibo (%1) VALUES (%2) RETURNING nrRecibo").arg(nomes, marcas));
    for (const auto& [nome, valor] : mapaRecibo().valores(recibo, colunas))
        q.param(nome, valor);
    q.executa();
    return q.proxima() ? q.valor(0).toInt() : 0;
}

void TDAORecibo::insereItem(const QSqlDatabase& db, const TLinhaIteRecibo& item, const QStringList& colunas)
{
    insereItens(db, QList<TLinhaIteRecibo>{item}, colunas);
}

void TDAORecibo::insereItens(const QSqlDatabase& db, const QList<TLinhaIteRecibo>& itens, const QStringList& colunas)
{
    if (itens.isEmpty())
        return;
    const auto [nomes, marcas] = mapaIteRecibo().insercao(colunas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO IteRecibo (%1) VALUES (%2)").arg(nomes, marcas));
    for (const TLinhaIteRecibo& i : itens) {
        for (const auto& [nome, valor] : mapaIteRecibo().valores(i, colunas))
            q.param(nome, valor);
        q.executa();
    }
    // The launches of the instalments the new lines name, under their receipt's person.
    QList<int> recibos;
    for (const TLinhaIteRecibo& i : itens)
        if (!recibos.contains(i.nrRecibo)) {
            recibos.append(i.nrRecibo);
            carimbaDoRecibo(db, i.nrRecibo);
        }
}

bool TDAORecibo::exclui(const QSqlDatabase& db, int nrRecibo)
{
    carimbaDoRecibo(db, nrRecibo);
    return zv::db::executa(db, QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = :R"), {{"R", nrRecibo}}) > 0;
}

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
    if (!q.proxima() || q.valor(0).isNull())
        return std::nullopt;
    return ReciboCredito{q.valor(0).toInt(), q.valor(1).toInt()};
}

QString TDAORecibo::textoNumeracaoItem(const QString& documento)
{
    return QStringLiteral("UPDATE IteRecibo SET dsLancamento = :valor, dsDocumento = ") + documento
           + QStringLiteral(" WHERE nrRecibo = :r AND dsLancamento = :l");
}
