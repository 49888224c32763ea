/*
 * Builds the main window and runs the program's start-up. The constructor only creates widgets,
 * timers and connections; FormCreate then opens the database, installs the keyboard filter, reads
 * the run date and calls the optional hooks, so the hooks must be assigned before it runs.
 * Afterwards events drive the window: showing and resizing reposition the floating panels, focus
 * changes switch the keyboard mode, and a timer waits for the log of Durnix.exe. If that log holds
 * an error, the message label becomes clickable and restarts the tool.
 */
#include "Principal.h"
#include "DModulo.h"
#include "FrmConexao.h"
#include "FuncoesArquivo.h"
#include "LogEventos.h"
#include "core/ArquivoIni.h"
#include "core/Erro.h"
#include "core/Pastas.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "db/Esquema.h"
#include "db/Relogio.h"
#include "ui/FiltroTeclado.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// QPointer turns null by itself when the window is destroyed, so users of this global have to test
// it first.
QPointer<TFormPrincipal> FormPrincipal;
int TFormPrincipal::TipoLiberacao = 0;
QString TFormPrincipal::TipoLiberacaoTexto;

namespace {

// A local static is built on first use, so the factory can be registered before any window exists
// and whatever the order in which other globals are initialised.
TFormPrincipal::FabricaLiberacao& fabricaLiberacao()
{
    static TFormPrincipal::FabricaLiberacao f;
    return f;
}

const QString TextoDurnix = QStringLiteral("Atualizando base de dados...");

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
    // The latest window built takes over the global; the destructor clears it only if it still
    // points to the window being destroyed.
    FormPrincipal = this;
    setObjectName(QStringLiteral("FormPrincipal"));
    m_captionBase = QStringLiteral("Zivavideze - Retaguarda");
    setWindowTitle(m_captionBase);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    menuBar()->setObjectName(QStringLiteral("MmPrincipal"));
    m_toolbar = addToolBar(QStringLiteral("Atalhos"));
    m_toolbar->setObjectName(QStringLiteral("TBarFrmPrincpal"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Status bar: user, hint, company, internet status.
    statusBar()->setObjectName(QStringLiteral("StBPrincipal"));
    // These are minimum widths in pixels. Panel 1 alone has a stretch factor, so it takes the
    // width left over.
    const int larguras[4] = {50, 600, 350, 330};
    for (int i = 0; i < 4; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setObjectName(QStringLiteral("StBPrincipalPainel%1").arg(i));
        m_painel[i]->setMinimumWidth(larguras[i]);
        statusBar()->addWidget(m_painel[i], i == 1 ? 1 : 0);
    }
    m_painel[0]->setText(QStringLiteral("Vorn"));

    // The label is a child of the MDI area and belongs to no layout, so it floats over the area
    // and posiciona has to place it.
    m_lblMensagem = new QLabel(TextoDurnix, m_mdi);
    m_lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_lblMensagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblMensagem->adjustSize();
    m_lblMensagem->hide();
    // QLabel has no clicked signal, so eventFilter turns a mouse release on the label into a
    // click.
    m_lblMensagem->installEventFilter(this);

    m_pnlLink = painel(QStringLiteral("pnlLink"), m_mdi);
    m_lblLinkSite = new QLabel(QStringLiteral("Acesse o nosso site"), m_pnlLink);
    m_lblLinkSite->setObjectName(QStringLiteral("lblLinkSite"));
    (new QHBoxLayout(m_pnlLink))->addWidget(m_lblLinkSite);
    m_pnlLink->adjustSize();

    m_pnlFaleConosco = painel(QStringLiteral("pnlFaleConosco"), m_mdi);
    m_lblOpenTicket = new QLabel(QStringLiteral("Fale Conosco"), m_pnlFaleConosco);
    m_lblOpenTicket->setObjectName(QStringLiteral("lblOpenTicket"));
    (new QHBoxLayout(m_pnlFaleConosco))->addWidget(m_lblOpenTicket);
    m_pnlFaleConosco->setFocusPolicy(Qt::StrongFocus);
    m_pnlFaleConosco->adjustSize();

    m_imgQRCode = new QLabel(m_mdi);
    m_imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    m_imgQRCode->setToolTip(QStringLiteral("Acesse o nosso site."));
    m_imgQRCode->setFixedSize(0, 0);

    // Menu search: the box, the result panel with its grid.
    m_edtMenuPesquisa = new QLineEdit(this);
    m_edtMenuPesquisa->setObjectName(QStringLiteral("edtMenuPesquisa"));
    m_edtMenuPesquisa->setPlaceholderText(QStringLiteral("Pesquisar no menu..."));
    m_edtMenuPesquisa->setMaximumWidth(260);
    m_toolbar->addWidget(m_edtMenuPesquisa);
    m_pnlPesquisa = painel(QStringLiteral("pnlPesquisa"), this);
    m_dbGrid1 = new QTableView(m_pnlPesquisa);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dbGrid1->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(m_pnlPesquisa))->addWidget(m_dbGrid1);
    m_pnlPesquisa->hide();

    // Esc on the main window starts the exit.
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
    m_btnFechar->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_btnFechar, &QPushButton::clicked, this, &QWidget::close);

