#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <vector>

namespace zv::rel {

// Who may read a file the engine writes: whoever the folder lets in (reports), or the program's
// account only (mode 0600 from the first byte: a slip carries its payer's name, address and tax
// number).
enum class Leitura { Todos, SoODono };

// What a report laid out: pages of positioned items, in millimetres from the page's top-left
// corner. The preview, the printer, PDF and the exports all paint or read this model.
struct ItemPagina {
    enum class Tipo { Texto, Imagem, Linha, Retangulo, Barras };
    Tipo tipo = Tipo::Texto;
    QRectF ret;                   // mm; for a line: from top-left to bottom-right of ret
    QString texto;
    QString nome;                 // the element's component name ("QRLblTitulo"), empty when it has none
    QFont fonte;                  // point size is in typographic points
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebraLinha = false;
    double pontosDesenhados = 0;  // the size (points) the text was designed at, when fitting shrank it; 0: not shrunk
    QColor cor = Qt::black;
    QColor fundo;                 // fill of a rectangle; invalid: no fill
    double espessura = 0.2;       // mm, lines and frames
    QImage imagem;                // shared, not copied per page
    bool mantemProporcao = false;
    std::vector<QRectF> barras;   // mm, absolute
    // A single-line text's width as the layout left it (mm, its widest line or a bound above it),
    // with the text and font it measured: the painter reads it while both are still these.
    double larguraMedida = -1;
    QString textoMedido;
    QFont fonteMedida;
};

struct Pagina {
    std::vector<ItemPagina> itens;
};

// One exported cell: the typed value (numbers and dates stay numbers and dates) and the printed text.
struct Celula {
    QVariant valor;
    QString texto;
    QString formato; // spreadsheet number format, empty for text
};

struct ModeloPaginas {
    QString titulo;
    QSizeF tamanho;              // mm, as printed (landscape already swapped)
    bool paisagem = false;
    std::vector<Pagina> paginas;
    // Table of the detail rows for the spreadsheet: column titles and one row per printed detail.
    QStringList colunas;
    std::vector<std::vector<Celula>> linhas;
    bool cancelado = false;      // the layout was cancelled by the user
    // Totals that differ from the sum of the lines they total as printed (a line's text changed
    // after its value was taken, a row counted that printed no line): "name: total printed, sum".
    QStringList totaisDivergentes;

    int quantidadePaginas() const { return int(paginas.size()); }
    // Every text of a page in reading order (top to bottom, left to right).
    QStringList textos(int pagina) const;
    // The texts of every page, page after page.
    QStringList textos() const;
    // Texts of the items with this component name, over all pages.
    QStringList textosDe(const QString& nome) const;
    // First text item on a page with this name (nullptr when none).
    const ItemPagina* item(int pagina, const QString& nome) const;
};

// The texts of a page grouped in lines (tops within a millimetre of the line's first item), each
// line from left to right, lines from top to bottom.
std::vector<std::vector<const ItemPagina*>> linhasDeTexto(const Pagina& pagina);

} // namespace zv::rel
