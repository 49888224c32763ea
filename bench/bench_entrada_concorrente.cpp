// Several workstations saving large goods receipts at once, each process with its own connection:
// every receipt lists products from one shared catalogue in an order of its own (so two saves meet
// on the same products in opposite orders), and each is saved and then saved again. Every save must
// commit: a transaction the engine breaks to end a deadlock is run again (comRetentativa). Reports
// the saves, the runs again, the failures and what the database holds afterwards.
//
//   zv_bench_entrada_concorrente "<connection string>" [processos=8] [entradas=4] [itens=500]
//
// PostgreSQL: everything happens in the schema zv_bench_entrada_conc, dropped and created again.
// SQLite: the file must not exist yet (or be one a benchmark created before); its writers wait for
// each other, so it only shows that nothing is lost.
#include "EntradaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <random>

using namespace zv::db;
using zv::bench::escreve;

namespace {

const QString Esquema = QStringLiteral("zv_bench_entrada_conc");

// Products shared by every receipt: a little more than one receipt's items, so most saves meet.
int catalogo(int itens) { return itens + itens / 5; }

// One workstation: `entradas` receipts of `itens` items, each saved and then saved again.
int filho(ParametrosConexao p, int processo, int entradas, int itens)
{
    p.esquema = p.motor == Motor::PostgreSQL ? Esquema : QString();
    zv::bench::registraEsquemaDoPrograma();
    int salvas = 0, falhas = 0, tentativas = 0;
    try {
        const QSqlDatabase db = abre(QStringLiteral("Conexao"), p);
        std::mt19937 sorteio(quint32(1000 + processo));
        QList<int> todos;
        for (int cd = 1; cd <= catalogo(itens); ++cd)
            todos << cd;
        for (int e = 0; e < entradas; ++e) {
            // A different subset in a different order in each receipt.
            std::shuffle(todos.begin(), todos.end(), sorteio);
            const TEntrada n = zv::bench::receita(100000 * (processo + 1) + e, todos.mid(0, itens));
            for (bool deNovo : {false, true}) {
                try {
                    zv::bench::salva(db, n, deNovo, &tentativas);
                    ++salvas;
                } catch (const std::exception& x) {
                    ++falhas;
                    std::fprintf(stderr, "%s\n", zv::detalheDe(x).toLocal8Bit().constData());
                }
            }
        }
    } catch (const std::exception& x) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(x).toLocal8Bit().constData());
        falhas = entradas * 2 - salvas;
    }
    fecha(QStringLiteral("Conexao"));
    escreve(QStringLiteral("%1 %2 %3\n").arg(salvas).arg(falhas).arg(tentativas - salvas - falhas));
    return 0;
}

int pai(const QString& conexao, ParametrosConexao p, int processos, int entradas, int itens)
{
    {
        zv::bench::preparaBanco(p, Esquema, catalogo(itens));
        fecha(QStringLiteral("Conexao"));
    }
    QElapsedTimer relogio;
    relogio.start();
    const zv::bench::SomaFilhos f = zv::bench::rodaFilhos(processos, [&](int i) {
        return QStringList{QStringLiteral("--filho"), conexao, QString::number(i), QString::number(entradas),
                           QString::number(itens)};
    });
    // A workstation that did not answer lost all its saves.
    const int salvas = f.a, falhas = f.b + f.semResposta * entradas * 2, repeticoes = f.c;
    const double segundos = relogio.elapsed() / 1000.0;

    // Each receipt once in the database with all its items; the stock is the seed plus every item.
    int lancamentos = 0, itensGravados = 0;
    double estoque = 0, esperado = 0;
    {
        if (p.motor == Motor::PostgreSQL)
            p.esquema = Esquema;
        const QSqlDatabase db = abre(QStringLiteral("conferencia"), p);
        lancamentos = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 10 AND dsStatus = 'C'")).toInt();
        itensGravados = escalar(db, QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE cdPessoa = 10 AND dsStatus = 'C'")).toInt();
        estoque = escalar(db, QStringLiteral("SELECT SUM(nrQtdReal) FROM Produto")).toDouble();
        esperado = 10.0 * catalogo(itens)
            + escalar(db, QStringLiteral("SELECT COALESCE(SUM(nrQtd), 0) FROM IteLcto WHERE cdPessoa = 10 AND dsStatus = 'C'")).toDouble();
    }
    fecha(QStringLiteral("conferencia"));

    const int total = processos * entradas * 2;
    escreve(QStringLiteral("%1: %2 processos x %3 entradas de %4 itens, cada uma gravada e gravada de novo\n")
                .arg(p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite").arg(processos).arg(entradas).arg(itens));
    escreve(QStringLiteral("  gravações confirmadas: %1 de %2; falhas: %3\n").arg(salvas).arg(total).arg(falhas));
    escreve(QStringLiteral("  transações refeitas após impasse desfeito pelo banco: %1\n").arg(repeticoes));
    escreve(QStringLiteral("  no banco: %1 entradas, %2 itens (esperados %3 e %4); estoque %5 (esperado %6)\n")
                .arg(lancamentos).arg(itensGravados).arg(processos * entradas).arg(processos * entradas * itens)
                .arg(estoque, 0, 'f', 3).arg(esperado, 0, 'f', 3));
    escreve(QStringLiteral("  tempo: %1 s\n").arg(segundos, 0, 'f', 2));
    const bool ok = salvas == total && falhas == 0 && lancamentos == processos * entradas
        && itensGravados == processos * entradas * itens && qAbs(estoque - esperado) < 0.0005;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 6 && args[1] == QLatin1String("--filho"))
            return filho(ParametrosConexao::deTexto(args[2]), args[3].toInt(), args[4].toInt(), args[5].toInt());
        if (args.size() < 2 || args.size() > 5) {
            std::fprintf(stderr, "uso: %s \"<conexão>\" [processos=8] [entradas=4] [itens=500]\n", argv[0]);
            return 2;
        }
        const int processos = args.size() > 2 ? args[2].toInt() : 8;
        const int entradas = args.size() > 3 ? args[3].toInt() : 4;
        const int itens = args.size() > 4 ? args[4].toInt() : 500;
        if (processos <= 0 || entradas <= 0 || itens <= 0) {
            std::fprintf(stderr, "processos, entradas e itens devem ser positivos\n");
            return 2;
        }
        return pai(args[1], ParametrosConexao::deTexto(args[1]), processos, entradas, itens);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
}
