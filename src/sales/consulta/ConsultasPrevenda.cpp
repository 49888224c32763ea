/*
 * Builds the SQL for the pre-sale list and its printed reports from one filter, and reads single
 * pre-sales, their items and the pick lists. The WHERE text is put together from small fragments
 * that end in "AND ", with periodo() closing it, so that fragment has to come last. Values given
 * by the user are bound by name: the fragments put them in a map while they write the text.
 * lista() runs its query at once, whereas the sql... functions return text and values as a
 * ConsultaRelatorio for the caller to execute.
 */
#include "sales/consulta/ConsultasPrevenda.h"

#include "domain/prevenda/OrdemItensPrevenda.h"

#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"

namespace zv::vendas::consulta {

namespace {

// Condition on the state: 0, 1 and 2 select 'N', 'S' and 'O', so tipo 1 with alias "O." gives
// "O.dsImpresso = 'S' AND ". Any other number adds nothing and lets every state through. The
// letter comes from the fixed table, which is why it is not bound; the alias must bring its own
// dot.
QString estado(int tipo, const QString& alias)
{
    static const char* letras[] = {"N", "S", "O"};
    if (tipo < 0 || tipo > 2)
        return {};
    return QStringLiteral("%1dsImpresso = '%2' AND ").arg(alias, QLatin1String(letras[tipo]));
}

// Condition on the origin: 1 keeps pre-sales not made on the web, 2 keeps web ones, any other
// number keeps both. A NULL flag counts as not web.
QString origem(int exibir, const QString& alias)
{
    if (exibir == 1)
        return QStringLiteral("COALESCE(%1dsVendaWeb, 0) = 0 AND ").arg(alias);
    if (exibir == 2)
        return QStringLiteral("COALESCE(%1dsVendaWeb, 0) = 1 AND ").arg(alias);
    return {};
}

// Salesman, customer and product conditions, each with its value bound.
QString codigos(const FiltroPrevendas& f, QVariantMap& v)
{
    // The aliases are fixed: a query using this needs Orcamento as O and IteOrcamento as I. A
    // value enters the map only together with its placeholder, which keeps text and map in step.
    QString s;
    if (f.cdVendedor) {
        s += QStringLiteral("O.cdPessoa = :CDVEND AND ");
        v.insert(QStringLiteral("CDVEND"), *f.cdVendedor);
    }
    if (f.cdCliente) {
        s += QStringLiteral("O.cdCliente = :CDCLI AND ");
        v.insert(QStringLiteral("CDCLI"), *f.cdCliente);
    }
    if (f.cdProduto) {
        s += QStringLiteral("I.cdProduto = :cdProduto AND ");
        v.insert(QStringLiteral("cdProduto"), *f.cdProduto);
    }
    return s;
}

// Closes the WHERE: both days are included, and the text ends in a space without "AND", so a GROUP
// BY or a bracket can follow directly.
QString periodo(const FiltroPrevendas& f, QVariantMap& v)
{
    v.insert(QStringLiteral("DTE"), f.inicial);
    v.insert(QStringLiteral("DTE2"), f.final_);
    return QStringLiteral("O.dtEmissao >= :DTE AND O.dtEmissao <= :DTE2 ");
}

// The net line value and net unit price (the pre-sale's discount percentage taken off).
const char* const PrecoLiquido = "(I.vlPreco - (I.vlPreco * COALESCE(O.nrDesconto, 0) / 100))";

} // namespace

// Names the payment form of a pre-sale. Codes 12 to 15 repeat the names of 8 to 11, so 9 and 13
// both read "Cartão débito"; an unknown code gives an empty text.
QString formaPagamentoPrevenda(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("À vista");
    case 1: return QStringLiteral("A prazo");
    case 2: return QStringLiteral("Cartão à vista");
    case 3: return QStringLiteral("Cartão parcelado");
    case 4: return QStringLiteral("Cheque pré");
    case 5: return QStringLiteral("Entrada + Prazo");
    case 6: return QStringLiteral("Entrada + Cartão");
    case 7: return QStringLiteral("Entrada + Cheque pré");
    case 8: case 12: return QStringLiteral("Cheque à vista");
    case 9: case 13: return QStringLiteral("Cartão débito");
    case 10: case 14: return QStringLiteral("Deposito/Transferencia/Pix");
    case 11: case 15: return QStringLiteral("Boleto bancário");
    default: return {};
    }
}

