/*
 * Looks up people, cost centres and freight payables in the database for the payables screen. The
 * creditor and carrier queries differ in their SQL but share one row reader. The freight-bill
 * warning first compares the texts of the page with the link of the selected document, and asks
 * the database last, only when that link would change.
 */
#include "payables/pagar/ListasPagar.h"
#include "frame/session/Configuracao.h"

#include "platform/db/Consulta.h"

namespace zv::pagar {

namespace {

// Columns are taken by position, so a query passed here must select code, name, Ser, dsAtivo and
// dsUf in that order. The name keeps its blanks, while the three texts after it are trimmed. A
// query without rows gives an empty list.
QList<ItemPessoa> lePessoas(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p = {})
{
    zv::db::Consulta q(db, sql);
    q.executa(p);
    QList<ItemPessoa> r;
    while (q.proxima())
        r << ItemPessoa{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString().trimmed(),
                        q.valor(3).toString().trimmed(), q.valor(4).toString().trimmed()};
    return r;
}

} // namespace

QList<ItemPessoa> credores(const QSqlDatabase& db, const FiltroCredores& f)
{
    const QString colunas = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Ser, P.dsAtivo, E.dsUf FROM Pessoa P"
                                           " INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa");
    // Goes into each branch and into both halves of the union: left out of one half, inactive
    // people could come back through it.
    const QString ativos = f.soAtivos ? QStringLiteral(" AND P.dsAtivo = 'S'") : QString();
    // By name, also over the union (ordered from outside, by the name's key).
    const auto ordenado = [](const QString& sql) {
        return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa");
    };
    // The card option is tested first, so it wins when both options are set.
    if (f.cartao)
        return lePessoas(db, ordenado(colunas + QStringLiteral(" WHERE P.Ser = 'T'") + ativos));
    if (f.todosMenosClientes)
        return lePessoas(db, ordenado(colunas + QStringLiteral(" WHERE P.Ser NOT IN ('C')") + ativos));
    // UNION drops the supplier listed by both halves.
    return lePessoas(db, ordenado(colunas + QStringLiteral(" INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa"
                                                           " WHERE P.Ser = 'F' AND F.dsFlag IS NULL") +
                                  ativos + QStringLiteral(" UNION ") + colunas +
                                  QStringLiteral(" WHERE P.Ser IN ('D', 'T', 'P', 'F', 'I')") + ativos));
}

QList<ItemPessoa> transportadoras(const QSqlDatabase& db)
{
    return lePessoas(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Ser, P.dsAtivo, E.dsUf FROM Pessoa P"
                                        " INNER JOIN Transportadora T ON T.cdPessoa = P.cdPessoa"
                                        " INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa"
                                        " WHERE P.Ser = 'P' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

QString nomeTransportadora(const QSqlDatabase& db, int cdPessoa)
{
    // Asks for neither a carrier row nor an address, so it can name a person that transportadoras
    // leaves out.
    return zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :PESSOA AND Ser = 'P'"),
                           {{"PESSOA", cdPessoa}})
        .toString();
}

QList<ItemCodigo> centrosCustoPagar(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdTipo, dsCusto FROM TpLancto WHERE dsStatus = 'D' ORDER BY zv_ordem(dsCusto), cdTipo"));
    q.executa();
    QList<ItemCodigo> r;
    while (q.proxima())
        r << ItemCodigo{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

bool listaCartaoLiberada(const QSqlDatabase& db)
{
    // Only a capital S at the start counts; an empty setting gives false.
    return ConfiguracaoLoja().atual(db)->ocultaCartaoReceber().startsWith(QLatin1Char('S'));
}

bool existeConhecimento(const QSqlDatabase& db, const QString& dsLancamento, int cdTransportadora)
{
    // The number is selected just to tell a row from none: a null scalar means there is no such
    // payable.
    return !zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :LANCAMENTO"
                                               " AND cdPessoa = :PESSOA AND dsStatus = 'A' AND cdTipo = 24"),
                            {{"LANCAMENTO", dsLancamento}, {"PESSOA", cdTransportadora}})
                .isNull();
}

QString avisoConhecimento(const QSqlDatabase& db, const QString& vinculado, const QVariant& transportadora,
                          const QString& conhecimento, const QString& codigoTransportadora)
{
    const QString ligado = vinculado.trimmed();
    const QString frete = conhecimento.trimmed();
    const QString codigo = codigoTransportadora.trimmed();
    const bool temTransportadora = !transportadora.isNull() && transportadora.isValid();
    const bool esvazia = frete.isEmpty() && !codigo.isEmpty() && temTransportadora;
    // With bill 123 of carrier 7 linked, a page showing 123 and 7 changes nothing, while 123 and
    // 8, or 124 and 7, do. The carrier codes are compared as text, so 07 counts as a change too.
    const bool troca = !frete.isEmpty() && !codigo.isEmpty() &&
                       !(frete == ligado && temTransportadora && codigo == QString::number(transportadora.toInt()));
    // A blank carrier code on the page sets neither flag and so gives no warning. The query stands
    // last: it is skipped when nothing changed, and the carrier is converted only once it is known
    // to be there.
    if ((!esvazia && !troca) || ligado.isEmpty() || !temTransportadora ||
        !existeConhecimento(db, ligado, transportadora.toInt()))
        return {};
    return QStringLiteral("Este lançamento possui alguma conta de conhecimento (frete) vinculada a ele. \rLANCAMENTO Nº: ") +
           ligado + QStringLiteral("\rA alteração do campo conhecimento acarretará a perda do relacionamento entre ambos!!!");
}

} // namespace zv::pagar
