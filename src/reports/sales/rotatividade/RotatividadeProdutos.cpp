/*
 * Builds the rows of the product rotation report: the quantity of each product sold in each of
 * twelve months. One query picks and orders the products, another sums quantities by product and
 * month, and linhasRotatividadeProdutos joins them in memory by cdProduto. Both share the period,
 * the sale conditions and the region; group and manufacturer narrow the product list alone. The
 * region list here also serves the customer purchases report.
 */
#include "reports/sales/rotatividade/RotatividadeProdutos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"

#include <QHash>

namespace zv::relvendas {

namespace {

// For these options f.codigo holds a region; for the group options the same field holds a group,
// so it must be read together with f.opcao.
bool porRegiao(FiltroRotatividade o)
{
    return o == FiltroRotatividade::Regiao || o == FiltroRotatividade::RegiaoFabricante;
}

// The manufacturer travels in its own field, f.fabricante, so it can be combined with a group or a
// region in f.codigo.
bool porFabricante(FiltroRotatividade o)
{
    return o == FiltroRotatividade::Fabricante || o == FiltroRotatividade::GrupoFabricante
           || o == FiltroRotatividade::RegiaoFabricante;
}

// The period: whole months, from the reference month to the eleventh after it.
void periodo(ConsultaPreparada& c, const FiltroRotatividadeProdutos& f)
{
    // With 15 March 2024 as reference the period runs from 1 March 2024 to before 1 March 2025, so
    // the day within the month has no effect.
    const GradeMeses g(f.referencia);
    c << QStringLiteral("AND L.dtEmissao >= :INICIO AND L.dtEmissao < :FIM");
    c.param(QStringLiteral("INICIO"), g.inicio()).param(QStringLiteral("FIM"), g.fimExclusivo());
}

} // namespace

// The code breaks ties, so regions of the same name keep a fixed order.
QList<TCodigoNome> regioesRotatividade(const QSqlDatabase& db)
{
    db::Consulta q(db, QStringLiteral("SELECT cdRegiao, dsRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
    q.executa();
    QList<TCodigoNome> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// The group or region is asked for before the manufacturer: GrupoFabricante with neither chosen
// gives "Selecione um grupo" first. Fabricante alone passes through the switch and is settled by
// the check after it.
QString validaRotatividadeProdutos(const FiltroRotatividadeProdutos& f)
{
    const bool semCodigo = !f.codigo.has_value();
    switch (f.opcao) {
    case FiltroRotatividade::Nenhum:
        return {};
    case FiltroRotatividade::Grupo:
    case FiltroRotatividade::GrupoFabricante:
        if (semCodigo)
            return QStringLiteral("Selecione um grupo");
        break;
    case FiltroRotatividade::Regiao:
    case FiltroRotatividade::RegiaoFabricante:
        if (semCodigo)
            return QStringLiteral("Selecione umaa região");
        break;
    case FiltroRotatividade::Fabricante:
        break;
    }
    if (porFabricante(f.opcao) && !f.fabricante)
        return QStringLiteral("Selecione um fabricante");
    return {};
}

// The inner join with Grupo leaves out products without a group. A choice that is missing adds no
// condition, so the list is then wider and not empty.
ConsultaPreparada consultaProdutosRotatividade(const FiltroRotatividadeProdutos& f)
{
    using namespace zv::dominio;
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, P.nrQtdReal AS nrqtdreal, P.dsUnidade, P.dsReferencia, SUM(I.nrQtd) AS qtd "
        "FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
        "INNER JOIN Produto P ON I.cdProduto = P.cdProduto INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo"));
    // The alias C changes table with the option: the region condition needs cdRegiao from Cliente,
    // while the other options need just the person.
    c << (porRegiao(f.opcao) ? QStringLiteral("INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa")
                             : QStringLiteral("INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa"));
    c << QStringLiteral("WHERE ") + sqlDocumentoVivo(DocumentoVivo::VivoOuNotaFiscal) + QStringLiteral(" AND ")
             + sqlItemVivo(ItemVivo::NaoCancelado) + QStringLiteral(" AND ") + sqlLinhaVenda();
    periodo(c, f);
    if ((f.opcao == FiltroRotatividade::Grupo || f.opcao == FiltroRotatividade::GrupoFabricante) && f.codigo) {
        c << QStringLiteral("AND G.cdGrupo = :CD_GRUPO");
        c.param(QStringLiteral("CD_GRUPO"), *f.codigo);
    }
    if (porRegiao(f.opcao) && f.codigo) {
        c << QStringLiteral("AND C.cdRegiao = :CDREGIAO");
        c.param(QStringLiteral("CDREGIAO"), *f.codigo);
    }
    if (porFabricante(f.opcao) && f.fabricante) {
        c << QStringLiteral("AND P.cdPessoa_1 = :CD_FABRICANTE");
        c.param(QStringLiteral("CD_FABRICANTE"), *f.fabricante);
    }
    c << QStringLiteral("GROUP BY P.cdProduto, P.nmProduto, P.nrQtdReal, P.dsUnidade, P.dsReferencia ORDER BY zv_ordem(P.nmProduto), P.cdProduto");
    return c;
}

// No group or manufacturer condition is needed, since sums of products that are not listed are
// never looked up. The region has to be here because it changes the sums: 5 sold in region 1 and 3
// in region 2 must give 5 when region 1 is chosen.
ConsultaPreparada consultaMesesProdutos(const FiltroRotatividadeProdutos& f)
{
    using namespace zv::dominio;
    ConsultaPreparada c(QStringLiteral(
        "SELECT I.cdProduto, zv_ano(L.dtEmissao) AS ANO, zv_mes(L.dtEmissao) AS MES, SUM(I.nrQtd) AS TOTAL "
        "FROM IteLcto I INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
        "INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa "
        "WHERE I.dsCancelado IS NULL AND ") + sqlDocumentoVivo(DocumentoVivo::VivoOuNotaFiscal) + QStringLiteral(" AND ")
        + sqlLinhaVenda());
    periodo(c, f);
    if (porRegiao(f.opcao) && f.codigo) {
        c << QStringLiteral("AND C.cdRegiao = :CDREGIAO");
        c.param(QStringLiteral("CDREGIAO"), *f.codigo);
    }
    c << QStringLiteral("GROUP BY I.cdProduto, zv_ano(L.dtEmissao), zv_mes(L.dtEmissao)");
    return c;
}

zv::rel::Dados linhasRotatividadeProdutos(const QSqlDatabase& db, const FiltroRotatividadeProdutos& f)
{
    QHash<int, ValoresMeses> meses;
    {
        // The months are read into the hash and this query is released before the product query
        // starts.
        auto q = consultaMesesProdutos(f).cria(db);
        q->executa();
        meses = valoresPorMes(*q, GradeMeses(f.referencia), QStringLiteral("cdProduto"));
    }
    const QStringList colunas = QStringList{QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("nrqtdreal"),
                                            QStringLiteral("dsUnidade"), QStringLiteral("dsReferencia")}
                                + colunasCelulas();
    QList<QVariantList> linhas;
    auto q = consultaProdutosRotatividade(f).cria(db);
    q->executa();
    while (q->proxima()) {
        // The values must follow the order of colunas, with the month cells appended after the
        // reference.
        QVariantList l{q->valor(QStringLiteral("cdProduto")).toInt(), q->valor(QStringLiteral("nmProduto")),
                       q->valor(QStringLiteral("nrqtdreal")).toDouble(), q->valor(QStringLiteral("dsUnidade")),
                       q->valor(QStringLiteral("dsReferencia"))};
        // Both calls get the same cell type, so the values are worked out and appended as
        // quantities. A product without sums starts from a default ValoresMeses and keeps its row.
        acrescentaCelulas(l, celulasDe(meses.value(q->valor(QStringLiteral("cdProduto")).toInt()), TipoCelula::Quantidade),
                          TipoCelula::Quantidade);
        linhas << l;
    }
    return zv::rel::Dados(colunas, linhas);
}

} // namespace zv::relvendas
