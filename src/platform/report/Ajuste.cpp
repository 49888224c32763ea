#include "platform/report/Ajuste.h"

#include "platform/report/FonteRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace zv::rel {

namespace {

constexpr double PxPorMm = 720 / 25.4;
// What a fitted text keeps free of its box: other devices round glyph sizes to their pixels.
constexpr double Reserva = 1.02;
// A text this much wider than its box (mm) is cut by it.
constexpr double Tolerancia = 0.05;
// How far (mm) a drawn line may reach into a text's letters before it runs through them (side
// bearings, the line's own thickness); the test mode measures crossings the same way.
constexpr double MargemLinha = 0.15;

const QImage& dispositivo()
{
    static const QImage d = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(720 / 0.0254));
        i.setDotsPerMeterY(qRound(720 / 0.0254));
        return i;
    }();
    return d;
}

// The font as the report draws it: in the report font (FonteRelatorio.h), at its size or 8 points.
QFont fonteReal(const QFont& pedida)
{
    const QFont f = fonteImpressa(pedida);
    if (f.pointSizeF() > 0)
        return f;
    QFont r = f;
    r.setPointSizeF(8);
    return r;
}

// What a figure's line holds (MedidorTexto): its characters' index in the advances kept, or -1.
constexpr char Figuras[] = "0123456789.,-/: ";

// Each ASCII character's index in Figuras, or -1.
constexpr std::array<signed char, 128> IndicesFiguras = [] {
    std::array<signed char, 128> t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 16; ++i)
        t[size_t(Figuras[i])] = static_cast<signed char>(i);
    return t;
}();

QChar figura(int i) { return QLatin1Char(Figuras[i]); }

// The metrics of the fonts measured lately (a layout uses a few; shrunk texts add sizes).
const QFontMetricsF& metricas(const QFont& fonte) { return medidorTexto(fonte, &dispositivo()).metricas(); }

bool temDigito(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

struct Extensao {
    ItemPagina* item;
    double esquerda, direita;
    bool cortado; // a text wider than its box
    double largura; // texts: drawn width
    // Whether `largura` is the text's width itself, or a bound of it (a line of figures not laid
    // out): then the text's place on the page lies within esquerda and direita.
    bool exata = true;
};

double esquerdaDesenhada(const ItemPagina& it, double largura)
{
    if (it.alinhamento & Qt::AlignRight)
        return it.ret.right() - largura;
    if (it.alinhamento & Qt::AlignHCenter)
        return it.ret.center().x() - largura / 2;
    return it.ret.left();
}

bool mesmasLinhas(const ItemPagina& a, const ItemPagina& b)
{
    return std::min(a.ret.bottom(), b.ret.bottom()) - std::max(a.ret.top(), b.ret.top()) > 0.3;
}

// A single-line text that needs fitting.
bool ajustavel(const ItemPagina& it)
{
    return it.tipo == ItemPagina::Tipo::Texto && !it.quebraLinha && !it.texto.trimmed().isEmpty();
}

} // namespace

MedidorTexto::MedidorTexto(const QFont& fonte, const QPaintDevice* dispositivo) : m_fm(fonte, const_cast<QPaintDevice*>(dispositivo)) {}

double MedidorTexto::largura(const QString& linha)
{
    const auto achada = m_larguras.constFind(linha);
    if (achada != m_larguras.cend())
        return *achada;
    if (m_larguras.size() >= 8192)
        m_larguras.clear();
    return *m_larguras.insert(linha, m_fm.horizontalAdvance(linha));
}

// Whether no pair of the figures' characters is laid out wider than the two apart (no kerning
// pushes them apart): then a line of them is at most the sum of its characters' advances.
bool MedidorTexto::somaSegura()
{
    if (m_segura >= 0)
        return m_segura == 1;
    for (int i = 0; i < 16; ++i)
        m_avancos[i] = m_fm.horizontalAdvance(figura(i));
    m_segura = 1;
    for (int i = 0; i < 16 && m_segura; ++i)
        for (int j = 0; j < 16; ++j)
            if (m_fm.horizontalAdvance(QString(figura(i)) + figura(j)) > m_avancos[i] + m_avancos[j] + 1e-6) {
                m_segura = 0;
                break;
            }
    return m_segura == 1;
}

