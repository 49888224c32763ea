/*
 * Builds the filtered stock list and reads and writes the pairs of similar products, with no
 * widgets involved. The list turns the search option into conditions, bound values and an order,
 * then hands back an opened query. A pair (X, Y) is a row with a direction: some functions look
 * from X alone and others both ways, and callers depend on that difference. Writes run in a
 * transaction that also holds the event log entry and count only once confirma() is reached.
 */
#include "products/consulta/ProdutosSimilares.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"

#include <QPair>
#include <QStringList>

namespace zv::cadprodutos {

// --- Stock list ---

std::unique_ptr<zv::db::Consulta> ConsultaEstoqueVORN(const QSqlDatabase& db, const ParametrosConsultaEstoque& p)
{
    QStringList onde;
    QList<QPair<QString, QVariant>> valores;
    // The default order, by name. The product code closes each order below, so equal names or
    // references still come out in a fixed sequence.
    QString ordem = QStringLiteral("zv_ordem(P.nmProduto), P.cdProduto");
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // A text begins with the typed one (its "%" and "_" kept as wildcards) or holds it, case and
    // accents ignored.
    const auto filtra = [&](const zv::db::FiltroTexto& f) {
        onde << f.sql;
        valores << qMakePair(f.parametro, QVariant(f.valor));
    };
    // An empty text adds no condition, so the list stays unfiltered. At most one branch below
    // calls this, once, which is why the fixed parameter name "texto" cannot clash.
    const auto comeca = [&](const QString& coluna, const QVariant& v, bool contem = false) {
        const QString t = texto(v);
        if (!t.isEmpty())
            filtra(zv::db::filtroTexto(coluna, QStringLiteral("texto"), t,
                                       contem ? zv::db::Busca::Contem : zv::db::Busca::PadraoComecaCom));
    };
    if (p.DSATIVO.toString() == QLatin1String("S"))
        onde << QStringLiteral("P.dsAtivo = 'S'");
    // The option picks both the searched column and the order. Options without a branch of their
    // own, "1" among them, fall through to the last three branches, where the first filled text
    // decides: barcode, then text anywhere in the name, then beginning of the name.
    if (p.OPCAO == QLatin1String("0")) {
        ordem = QStringLiteral("P.cdProduto");
        const QString t = texto(p.CDPRODUTO).trimmed();
        if (!t.isEmpty()) {
            bool ok = false;
            // The code is compared as a number. "12" looks for product 12; "12a" does not convert
            // and binds -1, so the list comes back empty instead of raising an error.
            const int n = t.toInt(&ok);
            onde << QStringLiteral("P.cdProduto = :codigo");
            valores << qMakePair(QStringLiteral("codigo"), QVariant(ok ? n : -1));
        }
    } else if (p.OPCAO == QLatin1String("3")) {
        ordem = QStringLiteral("P.dsReferencia, P.cdProduto");
        comeca(QStringLiteral("P.dsReferencia"), p.DSREFERENCIA);
    } else if (p.OPCAO == QLatin1String("7")) {
        // The shelf, typed in the reference's parameter.
        ordem = QStringLiteral("zv_ordem(P.dsPrateleira), zv_ordem(P.nmProduto), P.cdProduto");
        comeca(QStringLiteral("P.dsPrateleira"), p.DSREFERENCIA);
    } else if (p.OPCAO == QLatin1String("4")) {
        ordem = QStringLiteral("zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), P.cdProduto");
        comeca(QStringLiteral("G.nmGrupo"), p.NMGRUPO);
    } else if (!texto(p.C_BARRAS).isEmpty()) {
        // A barcode begins with the typed one, as the other texts of this list do: the same rows
        // on both engines (a backslash a plain character, letters in either case).
        ordem = QStringLiteral("P.cdFabricante, P.cdProduto");
        comeca(QStringLiteral("P.cdFabricante"), p.C_BARRAS);
    } else if (!texto(p.NMPRODUTO2).isEmpty()) {
        comeca(QStringLiteral("P.nmProduto"), p.NMPRODUTO2, true);
    } else {
        comeca(QStringLiteral("P.nmProduto"), p.NMPRODUTO);
    }
    // The similar-products screen addresses these columns by position: 0 is the code it edits, 5
    // to 7 get number formats and 12, the weight, is hidden. A column added or moved here shifts
    // those numbers.
    auto q = std::make_unique<zv::db::Consulta>(
        db, QStringLiteral("SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\", "
                           "P.dsReferencia AS \"Referência\", P.nmProduto AS \"Descrição\", F.nmPessoa AS \"Fabricante\", "
                           "P.vlPreco AS \"Preco\", "
                           "(CASE WHEN IP.dsPromocao = 'S' THEN IP.vlPreco ELSE 0 END) AS \"Valor\", "
                           "P.nrQtdreal AS \"Estoque\", P.dsUnidade AS \"Unidade\", P.dsEmbalagem AS \"Embalagem\", "
                           "P.dsPrateleira AS \"Prateleira\", G.nmGrupo AS \"Grupo\", P.nrPeso AS \"Peso\", "
                           "P.cdPessoa AS \"Fornecedor\" "
                           "FROM Produto P "
                           "LEFT JOIN ItePromocao IP ON IP.cdProduto = P.cdProduto "
                           "LEFT JOIN Pessoa F ON F.cdPessoa = P.cdPessoa_1 "
                           "LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo ")
                + (onde.isEmpty() ? QString() : QStringLiteral("WHERE ") + onde.join(QStringLiteral(" AND ")))
                + QStringLiteral(" ORDER BY ") + ordem);
    for (const auto& [nome, valor] : valores)
        q->param(nome, valor);
    q->executa();
    return q;
}

// --- Pairs ---

namespace {
const QString EventoSimilares = QStringLiteral("Alteração no cadastro de similares ");

void eventoSimilares(const QSqlDatabase& db)
{
    LogEventos::registra(EventoSimilares, QString(), QString(), zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("14"), QString(), db);
}

// Expects the query prepared and its parameters bound, with code, name and reference selected in
// that order, as the values are read by position.
QList<ProdutoDaLista> produtosDe(zv::db::Consulta& q)
{
    q.executa();
    QList<ProdutoDaLista> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString()});
    return r;
}

} // namespace

