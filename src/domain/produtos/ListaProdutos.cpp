#include "domain/produtos/ListaProdutos.h"

#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Funcoes.h"
#include "platform/db/Transacao.h"

#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QStringList>
#include <mutex>
#include <optional>

// What each parameter selects (every text compared through a bound value):
//   OPCAO 0  code: the product whose code is the number typed; an empty text lists every product;
//            a text that is not a whole number lists nothing. Ordered by code.
//   OPCAO 1  description begins with the text (case and accents ignored: the folded column
//            dsNomeBusca against the folded text; a "%" the user types is kept as a wildcard).
//   OPCAO 2  barcode: the product's barcode (cdFabricante) begins with the text, or one of its
//            additional codes (CodAdicional) is the text (a whole code, as a scanner reads it:
//            the codes typed exactly so, else those alike but for case). Ordered by barcode.
//   OPCAO 3  factory reference (dsReferencia) begins with the text, case and accents ignored;
//            ordered by reference.
//   OPCAO 4  additional code: one of the product's CodAdicional codes begins with the text;
//            ordered by code.
//   Codes (modes 2 and 4) compare the letters A to Z in either case alike on both engines, every
//   other character as typed, the user's "%" and "_" kept as wildcards (zv::db::filtroCodigo);
//   barcodes alike but for case are ordered by product code.
//   OPCAO 5  description contains the text anywhere, case and accents ignored.
//   OPCAO 6  similar products of the product whose code is the text (ProdutoSimilar, a pair counts
//            both ways); a text that is not a whole number lists nothing.
//   OPCAO 7  internal reference (cdCodigoDic) begins with the text, case and accents ignored;
//            ordered by it.
//   OPCAO 8  shelf (dsPrateleira) begins with the text, case and accents ignored; ordered by it.
//   In modes 1 to 5, 7 and 8 an empty text adds no condition (every product). Modes 1, 5 and 6
//   are ordered by description; every order ends with the code. Each order is the one the
//   mode's index gives, so the first screen is read without sorting the whole match.
//   DSATIVO "S": only products whose dsAtivo is "S"; "%": all (also those without a status).
//   DSFLAG_S "C": goods only, i.e. not item type "09" (services); null: all. The column dsFLAG
//            answers "S" for a service and "C" for goods.
//   TIPO_PRODUTO: the item type dsTIPO_ITEM matched as a pattern ("%" all, also without a type;
//            "00" only "00").
//   DESCONTO: both prices are multiplied by it (the dialog sends 1).
//   IS_INVENTARIO, ANO_INVENTARIO, SOMENTE_EM_PREVENDA: accepted and ignored (the search sends
//            false, 1 and false; inventory and pre-sale screens have reads of their own).
// Columns: "Preco"/"Valor" are the retail and wholesale prices, those of the running promotion
// (ItePromocao.dsPromocao "S") while it runs, when "dsPromocao" is "S"; "Fabricante" the maker's
// name (cdPessoa_1); "Fornecedor" the last supplier's code; "Estoque" nrQtdreal; "Pedido" 0 (no
// quantity on order is kept); "Grupo" the group's name.
namespace {

const QString Colunas = QStringLiteral(
    "SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\", P.dsReferencia AS \"Referência\", "
    "P.nmProduto AS \"Descrição\", F.nmPessoa AS \"Fabricante\", "
    "(CASE WHEN IP.dsPromocao = 'S' THEN IP.vlPreco ELSE P.vlPreco END) * :desconto AS \"Preco\", "
    "(CASE WHEN IP.dsPromocao = 'S' THEN IP.vlAtacado ELSE P.vlAtacado END) * :desconto2 AS \"Valor\", "
    "P.cdCodigoDic AS \"cdcodigodic\", P.dsPrateleira AS \"Prateleira\", P.nrQtdreal AS \"Estoque\", "
    "0.0 AS \"Pedido\", P.dsUnidade AS \"Unidade\", P.dsEmbalagem AS \"Embalagem\", P.nrPeso AS \"Peso\", "
    "G.nmGrupo AS \"Grupo\", P.cdPessoa AS \"Fornecedor\", "
    "CASE WHEN P.dsTIPO_ITEM = '09' THEN 'S' ELSE 'C' END AS \"dsFLAG\", "
    "CASE WHEN IP.dsPromocao = 'S' THEN 'S' ELSE 'N' END AS \"dsPromocao\" "
    "FROM Produto P "
    "LEFT JOIN ItePromocao IP ON IP.cdProduto = P.cdProduto "
    "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1 "
    "LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo ");

struct FiltroLista {
    QString onde;                         // "WHERE …"
    QList<QPair<QString, QVariant>> valores;
    QString ordem = QStringLiteral("P.dsNomeBusca, P.cdProduto"); // what the search's index gives
    QList<int> lista;                                             // additional codes' products, bound as :adicional0…
    // The first rows are met walking the order's index, its entries holding every column the
    // filter reads: the list's rows are then read as the walk meets them (SQLite).
    bool percorreIndice = false;
};

// "Descrição Contendo" on SQLite reads its candidates from the trigram table when the pattern
// holds a run of three characters or more between its wildcards, and the text is rare enough:
// past this many candidates the description index, walked in the list's order, meets the first
// screen's matches sooner than the candidates would be gathered and sorted (a candidate costs
// about as much as ten entries of the walk), and the count itself stops sooner.
constexpr int TetoCandidatosTrigramas = 1000;

// The full-text query of a LIKE pattern: each run of three characters or more between its
// wildcards as a quoted phrase (a phrase of trigrams is a substring), all of them required;
// empty when there is no such run. The text is the query's data: quoted, never its syntax.
QString consultaTrigramas(const QString& padrao)
{
    QStringList frases;
    QString trecho;
    const auto fecha = [&] {
        if (trecho.size() >= 3)
            frases << QLatin1Char('"') + QString(trecho).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        trecho.clear();
    };
    for (const QChar ch : padrao) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            fecha();
        else
            trecho += ch;
    }
    fecha();
    return frases.join(QStringLiteral(" AND "));
}

