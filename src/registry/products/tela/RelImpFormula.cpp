/*
 * Lays out the printed report of a product's components and costs, and fills in its production
 * simulation. The constructor runs one query whose rows each carry a component plus the product's
 * own columns, repeated, and keeps them in `m_dados`. Those rows feed a group for the product, a
 * group inside it for the component type, and the detail band. The summary band starts with blank
 * labels: `preencheSimulacao` finds them by name and writes the results, so it has to run before
 * the report is shown with figures. It takes costs and quantities from the same kept rows, without
 * a second query.
 */
#include "products/tela/RelImpFormula.h"
#include "products/comum/NumeroTela.h"

#include "frame/session/CasasDecimais.h"
#include "frame/util/FuncoesNumero.h"

#include <initializer_list>

using namespace zv::rel;
using zv::cadprodutos::f2;
using zv::cadprodutos::f3;
using zv::cadprodutos::numero;

namespace {

// A right-aligned value column: the bold title in `titulos` at `yTitulo` over the field in
// `valores` at `yValor`, the field named "QRDB" + its column.
struct ColunaValor {
    double x, w;
    const char* titulo;
    const char* coluna;
    QString mascara;
};

// Title and field share `x` and `w`, which keeps them aligned even when they sit in different
// bands. `titulos` and `valores` may be the same band, as in the product header, where only the
// two heights differ.
void poeColunas(Banda& titulos, double yTitulo, Banda& valores, double yValor, std::initializer_list<ColunaValor> colunas)
{
    for (const auto& c : colunas) {
        // Titles carry accents and are read as UTF-8; column names are plain ASCII, so Latin-1 is
        // enough for them.
        titulos.texto(c.x, yTitulo, c.w, 5, QString::fromUtf8(c.titulo)).negrito().aDireita();
        valores.campo(c.x, yValor, c.w, 5, QString::fromLatin1(c.coluna))
            .comMascara(c.mascara)
            .aDireita()
            .chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
    }
}

// Code, description and unit of a product: the titles in `titulos`, the fields (columns and names
// ending in `sufixo`) in `valores`. Answers the description.
Elemento& poeIdentificacao(Banda& titulos, double yTitulo, Banda& valores, double yValor, const QString& sufixo)
{
    titulos.texto(0, yTitulo, 70, 5, QStringLiteral("CÓDIGO")).negrito();
    titulos.texto(66, yTitulo, 10, 5, QStringLiteral("UND")).negrito();
    // The suffix picks the query's aliases: an empty one reads `codigo`, the product itself, and
    // "PF" reads `codigoPF`, the component. Renaming an alias in the SELECT means changing it here
    // too.
    valores.campo(0, yValor, 14, 5, QStringLiteral("codigo") + sufixo).chamado(QStringLiteral("QRDBCodigo") + sufixo);
    // The whole description, wrapping in its column.
    Elemento& descricao =
        valores.campo(15, yValor, 50, 5, QStringLiteral("descricao") + sufixo).comQuebra().chamado(QStringLiteral("QRDBDescricao") + sufixo);
    valores.campo(66, yValor, 10, 5, QStringLiteral("unidade") + sufixo).chamado(QStringLiteral("QRDBUnidade") + sufixo);
    return descricao;
}

} // namespace

