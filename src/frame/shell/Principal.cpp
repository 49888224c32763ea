#include "frame/shell/Principal.h"
#include "frame/shell/GanchosShell.h"
#include "frame/forms/MnemonicosMdi.h"
#include "frame/shell/AssistenciaRemota.h"
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/shell/MenuPesquisa.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/forms/TelaMdi.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/CodigoBarras.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStatusTipEvent>
#include <QThread>
#include <QUrl>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

QPointer<TFormPrincipal> FormPrincipal;
int TFormPrincipal::TipoLiberacao = 0;
QString TFormPrincipal::TipoLiberacaoTexto;
std::atomic<bool>& TFormPrincipal::Online = InternetConectada();

namespace {

TFormPrincipal::FabricaLiberacao& fabricaLiberacao()
{
    static TFormPrincipal::FabricaLiberacao f;
    return f;
}


const QString PerguntaSaida = QStringLiteral("Tem certeza que deseja sair do sistema?");

// The maker's web-site address (an HTTPS address of the settings); empty when none is set.
QUrl enderecoSite()
{
    const QUrl url(LeIniQuillon(QStringLiteral("SUPORTE"), QStringLiteral("Site")).trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() ? url : QUrl();
}

// The address as a QR code on white: whole pixels per module, with the code's quiet zone of four
// modules around it, about `lado` pixels wide; a null picture when it cannot be drawn.
QPixmap qrCode(const QString& texto, int lado)
{
    try {
        using zv::rel::TipoBarras;
        // Each row of modules is one module high: the lowest piece tells how many modules a side has.
        double menor = 1;
        for (const QRectF& r : zv::rel::barrasDoCodigo(TipoBarras::QrCode, texto, QRectF(0, 0, 1, 1)))
            menor = std::min(menor, r.height());
        const int modulos = std::max(1, int(std::lround(1 / menor)));
        const int passo = std::max(1, lado / (modulos + 8));
        QPixmap imagem(passo * (modulos + 8), passo * (modulos + 8));
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        const QRectF area(4 * passo, 4 * passo, modulos * passo, modulos * passo);
        for (const QRectF& r : zv::rel::barrasDoCodigo(TipoBarras::QrCode, texto, area))
            pintor.fillRect(QRectF(std::round(r.x()), std::round(r.y()), std::round(r.width()), std::round(r.height())), Qt::black);
        return imagem;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFormPrincipal.imgQRCode"), zv::detalheDe(e));
        return {};
    }
}

const QString TextoDurnix = QStringLiteral("Atualizando base de dados...");

// Whether an internet check of this run has ended (main thread only).
bool internetVerificada = false;

QFrame* painel(const QString& nome, QWidget* pai)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

} // namespace

TFormPrincipal::TFormPrincipal(QWidget* parent)
    : QMainWindow(parent)
{
    FormPrincipal = this;
    setObjectName(QStringLiteral("FormPrincipal"));
    m_captionBase = QStringLiteral("Zivavideze - Retaguarda");
    setWindowTitle(m_captionBase);

    m_mdi = new QMdiArea(this);
    TTelaMdi::defineAreaPrincipal(m_mdi);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The active child window's Alt+letter keys win over the menu bar's.
    qApp->installEventFilter(new MnemonicosMdi(m_mdi));

    menuBar()->setObjectName(QStringLiteral("MmPrincipal"));
    m_toolbar = addToolBar(QStringLiteral("Atalhos"));
    m_toolbar->setObjectName(QStringLiteral("TBarFrmPrincpal"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbar->layout()->setSpacing(0);

    // Status bar: user, hint, company, internet status.
    statusBar()->setObjectName(QStringLiteral("StBPrincipal"));
    const int larguras[4] = {50, 600, 350, 330};
    for (int i = 0; i < 4; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setObjectName(QStringLiteral("StBPrincipalPainel%1").arg(i));
        m_painel[i]->setMinimumWidth(larguras[i]);
        statusBar()->addWidget(m_painel[i], i == 1 ? 1 : 0);
    }
    m_painel[0]->setText(QStringLiteral("Vorn"));
    // The internet check may have ended before this window was built (during the first login).
    if (internetVerificada)
        m_painel[3]->setText(TextoInternet(Online.load()));

    m_lblMensagem = new QLabel(TextoDurnix, m_mdi->viewport());
    m_lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_lblMensagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblMensagem->adjustSize();
    m_lblMensagem->hide();
    m_lblMensagem->installEventFilter(this);

    m_pnlLink = painel(QStringLiteral("pnlLink"), m_mdi->viewport());
    m_lblLinkSite = new QLabel(QStringLiteral("Acesse o nosso site"), m_pnlLink);
    m_lblLinkSite->setObjectName(QStringLiteral("lblLinkSite"));
    m_lblLinkSite->installEventFilter(this);
    (new QHBoxLayout(m_pnlLink))->addWidget(m_lblLinkSite);
    m_pnlLink->adjustSize();

    m_pnlFaleConosco = painel(QStringLiteral("pnlFaleConosco"), m_mdi->viewport());
    m_lblOpenTicket = new QLabel(QStringLiteral("Fale Conosco"), m_pnlFaleConosco);
    m_lblOpenTicket->setObjectName(QStringLiteral("lblOpenTicket"));
    m_lblOpenTicket->setCursor(Qt::PointingHandCursor);
    m_lblOpenTicket->installEventFilter(this);
    (new QHBoxLayout(m_pnlFaleConosco))->addWidget(m_lblOpenTicket);
    m_pnlFaleConosco->setFocusPolicy(Qt::StrongFocus);
    m_pnlFaleConosco->adjustSize();

    m_imgQRCode = new QLabel(m_mdi->viewport());
    m_imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    m_imgQRCode->setToolTip(QStringLiteral("Acesse o nosso site."));
    m_imgQRCode->setFixedSize(0, 0);
    m_imgQRCode->hide();
    m_imgQRCode->installEventFilter(this);
    // The panels lie on the window's background: the open screens cover them, never the reverse.
    for (QWidget* fundo : {static_cast<QWidget*>(m_lblMensagem), static_cast<QWidget*>(m_pnlLink),
                           static_cast<QWidget*>(m_pnlFaleConosco), static_cast<QWidget*>(m_imgQRCode)})
        fundo->lower();

    // Menu search: the box at the right of the menu bar, the result panel below it.
    auto* cantoPesquisa = new QWidget(this);
    cantoPesquisa->setObjectName(QStringLiteral("pnlMenuPesquisa"));
    m_edtMenuPesquisa = new QLineEdit(cantoPesquisa);
    m_edtMenuPesquisa->setObjectName(QStringLiteral("edtMenuPesquisa"));
    m_edtMenuPesquisa->setPlaceholderText(QStringLiteral("Digite aqui o que você está procurando..."));
    m_edtMenuPesquisa->setMaxLength(80);
    m_edtMenuPesquisa->setFixedWidth(320);
    // The clear button's icon is looked up in the icon theme (tens of files read): that waits for the
    // event loop, once the login window is up, as the box cannot be used before the login.
    QTimer::singleShot(0, m_edtMenuPesquisa, [e = m_edtMenuPesquisa] { e->setClearButtonEnabled(true); });
    m_edtMenuPesquisa->installEventFilter(this);
    auto* layoutCanto = new QHBoxLayout(cantoPesquisa);
    layoutCanto->setContentsMargins(0, 1, 4, 1);
    layoutCanto->addWidget(m_edtMenuPesquisa);
    menuBar()->setCornerWidget(cantoPesquisa, Qt::TopRightCorner);
    m_menuPesquisa = new TMenuPesquisa(this);
    m_pnlPesquisa = painel(QStringLiteral("pnlPesquisa"), this);
    m_pnlPesquisa->setAutoFillBackground(true);
    m_dbGrid1 = new QTableView(m_pnlPesquisa);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->setModel(m_menuPesquisa);
    m_dbGrid1->setItemDelegate(new TDestaquePesquisa(m_menuPesquisa, m_dbGrid1));
    m_dbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbGrid1->setShowGrid(false);
    m_dbGrid1->horizontalHeader()->setStretchLastSection(true);
    m_dbGrid1->horizontalHeader()->hide();
    m_dbGrid1->verticalHeader()->hide();
    m_dbGrid1->verticalHeader()->setDefaultSectionSize(m_dbGrid1->fontMetrics().height() + 6);
    m_dbGrid1->installEventFilter(this);
    auto* layoutPesquisa = new QVBoxLayout(m_pnlPesquisa);
    layoutPesquisa->setContentsMargins(1, 1, 1, 1);
    layoutPesquisa->addWidget(m_dbGrid1);
    m_pnlPesquisa->hide();
    connect(m_edtMenuPesquisa, &QLineEdit::textChanged, this, zv::guardado(this, [this](const QString& texto) {
        const QString t = texto.trimmed();
        if (t.isEmpty()) {
            m_pnlPesquisa->hide();
            return;
        }
        m_menuPesquisa->filtra(t);
        if (m_menuPesquisa->rowCount() == 0) {
            m_pnlPesquisa->hide();
            return;
        }
        m_dbGrid1->setCurrentIndex(m_menuPesquisa->index(0, 0));
        AjustarBarraPesquisa();
        m_pnlPesquisa->show();
        m_pnlPesquisa->raise();
    }));
    connect(m_dbGrid1, &QTableView::doubleClicked, this, zv::guardado(this, [this] { escolhePesquisa(); }));

    // Esc on the main window starts the exit.
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
    m_btnFechar->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_btnFechar, &QPushButton::clicked, this, zv::guardado(this, [this] { close(); }));

    m_timerDurnix = new QTimer(this);
    m_timerDurnix->setObjectName(QStringLiteral("TimerDurnix"));
    m_timerDurnix->setInterval(2000);
    connect(m_timerDurnix, &QTimer::timeout, this, zv::guardado(this, [this] { TimerDurnixTimer(); }));

    m_timerAtualizacao = new QTimer(this);
    m_timerAtualizacao->setObjectName(QStringLiteral("TimerAtualizacao"));
    m_timerAtualizacao->setInterval(3600000);
    connect(m_timerAtualizacao, &QTimer::timeout, this, zv::guardado(this, [this] { TimerAtualizacaoTimer(); }));
    m_timerAtualizacao->start();

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antigo, QWidget* novo) {
        // Esc closes the program only from the main window itself: not from the search box, which
        // takes Esc to clear itself, nor from inside a child window, whose screen owns its keys.
        bool filha = false;
        for (const QWidget* w = novo; w && w != this && !filha; w = w->parentWidget())
            filha = qobject_cast<const QMdiSubWindow*>(w) != nullptr;
        m_btnFechar->setShortcut(novo == m_edtMenuPesquisa || filha ? QKeySequence() : QKeySequence(Qt::Key_Escape));
        // Entering the search-result grid drops the Enter-to-Tab step; leaving it puts it back.
        // Other screens' own choices are left alone.
        if (novo == m_dbGrid1)
            NaoProcessaMsg();
        else if (antigo == m_dbGrid1)
            ProcessaMsg();
    });
    resize(1280, 800);
}

