/*
 * Computes the renegotiation of instalments between the database and the screen, with free
 * functions that share no state. Two queries list the persons and one person's open instalments;
 * listed rows become selection rows, and the rounded balances of the selection are added up. Given
 * a total, a second group of functions builds the new schedule, settles its rounding cent against
 * that total and checks its documents and due dates. The results are new values, except in
 * ajustaCentavo, which changes the schedule it is given.
 */
#include "receivables/renegociacao/ReformulacaoParcelas.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

namespace zv::receber {

namespace {

// Issue and due dates are handled as whole days, so the time part of a stored moment is dropped
// here.
QDate diaDe(const QVariant& v) { return zv::db::momentoDe(v).date(); }

// The document as stored: without blanks, its first ten characters.
QString documentoGravado(const QString& d) { return QString(d).remove(QLatin1Char(' ')).left(10); }

} // namespace

// The condition is one of three fixed texts, and todasNaoClientes has no effect in Receber mode.
// COALESCE matters in the wide payables case: a null Ser compared with 'C' is not true in SQL, so
// those persons would drop out of the list.
QList<PessoaReformulacao> pessoasReformulacao(const QSqlDatabase& db, ModoReformulacao modo, bool todasNaoClientes)
{
    QString onde;
    if (modo == ModoReformulacao::Receber)
        onde = QStringLiteral("Ser = 'C'");
    else if (todasNaoClientes)
        onde = QStringLiteral("COALESCE(Ser, '') <> 'C'");
    else
        onde = QStringLiteral("Ser IN ('D', 'T', 'P', 'F', 'I')");
    // cdPessoa breaks the tie between equal names, so namesakes keep the same order from one run
    // to the next.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE %1 ORDER BY zv_ordem(nmPessoa), cdPessoa").arg(onde));
    q.executa();
    QList<PessoaReformulacao> r;
    while (q.proxima())
        r.append({texto(q.valor(0)), q.valor(1).toInt()});
    return r;
}

QList<ParcelaReformulavel> parcelasReformulaveis(const QSqlDatabase& db, const FiltroReformulacao& f)
{
    // The same balance expression goes into the column list and into the WHERE clause, because a
    // WHERE cannot refer to the alias Saldo. Both uses must stay identical, or the listed balance
    // and the filter would disagree.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    QString sql = QStringLiteral(
        "SELECT L.dsLancamento AS Pedido, L.dtEmissao, L.dsLancamento_1, L.dsStatus, P.dsDocumento,"
        " P.dtVencimento AS Vencimento, P.nrParcelas AS Parcela,"
        " COALESCE(P.vlValor, 0) + COALESCE(P.vlAcrescimo, 0) AS Valor, %1 AS Saldo, L.cdComissao"
        " FROM Lancto L INNER JOIN Parcela P ON P.dsLancamento = L.dsLancamento AND P.dsStatus = L.dsStatus"
        " AND P.cdPessoa = L.cdPessoa WHERE L.cdPessoa = :CLIENTE")
                      .arg(saldo);
    // Only receivables are also tested for a payment date; for payables the balance above zero is
    // what keeps an instalment in the list.
    if (f.modo == ModoReformulacao::Receber)
        sql += QStringLiteral(" AND L.dsStatus IN ('E', 'F', 'B') AND P.dtPagamento IS NULL");
    else
        sql += QStringLiteral(" AND L.dsStatus IN ('C', 'D', 'A')");
    sql += QStringLiteral(" AND L.dsCancelado IS NULL AND L.cdConvenio IS NULL AND %1 > 0").arg(saldo);
    // With nothing to exclude, neither the clause nor its values are added. The two tests on
    // excluidos must stay alike, since each placeholder written here needs its value bound below.
    if (!f.excluidos.isEmpty())
        sql += QStringLiteral(" AND L.dsLancamento NOT ") + zv::db::marcasIn(QStringLiteral("PED"), f.excluidos.size());
    sql += f.data == FiltroDataReformulacao::Emissao ? QStringLiteral(" AND L.dtEmissao >= :DTINICIAL AND L.dtEmissao <= :DTFINAL")
                                                     : QStringLiteral(" AND P.dtVencimento >= :DTINICIAL AND P.dtVencimento <= :DTFINAL");
    // Null instalment numbers come first, which agrees with toInt reading them as 0 further down.
    sql += QStringLiteral(" ORDER BY L.dsLancamento, L.dsStatus, P.nrParcelas NULLS FIRST, P.dsDocumento");

    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("CLIENTE"), f.cdPessoa).param(QStringLiteral("DTINICIAL"), f.inicio).param(QStringLiteral("DTFINAL"), f.fim);
    if (!f.excluidos.isEmpty())
        q.paramLista(QStringLiteral("PED"), f.excluidos);
    q.executa();
    QList<ParcelaReformulavel> r;
    while (q.proxima()) {
        ParcelaReformulavel p;
        p.Pedido = texto(q.valor(QStringLiteral("Pedido")));
        p.dtEmissao = diaDe(q.valor(QStringLiteral("dtEmissao")));
        p.dslancamento_1 = texto(q.valor(QStringLiteral("dsLancamento_1")));
        p.dsStatus = texto(q.valor(QStringLiteral("dsStatus")));
        p.dsDocumento = texto(q.valor(QStringLiteral("dsDocumento")));
        p.Vencimento = diaDe(q.valor(QStringLiteral("Vencimento")));
        p.Parcela = q.valor(QStringLiteral("Parcela")).toInt();
        p.Valor = zv::Currency::deVariant(q.valor(QStringLiteral("Valor")));
        p.Saldo = zv::Currency::deVariant(q.valor(QStringLiteral("Saldo")));
        p.cdComissao = q.valor(QStringLiteral("cdComissao"));
        r.append(p);
    }
    return r;
}

