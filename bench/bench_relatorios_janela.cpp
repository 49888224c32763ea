// The daily reports over a store's growing history: 10 000, 100 000 and 1 000 000 sale lines
// (5 000 products, 2 000 customers, about 1 370 lines a day going back from the newest day, so the
// history grows while a 30-day window stays the same), with the instalments of every fifth sale
// and a payable of two instalments for every 25 documents. For each report and window: its time
// (median of three when under a second), the rows it answers, the lines its window holds, and
// the scans of its plan (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL) where the report is
// one statement. A report that follows its window keeps its time from 100 000 to 1 000 000 lines;
// the goal is 1 s for 30 days.
//
//   zv_bench_relatorios_janela "<connection string>" [lines=1000000] [only=<report name part>] [sessao]
//
// With "sessao", each report runs ten times in a row on one connection with the same values, as a
// long session runs it, and every run's time is printed with the tenth against the first: a
// statement kept prepared must not turn slower after its first runs (PostgreSQL's generic plan
// from the sixth); the goal is the tenth within 1,5 times the first.
//
// The program runs with TZ unset, as on the usual Linux desktop, whatever the shell sets: there the
// C library checks the zone file at every local conversion, so a conversion per row shows.
//
// PostgreSQL: everything happens in the schema zv_bench_relatorios; SQLite: the file must not
// exist yet or be one a benchmark created. A database this program seeded with exactly `lines`
// lines is kept and measured again at that size alone (its schema brought up to date and its
// statistics taken again), so a report can be run again with only=… without seeding; any other is
// emptied and seeded from 10 000 lines.
#include "EntradaBench.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/store/ConsultaPreparada.h"
#include "payables/pagar/ConsultaRelPagar.h"
#include "platform/db/Lote.h"
#include "receivables/relatorios/ConsultaRelReceber.h"
#include "reports/finance/posicao/PosicaoFinanceira.h"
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
const QString NomeEsquema = QStringLiteral("zv_bench_relatorios");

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
    executa(db, QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS', 1, 'C', 'S') "
                               "ON CONFLICT DO NOTHING"));
    t.confirma();
}

// An instalment of `valor`: settled on its due date when that has passed (but every fourth
// document's), else open.
QVariantList parcela(const QString& lancamento, int pessoa, const QString& status, int n, int valor, const QDate& vencimento,
                     bool pagaSeVencida)
{
    const bool paga = pagaSeVencida && vencimento < Hoje;
    const QVariant nulo(QMetaType(QMetaType::QDate));
    return {lancamento, pessoa, status, QStringLiteral("%1-%2").arg(lancamento).arg(n), n, zv::Currency::deInteiro(valor).paraVariant(),
            (paga ? zv::Currency::deInteiro(valor) : zv::Currency()).paraVariant(), vencimento, paga ? QVariant(vencimento) : nulo};
}

