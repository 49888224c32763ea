/*
 * Adds, changes and deletes delivery places, pairing each write with its event-log row. The table
 * is written first and the event second; a change or deletion is kept only when confirma is
 * reached, so an exception from either step leaves neither behind.
 */
#include "aftersale/locais/GravacaoLocalEntrega.h"

#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"

namespace zv::posvenda {

namespace {

void eventoLocalEntrega(const QSqlDatabase& db, const QString& texto, int id, int cdUsuario)
{
    LogEventos::registra(texto, QString::number(id), {}, zv::Currency(), cdUsuario, QStringLiteral("7"), {}, db);
}

} // namespace

int incluiLocalEntrega(const QSqlDatabase& db, const QString& descricao, int cdUsuario)
{
    // Declared outside the block: each run overwrites it, so the caller gets the code of the run
    // that succeeded.
    int id = 0;
    zv::db::comRetentativa(db, [&] {
        id = TDAOLocalEntrega::insere(db, descricao);
        eventoLocalEntrega(db, QStringLiteral("Inclusão realizada com sucesso!"), id, cdUsuario);
    });
    return id;
}

QString nomeDoLocal(const TLocalEntrega& local)
{
    return QStringLiteral("o local de entrega %1 - %2").arg(local.id).arg(local.descricao.trimmed());
}

void alteraLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& carregado, const TLocalEntrega& local, int cdUsuario)
{
    zv::db::Transacao t(db);
    TDAOLocalEntrega::alteraCopia(db, carregado, local, nomeDoLocal(carregado));
    eventoLocalEntrega(db, QStringLiteral("Alteração de local de entrega de produtos"), carregado.id, cdUsuario);
    t.confirma();
}

void excluiLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& local, int cdUsuario)
{
    zv::db::Transacao t(db);
    // Zero rows means the place was already gone; throwing here also skips the event, so no
    // deletion is logged that did not happen.
    if (TDAOLocalEntrega::exclui(db, local.id) == 0)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nomeDoLocal(local));
    eventoLocalEntrega(db, QStringLiteral("Exclusão de local de entrega de produtos"), local.id, cdUsuario);
    t.confirma();
}

} // namespace zv::posvenda
