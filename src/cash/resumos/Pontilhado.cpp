#include "cash/resumos/Pontilhado.h"

#include "platform/report/FonteRelatorio.h"

#include <QFontMetricsF>
#include <QImage>

namespace zv::caixa {

QString comPontilhado(const QString& rotulo, double larguraMm, const QFont& fonte, const QString& fim)
{
    // Measured on a 96-dpi surface: millimetres from its pixels; a few dots spare, since other
    // devices hint the glyphs a little wider.
    QImage superficie(1, 1, QImage::Format_RGB32);
    const QFontMetricsF m(zv::rel::fonteImpressa(fonte), &superficie);
    const double porMm = superficie.logicalDpiX() / 25.4;
    QString texto = rotulo + QLatin1Char(' ');
    const double ponto = m.horizontalAdvance(QLatin1Char('.'));
    const double livre = larguraMm * porMm - m.horizontalAdvance(texto + fim) - 4 * ponto;
    if (ponto > 0 && livre > 0)
        texto += QString(int(livre / ponto), QLatin1Char('.'));
    return texto + fim;
}

} // namespace zv::caixa
