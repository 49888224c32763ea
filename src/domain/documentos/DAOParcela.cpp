#include "domain/documentos/DAOParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"

#include <vector>

namespace {

using zv::dominio::documentos::MapaColunas;

#define ZV_COLUNA(membro) ZV_COLUNA_DOCUMENTO(TLinhaParcela, membro)

// The key is the launch's with the instalment's number.
const MapaColunas<TLinhaParcela>& mapaParcela()
{
    static const MapaColunas<TLinhaParcela> mapa(
        QStringLiteral("Parcela"),
        {ZV_COLUNA(dsLancamento), ZV_COLUNA(cdPessoa), ZV_COLUNA(dsStatus), ZV_COLUNA(nrParcelas), ZV_COLUNA(dsDocumento),
         ZV_COLUNA(vlValor), ZV_COLUNA(dtVencimento), ZV_COLUNA(vlAcrescimo), ZV_COLUNA(vlDesconto), ZV_COLUNA(vlAmortizado),
         ZV_COLUNA(dtPagamento), ZV_COLUNA(dsObservacao)},
        4);
    return mapa;
}

#undef ZV_COLUNA

} // namespace

const QStringList& TDAOParcela::Colunas() { return mapaParcela().nomes(); }

QStringList TDAOParcela::ColunasSem(const QStringList& fora)
{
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
    if (linhas.isEmpty())
        return;
    const auto entradas = mapaParcela().entradas(colunas);
    QStringList nomes;
    for (const auto* c : entradas)
        nomes << c->nome;
    std::vector<QVariantList> valores;
    valores.reserve(size_t(linhas.size()));
    for (const TLinhaParcela& l : linhas) {
        QVariantList v;
        v.reserve(entradas.size());
        for (const auto* c : entradas)
            v << c->valor(l);
        valores.push_back(std::move(v));
    }
    zv::db::insereEmLote(db, QStringLiteral("Parcela"), nomes, valores);
}

int TDAOParcela::altera(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas,
                        const QString& condicao, const QList<std::pair<QString, QVariant>>& valores)
{
    const auto novos = mapaParcela().valores(linha, colunas);
    QStringList sets;
    for (const auto& v : novos)
        sets << QStringLiteral("%1 = :%1").arg(v.first);
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET %1 WHERE dsLancamento = :chave_dsLancamento AND cdPessoa = "
                                          ":chave_cdPessoa AND dsStatus = :chave_dsStatus AND nrParcelas = :chave_nrParcelas%2")
                               .arg(sets.join(QStringLiteral(", ")), condicao));
    for (const auto& [nome, valor] : novos)
        q.param(nome, valor);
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
