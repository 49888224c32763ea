/*
 * Locks product rows in ascending code order so that writers sharing products queue up instead of
 * deadlocking. Locking by code list returns the codes found, and the strict variant builds on it
 * to refuse missing products; locking by condition serves bulk updates. The lock clause comes from
 * the SQL dialect of the connection's engine. An open transaction is required, because row locks
 * last only until it ends.
 */
#include "domain/produtos/TravaProdutos.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace zv::dominio {

namespace {
// Codes per statement: far below both engines' limits of bound values; fewer on SQLite, which finds
// each named marker by walking the list of names (a list of n codes costs n²).
constexpr qsizetype PorComando = 500;
constexpr qsizetype PorComandoSQLite = 100;
}

QSet<int> travaProdutos(const QSqlDatabase& db, QList<int> codigos, TravaProduto modo)
{
    if (!zv::db::Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A trava dos produtos deve ser tomada dentro de uma transação."));
    // The list is the function's own copy. Sorting must come first, since unique drops only
    // neighbouring repeats: 9, 3, 9 becomes 3, 9.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    const zv::db::Motor m = zv::db::motor(db);
    const QString trava = modo == TravaProduto::Alterar ? zv::db::dialeto::travaParaAlterar(m)
                                                        : zv::db::dialeto::travaParaReferir(m);
    QSet<int> achados;
    const qsizetype porComando = m == zv::db::Motor::SQLite ? PorComandoSQLite : PorComando;
    // Ascending chunks of an ascending list: the locks follow the code order across statements too.
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += porComando) {
        // The last chunk takes what is left: 250 codes on SQLite run as 100, 100 and 50. An empty
        // list runs no statement.
        const qsizetype n = std::min(porComando, codigos.size() - inicio);
        zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto %1 ORDER BY cdProduto%2")
                                   .arg(zv::db::marcasIn(QStringLiteral("cd"), n), trava));
        for (qsizetype i = 0; i < n; ++i)
            q.param(QStringLiteral("cd") + QString::number(i), codigos.at(inicio + i));
        q.executa();
        while (q.proxima())
            achados.insert(q.valor(0).toInt());
    }
    return achados;
}

// Checks in the caller's order, so the message names the first missing code of that list. Locks
// already taken stay until the transaction ends.
void travaProdutosCadastrados(const QSqlDatabase& db, const QList<int>& codigos, TravaProduto modo)
{
    const QSet<int> achados = travaProdutos(db, codigos, modo);
    for (int cd : codigos)
        if (!achados.contains(cd))
            throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado (pode ter sido excluído por outra estação). "
                                          "Nada foi gravado.").arg(cd));
}

void travaProdutosOnde(const QSqlDatabase& db, const QString& condicao, const QVariantMap& valores)
{
    if (!zv::db::Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A trava dos produtos deve ser tomada dentro de uma transação."));
    const QString trava = zv::db::dialeto::travaParaAlterar(zv::db::motor(db));
    // An empty clause means the engine has no row lock to ask for, so the select would be wasted
    // work.
    if (trava.isEmpty())
        return;
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE %1 ORDER BY cdProduto%2").arg(condicao, trava));
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key(), it.value());
    q.executa();
}

} // namespace zv::dominio
