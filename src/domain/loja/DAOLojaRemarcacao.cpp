// Price re-marking reads of the store-settings classes.
#include "domain/loja/DAOLojaConsultas.h"

#include "domain/loja/SqlLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <optional>

namespace {

// The %1 slot takes an extra column with its trailing comma, or an empty text; it must be filled
// either way, or the marker would stay in the SQL. The inner joins leave out a re-marking without
// items and an item whose product no longer exists.
const QString SelecaoRemarcacao = QStringLiteral(
    "SELECT R.codigo AS codigoRemarcacao, R.data AS dataHora, %1I.codigo AS sequencialItem, I.codigoProduto,\n"
    "  P.nmProduto AS descricaoProduto, I.precoVarejoAntigo, I.precoVarejoNovo, I.precoAtacadoAntigo,\n"
    "  I.precoAtacadoNovo\n"
    "FROM Remarcacao R\n"
    "INNER JOIN ItemRemarcacao I ON R.codigo = I.codigoRemarcacao\n"
    "INNER JOIN Produto P ON I.codigoProduto = P.cdProduto");

// Reads the row the query stands on, so proxima() must have answered true before. Columns are
// found by alias, which is why a caller may add one through %1 without disturbing this mapping.
TItemRemarcacao itemRemarcacao(const zv::db::Consulta& q)
{
    TItemRemarcacao i;
    i.setcodigo(q.valor(QStringLiteral("sequencialItem")).toInt());
    i.setcodigoProduto(q.valor(QStringLiteral("codigoProduto")).toInt());
    i.setdescricaoProduto(q.valor(QStringLiteral("descricaoProduto")).toString());
    i.setprecoVarejoAntigo(zv::Currency::deVariant(q.valor(QStringLiteral("precoVarejoAntigo"))));
    i.setprecoVarejoNovo(zv::Currency::deVariant(q.valor(QStringLiteral("precoVarejoNovo"))));
    i.setprecoAtacadoAntigo(zv::Currency::deVariant(q.valor(QStringLiteral("precoAtacadoAntigo"))));
    i.setprecoAtacadoNovo(zv::Currency::deVariant(q.valor(QStringLiteral("precoAtacadoNovo"))));
    return i;
}

// The codes of a comma-separated list ("12, 15,20"); zv::Erro naming the list when it is empty or
// holds anything but codes.
QList<QVariant> codigosDaLista(const QString& lista, const QString& nome)
{
    QList<QVariant> r;
    // Splitting keeps empty parts, and an empty part is not a number. An empty list therefore
    // yields one empty part and is refused, as are "12,,15" and a trailing comma. Repeated codes
    // are kept.
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("Lista de %1 inválida: \"%2\".").arg(nome, lista));
        r << codigo;
    }
    return r;
}

} // namespace

// An unknown code, or one whose items all drop out of the joins, returns a default-built
// TRemarcacao with an empty item list and no error, so callers have to look at the result to tell.
TRemarcacao TDAOLojaConsultas::getRemarcacao(int codigo)
{
    zv::db::Consulta q(conexao(), SelecaoRemarcacao.arg(QString()) + QStringLiteral(
                                      "\nWHERE R.codigo = :codigoRemarcacao ORDER BY I.codigo"));
    q.executa({{"codigoRemarcacao", codigo}});
    TRemarcacao r;
    QList<TItemRemarcacao> itens;
    while (q.proxima()) {
        // The re-marking's own columns repeat on each item row; an empty list marks the first row,
        // the one time they need copying.
        if (itens.isEmpty()) {
            r.setcodigo(q.valor(QStringLiteral("codigoRemarcacao")).toInt());
            r.setdataHora(zv::db::momentoDe(q.valor(QStringLiteral("dataHora"))));
        }
        itens.append(itemRemarcacao(q));
    }
    r.setitens(itens);
    return r;
}