QString LinhaPrevenda::formaPagamento() const
{
    // The code comes from dsFormatacao, not from the similarly named dsFpagamento, which is a
    // separate text.
    return formaPagamentoPrevenda(dsFormatacao);
}

// Prepares first, then binds by name. The map's keys have no colon, while the placeholders in sql
// do.
void ConsultaRelatorio::executa(zv::db::Consulta& q) const
{
    q.prepara(sql);
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        q.param(i.key(), i.value());
    q.executa();
}

// Lists the pre-sales of the filter, one row each. The join with the items is there for the
// product condition; it repeats a pre-sale once per item, which DISTINCT undoes, and it leaves out
// pre-sales without items.
QList<LinhaPrevenda> lista(const QSqlDatabase& db, const FiltroPrevendas& f)
{
    QVariantMap v;
    // codigos() and periodo() fill v while the text is built, so this must come before the query
    // is run. They use different names, so the order in which they insert does not matter.
    QString where = QStringLiteral("O.nrObjeto = 0 AND ") + estado(f.tipo, QStringLiteral("O.")) + origem(f.exibir, QStringLiteral("O."))
                    + codigos(f, v) + periodo(f, v);
    // These sort the outer query by its column names. The wrapping SELECT is needed because a
    // DISTINCT query cannot freely sort by an expression outside its columns, such as
    // zv_ordem(Cliente). Ties fall back to the pre-sale number, and an order outside 0 to 2 is
    // taken as 0.
    static const char* ordens[] = {" ORDER BY A.Pre_Venda", " ORDER BY A.Data NULLS FIRST, A.Pre_Venda", " ORDER BY zv_ordem(A.Cliente), A.Pre_Venda"};
    const QString sql = QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT O.nrOrcamento AS Pre_Venda, O.dsReferencia AS Referencia, O.dtEmissao AS Data, "
        "O.hrHora AS hrHora, COALESCE(O.dsVendaWeb, 0) AS dsVendaWeb, O.vlValor AS Valor, P.cdPessoa AS cdPessoa, "
        "P.nmPessoa AS Cliente, F.cdPessoa AS CodVendedor, F.nmPessoa AS Vendedor, O.dsLancamento_1 AS N_Venda, "
        "COALESCE(O.dsImpresso, 'N') AS Estado, "
        "O.cdCliente AS cdCliente, O.dsFPagamento AS dsFpagamento, O.dsFormatacao AS dsFormatacao, "
        "COALESCE(O.confirmarImpressao, 0) AS confirmarImpressao "
        "FROM Orcamento O INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente INNER JOIN Pessoa F ON F.cdPessoa = O.cdPessoa "
        "INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento WHERE ")
                        + where + QStringLiteral(") A") + QLatin1String(ordens[f.ordem >= 0 && f.ordem <= 2 ? f.ordem : 0]);
    zv::db::Consulta q(db);
    ConsultaRelatorio{sql, v}.executa(q);
    QList<LinhaPrevenda> r;
    while (q.proxima()) {
        LinhaPrevenda l;
        l.nrOrcamento = q.valor(QStringLiteral("Pre_Venda")).toInt();
        l.dsReferencia = q.valor(QStringLiteral("Referencia")).toString();
        l.dtEmissao = zv::db::momentoDe(q.valor(QStringLiteral("Data"))).date();
        const QDateTime hora = zv::db::momentoDe(q.valor(QStringLiteral("hrHora")));
        // A missing or unreadable time becomes an empty text instead of midnight.
        l.hora = hora.isValid() ? hora.time().toString(QStringLiteral("hh:mm:ss")) : QString();
        l.web = q.valor(QStringLiteral("dsVendaWeb")).toInt() != 0;
        l.valor = zv::Currency::deVariant(q.valor(QStringLiteral("Valor")));
        l.cdCliente = q.valor(QStringLiteral("cdCliente")).toInt();
        l.cliente = q.valor(QStringLiteral("Cliente")).toString();
        l.cdVendedor = q.valor(QStringLiteral("CodVendedor")).toInt();
        l.vendedor = q.valor(QStringLiteral("Vendedor")).toString();
        l.estado = q.valor(QStringLiteral("Estado")).toString().trimmed();
        l.nVenda = q.valor(QStringLiteral("N_Venda")).toString();
        l.dsFpagamento = q.valor(QStringLiteral("dsFpagamento")).toString();
        // The column is read as text: a blank or non-numeric value becomes 0, which
        // formaPagamentoPrevenda() names "À vista".
        l.dsFormatacao = q.valor(QStringLiteral("dsFormatacao")).toString().trimmed().toInt();
        l.impresso = q.valor(QStringLiteral("confirmarImpressao")).toInt() != 0;
        r.append(l);
    }
    return r;
}

