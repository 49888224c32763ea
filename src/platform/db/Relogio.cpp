#include "platform/db/Relogio.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Consulta.h"

#include <QMutex>

namespace zv::db {
namespace {

QMutex travaRelogio;
std::optional<QDateTime> servidorFixo;
std::optional<QDateTime> estacaoFixa;
QDate dataDaExecucao;

} // namespace

QDateTime Relogio::agoraLocalServidor()
{
    QMutexLocker l(&travaRelogio);
    return servidorFixo ? *servidorFixo : QDateTime::currentDateTime();
}

QDateTime Relogio::agoraServidor(const QSqlDatabase& db)
{
    {
        QMutexLocker l(&travaRelogio);
        if (servidorFixo)
            return *servidorFixo;
    }
    if (ehSQLite(db))
        return QDateTime::currentDateTime();
    const QVariant v = escalar(db, QStringLiteral("SELECT zv_agora()"));
    return v.toDateTime();
}

QString Relogio::horaServidor(const QSqlDatabase& db)
{
    return agoraServidor(db).time().toString(QStringLiteral("HH:mm:ss"));
}

QDate Relogio::dataExecucao()
{
    QMutexLocker l(&travaRelogio);
    return dataDaExecucao;
}

void Relogio::leDataExecucao(const QSqlDatabase& db)
{
    const QDate d = agoraServidor(db).date();
    QMutexLocker l(&travaRelogio);
    dataDaExecucao = d;
}

QDateTime Relogio::agoraEstacao()
{
    QMutexLocker l(&travaRelogio);
    return estacaoFixa ? *estacaoFixa : QDateTime::currentDateTime();
}

void Relogio::fixaServidor(const QDateTime& momento)
{
    QMutexLocker l(&travaRelogio);
    servidorFixo = momento;
}

void Relogio::fixaEstacao(const QDateTime& momento)
{
    QMutexLocker l(&travaRelogio);
    estacaoFixa = momento;
}

void Relogio::fixaDataExecucao(const QDate& data)
{
    QMutexLocker l(&travaRelogio);
    dataDaExecucao = data;
}

void Relogio::libera()
{
    QMutexLocker l(&travaRelogio);
    servidorFixo.reset();
    estacaoFixa.reset();
}

} // namespace zv::db
