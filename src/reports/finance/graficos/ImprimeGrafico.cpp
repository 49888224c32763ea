/*
 * Grabs a chart widget as a picture and prints it scaled to one page. imprimeGrafico() goes
 * through the replaceable function held by saidaGrafico(), while the dialog variant hands the
 * picture straight to the report library and bypasses it.
 */
#include "reports/finance/graficos/ImprimeGrafico.h"

#include "platform/report/ImagemPaisagem.h"
#include "platform/report/Pintor.h"

#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QWidget>

namespace zv::relfinanceiro {

void imprimeFigura(const QImage& figura, bool paisagem, QPrinter& impressora)
{
    // Set before painting starts, since the page rectangle below depends on it.
    impressora.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    zv::rel::comecaImpressao(p, impressora);
    const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    // A 1000 x 500 picture on a 3000 x 4000 page becomes 3000 x 1500, placed at the top left.
    const QSize tamanho = figura.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(0, 0), tamanho), figura);
    p.end();
}

std::function<void(const QImage&, bool)>& saidaGrafico()
{
    static std::function<void(const QImage&, bool)> saida = [](const QImage& figura, bool paisagem) {
        QPrinter impressora(QPrinter::HighResolution);
        imprimeFigura(figura, paisagem, impressora);
    };
    return saida;
}

void imprimeGrafico(QWidget* grafico, bool paisagem)
{
    if (!grafico)
        return;
    saidaGrafico()(grafico->grab().toImage(), paisagem);
}

bool imprimeGraficoComDialogo(QWidget* grafico, QPrinter& impressora, QWidget* pai)
{
    return grafico && zv::rel::imprimeImagemPaisagem(grafico->grab().toImage(), impressora, pai);
}

} // namespace zv::relfinanceiro