// Keeps the balance twice: rounded for display and adding up, and untouched in saldoExato. A null
// cdComissao becomes a null text rather than a number.
LinhaSelecao linhaSelecao(const ParcelaReformulavel& p)
{
    LinhaSelecao l;
    l.pedido = p.Pedido;
    l.vencimento = p.Vencimento;
    l.valor = p.Valor.arredondaFormatado(2);
    l.saldo = p.Saldo.arredondaFormatado(2);
    l.documento = p.dsDocumento;
    l.parcela = p.Parcela;
    l.emissao = p.dtEmissao;
    l.notaFiscal = p.dslancamento_1;
    l.vendedor = p.cdComissao.isNull() ? QString() : p.cdComissao.toString();
    l.flag = p.dsStatus;
    l.saldoExato = p.Saldo;
    return l;
}

QList<LinhaSelecao> linhasDoPedido(const QList<ParcelaReformulavel>& listagem, const QString& pedido)
{
    QList<LinhaSelecao> r;
    for (const auto& p : listagem)
        if (p.Pedido == pedido)
            r.append(linhaSelecao(p));
    return r;
}

// Compares the launch number alone, as linhasDoPedido does, so an order enters and leaves the
// selection whole, even when its rows differ in dsStatus.
QList<LinhaSelecao> removePedido(const QList<LinhaSelecao>& selecao, const QString& pedido)
{
    QList<LinhaSelecao> r;
    for (const auto& l : selecao)
        if (l.pedido != pedido)
            r.append(l);
    return r;
}

// Adds the rounded balances, so the total matches the rows on display: two balances of 10.004 show
// as 10.00 each and give 20.00, while the exact sum 20.008 would round to 20.01.
zv::Currency totalSelecao(const QList<LinhaSelecao>& selecao)
{
    zv::Currency t;
    for (const auto& l : selecao)
        t = (t + l.saldo).arredondaFormatado(2);
    return t;
}

