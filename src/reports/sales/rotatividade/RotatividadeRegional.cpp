/*
 * Builds the regional rotation from two queries: one lists the customers by region, the other sums
 * the item values by customer and month. linhasRotatividadeRegional runs the month query first,
 * turns it into a lookup by customer code, then walks the customer query and adds the matching
 * cells to each row. Both queries take the same sale condition and the same optional filters, so
 * the list and its figures narrow together. The column totals are worked out afterwards from the
 * finished rows, without going back to the database.
 */
#include "reports/sales/rotatividade/RotatividadeRegional.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "platform/db/Consulta.h"
#include "reports/sales/rotatividade/GradeMeses.h"
#include "reports/sales/rotatividade/RotatividadeProdutos.h"

namespace zv::relvendas {

namespace {

// Begins with AND, so it must follow a WHERE that already holds a condition, and the query must
// call the sale L. The IS NULL branch is needed because in SQL a NULL compared with <> 'S' is not
// true, which would drop sales that carry no mark.
const char* const Contados = "AND (L.dsCancelado <> 'S' OR L.dsCancelado IS NULL) AND L.dsStatus IN ('E','X','3','F')";

// The region and the group, manufacturer or type, when chosen.
void filtros(ConsultaPreparada& c, const FiltroRotatividadeRegional& f, const QString& grupo)
{
    // Each value is bound in the same branch that adds its placeholder, so the text and the
    // parameters stay matched whichever filters are set.
    if (f.regiao) {
        c << QStringLiteral("AND C.cdRegiao = :REGIAO");
        c.param(QStringLiteral("REGIAO"), *f.regiao);
    }
    if (f.codigo) {
        switch (f.opcao) {
        case FiltroRegional::Grupo:
            // The caller names the group column because the month query joins Grupo as G and the
            // customer query has just P. The other branches rely on the aliases P and C, which
            // both queries define.
            c << QStringLiteral("AND %1 = :CODIGO").arg(grupo);
            break;
        case FiltroRegional::Fabricante:
            c << QStringLiteral("AND P.cdPessoa_1 = :CODIGO");
            break;
        case FiltroRegional::TipoCliente:
            c << QStringLiteral("AND C.cdCodigo = :CODIGO");
            break;
        }
        // One name serves the three options, since a single condition from the switch reaches the
        // text.
        c.param(QStringLiteral("CODIGO"), *f.codigo);
    }
}

} // namespace

QList<TCodigoNome> listaRegional(const QSqlDatabase&, FiltroRegional o)
{
    switch (o) {
    case FiltroRegional::Grupo:
        return TDAOLojaConsultas::getGrupos();
    case FiltroRegional::Fabricante:
        return TDAOLojaConsultas::getFabricantes(false);
    case FiltroRegional::TipoCliente:
        break;
    }
    QList<TCodigoNome> r;
    // The types come as objects and not as code and name pairs, so they are converted here to the
    // shape the other two options return.
    for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente())
        r.append({t.codigo(), t.tipo()});
    return r;
}

QString rotuloRegional(FiltroRegional o)
{
    switch (o) {
    case FiltroRegional::Grupo:
        return QStringLiteral("Grupo");
    case FiltroRegional::Fabricante:
        return QStringLiteral("Fabricante");
    case FiltroRegional::TipoCliente:
        break;
    }
    return QStringLiteral("Tipo de Cliente");
}

ConsultaPreparada consultaClientesRegional(const FiltroRotatividadeRegional& f)
{
    // There is no date bound, so a customer whose sales all lie outside the twelve months is still
    // listed, with no month values. The GROUP BY added below folds the many item rows into one row
    // per customer.
    ConsultaPreparada c(QStringLiteral(
        "SELECT R.cdRegiao, R.dsRegiao, S.cdPessoa, S.nmPessoa AS nmpessoa FROM Lancto L "
        "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa "
        "INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa "
        "INNER JOIN Cliente C ON C.cdPessoa = S.cdPessoa INNER JOIN Regiao R ON R.cdRegiao = C.cdRegiao "
        "WHERE S.dsAtivo = 'S'"));
    c << QLatin1String(Contados);
    filtros(c, f, QStringLiteral("P.cdGrupo"));
    // Each region by its code: two regions of one name keep a header and customers each.
    c << QStringLiteral("GROUP BY R.cdRegiao, R.dsRegiao, S.cdPessoa, S.nmPessoa "
                        "ORDER BY zv_ordem(R.dsRegiao), R.cdRegiao, zv_ordem(S.nmPessoa), S.cdPessoa");
    return c;
}

ConsultaPreparada consultaMesesRegional(const FiltroRotatividadeRegional& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.cdPessoa, zv_ano(L.dtEmissao) AS ANO, zv_mes(L.dtEmissao) AS MES, SUM(I.vlUnitario * I.nrQtd) AS TOTAL "
        "FROM Produto P INNER JOIN IteLcto I ON I.cdProduto = P.cdProduto "
        "INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa "
        "INNER JOIN Regiao R ON R.cdRegiao = C.cdRegiao "
        "WHERE I.dsCancelado IS NULL AND L.dtEmissao >= :INICIO AND L.dtEmissao < :FIM"));
    // The end is compared with <, so sales at any hour of the last day are counted without
    // spelling out its final second.
    const GradeMeses g(f.referencia);
    c.param(QStringLiteral("INICIO"), g.inicio()).param(QStringLiteral("FIM"), g.fimExclusivo());
    c << QLatin1String(Contados);
    filtros(c, f, QStringLiteral("G.cdGrupo"));
    c << QStringLiteral("GROUP BY L.cdPessoa, zv_ano(L.dtEmissao), zv_mes(L.dtEmissao)");
    return c;
}

zv::rel::Dados linhasRotatividadeRegional(const QSqlDatabase& db, const FiltroRotatividadeRegional& f)
{
    // The inner block releases the month query before the customer query is created; only the
    // lookup outlives it.
    QHash<int, ValoresMeses> meses;
    {
        auto q = consultaMesesRegional(f).cria(db);
        q->executa();
        meses = valoresPorMes(*q, GradeMeses(f.referencia), QStringLiteral("cdPessoa"));
    }
    QList<QVariantList> linhas;
    auto q = consultaClientesRegional(f).cria(db);
    q->executa();
    while (q->proxima()) {
        const int cd = q->valor(QStringLiteral("cdPessoa")).toInt();
        QVariantList l{q->valor(QStringLiteral("cdRegiao")), q->valor(QStringLiteral("dsRegiao")), cd, q->valor(QStringLiteral("nmpessoa"))};
        // A customer missing from the lookup gets a default ValoresMeses from QHash::value, so the
        // row still receives its cells.
        acrescentaCelulas(l, celulasDe(meses.value(cd)));
        linhas << l;
    }
    // These names must keep the order in which the values were appended to each row: four customer
    // fields, then the cells.
    return zv::rel::Dados(QStringList{QStringLiteral("cdRegiao"), QStringLiteral("dsRegiao"), QStringLiteral("cdPessoa"),
                                      QStringLiteral("nmpessoa")} + colunasCelulas(),
                          linhas);
}

QStringList totaisRegional(const zv::rel::Dados& linhas)
{
    QStringList r;
    for (int k = 1; k <= 12; ++k) {
        const int coluna = linhas.coluna(QStringLiteral("M%1").arg(k));
        double soma = 0;
        for (int i = 0; i < linhas.quantidade(); ++i)
            soma += numeroCelula(linhas.valor(i, coluna).toString());
        r << textoCelula(soma);
    }
    return r;
}

} // namespace zv::relvendas
