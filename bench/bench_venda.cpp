// What saving one sale costs: launch, 5 items, stock, two cash rows, four instalments (the paid
// at-sight one and three of store credit), the at-sight receipt with its item and the event-log row,
// through the sale save (TGravacaoSaida::SalvaSaida) in one transaction, on the program's schema.
// Prints the median and the 95th percentile per sale, and the statements per sale.
//
// A sale to a customer with a long history costs what a sale to a new one costs, whatever the
// tables' statistics say of him: before the timed sales a customer gets 50 000 launches with 200 000
// instalments, 50 000 receipts with their lines and 50 000 cash rows, and the sales alternate between
// the new customer (40) and him; the ratio of their medians is printed (goal: at most 1,1), with the
// rows the server read per sale to each (PostgreSQL) and per sale of the first ten to him (planned
// for their values where the server plans so). Three times: with the statistics of tables analysed
// empty (customer 50), with those of a store that had his history but not another's (customer 60,
// whose history comes after them), and with new ones.
//
// On PostgreSQL it then runs 1 and 8 workstations at once (one process and connection each, all
// starting to sell at one moment once connected) saving sales for a while, and prints the sales per
// second next to pgbench's TPC-B transactions per second with 1 and 8 clients on the same server,
// against its goals: one workstation at least 25 % of pgbench's one client, eight at least 4 times
// one. It checks that every sale got a number of its own, none failed and none had to be run again
// after a deadlock. What stands between the sale and those goals is printed beside them: the
// statements per sale (each one round trip), and where the workstations' sessions spent their time
// (sampled from pg_stat_activity: on the server's processor, waiting for a lock and on which
// statement, flushing the log at the COMMIT, waiting for the workstation inside and outside the
// transaction); with pg_stat_statements installed in the database, the statements that took the
// most server time with 8 workstations.
//
//   zv_bench_venda "<connection string>" [vendas=300] [segundos=10]
//
// segundos=0 runs only the per-sale part (for a profiler such as callgrind).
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
#include <QLocale>
#include <QMap>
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
// The new customer every timed sale of the workstations goes to, and the one with a long history.
constexpr int ClienteNovo = 40;
constexpr int ClienteAntigo = 50;
constexpr int ClienteRecente = 60; // his history comes after the statistics were taken
constexpr int LancamentosAntigos = 50000; // 4 instalments, a receipt with its line and a cash row each

// The histories' launch numbers start with H (a sale's are digits), and so do their receipts'
// notes: the clean-up between the runs removes the sales and keeps them.
const QString MarcaHistorico = QStringLiteral("H%");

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
    Consulta cliente(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:cd, :nome, 'C', 'F', 'S')"));
    Consulta endereco(db, QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (:cd, 'SE')"));
    for (const auto& [cd, nome] : {std::pair{ClienteNovo, "MARIA CLIENTE"}, std::pair{ClienteAntigo, "JOSE CLIENTE ANTIGO"},
                                   std::pair{ClienteRecente, "ANA CLIENTE RECENTE"}}) {
        cliente.executa({{"cd", cd}, {"nome", QString::fromLatin1(nome)}});
        endereco.executa({{"cd", cd}});
    }
    executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo, vlComissao) VALUES (30, 'VENDEDOR', 'U', 'F', 'S', 2)"));
    executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 0) ON CONFLICT (cdCodigo) DO UPDATE SET nrPedidos = 0"));
    Consulta produto(db, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, nrQtdReal, "
                                        "nrQtdContab, vlPreco, tipoComposicao) VALUES (:cd, :nome, 'S', 'UN', 'FF', 1000000, 0, 10, 0)"));
    for (int cd = 1; cd <= Produtos; ++cd)
        produto.executa({{"cd", cd}, {"nome", QStringLiteral("PRODUTO %1").arg(cd)}});
    t.confirma();
    executa(db, p.motor == Motor::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return db;
}

// The document tables whose statistics the history leaves behind.
const char* const TabelasDoHistorico[] = {"Lancto", "Parcela", "Recibo", "IteRecibo", "Caixa"};

// PostgreSQL's own analysis of the history's tables held off (or given back), so the statistics
// stay those taken before the history for as long as the bench wants them so.
void autovacuum(const QSqlDatabase& db, bool ligado)
{
    if (ehSQLite(db))
        return;
    for (const char* tabela : TabelasDoHistorico)
        executa(db, QStringLiteral("ALTER TABLE %1 %2").arg(QString::fromLatin1(tabela),
                                                             ligado ? QStringLiteral("RESET (autovacuum_enabled)")
                                                                    : QStringLiteral("SET (autovacuum_enabled = false)")));
}

