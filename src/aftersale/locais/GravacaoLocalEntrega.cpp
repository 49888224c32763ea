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
    int id = 0;
    zv::db::comRetentativa(db, [&] {
        id = TDAOLocalEntrega::insere(db, descricao);
        eventoLocalEntrega(db, QStringLiteral("Inclusão realizada com sucesso!"), id, cdUsuario);
    });
    return id;
}

void alteraLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& local, int cdUsuario)
{
    zv::db::Transacao t(db);
    if (TDAOLocalEntrega::altera(db, local) == 0)
        throw zv::Erro(QStringLiteral("O local de entrega %1 não existe mais.").arg(local.id));
    eventoLocalEntrega(db, QStringLiteral("Alteração de local de entrega de produtos"), local.id, cdUsuario);
    t.confirma();
}

void excluiLocalEntrega(const QSqlDatabase& db, int id, int cdUsuario)
{
    zv::db::Transacao t(db);
    if (TDAOLocalEntrega::exclui(db, id) == 0)
        throw zv::Erro(QStringLiteral("O local de entrega %1 não existe mais.").arg(id));
    eventoLocalEntrega(db, QStringLiteral("Exclusão de local de entrega de produtos"), id, cdUsuario);
    t.confirma();
}

} // namespace zv::posvenda