TFormPrincipal::~TFormPrincipal()
{
    // Destroying the children moves the focus; the handler must not see the half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
}

QMenuBar* TFormPrincipal::MmPrincipal() const { return menuBar(); }

void TFormPrincipal::FormCreate()
{
    // TLS libraries come from the system (OpenSSL through libcurl): nothing to write. The connection,
    // the keyboard hook and the run date were set up before the login (Inicio.cpp).
    // The script tool, when installed.
    if (QFile::exists(zv::pastas::arquivo(QStringLiteral("Durnix.exe")))) {
        executaDurnix();
        m_lblMensagem->setText(TextoDurnix);
        m_lblMensagem->show();
        m_timerDurnix->start();
    }
    // The program formats dates "dd/MM/yyyy" itself; the workstation's settings stay untouched.
    // Monthly stock and consignment snapshots.
    GeraInventario();
    GeraHistoricoConsignacao();
    // News files of the last run.
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Novidades.txt")));
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Fundo.jpg")));
    // Caption with the build.
    setWindowTitle(m_captionBase + QStringLiteral("  Compilação ") + GetVersaoArq());
    // Layout of the panels and the search bar.
    posiciona();
    // The bookings item, where the store uses them (as the login shows it), before the menu search
    // is built: the search offers it only then.
    if (auto* item = findChild<QAction*>(QStringLiteral("miAgendamento")))
        item->setVisible(MostraAgendamento() && ExisteAgendamentoPreVenda());
    // Menu search over the items built so far.
    MontaMenuPesquisa();
    AjustarBarraPesquisa();
    // The maker's site is reached only when its address is set: the link, the menu item and the
    // picture beside them, the address as a QR code.
    const QUrl endereco = enderecoSite();
    const bool site = !endereco.isEmpty();
    m_pnlLink->setVisible(site);
    if (auto* item = findChild<QAction*>(QStringLiteral("SiteQuillonInformtica1")))
        item->setEnabled(site);
    const QPixmap figura = site ? qrCode(endereco.toString(), 110) : QPixmap();
    m_imgQRCode->setPixmap(figura);
    m_imgQRCode->setFixedSize(figura.size());
    m_imgQRCode->setVisible(!figura.isNull());
    posiciona();
}

