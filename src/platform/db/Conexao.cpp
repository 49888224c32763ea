#include "Conexao.h"
#include "Consulta.h"
#include "EstadoConexao.h"
#include "Funcoes.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>

namespace zv::db {
namespace {

QMutex travaParametros;
QHash<QString, ParametrosConexao>& parametrosPorConexao()
{
    static QHash<QString, ParametrosConexao> h;
    return h;
}


void prepara(QSqlDatabase& db, const ParametrosConexao& p)
{
    if (p.motor == Motor::SQLite) {
        registraFuncoesSQLite(db);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        return;
    }
    executa(db, QStringLiteral("SET client_min_messages TO WARNING"));
    criaFuncoesPostgreSQL(db);
    executa(db, QStringLiteral("SET datestyle TO ISO, DMY"));
    if (!p.esquema.isEmpty()) {
        const QString esquema = identificador(p.esquema);
        executa(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(esquema));
        executa(db, QStringLiteral("SET search_path TO %1, public").arg(esquema));
    }
}

} // namespace

ParametrosConexao ParametrosConexao::deTexto(const QString& texto)
{
    ParametrosConexao p;
    QString driver;
    for (const QString& parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int igual = parte.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString chave = parte.left(igual).trimmed().toLower();
        const QString valor = parte.mid(igual + 1).trimmed();
        if (chave == QLatin1String("driver")) driver = valor.toLower();
        else if (chave == QLatin1String("database") || chave == QLatin1String("initial catalog")) p.banco = valor;
        else if (chave == QLatin1String("host") || chave == QLatin1String("data source")) p.host = valor;
        else if (chave == QLatin1String("port")) p.porta = valor.toInt();
        else if (chave == QLatin1String("user id") || chave == QLatin1String("user")) p.usuario = valor;
        else if (chave == QLatin1String("password")) p.senha = valor;
        else if (chave == QLatin1String("schema")) p.esquema = valor;
    }
    if (driver == QLatin1String("sqlite") || driver.isEmpty())
        p.motor = Motor::SQLite;
    else if (driver == QLatin1String("postgresql") || driver == QLatin1String("postgres"))
        p.motor = Motor::PostgreSQL;
    else
        throw zv::Erro(QStringLiteral("Tipo de banco de dados desconhecido: %1").arg(driver));
    if (p.porta <= 0)
        p.porta = 5432;
    return p;
}

QString ParametrosConexao::paraTexto() const
{
    if (motor == Motor::SQLite)
        return QStringLiteral("Driver=SQLite;Database=%1").arg(banco);
    QString s = QStringLiteral("Driver=PostgreSQL;Host=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
                    .arg(host).arg(porta).arg(banco, usuario, senha);
    if (!esquema.isEmpty())
        s += QStringLiteral(";Schema=") + esquema;
    return s;
}

QString ParametrosConexao::descricaoSegura() const
{
    if (motor == Motor::SQLite)
        return QStringLiteral("SQLite: %1").arg(banco);
    return QStringLiteral("PostgreSQL: %1@%2:%3/%4").arg(usuario, host).arg(porta).arg(banco);
}

QSqlDatabase abre(const QString& nomeConexao, const ParametrosConexao& p)
{
    const QString driver = p.motor == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    bool mesmoDriver = false;
    if (QSqlDatabase::contains(nomeConexao)) {
        QSqlDatabase antiga = QSqlDatabase::database(nomeConexao, false);
        estado::esquece(antiga);
        antiga.close();
        mesmoDriver = antiga.driverName() == driver;
    }
    // Another engine: the old connection goes first (no handle of it may be alive while it goes).
    if (!mesmoDriver && QSqlDatabase::contains(nomeConexao))
        QSqlDatabase::removeDatabase(nomeConexao);
    QSqlDatabase db = mesmoDriver ? QSqlDatabase::database(nomeConexao, false) : QSqlDatabase::addDatabase(driver, nomeConexao);
    db.setDatabaseName(p.banco);
    if (p.motor == Motor::SQLite) {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        db.setHostName(p.host);
        db.setPort(p.porta);
        db.setUserName(p.usuario);
        db.setPassword(p.senha);
        db.setConnectOptions(QStringLiteral("connect_timeout=30"));
    }
    if (!db.open())
        throw ErroBanco(QStringLiteral("Não foi possível conectar com o banco de dados (%1).").arg(p.descricaoSegura()),
                        db.lastError());
    {
        QMutexLocker l(&travaParametros);
        parametrosPorConexao().insert(nomeConexao, p);
    }
    try {
        prepara(db, p);
    } catch (...) {
        db.close();
        throw;
    }
    return db;
}

ParametrosConexao parametrosDe(const QString& nomeConexao)
{
    QMutexLocker l(&travaParametros);
    return parametrosPorConexao().value(nomeConexao);
}

void reconecta(const QString& nomeConexao)
{
    abre(nomeConexao, parametrosDe(nomeConexao));
}

void fecha(const QString& nomeConexao)
{
    {
        QMutexLocker l(&travaParametros);
        parametrosPorConexao().remove(nomeConexao);
    }
    if (!QSqlDatabase::contains(nomeConexao))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao, false);
        estado::esquece(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao);
}

bool existeTabela(const QSqlDatabase& db, const QString& nome)
{
    if (ehSQLite(db))
        return escalar(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table') "
                                          "WHERE lower(name) = lower(:n)"),
                       {{"n", nome}}).toInt() > 0;
    return escalar(db, QStringLiteral("SELECT to_regclass(lower(:n)) IS NOT NULL"), {{"n", nome}}).toBool();
}

QString nomeBanco(const QSqlDatabase& db)
{
    if (ehSQLite(db))
        return QFileInfo(db.databaseName()).completeBaseName();
    return escalar(db, QStringLiteral("SELECT current_database()")).toString();
}

} // namespace zv::db