// Adds a condition for each filter that is set, then folds the flat item rows into re-markings.
// The filters on Produto act on item rows, so a re-marking comes back with its matching items
// only, not necessarily with all it has.
QList<TRemarcacao> TDAOLojaConsultas::getRemarcacoes(const QDateTime& dataInicio, const QDateTime& dataFim,
                                            int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                            const QString& prateleira, int cdRemarcacao)
{
    // Whole days, and the rows of one re-marking together (ordered by re-marking, then item).
    ConsultaPreparada c(SelecaoRemarcacao.arg(QStringLiteral("COALESCE(R.cdOperador, -1) AS cdOperador, ")));
    c << QStringLiteral("WHERE R.data >= :inicio AND R.data < :depoisDoFim");
    // Zero or a negative code means no filter; the condition and its parameter are added together
    // so that neither is left without the other. The codes below follow the same rule.
    if (codigoFornecedor > 0) {
        c << QStringLiteral("AND P.cdPessoa = :codigoFornecedor");
        c.param(QStringLiteral("codigoFornecedor"), codigoFornecedor);
    }
    if (cdRemarcacao > 0) {
        c << QStringLiteral("AND R.codigo = :cdRemarcacao");
        c.param(QStringLiteral("cdRemarcacao"), cdRemarcacao);
    }
    if (codigoFabricante > 0) {
        c << QStringLiteral("AND P.cdPessoa_1 = :codigoFabricante");
        c.param(QStringLiteral("codigoFabricante"), codigoFabricante);
    }
    if (codigoGrupo > 0) {
        c << QStringLiteral("AND P.cdGrupo = :codigoGrupo");
        c.param(QStringLiteral("codigoGrupo"), codigoGrupo);
    }
    if (!prateleira.trimmed().isEmpty()) {
        // filtroTexto supplies the condition, the parameter name and the value to compare as one
        // set; the three have to be used together.
        const auto filtro = zv::db::filtroTexto(QStringLiteral("P.dsPrateleira"), QStringLiteral("prateleira"), prateleira,
                                                zv::db::Busca::Igual);
        c << QStringLiteral("AND ") + filtro.sql;
        c.param(filtro.parametro, filtro.valor);
    }
    c << QStringLiteral("ORDER BY R.codigo, I.codigo");
    // The time of day in both arguments is dropped. A dataFim on the 31st at 15:20 becomes
    // midnight of the 1st, excluded, so a re-marking at 23:59 on the 31st still counts.
    c.param(QStringLiteral("inicio"), QDateTime(dataInicio.date(), QTime(0, 0)))
        .param(QStringLiteral("depoisDoFim"), QDateTime(dataFim.date().addDays(1), QTime(0, 0)));

    auto q = c.abre();
    QList<TRemarcacao> lista;
    // The open re-marking gathers its items until a row of another one closes it.
    std::optional<TRemarcacao> aberta;
    QList<TItemRemarcacao> itens;
    // Does nothing before the first row, when no re-marking is open. Clearing the items afterwards
    // keeps them from leaking into the next re-marking, since the same list is reused.
    const auto fecha = [&] {
        if (!aberta)
            return;
        aberta->setitens(itens);
        lista.append(*aberta);
        itens.clear();
    };
    while (q->proxima()) {
        const int codigo = q->valor(QStringLiteral("codigoRemarcacao")).toInt();
        // Compares with the open re-marking only, so it relies on the ORDER BY; unsorted rows
        // would split one re-marking into several entries. With rows of codes 7, 7, 9, the first
        // opens 7, the second adds to it, and the third closes 7 with two items and opens 9.
        if (!aberta || aberta->codigo() != codigo) {
            fecha();
            aberta.emplace();
            aberta->setcodigo(codigo);
            aberta->setdataHora(zv::db::momentoDe(q->valor(QStringLiteral("dataHora"))));
            // A re-marking stored without an operator arrives as -1 through the COALESCE in the
            // selection, which tells it apart from an operator with code 0.
            aberta->setcdOperador(q->valor(QStringLiteral("cdOperador")).toInt());
        }
        itens.append(itemRemarcacao(*q));
    }
    // No later row closes the last re-marking, so without this call it would be missing from the
    // list. When the query found nothing it adds nothing.
    fecha();
    return lista;
}

// Returns the query prepared but not opened; the caller decides when to run it. Both lists must
// hold at least one valid code, otherwise zv::Erro leaves from here before any SQL is put
// together.
ConsultaPreparada TDAOLojaConsultas::getQueryRemarcacaoPrecos(const QString& Remarcacao, const QString& Itens)
{
    // Weekday names as the server wrote them in Portuguese; 07/01/1900 was a Sunday. The items of a
    // re-marking print in the order they were re-marked.
    ConsultaPreparada c;
    // The texts returned by lista go into the two IN clauses below, and the codes have passed
    // through an integer conversion, so no typed text reaches the SQL.
    const QString remarcacoes = c.lista(QStringLiteral("remarcacao"), codigosDaLista(Remarcacao, QStringLiteral("remarcações")));
    const QString itens = c.lista(QStringLiteral("produto"), codigosDaLista(Itens, QStringLiteral("produtos")));
    // A difference of 8 days leaves remainder 1 and prints 'Segunda-feira'. Pessoa is joined with
    // LEFT JOIN so that a re-marking whose operator is missing still prints, with an empty name;
    // an inner join would drop it.
    c << QStringLiteral(
             "SELECT R.codigo AS cdRemarcacao, R.data, PE.nmPessoa,\n"
             "  CASE zv_difdias('1900-01-07', R.data) % 7 WHEN 0 THEN 'Domingo' WHEN 1 THEN 'Segunda-feira'\n"
             "    WHEN 2 THEN 'Terça-feira' WHEN 3 THEN 'Quarta-feira' WHEN 4 THEN 'Quinta-feira'\n"
             "    WHEN 5 THEN 'Sexta-feira' WHEN 6 THEN 'Sábado' END AS Dia,\n"
             "  P.cdProduto, P.nmProduto, %1 AS precoVarejoAntigo, %2 AS precoVarejoNovo,\n"
             "  %3 AS precoAtacadoAntigo, %4 AS precoAtacadoNovo\n"
             "FROM Remarcacao R\n"
             "INNER JOIN ItemRemarcacao IR ON R.codigo = IR.codigoRemarcacao\n"
             "INNER JOIN Produto P ON P.cdProduto = IR.codigoProduto\n"
             "LEFT JOIN Pessoa PE ON PE.cdPessoa = R.cdOperador\n"
             "WHERE R.codigo IN (%5) AND P.cdProduto IN (%6)\n"
             "ORDER BY R.codigo, IR.codigo")
             .arg(SqlLoja::arredonda(QStringLiteral("IR.precoVarejoAntigo"), 2),
                  SqlLoja::arredonda(QStringLiteral("IR.precoVarejoNovo"), 2),
                  SqlLoja::arredonda(QStringLiteral("IR.precoAtacadoAntigo"), 2),
                  SqlLoja::arredonda(QStringLiteral("IR.precoAtacadoNovo"), 2), remarcacoes, itens);
    return c;
}

