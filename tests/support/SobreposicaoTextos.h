#pragma once
#include "platform/report/Ajuste.h"
#include "platform/report/Modelo.h"
#include "platform/report/Verificacao.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace zv::teste {

// The width (mm) a text item takes drawn at its own font: its widest line, as the engine measures it.
inline double larguraDesenhada(const zv::rel::ItemPagina& it) { return zv::rel::larguraTexto(it.fonte, it.texto); }

// The texts of a laid-out page that a reader cannot read whole, as "a | b" (two texts whose drawn
// extents cross on one line) or "a | (página)" (a text that runs past the page's edge). A text is
// drawn from its box by its alignment at its own width, whatever the box's width, as the painter
// draws it; a wrapped text stays inside its box. With `naCaixa` a text is taken as clipped to its
// box (what is drawn of a text wider than its box; textosCortados names those).
inline QStringList textosSobrepostos(const zv::rel::ModeloPaginas& m, int pagina, bool naCaixa = false)
{
    QStringList r;
    if (pagina < 0 || pagina >= m.quantidadePaginas())
        return r;
    struct Extensao {
        const zv::rel::ItemPagina* item;
        double esquerda, direita;
    };
    std::vector<Extensao> textos;
    for (const zv::rel::ItemPagina& it : m.paginas[pagina].itens) {
        if (it.tipo != zv::rel::ItemPagina::Tipo::Texto || it.texto.trimmed().isEmpty())
            continue;
        double largura = larguraDesenhada(it);
        if (it.quebraLinha || naCaixa)
            largura = std::min(largura, it.ret.width());
        double esquerda = it.ret.left();
        if (it.alinhamento & Qt::AlignRight)
            esquerda = it.ret.right() - largura;
        else if (it.alinhamento & Qt::AlignHCenter)
            esquerda = it.ret.center().x() - largura / 2;
        textos.push_back({&it, esquerda, esquerda + largura});
    }
    constexpr double Folga = 0.2; // mm
    for (size_t i = 0; i < textos.size(); ++i) {
        const Extensao& a = textos[i];
        if (a.esquerda < -Folga || a.direita > m.tamanho.width() + Folga)
            r << a.item->texto + QStringLiteral(" | (página)");
        for (size_t j = i + 1; j < textos.size(); ++j) {
            const Extensao& b = textos[j];
            const double vertical = std::min(a.item->ret.bottom(), b.item->ret.bottom()) - std::max(a.item->ret.top(), b.item->ret.top());
            const double horizontal = std::min(a.direita, b.direita) - std::max(a.esquerda, b.esquerda);
            if (vertical > 1.0 && horizontal > Folga)
                r << a.item->texto + QStringLiteral(" | ") + b.item->texto;
        }
    }
    return r;
}

// The texts of a laid-out report wider than their boxes (the engine's test mode): the painter clips
// a text to its box, so a reader sees them cut. A wrapped text is named when a line of it is still
// wider than its box or its lines are taller than a box that does not stretch.
inline QStringList textosCortados(const zv::rel::ModeloPaginas& m)
{
    QStringList r;
    for (const zv::rel::Corte& c : zv::rel::textosCortados(m))
        r << c.descricao();
    return r;
}

// The wrapped texts of a laid-out report holding a word wider than their box: such a word is broken
// inside itself to fit (textosCortados reports only what is still cut), so a column meant to hold
// its longest word whole is checked here.
inline QStringList palavrasCortadas(const zv::rel::ModeloPaginas& m)
{
    QStringList r;
    for (const zv::rel::Pagina& p : m.paginas)
        for (const zv::rel::ItemPagina& it : p.itens) {
            if (it.tipo != zv::rel::ItemPagina::Tipo::Texto || !it.quebraLinha)
                continue;
            for (const QString& palavra : it.texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (zv::rel::larguraTexto(it.fonte, palavra) > it.ret.width() + 0.2)
                    r << QStringLiteral("%1: \"%2\" %3 mm em %4 mm")
                             .arg(it.nome, palavra)
                             .arg(zv::rel::larguraTexto(it.fonte, palavra), 0, 'f', 1)
                             .arg(it.ret.width(), 0, 'f', 1);
        }
    return r;
}

// The same over every page.
inline QStringList textosSobrepostos(const zv::rel::ModeloPaginas& m, bool naCaixa = false)
{
    QStringList r;
    for (int i = 0; i < m.quantidadePaginas(); ++i)
        r << textosSobrepostos(m, i, naCaixa);
    return r;
}

} // namespace zv::teste
