#pragma once
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QStringList>

// The shown texts of a chart that are among `marcas`, each as often as it is drawn whole (not
// clipped, inside the chart, over no other of them), sorted; a mark cut, outside the chart or
// covered is missing from the answer.
inline QStringList marcasInteiras(const QChartView* vista, const QStringList& marcas)
{
    const QRectF grafico = vista->chart()->sceneBoundingRect();
    QList<const QGraphicsItem*> achados;
    QStringList textos;
    for (const QGraphicsItem* i : vista->scene()->items()) {
        const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(i);
        const auto* x = dynamic_cast<const QGraphicsTextItem*>(i);
        const QString texto = s ? s->text() : x ? x->toPlainText() : QString();
        if (i->isVisible() && marcas.contains(texto)) {
            achados << i;
            textos << texto;
        }
    }
    QStringList r;
    for (int a = 0; a < achados.size(); ++a) {
        const QGraphicsItem* i = achados[a];
        bool inteira = (!i->isClipped() || i->clipPath().contains(i->boundingRect())) && grafico.contains(i->sceneBoundingRect());
        for (int b = 0; b < achados.size(); ++b)
            if (b != a && achados[b]->sceneBoundingRect().intersects(i->sceneBoundingRect()))
                inteira = false;
        if (inteira)
            r << textos[a];
    }
    r.sort();
    return r;
}