// The full-text query to add for the pattern, or empty when the description index serves better.
QString trigramasDaBusca(const QSqlDatabase& db, const QString& padrao)
{
    const QString consulta = consultaTrigramas(padrao);
    // The table's columns from the connection's schema (cheaper, at every key, than reading the
    // schema table; a table another station made since is looked for at the next connection).
    if (consulta.isEmpty() || zv::db::motor(db) != zv::db::Motor::SQLite
        || zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('ProdutoTrigramas')")).toInt() == 0)
        return {};
    // Counted on the index alone (phrase positions), without reading a description.
    zv::db::Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT rowid FROM ProdutoTrigramas "
                                          "WHERE ProdutoTrigramas MATCH :consulta LIMIT :teto)"));
    q.executa({{"consulta", consulta}, {"teto", TetoCandidatosTrigramas}});
    return q.proxima() && q.valor(0).toInt() < TetoCandidatosTrigramas ? consulta : QString();
}

// Whether at least MuitosCodigosAdicionais additional codes begin with the pattern (counted on the
// prefix index, stopping there). Walking the products costs about a screen's rows times products
// per match, gathering the codes about the matches: even near the square root of a screen times a
// large catalogue.
constexpr int MuitosCodigosAdicionais = 6000;


std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// `lista`: the filter of a list's first rows in its order (the count takes every match, in no order).
FiltroLista filtro(const QSqlDatabase& db, const ParametrosListaProdutos& p, bool lista = false)
{
    FiltroLista f;
    QStringList c;
    // A status or item type pattern: "%" adds nothing, a plain value compares for equality (the
    // search's indexes hold both columns), any other pattern compares with LIKE.
    const auto padrao = [&](const char* coluna, const char* nome, const QString& valor) {
        if (valor == QLatin1String("%"))
            return;
        const bool curinga = valor.contains(QLatin1Char('%')) || valor.contains(QLatin1Char('_'));
        c << QStringLiteral("P.%1 %2 :%3").arg(QLatin1String(coluna), curinga ? QStringLiteral("LIKE") : QStringLiteral("="),
                                               QLatin1String(nome));
        f.valores << qMakePair(QString::fromLatin1(nome), QVariant(valor));
    };
    padrao("dsAtivo", "ativo", p.DSATIVO);
    padrao("dsTIPO_ITEM", "tipo", p.TIPO_PRODUTO);
    if (p.DSFLAG_S.toString() == QLatin1String("C"))
        c << QStringLiteral("COALESCE(P.dsTIPO_ITEM, '') <> '09'");

    const QString texto = p.PESQUISA.left(50);
    // A code (barcode, additional code) beginning with the typed text, its "%" and "_" kept as
    // wildcards, A to Z in either case alike on both engines, along the code's prefix index.
    const auto codigo = [&](const char* coluna, const char* parametro) {
        return zv::db::filtroCodigo(db, QLatin1String(coluna), QLatin1String(parametro), texto, zv::db::Busca::PadraoComecaCom);
    };
    // A folded search column beginning with the typed text, its "%" and "_" kept as wildcards
    // (zv::db::filtroTextoDobrado: the text folded here, the column's prefix index serving it).
    const auto porPrefixo = [&](const char* coluna, const QString& digitado) {
        if (texto.isEmpty())
            return;
        const auto filtro = zv::db::filtroTextoDobrado(QStringLiteral("P.") + QLatin1String(coluna), QStringLiteral("padrao"),
                                                       digitado, zv::db::Busca::PadraoComecaCom);
        c << filtro.sql;
        f.valores << qMakePair(filtro.parametro, QVariant(filtro.valor));
    };
    switch (p.OPCAO) {
    case 0:
        f.ordem = QStringLiteral("P.cdProduto");
        if (!texto.trimmed().isEmpty()) {
            const auto n = numero(texto);
            c << QStringLiteral("P.cdProduto = :codigo");
            f.valores << qMakePair(QStringLiteral("codigo"), QVariant(n.value_or(-1)));
            if (!n)
                c << QStringLiteral("1 = 0");
        }
        break;
    case 1: porPrefixo("dsNomeBusca", texto); break;
    case 2:
        f.ordem = zv::db::dialeto::ordemPrefixo(zv::db::motor(db), QStringLiteral("P.cdFabricante"))
                  + QStringLiteral(", P.cdProduto");
        if (!texto.isEmpty()) {
            // The additional codes equal to the text first (a few at most): the list then reads
            // the barcode index alone, and the count never gathers a union of large sets. The
            // codes typed exactly so, else those alike but for case (one read along the code's
            // prefix index).
            QList<int> exatos, semCaixa;
            const auto igual = zv::db::filtroCodigo(db, QStringLiteral("cdAdicional"), QStringLiteral("codigo"), texto,
                                                    zv::db::Busca::Igual);
            zv::db::Consulta a(db, QStringLiteral("SELECT cdProduto, cdAdicional FROM CodAdicional WHERE ") + igual.sql);
            igual.vincula(a);
            a.executa();
            while (a.proxima()) {
                semCaixa << a.valor(0).toInt();
                if (a.valor(1).toString() == texto)
                    exatos << a.valor(0).toInt();
            }
            const QList<int> adicionais = exatos.isEmpty() ? semCaixa : exatos;
            const auto barras = codigo("P.cdFabricante", "barras");
            if (adicionais.isEmpty()) {
                c << barras.sql;
            } else {
                c << QStringLiteral("(%1 OR P.cdProduto %2)")
                         .arg(barras.sql, zv::db::marcasIn(QStringLiteral("adicional"), adicionais.size()));
                f.lista = adicionais;
            }
            f.valores << qMakePair(barras.parametro, QVariant(barras.valor));
        }
        break;
    case 3:
        f.ordem = QStringLiteral("P.dsReferenciaBusca, P.cdProduto");
        porPrefixo("dsReferenciaBusca", texto);
        break;
    case 4:
        f.ordem = QStringLiteral("P.cdProduto");
        if (!texto.isEmpty()) {
            // A beginning that many codes share (the first digits): the products are walked in code
            // order and each one's codes looked up, so the first screen reads about its rows times
            // products per match instead of gathering every matching code first; one that few
            // codes have: those codes first, along their prefix index.
            const auto adicional = codigo("A.cdAdicional", "adicional");
            if (lista && ContaCodigosAdicionais(db, texto, MuitosCodigosAdicionais) >= MuitosCodigosAdicionais)
                c << QStringLiteral("EXISTS (SELECT 1 FROM CodAdicional A WHERE A.cdProduto = P.cdProduto AND %1)").arg(adicional.sql);
            else
                c << QStringLiteral("P.cdProduto IN (SELECT A.cdProduto FROM CodAdicional A WHERE %1)").arg(adicional.sql);
            f.valores << qMakePair(adicional.parametro, QVariant(adicional.valor));
        }
        break;
    case 5: {
        const QString padrao = QLatin1Char('%') + zv::db::dobra(texto) + QLatin1Char('%');
        // On SQLite a text without wildcards is looked for as it is (zv_contem answers what the
        // LIKE would, in a third of its time per row: the first screen of a common text walks
        // thousands of descriptions); PostgreSQL's LIKE reads its trigram index.
        const QString trecho = padrao.mid(1, padrao.size() - 2);
        if (!texto.isEmpty() && zv::db::motor(db) == zv::db::Motor::SQLite && !trecho.contains(QLatin1Char('%'))
            && !trecho.contains(QLatin1Char('_')) && !trecho.contains(QLatin1Char('\\'))) {
            // First: SQLite tests a row's conditions in their order, and the status is a column
            // further into the index entry than the description (read only for the matches).
            c.prepend(QStringLiteral("zv_contem(P.dsNomeBusca, :contem)"));
            f.valores << qMakePair(QStringLiteral("contem"), QVariant(trecho));
        } else if (!texto.isEmpty() && zv::db::motor(db) != zv::db::Motor::SQLite && consultaTrigramas(padrao).isEmpty()) {
            // A pattern without three characters in a row gives PostgreSQL's trigram index nothing
            // to look up: offered the index, the planner may read all of it (every product) for a
            // rare text of two letters. The column as an expression leaves it the description
            // index, walked in the list's order.
            const auto filtro = zv::db::filtroTextoDobrado(QStringLiteral("(P.dsNomeBusca || '')"), QStringLiteral("padrao"),
                                                           QLatin1Char('%') + texto, zv::db::Busca::PadraoComecaCom);
            c << filtro.sql;
            f.valores << qMakePair(filtro.parametro, QVariant(filtro.valor));
        } else {
            porPrefixo("dsNomeBusca", QLatin1Char('%') + texto);
        }
        // The trigram table gives a superset of the matches (it also folds letters LIKE leaves
        // as they are); the condition above keeps the answer exactly the description's.
        const QString trigramas = texto.isEmpty() ? QString() : trigramasDaBusca(db, padrao);
        if (!trigramas.isEmpty()) {
            c << QStringLiteral("P.cdProduto IN (SELECT rowid FROM ProdutoTrigramas WHERE ProdutoTrigramas MATCH :trigramas)");
            f.valores << qMakePair(QStringLiteral("trigramas"), QVariant(trigramas));
        } else {
            f.percorreIndice = zv::db::motor(db) == zv::db::Motor::SQLite;
        }
        break;
    }
    case 6: {
        f.ordem = QStringLiteral("P.dsNomeBusca, P.cdProduto");
        const auto n = numero(texto);
        c << QStringLiteral("P.cdProduto IN (SELECT S.cdsimilar FROM ProdutoSimilar S WHERE S.cdproduto = :similar "
                            "UNION SELECT S.cdproduto FROM ProdutoSimilar S WHERE S.cdsimilar = :similar2)");
        f.valores << qMakePair(QStringLiteral("similar"), QVariant(n.value_or(-1)))
                  << qMakePair(QStringLiteral("similar2"), QVariant(n.value_or(-1)));
        break;
    }
    case 7:
        f.ordem = QStringLiteral("P.cdCodigoDicBusca, P.cdProduto");
        porPrefixo("cdCodigoDicBusca", texto);
        break;
    case 8:
        f.ordem = QStringLiteral("P.dsPrateleiraBusca, P.cdProduto");
        porPrefixo("dsPrateleiraBusca", texto);
        break;
    default:
        throw zv::Erro(QStringLiteral("Opção de pesquisa de produtos inválida: %1").arg(p.OPCAO));
    }
    f.onde = c.isEmpty() ? QString() : QStringLiteral("WHERE ") + c.join(QStringLiteral(" AND "));
    return f;
}

} // namespace

