/*
 * Measures the texts of laid-out pages and reports, as data or ready sentences, those that are
 * cut, shrunk, too close to a neighbour or crossed by a line. The page checks take a finished
 * model and change nothing in it, so they can run in any order. One function merges the graver
 * findings into a single list. While a checking mode object is alive, models handed to its
 * recorder are kept through a file-wide pointer, and that list is worked out over them only when
 * the findings are asked for.
 */
#include "platform/report/Verificacao.h"

#include "platform/report/Ajuste.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace zv::rel {

namespace {

// The mode now alive, or null. It is what registra looks at, so while it is null nothing is kept.
ModoVerificacao* g_modo = nullptr;

// A text this much (mm) past its box counts as cut: measuring devices round glyphs differently.
constexpr double Folga = 0.1;

} // namespace

// The two measures are widths or heights, whichever test of textosCortados found the cut; the
// sentence does not say which.
QString Corte::descricao() const
{
    return QStringLiteral("\"%1\" (%2, página %3): %4 mm em %5 mm%6")
        .arg(texto, nome.isEmpty() ? QStringLiteral("sem nome") : nome)
        .arg(pagina)
        .arg(medida, 0, 'f', 1)
        .arg(caixa, 0, 'f', 1)
        .arg(perdeDigito ? QStringLiteral(", perde dígitos") : QString());
}

// Gives at most one entry per text: width is tested first, and height only when the width fits.
// Blank texts are skipped, since cutting them loses nothing.
std::vector<Corte> textosCortados(const ModeloPaginas& m)
{
    std::vector<Corte> r;
    for (int p = 0; p < m.quantidadePaginas(); ++p) {
        for (const ItemPagina& it : m.paginas[p].itens) {
            if (it.tipo != ItemPagina::Tipo::Texto || it.texto.trimmed().isEmpty())
                continue;
            Corte c;
            c.pagina = p + 1;
            c.nome = it.nome;
            c.texto = it.texto;
            if (it.quebraLinha) {
                // A line still wider than the box (a character wider than it) is cut at its side.
                const QString linhas = linhasQuebradas(it.fonte, it.ret.width(), it.texto).join(QLatin1Char('\n'));
                c.medida = larguraTexto(it.fonte, linhas);
                c.caixa = it.ret.width();
                if (c.medida > c.caixa + Folga) {
                    // The digit test gets the same widened limit as the cut test, so the two
                    // agree: in a 20 mm box, 20.05 mm is no cut and 20.2 mm is.
                    c.perdeDigito = perdeDigito(it.fonte, linhas, c.caixa + Folga, it.alinhamento);
                    r.push_back(std::move(c));
                    continue;
                }
                // From here the two measures are heights, replacing the widths that passed. In a
                // box 10 mm high, lines taking 10.8 mm are accepted and 11.2 mm are reported.
                c.medida = alturaTextoQuebrado(it.fonte, it.ret.width(), it.alinhamento, it.texto);
                c.caixa = it.ret.height();
                // A wrapped text's last line may reach into the box's bottom margin.
                if (c.medida <= c.caixa + 1.0)
                    continue;
                // Which line is lost is not worked out here, so a digit anywhere in the text
                // counts as lost.
                c.perdeDigito = std::any_of(it.texto.begin(), it.texto.end(), [](QChar ch) { return ch.isDigit(); });
            } else {
                c.medida = larguraTexto(it.fonte, it.texto);
                c.caixa = it.ret.width();
                if (c.medida > c.caixa + Folga) {
                    c.perdeDigito = perdeDigito(it.fonte, it.texto, c.caixa + Folga, it.alinhamento);
                    r.push_back(std::move(c));
                    continue;
                }
                // Lines of its own (line feeds) taller than a box that does not wrap: the painter
                // shows the middle ones.
                if (!it.texto.contains(QLatin1Char('\n')))
                    continue;
                // The huge width keeps lines from wrapping, so the height comes from the text's
                // own line feeds alone.
                c.medida = alturaTextoQuebrado(it.fonte, 1e6, it.alinhamento, it.texto);
                c.caixa = it.ret.height();
                if (c.medida <= c.caixa + 1.0)
                    continue;
                c.perdeDigito = std::any_of(it.texto.begin(), it.texto.end(), [](QChar ch) { return ch.isDigit(); });
            }
            // Only height cuts get here; width cuts were stored above and went on to the next
            // item.
            r.push_back(std::move(c));
        }
    }
    return r;
}

