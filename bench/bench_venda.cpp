// What saving one sale costs: launch, 5 items, stock, two cash rows, four instalments (the paid
// at-sight one and three of store credit), the at-sight receipt with its item and the event-log row,
// through the sale save (TGravacaoSaida::SalvaSaida) in one transaction, on the program's schema.
// Prints the median and the 95th percentile per sale.
//
// On PostgreSQL it then runs 1 and 8 workstations at once (one process and connection each, all
// starting to sell at one moment once connected) saving sales for a while, and prints the sales per second next to pgbench's TPC-B transactions per second
// with 1 and 8 clients on the same server; it checks that every sale got a number of its own, none
// failed and none had to be run again after a deadlock.
//
//   zv_bench_venda "<connection string>" [vendas=300] [segundos=10]
//
// PostgreSQL: the sales happen in the schema zv_bench_venda, dropped and made again; pgbench works in
// the database zv_bench_pgbench, dropped and made again (pgbench must be on the PATH).
// SQLite: the file must not exist yet (or be one this benchmark made, which it empties).
#include "EntradaBench.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Escritas.h"
#include "platform/db/Relogio.h"
#include "sales/gravacao/GravacaoSaida.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <vector>

using namespace zv::db;
using zv::bench::escreve;

namespace {

const QString Esquema = QStringLiteral("zv_bench_venda");
constexpr int Produtos = 200;

QSqlDatabase prepara(ParametrosConexao& p)
{
    zv::bench::registraEsquemaDoPrograma();
    if (p.motor == Motor::PostgreSQL) {
        p.esquema = Esquema;
        ParametrosConexao semEsquema = p;
        semEsquema.esquema.clear();
        executa(abre(QStringLiteral("preparo"), semEsquema),
                QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(identificador(Esquema)));
        fecha(QStringLiteral("preparo"));
    } else if (QFile::exists(p.banco)) {
        {
            const QSqlDatabase db = abre(QStringLiteral("preparo"), p);
            if (!escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZvBenchVenda'")).toInt())
                throw zv::Erro(QStringLiteral("O arquivo SQLite já existe e não foi criado por este programa: use um arquivo novo."));
        }
        fecha(QStringLiteral("preparo"));
        QFile::remove(p.banco);
    }
    const QSqlDatabase db = abre(QStringLiteral("Conexao"), p);
    aplicaEsquema(db);
    executa(db, QStringLiteral("CREATE TABLE ZvBenchVenda (n INTEGER)"));
    Transacao t(db);
    executa(db, QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1) "
                               "ON CONFLICT (dsUnidade) DO UPDATE SET fracionado = excluded.fracionado, numero = excluded.numero"));
    executa(db, QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('FF', 'C') ON CONFLICT (dsCodTributacao) DO UPDATE SET dsFlag = 'C'"));
    executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'MARIA CLIENTE', 'C', 'F', 'S')"));
    executa(db, QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (40, 'SE')"));
    executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, vlComissao) VALUES (30, 'VENDEDOR', 'U', 'F', 'S', 2)"));
    executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 0) ON CONFLICT (cdCodigo) DO UPDATE SET nrPedidos = 0"));
    Consulta produto(db, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, nrQtdReal, "
                                        "nrQtdContab, vlPreco, tipoComposicao) VALUES (:cd, :nome, 'S', 'UN', 'FF', 100000, 0, 10, 0)"));
    for (int cd = 1; cd <= Produtos; ++cd)
        produto.executa({{"cd", cd}, {"nome", QStringLiteral("PRODUTO %1").arg(cd)}});
    t.confirma();
    executa(db, p.motor == Motor::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return db;
}

zv::vendas::LinhaSaida linha(int produto)
{
    zv::vendas::LinhaSaida l;
    l[zv::vendas::ColCodigo] = QString::number(produto);
    l[zv::vendas::ColQtd] = QStringLiteral("2");
    l[zv::vendas::ColPVenda] = l[zv::vendas::ColPrecoBruto] = QStringLiteral("10,00");
    l[zv::vendas::ColTotal] = QStringLiteral("20,00");
    l[zv::vendas::ColCompra] = l[zv::vendas::ColAquisicao] = QStringLiteral("5");
    return l;
}

