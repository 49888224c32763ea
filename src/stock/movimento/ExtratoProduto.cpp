/*
 * Lists the products a stock statement can be asked for and builds the statement of one product.
 * extratoProduto joins three selections of launch items, each with its own date column and
 * statuses, and passes every row to tipoMovimento. The kind found there decides the printed date,
 * the column holding the stock before, the side and the total. Quantities stay as stored in each
 * movement and are only turned absolute or rounded by the methods that prepare printed figures.
 */
#include "stock/movimento/ExtratoProduto.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"

#include <cmath>

namespace zv::estoque {

QString ProdutoExtrato::textoLista() const
{
    // The query already cuts the name at 40 characters, so the padding lines the codes up. Code 42
    // becomes "00042", while 123456 is written whole because the width is only a minimum.
    return nmProduto.leftJustified(40, QLatin1Char(' ')) + QStringLiteral(" - ") + QStringLiteral("%1").arg(cdProduto, 5, 10, QLatin1Char('0'))
        + QStringLiteral(" - ") + dsReferencia;
}

QList<ProdutoExtrato> produtosExtrato(const QSqlDatabase& db, bool porReferencia)
{
    // The inner join leaves out a product whose tax code has no row in Aliquotas. The sort is
    // picked from two fixed texts, both ending in the code so that equal names or references keep
    // a stable order.
    zv::db::Consulta q(db, QStringLiteral("SELECT SUBSTR(P.nmProduto, 1, 40) AS nmProduto, P.cdProduto, P.dsReferencia "
                                          "FROM Produto P INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                                          "WHERE A.dsFlag <> 'S' AND P.dsAtivo = 'S' ORDER BY ")
                               + (porReferencia ? QStringLiteral("P.dsReferencia NULLS FIRST, P.cdProduto") : QStringLiteral("zv_ordem(P.nmProduto), P.cdProduto")));
    q.executa();
    QList<ProdutoExtrato> r;
    while (q.proxima())
        r.append({q.valor(QStringLiteral("cdProduto")).toInt(), q.valor(QStringLiteral("nmProduto")).toString(),
                  q.valor(QStringLiteral("dsReferencia")).toString()});
    return r;
}

std::optional<int> produtoPorReferencia(const QSqlDatabase& db, const QString& referencia)
{
    // The reference typed whole first; else the first, in the list's order, whose reference begins
    // with the text (case and accents ignored, a "%" typed a wildcard).
    const QVariant v = zv::db::identificaPorBusca(db, QStringLiteral("SELECT cdProduto FROM Produto"), QStringLiteral("dsReferencia"),
                                                  QStringLiteral("dsReferencia, cdProduto"), referencia,
                                                  zv::db::Busca::PadraoComecaCom);
    // A null result means no reference matched; it becomes nullopt so that it cannot be taken for
    // code 0.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

double MovimentoExtrato::quantidadeImpressa() const
{
    // A movement without a kind keeps its stored sign. With an adjustment kind, -3 is returned as
    // 3, since the side already tells the direction.
    return tipo && tipo->quantidadeAbsoluta ? std::abs(quantidade) : quantidade;
}

double ExtratoProduto::saldoAnteriorProvavel() const
{
    // Works backwards from the current stock: 20 now, with 8 in and 5 out, gives 17. Adjustments
    // join neither total, so they do not enter this figure.
    return saldoAtual - zv::casas::arredondaQtd(totalEntradas) + zv::casas::arredondaQtd(totalSaidas);
}

namespace {

// The columns and joins the three picks share; %1 is the date each pick prints as dtEmissao.
QString selecao(const QString& data)
{
    // The text ends inside the WHERE, so each pick must go on with AND. The three picks need the
    // same columns in the same order for the UNION, and `data` receives only fixed column names,
    // never user text.
    return QStringLiteral("SELECT L.dtDataHora, I.dsLancamento, %1 AS dtEmissao, L.dsStatus, L.Dt_Efefiva_E_S, I.cdProduto, "
                          "P.nmProduto, P.dsReferencia, P.nrQtdReal, I.nrBaseIcmsSub, I.nrQtdReal_Anterior, I.nrQtd, "
                          "C.nmPessoa, I.cdIteLcto "
                          "FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
                          "AND L.dsStatus = I.dsStatus "
                          "INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa INNER JOIN Produto P ON I.cdProduto = P.cdProduto "
                          "INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo "
                          "WHERE P.dsTipo_Item = '00' AND I.dsCancelado IS NULL ")
        .arg(data);
}

} // namespace

ExtratoProduto extratoProduto(const QSqlDatabase& db, int cdProduto, const QDate& de, const QDate& ate)
{
    // The first pick goes by issue date and takes "V" items only with a positive quantity; the
    // other two go by effective date, and only the one for "C" and "D" looks at L.dsFlag. UNION
    // drops identical rows, and having cdIteLcto among the columns keeps two items of one launch
    // apart when their numbers differ. The outer SELECT lets the sort call zv_ordem on the joined
    // result.
    const QString sql =
        QStringLiteral("SELECT * FROM (") + selecao(QStringLiteral("L.dtEmissao"))
        + QStringLiteral("AND L.dtEmissao >= :DTEMISSAO1 AND L.dtEmissao < :DTEMISSAO2 AND I.cdProduto = :CODIGO "
                         "AND (L.dsStatus IN ('E','X','M','3','H','I','J','K','L','R','F','P','O','1','2','S','T','=','+','-') "
                         "OR (L.dsStatus = 'V' AND I.nrQtd > 0)) AND I.fl_Estoque IN (1, 2) "
                         "AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G', 'DD')) ")
        + QStringLiteral("UNION ")
        + selecao(QStringLiteral("L.Dt_Efefiva_E_S"))
        + QStringLiteral("AND L.Dt_Efefiva_E_S >= :DTEMISSAO3 AND L.Dt_Efefiva_E_S < :DTEMISSAO4 AND I.cdProduto = :CODIGO1 "
                         "AND L.dsStatus IN ('C','D') AND L.dsCancelado IS NULL AND (L.dsFlag <> '0' OR L.dsFlag IS NULL) ")
        + QStringLiteral("UNION ")
        + selecao(QStringLiteral("L.Dt_Efefiva_E_S"))
        + QStringLiteral("AND L.Dt_Efefiva_E_S >= :DTEMISSAO5 AND L.Dt_Efefiva_E_S < :DTEMISSAO6 AND I.cdProduto = :CODIGO2 "
                         "AND L.dsStatus IN ('Q','G') AND L.dsCancelado IS NULL ")
        + QStringLiteral(") X ORDER BY X.dtDataHora NULLS FIRST, X.dtEmissao NULLS FIRST, X.dsLancamento, zv_ordem(X.nmPessoa), X.cdIteLcto NULLS FIRST");
    zv::db::Consulta q(db, sql);
    for (const char* n : {"DTEMISSAO1", "DTEMISSAO3", "DTEMISSAO5"})
        q.param(QString::fromLatin1(n), de);
    // Whole days: up to the day after the last (a date stored with its time still counts on its day).
    for (const char* n : {"DTEMISSAO2", "DTEMISSAO4", "DTEMISSAO6"})
        q.param(QString::fromLatin1(n), ate.addDays(1));
    for (const char* n : {"CODIGO", "CODIGO1", "CODIGO2"})
        q.param(QString::fromLatin1(n), cdProduto);
    q.executa();
    ExtratoProduto e;
    bool primeira = true;
    while (q.proxima()) {
        // The header is taken before the kind is checked, so it is filled even if this row is then
        // skipped.
        if (primeira) {
            e.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
            e.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
            e.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
            e.saldoAtual = q.valor(QStringLiteral("nrQtdReal")).toDouble();
            primeira = false;
        }
        MovimentoExtrato m;
        m.dtDataHora = zv::db::momentoDe(q.valor(QStringLiteral("dtDataHora")));
        m.dsLancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        m.dsStatus = q.valor(QStringLiteral("dsStatus")).toString();
        m.quantidade = q.valor(QStringLiteral("nrQtd")).toDouble();
        m.cdIteLcto = q.valor(QStringLiteral("cdIteLcto")).toString().trimmed();
        bool ok = false;
        const int item = m.cdIteLcto.toInt(&ok);
        // toInt also gives 0 for a blank or non-numeric item, so `ok` is needed to tell those from
        // the real item 0, the assembled product of a "V" launch.
        m.tipo = tipoMovimento(m.dsStatus, ok && item == 0);
        // Each status the query admits has a row in the catalogue. A letter added to the query
        // alone would be dropped here, missing from both the lines and the totals.
        if (!m.tipo)
            continue;
        // The printed date can differ from the one that picked the row: "P" is picked by issue
        // date but prints the effective date, which may fall outside the period.
        m.data = zv::db::momentoDe(q.valor(m.tipo->imprimeEfetiva ? QStringLiteral("Dt_Efefiva_E_S") : QStringLiteral("dtEmissao"))).date();
        m.saldoAnterior = q.valor(m.tipo->previoNaBaseSub ? QStringLiteral("nrBaseIcmsSub") : QStringLiteral("nrQtdReal_Anterior")).toDouble();
        m.lado = ladoImpresso(*m.tipo, m.quantidade);
        // Exits are summed without sign, entries as stored, so a negative entry lowers its total.
        // Kinds with TotalMovimento::Nenhum are listed but not summed.
        if (m.tipo->total == TotalMovimento::Saidas)
            e.totalSaidas += std::abs(m.quantidade);
        else if (m.tipo->total == TotalMovimento::Entradas)
            e.totalEntradas += m.quantidade;
        e.movimentos.append(m);
    }
    return e;
}

} // namespace zv::estoque
