/*
 * Prepares the product list with its taxes and costs: the names offered for the filter, the check
 * of the filter, the title, the query and the totals. The query has two forms: without a period it
 * prints the current stock, and for products sold or bought between two dates it first collects
 * the products moved and their quantities. ResumoListaProdutos is fed row by row through soma, and
 * its percentages are meaningful once the last row is in. confereFiltroListaProdutos belongs
 * before the query, which drops a filter without a code and lists everything.
 */
#include "stock/analises/ListaProdutosImpostos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"

namespace zv::estoque {

QList<QPair<QString, int>> nomesFiltroListaProdutos(const QSqlDatabase& db, FiltroListaProdutos::Filtro filtro)
{
    // Indexed by the filter's enum value, so the order must follow the enum; the empty first entry
    // stands for SemFiltro and is not run, because the range test below returns first.
    static const char* const listas[] = {
        "",
        "SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo",
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' "
        "AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa WHERE P.Ser = 'F' "
        "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"};
    QList<QPair<QString, int>> nomes;
    if (filtro <= FiltroListaProdutos::SemFiltro || filtro > FiltroListaProdutos::Fornecedor)
        return nomes;
    zv::db::Consulta q(db, QString::fromLatin1(listas[filtro]));
    q.executa();
    while (q.proxima())
        nomes.append({q.valor(0).toString(), q.valor(1).toInt()});
    return nomes;
}

QString confereFiltroListaProdutos(const FiltroListaProdutos& f)
{
    if (f.filtro != FiltroListaProdutos::SemFiltro && f.codigo <= 0)
        return QStringLiteral("É preciso selecionar um grupo, fabricante ou fornecedor!");
    return {};
}

QString tituloListaProdutos(const FiltroListaProdutos& f)
{
    if (f.imprimir == FiltroListaProdutos::Todos)
        return QStringLiteral("Relação de Produtos");
    return (f.imprimir == FiltroListaProdutos::Vendidos ? QStringLiteral("Relação de Produtos Vendidos de ")
                                                        : QStringLiteral("Relação de Produtos Comprados de "))
           + f.de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + f.ate.toString(QStringLiteral("dd/MM/yyyy"));
}

ConsultaPreparada consultaListaProdutos(const FiltroListaProdutos& f)
{
    using F = FiltroListaProdutos;
    const bool periodo = f.imprimir != F::Todos;
    const bool vendidos = f.imprimir == F::Vendidos;
    // An entry number counts for purchases alone, and one made of blanks counts as none.
    const bool lancto = f.imprimir == F::Comprados && !f.lancamento.trimmed().isEmpty();
    ConsultaPreparada c;
    if (periodo) {
        // MOVIDOS: the products the list shows; QTDS: the quantities each row prints.
        c << QStringLiteral(
                 "WITH MOVIDOS AS (SELECT DISTINCT I.cdProduto FROM Lancto L %1\n"
                 "  WHERE L.dsCancelado IS NULL AND %2 >= :de AND %2 <= :ate AND %3")
                 .arg(SqlLoja::ItensDoLancamento, vendidos ? QStringLiteral("L.dtEmissao") : QStringLiteral("L.Dt_Efefiva_E_S"),
                      vendidos ? zv::dominio::sqlLinhaVenda()
                               : QStringLiteral("L.dsStatus IN ('C', 'G', 'P', 'O', '1', '2', 'D', 'W', 'Q')"));
        // The entry number takes precedence over the supplier. The binding further down repeats
        // these conditions and must stay in step, so that each placeholder has its value.
        if (lancto)
            c << QStringLiteral("  AND L.dsLancamento = :LANCTO");
        else if (!vendidos && f.filtro == F::Fornecedor && f.codigo > 0)
            c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA");
        c << QStringLiteral("),\nQTDS AS (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM Lancto L %1\n"
                            "  WHERE (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')")
                 .arg(SqlLoja::ItensDoLancamento);
        if (vendidos)
            c << QStringLiteral("  AND ") + zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND L.dtEmissao >= :de2 AND L.dtEmissao <= :ate2\n  AND ")
                     + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal);
        else
            c << QStringLiteral("  AND I.dsStatus IN ('C', 'D') AND L.Dt_Efefiva_E_S >= :de2 AND L.Dt_Efefiva_E_S <= :ate2\n"
                                "  AND L.dsCancelado IS NULL");
        if (lancto)
            c << QStringLiteral("  AND L.dsLancamento = :LANCTO2");
        c << QStringLiteral("  GROUP BY I.cdProduto)");
        // MOVIDOS and QTDS have their own placeholders for the same two dates, so a change to the
        // period has to reach both pairs.
        c.param(QStringLiteral("de"), f.de).param(QStringLiteral("ate"), f.ate);
        c.param(QStringLiteral("de2"), f.de).param(QStringLiteral("ate2"), f.ate);
        if (lancto)
            c.param(QStringLiteral("LANCTO"), f.lancamento.trimmed()).param(QStringLiteral("LANCTO2"), f.lancamento.trimmed());
        else if (!vendidos && f.filtro == F::Fornecedor && f.codigo > 0)
            c.param(QStringLiteral("CDPESSOA"), f.codigo);
    }
    // The INNER JOINs leave out products whose tax code or group has no row. Qtd is the quantity
    // moved when there is a period and the stock otherwise.
    c << QStringLiteral(
             "SELECT P.cdProduto, P.nmProduto, P.dsUnidade, P.dsCodTributacao, P.vlPreco, P.MVASTRET, P.dsSituacaoTributaria,\n"
             "  P.vlCustoMedio, P.nrIcmsSub, P.cdCodigoDic, P.nrQtdReal, P.vlAtacado, P.dsReferencia, P.nrMarkup_V,\n"
             "  P.nrCustoAquisicao, P.vlCompra, P.nrIpi, P.nrIcms, P.nrFrete, P.nrMargem, P.NrOutrosImpostos, P.NrCustoFixo,\n"
             "  A.vlValor, P.nrCustofinal_v, %1 AS Qtd\n"
             "FROM Produto P\n"
             "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao\n"
             "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo")
             .arg(periodo ? QStringLiteral("COALESCE(Q.QTD, 0)") : QStringLiteral("P.nrQtdReal"));
    // MOVIDOS decides which products appear, QTDS only what they print. Their conditions differ,
    // so a product can be in the first and not in the second; the LEFT JOIN keeps it and COALESCE
    // prints 0.
    if (periodo)
        c << QStringLiteral("INNER JOIN MOVIDOS M ON M.cdProduto = P.cdProduto\n"
                            "LEFT JOIN QTDS Q ON Q.cdProduto = P.cdProduto");
    // Some WHERE must be there in either case, because the conditions that follow begin with AND.
    c << (f.somenteAtivos ? QStringLiteral("WHERE P.dsAtivo = 'S'") : QStringLiteral("WHERE 1 = 1"));
    if (!f.servicos)
        c << QStringLiteral("AND A.dsFlag = 'C'");
    // A markup of exactly 0 is listed too, while a null one fails the comparison and is left out.
    if (f.markupNegativo)
        c << QStringLiteral("AND P.nrMarkup_V <= 0");
    if (!f.tipoItem.isEmpty()) {
        c << QStringLiteral("AND P.dsTipo_Item = :tipoItem");
        c.param(QStringLiteral("tipoItem"), f.tipoItem);
    }
    // Indexed by the filter like the name lists above: group, maker (cdPessoa_1), supplier
    // (cdPessoa).
    static const char* const colunas[] = {"", "P.cdGrupo", "P.cdPessoa_1", "P.cdPessoa"};
    if (f.filtro != F::SemFiltro && f.codigo > 0) {
        c << QStringLiteral("AND %1 = :codigo").arg(QString::fromLatin1(colunas[f.filtro]));
        c.param(QStringLiteral("codigo"), f.codigo);
    }
    static const char* const ordens[] = {"ORDER BY P.cdProduto", "ORDER BY zv_ordem(P.nmProduto)", "ORDER BY P.dsCodTributacao NULLS FIRST",
                                         "ORDER BY P.nrMargem DESC NULLS LAST"};
    // The product's code closes the order, so rows with equal names, tax codes or margins keep a
    // fixed sequence.
    c << QString::fromLatin1(ordens[f.ordem]) + QStringLiteral(", P.cdProduto");
    return c;
}

