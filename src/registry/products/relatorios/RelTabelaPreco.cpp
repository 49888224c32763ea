/*
 * Turns the print options into a price table, shown as a preview or exported to a spreadsheet. The
 * options are first translated into a plain structure holding the SQL, its bound values, the
 * titles and the grouping column; a separate function then runs that structure on a query. The
 * form builds the structure before its layout, reads titles and grouping from it, and executes the
 * statement as its last step. Preview and export both start from that same form, so the query has
 * already run when either begins. An invalid increase raises an error before any SQL is executed.
 */
#include "products/relatorios/RelTabelaPreco.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Erro.h"
#include "frame/store/NEGLoja.h"
#include "products/comum/NumeroTela.h"

#include <QStringList>

using namespace zv::rel;

namespace zv::cadprodutos {

// Parses the percentage through the shared screen-number reader and turns a failed parse into an
// error that quotes the trimmed text, so no caller goes on with a default of zero.
double aumentoTabelaPreco(const QString& texto)
{
    bool ok = false;
    // The typographic minus U+2212 becomes an ordinary hyphen first, so a pasted "−10" reads as
    // -10. The replacement works on a copy because replace() changes its string in place.
    const double v = numero(QString(texto).replace(QChar(0x2212), QLatin1Char('-')), &ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("O aumento \"%1\" não é um número válido. Informe um percentual, por exemplo -10,00.")
                           .arg(texto.trimmed()));
    return v;
}

// Assembles the statement in pieces that are finally joined with spaces. Each placeholder written
// into the text needs its entry in c.valores under the same condition, otherwise the names bound
// later would not match the SQL.
ConsultaTabelaPreco consultaTabelaPreco(const OpcoesImpressao& o)
{
    ConsultaTabelaPreco c;
    c.aumento = aumentoTabelaPreco(o.aumento);
    const bool excel = o.tabelaPrecoExcel;
    // Testing against the opposite choice makes both flags true for the combined option, which is
    // the "A/V" case below.
    const bool atacado = o.atacadoVarejo != OpcoesImpressao::Varejo;
    // The price option drops the retail column from the SQL only for the spreadsheet. For the
    // preview the column is still selected, and the form hides it instead.
    const bool varejo = o.atacadoVarejo != OpcoesImpressao::Atacado && (!excel || o.preco);
    c.tabela = o.atacadoVarejo == OpcoesImpressao::Atacado  ? QStringLiteral("A")
               : o.atacadoVarejo == OpcoesImpressao::Varejo ? QStringLiteral("V")
                                                            : QStringLiteral("A/V");

    // Aliases are quoted so both engines give them back as written.
    QStringList s;
    s << QStringLiteral("SELECT P.cdProduto AS \"Codigo\", P.nmProduto AS \"Descricao\", P.dsUnidade AS \"Und\"");
    // The preview selects a fixed, wide set of columns because its layout refers to them by alias.
    // The spreadsheet has no layout to hide them, so its columns are chosen here and the aliases
    // become its headings.
    if (!excel) {
        s << QStringLiteral(", W.nmSubGrupo AS \"SubGrupo\", G.nmGrupo AS \"Grupo\"")
          << QStringLiteral(", P.cdPessoa AS \"Cod_Fornecedor\", Fr.nmPessoa AS \"Fornecedor\"")
          << QStringLiteral(", P.dsEmbalagem AS \"Complem\"");
    } else {
        // Both branches read the same field; only the heading differs.
        s << QStringLiteral(", G.nmGrupo AS \"nmGrupo\"")
          << (o.complemento ? QStringLiteral(", P.dsEmbalagem AS \"Complem\"") : QStringLiteral(", P.dsEmbalagem AS \"Embalagem\""));
    }
    s << QStringLiteral(", P.dsReferencia AS \"Referencia\"");
    if (!excel || o.estoque)
        s << QStringLiteral(", P.nrQtdReal AS \"Estoque\"");
    // With a zero increase the plain price is selected and nothing is bound. Otherwise the
    // percentage is applied in SQL: a price of 200 with -10 gives 200 + (200 * -10) / 100 = 180.
    const bool comAumento = c.aumento != 0;
    if (atacado) {
        s << (comAumento ? QStringLiteral(", (P.vlAtacado + ((P.vlAtacado * :porcentagem) / 100)) AS \"Atacado\"")
                         : QStringLiteral(", P.vlAtacado AS \"Atacado\""));
        if (comAumento)
            c.valores << qMakePair(QStringLiteral("porcentagem"), QVariant(c.aumento));
    }
    // The retail price uses its own parameter name, so either price can be present without the
    // other and each binds just what its own expression contains.
    if (varejo) {
        s << (comAumento ? QStringLiteral(", (P.vlPreco + ((P.vlPreco * :porc) / 100)) AS \"Varejo\"")
                         : QStringLiteral(", P.vlPreco AS \"Varejo\""));
        if (comAumento)
            c.valores << qMakePair(QStringLiteral("porc"), QVariant(c.aumento));
    }
    const QString fabricante = QStringLiteral(", P.cdPessoa_1 AS \"Cod_Fabricante\", S.nmPessoa AS \"Fabricante\"");
    // In the spreadsheet the filter decides the last column: supplier, subgroup, or the maker in
    // the remaining cases.
    if (!excel)
        s << fabricante << QStringLiteral(", P.nrPeso AS \"Peso_Liquido\"");
    else if (o.filtro == OpcoesImpressao::PorFornecedor)
        s << QStringLiteral(", Fr.nmPessoa AS \"nmPessoa\"");
    else if (o.filtro == OpcoesImpressao::PorSubGrupo)
        s << QStringLiteral(", W.nmSubGrupo AS \"nmSubGrupo\"");
    else
        s << fabricante;

    // The joins are inner, so a product drops out of the table when its tax code, group, maker,
    // supplier or subgroup finds no match. Pessoa is joined twice, as S for the maker and as Fr
    // for the supplier.
    s << QStringLiteral("FROM Produto P"
                        " INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao"
                        " INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
                        " INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa"
                        " INNER JOIN Pessoa Fr ON P.cdPessoa = Fr.cdPessoa"
                        " INNER JOIN SubGrupo W ON W.cdSubGrupo = P.cdSubGrupo");

    // A product linked to several customer types is listed once: the customer-type filter is a
    // sub-query rather than a join.
    QStringList onde;
    // Without a filter value no code condition is added, though the filter still decides the
    // title, the grouping and the sort order.
    if (o.temValorFiltro()) {
        switch (o.filtro) {
        case OpcoesImpressao::PorGrupo: onde << QStringLiteral("G.cdGrupo = :codigo"); break;
        case OpcoesImpressao::PorFabricante: onde << QStringLiteral("P.cdPessoa_1 = :codigo"); break;
        case OpcoesImpressao::PorFornecedor: onde << QStringLiteral("P.cdPessoa = :codigo"); break;
        case OpcoesImpressao::PorSubGrupo: onde << QStringLiteral("W.cdSubGrupo = :codigo"); break;
        case OpcoesImpressao::PorTipoCliente:
            onde << QStringLiteral("P.cdProduto IN (SELECT TC.cdProduto FROM Produto_TipoCli TC WHERE TC.cdTipoCli = :codigo)");
            break;
        default: break;
        }
        // The list is still empty before the switch, so being non-empty here means a case wrote
        // :codigo. This test has to stay ahead of the conditions added further down, or the code
        // could be bound with no placeholder for it.
        if (!onde.isEmpty())
            c.valores << qMakePair(QStringLiteral("codigo"), codigoFiltro(o.codigoFiltro));
    }
    c.titulo = QStringLiteral("Tabela de Preço");
    if (o.filtro == OpcoesImpressao::PorFabricante)
        c.titulo = QStringLiteral("Tabela de Preço Fabricante: ") + o.valorFiltro;
    else if (o.filtro == OpcoesImpressao::PorFornecedor)
        c.titulo = QStringLiteral("Tabela de Preço Fornecedor: ") + o.valorFiltro;
    else if (o.filtro == OpcoesImpressao::PorTipoCliente)
        c.titulo = QStringLiteral("Tabela de Preço - Tipo de Cliente: ") + o.valorFiltro;

    if (o.varejoDifAtacado)
        onde << QStringLiteral("P.vlPreco <> P.vlAtacado");
    // The product conditions shared with other prints go into the same list, so they are joined
    // with AND like the rest.
    condicoesProduto(o, o.estoquePositivo, onde);
    if (const QString tipo = o.codigoTipoItem(); !tipo.isEmpty()) {
        onde << QStringLiteral("P.dsTipo_Item = :tipoItem");
        c.valores << qMakePair(QStringLiteral("tipoItem"), QVariant(tipo));
    }
    // WHERE appears only when there is something to put after it; an empty list leaves the whole
    // table selected.
    if (!onde.isEmpty())
        s << QStringLiteral("WHERE ") + onde.join(QStringLiteral(" AND "));

    // The sort option indexes four-entry arrays, so it is clamped first: -1 becomes 0 and 7
    // becomes 3.
    const int ordem = qBound(0, o.ordenar, 3);
    switch (o.filtro) {
    // A grouped listing sorts by the group's name and then its code before the chosen order, which
    // keeps its rows together and separates groups of equal name. Entry 2 adds no order of its
    // own, leaving the product code appended at the end to decide. The three cases that follow use
    // the same pattern.
    case OpcoesImpressao::PorGrupo: {
        static const char* const ordens[] = {"zv_ordem(G.nmGrupo), G.cdGrupo, P.cdProduto", "zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto)", "zv_ordem(G.nmGrupo), G.cdGrupo",
                                             "zv_ordem(G.nmGrupo), G.cdGrupo, P.dsReferencia"};
        c.colunaGrupo = QStringLiteral("Grupo");
        s << QStringLiteral("ORDER BY ") + QLatin1String(ordens[ordem]) + QStringLiteral(", P.cdProduto");
        break;
    }
    case OpcoesImpressao::PorFabricante: {
        static const char* const ordens[] = {"zv_ordem(S.nmPessoa), S.cdPessoa, P.cdProduto", "zv_ordem(S.nmPessoa), S.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(S.nmPessoa), S.cdPessoa",
                                             "zv_ordem(S.nmPessoa), S.cdPessoa, P.dsReferencia"};
        c.colunaGrupo = QStringLiteral("Fabricante");
        s << QStringLiteral("ORDER BY ") + QLatin1String(ordens[ordem]) + QStringLiteral(", P.cdProduto");
        break;
    }
    case OpcoesImpressao::PorFornecedor: {
        static const char* const ordens[] = {"zv_ordem(Fr.nmPessoa), Fr.cdPessoa, P.cdProduto", "zv_ordem(Fr.nmPessoa), Fr.cdPessoa, zv_ordem(P.nmProduto)", "zv_ordem(Fr.nmPessoa), Fr.cdPessoa",
                                             "zv_ordem(Fr.nmPessoa), Fr.cdPessoa, P.dsReferencia"};
        c.colunaGrupo = QStringLiteral("Fornecedor");
        s << QStringLiteral("ORDER BY ") + QLatin1String(ordens[ordem]) + QStringLiteral(", P.cdProduto");
        break;
    }
    case OpcoesImpressao::PorSubGrupo: {
        static const char* const ordens[] = {"zv_ordem(W.nmSubGrupo), W.cdSubGrupo, P.cdProduto", "zv_ordem(W.nmSubGrupo), W.cdSubGrupo, zv_ordem(P.nmProduto)", "zv_ordem(W.nmSubGrupo), W.cdSubGrupo",
                                             "zv_ordem(W.nmSubGrupo), W.cdSubGrupo, P.dsReferencia"};
        c.colunaGrupo = QStringLiteral("SubGrupo");
        s << QStringLiteral("ORDER BY ") + QLatin1String(ordens[ordem]) + QStringLiteral(", P.cdProduto");
        break;
    }
    // Without a grouping column the chosen order applies to the whole table, and colunaGrupo stays
    // empty, so the form adds no group band. The product code at the end settles ties, such as
    // equal references.
    default: {
        static const char* const ordens[] = {"P.cdProduto", "zv_ordem(P.nmProduto)", "zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(W.nmSubGrupo), W.cdSubGrupo, zv_ordem(S.nmPessoa), S.cdPessoa",
                                             "P.dsReferencia"};
        s << QStringLiteral("ORDER BY ") + QLatin1String(ordens[ordem]) + QStringLiteral(", P.cdProduto");
        break;
    }
    }
    c.sql = s.join(QLatin1Char(' '));
    return c;
}

// Prepares, binds, then executes, in that order. The values come from the same structure as the
// SQL, so the two must be passed on together and unchanged.
void executaTabelaPreco(zv::db::Consulta& consulta, const ConsultaTabelaPreco& c)
{
    consulta.prepara(c.sql);
    for (const auto& [nome, valor] : c.valores)
        consulta.param(nome, valor);
    consulta.executa();
}

} // namespace zv::cadprodutos