int TFormPrincipal::SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                                    const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlvalor,
                                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return LogEventos::salva(dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlvalor, cdUsuario, cdOpcao,
                             dadosAlteracao, DModulo->Conexao());
}

QDateTime TFormPrincipal::PegaDatabanco() const { return LogEventos::DataExecucao(); }

QString TFormPrincipal::pegaHoraBanco() const { return LogEventos::HoraServidor(DModulo->Conexao()); }

QString TFormPrincipal::TextoInternet(bool conectada)
{
    return conectada ? QStringLiteral("Internet: Conectada") : QStringLiteral("Internet: Desconectada");
}

void TFormPrincipal::MostraInternet()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The flag is read when the panel is written: of two checks ending close together, the panel
    // shows what the later one left.
    QMetaObject::invokeMethod(app, [] {
        internetVerificada = true;
        if (FormPrincipal)
            FormPrincipal->m_painel[3]->setText(TextoInternet(Online.load()));
    });
}

void TFormPrincipal::defineFabricaLiberacao(FabricaLiberacao f) { fabricaLiberacao() = std::move(f); }

void TFormPrincipal::subirTelaSenhaParaLibercao(int flag)
{
    TipoLiberacao = flag;
    TipoLiberacaoTexto = QString::number(flag).left(1);
    QDialog* tela = nullptr;
    try {
        if (!fabricaLiberacao())
            throw zv::Erro(QStringLiteral("Tela de liberação indisponível."));
        tela = fabricaLiberacao()(this);
        static const QHash<int, QString> titulos = {
            {0, QStringLiteral("Liberação de desconto DENTRO do limite permitido")},
            {1, QStringLiteral("Liberação para Cancelamento da NFC-e")},
            {3, QStringLiteral("Liberação para Cancelamento de item")},
            {5, QStringLiteral("Liberação de desconto ACIMA do limite permitido")},
            {6, QStringLiteral("Liberação para Cancelamento de venda")},
            {8, QStringLiteral("Desconto no item DENTRO do limite permitido")},
            {9, QStringLiteral("Desconto no item ACIMA do limite permitido")},
            {10, QStringLiteral("Desconto no item MAIOR que o preço de custo")},
        };
        if (flag == 7) {
            if (auto* banner = tela->findChild<QLabel*>(QStringLiteral("lblBanner")))
                banner->setText(QStringLiteral("Liberação para pagamento via transferência bancária"));
        } else if (titulos.contains(flag)) {
            tela->setWindowTitle(titulos.value(flag));
        }
        tela->exec();
    } catch (...) {
        // No message: the caller sees the unchanged kind and knows nobody released.
    }
    delete tela;
}

