#include "domain/produtos/DAOLote.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <algorithm>
#include <cmath>

namespace {

const QString CondicaoAjuste = QStringLiteral(" AND COALESCE(dslancamento, '') = '' AND COALESCE(dsstatus, '') = '' AND cdpessoa = -1");
const QString CondicaoEntrada =
    QStringLiteral(" AND COALESCE(dslancamento, '') <> '' AND COALESCE(dsstatus, '') <> '' AND COALESCE(cdpessoa, -1) <> -1");

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

double soma(const QSqlDatabase& db, int cdProduto, const QString& nrLote, const QString& condicao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(nrqtd, 0)), 0) FROM IteLote WHERE cdProduto = :CODIGO "
                                              "AND nrLote = :nrLote") + condicao,
                           {{"CODIGO", cdProduto}, {"nrLote", nrLote}})
        .toDouble();
}

} // namespace

double TDAOLote::quantidadeRecebida(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return soma(db, cdProduto, nrLote, CondicaoEntrada);
}

double TDAOLote::quantidadeTotal(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    return soma(db, cdProduto, nrLote, {});
}

bool TDAOLote::existe(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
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

double TDAOLote::salvaAjuste(const QSqlDatabase& db, const TLoteCadastro& l, int casasQtd)
{
    zv::db::Transacao t(db);
    const double escala = std::pow(10.0, std::clamp(casasQtd, 0, 6));
    const double ajuste = std::round((l.quantidade - quantidadeRecebida(db, l.cdProduto, l.nrLote)) * escala) / escala + 0.0;
    const zv::db::Parametros chave{{"Lote", l.nrLote}, {"CDPRODUTO", l.cdProduto}};
    const int ajustes = zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO")
                                                + CondicaoAjuste,
                                        chave)
                            .toInt();
    if (ajustes == 1) {
        zv::db::executa(db, QStringLiteral("UPDATE IteLote SET nrqtd = :NRQTD WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO") + CondicaoAjuste,
                        {{"NRQTD", ajuste}, {"Lote", l.nrLote}, {"CDPRODUTO", l.cdProduto}});
        zv::db::executa(db, QStringLiteral("UPDATE IteLote SET Validade = :VALIDADE, dsLote = :DESCRICAO, dtFabricacao = :FABRICACAO "
                                           "WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO"),
                        {{"VALIDADE", data(l.validade)}, {"DESCRICAO", l.dsLote}, {"FABRICACAO", data(l.dtFabricacao)},
                         {"Lote", l.nrLote}, {"CDPRODUTO", l.cdProduto}});
    } else {
        if (ajustes > 1)
            zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE nrLote = :Lote AND cdProduto = :CDPRODUTO") + CondicaoAjuste, chave);
        zv::db::executa(db,
                        QStringLiteral("INSERT INTO IteLote (cdFabricante, cdProduto, nrLote, dsLote, Validade, dtFabricacao, nrqtd, "
                                       "dslancamento, cdpessoa, dsstatus) VALUES (:FABRICANTE, :PRODUTO, :LOTE, :DESCRICAO, :Validade, "
                                       ":FABRICACAO, :NRQTD, '', -1, '')"),
                        {{"FABRICANTE", l.cdFabricante}, {"PRODUTO", l.cdProduto}, {"LOTE", l.nrLote}, {"DESCRICAO", l.dsLote},
                         {"Validade", data(l.validade)}, {"FABRICACAO", data(l.dtFabricacao)}, {"NRQTD", ajuste}});
    }
    t.confirma();
    return ajuste;
}

bool TDAOLote::exclui(const QSqlDatabase& db, int cdProduto, const QString& nrLote)
{
    zv::db::Transacao t(db);
    if (temEntradas(db, cdProduto, nrLote))
        return false;
    zv::db::executa(db, QStringLiteral("DELETE FROM IteLote WHERE nrLote = :lote AND cdProduto = :cdproduto"),
                    {{"lote", nrLote}, {"cdproduto", cdProduto}});
    t.confirma();
    return true;
}
