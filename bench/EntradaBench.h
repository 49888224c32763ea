#pragma once
// What the goods-receipt benchmarks share: the database with the program's own schema, the
// products and purchase order they receive, a receipt of given products and its save.
#include "admin/RegistroAdmin.h"
#include "domain/RegistroDominio.h"
#include "people/RegistroPessoas.h"
#include "products/RegistroProdutos.h"
#include "frame/data/PassosEsquema.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/NEGEntrada.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace zv::bench {

inline void escreve(const QString& texto)
{
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// The engine's name as the figures print it.
inline QString nomeDoMotor(const QSqlDatabase& db)
{
    return zv::db::ehSQLite(db) ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

// The start of a benchmark that opens screens: a widget application (offscreen unless told
// otherwise), the usage line when the connection is missing (`argumentos`: what follows it), and
// `corpo` run with the connection read from argv[1] and the arguments after it; an error ends the
// program with its detail and exit code 1.
inline int rodaBench(int argc, char** argv, const char* argumentos,
                     const std::function<void(zv::db::ParametrosConexao&, const QStringList&)>& corpo)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s \"<conexão>\" %s\n", argv[0], argumentos);
        return 2;
    }
    try {
        zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
        QStringList resto;
        for (int i = 2; i < argc; ++i)
            resto << QString::fromLocal8Bit(argv[i]);
        corpo(p, resto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// What the workstation processes of a run wrote: each child prints three counts ("a b c"); a child
// that failed or printed something else is counted in `semResposta` instead.
struct SomaFilhos {
    int a = 0, b = 0, c = 0;
    int semResposta = 0;
};

// Runs this program once per workstation, all at once, with the arguments `argumentos(i)`, waits
// for every one and adds up their counts.
inline SomaFilhos rodaFilhos(int quantos, const std::function<QStringList(int)>& argumentos)
{
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int i = 0; i < quantos; ++i) {
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc->start(QCoreApplication::applicationFilePath(), argumentos(i));
        filhos.push_back(std::move(proc));
    }
    SomaFilhos s;
    for (auto& proc : filhos) {
        proc->waitForFinished(-1);
        const QStringList n = QString::fromLocal8Bit(proc->readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (proc->exitCode() != 0 || n.size() != 3) {
            ++s.semResposta;
            continue;
        }
        s.a += n[0].toInt();
        s.b += n[1].toInt();
        s.c += n[2].toInt();
    }
    return s;
}

// The schema steps every library registers, as the program's start-up registers them, so the
// benchmark's database is the program's own (search columns, indexes and triggers included).
inline void registraEsquemaDoPrograma()
{
    RegistraPassosEsquema();
    zv::dominio::registraGanchos();
    zv::admin::registraTelas();
    zv::cadprodutos::registraTelas();
    zv::cadastros::registraTelas();
}

// A database of `produtos` products (codes 1…), supplier 10, purchase order 1 holding every tenth
// product. PostgreSQL: the schema `esquema`, dropped and made again. SQLite: the file must not exist
// yet or be one a benchmark made (marked by the table ZvBenchEntrada), which is emptied.
inline QSqlDatabase preparaBanco(zv::db::ParametrosConexao& p, const QString& esquema, int produtos)
{
    using namespace zv::db;
    registraEsquemaDoPrograma();
    if (p.motor == Motor::PostgreSQL) {
        p.esquema = esquema;
        ParametrosConexao semEsquema = p;
        semEsquema.esquema.clear();
        executa(abre(QStringLiteral("preparo"), semEsquema),
                QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(identificador(esquema)));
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
    const QSqlDatabase db = abre(QStringLiteral("Conexao"), p);
    aplicaEsquema(db);
    executa(db, QStringLiteral("CREATE TABLE ZvBenchEntrada (n INTEGER)"));
    Transacao t(db);
    executa(db, QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1) "
                               "ON CONFLICT (dsUnidade) DO UPDATE SET fracionado = excluded.fracionado, numero = excluded.numero"));
    executa(db, QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S')"));
    executa(db, QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dsFlag) VALUES (1, 'N')"));
    Consulta produto(db, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsTIPO_ITEM, nrQtdReal, "
                                        "nrQtdContab, vlCustoMedio, vlPreco, vlAtacado, vlCompra, cdGrupo, cdSubGrupo) "
                                        "VALUES (:cd, :nome, 'S', 'UN', '00', 10, 10, 5, 10, 9, 5, :grupo, :subgrupo)"));
    Consulta pedido(db, QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada) "
                                       "VALUES (1, :i, :cd, 1000000, 0)"));
    for (int cd = 1; cd <= produtos; ++cd) {
        produto.executa({{"cd", cd}, {"nome", QStringLiteral("PRODUTO %1").arg(cd)}, {"grupo", 1 + cd % 20}, {"subgrupo", 1 + cd % 7}});
        if (cd % 10 == 0)
            pedido.executa({{"i", cd / 10}, {"cd", cd}});
    }
    t.confirma();
    executa(db, p.motor == Motor::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return db;
}

// A purchase (order 1, on credit in three installments) of the products `codigos`, in that order.
inline TEntrada receita(int numero, const QList<int>& codigos)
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
    int i = 0;
    for (int cd : codigos) {
        ++i;
        TDOMProduto p(cd, QStringLiteral("PRODUTO %1").arg(cd));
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
    for (int k = 1; k <= 3; ++k) {
        TParcela parcela;
        parcela.setlancamento(n.nrNota());
        parcela.setpessoa(pessoa);
        parcela.setparcela(QString::number(k));
        parcela.setdocumento(QStringLiteral("%1-%2").arg(n.nrNota()).arg(QChar(u'A' + k - 1)));
        parcela.setvalor(total / 3);
        parcela.setvencimento(QDate(2026, 4, 16).addMonths(k - 1));
        parcelas.append(parcela);
    }
    f.setParcelas(parcelas);
    n.setFinanceiro(f);
    return n;
}

// The payment confirmation's save, in one transaction run again when the engine breaks it to end a
// deadlock. `tentativas` counts the runs.
inline void salva(const QSqlDatabase& db, const TEntrada& n, bool deNovo, int* tentativas = nullptr)
{
    zv::db::comRetentativa(db, [&] {
        if (tentativas)
            ++*tentativas;
        TGravacaoEntrada reuso(db);
        if (deNovo)
            TNEGEntrada::substituirEntrada(n, QStringLiteral("C"));
        else
            TNEGEntrada::salvarItensEntrada(n);
        TNEGEntrada::salvarLogEntrada(n);
        TNEGEntrada::salvarFinanceiro(n, 10, QStringLiteral("1"), QDate(2026, 3, 16), {});
        TNEGEntrada::salvarPedidoDeCompra(n);
    });
}

} // namespace zv::bench