// Reads the items of one pre-sale with the net price: 20.00 under a 10 % discount comes out as
// 18.00. The inner join with Produto leaves out a line whose product is not registered.
QList<ItemPrevenda> itens(const QSqlDatabase& db, int nrOrcamento, int ordemImpressao)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT T.cdProduto, T.nmProduto, O.cdProfissional, T.cdFabricante, T.dsReferencia, I.nrLote, I.nrQtd, %1 "
        "FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "INNER JOIN Produto T ON T.cdProduto = I.cdProduto WHERE O.nrOrcamento = :NR")
                                  .arg(QLatin1String(PrecoLiquido))
                              + zv::prevenda::ordemItens(ordemImpressao, QStringLiteral("T"), QStringLiteral("I")));
    // The rows below are read by position, so the SELECT list and the indexes 0 to 7 must change
    // together; the computed price is last, at 7.
    q.executa({{"NR", nrOrcamento}});
    QList<ItemPrevenda> r;
    while (q.proxima()) {
        ItemPrevenda i;
        i.codigo = q.valor(0).toInt();
        i.descricao = q.valor(1).toString();
        i.cdProfissional = q.valor(2).toInt();
        i.cdFabricante = q.valor(3).toString();
        i.dsReferencia = q.valor(4).toString();
        i.lote = q.valor(5).toString();
        i.quantidade = q.valor(6).toDouble();
        i.preco = q.valor(7).toDouble();
        r.append(i);
    }
    return r;
}

// Zero or less means no professional and gives an empty text without a query. A NULL
// cdProfissional read by itens() arrives here as 0 and takes that way out.
QString textoProfissional(const QSqlDatabase& db, int cdProfissional)
{
    if (cdProfissional <= 0)
        return {};
    const QString nome = zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :P"),
                                         {{"P", cdProfissional}}).toString();
    return QStringLiteral("Profissional: %1 - %2").arg(cdProfissional).arg(nome);
}

QString observacao(const QSqlDatabase& db, int nrOrcamento)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = :NR"), {{"NR", nrOrcamento}})
        .toString();
}

// Highest pre-sale number in state 'N' issued up to the day given, that day included. MAX over no
// rows is NULL, which becomes -1, so the caller must test for it before using the number.
int ultimaPrevendaAberta(const QSqlDatabase& db, const QDate& ate)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(nrOrcamento), -1) FROM Orcamento "
                                              "WHERE dsImpresso = 'N' AND dtEmissao <= :dataFinal"),
                           {{"dataFinal", ate}}).toInt();
}

// Only active people who also have a Funcionario row. The code after the name in the sort keeps
// people with the same name in a steady order.
QList<std::pair<QString, int>> vendedores(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario U ON P.cdPessoa = U.cdPessoa "
                                            "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Offers only people who appear as customer on some pre-sale. With IN instead of a join, a
// customer with many pre-sales still comes once.
QList<std::pair<QString, int>> clientes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P WHERE P.cdPessoa IN "
                                            "(SELECT cdCliente FROM Orcamento) ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

bool ehVendaWeb(const QSqlDatabase& db, int nrOrcamento)
{
    // A NULL flag reads as 0, hence not web, the same reading that origem() and lista() use.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(dsVendaWeb, 0) FROM Orcamento WHERE nrOrcamento = :NR"),
                           {{"NR", nrOrcamento}}).toInt() != 0;
}