    m_timerDurnix = new QTimer(this);
    m_timerDurnix->setObjectName(QStringLiteral("TimerDurnix"));
    // Looks for the tool's log every 2 seconds, but only once FormCreate or lblMensagemClick has
    // started the timer.
    m_timerDurnix->setInterval(2000);
    connect(m_timerDurnix, &QTimer::timeout, this, &TFormPrincipal::TimerDurnixTimer);

    m_timerAtualizacao = new QTimer(this);
    m_timerAtualizacao->setObjectName(QStringLiteral("TimerAtualizacao"));
    m_timerAtualizacao->setInterval(3600000);

    // The result grid needs the Enter key for itself, so the filter drops its Enter step while the
    // grid has the focus. Leaving the grid restores the full mode, except under a modal dialog,
    // which may have asked for SemEnter on its own account.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) {
        // The Esc button is the cancel button except while the search box has the focus.
        m_btnFechar->setShortcut(novo == m_edtMenuPesquisa ? QKeySequence() : QKeySequence(Qt::Key_Escape));
        if (novo == m_dbGrid1)
            zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter);
        else if (zv::FiltroTeclado::instancia().modo() == zv::FiltroTeclado::Modo::SemEnter && !QApplication::activeModalWidget())
            zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::Completo);
    });
    resize(1280, 800);
}

TFormPrincipal::~TFormPrincipal()
{
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
}

QMenuBar* TFormPrincipal::MmPrincipal() const { return menuBar(); }

// The connection comes first because the run date and the table check depend on it. When it fails,
// the function returns before the keyboard filter is installed or any hook is called.
bool TFormPrincipal::FormCreate()
{
    // 1. TLS libraries come from the system (OpenSSL through libcurl): nothing to write.
    // 2. Connection.
    if (!AbreConexao())
        return false;
    // 3. Keyboard hook.
    zv::FiltroTeclado::instala();
    // 4.
    PrimeiroLogin = true;
    // 5. Script tool.
    if (QFile::exists(zv::pastas::arquivo(QStringLiteral("Durnix.exe")))) {
        // The tool runs detached and start-up does not wait for it; TimerDurnixTimer picks up the
        // outcome later.
        executaDurnix();
        m_lblMensagem->setText(TextoDurnix);
        m_lblMensagem->show();
        m_timerDurnix->start();
    }
    // 6. The program formats dates "dd/MM/yyyy" itself; the workstation's settings stay untouched.
    // 7. Run date.
    zv::db::Relogio::leDataExecucao(DModulo->Conexao());
    // 8. Monthly snapshots.
    if (GeraInventario)
        GeraInventario();
    // The hooks are optional: calling an empty std::function would throw std::bad_function_call.
    if (GeraHistoricoConsignacao)
        GeraHistoricoConsignacao();
    // 9. News files of the last run.
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Novidades.txt")));
    QFile::remove(zv::pastas::arquivo(QStringLiteral("Fundo.jpg")));
    // 10. Caption.
    setWindowTitle(m_captionBase + QStringLiteral("  Compilação ") + GetVersaoArq());
    // 11, 14. Layout.
    posiciona();
    // 12. Scheduling item (a menu item that exists only when the table does).
    if (auto* item = findChild<QAction*>(QStringLiteral("miAgendamento")))
        item->setVisible(ExisteAgendamentoPreVenda());
    // 13. Menu search.
    if (MontaMenuPesquisa)
        MontaMenuPesquisa();
    // The widgets may not have their final sizes yet, so showEvent repeats this placement once the
    // window is shown.
    AjustarBarraPesquisa();
    return true;
}

