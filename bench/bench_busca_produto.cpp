// What one keystroke of the product search costs on a large store: seeds a catalogue of products
// with Portuguese descriptions (accents, brands, sizes), additional barcodes, promotions and similar
// products, then types words letter by letter ("c", "ca", "caf", "cafe", …) in each search mode and
// times what the user waits for at each key: the list's first screen (CarregaListaProdutos, the
// same call the dialog makes). Apart, it times the count the dialog then runs on its worker thread
// (ContaProdutosVORN, only for the keys whose first screen is full: with fewer rows the screen is
// the count), on a second connection prepared as the counting thread's. Prints the median and the 95th percentile of both per mode,
// and the plans the engine picks (EXPLAIN on PostgreSQL, EXPLAIN QUERY PLAN on SQLite) for the
// registry's list by group and the dialog's "Cod Adicional" and "Descrição Contendo".
// Bounds at 200 000 products, p95 per key: the registry's list 50 ms on both engines; the dialog's
// first screen 5 ms on SQLite and 10 ms on PostgreSQL.
//
//   zv_bench_busca_produto "<connection string>" [produtos=200000] [reusar]
//
// "reusar" times again on the database a previous run seeded (its rows as they are).
//
// PostgreSQL: everything happens in the schema zv_bench_busca, dropped and created again at each run.
// SQLite: the file must not exist yet (or be one this program created before, which it empties).
#include "domain/produtos/ContagemProdutos.h"
#include "domain/produtos/ListaProdutos.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <algorithm>
#include <tuple>
#include <cstdio>

using namespace zv::db;

