/*
 * Computes the commission-by-discount report's rows and the two lists its filter offers.
 * linhasPercentuaisComissao builds one SELECT from the filter, runs it, and passes each cash entry
 * with its sale's amounts to calculaPercentual, which needs no database. The commission rules are
 * read once before the loop and shared by all rows. Row order matters to the printed report, which
 * groups on cdcomissao.
 */
#include "payables/percentuais/LinhasPercentuaisComissao.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"
#include "platform/report/Dados.h"

namespace zv::pagar {

const QList<FormaPagamentoComissao>& formasPagamentoComissao()
{
    // The first text is the one shown, the second the one compared with Caixa.dsExtenso in the IN
    // list. They differ for some forms ("Cheque a prazo" selects "Ch a Prazo"), so a changed
    // second text stops finding its entries. The list is built on the first call, and the returned
    // reference stays valid while the program runs.
    static const QList<FormaPagamentoComissao> formas{
        {QStringLiteral("Dinheiro"), QStringLiteral("Dinheiro")},
        {QStringLiteral("Cartão"), QStringLiteral("Cartão")},
        {QStringLiteral("Crédito"), QStringLiteral("Credito")},
        {QStringLiteral("Ticket"), QStringLiteral("Ticket")},
        {QStringLiteral("Cheque a prazo"), QStringLiteral("Ch a Prazo")},
        {QStringLiteral("Cheque à vista"), QStringLiteral("Ch a Vista")},
        {QStringLiteral("Venda a prazo"), QStringLiteral("Vend Prazo")},
        {QStringLiteral("Garantia/Sucata"), QStringLiteral("Gar/Sucata")},
        {QStringLiteral("Duplicata de Banco"), QStringLiteral("Dupl Banco")},
        {QStringLiteral("Depósito Bancário"), QStringLiteral("Depóst Bancário")},
    };
    return formas;
}

// The inner joins leave out staff without a post or without a person record. The person code
// breaks ties, so two sellers of one name keep a fixed order.
QList<VendedorComissao> vendedoresComissao(const QSqlDatabase& db)
{
    // Posts in folded form (any case, with or without accents).
    static const QStringList cargos{QStringLiteral("gerente"), QStringLiteral("vendedor"), QStringLiteral("caixa"),
                                    QStringLiteral("tecnico"), QStringLiteral("mecanico")};
    zv::db::Consulta q(db, QStringLiteral("SELECT F.nmFuncionario, F.cdPessoa FROM Funcionario F "
                                          "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                          "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                                          "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' AND zv_fold(C.nmCargo) ")
                               + zv::db::marcasIn(QStringLiteral("cargo"), cargos.size())
                               + QStringLiteral(" ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
    // Fills the marks that marcasIn wrote under the same name; their number was taken from this
    // same list.
    q.paramLista(QStringLiteral("cargo"), cargos);
    q.executa();
    QList<VendedorComissao> r;
    while (q.proxima())
        r.append({q.valor(0).toString().trimmed(), q.valor(1).toInt()});
    return r;
}

// Example: a sale of 200 with a discount of 20, of which 90 entered the cash. The discount is 20 ×
// 100 / 200 = 10 %, the base is 180, and the gross share is 90 × 200 / 180 = 100. A rule giving 5
// % at a 10 % discount makes the commission 5 × 90 / 100 = 4.50, on the cash amount and not on the
// gross.
CalculoPercentual calculaPercentual(zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency valorCaixa,
                                    const QList<TRegraComissao>& regras, std::optional<double> comissaoFixa)
{
    CalculoPercentual c;
    // A sale without value has no discount share: 0 % and the cash amount as gross.
    if (!vlValor.ehZero())
        c.percentualDesconto = double(vlDesconto.bruto()) * 100.0 / double(vlValor.bruto());
    // Zero when the discount equals the whole value; the test below then avoids a division by
    // zero.
    const zv::Currency base = vlValor - vlDesconto;
    if (vlValor.ehZero() || base.ehZero())
        c.valorBruto = valorCaixa;
    else
        c.valorBruto = zv::Currency::paraQuatroCasas(valorCaixa.paraDouble() * vlValor.paraDouble() / base.paraDouble());
    // A fixed percentage wins whenever one is present, even 0, and the rules are then not
    // consulted. The commission below uses this unrounded figure, not the rounded
    // percentualComissao.
    const double percentual = comissaoFixa ? *comissaoFixa : comissaoDoDesconto(regras, c.percentualDesconto).paraDouble();
    c.percentualComissao = zv::Currency::paraQuatroCasas(percentual);
    c.valorComissao = zv::Currency::paraQuatroCasas(percentual * valorCaixa.paraDouble() / 100.0);
    return c;
}

zv::rel::Dados linhasPercentuaisComissao(const QSqlDatabase& db, const FiltroPercentuaisComissao& filtro)
{
    const QStringList colunas{QStringLiteral("dslancamento"), QStringLiteral("dtEmissao"), QStringLiteral("vlvalor"),
                              QStringLiteral("vlDesconto"), QStringLiteral("valorLiquidoCaixa"), QStringLiteral("valorBrutoCaixa"),
                              QStringLiteral("cdcomissao"), QStringLiteral("dsextenso"), QStringLiteral("cliente"),
                              QStringLiteral("vendedor"), QStringLiteral("percentualDesconto"), QStringLiteral("percentualComissao"),
                              QStringLiteral("valorComissao")};
    zv::rel::Dados dados(colunas);
    // With no form chosen the IN list would have no marks, so the result is the columns without
    // rows.
    if (filtro.formas.isEmpty())
        return dados;
    // A sale with several cash entries gives one row for each: vlvalor and vlDesconto repeat the
    // sale's amounts, while valorLiquidoCaixa is that entry's own. Both ends of the period are
    // included by BETWEEN.
    QString sql = QStringLiteral(
        "SELECT L.dsLancamento AS dslancamento, L.dtEmissao, L.vlValor AS vlvalor, L.vlDesconto, C.vlValor AS valorLiquidoCaixa, "
        "L.cdComissao AS cdcomissao, C.dsExtenso AS dsextenso, P.nmPessoa AS cliente, V.nmPessoa AS vendedor "
        "FROM Lancto L "
        "INNER JOIN Caixa C ON C.dsLancamento = L.dsLancamento AND C.cdPessoa = L.cdPessoa AND C.dsStatus = L.dsStatus "
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "INNER JOIN Pessoa V ON V.cdPessoa = L.cdComissao "
        "WHERE L.dtEmissao BETWEEN :inicio AND :fim AND ") + zv::dominio::sqlLinhaVenda()
        + QStringLiteral(" AND ") + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal)
        + QStringLiteral(" AND C.dsExtenso ");
    sql += zv::db::marcasIn(QStringLiteral("forma"), filtro.formas.size());
    if (filtro.cdVendedor != 0)
        sql += QStringLiteral(" AND L.cdComissao = :vendedor");
    // The seller's code follows the name, so rows of two sellers with one name do not mix and each
    // code stays in one run.
    sql += QStringLiteral(" ORDER BY zv_ordem(V.nmPessoa), L.cdComissao NULLS FIRST, ");
    switch (filtro.ordem) {
    case FiltroPercentuaisComissao::PorCliente:
        sql += QStringLiteral("zv_ordem(P.nmPessoa), L.cdPessoa, ");
        break;
    case FiltroPercentuaisComissao::PorEmissao:
        sql += QStringLiteral("L.dtEmissao, ");
        break;
    // PorLancamento needs no extra key, because the launch and the cash entry close the ORDER BY
    // in every case.
    default:
        break;
    }
    sql += QStringLiteral("L.dsLancamento, C.cdCaixa");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("inicio"), filtro.inicio).param(QStringLiteral("fim"), filtro.fim);
    q.paramLista(QStringLiteral("forma"), filtro.formas);
    // The :vendedor mark exists in the SQL only under this same condition; the two tests must
    // change together.
    if (filtro.cdVendedor != 0)
        q.param(QStringLiteral("vendedor"), filtro.cdVendedor);
    q.executa();

    // Read once for the run; a fixed percentage never looks at the rules, so the query is spared.
    const QList<TRegraComissao> regras = filtro.comissaoFixa ? QList<TRegraComissao>{} : TDAOPercentualComissao::regras(db);
    while (q.proxima()) {
        const zv::Currency valor = zv::Currency::deVariant(q.valor(QStringLiteral("vlvalor")));
        const zv::Currency desconto = zv::Currency::deVariant(q.valor(QStringLiteral("vlDesconto")));
        const zv::Currency caixa = zv::Currency::deVariant(q.valor(QStringLiteral("valorLiquidoCaixa")));
        const CalculoPercentual c = calculaPercentual(valor, desconto, caixa, regras, filtro.comissaoFixa);
        // The values are given in the order of `colunas` above; moving one means moving the other.
        dados.acrescenta({q.valor(QStringLiteral("dslancamento")).toString().trimmed(),
                          zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date(),
                          QVariant::fromValue(valor),
                          QVariant::fromValue(desconto),
                          QVariant::fromValue(caixa),
                          QVariant::fromValue(c.valorBruto),
                          q.valor(QStringLiteral("cdcomissao")).toInt(),
                          q.valor(QStringLiteral("dsextenso")).toString(),
                          q.valor(QStringLiteral("cliente")).toString(),
                          q.valor(QStringLiteral("vendedor")).toString(),
                          c.percentualDesconto,
                          QVariant::fromValue(c.percentualComissao),
                          QVariant::fromValue(c.valorComissao)});
    }
    return dados;
}

} // namespace zv::pagar
