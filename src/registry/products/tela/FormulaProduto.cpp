#include "products/tela/FormulaProduto.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadprodutos {

std::optional<ComponenteFormula> componenteFormula(const QSqlDatabase& db, int cdProduto, const QString& codigo)
{
    bool ok = false;
    const int componente = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto, dsUnidade, vlPreco, nrQtdReal FROM Produto "
                                          "WHERE dsAtivo = 'S' AND cdProduto <> :cdProduto AND cdProduto = :cdProduto2"));
    q.executa({{"cdProduto", cdProduto}, {"cdProduto2", componente}});
    if (!q.proxima())
        return std::nullopt;
    return ComponenteFormula{componente, q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toDouble(),
                             q.valor(3).toDouble()};
}

QList<LinhaFormula> leFormula(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT F.cdProdFormula, P.nmProduto, P.nrQtdReal, F.nrQtd, P.vlPreco, P.dsUnidade, "
                                          "COALESCE(F.qtdFixa, 0) AS Fixa FROM Produto P "
                                          "INNER JOIN Formula F ON F.cdProdFormula = P.cdProduto WHERE F.cdProduto = :CDPRODUTO "
                                          "ORDER BY F.cdProdFormula"));
    q.executa({{"CDPRODUTO", cdProduto}});
    QList<LinhaFormula> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(5).toString(), q.valor(3).toDouble(),
                  q.valor(2).toDouble(), q.valor(4).toDouble(), q.valor(6).toInt() != 0});
    return r;
}

void gravaFormula(const QSqlDatabase& db, const FormulaProduto& f, int cdUsuario, const QString& evento)
{
    TComposicaoProduto c;
    c.cdProduto = f.cdProduto;
    c.tipoComposicao = f.tipoComposicao;
    c.qtdFabricada = f.qtdFabricada;
    c.nrRendimento = f.nrRendimento;
    // The fixed-quantity mark is kept for a manufactured product only.
    for (const ItemFormula& i : f.itens)
        c.itens.append({i.cdProdFormula, i.nrQtd, f.tipoComposicao == ProdutoFabricado && i.qtdFixa});
    zv::db::Transacao t(db);
    TDAOProduto::GravaComposicao(t, c);
    LogEventos::registra(evento, QString::number(f.cdProduto), {}, zv::Currency(), cdUsuario, QStringLiteral("1"), {}, db);
    t.confirma();
}

QString eventoFormula()
{
    return QStringLiteral("Alteração/Inclusao de formula de produto (%1) ")
        .arg(DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

RecusaComponente recusaComponente(int tipoComposicao, const QStringList& codigosNaGrade, const QString& codigo,
                                  double quantidade)
{
    if (tipoComposicao == ProdutoSimples)
        return RecusaComponente::ProdutoSimples;
    if (codigosNaGrade.contains(codigo))
        return RecusaComponente::JaNaFormula;
    if (quantidade <= 0)
        return RecusaComponente::QuantidadeInvalida;
    return RecusaComponente::Nenhuma;
}

double quantidadeMateriaPrima(const QList<ItemFormula>& itens, double qtdFabricada)
{
    double total = 0;
    for (const ItemFormula& i : itens)
        total += i.qtdFixa ? i.nrQtd : i.nrQtd * qtdFabricada;
    return total;
}

std::optional<double> rendimentoPercentual(double rendimento, double materiaPrima)
{
    if (materiaPrima == 0)
        return std::nullopt;
    return (rendimento / materiaPrima - 1) * 100;
}

} // namespace zv::cadprodutos
