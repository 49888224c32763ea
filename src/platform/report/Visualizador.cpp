/*
 * Shows a laid-out report as a scrolling column of page widgets and lets the user page, zoom,
 * print and save it. The constructor builds the bar and one Folha per page. The sheets share one
 * scale, m_k in pixels per millimetre: aplicaZoom works it out from the zoom mode and the
 * viewport, then resizes the sheets. Movement goes through irPara, which sets the scroll bar, and
 * atualizaPagina reads the current page back from the scroll position. Printing and saving work
 * from the model, not from the widgets, so the zoom does not affect them.
 */
#include "platform/report/Visualizador.h"

#include "platform/core/Erro.h"
#include "platform/report/Exportacao.h"
#include "platform/report/Pintor.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zv::rel {

namespace {

// aplicaZoom, irPara and janelaNormal count with this same margin, so a change here moves them all
// together.
constexpr int Espaco = 16; // px around and between pages

// One sheet of paper in the preview, painted from the model when it shows.
class Folha : public QWidget {
public:
    // Keeps references to the model and to the scale, so both must outlive the sheet; here they
    // belong to the dialog that holds it. Through k a sheet sees a new scale at once and needs
    // just a new size and a repaint.
    Folha(const ModeloPaginas& m, int pagina, const double& k, QWidget* pai)
        : QWidget(pai), m_modelo(m), m_pagina(pagina), m_k(k)
    {
        // Object names count from 1 while m_pagina counts from 0: the first sheet is "Folha1".
        setObjectName(QStringLiteral("Folha%1").arg(pagina + 1));
        // paintEvent fills the whole rectangle, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        pinta(p, m_modelo.paginas[m_pagina], m_k);
        p.setPen(Qt::darkGray);
        // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size;
        // without the -1 they would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const ModeloPaginas& m_modelo;
    int m_pagina;
    const double& m_k;
};

} // namespace

Visualizador::Visualizador(std::shared_ptr<const ModeloPaginas> modelo, QWidget* pai)
    : QDialog(pai)
    , m_modelo(std::move(modelo))
{
    setObjectName(QStringLiteral("Visualizador"));
    setWindowTitle(m_modelo->titulo.isEmpty() ? QStringLiteral("Relatório") : m_modelo->titulo);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 4, 4, 4);
    auto* btnPrimeira = botao(QStringLiteral("btnPrimeira"), QStringLiteral("Primeira"), QStyle::SP_MediaSkipBackward);
    auto* btnAnterior = botao(QStringLiteral("btnAnterior"), QStringLiteral("Anterior"), QStyle::SP_MediaSeekBackward);
    auto* btnProxima = botao(QStringLiteral("btnProxima"), QStringLiteral("Próxima"), QStyle::SP_MediaSeekForward);
    auto* btnUltima = botao(QStringLiteral("btnUltima"), QStringLiteral("Última"), QStyle::SP_MediaSkipForward);
    m_lblPagina = new QLabel(this);
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    m_lblPagina->setMinimumWidth(120);
    m_lblPagina->setAlignment(Qt::AlignCenter);
    m_cmbZoom = new QComboBox(this);
    m_cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    m_cmbZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cmbZoom->addItems({QStringLiteral("Largura da página"), QStringLiteral("Página inteira"), QStringLiteral("50%"),
                         QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    // Holds the box at the width of its longest entry, so a crowded bar cannot squeeze the text.
    m_cmbZoom->setMinimumWidth(m_cmbZoom->sizeHint().width());
    auto* btnImprimir = botao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileIcon);
    auto* btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton);
    auto* btnFechar = botao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QStyle::SP_DialogCloseButton);
    // Page buttons show their icons only (the text is the tool tip) so that the bar fits small screens.
    for (QToolButton* b : {btnPrimeira, btnAnterior, btnProxima, btnUltima}) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setToolTip(b->text());
    }
    for (QWidget* w : {static_cast<QWidget*>(btnPrimeira), static_cast<QWidget*>(btnAnterior), static_cast<QWidget*>(m_lblPagina),
                       static_cast<QWidget*>(btnProxima), static_cast<QWidget*>(btnUltima), static_cast<QWidget*>(m_cmbZoom)})
        barra->addWidget(w);
    barra->addSpacing(16);
    barra->addWidget(btnImprimir);
    barra->addWidget(btnSalvar);
    barra->addStretch();
    barra->addWidget(btnFechar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("scbPaginas"));
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAlignment(Qt::AlignHCenter);
    // Fixed in place so that the viewport's width does not depend on the content's height: a bar
    // that came and went would change the width that LarguraPagina fits to.
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // eventFilter refits the pages when this viewport changes size.
    m_area->viewport()->installEventFilter(this);
    m_conteudo = new QWidget;
    m_folhasLayout = new QVBoxLayout(m_conteudo);
    m_folhasLayout->setContentsMargins(Espaco, Espaco, Espaco, Espaco);
    m_folhasLayout->setSpacing(Espaco);
    // The content widget takes the size the sheets ask for, so it grows and shrinks with the zoom.
    m_folhasLayout->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < m_modelo->quantidadePaginas(); ++i) {
        // The position in m_folhas is the page index, which irPara and atualizaPagina rely on. The
        // sheets belong to m_conteudo.
        auto* f = new Folha(*m_modelo, i, m_k, m_conteudo);
        m_folhas.push_back(f);
        m_folhasLayout->addWidget(f);
    }
    // Hands m_conteudo to the scroll area, which owns it from here on. Its layout has to be set
    // before this call for the content to show.
    m_area->setWidget(m_conteudo);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addLayout(barra);
    v->addWidget(m_area, 1);

    connect(btnPrimeira, &QToolButton::clicked, this, guardado(this, [this] { irPara(0); }));
    connect(btnAnterior, &QToolButton::clicked, this, guardado(this, [this] { irPara(m_atual - 1); }));
    connect(btnProxima, &QToolButton::clicked, this, guardado(this, [this] { irPara(m_atual + 1); }));
    connect(btnUltima, &QToolButton::clicked, this, guardado(this, [this] { irPara(m_modelo->quantidadePaginas() - 1); }));
    connect(btnImprimir, &QToolButton::clicked, this, guardado(this, [this] { imprimir(); }));
    connect(btnSalvar, &QToolButton::clicked, this, guardado(this, [this] { salvar(); }));
    connect(btnFechar, &QToolButton::clicked, this, &QDialog::accept);
    // activated fires for the user's choice and not for setCurrentIndex, so defineZoom can set the
    // box without coming back here. The first two factors only fill the places of the fitted
    // modes, which do not use a factor.
    connect(m_cmbZoom, &QComboBox::activated, this, guardado(this, [this](int i) {
        static const double fatores[] = {1, 1, 0.5, 1.0, 1.5, 2.0};
        defineZoom(i == 0 ? Zoom::LarguraPagina : i == 1 ? Zoom::PaginaInteira : Zoom::Fixo, fatores[i]);
    }));
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, guardado(this, [this] { atualizaPagina(); }));

    resize(1024, 768);
    maximiza(this);
    // The viewport may not have its final size yet; showEvent repeats this once the window is
    // shown.
    aplicaZoom();
    atualizaPagina();
}