// A customer's history, written by statement over a generated series (both engines): each launch a
// paid sale of four instalments, the first paid through a receipt of one line and a cash row; the
// launches numbered H from `primeiro` + 1.
void carregaHistorico(const QSqlDatabase& db, int cliente, int primeiro)
{
    const QDate dia(2024, 3, 1);
    Transacao t(db);
    executa(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(:A AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < :N) "
                               "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdComissao, dtEmissao, nrParcelas, vlValor, dsUf, "
                               "cdTipo, dsFlag, IND_PGTO, nrVersao) SELECT 'H' || substr(CAST(1000000 + i AS TEXT), 2), :P, 'F', 30, :D, "
                               "4, 100, 'SE', 1, '1', '1', i FROM n"),
            {{"A", primeiro + 1}, {"N", primeiro + LancamentosAntigos}, {"P", cliente}, {"D", dia}});
    executa(db, QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 4) "
                               "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAmortizado, "
                               "dtVencimento, dtPagamento) SELECT L.dsLancamento, L.cdPessoa, L.dsStatus, "
                               "L.dsLancamento || '/' || CAST(k.j AS TEXT), k.j, 25, 25, :D, :D2 FROM Lancto L CROSS JOIN k "
                               "WHERE L.cdPessoa = :P AND L.dsLancamento LIKE :H"),
            {{"P", cliente}, {"D", dia}, {"D2", dia}, {"H", MarcaHistorico}});
    executa(db, QStringLiteral("INSERT INTO Recibo (cdPessoa, dtEmissao, cdPessoa_1, vlValor, dsObs) SELECT cdPessoa, :D, 30, 25, "
                               "dsLancamento FROM Lancto WHERE cdPessoa = :P AND dsLancamento LIKE :H ORDER BY dsLancamento"),
            {{"P", cliente}, {"D", dia}, {"H", MarcaHistorico}});
    executa(db, QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento, dtEmissao_Doc, dtVencimento_Doc, "
                               "vlValorParcela) SELECT nrRecibo, dsObs, dsObs || '/1', 25, :D, :D2, 25 FROM Recibo WHERE cdPessoa = :P "
                               "AND dsObs LIKE :H"),
            {{"P", cliente}, {"D", dia}, {"D2", dia}, {"H", MarcaHistorico}});
    executa(db, QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, dsDeb_Cred, "
                               "dsExtenso, dsCaixa, cdTurno) SELECT dsObs, cdPessoa, 'F', 30, :D, nrRecibo, 25, 'C', 'Dinheiro', "
                               "'Venda de Produtos', 1 FROM Recibo WHERE cdPessoa = :P AND dsObs LIKE :H"),
            {{"P", cliente}, {"D", dia}, {"H", MarcaHistorico}});
    t.confirma();
}

// Removes the sales (and their receipts, cash rows and log) and keeps the histories.
void esvaziaVendas(const QSqlDatabase& db)
{
    for (const char* tabela : {"Lancto", "IteLcto", "Parcela", "Caixa", "IteRecibo"})
        executa(db, QStringLiteral("DELETE FROM %1 WHERE COALESCE(dsLancamento, '') NOT LIKE :H").arg(QString::fromLatin1(tabela)),
                {{"H", MarcaHistorico}});
    executa(db, QStringLiteral("DELETE FROM Recibo WHERE COALESCE(dsObs, '') NOT LIKE :H"), {{"H", MarcaHistorico}});
    executa(db, QStringLiteral("DELETE FROM LogEventos"));
}

// The tables' statistics taken now.
void analisa(const QSqlDatabase& db)
{
    for (const char* tabela : TabelasDoHistorico)
        executa(db, QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(tabela)));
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
zv::vendas::TSaidaSalva vende(const QSqlDatabase& db, int semente, int cliente = ClienteNovo)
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
    d.cdCliente = QString::number(cliente);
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

// The timed sales of one customer: their times and the statements they ran.
struct Medida {
    std::vector<double> tempos;
    quint64 comandos = 0;
    QStringList numeros;