// Works in two stages: get the connection text, then connect and bring the schema up to date. An
// error in the first stage is reported but does not end the function, so the result depends on the
// second stage alone.
bool TFormPrincipal::AbreConexao()
{
    const QString caminho = zv::pastas::arquivo(QStringLiteral("ConfSQL.ini"));
    QString conexao;
    try {
        if (QFile::exists(caminho)) {
            conexao = LeConexaoConfSQL();
        } else {
            zv::mensagens().informa(QStringLiteral("Configure a Conexão com o Banco SQL Server"));
            // Without ConfSQL.ini the dialog opens with an SQLite database in the program folder
            // as its proposal. The answer is written to the file, so the next start finds it and
            // does not ask.
            zv::db::ParametrosConexao padrao;
            padrao.motor = zv::db::Motor::SQLite;
            padrao.banco = zv::pastas::arquivo(QStringLiteral("zivavideze.db"));
            conexao = TFrmConexao::pede(this, padrao.paraTexto());
            GravaConexaoConfSQL(conexao);
        }
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Erro ao carregar o arquivo de Inicialização. \nEntre em contato com o suporte do Sistema!"));
    }
    try {
        DModulo->conecta(conexao);
        // Shares the try block with the connection, so a schema that cannot be applied also ends
        // the start-up.
        zv::db::aplicaEsquema(DModulo->Conexao());
    } catch (const std::exception& e) {
        // The engine's message is kept in the error log; the password never appears in either.
        try {
            // Logging has a try block of its own: a log that cannot be written must not keep the
            // user from seeing the message below.
            GravaLogErro(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ")
                             + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                         QStringLiteral("0"), QStringLiteral("TFormPrincipal.AbreConexao"), zv::mensagemDe(e));
        } catch (...) {
        }
        zv::mensagens().erro(QStringLiteral("Não foi possível conectar com o banco de dados.\n   Entre em contato com o suporte do sistema"));
        return false;
    }
    return true;
}

int TFormPrincipal::SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                                    const QString& dsLancamento, const QString& dsDocumento, double vlvalor,
                                    int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao)
{
    return LogEventos::grava(DModulo->Conexao(), dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlvalor,
                             cdUsuario, cdOpcao, dadosAlteracao, 100);
}

QDateTime TFormPrincipal::PegaDatabanco() const
{
    // The time is fixed at midnight, so comparing this value with a timestamp from the same day
    // finds the timestamp later or equal.
    return QDateTime(zv::db::Relogio::dataExecucao(), QTime(0, 0));
}

QString TFormPrincipal::pegaHoraBanco() const { return zv::db::Relogio::horaServidor(DModulo->Conexao()); }

void TFormPrincipal::defineFabricaLiberacao(FabricaLiberacao f) { fabricaLiberacao() = std::move(f); }

// Request and answer share TipoLiberacao: the flag goes in before the modal dialog opens and the
// caller reads the variable after it closes. After a call with 5, a value still at 5 means nobody
// released it, and 0 means a supervisor did.
void TFormPrincipal::subirTelaSenhaParaLibercao(int flag)
{
    TipoLiberacao = flag;
    TipoLiberacaoTexto = QString::number(flag).left(1);
    QDialog* tela = nullptr;
    try {
        // With no factory registered, the exception ends in the catch below, and the call returns
        // without a message and with the kind unchanged.
        if (!fabricaLiberacao())
            throw zv::Erro(QStringLiteral("Tela de liberação indisponível."));
        tela = fabricaLiberacao()(this);
        // Built once, on the first call. Kinds without an entry, such as 2 and 4, keep the title
        // the dialog came with.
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
        // Kind 7 writes to the banner label instead of the window title, and changes nothing if
        // the dialog has no label of that name.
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
    // Reached after success and failure alike. If the factory threw, tela is still null, and
    // deleting null does nothing.
    delete tela;
}

void TFormPrincipal::ProcessaMsg() { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::Completo); }
// The mode belongs to one filter shared by the whole application. It lasts until ProcessaMsg is
// called or the focus handler in the constructor restores the full mode.
void TFormPrincipal::NaoProcessaMsg() { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); }

