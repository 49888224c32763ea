/*
 * Writes and checks full database copies for SQLite and PostgreSQL. geraCopia has the engine fill
 * a provisional file beside the target and then renames it over the target, so a failure on the
 * way leaves the earlier copy in place. verificaCopia is a separate step that the caller runs on
 * the finished file; it reports through a code and a reason. Both PostgreSQL paths go through
 * roda, which finds the tool, gives it the connection in its environment and waits for it to end.
 */
#include "admin/manutencao/CopiaBanco.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zv::admin::manutencao {

namespace {

// Passed to waitForFinished, where -1 turns off the default limit of 30 seconds; a dump or a full
// read of a large database can take longer.
constexpr int EsperaSemLimite = -1;

// The new copy is written beside its final name and moved there only when it is whole.
QString nomeProvisorio(const QString& arquivo) { return arquivo + QStringLiteral(".novo"); }

// A copy holds the whole database: the new one starts as an empty file of the owner's only, which
// VACUUM INTO and pg_dump fill keeping its mode, and takes the old one's name (and place) whole.
void criaProvisorio(const QString& provisorio)
{
    // A leftover of an interrupted run must go first: VACUUM INTO refuses a target file that is
    // not empty.
    QFile::remove(provisorio);
    zv::privado::garante(provisorio);
}

void substitui(const QString& provisorio, const QString& arquivo) { substituiArquivo(provisorio, arquivo); }

void copiaSQLite(const zv::db::ParametrosConexao& p, const QString& arquivo)
{
    const QString provisorio = nomeProvisorio(arquivo);
    criaProvisorio(provisorio);
    // A connection of its own: VACUUM cannot run inside the main connection's transactions.
    try {
        zv::db::comConexaoAvulsa(QStringLiteral("CopiaBanco"), p, [&](const QSqlDatabase& db) {
            zv::db::Consulta(db, QStringLiteral("VACUUM INTO :arquivo")).executa({{"arquivo", provisorio}});
            return 0;
        });
    } catch (...) {
        // A half-written file is removed before the error goes on to the caller; the earlier copy
        // was not touched yet.
        QFile::remove(provisorio);
        throw;
    }
    substitui(provisorio, arquivo);
}

// Environment of a PostgreSQL tool: the connection, password included, goes only to that process.
QProcessEnvironment ambientePostgres(const zv::db::ParametrosConexao& p)
{
    // Starts from this process's environment, since the tool may need PATH and the like. The four
    // variables removed could otherwise bring in a password, service or options from outside the
    // given parameters. An empty host or user is not set here, so an inherited PGHOST or PGUSER,
    // or else the client library's default, applies.
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"PGPASSWORD", "PGPASSFILE", "PGSERVICE", "PGOPTIONS"})
        amb.remove(QString::fromLatin1(nome));
    if (!p.host.isEmpty())
        amb.insert(QStringLiteral("PGHOST"), p.host);
    amb.insert(QStringLiteral("PGPORT"), QString::number(p.porta));
    amb.insert(QStringLiteral("PGDATABASE"), p.banco);
    if (!p.usuario.isEmpty())
        amb.insert(QStringLiteral("PGUSER"), p.usuario);
    if (!p.senha.isEmpty())
        amb.insert(QStringLiteral("PGPASSWORD"), p.senha);
    amb.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("30"));
    return amb;
}

// The code starts at -1, so the early returns of roda, before any process has run, already read as
// failures.
struct Execucao {
    int codigo = -1;
    QByteArray saida;
    QString erro;
};

