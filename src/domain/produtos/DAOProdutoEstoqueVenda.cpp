// The stock decrease of a sale's lines.
#include "domain/produtos/DAOProduto.h"

#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"

#include <QPair>

void TDAOProduto::BaixarEstoques(const QSqlDatabase& db, const QList<QPair<int, double>>& fisico,
                                 const QList<QPair<int, double>>& contabil)
{
    const auto baixa = [&db](const QString& sql, const QList<QPair<int, double>>& linhas) {
        if (linhas.isEmpty())
            return;
        zv::db::Consulta q(db, sql);
        for (const auto& [cdProduto, quantidade] : linhas) {
            zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
            q.executa({{"qtd", quantidade}, {"cdproduto", cdProduto}});
        }
    };
    baixa(QStringLiteral("UPDATE Produto SET nrQtdReal = (nrQtdReal - :qtd) WHERE cdProduto = :cdproduto"), fisico);
    baixa(QStringLiteral("UPDATE Produto SET nrQtdContab = (nrQtdContab - :qtd) WHERE cdProduto = :cdproduto"), contabil);
}