// Totals the quantities per product over the filtered pre-sales. A line's own dsServico and
// dsMetragem, when filled, replace the product's name and unit and make a group apart: lines of 2
// and 3 with the same values add up to one row of 5, while a line with its own description gets
// another row.
ConsultaRelatorio sqlSintetico(const FiltroPrevendas& f, std::optional<int> nrOrcamento)
{
    ConsultaRelatorio c;
    QString where = QStringLiteral("O.nrObjeto = 0 AND ") + estado(f.tipo, QStringLiteral("O."));
    // The number narrows the filter and does not replace it: a pre-sale outside the period or in
    // another state still gives no rows.
    if (nrOrcamento) {
        where += QStringLiteral("O.nrOrcamento = :nrOrcamento AND ");
        c.valores.insert(QStringLiteral("nrOrcamento"), *nrOrcamento);
    }
    where += codigos(f, c.valores) + origem(f.exibir, QStringLiteral("O.")) + periodo(f, c.valores);
    // The grouping names the raw columns that the CASE expressions read, since a grouped query may
    // select only grouped columns or aggregates.
    c.sql = QStringLiteral(
        "SELECT P.cdProduto AS cdProduto, CASE WHEN COALESCE(I.dsServico, '') <> '' THEN I.dsServico ELSE P.nmProduto END AS nmProduto, "
        "CASE WHEN COALESCE(I.dsMetragem, '') <> '' THEN I.dsMetragem ELSE P.dsUnidade END AS UNIDADE, SUM(I.nrQtd) AS nrQtd "
        "FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento INNER JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE ") + where
            + QStringLiteral("GROUP BY P.cdProduto, P.nmProduto, I.dsServico, I.dsMetragem, P.dsUnidade "
                             "ORDER BY zv_ordem(CASE WHEN COALESCE(I.dsServico, '') <> '' THEN I.dsServico ELSE P.nmProduto END), "
                             "P.cdProduto, UNIDADE NULLS FIRST");
    return c;
}

