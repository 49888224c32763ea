// What opening the receivables list costs at 1 000 and at 100 000 open instalments: the screen's
// model listing "(Todos)" and "Cliente" with the state "A Receber" (its first page: what the
// screen's thread waits for) and, when the page does not hold the whole list, the time until the
// worker thread of the screen (TotaisEmSegundoPlano, its own connection) hands over the count and
// totals. Beside it, the whole list read into the model as the screen once did, for comparison.
// Prints the median and the slowest of each, and the ratio of the two sizes (flat is about 1).
// Then the screen itself (offscreen): from its creation to a usable window, and from choosing
// "(Todos)" to its listed page with the totals shown, beside the goal of 150 ms.
//
//   zv_bench_receber "<connection string>" [vezes=9]
//
// PostgreSQL: everything happens in the schema zv_bench_receber, dropped and made again.
// SQLite: the file must not exist yet (or be one a benchmark created before, which it empties).
#include "EntradaBench.h"
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "platform/db/Lote.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/TotaisEmSegundoPlano.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

using namespace zv::db;
using zv::bench::escreve;
using namespace zv::receber;

namespace {

// Instalments 1…n of documents of 10 instalments each, spread over 1 000 customers; the
// documents already there are kept (the list grows from 1 000 to 100 000).
void semeia(const QSqlDatabase& db, int desde, int ate)
{
    Transacao t(db);
    if (desde == 0) {
        executa(db, QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS A PRAZO', 'C', 'S') "
                                   "ON CONFLICT DO NOTHING"));
        std::vector<QVariantList> pessoas, enderecos;
        for (int c = 1; c <= 1000; ++c) {
            pessoas.push_back({100 + c, QStringLiteral("CLIENTE %1").arg(c, 4, 10, QLatin1Char('0')), QStringLiteral("C"),
                               QStringLiteral("F"), QStringLiteral("S")});
            enderecos.push_back({100 + c, QStringLiteral("SP")});
        }
        insereEmLote(db, QStringLiteral("Pessoa"), {QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("Ser"),
                                                    QStringLiteral("Existir"), QStringLiteral("dsAtivo")}, pessoas);
        insereEmLote(db, QStringLiteral("Endereco"), {QStringLiteral("cdPessoa"), QStringLiteral("dsUf")}, enderecos);
    }
    std::vector<QVariantList> lanctos, parcelas;
    for (int d = desde / 10; d < ate / 10; ++d) {
        const int cliente = 101 + d % 1000;
        const QString l = QStringLiteral("R%1").arg(d);
        lanctos.push_back({l, cliente, QStringLiteral("B"), 1, QDate(2025, 1, 1).addDays(d % 365), 10,
                           zv::Currency::deInteiro(1000).paraVariant()});
        for (int n = 1; n <= 10; ++n)
            parcelas.push_back({l, cliente, QStringLiteral("B"), QStringLiteral("%1-%2/10").arg(l).arg(n), n,
                                zv::Currency::deTexto(QStringLiteral("100,0125")).paraVariant(), zv::Currency().paraVariant(),
                                zv::Currency().paraVariant(), zv::Currency::deInteiro(n % 3).paraVariant(),
                                QDate(2025, 2, 1).addDays(d % 365 + 30 * n)});
    }
    insereEmLote(db, QStringLiteral("Lancto"), {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"),
                                                QStringLiteral("cdTipo"), QStringLiteral("dtEmissao"), QStringLiteral("nrParcelas"),
                                                QStringLiteral("vlValor")}, lanctos);
    insereEmLote(db, QStringLiteral("Parcela"),
                 {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"), QStringLiteral("dsDocumento"),
                  QStringLiteral("nrParcelas"), QStringLiteral("vlValor"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"),
                  QStringLiteral("vlAmortizado"), QStringLiteral("dtVencimento")},
                 parcelas);
    t.confirma();
    executa(db, ehSQLite(db) ? QStringLiteral("ANALYZE") : QStringLiteral("VACUUM ANALYZE"));
}

// The model as the screen lists: the first page, and the totals when the page is not the whole list.
class Modelo : public ModeloReceber {
public:
    using ModeloReceber::ModeloReceber;
    void inteira(const QSqlDatabase& db, const FiltroReceber& f) { carregaSql(db, montaConsultaReceber(f)); }
};

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

struct Medida {
    std::vector<double> v;
    double mediana() const
    {
        auto c = v;
        std::sort(c.begin(), c.end());
        return c.empty() ? 0 : c[c.size() / 2];
    }
    double pior() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

// The screen opened as the menu opens it, and the list of every debtor chosen on it.
struct MedidaTela {
    Medida abre, pagina, todos;
};

void medeTela(MedidaTela& m)
{
    QElapsedTimer t;
    t.start();
    auto* tela = new TFrmReceber;
    tela->mostra();
    QCoreApplication::processEvents();
    m.abre.v.push_back(ms(t));
    auto* ordem = tela->findChild<QComboBox*>(QStringLiteral("CbxOrdem"));
    auto* listados = tela->findChild<QLabel*>(QStringLiteral("LblListados"));
    t.restart();
    const int i = ordem->findText(QStringLiteral("(Todos)"));
    ordem->setCurrentIndex(i);
    Q_EMIT ordem->activated(i);
    QCoreApplication::processEvents();
    m.pagina.v.push_back(ms(t));
    while (listados->text() == QStringLiteral("Listados--> ..."))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m.todos.v.push_back(ms(t));
    delete tela;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    return zv::bench::rodaBench(argc, argv, "[vezes=9]", [](ParametrosConexao& p, const QStringList& argumentos) {
        const int vezes = argumentos.size() > 0 ? std::max(1, argumentos[0].toInt()) : 9;
        const QSqlDatabase db = zv::bench::preparaBanco(p, QStringLiteral("zv_bench_receber"), 0);
        const QString motor = zv::bench::nomeDoMotor(db);
        struct Ordem {
            const char* nome;
            int ordem;
        };
        const Ordem ordens[] = {{"(Todos)", oTodos}, {"Cliente", oCliente}};
        std::vector<std::vector<double>> medianas(std::size(ordens)), medianasTotais(std::size(ordens));
        TotaisEmSegundoPlano trabalhador;
        TotaisReceber chegados;
        QString falha;
        QObject::connect(&trabalhador, &TotaisEmSegundoPlano::prontos, [&](const TotaisReceber& r) { chegados = r; });
        QObject::connect(&trabalhador, &TotaisEmSegundoPlano::falhou, [&](const QString& motivo) { falha = motivo; });
        int semeadas = 0;
        for (const int parcelas : {1000, 100000}) {
            semeia(db, semeadas, parcelas);
            semeadas = parcelas;
            for (size_t o = 0; o < std::size(ordens); ++o) {
                FiltroReceber f;
                f.situacao = sAReceber;
                f.ordem = ordens[o].ordem;
                Medida totais, soPagina, inteira;
                qint64 linhas = 0;
                for (int v = 0; v < vezes; ++v) {
                    Modelo m;
                    QElapsedTimer t;
                    t.start();
                    m.carrega(db, f);
                    soPagina.v.push_back(ms(t));
                    if (m.completa()) {
                        linhas = m.rowCount();
                    } else {
                        chegados = {};
                        trabalhador.pede(db, f);
                        while (trabalhador.pendente())
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        if (!falha.isEmpty())
                            throw zv::Erro(falha);
                        linhas = chegados.linhas;
                    }
                    totais.v.push_back(ms(t));
                    Modelo todo;
                    t.restart();
                    todo.inteira(db, f);
                    inteira.v.push_back(ms(t));
                }
                medianas[o].push_back(soPagina.mediana());
                medianasTotais[o].push_back(totais.mediana());
                escreve(QStringLiteral("%1, %2 parcelas, ordem %3 (%4 listadas): primeira página mediana %5 ms, pior %6 ms; "
                                       "totais da thread em mediana %7 ms, pior %8 ms; lista inteira mediana %9 ms\n")
                            .arg(motor)
                            .arg(parcelas)
                            .arg(QString::fromUtf8(ordens[o].nome))
                            .arg(linhas)
                            .arg(soPagina.mediana(), 0, 'f', 1)
                            .arg(soPagina.pior(), 0, 'f', 1)
                            .arg(totais.mediana(), 0, 'f', 1)
                            .arg(totais.pior(), 0, 'f', 1)
                            .arg(inteira.mediana(), 0, 'f', 1));
            }
            // The screen on the data module's own connection, as the program opens it.
            TDModulo dm;
            dm.conecta(p.paraTexto());
            EstadoLogin().cdUsuario = QStringLiteral("7");
            EstadoLogin().Permissoes[0][0] = QStringLiteral("26");
            for (int c = 1; c <= 6; ++c)
                EstadoLogin().Permissoes[0][c] = QStringLiteral("X");
            TFormPrincipal principal;
            principal.show();
            MedidaTela tela;
            for (int v = 0; v < vezes; ++v)
                medeTela(tela);
            escreve(QStringLiteral("%1, %2 parcelas, tela: aberta em mediana %3 ms (pior %4 ms); \"(Todos)\" com a página na tela "
                                   "em mediana %5 ms (pior %6 ms), com os totais em mediana %7 ms; meta: até 150 ms até a página\n")
                        .arg(motor)
                        .arg(parcelas)
                        .arg(tela.abre.mediana(), 0, 'f', 1)
                        .arg(tela.abre.pior(), 0, 'f', 1)
                        .arg(tela.pagina.mediana(), 0, 'f', 1)
                        .arg(tela.pagina.pior(), 0, 'f', 1)
                        .arg(tela.todos.mediana(), 0, 'f', 1));
        }
        for (size_t o = 0; o < std::size(ordens); ++o)
            escreve(QStringLiteral("%1, ordem %2: 100 000 / 1 000 = %3× na página (meta: até 150 ms, plana), %4× nos totais\n")
                        .arg(motor, QString::fromUtf8(ordens[o].nome))
                        .arg(medianas[o][1] / medianas[o][0], 0, 'f', 2)
                        .arg(medianasTotais[o][1] / medianasTotais[o][0], 0, 'f', 2));
    });
}
