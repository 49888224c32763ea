#include "frame/shell/Inicio.h"
#include "frame/shell/Aparencia.h"
#include "frame/data/DModulo.h"
#include "frame/shell/Principal.h"
#include "frame/forms/Sobre.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/AquecimentoFontes.h"
#include "platform/ui/DuracaoDicas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace Inicio {

namespace {

// Runs `f` once, through the event loop, when `janela` is first on the screen (after its first
// expose, whose painting is done by then), or when it goes away before that; without such a window,
// at the event loop's next turn. The expose is watched from the application, ahead of any other
// filter of its events.
class DepoisDeExposta : public QObject {
public:
    static void agenda(QWidget* janela, std::function<void()> f)
    {
        QWindow* w = janela && janela->isVisible() ? janela->windowHandle() : nullptr;
        if (!w || w->isExposed()) {
            QTimer::singleShot(0, DModulo, std::move(f));
            return;
        }
        auto* vigia = new DepoisDeExposta(w, std::move(f));
        qApp->installEventFilter(vigia);
        QObject::connect(w, &QObject::destroyed, vigia, &DepoisDeExposta::dispara);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && o == m_janela && m_janela->isExposed())
            dispara();
        return false;
    }

private:
    DepoisDeExposta(QWindow* janela, std::function<void()> f) : QObject(DModulo), m_janela(janela), m_f(std::move(f)) {}

    void dispara()
    {
        qApp->removeEventFilter(this);
        if (m_f)
            QTimer::singleShot(0, DModulo, std::exchange(m_f, nullptr));
        deleteLater();
    }

    QPointer<QWindow> m_janela;
    std::function<void()> m_f;
};

// The start-up's login windows: top-level, with no main window to go with.
QList<QPointer<QWidget>> janelasDeLogin()
{
    QList<QPointer<QWidget>> logins;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmPedeSenha") && !w->parentWidget())
            logins << w;
    return logins;
}

// The login window of the start-up, when it is up.
QWidget* janelaDeLogin()
{
    for (const QPointer<QWidget>& w : janelasDeLogin())
        if (w->isVisible())
            return w;
    return nullptr;
}

// Lets the event loop map `janela` and paint it (its first expose); input waits meanwhile. Without
// such a window, or after two seconds, it goes on.
void esperaExposicao(QWidget* janela)
{
    QEventLoop laco;
    QPointer<QEventLoop> ativo(&laco);
    QTimer::singleShot(2000, &laco, &QEventLoop::quit);
    DepoisDeExposta::agenda(janela, [ativo] {
        if (ativo)
            ativo->quit();
    });
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

// The about form as the splash of the start-up, from the login window's first paint to the end of
// the start-up, however it ends (the object going out of scope). It is painted before the start-up
// goes on, next to the login window (above it, or below where the screen has no room above) so the
// window does not hide it, and it never takes the focus from that window.
class Splash {
public:
    explicit Splash(QWidget* login)
        : m_tela(new TfrmSobre)
    {
        m_tela->setAttribute(Qt::WA_ShowWithoutActivating);
        m_tela->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        if (login)
            aoLadoDe(login);
        m_tela->Configura();
        // The login window stays over it and keeps the focus, where the window system activated the
        // splash anyway.
        if (login) {
            login->raise();
            login->activateWindow();
        }
        esperaExposicao(m_tela);
    }
    ~Splash() { delete m_tela.data(); }
    Splash(const Splash&) = delete;
    Splash& operator=(const Splash&) = delete;

private:
    void aoLadoDe(QWidget* login)
    {
        const QScreen* tela = login->screen();
        if (!tela)
            return;
        m_tela->adjustSize();
        const QRect area = tela->availableGeometry();
        const QRect janela = login->frameGeometry();
        // The whole window, title bar included, with a small gap between the two.
        const int titulo = m_tela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_tela);
        const int folga = 8;
        QRect r(QPoint(0, 0), m_tela->size() + QSize(0, titulo));
        r.moveCenter(janela.center());
        r.moveBottom(janela.top() - folga);
        if (r.top() < area.top())
            r.moveTop(janela.bottom() + folga);
        if (area.contains(r))
            m_tela->move(r.topLeft());
    }

    QPointer<TfrmSobre> m_tela;
};

// Deletes the start-up's login windows (the start ends). They are picked before any is deleted:
// deleting one deletes the top-level windows it owns (its lists' pop-ups).
void fechaJanelasDeLogin()
{
    for (const QPointer<QWidget>& w : janelasDeLogin())
        delete w.data();
}

} // namespace

Etapas& etapas()
{
    static Etapas e;
    return e;
}

bool inicia(const std::function<void()>& registraSubsistemas)
{
    // The login window's fonts are looked up beside the rest of the start-up.
    zv::fontes::aquece();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's standard dialogs in Portuguese.
    Aparencia::CarregaTraducoesQt();
    // The data module (connections, timers) lives for the whole run.
    new TDModulo(qApp);
    // Program title and the application-wide error handler.
    QApplication::setApplicationDisplayName(QStringLiteral("Zivavideze"));
    QApplication::setApplicationName(QStringLiteral("Zivavideze"));
    zv::defineTratadorErros(&TADOMinhasConnections::ExceptionHandler);
    // The connection is chosen first: a workstation without a usable ConfSQL.ini picks its database
    // before any other window.
    QString conexao;
    if (!TFormPrincipal::EscolheConexao(conexao))
        return false;
    // Application-wide keyboard hook; a control's hint stays up while the mouse rests on it.
    zv::FiltroTeclado::instala();
    zv::defineDuracaoDicas(500000);
    // The login that follows is the first of this run.
    EstadoLogin().PrimeiroLogin = true;
    // The login window is the first window the user sees. It is on the screen, painted, while the
    // database opens; the window reads it then (aoConectar), before any input reaches it.
    etapas().abreLogin.executa(nullptr);
    esperaExposicao(janelaDeLogin());
    // The program's own icon on every window.
    Aparencia::AplicaIcone();
    // The splash, while the rest of the start-up runs.
    const Splash splash(janelaDeLogin());
    if (registraSubsistemas)
        registraSubsistemas();
    // The connection, with the database brought to the program's definition. The seed rows of a
    // database already at it (reference rows removed meanwhile come back) wait for the login's
    // reading; a database that takes no writes stops the start here.
    bool sementesPendentes = false;
    if (!TFormPrincipal::AbreConexao(conexao, &sementesPendentes)) {
        fechaJanelasDeLogin();
        return false;
    }
    // The run date, read once from the server.
    zv::db::Relogio::leDataExecucao(DModulo->Conexao());
    etapas().aoConectar.executa();
    if (sementesPendentes)
        DepoisDeExposta::agenda(janelaDeLogin(), [] {
            if (!TFormPrincipal::AplicaSementes())
                QCoreApplication::exit(1);
        });
    return true;
}

TFormPrincipal& principal()
{
    if (FormPrincipal)
        return *FormPrincipal;
    // The main window with its start-up work; the subsystems add their menus first.
    auto* principal = new TFormPrincipal;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    etapas().aoCriarPrincipal.executa(*principal);
    principal->FormCreate();
    principal->showMaximized();
    // The search facade's launcher.
    etapas().AbreLauncher.executa();
    return *principal;
}

void encerra()
{
    zv::fontes::espera();
    // A login window of the start-up has no main window to go with.
    fechaJanelasDeLogin();
    if (FormPrincipal)
        delete FormPrincipal;
    if (DModulo) {
        try {
            DModulo->DataModuleDestroy();
        } catch (...) {
        }
        delete DModulo;
    }
}

} // namespace Inicio
