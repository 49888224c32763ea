// The cost of ordering names by their key (zv_ordem) against ordering them as stored: a table of
// names is read whole in each order, then its first page with and without an index on the key.
//
//   zv_bench_ordem_nomes "<connection string>" [rows=100000]
//
// PostgreSQL: everything happens in the schema zv_bench, dropped and created again at each run.
// SQLite: the file must be new or one this program created before.
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace zv::db;

namespace {

void escreve(const QString& texto)
{
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Milliseconds to read every row the statement gives.
qint64 tempoDaLeitura(const QSqlDatabase& db, const QString& sql)
{
    QElapsedTimer relogio;
    relogio.start();
    Consulta q(db, sql);
    q.executa();
    qint64 linhas = 0;
    while (q.proxima())
        ++linhas;
    const qint64 ms = relogio.elapsed();
    escreve(QStringLiteral("%1 ms  %2 linhas  %3\n").arg(ms, 7).arg(linhas, 7).arg(sql));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        escreve(QStringLiteral("uso: zv_bench_ordem_nomes \"<conexão>\" [linhas=100000]\n"));
        return 2;
    }
    ParametrosConexao p = ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
    const int total = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    try {
        if (p.motor == Motor::PostgreSQL) {
            executa(abre(QStringLiteral("preparo"), p), QStringLiteral("DROP SCHEMA IF EXISTS zv_bench CASCADE"));
            executa(abre(QStringLiteral("preparo"), p), QStringLiteral("CREATE SCHEMA zv_bench"));
            fecha(QStringLiteral("preparo"));
            p.esquema = QStringLiteral("zv_bench");
        }
        const QSqlDatabase db = abre(QStringLiteral("bench"), p);
        executa(db, QStringLiteral("DROP TABLE IF EXISTS BenchNome"));
        executa(db, QStringLiteral("CREATE TABLE BenchNome (cd INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(40))"));
        const QStringList inicios{QStringLiteral("ÁGUA MINERAL"), QStringLiteral("carlos"), QStringLiteral("JOSÉ DA SILVA"),
                                  QStringLiteral("MARIA"), QStringLiteral("Édson"), QStringLiteral("ÇAROL"),
                                  QStringLiteral("ana paula"), QStringLiteral("BRUNO")};
        {
            Transacao t(db);
            Consulta ins(db, QStringLiteral("INSERT INTO BenchNome (cd, nome) VALUES (:cd, :nome)"));
            for (int i = 1; i <= total; ++i)
                ins.executa({{"cd", i}, {"nome", inicios[i % inicios.size()] + QStringLiteral(" %1").arg(i * 7919 % total)}});
            t.confirma();
        }
        executa(db, QStringLiteral("CREATE INDEX ix_BenchNome_nome ON BenchNome (nome)"));
        tempoDaLeitura(db, QStringLiteral("SELECT cd, nome FROM BenchNome ORDER BY nome, cd"));
        tempoDaLeitura(db, QStringLiteral("SELECT cd, nome FROM BenchNome ORDER BY zv_ordem(nome), cd"));
        tempoDaLeitura(db, QStringLiteral("SELECT cd, nome FROM BenchNome ORDER BY zv_ordem(nome), cd LIMIT 50"));
        executa(db, QStringLiteral("CREATE INDEX ix_BenchNome_ordem ON BenchNome (zv_ordem(nome), cd)"));
        executa(db, QStringLiteral("ANALYZE BenchNome"));
        tempoDaLeitura(db, QStringLiteral("SELECT cd, nome FROM BenchNome ORDER BY zv_ordem(nome), cd LIMIT 50"));
        tempoDaLeitura(db, QStringLiteral("SELECT cd, nome FROM BenchNome ORDER BY zv_ordem(nome), cd"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    fecha(QStringLiteral("bench"));
    return 0;
}
