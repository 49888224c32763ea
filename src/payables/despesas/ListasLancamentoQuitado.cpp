/*
 * Turns persons, cost types, banks and accounts into the lists the entry screens show, with a
 * fresh read on each call. Creditors and debtors share one query and differ only in the WHERE
 * fragment passed to it; the query adds the active filter and the order. Bank and account entries
 * come from zv::receber, and an account list depends on the bank entry chosen before it. Two plain
 * mappings turn a person's kind into its caption.
 */
#include "payables/despesas/ListasLancamentoQuitado.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "receivables/baixa/BaixaParcelas.h"

namespace zv::pagar {

namespace {

// One row per person: the state comes from one address row, never from a join that would repeat
// the person for every address row it has.
QList<PessoaLancamento> pessoasLancamento(const QSqlDatabase& db, const QString& filtro, bool soAtivos)
{
    // MIN over no address rows gives null, so a person without an address is still listed. With
    // address rows for SP and RJ the state is RJ, the lower text.
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa, P.Ser,"
        " (SELECT MIN(E.dsUf) FROM Endereco E WHERE E.cdPessoa = P.cdPessoa) AS Estado"
        " FROM Pessoa P WHERE ") + filtro;
    // Appended after the caller's fragment, so a fragment with an OR at its top level would need
    // its own parentheses.
    if (soAtivos)
        sql += QStringLiteral(" AND P.dsAtivo = 'S'");
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<PessoaLancamento> r;
    while (q.proxima()) {
        PessoaLancamento p;
        p.codigo = q.valor(0).toInt();
        p.nome = texto(q.valor(1));
        p.ser = texto(q.valor(2)).trimmed();
        p.uf = texto(q.valor(3)).trimmed();
        r.append(p);
    }
    return r;
}

} // namespace

QList<PessoaLancamento> credoresDespesa(const QSqlDatabase& db, bool soAtivos)
{
    // COALESCE keeps persons whose Ser is null: a bare NULL <> 'C' is not true and would drop
    // them.
    return pessoasLancamento(db,
                             QStringLiteral("COALESCE(P.Ser, '') <> 'C'"
                                            " AND EXISTS (SELECT 1 FROM Endereco EX WHERE EX.cdPessoa = P.cdPessoa)"),
                             soAtivos);
}

QList<PessoaLancamento> devedoresReceita(const QSqlDatabase& db, bool soAtivos)
{
    return pessoasLancamento(db, QStringLiteral("P.Ser IN ('C', 'I')"), soAtivos);
}

QList<TipoCustoLancamento> tiposCustoLancamento(const QSqlDatabase& db, const QString& status)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdTipo, dsCusto, dsMemo FROM TpLancto"
                                          " WHERE dsStatus = :STATUS AND dsAtivo = 'S' ORDER BY zv_ordem(dsCusto), cdTipo"));
    q.executa({{"STATUS", status}});
    QList<TipoCustoLancamento> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), texto(q.valor(1)), texto(q.valor(2))});
    return r;
}

QStringList bancosLancamento(const QSqlDatabase& db)
{
    return zv::receber::linhasBancos(db);
}

QStringList contasDespesa(const QSqlDatabase& db, const QString& linhaBanco)
{
    return zv::receber::linhasContas(db, linhaBanco,
                                     {.comCodigo = false, .comContaCredito = true, .daAgencia = false, .semNomeSeEmBranco = true});
}

QStringList contasReceita(const QSqlDatabase& db, const QString& linhaBanco)
{
    // The account code comes second here, so the fields after the account number sit one place
    // later than in an expense entry.
    return zv::receber::linhasContas(db, linhaBanco,
                                     {.comCodigo = true, .comContaCredito = true, .daAgencia = true, .semNomeSeEmBranco = true});
}

QString rotuloTipoCredor(const QString& ser)
{
    if (ser == QLatin1String("F"))
        return QStringLiteral("FORNECEDOR e ou FABRICANTE");
    if (ser == QLatin1String("U"))
        return QStringLiteral("FUNCIONARIO");
    if (ser == QLatin1String("T"))
        return QStringLiteral("CARTÃO");
    if (ser == QLatin1String("P"))
        return QStringLiteral("TRANSPORTADOR");
    if (ser == QLatin1String("I"))
        return QStringLiteral("FILIAL");
    if (ser == QLatin1String("D"))
        return QStringLiteral("CREDOR DIVERSOS");
    // An unlisted kind ends here, "C" included, as credoresDespesa leaves customers out.
    return {};
}

QString rotuloTipoDevedor(const QString& ser)
{
    if (ser == QLatin1String("C"))
        return QStringLiteral("CLIENTE");
    if (ser == QLatin1String("I"))
        return QStringLiteral("FILIAL");
    return {};
}

} // namespace zv::pagar