// Runs one tool to its end and never throws for its failure: the caller must look at codigo. A
// failure comes with a text in erro, either the tool's own error output or one made here.
Execucao roda(const QString& nome, const QStringList& argumentos, const zv::db::ParametrosConexao& p)
{
    Execucao r;
    const QString programa = ferramentaPostgres(nome);
    if (programa.isEmpty()) {
        r.erro = QStringLiteral("Programa %1 não encontrado.").arg(nome);
        return r;
    }
    QProcess proc;
    proc.setProcessEnvironment(ambientePostgres(p));
    proc.setProgram(programa);
    proc.setArguments(argumentos);
    proc.start();
    if (!proc.waitForStarted()) {
        r.erro = QStringLiteral("Não foi possível executar %1: %2").arg(nome, proc.errorString());
        return r;
    }
    // QProcess keeps collecting both output channels while it waits, so a long listing cannot
    // block the tool on a full pipe.
    proc.waitForFinished(EsperaSemLimite);
    r.saida = proc.readAllStandardOutput();
    r.erro = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
    // exitCode means nothing after a crash, so a killed tool becomes -1 and cannot pass for a 0.
    r.codigo = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    // A silent failure still gets a reason: pg_dump ending with 1 and no error output gives
    // "pg_dump terminou com o código 1."
    if (r.codigo != 0 && r.erro.isEmpty())
        r.erro = proc.exitStatus() == QProcess::NormalExit ? QStringLiteral("%1 terminou com o código %2.").arg(nome).arg(r.codigo)
                                                           : QStringLiteral("%1 foi interrompido.").arg(nome);
    return r;
}

void copiaPostgres(const zv::db::ParametrosConexao& p, const QString& arquivo)
{
    const QString provisorio = nomeProvisorio(arquivo);
    criaProvisorio(provisorio);
    // The custom format is needed by the later check, as pg_restore does not read plain SQL dumps.
    // With --no-password a missing password makes the tool fail at once instead of waiting at a
    // prompt nobody sees.
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--no-password"), QStringLiteral("--file=") + provisorio};
    if (!p.esquema.isEmpty())
        args << QStringLiteral("--schema=") + p.esquema;
    const Execucao r = roda(QStringLiteral("pg_dump"), args, p);
    if (r.codigo != 0) {
        QFile::remove(provisorio);
        throw zv::Erro(r.erro);
    }
    substitui(provisorio, arquivo);
}

VerificacaoCopia verificaSQLite(const QString& arquivo)
{
    VerificacaoCopia v;
    // A fresh name for each check: addDatabase with a name in use would replace that connection.
    const QString nome = QStringLiteral("VerificaCopia_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The connection and its query live in this inner block so that both are gone when
        // removeDatabase runs; Qt requires that no object still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        // Read-only: the check never changes the copy (nor creates a missing one).
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            v.codigo = 1;
            v.motivo = db.lastError().text();
        } else {
            QSqlQuery q(db);
            QStringList problemas;
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                problemas << q.lastError().text();
            } else {
                // integrity_check answers with the single row "ok" or with one row per problem, so
                // only a list of exactly that one value is cleared; other rows become the reason.
                while (q.next())
                    problemas << q.value(0).toString();
                if (problemas == QStringList{QStringLiteral("ok")})
                    problemas.clear();
            }
            // An empty file reads as an empty database: a copy without tables is no backup.
            if (problemas.isEmpty()) {
                if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")) || !q.next())
                    problemas << q.lastError().text();
                else if (q.value(0).toInt() == 0)
                    problemas << QStringLiteral("A cópia não contém tabelas.");
            }
            v.codigo = problemas.isEmpty() ? 0 : 1;
            v.motivo = problemas.join(QLatin1Char('\n'));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return v;
}

VerificacaoCopia verificaPostgres(const zv::db::ParametrosConexao& p, const QString& arquivo)
{
    VerificacaoCopia v;
    // The table of contents must list tables, and every data block must read back (a copy cut
    // short still has its table of contents).
    Execucao r = roda(QStringLiteral("pg_restore"), {QStringLiteral("--list"), arquivo}, p);
    // Looks for the word with a space on each side in the raw listing, so "TABLE DATA" entries
    // match too. Setting the code to 1 also keeps the second, longer run from starting.
    if (r.codigo == 0 && !r.saida.contains(" TABLE ")) {
        r.codigo = 1;
        r.erro = QStringLiteral("A cópia não contém tabelas.");
    }
    // Without a target database pg_restore writes the SQL script, here to the null device: the
    // whole archive is read and unpacked, and no database is changed.
    if (r.codigo == 0)
        r = roda(QStringLiteral("pg_restore"), {QStringLiteral("--file=") + QProcess::nullDevice(), arquivo}, p);
    v.codigo = r.codigo;
    v.motivo = r.erro;
    return v;
}

} // namespace