double MedidorTexto::limiteFiguras(const QString& linha)
{
    if (m_segura == 0 || (m_segura < 0 && !somaSegura()))
        return -1;
    double soma = 0;
    const QChar* c = linha.constData();
    for (const QChar* fim = c + linha.size(); c != fim; ++c) {
        const char16_t u = c->unicode();
        if (u >= 128 || IndicesFiguras[u] < 0)
            return -1;
        soma += m_avancos[IndicesFiguras[u]];
    }
    // A pixel more: a device may round the glyphs' places along the line rather than each advance.
    return soma + 1;
}

double MedidorTexto::limite(const QString& linha, bool* exata)
{
    const double figuras = limiteFiguras(linha);
    if (exata)
        *exata = figuras < 0;
    return figuras < 0 ? largura(linha) : figuras;
}

MedidorTexto& medidorTexto(const QFont& fonte, const QPaintDevice* dispositivo)
{
    struct Guardado {
        QFont fonte;
        int dpiX, dpiY;
        std::unique_ptr<MedidorTexto> medidor;
    };
    thread_local std::vector<Guardado> guardados;
    thread_local size_t ultimo = 0;
    const int dpiX = dispositivo->logicalDpiX(), dpiY = dispositivo->logicalDpiY();
    const auto mesmo = [&](const Guardado& g) { return g.dpiX == dpiX && g.dpiY == dpiY && g.fonte == fonte; };
    if (ultimo < guardados.size() && mesmo(guardados[ultimo]))
        return *guardados[ultimo].medidor;
    for (size_t i = 0; i < guardados.size(); ++i)
        if (mesmo(guardados[i])) {
            ultimo = i;
            return *guardados[i].medidor;
        }
    // A full cache starts again; the measurers it held live on until the next time it fills, so a
    // measurer a caller still holds while it asks for another font's stays valid.
    thread_local std::vector<Guardado> anteriores;
    if (guardados.size() >= 64) {
        anteriores = std::move(guardados);
        guardados.clear();
    }
    guardados.push_back({fonte, dpiX, dpiY, std::make_unique<MedidorTexto>(fonteReal(fonte), dispositivo)});
    ultimo = guardados.size() - 1;
    return *guardados.back().medidor;
}

double larguraTexto(const QFont& fonte, const QString& texto)
{
    MedidorTexto& m = medidorTexto(fonte, &dispositivo());
    if (!texto.contains(QLatin1Char('\n')))
        return m.largura(texto) / PxPorMm;
    double w = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        w = std::max(w, m.largura(linha));
    return w / PxPorMm;
}

QStringList linhasQuebradas(const QFont& fonte, double largura, const QString& texto)
{
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const double caixa = largura * PxPorMm;
    QStringList linhas;
    // A carriage return is a blank to the painter; a line feed starts a new line.
    for (const QString& paragrafo : QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')).split(QLatin1Char('\n'))) {
        QTextLayout leiaute(paragrafo, fonteReal(fonte), &dispositivo());
        leiaute.setTextOption(opcao);
        leiaute.beginLayout();
        bool alguma = false;
        for (QTextLine l = leiaute.createLine(); l.isValid(); l = leiaute.createLine()) {
            l.setLineWidth(caixa);
            QString linha = paragrafo.mid(l.textStart(), l.textLength());
            while (linha.endsWith(QLatin1Char(' ')))
                linha.chop(1);
            linhas << linha;
            alguma = true;
        }
        leiaute.endLayout();
        if (!alguma)
            linhas << QString();
    }
    return linhas;
}

