#include "platform/db/TempoLimite.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace zv::db {

TempoLimite::TempoLimite(const QSqlDatabase& db, std::chrono::milliseconds limite)
    : m_db(db)
{
    if (limite.count() <= 0)
        return;
    if (ehSQLite(db)) {
        const QVariant v = db.driver()->handle();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            return;
        auto* h = *static_cast<sqlite3* const*>(v.data());
        if (!h)
            return;
        m_sqlite = h;
        m_prazo = std::chrono::steady_clock::now() + limite;
        // Called every few thousand virtual-machine steps: cheap enough, and fine-grained enough
        // for a limit of a fraction of a second.
        sqlite3_progress_handler(h, 4000, &TempoLimite::progresso, this);
        return;
    }
    m_anterior = escalar(db, QStringLiteral("SELECT current_setting('statement_timeout')")).toString();
    escalar(db, QStringLiteral("SELECT set_config('statement_timeout', :ms, false)"),
            {{"ms", QString::number(limite.count())}});
    m_postgres = true;
}

TempoLimite::~TempoLimite()
{
    if (m_sqlite) {
        sqlite3_progress_handler(static_cast<sqlite3*>(m_sqlite), 0, nullptr, nullptr);
        return;
    }
    if (!m_postgres)
        return;
    // Inside a transaction a failed statement refuses this too; its rollback then undoes the
    // setting, which was made inside it.
    QSqlQuery q(m_db);
    if (q.prepare(QStringLiteral("SELECT set_config('statement_timeout', :ms, false)"))) {
        q.bindValue(QStringLiteral(":ms"), m_anterior.isEmpty() ? QStringLiteral("0") : m_anterior);
        q.exec();
    }
}

int TempoLimite::progresso(void* dados)
{
    const auto* t = static_cast<const TempoLimite*>(dados);
    return std::chrono::steady_clock::now() >= t->m_prazo ? 1 : 0;
}

QString textoTempo(std::chrono::milliseconds limite)
{
    const qint64 ms = limite.count();
    QString n = QString::number(double(ms) / 1000.0, 'f', ms % 1000 == 0 ? 0 : (ms % 100 == 0 ? 1 : 3));
    n.replace(QLatin1Char('.'), QLatin1Char(','));
    return n + (ms == 1000 ? QStringLiteral(" segundo") : QStringLiteral(" segundos"));
}

} // namespace zv::db
