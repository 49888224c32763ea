/*
 * Reads consigned goods from the items of the launches, either summed per customer, product and
 * batch or listed one movement at a time. Both queries are assembled from pieces and share the
 * join to the launch and the condition on cancelled documents, so they agree on which launches
 * count. An optional filter appears twice, once adding its condition to the text and once binding
 * its parameter, and the two tests must stay the same. Rows are read by column position, and an
 * empty list means that nothing matched.
 */
#include "aftersale/consignacao/ConsultaConsignados.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

namespace zv::posvenda {

namespace {

// Only launches without any cancellation mark count: an order or coupon marked "G" became an
// invoice that carries its consigned items again, so its balances would count twice.
QString naoCanceladoConsignado() { return zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::SoVivo); }
const QString kChaveLancto = QStringLiteral(
    "JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus ");

} // namespace

// Items of the same customer, product and batch become one row: balances of 2, 3 and 5 give a
// single row of 10. Returns are left out by their CFOP, as only the outgoing item is read for what
// remains.
QList<TConsignadoCliente> TConsultaConsignados::produtosEmClientes(const QSqlDatabase& db, const TFiltroConsignadosClientes& f)
{
    QString sql = QStringLiteral("SELECT L.cdPessoa, C.nmPessoa, I.cdProduto, P.nmProduto, I.nrLote, "
                                 "SUM(COALESCE(I.nrSaldoConsignado, 0)) "
                                 "FROM IteLcto I ") +
                  kChaveLancto +
                  QStringLiteral("JOIN Produto P ON P.cdProduto = I.cdProduto "
                                 "JOIN Pessoa C ON C.cdPessoa = L.cdPessoa "
                                 "WHERE ") +
                  naoCanceladoConsignado() +
                  QStringLiteral(" AND I.nrSaldoConsignado > 0 AND I.dsCFOP IN ('5917', '6917')");
    if (f.produto > 0)
        sql += QStringLiteral(" AND I.cdProduto = :produto");
    if (f.cliente > 0)
        sql += QStringLiteral(" AND L.cdPessoa = :cliente");
    // The batch typed is found as every typed search is: in any case, with or without accents.
    const zv::db::FiltroTexto lote = zv::db::filtroTexto(QStringLiteral("I.nrLote"), QStringLiteral("lote"), f.lote, zv::db::Busca::Igual);
    // The filter object carries both the condition and its binding, so the text added here needs
    // the vincula call further down, under the same test.
    if (!f.lote.isEmpty())
        sql += QStringLiteral(" AND ") + lote.sql;
    // The codes are grouped and ordered along with the names, which keeps two customers or
    // products of the same name apart and their rows together.
    sql += QStringLiteral(" GROUP BY L.cdPessoa, C.nmPessoa, I.cdProduto, P.nmProduto, I.nrLote "
                          "ORDER BY zv_ordem(C.nmPessoa), L.cdPessoa, zv_ordem(P.nmProduto), I.cdProduto NULLS FIRST, I.nrLote NULLS FIRST");
    zv::db::Consulta q(db, sql);
    if (f.produto > 0)
        q.param(QStringLiteral("produto"), f.produto);
    if (f.cliente > 0)
        q.param(QStringLiteral("cliente"), f.cliente);
    if (!f.lote.isEmpty())
        lote.vincula(q);
    q.executa();
    // The values fill TConsignadoCliente in the order its fields are declared, which is also the
    // order of the SELECT.
    QList<TConsignadoCliente> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toInt(), q.valor(3).toString(), q.valor(4).toString(),
                  q.valor(5).toDouble()});
    return r;
}

// Lists single items, in both directions, without summing: an invoice with three consigned items
// gives three rows.
QList<TMovimentoConsignado> TConsultaConsignados::movimentos(const QSqlDatabase& db, const TFiltroMovimentosConsignados& f)
{
    // The direction comes from the launch's type, not from the CFOP. The type is reached by a LEFT
    // JOIN, so a launch whose type is not found still appears, with an empty direction.
    QString sql = QStringLiteral("SELECT CASE T.dsStatus WHEN 'C' THEN 'Saida' WHEN 'D' THEN 'Entrada' ELSE '' END, "
                                 "L.dsLancamento, L.dtEmissao, I.nrLote, I.dsCFOP, I.vlUnitario, I.nrQtd, L.cdPessoa, "
                                 "C.nmPessoa, I.dsNotaConsignado, COALESCE(I.nrSaldoConsignado, 0) "
                                 "FROM IteLcto I ") +
                  kChaveLancto +
                  QStringLiteral("LEFT JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                                 "JOIN Pessoa C ON C.cdPessoa = L.cdPessoa "
                                 "WHERE L.dtEmissao BETWEEN :de AND :ate AND ") +
                  naoCanceladoConsignado();
    if (f.cliente > 0)
        sql += QStringLiteral(" AND L.cdPessoa = :cliente");
    if (f.produto > 0)
        sql += QStringLiteral(" AND I.cdProduto = :produto");
    const zv::db::FiltroTexto lote = zv::db::filtroTexto(QStringLiteral("I.nrLote"), QStringLiteral("lote"), f.lote, zv::db::Busca::Igual);
    if (!f.lote.isEmpty())
        sql += QStringLiteral(" AND ") + lote.sql;
    // One number finds both sides: the launch with that number and the items that name it as their
    // origin. It is bound below under two parameter names with the same value.
    if (!f.nota.isEmpty())
        sql += QStringLiteral(" AND (L.dsLancamento = :lancamento OR I.dsNotaConsignado = :consignado)");
    sql += QStringLiteral(" AND I.dsCFOP IN ('5917', '6917', '1918', '2918')");
    // The test applies to returns as well, so one that carries no balance of its own drops out of
    // the list.
    if (f.somenteComSaldo)
        sql += QStringLiteral(" AND I.nrSaldoConsignado IS NOT NULL AND I.nrSaldoConsignado > 0");
    // Number, customer and item order settle ties within a day, so the same data prints in the
    // same sequence.
    sql += QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, L.cdPessoa, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    zv::db::Consulta q(db, sql);
    // BETWEEN includes both ends, so equal dates select that one day, and a start after the end
    // matches nothing.
    q.param(QStringLiteral("de"), f.de).param(QStringLiteral("ate"), f.ate);
    if (f.cliente > 0)
        q.param(QStringLiteral("cliente"), f.cliente);
    if (f.produto > 0)
        q.param(QStringLiteral("produto"), f.produto);
    if (!f.lote.isEmpty())
        lote.vincula(q);
    if (!f.nota.isEmpty())
        q.param(QStringLiteral("lancamento"), f.nota).param(QStringLiteral("consignado"), f.nota);
    q.executa();
    QList<TMovimentoConsignado> r;
    while (q.proxima()) {
        // The indexes 0 to 10 follow the SELECT above; a column inserted there shifts all those
        // after it.
        TMovimentoConsignado m;
        m.tipo = q.valor(0).toString();
        m.dsLancamento = q.valor(1).toString();
        m.data = q.valor(2).toDate();
        m.lote = q.valor(3).toString();
        m.cfop = q.valor(4).toString();
        m.vlUnitario = zv::Currency::deVariant(q.valor(5));
        m.quantidade = q.valor(6).toDouble();
        // Code and name are joined here for printing, as in "12-Maria"; the list does not keep the
        // code apart.
        m.cliente = QStringLiteral("%1-%2").arg(q.valor(7).toInt()).arg(q.valor(8).toString());
        m.origem = q.valor(9).toString();
        m.saldo = q.valor(10).toDouble();
        r.append(m);
    }
    return r;
}

} // namespace zv::posvenda
