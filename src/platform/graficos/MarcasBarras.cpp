#include "platform/graficos/MarcasBarras.h"

#include "platform/core/Currency.h"
#include "platform/graficos/MarcasPontos.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

namespace zv::graficos {

namespace {

constexpr double Folga = 3; // pixels between a bar's end and its mark

struct MarcasDeBarras {
    QPointer<QChart> grafico;
    QPointer<QAbstractBarSeries> serie;
    int casas = 2;
    std::vector<QGraphicsSimpleTextItem*> itens;

    void limpa()
    {
        for (QGraphicsSimpleTextItem* i : itens)
            delete i;
        itens.clear();
    }

    bool horizontal() const
    {
        switch (serie->type()) {
        case QAbstractSeries::SeriesTypeHorizontalBar:
        case QAbstractSeries::SeriesTypeHorizontalStackedBar:
        case QAbstractSeries::SeriesTypeHorizontalPercentBar:
            return true;
        default:
            return false;
        }
    }

    bool empilhada() const
    {
        switch (serie->type()) {
        case QAbstractSeries::SeriesTypeStackedBar:
        case QAbstractSeries::SeriesTypeHorizontalStackedBar:
            return true;
        default:
            return false;
        }
    }

    // A mark over one already placed moves past it along the bar, or before it when the plot
    // has no room past it.
    void afastaDasOutras(QGraphicsSimpleTextItem* t, bool deitada, const QRectF& area) const
    {
        for (int volta = 0; volta < 8; ++volta) {
            const QGraphicsSimpleTextItem* cobre = nullptr;
            for (const QGraphicsSimpleTextItem* o : itens)
                if (o->sceneBoundingRect().intersects(t->sceneBoundingRect()))
                    cobre = o;
            if (!cobre)
                return;
            const QRectF c = cobre->sceneBoundingRect(), m = t->sceneBoundingRect();
            if (deitada)
                t->setX(c.right() + m.width() + Folga <= area.right() ? c.right() + Folga : c.left() - m.width() - Folga);
            else
                t->setY(c.top() - m.height() - Folga >= area.top() ? c.top() - m.height() - Folga : c.bottom() + Folga);
        }
    }

    void refaz()
    {
        limpa();
        if (!grafico || !serie || !serie->isVisible() || !serie->chart())
            return;
        const bool deitada = horizontal();
        const bool pilha = empilhada();
        const QList<QBarSet*> conjuntos = serie->barSets();
        const int n = int(conjuntos.size());
        int categorias = 0;
        for (const QBarSet* c : conjuntos)
            categorias = std::max(categorias, int(c->count()));
        const QRectF area = grafico->plotArea();
        for (int i = 0; i < categorias; ++i) {
            double acimaDeZero = 0, abaixoDeZero = 0;
            for (int k = 0; k < n; ++k) {
                const double v = i < conjuntos[k]->count() ? conjuntos[k]->at(i) : 0;
                double fim = v;
                double desvio = 0; // from the category's middle, in categories
                if (pilha) {
                    fim = v >= 0 ? (acimaDeZero += v) : (abaixoDeZero += v);
                } else {
                    const double largura = serie->barWidth();
                    desvio = -largura / 2 + (k + 0.5) * largura / n;
                }
                if (v == 0)
                    continue;
                auto* t = new QGraphicsSimpleTextItem(zv::formataNumero(v, casas), grafico);
                t->setZValue(10);
                const QRectF caixa = t->boundingRect();
                const QPointF ponta = grafico->mapToPosition(deitada ? QPointF(fim, i + desvio) : QPointF(i + desvio, fim), serie);
                QPointF onde;
                if (deitada) {
                    onde = {v > 0 ? ponta.x() + Folga : ponta.x() - caixa.width() - Folga, ponta.y() - caixa.height() / 2};
                    if (onde.x() + caixa.width() > area.right())
                        onde.setX(ponta.x() - caixa.width() - Folga);
                    if (onde.x() < area.left())
                        onde.setX(ponta.x() + Folga);
                } else {
                    onde = {ponta.x() - caixa.width() / 2, v > 0 ? ponta.y() - caixa.height() - Folga : ponta.y() + Folga};
                    if (onde.y() < area.top())
                        onde.setY(ponta.y() + Folga);
                    if (onde.y() + caixa.height() > area.bottom())
                        onde.setY(ponta.y() - caixa.height() - Folga);
                }
                t->setPos(onde);
                afastaDasOutras(t, deitada, area);
                itens.push_back(t);
            }
        }
    }
};

} // namespace

void marcasBarras(QChart* grafico, QAbstractBarSeries* serie, int casas)
{
    auto marcas = std::make_shared<MarcasDeBarras>();
    marcas->grafico = grafico;
    marcas->serie = serie;
    marcas->casas = casas;
    serie->setLabelsVisible(false);
    const auto refaz = [marcas] { marcas->refaz(); };
    const auto liga = [serie, refaz](QBarSet* c) {
        QObject::connect(c, &QBarSet::valuesAdded, serie, refaz);
        QObject::connect(c, &QBarSet::valuesRemoved, serie, refaz);
        QObject::connect(c, &QBarSet::valueChanged, serie, refaz);
    };
    for (QBarSet* c : serie->barSets())
        liga(c);
    QObject::connect(serie, &QAbstractBarSeries::barsetsAdded, serie, [liga, refaz](const QList<QBarSet*>& novos) {
        for (QBarSet* c : novos)
            liga(c);
        refaz();
    });
    QObject::connect(serie, &QAbstractBarSeries::barsetsRemoved, serie, refaz);
    refazComOGrafico(grafico, serie, refaz);
    QObject::connect(serie, &QObject::destroyed, grafico, [marcas] { marcas->limpa(); });
    marcas->refaz();
}

} // namespace zv::graficos