QToolButton* Visualizador::botao(const QString& nome, const QString& texto, int icone)
{
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // A click on a button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Changes just the flags it names, so others such as staying on top are kept. Setting window flags
// hides a window that is showing, and the caller has to show it again.
void Visualizador::maximiza(QWidget* janela)
{
    Qt::WindowFlags f = janela->windowFlags();
    f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint);
    f |= Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    janela->setWindowFlags(f);
    janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
}

void Visualizador::janelaNormal()
{
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // Tall enough for a page to be read whole: most of the screen's height, the page's proportion
    // in width (never below what the button bar needs).
    const QSizeF folha = m_modelo->tamanho.isEmpty() ? QSizeF(210, 297) : m_modelo->tamanho;
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The height of everything but the viewport, mostly the button bar.
    const int barra = height() - m_area->viewport()->height();
    const int altura = tela.height() * 9 / 10;
    // Works the page width back from the height left for a page. With a screen of 1080, altura is
    // 972; with 40 for the bar and A4 paper, (972 - 40 - 32) * 210 / 297 + 32 gives 668, plus the
    // scroll bar's width.
    const int largura = qRound((altura - barra - 2.0 * Espaco) * folha.width() / folha.height() + 2.0 * Espaco)
                        + m_area->verticalScrollBar()->sizeHint().width();
    // The screen's width has the last word, even over the minimum the bar asks for.
    resize(std::clamp(std::max(largura, minimumSizeHint().width()), 0, tela.width()), altura);
    defineZoom(Zoom::PaginaInteira);
}

