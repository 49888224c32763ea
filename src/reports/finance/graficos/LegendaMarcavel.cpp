/*
 * Makes legend entries act as check boxes by rewriting each marker from its series' visibility; a
 * click flips the series first and then redraws the entry from the new state.
 */
#include "reports/finance/graficos/LegendaMarcavel.h"

#include <QAbstractSeries>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>

namespace zv::relfinanceiro {

namespace {

void marca(QLegendMarker* m)
{
    const bool visivel = m->series()->isVisible();
    m->setLabel((visivel ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + m->series()->name());
    // The hidden series' entry stays, greyed.
    QColor cor = m->labelBrush().color();
    cor.setAlphaF(visivel ? 1.0 : 0.4);
    m->setLabelBrush(cor);
    // Qt hides a marker along with its series; without this the entry could not be clicked to
    // bring the series back.
    m->setVisible(true);
}

} // namespace

void legendaMarcavel(QChart* grafico)
{
    for (QLegendMarker* m : grafico->legend()->markers()) {
        marca(m);
        QObject::connect(m, &QLegendMarker::clicked, m, [m] {
            m->series()->setVisible(!m->series()->isVisible());
            marca(m);
        });
    }
}

void remarcaLegenda(QChart* grafico)
{
    for (QLegendMarker* m : grafico->legend()->markers())
        marca(m);
}

} // namespace zv::relfinanceiro