// The statement is built in the initializer list, so an increase that is not a number throws
// before any layout is done. The body then adds the bands according to the options and runs the
// query last.
TFrmRelProduto::TFrmRelProduto(const zv::cadprodutos::OpcoesImpressao& o, QWidget* parent)
    : TFrmMdRel(parent)
    , m_consulta(zv::cadprodutos::consultaTabelaPreco(o))
{
    using zv::cadprodutos::OpcoesImpressao;
    setObjectName(QStringLiteral("FrmRelProduto"));
    setWindowTitle(QStringLiteral("Relatório de Produto"));
    QRMdRel.titulo = m_consulta.titulo;
    QRLblTitulo->texto = m_consulta.titulo;

    // The prices with the configured decimals and a point for each thousand ("#,##0.00").
    const QString mascaraPreco = zv::casas::mascaraPreco();
    const double l = QRMdRel.larguraUtil();
    const bool atacado = o.atacadoVarejo != OpcoesImpressao::Varejo;
    // The preview applies the price option here, since its SQL selects the retail price regardless
    // of it.
    const bool varejo = o.preco && o.atacadoVarejo != OpcoesImpressao::Atacado;

    // Columns: x, width, header, field, mask, right-aligned, shown.
    struct Coluna {
        double x, largura;
        const char* nome;
        QString titulo;
        const char* campo;
        QString mascara;
        bool direita;
        bool visivel;
    };
    // The array is rebuilt for each form because headings, masks, visibility and the last width
    // depend on the options and the page. Columns leave one unit between them: the first covers 0
    // to 13 and the second starts at 14.
    const Coluna colunas[] = {
        {0, 13, "Codigo", QStringLiteral("Código"), "Codigo", QString(), false, true},
        {14, 44, "Descricao", QStringLiteral("Descrição"), "Descricao", QString(), false, true},
        {59, 8, "Und", QStringLiteral("Und"), "Und", QString(), false, true},
        {68, 20, "Complem", o.complemento ? QStringLiteral("Complem.") : QStringLiteral("Embalagem"), "Complem", QString(),
         false, true},
        {89, 21, "Referencia", QStringLiteral("Referência"), "Referencia", QString(), false, true},
        {111, 19, "Atacado", QStringLiteral("Atacado"), "Atacado", mascaraPreco, true, atacado},
        {131, 19, "Varejo", QStringLiteral("Varejo"), "Varejo", mascaraPreco, true, varejo},
        {151, 14, "Estoque", QStringLiteral("Estoque"), "Estoque", zv::casas::mascaraQtd(), true, o.estoque},
        {166, l - 166, "Fabricante", QStringLiteral("Fabricante"), "Fabricante", QString(), false, o.fornecedor},
        {166, 20, "Peso_Liquido", QStringLiteral("Peso Liq"), "Peso_Liquido", QStringLiteral("#,###0.000"), true, false},
    };

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    cab.texto(0, 0, 12, 5, QStringLiteral("Tabela:")).negrito().chamado(QStringLiteral("QRLblTabelaTitulo"));
    cab.texto(13, 0, 20, 5, m_consulta.tabela).negrito().chamado(QStringLiteral("QRLblTabela"));
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    for (const Coluna& c : colunas) {
        Elemento& t = cab.texto(c.x, 6, c.largura, 5, c.titulo).negrito().chamado(QStringLiteral("QRLbl") + QLatin1String(c.nome));
        Elemento& d = det.campo(c.x, 0, c.largura, 5, QLatin1String(c.campo)).comMascara(c.mascara)
                          .chamado(QStringLiteral("QRDB") + QLatin1String(c.nome));
        // Right-aligned columns hold numbers and stay unwrapped; heading and value get the same
        // alignment so they line up.
        if (c.direita) {
            t.aDireita();
            d.aDireita();
        } else {
            d.comQuebra(); // a description, reference or maker prints whole; the line grows
        }
        // Heading and field are hidden together, and the other columns keep their positions, so a
        // hidden price leaves a gap.
        t.visivel = d.visivel = c.visivel;
    }
    cab.linha(0, 11.5, l, 11.5);

    if (!m_consulta.colunaGrupo.isEmpty()) {
        const QString coluna = m_consulta.colunaGrupo;
        Banda& g = QRMdRel.grupo(coluna).cabecalho(7);
        // The column name is captured by value because the function is called for records while
        // the report is produced, after this local variable is gone. A subgroup header also names
        // its parent group.
        g.calculado(0, 1, l, 5, [coluna](const Registro& r) -> QVariant {
             if (coluna == QLatin1String("Grupo"))
                 return QStringLiteral("Grupo: ") + r.valor(QStringLiteral("Grupo")).toString();
             if (coluna == QLatin1String("Fabricante"))
                 return QStringLiteral("Fabricante: ") + r.valor(QStringLiteral("Fabricante")).toString();
             if (coluna == QLatin1String("Fornecedor"))
                 return QStringLiteral("Fornecedor: ") + r.valor(QStringLiteral("Fornecedor")).toString();
             return QStringLiteral("Sub Grupo: ") + r.valor(QStringLiteral("SubGrupo")).toString()
                    + QStringLiteral("   Grupo: ") + r.valor(QStringLiteral("Grupo")).toString();
         }).negrito().chamado(QStringLiteral("QRDBGrupo"));
    }

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados-->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 30, 5, Agregado::Contagem, QString()).negrito().chamado(QStringLiteral("QRExprListados"));

    zv::cadprodutos::executaTabelaPreco(ADOQryRelDados, m_consulta);
}

namespace zv::cadprodutos {

namespace {

// The wait form over the spreadsheet export, closed however the export ends.
struct AguardeAberto {
    // Opening in the constructor and closing in the destructor ties the wait form to a scope, so
    // it also closes when the export throws.
    AguardeAberto() { TNEGLoja::criarFormAguarde(); }
    ~AguardeAberto() { TNEGLoja::destruirFormAguarde(); }
    // Copying is disabled because a copy's destructor would close the wait form a second time.
    AguardeAberto(const AguardeAberto&) = delete;
    AguardeAberto& operator=(const AguardeAberto&) = delete;
};

} // namespace

void imprimeTabelaPreco(const OpcoesImpressao& opcoes)
{
    // Constructing the form already runs the query, so the wait form below covers the export and
    // not the database work.
    TFrmRelProduto rel(opcoes);
    if (opcoes.tabelaPrecoExcel) {
        AguardeAberto aguarde;
        TNEGLoja::ExportarQueryParaExcel(rel.ADOQryRelDados, true, QStringLiteral("Tabela de Preços"), false, QString());
        return;
    }
    rel.Preview();
}

} // namespace zv::cadprodutos

#include "moc_RelTabelaPreco.cpp"
