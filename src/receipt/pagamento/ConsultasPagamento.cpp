/*
 * Reads the choices offered by the payment form and works out two of its figures, the starting
 * cost centre and the bonus total. Each query function runs one SELECT and copies its rows in
 * order, giving an empty list when nothing matches. Where a name or description leads the sort,
 * the code follows it, so equal names keep a stable order.
 */
#include "receipt/pagamento/ConsultasPagamento.h"

#include "domain/entrada/Entrada.h"
#include "platform/db/Consulta.h"

namespace zv::recebimento {

QList<PessoaLista> administradorasCartao(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P WHERE P.Ser = :ser ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa({{"ser", QStringLiteral("T")}});
    QList<PessoaLista> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

QStringList centrosCustoDebito(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCusto, cdTipo FROM TpLancto WHERE dsStatus = :status AND dsAtivo = :ativo "
                                          "ORDER BY zv_ordem(dsCusto), cdTipo"));
    q.executa({{"status", QStringLiteral("D")}, {"ativo", QStringLiteral("S")}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString() + QStringLiteral(" | ") + q.valor(1).toString();
    return r;
}

QList<PessoaLista> tiposCobranca(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDescricao, cdCobranca FROM TP_COBRANCA ORDER BY zv_ordem(dsDescricao), cdCobranca"));
    q.executa();
    QList<PessoaLista> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

QStringList bancosComConta(const QSqlDatabase& db)
{
    // Grouping folds several accounts at one branch into one line, but a bank with accounts at two
    // branches gets two lines. A null branch leaves the last part of the text empty.
    zv::db::Consulta q(db, QStringLiteral("SELECT B.nmBanco AS Banco, B.cdBanco AS Numero, C.nrAgencia FROM Banco B "
                                          "JOIN Conta C ON C.cdBanco = B.cdBanco WHERE C.ativo = :ativo "
                                          "GROUP BY B.nmBanco, B.cdBanco, C.nrAgencia ORDER BY zv_ordem(B.nmBanco), B.cdBanco, C.nrAgencia NULLS FIRST"));
    q.executa({{"ativo", 1}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString() + QStringLiteral(" | ") + q.valor(1).toString() + QStringLiteral(" | ") + q.valor(2).toString();
    return r;
}

QStringList contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    // The account's active flag is not tested here, and the join drops accounts whose bank is not
    // in Banco.
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT C.nrConta AS N_Conta FROM Conta C JOIN Banco B ON B.cdBanco = C.cdBanco "
                                          "WHERE C.cdBanco = :banco ORDER BY C.nrConta"));
    q.executa({{"banco", cdBanco}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

int centroCustoDoTipo(int tipo)
{
    // The position is the entry kind: 2 gives 14, 6 and 7 both give 18, and -1 or 8 gives 0. The
    // bound below must change together with the table's length.
    static const int centros[] = {4, 15, 14, 16, 19, 17, 18, 18};
    return tipo >= 0 && tipo < 8 ? centros[tipo] : 0;
}

zv::Currency totalItensBonificados(const QList<TItensEntrada>& itens)
{
    QList<TItensEntrada> bonificados;
    // Only the ending counts, so 1910 and 2910 both qualify; without the trim, a trailing space
    // would hide the match. The matching items are copied and the caller's list stays as it was.
    for (const TItensEntrada& i : itens)
        if (i.cfop().trimmed().endsWith(QLatin1String("910")))
            bonificados.append(i);
    return TEntrada::getValorTotal(bonificados);
}

} // namespace zv::recebimento