void TFormPrincipal::ProcessaMsg() { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::Completo); }
void TFormPrincipal::NaoProcessaMsg() { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); }

QString TFormPrincipal::InputBoxSenha(QWidget* pai, const QString& titulo, const QString& rotulo, bool* ok)
{
    zv::SemEnterParaTab semEnter;
    QInputDialog dlg(pai);
    dlg.setObjectName(QStringLiteral("InputBoxSenha"));
    dlg.setWindowTitle(titulo);
    dlg.setLabelText(rotulo);
    dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    const bool aceito = dlg.exec() == QDialog::Accepted;
    if (ok)
        *ok = aceito;
    return aceito ? dlg.textValue() : QString();
}

QString TFormPrincipal::GetVersaoArq()
{
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("0.0.0.0") : v;
}

bool TFormPrincipal::ExisteAgendamentoPreVenda() const
{
    return zv::db::existeTabela(DModulo->Conexao(), QStringLiteral("Agendamento_PreVenda"));
}

bool TFormPrincipal::MostraAgendamento()
{
    return LeIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraAgendamento")).trimmed().compare(QLatin1String("S"),
                                                                                                     Qt::CaseInsensitive)
           == 0;
}

void TFormPrincipal::posiciona()
{
    const int w = m_mdi->viewport()->width();
    const int h = m_mdi->viewport()->height();
    m_pnlLink->move(w - m_pnlLink->width() - 4, h - m_pnlLink->height() - 3);
    m_pnlFaleConosco->move(w - m_pnlFaleConosco->width(), m_pnlFaleConosco->height() + 10);
    // The script tool's line stands at the top right, left of the "Fale Conosco" panel.
    m_lblMensagem->adjustSize();
    m_lblMensagem->move(std::max(0, m_pnlFaleConosco->x() - m_lblMensagem->width() - 8),
                        m_pnlFaleConosco->y() + (m_pnlFaleConosco->height() - m_lblMensagem->height()) / 2);
    m_imgQRCode->move(w - m_imgQRCode->width() - 30, h - m_imgQRCode->height() - 105);
}

