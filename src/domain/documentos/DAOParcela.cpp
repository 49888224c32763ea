#include "domain/documentos/DAOParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"

#include <vector>

namespace {

using zv::dominio::documentos::MapaColunas;

const MapaColunas<TLinhaParcela>& mapaParcela()
{
    static const MapaColunas<TLinhaParcela> mapa(
        "Parcela", {ZV_COLUNA_DOCUMENTO(TLinhaParcela, dsLancamento), ZV_COLUNA_DOCUMENTO(TLinhaParcela, cdPessoa),
                    ZV_COLUNA_DOCUMENTO(TLinhaParcela, dsStatus), ZV_COLUNA_DOCUMENTO(TLinhaParcela, nrParcelas),
                    ZV_COLUNA_DOCUMENTO(TLinhaParcela, dsDocumento), ZV_COLUNA_DOCUMENTO(TLinhaParcela, vlValor),
                    ZV_COLUNA_DOCUMENTO(TLinhaParcela, dtVencimento), ZV_COLUNA_DOCUMENTO(TLinhaParcela, vlAcrescimo),
                    ZV_COLUNA_DOCUMENTO(TLinhaParcela, vlDesconto), ZV_COLUNA_DOCUMENTO(TLinhaParcela, vlAmortizado),
                    ZV_COLUNA_DOCUMENTO(TLinhaParcela, dtPagamento), ZV_COLUNA_DOCUMENTO(TLinhaParcela, dsObservacao)});
    return mapa;
}

} // namespace

const QStringList& TDAOParcela::Colunas()
{
    static const QStringList nomes = mapaParcela().nomes();
    return nomes;
}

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

void TDAOParcela::insere(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas)
{
    if (linhas.isEmpty())
        return;
    const auto [nomes, marcas] = mapaParcela().insercao(colunas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Parcela (%1) VALUES (%2)").arg(nomes, marcas));
    for (const TLinhaParcela& l : linhas) {
        for (const auto& [nome, valor] : mapaParcela().valores(l, colunas))
            q.param(nome, valor);
        q.executa();
    }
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
    std::vector<QVariantList> valores;
    QStringList nomes;
    for (const TLinhaParcela& l : linhas) {
        QVariantList linha;
        nomes.clear();
        for (const auto& [nome, valor] : mapaParcela().valores(l, colunas)) {
            nomes << nome;
            linha << valor;
        }
        valores.push_back(linha);
    }
    zv::db::insereEmLote(db, QStringLiteral("Parcela"), nomes, valores);
}
