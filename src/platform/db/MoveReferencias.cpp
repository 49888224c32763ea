/*
 * Carries a changed key into the columns declared to hold it, one UPDATE per matching one-column
 * declaration, and sums the rows affected. The target's own row changes only if a declaration
 * names its column.
 */
#include "platform/db/MoveReferencias.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QRegularExpression>

namespace zv::db {

namespace {

// A table or column name of the compiled lists, checked once more before it enters a statement.
QString nome(const QString& n)
{
    // Names are spliced into the SQL text because only values can be bound.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(n).hasMatch())
        throw zv::Erro(QStringLiteral("Nome inválido na lista de referências: %1").arg(n));
    return n;
}

} // namespace

int moveReferencias(const QSqlDatabase& db, const QString& alvo, const QString& chave, const QString& antigo,
                    const QString& novo)
{
    // Tested before the equal-codes shortcut, so a call outside a transaction throws even when
    // nothing would change.
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A troca de um código e das linhas que o nomeiam corre dentro de uma transação."));
    if (antigo == novo)
        return 0;
    int movidas = 0;
    for (const Referencia& r : ListaReferencias::embutida().declaracoes()) {
        // value(0) gives an empty string when a declaration has no keys, where indexing would be
        // out of range.
        if (r.tipo == TipoReferencia::Nenhuma || r.colunas.size() != 1 || r.alvo.compare(alvo, Qt::CaseInsensitive) != 0
            || r.chaves.value(0).compare(chave, Qt::CaseInsensitive) != 0)
            continue;
        const QString coluna = nome(r.colunas[0]);
        movidas += executa(db, QStringLiteral("UPDATE %1 SET %2 = :NOVO WHERE %2 = :ANTIGO").arg(nome(r.tabela), coluna),
                           {{"NOVO", novo}, {"ANTIGO", antigo}});
    }
    return movidas;
}

} // namespace zv::db
