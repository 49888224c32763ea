// The stock decrease of a sale's lines.
#include "domain/produtos/DAOProduto.h"

#include "platform/core/LimiteNumero.h"
#include "platform/db/Lote.h"

#include <QHash>
#include <QPair>
#include <algorithm>

void TDAOProduto::BaixarEstoques(const QSqlDatabase& db, const QList<QPair<int, double>>& fisico,
                                 const QList<QPair<int, double>>& contabil)
{
    // One statement for all the lines: a product on several lines is decreased once per line, in
    // line order, by a statement of its own for its second line, another for its third... The
    // engine locks the rows in the order of its plan, not of the list: callers running at the same
    // time over shared products lock them first in code order (zv::dominio::travaProdutos).
    const auto baixa = [&db](const QString& coluna, const QList<QPair<int, double>>& linhas) {
        std::vector<std::vector<zv::db::LinhaAtualizacao>> rodadas;
        QHash<int, size_t> vezes;
        for (const auto& [cdProduto, quantidade] : linhas) {
            zv::exigeNumero(quantidade, QStringLiteral("Quantidade"));
            const size_t vez = vezes[cdProduto]++;
            if (rodadas.size() <= vez)
                rodadas.resize(vez + 1);
            rodadas[vez].push_back({cdProduto, {{QStringLiteral("qtd"), quantidade}}});
        }
        for (auto& rodada : rodadas) {
            std::sort(rodada.begin(), rodada.end(),
                      [](const auto& a, const auto& b) { return a.chave.toInt() < b.chave.toInt(); });
            zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"),
                                   QStringLiteral("%1 = (%1 - :qtd)").arg(coluna), {}, rodada);
        }
    };
    baixa(QStringLiteral("nrQtdReal"), fisico);
    baixa(QStringLiteral("nrQtdContab"), contabil);
}
