/*
 * Lists the products sold in the last 90 days with their recent sales and last purchase, and works
 * out how much of each to buy. dinamicaEstoque does the reading in one statement: an inner query
 * chooses the products and totals their sales, and left joins add three consecutive sales windows
 * and the last purchase. linhaDinamica then takes one of those products and a number of days and,
 * without touching the database, turns the windows into projections and a suggestion net of stock.
 */
#include "stock/movimento/DinamicaEstoque.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

namespace zv::estoque {

namespace {

// The standing items of standing sales (a sale marked "G" counts as sold); %1 joins more tables.
QString itensVendidos(const QString& juncao = {})
{
    // The text in `juncao` must end with a space because WHERE follows it directly. The three
    // pieces go in with a single arg call, so a percent marker inside one of them is not replaced
    // by the next.
    return QStringLiteral("FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa "
                          "AND L.dsStatus = I.dsStatus %1WHERE %2 AND %3 AND I.dsCancelado IS NULL ")
        .arg(juncao, zv::dominio::sqlLinhaVenda(), zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal));
}

QString janelaDinamica(const char* nome, const char* de, const char* ate)
{
    // The arg call applies only to the last literal; the text from itensVendidos has its own
    // markers already filled. The LEFT JOIN keeps products without sales in the window, with a
    // null QTD. The start day is included and the end day is not, so neighbouring windows can
    // share a boundary without counting a day twice.
    return QStringLiteral("LEFT JOIN (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD ") + itensVendidos()
        + QStringLiteral("AND L.dtEmissao >= :%2 AND L.dtEmissao < :%3 GROUP BY I.cdProduto) %1 ON %1.cdProduto = A.cdProduto ")
              .arg(QLatin1String(nome), QLatin1String(de), QLatin1String(ate));
}

double arredondaDinamica(double v) { return zv::arredondaFormatado(v, 2); }

} // namespace