    void vende(const QSqlDatabase& db, int semente, int cliente)
    {
        const quint64 antes = comandosExecutados();
        QElapsedTimer t;
        t.start();
        numeros << ::vende(db, semente, cliente).dsLancamento;
        tempos.push_back(t.nsecsElapsed() / 1e6);
        comandos += comandosExecutados() - antes;
    }
    double mediana() const { return percentil(tempos, 0.5); }
    // Each statement is one round trip (a statement kept prepared is executed only), plus the COMMIT.
    double comandosPorVenda() const { return double(comandos) / double(tempos.size()) + 1; }
};

// `vendas` sales to each customer, alternating which goes first in each pair.
std::pair<Medida, Medida> alterna(const QSqlDatabase& db, int vendas, int semente, int antigo)
{
    Medida novo, historico;
    for (int i = 0; i < vendas; ++i) {
        if (i % 2 == 0) {
            novo.vende(db, semente + i, ClienteNovo);
            historico.vende(db, semente + i, antigo);
        } else {
            historico.vende(db, semente + i, antigo);
            novo.vende(db, semente + i, ClienteNovo);
        }
    }
    return {novo, historico};
}

// PostgreSQL: the rows every table and index of the bench's schema gave its statements so far
// (sequential scans' rows and index entries read), as the server counts them; the connection's own
// counts flushed first (pg_stat_force_next_flush). -1 where the server does not tell.
qint64 linhasLidas(const QSqlDatabase& db)
{
    if (ehSQLite(db))
        return -1;
    try {
        escalar(db, QStringLiteral("SELECT pg_stat_force_next_flush()"));
        escalar(db, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        return escalar(db, QStringLiteral("SELECT (SELECT COALESCE(SUM(seq_tup_read), 0) FROM pg_stat_user_tables WHERE schemaname = :E) "
                                          "+ (SELECT COALESCE(SUM(idx_tup_read), 0) FROM pg_stat_user_indexes WHERE schemaname = :E2)"),
                       {{"E", Esquema}, {"E2", Esquema}})
            .toLongLong();
    } catch (const std::exception&) {
        return -1;
    }
}

// The rows the server read per sale to `cliente`, over `vendas` sales; -1 where it does not tell.
double linhasPorVenda(const QSqlDatabase& db, int cliente, int vendas, int semente)
{
    const qint64 antes = linhasLidas(db);
    for (int i = 0; i < vendas; ++i)
        vende(db, semente + i, cliente);
    const qint64 depois = linhasLidas(db);
    return antes < 0 || depois < 0 ? -1 : double(depois - antes) / vendas;
}

// A customer with a long history against the new one, the tables' statistics as `estatisticas`
// tells: the rows the first ten sales to him read (`primeiras`), the alternated sales' medians and
// their ratio, and the rows per sale to each. Answers the new customer's sales, and whether the
// ratio is within the goal through `ok`.
Medida comparaClientes(const QSqlDatabase& db, const QString& estatisticas, int antigo, int semente, int vendas, bool primeiras,
                       bool& ok)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    escreve(QStringLiteral("  cliente %1, com %2 parcelas e %3 recibos (estatísticas %4):\n")
                .arg(antigo)
                .arg(br.toString(4 * LancamentosAntigos), br.toString(LancamentosAntigos), estatisticas));
    if (primeiras) {
        const double lidas = linhasPorVenda(db, antigo, 10, semente);
        if (lidas >= 0)
            escreve(QStringLiteral("    linhas lidas pelo servidor por venda nas 10 primeiras vendas a ele: %1\n").arg(lidas, 0, 'f', 1));
    }
    const auto [novo, historico] = alterna(db, vendas, semente + 100, antigo);
    const double razao = historico.mediana() / novo.mediana();
    escreve(QStringLiteral("    mediana %1 ms, cliente novo %2 ms: razão %3 (meta: no máximo 1,1); comandos por venda %4 e %5\n")
                .arg(historico.mediana(), 0, 'f', 2)
                .arg(novo.mediana(), 0, 'f', 2)
                .arg(razao, 0, 'f', 2)
                .arg(historico.comandosPorVenda(), 0, 'f', 1)
                .arg(novo.comandosPorVenda(), 0, 'f', 1));
    const double lidasNovo = linhasPorVenda(db, ClienteNovo, 20, semente + 100 + vendas);
    const double lidasAntigo = linhasPorVenda(db, antigo, 20, semente + 120 + vendas);
    if (lidasNovo >= 0 && lidasAntigo >= 0)
        escreve(QStringLiteral("    linhas lidas pelo servidor por venda: a ele %1, ao cliente novo %2\n")
                    .arg(lidasAntigo, 0, 'f', 1)
                    .arg(lidasNovo, 0, 'f', 1));
    QStringList numeros = novo.numeros + historico.numeros;
    numeros.removeDuplicates();
    ok = ok && razao <= 1.1 && numeros.size() == 2 * vendas;
    return novo;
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

// A statement a session waits in, as pg_stat_activity shows it: a kept statement by its name (its
// values left out), any other by its first words.
QString comandoDaEspera(const QString& sql)
{
    static const QRegularExpression executa(QStringLiteral("^EXECUTE\\s+(\\w+)"));
    const QRegularExpressionMatch m = executa.match(sql);
    return m.hasMatch() ? QStringLiteral("EXECUTE ") + m.captured(1) : sql.simplified().left(60);
}

// Where the workstations' sessions are, sampled from pg_stat_activity every few milliseconds from
// `inicio` for `segundos`: one line "count<TAB>state" per state seen, the state being the server's
// processor, a wait (its kind and event, with the statement for a lock) or the workstation's turn
// (inside or outside a transaction).
int amostrador(ParametrosConexao p, double segundos, qint64 inicio)
{
    zv::bench::registraEsquemaDoPrograma();
    p.esquema = Esquema;
    QMap<QString, int> contagem;
    {
        const QSqlDatabase db = abre(QStringLiteral("amostra"), p);
        Consulta q(db, QStringLiteral(
            "SELECT state, wait_event_type, wait_event, CASE WHEN wait_event_type = 'Lock' THEN query END "
            "FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
            "AND backend_type = 'client backend'"));
        const qint64 espera = inicio - QDateTime::currentMSecsSinceEpoch();
        if (espera > 0)
            QThread::msleep(static_cast<unsigned long>(espera));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < segundos * 1000) {
            q.executa();
            while (q.proxima()) {
                const QString estado = q.valor(0).toString();
                QString chave;
                if (estado == QLatin1String("idle"))
                    chave = QStringLiteral("estação, fora da transação");
                else if (estado == QLatin1String("idle in transaction"))
                    chave = QStringLiteral("estação, dentro da transação");
                else if (q.valor(1).isNull())
                    chave = QStringLiteral("servidor, processador");
                else
                    chave = QStringLiteral("espera %1:%2").arg(q.valor(1).toString(), q.valor(2).toString())
                            + (q.valor(3).isNull() ? QString() : QStringLiteral(" em ") + comandoDaEspera(q.valor(3).toString()));
                ++contagem[chave];
            }
            QThread::usleep(2000);
        }
        // The text of each kept statement a lock held, where pg_stat_statements keeps it.
        if (escalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_stat_statements'")).toInt() == 1) {
            QMap<QString, int> comTexto;
            Consulta texto(db, QStringLiteral("SELECT substr(query, strpos(query, ' AS ') + 4, 70) FROM pg_stat_statements "
                                              "WHERE query LIKE :P ORDER BY calls DESC LIMIT 1"));
            for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
                const qsizetype em = it.key().indexOf(QLatin1String(" em EXECUTE "));
                QString chave = it.key();
                if (em >= 0) {
                    texto.executa({{"P", QStringLiteral("PREPARE %1 AS %").arg(it.key().mid(em + 12))}});
                    if (texto.proxima())
                        chave = it.key().left(em) + QStringLiteral(" em ") + texto.valor(0).toString().simplified() + QStringLiteral("…");
                }
                comTexto[chave] += it.value();
            }
            contagem = comTexto;
        }
    }
    fecha(QStringLiteral("amostra"));
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        escreve(QStringLiteral("%1\t%2\n").arg(it.value()).arg(it.key()));
    return 0;
}

