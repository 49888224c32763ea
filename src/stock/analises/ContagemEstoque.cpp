/*
 * Builds the SQL of the stock-count sheet, of one maker's price and margin tables and of a
 * product's lots, and loads the entries offered for a count. A count goes in two steps:
 * itensContagem gives texts with their values, then consultaContagem stores the checked values in
 * the temporary table ContagemValores and returns a query that reads it. That query therefore has
 * to run on the same connection, before another call of consultaContagem there replaces the
 * values. Desenhos holds the parts of the sheet's SQL that change with the grouping.
 */
#include "stock/analises/ContagemEstoque.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::estoque {

namespace {

// The same name is written out in the conditions of Desenhos and in the DELETE and INSERT of
// gravaValores, so it has to change in all of them together.
const QString TabelaValores = QStringLiteral("ContagemValores");

// The person joined as S and the column the checked values select, per grouping.
struct Desenho {
    const char* pessoa;
    const char* condicao;
    const char* ordens[3];
};
// Indexed by FiltroContagem::Agrupar, and `ordens` by FiltroContagem::Ordem, so the entries must
// keep the order of those enums: index 3 is Prateleira, the one that compares `texto` instead of
// `codigo`. The sheet joins U only for Subgrupo and G only for the other groupings, so an order
// may name just the alias its grouping has. Where a band is sorted by name, the code after it
// keeps two groups or people of equal name from mixing their rows.
const Desenho Desenhos[] = {
    {"P.cdPessoa_1", "P.cdGrupo IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(G.nmGrupo), G.cdGrupo, P.cdProduto", "zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto)", "zv_ordem(G.nmGrupo), G.cdGrupo, P.dsReferencia NULLS FIRST"}},
    {"P.cdPessoa_1", "P.cdPessoa_1 IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(S.nmPessoa), S.cdPessoa, P.cdProduto", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(S.nmPessoa), S.cdPessoa, P.dsReferencia NULLS FIRST"}},
    {"P.cdPessoa_1", "P.cdProduto IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(G.nmGrupo), G.cdGrupo, P.cdProduto", "zv_ordem(P.nmProduto)", "zv_ordem(G.nmGrupo), G.cdGrupo, P.dsReferencia NULLS FIRST"}},
    {"P.cdPessoa_1", "P.dsPrateleira IN (SELECT texto FROM ContagemValores)",
     {"zv_ordem(P.dsPrateleira), zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(P.dsPrateleira), zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(P.dsPrateleira), zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)"}},
    {"P.cdPessoa_1", "P.cdPessoa_1 IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(S.nmPessoa), S.cdPessoa, P.cdProduto", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(S.nmPessoa), S.cdPessoa, P.dsReferencia NULLS FIRST"}},
    {"P.cdPessoa_1", "P.cdSubGrupo IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(U.nmSubGrupo), U.cdSubGrupo, P.cdProduto", "zv_ordem(U.nmSubGrupo), U.cdSubGrupo, zv_ordem(P.nmProduto)", "zv_ordem(U.nmSubGrupo), U.cdSubGrupo, P.dsReferencia NULLS FIRST"}},
    {"P.cdPessoa", "P.cdPessoa IN (SELECT codigo FROM ContagemValores)",
     {"zv_ordem(S.nmPessoa), S.cdPessoa, P.cdProduto", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(S.nmPessoa), S.cdPessoa, P.dsReferencia NULLS FIRST"}},
};

// Replaces the values of the previous sheet within one transaction. An empty list leaves the table
// empty, and the IN conditions then match no product.
void gravaValores(const QSqlDatabase& db, const QStringList& valores, bool textos)
{
    zv::db::criaTemporaria(db, TabelaValores, QStringLiteral("codigo INTEGER, texto VARCHAR(60)"));
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM ContagemValores"));
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO ContagemValores (codigo, texto) VALUES (:codigo, :texto)"));
    for (const QString& v : valores) {
        bool ok = false;
        const int codigo = v.trimmed().toInt(&ok);
        // For shelves the code stays null and the match is on `texto`, stored untrimmed so that it
        // equals the product's shelf. For codes " 42" gives 42, and a value that is not a number
        // gives a null code, which matches no product.
        q.param(QStringLiteral("codigo"), textos || !ok ? QVariant() : QVariant(codigo)).param(QStringLiteral("texto"), v).executa();
    }
    t.confirma();
}

QString status(FiltroContagem::Status s, const QString& alias)
{
    if (s == FiltroContagem::Ativo)
        return QStringLiteral("%1dsAtivo = 'S'").arg(alias);
    if (s == FiltroContagem::Inativo)
        return QStringLiteral("%1dsAtivo <> 'S'").arg(alias);
    return {};
}

} // namespace

QStringList subGruposContagem(const QSqlDatabase& db)
{
    // The sort adds the code so that subgroups of equal name keep a fixed order. Name Filtros with
    // code 7 becomes "Filtros|7".
    zv::db::Consulta q(db, QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"));
    q.executa();
    QStringList textos;
    while (q.proxima())
        textos << q.valor(0).toString() + QLatin1Char('|') + q.valor(1).toString();
    return textos;
}

// Each grouping prepares its own query, and the loop at the end relies on their columns: name
// first, code second. Status and item type narrow just the list of all products; the shelf list
// takes active products whatever status is chosen.
QList<ItemContagem> itensContagem(const QSqlDatabase& db, const FiltroContagem& f)
{
    using F = FiltroContagem;
    zv::db::Consulta q(db);
    switch (f.agrupar) {
    case F::Grupo:
        q.prepara(QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo WHERE nmGrupo <> 'Serviços' ORDER BY zv_ordem(nmGrupo), cdGrupo"));
        break;
    case F::Fabricante:
    case F::FabricanteSubGrupo:
        // A maker is a person with a Fornecedor row flagged 'S'; the supplier case below reads the
        // same tables without the flag, so makers appear there too.
        q.prepara(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                 "WHERE F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
        break;
    case F::TodosProdutos: {
        QStringList cond;
        if (!status(f.status, {}).isEmpty())
            cond << status(f.status, {});
        if (!f.tipoItem.isEmpty())
            cond << QStringLiteral("dsTipo_Item = :tipo");
        // Keeps the WHERE valid when neither status nor item type restricts the list.
        if (cond.isEmpty())
            cond << QStringLiteral("1 = 1");
        q.prepara(QStringLiteral("SELECT nmProduto, cdProduto FROM Produto WHERE %1 ORDER BY zv_ordem(nmProduto), cdProduto")
                      .arg(cond.join(QStringLiteral(" AND "))));
        // The placeholder is in the text only when a type is given, so the value is bound under
        // the same test, and after prepara has set that text.
        if (!f.tipoItem.isEmpty())
            q.param(QStringLiteral("tipo"), f.tipoItem);
        break;
    }
    case F::Prateleira:
        // GROUP BY lists a shelf once however many products it holds. A null or blank shelf fails
        // the TRIM test and is left out.
        q.prepara(QStringLiteral("SELECT dsPrateleira FROM Produto WHERE TRIM(dsPrateleira) <> '' AND dsAtivo = 'S' "
                                 "GROUP BY dsPrateleira ORDER BY zv_ordem(dsPrateleira)"));
        break;
    case F::Subgrupo:
        q.prepara(QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"));
        break;
    case F::Fornecedor:
        q.prepara(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                 "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
        break;
    }
    q.executa();
    QList<ItemContagem> r;
    while (q.proxima()) {
        // The shelf query has a single column, which serves as both text and value, so this branch
        // must leave before column 1 is read.
        if (f.agrupar == F::Prateleira) {
            r.append({q.valor(0).toString(), q.valor(0).toString()});
            continue;
        }
        const QString codigo = q.valor(1).toString();
        // Names are padded to 40 characters so that the codes line up, but a longer name is not
        // cut. Code 42 shows as "00042" while the entry's value stays "42"; a code of six digits
        // shows whole.
        const QString texto = f.agrupar == F::TodosProdutos
                                  ? q.valor(0).toString().leftJustified(40, QLatin1Char(' ')) + QStringLiteral("§")
                                        + QStringLiteral("%1").arg(q.valor(1).toInt(), 5, 10, QLatin1Char('0'))
                                  : q.valor(0).toString() + QStringLiteral("§") + codigo;
        r.append({texto, codigo});
    }
    return r;
}

QString colunaGrupoContagem(FiltroContagem::Agrupar a)
{
    using F = FiltroContagem;
    switch (a) {
    case F::Fabricante:
    case F::FabricanteSubGrupo:
    case F::Fornecedor: return QStringLiteral("nmPessoa");
    case F::Prateleira: return QStringLiteral("dsPrateleira");
    case F::TodosProdutos: return {};
    default: return QStringLiteral("nmGrupo");
    }
}

QString tituloContagem(FiltroContagem::Agrupar a, const QString& textoSubGrupo)
{
    if (a == FiltroContagem::Fabricante)
        return QStringLiteral("Fabricante: ") + textoSubGrupo;
    if (a == FiltroContagem::FabricanteSubGrupo)
        return QStringLiteral("Fabricante / SubGrupo: ") + textoSubGrupo;
    // The groupings without a maker title, Fornecedor among them, share this one and ignore the
    // subgroup text.
    return QStringLiteral("Relatório de Contagem de Estoque");
}

ConsultaPreparada consultaContagem(const QSqlDatabase& db, const FiltroContagem& f, const QStringList& valores)
{
    using F = FiltroContagem;
    // Has to come before the returned query runs, since the condition taken from Desenhos reads
    // the table filled here.
    gravaValores(db, valores, f.agrupar == F::Prateleira);
    const Desenho& d = Desenhos[f.agrupar];
    const bool sub = f.agrupar == F::Subgrupo;
    // The subgroup's name and code take the aliases nmGrupo and cdGrupo, so the result has the
    // same columns for every grouping. S is the supplier (P.cdPessoa) for Fornecedor and the maker
    // (P.cdPessoa_1) otherwise. For Subgrupo the memo comes from Pe, joined through P.cdPessoa,
    // while nmPessoa still comes from S. The LEFT JOINs keep a product whose group or person has
    // no row; a missing subgroup drops it.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto, P.cdFabricante, P.dsReferencia, P.nmProduto, %1 AS nmGrupo, %2 AS cdGrupo, P.dsEmbalagem, P.dsUnidade,\n"
        "  P.dsPrateleira, P.cdCodigoDic, P.nrQtdReal, P.nrQtdMinima, S.nmPessoa, P.vlPreco AS Preco, P.nrPeso, %3 AS dsMemo\n"
        "FROM Produto P\n"
        "%4\n"
        "LEFT JOIN Pessoa S ON S.cdPessoa = %5\n"
        "%6\n"
        "WHERE %7")
                            .arg(sub ? QStringLiteral("U.nmSubGrupo") : QStringLiteral("G.nmGrupo"),
                                 sub ? QStringLiteral("U.cdSubGrupo") : QStringLiteral("G.cdGrupo"),
                                 sub ? QStringLiteral("Pe.dsMemo") : QStringLiteral("S.dsMemo"),
                                 sub ? QStringLiteral("INNER JOIN SubGrupo U ON U.cdSubGrupo = P.cdSubGrupo")
                                     : QStringLiteral("LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo"),
                                 QString::fromLatin1(d.pessoa),
                                 sub ? QStringLiteral("LEFT JOIN Pessoa Pe ON Pe.cdPessoa = P.cdPessoa") : QString(),
                                 QString::fromLatin1(d.condicao)));
    if (f.status == F::Ativo)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    else if (f.status == F::Inativo)
        c << QStringLiteral("AND P.dsAtivo = 'N'");
    // The subgroup box narrows only the groupings by person; a code of 0 or below means no choice.
    // Placeholder and value are added together, so neither stands without the other.
    if ((f.agrupar == F::Fabricante || f.agrupar == F::FabricanteSubGrupo || f.agrupar == F::Fornecedor) && f.cdSubGrupo > 0) {
        c << QStringLiteral("AND P.cdSubGrupo = :CD");
        c.param(QStringLiteral("CD"), f.cdSubGrupo);
    }
    // Every order ends with the product's code: equal names list alike on both engines.
    c << QStringLiteral("ORDER BY ") + QString::fromLatin1(d.ordens[f.ordem]) + QStringLiteral(", P.cdProduto");
    return c;
}

ConsultaPreparada consultaTabelaPreco(int cdFabricante, double aumento, FiltroContagem::Ordem ordem)
{
    // Anything but 0 changes both prices, a negative value too: a price of 80 becomes 88 with 10
    // and 76 with -5. The two percentage placeholders are in the text only in this case, so the
    // binding at the end depends on the same flag.
    const bool aumenta = aumento != 0;
    // The INNER JOINs leave out a product whose tax code or group has no row, while one without
    // maker name or subgroup stays with nulls. The increase does not touch vlCompra or the markup,
    // which come as stored.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto AS codigo, P.dsReferencia AS Referencia, P.nmProduto AS Descricao, G.nmGrupo AS Grupo,\n"
        "  P.dsEmbalagem AS Complem, P.dsUnidade AS Und, P.nrQtdContab, P.nrQtdReal AS Estoque, P.nrQtdMinima,\n"
        "  P.nrMarkup_A AS nrMargem, P.cdPessoa_1 AS Fabricante, P.cdPessoa, S.nmPessoa, P.cdFabricante, ' ' AS nmFornecedor,\n"
        "  %1 AS Atacado, %2 AS Varejo, P.vlCompra, P.dsCodTributacao, W.nmSubGrupo AS SubGrupo\n"
        "FROM Produto P\n"
        "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao\n"
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo\n"
        "LEFT JOIN Pessoa S ON S.cdPessoa = P.cdPessoa_1\n"
        "LEFT JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo\n"
        "WHERE P.cdPessoa_1 = :fabricante AND P.dsAtivo = 'S'")
                            .arg(aumenta ? QStringLiteral("(P.vlAtacado + (P.vlAtacado * :porcentagem / 100))") : QStringLiteral("P.vlAtacado"),
                                 aumenta ? QStringLiteral("(P.vlPreco + (P.vlPreco * :porcentagem2 / 100))") : QStringLiteral("P.vlPreco")));
    // Indexed by FiltroContagem::Ordem. The subgroup comes first in all three, so the chosen order
    // works within a subgroup, and the product's code in each of them settles equal names and
    // references.
    static const char* const ordens[] = {"ORDER BY zv_ordem(W.nmSubGrupo), W.cdSubGrupo NULLS FIRST, P.cdProduto, zv_ordem(P.nmProduto), P.dsReferencia NULLS FIRST",
                                         "ORDER BY zv_ordem(W.nmSubGrupo), W.cdSubGrupo NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto, P.dsReferencia NULLS FIRST",
                                         "ORDER BY zv_ordem(W.nmSubGrupo), W.cdSubGrupo NULLS FIRST, P.dsReferencia NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto"};
    c << QString::fromLatin1(ordens[ordem]);
    c.param(QStringLiteral("fabricante"), cdFabricante);
    if (aumenta)
        c.param(QStringLiteral("porcentagem"), aumento).param(QStringLiteral("porcentagem2"), aumento);
    return c;
}

ConsultaPreparada consultaTabelaMargens(int cdFabricante)
{
    // The column vlcompra is the full cost, and Compra the bare purchase price. Freight is added
    // as an amount and IPI as a percentage of the purchase price alone: 100 with freight 5 and IPI
    // 10 gives 100 + 5 + 10 = 115. COALESCE counts a missing part as 0, since one null would make
    // the whole sum null.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto, P.dsReferencia, P.nmProduto, P.nrMarkup_V AS nrMargemAtacado,\n"
        "  (COALESCE(P.vlCompra, 0) + COALESCE(P.nrFrete, 0) + (COALESCE(P.vlCompra, 0) * COALESCE(P.nrIpi, 0) / 100)) AS vlcompra,\n"
        "  G.nmGrupo, P.dsEmbalagem, P.dsUnidade, P.nrQtdContab, P.nrQtdReal, P.nrQtdMinima, P.vlCompra AS Compra,\n"
        "  P.nrMarkup_A AS nrMargem, P.cdPessoa_1, P.cdPessoa, S.nmPessoa, P.cdFabricante, P.vlAtacado, P.vlPreco, P.nrIpi,\n"
        "  P.dsCodTributacao, W.nmSubGrupo\n"
        "FROM Produto P\n"
        "INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao\n"
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo\n"
        "LEFT JOIN Pessoa S ON S.cdPessoa = P.cdPessoa_1\n"
        "LEFT JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo\n"
        "WHERE P.cdPessoa_1 = :fabricante AND P.dsAtivo = 'S'\n"
        "ORDER BY zv_ordem(W.nmSubGrupo), W.cdSubGrupo NULLS FIRST, P.dsReferencia NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto"));
    c.param(QStringLiteral("fabricante"), cdFabricante);
    return c;
}

ConsultaPreparada consultaLotesContagem(int cdProduto, bool somentePositivos)
{
    // A lot entered in several records becomes one row with the sum of its quantities and its
    // latest expiry. A product without lots gives no rows.
    ConsultaPreparada c(QStringLiteral("SELECT I.nrLote, MAX(I.Validade) AS validade, SUM(I.nrqtd) AS nrqtd, P.cdProduto FROM Produto P\n"
                                       "INNER JOIN IteLote I ON P.cdProduto = I.cdProduto\n"
                                       "WHERE P.cdProduto = :CD\n"
                                       "GROUP BY I.nrLote, P.cdProduto"));
    // The test is on the sum, so it needs HAVING and must follow the GROUP BY: records of 10 and
    // -10 in one lot add up to 0 and the lot is left out.
    if (somentePositivos)
        c << QStringLiteral("HAVING SUM(I.nrqtd) > 0");
    // Sorts by the second column of the SELECT, the expiry, so moving the columns would change the
    // order.
    c << QStringLiteral("ORDER BY 2");
    c.param(QStringLiteral("CD"), cdProduto);
    return c;
}

} // namespace zv::estoque
