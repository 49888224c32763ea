#include "domain/documentos/DAORecibo.h"

#include "domain/documentos/ColunasDocumento.h"
#include "platform/db/Consulta.h"

namespace {

using zv::dominio::documentos::MapaColunas;

const MapaColunas<TLinhaRecibo>& mapaRecibo()
{
    static const MapaColunas<TLinhaRecibo> mapa(
        "Recibo", {ZV_COLUNA_DOCUMENTO(TLinhaRecibo, cdPessoa), ZV_COLUNA_DOCUMENTO(TLinhaRecibo, dtEmissao),
                   ZV_COLUNA_DOCUMENTO(TLinhaRecibo, cdPessoa_1), ZV_COLUNA_DOCUMENTO(TLinhaRecibo, vlValor),
                   ZV_COLUNA_DOCUMENTO(TLinhaRecibo, dsObs)});
    return mapa;
}

const MapaColunas<TLinhaIteRecibo>& mapaIteRecibo()
{
    static const MapaColunas<TLinhaIteRecibo> mapa(
        "IteRecibo", {ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, nrRecibo), ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, dsLancamento),
                      ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, dsDocumento), ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, vlPagamento),
                      ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, dtEmissao_Doc),
                      ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, dtVencimento_Doc),
                      ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, vlAcrescimo), ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, vlDesconto),
                      ZV_COLUNA_DOCUMENTO(TLinhaIteRecibo, vlValorParcela)});
    return mapa;
}

} // namespace

const QStringList& TDAORecibo::ColunasRecibo()
{
    static const QStringList nomes = mapaRecibo().nomes();
    return nomes;
}

const QStringList& TDAORecibo::ColunasItem()
{
    static const QStringList nomes = mapaIteRecibo().nomes();
    return nomes;
}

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
}