// Lists texts whose font is now below FonteLegivel, provided pontosDesenhados is set (above zero).
// The tiny tolerance keeps a size equal to the limit but for rounding out of the list.
QStringList textosEncolhidos(const ModeloPaginas& m)
{
    QStringList r;
    for (int p = 0; p < m.quantidadePaginas(); ++p)
        for (const ItemPagina& it : m.paginas[p].itens)
            if (it.tipo == ItemPagina::Tipo::Texto && it.pontosDesenhados > 0 && it.fonte.pointSizeF() < FonteLegivel - 1e-6)
                r << QStringLiteral("\"%1\" (%2, página %3): %4 pt de %5 pt")
                         .arg(it.texto, it.nome.isEmpty() ? QStringLiteral("sem nome") : it.nome)
                         .arg(p + 1)
                         .arg(it.fonte.pointSizeF(), 0, 'f', 1)
                         .arg(it.pontosDesenhados, 0, 'f', 1);
    return r;
}

QString Encosto::descricao() const
{
    const auto nomeado = [](const QString& texto, const QString& nome) {
        return QStringLiteral("\"%1\" (%2)").arg(texto, nome.isEmpty() ? QStringLiteral("sem nome") : nome);
    };
    return QStringLiteral("%1 e %2, página %3: %4 mm entre eles")
        .arg(nomeado(textoEsquerda, nomeEsquerda), nomeado(textoDireita, nomeDireita))
        .arg(pagina)
        .arg(distancia, 0, 'f', 1);
}

// Sorts each page's texts by drawn left edge and compares each with those after it, so a pair
// comes out once, the left one first.
std::vector<Encosto> textosEncostados(const ModeloPaginas& m)
{
    std::vector<Encosto> r;
    struct Desenhado {
        // Points into the model's own items, which outlive this list.
        const ItemPagina* item;
        double esquerda, direita;
    };
    for (int p = 0; p < m.quantidadePaginas(); ++p) {
        std::vector<Desenhado> textos;
        for (const ItemPagina& it : m.paginas[p].itens) {
            if (it.tipo != ItemPagina::Tipo::Texto || it.texto.trimmed().isEmpty())
                continue;
            const auto [e, d] = extensaoDesenhada(it);
            textos.push_back({&it, e, d});
        }
        std::sort(textos.begin(), textos.end(), [](const Desenhado& a, const Desenhado& b) { return a.esquerda < b.esquerda; });
        for (size_t i = 0; i < textos.size(); ++i) {
            const Desenhado& a = textos[i];
            for (size_t j = i + 1; j < textos.size(); ++j) {
                const Desenhado& b = textos[j];
                if (b.esquerda >= a.direita + Separacao - Folga)
                    break; // sorted: the rest start further right
                // On one line: their boxes share more than a millimetre of height.
                const double vertical = std::min(a.item->ret.bottom(), b.item->ret.bottom()) - std::max(a.item->ret.top(), b.item->ret.top());
                // Goes on instead of stopping: the order is by left edge and says nothing about
                // height. Boxes from 10 to 15 and from 14.5 to 19 share 0.5 mm, so they are
                // different lines; boxes apart give a negative number.
                if (vertical <= 1.0)
                    continue;
                // The distance is negative when the texts overlap: one ending at 30 mm and the
                // next starting at 28 give -2.
                r.push_back({p + 1, a.item->nome, a.item->texto, b.item->nome, b.item->texto, b.esquerda - a.direita});
            }
        }
    }
    return r;
}