QList<ProdutoDinamica> dinamicaEstoque(const QSqlDatabase& db, const FiltroDinamica& f)
{
    QString filtro;
    // The filter goes inside the inner query and so decides which products are listed. An option
    // outside 1 to 5 adds no condition. The parameters bound further down must match the names
    // used here.
    switch (f.opcao) {
    case 1: filtro = QStringLiteral("AND P.cdGrupo = :CD_CODIGO "); break;
    case 2: filtro = QStringLiteral("AND P.cdPessoa_1 = :CD_CODIGO "); break;
    case 3: filtro = QStringLiteral("AND P.cdPessoa_1 = :CD_CODIGO AND P.cdGrupo = :CD_GRUPO "); break;
    case 4: filtro = QStringLiteral("AND P.cdPessoa = :CD_CODIGO "); break;
    case 5: filtro = QStringLiteral("AND P.cdSubGrupo = :CD_CODIGO "); break;
    default: break;
    }
    if (f.apenasAtivos)
        filtro += QStringLiteral("AND P.dsAtivo = 'S' ");
    // Column names cannot be bound as parameters, so the order is picked from this fixed table,
    // and an index out of range falls back to the first entry. A.nrQtd is the quantity sold in the
    // period, not the selected column nrQtd, which is the last purchase. The product code appended
    // at the end settles ties.
    static const char* const ordens[] = {"A.nrQtd DESC, zv_ordem(A.nmProduto)", "zv_ordem(A.nmProduto)", "A.dsReferencia", "A.cdProduto"};
    const QString sql =
        QStringLiteral("SELECT A.cdProduto, A.nmProduto, A.nrQtdReal, A.dsUnidade, A.dsReferencia, J30.QTD AS Qtd30, J60.QTD AS Qtd60, "
                       "J90.QTD AS Qtd90, UC.DATA AS dtEmissao, UC.QTD AS nrQtd FROM (SELECT P.cdProduto, P.nmProduto, P.nrQtdReal, "
                       "P.dsUnidade, P.dsReferencia, SUM(I.nrQtd) AS nrQtd ")
        + itensVendidos(QStringLiteral("INNER JOIN Produto P ON P.cdProduto = I.cdProduto "))
        + QStringLiteral("AND L.dtEmissao >= :DT_Inicial AND L.dtEmissao < :DT_Final ") + filtro
        + QStringLiteral("GROUP BY P.cdProduto, P.nmProduto, P.nrQtdReal, P.dsUnidade, P.dsReferencia) A ")
        + janelaDinamica("J30", "D30A", "D30B") + janelaDinamica("J60", "D60A", "D60B") + janelaDinamica("J90", "D90A", "D90B")
        // The last purchase: the latest day of the product's standing purchase items and the sum of
        // every standing item of that day (two receipts of 12 are 24; a cancelled one counts nowhere).
        + QStringLiteral("LEFT JOIN (SELECT U.cdProduto, U.DATA, SUM(I.nrQtd) AS QTD FROM "
                         "(SELECT I.cdProduto, MAX(L.Dt_Efefiva_E_S) AS DATA FROM Lancto L INNER JOIN IteLcto I "
                         "ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                         "WHERE L.dsStatus IN ('C','D') AND COALESCE(L.dsCancelado, 'N') <> 'S' AND I.dsCancelado IS NULL "
                         "GROUP BY I.cdProduto) U "
                         "INNER JOIN IteLcto I ON I.cdProduto = U.cdProduto INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento "
                         "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                         "WHERE L.dsStatus IN ('C','D') AND COALESCE(L.dsCancelado, 'N') <> 'S' AND I.dsCancelado IS NULL "
                         "AND L.Dt_Efefiva_E_S = U.DATA GROUP BY U.cdProduto, U.DATA) UC "
                         "ON UC.cdProduto = A.cdProduto ")
        + QStringLiteral("ORDER BY ") + QLatin1String(ordens[f.ordem >= 0 && f.ordem <= 3 ? f.ordem : 0]) + QStringLiteral(", A.cdProduto");
    zv::db::Consulta q(db, sql);
    // Whole days, each window up to the day after its last (a date stored with its time still
    // counts on its day).
    q.param(QStringLiteral("DT_Inicial"), f.hoje.addDays(-90)).param(QStringLiteral("DT_Final"), f.hoje.addDays(1));
    // With the server's day at 30/06 the windows run from 31/05 to 30/06, from 01/05 to 30/05 and
    // from 01/04 to 30/04. They count from `servidor`, while the choice of products above counts
    // from `hoje`.
    q.param(QStringLiteral("D30A"), f.servidor.addDays(-30)).param(QStringLiteral("D30B"), f.servidor.addDays(1));
    q.param(QStringLiteral("D60A"), f.servidor.addDays(-60)).param(QStringLiteral("D60B"), f.servidor.addDays(-30));
    q.param(QStringLiteral("D90A"), f.servidor.addDays(-90)).param(QStringLiteral("D90B"), f.servidor.addDays(-60));
    // Bound under the same options that put :CD_CODIGO into the filter; option 3 also needs
    // :CD_GRUPO. A new option must be added in both places.
    if (f.opcao >= 1 && f.opcao <= 5)
        q.param(QStringLiteral("CD_CODIGO"), f.codigo);
    if (f.opcao == 3)
        q.param(QStringLiteral("CD_GRUPO"), f.grupo);
    q.executa();
    QList<ProdutoDinamica> r;
    while (q.proxima()) {
        ProdutoDinamica p;
        p.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        p.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        p.nrQtdReal = q.valor(QStringLiteral("nrQtdReal")).toDouble();
        p.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        p.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
        // A window without sales stays a null QVariant, so whoever shows the row can tell it from
        // a sum of 0.
        for (auto [campo, destino] : {std::pair{"Qtd30", &p.qtd30}, std::pair{"Qtd60", &p.qtd60}, std::pair{"Qtd90", &p.qtd90}}) {
            const QVariant v = q.valor(QString::fromLatin1(campo));
            *destino = v.isNull() ? QVariant() : QVariant(v.toDouble());
        }
        p.ultimaCompra = zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date();
        // This nrQtd is the sum bought on the last purchase day; it stays null for a product
        // without a standing purchase.
        const QVariant uq = q.valor(QStringLiteral("nrQtd"));
        p.qtdUltimaCompra = uq.isNull() ? QVariant() : QVariant(uq.toDouble());
        r.append(p);
    }
    return r;
}

// Stock of 20 and windows of 30, 24 and 36 give projections of 90, 45 and 30. For 45 days the
// suggestion is 45 - 20 = 25; for 15 days it is 30 / 2 - 20 = -5, shown as 0.
LinhaDinamica linhaDinamica(const ProdutoDinamica& p, int dias)
{
    LinhaDinamica l;
    const double estoque = arredondaDinamica(p.nrQtdReal);
    // A null window converts to 0 and simply adds nothing to the projection.
    l.giro30 = arredondaDinamica(p.qtd30.toDouble());
    l.giro60 = arredondaDinamica(p.qtd60.toDouble());
    l.giro90 = arredondaDinamica(p.qtd90.toDouble());
    l.projecao90 = arredondaDinamica(l.giro30 + l.giro60 + l.giro90);
    l.projecao45 = arredondaDinamica(l.projecao90 / 2);
    l.projecao30 = arredondaDinamica(l.projecao90 / 3);
    double s;
    // The 8-day case divides by 3.75 because 30 / 3.75 = 8. The default serves 30 days and also
    // any number not listed.
    switch (dias) {
    case 8: s = arredondaDinamica(l.projecao30 / 3.75) - estoque; break;
    case 15: s = arredondaDinamica(l.projecao30 / 2) - estoque; break;
    case 45: s = l.projecao45 - estoque; break;
    case 90: s = l.projecao90 - estoque; break;
    default: s = l.projecao30 - estoque; break;
    }
    // Stock above the need suggests nothing rather than a negative purchase. The difference is
    // rounded again because subtracting two rounded doubles can leave stray binary decimals.
    l.sugestao = s < 0 ? 0 : arredondaDinamica(s);
    return l;
}

} // namespace zv::estoque
