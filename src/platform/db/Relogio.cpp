#include "platform/db/Relogio.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Consulta.h"

#include <QMutex>
#include <limits>

namespace zv::db {
namespace {

QMutex travaRelogio;
std::optional<QDateTime> servidorFixo;
std::optional<QDateTime> estacaoFixa;
QDate dataDaExecucao;

} // namespace

std::pair<QDate, QTime> Relogio::agoraLocalServidor()
{
    {
        QMutexLocker l(&travaRelogio);
        if (servidorFixo)
            return {servidorFixo->date(), servidorFixo->time()};
    }
    // Within one second of the clock the local time moves as the UTC one (a zone changes its offset
    // on a whole second): the local time of the second's start, plus the milliseconds.
    thread_local qint64 segundo = std::numeric_limits<qint64>::min();
    thread_local QDate dia;
    thread_local QTime inicio;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (s != segundo) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(s);
        dia = local.date();
        inicio = local.time();
        segundo = s;
    }
    return {dia, QTime(inicio.hour(), inicio.minute(), inicio.second(), int(ms - s * 1000))};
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
    // The clock at the call: within a transaction zv_agora() answers the moment it began.
    const QVariant v = escalar(db, QStringLiteral("SELECT CAST(clock_timestamp() AS timestamp(3))"));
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
