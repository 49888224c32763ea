#include "platform/report/Pintor.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/report/Ajuste.h"
#include "platform/report/FonteRelatorio.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace zv::rel {

namespace {

QRectF emPixels(const QRectF& mm, double k, QPointF origem)
{
    return QRectF(origem.x() + mm.left() * k, origem.y() + mm.top() * k, mm.width() * k, mm.height() * k);
}

// The font sized so that its points are true points at k pixels per mm on this device.
QFont fonteNoDispositivo(const QFont& f, double k, const QPaintDevice* d)
{
    QFont r = fonteImpressa(f);
    const double pontos = f.pointSizeF() > 0 ? f.pointSizeF() : 8;
    const double tamanho = pontos * k * 25.4 / d->logicalDpiY();
    // Where the device's points are the layout's (a PDF), the font is the text's own.
    if (tamanho != r.pointSizeF())
        r.setPointSizeF(tamanho);
    return r;
}

// A text the layout fitted in its box: on this device it is at most a few percent wider (glyph
// sizes rounded to its pixels). A text wider than that was left cut by the layout.
bool cabeNaCaixa(MedidorTexto& m, const QString& texto, double largura)
{
    const double teto = largura * 1.06;
    const double figuras = m.limiteFiguras(texto);
    if (figuras >= 0 && figuras <= teto)
        return true;
    if (!texto.contains(QLatin1Char('\n')))
        return m.largura(texto) <= teto;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    return std::all_of(linhas.begin(), linhas.end(), [&](const QString& linha) { return m.limite(linha) <= teto || m.largura(linha) <= teto; });
}

// Whether this device's own lines of a wrapped text stand in the box the layout measured for them:
// its glyph heights and line places, rounded to its pixels, may run the lines taller than the
// layout's, and then the first and the last line reach past the box's edges, where they are cut.
// A pixel more, or a tenth of a millimetre, is no cut a reader sees.
bool cabeNaAltura(MedidorTexto& m, const QString& linhas, const QRectF& caixa, int flags, double k)
{
    const double altura = m.metricas().boundingRect(QRectF(0, 0, caixa.width(), 1e7), flags & Qt::AlignHorizontal_Mask, linhas).height();
    return altura <= caixa.height() + std::max(1.0, 0.1 * k);
}

// The lines of a wrapped text each at the baseline the layout gave it (basesLinhasQuebradas), where
// this device's own lines would run past the box and lose the first or the last of them.
void pintaNasBases(QPainter& p, MedidorTexto& m, const ItemPagina& it, const QStringList& linhas, const QRectF& caixa, double k)
{
    const std::vector<double> bases = basesLinhasQuebradas(it.fonte, linhas, it.ret.width(), it.ret.height(), it.alinhamento);
    const QFontMetricsF& fm = m.metricas();
    const int flags = int(it.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        p.drawText(QRectF(caixa.left(), caixa.top() + bases[size_t(i)] * k - fm.ascent(), caixa.width(), fm.height()), flags, linhas[i]);
}

// Whether the layout's width of the text tells that it fits (as cabeNaCaixa would answer) on a
// device of k pixels per mm, without reading the text: the width kept in the item for this very
// text and font, bounded on the device by limiteNoDispositivo. Only where `valido`: 300 dpi and
// more (a screen's small sizes are hinted) and square pixels.
bool cabePelaMontagem(const ItemPagina& it, bool valido, double k, double largura)
{
    if (!valido || it.larguraMedida < 0 || it.textoMedido.constData() != it.texto.constData()
        || it.textoMedido.size() != it.texto.size() || !(it.fonteMedida == it.fonte))
        return false;
    return limiteNoDispositivo(it.larguraMedida, it.texto.size(), k) <= largura * 1.06;
}

void exigePaginas(const ModeloPaginas& m)
{
    if (m.paginas.empty())
        throw zv::Erro(QStringLiteral("O relatório não tem páginas."));
}

void pintaTudo(const ModeloPaginas& m, QPagedPaintDevice& d, QPainter& p)
{
    const double k = d.logicalDpiX() / 25.4;
    for (int i = 0; i < m.quantidadePaginas(); ++i) {
        if (i > 0)
            d.newPage();
        pinta(p, m.paginas[i], k);
    }
}

} // namespace

void pinta(QPainter& p, const Pagina& pagina, double k, QPointF origem)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QFont atual;
    bool temFonte = false;
    // The device's measurer of the font in use (kept across pages: one per font and resolution).
    MedidorTexto* medidas = nullptr;
    const QPaintDevice* d = p.device();
    const bool limiteValido = k >= MinimoPxPorMmDoLimite && d && d->logicalDpiX() == d->logicalDpiY();
    for (const ItemPagina& it : pagina.itens) {
        const QRectF r = emPixels(it.ret, k, origem);
        switch (it.tipo) {
        case ItemPagina::Tipo::Texto: {
            if (it.texto.isEmpty())
                break;
            if (!temFonte || !(atual == it.fonte)) {
                atual = it.fonte;
                temFonte = true;
                p.setFont(fonteNoDispositivo(it.fonte, k, p.device()));
                medidas = &medidorTexto(p.font(), p.device());
            }
            p.setPen(it.cor);
            int flags = int(it.alinhamento);
            if (it.quebraLinha) {
                // The lines the layout measured, broken where it broke them (inside a word too long
                // for the box); this device does not break them again. They stay in the box's
                // height, and may run a few percent past its sides as single lines do.
                const QStringList quebradas = linhasQuebradas(it.fonte, it.ret.width(), it.texto);
                const QString linhas = quebradas.join(QLatin1Char('\n'));
                if (!cabeNaCaixa(*medidas, linhas, r.width())) {
                    p.drawText(r, flags, linhas);
                    break;
                }
                const double folga = r.width() * 0.06;
                p.save();
                p.setClipRect(r.adjusted(-folga, 0, folga, 0), Qt::IntersectClip);
                if (cabeNaAltura(*medidas, linhas, r, flags, k))
                    p.drawText(r, flags | Qt::TextDontClip, linhas);
                else
                    pintaNasBases(p, *medidas, it, quebradas, r, k);
                p.restore();
                break;
            }
            if (cabePelaMontagem(it, limiteValido, k, r.width()) || cabeNaCaixa(*medidas, it.texto, r.width()))
                flags |= Qt::TextDontClip; // this device's glyphs may run a little past the layout's
            p.drawText(r, flags, it.texto);
            break;
        }
        case ItemPagina::Tipo::Imagem: {
            QRectF alvo = r;
            if (it.mantemProporcao && !it.imagem.isNull()) {
                QSizeF s = QSizeF(it.imagem.size()).scaled(r.size(), Qt::KeepAspectRatio);
                alvo = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            p.drawImage(alvo, it.imagem);
            break;
        }
        case ItemPagina::Tipo::Linha:
            p.setPen(QPen(it.cor, std::max(1.0, it.espessura * k)));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ItemPagina::Tipo::Retangulo:
            if (it.fundo.isValid())
                p.fillRect(r, it.fundo);
            if (it.espessura > 0) {
                p.setPen(QPen(it.cor, std::max(1.0, it.espessura * k)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        case ItemPagina::Tipo::Barras:
            for (const QRectF& b : it.barras)
                p.fillRect(emPixels(b, k, origem), it.cor);
            break;
        }
    }
    p.restore();
}

QImage imagemPagina(const ModeloPaginas& m, int pagina, double dpi)
{
    const double k = dpi / 25.4;
    QImage img(qCeil(m.tamanho.width() * k), qCeil(m.tamanho.height() * k), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    if (pagina >= 0 && pagina < m.quantidadePaginas()) {
        QPainter p(&img);
        pinta(p, m.paginas[pagina], k);
    }
    return img;
}

QPageLayout leiaute(const ModeloPaginas& m)
{
    const QSizeF retrato = m.paisagem ? m.tamanho.transposed() : m.tamanho;
    QPageSize tamanho(retrato, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    if (std::abs(retrato.width() - 210) < 0.5 && std::abs(retrato.height() - 297) < 0.5)
        tamanho = QPageSize(QPageSize::A4);
    else if (std::abs(retrato.width() - 215.9) < 0.5 && std::abs(retrato.height() - 279.4) < 0.5)
        tamanho = QPageSize(QPageSize::Letter);
    return QPageLayout(tamanho, m.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void salvaPdf(const ModeloPaginas& m, const QString& caminho, Leitura leitura)
{
    exigePaginas(m);
    {
        // A private file is opened here, with its mode, and handed to the writer.
        QFile arquivo(caminho);
        if (leitura == Leitura::SoODono && !zv::privado::abre(arquivo, QIODevice::WriteOnly | QIODevice::Truncate))
            throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho), arquivo.errorString());
        const auto w = leitura == Leitura::SoODono ? std::make_unique<QPdfWriter>(&arquivo) : std::make_unique<QPdfWriter>(caminho);
        w->setPageLayout(leiaute(m));
        w->setResolution(600);
        w->setTitle(m.titulo);
        w->setCreator(QStringLiteral("Zivavideze"));
        QPainter p;
        if (!p.begin(w.get()))
            throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
        pintaTudo(m, *w, p);
        p.end();
    }
    if (QFile(caminho).size() <= 0)
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
}

void imprime(const ModeloPaginas& m, QPrinter& impressora)
{
    exigePaginas(m);
    impressora.setFullPage(true);
    impressora.setPageLayout(leiaute(m));
    impressora.setDocName(m.titulo);
    QPainter p;
    comecaImpressao(p, impressora);
    pintaTudo(m, impressora, p);
    p.end();
}

void comecaImpressao(QPainter& p, QPrinter& impressora)
{
    if (p.begin(&impressora))
        return;
    // The default printer of a workstation without any has no name.
    if (impressora.printerName().isEmpty())
        throw zv::Erro(QStringLiteral("Não foi possível imprimir: não há impressora disponível."));
    throw zv::Erro(QStringLiteral("Não foi possível imprimir na impressora \"%1\".").arg(impressora.printerName()));
}

bool imprimeComDialogo(const ModeloPaginas& m, QWidget* pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    return imprimeComDialogo(m, impressora, pai);
}

bool imprimeComDialogo(const ModeloPaginas& m, QPrinter& impressora, QWidget* pai)
{
    impressora.setFullPage(true);
    impressora.setPageLayout(leiaute(m));
    QPrintDialog dlg(&impressora, pai);
    dlg.setMinMax(1, m.quantidadePaginas());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // A page range chosen in the dialog prints only those pages.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        ModeloPaginas parte = m;
        const int de = impressora.fromPage() - 1;
        const int ate = std::min(impressora.toPage(), m.quantidadePaginas());
        parte.paginas.assign(m.paginas.begin() + de, m.paginas.begin() + ate);
        impressora.setPrintRange(QPrinter::AllPages);
        imprime(parte, impressora);
    } else {
        imprime(m, impressora);
    }
    return true;
}

} // namespace zv::rel