TFrmRelImpFormula::TFrmRelImpFormula(int cdProduto, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelImpFormula"));
    setWindowTitle(QStringLiteral("Impressão de Produtos Compostos/Fabricados"));
    QRMdRel.titulo = QStringLiteral("Impressão de Produtos Compostos/Fabricados");
    QRLblTitulo->texto = QStringLiteral("Impressão de Produtos Compostos/Fabricados");

    // One row per component; `totais` is the product's cost of its components.
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT P.cdProduto AS codigo, P.dsProdutoNota AS descricao, P.dsUnidade AS unidade, "
        "T.totais AS custoIngredientes, P.nrCustofinal_v AS custoFinalVarejo, P.vlPreco AS precoVendaVarejo, "
        "P.vlPreco - P.nrCustofinal_v AS lucro, "
        "((P.vlPreco - P.nrCustofinal_v) / NULLIF(P.vlPreco, 0)) * 100 AS markup, "
        "CASE WHEN P.tipoComposicao = 1 THEN 'PRODUTO FABRICADO' ELSE 'PRODUTO COMPOSTO' END AS tituloProduto, "
        "C.cdProduto AS codigoPF, C.dsProdutoNota AS descricaoPF, C.dsUnidade AS unidadePF, F.nrQtd AS quantidadeF, "
        "C.vlCompra AS precoCompraPF, C.nrCustoAquisicao AS custoPF, COALESCE(F.qtdFixa, 0) AS qtdFixa, "
        "F.nrQtd * C.nrCustoAquisicao AS custoTotalPF, "
        "F.nrQtd * C.nrCustoAquisicao * 100 / NULLIF(T.totais, 0) AS percentualDoCustoTotal, "
        "CASE WHEN C.dsTIPO_ITEM = '02' THEN 'EMBALAGENS' ELSE 'COMPONENTES' END AS tipoPF "
        "FROM Produto P "
        "INNER JOIN Formula F ON F.cdProduto = P.cdProduto "
        "INNER JOIN Produto C ON C.cdProduto = F.cdProdFormula "
        "INNER JOIN (SELECT F2.cdProduto, SUM(F2.nrQtd * C2.nrCustoAquisicao) AS totais FROM Formula F2 "
        "INNER JOIN Produto C2 ON C2.cdProduto = F2.cdProdFormula GROUP BY F2.cdProduto) T ON T.cdProduto = P.cdProduto "
        "WHERE P.cdProduto = :cdproduto "
        "ORDER BY tipoPF, zv_ordem(C.dsProdutoNota), C.cdProduto"));
    // The inner joins leave no row at all for a product without components. NULLIF turns a zero
    // price or a zero total into a null percentage instead of a division by zero. The markup is
    // relative to the price, not the cost: price 50 and final cost 40 give a profit of 10 and a
    // markup of 20. Ordering by `tipoPF` first keeps the rows of a type together for the inner
    // group.
    q.executa({{"cdproduto", cdProduto}});
    m_dados = Dados::deConsulta(q);
    QRMdRel.defineDados(m_dados);

    const double l = QRMdRel.larguraUtil();
    // Shared by the detail quantity and its total, so both print in the same format.
    const QString qtd = zv::casas::mascaraQtd(false);

    // Every row has the same `codigo`, so this group forms a single block around all the
    // components.
    Grupo& produto = QRMdRel.grupo(QStringLiteral("codigo"));
    Banda& cab = produto.cabecalho(19);
    cab.campo(0, 1, l, 5, QStringLiteral("tituloProduto")).negrito().centralizado().chamado(QStringLiteral("QRDBTituloProduto"));
    // The product's description wraps over the header's rule: the rule moves down below it.
    cab.quebraEmpurrando(poeIdentificacao(cab, 7, cab, 12.5, QString()));
    poeColunas(cab, 7, cab, 12.5,
               {{74, 34, "Cust Unit Produção", "custoIngredientes", QStringLiteral("#,##0.00")},
                {109, 19, "P.Venda", "precoVendaVarejo", QStringLiteral("#,##0.00")},
                {130, 22, "Custo Final", "custoFinalVarejo", QStringLiteral("#,##0.00")},
                {153, 19, "Lucro", "lucro", QStringLiteral("#,##0.00")},
                {174, l - 174, "%Markup", "markup", QStringLiteral("0.00")}});
    // The fields start at 12.5 and are 5 high, so they end at 17.5, just above this rule, while
    // the description fits on one line.
    cab.linha(0, 18.5, l, 18.5);

    Grupo& tipo = QRMdRel.grupo(QStringLiteral("tipoPF"));
    Banda& cabTipo = tipo.cabecalho(12);
    cabTipo.campo(0, 1, 70, 5, QStringLiteral("tipoPF")).negrito().chamado(QStringLiteral("QRDBTipoPF"));
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    // The titles go in the type's header and the fields in the detail band, so the titles appear
    // again for each type. The returned description is not needed here, as no rule lies below it.
    poeIdentificacao(cabTipo, 6.5, det, 0, QStringLiteral("PF"));
    poeColunas(cabTipo, 6.5, det, 0,
               {{77, 19, "P.Compra", "precoCompraPF", QStringLiteral("#,##0.00")},
                {98, 18, "Quantd", "quantidadeF", qtd},
                {118, 28, "Custo Aquisição", "custoPF", QStringLiteral("0.0000")},
                {148, 22, "R$ Total", "custoTotalPF", QStringLiteral("#,##0.00")},
                {172, l - 172, "% Total", "percentualDoCustoTotal", QStringLiteral("0.00")}});

    // The footer belongs to the product group, so its sums cover components and packaging
    // together. The positions 98 and 148 repeat those of the detail columns and must move with
    // them.
    Banda& rodape = produto.rodape(8);
    rodape.linha(0, 0.5, l, 0.5);
    rodape.total(98, 1.5, 18, 5, Agregado::Soma, QStringLiteral("quantidadeF"))
        .comMascara(qtd)
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprQuantidade"));
    rodape.total(148, 1.5, 22, 5, Agregado::Soma, QStringLiteral("custoTotalPF"))
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprCustoTotal"));
    // Fixed text: each row's percentage is its share of the sum of these same row costs, so 30 and
    // 70 out of 100 add up to the whole.
    rodape.texto(172, 1.5, l - 172, 5, QStringLiteral("100%")).aDireita().negrito();

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 50);
    const char* rotulos[] = {"qrlQtd", "qrlQtdMateriaPrima", "qrlRendimento", "qrlRendimentoPercent", "qrlCustoFabricacao",
                             "qrlCustoProducao"};
    double y = 3;
    // Created without text; the names are the keys `preencheSimulacao` looks up.
    for (const char* r : rotulos) {
        resumo.texto(0, y, 120, 5, QString()).negrito().chamado(QString::fromLatin1(r));
        y += 5.5;
    }
    y += 2;
    // The two cost formulas restate the arithmetic of `preencheSimulacao`, so a change there has
    // to be repeated in this text.
    for (const char* t : {"Rendimento (%) = ((Rendimento / Soma das quantidades das materias primas) -1) X 100",
                          "Custo Produção R$ = Custo Fabricação / Rendimento",
                          "Custo Fabricação R$ = Custo Unitario Produção X Quantidade Fabricada"}) {
        resumo.texto(0, y, l, 4.5, QString::fromUtf8(t)).tamanhoFonte(7);
        y += 4.5;
    }
}