void Visualizador::maximizaTodos()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Visualizador*>(w)) {
            // Read before maximiza, which hides the window; afterwards the answer would be lost
            // and a preview that was open would stay hidden.
            const bool visivel = w->isVisible();
            maximiza(w);
            if (visivel)
                w->showMaximized();
        }
    }
}

void Visualizador::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    aplicaZoom();
}

bool Visualizador::eventFilter(QObject* alvo, QEvent* e)
{
    // A fixed zoom does not depend on the viewport, so a resize leaves it alone. The event still
    // goes on to the base class.
    if (alvo == m_area->viewport() && e->type() == QEvent::Resize && m_zoom != Zoom::Fixo)
        aplicaZoom();
    return QDialog::eventFilter(alvo, e);
}

void Visualizador::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    // irPara clamps the page, so the keys and buttons can ask for one before the first or after
    // the last.
    case Qt::Key_PageDown: irPara(m_atual + 1); return;
    case Qt::Key_PageUp: irPara(m_atual - 1); return;
    case Qt::Key_Home: irPara(0); return;
    case Qt::Key_End: irPara(m_modelo->quantidadePaginas() - 1); return;
    default: break;
    }
    if (e->matches(QKeySequence::Print)) {
        // The action can throw (salvaComo does), and Qt does not support exceptions leaving an
        // event handler, so it is handed to protege.
        protege(this, [this] { zv::porTecla([this] { imprimir(); }); });
        return;
    }
    if (e->matches(QKeySequence::Save)) {
        protege(this, [this] { zv::porTecla([this] { salvar(); }); });
        return;
    }
    QDialog::keyPressEvent(e);
}

void Visualizador::defineZoom(Zoom zoom, double fator)
{
    m_zoom = zoom;
    m_fator = fator;
    // A fixed factor shows as the first preset not below it, or 200% above 1.5: 0.7 selects
    // "100%". The pages still use the exact factor in m_fator.
    m_cmbZoom->setCurrentIndex(zoom == Zoom::LarguraPagina ? 0 : zoom == Zoom::PaginaInteira ? 1
        : fator <= 0.5 ? 2 : fator <= 1.0 ? 3 : fator <= 1.5 ? 4 : 5);
    aplicaZoom();
    // The sheets move when their size changes, so the view is scrolled to the top of the current
    // page again.
    irPara(m_atual);
}

