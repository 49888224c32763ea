#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/EstadoConexao.h"
#include "platform/db/Escritas.h"
#include "platform/db/Funcoes.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Pastas.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QTimeZone>
#include <QUuid>
#include <atomic>
#include <cstdlib>
#include <sqlite3.h>

namespace zv::db {
namespace {

QMutex travaParametros;
QHash<QString, ParametrosConexao>& parametrosPorConexao()
{
    static QHash<QString, ParametrosConexao> h;
    return h;
}


// The database holds every row and the password hashes: its file is private from the first byte.
// SQLite makes a new database in an empty file and creates the -wal and -shm files with the
// database file's mode, so a missing file is made empty with mode 0600 before the open, and the
// files of an older version lose their group and other bits.
void protegeArquivosSQLite(const QString& arquivo)
{
    if (QFileInfo(arquivo).dir().exists())
        privado::garante(arquivo);
    for (const char* sufixo : {"-wal", "-shm", "-journal"}) {
        const QString companheiro = arquivo + QLatin1String(sufixo);
        if (QFileInfo::exists(companheiro))
            privado::garante(companheiro);
    }
}

QString textoSomenteLeitura(const ParametrosConexao& p)
{
    return QStringLiteral("O banco de dados \"%1\" não pode ser gravado.\n"
                          "Verifique se o arquivo e a pasta dele permitem gravação.")
        .arg(QDir::toNativeSeparators(p.banco));
}

// A SQLite database this program cannot write is reported at once, not at the first save: the
// file opened read-only, or the switch to write-ahead logging refused (it writes the file and
// creates its journal beside it, so a read-only folder refuses it too).
void verificaGravacaoSQLite(const QSqlDatabase& db, const ParametrosConexao& p)
{
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(v.data());
        if (h && sqlite3_db_readonly(h, "main") == 1)
            throw ErroSomenteLeitura(textoSomenteLeitura(p), QSqlError());
    }
    // An in-memory database has no file to protect and no write-ahead log.
    if (p.emMemoria())
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        // Another copy holding the file past the wait is not a read-only database.
        const int codigo = q.lastError().nativeErrorCode().toInt() & 0xFF;
        if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
            throw ErroBanco(QStringLiteral("O banco de dados \"%1\" está ocupado por outro programa.")
                                .arg(QDir::toNativeSeparators(p.banco)),
                            q.lastError());
        throw ErroSomenteLeitura(textoSomenteLeitura(p), q.lastError());
    }
    if (!q.next() || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw ErroSomenteLeitura(textoSomenteLeitura(p), q.lastError());
}

// Qt sends a moment with the workstation's UTC offset and reads a TIMESTAMP back as the
// workstation's local time, so the session converts in the workstation's zone: otherwise, with the
// server in another zone, a moment comes back shifted (and its date with it), and zv_agora() and
// zv_hoje() answer another zone's clock.
void defineFusoHorario(const QSqlDatabase& db)
{
    const QString fuso = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!fuso.isEmpty()) {
        try {
            executa(db, QStringLiteral("SELECT set_config('TimeZone', :fuso, false)"), {{"fuso", fuso}});
            return;
        } catch (const ErroBanco&) {
            // A zone name the server does not know: the present offset stands in.
        }
    }
    const int s = QDateTime::currentDateTime().offsetFromUtc();
    executa(db, QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
                    .arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    .arg(std::abs(s) / 3600, 2, 10, QLatin1Char('0'))
                    .arg(std::abs(s) % 3600 / 60, 2, 10, QLatin1Char('0')));
}

std::atomic<bool> ordemInvertida{false};