double alturaTextoQuebrado(const QFont& fonte, double largura, Qt::Alignment alinhamento, const QString& texto)
{
    const QRectF r = metricas(fonte).boundingRect(QRectF(0, 0, largura * PxPorMm, 1e7), int(alinhamento & Qt::AlignHorizontal_Mask),
                                                  linhasQuebradas(fonte, largura, texto).join(QLatin1Char('\n')));
    return r.height() / PxPorMm;
}

std::vector<double> basesLinhasQuebradas(const QFont& fonte, const QStringList& linhas, double largura, double altura,
                                         Qt::Alignment alinhamento)
{
    const QFontMetricsF& fm = metricas(fonte);
    const double total = fm.boundingRect(QRectF(0, 0, largura * PxPorMm, 1e7), int(alinhamento & Qt::AlignHorizontal_Mask),
                                         linhas.join(QLatin1Char('\n')))
                             .height()
        / PxPorMm;
    const double linha = (fm.ascent() + fm.descent()) / PxPorMm;
    const double passo = linhas.size() > 1 ? (total - linha) / double(linhas.size() - 1) : 0;
    double topo = 0;
    if (alinhamento & Qt::AlignBottom)
        topo = altura - total;
    else if (alinhamento & Qt::AlignVCenter)
        topo = (altura - total) / 2;
    std::vector<double> bases;
    bases.reserve(size_t(linhas.size()));
    for (qsizetype i = 0; i < linhas.size(); ++i)
        bases.push_back(topo + double(i) * passo + fm.ascent() / PxPorMm);
    return bases;
}

bool perdeDigito(const QFont& fonte, const QString& texto, double largura, Qt::Alignment alinhamento)
{
    const QFontMetricsF& fm = metricas(fonte);
    const double caixa = largura * PxPorMm;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const double total = fm.horizontalAdvance(linha);
        if (total <= caixa + Tolerancia * PxPorMm || !temDigito(linha))
            continue;
        // The box's edges on the text's own axis (0 at the text's left end).
        double de = 0;
        if (alinhamento & Qt::AlignRight)
            de = total - caixa;
        else if (alinhamento & Qt::AlignHCenter)
            de = (total - caixa) / 2;
        const double ate = de + caixa;
        double x = 0;
        for (QChar c : linha) {
            const double w = fm.horizontalAdvance(c);
            // A character not wholly inside the box is cut.
            if (c.isDigit() && (x < de - 0.01 || x + w > ate + 0.01))
                return true;
            x += w;
        }
    }
    return false;
}

std::pair<double, double> extensaoDesenhada(const ItemPagina& it)
{
    double w = larguraTexto(it.fonte, it.quebraLinha ? linhasQuebradas(it.fonte, it.ret.width(), it.texto).join(QLatin1Char('\n'))
                                                      : it.texto);
    if (w > it.ret.width() + Tolerancia)
        return {it.ret.left(), it.ret.right()};
    w = std::min(w, it.ret.width());
    const double e = esquerdaDesenhada(it, w);
    return {e, e + w};
}

std::pair<double, double> alturaDesenhada(const ItemPagina& it)
{
    const QFontMetricsF& fm = metricas(it.fonte);
    const double linha = fm.height() / PxPorMm;
    const double altura = it.quebraLinha ? alturaTextoQuebrado(it.fonte, it.ret.width(), it.alinhamento, it.texto) : linha;
    double topo = it.ret.center().y() - altura / 2;
    if (it.alinhamento & Qt::AlignTop)
        topo = it.ret.top();
    else if (it.alinhamento & Qt::AlignBottom)
        topo = it.ret.bottom() - altura;
    const double ascendente = fm.ascent() / PxPorMm;
    return {topo + ascendente - fm.capHeight() / PxPorMm, topo + altura - linha + ascendente};
}