namespace {

void escreve(const QString& texto) { std::fputs(texto.toLocal8Bit().constData(), stdout); std::fflush(stdout); }

const QStringList Tipos = {
    "CAFÉ", "CAFÉ EM PÓ", "CAFÉ SOLÚVEL", "AÇÚCAR CRISTAL", "AÇÚCAR REFINADO", "ARROZ", "FEIJÃO CARIOCA",
    "FEIJÃO PRETO", "LEITE", "LEITE CONDENSADO", "MACARRÃO ESPAGUETE", "ÓLEO DE SOJA", "SABÃO EM PÓ",
    "SABÃO EM BARRA", "DETERGENTE", "BISCOITO RECHEADO", "BISCOITO CREAM CRACKER", "CHOCOLATE", "REFRIGERANTE",
    "CERVEJA", "ÁGUA MINERAL", "PÃO DE FORMA", "MANTEIGA", "QUEIJO MUSSARELA", "PRESUNTO", "SHAMPOO",
    "CONDICIONADOR", "CREME DENTAL", "PAPEL HIGIÊNICO", "FRALDA", "ATUM", "SARDINHA", "MOLHO DE TOMATE",
    "FARINHA DE TRIGO", "FUBÁ", "AZEITE", "VINAGRE", "SAL REFINADO", "ACHOCOLATADO", "IOGURTE", "REQUEIJÃO",
    "MARGARINA", "SUCO", "CHÁ", "GELATINA", "AMACIANTE", "DESINFETANTE", "ESPONJA", "LÂMPADA LED", "PILHA",
    "PARAFUSO", "TINTA ACRÍLICA", "CIMENTO", "CANETA", "CADERNO", "RAÇÃO", "SABONETE", "DESODORANTE",
    "ABSORVENTE", "ALGODÃO", "CATCHUP", "MAIONESE", "MOSTARDA", "PIPOCA", "AMENDOIM", "GRANOLA", "AVEIA",
    "TEMPERO", "COLORAU", "CANELA", "ERVA-MATE", "GUARANÁ", "LINGUIÇA", "SALSICHA", "MORTADELA", "FRANGO",
    "CARNE MOÍDA", "PEIXE", "BATATA", "CEBOLA", "TOMATE", "BANANA", "MAÇÃ", "LARANJA", "LIMÃO", "MAMÃO"};
const QStringList Variantes = {"", "", "TRADICIONAL", "EXTRA FORTE", "INTEGRAL", "DESNATADO", "ZERO", "LIGHT",
                               "ORGÂNICO", "PREMIUM", "GOURMET", "SEM LACTOSE", "CONCENTRADO", "ESPECIAL",
                               "TIPO 1", "COM SAL", "SEM SAL", "LIMÃO", "MORANGO", "UVA", "COCO"};
const QStringList Marcas = {"PILÃO", "MELITTA", "3 CORAÇÕES", "UNIÃO", "CAMIL", "TIO JOÃO", "NESTLÉ", "PIRACANJUBA",
                            "YPÊ", "OMO", "COLGATE", "SADIA", "PERDIGÃO", "SEARA", "QUALY", "ITALAC", "ELEGÊ",
                            "KIKOS", "BAUDUCCO", "MARILAN", "PIRAQUÊ", "GAROTO", "LACTA", "COCA-COLA", "GUARAVITA",
                            "SKOL", "BRAHMA", "CRYSTAL", "MINALBA", "PULLMAN", "SEDA", "DOVE", "NEUTROX", "SORRISO",
                            "NEVE", "PAMPERS", "GOMES DA COSTA", "QUERO", "ELEFANTE", "DONA BENTA", "YOKI",
                            "GALLO", "CASTELO", "CISNE", "TODDY", "DANONE", "VIGOR", "CATUPIRY", "DEL VALLE",
                            "LEÃO", "DR. OETKER", "COMFORT", "PINHO SOL", "SCOTCH-BRITE", "PHILIPS", "RAYOVAC",
                            "TRAMONTINA", "SUVINIL", "VOTORAN", "BIC", "TILIBRA", "PEDIGREE", "PROTEX", "REXONA"};
const QStringList Tamanhos = {"500G", "1KG", "250G", "1L", "2L", "350ML", "12UN", "5KG", "200G", "100G", "2KG",
                              "900ML", "600ML", "1,5L", "3 UN", "400G", "90G", "150ML", "10M", "PCT"};

QString descricao(QRandomGenerator& r)
{
    QString d = Tipos[r.bounded(Tipos.size())];
    const QString v = Variantes[r.bounded(Variantes.size())];
    if (!v.isEmpty())
        d += QLatin1Char(' ') + v;
    d += QLatin1Char(' ') + Marcas[r.bounded(Marcas.size())] + QLatin1Char(' ') + Tamanhos[r.bounded(Tamanhos.size())];
    return d.left(40);
}

// Inserts rows in blocks of `porBloco`, every value bound.
void insereEmBlocos(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas, int linhas,
                    const std::function<QVariantList(int)>& linha)
{
    const int porBloco = 400;
    for (int inicio = 0; inicio < linhas; inicio += porBloco) {
        const int n = std::min(porBloco, linhas - inicio);
        QStringList grupos;
        for (int i = 0; i < n; ++i) {
            QStringList marcas;
            for (int c = 0; c < colunas.size(); ++c)
                marcas << QStringLiteral(":v%1_%2").arg(i).arg(c);
            grupos << QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        Consulta q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(tabela, colunas.join(QStringLiteral(", ")), grupos.join(QStringLiteral(", "))));
        for (int i = 0; i < n; ++i) {
            const QVariantList v = linha(inicio + i);
            for (int c = 0; c < colunas.size(); ++c)
                q.param(QStringLiteral("v%1_%2").arg(i).arg(c), v[c]);
        }
        q.executa();
    }
}

void semeia(const QSqlDatabase& db, int produtos)
{
    QRandomGenerator r(20261212);
    Transacao t(db);
    insereEmBlocos(db, QStringLiteral("Grupo"), {"cdGrupo", "nmGrupo"}, 30,
                   [](int i) { return QVariantList{i + 1, QStringLiteral("GRUPO %1").arg(i + 1)}; });
    insereEmBlocos(db, QStringLiteral("SubGrupo"), {"cdSubGrupo", "nmSubGrupo", "cdGrupo"}, 60,
                   [](int i) { return QVariantList{i + 1, QStringLiteral("SUBGRUPO %1").arg(i + 1), i % 30 + 1}; });
    // The makers take the codes after the walk-in consumer, person 1 of a new database.
    insereEmBlocos(db, QStringLiteral("Pessoa"), {"cdPessoa", "nmPessoa", "Ser", "dsAtivo"}, Marcas.size(),
                   [](int i) { return QVariantList{i + 2, QStringLiteral("INDÚSTRIA ") + Marcas[i], "F", "S"}; });
    const QStringList tiposItem = {"00", "00", "00", "00", "04", "07", "09", "99"};
    insereEmBlocos(
        db, QStringLiteral("Produto"),
        {"cdProduto", "nmProduto", "cdFabricante", "dsReferencia", "cdCodigoDic", "dsPrateleira", "vlPreco",
         "vlAtacado", "nrQtdreal", "dsUnidade", "dsEmbalagem", "cdGrupo", "cdPessoa", "cdPessoa_1", "dsAtivo",
         "dsTIPO_ITEM", "tipoComposicao", "cdSubGrupo", "nrQtdContab"},
        produtos, [&](int i) {
            const int cd = i + 1;
            const double preco = 1 + r.bounded(50000) / 100.0;
            // Barcodes: EAN-13 of the industry (789…) and, for one in ten, an in-store code (2…).
            const QString barras = cd % 10 == 0 ? QStringLiteral("2%1").arg(cd, 6, 10, QLatin1Char('0')) + QStringLiteral("000000")
                                                : QStringLiteral("789%1").arg(qint64(r.bounded(1000000000)) * 10 + cd % 10, 10, 10, QLatin1Char('0'));
            return QVariantList{cd,
                                descricao(r),
                                barras,
                                QStringLiteral("REF-%1").arg(r.bounded(100000)),
                                QStringLiteral("I%1").arg(cd, 6, 10, QLatin1Char('0')),
                                QStringLiteral("C%1-P%2").arg(r.bounded(40) + 1).arg(r.bounded(12) + 1),
                                preco,
                                preco * 0.9,
                                double(r.bounded(200) - 20),
                                "UN",
                                "CX 12",
                                r.bounded(30) + 1,
                                r.bounded(Marcas.size()) + 2,
                                r.bounded(Marcas.size()) + 2,
                                r.bounded(10) == 0 ? "N" : "S",
                                tiposItem[r.bounded(tiposItem.size())],
                                0,
                                r.bounded(60) + 1,
                                double(r.bounded(200) - 20)};
        });
    insereEmBlocos(db, QStringLiteral("ItePromocao"), {"cdProduto", "dsPromocao", "vlPreco", "vlAtacado"}, produtos,
                   [&](int i) {
                       const bool promo = r.bounded(20) == 0;
                       return QVariantList{i + 1, promo ? "S" : "N", promo ? 9.9 : 0.0, promo ? 8.9 : 0.0};
                   });
    insereEmBlocos(db, QStringLiteral("CodAdicional"), {"cdAdicional", "cdProduto"}, produtos / 10, [&](int i) {
        return QVariantList{QStringLiteral("78%1").arg(qint64(r.bounded(1000000000)) * 100 + i % 100, 11, 10, QLatin1Char('0')),
                            i * 10 + 1};
    });
    insereEmBlocos(db, QStringLiteral("ProdutoSimilar"), {"cdproduto", "cdsimilar"}, produtos / 20,
                   [&](int i) { return QVariantList{i * 20 + 1, i * 20 + 2}; });
    t.confirma();
    if (motor(db) == Motor::PostgreSQL)
        executa(db, QStringLiteral("VACUUM ANALYZE"));
    else
        executa(db, QStringLiteral("ANALYZE"));
}

QSqlDatabase prepara(ParametrosConexao& p, int produtos, bool reusar)
{
    if (reusar) {
        // A database this program seeded before, as it stands (SQLite file or PostgreSQL schema).
        if (p.motor == Motor::PostgreSQL)
            p.esquema = QStringLiteral("zv_bench_busca");
        const QSqlDatabase db = abre(QStringLiteral("bench"), p);
        zv::dominio::registraPassosBuscaProduto();
        aplicaEsquema(db);
        escreve(QStringLiteral("banco reaproveitado\n"));
        return db;
    }
    if (p.motor == Motor::PostgreSQL) {
        p.esquema = QStringLiteral("zv_bench_busca");
        ParametrosConexao semEsquema = p;
        semEsquema.esquema.clear();
        executa(abre(QStringLiteral("preparo"), semEsquema), QStringLiteral("DROP SCHEMA IF EXISTS zv_bench_busca CASCADE"));
        fecha(QStringLiteral("preparo"));
    } else if (QFile::exists(p.banco)) {
        {
            const QSqlDatabase db = abre(QStringLiteral("preparo"), p);
            if (!escalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ZvBenchBusca'")).toInt())
                throw zv::Erro(QStringLiteral("O arquivo SQLite já existe e não foi criado por este programa: use um arquivo novo."));
        }
        fecha(QStringLiteral("preparo"));
        QFile::remove(p.banco);
    }
    const QSqlDatabase db = abre(QStringLiteral("bench"), p);
    aplicaEsquema(db);
    executa(db, QStringLiteral("CREATE TABLE ZvBenchBusca (n INTEGER)"));
    QElapsedTimer t;
    t.start();
    semeia(db, produtos);
    // The search's steps (folded columns, indexes, trigrams) then run over the seeded catalogue,
    // as on a store that upgrades: one pass each instead of their triggers at every row.
    zv::dominio::registraPassosBuscaProduto();
    aplicaEsquema(db);
    executa(db, motor(db) == Motor::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    escreve(QStringLiteral("%1 produtos semeados em %2 s\n").arg(produtos).arg(t.elapsed() / 1000.0, 0, 'f', 1));
    return db;
}

struct Modo {
    int opcao;
    const char* nome;
    QStringList palavras;
};

// The plan the engine picks for a prepared statement with its values: EXPLAIN QUERY PLAN on SQLite
// with the values bound; EXPLAIN on PostgreSQL, whose driver prepares through the SQL PREPARE that
// takes no EXPLAIN: there this program's own values are written into the text as literals (the
// server plans a statement of bound values for each run's values alike).
void imprimePlano(const QSqlDatabase& db, const zv::db::Consulta& q, const QString& titulo)
{
    const bool pg = motor(db) == Motor::PostgreSQL;
    QString sql = q.sql();
    auto valores = q.nomeados();
    if (pg) {
        // Longer names first, so that ":cdA1" is not taken for ":cdA1" of ":cdA10".
        std::sort(valores.begin(), valores.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        for (const auto& [nome, valor] : valores) {
            QString literal;
            const int tipo = valor.typeId();
            if (tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::Double)
                literal = valor.toString();
            else
                literal = QLatin1Char('\'') + valor.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
            const QString marca = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
            sql.replace(QRegularExpression(QRegularExpression::escape(marca) + QStringLiteral("\\b")), literal);
        }
        QSqlQuery plano(db);
        if (!plano.exec(QStringLiteral("EXPLAIN ") + sql))
            throw zv::Erro(QStringLiteral("EXPLAIN recusado"), plano.lastError().text());
        escreve(QStringLiteral("Plano: %1\n").arg(titulo));
        while (plano.next())
            escreve(QStringLiteral("    %1\n").arg(plano.value(0).toString()));
        return;
    }
    Consulta plano(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (const auto& [nome, valor] : valores)
        plano.param(nome, valor);
    plano.executa();
    escreve(QStringLiteral("Plano: %1\n").arg(titulo));
    while (plano.proxima())
        escreve(QStringLiteral("    %1\n").arg(plano.valor(3).toString()));
}

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * (v.size() - 1) + 0.5));
    return v[i];
}

// The product registry's list: each keystroke's first page, a page fetch, and the count as the
// screen runs it (stopping past LimiteContagemCadastroProdutos products).
void cadastro(const QSqlDatabase& db, const QSqlDatabase& contagem, const QString& motorNome,
              const std::function<QString(double)>& numero)
{
    using namespace zv::cadprodutos;
    struct ModoCadastro {
        int modo;
        const char* nome;
        QStringList palavras;
    };
    const QList<ModoCadastro> modos = {
        {0, "Código", {"123456", "99999", "1", "199999"}},
        {1, "Descrição", {"cafe pilao", "acucar uniao", "feijão", "sabao em po omo", "leite", "zzz"}},
        {2, "Grupo", {"grupo 1", "grupo 27"}},
        {3, "Cód Barras", {"7891234567890", "2000120000000", "7800000000000"}},
        {4, "Referência Fábrica", {"%", "ref-123", "ref-9"}},
        {7, "Cód Fornecedor", {"12", "7"}},
        {11, "Referência Interna", {"i000123", "i12"}},
        {13, "Código Adicional", {"78000123", "7899"}},
        {15, "Prateleira", {"c12-p", "c3"}},
    };
    QSqlQueryModel modelo;
    const auto carrega = [&](const FiltroListaProdutos& f, int limite) {
        Consulta q(db);
        preparaListaCadastroProdutos(q, db, f, limite);
        q.executa();
        modelo.setQuery(std::move(q.query()));
        while (modelo.canFetchMore())
            modelo.fetchMore();
        return modelo.rowCount();
    };
    {
        FiltroListaProdutos f;
        f.modo = 2;
        f.texto = QStringLiteral("grupo 1");
        Consulta q(db);
        preparaListaCadastroProdutos(q, db, f, LinhasPaginaCadastroProdutos);
        imprimePlano(db, q, QStringLiteral("cadastro de produtos por Grupo, \"grupo 1\""));
    }
    escreve(QStringLiteral("\nCadastro de produtos, %1: ms por tecla: primeira página de %2 linhas; página seguinte "
                           "(a lista com %3 linhas); contagem em segundo plano\n")
                .arg(motorNome).arg(LinhasPaginaCadastroProdutos).arg(2 * LinhasPaginaCadastroProdutos));
    for (const ModoCadastro& m : modos) {
        std::vector<double> paginas, seguintes, contagens;
        for (const QString& palavra : m.palavras)
            for (int n = 1; n <= palavra.size(); ++n) {
                FiltroListaProdutos f;
                f.modo = m.modo;
                f.texto = palavra.left(n);
                if (!pesquisaValida(f))
                    continue;
                QElapsedTimer t;
                t.start();
                const int linhas = carrega(f, LinhasPaginaCadastroProdutos);
                paginas.push_back(t.nsecsElapsed() / 1e6);
                if (linhas < LinhasPaginaCadastroProdutos)
                    continue; // the page is the whole list: no fetch, no count
                t.restart();
                carrega(f, 2 * LinhasPaginaCadastroProdutos);
                seguintes.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                contaListaCadastroProdutos(contagem, f, LimiteContagemCadastroProdutos);
                contagens.push_back(t.nsecsElapsed() / 1e6);
            }
        const auto resumo = [&](const std::vector<double>& v) {
            return v.empty() ? QStringLiteral("nenhuma")
                             : QStringLiteral("%1x mediana %2 p95 %3 máx %4")
                                   .arg(v.size(), 3)
                                   .arg(numero(percentil(v, 0.5)), numero(percentil(v, 0.95)),
                                        numero(*std::max_element(v.begin(), v.end())));
        };
        escreve(QStringLiteral("%1 | %2 | página: %3 | seguinte: %4 | contagem: %5\n")
                    .arg(motorNome, QString::fromUtf8(m.nome).leftJustified(20), resumo(paginas), resumo(seguintes),
                         resumo(contagens)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s \"<conexão>\" [produtos=200000] [reusar]\n", argv[0]);
        return 2;
    }
    try {
        ParametrosConexao p = ParametrosConexao::deTexto(QString::fromLocal8Bit(argv[1]));
        const int produtos = argc > 2 ? std::max(1000, atoi(argv[2])) : 200000;
        const bool reusar = argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("reusar");
        const QSqlDatabase db = prepara(p, produtos, reusar);
        // The counts run as the screens run them: on a connection of their own, prepared alike.
        const QSqlDatabase contagem = abre(QStringLiteral("bench-contagem"), p);
        preparaConexaoContagem(contagem);
        const QString motorNome = p.motor == Motor::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
        const QList<Modo> modos = {
            {1, "Descrição (abertura)", {"cafe pilao", "acucar uniao", "feijão", "sabao em po omo", "leite", "zzz"}},
            {0, "Código", {"123456", "99999", "1"}},
            {2, "Código de Barras", {"7891234567890", "2000120000000", "7800000000000"}},
            {3, "Referência Fábrica", {"ref-123", "ref-9"}},
            {4, "Cod Adicional", {"78000123", "7899"}},
            {5, "Descrição Contendo", {"pilao", "integral", "500g", "coracoes", "xyzw"}}, // the last matches nothing
            {6, "Similares", {"1", "21", "3"}},
            {7, "Referência Interna", {"i000123", "i12"}},
            {8, "Prateleira", {"c12-p", "c3"}},
        };
        // The plans of the modes whose bound is tightest, for a text that matches many and one few.
        for (const auto& [opcao, nome, texto] : {std::tuple{4, "Cod Adicional", "7899"}, std::tuple{4, "Cod Adicional", "78000123"},
                                                 std::tuple{5, "Descrição Contendo", "integral"},
                                                 std::tuple{5, "Descrição Contendo", "xyzw"}}) {
            ParametrosListaProdutos par;
            par.OPCAO = opcao;
            par.DSATIVO = QStringLiteral("S");
            par.PESQUISA = QString::fromUtf8(texto);
            Consulta q(db);
            PreparaListaProdutos(q, db, par, LinhasPrimeiraTelaProdutos);
            imprimePlano(db, q, QStringLiteral("pesquisa de produtos, %1, \"%2\"").arg(QString::fromUtf8(nome), par.PESQUISA));
        }
        QSqlQueryModel modelo;
        escreve(QStringLiteral("%1, %2 produtos; ms por tecla: primeira tela de %3 linhas (o que a tecla espera) "
                               "e, à parte, a contagem em segundo plano\n")
                    .arg(motorNome).arg(produtos).arg(LinhasPrimeiraTelaProdutos));
        const auto numero = [](double v) { return QStringLiteral("%1").arg(v, 6, 'f', 2); };
        for (const Modo& m : modos) {
            std::vector<double> telas, contagens;
            for (const QString& palavra : m.palavras)
                for (int n = 1; n <= palavra.size(); ++n) {
                    ParametrosListaProdutos par;
                    par.OPCAO = m.opcao;
                    par.DSATIVO = QStringLiteral("S");
                    par.PESQUISA = TextoPesquisaProdutos(m.opcao, palavra.left(n));
                    QElapsedTimer t;
                    t.start();
                    const int total = CarregaListaProdutos(&modelo, db, par, LinhasPrimeiraTelaProdutos);
                    telas.push_back(t.nsecsElapsed() / 1e6);
                    if (total < 0) {
                        t.restart();
                        ContaProdutosVORN(contagem, par);
                        contagens.push_back(t.nsecsElapsed() / 1e6);
                    }
                }
            QString textoContagem = QStringLiteral("contagem: nenhuma (primeira tela sempre completa)");
            if (!contagens.empty())
                textoContagem = QStringLiteral("contagem %1x | mediana %2 ms | p95 %3 ms")
                               .arg(contagens.size(), 3)
                               .arg(numero(percentil(contagens, 0.5)), numero(percentil(contagens, 0.95)));
            escreve(QStringLiteral("%1 | %2 | teclas %3 | tela: mediana %4 ms | p95 %5 ms | máx %6 ms | %7\n")
                        .arg(motorNome, QString::fromUtf8(m.nome).leftJustified(22))
                        .arg(telas.size(), 3)
                        .arg(numero(percentil(telas, 0.5)), numero(percentil(telas, 0.95)),
                             numero(*std::max_element(telas.begin(), telas.end())), textoContagem));
        }
        cadastro(db, contagem, motorNome, numero);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", zv::detalheDe(e).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
