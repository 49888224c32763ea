/*
 * Builds a printed product list: a bold title row, one detail row per record and a closing count.
 * The constructor does the whole job, adding three bands to the inherited QRMdRel and keeping
 * pointers to them and to the quantity element. No rows are read here; the column names are bound
 * now and looked up when the report is laid out.
 */
#include "sales/relatorios/RelPreVendaSintetico.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

namespace zv::vendas {

TFrmRelPreVendaSintetico::TFrmRelPreVendaSintetico(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPreVendaSintetico"));
    setWindowTitle(QString::fromUtf8("Pré-vendas por produto"));
    QRMdRel.titulo = QString::fromUtf8("Pré-vendas por produto");
    constexpr double h = 4.5;

    // The title cells repeat the x and width of the detail cells (0/20, 22/110, 134/20, 156/40),
    // so moving a column means changing both bands.
    ColumnHeaderBand1 = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    ColumnHeaderBand1->nome = QStringLiteral("ColumnHeaderBand1");
    ColumnHeaderBand1->texto(0, 0.5, 20, h, QString::fromUtf8("Código")).negrito();
    ColumnHeaderBand1->texto(22, 0.5, 110, h, QStringLiteral("Produto")).negrito();
    ColumnHeaderBand1->texto(134, 0.5, 20, h, QStringLiteral("Unidade")).negrito();
    ColumnHeaderBand1->texto(156, 0.5, 40, h, QStringLiteral("Quantidade")).negrito().aDireita();

    DetailBand1 = &QRMdRel.banda(TipoBanda::Detalhe, h);
    DetailBand1->nome = QStringLiteral("DetailBand1");
    DetailBand1->campo(0, 0, 20, h, QStringLiteral("cdProduto"));
    DetailBand1->campo(22, 0, 110, h, QStringLiteral("nmProduto"));
    DetailBand1->campo(134, 0, 20, h, QStringLiteral("UNIDADE"));
    // DetailBand1BeforePrint: the quantity with the configured decimals.
    QrlQtd = &DetailBand1
                  ->calculado(156, 0, 40, h,
                              [](const Registro& r) {
                                  return QVariant(zv::casas::formataQtd(r.valor(QStringLiteral("nrQtd")).toDouble(), false));
                              })
                  .aDireita()
                  .chamado(QStringLiteral("QrlQtd"));

    SummaryBand1 = &QRMdRel.banda(TipoBanda::Resumo, 6);
    SummaryBand1->nome = QStringLiteral("SummaryBand1");
    SummaryBand1->texto(0, 1, 22, h, QStringLiteral("Listados ->")).negrito();
    SummaryBand1->total(22, 1, 20, h, Agregado::Contagem, QStringLiteral("cdProduto"));
}

} // namespace zv::vendas

#include "moc_RelPreVendaSintetico.cpp"