void ResumoListaProdutos::soma(double estoque, double qtd, double preco, double custoFinal, double compra)
{
    // Each product of quantity and price becomes Currency before it is added, so the totals are
    // sums of converted row values. Products sold are valued by the quantity sold; the other lists
    // are valued by stock, and only when precoCusto is set, otherwise the totals stay as they
    // were.
    const auto valor = [](double q, double p) { return zv::Currency::paraQuatroCasas(q * p); };
    if (m_f.imprimir == FiltroListaProdutos::Vendidos) {
        m_venda += valor(qtd, preco);
        m_custo += valor(qtd, custoFinal);
        m_compra += valor(qtd, compra);
    } else if (m_f.precoCusto) {
        m_venda += valor(estoque, preco);
        m_custo += valor(estoque, custoFinal);
        m_compra += valor(estoque, compra);
    }
}

double ResumoListaProdutos::diferencaPercentual() const
{
    // A loss or a zero difference gives 0, never a negative percentage. Otherwise the result is a
    // share of the sales total, not of the cost: a difference of 50 on sales of 200 gives 25.
    if (diferenca() <= zv::Currency())
        return 0;
    return diferenca().paraDouble() / m_venda.paraDouble() * 100;
}

double ResumoListaProdutos::margemPercentual() const
{
    // A positive difference can still end below zero here: 25 percent gives -13.02, and 50 percent
    // gives 11.98.
    return diferenca() <= zv::Currency() ? 0 : diferencaPercentual() - 38.02;
}

} // namespace zv::estoque
