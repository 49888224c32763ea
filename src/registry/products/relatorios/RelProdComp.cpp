/*
 * Prepares and previews a report of products together with the items of their composition. The
 * constructor does nearly all the work: it sets the titles, lays out a header per product and a
 * detail line per item on one shared column grid, then runs the query and hands the rows to the
 * report. The caption selects the composition type, one flag drops inactive products and the other
 * hides the item lines. The print function tests for an empty result between construction and
 * preview, which works because the rows are already loaded by then.
 */
#include "products/relatorios/RelProdComp.h"

#include "frame/forms/TelaMdi.h"
#include "platform/ui/Mensagens.h"

using namespace zv::rel;

// The comparison is exact and case-sensitive, so an empty caption or one spelt differently gives
// type 2.
int TFormRelProdComp::tipoComposicao(const QString& legenda)
{
    return legenda == QLatin1String("Produtos Fabricados") ? 1 : 2;
}

TFormRelProdComp::TFormRelProdComp(const QString& legenda, bool somenteAtivos, bool imprimirItens, QWidget* parent)
    : TformMDRel3(parent)
    , ADOQryRelDados(TTelaMdi::db())
{
    setObjectName(QStringLiteral("FormRelProdComp"));
    setWindowTitle(QStringLiteral("Relatório de Produtos Compostos"));
    QuickRep1.titulo = QStringLiteral("Relatório de Produtos Compostos");
    QRLabel8->texto = QStringLiteral("Relatório de Produtos Compostos");
    QRLabel8->visivel = true;
    // This report leaves the preview windows as they are.
    QuickRep1.antesDeImprimir = [this] { QuickRep1BeforePrint(); };

    const double l = QuickRep1.larguraUtil();
    // Columns: the product line fills the first six, an item the first five and the last three.
    // The code as wide as the largest code and the prices as a price in the hundreds of millions,
    // in bold; the names and references wrap whole.
    const double x[] = {0, 17, 51, 68, 93, 118, 140, 164, 177};
    // Widths leave one unit before the next x: column 0 covers 0 to 16 and column 1 starts at 17.
    // The last column takes the rest of the page, so the usable width must exceed 177.
    const double w[] = {16, 33, 16, 24, 24, 21, 23, 12, l - 177};
    const auto direita = [](int i) { return i == 3 || i == 4 || i == 8; };

    // The group is keyed on the code, not the name, so two products sharing a name keep separate
    // headers.
    Banda& g = QuickRep1.grupo(QStringLiteral("cdProduto")).cabecalho(13);
    g.nome = QStringLiteral("QRGroupProduto");
    g.linha(0, 0.5, l, 0.5);
    const char* const titulos[] = {"Código", "Descrição", "Referência", "P. Varejo", "P. Atacado", "Cód. fabricante",
                                   "Cód. barras", "Unidade", "Quantidade"};
    for (int i = 0; i < 9; ++i) {
        Elemento& t = g.texto(x[i], 1, w[i], 5, QString::fromUtf8(titulos[i])).negrito()
                          .chamado(QStringLiteral("QRLblTitulo%1").arg(i + 1));
        if (direita(i))
            t.aDireita();
    }
    const char* const produto[] = {"cdProduto", "nmProduto", "dsReferencia", "P_Varejo", "P_Atacado", "cdFabricante"};
    // For i = 5 the width is 21 + 23 + 1 = 45, running from 118 to 163 and stopping short of the
    // unit column at 164.
    for (int i = 0; i < 6; ++i) {
        // The maker's code may use the barcode column, empty on the product line.
        Elemento& e = g.campo(x[i], 7, i == 5 ? w[5] + w[6] + 1 : w[i], 5, QLatin1String(produto[i])).negrito()
                          .chamado(QStringLiteral("QRDB") + QLatin1String(produto[i]));
        if (direita(i))
            e.comMascara(QStringLiteral("#,##0.00")).aDireita();
        if (i == 1 || i == 2)
            e.comQuebra();
    }

    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBandItens");
    // This hides the lines without changing the query: the item rows are still fetched, and the
    // emptiness test gives the same answer either way.
    det.visivel = imprimirItens;
    // The first number is an index into x and w. Index 5 is absent because an item has no maker's
    // code to show.
    const std::pair<int, const char*> itens[] = {{0, "codigo_item"}, {1, "desc_item"}, {2, "referencia_item"},
                                                 {3, "P_Varejo_Item"}, {4, "P_Atacado_Item"}, {6, "codigoBarras_item"},
                                                 {7, "Unidade_Item"}, {8, "Qtd_Item"}};
    for (const auto& [i, campo] : itens) {
        Elemento& e = det.campo(x[i], 0, w[i], 5, QLatin1String(campo)).chamado(QStringLiteral("QRDB") + QLatin1String(campo));
        if (i == 3 || i == 4)
            e.comMascara(QStringLiteral("#,##0.00"));
        if (direita(i))
            e.aDireita();
        if (i == 1 || i == 2)
            e.comQuebra();
    }

    QString sql = QStringLiteral(
        "SELECT P.cdProduto, P.cdFabricante, P.dsReferencia, P.vlPreco AS \"P_Varejo\", P.vlAtacado AS \"P_Atacado\", "
        "P.nmProduto, V.cdProdFormula AS \"codigo_item\", V.dsProdutoNota AS \"desc_item\", "
        "V.codigoBarras AS \"codigoBarras_item\", V.dsUnidade AS \"Unidade_Item\", V.dsReferencia AS \"referencia_item\", "
        "V.nrQtd AS \"Qtd_Item\", V.vlItemVarejo AS \"P_Varejo_Item\", V.vlItemAtacado AS \"P_Atacado_Item\" "
        "FROM Produto P INNER JOIN viewMontagemProdutos V ON P.cdProduto = V.cdProduto "
        "WHERE P.tipoComposicao = :tipo ");
    if (somenteAtivos)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    // The product code after the name keeps the rows of one product together even when names
    // repeat, as the group header needs.
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto, zv_ordem(V.dsProdutoNota), V.cdProdFormula");
    ADOQryRelDados.prepara(sql);
    ADOQryRelDados.param(QStringLiteral("tipo"), tipoComposicao(legenda));
    ADOQryRelDados.executa();
    QuickRep1.defineDados(Dados::deConsulta(ADOQryRelDados));
}

void zv::cadprodutos::imprimeProdutosCompostos(const QString& legenda, bool somenteAtivos, bool imprimirItens)
{
    // The inner join in the constructor's query means a product with no item in the view is not
    // listed, even when item lines are off.
    TFormRelProdComp rel(legenda, somenteAtivos, imprimirItens);
    if (rel.vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    rel.Preview();
}

#include "moc_RelProdComp.cpp"