namespace {

// A single-line text's width (mm), or for a line of figures a bound of it (`exata` false).
double limiteTexto(const QFont& fonte, const QString& texto, bool* exata)
{
    const double figuras = medidorTexto(fonte, &dispositivo()).limiteFiguras(texto);
    *exata = figuras < 0;
    return figuras < 0 ? larguraTexto(fonte, texto) : figuras / PxPorMm;
}

// The text's place from its width itself, where it was placed by a bound.
void exata(Extensao& a)
{
    if (a.exata)
        return;
    a.exata = true;
    const ItemPagina& it = *a.item;
    a.largura = larguraTexto(it.fonte, it.texto);
    const double w = std::min(a.largura, it.ret.width());
    a.esquerda = esquerdaDesenhada(it, w);
    a.direita = a.esquerda + w;
}

void exatas(std::vector<Extensao>& ext)
{
    for (Extensao& a : ext)
        exata(a);
}

// A drawn line of the band that runs down the page (a line item, a frame's side): at x, from de to
// ate (mm).
struct Vertical {
    double x, de, ate;
};

// A text wider than its box takes the free room beside it on the side its alignment grows to (up to
// Separacao from what the band has there on its lines, or the margins), then a smaller font. A text
// that would then run across a drawn line or a frame's side standing in that room (one that runs
// through its letters' height) takes the room up to Separacao before that line instead.
void encaixa(Extensao& a, std::vector<Extensao>& ext, double esquerda, double direita, const std::vector<Vertical>& verticais)
{
    // The free room is what the others take as drawn.
    exatas(ext);
    ItemPagina& it = *a.item;
    double livreEsq = std::min(esquerda, it.ret.left());
    double livreDir = std::max(direita, it.ret.right());
    for (const Extensao& b : ext) {
        if (&b == &a || !mesmasLinhas(it, *b.item))
            continue;
        if (b.direita <= it.ret.left() + Tolerancia)
            livreEsq = std::max(livreEsq, std::min(it.ret.left(), b.direita + Separacao));
        else if (b.esquerda >= it.ret.right() - Tolerancia)
            livreDir = std::min(livreDir, std::max(it.ret.right(), b.esquerda - Separacao));
        // A neighbour drawn inside the box on the side the text grows to, on its very line (a
        // field placed over the box's last millimetres, a little lower): the text stops before it
        // too, its box narrowed.
        else if (std::min(it.ret.bottom(), b.item->ret.bottom()) - std::max(it.ret.top(), b.item->ret.top()) > 1.0) {
            if (!(it.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)) && b.esquerda > it.ret.left() + Tolerancia)
                livreDir = std::min(livreDir, std::max(it.ret.left() + Separacao, b.esquerda - Separacao));
            else if ((it.alinhamento & Qt::AlignRight) && b.direita < it.ret.right() - Tolerancia)
                livreEsq = std::max(livreEsq, std::min(it.ret.right() - Separacao, b.direita + Separacao));
        }
    }
    const double precisa = a.largura * Reserva;
    double de = it.ret.left(), ate = it.ret.right();
    const auto reparte = [&] {
        if (it.alinhamento & Qt::AlignRight) {
            de = std::max(livreEsq, ate - precisa);
        } else if (it.alinhamento & Qt::AlignHCenter) {
            const double c = it.ret.center().x();
            const double meia = std::min({precisa / 2, c - livreEsq, livreDir - c});
            de = c - meia;
            ate = c + meia;
        } else {
            ate = std::min(livreDir, de + precisa);
        }
    };
    reparte();
    if (!verticais.empty()) {
        // Where the text would be drawn in that room (the whole room when it must shrink).
        const double w = std::min(a.largura, ate - de);
        double e = de;
        if (it.alinhamento & Qt::AlignRight)
            e = ate - w;
        else if (it.alinhamento & Qt::AlignHCenter)
            e = (de + ate - w) / 2;
        const auto [topo, base] = alturaDesenhada(it);
        bool cruza = false;
        for (const Vertical& v : verticais) {
            if (v.de >= base - MargemLinha || v.ate <= topo + MargemLinha || v.x <= e + MargemLinha || v.x >= e + w - MargemLinha)
                continue;
            if (v.x <= it.ret.left() + Tolerancia) {
                livreEsq = std::max(livreEsq, std::min(it.ret.left(), v.x + Separacao));
                cruza = true;
            } else if (v.x >= it.ret.right() - Tolerancia) {
                livreDir = std::min(livreDir, std::max(it.ret.right(), v.x - Separacao));
                cruza = true;
            }
        }
        if (cruza) {
            de = it.ret.left();
            ate = it.ret.right();
            reparte();
        }
    }
    it.ret.setLeft(de);
    it.ret.setRight(ate);
    if (precisa > it.ret.width()) {
        const double tamanho = fonteReal(it.fonte).pointSizeF();
        const double piso = temDigito(it.texto) ? std::min(tamanho, FonteMinima) : tamanho * 5 / 6;
        double novo = std::max(piso, tamanho * it.ret.width() / precisa);
        if (it.pontosDesenhados <= 0)
            it.pontosDesenhados = tamanho;
        it.fonte.setPointSizeF(novo);
        // Glyph sizes do not scale quite in step with the font's.
        while (novo > piso && larguraTexto(it.fonte, it.texto) * Reserva > it.ret.width()) {
            novo = std::max(piso, novo * 0.97);
            it.fonte.setPointSizeF(novo);
        }
    }
    // What it now takes on the page.
    a.largura = larguraTexto(it.fonte, it.texto);
    const double w = std::min(it.ret.width(), a.largura);
    a.esquerda = esquerdaDesenhada(it, w);
    a.direita = a.esquerda + w;
}

