#include "platform/graficos/MarcasBarras.h"

#include "platform/core/Currency.h"
#include "platform/graficos/MarcasPontos.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zv::graficos {

namespace {

constexpr double Folga = 3;      // pixels between a bar's end and its mark
constexpr double Espaco = 2;     // pixels kept free between two marks
constexpr double MenorFonte = 7; // points: the smallest font a mark is written in

// One mark to place, in the chart's coordinates. "Along" is the value axis (y for columns, x for
// horizontal bars), "across" the category axis.
struct Marca {
    QString texto;
    double meio = 0;        // the bar's middle across
    double fim = 0;         // where the bar ends along, inside the plot
    bool cresce = true;     // the bar grows towards larger coordinates along
    bool porDentro = false; // a stacked segment with another past it: its mark stands inside its end
    int pilha = -1;         // the stack (category and side of zero) of a stacked segment
    QRectF barra;           // the bar's part inside the plot
    QColor cor;             // the bar's colour
};

// How far a mark may go from its own place when another mark holds it: nowhere, along its bar but
// off it, or anywhere along its bar.
enum class Desloca { Nao, ForaDaBarra, Livre };

// A way of writing the marks: the font's size, turned a quarter (reading upwards, only over
// columns), and how far a mark may move.
struct Modo {
    double pontos = 0;
    bool virada = false;
    Desloca desloca = Desloca::Nao;
};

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

    // Every non-zero bar whose middle lies inside the plot, in the order of the categories and,
    // within one, of the sets (a stack's segments from zero outwards).
    std::vector<Marca> marcas(bool deitada, const QRectF& area) const
    {
        std::vector<Marca> r;
        const QList<QBarSet*> conjuntos = serie->barSets();
        const int n = int(conjuntos.size());
        int categorias = 0;
        for (const QBarSet* c : conjuntos)
            categorias = std::max(categorias, int(c->count()));
        const bool pilha = empilhada();
        const double largura = serie->barWidth();
        const auto valor = [&](int k, int i) { return i < conjuntos[k]->count() ? conjuntos[k]->at(i) : 0.0; };
        for (int i = 0; i < categorias; ++i) {
            // The outermost segment of each side of the stack.
            int ultimoAcima = -1, ultimoAbaixo = -1;
            for (int k = 0; k < n; ++k) {
                if (valor(k, i) > 0)
                    ultimoAcima = k;
                else if (valor(k, i) < 0)
                    ultimoAbaixo = k;
            }
            double acimaDeZero = 0, abaixoDeZero = 0;
            for (int k = 0; k < n; ++k) {
                const double v = valor(k, i);
                double fim = v;
                double desvio = 0; // from the category's middle, in categories
                double meia = largura / 2; // the bar's half breadth, in categories
                if (pilha) {
                    fim = v >= 0 ? (acimaDeZero += v) : (abaixoDeZero += v);
                } else {
                    desvio = -largura / 2 + (k + 0.5) * largura / n;
                    meia = largura / (2 * n);
                }
                if (v == 0)
                    continue;
                const double base = pilha ? fim - v : 0;
                const auto ponto = [&](double noEixo, double categoria) {
                    return grafico->mapToPosition(deitada ? QPointF(noEixo, categoria) : QPointF(categoria, noEixo), serie);
                };
                const QPointF ponta = ponto(fim, i + desvio);
                Marca m;
                m.texto = zv::formataNumero(v, casas);
                m.cor = conjuntos[k]->color();
                m.barra = QRectF(ponto(base, i + desvio - meia), ponto(fim, i + desvio + meia)).normalized().intersected(area);
                if (pilha) {
                    m.pilha = 2 * i + (v < 0 ? 1 : 0);
                    m.porDentro = k != (v > 0 ? ultimoAcima : ultimoAbaixo);
                }
                if (deitada) {
                    m.meio = ponta.y();
                    m.fim = std::clamp(ponta.x(), area.left(), area.right());
                    m.cresce = v > 0;
                } else {
                    m.meio = ponta.x();
                    m.fim = std::clamp(ponta.y(), area.top(), area.bottom());
                    m.cresce = v < 0; // a column of a positive value grows up, towards smaller y
                }
                const double inicio = deitada ? area.top() : area.left(), final = deitada ? area.bottom() : area.right();
                if (m.meio >= inicio && m.meio <= final)
                    r.push_back(m);
            }
        }
        return r;
    }

