// What saving one large goods receipt costs, beside the engine's floor for the same rows. On the
// program's own schema (every library's tables, indexes, triggers and upgrade steps) it seeds
// products and a purchase order, then saves a receipt of 500 items (launch, items, conference rows,
// product registry and average cost, stock, FCI, order arrivals and closing, history, installments,
// cash rows) through the payment confirmation's protocol in one transaction, as a new receipt and
// then saved again (the removal of the stored one first).
//
// The floor: the same rows written straight, in one transaction, as multi-row statements with bound
// values: the receipt's rows (Lancto, IteLcto, ImpressaoConferencia, Parcela, Caixa, LogEntrada,
// FCI) inserted, the products' and order items' changed columns updated; for the receipt saved
// again, its stored rows deleted first. Each run restores the state before the save, writes the
// floor, and so ends where the save ended. Prints the median of each, the slowest, and the ratio.
//
//   zv_bench_entrada "<connection string>" [itens=500] [vezes=7]
//
// PostgreSQL: everything happens in the schema zv_bench_entrada, dropped and created again at each run.
// SQLite: the file must not exist yet (or be one a benchmark created before, which it empties).
#include "EntradaBench.h"
#include "platform/db/Lote.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <vector>

using namespace zv::db;
using zv::bench::escreve;

