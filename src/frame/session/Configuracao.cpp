#include "frame/session/Configuracao.h"
#include "platform/db/Consulta.h"

QString SqlConfiguracao(const QString& colunas)
{
    return QStringLiteral("SELECT %1 FROM Configuracao ORDER BY cdConfiguracao LIMIT 1").arg(colunas);
}

QSqlRecord LeConfiguracao(const QSqlDatabase& db, const QString& colunas)
{
    zv::db::Consulta q(db, SqlConfiguracao(colunas));
    q.executa();
    return q.proxima() ? q.registro() : QSqlRecord();
}

QVariant LeValorConfiguracao(const QSqlDatabase& db, const QString& coluna)
{
    const QSqlRecord r = LeConfiguracao(db, coluna);
    return r.isEmpty() ? QVariant() : r.value(0);
}