// Cutting from the left keeps the suffix that tells the rows apart: base "123456789" with k 1 and
// n 3 gives "123456789/1.3", shortened to "456789/1.3".
QString documentoReformulado(const QString& base, int k, int n)
{
    return UltimosDezCaracteres(base + QLatin1Char('/') + QString::number(k) + QLatin1Char('.') + QString::number(n));
}

QList<LinhaNova> montaReformulacao(const ParametrosMontagem& p, const QList<LinhaNova>& atual)
{
    QList<LinhaNova> r;
    const int n = p.quantidade;
    if (n <= 0)
        return r;
    // A first value above zero is fixed, and the other rows share the rest. Total 100 with first
    // value 40 in three rows gives 40, 30 and 30. With zero, the total is split over all the rows.
    const bool primeiroFixo = p.primeiroValor > zv::Currency();
    const zv::Currency resto = p.total - p.primeiroValor;
    QDate vencimento = p.primeiroVencimento;
    for (int k = 1; k <= n; ++k) {
        LinhaNova l;
        l.ordinal = k;
        l.documento = documentoReformulado(p.base, k, n);
        // Each due date counts from the previous one, so 10 January with interval 30 is followed
        // by 9 February. An interval of zero or less yields dates that verificaLinhasNovas
        // refuses.
        if (k > 1)
            vencimento = vencimento.addDays(p.intervalo);
        l.vencimento = vencimento;
        // With a single row and a fixed first value this branch is taken, so the division by n - 1
        // below is never reached with zero.
        if (k == 1 && primeiroFixo)
            l.valor = p.primeiroValor.arredondaFormatado(2);
        else
            l.valor = (resto / std::int64_t(primeiroFixo ? n - 1 : n)).arredondaFormatado(2);
        // Observations carry over by position; rows beyond the end of the former schedule start
        // without one.
        if (!p.comCobranca && k - 1 < atual.size())
            l.observacao = atual[k - 1].observacao;
        l.vendedor = p.vendedor;
        r.append(l);
    }
    return r;
}

zv::Currency somaLinhas(const QList<LinhaNova>& linhas)
{
    zv::Currency s;
    for (const auto& l : linhas)
        s += l.valor;
    return s;
}

// Needed because rounded parts may miss the total: 100 in three parts gives 99.99, so the first
// becomes 33.34; 200 in three gives 200.01, so the last becomes 66.66. Only a gap of exactly one
// cent is settled, and total must already have two decimals to match.
bool ajustaCentavo(QList<LinhaNova>& linhas, zv::Currency total)
{
    if (linhas.isEmpty())
        return false;
    const zv::Currency centavo = zv::Currency::deTexto(QStringLiteral("0,01"));
    const zv::Currency soma = somaLinhas(linhas);
    if ((soma - centavo).arredondaFormatado(2) == total) {
        linhas.last().valor -= centavo;
        return true;
    }
    if ((soma + centavo).arredondaFormatado(2) == total) {
        linhas.first().valor += centavo;
        return true;
    }
    return false;
}

// Documents are compared in their stored form against all earlier rows, so "A 1" and "A1" count as
// the same. Rows are checked from the top, the document before the date, and the first failure
// decides the message.
std::optional<QString> verificaLinhasNovas(const QList<LinhaNova>& linhas)
{
    QStringList vistos;
    for (int k = 0; k < linhas.size(); ++k) {
        const QString doc = documentoGravado(linhas[k].documento);
        // Documents are the instalments' keys: an empty one or one already used stops the save.
        if (doc.isEmpty() || vistos.contains(doc))
            return QString::fromUtf8("Erro na digitação dos nº de documento!");
        vistos.append(doc);
        // The first row needs only a valid date; each later one must fall strictly after the row
        // above.
        if (!linhas[k].vencimento.isValid() || (k > 0 && linhas[k].vencimento <= linhas[k - 1].vencimento))
            return QStringLiteral("Erro nas datas!");
    }
    return std::nullopt;
}

} // namespace zv::receber
