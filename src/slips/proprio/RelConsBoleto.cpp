/*
 * Lays out two printed slip reports. Each constructor sets the titles, hands its column list to
 * the shared helper colunas, and then fills a summary band with totals. The helper places the
 * columns from left to right by adding up their widths, so the header titles and the detail fields
 * of a column share one x position. No rows are read here: the fields and sums refer to columns by
 * name, and the dataset given to QRMdRel has to provide those names.
 */
#include "slips/proprio/RelConsBoleto.h"

using namespace zv::rel;

namespace {

struct ColunaRel {
    const char* titulo;
    const char* coluna;
    double largura;
    bool valor;
    bool quebra = false; // a name: wrapped inside its column, the line as tall as it needs
};

// Column titles and one detail line per row; money columns "#,##0.00" on the right.
void colunas(TFrmMdRel& r, const QList<ColunaRel>& cols)
{
    // The header band is 6 high, so the rule drawn at 5.8 falls just inside its lower edge.
    Banda& cab = r.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = r.QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    double x = 0;
    for (const ColunaRel& c : cols) {
        // The width is reduced by 1 to leave a gap before the next column, while x advances by the
        // full width.
        auto& t = cab.texto(x, 1, c.largura - 1, 4.5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(8);
        auto& e = det.campo(x, 0, c.largura - 1, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(8);
        if (c.quebra)
            e.comQuebra();
        if (c.valor) {
            t.aDireita();
            e.comMascara(QStringLiteral("#,##0.00")).aDireita();
        } else if (QByteArray(c.coluna).startsWith("dt")) {
            // Dates are recognised by the column name alone: "dtEmissao" gets the date mask, and a
            // date column named without the "dt" prefix would print unmasked.
            e.comMascara(QStringLiteral("dd/mm/yyyy"));
        }
        x += c.largura;
    }
    // By now x is the sum of the widths, so the rule spans exactly the columns.
    cab.linha(0, 5.8, x, 5.8);
}

} // namespace

TfrmRelConsBoleto::TfrmRelConsBoleto(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelConsBoleto"));
    setWindowTitle(QStringLiteral("Relatório de Boletos"));
    QRMdRel.titulo = QStringLiteral("Relatório de Boletos");
    QRLblTitulo->texto = QStringLiteral("Relatório de Boletos");
    QRMdRel.margens = QMarginsF(10, 10, 10, 10);
    // The widths add up to 192, the length of the rule in the summary band; a changed width has to
    // be matched there.
    colunas(*this, {{"Boleto", "NumBoleto", 22, false},
                    {"Cliente", "nmPessoa", 40, false, true},
                    {"Lançamento", "dsLancamento", 19, false},
                    {"Documento", "NumDocumento", 20, false},
                    {"Emissão", "dtEmissao", 18, false},
                    {"Vencimento", "dtVencimento", 19, false},
                    {"Valor", "Valor", 18, true},
                    {"Amort.", "vlAmortizado", 18, true},
                    {"Saldo", "Saldo", 18, true}});
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 14);
    resumo.linha(0, 0.5, 192, 0.5);
    resumo.texto(110, 2, 40, 5, QStringLiteral("Total a receber:")).negrito().tamanhoFonte(10).aDireita();
    // The box ends at 191, just inside the 192 of the columns.
    resumo.total(151, 2, 40, 5, Agregado::Soma, QStringLiteral("Saldo"))
        .emMoeda()
        .comMascara(QStringLiteral("#,##0.00"))
        .chamado(QStringLiteral("QRExprTotalReceber"))
        .tamanhoFonte(10)
        .aDireita();
    resumo.texto(110, 8, 40, 5, QStringLiteral("Total recebido:")).negrito().tamanhoFonte(10).aDireita();
    resumo.total(151, 8, 40, 5, Agregado::Soma, QStringLiteral("vlAmortizado"))
        .emMoeda()
        .comMascara(QStringLiteral("#,##0.00"))
        .chamado(QStringLiteral("QRExprTotalRecebido"))
        .tamanhoFonte(10)
        .aDireita();
}

TfrmRelAgrupBoleto::TfrmRelAgrupBoleto(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelAgrupBoleto"));
    setWindowTitle(QStringLiteral("Relatório Agrupado de Boletos"));
    QRMdRel.titulo = QStringLiteral("Relatório Agrupado de Boletos");
    QRLblTitulo->texto = QStringLiteral("Relatório Agrupado de Boletos");
    // These widths add up to 180, as does the total's box below (155 + 25), so the sum lines up
    // under the "Valor" column.
    colunas(*this, {{"Boleto", "NumBoleto", 25, false},
                    {"Cliente", "nmPessoa", 60, false, true},
                    {"Emissão", "dtEmissao", 20, false},
                    {"Vencimento", "dtVencimento", 20, false},
                    {"Documento", "NumDocumento", 30, false},
                    {"Valor", "Valor", 25, true}});
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, 180, 0.5);
    resumo.texto(115, 2, 40, 5, QStringLiteral("Total:")).negrito().tamanhoFonte(10).aDireita();
    resumo.total(155, 2, 25, 5, Agregado::Soma, QStringLiteral("Valor"))
        .emMoeda()
        .comMascara(QStringLiteral("#,##0.00"))
        .chamado(QStringLiteral("QRExprTotal"))
        .tamanhoFonte(10)
        .aDireita();
}

#include "moc_RelConsBoleto.cpp"