// One sale of 5 items (100,00): 40,00 cash and 60,00 in three store-credit instalments.
zv::vendas::TSaidaSalva vende(const QSqlDatabase& db, int semente)
{
    zv::vendas::TPagamentoComposto pagamento(db);
    pagamento.valor = zv::Currency::deInteiro(100);
    pagamento.dinheiro.valor = zv::Currency::deInteiro(40);
    pagamento.crediario.valor = zv::Currency::deInteiro(60);
    pagamento.crediario.codigoTipoCobranca = 1;
    const QDate hoje = Relogio::dataExecucao();
    for (int i = 1; i <= 3; ++i)
        pagamento.crediario.parcelas.append({zv::Currency::deInteiro(20), {}, hoje.addMonths(i), QString()});
    zv::vendas::TDadosSaida d;
    d.tipo = 1;
    d.cdCliente = QStringLiteral("40");
    d.cdVendedor = 30;
    d.subTotal = d.total = zv::Currency::deInteiro(100);
    for (int i = 0; i < 5; ++i)
        d.linhas.append(zv::vendas::leLinhaDaSaida(linha(1 + (semente * 7 + i * 13) % Produtos), i + 1));
    d.pagamento = &pagamento;
    d.cdUsuario = 30;
    d.turno = QStringLiteral("1");
    d.usoCreditoVenda = QStringLiteral("S");
    d.ocultaDescontoDanfe = QStringLiteral("0");
    d.dataTrabalho = hoje;
    return zv::vendas::TGravacaoSaida::SalvaSaida(db, d);
}

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// One workstation: connected, it waits for the moment `inicio` (ms since the epoch) all of them
// share, then sells for `segundos`; prints "saved failed runs".
int filho(ParametrosConexao p, int estacao, double segundos, qint64 inicio)
{
    zv::bench::registraEsquemaDoPrograma();
    p.esquema = Esquema;
    int salvas = 0, falhas = 0;
    try {
        const QSqlDatabase db = abre(QStringLiteral("Conexao"), p);
        Relogio::leDataExecucao(db);
        const qint64 espera = inicio - QDateTime::currentMSecsSinceEpoch();
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
        QElapsedTimer t;
        t.start();
        for (int n = 0; t.elapsed() < segundos * 1000; ++n) {
            try {
                vende(db, estacao * 100000 + n);
                ++salvas;
            } catch (const std::exception& x) {
                ++falhas;
                std::fprintf(stderr, "%s\n", zv::detalheDe(x).toLocal8Bit().constData());
            }
        }
    } catch (const std::exception& x) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(x).toLocal8Bit().constData());
        ++falhas;
    }
    fecha(QStringLiteral("Conexao"));
    escreve(QStringLiteral("%1 %2 %3\n").arg(salvas).arg(falhas).arg(zv::vendas::TGravacaoSaida::execucoes()));
    return 0;
}

struct Concorrencia {
    double porSegundo = 0;
    bool ok = false;
    QString resumo;
};

