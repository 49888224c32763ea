/*
 * Lays out a report that sets each product's prices and markups before a receipt beside those
 * after it. The constructor works out the column positions once and uses them for captions and
 * values alike, then keeps pointers to the markup elements, which PreparaAntesDepois hides when
 * there is no payment part. The rows come from memory through defineProdutos, which has to run
 * before the preview. Detail fields find their values by column name, so the names in the
 * constructor and in defineProdutos must agree.
 */
#include "receipt/impressao/RelEntradaAntesDepois.h"

#include "platform/report/Visualizador.h"

using namespace zv::rel;

namespace zv::recebimento {

namespace {

// One text line, in the same unit as the positions; it is also the height of the detail band, so a
// row without wrapping takes exactly one line.
constexpr double kLinhaAntesDepois = 4.5;

} // namespace

TFrmRelEntradaAntesDepois::TFrmRelEntradaAntesDepois(QWidget* parent) : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelEntradaAntesDepois"));
    setWindowTitle(QStringLiteral("Relatório de conferência das entradas"));
    QRMdRel.titulo = QStringLiteral("Relatório de conferência das entradas");
    QRLblTitulo->texto = QStringLiteral("Conferência de Lançamento de  Entrada - Antes e Depois");
    const double l = cartaPaisagem();

    // Five "Antes" / "Depois" pairs after code, reference and description, ending at the right
    // margin: the price pairs as wide as two prices in the millions ("1.234.567,89").
    const double par[5] = {40, 40, 32, 40, 32};
    double xs[5];
    // The pairs are measured back from the right edge: the widths add up to 184, so the first
    // starts at l - 184 and the description takes whatever is left before it.
    double x0 = l;
    for (double w : par)
        x0 -= w;
    // Each pair starts where the one before ends: x0, x0 + 40, x0 + 80, x0 + 112 and x0 + 152, the
    // last one ending at l.
    for (int i = 0; i < 5; ++i)
        xs[i] = i == 0 ? x0 : xs[i - 1] + par[i - 1];
    QRBandTitulo = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 11);
    QRBandTitulo->nome = QStringLiteral("QRBandTitulo");
    Banda& t = *QRBandTitulo;
    t.texto(0, 5.5, 14, kLinhaAntesDepois, QStringLiteral("Código")).negrito();
    t.texto(14, 5.5, 22, kLinhaAntesDepois, QStringLiteral("Referência")).negrito();
    // From 36 this width reaches x0 - 2, a gap of 2 before the first pair.
    t.texto(36, 5.5, x0 - 38, kLinhaAntesDepois, QStringLiteral("Descrição")).negrito();
    // The order is shared with par above and campos below; positions 2 and 4 must stay the
    // markups, since the element names and the number masks are chosen by those indexes.
    const char* grupos[] = {"Valor de Compra", "Preço de Varejo", "Markup de Varejo", "Preço de Atacado", "Markup de Atacado"};
    Elemento* legendas[5];
    Elemento* antes[5];
    Elemento* depois[5];
    // Each half gives up 1 as a gap: in a pair of 40, "Antes" takes 19 from x and "Depois" 19 from
    // x + 20.
    for (int i = 0; i < 5; ++i) {
        const double x = xs[i];
        legendas[i] = &t.texto(x, 0, par[i] - 1, kLinhaAntesDepois, QString::fromUtf8(grupos[i])).centralizado().negrito();
        antes[i] = &t.texto(x, 5.5, par[i] / 2 - 1, kLinhaAntesDepois, QStringLiteral("Antes")).aDireita().negrito();
        depois[i] = &t.texto(x + par[i] / 2, 5.5, par[i] / 2 - 1, kLinhaAntesDepois, QStringLiteral("Depois")).aDireita().negrito();
    }
    t.linha(0, 10.5, l, 10.5);
    QRLabel9 = &legendas[2]->chamado(QStringLiteral("QRLabel9"));
    QRLabel6 = &antes[2]->chamado(QStringLiteral("QRLabel6"));
    QRLabel7 = &depois[2]->chamado(QStringLiteral("QRLabel7"));
    QRLabel8 = &legendas[4]->chamado(QStringLiteral("QRLabel8"));
    QRLabel12 = &antes[4]->chamado(QStringLiteral("QRLabel12"));
    QRLabel13 = &depois[4]->chamado(QStringLiteral("QRLabel13"));
    // An element with no text and no size, so nothing of it prints. PreparaAntesDepois
    // dereferences the pointer with the others, so it has to point to something.
    QRLabel14 = &t.texto(xs[2], 5.5, 0, 0, {}).chamado(QStringLiteral("QRLabel14"));

    QRBandDetalhe = &QRMdRel.banda(TipoBanda::Detalhe, kLinhaAntesDepois);
    QRBandDetalhe->nome = QStringLiteral("QRBandDetalhe");
    Banda& d = *QRBandDetalhe;
    d.campo(0, 0, 14, kLinhaAntesDepois, QStringLiteral("cdProduto"));
    // The reference and the name wrap whole in their columns, the line growing.
    d.campo(14, 0, 22, kLinhaAntesDepois, QStringLiteral("dsReferencia")).comQuebra();
    d.campo(36, 0, x0 - 38, kLinhaAntesDepois, QStringLiteral("nmProduto")).comQuebra();
    const char* campos[5][2] = {{"_vlCompra", "vlCompra"}, {"_vlPreco", "vlPreco"}, {"_MarkupV", "MarkupV"}, {"_vlAtacado", "vlAtacado"},
                                {"_MarkupA", "MarkupA"}};
    Elemento* valores[5][2];
    // j is 0 for the value before and 1 for the one after. In the retail markup pair of 32, the
    // second value starts at xs[2] + 16 and is 15 wide, exactly under its "Depois". Markups take
    // no thousands separator, prices do.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j)
            valores[i][j] = &d.campo(xs[i] + j * par[i] / 2, 0, par[i] / 2 - 1, kLinhaAntesDepois, QString::fromLatin1(campos[i][j]))
                                 .comMascara(i == 2 || i == 4 ? QStringLiteral("#0.00") : QStringLiteral("#,##0.00"))
                                 .aDireita();
    QRDBText6 = &valores[2][0]->chamado(QStringLiteral("QRDBText6"));
    QRDBText7 = &valores[2][1]->chamado(QStringLiteral("QRDBText7"));
    QRDBText8 = &valores[4][0]->chamado(QStringLiteral("QRDBText8"));
    QRDBText9 = &valores[4][1]->chamado(QStringLiteral("QRDBText9"));
    // Shifted by half a unit so that its sides fall in the gaps of 1 left between columns and do
    // not touch the figures.
    QRShape5 = &d.retangulo(xs[2] - 0.5, 0, par[2], kLinhaAntesDepois, 0.1).chamado(QStringLiteral("QRShape5"));
    QRShape5->visivel = false;
}

