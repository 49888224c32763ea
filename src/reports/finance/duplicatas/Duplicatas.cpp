/*
 * Reads what is needed to issue duplicatas: the debtors, the open installments of one debtor, and
 * the marked installments as documents or as receipt items. The three installment reads share the
 * joins and conditions of sqlAbertas, so they agree on what counts as open. Marks pass through a
 * pair of functions, sqlMarcadas writing the markers and executaMarcadas binding them, which must
 * be given the same list. Result columns are read by position, so each SELECT list and the code
 * that reads it have to change together.
 */
#include "reports/finance/duplicatas/Duplicatas.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

using zv::Currency;
using zv::db::Consulta;

namespace zv::relfinanceiro {

namespace {

// The debtors: individuals and legal entities with an address, of kind C, I or T; `filtro` is
// " AND P.cdPessoa = :codigo" for one of them or empty for all.
QString sqlDevedores(const QString& filtro)
{
    // Opens both halves of the union with the same nine columns, to which each half adds three.
    // COALESCE keeps a missing street or number from making the whole address NULL, as joining
    // text with NULL would.
    const QString comum = QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa AS Devedor, P.Existir, "
        "COALESCE(E.nmLogradouro, '') || ', ' || COALESCE(E.nrNumero, '') AS Logradouro, E.dsComplemento AS Complemento, "
        "E.dsCep AS CEP, E.dsBairro AS Bairro, E.dsCidade AS Cidade, E.dsUf AS UF, ");
    // The filter goes into both halves, since a debtor may be found in either. The company half
    // puts its CGC in the CPF column and its registered name in Razao, so the reader needs no
    // distinction. UNION also merges rows that are equal in every column, but a person with two
    // different addresses still gives two rows.
    return QStringLiteral("SELECT * FROM (") + comum + QStringLiteral("W.dsIdentidade AS Razao, W.dsCpf AS CPF, W.dsInscricaoEstadual AS RG "
                                  "FROM Pessoa P JOIN P_Fisica W ON W.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                  "WHERE P.Ser IN ('C', 'I', 'T')")
        + filtro + QStringLiteral(" UNION ") + comum
        + QStringLiteral("W.nmRazao AS Razao, W.CGC AS CPF, W.dsInscricaoEstadual AS RG "
                         "FROM Pessoa P JOIN P_Juridica W ON W.cdPessoa = P.cdPessoa JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                         "WHERE P.Ser IN ('C', 'I', 'T')")
        + filtro + QStringLiteral(") X ORDER BY zv_ordem(X.Devedor), X.cdPessoa");
}

// Positions 0 to 8 are the shared columns of sqlDevedores, and 9 to 11 those that each half of the
// union adds.
QList<DevedorDuplicata> leDevedores(Consulta& q)
{
    QList<DevedorDuplicata> lista;
    while (q.proxima()) {
        DevedorDuplicata d;
        d.cdPessoa = q.valor(0).toInt();
        d.nome = q.valor(1).toString();
        d.existir = q.valor(2).toString();
        d.logradouro = q.valor(3).toString();
        d.complemento = q.valor(4).toString();
        d.cep = q.valor(5).toString();
        d.bairro = q.valor(6).toString();
        d.cidade = q.valor(7).toString();
        d.uf = q.valor(8).toString();
        d.razao = q.valor(9).toString();
        d.cpf = q.valor(10).toString();
        d.rg = q.valor(11).toString();
        lista.append(d);
    }
    return lista;
}

// The open receivable installments of the debtor, with the joins every read of this screen shares
// (A: Parcela, L: Lancto, T: TpLancto).
QString sqlAbertas()
{
    // Follows directly on a SELECT list and ends inside the WHERE clause, so callers can append "
    // AND …" or an ORDER BY. It needs :cdPessoa bound. The outstanding balance must be above zero,
    // which leaves settled installments out of every read.
    return QStringLiteral(" FROM Parcela A JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa "
                          "AND L.dsStatus = A.dsStatus JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                          "JOIN Pessoa P ON P.cdPessoa = A.cdPessoa "
                          "WHERE T.dsStatus = 'C' AND L.dsCancelado IS NULL AND L.dsStatus <> 'Y' AND L.cdConvenio IS NULL "
                          "AND A.cdPessoa = :cdPessoa AND ")
        + zv::dominio::sqlSaldoParcela(QStringLiteral("A")) + QStringLiteral(" > 0");
}

// " AND ((A.dsLancamento = :l0 AND A.dsDocumento = :d0) OR …)", one pair of markers per mark.
QString sqlMarcadas(const QList<MarcaDuplicata>& marcadas)
{
    QStringList pares;
    for (int i = 0; i < marcadas.size(); ++i)
        pares << QStringLiteral("(A.dsLancamento = :l%1 AND A.dsDocumento = :d%1)").arg(i);
    return QStringLiteral(" AND (") + pares.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Runs the statement with the debtor and the marks of sqlMarcadas bound.
void executaMarcadas(Consulta& q, int cdPessoa, const QList<MarcaDuplicata>& marcadas)
{
    q.param(QStringLiteral("cdPessoa"), cdPessoa);
    // Names and indexes follow sqlMarcadas exactly: two marks bind l0, d0, l1 and d1.
    for (int i = 0; i < marcadas.size(); ++i) {
        q.param(QStringLiteral("l%1").arg(i), marcadas[i].dsLancamento);
        q.param(QStringLiteral("d%1").arg(i), marcadas[i].dsDocumento);
    }
    q.executa();
}

// Launch total after discount and surcharge, with NULL counted as zero: 100 less 10 plus 5 gives
// 95. Without COALESCE a single NULL would make the whole total NULL.
const QString sqlTotalLancto = QStringLiteral("(L.vlValor - COALESCE(L.vlDesconto, 0) + COALESCE(L.vlAcrescimo, 0))");

} // namespace

QList<DevedorDuplicata> devedoresDuplicata(const QSqlDatabase& db)
{
    Consulta q(db, sqlDevedores({}));
    q.executa();
    return leDevedores(q);
}

// Empty when the code matches nobody in the debtor query, which includes a person without an
// address. With several rows for one person, the first in the query's order is taken.
std::optional<DevedorDuplicata> devedorDuplicata(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db, sqlDevedores(QStringLiteral(" AND P.cdPessoa = :codigo")));
    q.executa({{"codigo", cdPessoa}});
    const QList<DevedorDuplicata> lista = leDevedores(q);
    if (lista.isEmpty())
        return std::nullopt;
    return lista.first();
}

// Lists one debtor's open installments, earliest due date first and those without a due date ahead
// of them. An empty launch text means no restriction by launch number.
QList<ParcelaDuplicata> parcelasDuplicata(const QSqlDatabase& db, int cdPessoa, const QString& lancamento)
{
    // Column 5 is the installment with its surcharge and column 6 what was paid or discounted: 100
    // with 5 of surcharge, 30 paid and no discount reads as 105 and 30.
    QString sql = QStringLiteral("SELECT A.dsLancamento, A.dsDocumento, P.nmPessoa, A.dtVencimento, L.dtEmissao, "
                                 "A.vlValor + COALESCE(A.vlAcrescimo, 0), COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0), ")
        + sqlTotalLancto + QStringLiteral(", A.dtPagamento") + sqlAbertas();
    // The launch number holds the typed text anywhere.
    const auto porLancamento = zv::db::filtroTexto(QStringLiteral("A.dsLancamento"), QStringLiteral("lancto"), lancamento,
                                                   zv::db::Busca::Contem);
    // Tested again before binding: the condition and its parameter must be added together or not
    // at all, or the statement and its bound values would not match.
    if (!lancamento.isEmpty())
        sql += QStringLiteral(" AND ") + porLancamento.sql;
    sql += QStringLiteral(" ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.dsDocumento");
    Consulta q(db, sql);
    q.param(QStringLiteral("cdPessoa"), cdPessoa);
    if (!lancamento.isEmpty())
        porLancamento.vincula(q);
    q.executa();
    QList<ParcelaDuplicata> lista;
    while (q.proxima()) {
        ParcelaDuplicata p;
        p.dsLancamento = q.valor(0).toString();
        p.dsDocumento = q.valor(1).toString();
        p.devedor = q.valor(2).toString();
        p.vencimento = q.valor(3).toDate();
        p.emissao = q.valor(4).toDate();
        p.valor = Currency::deVariant(q.valor(5));
        p.amortizado = Currency::deVariant(q.valor(6));
        p.saldo = Currency::deVariant(q.valor(7));
        p.pagamento = q.valor(8).toDate();
        lista.append(p);
    }
    return lista;
}

// Reads the marked installments again instead of trusting the marks, so one that is no longer open
// gives no row and the result may be shorter than the list of marks. Rows come ordered by
// nrParcelas, not in the order of marking.
QList<Duplicata> duplicatas(const QSqlDatabase& db, int cdPessoa, const QList<MarcaDuplicata>& marcadas)
{
    if (marcadas.isEmpty())
        return {};
    const QString sql = QStringLiteral("SELECT A.dsLancamento, A.dsDocumento, A.dsObservacao, A.dtVencimento, ")
        + zv::dominio::sqlSaldoParcela(QStringLiteral("A")) + QStringLiteral(", ") + sqlTotalLancto + sqlAbertas()
        + sqlMarcadas(marcadas) + QStringLiteral(" ORDER BY A.nrParcelas NULLS FIRST, A.dsLancamento, A.dsDocumento");
    Consulta q(db, sql);
    executaMarcadas(q, cdPessoa, marcadas);
    QList<Duplicata> lista;
    while (q.proxima()) {
        Duplicata d;
        d.dsLancamento = q.valor(0).toString();
        d.dsDocumento = q.valor(1).toString();
        d.observacao = q.valor(2).toString();
        d.vencimento = q.valor(3).toDate();
        d.valor = Currency::deVariant(q.valor(4));
        d.total = Currency::deVariant(q.valor(5));
        lista.append(d);
    }
    return lista;
}

// Same selection as duplicatas, returned as report data under named columns. With no marks the
// result keeps its columns but has no rows.
zv::rel::Dados itensReciboDuplicata(const QSqlDatabase& db, int cdPessoa, const QList<MarcaDuplicata>& marcadas)
{
    const QStringList colunas{QStringLiteral("dsLancamento"), QStringLiteral("dsDocumento"), QStringLiteral("dtVencimento_Doc"),
                              QStringLiteral("dtEmissao_Doc"), QStringLiteral("dtVencimento"), QStringLiteral("vlAcrescimo"),
                              QStringLiteral("vlDesconto"), QStringLiteral("vlPagamento")};
    zv::rel::Dados itens(colunas);
    if (marcadas.isEmpty())
        return itens;
    // The order must match colunas, as values are copied by index. The due date is selected twice
    // because it fills both dtVencimento_Doc and dtVencimento, and the last column, vlPagamento,
    // receives the open balance.
    const QString sql = QStringLiteral("SELECT A.dsLancamento, A.dsDocumento, A.dtVencimento, L.dtEmissao, A.dtVencimento, "
                                       "A.vlAcrescimo, A.vlDesconto, ")
        + zv::dominio::sqlSaldoParcela(QStringLiteral("A")) + sqlAbertas() + sqlMarcadas(marcadas)
        + QStringLiteral(" ORDER BY A.dsLancamento, A.dsDocumento");
    Consulta q(db, sql);
    executaMarcadas(q, cdPessoa, marcadas);
    while (q.proxima()) {
        QVariantList linha;
        for (int i = 0; i < colunas.size(); ++i)
            linha << q.valor(i);
        // Amounts as money, so the receipt's sum and masks read them alike on both engines.
        for (int i : {5, 6, 7})
            linha[i] = QVariant::fromValue(Currency::deVariant(linha[i]).paraDouble());
        itens.acrescenta(linha);
    }
    return itens;
}

} // namespace zv::relfinanceiro
