/*
 * Builds a report from bands of positioned elements, has it laid out into pages, and sends those
 * pages to a preview, a printer, a file or plain text. The caller sets the paper, bands, groups
 * and data first, since an output call lays out whatever the report holds at that moment. The
 * report owns its bands, while groups and callers work through references to them. The interactive
 * outputs go through montaComProgresso and must check for a cancelled or empty result; the exports
 * and the printing on a given printer call monta() directly.
 */
#include "platform/report/Relatorio.h"

#include "platform/report/Ajuste.h"
#include "platform/report/Exportacao.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Pintor.h"
#include "platform/report/Visualizador.h"

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>

namespace zv::rel {

// The other element builders start here, then fill in what sets their kind apart. The element
// takes the band's font as it is now, and the returned reference lets the caller chain further
// settings.
Elemento& Banda::novo(ItemPagina::Tipo tipo, double x, double y, double l, double a)
{
    Elemento& e = elementos.emplace_back();
    e.tipo = tipo;
    e.ret = QRectF(x, y, l, a);
    e.fonte = m_fonte;
    return e;
}

Elemento& Banda::texto(double x, double y, double l, double a, const QString& t)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.texto = t;
    return e;
}

Elemento& Banda::campo(double x, double y, double l, double a, const QString& coluna)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.coluna = coluna;
    return e;
}

Elemento& Banda::calculado(double x, double y, double l, double a, Calculo calculo)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.calculo = std::move(calculo);
    return e;
}

Elemento& Banda::sistema(double x, double y, double l, double a, Sistema s, const QString& t)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.sistema = s;
    e.texto = t;
    return e;
}

Elemento& Banda::total(double x, double y, double l, double a, Agregado ag, const QString& coluna)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.agregado = ag;
    e.coluna = coluna;
    return e;
}

Elemento& Banda::total(double x, double y, double l, double a, Agregado ag, Calculo calculo)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.agregado = ag;
    e.calculo = std::move(calculo);
    return e;
}

// Takes over the detail element's column, calculation and currency setting, so those must be set
// on it before this call. The address of detalhe is kept too: that element must stay alive and in
// place for as long as the total is in use.
Elemento& Banda::total(double x, double y, double l, double a, Agregado ag, const Elemento& detalhe)
{
    Elemento& e = novo(ItemPagina::Tipo::Texto, x, y, l, a);
    e.agregado = ag;
    e.coluna = detalhe.coluna;
    e.calculo = detalhe.calculo;
    e.moeda = detalhe.moeda;
    e.somaDe = &detalhe;
    return e;
}

Elemento& Banda::imagem(double x, double y, double l, double a, const QImage& img, bool proporcao)
{
    Elemento& e = novo(ItemPagina::Tipo::Imagem, x, y, l, a);
    e.imagem = img;
    e.mantemProporcao = proporcao;
    return e;
}

// The box holds the starting point and the signed distance to the end, not a normalised rectangle.
// A line from (0, 5.8) to (190, 5.8) has width 190 and height 0, and one drawn upwards has a
// negative height.
Elemento& Banda::linha(double x1, double y1, double x2, double y2, double espessura)
{
    Elemento& e = novo(ItemPagina::Tipo::Linha, x1, y1, x2 - x1, y2 - y1);
    e.espessura = espessura;
    return e;
}

Elemento& Banda::retangulo(double x, double y, double l, double a, double espessura)
{
    Elemento& e = novo(ItemPagina::Tipo::Retangulo, x, y, l, a);
    e.espessura = espessura;
    return e;
}

Elemento& Banda::codigoBarras(double x, double y, double l, double a, TipoBarras tipo, const QString& coluna)
{
    Elemento& e = novo(ItemPagina::Tipo::Barras, x, y, l, a);
    e.barras = tipo;
    e.coluna = coluna;
    return e;
}

