/*
 * Keeps one text item above each point of a line or area series. marcasPontos builds a shared
 * Marcas, connects its refaz to the series' point signals and, through refazComOGrafico, to
 * visibility, plot area and axis changes, then draws once. Each signal deletes the marks and
 * builds them anew, so no mark is ever moved along with its point.
 */
#include "platform/graficos/MarcasPontos.h"

#include "platform/core/Currency.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBrush>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>

#include <memory>
#include <vector>

namespace zv::graficos {

namespace {

// The QPointers turn null when Qt destroys their object, which refaz tests before drawing. The
// marks in `itens` are children of the chart but are deleted here.
struct Marcas {
    QPointer<QChart> grafico;
    QPointer<QAbstractSeries> serie;
    QPointer<QXYSeries> pontos; // the line itself, or the area's upper line
    int casas = 0;
    std::vector<QGraphicsSimpleTextItem*> itens;

    QColor cor() const
    {
        // A translucent area fill would make faint text: its colour is taken opaque and divided by
        // 1.4 in brightness, so a value of 210 becomes 150. An opaque fill is used as it is.
        if (auto* a = qobject_cast<QAreaSeries*>(serie.data()))
            return a->color().alpha() < 255 ? QColor(a->color().rgb()).darker(140) : a->color();
        return pontos->color();
    }

    void limpa()
    {
        for (QGraphicsSimpleTextItem* i : itens)
            delete i;
        itens.clear();
    }

    // A mark that would cover another series' mark (two close values) goes up above it.
    void sobeAcimaDeOutras(QGraphicsSimpleTextItem* t) const
    {
        // Marks are recognised among the chart's children by type and z value. Each round lifts
        // the mark over one that it touches: with that one at y 100 and a height of 14, it goes to
        // 85 and ends 1 above it. After eight rounds it stays where it is.
        for (int volta = 0; volta < 8; ++volta) {
            const QGraphicsItem* cobre = nullptr;
            for (const QGraphicsItem* o : grafico->childItems())
                if (o != t && o->zValue() == t->zValue() && o->isVisible() && o->type() == QGraphicsSimpleTextItem::Type
                    && o->sceneBoundingRect().intersects(t->sceneBoundingRect()))
                    cobre = o;
            if (!cobre)
                return;
            t->setY(cobre->y() - t->boundingRect().height() - 1);
        }
    }

    void refaz()
    {
        limpa();
        // The old marks are already gone here, so a hidden series, or one outside a chart, is left
        // with none.
        if (!grafico || !serie || !pontos || !serie->isVisible() || !serie->chart())
            return;
        const QColor c = cor();
        for (const QPointF& p : pontos->points()) {
            auto* t = new QGraphicsSimpleTextItem(zv::formataNumero(p.y(), casas), grafico);
            t->setBrush(c);
            // sobeAcimaDeOutras compares this value, so marks of all series must share it to avoid
            // each other.
            t->setZValue(10);
            const QRectF caixa = t->boundingRect();
            // The position is in the chart's coordinates, which are also the item's, as its parent
            // is the chart. For a point at (200, 120) and a text of 40 by 14, the mark goes to
            // (180, 103): centred, 3 above the point.
            const QPointF onde = grafico->mapToPosition(p, serie);
            t->setPos(onde.x() - caixa.width() / 2, onde.y() - caixa.height() - 3);
            sobeAcimaDeOutras(t);
            itens.push_back(t);
        }
    }
};

} // namespace

void marcasPontos(QChart* grafico, QAbstractSeries* serie, int casas)
{
    auto marcas = std::make_shared<Marcas>();
    marcas->grafico = grafico;
    marcas->serie = serie;
    marcas->casas = casas;
    if (auto* a = qobject_cast<QAreaSeries*>(serie)) {
        a->setPointLabelsVisible(false);
        marcas->pontos = a->upperSeries();
    } else if (auto* x = qobject_cast<QXYSeries*>(serie)) {
        x->setPointLabelsVisible(false);
        marcas->pontos = x;
    }
    // Other kinds of series get no marks and no connections.
    if (!marcas->pontos)
        return;
    // Each connection holds a copy of the shared pointer, which keeps Marcas alive after this
    // function returns.
    const auto refaz = [marcas] { marcas->refaz(); };
    QXYSeries* p = marcas->pontos;
    QObject::connect(p, &QXYSeries::pointAdded, serie, refaz);
    QObject::connect(p, &QXYSeries::pointRemoved, serie, refaz);
    QObject::connect(p, &QXYSeries::pointReplaced, serie, refaz);
    QObject::connect(p, &QXYSeries::pointsReplaced, serie, refaz);
    QObject::connect(p, &QXYSeries::pointsRemoved, serie, refaz);
    refazComOGrafico(grafico, serie, refaz);
    // A series removed from the chart takes its marks along.
    QObject::connect(serie, &QObject::destroyed, grafico, [marcas] { marcas->limpa(); });
    marcas->refaz();
}

void refazComOGrafico(QChart* grafico, QAbstractSeries* serie, const std::function<void()>& refaz)
{
    // With the series as context, these connections end when it is destroyed.
    QObject::connect(serie, &QAbstractSeries::visibleChanged, serie, refaz);
    QObject::connect(grafico, &QChart::plotAreaChanged, serie, refaz);
    // The points move with the axes' ranges.
    for (QAbstractAxis* eixo : serie->attachedAxes()) {
        // The axes are read once, at this call, so they must be attached before it.
        if (auto* v = qobject_cast<QValueAxis*>(eixo))
            QObject::connect(v, &QValueAxis::rangeChanged, serie, refaz);
        else if (auto* c = qobject_cast<QBarCategoryAxis*>(eixo))
            QObject::connect(c, &QBarCategoryAxis::categoriesChanged, serie, refaz);
    }
}

} // namespace zv::graficos
