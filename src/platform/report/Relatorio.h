#pragma once
#include "platform/report/CodigoBarras.h"
#include "platform/report/Dados.h"
#include "platform/report/Modelo.h"
#include "platform/report/SaidaTexto.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace zv::rel {

// Our banded report engine. A report is a set of bands holding elements (texts, fields, totals,
// images, lines, frames, barcodes) placed in millimetres inside the band; laying it out over its
// data gives a ModeloPaginas that the preview, the printer, PDF, .xlsx, RTF and the text mode use.
//
// Order on a page: page header, title (first page only), column header, then for each row the
// group headers that open, the detail bands (in the order they were added), the group footers that
// close; the summary after the last row; the page footer at the bottom of every page.

// How a preview window opens.
enum class JanelaPrevia {
    Maximizada, // maximised, zoomed to the page width
    Normal,     // a normal window with the whole page in view (Visualizador::janelaNormal)
};

enum class TipoBanda { Titulo, CabecalhoPagina, CabecalhoColunas, CabecalhoGrupo, Detalhe, RodapeGrupo, Resumo, RodapePagina };
enum class Sistema { Nenhum, Pagina, TotalPaginas, PaginaDeTotal, Data, Hora, DataHora };
enum class Agregado { Nenhum, Soma, Contagem, Media };

using Calculo = std::function<QVariant(const Registro&)>;

struct Elemento {
    ItemPagina::Tipo tipo = ItemPagina::Tipo::Texto;
    QString nome;            // component name: found by Relatorio::elemento and kept in the page model
    QRectF ret;              // mm inside the band (x from the left margin, y from the band's top)
    bool visivel = true;

    // What a text (or barcode, or image) shows, first that applies: calculo, coluna, total, sistema,
    // valor, texto.
    QString texto;           // fixed text; for sistema a prefix, or a pattern with %1 (page) and %2 (pages)
    QVariant valor;          // fixed value printed with the mask
    QString coluna;          // column of the report's data
    Calculo calculo;         // computed per row
    Sistema sistema = Sistema::Nenhum;
    Agregado agregado = Agregado::Nenhum; // over coluna or calculo; in a group footer per group,
                                          // in the page footer per page, elsewhere running over the report
    bool moeda = false;      // sums in zv::Currency (exact) instead of double
    // A total of what a detail element prints (Banda::total over an element). A total over a
    // column that a detail element prints is one of that element's too. It sums each row's value
    // as the element prints it (rounded to its mask's decimals): a total is the sum of its lines.
    const Elemento* somaDe = nullptr;
    QString mascara;         // see Mascara.h
    // Last word on the printed text (the text can be changed; the row is the one being printed).
    std::function<void(QString& texto, const Registro&)> aoImprimir;

    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebraLinha = false; // word wrap inside the width
    bool estica = false;      // with quebraLinha: the band grows to show every line
    bool empurra = false;     // with estica: what stands below its top in the band moves down too
    // Frames and vertical lines: as much taller as their band grows for its wrapped texts (a
    // line's shade), or as the wrapped text they frame grows (a box around a request that runs
    // over several lines, in a band of several such boxes).
    bool cresceComBanda = false;
    const Elemento* cresceCom = nullptr;
    QColor cor = Qt::black;

    QImage imagem;            // images: fixed picture (a column or calculo gives picture bytes per row)
    bool mantemProporcao = false;
    double espessura = 0.2;   // lines and frames, mm
    QColor fundo;             // frames: fill
    TipoBarras barras = TipoBarras::Code128;
    bool mostraTexto = true;  // barcodes: digits under the bars

    Elemento& comMascara(const QString& m) { mascara = m; return *this; }
    Elemento& alinhado(Qt::Alignment a) { alinhamento = a; return *this; }
    Elemento& aDireita() { alinhamento = Qt::AlignRight | Qt::AlignVCenter; return *this; }
    Elemento& centralizado() { alinhamento = Qt::AlignHCenter | Qt::AlignVCenter; return *this; }
    Elemento& negrito(bool b = true) { fonte.setBold(b); return *this; }
    Elemento& tamanhoFonte(double pontos) { fonte.setPointSizeF(pontos); return *this; }
    Elemento& chamado(const QString& n) { nome = n; return *this; }
    Elemento& emMoeda(bool m = true) { moeda = m; return *this; }
    Elemento& comQuebra(bool esticaBanda = true) { quebraLinha = true; estica = esticaBanda; return *this; }
    Elemento& acompanhaBanda() { cresceComBanda = true; return *this; }
    Elemento& emoldura(const Elemento& texto) { cresceCom = &texto; return *this; }
};