// Names are compared without regard to case, and the first element added wins when two share a
// name. The result is null when none matches.
Elemento* Banda::elemento(const QString& n)
{
    for (Elemento& e : elementos)
        if (e.nome.compare(n, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

void Banda::quebraEmpurrando(Elemento& e)
{
    e.comQuebra();
    e.empurra = true;
}

// The band is created on the first call only; later calls return the same band with the new
// height. Calling cabecalho(8) and then cabecalho(10) leaves one band of height 10.
Banda& Grupo::cabecalho(double altura)
{
    if (!bandaCabecalho)
        bandaCabecalho = m_cria(TipoBanda::CabecalhoGrupo, altura);
    bandaCabecalho->altura = altura;
    return *bandaCabecalho;
}

Banda& Grupo::rodape(double altura)
{
    if (!bandaRodape)
        bandaRodape = m_cria(TipoBanda::RodapeGrupo, altura);
    bandaRodape->altura = altura;
    return *bandaRodape;
}

Relatorio::Relatorio()
    : fontePadrao(fonteRelatorio(8))
{
}

Relatorio::~Relatorio() = default;

// The size is kept in portrait whatever the orientation, and tamanhoPagina() swaps it: A4 in
// landscape stays 210 x 297 here and comes out as 297 x 210. A paper other than Carta and A4
// leaves the previous size in force.
void Relatorio::definePapel(Papel papel, bool paisagem)
{
    m_papel = papel;
    m_paisagem = paisagem;
    if (papel == Papel::Carta)
        m_tamanho = QSizeF(215.9, 279.4);
    else if (papel == Papel::A4)
        m_tamanho = QSizeF(210, 297);
}

// The size is expected before any rotation: 100 x 150 with paisagem set gives a page 150 wide and
// 100 high.
void Relatorio::definePapel(QSizeF tamanhoMm, bool paisagem)
{
    m_papel = Papel::Personalizado;
    m_tamanho = tamanhoMm;
    m_paisagem = paisagem;
}

QSizeF Relatorio::tamanhoPagina() const { return m_paisagem ? m_tamanho.transposed() : m_tamanho; }

// Each band is allocated on its own, so pointers and references to it stay valid when m_bandas
// grows.
Banda* Relatorio::criaBanda(TipoBanda tipo, double altura)
{
    m_bandas.push_back(std::make_unique<Banda>(tipo, altura, fontePadrao));
    return m_bandas.back().get();
}

Banda& Relatorio::banda(TipoBanda tipo, double altura) { return *criaBanda(tipo, altura); }

Banda* Relatorio::primeiraBanda(TipoBanda tipo) const
{
    for (const auto& b : m_bandas)
        if (b->tipo == tipo)
            return b.get();
    return nullptr;
}

// The group creates its header and footer through this callback, so they land among the report's
// own bands. The callback captures this, which ties the group to this report object at its present
// address.
Grupo& Relatorio::grupo(const QString& coluna)
{
    return m_grupos.emplace_back(coluna, Calculo(), [this](TipoBanda t, double a) { return criaBanda(t, a); });
}

Grupo& Relatorio::grupo(Calculo chave)
{
    return m_grupos.emplace_back(QString(), std::move(chave), [this](TipoBanda t, double a) { return criaBanda(t, a); });
}

// Searches the bands in the order they were created, so a name repeated in two bands finds the one
// in the earlier band.
Elemento* Relatorio::elemento(const QString& nome)
{
    for (const auto& b : m_bandas)
        if (Elemento* e = b->elemento(nome))
            return e;
    return nullptr;
}

// Runs antesDeImprimir itself and then lays out through montaSemEvento. The result may be partial
// or empty, so callers look at cancelado and paginas before using it.
std::shared_ptr<ModeloPaginas> Relatorio::montaComProgresso(QWidget* pai)
{
    // The before-print event may bring the data: it runs before the size of the work is known.
    if (antesDeImprimir)
        antesDeImprimir();
    // Short reports lay out at once; long ones show how far they got and can be cancelled.
    if (m_dados.quantidade() <= passoProgresso * 2)
        return montaSemEvento({});
    QProgressDialog dlg(QStringLiteral("Gerando o relatório..."), QStringLiteral("Cancelar"), 0, m_dados.quantidade(), pai);
    dlg.setObjectName(QStringLiteral("ProgressoRelatorio"));
    dlg.setWindowTitle(titulo.isEmpty() ? QStringLiteral("Relatório") : titulo);
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.setMinimumDuration(400);
    // The layout calls this back with the rows done so far; returning false after Cancel tells it
    // to stop.
    auto modelo = montaSemEvento([&dlg](int feitas, int) {
        dlg.setValue(feitas);
        // Until the dialog shows, input stays queued: nothing may close the report mid-layout.
        QApplication::processEvents(dlg.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        return !dlg.wasCanceled();
    });
    // Reaching the maximum resets and hides the dialog, also when the last callback came before
    // the final row.
    dlg.setValue(m_dados.quantidade());
    return modelo;
}

bool Relatorio::visualiza(QWidget* pai)
{
    auto modelo = montaComProgresso(pai);
    if (modelo->cancelado || modelo->paginas.empty())
        return false;
    Visualizador v(modelo, pai);
    v.defineImpressoraTexto(impressoraTexto);
    v.exec();
    return true;
}

// Returns while the preview is still open, so the viewer lives on the heap and deletes itself on
// closing. True means that the window was shown, not that the user has finished with it.
bool Relatorio::visualizaSemBloquear(QWidget* pai, JanelaPrevia janela)
{
    auto modelo = montaComProgresso(pai);
    if (modelo->cancelado || modelo->paginas.empty())
        return false;
    auto* v = new Visualizador(modelo, pai);
    v->defineImpressoraTexto(impressoraTexto);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowModality(Qt::NonModal);
    if (janela == JanelaPrevia::Normal)
        v->janelaNormal();
    v->show();
    return true;
}

// When impressoraTexto is set it takes the pages as text and no print dialog appears. Otherwise
// false also covers a dialog the user cancelled.
bool Relatorio::imprime(QWidget* pai)
{
    auto modelo = montaComProgresso(pai);
    if (modelo->cancelado || modelo->paginas.empty())
        return false;
    if (impressoraTexto) {
        impressoraTexto(paginasEmTexto(*modelo));
        return true;
    }
    return imprimeComDialogo(*modelo, pai);
}

// A report without pages prints nothing and raises no error here, unlike salvaPdf, which throws
// zv::Erro for it.
void Relatorio::imprime(QPrinter& impressora)
{
    auto modelo = monta();
    if (!modelo->paginas.empty())
        zv::rel::imprime(*modelo, impressora);
}

void Relatorio::salvaPdf(const QString& caminho, Leitura leitura) { zv::rel::salvaPdf(*monta(), caminho, leitura); }
void Relatorio::salvaXlsx(const QString& caminho) { zv::rel::salvaXlsx(*monta(), caminho); }
void Relatorio::salvaRtf(const QString& caminho) { zv::rel::salvaRtf(*monta(), caminho); }
QStringList Relatorio::emTexto() { return paginasEmTexto(*monta()); }

// Columns are placed side by side at their given widths, without being scaled to the page: widths
// 30 and 50 give cells at 0 and 30, 29 and 49 wide, the missing unit being the gap. Widths that
// add up to more than larguraUtil() run past it.
std::unique_ptr<Relatorio> criaLista(const QString& titulo, const QList<ColunaLista>& colunas, Dados dados)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = titulo;
    r->imprimeVazio = true;
    r->defineDados(std::move(dados));
    // Read once, with the paper the new report starts with; changing the paper on the returned
    // report does not move the title, the page number or the rule.
    const double largura = r->larguraUtil();
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 12);
    cab.texto(0, 0, largura, 6, titulo).negrito().tamanhoFonte(11).chamado(QStringLiteral("lblTitulo"));
    cab.sistema(largura - 50, 6, 50, 5, Sistema::PaginaDeTotal).aDireita().chamado(QStringLiteral("lblPagina"));
    cab.sistema(0, 6, 50, 5, Sistema::DataHora).chamado(QStringLiteral("lblData"));
    Banda& tit = r->banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = r->banda(TipoBanda::Detalhe, 5);
    double x = 0;
    for (const ColunaLista& c : colunas) {
        tit.texto(x, 0.5, c.largura - 1, 5, c.titulo).negrito().alinhado(c.alinhamento);
        det.campo(x, 0, c.largura - 1, 5, c.coluna).comMascara(c.mascara).alinhado(c.alinhamento);
        x += c.largura;
    }
    // The rule sits just below the column titles, which end at 5.5, and inside the band's height
    // of 6.
    tit.linha(0, 5.8, largura, 5.8);
    return r;
}

// JPEG and BMP are tried by name before Qt is left to detect the format from the content. Empty or
// unreadable bytes give a null image, not an error.
QImage imagemDeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QImage img;
    if (img.loadFromData(bytes, "JPEG") || img.loadFromData(bytes, "BMP") || img.loadFromData(bytes))
        return img;
    return {};
}

} // namespace zv::rel