// Documents desde…ate-1 (older as the number grows) with four lines each: mostly sales ('E', 'X',
// 'F'), every 25th a purchase ('C', supplier 10), every 40th a customer's return ('G'); a few
// cancelled ('S') or turned into an NF-e ('G'). Every fifth sale is on credit in three monthly
// instalments; beside every purchase, a payable ('A', goods bought) to the supplier in two.
void semeiaDocumentos(const QSqlDatabase& db, int desde, int ate)
{
    static const char* const Vendas[] = {"E", "X", "F"};
    constexpr int PorLote = 50000;
    for (int inicio = desde; inicio < ate; inicio += PorLote) {
        Transacao t(db);
        std::vector<QVariantList> lanctos, itens, parcelas;
        for (int d = inicio; d < std::min(ate, inicio + PorLote); ++d) {
            const QDate dia = diaDe(d);
            const bool compra = d % 25 == 0, devolucao = d % 40 == 1;
            const QString status = compra ? QStringLiteral("C") : devolucao ? QStringLiteral("G") : QString::fromLatin1(Vendas[d % 3]);
            const int pessoa = compra ? 10 : 1001 + d % Clientes;
            const QVariant cancelado = d % 97 == 0 ? QVariant(QStringLiteral("S"))
                                       : d % 89 == 0 && !compra ? QVariant(QStringLiteral("G"))
                                                               : QVariant(QMetaType(QMetaType::QString));
            const bool aPrazo = !compra && !devolucao && d % 5 == 2;
            lanctos.push_back({numero(d), pessoa, status, 1, dia, dia, QDateTime(dia, QTime(8 + d % 10, d % 60)), aPrazo ? 3 : 1,
                               zv::Currency::deInteiro(42).paraVariant(), 5, QStringLiteral("0.00"), cancelado});
            for (int k = 0; k < ItensPorDocumento; ++k)
                itens.push_back({numero(d), pessoa, status, QString::number(k + 1), 1 + (d * 7 + k * 131) % Produtos, 1.0 + k,
                                 10.5, k == 3 && d % 53 == 0 ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString))});
            if (aPrazo)
                for (int n = 1; n <= 3; ++n)
                    parcelas.push_back(parcela(numero(d), pessoa, status, n, 14, dia.addMonths(n), d % 4 != 0));
            if (compra) {
                const QString pagar = QStringLiteral("P%1").arg(d, 9, 10, QLatin1Char('0'));
                lanctos.push_back({pagar, 10, QStringLiteral("A"), 4, dia, dia, QDateTime(dia, QTime(8, 0)), 2,
                                   zv::Currency::deInteiro(300).paraVariant(), QVariant(QMetaType(QMetaType::Int)), QStringLiteral("0.00"),
                                   QVariant(QMetaType(QMetaType::QString))});
                for (int n = 1; n <= 2; ++n)
                    parcelas.push_back(parcela(pagar, 10, QStringLiteral("A"), n, 150, dia.addDays(15 + 30 * (n - 1)), d % 4 != 0));
            }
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
        insereEmLote(db, QStringLiteral("Parcela"),
                     {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"), QStringLiteral("dsDocumento"),
                      QStringLiteral("nrParcelas"), QStringLiteral("vlValor"), QStringLiteral("vlAmortizado"),
                      QStringLiteral("dtVencimento"), QStringLiteral("dtPagamento")},
                     parcelas);
        t.confirma();
    }
    executa(db, ehSQLite(db) ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

// The database a run before left with exactly `linhas` lines, opened as it is with its schema
// brought up to date and its statistics taken again; an invalid one when there is none.
QSqlDatabase reaproveita(ParametrosConexao& p, int linhas)
{
    ParametrosConexao semEsquema = p;
    semEsquema.esquema.clear();
    if (p.motor == Motor::SQLite && !QFile::exists(p.banco))
        return {};
    bool serve = false;
    {
        const QSqlDatabase db = abre(QStringLiteral("confere"), semEsquema);
        const QString marca = ehSQLite(db) ? QStringLiteral("ZvBenchJanela") : NomeEsquema + QStringLiteral(".zvbenchjanela");
        const bool existe = ehSQLite(db) ? existeTabela(db, QStringLiteral("ZvBenchJanela"))
                                         : escalar(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                                      "table_schema = :e AND table_name = 'zvbenchjanela'"),
                                                   {{"e", NomeEsquema}}).toInt() > 0;
        serve = existe && escalar(db, QStringLiteral("SELECT MAX(n) FROM %1").arg(marca)).toInt() == linhas;
    }
    fecha(QStringLiteral("confere"));
    if (!serve)
        return {};
    zv::bench::registraEsquemaDoPrograma();
    if (p.motor == Motor::PostgreSQL)
        p.esquema = NomeEsquema;
    const QSqlDatabase db = abre(QStringLiteral("Conexao"), p);
    aplicaEsquema(db);
    executa(db, ehSQLite(db) ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
    return db;
}

struct Relatorio {
    QString nome;
    int dias; // the window: the newest day and the days before it
    // The report's statement; a report of several statements runs in `roda` instead, which answers
    // the rows it read.
    std::function<ConsultaPreparada(const QDate& inicio, const QDate& fim)> consulta;
    std::function<int(const QSqlDatabase&, const QDate& inicio, const QDate& fim)> roda;
};

ConsultaPreparada preparada(const zv::receber::SqlRelatorio& s)
{
    ConsultaPreparada c(s.sql);
    for (auto it = s.valores.cbegin(); it != s.valores.cend(); ++it)
        c.param(it.key(), it.value());
    return c;
}

std::vector<Relatorio> relatorios()
{
    using namespace zv::relvendas;
    std::vector<Relatorio> r;
    for (const int dias : {30, 730}) {
        r.push_back({QStringLiteral("Resumo diário"), dias, [](const QDate& i, const QDate& f) { return consultaResumoDiario(i, f, 0); }, {}});
        const auto abc = [](const QDate& i, const QDate& f) {
            FiltroCurvaAbc c;
            c.inicio = i;
            c.fim = f;
            return c;
        };
        r.push_back({QStringLiteral("Curva ABC: total"), dias, [abc](const QDate& i, const QDate& f) { return consultaTotalCurvaAbc(abc(i, f)); }, {}});
        r.push_back({QStringLiteral("Curva ABC: produtos"), dias, [abc](const QDate& i, const QDate& f) { return SP_CURVA_ABC(abc(i, f)); }, {}});
        r.push_back({QStringLiteral("Curva ABC: devoluções"), dias,
                     [abc](const QDate& i, const QDate& f) { return consultaDevolucoesCurvaAbc(abc(i, f)); }, {}});
        // The product curve as its screen reads it: the lines, whose sum is the sales total, and the returns.
        r.push_back({QStringLiteral("Curva ABC: tela"), dias, {}, [abc](const QSqlDatabase& db, const QDate& i, const QDate& f) {
                         auto q = SP_CURVA_ABC(abc(i, f)).cria(db);
                         q->executa();
                         const zv::rel::Dados linhas = zv::rel::Dados::deConsulta(*q);
                         if (totalDasLinhas(linhas, QStringLiteral("valor"), QStringLiteral("qtd")).total.bruto() > 0)
                             leTotalAbc(consultaDevolucoesCurvaAbc(abc(i, f)), db);
                         return linhas.quantidade();
                     }});
        r.push_back({QStringLiteral("Mais vendidos"), dias, [](const QDate& i, const QDate& f) {
                         FiltroMaisVendidos m;
                         m.inicio = i;
                         m.fim = f;
                         return consultaMaisVendidos(m);
                     }, {}});
        // The window against the window of the same length before it.
        r.push_back({QStringLiteral("Comparativo de vendas por período"), dias, [](const QDate& i, const QDate& f) {
                         const QDate antes = i.addDays(-(i.daysTo(f) + 1));
                         return TDAOLojaConsultas::getQueryComparativoVendaPeriodo(0, 0, 0, true, antes, i.addDays(-1), i, f);
                     }, {}});
        // The receivables and payables reports by due date, paid and open alike.
        r.push_back({QStringLiteral("Contas a receber: relatório"), dias, [](const QDate& i, const QDate& f) {
                         zv::receber::FiltroRelReceber c;
                         c.tipo = zv::receber::FiltroRelReceber::Ambas;
                         c.inicial = i;
                         c.final = f;
                         return preparada(zv::receber::montaConsultaRelReceber(c));
                     }, {}});
        r.push_back({QStringLiteral("Contas a pagar: relatório"), dias, [](const QDate& i, const QDate& f) {
                         zv::pagar::FiltroRelPagar c;
                         c.tipo = zv::pagar::FiltroRelPagar::Ambas;
                         c.inicial = i;
                         c.final = f;
                         return zv::pagar::montaConsultaRelPagar(c);
                     }, {}});
        // Each cost centre's amount over the window: received, and still to receive.
        for (const int contas : {2, 3})
            r.push_back({QStringLiteral("Posição financeira por período: %1").arg(zv::relfinanceiro::tituloContas(contas)), dias, {},
                         [contas](const QSqlDatabase& db, const QDate& i, const QDate& f) {
                             return int(zv::relfinanceiro::posicaoPorPeriodo(db, contas, i, f, false).size());
                         }});
    }
    // The twelve months of the financial position ending with the newest day's month, by person.
    for (const int contas : {0, 1, 2, 3})
        r.push_back({QStringLiteral("Posição financeira: %1").arg(zv::relfinanceiro::tituloContas(contas)), 365, {},
                     [contas](const QSqlDatabase& db, const QDate&, const QDate& f) {
                         zv::relfinanceiro::FiltroPosicao p;
                         p.contas = contas;
                         p.referencia = f.addMonths(-11);
                         return int(zv::relfinanceiro::posicaoFinanceira(db, p).size());
                     }});
    r.push_back({QStringLiteral("Posição do estoque do dia"), 1, [](const QDate&, const QDate& f) {
                     ConsultaPreparada c = TDAOLojaConsultas::getQueryPosicaoEstoque(0, 0, 0, false, 0, QString());
                     c.param(QStringLiteral("data"), f);
                     return c;
                 }, {}});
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

// One run of the report over the window up to today; the rows it answered.
int rodaUmaVez(const QSqlDatabase& db, const Relatorio& r, const QDate& inicio)
{
    if (r.roda)
        return r.roda(db, inicio, Hoje);
    auto q = r.consulta(inicio, Hoje).cria(db);
    q->executa();
    int respostas = 0;
    while (q->proxima())
        ++respostas;
    return respostas;
}

// Runs a report three times (once when it takes over a second) and prints its median time, rows,
// window lines and plan.
void mede(const QSqlDatabase& db, const Relatorio& r, int linhas)
{
    const QDate inicio = Hoje.addDays(1 - r.dias);
    const QVariant naJanela = escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = "
                                                         "L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
                                                         "WHERE L.dtEmissao >= :de AND L.dtEmissao <= :ate"),
                                      {{"de", inicio}, {"ate", Hoje}});
    std::vector<double> tempos;
    int respostas = 0;
    QElapsedTimer t;
    for (int v = 0; v < 3; ++v) {
        t.start();
        respostas = rodaUmaVez(db, r, inicio);
        tempos.push_back(ms(t));
        if (tempos.back() > 1000)
            break;
    }
    std::sort(tempos.begin(), tempos.end());
    escreve(QStringLiteral("%1, %2 linhas, %3, %4 dias: %5 ms; %6 respostas, %7 linhas na janela; plano: %8\n")
                .arg(zv::bench::nomeDoMotor(db))
                .arg(linhas)
                .arg(r.nome)
                .arg(r.dias)
                .arg(tempos[tempos.size() / 2], 0, 'f', 1)
                .arg(respostas)
                .arg(naJanela.toLongLong())
                .arg(r.roda ? QStringLiteral("(vários comandos)") : varreduras(db, r.consulta(inicio, Hoje))));
}

