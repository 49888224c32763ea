/*
 * Finds the documents to load on a truck, marks them as printed, and totals the chosen ones by
 * product or by customer instalment. The screen's choices arrive in a TFiltroCarga, from which
 * lista builds its conditions; the keys it returns go to exigeListados and confirma, which check
 * that the documents still stand. The two reports, produtos and clientes, receive plain document
 * numbers and narrow them again by kind and emission period. Nothing is kept between calls: each
 * one works from its arguments and the database.
 */
#include "aftersale/carga/CargaCaminhao.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"

#include <algorithm>
#include <tuple>

namespace zv::posvenda {

namespace {

// Needs Lancto under the alias L in any query that uses it. A null mark counts as not cancelled.
const QString kNaoCancelado = QStringLiteral("COALESCE(L.dsCancelado, '') <> 'S'");

} // namespace

namespace {

// Returns the first column of each row as text, in the order of the query.
QStringList textosDaCarga(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p = {})
{
    zv::db::Consulta q(db, sql);
    q.executa(p);
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

} // namespace

QStringList TCargaCaminhao::rotas(const QSqlDatabase& db)
{
    return textosDaCarga(db, QStringLiteral("SELECT dsRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
}

// Grouping gives each neighbourhood once, however many addresses share it.
QStringList TCargaCaminhao::bairros(const QSqlDatabase& db)
{
    return textosDaCarga(db, QStringLiteral("SELECT dsBairro FROM Endereco WHERE dsBairro IS NOT NULL GROUP BY dsBairro ORDER BY zv_ordem(dsBairro)"));
}

QStringList TCargaCaminhao::cidades(const QSqlDatabase& db, const QString& uf)
{
    return textosDaCarga(db, QStringLiteral("SELECT dsMunicipio FROM Municipio WHERE dsUF = :UF ORDER BY zv_ordem(dsMunicipio), cdMunicipio"), {{"UF", uf}});
}

// Only shelves of active products are offered, and blank ones are left out; lista treats a missing
// shelf as the empty text.
QStringList TCargaCaminhao::prateleiras(const QSqlDatabase& db)
{
    return textosDaCarga(db, QStringLiteral("SELECT dsPrateleira FROM Produto WHERE dsAtivo = 'S' AND dsPrateleira IS NOT NULL "
                                     "AND TRIM(dsPrateleira) <> '' GROUP BY dsPrateleira ORDER BY zv_ordem(dsPrateleira)"));
}

// The weight adds up the item lines: 3 units of 2 and 1 unit of 5 give 11. The value comes from
// the document itself, less its discount, so the number of items does not multiply it. The inner
// joins leave out a document that has no items, or whose person has no customer or address row;
// the route is joined loosely, so a customer without one is still listed unless a route is asked
// for.
QList<TDocumentoCarga> TCargaCaminhao::lista(const QSqlDatabase& db, const TFiltroCarga& f)
{
    QString sql = QStringLiteral(
        "SELECT L.dsLancamento, L.cdPessoa, L.dsStatus, SUM(COALESCE(P.nrPeso, 0) * COALESCE(I.nrQtd, 0)), "
        "COALESCE(L.vlValor, 0) - COALESCE(L.vlDesconto, 0), C.nmPessoa, E.dsCidade, E.dsBairro, L.cdImpresso "
        "FROM Lancto L JOIN Pessoa C ON C.cdPessoa = L.cdPessoa "
        "JOIN Cliente T ON T.cdPessoa = L.cdPessoa "
        "JOIN Endereco E ON E.cdPessoa = L.cdPessoa "
        "JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
        "JOIN Produto P ON P.cdProduto = I.cdProduto "
        "LEFT JOIN Regiao R ON R.cdRegiao = T.cdRegiao "
        "WHERE L.dtEmissao BETWEEN :DE AND :ATE AND ");
    // Cancelled documents are never listed, whichever boxes are ticked.
    sql += kNaoCancelado;
    // These letters set both the number of markers in the SQL and the values bound to them further
    // down, so the list must not change in between.
    QStringList tipos;
    if (f.somentePedidos)
        tipos = {QStringLiteral("F")};
    else
        tipos = {QStringLiteral("E"), QStringLiteral("X"), QStringLiteral("F")};
    if (f.outrasSaidas)
        tipos << QStringLiteral("H");
    sql += QStringLiteral(" AND L.dsStatus ") + zv::db::marcasIn(QStringLiteral("tipo"), tipos.size());
    // Outside the orders-only mode, a launch linked to another one is left out. The condition
    // covers every kind in the list, the other outputs included.
    if (!f.somentePedidos)
        sql += QStringLiteral(" AND COALESCE(L.dsLancamento_1, '') = ''");
    // This filter acts on item lines, not on whole documents: a document with one item on a ticked
    // shelf is listed, and its weight counts that item alone, while its value stays the full one.
    // No list, or an empty one, means no shelf condition.
    if (f.prateleiras && !f.prateleiras->isEmpty())
        // A product never given a shelf counts as "SEM Prateleira" (the empty shelf text), so
        // the default of every shelf ticked lists every document.
        sql += QStringLiteral(" AND COALESCE(P.dsPrateleira, '') ") + zv::db::marcasIn(QStringLiteral("prat"), f.prateleiras->size());
    // A document never marked counts as not printed, whether the mark is null, empty or 'N'. Any
    // other choice adds no condition.
    if (f.impressos == TFiltroCarga::Impressos::Somente)
        sql += QStringLiteral(" AND L.cdImpresso = 'S'");
    else if (f.impressos == TFiltroCarga::Impressos::Nao)
        sql += QStringLiteral(" AND COALESCE(L.cdImpresso, 'N') IN ('N', '')");
    // The chosen city, state and neighbourhood compared as every search is: an address typed in
    // capitals is one of the official city's, on both engines.
    QList<zv::db::FiltroTexto> enderecos;
    // This switch writes the address conditions and the one after the query is created binds their
    // values. The two must stay in step: :ROTA and :TRANSP are bound only where they were written.
    switch (f.endereco) {
    case TFiltroCarga::Endereco::EstadoCidade:
        enderecos = {zv::db::filtroTexto(QStringLiteral("E.dsCidade"), QStringLiteral("CIDADE"), f.cidade, zv::db::Busca::ComecaCom),
                     zv::db::filtroTexto(QStringLiteral("E.dsUf"), QStringLiteral("UF"), f.uf, zv::db::Busca::Igual)};
        break;
    case TFiltroCarga::Endereco::Bairro:
        enderecos = {zv::db::filtroTexto(QStringLiteral("E.dsBairro"), QStringLiteral("BAIRRO"), f.bairro, zv::db::Busca::ComecaCom)};
        break;
    case TFiltroCarga::Endereco::Rota:
        sql += QStringLiteral(" AND R.dsRegiao = :ROTA");
        if (f.transportadora > 0)
            // The carrier only chooses the documents: each item's weight counts once, however many
            // carrier rows the document has.
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM IteTransportadora TT WHERE TT.dsLancamento = L.dsLancamento "
                                  "AND TT.cdPessoa = L.cdPessoa AND TT.dsStatus = L.dsStatus AND TT.cdCodigo = :TRANSP)");
        break;
    case TFiltroCarga::Endereco::Nenhum:
        break;
    }
    for (const zv::db::FiltroTexto& e : enderecos)
        sql += QStringLiteral(" AND ") + e.sql;
    // Every selected column that is not summed has to appear here, so a new one in the SELECT must
    // be added to this list as well.
    sql += QStringLiteral(" GROUP BY L.dsLancamento, L.cdPessoa, L.dsStatus, L.vlValor, L.vlDesconto, C.nmPessoa, E.dsCidade, "
                          "E.dsBairro, L.cdImpresso ORDER BY L.dsLancamento, L.cdPessoa, L.dsStatus");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate).paramLista(QStringLiteral("tipo"), tipos);
    if (f.prateleiras)
        q.paramLista(QStringLiteral("prat"), *f.prateleiras);
    for (const zv::db::FiltroTexto& e : enderecos)
        e.vincula(q);
    switch (f.endereco) {
    case TFiltroCarga::Endereco::EstadoCidade:
    case TFiltroCarga::Endereco::Bairro:
        break;
    case TFiltroCarga::Endereco::Rota:
        q.param(QStringLiteral("ROTA"), f.rota);
        if (f.transportadora > 0)
            q.param(QStringLiteral("TRANSP"), f.transportadora);
        break;
    case TFiltroCarga::Endereco::Nenhum:
        break;
    }
    q.executa();
    QList<TDocumentoCarga> r;
    while (q.proxima()) {
        TDocumentoCarga d;
        // The number, person and kind together identify a document; confirma needs all three,
        // since a number alone can repeat.
        d.chave = {q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString()};
        d.peso = q.valor(3).toDouble();
        d.valor = zv::Currency::deVariant(q.valor(4));
        d.cliente = q.valor(5).toString();
        d.cidade = q.valor(6).toString();
        d.bairro = q.valor(7).toString();
        d.impresso = q.valor(8).toString() == QLatin1String("S");
        r.append(d);
    }
    return r;
}

namespace {

// The listed documents in one order for every writer (number, customer, kind).
QList<TChaveDocumento> emOrdem(QList<TChaveDocumento> chaves)
{
    // With a common order, two stations that lock the same documents cannot each hold one the
    // other waits for: both take the first one first. Numbers compare as text, so "10" comes
    // before "9"; that is harmless, as only a consistent order matters.
    std::sort(chaves.begin(), chaves.end(), [](const TChaveDocumento& a, const TChaveDocumento& b) {
        return std::tie(a.dsLancamento, a.cdPessoa, a.dsStatus) < std::tie(b.dsLancamento, b.cdPessoa, b.dsStatus);
    });
    return chaves;
}

// Reads each listed document as it stands now (under its lock with `trava`) and refuses, naming
// each, those cancelled or deleted since the list was read.
void exigeComoListados(const QSqlDatabase& db, const QList<TChaveDocumento>& chaves, bool trava)
{
    // The whole list is checked before throwing, so that one message names every document that
    // changed.
    QStringList mudaram;
    for (const TChaveDocumento& c : chaves) {
        // The lock comes before the read; the other way round, another station could cancel the
        // document between the two and the check would rest on old data.
        if (trava)
            TDAOLancto::trava(db, c);
        const std::optional<TLinhaLancto> atual = TDAOLancto::le(db, c);
        if (!atual)
            mudaram << QStringLiteral("%1 (excluído)").arg(c.dsLancamento);
        else if (atual->dsCancelado.value_or(QString()).trimmed() == QLatin1String("S"))
            mudaram << QStringLiteral("%1 (cancelado)").arg(c.dsLancamento);
    }
    if (!mudaram.isEmpty())
        throw zv::Erro(QStringLiteral("Lançamentos cancelados ou excluídos em outra estação depois de listados: %1.\r"
                                      "Monte a lista de novo.")
                           .arg(mudaram.join(QStringLiteral(", "))));
}

} // namespace

// The same check without locks, so its answer holds only for the moment it is read; confirma
// repeats it under locks before it writes.
void TCargaCaminhao::exigeListados(const QSqlDatabase& db, const QList<TChaveDocumento>& documentos)
{
    exigeComoListados(db, emOrdem(documentos), false);
}

// Marks all the documents or none: if one has been cancelled or deleted, the check throws before
// the first write and the commit is not reached. Returns the sum of the rows changed, 0 for an
// empty list.
int TCargaCaminhao::confirma(const QSqlDatabase& db, const QList<TChaveDocumento>& documentos)
{
    zv::db::Transacao t(db);
    // The listed documents as they stand now, each under its lock, in one order for every writer.
    const QList<TChaveDocumento> chaves = emOrdem(documentos);
    exigeComoListados(db, chaves, true);
    int n = 0;
    for (const TChaveDocumento& c : chaves) {
        // The row is built from the key and the printed mark alone, and the column list names
        // cdImpresso, so the other fields of the document need not be read first.
        TLinhaLancto l = TDAOLancto::comChave(c);
        l.cdImpresso = QStringLiteral("S");
        n += TDAOLancto::altera(db, l, {QStringLiteral("cdImpresso")});
    }
    t.confirma();
    return n;
}

// Sums what is still to be delivered of each product, with one line per city and product when
// porCidade is set. Documents are matched by number, kind and period, not by person, so two that
// share a number both count. The shelf, address and printed choices of the filter are not applied
// here: every product of a matched document takes part.
QList<TLinhaCargaProduto> TCargaCaminhao::produtos(const QSqlDatabase& db, const QStringList& numeros, const TFiltroCarga& f,
                                                   bool porCidade)
{
    if (numeros.isEmpty())
        return {};
    QStringList tipos{QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("X")};
    if (f.outrasSaidas)
        tipos << QStringLiteral("H");
    // Per document and product first, so what deliveries recorded is taken once from each.
    const QString cidade = porCidade ? QStringLiteral("X.cidade") : QStringLiteral("''");
    // The inner query joins repeated lines of a product before taking off the deliveries. Lines of
    // 6 and 4 with 3 delivered give 10 - 3 = 7; taken per line, the 3 would come off twice and
    // leave 4. The arguments of arg() follow the marker numbers, not their places in the text: %5
    // is the order and %6 the extra grouping column, which is empty when the city is only a
    // constant.
    const QString sql = QStringLiteral(
        "SELECT %1, X.cdProduto, P.nmProduto, P.nrPeso, P.dsUnidade, P.dsPrateleira, SUM(X.qtd - X.entregue) FROM ("
        "SELECT I.dsLancamento, I.cdPessoa, I.dsStatus, I.cdProduto, MAX(E.dsCidade) AS cidade, SUM(I.nrQtd) AS qtd, "
        "COALESCE((SELECT SUM(IE.NrQtd) FROM Item_Entrega IE WHERE IE.DsLancamento = I.dsLancamento "
        "AND IE.CdPessoa = I.cdPessoa AND IE.DsStatus = I.dsStatus AND IE.CdProduto = I.cdProduto), 0) AS entregue "
        "FROM IteLcto I JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
        "LEFT JOIN Endereco E ON E.cdPessoa = L.cdPessoa "
        "WHERE %2 AND L.dsStatus %3 AND L.dtEmissao BETWEEN :DE AND :ATE AND L.dsLancamento %4 "
        "GROUP BY I.dsLancamento, I.cdPessoa, I.dsStatus, I.cdProduto) X "
        "JOIN Produto P ON P.cdProduto = X.cdProduto "
        "GROUP BY %6X.cdProduto, P.nmProduto, P.nrPeso, P.dsUnidade, P.dsPrateleira ORDER BY %5")
                            .arg(cidade, kNaoCancelado, zv::db::marcasIn(QStringLiteral("tipo"), tipos.size()),
                                 zv::db::marcasIn(QStringLiteral("doc"), numeros.size()),
                                 porCidade ? QStringLiteral("zv_ordem(X.cidade), X.cidade, zv_ordem(P.nmProduto), X.cdProduto")
                                           : QStringLiteral("zv_ordem(P.nmProduto), X.cdProduto"),
                                 porCidade ? QStringLiteral("X.cidade, ") : QString());
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    q.paramLista(QStringLiteral("tipo"), tipos).paramLista(QStringLiteral("doc"), numeros).executa();
    QList<TLinhaCargaProduto> r;
    // The fields are not filled in select order: the unit and shelf (columns 4 and 5) go in before
    // the weight (column 3).
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(4).toString(),
                  q.valor(5).toString(), q.valor(3).toDouble(), q.valor(6).toDouble()});
    return r;
}