// A single-line text whose end on that side comes in when its font shrinks (a text anchored on
// that side only moves).
bool recolheADireita(const ItemPagina& it) { return !(it.alinhamento & Qt::AlignRight); }
bool recolheAEsquerda(const ItemPagina& it) { return (it.alinhamento & (Qt::AlignRight | Qt::AlignHCenter)) != 0; }

// The box of a single-line text narrowed on one side to a limit; the text refitted in it.
void limita(Extensao& a, std::vector<Extensao>& ext, double esquerda, double direita, const std::vector<Vertical>& verticais,
            double limEsq, double limDir)
{
    ItemPagina& it = *a.item;
    it.ret.setLeft(std::max(it.ret.left(), limEsq));
    it.ret.setRight(std::min(it.ret.right(), limDir));
    if (a.largura > it.ret.width() + Tolerancia) {
        encaixa(a, ext, esquerda, direita, verticais);
        return;
    }
    const double w = std::min(it.ret.width(), a.largura);
    a.esquerda = esquerdaDesenhada(it, w);
    a.direita = a.esquerda + w;
}

} // namespace

void ajustaTextos(const std::vector<ItemPagina*>& itens, double esquerda, double direita)
{
    std::vector<Extensao> ext;
    ext.reserve(itens.size());
    std::vector<Vertical> verticais;
    int textos = 0;
    for (ItemPagina* it : itens) {
        const QRectF& q = it->ret;
        if (it->tipo == ItemPagina::Tipo::Linha && std::abs(q.width()) < 0.01) {
            verticais.push_back({q.left(), std::min(q.top(), q.bottom()), std::max(q.top(), q.bottom())});
        } else if (it->tipo == ItemPagina::Tipo::Retangulo && it->espessura > 0) {
            verticais.push_back({q.left(), q.top(), q.bottom()});
            verticais.push_back({q.right(), q.top(), q.bottom()});
        } else if (it->tipo == ItemPagina::Tipo::Texto) {
            if (it->texto.trimmed().isEmpty())
                continue;
            ++textos;
            if (ajustavel(*it)) {
                // Most texts fit their boxes with room to spare: a bound of a figure's width tells.
                bool medidaExata = true;
                double medida = limiteTexto(it->fonte, it->texto, &medidaExata);
                if (!medidaExata && medida > it->ret.width() + Tolerancia) {
                    medida = larguraTexto(it->fonte, it->texto);
                    medidaExata = true;
                }
                const bool cortado = medida > it->ret.width() + Tolerancia;
                const double w = std::min(medida, it->ret.width());
                const double e = cortado ? it->ret.left() : esquerdaDesenhada(*it, w);
                ext.push_back({it, e, cortado ? it->ret.right() : e + w, cortado, medida, medidaExata});
            } else {
                // A wrapped text may take any line of its box: the box is its.
                ext.push_back({it, it->ret.left(), it->ret.right(), false, it->ret.width()});
            }
        } else if (it->tipo == ItemPagina::Tipo::Imagem || it->tipo == ItemPagina::Tipo::Barras) {
            ext.push_back({it, it->ret.left(), it->ret.right(), false, it->ret.width()});
        }
    }
    if (textos == 0)
        return;
    for (Extensao& a : ext)
        if (a.cortado)
            encaixa(a, ext, esquerda, direita, verticais);
    // Two texts of a line keep Separacao between them: the one whose end shrinks back from the
    // other gives way (both half way when both do); two anchored there both move back half way.
    for (int passo = 0; passo < 4; ++passo) {
        bool mudou = false;
        for (size_t i = 0; i < ext.size(); ++i) {
            for (size_t j = i + 1; j < ext.size(); ++j) {
                Extensao* a = &ext[i];
                Extensao* b = &ext[j];
                if (!mesmasLinhas(*a->item, *b->item))
                    continue;
                if (!a->exata || !b->exata) {
                    // Places from bounds hold the places drawn: Separacao apart there, they are
                    // apart as drawn. Otherwise the pair is looked at as drawn.
                    const Extensao* x = a;
                    const Extensao* y = b;
                    if (x->esquerda + x->direita > y->esquerda + y->direita)
                        std::swap(x, y);
                    if (y->esquerda > x->esquerda && y->direita > x->direita && y->esquerda - x->direita >= Separacao - 1e-6)
                        continue;
                    exata(*a);
                    exata(*b);
                }
                if (a->esquerda + a->direita > b->esquerda + b->direita)
                    std::swap(a, b);
                // One over the other (a title across a line of figures) is no pair of neighbours.
                if (b->esquerda <= a->esquerda || b->direita <= a->direita)
                    continue;
                const double vao = b->esquerda - a->direita;
                if (vao >= Separacao - 1e-6)
                    continue;
                const bool ajA = ajustavel(*a->item), ajB = ajustavel(*b->item);
                const bool recA = ajA && recolheADireita(*a->item), recB = ajB && recolheAEsquerda(*b->item);
                double limA = a->direita, limB = b->esquerda;
                if (recA != recB) {
                    if (recA)
                        limA = b->esquerda - Separacao;
                    else
                        limB = a->direita + Separacao;
                } else if (ajA && ajB) {
                    const double meio = (a->direita + b->esquerda) / 2;
                    limA = meio - Separacao / 2;
                    limB = meio + Separacao / 2;
                } else if (ajA) {
                    limA = b->esquerda - Separacao;
                } else if (ajB) {
                    limB = a->direita + Separacao;
                } else {
                    continue; // neither can give way: the test mode names them
                }
                // A box is never narrowed to nothing.
                if (limA < a->direita && limA > a->item->ret.left() + Separacao) {
                    limita(*a, ext, esquerda, direita, verticais, -1e9, std::min(a->item->ret.right(), limA));
                    mudou = true;
                }
                if (limB > b->esquerda && limB < b->item->ret.right() - Separacao) {
                    limita(*b, ext, esquerda, direita, verticais, std::max(b->item->ret.left(), limB), 1e9);
                    mudou = true;
                }
            }
        }
        if (!mudou)
            break;
    }
    // What the painter checks again on its device: the width of each text as fitted.
    for (const Extensao& a : ext)
        if (a.item->tipo == ItemPagina::Tipo::Texto && !a.item->quebraLinha) {
            a.item->larguraMedida = a.largura;
            a.item->textoMedido = a.item->texto;
            a.item->fonteMedida = a.item->fonte;
        }
}

} // namespace zv::rel
