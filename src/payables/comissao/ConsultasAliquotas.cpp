#include "payables/comissao/ConsultasAliquotas.h"

#include "domain/documentos/CondicoesLeitura.h"

#include <cmath>

namespace zv::pagar::aliquotas {

namespace {

// A launch's net value: value − discount + surcharge, nulls as 0.
QString liquidoDoLancamento(const QString& a)
{
    // The outer parentheses are needed because callers multiply the result by a rate: value 100,
    // discount 10 and surcharge 5 give 95 before the rate applies. Without the COALESCE calls a
    // single null discount would turn the whole amount into null.
    return QStringLiteral("(COALESCE(%1.vlValor, 0) - COALESCE(%1.vlDesconto, 0) + COALESCE(%1.vlAcrescimo, 0))").arg(a);
}

// Two rows of one launch (number, person and kind).
QString mesmoLancamento(const QString& a, const QString& b)
{
    // All three columns are compared because a number alone may recur for another person or kind.
    // A null in one of them matches nothing, so such a row drops out of the join.
    return QStringLiteral("%1.dsLancamento = %2.dsLancamento AND %1.cdPessoa = %2.cdPessoa AND %1.dsStatus = %2.dsStatus").arg(a, b);
}

// These fragments open with AND, so they can be appended only where a WHERE condition already
// stands before them.
const QString Vendas = QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda();
const QString NaoCanceladaOuG = QStringLiteral(" AND ") + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal);
const QString ItemNaoCancelado = QStringLiteral(" AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado);

// Sales made from a workshop order, left out unless the installation keeps them.
QString semOficina(const FiltroAliquotas& f)
{
    // An empty fragment leaves the query as it is, so callers can append the result without
    // testing the switch themselves.
    if (f.mantemOficina)
        return {};
    // The IS NOT NULL test is essential: a single null in a NOT IN list makes the comparison
    // unknown for the sales not in the list, and the query would return no rows. An order with
    // nrObjeto of 0 or null does not exclude its sale.
    return QStringLiteral(" AND L.dsLancamento NOT IN (SELECT O.dsLancamento_1 FROM Orcamento O WHERE O.nrObjeto > 0 "
                          "AND O.dsLancamento_1 IS NOT NULL)");
}

// The customer's city, from one address row; a customer without one is still listed.
const QString Cidade = QStringLiteral("(SELECT E.dsCidade FROM Endereco E WHERE E.cdPessoa = P.cdPessoa ORDER BY E.cdEndereco NULLS FIRST LIMIT 1)");

// Binds the period under the two names the caller's SQL uses, since these differ between queries
// (DTE1, DT1, DTINICIAL). The names must match the placeholders in the text. Both dates count as
// inside the period, as the queries compare with BETWEEN or with >= and <=.
ConsultaPreparada comPeriodo(const QString& sql, const FiltroAliquotas& f, const char* inicio, const char* fim)
{
    ConsultaPreparada c(sql);
    c.param(QString::fromLatin1(inicio), f.inicio);
    c.param(QString::fromLatin1(fim), f.fim);
    return c;
}

// The salesperson's rate of a sale: the portfolio rate given (bound under `nome`) or the sale's
// salesperson's own; none when the sale's salesperson is not a person.
QString taxaVendedor(std::optional<double> taxaCarteira, const QString& nome)
{
    // The rate is still read through Pessoa, although it is a bound value, so that a sale whose
    // salesperson is not a person yields null here as in the other branch, and its commission is
    // null too. A person with no rate on record gives 0 instead.
    if (taxaCarteira)
        return QStringLiteral("(SELECT COALESCE(CAST(:%1 AS DOUBLE PRECISION), 0) FROM Pessoa W WHERE W.cdPessoa = L.cdComissao)").arg(nome);
    return QStringLiteral("(SELECT COALESCE(W.vlComissao, 0) FROM Pessoa W WHERE W.cdPessoa = L.cdComissao)");
}

// The salesperson filter of page 4: over the portfolio, the salesperson's own sales to the walk-in
// consumer and every sale to a customer of the portfolio; otherwise the salesperson's sales.
QString filtroVendedor(const FiltroAliquotas& f, bool carteira)
{
    // Code 0 stands for everyone and adds no placeholder, which is why ligaVendedor binds no code
    // in that case.
    if (f.codigo == 0)
        return {};
    // The parentheses around the OR keep it under the period and cancellation conditions that come
    // before it; without them, portfolio sales of any date would get in. The walk-in consumer is
    // the person with the lowest code whose folded name contains "consumidor". The salesperson's
    // code appears twice, under two names, and both take the same value.
    if (carteira)
        return QStringLiteral(" AND ((L.cdComissao = :CDCOMISSAO AND L.cdPessoa = (SELECT X.cdPessoa FROM Pessoa X "
                              "WHERE zv_fold(X.nmPessoa) LIKE '%consumidor%' ORDER BY X.cdPessoa LIMIT 1)) "
                              "OR (L.cdPessoa IN (SELECT CL.cdPessoa FROM Cliente CL WHERE CL.cdPessoa_1 = :CDCOMISSAO1)))");
    return QStringLiteral(" AND L.cdComissao = :CDCOMISSAO");
}

// Must receive the same optional that was given to taxaVendedor: with no portfolio rate the SQL
// contains no rate placeholder, and nothing is bound. A rate of 2.456 becomes 245.6, rounds to 246
// and is bound as 2.46.
void ligaTaxa(ConsultaPreparada& c, std::optional<double> taxaCarteira)
{
    if (!taxaCarteira)
        return;
    // The rate as the hidden field holds it: two decimals.
    const double taxa = std::round(*taxaCarteira * 100.0) / 100.0;
    // Two names for one rate, because vendedor() reads it twice: for the commission and for the
    // percentage column.
    c.param(QStringLiteral("TAXA1"), taxa);
    c.param(QStringLiteral("TAXA2"), taxa);
}

} // namespace

// Builds an SQL expression, not a formatted value: 5 March 2024 comes out of the database as
// 05-03-24. The argument is pasted into the text six times, twice for each part, so pass a plain
// column and not a costly subquery. The result is text and would sort by day first, which is why
// the lists are ordered by the date columns themselves.
QString dataCurta(const QString& data)
{
    // Puts a zero before numbers under 10, so 7 becomes 07; this also covers years such as 2007,
    // whose remainder is 7.
    const auto doisDigitos = [](const QString& parte) {
        return QStringLiteral("(CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2)))").arg(parte);
    };
    return QStringLiteral("(%1 || '-' || %2 || '-' || %3)")
        .arg(doisDigitos(QStringLiteral("zv_dia(%1)").arg(data)), doisDigitos(QStringLiteral("zv_mes(%1)").arg(data)),
             doisDigitos(QStringLiteral("(zv_ano(%1) % 100)").arg(data)));
}

// --- Page 2: manufacturers ---

namespace {

// Items 0 and 2 share the default order by date. The further keys settle ties, so that repeated
// prints keep the same order. The query is grouped, so a column added here must also be in the
// GROUP BY of both manufacturer queries.
QString ordemFabricante(int ordem)
{
    switch (ordem) {
    case 1: return QStringLiteral(" ORDER BY zv_ordem(PF.nmPessoa), PF.cdPessoa, L.dtEmissao NULLS FIRST, L.dsLancamento");
    case 3: return QStringLiteral(" ORDER BY L.dsLancamento, zv_ordem(PF.nmPessoa), PF.cdPessoa");
    default: return QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(PF.nmPessoa), PF.cdPessoa, L.dsLancamento");
    }
}

// The shown value is rounded to cents, but the commission is taken from the unrounded sum: 3 units
// at 10.337 make 31.011, shown as 31.01, and at 10 percent the commission is 3.1011.
const QString ValorItens = QStringLiteral("ROUND(CAST(SUM(I.vlUnitario * I.nrQtd) AS NUMERIC), 2)");
const QString ComissaoFabricante = QStringLiteral("SUM(I.nrQtd * I.vlUnitario) * COALESCE(PF.vlComissao, 0) / 100");

} // namespace

// Needs a chosen salesperson, as the code filter is unconditional and 0 is not treated as
// everyone. The cash rows are grouped before the join; joined directly, a sale of 200 paid in two
// rows would be summed as 400. The period is tested on dtData while the payment date shown comes
// from dtEfetiva, so the two may differ. The inner joins leave out items whose product has no
// group or manufacturer on record, and sales whose salesperson is not in Funcionario.
ConsultaPreparada fabricante(const FiltroAliquotas& f)
{
    // The sale's cash rows only place it in the period: each sale counts once, whatever rows it
    // has, on the first effective date of its sale rows in the period.
    QString sql = QStringLiteral("SELECT PF.cdPessoa AS \"Código\", PF.nmPessoa AS \"Nome\", PF.vlComissao AS taxaFabricante, "
                                 "L.dsLancamento AS dsDocumento, L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, "
                                 "C.dtPagamento, ")
                  + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S")) + QStringLiteral(" AS dsObservacao, L.cdComissao, ") + ValorItens
                  + QStringLiteral(" AS vlValor, ") + ComissaoFabricante
                  + QStringLiteral(" AS Comissao FROM Lancto L "
                                   "INNER JOIN IteLcto I ON ") + mesmoLancamento(QStringLiteral("I"), QStringLiteral("L"))
                  + QStringLiteral(" INNER JOIN (SELECT C.dsLancamento, C.cdPessoa, C.dsStatus, MIN(zv_data(C.dtEfetiva)) AS dtPagamento "
                                   "FROM Caixa C WHERE C.dsCaixa = 'Venda de Produtos' AND C.dtData BETWEEN :DTE1 AND :DTE2 "
                                   "GROUP BY C.dsLancamento, C.cdPessoa, C.dsStatus) C ON ")
                  + mesmoLancamento(QStringLiteral("C"), QStringLiteral("L"))
                  + QStringLiteral(" INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                                   "INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo "
                                   "INNER JOIN Pessoa PF ON PF.cdPessoa = PR.cdPessoa_1 "
                                   "INNER JOIN Funcionario F ON F.cdPessoa = L.cdComissao "
                                   "WHERE L.cdComissao = :CDCOMISSAO")
                  + Vendas + ItemNaoCancelado + semOficina(f)
                  + QStringLiteral(" GROUP BY PF.cdPessoa, PF.nmPessoa, PF.vlComissao, L.dsLancamento, L.cdPessoa, L.dsStatus, "
                                   "L.dtEmissao, L.Dt_Efefiva_E_S, L.cdComissao, C.dtPagamento")
                  + ordemFabricante(f.ordem);
    ConsultaPreparada c = comPeriodo(sql, f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// Gives the same columns as fabricante(), so both results can be read alike. Returns are the
// launches with status G and are placed in the period by emission date; no cash row is required,
// and the payment date is the launch's own effective date.
ConsultaPreparada fabricanteDevolucoes(const FiltroAliquotas& f)
{
    QString sql = QStringLiteral("SELECT PF.cdPessoa AS \"Código\", PF.nmPessoa AS \"Nome\", PF.vlComissao AS taxaFabricante, "
                                 "L.dsLancamento AS dsDocumento, L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, "
                                 "L.Dt_Efefiva_E_S AS dtPagamento, ")
                  + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S")) + QStringLiteral(" AS dsObservacao, L.cdComissao, ") + ValorItens
                  + QStringLiteral(" AS vlValor, ") + ComissaoFabricante
                  + QStringLiteral(" AS Comissao FROM Lancto L INNER JOIN IteLcto I ON ")
                  + mesmoLancamento(QStringLiteral("I"), QStringLiteral("L"))
                  + QStringLiteral(" INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                                   "INNER JOIN Pessoa PF ON PF.cdPessoa = PR.cdPessoa_1 "
                                   "WHERE L.cdComissao = :CDCOMISSAO AND L.dsStatus = 'G' AND L.dtEmissao BETWEEN :DTE1 AND :DTE2")
                  + ItemNaoCancelado
                  + QStringLiteral(" GROUP BY PF.cdPessoa, PF.nmPessoa, PF.vlComissao, L.dsLancamento, L.cdPessoa, L.dsStatus, "
                                   "L.dtEmissao, L.Dt_Efefiva_E_S, L.cdComissao")
                  + ordemFabricante(f.ordem);
    ConsultaPreparada c = comPeriodo(sql, f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// --- Page 3: customers ---

namespace {

// Over the sales (X): the customer's name, the cash date and the document.
QString ordemCaixa(int ordem)
{
    // The order is applied outside the subquery, so it can use the aliases of X but not L, P or C.
    // The quoted names must match the aliases letter for letter, accents and case included. Any
    // item other than 1 sorts by cash date.
    return ordem == 1 ? QStringLiteral(" ORDER BY zv_ordem(X.\"Nome\"), X.\"Código\", X.dtCaixa, X.dsDocumento")
                      : QStringLiteral(" ORDER BY X.dtCaixa, zv_ordem(X.\"Nome\"), X.\"Código\", X.dsDocumento");
}

// Returns: "Vencimento" by date, "Cliente" by name, "Emissão" by date and document.
QString ordemDevolucao(int ordem)
{
    // Items 0 and 2 both start with the date and differ within a day: the first goes on by
    // customer name, the other by document number.
    switch (ordem) {
    case 0: return QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, L.dsLancamento");
    case 1: return QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, L.dtEmissao NULLS FIRST, L.dsLancamento");
    default: return QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, zv_ordem(P.nmPessoa), P.cdPessoa");
    }
}

// Shared frame of the two customer sales lists. The caller's columns must include "Código",
// "Nome", dsDocumento and dtCaixa, which the outer ORDER BY reads, and its filter must not be
// empty, because the next fragment starts with AND. The extra join may be empty. With `oficina`
// false the workshop filter is left out whatever the installation switch says.
QString vendasPorCaixa(const QString& colunas, const QString& juncao, const QString& filtro, const FiltroAliquotas& f, bool oficina)
{
    // The sale's cash rows only place it in the period: each sale is one line, on the first date
    // of its sale rows in the period, however many days it was paid on.
    return QStringLiteral("SELECT * FROM (SELECT ") + colunas
           + QStringLiteral(" FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa ") + juncao
           + QStringLiteral(" INNER JOIN (SELECT C.dsLancamento, C.cdPessoa, C.dsStatus, MIN(C.dtData) AS dtData FROM Caixa C "
                            "WHERE C.dsCaixa = 'Venda de Produtos' AND C.dtData BETWEEN :DTE1 AND :DTE2 "
                            "GROUP BY C.dsLancamento, C.cdPessoa, C.dsStatus) C ON ")
           + mesmoLancamento(QStringLiteral("C"), QStringLiteral("L")) + QStringLiteral(" WHERE ") + filtro + Vendas
           + NaoCanceladaOuG + (oficina ? semOficina(f) : QString()) + QStringLiteral(") X") + ordemCaixa(f.ordem);
}

// The first three arguments are SQL text placed straight into the statement; the salesperson's
// code stays a placeholder that the caller binds. The filter must not be empty, since an AND
// follows it. The value is the launch's stored one, without discount or surcharge, and the
// commission is read as stored and not calculated.
QString devolucoes(const QString& cdComissao, const QString& juncao, const QString& filtro, int ordem)
{
    return QStringLiteral("SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", ") + Cidade
           + QStringLiteral(" AS dsCidade, L.dsLancamento AS dsDocumento, L.Dt_Efefiva_E_S AS dtPagamento, ")
           + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S"))
           + QStringLiteral(" AS dsObservacao, L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, COALESCE(L.vlValor, 0) AS vlValor, ")
           + cdComissao + QStringLiteral(" AS cdComissao, COALESCE(L.vlComissao, 0) AS Comissao FROM Lancto L "
                                         "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa ")
           + juncao + QStringLiteral(" WHERE ") + filtro
           + QStringLiteral(" AND L.dsStatus = 'G' AND L.dsCancelado IS NULL AND L.dtEmissao >= :DTE1 AND L.dtEmissao <= :DTE2")
           + ordemDevolucao(ordem);
}

} // namespace

// The percentage comes from the customer's own record: a net value of 95 at 2 percent gives 1.90,
// and a customer without a rate gives 0. The dtCaixa column is there for the sort in ordemCaixa. A
// salesperson has to be chosen, as code 0 is bound like any other.
ConsultaPreparada cliente(const FiltroAliquotas& f)
{
    const QString colunas = QStringLiteral("P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", L.dsLancamento AS dsDocumento, "
                                           "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, L.cdComissao, C.dtData AS dtCaixa, ")
                            + liquidoDoLancamento(QStringLiteral("L")) + QStringLiteral(" AS vlValor, ") + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S"))
                            + QStringLiteral(" AS dsObservacao, L.Dt_Efefiva_E_S AS dtPagamento, ") + liquidoDoLancamento(QStringLiteral("L"))
                            + QStringLiteral(" * COALESCE(P.vlComissao, 0) / 100 AS Comissao");
    ConsultaPreparada c = comPeriodo(vendasPorCaixa(colunas, {}, QStringLiteral("L.cdComissao = :CDCOMISSAO"), f, true), f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// No extra join is needed, because the salesperson is taken from the return itself.
ConsultaPreparada clienteDevolucoes(const FiltroAliquotas& f)
{
    ConsultaPreparada c = comPeriodo(devolucoes(QStringLiteral("L.cdComissao"), {}, QStringLiteral("L.cdComissao = :CDCOMISSAO"), f.ordem),
                                     f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// The salesperson is found through the customer's Cliente row, and that code is returned as
// cdComissao in place of the seller's, so the rows belong to the portfolio's owner. The payment
// date is the first cash date in the period, where cliente() gives the effective date. Workshop
// sales stay in the list regardless of f.mantemOficina.
ConsultaPreparada carteiraCliente(const FiltroAliquotas& f)
{
    const QString colunas = QStringLiteral("P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", L.dsLancamento AS dsDocumento, "
                                           "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, CL.cdPessoa_1 AS cdComissao, "
                                           "C.dtData AS dtCaixa, ")
                            + liquidoDoLancamento(QStringLiteral("L")) + QStringLiteral(" AS vlValor, ") + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S"))
                            + QStringLiteral(" AS dsObservacao, C.dtData AS dtPagamento, ") + liquidoDoLancamento(QStringLiteral("L"))
                            + QStringLiteral(" * COALESCE(L.vlComissao, 0) / 100.0 AS Comissao");
    ConsultaPreparada c = comPeriodo(vendasPorCaixa(colunas, QStringLiteral("INNER JOIN Cliente CL ON CL.cdPessoa = L.cdPessoa"),
                                                    QStringLiteral("CL.cdPessoa_1 = :CDCOMISSAO"), f, false),
                                     f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// Joins and filters through Cliente just as carteiraCliente() does, so that sales and returns
// cover the same set of customers.
ConsultaPreparada carteiraClienteDevolucoes(const FiltroAliquotas& f)
{
    ConsultaPreparada c = comPeriodo(devolucoes(QStringLiteral("CL.cdPessoa_1"), QStringLiteral("INNER JOIN Cliente CL ON CL.cdPessoa = L.cdPessoa"),
                                                QStringLiteral("CL.cdPessoa_1 = :CDCOMISSAO"), f.ordem),
                                     f, "DTE1", "DTE2");
    c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// --- Page 4: salespeople ---

namespace {

// The net value of the receivable launch ("B") of the same number, person and emission date.
const QString ValorB = QStringLiteral("COALESCE((SELECT COALESCE(B.vlValor, 0) - COALESCE(B.vlDesconto, 0) + COALESCE(B.vlAcrescimo, 0) "
                                      "FROM Lancto B WHERE B.dsLancamento = L.dsLancamento AND B.cdPessoa = L.cdPessoa "
                                      "AND B.dtEmissao = L.dtEmissao AND B.dsStatus = 'B'), 0)");

// Serves both the sales and the returns, which therefore have to keep the aliases P and L. Items 0
// and 2 fall to the default.
QString ordemVendedor(int ordem)
{
    switch (ordem) {
    case 1: return QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, L.dtEmissao NULLS FIRST, L.dsLancamento");
    case 3: return QStringLiteral(" ORDER BY L.dsLancamento, zv_ordem(P.nmPessoa), P.cdPessoa");
    default: return QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, L.dsLancamento");
    }
}

// Completes the binding after comPeriodo. The rate passed here must be the one the SQL was built
// with, after vendedor() or vendedorDevolucoes() has dropped it for code 0, and not the caller's
// original argument.
void ligaVendedor(ConsultaPreparada& c, const FiltroAliquotas& f, std::optional<double> taxaCarteira)
{
    if (f.codigo != 0) {
        c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
        c.param(QStringLiteral("CDCOMISSAO1"), f.codigo);
    }
    ligaTaxa(c, taxaCarteira);
}

} // namespace

// A sale of 100 with discount 10 and surcharge 5, plus a matching B launch worth 50, is listed at
// 145; its commission base is 90 + 50 = 140, which at 2 percent gives 2.80. The cash rows are
// tested with EXISTS and not joined, so a sale paid in three rows stays one line. Their dates are
// not checked: the emission date places the sale in the period.
ConsultaPreparada vendedor(const FiltroAliquotas& f, std::optional<double> taxaCarteira)
{
    // The portfolio applies only when there is both a rate and a chosen salesperson. With code 0 a
    // given rate is dropped, and sales are paid at their own salesperson's rate.
    const bool carteira = taxaCarteira.has_value() && f.codigo != 0;
    const std::optional<double> taxa = carteira ? taxaCarteira : std::nullopt;
    QString sql = QStringLiteral("SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", L.dsLancamento AS dsDocumento, "
                                 "L.Dt_Efefiva_E_S AS dtPagamento, L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, L.cdComissao, ")
                  + liquidoDoLancamento(QStringLiteral("L")) + QStringLiteral(" + ") + ValorB + QStringLiteral(" AS vlValor, ")
                  + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S")) + QStringLiteral(" AS dsObservacao, ")
                  + QStringLiteral("((COALESCE(L.vlValor, 0) - COALESCE(L.vlDesconto, 0)) + ") + ValorB + QStringLiteral(") * ")
                  + taxaVendedor(taxa, QStringLiteral("TAXA1")) + QStringLiteral(" / 100 AS Comissao, ")
                  + taxaVendedor(taxa, QStringLiteral("TAXA2"))
                  + QStringLiteral(" AS percentualComissao FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                                   "WHERE L.dtEmissao BETWEEN :DTE1 AND :DTE2")
                  + Vendas + NaoCanceladaOuG + QStringLiteral(" AND EXISTS (SELECT 1 FROM Caixa C WHERE ")
                  + mesmoLancamento(QStringLiteral("C"), QStringLiteral("L")) + QStringLiteral(")") + semOficina(f)
                  + filtroVendedor(f, carteira) + ordemVendedor(f.ordem);
    ConsultaPreparada c = comPeriodo(sql, f, "DTE1", "DTE2");
    ligaVendedor(c, f, taxa);
    return c;
}

ConsultaPreparada vendedorDevolucoes(const FiltroAliquotas& f, std::optional<double> taxaCarteira)
{
    // The same reduction as in vendedor(); the two must change together, or sales and returns
    // would be filtered and rated differently for the same choices.
    const bool carteira = taxaCarteira.has_value() && f.codigo != 0;
    const std::optional<double> taxa = carteira ? taxaCarteira : std::nullopt;
    QString sql = QStringLiteral("SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", ") + Cidade
                  + QStringLiteral(" AS dsCidade, L.dsLancamento AS dsDocumento, '' AS dsObservacao, L.dtEmissao AS dtVencimento, "
                                   "L.dtEmissao AS dtData, L.Dt_Efefiva_E_S AS dtPagamento, ")
                  + liquidoDoLancamento(QStringLiteral("L")) + QStringLiteral(" AS vlValor, L.cdComissao, ") + liquidoDoLancamento(QStringLiteral("L"))
                  + QStringLiteral(" * ") + taxaVendedor(taxa, QStringLiteral("TAXA1"))
                  + QStringLiteral(" / 100 AS Comissao FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                                   "WHERE L.dsStatus = 'G' AND L.dsCancelado IS NULL AND L.dtEmissao >= :DTE1 AND L.dtEmissao <= :DTE2")
                  + filtroVendedor(f, carteira) + ordemVendedor(f.ordem);
    ConsultaPreparada c = comPeriodo(sql, f, "DTE1", "DTE2");
    ligaVendedor(c, f, taxa);
    return c;
}

// Sums the sales per salesperson in the database. The inner join on Pessoa leaves out sales whose
// salesperson is not a person. Grouping by code as well as name keeps two people of the same name
// apart. The order is fixed, and f.ordem is not read.
ConsultaPreparada resumoVendedor(const FiltroAliquotas& f)
{
    QString sql = QStringLiteral("SELECT L.cdComissao AS cdComissao, W.nmPessoa AS nmPessoa, SUM(") + liquidoDoLancamento(QStringLiteral("L"))
                  + QStringLiteral(") AS vlValor FROM Lancto L INNER JOIN Pessoa W ON W.cdPessoa = L.cdComissao "
                                   "WHERE L.dtEmissao BETWEEN :DTINICIAL AND :DTFINAL")
                  + Vendas + NaoCanceladaOuG + QStringLiteral(" AND EXISTS (SELECT 1 FROM Caixa C WHERE ")
                  + mesmoLancamento(QStringLiteral("C"), QStringLiteral("L")) + QStringLiteral(")") + semOficina(f)
                  + (f.codigo != 0 ? QStringLiteral(" AND L.cdComissao = :CDCOMISSAO") : QString())
                  + QStringLiteral(" GROUP BY L.cdComissao, W.nmPessoa ORDER BY zv_ordem(W.nmPessoa), L.cdComissao NULLS FIRST");
    ConsultaPreparada c = comPeriodo(sql, f, "DTINICIAL", "DTFINAL");
    // Repeats the test that added the placeholder above; for code 0 the text has no such name.
    if (f.codigo != 0)
        c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    return c;
}

// The amounts come from the items, so a discount or surcharge on the launch does not change them:
// 2 units at 10 and 1 at 30 count as 50. No cash row is required, and neither f.mantemOficina nor
// f.ordem is read. Items whose product has no group on record are left out by the joins.
ConsultaPreparada resumoVendedorGrupo(const FiltroAliquotas& f)
{
    QString sql = QStringLiteral("SELECT L.cdComissao AS cdComissao, P.nmPessoa AS nmPessoa, G.nmGrupo AS nmGrupo, G.cdGrupo AS cdGrupo, "
                                 "SUM(I.vlUnitario * I.nrQtd) AS vlvalor FROM Lancto L INNER JOIN IteLcto I ON ")
                  + mesmoLancamento(QStringLiteral("I"), QStringLiteral("L"))
                  + QStringLiteral(" INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo "
                                   "INNER JOIN Pessoa P ON P.cdPessoa = L.cdComissao "
                                   "WHERE L.dtEmissao BETWEEN :DT1 AND :DT2 AND I.dsCancelado IS NULL")
                  + Vendas + NaoCanceladaOuG + (f.codigo != 0 ? QStringLiteral(" AND L.cdComissao = :cdComissao") : QString())
                  + QStringLiteral(" GROUP BY L.cdComissao, G.cdGrupo, G.nmGrupo, P.nmPessoa ORDER BY zv_ordem(P.nmPessoa), L.cdComissao NULLS FIRST, zv_ordem(G.nmGrupo), G.cdGrupo");
    ConsultaPreparada c = comPeriodo(sql, f, "DT1", "DT2");
    if (f.codigo != 0)
        c.param(QStringLiteral("cdComissao"), f.codigo);
    return c;
}

// --- Page 5: professionals ---

ConsultaPreparada profissional(const FiltroAliquotas& f)
{
    // Used for both the value and the commission: an order of 200 with discount 20 counts as 180,
    // and at 5 percent pays 9.00.
    const QString valor = QStringLiteral("(COALESCE(O.vlValor, 0) - COALESCE(O.nrDesconto, 0))");
    // The payment date and the note have no source here and are filled in so that the usual
    // columns exist; the CAST gives the empty date its type. The LEFT JOIN keeps orders without a
    // known customer, while the inner joins drop those whose professional is not registered. Rows
    // are sorted by professional, whatever f.ordem holds.
    QString sql = QStringLiteral("SELECT O.cdCliente AS \"Código\", C.nmPessoa AS \"Nome\", O.nrOrcamento AS dsDocumento, "
                                 "PP.cdPessoa AS codVendedor, PP.nmPessoa AS vendedor, O.dtEmissao AS dtVencimento, O.dtEmissao AS dtData, "
                                 "CAST(NULL AS DATE) AS dtPagamento, '' AS dsObservacao, O.cdProfissional AS cdProfissional, ")
                  + valor + QStringLiteral(" AS vlValor, ") + valor
                  + QStringLiteral(" * COALESCE(PP.vlComissao, 0) / 100 AS Comissao FROM Orcamento O "
                                   "INNER JOIN Profissional PR ON PR.cdPessoa = O.cdProfissional "
                                   "INNER JOIN Pessoa PP ON PP.cdPessoa = O.cdProfissional "
                                   "LEFT JOIN Pessoa C ON C.cdPessoa = O.cdCliente "
                                   "WHERE O.dsImpresso = 'S' AND O.dtEmissao BETWEEN :DT1 AND :DT2")
                  + (f.codigo != 0 ? QStringLiteral(" AND O.cdProfissional = :CDPROF") : QString())
                  + QStringLiteral(" ORDER BY zv_ordem(PP.nmPessoa), O.cdProfissional NULLS FIRST, O.dtEmissao NULLS FIRST, O.nrOrcamento");
    ConsultaPreparada c = comPeriodo(sql, f, "DT1", "DT2");
    if (f.codigo != 0)
        c.param(QStringLiteral("CDPROF"), f.codigo);
    return c;
}

// --- Page 6: subgroups ---

ConsultaPreparada subGrupo(const FiltroAliquotas& f, int subGrupo)
{
    // The subgroup is part of the GROUP BY, so a sale may give several rows: items of 100 in a
    // subgroup at 2 percent and 50 in one at 3 percent give two rows, with commissions 2.00 and
    // 1.50.
    const QString soma = QStringLiteral("SUM(I.vlUnitario * I.nrQtd)");
    // The MAX(cdCaixa) subquery looks at all cash rows of the sale, whatever their kind or date.
    // If the highest-coded one is not a sale row of the period, the sale is left out, even when an
    // earlier row would qualify. Narrowing the subquery would change which sales count. WHERE 1 =
    // 1 gives the fragments that start with AND a condition to follow.
    QString sql = QStringLiteral("SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", L.dsLancamento AS dsDocumento, "
                                 "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtData, ")
                  + soma + QStringLiteral(" AS vlValor, ") + dataCurta(QStringLiteral("L.Dt_Efefiva_E_S"))
                  + QStringLiteral(" AS dsObservacao, L.cdComissao, L.Dt_Efefiva_E_S AS dtPagamento, COALESCE(S.vlComissao, 0) * ") + soma
                  + QStringLiteral(" / 100 AS Comissao FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                                   "INNER JOIN IteLcto I ON ") + mesmoLancamento(QStringLiteral("I"), QStringLiteral("L"))
                  + QStringLiteral(" INNER JOIN Caixa CA ON ") + mesmoLancamento(QStringLiteral("CA"), QStringLiteral("L"))
                  + QStringLiteral(" AND CA.dsCaixa = 'Venda de Produtos' AND CA.dtData BETWEEN :DT1 AND :DT2 "
                                   "AND CA.cdCaixa = (SELECT MAX(X.cdCaixa) FROM Caixa X WHERE ")
                  + mesmoLancamento(QStringLiteral("X"), QStringLiteral("L"))
                  + QStringLiteral(") INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                                   "INNER JOIN SubGrupo S ON S.cdSubGrupo = PR.cdSubGrupo "
                                   "INNER JOIN Grupo G ON G.cdGrupo = S.cdGrupo WHERE 1 = 1")
                  + Vendas + NaoCanceladaOuG + semOficina(f)
                  + (f.codigo != 0 ? QStringLiteral(" AND L.cdComissao = :CDCOMISSAO") : QString())
                  + (subGrupo != 0 ? QStringLiteral(" AND S.cdSubGrupo = :SUBGRUPO") : QString())
                  + QStringLiteral(" GROUP BY P.cdPessoa, P.nmPessoa, L.dsLancamento, L.cdPessoa, L.dsStatus, L.dtEmissao, "
                                   "L.Dt_Efefiva_E_S, L.cdComissao, S.cdSubGrupo, S.vlComissao")
                  + (f.ordem == 0 ? QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, L.dtEmissao NULLS FIRST, L.dsLancamento")
                                  : QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa, L.dsLancamento"));
    ConsultaPreparada c = comPeriodo(sql, f, "DT1", "DT2");
    if (f.codigo != 0)
        c.param(QStringLiteral("CDCOMISSAO"), f.codigo);
    // A subgroup of 0 adds neither text nor value, like the salesperson's code.
    if (subGrupo != 0)
        c.param(QStringLiteral("SUBGRUPO"), subGrupo);
    return c;
}

} // namespace zv::pagar::aliquotas