void prepara(QSqlDatabase& db, const ParametrosConexao& p)
{
    if (p.motor == Motor::SQLite) {
        registraFuncoesSQLite(db);
        verificaGravacaoSQLite(db, p);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (ordemInvertida)
            q.exec(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
        // Foreign keys hold as on PostgreSQL (SQLite leaves them off on every new connection).
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // A page cache of 32 MB instead of SQLite's 2 MB: a search walking a large catalogue's
        // index again at the next key finds its pages here instead of reading each from the file.
        q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
        return;
    }
    executa(db, QStringLiteral("SET client_min_messages TO WARNING"));
    // Statements stay prepared for the whole session (Consulta keeps them), and from a statement's
    // sixth run the server may plan it once for any values. That one plan serves a look-up by key
    // or a save, and planning each of those anew cost a sale a quarter of its time; a report's or a
    // search's best plan depends on the dates and texts it is given (a month or two years of a long
    // history), and one plan for any values made reports ten and more times slower for the rest of
    // the session. Consulta asks for a plan per run where the values shape it (see
    // planoPorValores in Consulta.cpp); the session starts with the server's choice.
    estado::planejaPorValores(db, false);
    // The session's server process: after a COMMIT whose answer was lost, Transacao waits for it to
    // end before looking the document up.
    estado::defineProcesso(db, escalar(db, QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
    criaFuncoesPostgreSQL(db);
    executa(db, QStringLiteral("SET datestyle TO ISO, DMY"));
    defineFusoHorario(db);
    if (!p.esquema.isEmpty()) {
        const QString esquema = identificador(p.esquema);
        executa(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(esquema));
        executa(db, QStringLiteral("SET search_path TO %1, public").arg(esquema));
    }
}

// The "key=value;" pairs of a connection string. A value in double quotes may hold ';', '"' (written
// twice) and spaces at its ends; any other value runs to the next ';', trimmed.
QList<QPair<QString, QString>> paresDe(const QString& texto)
{
    QList<QPair<QString, QString>> pares;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype fimChave = i;
        while (fimChave < n && texto[fimChave] != QLatin1Char('=') && texto[fimChave] != QLatin1Char(';'))
            ++fimChave;
        if (fimChave >= n || texto[fimChave] == QLatin1Char(';')) { // a part without '=' says nothing
            i = fimChave + 1;
            continue;
        }
        const QString chave = texto.mid(i, fimChave - i).trimmed().toLower();
        qsizetype j = fimChave + 1;
        while (j < n && texto[j] != QLatin1Char(';') && texto[j].isSpace())
            ++j;
        QString valor;
        if (j < n && texto[j] == QLatin1Char('"')) {
            for (++j; j < n; ++j) {
                if (texto[j] == QLatin1Char('"')) {
                    if (j + 1 < n && texto[j + 1] == QLatin1Char('"')) {
                        valor += QLatin1Char('"');
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += texto[j];
            }
            while (j < n && texto[j] != QLatin1Char(';'))
                ++j;
        } else {
            qsizetype fim = texto.indexOf(QLatin1Char(';'), j);
            if (fim < 0)
                fim = n;
            valor = texto.mid(j, fim - j).trimmed();
            j = fim;
        }
        pares.append({chave, valor});
        i = j + 1;
    }
    return pares;
}

// A value as written in a connection string: quoted where it would otherwise be cut or read apart
// (a password with ';' must not end early, nor set another key such as the host).
QString valorDaString(const QString& valor)
{
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && valor == valor.trimmed())
        return valor;
    return QLatin1Char('"') + QString(valor).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

ParametrosConexao ParametrosConexao::deTexto(const QString& texto)
{
    ParametrosConexao p;
    QString driver;
    for (const auto& [chave, valor] : paresDe(texto)) {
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
    // Joined, not QString::arg(): a value holding "%1" must not take in the next one.
    if (motor == Motor::SQLite)
        return QStringLiteral("Driver=SQLite;Database=") + valorDaString(banco);
    QString s = QStringLiteral("Driver=PostgreSQL;Host=") + valorDaString(host) + QStringLiteral(";Port=")
                + QString::number(porta) + QStringLiteral(";Database=") + valorDaString(banco)
                + QStringLiteral(";User ID=") + valorDaString(usuario) + QStringLiteral(";Password=") + valorDaString(senha);
    if (!esquema.isEmpty())
        s += QStringLiteral(";Schema=") + valorDaString(esquema);
    return s;
}

QString ParametrosConexao::descricaoSegura() const
{
    if (motor == Motor::SQLite)
        return QStringLiteral("SQLite: %1").arg(banco);
    return QStringLiteral("PostgreSQL: %1@%2:%3/%4").arg(usuario, host).arg(porta).arg(banco);
}

QString ParametrosConexao::arquivoSQLite() const
{
    const QString f = banco.trimmed();
    if (f.isEmpty() || emMemoria() || QDir::isAbsolutePath(f))
        return f;
    return QDir::cleanPath(QDir(zv::pastas::programa()).absoluteFilePath(f));
}

QString ParametrosConexao::identidade() const
{
    if (motor == Motor::SQLite) {
        const QFileInfo info(arquivoSQLite());
        const QString canonico = info.canonicalFilePath();
        return canonico.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonico;
    }
    const QString servidor = host.trimmed().isEmpty() ? QStringLiteral("localhost") : host.trimmed().toLower();
    QString s = QStringLiteral("postgresql://%1:%2/%3").arg(servidor).arg(porta).arg(banco.trimmed());
    if (!esquema.isEmpty())
        s += QLatin1Char('/') + esquema;
    return s;
}

void inverteOrdemNaoDeclarada() { ordemInvertida = true; }

QSqlDatabase abre(const QString& nomeConexao, const ParametrosConexao& pedido)
{
    // An empty name would give SQLite a temporary database that vanishes at the end of the run.
    if (!pedido.temBanco())
        throw ErroBanco(QStringLiteral("A conexão não indica o banco de dados."), QSqlError());
    ParametrosConexao p = pedido;
    if (p.motor == Motor::SQLite)
        p.banco = p.arquivoSQLite();
    const QString driver = p.motor == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    bool mesmoDriver = false;
    // A connection a statement found lost is reopened with the parameters it was opened with.
    estado::defineReabertura(&reconecta);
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
    if (p.motor == Motor::SQLite && !p.emMemoria())
        protegeArquivosSQLite(p.banco);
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
    // Copies kept of the previous database's tables no longer hold.
    tabelasVigiadasAlteradas();
    return db;
}

ParametrosConexao parametrosDe(const QString& nomeConexao)
{
    QMutexLocker l(&travaParametros);
    return parametrosPorConexao().value(nomeConexao);
}

void reconecta(const QString& nomeConexao)
{
    const ParametrosConexao p = parametrosDe(nomeConexao);
    if (p.motor == Motor::SQLite && p.temBanco() && !QFileInfo::exists(p.banco))
        throw ErroBanco(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.")
                            .arg(QDir::toNativeSeparators(p.banco)),
                        QSqlError());
    abre(nomeConexao, p);
}

bool responde(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}

QString nomeAvulso(const QString& prefixo)
{
    return prefixo + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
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

QString identidade(const QSqlDatabase& db) { return parametrosDe(db.connectionName()).identidade(); }

QString nomeBanco(const QSqlDatabase& db)
{
    if (ehSQLite(db))
        return QFileInfo(db.databaseName()).completeBaseName();
    return escalar(db, QStringLiteral("SELECT current_database()")).toString();
}

} // namespace zv::db