void TFormPrincipal::AjustarBarraPesquisa()
{
    // Under the search box, from its left edge, inside the window; as tall as its rows (up to 15).
    const QPoint p = m_edtMenuPesquisa->mapTo(this, QPoint(0, m_edtMenuPesquisa->height()));
    const int largura = std::max(m_edtMenuPesquisa->width(), 460);
    const int linhas = std::clamp(m_menuPesquisa->rowCount(), 1, 15);
    const int altura = linhas * m_dbGrid1->verticalHeader()->defaultSectionSize() + 4;
    m_pnlPesquisa->setGeometry(std::max(0, std::min(p.x(), width() - largura - 4)), p.y(), largura, altura);
    m_btnFechar->move(-50 - m_btnFechar->width(), 0);
}

void TFormPrincipal::DisplayHint()
{
    posiciona();
}

bool TFormPrincipal::event(QEvent* e)
{
    // Panel 1 of the status bar shows the long hint of what is under the mouse.
    if (e->type() == QEvent::StatusTip) {
        m_painel[1]->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    if (e->type() == QEvent::WindowActivate)
        DisplayHint();
    return QMainWindow::event(e);
}

void TFormPrincipal::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    posiciona();
}

void TFormPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    posiciona();
    AjustarBarraPesquisa();
}

bool TFormPrincipal::eventFilter(QObject* alvo, QEvent* e)
{
    bool tratado = false;
    zv::protege(this, [&] {
        const bool clique = e->type() == QEvent::MouseButtonRelease
                            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        if (alvo == m_lblMensagem && clique) {
            lblMensagemClick();
            tratado = true;
        } else if ((alvo == m_lblLinkSite || alvo == m_imgQRCode) && clique) {
            SiteQuillonInformtica1Click();
            tratado = true;
        } else if (alvo == m_lblLinkSite && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
            // The link is underlined with the hand cursor while the mouse is over it.
            QFont f = m_lblLinkSite->font();
            f.setUnderline(e->type() == QEvent::Enter);
            m_lblLinkSite->setFont(f);
            if (e->type() == QEvent::Enter)
                m_lblLinkSite->setCursor(Qt::PointingHandCursor);
            else
                m_lblLinkSite->unsetCursor();
        } else if (alvo == m_lblOpenTicket && clique) {
            lblOpenTicketClick();
            tratado = true;
        } else if (e->type() == QEvent::KeyPress && alvo == m_edtMenuPesquisa) {
            tratado = teclaPesquisa(static_cast<QKeyEvent*>(e));
        } else if (e->type() == QEvent::KeyPress && alvo == m_dbGrid1) {
            tratado = teclaGrade(static_cast<QKeyEvent*>(e));
        }
    });
    return tratado || QMainWindow::eventFilter(alvo, e);
}

void TFormPrincipal::MontaMenuPesquisa()
{
    m_menuPesquisa->monta(menuBar());
    m_dbGrid1->setCurrentIndex(m_menuPesquisa->index(0, 0));
}

void TFormPrincipal::escolhePesquisa()
{
    // The chosen item runs as if clicked (its own permission check included); then the box empties.
    const int linha = m_dbGrid1->currentIndex().isValid() ? m_dbGrid1->currentIndex().row() : 0;
    QPointer<QAction> item = m_menuPesquisa->acao(linha);
    if (item) {
        if (m_escolhaPesquisa)
            m_escolhaPesquisa(item);
        else
            item->trigger();
    }
    m_edtMenuPesquisa->clear();
    ProcessaMsg();
}

