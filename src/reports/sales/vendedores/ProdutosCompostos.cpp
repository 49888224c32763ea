/*
 * Builds the SQL and the title of a report on composed products sold in a period. The query joins
 * sale documents to their composition lines and to the products, sums quantity and value per
 * product and takes one of three sort orders. Both functions keep no state, so a caller must pass
 * the same dates to each for the title to match the rows.
 */
#include "reports/sales/vendedores/ProdutosCompostos.h"

#include "domain/documentos/CondicoesLeitura.h"

namespace zv::relvendas {

ConsultaPreparada consultaProdutosCompostos(const QDate& inicio, const QDate& fim, OrdemProdutosCompostos ordem)
{
    // The GROUP BY repeats the four unsummed columns of the SELECT; a plain column added to one
    // list must go into the other too.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.nmProduto, P.cdProduto, P.dsReferencia, P.dsUnidade, SUM(I.nrqtd) AS Quantidade, SUM(I.vlTotal) AS Valor\n"
        "FROM Lancto L\n"
        "INNER JOIN IteComposicao I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa\n"
        "INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "WHERE L.dtEmissao BETWEEN :DataInicio AND :DataFim AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I"))
        + QStringLiteral("\n  AND ") + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaOuDevolvidoAVista) + QStringLiteral("\n"
        "GROUP BY P.nmProduto, P.cdProduto, P.dsReferencia, P.dsUnidade"));
    switch (ordem) {
    case OrdemProdutosCompostos::MaiorValor:
        // Equal values fall back to name and then code, which keeps the order of tied products
        // stable between runs.
        c << QStringLiteral("ORDER BY Valor DESC, zv_ordem(P.nmProduto), P.cdProduto");
        break;
    case OrdemProdutosCompostos::Quantidade:
        c << QStringLiteral("ORDER BY Quantidade DESC, zv_ordem(P.nmProduto), P.cdProduto");
        break;
    case OrdemProdutosCompostos::Alfabetica:
        c << QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto");
        break;
    }
    c.param(QStringLiteral("DataInicio"), inicio);
    c.param(QStringLiteral("DataFim"), fim);
    return c;
}

QString tituloProdutosCompostos(const QDate& inicio, const QDate& fim)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Venda de Produtos Compostos:  ") + inicio.toString(formato) + QStringLiteral(" a ") + fim.toString(formato);
}

} // namespace zv::relvendas
