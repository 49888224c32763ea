// Goods-receipt persistence: the batches (and expiry dates) a receipt brought in.
#include "domain/entrada/DAOEntrada.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/comum/Dominio.h"

#include <algorithm>
#include <cmath>

using zv::db::Consulta;

bool TDAOEntrada::salvarLotes(const QList<TLoteRecebido>& lotes, const QString& dsLancamento, int cdPessoa,
                              const QString& dsStatus, int casasQtd)
{
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);
    const double escala = std::pow(10.0, std::clamp(casasQtd, 0, 6));
    for (const TLoteRecebido& l : lotes) {
        const QVariant fab = zv::db::escalar(db, QStringLiteral("SELECT cdPessoa_1 FROM Produto WHERE cdProduto = :cd"), {{"cd", l.cdProduto}});
        const QVariant fabricante = fab.isNull() ? QVariant(-1) : fab;
        const double qtd = std::round(l.nrQtd * escala) / escala;
        const QVariant validade = l.validade.isValid() ? QVariant(l.validade) : QVariant();
        const QVariant fabricacao = l.dtFabricacao.isValid() ? QVariant(l.dtFabricacao) : QVariant();
        zv::db::executa(db,
                        QStringLiteral("INSERT INTO IteLote (cdProduto, cdFabricante, nrLote, nrqtd, Validade, dtFabricacao, dsLote, "
                                       "dslancamento, cdpessoa, dsstatus, cdIteLcto) VALUES (:cd, :fab, :lote, :qtd, :val, :fabr, '', "
                                       ":lancto, :pessoa, :status, :item)"),
                        {{"cd", l.cdProduto}, {"fab", fabricante}, {"lote", l.nrLote}, {"qtd", qtd}, {"val", validade},
                         {"fabr", fabricacao}, {"lancto", dsLancamento}, {"pessoa", cdPessoa}, {"status", dsStatus},
                         {"item", l.cdIteLcto}});
        const bool cadastrado = !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM IteLote WHERE dslancamento = '' AND dsstatus = '' "
                                                                    "AND cdpessoa = -1 AND cdProduto = :cd AND nrLote = :lote LIMIT 1"),
                                                 {{"cd", l.cdProduto}, {"lote", l.nrLote}})
                                      .isNull();
        if (!cadastrado)
            zv::db::executa(db,
                            QStringLiteral("INSERT INTO IteLote (cdProduto, cdFabricante, nrLote, nrqtd, Validade, dtFabricacao, dsLote, "
                                           "dslancamento, cdpessoa, dsstatus) VALUES (:cd, :fab, :lote, 0, :val, :fabr, '', '', -1, '')"),
                            {{"cd", l.cdProduto}, {"fab", fabricante}, {"lote", l.nrLote}, {"val", validade}, {"fabr", fabricacao}});
    }
    t.confirma();
    return true;
}