void PreparaListaProdutos(zv::db::Consulta& consulta, const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                          int limite)
{
    const FiltroLista f = filtro(db, parametros, limite > 0);
    QString sql;
    if (limite > 0 && f.percorreIndice) {
        // The index walked in the list's order (its own alias, so that the filter reads the index
        // entry and not the product's row), each match joined to its product as it is met, up to
        // the limit: no rows gathered and sorted again.
        static const QRegularExpression produto(QStringLiteral("\\bP\\."));
        QString onde = f.onde, ordem = f.ordem;
        onde.replace(produto, QStringLiteral("PK."));
        ordem.replace(produto, QStringLiteral("PK."));
        QString colunas = Colunas;
        colunas.replace(QStringLiteral("FROM Produto P "),
                        QStringLiteral("FROM Produto PK CROSS JOIN Produto P ON P.cdProduto = PK.cdProduto "));
        sql = colunas + onde + QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(" LIMIT :limite");
    } else if (limite > 0) {
        // The first rows' codes first, from the mode's index alone (it holds every column the
        // filter and the order read), then their columns: a text that matches few products is
        // looked for along the index without reading each product's row.
        const QString chaves = QStringLiteral("SELECT P.cdProduto FROM Produto P ") + f.onde
                               + QStringLiteral(" ORDER BY ") + f.ordem + QStringLiteral(" LIMIT :limite");
        QString colunas = Colunas;
        colunas.replace(QStringLiteral("FROM Produto P "),
                        QStringLiteral("FROM Produto P JOIN (%1) K ON K.cdProduto = P.cdProduto ").arg(chaves));
        sql = colunas + QStringLiteral("ORDER BY ") + f.ordem;
    } else {
        sql = Colunas + f.onde + QStringLiteral(" ORDER BY ") + f.ordem;
    }
    consulta.prepara(sql);
    consulta.param(QStringLiteral("desconto"), parametros.DESCONTO);
    consulta.param(QStringLiteral("desconto2"), parametros.DESCONTO);
    for (const auto& [nome, valor] : f.valores)
        consulta.param(nome, valor);
    for (qsizetype i = 0; i < f.lista.size(); ++i)
        consulta.param(QStringLiteral("adicional%1").arg(i), f.lista[i]);
    if (limite > 0)
        consulta.param(QStringLiteral("limite"), limite);
}

