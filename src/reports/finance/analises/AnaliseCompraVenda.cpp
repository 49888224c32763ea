/*
 * Gathers the figures behind the purchase and sale chart: a product search, the facts shown beside
 * the chart, and the sold and purchased quantities per month. The search hands out the product
 * code and supplier that the other two functions take. Both monthly series come from one grouped
 * query that differs only in its date column and conditions, and they share one month list, so
 * equal positions mean the same month.
 */
#include "reports/finance/analises/AnaliseCompraVenda.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/loja/SqlLoja.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "products/consulta/ProdutosSimilares.h"
#include "reports/finance/analises/MesesAnalise.h"

namespace zv::relfinanceiro {

namespace {

constexpr int MesesCompraVenda = 4;

// The quantities of the product per month of `data`, into `quantidades`; answers the rows read.
int quantidadesPorMes(const QSqlDatabase& db, const QString& data, const QString& condicoes, int cdProduto,
                      const QList<QDate>& meses, QVector<double>& quantidades)
{
    const QString mes = sqlChaveMes(data);
    // The four texts go in through one arg call, which replaces them in a single pass, so a
    // percent sign inside the conditions is not taken for a place mark.
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 AS Mes, SUM(I.nrQtd) AS valor FROM Lancto L %2 "
                                          "WHERE %3 >= :INICIO AND %3 < :FIM AND %4 AND I.dsCancelado IS NULL "
                                          "AND I.cdProduto = :CDPRODUTO GROUP BY %1")
                               .arg(mes, SqlLoja::ItensDoLancamento, data, condicoes));
    // The window is half open: with February to May in the list, FIM falls in June and is itself
    // left out, so 31 May counts whatever its time of day. The list must not be empty, as first()
    // and last() need an element.
    q.executa({{"INICIO", meses.first()}, {"FIM", meses.last().addMonths(1)}, {"CDPRODUTO", cdProduto}});
    quantidades.fill(0, meses.size());
    int linhas = 0;
    while (q.proxima()) {
        ++linhas;
        const int chave = q.valor(QStringLiteral("Mes")).toInt();
        // Months are matched by key, so a month without a row keeps the zero from fill and the
        // rows may come in any order.
        for (qsizetype i = 0; i < meses.size(); ++i)
            if (chaveMes(meses[i]) == chave)
                quantidades[i] = zv::arredondaFormatado(q.valor(QStringLiteral("valor")).toDouble(), 2);
    }
    return linhas;
}

} // namespace

QList<ProdutoPesquisado> pesquisaProdutosAnalise(const QSqlDatabase& db, bool porCodigo, const QString& texto)
{
    zv::cadprodutos::ParametrosConsultaEstoque p;
    p.DSATIVO = QStringLiteral("S");
    // OPCAO and the field filled next go together: "0" with the code, "1" with the description.
    p.OPCAO = porCodigo ? QStringLiteral("0") : QStringLiteral("1");
    (porCodigo ? p.CDPRODUTO : p.NMPRODUTO) = texto;
    const auto q = zv::cadprodutos::ConsultaEstoqueVORN(db, p);
    QList<ProdutoPesquisado> r;
    while (q->proxima())
        r.append({q->valor(QStringLiteral("Código")).toInt(), q->valor(QStringLiteral("Descrição")).toString(),
                  q->valor(QStringLiteral("Preco")).toDouble(), q->valor(QStringLiteral("Estoque")).toDouble(),
                  q->valor(QStringLiteral("Fornecedor"))});
    return r;
}

DadosProdutoAnalise dadosProdutoAnalise(const QSqlDatabase& db, int cdProduto, const QVariant& cdFornecedor)
{
    DadosProdutoAnalise r;
    // A product without a supplier has no name to look up.
    if (!cdFornecedor.isNull())
        r.fornecedor = zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cdPessoa"),
                                       {{"cdPessoa", cdFornecedor.toInt()}})
                           .toString();
    r.vlCompra = zv::db::escalar(db, QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = :cdProduto"),
                                 {{"cdProduto", cdProduto}})
                     .toDouble();
    r.qtdAChegar = TDAOLojaConsultas::QtdAChegarPedidoCompra(cdProduto);
    return r;
}

CompraVendaProduto compraVendaProduto(const QSqlDatabase& db, int cdProduto, const QDate& referencia)
{
    CompraVendaProduto r;
    r.meses = mesesAte(referencia, MesesCompraVenda);
    r.registros = quantidadesPorMes(db, QStringLiteral("L.dtEmissao"),
                                    zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND ")
                                        + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal),
                                    cdProduto, r.meses, r.vendidas);
    // A month with both sales and purchases counts twice in registros; 0 means that neither query
    // found anything.
    r.registros += quantidadesPorMes(db, QStringLiteral("L.Dt_Efefiva_E_S"),
                                     QStringLiteral("L.dsStatus IN ('C', 'D') AND L.dsCancelado IS NULL"), cdProduto, r.meses,
                                     r.compradas);
    return r;
}

} // namespace zv::relfinanceiro