// One item per report row, in the same order; the list is empty when the query found nothing. A
// null `qtdFixa` arrives as 0 from the query and so counts as not fixed.
QList<zv::cadprodutos::ItemFormula> TFrmRelImpFormula::itens() const
{
    QList<zv::cadprodutos::ItemFormula> r;
    for (int i = 0; i < m_dados.quantidade(); ++i)
        r.push_back({m_dados.valor(i, QStringLiteral("codigoPF")).toInt(), m_dados.valor(i, QStringLiteral("quantidadeF")).toDouble(),
                     m_dados.valor(i, QStringLiteral("qtdFixa")).toInt() != 0});
    return r;
}

// Returns the yield text actually used, which differs from `rendimento` when the fallback applies.
// It only replaces label texts, so it can be called again with other values.
QString TFrmRelImpFormula::preencheSimulacao(const QString& qtdFabricada, const QString& rendimento, const QString& unidade)
{
    bool ok = false;
    double quantidade = numero(qtdFabricada, &ok);
    if (!ok)
        quantidade = 1;
    // The first row is enough, because the query repeats the product's total on every row.
    const double custo = vazio() ? 0 : m_dados.valor(0, QStringLiteral("custoIngredientes")).toDouble();
    const double custoFabricacao = custo * quantidade;
    const double materiaPrima = zv::cadprodutos::quantidadeMateriaPrima(itens(), quantidade);

    QString textoRendimento = rendimento;
    // A zero or negative yield is replaced by the quantity made, which brings the production cost
    // back to the unit cost. With a unit cost of 12 and a quantity of 10, manufacturing costs 120:
    // a yield of 8 gives 15 per unit, and a yield of 0 becomes 10 and gives 12.
    if (numero(rendimento) <= 0)
        textoRendimento = qtdFabricada;
    double valorRendimento = numero(textoRendimento, &ok);
    if (!ok)
        valorRendimento = 1;
    const auto percentual = zv::cadprodutos::rendimentoPercentual(valorRendimento, materiaPrima);
    // No raw material leaves the percentage undefined: a dash, not a number.
    const QString textoPercentual = percentual ? f2(*percentual) + QLatin1Char('%') : QStringLiteral("-");
    // The yield can still be zero here, when the quantity it fell back to is itself 0.
    const double custoProducao = valorRendimento != 0 ? custoFabricacao / valorRendimento : 0;

    // A name that matches no element is skipped silently, so a label renamed in the constructor
    // alone would stay blank.
    const auto poe = [this](const char* nome, const QString& texto) {
        if (Elemento* e = QRMdRel.elemento(QString::fromLatin1(nome)))
            e->texto = texto;
    };
    poe("qrlQtd", QStringLiteral("Quantidade Fabricada: ") + qtdFabricada + QLatin1Char(' ') + unidade);
    poe("qrlQtdMateriaPrima", QStringLiteral("Quantidade Matéria Prima: ") + f3(materiaPrima));
    poe("qrlRendimento", QStringLiteral("Rendimento: ") + textoRendimento);
    poe("qrlRendimentoPercent", QStringLiteral("Rendimento (%): ") + textoPercentual);
    poe("qrlCustoFabricacao", QStringLiteral("Custo Fabricação R$: ") + f2(custoFabricacao));
    poe("qrlCustoProducao", QStringLiteral("Custo Produção R$: ") + f2(custoProducao));
    return textoRendimento;
}

#include "moc_RelImpFormula.cpp"