std::unique_ptr<zv::db::Consulta> ListaProdutosVORN(const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                                                    int limite)
{
    auto q = std::make_unique<zv::db::Consulta>(db);
    PreparaListaProdutos(*q, db, parametros, limite);
    q->executa();
    return q;
}

int ContaProdutosVORN(const QSqlDatabase& db, const ParametrosListaProdutos& parametros)
{
    const FiltroLista f = filtro(db, parametros);
    zv::db::Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM Produto P ") + f.onde);
    for (const auto& [nome, valor] : f.valores)
        q.param(nome, valor);
    for (qsizetype i = 0; i < f.lista.size(); ++i)
        q.param(QStringLiteral("adicional%1").arg(i), f.lista[i]);
    q.executa();
    return q.proxima() ? q.valor(0).toInt() : 0;
}

int ContaCodigosAdicionais(const QSqlDatabase& db, const QString& texto, int teto)
{
    const auto filtro = zv::db::filtroCodigo(db, QStringLiteral("A.cdAdicional"), QStringLiteral("adicional"), texto,
                                             zv::db::Busca::PadraoComecaCom);
    zv::db::Consulta q(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM CodAdicional A WHERE %1 LIMIT :teto) X").arg(filtro.sql));
    filtro.vincula(q);
    q.param(QStringLiteral("teto"), teto);
    q.executa();
    return q.proxima() ? q.valor(0).toInt() : 0;
}