QString TFormPrincipal::InputBoxSenha(QWidget* pai, const QString& titulo, const QString& rotulo, bool* ok)
{
    // Declared before the dialog so that it stays in force for the whole of exec() and ends on
    // every way out of the function.
    zv::SemEnterParaTab semEnter;
    QInputDialog dlg(pai);
    dlg.setObjectName(QStringLiteral("InputBoxSenha"));
    dlg.setWindowTitle(titulo);
    dlg.setLabelText(rotulo);
    dlg.setTextEchoMode(QLineEdit::Password);
    // Code 42 is the asterisk; without this line the mask character would be the one of the
    // current style.
    dlg.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    const bool aceito = dlg.exec() == QDialog::Accepted;
    if (ok)
        *ok = aceito;
    // A cancelled box and an accepted empty one both give an empty string, so a caller that must
    // tell them apart has to pass ok.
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

// Places the floating widgets by hand, so it must run again whenever the area or the message text
// changes size. In an area 1000 pixels wide, a message 200 wide goes to x = 1000 - 200 - 4 = 796.
void TFormPrincipal::posiciona()
{
    const int w = m_mdi->width();
    const int h = m_mdi->height();
    m_pnlLink->move(w - m_pnlLink->width() - 4, h - m_pnlLink->height() - 3);
    // The message switches between a short and a long text, so its width has to be refreshed
    // before it is measured from the right edge.
    m_lblMensagem->adjustSize();
    m_lblMensagem->move(w - m_lblMensagem->width() - 4, 40);
    m_pnlFaleConosco->move(w - m_pnlFaleConosco->width(), m_pnlFaleConosco->height() + 10);
    m_imgQRCode->move(w - m_imgQRCode->width() - 30, h - m_imgQRCode->height() - 105);
}

void TFormPrincipal::AjustarBarraPesquisa()
{
    // The search box sits in the toolbar while the panel is a child of the window, so the box's
    // lower left corner is converted to window coordinates. A corner at (300, 60) puts the panel
    // right below the box, at that same point.
    const QPoint p = m_edtMenuPesquisa->mapTo(this, QPoint(0, m_edtMenuPesquisa->height()));
    m_pnlPesquisa->setGeometry(p.x(), p.y(), 420, 260);
    // The button is pushed past the left edge instead of being hidden, because Qt ignores the
    // shortcut of a hidden button and Esc would stop working. A button 75 pixels wide goes to x =
    // -125.
    m_btnFechar->move(-50 - m_btnFechar->width(), 0);
}

void TFormPrincipal::DisplayHint()
{
    posiciona();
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
    // The mouse button is not examined, so a right click counts too. Returning true keeps the
    // event from the label.
    if (alvo == m_lblMensagem && e->type() == QEvent::MouseButtonRelease) {
        lblMensagemClick();
        return true;
    }
    return QMainWindow::eventFilter(alvo, e);
}

void TFormPrincipal::executaDurnix()
{
    QProcess::startDetached(zv::pastas::arquivo(QStringLiteral("Durnix.exe")), {}, zv::pastas::programa());
}

void TFormPrincipal::TimerDurnixTimer()
{
    const QString log = zv::pastas::arquivo(QStringLiteral("LogDurnix.ini"));
    // No log yet means no result yet, so the timer keeps running and looks again at its next tick.
    if (!QFile::exists(log))
        return;
    m_timerDurnix->stop();
    const QString erro = zv::ArquivoIni(log).le(QStringLiteral("LOG"), QStringLiteral("erro"));
    // An empty erro entry counts as success and just hides the message; otherwise its text goes to
    // the tooltip, while the label shows a general sentence.
    if (!erro.isEmpty()) {
        m_lblMensagem->setToolTip(erro);
        m_lblMensagem->setText(QStringLiteral("A base de dados não foi completamente atualizada, alguns processos podem não "
                                              "funcionar corretamente. Clique aqui para tentar novamente."));
        m_lblMensagem->setCursor(Qt::PointingHandCursor);
        // The style sheet doubles as the error flag: lblMensagemClick acts only while it is not
        // empty. Styling this label anywhere else would make it clickable.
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
        // Clearing the style leaves the error state, so further clicks do nothing while the tool
        // runs again.
        m_lblMensagem->setStyleSheet(QString());
        m_lblMensagem->unsetCursor();
        m_lblMensagem->setToolTip(QString());
        m_lblMensagem->show();
        posiciona();
        // TimerDurnixTimer stopped the timer when it found the log, so a new attempt has to start
        // it again.
        m_timerDurnix->start();
    } else {
        zv::mensagens().avisa(QStringLiteral("O arquivo \"Durnix.exe\" não foi encontrado!"));
        // Without the tool there is nothing to retry, so the clickable message is taken away.
        m_lblMensagem->hide();
    }
}