// Builds the detailed report at one of three levels: one row per item, totals per pre-sale, or
// totals per customer when the order is 2 and items are not wanted. The three share column names,
// so a report can read the same fields at any level.
ConsultaRelatorio sqlAnalitico(const FiltroPrevendas& f, std::optional<int> nrOrcamento, bool comItens, int ordemImpressao)
{
    ConsultaRelatorio c;
    const bool porCliente = f.ordem == 2;
    // Net total of the grouped lines: a price of 10.00 with a 5 % discount and quantity 3 gives
    // 9.50 * 3 = 28.50. A missing discount counts as 0.
    const QString valor = QStringLiteral("SUM(%1 * I.nrQtd)").arg(QLatin1String(PrecoLiquido));
    // Where a level has no value for a column it selects a constant, such as 0 for the number in
    // the customer totals or ' ' for the description. cdIteLcto exists only at item level, so code
    // reading the other two cannot rely on it.
    QString colunas;
    if (comItens)
        colunas = QStringLiteral("O.nrOrcamento AS \"Lançamento\", O.dtEmissao AS Data, P.nmPessoa AS Cliente, O.cdCliente AS cdCliente, "
                                 "O.cdPessoa AS cdPessoa, O.cdProfissional AS cdProfissional, O.dsLancamento_1 AS dsLancamento_1, "
                                 "E.dsCidade AS dsCidade, E.dsUF AS dsUF, %1 AS valor, T.cdProduto AS Codigo, T.nmProduto AS \"Descriçao\", "
                                 "I.nrQtd AS Quantd, %2 AS \"Preço\", I.cdIteLcto AS cdIteLcto")
                      .arg(valor, QLatin1String(PrecoLiquido));
    else if (porCliente)
        colunas = QStringLiteral("0 AS \"Lançamento\", zv_agora() AS Data, P.nmPessoa AS Cliente, O.cdCliente AS cdCliente, "
                                 "0 AS cdPessoa, O.cdProfissional AS cdProfissional, O.dsLancamento_1 AS dsLancamento_1, "
                                 "E.dsCidade AS dsCidade, E.dsUF AS dsUF, %1 AS valor, 1 AS Codigo, ' ' AS \"Descriçao\", "
                                 "1.0 AS Quantd, 1.0 AS \"Preço\"").arg(valor);
    else
        colunas = QStringLiteral("O.nrOrcamento AS \"Lançamento\", O.dtEmissao AS Data, P.nmPessoa AS Cliente, O.cdCliente AS cdCliente, "
                                 "O.cdPessoa AS cdPessoa, O.cdProfissional AS cdProfissional, O.dsLancamento_1 AS dsLancamento_1, "
                                 "E.dsCidade AS dsCidade, E.dsUF AS dsUF, %1 AS valor, 1 AS Codigo, ' ' AS \"Descriçao\", "
                                 "1.0 AS Quantd, 1.0 AS \"Preço\"").arg(valor);
    QString de = QStringLiteral("FROM Orcamento O INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
                                "INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento ");
    // The alias T exists only with items, so anything that names it, such as the item order added
    // at the end, must depend on comItens too.
    if (comItens)
        de += QStringLiteral("INNER JOIN Produto T ON T.cdProduto = I.cdProduto ");
    // A LEFT JOIN, so that a customer without an address keeps its pre-sales in the report, with
    // city and state NULL.
    de += QStringLiteral("LEFT JOIN Endereco E ON E.cdPessoa = O.cdCliente ");
    QString where = QStringLiteral("O.nrObjeto = 0 AND ") + estado(f.tipo, QStringLiteral("O."));
    if (nrOrcamento) {
        where += QStringLiteral("O.nrOrcamento = :nrOrcamento AND ");
        c.valores.insert(QStringLiteral("nrOrcamento"), *nrOrcamento);
    }
    where += codigos(f, c.valores) + origem(f.exibir, QStringLiteral("O.")) + periodo(f, c.valores);
    QString grupo;
    // By customer, with items, the lines follow cdIteLcto inside each pre-sale and ordemImpressao
    // is not used. The customer totals are also grouped by professional, dsLancamento_1, city and
    // state, so a customer has more than one row when these differ.
    if (porCliente)
        grupo = comItens ? QStringLiteral("GROUP BY O.nrOrcamento, O.dtEmissao, P.cdPessoa, P.nmPessoa, O.cdPessoa, O.cdCliente, O.cdProfissional, "
                                          "T.cdProduto, T.nmProduto, I.nrQtd, I.vlPreco, O.nrDesconto, O.dsLancamento_1, I.cdIteLcto, "
                                          "E.dsCidade, E.dsUF ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa, O.nrOrcamento, I.cdIteLcto")
                         : QStringLiteral("GROUP BY P.nmPessoa, O.cdCliente NULLS FIRST, O.cdProfissional NULLS FIRST, O.dsLancamento_1 NULLS FIRST, E.dsCidade NULLS FIRST, E.dsUF NULLS FIRST "
                                          "ORDER BY zv_ordem(P.nmPessoa), O.cdCliente NULLS FIRST");
    else {
        // Quantity, price and discount are in the grouping because the item columns select them
        // outside SUM; cdIteLcto keeps two equal lines of the same product apart. Both texts end
        // in a space for the ORDER BY that follows.
        grupo = comItens ? QStringLiteral("GROUP BY O.nrOrcamento, O.dtEmissao, P.cdPessoa, P.nmPessoa, O.cdPessoa, O.cdCliente, O.cdProfissional, "
                                          "T.cdProduto, T.nmProduto, I.nrQtd, I.vlPreco, O.nrDesconto, O.dsLancamento_1, E.dsCidade, E.dsUF, I.cdIteLcto ")
                         : QStringLiteral("GROUP BY O.nrOrcamento, O.dtEmissao, P.cdPessoa, P.nmPessoa, O.cdPessoa, O.cdCliente, O.cdProfissional, "
                                          "O.dsLancamento_1, E.dsCidade, E.dsUF ");
        grupo += f.ordem == 1 ? QStringLiteral("ORDER BY O.nrOrcamento, O.dtEmissao NULLS FIRST") : QStringLiteral("ORDER BY O.nrOrcamento");
        // ORDER BY is already open here, so only the bare columns are added after a comma; itens()
        // uses ordemItens() instead, as its query has no ordering yet. Keeping the pre-sale number
        // first holds the items of one pre-sale together.
        if (comItens)
            grupo += QStringLiteral(", ") + zv::prevenda::colunasOrdemItens(ordemImpressao, QStringLiteral("T"), QStringLiteral("I"));
    }
    c.sql = QStringLiteral("SELECT ") + colunas + QLatin1Char(' ') + de + QStringLiteral("WHERE ") + where + grupo;
    return c;
}

