// What saving one large goods receipt costs: seeds products and a purchase order, then saves a
// receipt of 500 items (launch, items, conference rows, product registry and average cost, stock,
// FCI, order arrivals and closing, history, installments, receipt, cash rows) through the payment
// confirmation's protocol in one transaction, as a new receipt and then saved again (the removal of
// the stored one first). Prints the median and the slowest of each over the runs.
//
//   zv_bench_entrada "<connection string>" [itens=500] [vezes=7]
//
// PostgreSQL: everything happens in the schema zv_bench_entrada, dropped and created again at each run.
// SQLite: the file must not exist yet (or be one this program created before, which it empties).
#include "data/Conexoes.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "db/Esquema.h"
#include "db/Transacao.h"
#include "entrada/NEGEntrada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zv::db;

namespace {

void escreve(const QString& texto) { std::fputs(texto.toLocal8Bit().constData(), stdout); std::fflush(stdout); }

QSqlDatabase prepara(ParametrosConexao& p, int itens)
{
    const QString principal = QString::fromLatin1(NomesConexao::Principal);
    if (p.motor == Motor::PostgreSQL) {
        p.esquema = QStringLiteral("zv_bench_entrada");
        ParametrosConexao semEsquema = p;
        semEsquema.esquema.clear();
        executa(abre(QStringLiteral("preparo"), semEsquema), QStringLiteral("DROP SCHEMA IF EXISTS zv_bench_entrada CASCADE"));
        fecha(QStringLiteral("preparo"));
    } else if (QFile::exists(p.banco)) {
        {
            const QSqlDatabase db = abre(QStringLiteral("preparo"), p);
            if (!escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZvBenchEntrada'")).toInt())
                throw zv::Erro(QStringLiteral("O arquivo SQLite já existe e não foi criado por este programa: use um arquivo novo."));
        }
        fecha(QStringLiteral("preparo"));
        QFile::remove(p.banco);
    }
    const QSqlDatabase db = abre(principal, p);
    aplicaEsquema(db);
    executa(db, QStringLiteral("CREATE TABLE ZvBenchEntrada (n INTEGER)"));
    Transacao t(db);
    executa(db, QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1)"));
    executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S')"));
    executa(db, QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dsFlag) VALUES (1, 'N')"));
    Consulta produto(db, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsTIPO_ITEM, nrQtdReal, nrQtdContab, "
                                        "vlCustoMedio, vlPreco, vlAtacado, vlCompra) VALUES (:cd, :nome, 'S', 'UN', '00', 10, 10, 5, 10, 9, 5)"));
    Consulta pedido(db, QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada) VALUES (1, :i, :cd, 1000000, 0)"));
    // Ten times as many products as items: the receipt touches a part of a catalogue.
    for (int cd = 1; cd <= itens * 10; ++cd) {
        produto.executa({{"cd", cd}, {"nome", QStringLiteral("PRODUTO %1").arg(cd)}});
        if (cd % 10 == 0)
            pedido.executa({{"i", cd / 10}, {"cd", cd}});
    }
    t.confirma();
    executa(db, p.motor == Motor::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return db;
}

TEntrada receita(int numero, int itens)
{
    TEntrada n;
    n.setnrNota(QString::number(numero));
    n.settpNaturezaOp(0);
    TPessoa pessoa;
    pessoa.setcodigo(10);
    n.setPessoa(pessoa);
    n.setnrModelo(QStringLiteral("55"));
    n.setnrSerie(QStringLiteral("1"));
    n.setdtEmissao(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    n.setdtRecebimento(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    n.setCFOP(QStringLiteral("1102"));
    n.settpItem(QStringLiteral("07"));
    n.setalteraQtdEstoque(true);
    n.setalteraCadastro(true);
    n.setnrPedidoCompra(QStringLiteral("1"));
    n.setopcaoFinanceiro(4);
    QList<TItensEntrada> lista;
    for (int i = 1; i <= itens; ++i) {
        TDOMProduto p(i * 10, QStringLiteral("PRODUTO %1").arg(i * 10));
        TItensEntrada it;
        it.setproduto(p);
        it.setqtd(2 + i % 7);
        it.setund(QStringLiteral("UN"));
        it.setvlUnitario(zv::Currency::deTexto(QStringLiteral("6,25")));
        it.setvlUnitarioBruto(zv::Currency::deTexto(QStringLiteral("6,50")));
        it.setvlVarejo(zv::Currency::deTexto(QStringLiteral("12,90")));
        it.setvlAtacado(zv::Currency::deTexto(QStringLiteral("11,50")));
        it.setcfop(QStringLiteral("1102"));
        it.setcEAN(QStringLiteral("SEM GTIN"));
        it.setcEANTrib(QStringLiteral("SEM GTIN"));
        if (i % 5 == 0)
            it.setcodigoFCI(QStringLiteral("B01F70AF-10BF-4B1F-848C-%1").arg(i, 12, 10, QLatin1Char('0')));
        lista.append(it);
    }
    const zv::Currency total = TEntrada::getValorTotal(lista);
    n.setListaItensNotaEntrada(lista);
    n.setvlSubTotal(total);
    n.setvlTotal(total);
    TFinanceiro f;
    f.setvlDinheiro(zv::Currency::deInteiro(100));
    f.setvlChequePrazo(total - zv::Currency::deInteiro(100));
    QList<TParcela> parcelas;
    for (int p = 1; p <= 3; ++p) {
        TParcela parcela;
        parcela.setlancamento(n.nrNota());
        parcela.setpessoa(pessoa);
        parcela.setparcela(QString::number(p));
        parcela.setdocumento(QStringLiteral("%1-%2").arg(n.nrNota()).arg(QChar(u'A' + p - 1)));
        parcela.setvalor(total / 3);
        parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
        parcelas.append(parcela);
    }
    f.setParcelas(parcelas);
    n.setFinanceiro(f);
    return n;
}

// The payment confirmation's save, in one transaction.
void salva(const QSqlDatabase& db, const TEntrada& n, bool deNovo)
{
    Transacao t(db);
    TGravacaoEntrada reuso(db);
    if (deNovo)
        TNEGEntrada::excluirEntrada(n, QStringLiteral("C"));
    for (int i = 0; i < n.ListaItensNotaEntrada().size(); ++i) {
        if (i == 0)
            TNEGEntrada::salvarLancamentoEntrada(n);
        TNEGEntrada::salvarImpressaoConferencia(n, i);
        TNEGEntrada::salvarIteLcto(n, i);
        TNEGEntrada::alterarCadastro(n, i);
        TNEGEntrada::inserirEstoque(n, i);
        TNEGEntrada::salvarFCI(n, i);
        TNEGEntrada::salvarPedidoDeCompra(n, i);
    }
    TNEGEntrada::salvarLogEntrada(n);
    TNEGEntrada::salvarFinanceiro(n, 10, QStringLiteral("1"), QDate(2026, 3, 16), {});
    TNEGEntrada::salvarPedidoDeCompra(n);
    t.confirma();
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
        const QSqlDatabase db = prepara(p, itens);
        std::vector<double> nova, deNovo;
        for (int v = 0; v < vezes; ++v) {
            const TEntrada n = receita(1000 + v, itens);
            QElapsedTimer t;
            t.start();
            salva(db, n, false);
            nova.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            salva(db, n, true);
            deNovo.push_back(t.nsecsElapsed() / 1e6);
        }
        escreve(QStringLiteral("%1: entrada de %2 itens, %3 vezes\n").arg(p.motor == Motor::PostgreSQL ? "PostgreSQL" : "SQLite").arg(itens).arg(vezes));
        escreve(QStringLiteral("  nova:        mediana %1 ms, máximo %2 ms\n")
                    .arg(mediana(nova), 0, 'f', 1).arg(*std::max_element(nova.begin(), nova.end()), 0, 'f', 1));
        escreve(QStringLiteral("  gravada de novo: mediana %1 ms, máximo %2 ms\n")
                    .arg(mediana(deNovo), 0, 'f', 1).arg(*std::max_element(deNovo.begin(), deNovo.end()), 0, 'f', 1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", zv::mensagemDe(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