// Tests each text's drawn extent, not its box, against the page's lines.
QStringList textosSobreLinhas(const ModeloPaginas& m)
{
    // How far (mm) a line may reach into a text's drawn letters: glyphs' side bearings and a
    // rule's own thickness.
    constexpr double Margem = 0.15;
    QStringList r;
    for (int p = 0; p < m.quantidadePaginas(); ++p) {
        // The page's straight lines, each as a segment: a line item, or a frame's four sides.
        struct Segmento {
            double x1, y1, x2, y2;
        };
        std::vector<Segmento> linhas;
        for (const ItemPagina& it : m.paginas[p].itens) {
            const QRectF& q = it.ret;
            if (it.tipo == ItemPagina::Tipo::Linha) {
                linhas.push_back({q.left(), q.top(), q.right(), q.bottom()});
            } else if (it.tipo == ItemPagina::Tipo::Retangulo && it.espessura > 0) {
                linhas.push_back({q.left(), q.top(), q.left(), q.bottom()});
                linhas.push_back({q.right(), q.top(), q.right(), q.bottom()});
                linhas.push_back({q.left(), q.top(), q.right(), q.top()});
                linhas.push_back({q.left(), q.bottom(), q.right(), q.bottom()});
            }
        }
        if (linhas.empty())
            continue;
        for (const ItemPagina& it : m.paginas[p].itens) {
            if (it.tipo != ItemPagina::Tipo::Texto || it.texto.trimmed().isEmpty())
                continue;
            const auto [esq, dir] = extensaoDesenhada(it);
            auto [topo, base] = alturaDesenhada(it);
            if (it.quebraLinha) {
                // The painter keeps a wrapped text's lines inside its box's height.
                topo = std::max(topo, it.ret.top());
                base = std::min(base, it.ret.bottom());
            }
            for (const Segmento& s : linhas) {
                // A slanted segment is neither, so it never counts as crossing.
                const bool vertical = std::abs(s.x2 - s.x1) < 0.01;
                const bool horizontal = std::abs(s.y2 - s.y1) < 0.01;
                bool cruza = false;
                // The line must lie inside the text by more than the margin and also overlap it
                // along its own length. For letters from 20 to 50 mm, an upright line at 20.1 is
                // accepted and one at 20.3 crosses if the heights meet. The min and max allow for
                // segments drawn in either direction.
                if (vertical)
                    cruza = s.x1 > esq + Margem && s.x1 < dir - Margem && std::min(s.y1, s.y2) < base - Margem && std::max(s.y1, s.y2) > topo + Margem;
                else if (horizontal)
                    cruza = s.y1 > topo + Margem && s.y1 < base - Margem && std::min(s.x1, s.x2) < dir - Margem && std::max(s.x1, s.x2) > esq + Margem;
                if (!cruza)
                    continue;
                r << QStringLiteral("\"%1\" (%2, página %3): cruza a linha %4 em %5 mm")
                         .arg(it.texto, it.nome.isEmpty() ? QStringLiteral("sem nome") : it.nome)
                         .arg(p + 1)
                         .arg(vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
                         .arg(vertical ? s.x1 : s.y1, 0, 'f', 1);
                // One crossing is enough: a text is reported once, with the first line found.
                break;
            }
        }
    }
    return r;
}

// Takes cuts only when digits are lost, and leaves out shrunk texts and texts over lines, which
// have to be asked for separately.
QStringList problemas(const ModeloPaginas& m)
{
    QStringList r;
    for (const Corte& c : textosCortados(m))
        if (c.perdeDigito)
            r << QStringLiteral("cortado: ") + c.descricao();
    for (const Encosto& e : textosEncostados(m))
        r << QStringLiteral("encostados: ") + e.descricao();
    for (const QString& t : m.totaisDivergentes)
        r << QStringLiteral("total diferente das linhas: ") + t;
    return r;
}

// One mode at a time: the shared pointer must be free, so the previous one has to be destroyed
// first.
ModoVerificacao::ModoVerificacao()
{
    assert(!g_modo);
    g_modo = this;
}

// Stops registra from reaching an object that is gone.
ModoVerificacao::~ModoVerificacao() { g_modo = nullptr; }

// Runs the checks anew on each call and keeps the models, so it can be called repeatedly as more
// are recorded.
QStringList ModoVerificacao::achados() const
{
    QStringList r;
    for (const auto& m : m_modelos)
        for (const QString& p : problemas(*m))
            r << (m->titulo.isEmpty() ? QStringLiteral("(sem título)") : m->titulo) + QStringLiteral(": ") + p;
    return r;
}

// Hands the models over and leaves the list empty, so achados must be called before this to cover
// them.
std::vector<std::shared_ptr<const ModeloPaginas>> ModoVerificacao::leva() { return std::exchange(m_modelos, {}); }

// Shares ownership, so the pages stay available for checking after the caller lets go of them. A
// null model is ignored.
void ModoVerificacao::registra(const std::shared_ptr<const ModeloPaginas>& m)
{
    if (g_modo && m)
        g_modo->m_modelos.push_back(m);
}

} // namespace zv::rel
