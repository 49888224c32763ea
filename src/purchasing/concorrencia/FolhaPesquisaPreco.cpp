// The data of the printed competitor price survey.
#include "purchasing/concorrencia/FolhaPesquisaPreco.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "products/concorrencia/DAOPrecoConcorrente.h"

#include <QSqlRecord>

namespace zv::compras {

TFolhaPesquisa folhaPesquisa(const QSqlDatabase& db, int id)
{
    TFolhaPesquisa f;
    const std::optional<TPesquisaPreco> p = TDAOPrecoConcorrente::carrega(db, id);
    // A letter without a competitor keeps -1, which is bound like a real code: its subquery finds
    // no price as long as no competitor is stored under -1.
    std::array<qint64, 4> codigos{-1, -1, -1, -1};
    if (p)
        for (qsizetype k = 0; k < p->concorrentes.size() && k < 4; ++k) {
            codigos[k] = p->concorrentes[k].cdConcorrente;
            f.concorrentes[k] = p->concorrentes[k].nmConcorrente;
        }
    QString precos;
    // For k = 1 this adds a subquery on :ID1 and :C1 named PrecoB. A product without a price from
    // that competitor gets 0, not null.
    for (int k = 0; k < 4; ++k)
        precos += QStringLiteral(", COALESCE((SELECT X.vlPreco FROM ItePrecoConcorrente X WHERE X.id_PrecoConcorrente = :ID%1 "
                                 "AND X.cdConcorrente = :C%1 AND X.cdProduto = P.cdProduto), 0) AS Preco%2")
                      .arg(k)
                      .arg(QChar(char16_t(u'A' + k)));
    // The group's code follows its name in the order, so two groups of equal name do not mix their
    // rows.
    zv::db::Consulta q(db, QStringLiteral("SELECT G.nmGrupo, P.cdProduto, P.cdFabricante, P.dsReferencia, P.nmProduto, P.nrCustofinal_a, "
                                          "P.Margteorica, P.nrMargem, P.nrMarkup_V, P.vlPreco")
                               + precos
                               + QStringLiteral(" FROM ItePrecoConcorrente I INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
                                                "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                                "WHERE I.id_PrecoConcorrente = :ID AND I.cdConcorrente = :A "
                                                "ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), P.cdProduto"));
    q.param(QStringLiteral("ID"), id).param(QStringLiteral("A"), codigos[0]);
    for (int k = 0; k < 4; ++k)
        q.param(QStringLiteral("ID%1").arg(k), id).param(QStringLiteral("C%1").arg(k), codigos[k]);
    q.executa();
    const QSqlRecord r = q.registro();
    for (int i = 0; i < r.count(); ++i)
        f.colunas << r.fieldName(i);
    while (q.proxima()) {
        QVariantList l;
        // The fixed columns are 0 to 9, so 10 to 13 are PrecoA to PrecoD; a column added before
        // them has to move this limit.
        for (int i = 0; i < f.colunas.size(); ++i)
            l << (i >= 10 ? QVariant(zv::Currency::deVariant(q.valor(i)).paraDouble()) : q.valor(i));
        f.linhas << l;
    }
    return f;
}

// Retail 10 against {12, 8, 0, 0} is red, because the first loop sees 10 < 12 before 8 is
// considered; against {8, 0, 0, 0} it is green, and against {10, 0, 0, 0} black.
CorVarejo corVarejo(double varejo, const std::array<double, 4>& precos)
{
    for (double p : precos)
        if (varejo < p)
            return CorVarejo::Vermelho;
    // A price of 0 means none was collected; without the test above 0 it would turn the retail
    // price green.
    for (double p : precos)
        if (p > 0 && varejo > p)
            return CorVarejo::Verde;
    return CorVarejo::Preto;
}

} // namespace zv::compras