class Banda {
public:
    Banda(TipoBanda tipo, double altura, const QFont& fonte) : tipo(tipo), altura(altura), m_fonte(fonte) {}

    TipoBanda tipo;
    double altura;           // mm
    bool visivel = true;
    QString nome;
    bool quebraPaginaAntes = false; // starts on a new page (not before the first band of the report)
    // Runs before each printing of the band; answer false to leave it out this time. It may change
    // the band (height, elements' texts and visibility) for this and later printings.
    std::function<bool(Banda&, const Registro&)> antesDeImprimir;
    std::deque<Elemento> elementos;

    Elemento& texto(double x, double y, double l, double a, const QString& texto);
    Elemento& campo(double x, double y, double l, double a, const QString& coluna);
    Elemento& calculado(double x, double y, double l, double a, Calculo calculo);
    Elemento& sistema(double x, double y, double l, double a, Sistema s, const QString& texto = {});
    Elemento& total(double x, double y, double l, double a, Agregado ag, const QString& coluna);
    Elemento& total(double x, double y, double l, double a, Agregado ag, Calculo calculo);
    // A total of what a detail element prints (its column or computed value, as printed).
    Elemento& total(double x, double y, double l, double a, Agregado ag, const Elemento& detalhe);
    Elemento& imagem(double x, double y, double l, double a, const QImage& imagem, bool mantemProporcao = false);
    Elemento& linha(double x1, double y1, double x2, double y2, double espessura = 0.2);
    Elemento& retangulo(double x, double y, double l, double a, double espessura = 0.2);
    // Barcode of a column's value; set `valor`/`texto`/`calculo` on the element for other sources.
    Elemento& codigoBarras(double x, double y, double l, double a, TipoBarras tipo, const QString& coluna = {});

    Elemento* elemento(const QString& nome);

    // Lets a text of the band (fixed, a column's or a computed value, as it prints for the row)
    // wrap whole: what stands below its top in the band, where the band's before-print left it,
    // moves down, and the band grows, by what its lines take beyond its box. Below two such texts
    // side by side, by the taller; below one under another, by both.
    void quebraEmpurrando(Elemento& e);

private:
    Elemento& novo(ItemPagina::Tipo tipo, double x, double y, double l, double a);
    QFont m_fonte;
};

// A group level: rows with the same key value are one group; a change of key closes the inner
// groups' footers and opens the headers from that level inward.
class Grupo {
public:
    Grupo(QString coluna, Calculo chave, std::function<Banda*(TipoBanda, double)> criaBanda)
        : coluna(std::move(coluna)), chave(std::move(chave)), m_cria(std::move(criaBanda)) {}
    QString coluna;
    Calculo chave;
    Banda& cabecalho(double altura);
    Banda& rodape(double altura);
    Banda* bandaCabecalho = nullptr;
    Banda* bandaRodape = nullptr;
    QVariant valorChave(const Registro& r) const { return chave ? chave(r) : r.valor(coluna); }

private:
    std::function<Banda*(TipoBanda, double)> m_cria;
};

