/*
 * Builds the SQL of the two inventory reports from the choices of the print page, and the per-row
 * calculations their totals use. Each builder picks the columns for paper or spreadsheet, adds the
 * shared joins, then collects conditions in a list while appending the values to bind to the same
 * ConsultaInventario. A condition and its parameter are added together, so executa finds a
 * placeholder for each value it binds. The column aliases chosen here are the names by which the
 * report forms read the rows.
 */
#include "products/inventario/ConsultaRelInventario.h"
#include "platform/core/Currency.h"

#include "platform/db/Consulta.h"

#include <QStringList>

namespace zv::cadprodutos {

namespace {

// The purchase price with freight and the IPI share cut to two decimals, as the stored prices
// are doubles on both engines.
const char* const CompraComIpiFrete =
    "(P.vlCompra + P.nrFrete + CAST(ROUND(CAST(P.vlCompra * P.nrIPI / 100 AS NUMERIC), 2) AS DOUBLE PRECISION))";
const char* const CompraDuasCasas = "CAST(ROUND(CAST(P.vlCompra AS NUMERIC), 2) AS DOUBLE PRECISION)";

// Being inner joins, these drop a product without a matching group, subgroup, fiscal
// classification or tax code row. The aliases are used by the select lists, conditions and sort
// orders below, and the closing space lets the next clause follow directly.
const char* const Juncoes =
    "FROM Aliquotas A "
    "INNER JOIN Produto P ON A.dsCodTributacao = P.dsCodTributacao "
    "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
    "INNER JOIN SubGrupo W ON P.cdSubGrupo = W.cdSubGrupo "
    "INNER JOIN ClFiscal CL ON P.cdClassificacaoFiscal = CL.cdCodigo ";

// The chosen filter value's condition, its code bound.
void condicaoFiltro(const OpcoesImpressao& o, const char* coluna, QStringList& condicoes, ConsultaInventario& c)
{
    // The column is null for filter 0, which compares nothing. A column name cannot be bound, so
    // it is joined into the text from the constant tables below; the code itself is bound.
    if (coluna && o.temValorFiltro()) {
        condicoes << QString::fromLatin1(coluna) + QStringLiteral(" = :codigoFiltro");
        c.parametros.append({QStringLiteral("codigoFiltro"), codigoFiltro(o.codigoFiltro)});
    }
}

// The item type's condition, when one type is chosen.
void condicaoTipoItem(const OpcoesImpressao& o, QStringList& condicoes, ConsultaInventario& c)
{
    const QString tipo = o.codigoTipoItem();
    if (!tipo.isEmpty()) {
        condicoes << QStringLiteral("P.dsTIPO_ITEM = :tipoItem");
        c.parametros.append({QStringLiteral("tipoItem"), tipo});
    }
}

// An empty list gives an empty text, since a bare WHERE would be invalid SQL. Otherwise the
// closing space keeps the last condition apart from an ORDER BY.
QString onde(const QStringList& condicoes)
{
    return condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
}

} // namespace

void ConsultaInventario::executa(zv::db::Consulta& consulta) const
{
    consulta.prepara(sql);
    for (const auto& p : parametros)
        consulta.param(p.first, p.second);
    consulta.executa();
}

zv::rel::Calculo vezes(const char* a, const char* b)
{
    // The lambda keeps the two pointers and not the text, so the names must live as long as the
    // calculation does; string literals do.
    return [a, b](const zv::rel::Registro& r) {
        return QVariant(r.valor(QString::fromLatin1(a)).toDouble() * r.valor(QString::fromLatin1(b)).toDouble());
    };
}

zv::rel::Calculo vezesEmCentavos(const char* a, const char* b)
{
    return [a, b](const zv::rel::Registro& r) {
        // Rounding happens on each row, before any sum: 2.5 x 1.25 = 3.125 gives 3.13.
        const double v = r.valor(QString::fromLatin1(a)).toDouble() * r.valor(QString::fromLatin1(b)).toDouble();
        return QVariant(zv::Currency::arredondaCasas(v, 2).paraDouble());
    };
}

// No column of Aliquotas is selected, so DISTINCT folds a product matched by several of its rows
// into one. The sort is done by an outer SELECT because its zv_ordem key is not among the columns
// of the distinct list.
ConsultaInventario inventarioContabil(const OpcoesImpressao& o, bool agregaIpiFrete, bool planilha)
{
    ConsultaInventario c;
    // With freight and IPI both prices are the same expression: price 10.00, freight 1.00 and IPI
    // 3.33% give 10.00 + 1.00 + 0.33 = 11.33. Without them the cost is the price at two decimals,
    // while the purchase price stays as stored.
    const QString custo = QString::fromLatin1(agregaIpiFrete ? CompraComIpiFrete : CompraDuasCasas);
    const QString compra = agregaIpiFrete ? custo : QStringLiteral("P.vlCompra");
    if (planilha)
        c.sql = QStringLiteral(
            "SELECT DISTINCT P.cdProduto AS \"Código\", P.nmProduto AS \"Descrição\", P.nrQtdContab AS \"nrQtdContab\", "
            "P.vlCustoMedio AS \"vlCustoMedio\", (P.nrQtdContab * P.vlCustoMedio) AS \"Total\", "
            "P.dsReferencia AS \"Referência\", P.dsUnidade AS \"UND\", P.dsEmbalagem AS \"Embalagem\", "
            "P.vlCompra AS \"Preço Compra\", %1 AS \"Custo_Aquisicao\", G.nmGrupo AS \"Grupo\", "
            "CL.cdClassificacao AS \"cdClassificacao\" ").arg(custo);
    else
        c.sql = QStringLiteral(
            "SELECT DISTINCT P.cdProduto, P.nmProduto, P.nrQtdContab, P.vlCustoMedio, CL.cdClassificacao, "
            "(P.nrQtdContab * P.vlCustoMedio) AS Total, P.dsReferencia, P.dsUnidade, P.dsEmbalagem, P.vlCompra, "
            "%1 AS P_Compra, G.nmGrupo, %2 AS Custo_Aquisicao ").arg(compra, custo);
    c.sql += QString::fromLatin1(Juncoes);

    // The position is the filter number, so the order must match the filter table of
    // inventarioLista. A number outside 1 to 4 is treated as 0, no filter, which keeps the index
    // within the array.
    static const char* const colunas[] = {nullptr, "G.cdGrupo", "P.cdPessoa_1", "P.cdPessoa", "W.cdSubGrupo"};
    const int filtro = o.filtro >= 1 && o.filtro <= 4 ? o.filtro : 0;
    QStringList condicoes{QStringLiteral("A.dsFlag <> 'S'"), QStringLiteral("P.dsAtivo = 'S'")};
    condicaoFiltro(o, colunas[filtro], condicoes, c);
    if (o.semQuantidadeZero)
        condicoes << QStringLiteral("P.nrQtdContab > 0");
    condicaoTipoItem(o, condicoes, c);
    // The distinct rows ordered from outside, by the description's key.
    c.sql = QStringLiteral("SELECT * FROM (") + c.sql + onde(condicoes)
            + (planilha ? QStringLiteral(") X ORDER BY zv_ordem(X.\"Descrição\"), X.\"Código\"")
                        : QStringLiteral(") X ORDER BY zv_ordem(X.nmProduto), X.cdProduto"));
    c.titulo = filtro == 0 ? QStringLiteral("Inventário") : QStringLiteral("Relatório do Estoque -->") + o.valorFiltro;
    return c;
}

// Without DISTINCT the ORDER BY can sit in the statement itself. In the printed columns vlCompra
// is an alias that carries freight and IPI when asked, while Custo_Aquisicao stays the plain price
// at two decimals.
ConsultaInventario inventarioLista(const OpcoesImpressao& o, bool agregaIpiFrete, bool planilha)
{
    ConsultaInventario c;
    const QString compra = agregaIpiFrete ? QString::fromLatin1(CompraComIpiFrete) : QStringLiteral("P.vlCompra");
    if (planilha)
        c.sql = QStringLiteral(
            "SELECT P.cdProduto AS \"Código\", P.dsReferencia AS \"Referência\", P.nmProduto AS \"Descrição\", "
            "P.dsUnidade AS \"UND\", P.nrQtdMinima AS \"Qtd Mínima\", P.nrQtdContab AS \"Estoque\", "
            "P.nrQtdReal AS \"Pedido\", %1 AS \"Preço Compra\", P.vlPreco AS \"Preço Venda\", "
            "S.nmPessoa AS \"Fabricante\", P.dtCompra AS \"Ult Compra\", G.nmGrupo AS \"nmgrupo\", "
            "CL.cdClassificacao AS \"cdClassificacao\", P.nrCustoAquisicao AS \"Custo_Aquisicao_Final\", "
            "P.dsPrateleira AS \"Prateleira\" ").arg(compra);
    else
        c.sql = QStringLiteral(
            "SELECT P.cdProduto, P.dsReferencia, P.nmProduto, P.dsUnidade, P.nrQtdMinima, P.nrQtdContab, "
            "%1 AS vlCompra, P.vlPreco, P.dtCompra, P.nrQtdReal, CL.cdClassificacao, %2 AS Custo_Aquisicao, "
            "S.nmPessoa, G.nmGrupo, P.nrCustoAquisicao AS Custo_Aquisicao_Final, P.dsPrateleira AS Prateleira, "
            "G.vlComissao, W.nmSubGrupo ").arg(compra, QString::fromLatin1(CompraDuasCasas));
    c.sql += QString::fromLatin1(Juncoes);

    struct PorFiltro {
        const char* pessoa;  // the product's column joined to Pessoa S
        const char* coluna;  // compared with the filter code
        const char* grupo;   // the group band's column
        // It starts with the group's name and code, so the rows of one group arrive together and
        // two groups of equal name do not mix.
        const char* ordem;
        const char* titulo;
    };
    static const PorFiltro filtros[] = {
        {"P.cdPessoa", nullptr, nullptr, "zv_ordem(P.nmProduto), P.cdProduto", "Inventário"},
        {"P.cdPessoa", "G.cdGrupo", "nmGrupo", "zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), P.cdProduto",
         "Inventário -> Grupo: "},
        {"P.cdPessoa_1", "P.cdPessoa_1", "nmPessoa", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto), P.cdProduto",
         "Inventário -> Fabricante: "},
        {"P.cdPessoa", "P.cdPessoa", "nmPessoa", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto), P.cdProduto",
         "Inventário -> Fornecedor: "},
        {"P.cdPessoa", "W.cdSubGrupo", "nmSubGrupo", "zv_ordem(W.nmSubGrupo), W.cdSubGrupo, zv_ordem(P.nmProduto), P.cdProduto",
         "Inventário -> Sub Grupo: "},
    };
    const int filtro = o.filtro >= 1 && o.filtro <= 4 ? o.filtro : 0;
    const PorFiltro& f = filtros[filtro];
    // The person joined decides what nmPessoa holds: the maker for filter 2, the supplier
    // otherwise. A product without that person is left out of the list.
    c.sql += QStringLiteral("INNER JOIN Pessoa S ON %1 = S.cdPessoa ").arg(QString::fromLatin1(f.pessoa));

    QStringList condicoes;
    condicaoFiltro(o, f.coluna, condicoes, c);
    // This call gets the condition list but not the statement, so what it adds cannot bind a value
    // through `c`.
    condicoesProduto(o, o.semQuantidadeZero, condicoes);
    condicaoTipoItem(o, condicoes, c);
    c.sql += onde(condicoes) + QStringLiteral("ORDER BY ") + QString::fromLatin1(f.ordem);
    c.titulo = QString::fromUtf8(f.titulo) + (filtro ? o.valorFiltro : QString());
    c.grupo = f.grupo ? QString::fromLatin1(f.grupo) : QString();
    return c;
}

} // namespace zv::cadprodutos
