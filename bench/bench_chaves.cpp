// Concurrent saves through the key helper (proximaChave) and the document-number helper
// (proximoSequencial): several processes, each with its own connection, save rows at the same
// time; the program reports what was saved, lost or repeated, and the time taken.
//
//   zv_bench_chaves "<connection string>" [processes=8] [saves=500]
//
// PostgreSQL: everything happens in the schema zv_bench, dropped and created again at each run.
// SQLite: the file must be new or one this program created before.
//
// On PostgreSQL it then runs pgbench (on the PATH) with the same clients and transactions, each the
// statements one save sends (the lock, the next key, the counter, the insert), and prints the
// ratio of the two rates, both timed from the start of the processes to the end of the last.
#include "frame/data/Contadores.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace zv::db;
using zv::contadores::proximoSequencial;

namespace {

const char* const Definicao =
    "CREATE TABLE BenchChave (cd INTEGER NOT NULL PRIMARY KEY, nr INTEGER NOT NULL, processo INTEGER);\n"
    "CREATE UNIQUE INDEX ux_BenchChave_nr ON BenchChave (nr);\n"
    "CREATE TABLE Sequencial (cdCodigo INTEGER NOT NULL PRIMARY KEY, nrPedidos INTEGER NOT NULL DEFAULT 0);\n";

void escreve(const QString& texto) { std::fputs(texto.toLocal8Bit().constData(), stdout); std::fflush(stdout); }

ParametrosConexao parametros(const QString& texto)
{
    ParametrosConexao p = ParametrosConexao::deTexto(texto);
    if (p.motor == Motor::PostgreSQL)
        p.esquema = QStringLiteral("zv_bench");
    return p;
}

// Fresh tables for the run.
void prepara(const ParametrosConexao& p)
{
    if (p.motor == Motor::PostgreSQL) {
        ParametrosConexao semEsquema = p;
        semEsquema.esquema.clear();
        executa(abre(QStringLiteral("preparo"), semEsquema), QStringLiteral("DROP SCHEMA IF EXISTS zv_bench CASCADE"));
        fecha(QStringLiteral("preparo"));
    }
    {
        const QSqlDatabase db = abre(QStringLiteral("preparo"), p);
        if (p.motor == Motor::SQLite) {
            // Its own tables and the ones the schema applier keeps (its steps and its views).
            const int outras = escalar(db, QStringLiteral(
                "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) NOT IN "
                "('benchchave', 'sequencial', 'esquemaatualizacao', 'esquemavisao', 'sqlite_sequence')")).toInt();
            if (outras > 0)
                throw zv::Erro(QStringLiteral("O arquivo SQLite já tem outras tabelas: use um arquivo novo."));
        }
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("bench.sql"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            throw zv::Erro(QStringLiteral("Não foi possível gravar %1").arg(arquivo));
        f.write(Definicao);
        f.close();
        aplicaEsquema(db, Esquema::le({arquivo}));
        executa(db, QStringLiteral("DELETE FROM BenchChave"));
        executa(db, QStringLiteral("DELETE FROM Sequencial"));
    }
    fecha(QStringLiteral("preparo"));
}

// One process: `gravacoes` saves, each in its own transaction (retried on a collision).
int filho(const ParametrosConexao& p, int processo, int gravacoes)
{
    int salvas = 0, duplicadas = 0, falhas = 0, tentativas = 0;
    try {
        const QSqlDatabase db = abre(QStringLiteral("bench"), p);
        for (int i = 0; i < gravacoes; ++i) {
            try {
                comRetentativa(db, [&] {
                    ++tentativas;
                    const qint64 cd = proximaChave(db, QStringLiteral("BenchChave"), QStringLiteral("cd"));
                    const qint64 nr = proximoSequencial(db, QStringLiteral("nrPedidos"));
                    executa(db, QStringLiteral("INSERT INTO BenchChave (cd, nr, processo) VALUES (:cd, :nr, :p)"),
                            {{"cd", cd}, {"nr", nr}, {"p", processo}});
                });
                ++salvas;
            } catch (const ErroBanco& e) {
                if (e.violacaoUnica())
                    ++duplicadas;
                else
                    ++falhas;
                std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
        falhas = gravacoes - salvas - duplicadas;
    }
    fecha(QStringLiteral("bench"));
    escreve(QStringLiteral("%1 %2 %3 %4\n").arg(salvas).arg(duplicadas).arg(falhas).arg(tentativas - salvas - duplicadas - falhas));
    return 0;
}

// pgbench running, per transaction, the statements of one save on the emptied tables; answers its
// saves per second, timed like ours (from the start of the clients to the end of the last).
double pgbenchMesmosComandos(const ParametrosConexao& p, int clientes, int transacoes)
{
    prepara(p);
    QTemporaryDir dir;
    const QString roteiro = dir.filePath(QStringLiteral("chaves.sql"));
    QFile f(roteiro);
    if (!f.open(QIODevice::WriteOnly))
        throw zv::Erro(QStringLiteral("Não foi possível gravar %1").arg(roteiro));
    f.write("BEGIN;\n"
            "SELECT pg_advisory_xact_lock(1);\n"
            "SELECT COALESCE(MAX(cd), 0) + 1 AS cd FROM zv_bench.BenchChave \\gset\n"
            "UPDATE zv_bench.Sequencial SET nrPedidos = COALESCE(nrPedidos, 0) + 1 WHERE cdCodigo = 1 RETURNING nrPedidos AS nr \\gset\n"
            "INSERT INTO zv_bench.BenchChave (cd, nr, processo) VALUES (:cd, :nr, :client_id);\n"
            "COMMIT;\n");
    f.close();
    {
        const QSqlDatabase db = abre(QStringLiteral("pgbench"), p);
        executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 0)"));
    }
    fecha(QStringLiteral("pgbench"));
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer relogio;
    relogio.start();
    proc.start(QStringLiteral("pgbench"),
               {QStringLiteral("-h"), p.host, QStringLiteral("-p"), QString::number(p.porta), QStringLiteral("-U"), p.usuario,
                QStringLiteral("-n"), QStringLiteral("-M"), QStringLiteral("prepared"), QStringLiteral("-c"),
                QString::number(clientes), QStringLiteral("-j"), QString::number(clientes), QStringLiteral("-t"),
                QString::number(transacoes), QStringLiteral("-f"), roteiro, p.banco});
    proc.waitForFinished(-1);
    const double segundos = relogio.elapsed() / 1000.0;
    const QString saida = QString::fromLocal8Bit(proc.readAll());
    if (proc.exitCode() != 0 || !saida.contains(QStringLiteral("tps = ")))
        throw zv::Erro(QStringLiteral("pgbench não respondeu: ") + saida);
    return clientes * transacoes / segundos;
}

int pai(const QString& conexao, const ParametrosConexao& p, int processos, int gravacoes)
{
    prepara(p);
    QElapsedTimer relogio;
    relogio.start();
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 0; i < processos; ++i) {
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--filho"), conexao, QString::number(i), QString::number(gravacoes)});
        filhos.push_back(std::move(proc));
    }
    int salvas = 0, duplicadas = 0, falhas = 0, repeticoes = 0;
    for (auto& proc : filhos) {
        proc->waitForFinished(-1);
        const QStringList n = QString::fromLocal8Bit(proc->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (proc->exitCode() != 0 || n.size() != 4) {
            falhas += gravacoes;
            continue;
        }
        salvas += n[0].toInt();
        duplicadas += n[1].toInt();
        falhas += n[2].toInt();
        repeticoes += n[3].toInt();
    }
    const double segundos = relogio.elapsed() / 1000.0;

    int linhas = 0, chaves = 0, numeros = 0, maiorNumero = 0, contador = 0;
    {
        const QSqlDatabase db = abre(QStringLiteral("conferencia"), p);
        linhas = escalar(db, QStringLiteral("SELECT COUNT(*) FROM BenchChave")).toInt();
        chaves = escalar(db, QStringLiteral("SELECT COUNT(DISTINCT cd) FROM BenchChave")).toInt();
        numeros = escalar(db, QStringLiteral("SELECT COUNT(DISTINCT nr) FROM BenchChave")).toInt();
        maiorNumero = escalar(db, QStringLiteral("SELECT COALESCE(MAX(nr), 0) FROM BenchChave")).toInt();
        // A save cut off half-way (a process killed in the middle) would leave the counter ahead of
        // the rows: the counter and the rows go in one transaction, so they always agree.
        contador = escalar(db, QStringLiteral("SELECT COALESCE(MAX(nrPedidos), 0) FROM Sequencial")).toInt();
    }
    fecha(QStringLiteral("conferencia"));

    const int total = processos * gravacoes;
    escreve(QStringLiteral("%1: %2 processos x %3 gravações\n").arg(p.descricaoSegura()).arg(processos).arg(gravacoes));
    escreve(QStringLiteral("  gravadas: %1 de %2 (no banco: %3)\n").arg(salvas).arg(total).arg(linhas));
    escreve(QStringLiteral("  perdidas por chave duplicada: %1\n").arg(duplicadas));
    escreve(QStringLiteral("  outras falhas: %1\n").arg(falhas));
    escreve(QStringLiteral("  transações repetidas após colisão: %1\n").arg(repeticoes));
    escreve(QStringLiteral("  chaves repetidas no banco: %1; números repetidos: %2; números saltados: %3\n")
                .arg(linhas - chaves).arg(linhas - numeros).arg(maiorNumero - numeros));
    escreve(QStringLiteral("  contador do Sequencial: %1 (maior número gravado: %2)%3\n")
                .arg(contador).arg(maiorNumero)
                .arg(contador == maiorNumero && maiorNumero == numeros ? QStringLiteral("; nada gravado pela metade")
                                                                       : QStringLiteral("; GRAVAÇÃO PELA METADE")));
    escreve(QStringLiteral("  tempo: %1 s (%2 gravações/s)\n").arg(segundos, 0, 'f', 2).arg(salvas / segundos, 0, 'f', 0));
    if (p.motor == Motor::PostgreSQL) {
        const double nossas = salvas / segundos;
        const double dele = pgbenchMesmosComandos(p, processos, gravacoes);
        escreve(QStringLiteral("  pgbench com os mesmos comandos: %1 gravações/s; nossa / pgbench: %2 (meta: ao menos 0,90)\n")
                    .arg(dele, 0, 'f', 0)
                    .arg(nossas / dele, 0, 'f', 2));
    }
    const bool ok = salvas == total && linhas == total && chaves == total && numeros == total && maiorNumero == total
        && contador == total;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == QLatin1String("--filho"))
            return filho(parametros(args[2]), args[3].toInt(), args[4].toInt());
        if (args.size() < 2 || args.size() > 4) {
            std::fprintf(stderr, "uso: %s \"<conexão>\" [processos=8] [gravações=500]\n", argv[0]);
            return 2;
        }
        const int processos = args.size() > 2 ? args[2].toInt() : 8;
        const int gravacoes = args.size() > 3 ? args[3].toInt() : 500;
        if (processos <= 0 || gravacoes <= 0) {
            std::fprintf(stderr, "processos e gravações devem ser positivos\n");
            return 2;
        }
        return pai(args[1], parametros(args[1]), processos, gravacoes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
}
