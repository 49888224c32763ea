// The daily reports over a store's growing history: 10 000, 100 000 and 1 000 000 sale lines
// (5 000 products, 2 000 customers, about 1 370 lines a day going back from the newest day, so the
// history grows while a 30-day window stays the same). For each report and window: its time
// (median of three when under a second), the rows it answers, the lines its window holds, and
// the scans of its plan (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL). A report that follows
// its window keeps its time from 100 000 to 1 000 000 lines; the goal is 1 s for 30 days.
//
//   zv_bench_relatorios_janela "<connection string>" [lines=1000000] [only=<report name part>]
//
// PostgreSQL: everything happens in the schema zv_bench_relatorios, dropped and made again.
// SQLite: the file must not exist yet (or be one a benchmark created before, which it empties).
#include "EntradaBench.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/db/Lote.h"
#include "reports/sales/abc/VendasAbc.h"
#include "reports/sales/resumos/MaisVendidos.h"
#include "reports/sales/resumos/ResumoDiario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <vector>

using namespace zv::db;
using zv::bench::escreve;

namespace {

const QDate Hoje(2026, 12, 15);
constexpr int ItensPorDocumento = 4;
constexpr int DocumentosPorDia = 343;
constexpr int Produtos = 5000;
constexpr int Clientes = 2000;

QString numero(int d) { return QStringLiteral("V%1").arg(d, 9, 10, QLatin1Char('0')); }
QDate diaDe(int d) { return Hoje.addDays(-(d / DocumentosPorDia)); }

// Groups, subgroups, the customers with their customer rows, the salesman and the cost centre.
void semeiaCadastros(const QSqlDatabase& db)
{
    Transacao t(db);
    std::vector<QVariantList> grupos, subgrupos, pessoas, clientes;
    for (int g = 1; g <= 20; ++g)
        grupos.push_back({g, QStringLiteral("GRUPO %1").arg(g)});
    for (int s = 1; s <= 7; ++s)
        subgrupos.push_back({s, QStringLiteral("SUBGRUPO %1").arg(s), 1});
    for (int c = 1; c <= Clientes; ++c) {
        pessoas.push_back({1000 + c, QStringLiteral("CLIENTE %1").arg(c), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("S")});
        clientes.push_back({1000 + c});
    }
    pessoas.push_back({5, QStringLiteral("VENDEDOR"), QStringLiteral("V"), QStringLiteral("F"), QStringLiteral("S")});
    insereEmLote(db, QStringLiteral("Grupo"), {QStringLiteral("cdGrupo"), QStringLiteral("nmGrupo")}, grupos);
    insereEmLote(db, QStringLiteral("SubGrupo"), {QStringLiteral("cdSubGrupo"), QStringLiteral("nmSubGrupo"), QStringLiteral("cdGrupo")},
                 subgrupos);
    insereEmLote(db, QStringLiteral("Pessoa"), {QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("Ser"),
                                                QStringLiteral("Existir"), QStringLiteral("dsAtivo")}, pessoas);
    insereEmLote(db, QStringLiteral("Cliente"), {QStringLiteral("cdPessoa")}, clientes);
    // Supplier and maker of every product: the distributor (a supplier, as the returns' total asks).
    executa(db, QStringLiteral("UPDATE Produto SET cdPessoa = 10, cdPessoa_1 = 10"));
    executa(db, QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS', 'C', 'S') "
                               "ON CONFLICT DO NOTHING"));
    t.confirma();
}