QString TextoPesquisaProdutos(int opcao, const QString& filtro)
{
    if (opcao == 2 && filtro.startsWith(QLatin1Char('2')))
        return filtro.left(7);
    return filtro;
}

int CarregaListaProdutos(QSqlQueryModel* modelo, const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                         int limite)
{
    auto q = ListaProdutosVORN(db, parametros, limite);
    modelo->setQuery(std::move(q->query()));
    while (modelo->canFetchMore())
        modelo->fetchMore();
    const int linhas = modelo->rowCount();
    return limite <= 0 || linhas < limite ? linhas : -1;
}

namespace zv::dominio {

void registraPassosBuscaProduto()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The searches by description, references and shelf compare folded columns the database
        // keeps in step with their origins; barcodes and additional codes compare as typed but for
        // the case of A to Z (dialeto::indicePrefixo, made again on PostgreSQL below). Each
        // prefix search walks an index, and the description index also gives the list's order.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-12.20 Produto: colunas de busca dobradas e índices de prefixo"),
            [](const QSqlDatabase& db) {
                using namespace zv::db;
                const Motor m = motor(db);
                QStringList sql = dialeto::colunasDobradas(
                    m, QStringLiteral("Produto"), QStringLiteral("cdProduto"),
                    {{QStringLiteral("dsNomeBusca"), QStringLiteral("nmProduto")},
                     {QStringLiteral("dsReferenciaBusca"), QStringLiteral("dsReferencia")},
                     {QStringLiteral("cdCodigoDicBusca"), QStringLiteral("cdCodigoDic")},
                     {QStringLiteral("dsPrateleiraBusca"), QStringLiteral("dsPrateleira")}});
                // Each index holds the status and item type too, so the count reads the index only.
                for (const char* c : {"dsNomeBusca", "dsReferenciaBusca", "cdCodigoDicBusca", "dsPrateleiraBusca"})
                    sql << QStringLiteral("CREATE INDEX ix_Produto_%1 ON Produto (%1, cdProduto, dsAtivo, dsTIPO_ITEM)")
                               .arg(QLatin1String(c));
                sql << dialeto::indicePrefixo(m, QStringLiteral("ix_Produto_cdFabricante_prefixo"),
                                              QStringLiteral("Produto"), QStringLiteral("cdFabricante"),
                                              {QStringLiteral("cdProduto"), QStringLiteral("dsAtivo"),
                                               QStringLiteral("dsTIPO_ITEM")})
                    << dialeto::indicePrefixo(m, QStringLiteral("ix_CodAdicional_prefixo"),
                                              QStringLiteral("CodAdicional"), QStringLiteral("cdAdicional"),
                                              {QStringLiteral("cdProduto")});
                for (const QString& s : sql)
                    executa(db, s);
            });
        // Barcodes and additional codes compare A to Z in either case alike on both engines. SQLite's
        // prefix indexes already fold them (NOCASE); on PostgreSQL those the earlier step made hold
        // the codes as stored, so each is made again over the codes with A to Z in lower case.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-26.73 Produto e CodAdicional: índices de prefixo dos códigos sem caixa"),
            [](const QSqlDatabase& db) {
                using namespace zv::db;
                const Motor m = motor(db);
                if (m == Motor::SQLite)
                    return;
                executa(db, QStringLiteral("DROP INDEX IF EXISTS ix_Produto_cdFabricante_prefixo"));
                executa(db, dialeto::indicePrefixo(m, QStringLiteral("ix_Produto_cdFabricante_prefixo"), QStringLiteral("Produto"),
                                                   QStringLiteral("cdFabricante"),
                                                   {QStringLiteral("cdProduto"), QStringLiteral("dsAtivo"),
                                                    QStringLiteral("dsTIPO_ITEM")}));
                executa(db, QStringLiteral("DROP INDEX IF EXISTS ix_CodAdicional_prefixo"));
                executa(db, dialeto::indicePrefixo(m, QStringLiteral("ix_CodAdicional_prefixo"), QStringLiteral("CodAdicional"),
                                                   QStringLiteral("cdAdicional"), {QStringLiteral("cdProduto")}));
                // The planner's statistics of the new expressions (a column's own it had already).
                executa(db, QStringLiteral("ANALYZE Produto"));
                executa(db, QStringLiteral("ANALYZE CodAdicional"));
            });
        // "Descrição Contendo" (LIKE '%text%') on PostgreSQL: a trigram index of the folded
        // description, so a rare text is found without reading every product. The extension may be
        // missing on the server or refused to this user: then the step creates no index and the
        // search keeps working, reading the description index in its order (as on SQLite, which
        // has no such index). A server that gets the extension later keeps the step as it ran.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-12.21 Produto: índice de trigramas da descrição"),
            [](const QSqlDatabase& db) {
                using namespace zv::db;
                const Motor m = motor(db);
                const QString consulta = dialeto::esquemaExtensaoTrigramas(m);
                if (consulta.isEmpty())
                    return;
                QString esquema = escalar(db, consulta).toString();
                if (esquema.isEmpty() && executaSeAceito(db, dialeto::criaExtensaoTrigramas(m)))
                    esquema = escalar(db, consulta).toString();
                if (!esquema.isEmpty())
                    executa(db, dialeto::indiceTrigramas(m, QStringLiteral("ix_Produto_dsNomeBusca_trgm"),
                                                         QStringLiteral("Produto"), QStringLiteral("dsNomeBusca"), esquema));
            });
        // "Descrição Contendo" on SQLite: a full-text table of trigrams over the folded description
        // (its rows are the products' rows, read back from Produto), kept in step by triggers after
        // the folded column's own, so a text of three characters or more finds its candidates in
        // the trigram index instead of walking every product's description.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-15.40 Produto: trigramas da descrição no SQLite"),
            [](const QSqlDatabase& db) {
                using namespace zv::db;
                if (motor(db) != Motor::SQLite)
                    return;
                const QString novo = QStringLiteral("INSERT INTO ProdutoTrigramas (rowid, dsNomeBusca) VALUES (NEW.cdProduto, NEW.dsNomeBusca)");
                const QString velho = QStringLiteral("INSERT INTO ProdutoTrigramas (ProdutoTrigramas, rowid, dsNomeBusca) "
                                                     "VALUES ('delete', OLD.cdProduto, OLD.dsNomeBusca)");
                for (const QString& sql : {
                         QStringLiteral("CREATE VIRTUAL TABLE ProdutoTrigramas USING fts5(dsNomeBusca, tokenize = 'trigram', "
                                        "content = 'Produto', content_rowid = 'cdProduto')"),
                         QStringLiteral("CREATE TRIGGER tg_ProdutoTrigramas_i AFTER INSERT ON Produto BEGIN %1; END").arg(novo),
                         QStringLiteral("CREATE TRIGGER tg_ProdutoTrigramas_e AFTER DELETE ON Produto BEGIN %1; END").arg(velho),
                         QStringLiteral("CREATE TRIGGER tg_ProdutoTrigramas_a AFTER UPDATE OF cdProduto, dsNomeBusca ON Produto "
                                        "BEGIN %1; %2; END").arg(velho, novo),
                         QStringLiteral("INSERT INTO ProdutoTrigramas (ProdutoTrigramas) VALUES ('rebuild')")})
                    executa(db, sql);
            });
        // The candidates of "Descrição Contendo" on SQLite: their description and filtered columns
        // read by code from a small index, not from the products' wide rows.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-15.41 Produto: índice por código da busca contendo no SQLite"),
            [](const QSqlDatabase& db) {
                using namespace zv::db;
                if (motor(db) != Motor::SQLite)
                    return;
                executa(db, QStringLiteral("CREATE INDEX ix_Produto_cdProduto_busca ON Produto "
                                           "(cdProduto, dsNomeBusca, dsAtivo, dsTIPO_ITEM)"));
                analisaIndiceNovo(db, QStringLiteral("ix_Produto_cdProduto_busca"));
            });
        // The product registry's list by group walks the groups and the subgroups in name order
        // and each pair's products in description order; the product index also holds the status,
        // item type and stock the list filters by. It leaves out the maker, so a count of a group's
        // products keeps reading the table in code order rather than the index in group order.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-13.30 Produto: índices da lista por grupo e subgrupo"),
            [](const QSqlDatabase& db) {
                zv::db::executa(db, QStringLiteral("CREATE INDEX ix_Produto_grupo_lista ON Produto (cdGrupo, cdSubGrupo, "
                                                   "dsNomeBusca, cdProduto, dsAtivo, dsTIPO_ITEM, nrQtdContab)"));
                zv::db::executa(db, QStringLiteral("CREATE INDEX ix_SubGrupo_nmSubGrupo ON SubGrupo (nmSubGrupo, cdSubGrupo)"));
                zv::db::analisaIndiceNovo(db, QStringLiteral("ix_Produto_grupo_lista"));
                zv::db::analisaIndiceNovo(db, QStringLiteral("ix_SubGrupo_nmSubGrupo"));
            });
        // The list by group walks the groups and subgroups in the order of their names' keys
        // (zv_ordem), so each has an index on that key.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-17.10 Grupo e SubGrupo: índices da ordem dos nomes"),
            [](const QSqlDatabase& db) {
                zv::db::executa(db, QStringLiteral("CREATE INDEX ix_Grupo_ordem ON Grupo (zv_ordem(nmGrupo), cdGrupo)"));
                zv::db::executa(db, QStringLiteral("CREATE INDEX ix_SubGrupo_ordem ON SubGrupo (zv_ordem(nmSubGrupo), cdSubGrupo)"));
                zv::db::analisaIndiceNovo(db, QStringLiteral("ix_Grupo_ordem"));
                zv::db::analisaIndiceNovo(db, QStringLiteral("ix_SubGrupo_ordem"));
            });
        // The registry's list by supplier or by maker walks that person's products in description
        // order, so its first page reads about as many products as it shows, without sorting them.
        zv::db::registraPassoAtualizacao(
            QStringLiteral("2026-12-13.31 Produto: índices da lista por fornecedor e por fabricante"),
            [](const QSqlDatabase& db) {
                for (const char* c : {"cdPessoa", "cdPessoa_1"}) {
                    const QString indice = QStringLiteral("ix_Produto_%1_lista").arg(QLatin1String(c));
                    zv::db::executa(db, QStringLiteral("CREATE INDEX %1 ON Produto (%2, dsNomeBusca, cdProduto)")
                                            .arg(indice, QLatin1String(c)));
                    zv::db::analisaIndiceNovo(db, indice);
                }
            });
    });
}

} // namespace zv::dominio

QStringList TiposItemProduto()
{
    return {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
            QStringLiteral("02 - Embalagem"),               QStringLiteral("03 - Produto em Processo"),
            QStringLiteral("04 - Produto Acabado"),         QStringLiteral("05 - Subproduto"),
            QStringLiteral("06 - Produto Intermediário"),   QStringLiteral("07 - Material de Uso e Consumo"),
            QStringLiteral("08 - Ativo Imobilizado"),       QStringLiteral("09 - Serviços"),
            QStringLiteral("10 - Outros insumos"),          QStringLiteral("99 - Outras"),
            QStringLiteral("<<Todos>>")};
}