enum class Papel { Carta, A4, Personalizado };

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    QString titulo;
    QMarginsF margens{10, 10, 10, 10}; // mm: left, top, right, bottom
    bool imprimeVazio = false;        // lay out the headers and summary when there is no row
    bool cabecalhoPrimeiraPagina = true;
    bool rodapeUltimaPagina = true;
    QDateTime momento;                // printed date and time; the workstation clock when invalid
    // Added to every printed page number and to the page count (a report that continues the
    // numbering of a book starts at page 1 + deslocamentoPagina).
    int deslocamentoPagina = 0;
    QFont fontePadrao;                // of new elements (the report font, 8 points: FonteRelatorio.h)
    // Runs before every layout (the report's before-print event).
    std::function<void()> antesDeImprimir;
    // How often (rows) the layout reports progress.
    int passoProgresso = 200;
    // When set, the report prints in text mode: imprime(pai) and the preview's print button hand
    // the pages as text (paginasEmTexto) to it instead of showing the print dialog.
    ImpressoraTexto impressoraTexto;

    void defineDados(Dados dados) { m_dados = std::move(dados); }
    const Dados& dados() const { return m_dados; }

    void definePapel(Papel papel, bool paisagem = false);
    // Custom paper in mm, as it stands in portrait (210 × 140 is the half sheet).
    void definePapel(QSizeF tamanhoMm, bool paisagem = false);
    Papel papel() const { return m_papel; }
    bool paisagem() const { return m_paisagem; }
    // Printed size (width and height swapped in landscape).
    QSizeF tamanhoPagina() const;
    // Width between the margins.
    double larguraUtil() const { return tamanhoPagina().width() - margens.left() - margens.right(); }

    // A new band. Several detail bands print one after the other for every row.
    Banda& banda(TipoBanda tipo, double altura);
    // The first band of a kind (nullptr when none).
    Banda* primeiraBanda(TipoBanda tipo) const;
    // Group levels, outermost first.
    Grupo& grupo(const QString& coluna);
    Grupo& grupo(Calculo chave);
    // An element of any band by component name (nullptr when none).
    Elemento* elemento(const QString& nome);

    // Lays the report out. `progresso(rows done, rows)` runs every passoProgresso rows; answering
    // false cancels (the model comes back with cancelado set).
    std::shared_ptr<ModeloPaginas> monta(const std::function<bool(int, int)>& progresso = {});
    // Lays out with a progress dialog over `pai` for long reports (events keep being processed).
    std::shared_ptr<ModeloPaginas> montaComProgresso(QWidget* pai);

    // Preview (modal, maximised, zoomed to the page width); false when there is nothing to show
    // (no page, or the layout was cancelled).
    bool visualiza(QWidget* pai = nullptr);
    // Preview that leaves `pai` usable: the window opens over it without blocking, is owned by it
    // and frees itself when closed; maximised at the page width, or as a normal window with the
    // whole page in view. False when there is nothing to show, as visualiza().
    bool visualizaSemBloquear(QWidget* pai, JanelaPrevia janela = JanelaPrevia::Maximizada);
    // Print dialog, then printing; false when cancelled or nothing to print. In text mode
    // (impressoraTexto set) the pages go to it as text, without a dialog.
    bool imprime(QWidget* pai = nullptr);
    void imprime(QPrinter& impressora);
    // Files: laid out, then written (zv::Erro when writing fails or there is no page).
    void salvaPdf(const QString& caminho, Leitura leitura = Leitura::Todos);
    void salvaXlsx(const QString& caminho);
    void salvaRtf(const QString& caminho);
    // Laid out, then the pages as text (paginasEmTexto).
    QStringList emTexto();

private:
    Banda* criaBanda(TipoBanda tipo, double altura);
    std::shared_ptr<ModeloPaginas> montaSemEvento(const std::function<bool(int, int)>& progresso);

    Dados m_dados;
    Papel m_papel = Papel::A4;
    QSizeF m_tamanho{210, 297};
    bool m_paisagem = false;
    std::vector<std::unique_ptr<Banda>> m_bandas;
    std::deque<Grupo> m_grupos;
};

// A plain list report (the registry screens' print page): a column header with the titles and
// one detail line per row, title and page numbers in the page header.
struct ColunaLista {
    QString coluna;
    QString titulo;
    double largura = 30;     // mm
    QString mascara;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};
std::unique_ptr<Relatorio> criaLista(const QString& titulo, const QList<ColunaLista>& colunas, Dados dados);

// The picture in bytes (JPEG first, then bitmap, then whatever format the bytes carry); null when none fits.
QImage imagemDeBytes(const QByteArray& bytes);

} // namespace zv::rel