// Documents desde…ate-1 (older as the number grows) with four lines each: mostly sales ('E', 'X',
// 'F'), every 25th a purchase ('C', supplier 10), every 40th a customer's return ('G'); a few
// cancelled ('S') or turned into an NF-e ('G').
void semeiaDocumentos(const QSqlDatabase& db, int desde, int ate)
{
    static const char* const Vendas[] = {"E", "X", "F"};
    constexpr int PorLote = 50000;
    for (int inicio = desde; inicio < ate; inicio += PorLote) {
        Transacao t(db);
        std::vector<QVariantList> lanctos, itens;
        for (int d = inicio; d < std::min(ate, inicio + PorLote); ++d) {
            const QDate dia = diaDe(d);
            const bool compra = d % 25 == 0, devolucao = d % 40 == 1;
            const QString status = compra ? QStringLiteral("C") : devolucao ? QStringLiteral("G") : QString::fromLatin1(Vendas[d % 3]);
            const int pessoa = compra ? 10 : 1001 + d % Clientes;
            const QVariant cancelado = d % 97 == 0 ? QVariant(QStringLiteral("S"))
                                       : d % 89 == 0 && !compra ? QVariant(QStringLiteral("G"))
                                                               : QVariant(QMetaType(QMetaType::QString));
            lanctos.push_back({numero(d), pessoa, status, 1, dia, dia, QDateTime(dia, QTime(8 + d % 10, d % 60)), 1,
                               zv::Currency::deInteiro(42).paraVariant(), 5, QStringLiteral("0.00"), cancelado});
            for (int k = 0; k < ItensPorDocumento; ++k)
                itens.push_back({numero(d), pessoa, status, QString::number(k + 1), 1 + (d * 7 + k * 131) % Produtos, 1.0 + k,
                                 10.5, k == 3 && d % 53 == 0 ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))});
        }
        insereEmLote(db, QStringLiteral("Lancto"),
                     {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"), QStringLiteral("cdTipo"),
                      QStringLiteral("dtEmissao"), QStringLiteral("Dt_Efefiva_E_S"), QStringLiteral("dtDataHora"),
                      QStringLiteral("nrParcelas"), QStringLiteral("vlValor"), QStringLiteral("cdComissao"), QStringLiteral("AIDF"),
                      QStringLiteral("dsCancelado")},
                     lanctos);
        insereEmLote(db, QStringLiteral("IteLcto"),
                     {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"), QStringLiteral("cdIteLcto"),
                      QStringLiteral("cdProduto"), QStringLiteral("nrQtd"), QStringLiteral("vlUnitario"), QStringLiteral("dsCancelado")},
                     itens);
        t.confirma();
    }
    executa(db, ehSQLite(db) ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

struct Relatorio {
    QString nome;
    int dias; // the window: the newest day and the days before it
    std::function<ConsultaPreparada(const QDate& inicio, const QDate& fim)> consulta;
};

std::vector<Relatorio> relatorios()
{
    using namespace zv::relvendas;
    std::vector<Relatorio> r;
    for (const int dias : {30, 730}) {
        r.push_back({QStringLiteral("Resumo diário"), dias, [](const QDate& i, const QDate& f) { return consultaResumoDiario(i, f, 0); }});
        const auto abc = [](const QDate& i, const QDate& f) {
            FiltroCurvaAbc c;
            c.inicio = i;
            c.fim = f;
            return c;
        };
        r.push_back({QStringLiteral("Curva ABC: total"), dias, [abc](const QDate& i, const QDate& f) { return consultaTotalCurvaAbc(abc(i, f)); }});
        r.push_back({QStringLiteral("Curva ABC: produtos"), dias, [abc](const QDate& i, const QDate& f) { return SP_CURVA_ABC(abc(i, f)); }});
        r.push_back({QStringLiteral("Curva ABC: devoluções"), dias,
                     [abc](const QDate& i, const QDate& f) { return consultaDevolucoesCurvaAbc(abc(i, f)); }});
        r.push_back({QStringLiteral("Mais vendidos"), dias, [](const QDate& i, const QDate& f) {
                         FiltroMaisVendidos m;
                         m.inicio = i;
                         m.fim = f;
                         return consultaMaisVendidos(m);
                     }});
    }
    r.push_back({QStringLiteral("Posição do estoque do dia"), 1, [](const QDate&, const QDate& f) {
                     ConsultaPreparada c = TDAOLojaConsultas::getQueryPosicaoEstoque(0, 0, 0, false, 0, QString());
                     c.param(QStringLiteral("data"), f);
                     return c;
                 }});
    return r;
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The statement with its values written in as literals: PostgreSQL does not prepare an EXPLAIN.
// The values are this program's own dates and numbers.
QString comLiterais(const ConsultaPreparada& c)
{
    auto parametros = c.parametros();
    std::sort(parametros.begin(), parametros.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QString sql = c.sql();
    for (const auto& [nome, valor] : parametros) {
        QString literal;
        if (valor.isNull())
            literal = QStringLiteral("NULL");
        else if (valor.metaType().id() == QMetaType::QDate)
            literal = QStringLiteral("CAST('%1' AS DATE)").arg(valor.toDate().toString(Qt::ISODate));
        else if (valor.metaType().id() == QMetaType::QDateTime)
            literal = QStringLiteral("CAST('%1' AS TIMESTAMP)").arg(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else if (valor.metaType().id() == QMetaType::QString)
            literal = QLatin1Char('\'') + valor.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        else
            literal = valor.toString();
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(nome)), literal);
    }
    return sql;
}

// The scans of the statement's plan, one short text each: full scans and index searches.
QString varreduras(const QSqlDatabase& db, const ConsultaPreparada& c)
{
    const bool sqlite = ehSQLite(db);
    QStringList linhas;
    if (sqlite) {
        ConsultaPreparada e(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql());
        for (const auto& [nome, valor] : c.parametros())
            e.param(nome, valor);
        auto q = e.cria(db);
        q->executa();
        while (q->proxima())
            linhas << q->valor(3).toString().trimmed();
    } else {
        // An EXPLAIN cannot be prepared: a plain statement.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("EXPLAIN ") + comLiterais(c)))
            return QStringLiteral("(sem plano: %1)").arg(q.lastError().text());
        while (q.next())
            linhas << q.value(0).toString().trimmed();
    }
    QStringList partes;
    static const QRegularExpression pg(QStringLiteral("(Seq Scan|Index Scan|Index Only Scan|Bitmap Heap Scan)( using \\S+)? on (\\S+)( \\S+)?.*rows=(\\d+)"));
    for (const QString& linha : linhas) {
        if (sqlite) {
            if (linha.startsWith(QLatin1String("SCAN")) || linha.startsWith(QLatin1String("SEARCH")))
                partes << linha;
        } else if (const auto m = pg.match(linha); m.hasMatch()) {
            partes << QStringLiteral("%1%2 %3 (~%4)").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(5));
        }
    }
    return partes.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s \"<conexão>\" [linhas=1000000] [só=<parte do nome>]\n", argv[0]);
        return 2;
    }
    try {
        ParametrosConexao p = ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
        const int maximo = argc > 2 ? std::max(10000, atoi(argv[2])) : 1000000;
        const QString so = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        const QSqlDatabase db = zv::bench::preparaBanco(p, QStringLiteral("zv_bench_relatorios"), Produtos);
        const QString motor = ehSQLite(db) ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        semeiaCadastros(db);
        int semeados = 0;
        for (const int linhas : {10000, 100000, 1000000}) {
            if (linhas > maximo)
                break;
            QElapsedTimer t;
            t.start();
            semeiaDocumentos(db, semeados / ItensPorDocumento, linhas / ItensPorDocumento);
            semeados = linhas;
            escreve(QStringLiteral("%1, %2 linhas semeadas (%3 dias) em %4 s\n")
                        .arg(motor)
                        .arg(linhas)
                        .arg(diaDe(linhas / ItensPorDocumento - 1).daysTo(Hoje) + 1)
                        .arg(ms(t) / 1000, 0, 'f', 1));
            for (const Relatorio& r : relatorios()) {
                if (!so.isEmpty() && !r.nome.contains(so, Qt::CaseInsensitive))
                    continue;
                const QDate inicio = Hoje.addDays(1 - r.dias);
                const ConsultaPreparada c = r.consulta(inicio, Hoje);
                const QVariant naJanela = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = "
                                                                     "L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
                                                                     "WHERE L.dtEmissao >= :de AND L.dtEmissao <= :ate"),
                                                  {{"de", inicio}, {"ate", Hoje}});
                std::vector<double> tempos;
                int respostas = 0;
                for (int v = 0; v < 3; ++v) {
                    t.restart();
                    auto q = c.cria(db);
                    q->executa();
                    respostas = 0;
                    while (q->proxima())
                        ++respostas;
                    tempos.push_back(ms(t));
                    if (tempos.back() > 1000)
                        break;
                }
                std::sort(tempos.begin(), tempos.end());
                escreve(QStringLiteral("%1, %2 linhas, %3, %4 dias: %5 ms; %6 respostas, %7 linhas na janela; plano: %8\n")
                            .arg(motor)
                            .arg(linhas)
                            .arg(r.nome)
                            .arg(r.dias)
                            .arg(tempos[tempos.size() / 2], 0, 'f', 1)
                            .arg(respostas)
                            .arg(naJanela.toLongLong())
                            .arg(varreduras(db, c)));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
