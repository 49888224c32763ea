/*
 * Builds the SQL behind the profitability screen and does the arithmetic for its ABC curve and
 * closing statement. The sales and purchase conditions are each written once, as a FROM and WHERE
 * text that the queries put after their own select list, so the totals and the grouped rows count
 * the same items. Those helpers also bind their parameters on the ConsultaPreparada they receive,
 * which must therefore be the one that gets the text. The functions here return prepared queries
 * and run none of them. CurvaLucro keeps running sums, so it depends on the order in which rows
 * are fed to it.
 */
#include "reports/sales/abc/Lucro.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/pessoas/DaoCentroCusto.h"
#include "reports/sales/abc/VendasAbc.h"

#include <cmath>

namespace zv::relvendas {

namespace {

// Describes how one grouping is written in SQL. The texts are pasted into the statement and not
// bound, so they must remain constants of the program.
struct AgrupamentoLucro {
    const char* chave;   // the grouping value of a sold or entered item
    const char* nomes;   // the table that names it: its code and name columns
    bool porProduto;     // purchases can be counted per value (product attributes only)
};

// The position is FiltroLucro::opcao, so the order must follow the codes listed there. Customer
// and salesman come from the document (L), the others from the product (P); four of the six take
// their names from Pessoa.
const AgrupamentoLucro AgrupamentosLucro[] = {
    {"P.cdPessoa_1", "SELECT cdPessoa AS cd, nmPessoa AS nm FROM Pessoa", true},
    {"P.cdGrupo", "SELECT cdGrupo AS cd, nmGrupo AS nm FROM Grupo", true},
    {"L.cdPessoa", "SELECT cdPessoa AS cd, nmPessoa AS nm FROM Pessoa", false},
    {"P.cdPessoa", "SELECT cdPessoa AS cd, nmPessoa AS nm FROM Pessoa", true},
    {"P.cdSubGrupo", "SELECT cdSubGrupo AS cd, nmSubGrupo AS nm FROM SubGrupo", true},
    {"L.cdComissao", "SELECT cdPessoa AS cd, nmPessoa AS nm FROM Pessoa", false},
};

// The sales of the period, as the screen's total counts them.
QString vendas(ConsultaPreparada& c, const QDate& inicio, const QDate& fim, bool semFinanceiro)
{
    // WHERE 1 = 1 lets the conditions that follow each begin with AND. The inner join leaves out
    // items whose product does not exist.
    return juncaoItens() + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto WHERE 1 = 1")
           + condicaoVendaViva(semFinanceiro) + condicaoPeriodo(c, inicio, fim, false);
}

// The purchases entered in the period (goods receipts and purchase orders, live).
QString entradas(ConsultaPreparada& c, const QDate& inicio, const QDate& fim)
{
    c.param(QStringLiteral("DT1"), inicio);
    c.param(QStringLiteral("DT2"), fim);
    using namespace zv::dominio;
    // Both dates are included. Unlike the sales, the left join keeps purchased items without a
    // product; when grouped by a product attribute they fall under code 0.
    return juncaoItens() + QStringLiteral(" LEFT JOIN Produto P ON P.cdProduto = I.cdProduto"
                                          " WHERE L.Dt_Efefiva_E_S >= :DT1 AND L.Dt_Efefiva_E_S <= :DT2 AND ")
           + sqlDocumentoVivo(DocumentoVivo::VivoVazio) + QStringLiteral(" AND ") + sqlItemVivo(ItemVivo::VivoVazio)
           + QStringLiteral(" AND ") + sqlLinhaCompra();
}

// Shared body of the two public routines: with itens the costs are read from the sold item,
// without it from the product. In the second case a tipoValor other than 0 or 1 means the average
// of retail and wholesale.
ConsultaPreparada lucro(const FiltroLucro& f, bool itens)
{
    ConsultaPreparada c;
    QString custo;
    if (itens)
        custo = QStringLiteral("COALESCE(I.nrCustoVenda, 0)");
    else if (f.tipoValor == 0)
        custo = QStringLiteral("COALESCE(P.nrCustofinal_v, 0)");
    else if (f.tipoValor == 1)
        custo = QStringLiteral("COALESCE(P.nrCustofinal_a, 0)");
    else
        custo = QStringLiteral("(COALESCE(P.nrCustofinal_v, 0) + COALESCE(P.nrCustofinal_a, 0)) / 2");
    const QString prefixo = itens ? QStringLiteral("I.") : QStringLiteral("P.");
    const QString reposicao = f.precoCompra == 0 ? QStringLiteral("COALESCE(%1nrCustoAquisicao, 0)").arg(prefixo)
                                                 : QStringLiteral("COALESCE(%1vlCompra, 0)").arg(prefixo);
    // Purchases are valued from the purchased item's own row, whichever source the sale costs use.
    const QString entrada = f.valorBaseEntradas == 0 ? QStringLiteral("COALESCE(I.nrCustoAquisicao, 0)")
                                                     : QStringLiteral("COALESCE(I.vlUnitario, 0)");
    // The cost the sale recorded is already its line's cost (unit cost times quantity); a product's
    // final cost is a unit cost, counted per unit sold.
    const QString custoVendido = itens ? custo : QStringLiteral("COALESCE(I.nrQtd, 0) * ") + custo;
    // The sales expression must stay the same as in consultaVendasLucro(), or the total on the
    // screen and the one in the report would differ.
    const QString valores = QStringLiteral("SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Venda,"
                                           " SUM(%1) AS Custo, SUM(COALESCE(I.nrQtd, 0) * %2) AS Reposicao")
                                .arg(custoVendido, reposicao);
    const QString somaEntradas = QStringLiteral("SUM(COALESCE(I.nrQtd, 0) * %1) AS Entradas").arg(entrada);

    // OpcaoTotal lands here, as does any other code outside the table, so the index used further
    // down is within range. Each subquery is a sum without GROUP BY and yields exactly one row, so
    // the cross join does too.
    if (f.opcao < 0 || f.opcao > 5) {
        const QString v = vendas(c, f.inicio, f.fim, f.semFinanceiro);
        const QString e = entradas(c, f.inicio, f.fim);
        c << QStringLiteral("SELECT 0 AS Codigo, 'TOTAL' AS Nome, V.Venda, E.Entradas, V.Custo, V.Reposicao FROM (SELECT ")
                 + valores + v + QStringLiteral(") V CROSS JOIN (SELECT ") + somaEntradas + e + QStringLiteral(") E");
        return c;
    }
    const AgrupamentoLucro& g = AgrupamentosLucro[f.opcao];
    // Items without a grouping value are gathered under code 0 instead of NULL, because NULL would
    // not match in the joins on Codigo below.
    const QString chave = QStringLiteral("COALESCE(%1, 0)").arg(QString::fromLatin1(g.chave));
    const QString v = vendas(c, f.inicio, f.fim, f.semFinanceiro);
    const QString e = entradas(c, f.inicio, f.fim);
    c.param(QStringLiteral("semNome"), QStringLiteral("NÃO INFORMADO"));
    // The sales subquery leads. If codes 7 and 9 had sales and codes 7 and 12 had purchases, the
    // result has rows 7 and 9: 9 shows purchases of 0 and 12 does not appear.
    QString sql = QStringLiteral("SELECT V.Codigo, COALESCE(N.nm, :semNome) AS Nome, V.Venda, COALESCE(E.Entradas, 0) AS Entradas,"
                                 " V.Custo, V.Reposicao FROM (SELECT %1 AS Codigo, ").arg(chave)
                  + valores + v + QStringLiteral(" GROUP BY ") + chave + QStringLiteral(") V");
    // Sales and purchases are each summed before they are joined, so several items on one side
    // cannot multiply the amounts on the other.
    if (g.porProduto)
        sql += QStringLiteral(" LEFT JOIN (SELECT %1 AS Codigo, ").arg(chave) + somaEntradas + e + QStringLiteral(" GROUP BY ") + chave
               + QStringLiteral(") E ON E.Codigo = V.Codigo");
    else // purchases have no customer or salesman: every row carries the period's whole purchases
        sql += QStringLiteral(" CROSS JOIN (SELECT ") + somaEntradas + e + QStringLiteral(") E");
    // The left join keeps sales whose code has no name, which then show the text bound as semNome.
    // CurvaLucro needs the descending order for its running share; the code settles ties so that
    // equal sales keep a fixed order.
    sql += QStringLiteral(" LEFT JOIN (") + QString::fromLatin1(g.nomes) + QStringLiteral(") N ON N.cd = V.Codigo"
                                                                         " ORDER BY V.Venda DESC, V.Codigo");
    c << sql;
    return c;
}

} // namespace

ConsultaPreparada QLX_LUCRO(const FiltroLucro& f)
{
    return lucro(f, false);
}

ConsultaPreparada QLX_LUCRO_BaseadoItensVenda(const FiltroLucro& f)
{
    return lucro(f, true);
}

ConsultaPreparada consultaLucro(const FiltroLucro& f)
{
    // Type 3 has to be diverted here, since QLX_LUCRO() would treat it as the average of the two
    // final costs.
    return f.tipoValor == 3 ? QLX_LUCRO_BaseadoItensVenda(f) : QLX_LUCRO(f);
}

ConsultaPreparada consultaVendasLucro(const QDate& inicio, const QDate& fim, bool semFinanceiro)
{
    ConsultaPreparada c;
    const QString v = vendas(c, inicio, fim, semFinanceiro);
    c << QStringLiteral("SELECT SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Total") + v;
    return c;
}

ConsultaPreparada consultaDespesasLucro(const QDate& inicio, const QDate& fim, const QList<int>& centros, bool semFinanceiro)
{
    ConsultaPreparada c;
    QList<QVariant> v;
    for (int cd : centros)
        v << cd;
    c.param(QStringLiteral("DT_INICIAL"), inicio);
    c.param(QStringLiteral("DT_FINAL"), fim);
    // An empty IN () is not valid SQL, while IN (NULL) is and matches no row; without centres the
    // sum covers nothing instead of every expense.
    const QString lista = v.isEmpty() ? QStringLiteral("NULL") : c.lista(QStringLiteral("centro"), v);
    // The payment date decides the period, so instalments not yet paid do not count. An instalment
    // of 100 with a surcharge of 5 and a discount of 10 adds 95. With semFinanceiro, entries with
    // nrParcelas equal to 0 are accepted as well.
    c << QStringLiteral("SELECT SUM(A.vlValor + COALESCE(A.vlAcrescimo, 0) - COALESCE(A.vlDesconto, 0)) AS Saldo"
                        " FROM Parcela A INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa"
                        " AND L.dsStatus = A.dsStatus INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo"
                        " WHERE T.dsStatus = 'D' AND COALESCE(L.dsCancelado, '') = ''"
                        " AND A.dtPagamento >= :DT_INICIAL AND A.dtPagamento <= :DT_FINAL AND T.cdTipo IN (")
             + lista + QStringLiteral(")") + (semFinanceiro ? QStringLiteral(" AND L.nrParcelas > -1") : QStringLiteral(" AND L.nrParcelas > 0"));
    return c;
}

ConsultaPreparada consultaEntradasLucro(const QDate& inicio, const QDate& fim)
{
    ConsultaPreparada c;
    // Uses the same conditions as the purchases in lucro() but without grouping, so it includes
    // purchases of products that had no sales in the period.
    const QString e = entradas(c, inicio, fim);
    c << QStringLiteral("SELECT SUM(COALESCE(I.nrQtd, 0) * COALESCE(I.vlUnitario, 0)) AS Valor") + e;
    return c;
}

ConsultaPreparada consultaCentrosLucro(bool vendasECompras)
{
    ConsultaPreparada c;
    // One centre is excluded in both modes, so the NOT IN list is never empty. With profit on
    // sales alone the goods purchase and purchase order centres are excluded too.
    QList<QVariant> fora{TDaoCentroCusto::CentroCustoForaLucratividade};
    if (!vendasECompras)
        fora << TDaoCentroCusto::CentroCustoCompraMercadoria << TDaoCentroCusto::CentroCustoPedidoCompra;
    const QString lista = c.lista(QStringLiteral("fora"), fora);
    c << QStringLiteral("SELECT dsCusto, cdTipo FROM TpLancto WHERE dsStatus = 'D' AND cdTipo NOT IN (") + lista
             + QStringLiteral(") ORDER BY zv_ordem(dsCusto), cdTipo");
    return c;
}

// Takes the rows one at a time and must receive them by descending sales, once each, since every
// call moves the running share and the averages.
CurvaLucro::Linha CurvaLucro::proxima(zv::Currency venda, zv::Currency custo)
{
    Linha l;
    l.participacao = CurvaAcumulada::participacao(venda, m_total);
    m_acumulado += l.participacao;
    // The row's own share is already in the running sum. With shares of 62, 15 and 8 %, the first
    // reaches 6200 but goes to A because A has no average yet; the second reaches 7700 and is B;
    // the third reaches 8500 and is C. The test reads the printed average, so one that rounds to
    // zero also counts as none.
    const bool semMediaA = media(0) == QLatin1String("0,00");
    if (m_acumulado <= 5000 || semMediaA)
        l.curva = 0;
    else if (m_acumulado <= 8000)
        l.curva = 1;
    else
        l.curva = 2;
    // Counted even without sales, which lowers the average: one row with a margin of 30 and one
    // without sales average 15.
    ++m_conta[l.curva];
    if (venda.bruto() > 0) {
        // Sales of 200 with a cost of 150 give 50 / 200 * 100 = 25; a cost above the sales gives a
        // negative margin.
        l.margem = (venda - custo).paraDouble() / venda.paraDouble() * 100;
        m_soma[l.curva] += l.margem;
    }
    return l;
}

// A curve without rows yields zero instead of dividing by zero. proxima() compares this text with
// "0,00", so changing the number format here would also change how rows are classed.
QString CurvaLucro::media(int curva) const
{
    const int n = m_conta[qBound(0, curva, 2)];
    return zv::formataNumero(n > 0 ? m_soma[curva] / n : 0, 2, false);
}

QString DemonstrativoLucro::rotuloLiquido() const
{
    // A result of exactly zero is labelled as profit.
    return liquido().bruto() < 0 ? QStringLiteral("(=)  Prejuízo no período --------------- R$ ")
                                 : QStringLiteral("(=)  Lucro líquido no período ---------- R$ ");
}

QString DemonstrativoLucro::textoLiquido() const
{
    const zv::Currency l = liquido();
    // The label already says that it is a loss, so the sign is dropped. Sales of 1000, cost of 700
    // and expenses of 400 leave -100, printed as 100 beside "Prejuízo".
    return (l.bruto() < 0 ? -l : l).formata(2);
}

} // namespace zv::relvendas