    // The rectangles of the marks written in one way. A mark's own place is past its bar's end
    // (inside the end for a stacked segment with another past it), or the other of the two when
    // the plot has no room there. A mark whose place is taken may go (as far as the way allows) to
    // the free place along its bar nearest to it, off the bar when there is one; a stack's marks
    // keep the order of its segments. A mark with no free place inside the plot gets none.
    static std::vector<std::optional<QRectF>> dispoe(const std::vector<Marca>& marcas, const std::vector<QSizeF>& tamanhos, bool deitada,
                                                     const Modo& modo, const QRectF& area)
    {
        std::vector<std::optional<QRectF>> r(marcas.size());
        std::vector<QRectF> postas;
        std::map<int, double> limites; // a stack's last mark: its outer edge along
        const double ao0 = deitada ? area.left() : area.top(), ao1 = deitada ? area.right() : area.bottom();
        const double at0 = deitada ? area.top() : area.left(), at1 = deitada ? area.bottom() : area.right();
        for (size_t i = 0; i < marcas.size(); ++i) {
            const Marca& m = marcas[i];
            // The mark's length along the bar and its breadth across.
            const QSizeF t = tamanhos[i];
            const double comprimento = deitada || modo.virada ? t.width() : t.height();
            const double largura = deitada || modo.virada ? t.height() : t.width();
            if (largura > at1 - at0 || comprimento > ao1 - ao0)
                continue;
            const double atravessa = std::clamp(m.meio - largura / 2, at0, at1 - largura);
            const auto retangulo = [&](double ao) {
                return deitada ? QRectF(ao, atravessa, comprimento, largura) : QRectF(atravessa, ao, largura, comprimento);
            };
            const auto naArea = [&](double ao) { return ao >= ao0 && ao + comprimento <= ao1; };
            const auto livre = [&](double ao) {
                if (!naArea(ao))
                    return false;
                if (const auto l = limites.find(m.pilha); m.pilha >= 0 && l != limites.end()
                    && (m.cresce ? ao < l->second : ao + comprimento > l->second))
                    return false;
                const QRectF q = retangulo(ao);
                for (const QRectF& p : postas)
                    if (p.adjusted(-Espaco / 2, -Espaco / 2, Espaco / 2, Espaco / 2).intersects(q))
                        return false;
                return true;
            };
            const double alem = m.cresce ? m.fim + Folga : m.fim - Folga - comprimento;
            const double dentro = m.cresce ? m.fim - Folga - comprimento : m.fim + Folga;
            double proprio = m.porDentro ? dentro : alem, outro = m.porDentro ? alem : dentro;
            if (!naArea(proprio))
                std::swap(proprio, outro);
            std::vector<double> candidatos = {proprio};
            if (modo.desloca != Desloca::Nao) {
                candidatos.push_back(outro);
                // Just before or just past each mark already placed.
                for (const QRectF& p : postas) {
                    candidatos.push_back((deitada ? p.left() : p.top()) - Espaco - comprimento);
                    candidatos.push_back((deitada ? p.right() : p.bottom()) + Espaco);
                }
            }
            // Off its bar first (a mark standing inside its end keeps to it), then the nearest.
            const auto sobreABarra = [&](double ao) { return !m.porDentro && (m.cresce ? ao < m.fim : ao + comprimento > m.fim); };
            std::optional<double> onde;
            for (double ao : candidatos)
                if (livre(ao) && (ao == proprio || modo.desloca == Desloca::Livre || !sobreABarra(ao))
                    && (!onde || std::pair(sobreABarra(ao), std::abs(ao - proprio)) < std::pair(sobreABarra(*onde), std::abs(*onde - proprio))))
                    onde = ao;
            if (onde) {
                r[i] = retangulo(*onde);
                postas.push_back(*r[i]);
                if (m.pilha >= 0)
                    limites[m.pilha] = m.cresce ? *onde + comprimento : *onde;
            }
        }
        return r;
    }

