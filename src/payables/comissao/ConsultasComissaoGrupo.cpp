/*
 * Builds the SQL text and bound values of the commission reports from the filter; nothing is
 * executed here, and the caller receives the statements. The helpers of the unnamed namespace
 * return SQL fragments, which the public functions set into templates with QString::arg before
 * appending conditions, binding the dates and closing with GROUP BY or ORDER BY. Order matters: a
 * condition has to be appended before the parenthesis or clause that ends its query, and a marker
 * written into the text needs its value bound on the same ConsultaPreparada. The list queries and
 * the summary repeat similar formulas separately, so a change to one rule may have to be made in
 * both.
 */
#include "payables/comissao/ConsultasComissaoGrupo.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "frame/session/Configuracao.h"
#include "payables/comissao/SqlComissao.h"

namespace zv::pagar {

namespace {

// The values follow the positions listed for FiltroComissaoGrupo::ordem, 0 to 3, so reordering
// them changes what each switch below sorts by. A number without a case of its own takes that
// switch's default.
enum Ordem { Vencimento, Cliente, Emissao, Documento };

// Two decimals, the same on both engines.
QString duasCasas(const QString& expressao)
{
    // The cast comes first because PostgreSQL defines ROUND with a number of decimals for NUMERIC,
    // not for floating point.
    return QStringLiteral("ROUND(CAST((%1) AS NUMERIC), 2)").arg(expressao);
}

QString casas(const QString& expressao, int n)
{
    // The two arg() calls run one after the other, so a %1 or %2 still open inside expressao would
    // be caught by the second call. Pass only finished fragments.
    return QStringLiteral("ROUND(CAST((%1) AS NUMERIC), %2)").arg(expressao).arg(n);
}

// A launch's own amounts, nulls as zero.
QString valor(const QString& a) { return QStringLiteral("COALESCE(%1.vlValor, 0)").arg(a); }
QString desconto(const QString& a) { return QStringLiteral("COALESCE(%1.vlDesconto, 0)").arg(a); }
QString acrescimo(const QString& a) { return QStringLiteral("COALESCE(%1.vlAcrescimo, 0)").arg(a); }
QString liquido(const QString& a)
{
    // The outer parentheses let callers multiply or divide by the result as a unit. Value 100,
    // surcharge 10 and discount 5 give 105.
    return QStringLiteral("(%1 + %2 - %3)").arg(valor(a), acrescimo(a), desconto(a));
}

// The same launch key between two aliases.
QString mesmaChave(const QString& a, const QString& b)
{
    // All three columns are compared because the same number can also stand under another status,
    // as valorReceber relies on. Plain equality means that a null in one of them matches nothing.
    return QStringLiteral("%1.dsLancamento = %2.dsLancamento AND %1.cdPessoa = %2.cdPessoa AND %1.dsStatus = %2.dsStatus").arg(a, b);
}

void periodo(ConsultaPreparada& c, const FiltroComissaoGrupo& f, const char* de, const char* ate)
{
    // The names given must be the markers already written in the statement. The queries compare
    // them with BETWEEN, so both end dates belong to the period.
    c.param(QString::fromLatin1(de), f.inicio).param(QString::fromLatin1(ate), f.fim);
}

void vendedor(ConsultaPreparada& c, const FiltroComissaoGrupo& f, const QString& coluna = QStringLiteral("L.cdComissao"))
{
    // Zero adds neither condition nor parameter, which means every salesperson. The text starts
    // with AND, so a WHERE must already be open and not yet closed.
    if (f.cdComissao > 0) {
        c << QStringLiteral(" AND %1 = :CDCOMISSAO ").arg(coluna);
        c.param(QStringLiteral("CDCOMISSAO"), f.cdComissao);
    }
}

// Registers the names as values on c and returns the text for the inside of IN (...). That text
// has to end up in the same c, and two lists in one statement take different prefixes.
QString meios(ConsultaPreparada& c, const QString& prefixo, std::initializer_list<const char*> nomes)
{
    QList<QVariant> v;
    for (const char* n : nomes)
        v << QString::fromUtf8(n);
    return c.lista(prefixo, v);
}

// The commission of a return: each item at the average of its group's three rates.
QString comissaoDevolucao(const QString& a)
{
    // Dividing by 300 does two things: by 3 for the average and by 100 for the percentage. Two
    // units at 50.00 with rates 3, 2 and 1 give 100 × 6 / 300 = 2.00. A null rate counts as zero
    // but the divisor stays, so rates 3, null, null average 1%. Items whose product has no
    // matching group drop out through the inner joins, and a return without items gives 0.
    return QStringLiteral("(SELECT COALESCE(SUM(ID.nrQtd * ID.vlUnitario * (COALESCE(GD.vlComissao, 0) + "
                          "COALESCE(GD.vlComissao1, 0) + COALESCE(GD.vlComissao2, 0)) / 300), 0) FROM IteLcto ID "
                          "INNER JOIN Produto PD ON PD.cdProduto = ID.cdProduto INNER JOIN Grupo GD ON GD.cdGrupo = PD.cdGrupo "
                          "WHERE %1)")
        .arg(mesmaChave(QStringLiteral("ID"), a));
}

// Whether the service value counts (the setting filtraComissaoServico).
bool servicoFiltrado() { return ConfiguracaoLoja().atual()->filtraComissaoServico(); }

// The value of the receivable launch ("B") of a sale: same number, person and emission date.
QString valorReceber(const QString& a)
{
    // mesmaChave can't be used here, since the receivable carries status 'B' while the sale has
    // its own. The emission date takes the place of the status in the match, and COALESCE gives 0
    // when there is no such launch.
    return QStringLiteral("(SELECT COALESCE(SUM(%2), 0) FROM Lancto LB WHERE LB.dsLancamento = %1.dsLancamento "
                          "AND LB.cdPessoa = %1.cdPessoa AND LB.dsStatus = 'B' AND LB.dtEmissao = %1.dtEmissao)")
        .arg(a, liquido(QStringLiteral("LB")));
}

} // namespace

// A sale can have several cash rows, and each would repeat it. The columns selected come from the
// sale and its person, not from the cash row, so DISTINCT folds the repeats into one. The groups
// are tested with EXISTS instead of a join for the same reason: items must not multiply the sale.
ConsultaPreparada consultaComissaoPorVenda(const FiltroComissaoGrupo& f)
{
    // Value plus surcharge, less discount and service value, plus the receivable. The commission
    // turns the stored amount into a rate on the net value and applies it to this base: commission
    // 5 on net 100 is 5%, which on a base of 150 gives 7.50.
    const QString base = QStringLiteral("(%1 + %2 - (%3 + %4) + %5)")
                             .arg(valor(QStringLiteral("L")), acrescimo(QStringLiteral("L")), desconto(QStringLiteral("L")),
                                  sqlValorServico(servicoFiltrado()), valorReceber(QStringLiteral("L")));
    ConsultaPreparada c;
    // The opening SELECT * FROM ( stays open until ") X" below, so the period, payment and
    // salesperson conditions all fall inside. Sorting is done outside because, under SELECT
    // DISTINCT, PostgreSQL refuses an ORDER BY expression such as zv_ordem(...) that is not in the
    // select list.
    c << QStringLiteral("SELECT * FROM (SELECT DISTINCT P.cdPessoa AS Código, P.nmPessoa AS Nome, L.dsLancamento AS dsDocumento, "
                        "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, L.Dt_Efefiva_E_S AS dtPagamento, "
                        "%1 AS dsObservacao, L.cdComissao, %2 AS vlValor, "
                        "COALESCE(L.vlComissao * 100 / %3 * %2 / 100, 0) AS Comissao "
                        "FROM Caixa C INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                        "INNER JOIN Lancto L ON %4 "
                        "WHERE C.dtData BETWEEN :DTE1 AND :DTE2 AND C.dsCaixa = 'Venda de Produtos' "
                        "AND %6 "
                        "AND EXISTS (SELECT 1 FROM IteLcto I INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                        "INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo WHERE %5)")
             .arg(sqlDataCurta(QStringLiteral("L.Dt_Efefiva_E_S")), base, sqlDivisor(liquido(QStringLiteral("L"))),
                  mesmaChave(QStringLiteral("L"), QStringLiteral("C")), mesmaChave(QStringLiteral("I"), QStringLiteral("L")),
                  zv::dominio::sqlLinhaVenda(QStringLiteral("C")));
    periodo(c, f, "DTE1", "DTE2");
    // One matching cash row is enough to list the sale, and it's listed with its whole base, not
    // with the part paid by these means.
    if (f.primeiraFormaPagamento)
        c << QStringLiteral(" AND C.dsExtenso IN (%1) ")
                 .arg(meios(c, QStringLiteral("meio"), {"Credito", "Dinheiro", "Cartão", "Depóst Bancário"}));
    vendedor(c, f);
    // The distinct rows (X) in the order asked.
    c << QStringLiteral(") X");
    // Vencimento and Emissao share the default, since dtVencimento and dtData are both the
    // emission date in this query.
    switch (f.ordem) {
    case Cliente: c << QStringLiteral(" ORDER BY zv_ordem(X.Nome), X.Código, X.dtData NULLS FIRST, X.dsDocumento"); break;
    case Documento: c << QStringLiteral(" ORDER BY X.dsDocumento, zv_ordem(X.Nome), X.Código, X.dtData NULLS FIRST"); break;
    default: c << QStringLiteral(" ORDER BY X.dtData NULLS FIRST, zv_ordem(X.Nome), X.Código, X.dsDocumento"); break;
    }
    return c;
}

// Each paid instalment earns its part of the stored commission: commission 30 on a sale of 1000
// gives 7.50 for an instalment of 250. The divisor is the sale's value less discount, without
// surcharge, while the instalment's amount includes its own surcharge and discount.
ConsultaPreparada consultaComissaoPorRecebimento(const FiltroComissaoGrupo& f)
{
    const QString parcela = QStringLiteral("(C.vlValor + COALESCE(C.vlAcrescimo, 0) - COALESCE(C.vlDesconto, 0))");
    ConsultaPreparada c;
    // Sales with a null commission are left out altogether rather than listed with 0. The BETWEEN
    // on dtPagamento also removes unpaid instalments, whose date is null.
    c << QStringLiteral("SELECT P.cdPessoa AS Código, P.nmPessoa AS Nome, %1 AS dsCidade, L.dtEmissao AS dtData, "
                        "C.dsLancamento AS dsDocumento, C.dtVencimento, C.dtPagamento, C.dsObservacao, L.cdComissao, "
                        "COALESCE(%2, 0) AS vlValor, "
                        "COALESCE(L.vlComissao / %3 * %2, 0) AS Comissao "
                        "FROM Lancto L INNER JOIN Parcela C ON %4 INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                        "WHERE L.vlComissao IS NOT NULL AND %5 "
                        "AND C.dtPagamento BETWEEN :DTE1 AND :DTE2 ")
             .arg(sqlCidade(), parcela, sqlDivisor(QStringLiteral("(%1 - %2)").arg(valor(QStringLiteral("L")), desconto(QStringLiteral("L")))),
                  mesmaChave(QStringLiteral("C"), QStringLiteral("L")), zv::dominio::sqlLinhaVenda());
    periodo(c, f, "DTE1", "DTE2");
    // The same flag means something else here than in the query by sale: it keeps instalments due
    // after the emission date. Those due on the day itself, or without a due date, are dropped.
    if (f.primeiraFormaPagamento)
        c << QStringLiteral(" AND C.dtVencimento > L.dtEmissao ");
    if (!f.chaves.vendasOficinaMantidas)
        c << sqlSemVendaOficina();
    vendedor(c, f);
    // Unlike the query by sale, the due date and the emission date are different columns here, so
    // all four orders differ. The later sort columns settle ties, to keep the instalments of one
    // customer or day in a steady order.
    switch (f.ordem) {
    case Cliente: c << QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, C.dtVencimento NULLS FIRST, C.dsDocumento"); break;
    case Emissao: c << QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, C.dsDocumento"); break;
    case Documento: c << QStringLiteral(" ORDER BY C.dsLancamento, zv_ordem(P.nmPessoa), P.cdPessoa, C.dsDocumento"); break;
    default: c << QStringLiteral(" ORDER BY C.dtVencimento NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, C.dsDocumento"); break;
    }
    return c;
}

// Chooses how an item's value and commission are written, puts them into an inner query with one
// row per item, and groups that by order. The branches are tried in sequence, so
// chaves.comissaoItemOficina wins over requisitante, and both win over descontoOs.
ConsultaPreparada consultaComissaoOficina(const FiltroComissaoGrupo& f)
{
    QString vlValor, comissao;
    const QString preco = QStringLiteral("COALESCE(I.vlPreco, 0)"), descontoItem = QStringLiteral("COALESCE(I.valorDesconto, 0)"),
                  qtd = QStringLiteral("COALESCE(I.nrQtd, 0)");
    if (f.chaves.comissaoItemOficina) {
        // The value column shows the item's commission itself, not its price. A null commission
        // becomes 0.0000001 in the commission column, while SUM simply skips it in the value
        // column.
        vlValor = QStringLiteral("I.vlComissao");
        comissao = QStringLiteral("COALESCE(I.vlComissao, 0.0000001)");
    } else if (f.requisitante) {
        // The commission here is a percentage, not an amount: a stored 20 on a launch of 400 gives
        // 5. The outer query applies it to the summed value, so parts worth 2 × 50 - 10 = 90 earn
        // 4.50. The discount is taken once from the line.
        vlValor = duasCasas(QStringLiteral("%1 * %2 - %3").arg(qtd, preco, descontoItem));
        comissao = QStringLiteral("(CASE WHEN L.vlComissao > 0 THEN COALESCE(L.vlComissao * 100 / %1, 0) ELSE 0.000001 END)")
                       .arg(sqlDivisor(QStringLiteral("L.vlValor")));
    } else if (f.descontoOs == QLatin1String("S") || f.descontoOs == QLatin1String(" ")) {
        // In this branch the discount is taken from each unit's price, so 2 units at 100 with
        // discount 20 are worth 160. The commission shrinks by the same share: an item commission
        // of 10 becomes 10 - 10 × (20 / 100 × 100) / 100 = 8.
        vlValor = QStringLiteral("%1 * (%2 - %3)").arg(qtd, preco, descontoItem);
        // The item's commission reduced by its discount share; no commission without a price.
        comissao = QStringLiteral("COALESCE(I.vlComissao - I.vlComissao * (%1 / %2 * 100) / 100, 0)")
                       .arg(descontoItem, sqlDivisor(QStringLiteral("I.vlPreco")));
    } else {
        // The remaining setting ignores the item's discount in both value and commission.
        vlValor = QStringLiteral("%1 * %2").arg(qtd, preco);
        comissao = QStringLiteral("COALESCE(I.vlComissao, 0)");
    }
    // The requester's parts earn the sale's rate (one per document); a mechanic's items each their
    // own commission, summed: two items of equal commission are two commissions.
    const bool taxa = f.requisitante && !f.chaves.comissaoItemOficina;
    // The rate formula uses X.Comissao outside an aggregate, so it has to be in the GROUP BY. When
    // commissions are summed it must stay out, or an order with items of 5.00 and 7.00 would split
    // into two rows instead of one of 12.00.
    const QString porTaxa = taxa ? QStringLiteral(", X.Comissao") : QString();
    ConsultaPreparada c;
    // The join to Lancto doesn't compare the status, so launches 'G' and 'B' with the same number
    // and person are excluded in the WHERE; otherwise they would repeat the order's items.
    // COALESCE on dsSituacao keeps items without a situation, because null NOT IN (...) is not
    // true in SQL.
    c << QStringLiteral("SELECT X.dsDocumento, X.Nome, X.Código, X.dsCidade, X.dtData, X.dtPagamento, X.dsAprovado, "
                        "X.dtVencimento, X.nrObjeto, X.dsObservacao, SUM(X.vlValor) AS vlValor, %1 AS Comissao FROM ("
                        "SELECT O.cdCliente AS Código, O.nrOrcamento AS dsDocumento, %2 AS dsCidade, O.dtEmissao AS dtData, "
                        "O.dtEntrega AS dtPagamento, O.dtEntrega AS dtVencimento, O.dsAprovado, P.nmPessoa AS Nome, "
                        "O.nrObjeto, CAST('' AS VARCHAR(1)) AS dsObservacao, %3 AS vlValor, %4 AS Comissao "
                        "FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                        "INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
                        "INNER JOIN Lancto L ON L.dsLancamento = O.dsLancamento_1 AND L.cdPessoa = O.cdCliente "
                        "AND COALESCE(L.dsCancelado, 'N') = 'N' "
                        "WHERE COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') AND L.dsStatus NOT IN ('G', 'B') ")
             .arg(taxa ? QStringLiteral("SUM(X.vlValor) * (X.Comissao / 100)") : QStringLiteral("SUM(X.Comissao)"),
                  sqlCidade(), vlValor, comissao);
    // Both forms test dsImpresso directly, so an order where it is null is left out whatever the
    // setting.
    c << (f.chaves.soPedidosImpressos ? QStringLiteral(" AND O.dsImpresso = 'S' ") : QStringLiteral(" AND O.dsImpresso IN ('S', 'A') "));
    // An item that has a cdComissao belongs to the mechanic's report alone, so the same item is
    // never counted for both roles. Both branches use one marker, bound once below. There is no
    // "everyone" case: a cdComissao of 0 is compared as it stands.
    if (f.requisitante)
        c << QStringLiteral(" AND I.cdpessoa = :CDCOMISSAO AND I.cdComissao IS NULL ");
    else
        c << QStringLiteral(" AND I.cdComissao = :CDCOMISSAO ");
    c.param(QStringLiteral("CDCOMISSAO"), f.cdComissao);
    // The parenthesis ends the item query, so further item or order conditions go before it. The
    // GROUP BY names every column selected outside SUM; a column added to the list has to be added
    // here too.
    c << QStringLiteral(" AND O.dtEntrega BETWEEN :DTE1 AND :DTE2) X "
                        "GROUP BY X.dsDocumento, X.Nome, X.Código, X.dsCidade, X.dtData, X.dtPagamento, X.dsAprovado, "
                        "X.dtVencimento, X.nrObjeto, X.dsObservacao") << porTaxa;
    periodo(c, f, "DTE1", "DTE2");
    // Vencimento sorts by the delivery date, which this query also returns as dtVencimento; the
    // default sorts by the emission date. porTaxa may close the sort only because it is then also
    // grouped.
    switch (f.ordem) {
    case Vencimento: c << QStringLiteral(" ORDER BY X.dtVencimento NULLS FIRST, zv_ordem(X.Nome), X.Código, X.dsDocumento") << porTaxa; break;
    case Cliente: c << QStringLiteral(" ORDER BY zv_ordem(X.Nome), X.Código, X.dtVencimento NULLS FIRST, X.dsDocumento") << porTaxa; break;
    case Documento: c << QStringLiteral(" ORDER BY X.dsDocumento, zv_ordem(X.Nome), X.Código, X.dtVencimento NULLS FIRST") << porTaxa; break;
    default: c << QStringLiteral(" ORDER BY X.dtData NULLS FIRST, X.dsDocumento, zv_ordem(X.Nome), X.Código") << porTaxa; break;
    }
    return c;
}

// The joins repeat each instalment for each item of the group, and the aggregates undo this:
// SUM(DISTINCT) takes a payment once, and COUNT(DISTINCT PP.nrParcelas) divides out the repeated
// items. Take instalments of 120 and 80 with one due date, both fully paid, on a net sale of 200
// with one item of 50 in the group: 200 × (100 / 200) / 2 × 1 = 50.
ConsultaPreparada consultaComissaoFormaPagamento(const FiltroComissaoGrupo& f)
{
    const QString liquidoL = sqlDivisor(liquido(QStringLiteral("L")));
    // Joined items repeat an instalment equally in the sums above and below the line, so the ratio
    // doesn't depend on their number: fully paid gives 1 with one item or with three.
    const QString pagoSobreDevido = QStringLiteral("(SUM(COALESCE(PP.vlAmortizado, 0)) / %1)")
                                        .arg(sqlDivisor(QStringLiteral("SUM(COALESCE(PP.vlValor, 0)) + SUM(COALESCE(PP.vlAcrescimo, 0)) "
                                                                       "- SUM(COALESCE(PP.vlDesconto, 0))")));
    // The amount received, allocated to the group by its share of the sale's item value and
    // scaled by the paid ratio; null (no value, no commission) for a zero base.
    const QString recebido = casas(QStringLiteral("((SUM(DISTINCT COALESCE(PP.vlAmortizado, 0)) * (SUM(I.vlUnitario * I.nrQtd) / %1)) "
                                                  "/ %3) * %2")
                                       .arg(liquidoL, pagoSobreDevido, sqlDivisor(QStringLiteral("COUNT(DISTINCT PP.nrParcelas)"))),
                                   3);
    // Cash rows with different means or amounts form separate groups, each carrying the whole
    // received value. Dividing by the number of cash rows shares it out: 50 over two rows is 25 in
    // each. The count can't be zero, because the row C being grouped meets the same condition.
    const QString vendas = QStringLiteral("(SELECT COUNT(*) FROM Caixa CN WHERE %1 AND CN.dsCaixa = 'Venda de Produtos')")
                               .arg(mesmaChave(QStringLiteral("CN"), QStringLiteral("L")));
    ConsultaPreparada c;
    // The outer query adds the inner rows by group name and payment form. The CASE has no ELSE, so
    // a means outside the lists gets a null formapag and the final WHERE removes it. For the
    // commission, a received 50 with a stored commission of 10 on net 200 gives 2.5, and two cash
    // rows leave 1.25 in each.
    c << QStringLiteral("SELECT X.nmgrupo, X.formapag, %1 AS vlvalor, %2 AS vlcomissao FROM ("
                        "SELECT G.nmGrupo AS nmgrupo, "
                        "CASE WHEN C.dsExtenso IN (%3) THEN 'A Vista' WHEN C.dsExtenso IN (%4) THEN 'Parcelado' "
                        "WHEN C.dsExtenso = :cartao THEN 'Cartão' END AS formapag, "
                        "%5 AS valor, %6 AS comissao "
                        "FROM Lancto L INNER JOIN Caixa C ON %7 INNER JOIN Parcela PP ON %8 INNER JOIN IteLcto I ON %9 "
                        "INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo "
                        "WHERE PP.dtPagamento BETWEEN :DTE1 AND :DTE2 ")
             .arg(QStringLiteral("COALESCE(SUM(X.valor), 0)"), QStringLiteral("COALESCE(SUM(X.comissao), 0)"),
                  meios(c, QStringLiteral("vista"), {"Dinheiro", "Credito", "Ch a Vista"}),
                  meios(c, QStringLiteral("prazo"), {"Vend Prazo", "Depóst Bancário", "Dupl Banco", "Ch a Prazo"}),
                  duasCasas(QStringLiteral("%1 / %2").arg(recebido, vendas)),
                  casas(QStringLiteral("%1 / %2").arg(casas(QStringLiteral("%1 * L.vlComissao / %2").arg(recebido, liquidoL), 8), vendas), 4),
                  mesmaChave(QStringLiteral("C"), QStringLiteral("L")), mesmaChave(QStringLiteral("PP"), QStringLiteral("L")),
                  mesmaChave(QStringLiteral("I"), QStringLiteral("L")));
    c.param(QStringLiteral("cartao"), QString::fromUtf8("Cartão"));
    periodo(c, f, "DTE1", "DTE2");
    if (f.primeiraFormaPagamento)
        c << QStringLiteral(" AND PP.dtVencimento > L.dtEmissao ");
    // Null is tested apart on dsCancelado because null <> 'S' is not true in SQL, and items never
    // marked would be lost.
    c << QStringLiteral(" AND ((COALESCE(PP.vlValor, 0) - COALESCE(PP.vlDesconto, 0)) + COALESCE(PP.vlAcrescimo, 0)) > 0 "
                        "AND C.dsCaixa = 'Venda de Produtos' AND ")
             + zv::dominio::sqlLinhaVenda(QStringLiteral("C")) + QStringLiteral(" AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S') ");
    // Added on every call here, whereas the receipt list and the summary make it depend on
    // chaves.vendasOficinaMantidas.
    c << sqlSemVendaOficina();
    // There is no test for zero as in vendedor(), so 0 looks for launches whose cdComissao is 0
    // and doesn't mean everyone.
    c << QStringLiteral(" AND L.cdComissao = :CDCOMISSAO ");
    c.param(QStringLiteral("CDCOMISSAO"), f.cdComissao);
    // The key columns of L are grouped because the cash row count refers to them, and its value,
    // surcharge, discount and commission because the formulas use them outside an aggregate.
    c << QStringLiteral(" GROUP BY L.dsLancamento, L.dsStatus, L.cdPessoa, G.cdGrupo, G.nmGrupo, L.vlValor, C.dsExtenso, C.vlValor, "
                        "L.vlComissao, L.vlAcrescimo, L.vlDesconto, L.dtEmissao, PP.dtVencimento) X "
                        "WHERE X.formapag IS NOT NULL GROUP BY X.nmgrupo, X.formapag ORDER BY zv_ordem(X.nmgrupo), X.formapag");
    return c;
}

// Amounts come out positive; subtracting them from the sales is left to the reader of the result.
// The emission date also fills dtVencimento, so the rows can be read by the same column names as
// the sales by sale. Only a null dsCancelado counts as not cancelled.
ConsultaPreparada consultaDevolucoesGrupo(const FiltroComissaoGrupo& f)
{
    ConsultaPreparada c;
    c << QStringLiteral("SELECT P.cdPessoa AS Código, P.nmPessoa AS Nome, %1 AS dsCidade, L.dsLancamento AS dsDocumento, "
                        "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, %2 AS vlValor, L.Dt_Efefiva_E_S AS dtPagamento, "
                        "L.cdComissao, %3 AS dsObservacao, %4 AS Comissao "
                        "FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                        "WHERE L.dsStatus = 'G' AND L.dsCancelado IS NULL AND L.dtEmissao >= :DTE1 AND L.dtEmissao <= :DTE2 ")
             .arg(sqlCidade(), QStringLiteral("(%1 - %2 + %3)").arg(valor(QStringLiteral("L")), desconto(QStringLiteral("L")),
                                                                      acrescimo(QStringLiteral("L"))),
                  sqlDataCurta(QStringLiteral("L.Dt_Efefiva_E_S")), comissaoDevolucao(QStringLiteral("L")));
    periodo(c, f, "DTE1", "DTE2");
    vendedor(c, f);
    // Vencimento and the default both start with the emission date; they differ in the ties, which
    // go by customer name in the first and by document in the second.
    switch (f.ordem) {
    case Vencimento: c << QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, L.dsLancamento"); break;
    case Cliente: c << QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, L.dtEmissao NULLS FIRST, L.dsLancamento"); break;
    case Documento: c << QStringLiteral(" ORDER BY L.dsLancamento, zv_ordem(P.nmPessoa), P.cdPessoa"); break;
    default: c << QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, zv_ordem(P.nmPessoa), P.cdPessoa"); break;
    }
    return c;
}

// Joins two totals per salesperson, sales (V) and returns (D), to Pessoa. Both are grouped before
// the join, so neither multiplies the other, and LEFT JOIN keeps a person who has only one of
// them.
ConsultaPreparada consultaResumoComissaoGrupo(const FiltroComissaoGrupo& f)
{
    ConsultaPreparada c;
    QString vendas;
    if (f.porRecebimento) {
        const QString parcela = QStringLiteral("(C.vlValor + COALESCE(C.vlAcrescimo, 0) - COALESCE(C.vlDesconto, 0))");
        // Unlike the receipt list, this total doesn't require a stored commission: such
        // instalments add to VLVENDAS and count 0 in VLCOMISSAO.
        vendas = QStringLiteral("SELECT L.cdComissao AS CDCOMISSAO, SUM(COALESCE(%1, 0)) AS VLVENDAS, "
                                "SUM(COALESCE(L.vlComissao / %2 * %1, 0)) AS VLCOMISSAO "
                                "FROM Lancto L INNER JOIN Parcela C ON %3 "
                                "WHERE C.dtPagamento BETWEEN :DATA1 AND :DATA2 AND %6 %4 %5 "
                                "GROUP BY L.cdComissao")
                     .arg(parcela,
                          sqlDivisor(QStringLiteral("(%1 - %2)").arg(valor(QStringLiteral("L")), desconto(QStringLiteral("L")))),
                          mesmaChave(QStringLiteral("C"), QStringLiteral("L")),
                          f.primeiraFormaPagamento ? QStringLiteral(" AND C.dtVencimento > L.dtEmissao ") : QString(),
                          f.chaves.vendasOficinaMantidas ? QString() : sqlSemVendaOficina(), zv::dominio::sqlLinhaVenda());
    } else {
        const QString s = sqlValorServico(servicoFiltrado());
        // DISTINCT counts a sale with several cash rows once, and the key columns in the list keep
        // two sales of equal amounts apart. The rate is taken on the gross L.vlValor and the
        // receivable isn't added, unlike the query by sale. Value 200, service 50 and commission
        // 10 give sales of 150 and 5% of 150 = 7.50.
        vendas = QStringLiteral("SELECT V.cdComissao AS CDCOMISSAO, SUM(V.valor) AS VLVENDAS, SUM(V.comissao) AS VLCOMISSAO FROM ("
                                "SELECT DISTINCT L.dsLancamento, L.cdPessoa, L.dsStatus, L.cdComissao, "
                                "%1 - (%2 + %3) + %4 AS valor, "
                                "COALESCE((L.vlComissao * 100 / %5) * (%1 - %3 + %4) / 100, 0) AS comissao "
                                "FROM Lancto L INNER JOIN Caixa C ON %6 "
                                "WHERE C.dtData BETWEEN :DATA1 AND :DATA2 AND C.dsCaixa = 'Venda de Produtos' "
                                "AND %8 %7) V GROUP BY V.cdComissao")
                     .arg(valor(QStringLiteral("L")), desconto(QStringLiteral("L")), s, acrescimo(QStringLiteral("L")),
                          sqlDivisor(QStringLiteral("L.vlValor")), mesmaChave(QStringLiteral("C"), QStringLiteral("L")),
                          f.primeiraFormaPagamento
                              ? QStringLiteral(" AND C.dsExtenso IN (%1) ")
                                    .arg(meios(c, QStringLiteral("meio"), {"Credito", "Depóst Bancário", "Dinheiro", "Cartão"}))
                              : QString(),
                          zv::dominio::sqlLinhaVenda(QStringLiteral("C")));
    }
    const QString devolucoes =
        QStringLiteral("SELECT L.cdComissao AS CDCOMISSAO, SUM(%1 - %2 + %3) AS VLDEVOLUCOES, SUM(%4) AS VLCOMISSAO "
                       "FROM Lancto L WHERE L.dsStatus = 'G' AND L.dsCancelado IS NULL "
                       "AND L.dtEmissao >= :DATA3 AND L.dtEmissao <= :DATA4 GROUP BY L.cdComissao")
            .arg(valor(QStringLiteral("L")), desconto(QStringLiteral("L")), acrescimo(QStringLiteral("L")),
                 comissaoDevolucao(QStringLiteral("L")));
    // Each total is rounded before the subtraction, so DIFERENCA agrees to the cent with the two
    // columns printed beside it. COALESCE covers the side of the LEFT JOIN that found nothing.
    const QString vv = duasCasas(QStringLiteral("COALESCE(V.VLVENDAS, 0)")), vd = duasCasas(QStringLiteral("COALESCE(D.VLDEVOLUCOES, 0)"));
    const QString cv = duasCasas(QStringLiteral("COALESCE(V.VLCOMISSAO, 0)")), cd = duasCasas(QStringLiteral("COALESCE(D.VLCOMISSAO, 0)"));
    // Differences stop at zero: sales of 100 with returns of 130 show 0, not -30. Value and
    // commission are floored separately, so one can be zero while the other is not.
    c << QStringLiteral("SELECT COALESCE(V.CDCOMISSAO, D.CDCOMISSAO) AS CDCOMISSAO, P.nmPessoa AS NMPESSOA, "
                        "%1 AS VLVENDAS, %2 AS VLDEVOLUCOES, "
                        "CASE WHEN %1 - %2 > 0 THEN %1 - %2 ELSE 0 END AS DIFERENCA, "
                        "CASE WHEN %3 - %4 > 0 THEN %3 - %4 ELSE 0 END AS VLCOMISSAO "
                        "FROM Pessoa P LEFT JOIN (%5) V ON V.CDCOMISSAO = P.cdPessoa "
                        "LEFT JOIN (%6) D ON D.CDCOMISSAO = P.cdPessoa ")
             .arg(vv, vd, cv, cd, vendas, devolucoes);
    // A chosen person gets a row even without sales, with zeros. For everyone, only people with
    // Ser = 'U' and rounded sales above zero appear, so someone with returns alone is not listed.
    if (f.cdComissao > 0) {
        c << QStringLiteral(" WHERE P.cdPessoa = :CDCOMISSAO ");
        c.param(QStringLiteral("CDCOMISSAO"), f.cdComissao);
    } else {
        c << QStringLiteral(" WHERE P.Ser = 'U' AND %1 > 0 ").arg(vv);
    }
    c << QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), CDCOMISSAO NULLS FIRST");
    // Sales and returns use separate markers but the same period.
    c.param(QStringLiteral("DATA1"), f.inicio).param(QStringLiteral("DATA2"), f.fim);
    c.param(QStringLiteral("DATA3"), f.inicio).param(QStringLiteral("DATA4"), f.fim);
    return c;
}

std::array<ConsultaPreparada, 3> consultasExtratoComissao(const FiltroComissaoGrupo& f)
{
    std::array<ConsultaPreparada, 3> r;
    // An initializer_list only refers to its array. Here the arrays live as long as secoes,
    // because each entry is initialised in place with braces; a Secao copied out of this function
    // would be left pointing to nothing.
    struct Secao {
        const char* caixa;
        QString status;
        std::initializer_list<const char*> meios;
        bool semOficina;
    };
    const bool semOficina = !f.chaves.vendasOficinaMantidas;
    // The position in this table is the position in the returned array, so the order is part of
    // the result. The first section excludes workshop sales whatever the setting; the other two
    // follow it.
    const Secao secoes[3] = {
        {"Venda de Produtos", zv::dominio::sqlLinhaVenda(), {"Dinheiro", "Ch a Vista", "Depóst Bancário", "Credito"}, true},
        {"Venda de Produtos", zv::dominio::sqlLinhaVenda(), {"Ch a Prazo", "Cartão", "Vend Prazo", "Ticket"}, semOficina},
        {"Recebimento de Contas", QStringLiteral("L.dsStatus IN ('B', 'E', 'X', 'F')"),
         {"Dinheiro", "Ch a Vista", "Ch a Prazo", "Depóst Bancário", "Depóst Cartão"},
         semOficina}};
    for (int i = 0; i < 3; ++i) {
        ConsultaPreparada& c = r[size_t(i)];
        // Adds up the cash rows' own amounts, not the sale's value, so a sale paid partly in cash
        // and partly by card is split between sections. Each section has its own statement, which
        // lets the marker names repeat.
        c << QStringLiteral("SELECT C.dsExtenso AS dsextenso, COALESCE(SUM(C.vlValor), 0) AS valor "
                            "FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa INNER JOIN Caixa C ON %1 "
                            "WHERE (L.dsCancelado IS NULL OR L.dsCancelado NOT IN ('S', 'D')) "
                            "AND C.dtData BETWEEN :DTE1 AND :DTE2 AND C.dsCaixa = :caixa AND %2 "
                            "AND C.dsExtenso IN (%3) ")
                 .arg(mesmaChave(QStringLiteral("C"), QStringLiteral("L")), secoes[i].status,
                      meios(c, QStringLiteral("meio"), secoes[i].meios));
        c.param(QStringLiteral("caixa"), QString::fromUtf8(secoes[i].caixa));
        periodo(c, f, "DTE1", "DTE2");
        if (secoes[i].semOficina)
            c << sqlSemVendaOficina();
        if (f.cdComissao > 0) {
            c << QStringLiteral(" AND L.cdComissao = :VENDEDOR ");
            c.param(QStringLiteral("VENDEDOR"), f.cdComissao);
        }
        // dsCaixa is fixed by the filter, so this gives one row per means of payment. A means
        // without movement has no row rather than a zero.
        c << QStringLiteral(" GROUP BY C.dsCaixa, C.dsExtenso");
    }
    return r;
}

} // namespace zv::pagar