bool TFormPrincipal::teclaPesquisa(QKeyEvent* e)
{
    if (!m_pnlPesquisa->isVisible())
        return false;
    const int atual = m_dbGrid1->currentIndex().row();
    if (zv::ehEnter(e)) {
        escolhePesquisa();
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Down:
        m_dbGrid1->setFocus(Qt::OtherFocusReason);
        if (atual + 1 < m_menuPesquisa->rowCount())
            m_dbGrid1->setCurrentIndex(m_menuPesquisa->index(atual + 1, 0));
        return true;
    case Qt::Key_Up:
        if (atual > 0)
            m_dbGrid1->setCurrentIndex(m_menuPesquisa->index(atual - 1, 0));
        return true;
    case Qt::Key_Escape:
        m_edtMenuPesquisa->clear();
        m_pnlFaleConosco->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

bool TFormPrincipal::teclaGrade(QKeyEvent* e)
{
    const int k = e->key();
    if (zv::ehEnter(e)) {
        escolhePesquisa();
        return true;
    }
    if (k == Qt::Key_Up && m_dbGrid1->currentIndex().row() <= 0) {
        m_edtMenuPesquisa->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Typing in the grid goes on editing the search text.
    const QString t = e->text();
    const QChar c = t.size() == 1 ? t[0] : QChar();
    const bool letra = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (k == Qt::Key_Backspace || letra || digito || c == QLatin1Char(' ')) {
        QString texto = m_edtMenuPesquisa->text();
        if (k == Qt::Key_Backspace)
            texto.chop(1);
        else
            texto += c;
        m_edtMenuPesquisa->setFocus(Qt::OtherFocusReason);
        m_edtMenuPesquisa->setText(texto);
        m_edtMenuPesquisa->setCursorPosition(texto.size());
        return true;
    }
    return false;
}

QWidget* TFormPrincipal::AbreTela(const QString& chave, QAction* item, unsigned opcoes)
{
    QWidget* tela = CriaTela(chave, this);
    if (!tela)
        return nullptr;
    DefineTelaAberta(chave, tela);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // Screens built on the MDI base form place themselves (their borders and size).
    if (auto* telaMdi = qobject_cast<TTelaMdi*>(tela); telaMdi && FormPrincipal == this)
        telaMdi->mostra();
    QMdiSubWindow* janela = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    // A screen built as a window of its own (a top-level window over its parent) stays outside the
    // MDI area; one built without a parent is placed in it as usual.
    if (!janela && tela->parentWidget() && tela->isWindow()) {
        tela->show();
        tela->activateWindow();
        if (item && !(opcoes & NaoDesabilita))
            MarcaTelaAberta(item, tela);
        if (!(opcoes & SemCascata))
            Cascata(false);
        return tela;
    }
    if (!janela) {
        janela = m_mdi->addSubWindow(tela);
        janela->setObjectName(tela->objectName() + QStringLiteral("Janela"));
        janela->setAttribute(Qt::WA_DeleteOnClose);
        // A screen sized by its maker keeps its size; the others take their layout's.
        if (!tela->testAttribute(Qt::WA_Resized))
            janela->adjustSize();
    }
    // A screen that closes itself takes its child window along.
    connect(tela, &QObject::destroyed, janela, [janela] { janela->close(); }, Qt::QueuedConnection);
    if (opcoes & Centralizada) {
        const QRect area = m_mdi->viewport()->rect();
        janela->move(std::max(0, (area.width() - janela->width()) / 2), std::max(0, (area.height() - janela->height()) / 2));
    }
    janela->show();
    tela->show();
    m_mdi->setActiveSubWindow(janela);
    if (item && !(opcoes & NaoDesabilita))
        MarcaTelaAberta(item, tela);
    if (!(opcoes & SemCascata))
        Cascata(false);
    else if (QMdiSubWindow* j = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        TTelaMdi::ajustaNaArea(j);
    if (chave == QLatin1String("MiEntradas"))
        if (auto* cfop = tela->findChild<QWidget*>(QStringLiteral("EdtCfop")))
            cfop->setFocus(Qt::OtherFocusReason);
    return tela;
}

void TFormPrincipal::LadoALado(Qt::Orientation orientacao)
{
    QList<QMdiSubWindow*> janelas;
    for (QMdiSubWindow* j : m_mdi->subWindowList())
        if (j->isVisible() && !j->isMinimized())
            janelas << j;
    if (janelas.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(janelas.size());
    for (int i = 0; i < n; ++i) {
        janelas[i]->showNormal();
        if (orientacao == Qt::Horizontal)
            janelas[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() * (i + 1) / n - area.height() * i / n);
        else
            janelas[i]->setGeometry(area.width() * i / n, 0, area.width() * (i + 1) / n - area.width() * i / n, area.height());
    }
}

void TFormPrincipal::Cascata(bool restaura)
{
    QList<QMdiSubWindow*> janelas;
    for (QMdiSubWindow* j : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (restaura || (!j->isHidden() && !j->isMinimized()))
            janelas << j;
    if (janelas.isEmpty())
        return;
    QMdiSubWindow* ativa = m_mdi->activeSubWindow();
    // Every window in its normal state first: activating one while another is maximised would
    // maximise it again.
    for (QMdiSubWindow* j : janelas) {
        if (j->isMinimized() || j->isMaximized())
            j->showNormal();
        if (j->isHidden())
            j->show();
    }
    if (ativa)
        m_mdi->setActiveSubWindow(ativa);
    const QRect area = m_mdi->viewport()->rect();
    // Each step shows the title bar of the window below.
    const int passo = std::max(20, janelas.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janelas.first()) + 4);
    int desloca = 0;
    for (QMdiSubWindow* j : janelas) {
        if (j->isMaximized())
            j->showNormal();
        QSize tamanho = j->sizeHint().expandedTo(j->minimumSizeHint());
        // Back to the top-left corner when the next step would leave too little room.
        if (desloca > 0 && (area.width() - desloca < tamanho.width() / 2 || area.height() - desloca < tamanho.height() / 2))
            desloca = 0;
        tamanho = tamanho.boundedTo(QSize(area.width() - desloca, area.height() - desloca)).expandedTo(j->minimumSize());
        j->setGeometry(desloca, desloca, tamanho.width(), tamanho.height());
        TTelaMdi::ajustaNaArea(j);
        j->raise();
        desloca += passo;
    }
    if (ativa)
        ativa->raise();
}

bool TFormPrincipal::Noite()
{
    return zv::db::Relogio::agoraEstacao().time() > QTime(17, 0, 0);
}

void TFormPrincipal::abreBackup()
{
    AbreTela(QStringLiteral("MiBackup"), findChild<QAction*>(QStringLiteral("MiBackup")));
}

void TFormPrincipal::LimpezaSaida()
{
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Novidades.txt")));
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Fundo.jpg")));
    // The synchronisation thread uses its own connection and ends with the process.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

TFormPrincipal::Saida TFormPrincipal::ConfirmaSaida(bool backupHabilitado, const std::function<void()>& abreBackup)
{
    if (EstadoLogin().TentativasLogin >= 3)
        return Saida::SaiSemLimpeza;
    if (Noite() && backupHabilitado) {
        if (VerificaPermissao(QStringLiteral("56"), QStringLiteral("V"), true) == QLatin1String("N"))
            return Saida::SaiSemLimpeza;
        if (abreBackup
            && zv::mensagens().pergunta(QStringLiteral("Tire diariamente o backup dos dados deste sistema.\n \nUm dia você "
                                                       "poderá precisar desta copia de segurança!!!\n \nDeseja tirar o backup agora?"))) {
            abreBackup();
            return Saida::Fica;
        }
    }
    if (!zv::mensagens().perguntaPadrao(PerguntaSaida, zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação")))
        return Saida::Fica;
    return Saida::Sai;
}

bool TFormPrincipal::FormCloseQuery()
{
    const QAction* backup = findChild<QAction*>(QStringLiteral("MiBackup"));
    const Saida saida = ConfirmaSaida(backup && backup->isEnabled(), [this] { abreBackup(); });
    if (saida == Saida::Fica)
        return false;
    // On every road out, each screen closes as the user would close it: one being edited asks
    // whether to save, and one that stays open keeps the program running.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* j : m_mdi->subWindowList())
        if (j->isVisible())
            return false;
    if (saida == Saida::Sai)
        LimpezaSaida();
    return true;
}

void TFormPrincipal::closeEvent(QCloseEvent* e)
{
    bool pode = false;
    zv::protege(this, [&] { pode = FormCloseQuery(); });
    if (pode)
        e->accept();
    else
        e->ignore();
}

void TFormPrincipal::MiSairClick()
{
    const QAction* backup = findChild<QAction*>(QStringLiteral("MiBackup"));
    if (!Noite() || !backup || !backup->isEnabled()) {
        close();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Execute diariamente a rotina de backup dos dados deste sistema.\n \nUm dia "
                                                 "você poderá precisar desta copia de segurança!!!\n \nDeseja tirar o backup agora?"))
        || VerificaPermissao(QStringLiteral("56"), QStringLiteral("V"), true) == QLatin1String("N")) {
        close();
        return;
    }
    abreBackup();
}

void TFormPrincipal::SiteQuillonInformtica1Click()
{
    const QUrl site = enderecoSite();
    if (!site.isEmpty())
        QDesktopServices::openUrl(site);
}

void TFormPrincipal::lblOpenTicketClick()
{
    struct Ampulheta {
        Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    } ampulheta;
    std::unique_ptr<QWidget> lista(CriaTela(QStringLiteral("lblOpenTicket"), this));
    if (auto* dialogo = qobject_cast<QDialog*>(lista.get())) {
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
    }
}

void TFormPrincipal::AcessoRemotoClick(const QString& programa)
{
    // Every start checks the file against its pinned hash; a refusal is shown and logged.
    const auto inicia = [&programa] {
        const QString recusa = AssistenciaRemota::iniciaConferido(programa);
        if (recusa.isEmpty())
            return;
        RegistraErro(QStringLiteral("TFormPrincipal.AcessoRemotoClick"), recusa);
        zv::mensagens().erro(recusa);
    };
    const QString local = zv::pastas::arquivo(programa);
    if (QFile::exists(local)) {
        inicia();
        return;
    }
    if (!Online) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Internet não conectada"), QStringLiteral("Erro"));
        return;
    }
    const auto& estado = EstadoLogin();
    const AssistenciaRemota::Servidor servidor{estado.IpFTP, estado.DsUsuarioFTP, estado.DsSenhaFTP,
                                               estado.PROXY, estado.USUARIOPROXY, estado.SENHAPROXY};
    bool baixou = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            baixou = AssistenciaRemota::baixa(servidor, programa, AssistenciaRemota::pinoConfigurado(programa));
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    if (baixou)
        inicia();
}

void TFormPrincipal::mensagemAtualizacao(int opcao)
{
    if (opcao == 1)
        zv::mensagens().informa(QStringLiteral("Vorn foi atualizado(a).\nAs alterações terão efeito após sua reinicialização."));
    else if (opcao == 2)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                               QStringLiteral("Ocorreu um problema durante a atualização. O sistema não foi atualizado"),
                               QStringLiteral("Erro"));
}

Ganchos<void()>& TFormPrincipal::verificacoesAtualizacao()
{
    static Ganchos<void()> g;
    return g;
}

void TFormPrincipal::TimerAtualizacaoTimer() { verificacoesAtualizacao().executa(); }

Ganchos<void(const QSqlDatabase&, const QDate&)>& TFormPrincipal::inventarios() { return GanchosShell::inventarios(); }

Ganchos<void(const QSqlDatabase&, const QDate&)>& TFormPrincipal::historicosConsignacao()
{
    return GanchosShell::historicosConsignacao();
}

void TFormPrincipal::GeraInventario()
{
    try {
        inventarios().executa(DModulo->Conexao(), zv::db::Relogio::dataExecucao());
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFormPrincipal.GeraInventario"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possível completar esta rotina!"));
    }
}

void TFormPrincipal::GeraHistoricoConsignacao()
{
    try {
        historicosConsignacao().executa(DModulo->Conexao(), zv::db::Relogio::agoraEstacao().date());
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Erro ao salvar o histórico de consignação no mês."));
    }
}

void TFormPrincipal::executaDurnix()
{
    QProcess::startDetached(zv::pastas::arquivo(QStringLiteral("Durnix.exe")), {}, zv::pastas::programa());
}

void TFormPrincipal::TimerDurnixTimer()
{
    const QString log = zv::pastas::arquivo(QStringLiteral("LogDurnix.ini"));
    if (!QFile::exists(log))
        return;
    m_timerDurnix->stop();
    const QString erro = zv::ArquivoIni(log).le(QStringLiteral("LOG"), QStringLiteral("erro"));
    if (!erro.isEmpty()) {
        m_lblMensagem->setToolTip(erro);
        m_lblMensagem->setText(QStringLiteral("A base de dados não foi completamente atualizada, alguns processos podem não "
                                              "funcionar corretamente. Clique aqui para tentar novamente."));
        m_lblMensagem->setCursor(Qt::PointingHandCursor);
        m_lblMensagem->setStyleSheet(QStringLiteral("color: blue;"));
        m_lblMensagem->show();
        posiciona();
    } else {
        m_lblMensagem->hide();
    }
}

void TFormPrincipal::lblMensagemClick()
{
    // Acts only in the error state.
    if (m_lblMensagem->styleSheet().isEmpty())
        return;
    if (QFile::exists(zv::pastas::arquivo(QStringLiteral("Durnix.exe")))) {
        executaDurnix();
        m_lblMensagem->setText(TextoDurnix);
        m_lblMensagem->setStyleSheet(QString());
        m_lblMensagem->unsetCursor();
        m_lblMensagem->setToolTip(QString());
        m_lblMensagem->show();
        posiciona();
        m_timerDurnix->start();
    } else {
        zv::mensagens().avisa(QStringLiteral("O arquivo \"Durnix.exe\" não foi encontrado!"));
        m_lblMensagem->hide();
    }
}

#include "moc_Principal.cpp"
