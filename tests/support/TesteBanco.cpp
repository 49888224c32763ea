#include "TesteBanco.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "db/Esquema.h"
#include "db/Relogio.h"
#include "db/Dialeto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

namespace zv::teste {
namespace {

const QString Principal = QStringLiteral("Conexao");

// SQLite: the schema is applied once per process into a model file; each test copies it.
QString modeloSQLite()
{
    static QTemporaryDir dir;
    static const QString arquivo = [] {
        const QString f = dir.filePath(QStringLiteral("modelo.db"));
        zv::db::ParametrosConexao p;
        p.banco = f;
        {
            const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_modelo"), p);
            zv::db::aplicaEsquema(db);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        zv::db::fecha(QStringLiteral("zv_modelo"));
        return f;
    }();
    return arquivo;
}

// PostgreSQL: the schema is applied once per process into a template database; each test gets a
// database of its own copied from it (CREATE DATABASE … TEMPLATE, far cheaper than applying the
// schema again) and dropped after the test, so every test starts from the same clean state.
const QString Administracao = QStringLiteral("zv_teste_adm");

QSqlDatabase conexaoAdministracao(const zv::db::ParametrosConexao& p)
{
    if (QSqlDatabase::contains(Administracao)) {
        QSqlDatabase db = QSqlDatabase::database(Administracao, false);
        if (db.isOpen())
            return db;
        QSqlDatabase::removeDatabase(Administracao);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Administracao);
    db.setHostName(p.host);
    db.setPort(p.porta);
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    if (!db.open())
        throw std::runtime_error("sem conexão ao servidor de testes: " + db.lastError().text().toStdString());
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO WARNING"));
    return db;
}

void executaAdministracao(const zv::db::ParametrosConexao& p, const QString& sql)
{
    QSqlQuery q(conexaoAdministracao(p));
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

QString modeloPostgres(const zv::db::ParametrosConexao& servidor)
{
    static const QString nome = [&] {
        const QString modelo = QStringLiteral("zvm_%1").arg(QCoreApplication::applicationPid());
        executaAdministracao(servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(modelo));
        executaAdministracao(servidor, QStringLiteral("CREATE DATABASE %1").arg(modelo));
        zv::db::ParametrosConexao p = servidor;
        p.banco = modelo;
        p.esquema.clear();
        {
            const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_modelo"), p);
            zv::db::aplicaEsquema(db);
        }
        zv::db::fecha(QStringLiteral("zv_modelo"));
        return modelo;
    }();
    return nome;
}

QString novoBanco()
{
    static std::atomic<int> n{0};
    return QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

std::unique_ptr<QTemporaryDir> preparaPasta()
{
    auto dir = std::make_unique<QTemporaryDir>();
    QDir(dir->path()).mkpath(QStringLiteral("programa"));
    qputenv("ZIVAVIDEZE_HOME", QDir(dir->path()).filePath(QStringLiteral("programa")).toLocal8Bit());
    // The workstation's shared folder (instance lock, databases in use) stays inside the test.
    qputenv("ZIVAVIDEZE_ESTACAO", QDir(dir->path()).filePath(QStringLiteral("estacao")).toLocal8Bit());
    return dir;
}

void fixaRelogios()
{
    zv::db::Relogio::fixaServidor(momentoPadrao());
    zv::db::Relogio::fixaEstacao(momentoPadrao());
    zv::db::Relogio::fixaDataExecucao(momentoPadrao().date());
}

} // namespace

void encerraTestes()
{
    if (!QSqlDatabase::contains(Administracao))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(Administracao, false);
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS zvm_%1 WITH (FORCE)").arg(QCoreApplication::applicationPid()));
        db.close();
    }
    QSqlDatabase::removeDatabase(Administracao);
}

QDateTime momentoPadrao() { return QDateTime(QDate(2026, 3, 16), QTime(10, 0, 0)); }

void TesteBanco::SetUp()
{
    m_dir = preparaPasta();
    auto gravador = std::make_unique<GravadorMensagens>();
    m_gravador = gravador.get();
    m_anterior = zv::Mensagens::troca(std::move(gravador));
    fixaRelogios();

    const QByteArray pg = qgetenv("ZV_TEST_PG");
    zv::db::ParametrosConexao p;
    if (pg.isEmpty()) {
        p.banco = QDir(m_dir->path()).filePath(QStringLiteral("teste.db"));
        ASSERT_TRUE(QFile::copy(modeloSQLite(), p.banco));
        QFile::setPermissions(p.banco, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_string = p.paraTexto();
        zv::db::abre(Principal, p);
    } else {
        p = zv::db::ParametrosConexao::deTexto(QString::fromLocal8Bit(pg));
        p.esquema.clear();
        m_servidor = p;
        m_banco = novoBanco();
        executaAdministracao(p, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_banco, modeloPostgres(p)));
        p.banco = m_banco;
        m_string = p.paraTexto();
        zv::db::abre(Principal, p);
    }
}

void TesteBanco::TearDown()
{
    // The test may have left its connection anywhere (inside a failed transaction, reopened on
    // another database, closed): it ends first, and the database goes through a connection of its
    // own, ending whatever connection the test left open on it.
    zv::db::fecha(Principal);
    if (!m_banco.isEmpty()) {
        try {
            executaAdministracao(m_servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_banco));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "banco de teste não apagado: " << e.what();
        }
    }
    zv::db::Relogio::libera();
    zv::Mensagens::troca(std::move(m_anterior));
    m_gravador = nullptr;
    qunsetenv("ZIVAVIDEZE_HOME");
    qunsetenv("ZIVAVIDEZE_ESTACAO");
    m_dir.reset();
}

QSqlDatabase TesteBanco::db() const { return QSqlDatabase::database(Principal, false); }
bool TesteBanco::emPostgres() const { return !m_banco.isEmpty(); }

void TesteBanco::recusa(const QString& tabela, const QString& operacao)
{
    QSqlQuery q(db());
    const QString nome = QStringLiteral("tr_recusa_") + tabela + QLatin1Char('_') + operacao;
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION zv_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"),
                      QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION zv_recusa()")
                          .arg(nome, operacao, tabela)}
        : QStringList{QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(nome, operacao, tabela)};
    for (const QString& c : comandos)
        ASSERT_TRUE(q.exec(c)) << q.lastError().text().toStdString();
}
QString TesteBanco::pasta() const { return QDir(m_dir->path()).filePath(QStringLiteral("programa")); }

void TesteTela::SetUp()
{
    m_dir = preparaPasta();
    auto gravador = std::make_unique<GravadorMensagens>();
    m_gravador = gravador.get();
    m_anterior = zv::Mensagens::troca(std::move(gravador));
    fixaRelogios();
}

void TesteTela::TearDown()
{
    zv::db::Relogio::libera();
    zv::Mensagens::troca(std::move(m_anterior));
    qunsetenv("ZIVAVIDEZE_HOME");
    qunsetenv("ZIVAVIDEZE_ESTACAO");
    m_dir.reset();
}

QString TesteTela::pasta() const { return QDir(m_dir->path()).filePath(QStringLiteral("programa")); }

} // namespace zv::teste