namespace {

const char* const TabelasDocumento[] = {"Lancto", "IteLcto", "ImpressaoConferencia", "Parcela", "Caixa", "LogEntrada"};

struct Linhas {
    QStringList colunas;
    std::vector<QVariantList> valores;
};

Linhas le(Consulta& q, const QStringList& fora = {})
{
    q.executa();
    Linhas l;
    const QSqlRecord r = q.registro();
    std::vector<int> usadas;
    for (int i = 0; i < r.count(); ++i)
        if (!fora.contains(r.fieldName(i), Qt::CaseInsensitive)) {
            l.colunas << r.fieldName(i);
            usadas.push_back(i);
        }
    while (q.proxima()) {
        QVariantList v;
        for (int i : usadas)
            v << q.valor(i);
        l.valores.push_back(v);
    }
    return l;
}

// A column's position, whatever the case the engine answers its name in.
qsizetype posicao(const QStringList& colunas, const QString& nome)
{
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    throw zv::Erro(QStringLiteral("Coluna %1 não encontrada.").arg(nome));
}

// What the save changes: the receipt's rows, its products, the order's arrivals, the FCI numbers.
struct Estado {
    std::map<QString, Linhas> documento;
    Linhas produtos, chegadas, fci;
    QVariant flagPedido;
};

Estado captura(const QSqlDatabase& db, const TEntrada& n, const QList<int>& codigos)
{
    Estado e;
    for (const char* t : TabelasDocumento) {
        Consulta q(db, QStringLiteral("SELECT * FROM %1 WHERE dsLancamento = :n AND cdPessoa = 10").arg(QLatin1String(t)));
        q.param(QStringLiteral("n"), n.nrNota());
        // The cash row's key is its identity, given by the engine.
        e.documento[QString::fromLatin1(t)] = le(q, {QStringLiteral("cdCaixa")});
    }
    const auto emLista = [&](const QString& sql) {
        Consulta q(db, sql.arg(marcasIn(QStringLiteral("cd"), codigos.size())));
        for (qsizetype i = 0; i < codigos.size(); ++i)
            q.param(QStringLiteral("cd") + QString::number(i), codigos[i]);
        return le(q);
    };
    e.produtos = emLista(QStringLiteral("SELECT * FROM Produto WHERE cdProduto %1 ORDER BY cdProduto"));
    e.fci = emLista(QStringLiteral("SELECT * FROM FCI WHERE cdproduto %1 ORDER BY cdproduto"));
    Consulta chegadas(db, QStringLiteral("SELECT cdProduto, nrQtdChegada FROM ItePedComp WHERE nrLancto = 1 ORDER BY cdProduto"));
    e.chegadas = le(chegadas);
    e.flagPedido = escalar(db, QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 1"));
    return e;
}

// The product columns whose value differs between two states.
QStringList mudadas(const Linhas& a, const Linhas& b)
{
    QStringList r;
    for (qsizetype c = 0; c < a.colunas.size(); ++c)
        for (size_t l = 0; l < a.valores.size() && l < b.valores.size(); ++l)
            if (a.valores[l][c] != b.valores[l][c]) {
                r << a.colunas[c];
                break;
            }
    return r;
}

// Writes the state `destino` straight: the receipt's rows deleted and inserted again, the products'
// `colunas`, the arrivals, the FCI numbers and the order's flag.
void aplica(const QSqlDatabase& db, const TEntrada& n, const Estado& destino, const QStringList& colunas, const QList<int>& codigos)
{
    Transacao t(db);
    for (const char* tabela : TabelasDocumento) {
        const QString nome = QString::fromLatin1(tabela);
        executa(db, QStringLiteral("DELETE FROM %1 WHERE dsLancamento = :n AND cdPessoa = 10").arg(nome), {{"n", n.nrNota()}});
        const Linhas& l = destino.documento.at(nome);
        insereEmLote(db, nome, l.colunas, l.valores);
    }
    if (!colunas.isEmpty()) {
        QStringList sets;
        for (const QString& c : colunas)
            sets << QStringLiteral("%1 = :%1").arg(c);
        std::vector<LinhaAtualizacao> linhas;
        const qsizetype chave = posicao(destino.produtos.colunas, QStringLiteral("cdProduto"));
        for (const QVariantList& v : destino.produtos.valores) {
            LinhaAtualizacao l{v[chave], {}};
            for (const QString& c : colunas)
                l.valores.emplace_back(c, v[destino.produtos.colunas.indexOf(c)]);
            linhas.push_back(std::move(l));
        }
        atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"), sets.join(QStringLiteral(", ")), {}, linhas);
    }
    std::vector<LinhaAtualizacao> chegadas;
    for (const QVariantList& v : destino.chegadas.valores)
        chegadas.push_back({v[0], {{QStringLiteral("q"), v[1]}}});
    atualizaEmLote(db, QStringLiteral("ItePedComp"), QStringLiteral("cdProduto"), QStringLiteral("nrQtdChegada = :q"),
                   QStringLiteral("AND nrLancto = 1"), chegadas);
    Consulta apaga(db, QStringLiteral("DELETE FROM FCI WHERE cdproduto %1").arg(marcasIn(QStringLiteral("cd"), codigos.size())));
    for (qsizetype i = 0; i < codigos.size(); ++i)
        apaga.param(QStringLiteral("cd") + QString::number(i), codigos[i]);
    apaga.executa();
    insereEmLote(db, QStringLiteral("FCI"), destino.fci.colunas, destino.fci.valores);
    executa(db, QStringLiteral("UPDATE PedidoCompra SET dsFlag = :f WHERE nrLancto = 1"), {{"f", destino.flagPedido}});
    t.confirma();
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString linha(const char* nome, const std::vector<double>& nossa, const std::vector<double>& piso)
{
    return QStringLiteral("  %1 nossa mediana %2 ms (máximo %3) | piso do motor %4 ms | razão %5×\n")
        .arg(QString::fromUtf8(nome), -17)
        .arg(mediana(nossa), 0, 'f', 1)
        .arg(*std::max_element(nossa.begin(), nossa.end()), 0, 'f', 1)
        .arg(mediana(piso), 0, 'f', 1)
        .arg(mediana(nossa) / mediana(piso), 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s \"<conexão>\" [itens=500] [vezes=7]\n", argv[0]);
        return 2;
    }
    try {
        ParametrosConexao p = ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
        const int itens = argc > 2 ? std::max(1, atoi(argv[2])) : 500;
        const int vezes = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
        // Ten times as many products as items: the receipt touches a part of a catalogue.
        const QSqlDatabase db = zv::bench::preparaBanco(p, QStringLiteral("zv_bench_entrada"), itens * 10);
        QList<int> codigos;
        for (int i = 1; i <= itens; ++i)
            codigos << i * 10;
        std::vector<double> nova, pisoNova, deNovo, pisoDeNovo;
        for (int v = 0; v < vezes; ++v) {
            const TEntrada n = zv::bench::receita(1000 + v, codigos);
            const Estado antes = captura(db, n, codigos);
            QElapsedTimer t;
            t.start();
            zv::bench::salva(db, n, false);
            nova.push_back(ms(t));
            const Estado depois = captura(db, n, codigos);
            const QStringList colunas = mudadas(antes.produtos, depois.produtos);
            aplica(db, n, antes, colunas, codigos);
            t.restart();
            aplica(db, n, depois, colunas, codigos);
            pisoNova.push_back(ms(t));

            t.restart();
            zv::bench::salva(db, n, true);
            deNovo.push_back(ms(t));
            const Estado depois2 = captura(db, n, codigos);
            const QStringList colunas2 = mudadas(depois.produtos, depois2.produtos);
            aplica(db, n, depois, colunas2, codigos);
            t.restart();
            aplica(db, n, depois2, colunas2, codigos);
            pisoDeNovo.push_back(ms(t));
        }
        escreve(QStringLiteral("%1: entrada de %2 itens, %3 vezes, esquema do programa\n")
                    .arg(p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite").arg(itens).arg(vezes));
        escreve(linha("nova:", nova, pisoNova));
        escreve(linha("gravada de novo:", deNovo, pisoDeNovo));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