void TFrmRelEntradaAntesDepois::QRMdRelBeforePrint() { Visualizador::maximizaTodos(); }

void TFrmRelEntradaAntesDepois::defineProdutos(const QList<ProdutoAntesDepois>& produtos)
{
    // Names and values are matched by position: the order here must be that of the list passed to
    // acrescenta, or a price from before the receipt would print as the one after it.
    Dados dados(QStringList{QStringLiteral("cdProduto"), QStringLiteral("dsReferencia"), QStringLiteral("nmProduto"),
                            QStringLiteral("_vlCompra"), QStringLiteral("vlCompra"), QStringLiteral("_vlPreco"), QStringLiteral("vlPreco"),
                            QStringLiteral("_MarkupV"), QStringLiteral("MarkupV"), QStringLiteral("_vlAtacado"), QStringLiteral("vlAtacado"),
                            QStringLiteral("_MarkupA"), QStringLiteral("MarkupA")});
    for (const ProdutoAntesDepois& p : produtos)
        dados.acrescenta({p.cdProduto, p.dsReferencia, p.nmProduto, p._vlCompra, p.vlCompra, p._vlPreco, p.vlPreco, p._MarkupV, p.MarkupV,
                          p._vlAtacado, p.vlAtacado, p._MarkupA, p.MarkupA});
    // With no products the report still gets its columns, only without rows.
    QRMdRel.defineDados(dados);
}

} // namespace zv::recebimento

#include "moc_RelEntradaAntesDepois.cpp"