QString ItemSimilar(const QString& nome, int codigo, const QString& referencia, int digitos)
{
    // Longer names are cut to 40 characters, so in a fixed-width font the codes line up. Code 123
    // with 5 digits gives "00123", while 1234567 stays whole.
    return nome.left(40).leftJustified(40, QLatin1Char(' ')) + QStringLiteral(" - ")
        + QStringLiteral("%1").arg(codigo, digitos, 10, QLatin1Char('0')) + QStringLiteral(" - ") + referencia;
}

QList<int> SimilaresGravados(const QSqlDatabase& db, int cdProduto)
{
    // Reads one direction only, the rows stored from cdProduto. SimilaresDoProduto also finds rows
    // stored from the other product, so its list can be longer than this one.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdsimilar FROM ProdutoSimilar WHERE cdproduto = :CDPRODUTO ORDER BY cdsimilar"));
    q.executa({{"CDPRODUTO", cdProduto}});
    QList<int> codigos;
    while (q.proxima())
        codigos << q.valor(0).toInt();
    return codigos;
}

void GravaSimilares(const QSqlDatabase& db, int cdProduto, const QList<int>& carregados, const QList<int>& similares,
                    const QString& registro)
{
    zv::db::Transacao t(db);
    // The product's own lock first: its pairs are saved only while it is there.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cdProduto}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // Both lists are passed because the difference between them decides what is written: loaded
    // {3, 7} and left {3, 9} means 9 was added and 7 removed, while 3 is not touched.
    TDAOProduto::GravaSimilaresAlterados(t, cdProduto, carregados, similares, registro);
    eventoSimilares(db);
    t.confirma();
}

bool RemoveSimilar(const QSqlDatabase& db, int cdProduto, int cdSimilar)
{
    zv::db::Transacao t(db);
    // No row deleted means the pair was already gone. The method leaves before the log entry and
    // the confirmation, so no event is recorded for a removal that did not happen.
    if (TDAOProduto::RemoveSimilar(t, cdProduto, cdSimilar) == 0)
        return false;
    eventoSimilares(db);
    t.confirma();
    return true;
}

QList<ProdutoDaLista> CandidatosSimilares(const QSqlDatabase& db, int cdProduto)
{
    // Only pairs stored from cdProduto are excluded. A product paired just in the other direction
    // is still offered, and the screen refuses it when the user tries to add it again.
    zv::db::Consulta candidatos(db, QStringLiteral("SELECT cdProduto, nmProduto, dsReferencia FROM Produto "
                                                   "WHERE cdProduto NOT IN (SELECT cdsimilar FROM ProdutoSimilar WHERE cdproduto = :CDPRODUTO) "
                                                   "AND cdProduto <> :CDPRODUTO1 AND dsAtivo = 'S' ORDER BY zv_ordem(nmProduto), cdProduto"));
    // The code stands twice in the SQL under two names; both must be bound before produtosDe runs
    // the query.
    candidatos.param(QStringLiteral("CDPRODUTO"), cdProduto);
    candidatos.param(QStringLiteral("CDPRODUTO1"), cdProduto);
    return produtosDe(candidatos);
}

QList<ProdutoDaLista> SimilaresDoProduto(const QSqlDatabase& db, int cdProduto)
{
    // A product stored in both directions still appears once, because IN only tests whether its
    // code is in the set.
    zv::db::Consulta similares(db, QStringLiteral("SELECT cdProduto, nmProduto, dsReferencia FROM Produto WHERE cdProduto IN "
                                                  "(SELECT cdsimilar FROM ProdutoSimilar WHERE cdproduto = :CDPRODUTO "
                                                  "UNION SELECT cdproduto FROM ProdutoSimilar WHERE cdsimilar = :CDPRODUTO1) "
                                                  "ORDER BY zv_ordem(nmProduto), cdProduto"));
    similares.param(QStringLiteral("CDPRODUTO"), cdProduto);
    similares.param(QStringLiteral("CDPRODUTO1"), cdProduto);
    return produtosDe(similares);
}

QList<ProdutoDaLista> ProdutosPorCodigo(const QSqlDatabase& db, const QString& texto, bool porReferencia)
{
    zv::db::Consulta q(db);
    // A reference is matched exactly and may belong to several products, hence the order by name.
    // Neither search looks at dsAtivo, so inactive products are found too.
    if (porReferencia) {
        q.prepara(QStringLiteral("SELECT cdProduto, nmProduto, dsReferencia FROM Produto WHERE dsReferencia = :CDPRODUTO "
                                 "ORDER BY zv_ordem(nmProduto), cdProduto"));
        q.param(QStringLiteral("CDPRODUTO"), texto);
    } else {
        bool ok = false;
        const int codigo = texto.toInt(&ok);
        q.prepara(QStringLiteral("SELECT cdProduto, nmProduto, dsReferencia FROM Produto WHERE cdProduto = :CDPRODUTO"));
        // As in the stock list, a text that is not a whole number becomes -1.
        q.param(QStringLiteral("CDPRODUTO"), ok ? codigo : -1);
    }
    return produtosDe(q);
}

} // namespace zv::cadprodutos