Concorrencia estacoes(const QString& conexao, ParametrosConexao p, int quantas, double segundos)
{
    // Every workstation starts selling at the same moment, once all have started and connected, so
    // the rate is the sales' own and not the start of the processes.
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 2000 + 500 * quantas;
    const zv::bench::SomaFilhos f = zv::bench::rodaFilhos(quantas, [&](int i) {
        return QStringList{QStringLiteral("--filho"), conexao, QString::number(i), QString::number(segundos),
                           QString::number(inicio)};
    });
    // A workstation that did not answer counts as one failure.
    const int salvas = f.a, falhas = f.b + f.semResposta, execucoes = f.c;
    const double tempo = segundos;
    p.esquema = Esquema;
    int lancamentos = 0, numeros = 0, contador = 0, parcelas = 0;
    {
        const QSqlDatabase db = abre(QStringLiteral("conferencia"), p);
        lancamentos = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'F'")).toInt();
        numeros = escalar(db, QStringLiteral("SELECT COUNT(DISTINCT dsLancamento) FROM Lancto WHERE dsStatus = 'F'")).toInt();
        contador = escalar(db, QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt();
        parcelas = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Parcela")).toInt();
        // Empty the documents for the next run (the counter goes on).
        for (const char* tabela : {"Lancto", "IteLcto", "Parcela", "Caixa", "Recibo", "IteRecibo", "LogEventos"})
            executa(db, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
    }
    fecha(QStringLiteral("conferencia"));
    Concorrencia c;
    c.porSegundo = salvas / tempo;
    const int refeitas = execucoes - salvas - falhas;
    c.ok = falhas == 0 && refeitas == 0 && lancamentos == salvas && numeros == salvas && parcelas == 4 * salvas;
    c.resumo = QStringLiteral("%1 vendas em %2 s, %3 falhas, %4 refeitas; no banco %5 lançamentos com %6 números distintos, "
                              "%7 parcelas; contador em %8")
                   .arg(salvas).arg(tempo, 0, 'f', 1).arg(falhas).arg(refeitas).arg(lancamentos).arg(numeros).arg(parcelas).arg(contador);
    return c;
}

// pgbench's TPC-B rate with `clientes` clients for `segundos` (its database made first).
double pgbench(const ParametrosConexao& p, int clientes, double segundos)
{
    QStringList base{QStringLiteral("-h"), p.host, QStringLiteral("-p"), QString::number(p.porta), QStringLiteral("-U"), p.usuario};
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("pgbench"), base + QStringList{QStringLiteral("-n"), QStringLiteral("-c"), QString::number(clientes),
                                                          QStringLiteral("-j"), QString::number(clientes), QStringLiteral("-T"),
                                                          QString::number(int(segundos)), QStringLiteral("zv_bench_pgbench")});
    proc.waitForFinished(-1);
    const QString saida = QString::fromLocal8Bit(proc.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(saida);
    if (!m.hasMatch())
        throw zv::Erro(QStringLiteral("pgbench não respondeu: ") + saida);
    return m.captured(1).toDouble();
}

void preparaPgbench(const ParametrosConexao& p)
{
    ParametrosConexao semEsquema = p;
    semEsquema.esquema.clear();
    {
        const QSqlDatabase db = abre(QStringLiteral("pgbench"), semEsquema);
        executa(db, QStringLiteral("DROP DATABASE IF EXISTS zv_bench_pgbench"));
        executa(db, QStringLiteral("CREATE DATABASE zv_bench_pgbench"));
    }
    fecha(QStringLiteral("pgbench"));
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("pgbench"), {QStringLiteral("-h"), p.host, QStringLiteral("-p"), QString::number(p.porta),
                                           QStringLiteral("-U"), p.usuario, QStringLiteral("-i"), QStringLiteral("-s"),
                                           QStringLiteral("8"), QStringLiteral("-q"), QStringLiteral("zv_bench_pgbench")});
    proc.waitForFinished(-1);
    if (proc.exitCode() != 0)
        throw zv::Erro(QStringLiteral("pgbench -i falhou: ") + QString::fromLocal8Bit(proc.readAll()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 6 && args[1] == QLatin1String("--filho"))
            return filho(ParametrosConexao::deTexto(args[2]), args[3].toInt(), args[4].toDouble(), args[5].toLongLong());
        if (args.size() < 2 || args.size() > 4) {
            std::fprintf(stderr, "uso: %s \"<conexão>\" [vendas=300] [segundos=10]\n", argv[0]);
            return 2;
        }
        const int vendas = args.size() > 2 ? std::max(20, args[2].toInt()) : 300;
        const double segundos = args.size() > 3 ? std::max(1.0, args[3].toDouble()) : 10;
        ParametrosConexao p = ParametrosConexao::deTexto(args[1]);
        std::vector<double> tempos;
        double comandosPorVenda = 0;
        bool ok = true;
        {
            const QSqlDatabase db = prepara(p);
            Relogio::leDataExecucao(db);
            EstadoLogin().nmUsuario = QStringLiteral("BENCH");
            for (int i = 0; i < 10; ++i)
                vende(db, 1000 + i); // warm-up: statements and caches
            QStringList numeros;
            const quint64 comandosAntes = comandosExecutados();
            for (int i = 0; i < vendas; ++i) {
                QElapsedTimer t;
                t.start();
                numeros << vende(db, i).dsLancamento;
                tempos.push_back(t.nsecsElapsed() / 1e6);
            }
            // Each statement is one round trip (a statement kept prepared is executed only), plus the COMMIT.
            comandosPorVenda = double(comandosExecutados() - comandosAntes) / vendas + 1;
            numeros.removeDuplicates();
            ok = numeros.size() == vendas;
            for (const char* tabela : {"Lancto", "IteLcto", "Parcela", "Caixa", "Recibo", "IteRecibo", "LogEventos"})
                executa(db, QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        }
        fecha(QStringLiteral("Conexao"));
        const bool pg = p.motor == Motor::PostgreSQL;
        escreve(QStringLiteral("%1: %2 vendas (lançamento, 5 itens, estoque, caixa, 4 parcelas, recibo, log)\n")
                    .arg(pg ? "PostgreSQL" : "SQLite").arg(vendas));
        escreve(QStringLiteral("  por venda: mediana %1 ms, percentil 95 %2 ms (meta da mediana: %3 ms)\n")
                    .arg(percentil(tempos, 0.5), 0, 'f', 2)
                    .arg(percentil(tempos, 0.95), 0, 'f', 2)
                    .arg(pg ? 15 : 5));
        escreve(QStringLiteral("  comandos por venda (com o COMMIT): %1\n").arg(comandosPorVenda, 0, 'f', 1));
        if (pg) {
            const Concorrencia uma = estacoes(args[1], p, 1, segundos);
            const Concorrencia oito = estacoes(args[1], p, 8, segundos);
            preparaPgbench(p);
            const double tps1 = pgbench(p, 1, segundos);
            const double tps8 = pgbench(p, 8, segundos);
            escreve(QStringLiteral("  1 estação: %1 vendas/s (%2)\n").arg(uma.porSegundo, 0, 'f', 1).arg(uma.resumo));
            escreve(QStringLiteral("  8 estações: %1 vendas/s (%2)\n").arg(oito.porSegundo, 0, 'f', 1).arg(oito.resumo));
            escreve(QStringLiteral("  pgbench TPC-B: 1 cliente %1 tps, 8 clientes %2 tps\n").arg(tps1, 0, 'f', 1).arg(tps8, 0, 'f', 1));
            escreve(QStringLiteral("  1 estação / pgbench 1 cliente: %1 % (meta: ao menos 25 %)\n")
                        .arg(100 * uma.porSegundo / tps1, 0, 'f', 1));
            escreve(QStringLiteral("  8 estações / pgbench 8 clientes: %1 % (meta: ao menos 25 %); 8 estações / 1 estação: %2× "
                                   "(meta: ao menos 4×)\n")
                        .arg(100 * oito.porSegundo / tps8, 0, 'f', 1)
                        .arg(oito.porSegundo / uma.porSegundo, 0, 'f', 2));
            ok = ok && uma.ok && oito.ok;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
}