    void refaz()
    {
        limpa();
        if (!grafico || !serie || !serie->isVisible() || !serie->chart())
            return;
        const bool deitada = horizontal();
        const QRectF area = grafico->plotArea();
        const std::vector<Marca> lista = marcas(deitada, area);
        if (lista.empty())
            return;

        QGraphicsSimpleTextItem medida;
        const QFont fonte = medida.font();
        const double normal = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 9;
        const auto tamanhos = [&](double pontos) {
            QFont f = fonte;
            f.setPointSizeF(pontos);
            medida.setFont(f);
            std::vector<QSizeF> r;
            for (const Marca& m : lista) {
                medida.setText(m.texto);
                r.push_back(medida.boundingRect().size());
            }
            return r;
        };

        // The marks at their own places, as they are, then turned a quarter, then moved along their
        // bars but off them, in the normal font and then in smaller ones; then moved anywhere along
        // their bars, over the bars too, from the normal font down. When even that leaves some mark
        // without room, the way that places the most is kept and the marks left without room are
        // not drawn: never over another mark nor past the plot.
        std::vector<double> fontes;
        for (double pontos = normal;; pontos = std::max(MenorFonte, pontos - 1)) {
            fontes.push_back(pontos);
            if (pontos <= MenorFonte)
                break;
        }
        std::vector<Modo> modos;
        for (double pontos : fontes)
            for (Desloca d : {Desloca::Nao, Desloca::ForaDaBarra})
                for (bool virada : {false, true})
                    if (!virada || !deitada)
                        modos.push_back({pontos, virada, d});
        for (double pontos : fontes)
            for (bool virada : {false, true})
                if (!virada || !deitada)
                    modos.push_back({pontos, virada, Desloca::Livre});
        Modo escolhido;
        std::vector<std::optional<QRectF>> lugares;
        size_t maisPostas = 0;
        std::map<double, std::vector<QSizeF>> medidas;
        for (const Modo& modo : modos) {
            auto m = medidas.find(modo.pontos);
            if (m == medidas.end())
                m = medidas.emplace(modo.pontos, tamanhos(modo.pontos)).first;
            std::vector<std::optional<QRectF>> l = dispoe(lista, m->second, deitada, modo, area);
            const size_t postas = size_t(std::count_if(l.begin(), l.end(), [](const auto& o) { return o.has_value(); }));
            if (lugares.empty() || postas > maisPostas) {
                escolhido = modo;
                lugares = std::move(l);
                maisPostas = postas;
            }
            if (maisPostas == lista.size())
                break;
        }

        QFont f = fonte;
        f.setPointSizeF(escolhido.pontos);
        for (size_t i = 0; i < lista.size(); ++i) {
            if (!lugares[i])
                continue;
            auto* t = new QGraphicsSimpleTextItem(lista[i].texto, grafico);
            t->setFont(f);
            t->setZValue(10);
            if (escolhido.virada)
                t->setRotation(-90);
            // Where the item's own corner must stand for its drawn box to fill the place.
            const QRectF caixa = t->mapRectToParent(t->boundingRect());
            t->setPos(lugares[i]->topLeft() - caixa.topLeft());
            // A mark wholly inside a dark bar is written in white.
            const QColor c = lista[i].cor;
            if (lista[i].barra.contains(*lugares[i]) && 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 128)
                t->setBrush(Qt::white);
            itens.push_back(t);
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