// Runs a report ten times on the one connection and prints each run's time and the tenth against
// the first.
void medeSessao(const QSqlDatabase& db, const Relatorio& r, int linhas)
{
    constexpr int Vezes = 10;
    const QDate inicio = Hoje.addDays(1 - r.dias);
    QStringList tempos;
    double primeiro = 0, ultimo = 0;
    int respostas = 0;
    QElapsedTimer t;
    for (int v = 0; v < Vezes; ++v) {
        t.start();
        respostas = rodaUmaVez(db, r, inicio);
        const double decorrido = ms(t);
        if (v == 0)
            primeiro = decorrido;
        ultimo = decorrido;
        tempos << QString::number(decorrido, 'f', 1);
    }
    escreve(QStringLiteral("%1, %2 linhas, %3, %4 dias, %5 vezes na sessão: %6 ms; 10ª/1ª = %7; %8 respostas\n")
                .arg(zv::bench::nomeDoMotor(db))
                .arg(linhas)
                .arg(r.nome)
                .arg(r.dias)
                .arg(Vezes)
                .arg(tempos.join(QStringLiteral(" ")))
                .arg(primeiro > 0 ? ultimo / primeiro : 0, 0, 'f', 2)
                .arg(respostas));
}

} // namespace

int main(int argc, char** argv)
{
    qunsetenv("TZ");
    return zv::bench::rodaBench(argc, argv, "[linhas=1000000] [só=<parte do nome>] [sessao]", [](ParametrosConexao& p, QStringList argumentos) {
        const bool sessao = argumentos.removeAll(QStringLiteral("sessao")) + argumentos.removeAll(QStringLiteral("sessão")) > 0;
        const int maximo = argumentos.size() > 0 ? std::max(10000, argumentos[0].toInt()) : 1000000;
        const QString so = argumentos.size() > 1 ? argumentos[1] : QString();
        const auto medeTodos = [&](const QSqlDatabase& db, int linhas) {
            for (const Relatorio& r : relatorios())
                if (so.isEmpty() || r.nome.contains(so, Qt::CaseInsensitive))
                    sessao ? medeSessao(db, r, linhas) : mede(db, r, linhas);
        };
        if (const QSqlDatabase db = reaproveita(p, maximo); db.isValid()) {
            escreve(QStringLiteral("%1, %2 linhas já semeadas\n").arg(zv::bench::nomeDoMotor(db)).arg(maximo));
            medeTodos(db, maximo);
            return;
        }
        const QSqlDatabase db = zv::bench::preparaBanco(p, NomeEsquema, Produtos);
        executa(db, QStringLiteral("CREATE TABLE ZvBenchJanela (n INTEGER)"));
        semeiaCadastros(db);
        int semeados = 0;
        for (const int linhas : {10000, 100000, 1000000}) {
            if (linhas > maximo)
                break;
            QElapsedTimer t;
            t.start();
            semeiaDocumentos(db, semeados / ItensPorDocumento, linhas / ItensPorDocumento);
            semeados = linhas;
            executa(db, QStringLiteral("DELETE FROM ZvBenchJanela"));
            executa(db, QStringLiteral("INSERT INTO ZvBenchJanela (n) VALUES (:n)"), {{"n", linhas}});
            escreve(QStringLiteral("%1, %2 linhas semeadas (%3 dias) em %4 s\n")
                        .arg(zv::bench::nomeDoMotor(db))
                        .arg(linhas)
                        .arg(diaDe(linhas / ItensPorDocumento - 1).daysTo(Hoje) + 1)
                        .arg(ms(t) / 1000, 0, 'f', 1));
            medeTodos(db, linhas);
        }
    });
}