// Gives one line per instalment, built as a union of parts that share the same columns. The
// discount in each line is the whole document's, repeated on every instalment, so it must not be
// added up across lines.
QList<TLinhaCargaCliente> TCargaCaminhao::clientes(const QSqlDatabase& db, const QStringList& numeros, const TFiltroCarga& f)
{
    if (numeros.isEmpty())
        return {};
    // The same markers are repeated in every part of the union, and since they are named, the
    // numbers are bound once for all of them.
    const QString docs = zv::db::marcasIn(QStringLiteral("doc"), numeros.size());
    // One part of the union: `pessoa` the person printed (the customer or the card's agreement
    // party), `nome` its printed name, `venc` the due date, `juncao` how instalments join.
    auto parte = [&](const QString& pessoa, const QString& nome, const QString& venc, const QString& juncao,
                     const QString& condicao) {
        // An instalment of 100 with 5 added and 10 off is worth 95; when the document has an
        // agreement (cdConvenio not 0) the 10 is not taken off and it shows 105. Any non-empty
        // dsCancelado leaves the document out here, not just 'S'.
        return QStringLiteral(
                   "SELECT E.dsCidade AS cidade, L.dsLancamento, C.dsTipoRecebimento, %2 AS nome, C.cdPessoa, %3 AS venc, "
                   "CASE WHEN COALESCE(L.cdConvenio, 0) = 0 THEN COALESCE(PA.vlValor, 0) + COALESCE(PA.vlAcrescimo, 0) - "
                   "COALESCE(PA.vlDesconto, 0) ELSE COALESCE(PA.vlValor, 0) + COALESCE(PA.vlAcrescimo, 0) END AS valor, "
                   "L.vlDesconto, L.dtEmissao, PA.nrParcelas, V.nmPessoa AS vendedor "
                   "FROM Lancto L %4 Parcela PA ON PA.dsLancamento = L.dsLancamento AND PA.cdPessoa = L.cdPessoa "
                   "AND PA.dsStatus = L.dsStatus "
                   "JOIN Pessoa C ON C.cdPessoa = %1 LEFT JOIN Endereco E ON E.cdPessoa = %1 "
                   "LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao "
                   "WHERE COALESCE(L.dsCancelado, '') = '' AND L.dtEmissao BETWEEN :DE AND :ATE AND %5")
            .arg(pessoa, nome, venc, juncao, condicao);
    };
    const QString cliente = QStringLiteral("L.cdPessoa");
    const QString nome = QStringLiteral("C.nmPessoa");
    const QString cartao = QStringLiteral("'Pago com Cartão'");
    const QString vence = QStringLiteral("PA.dtVencimento");
    // A paid instalment keeps its line but shows no due date.
    const QString venceAberta = QStringLiteral("CASE WHEN PA.dtPagamento IS NULL THEN PA.dtVencimento END");
    // The cast gives the empty due date a type, so that the column matches the dates in the other
    // parts of the union.
    const QString nulo = QStringLiteral("CAST(NULL AS DATE)");
    const QString junta = QStringLiteral("JOIN");
    // Used for the other outputs, where a document without instalments must still appear; its
    // value is then 0. A plain join would drop it.
    const QString juntaFora = QStringLiteral("LEFT JOIN");
    QString sql;
    const QString partesH = parte(cliente, nome, vence, juntaFora, QStringLiteral("L.dsStatus = 'H' AND L.dsLancamento ") + docs);
    // The letters of these two parts do not overlap, so UNION ALL brings no document in twice, and
    // it keeps identical instalment lines that UNION would merge.
    if (f.somentePedidos) {
        sql = parte(cliente, nome, vence, junta, QStringLiteral("L.dsStatus IN ('E', 'X', 'B') AND L.dsLancamento ") + docs) +
              QStringLiteral(" UNION ALL ") +
              parte(cliente, nome, vence, junta, QStringLiteral("L.dsStatus = 'F' AND L.dsLancamento ") + docs);
    } else {
        // Here UNION merges identical lines. Orders are found through the number they are linked
        // to (dsLancamento_1), though the line shows the order's own number. The two card parts
        // exclude each other: when the agreement party is the customer the line stands under the
        // customer, otherwise under the party, whose address also supplies the city.
        sql = parte(cliente, nome, venceAberta, junta, zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND L.dsLancamento ") + docs) +
              QStringLiteral(" UNION ") +
              parte(cliente, nome, venceAberta, junta, QStringLiteral("L.dsStatus = 'F' AND L.dsLancamento_1 ") + docs) +
              QStringLiteral(" UNION ") +
              parte(cliente, cartao, nulo, junta,
                    QStringLiteral("L.dsStatus = 'B' AND L.cdConvenio = L.cdPessoa AND L.dsLancamento ") + docs) +
              QStringLiteral(" UNION ") +
              parte(QStringLiteral("L.cdConvenio"), cartao, nulo, junta,
                    QStringLiteral("L.dsStatus = 'B' AND L.cdConvenio <> L.cdPessoa AND L.dsLancamento ") + docs);
    }
    // Added last on purpose: unions are evaluated from left to right, so a plain UNION placed
    // after this part would also merge its lines.
    if (f.outrasSaidas) {
        // With no address filter, identical lines of the other outputs merge.
        sql += QStringLiteral(" UNION ALL ") + (f.endereco == TFiltroCarga::Endereco::Nenhum
                                                    ? QStringLiteral("SELECT DISTINCT * FROM (%1) H").arg(partesH)
                                                    : partesH);
    }
    // The place of nulls is spelled out because databases differ in where they sort them by
    // default.
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM (%1) U ORDER BY zv_ordem(cidade), cidade, dsLancamento NULLS FIRST, nrParcelas NULLS FIRST, cdPessoa NULLS FIRST, nome").arg(sql));
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate).paramLista(QStringLiteral("doc"), numeros).executa();
    QList<TLinhaCargaCliente> r;
    while (q.proxima()) {
        TLinhaCargaCliente l;
        l.cidade = q.valor(0).toString();
        l.dsLancamento = q.valor(1).toString();
        l.tipoRecebimento = q.valor(2).toString();
        l.cliente = q.valor(3).toString();
        l.cdPessoa = q.valor(4).toInt();
        l.vencimento = zv::db::momentoDe(q.valor(5)).date();
        l.valor = zv::Currency::deVariant(q.valor(6));
        l.desconto = zv::Currency::deVariant(q.valor(7));
        l.emissao = zv::db::momentoDe(q.valor(8)).date();
        l.nrParcelas = q.valor(9).toInt();
        l.vendedor = q.valor(10).toString();
        r.append(l);
    }
    return r;
}

} // namespace zv::posvenda