void Visualizador::aplicaZoom()
{
    // A model without a page size counts as A4, as in janelaNormal, which also keeps the divisions
    // below away from zero.
    const QSizeF folha = m_modelo->tamanho.isEmpty() ? QSizeF(210, 297) : m_modelo->tamanho;
    const QSize vista = m_area->viewport()->size();
    switch (m_zoom) {
    case Zoom::LarguraPagina:
        // A viewport 1072 wide and A4 paper give (1072 - 32) / 210 = 4.95 px per mm. The floor of
        // 0.5 keeps the scale positive when the viewport is narrower than the margins.
        m_k = std::max(0.5, (vista.width() - 2.0 * Espaco) / folha.width());
        break;
    case Zoom::PaginaInteira:
        m_k = std::max(0.5, std::min((vista.width() - 2.0 * Espaco) / folha.width(), (vista.height() - 2.0 * Espaco) / folha.height()));
        break;
    case Zoom::Fixo:
        // 100% is the paper's real size at the screen's logical resolution: at 96 dpi, 96 / 25.4 =
        // 3.78 px per mm, so A4 takes 794 by 1123 pixels.
        m_k = m_fator * logicalDpiX() / 25.4;
        break;
    }
    const QSize tamanho(qRound(folha.width() * m_k), qRound(folha.height() * m_k));
    for (QWidget* f : m_folhas) {
        f->setFixedSize(tamanho);
        // The scale can change while the rounded size stays the same, and then the resize alone
        // would not repaint.
        f->update();
    }
    m_conteudo->adjustSize();
}

void Visualizador::irPara(int pagina)
{
    if (m_folhas.empty())
        return;
    m_atual = std::clamp(pagina, 0, int(m_folhas.size()) - 1);
    // Brings the content and the sheets' positions up to date before y() is read below.
    m_conteudo->adjustSize();
    m_area->verticalScrollBar()->setValue(m_folhas[m_atual]->y() - Espaco);
    // The scroll bar sends no signal when its value stays the same, so the label is refreshed here
    // as well.
    atualizaPagina();
}

void Visualizador::atualizaPagina()
{
    if (!m_folhas.empty()) {
        // The current page is the one at the top of the view (or the last one when scrolled to the end).
        const int topo = m_area->verticalScrollBar()->value() + Espaco + 1;
        // The last sheet whose top lies no lower than topo plus half its height wins. With sheets
        // 1000 high, at y 16 and 1032, the second becomes current from scroll value 515 (515 + 17
        // + 500 = 1032).
        int atual = 0;
        for (int i = 0; i < int(m_folhas.size()); ++i)
            if (m_folhas[i]->y() <= topo + m_folhas[i]->height() / 2)
                atual = i;
        m_atual = atual;
    }
    m_lblPagina->setText(QStringLiteral("Página %1 de %2").arg(m_folhas.empty() ? 0 : m_atual + 1).arg(m_folhas.size()));
}

void Visualizador::imprimir()
{
    if (m_impressoraTexto)
        m_impressoraTexto(paginasEmTexto(*m_modelo));
    else
        imprimeComDialogo(*m_modelo, this);
}

void Visualizador::salvar()
{
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    const QString xlsx = QStringLiteral("Planilha do Excel (*.xlsx)");
    const QString rtf = QStringLiteral("Documento RTF (*.rtf)");
    QString filtro = pdf;
    QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar relatório"), m_modelo->titulo,
                                                pdf + QStringLiteral(";;") + xlsx + QStringLiteral(";;") + rtf, &filtro);
    if (nome.isEmpty())
        return;
    // The chosen filter only serves a name typed without a suffix: "vendas" under the Excel filter
    // becomes "vendas.xlsx". A typed suffix wins over the filter, since salvaComo goes by the
    // name.
    const QString ext = filtro == xlsx ? QStringLiteral("xlsx") : filtro == rtf ? QStringLiteral("rtf") : QStringLiteral("pdf");
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QLatin1Char('.') + ext;
    salvaComo(nome);
}

void Visualizador::salvaComo(const QString& caminho)
{
    // Lower case, so "X.PDF" is accepted too.
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        salvaPdf(*m_modelo, caminho);
    else if (ext == QLatin1String("xlsx"))
        salvaXlsx(*m_modelo, caminho);
    else if (ext == QLatin1String("rtf"))
        salvaRtf(*m_modelo, caminho);
    else
        throw zv::Erro(QStringLiteral("Formato de arquivo não suportado: \"%1\". Use PDF, XLSX ou RTF.").arg(caminho));
}

} // namespace zv::rel

#include "moc_Visualizador.cpp"
