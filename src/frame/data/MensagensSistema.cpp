/*
 * Reads a user's change notes and sets their read mark. Both lists go through le, which holds the
 * joined SELECT and turns its rows into Mudanca values; the callers supply the extra condition,
 * the order and the bound values. condicaoLeitura gives the read filter as a piece of SQL. The
 * count and the mark work on MensagemUsuarios alone.
 */
#include "frame/data/MensagensSistema.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace MensagensSistema {
namespace {

QString condicaoLeitura(Leitura leitura)
{
    switch (leitura) {
    case Leitura::Lidas: return QStringLiteral(" AND MU.lido = 1");
    case Leitura::NaoLidas: return QStringLiteral(" AND MU.lido = 0");
    case Leitura::Todas: break;
    }
    return {};
}

// `condicao` and `ordem` are joined to the SQL as they come, so they must be fixed texts; values
// go in `p`, which must hold cdUsuario.
QList<Mudanca> le(const QSqlDatabase& db, const QString& condicao, const QString& ordem, const zv::db::Parametros& p)
{
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("SELECT MU.cdMensagemUsuarios, M.dsSistema, M.dtAlteracao, M.dsAlteracao, MU.lido, MU.cdUsuario, "
                             "M.cdMensagem FROM Mensagem M INNER JOIN MensagemUsuarios MU ON M.cdMensagem = MU.cdMensagem "
                             "WHERE MU.cdUsuario = :cdUsuario")
              + condicao + QStringLiteral(" ORDER BY ") + ordem);
    q.executa(p);
    QList<Mudanca> r;
    while (q.proxima()) {
        Mudanca m;
        m.cdMensagemUsuarios = q.valor(QStringLiteral("cdMensagemUsuarios")).toInt();
        m.dsSistema = q.valor(QStringLiteral("dsSistema")).toString();
        m.dtAlteracao = zv::db::momentoDe(q.valor(QStringLiteral("dtAlteracao")));
        m.dsAlteracao = q.valor(QStringLiteral("dsAlteracao")).toString();
        m.lido = q.valor(QStringLiteral("lido")).toInt() != 0;
        m.cdUsuario = q.valor(QStringLiteral("cdUsuario")).toInt();
        m.cdMensagem = q.valor(QStringLiteral("cdMensagem")).toInt();
        r.append(m);
    }
    return r;
}

} // namespace

QList<Mudanca> lista(const QSqlDatabase& db, int cdUsuario, Leitura leitura)
{
    // The copy's key settles ties between notes of the same moment, so the order is repeatable.
    return le(db, condicaoLeitura(leitura), QStringLiteral("M.dtAlteracao ASC NULLS FIRST, MU.cdMensagemUsuarios"),
              {{"cdUsuario", cdUsuario}});
}

// For 1 to 5 March dt2 is 6 March, so a note of 5 March at 18:00 is listed. A note without
// dtAlteracao fails both comparisons and is left out.
QList<Mudanca> listaPeriodo(const QSqlDatabase& db, int cdUsuario, const QDate& de, const QDate& a, Leitura leitura)
{
    // Bound as whole days: the period ends before the day after `a`, so a note of the last day counts.
    return le(db, QStringLiteral(" AND M.dtAlteracao >= :dt1 AND M.dtAlteracao < :dt2") + condicaoLeitura(leitura),
              QStringLiteral("M.dtAlteracao DESC NULLS LAST, MU.cdMensagemUsuarios"),
              {{"cdUsuario", cdUsuario}, {"dt1", de}, {"dt2", a.addDays(1)}});
}

int naoLidas(const QSqlDatabase& db, int cdUsuario)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM MensagemUsuarios WHERE lido = 0 AND cdUsuario = :cdUsuario"),
                           {{"cdUsuario", cdUsuario}})
        .toInt();
}

bool marcaLida(const QSqlDatabase& db, int cdMensagemUsuarios)
{
    try {
        zv::db::Transacao t(db);
        // The number of rows changed is not examined: a key that matches no copy also answers
        // true.
        zv::db::executa(db, QStringLiteral("UPDATE MensagemUsuarios SET lido = 1 WHERE cdMensagemUsuarios = :id"),
                        {{"id", cdMensagemUsuarios}});
        t.confirma();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace MensagensSistema