void substituiArquivo(const QString& provisorio, const QString& arquivo)
{
    // One rename over the old file (rename(2); MoveFileEx with replace on Windows): the name never
    // stands empty, and a failed rename leaves the old copy as it was.
    const auto caminho = [](const QString& c) { return std::filesystem::path(QFile::encodeName(c).toStdString()); };
    // The overload with an error code does not throw, so a failure can be cleaned up and reported
    // as zv::Erro. Both names should be on the same volume, as a rename does not copy across
    // volumes; the provisional name beside the target ensures this.
    std::error_code erro;
    std::filesystem::rename(caminho(provisorio), caminho(arquivo), erro);
    if (erro) {
        QFile::remove(provisorio);
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)),
                       QString::fromLocal8Bit(erro.message().c_str()));
    }
}

QString nomeBancoDe(const zv::db::ParametrosConexao& p)
{
    // Only the last extension is dropped: "dados/loja.v2.db" gives "loja.v2".
    if (p.motor == zv::db::Motor::SQLite)
        return p.temBanco() ? QFileInfo(p.banco.trimmed()).completeBaseName() : QString();
    return p.banco.trimmed();
}

void geraCopia(const zv::db::ParametrosConexao& p, const QString& arquivo)
{
    // A database in memory has no file or server to copy from, so it is refused before any folder
    // or file is created.
    if (!p.temBanco() || p.emMemoria())
        throw zv::Erro(QStringLiteral("A conexão não indica um banco de dados em arquivo ou servidor."));
    zv::privado::criaPasta(QFileInfo(arquivo).absolutePath());
    if (p.motor == zv::db::Motor::SQLite)
        copiaSQLite(p, arquivo);
    else
        copiaPostgres(p, arquivo);
}

VerificacaoCopia verificaCopia(const zv::db::ParametrosConexao& p, const QString& arquivo)
{
    // A missing or empty file is turned down before either engine opens it, with code 1.
    const QFileInfo info(arquivo);
    if (!info.isFile() || info.size() == 0) {
        VerificacaoCopia v;
        v.codigo = 1;
        v.motivo = QStringLiteral("Arquivo %1 não encontrado ou vazio.").arg(QDir::toNativeSeparators(arquivo));
        return v;
    }
    return p.motor == zv::db::Motor::SQLite ? verificaSQLite(arquivo) : verificaPostgres(p, arquivo);
}

QString ferramentaPostgres(const QString& nome)
{
    // A configured folder is final: when the tool is not executable there the result is empty, and
    // neither PATH nor the version folders are tried.
    const QString pasta = LeIniQuillon(QStringLiteral("Backup"), QStringLiteral("PastaPostgreSQL")).trimmed();
    if (!pasta.isEmpty()) {
        const QString caminho = QDir(pasta).filePath(nome);
        return QFileInfo(caminho).isExecutable() ? caminho : QString();
    }
    const QString noPath = QStandardPaths::findExecutable(nome);
    if (!noPath.isEmpty())
        return noPath;
    QDir versoes(QStringLiteral("/usr/lib/postgresql"));
    QStringList lista = versoes.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, newest first: 16 comes before 9, which text order would reverse. A name
    // that is no whole number, such as "9.6", counts as 0 and goes to the end.
    std::sort(lista.begin(), lista.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : lista) {
        const QString caminho = versoes.filePath(v + QStringLiteral("/bin/") + nome);
        if (QFileInfo(caminho).isExecutable())
            return caminho;
    }
    return {};
}

} // namespace zv::admin::manutencao
