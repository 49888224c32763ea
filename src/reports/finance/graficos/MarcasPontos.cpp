/*
 * Draws the value labels of a line series as separate text items on the chart. A shared Marcas
 * record holds the items, and the signal connections keep it alive. A change of points,
 * visibility, plot area or axis range deletes the labels and builds them again.
 */
#include "reports/finance/graficos/MarcasPontos.h"

#include "platform/core/Currency.h"

#include <QBarCategoryAxis>
#include <QBrush>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>

#include <memory>
#include <vector>

namespace zv::relfinanceiro {

namespace {

struct Marcas {
    QPointer<QChart> grafico;
    QPointer<QXYSeries> serie;
    std::vector<QGraphicsSimpleTextItem*> itens;

    // Starts from nothing each time, so no label outlives its point. When the series is hidden or
    // off the chart it stops after the removal, which leaves no labels.
    void refaz()
    {
        for (QGraphicsSimpleTextItem* i : itens)
            delete i;
        itens.clear();
        if (!grafico || !serie || !serie->isVisible() || !serie->chart())
            return;
        const QList<QPointF> pontos = serie->points();
        for (const QPointF& p : pontos) {
            auto* t = new QGraphicsSimpleTextItem(zv::formataNumero(p.y(), 0), grafico);
            t->setBrush(serie->color());
            t->setZValue(10);
            const QRectF caixa = t->boundingRect();
            const QPointF onde = grafico->mapToPosition(p, serie);
            // Centred above the point: a label 30 wide and 14 high for a point at (100, 80) goes
            // to (85, 63).
            t->setPos(onde.x() - caixa.width() / 2, onde.y() - caixa.height() - 3);
            itens.push_back(t);
        }
    }
};

} // namespace

// Attach the axes first, as only those present at this call are watched. The call itself draws no
// label; the first connected signal does.
void marcasInteiras(QChart* grafico, QXYSeries* serie)
{
    serie->setPointLabelsVisible(false);
    auto marcas = std::make_shared<Marcas>();
    marcas->grafico = grafico;
    marcas->serie = serie;
    const auto refaz = [marcas] { marcas->refaz(); };
    QObject::connect(serie, &QXYSeries::pointAdded, serie, refaz);
    QObject::connect(serie, &QXYSeries::pointRemoved, serie, refaz);
    QObject::connect(serie, &QXYSeries::pointReplaced, serie, refaz);
    QObject::connect(serie, &QXYSeries::pointsReplaced, serie, refaz);
    QObject::connect(serie, &QXYSeries::pointsRemoved, serie, refaz);
    QObject::connect(serie, &QXYSeries::visibleChanged, serie, refaz);
    QObject::connect(grafico, &QChart::plotAreaChanged, serie, refaz);
    // The points move with the axes' ranges.
    for (QAbstractAxis* eixo : serie->attachedAxes()) {
        if (auto* v = qobject_cast<QValueAxis*>(eixo))
            QObject::connect(v, &QValueAxis::rangeChanged, serie, refaz);
        else if (auto* c = qobject_cast<QBarCategoryAxis*>(eixo))
            QObject::connect(c, &QBarCategoryAxis::categoriesChanged, serie, refaz);
    }
}

} // namespace zv::relfinanceiro