struct Concorrencia {
    double porSegundo = 0;
    bool ok = false;
    QString resumo;
    QString tempoDasSessoes; // where the sessions spent their time, one state a line
};

QString resumoDasAmostras(const QString& saida)
{
    QList<std::pair<int, QString>> linhas;
    int total = 0;
    for (const QString& l : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = l.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        linhas.append({l.left(tab).toInt(), l.mid(tab + 1)});
        total += linhas.last().first;
    }
    std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QString r;
    for (const auto& [n, estado] : linhas)
        if (total > 0 && 1000 * n >= 5 * total) // from 0,5 %
            r += QStringLiteral("      %1 % %2\n").arg(100.0 * n / total, 5, 'f', 1).arg(estado);
    return r;
}

Concorrencia estacoes(const QString& conexao, ParametrosConexao p, int quantas, double segundos)
{
    // Every workstation starts selling at the same moment, once all have started and connected, so
    // the rate is the sales' own and not the start of the processes.
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 2000 + 500 * quantas;
    QProcess amostra;
    amostra.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--amostra"), conexao, QString::number(segundos), QString::number(inicio)});
    const zv::bench::SomaFilhos f = zv::bench::rodaFilhos(quantas, [&](int i) {
        return QStringList{QStringLiteral("--filho"), conexao, QString::number(i), QString::number(segundos),
                           QString::number(inicio)};
    });
    amostra.waitForFinished(-1);
    // A workstation that did not answer counts as one failure.
    const int salvas = f.a, falhas = f.b + f.semResposta, execucoes = f.c;
    const double tempo = segundos;
    p.esquema = Esquema;
    int lancamentos = 0, numeros = 0, contador = 0, parcelas = 0;
    {
        const QSqlDatabase db = abre(QStringLiteral("conferencia"), p);
        lancamentos = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'F' AND cdPessoa = :P"), {{"P", ClienteNovo}}).toInt();
        numeros = escalar(db, QStringLiteral("SELECT COUNT(DISTINCT dsLancamento) FROM Lancto WHERE dsStatus = 'F' AND cdPessoa = :P"),
                          {{"P", ClienteNovo}}).toInt();
        contador = escalar(db, QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt();
        parcelas = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE cdPessoa = :P"), {{"P", ClienteNovo}}).toInt();
        // Empty the sales for the next run (the counter goes on).
        esvaziaVendas(db);
    }
    fecha(QStringLiteral("conferencia"));
    Concorrencia c;
    c.porSegundo = salvas / tempo;
    const int refeitas = execucoes - salvas - falhas;
    c.ok = falhas == 0 && refeitas == 0 && lancamentos == salvas && numeros == salvas && parcelas == 4 * salvas;
    c.resumo = QStringLiteral("%1 vendas em %2 s, %3 falhas, %4 refeitas; no banco %5 lançamentos com %6 números distintos, "
                              "%7 parcelas; contador em %8")
                   .arg(salvas).arg(tempo, 0, 'f', 1).arg(falhas).arg(refeitas).arg(lancamentos).arg(numeros).arg(parcelas).arg(contador);
    c.tempoDasSessoes = resumoDasAmostras(QString::fromLocal8Bit(amostra.readAllStandardOutput()));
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

// With pg_stat_statements installed in the database: its counts emptied, or the statements of the
// bench's schema that took the most server time since, with their calls and mean time.
ParametrosConexao doEsquema(ParametrosConexao p)
{
    p.esquema = Esquema;
    return p;
}

bool temEstatisticasDeComandos(const QSqlDatabase& db)
{
    return escalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_stat_statements'")).toInt() == 1;
}

QString comandosMaisDemorados(const QSqlDatabase& db, int vendas)
{
    QString r;
    Consulta q(db, QStringLiteral("SELECT calls, total_exec_time, mean_exec_time, substr(query, 1, 90) FROM pg_stat_statements "
                                  "WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                  "AND query NOT LIKE '%pg_stat_activity%' ORDER BY total_exec_time DESC LIMIT 8"));
    q.executa();
    while (q.proxima())
        r += QStringLiteral("      %1 ms por venda, %2 ms por execução, %3 execuções: %4\n")
                 .arg(q.valor(1).toDouble() / std::max(1, vendas), 6, 'f', 3)
                 .arg(q.valor(2).toDouble(), 6, 'f', 3)
                 .arg(q.valor(0).toLongLong(), 6)
                 .arg(q.valor(3).toString().simplified());
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 6 && args[1] == QLatin1String("--filho"))
            return filho(ParametrosConexao::deTexto(args[2]), args[3].toInt(), args[4].toDouble(), args[5].toLongLong());
        if (args.size() == 5 && args[1] == QLatin1String("--amostra"))
            return amostrador(ParametrosConexao::deTexto(args[2]), args[3].toDouble(), args[4].toLongLong());
        if (args.size() < 2 || args.size() > 4) {
            std::fprintf(stderr, "uso: %s \"<conexão>\" [vendas=300] [segundos=10]\n", argv[0]);
            return 2;
        }
        const int vendas = args.size() > 2 ? std::max(20, args[2].toInt()) : 300;
        const double segundos = args.size() > 3 ? std::max(0.0, args[3].toDouble()) : 10;
        ParametrosConexao p = ParametrosConexao::deTexto(args[1]);
        const bool pg = p.motor == Motor::PostgreSQL;
        bool ok = true;
        {
            const QSqlDatabase db = prepara(p);
            Relogio::leDataExecucao(db);
            EstadoLogin().nmUsuario = QStringLiteral("BENCH");
            for (int i = 0; i < 10; ++i)
                vende(db, 1000 + i); // warm-up: statements and caches
            // The tables were analysed empty, and the server takes no statistics of the histories
            // until the bench asks.
            autovacuum(db, false);
            QElapsedTimer carga;
            carga.start();
            carregaHistorico(db, ClienteAntigo, 0);
            const double segundosCarga = carga.elapsed() / 1000.0;
            escreve(QStringLiteral("%1: %2 vendas (lançamento, 5 itens, estoque, caixa, 4 parcelas, recibo, log) a cada cliente, "
                                   "alternadas\n")
                        .arg(pg ? "PostgreSQL" : "SQLite")
                        .arg(vendas));
            escreve(QStringLiteral("  histórico de um cliente gravado em %1 s\n").arg(segundosCarga, 0, 'f', 1));
            const Medida novo = comparaClientes(db, QStringLiteral("de tabelas analisadas vazias"), ClienteAntigo, 0, vendas, true, ok);
            escreve(QStringLiteral("  por venda ao cliente novo: mediana %1 ms, percentil 95 %2 ms (meta da mediana: %3 ms)\n")
                        .arg(novo.mediana(), 0, 'f', 2)
                        .arg(percentil(novo.tempos, 0.95), 0, 'f', 2)
                        .arg(pg ? 15 : 5));
            escreve(QStringLiteral("  comandos por venda (%1com o COMMIT): %2\n")
                        .arg(pg ? QStringLiteral("cada um uma ida e volta ao servidor, ") : QString())
                        .arg(novo.comandosPorVenda(), 0, 'f', 1));
            analisa(db);
            carregaHistorico(db, ClienteRecente, LancamentosAntigos);
            comparaClientes(db, QStringLiteral("de antes do histórico dele"), ClienteRecente, 100000, vendas, true, ok);
            analisa(db);
            comparaClientes(db, QStringLiteral("novas"), ClienteRecente, 200000, vendas, false, ok);
            autovacuum(db, true);
            esvaziaVendas(db);
        }
        fecha(QStringLiteral("Conexao"));
        if (pg && segundos > 0) {
            bool estatisticas = false;
            estatisticas = temEstatisticasDeComandos(abre(QStringLiteral("estatisticas"), doEsquema(p)));
            fecha(QStringLiteral("estatisticas"));
            const Concorrencia uma = estacoes(args[1], p, 1, segundos);
            QString maisDemorados;
            if (estatisticas) {
                escalar(abre(QStringLiteral("estatisticas"), doEsquema(p)), QStringLiteral("SELECT pg_stat_statements_reset()"));
                fecha(QStringLiteral("estatisticas"));
            }
            const Concorrencia oito = estacoes(args[1], p, 8, segundos);
            if (estatisticas) {
                maisDemorados = comandosMaisDemorados(abre(QStringLiteral("estatisticas"), doEsquema(p)), int(oito.porSegundo * segundos));
                fecha(QStringLiteral("estatisticas"));
            }
            preparaPgbench(p);
            const double tps1 = pgbench(p, 1, segundos);
            const double tps8 = pgbench(p, 8, segundos);
            escreve(QStringLiteral("  1 estação: %1 vendas/s (%2)\n").arg(uma.porSegundo, 0, 'f', 1).arg(uma.resumo));
            escreve(QStringLiteral("    tempo da sessão da estação:\n") + uma.tempoDasSessoes);
            escreve(QStringLiteral("  8 estações: %1 vendas/s (%2)\n").arg(oito.porSegundo, 0, 'f', 1).arg(oito.resumo));
            escreve(QStringLiteral("    tempo das sessões das estações:\n") + oito.tempoDasSessoes);
            if (estatisticas)
                escreve(QStringLiteral("    comandos de mais tempo no servidor com 8 estações:\n") + maisDemorados);
            escreve(QStringLiteral("  pgbench TPC-B: 1 cliente %1 tps, 8 clientes %2 tps (7 idas e voltas por transação)\n")
                        .arg(tps1, 0, 'f', 1)
                        .arg(tps8, 0, 'f', 1));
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