// Lists the active products with a new price waiting, narrowed by the filters that are set. Unlike
// getQueryRemarcacaoPrecos it hands over a query already opened, which the caller owns.
std::unique_ptr<zv::db::Consulta> TDAOLojaConsultas::getQueryProdutosARemarcar(int codigoGrupo, int codigoFabricante,
                                                                     int codigoFornecedor, const QString& lancamento,
                                                                     const QString& prateleira)
{
    // One differing pair is enough: retail 10 to 12 with wholesale unchanged selects the product.
    // The comparison uses the stored values, and the rounding touches only the columns shown. A
    // pair with a NULL in it compares as unknown and does not select the product by itself.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, %1 AS precoVarejoAntigo, %2 AS precoVarejoNovo,\n"
        "  %3 AS precoAtacadoAntigo, %4 AS precoAtacadoNovo\n"
        "FROM Produto P\n"
        "WHERE P.dsAtivo = 'S' AND (P.vlPreco <> P.vlPrecoNovo OR P.vlAtacado <> P.vlAtacadoNovo)")
                            .arg(SqlLoja::arredonda(QStringLiteral("P.vlPreco"), 2),
                                 SqlLoja::arredonda(QStringLiteral("P.vlPrecoNovo"), 2),
                                 SqlLoja::arredonda(QStringLiteral("P.vlAtacado"), 2),
                                 SqlLoja::arredonda(QStringLiteral("P.vlAtacadoNovo"), 2)));
    if (codigoGrupo > 0) {
        c << QStringLiteral("AND P.cdGrupo = :codigoGrupo");
        c.param(QStringLiteral("codigoGrupo"), codigoGrupo);
    }
    if (codigoFabricante > 0) {
        c << QStringLiteral("AND P.cdPessoa_1 = :codigoFabricante");
        c.param(QStringLiteral("codigoFabricante"), codigoFabricante);
    }
    if (codigoFornecedor > 0) {
        c << QStringLiteral("AND P.cdPessoa = :codigoFornecedor");
        c.param(QStringLiteral("codigoFornecedor"), codigoFornecedor);
    }
    // EXISTS keeps one row per product even when the receipt carries it on several lines; a join
    // would repeat it.
    if (!lancamento.trimmed().isEmpty()) {
        // The products of that goods receipt, looked up under the given supplier.
        c << QStringLiteral("AND EXISTS (SELECT 1 FROM IteLcto I WHERE I.cdPessoa = :fornecedorDaNota "
                            "AND I.dsLancamento = :lancamento AND I.cdProduto = P.cdProduto)");
        // The supplier is bound again under a name of its own because the supplier filter above is
        // optional, while this condition needs the value whenever a receipt is given.
        c.param(QStringLiteral("fornecedorDaNota"), codigoFornecedor).param(QStringLiteral("lancamento"), lancamento);
    }
    if (!prateleira.trimmed().isEmpty()) {
        // The shelf as typed, in any case or accent.
        const auto filtro = zv::db::filtroTexto(QStringLiteral("P.dsPrateleira"), QStringLiteral("prateleira"), prateleira,
                                                zv::db::Busca::Igual);
        c << QStringLiteral("AND ") + filtro.sql;
        c.param(filtro.parametro, filtro.valor);
    }
    c << QStringLiteral("ORDER BY P.cdProduto");
    return c.abre();
}