// One row per pre-sale with its net total, arranged by salesman. Pessoa is joined twice, P as the
// customer and V as the salesman. The memo comes by LEFT JOIN, so a pre-sale without one is kept
// with observacao NULL.
ConsultaRelatorio sqlPorVendedor(const FiltroPrevendas& f, bool comItens)
{
    ConsultaRelatorio c;
    const QString where = estado(f.tipo, QStringLiteral("O.")) + QStringLiteral("O.nrObjeto = 0 AND ") + origem(f.exibir, QStringLiteral("O."))
                          + codigos(f, c.valores) + periodo(f, c.valores);
    // The salesman comes first in every order, so a report can break on a change of salesman; the
    // code after the name separates two with the same name. An order other than 0 or 1 sorts by
    // customer, unlike lista(), which treats an unknown order as 0.
    QString ordem = QStringLiteral("ORDER BY zv_ordem(V.nmPessoa), O.cdPessoa NULLS FIRST, ");
    ordem += f.ordem == 0   ? QStringLiteral("O.nrOrcamento")
             : f.ordem == 1 ? QStringLiteral("O.nrOrcamento, O.dtEmissao")
             : comItens     ? QStringLiteral("zv_ordem(P.nmPessoa), P.cdPessoa, O.nrOrcamento")
                            : QStringLiteral("zv_ordem(P.nmPessoa), P.cdPessoa, O.nrOrcamento");
    // Here cdPessoa is the customer and cdVendedor the salesman, whereas sqlAnalitico() uses
    // cdPessoa for O.cdPessoa; a report moved from one query to the other must take this into
    // account.
    c.sql = QStringLiteral(
        "SELECT O.nrOrcamento AS \"Lançamento\", O.dtEmissao AS Data, P.nmPessoa AS Cliente, P.cdPessoa AS cdPessoa, "
        "COALESCE(O.dsVendaWeb, 0) AS dsVendaWeb, COALESCE(O.dsFormatacao, '0') AS DsFormatacao, MO.dsMemo AS observacao, "
        "O.dsFPagamento AS dsFpagamento, O.hrHora AS hora, O.cdProfissional AS cdProfissional, V.nmPessoa AS nomeVendedor, "
        "O.dsLancamento_1 AS dsLancamento_1, SUM(%1 * I.nrQtd) AS valor, O.cdPessoa AS cdVendedor "
        "FROM Orcamento O INNER JOIN Pessoa P ON P.cdPessoa = O.cdCliente INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "INNER JOIN Pessoa V ON V.cdPessoa = O.cdPessoa LEFT JOIN MemoOrcamento MO ON MO.nrOrcamento = O.nrOrcamento WHERE ")
                .arg(QLatin1String(PrecoLiquido))
            + where
            + QStringLiteral("GROUP BY V.nmPessoa, O.dsVendaWeb, O.dsFormatacao, O.nrOrcamento, O.dtEmissao, P.nmPessoa, P.cdPessoa, "
                             "O.cdPessoa, O.dsFPagamento, O.cdProfissional, O.dsLancamento_1, MO.dsMemo, O.hrHora ")
            + ordem;
    return c;
}

// Composes the heading from the state and the two days, for instance "Pré-Vendas em aberto
// período: " followed by both days joined by " e ".
QString tituloRelatorio(const FiltroPrevendas& f)
{
    static const char* titulos[] = {"Pré-Vendas em aberto período: ", "Pré-Vendas fechadas período: ", "Orçamentos no período: ",
                                    "Pré-Vendas todas "};
    // A number outside 0 to 3 takes the "todas" title, in line with estado(), which adds no
    // condition for it either.
    const int t = f.tipo >= 0 && f.tipo <= 3 ? f.tipo : 3;
    // The titles are plain char literals with accents, so they are decoded as UTF-8; QLatin1String
    // would garble them.
    return QString::fromUtf8(titulos[t]) + f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
           + f.final_.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace zv::vendas::consulta
