#include "frame/data/MensagensSistema.h"

#include "platform/db/Consulta.h"

namespace MensagensSistema {

QList<Mudanca> lista(const QSqlDatabase& db, bool todas, int cdUsuario)
{
    zv::db::Consulta q(db);
    if (todas) {
        q.prepara(QStringLiteral("SELECT 0 AS cdMensagemUsuarios, dsSistema, dtAlteracao, dsAlteracao FROM Mensagem "
                                 "ORDER BY dtAlteracao DESC"));
        q.executa();
    } else {
        q.prepara(QStringLiteral(
            "SELECT MU.cdMensagemUsuarios, M.dsSistema, M.dtAlteracao, M.dsAlteracao FROM Mensagem M "
            "INNER JOIN MensagemUsuarios MU ON M.cdMensagem = MU.cdMensagem "
            "WHERE MU.cdUsuario = :cdUsuario AND MU.lido = 0 ORDER BY M.dtAlteracao ASC"));
        q.executa({{"cdUsuario", cdUsuario}});
    }
    QList<Mudanca> r;
    while (q.proxima())
        r.append({q.valor(QStringLiteral("cdMensagemUsuarios")).toInt(), q.valor(QStringLiteral("dsSistema")).toString(),
                  q.valor(QStringLiteral("dtAlteracao")).toDate(), q.valor(QStringLiteral("dsAlteracao")).toString()});
    return r;
}

int naoLidas(const QSqlDatabase& db, int cdUsuario)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM MensagemUsuarios WHERE lido = 0 AND cdUsuario = :cdUsuario"),
                           {{"cdUsuario", cdUsuario}})
        .toInt();
}

void marcaLida(const QSqlDatabase& db, int cdMensagemUsuarios)
{
    zv::db::executa(db, QStringLiteral("UPDATE MensagemUsuarios SET lido = 1 WHERE cdMensagemUsuarios = :id"),
                    {{"id", cdMensagemUsuarios}});
}

} // namespace MensagensSistema
