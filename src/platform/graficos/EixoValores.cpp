#include "platform/graficos/EixoValores.h"

#include <QChart>
#include <QLocale>
#include <QValueAxis>

namespace zv::graficos {

void eixoValores(QChart* grafico, QValueAxis* eixo, int casas)
{
    // With localized numbers the axis writes its figures through the chart's locale, thousands
    // points included; the format gives the decimals only.
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    eixo->setLabelFormat(QStringLiteral("%.%1f").arg(casas));
}

} // namespace zv::graficos
