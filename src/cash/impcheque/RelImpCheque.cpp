/*
 * Lays out one cheque as a report page and leaves the preview to the base form. The constructor
 * does all the work: it sets the paper, places the seven texts at the given positions converted
 * from 1/96 inch, adds the crossing, and builds the stub below. Crossing and stub are always built
 * and only shown or hidden by their flags.
 */
#include "cash/impcheque/RelImpCheque.h"
#include "platform/report/FonteRelatorio.h"

#include <QPainter>

using namespace zv::rel;
using namespace zv::caixa;

namespace {

constexpr double LarguraPagina = 215.9;
constexpr double AlturaPagina = 125.4;

double mm(double unidades) { return unidadesParaMm(unidades); }

// Two parallel lines rising from bottom left to top right, on a transparent picture.
QImage cruzamento()
{
    // The picture is as many pixels wide and high as the box it fills has units (193 × 217), so
    // the lines keep their slope.
    QImage img(193, 217, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; clearing it to transparent also lets the cheque's texts
    // show through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    // Both lines run 166 across and 190 up, which keeps them parallel; the second is shifted by 27
    // both ways.
    p.drawLine(QPointF(0, 190), QPointF(166, 0));
    p.drawLine(QPointF(27, 217), QPointF(193, 27));
    return img;
}

QFont fonteCheque() { return zv::rel::fonteRelatorio(10); }

} // namespace

// The names follow CampoCheque order, as the texts in the constructor do; an index outside the
// range gives an empty name.
QString TFrmRelImpCheque::nomeCampo(int campo)
{
    static const char* const nomes[] = {"QRLblValor", "QRRichText1", "QRLblNominal", "QRLblCidade", "QRLblDia", "QRLblMes", "QRLblAno"};
    return campo >= 0 && campo < int(std::size(nomes)) ? QString::fromLatin1(nomes[campo]) : QString();
}

TFrmRelImpCheque::TFrmRelImpCheque(const DadosCheque& d, const PosicoesCheque& pos, bool copia, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelImpCheque"));
    setWindowTitle(QStringLiteral("Impressão de Cheque"));
    QRMdRel.titulo = QStringLiteral("Cheque ") + d.numero;
    QRMdRel.definePapel(QSizeF(LarguraPagina, AlturaPagina));
    QRMdRel.margens = QMarginsF(0, 10, 10, 0);
    QRB1->visivel = false;
    // One row: the cheque (and its stub) print once.
    QRMdRel.defineDados(Dados({QStringLiteral("Cheque")}, {{d.numero}}));

    const double largura = QRMdRel.larguraUtil();
    QRBandCheque = &QRMdRel.banda(TipoBanda::Detalhe, mm(249));
    QRBandCheque->nome = QStringLiteral("QRBandCheque");
    const QFont fonte = fonteCheque();
    // One text for each CampoCheque value, in that order, since the loop uses the same index for
    // text, position and name. The marks around the amount leave no room to add figures: "1234,56"
    // prints as " ## 1234,56 ##". An invalid date leaves day, month and year empty.
    const QString textos[] = {QStringLiteral(" ## ") + d.valor + QStringLiteral(" ##"), d.extenso, d.nominal, d.local,
                              d.data.toString(QStringLiteral("dd")), mesCheque(d.data), d.data.toString(QStringLiteral("yyyy"))};
    for (int i = 0; i < zv::dominio::LayoutChequeBanco::Campos; ++i) {
        const double x = mm(pos[i].esquerda), y = mm(pos[i].topo);
        // Fields take the width they need up to the page's edge; the day is 25 units wide, the
        // words line a box of 571 × 41.
        double l = std::max(10.0, largura - x), a = 5;
        if (i == ccDia)
            l = mm(25);
        if (i == ccExtenso) {
            l = mm(571);
            a = mm(41);
        }
        // The minimum width of 10 mm set above keeps a field placed near or past the right edge
        // from getting a zero or negative width.
        Elemento& e = QRBandCheque->texto(x, y, l, a, textos[i]).chamado(nomeCampo(i));
        e.fonte = fonte;
        if (i == ccExtenso) {
            // Only the words line may wrap; it starts at the top left of its box.
            e.quebraLinha = true;
            e.alinhamento = Qt::AlignLeft | Qt::AlignTop;
        }
    }
    QRImage1 = &QRBandCheque->imagem(mm(144), mm(8), mm(193), mm(217), cruzamento()).chamado(QStringLiteral("QRImage1"));
    QRImage1->visivel = d.cruzado;

    // The stub fits below the cheque on the same sheet.
    const double alturaCopia = std::min(mm(223), AlturaPagina - QRMdRel.margens.top() - QRMdRel.margens.bottom() - mm(249) - 0.5);
    QRBandCopia = &QRMdRel.banda(TipoBanda::Detalhe, alturaCopia);
    QRBandCopia->nome = QStringLiteral("QRBandCopia");
    QRBandCopia->visivel = copia;
    const QFont fonteCopia = fonteCheque();
    const QString linhas[] = {QStringLiteral("Cópia do cheque número: ") + d.numero,
                              QStringLiteral("Banco: ") + d.cdBanco + QStringLiteral(" - ") + d.nmBanco,
                              QStringLiteral("Agência: ") + d.agencia,
                              QStringLiteral("Conta: ") + d.conta,
                              QStringLiteral("Utilizado para: ") + d.utilizadoPara,
                              QStringLiteral("Nominal a: ") + d.nominal};
    const char* const nomesLinhas[] = {"QRLblCopiaNumero", "QRLblCopiaBanco", "QRLblCopiaAgencia",
                                       "QRLblCopiaConta", "QRLblCopiaUtilizado", "QRLblCopiaNominal"};
    // Six lines of 5 mm starting at 2 end at 32. The box then runs from 33 to 47 and stays within
    // the 49 mm of the band; another line would push it out.
    double y = 2;
    for (int i = 0; i < 6; ++i, y += 5)
        QRBandCopia->texto(10, y, largura - 20, 5, linhas[i]).chamado(QString::fromLatin1(nomesLinhas[i])).fonte = fonteCopia;
    // The signatures box: "VISTOS" over three cells, "ASSINADO POR" beside them.
    const double topo = y + 1, xCaixa = 10, lCaixa = largura - 20, meio = xCaixa + lCaixa / 2, aCaixa = 14;
    QRBandCopia->retangulo(xCaixa, topo, lCaixa, aCaixa);
    QRBandCopia->linha(xCaixa, topo + 6, xCaixa + lCaixa, topo + 6);
    QRBandCopia->linha(meio, topo, meio, topo + aCaixa);
    Elemento& vistos = QRBandCopia->texto(xCaixa, topo + 0.5, lCaixa / 2, 5, QStringLiteral("VISTOS")).centralizado();
    vistos.fonte = fonteCopia;
    Elemento& assinado = QRBandCopia->texto(meio, topo + 0.5, lCaixa / 2, 5, QStringLiteral("ASSINADO POR")).centralizado();
    assinado.fonte = fonteCopia;
    // A sixth of the box is a third of its left half, the part under "VISTOS". With a usable width
    // of 200 the box is 180 wide: the cells start at 10, 40 and 70, and the right half at 100.
    const double terco = lCaixa / 6;
    const char* const cels[] = {"Assinante:", "Conferente:", "Contador:"};
    for (int i = 0; i < 3; ++i) {
        const double x = xCaixa + i * terco;
        // The first cell needs no line of its own, as the box's left edge closes it.
        if (i > 0)
            QRBandCopia->linha(x, topo + 6, x, topo + aCaixa);
        QRBandCopia->texto(x + 1, topo + 7, terco - 2, 5, QString::fromLatin1(cels[i])).fonte = fonteCopia;
    }
}

#include "moc_RelImpCheque.cpp"
