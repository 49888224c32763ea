#pragma once
#include "platform/core/Currency.h"
#include "frame/util/Ganchos.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenuBar;
class QFrame;
class QKeyEvent;
class QPushButton;
class QTableView;
class QTimer;
class QToolBar;
class TMenuPesquisa;

// The main window: MDI parent of every registry, report and transaction screen, built once the
// first login is accepted (Inicio.h). Its start-up work happens in FormCreate (script tool,
// snapshots, menu search); the connection is chosen before the login window and opened
// while it is on the screen (EscolheConexao, AbreConexao).
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // Start-up work, on the open connection.
    void FormCreate();
    // The connection of the start-up, from ConfSQL.ini or, when the file holds no usable one, from the
    // connection dialog (the file is then written); false when the user gives up (the program ends).
    static bool EscolheConexao(QString& conexao);
    // Opens `conexao` with the database brought to the program's definition; false when the program
    // must end (the user was told why). With `sementesPendentes`, the seed rows of a database already
    // at the definition are left for AplicaSementes (the database is checked to take writes now) and
    // it says whether they were.
    static bool AbreConexao(const QString& conexao, bool* sementesPendentes = nullptr);
    // The seed rows left by AbreConexao; false when the program must end (the user was told why).
    static bool AplicaSementes();

    // Event log writer of the screens (event text cut to 100 characters); answers the row's key.
    int SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                        const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlvalor, int cdUsuario,
                        const QString& cdOpcao, const QString& dadosAlteracao);
    // The run date (the server's date read once at start-up).
    QDateTime PegaDatabanco() const;
    // The server's current time, "hh:mm:ss".
    QString pegaHoraBanco() const;
    // Opens the supervisor release screen for a kind of release.
    void subirTelaSenhaParaLibercao(int flag);

    // The application hook with and without the Enter-to-Tab step.
    static void ProcessaMsg();
    static void NaoProcessaMsg();
    // An input box whose typed text shows as "*" (Enter reaches the box while it is up).
    static QString InputBoxSenha(QWidget* pai, const QString& titulo, const QString& rotulo, bool* ok = nullptr);

    static QString GetVersaoArq();
    bool ExisteAgendamentoPreVenda() const;
    // Whether the store uses the sellers' pre-sale bookings: Quillon.ini [MENU] MostraAgendamento=S.
    // The program always creates their table, so its presence no longer tells.
    static bool MostraAgendamento();
    void AjustarBarraPesquisa();

    // Release kind shared with the release screen (0 after a supervisor granted it).
    static int TipoLiberacao;
    static QString TipoLiberacaoTexto;
    // Builds the release screen (registered by the sales subsystem): caption or banner text set
    // by the opener, shown modally.
    using FabricaLiberacao = std::function<QDialog*(QWidget* pai)>;
    static void defineFabricaLiberacao(FabricaLiberacao f);


    QMdiArea* mdi() const { return m_mdi; }
    QMenuBar* MmPrincipal() const;
    QToolBar* TBarFrmPrincpal() const { return m_toolbar; }
    QLabel* painelStatus(int i) const { return m_painel[i]; }
    QLabel* lblMensagem() const { return m_lblMensagem; }

    // Monthly stock snapshot of the previous month and consignment snapshot of the current month,
    // taken at start-up by whichever workstation starts first in the month: every registered body
    // runs, on the main connection, with the run date (stock) or the workstation's date
    // (consignments); without any, nothing is taken.
    void GeraInventario();
    void GeraHistoricoConsignacao();
    static Ganchos<void(const QSqlDatabase&, const QDate&)>& inventarios();
    static Ganchos<void(const QSqlDatabase&, const QDate&)>& historicosConsignacao();
    // Builds the menu search table from the menu's visible items that open a screen.
    void MontaMenuPesquisa();
    // What choosing an item in the menu search does; the menu sets it when it is built (a disabled
    // item then says why). Until then the item runs as if clicked.
    void defineEscolhaPesquisa(std::function<void(QAction*)> escolha) { m_escolhaPesquisa = std::move(escolha); }

    // Opens the screen registered under `chave` as a child window: shows it, disables `item` until
    // the screen is destroyed, cascades the child windows. Answers the screen (nullptr when none
    // is registered).
    enum OpcaoTela : unsigned { Centralizada = 1, NaoDesabilita = 2, SemCascata = 4 };
    QWidget* AbreTela(const QString& chave, QAction* item, unsigned opcoes = 0);
    // Arranges the child windows side by side: Horizontal stacks full-width windows, Vertical
    // places full-height windows next to each other.
    void LadoALado(Qt::Orientation orientacao);
    // Cascades the child windows, each a step below and to the right of the one before, sized to
    // its contents within the work area, the active one on top. The menu's "Cascata" (`restaura`)
    // takes every window, bringing hidden, minimised and maximised ones back to their normal state;
    // opening a screen leaves the minimised and hidden ones where the user put them.
    void Cascata(bool restaura = true);

    // Close query: the program's exit question (ConfirmaSaida), then every child window closes (a
    // screen being edited asks whether to save); true when the window may close (the clean-up has
    // then run when the exit asked for it).
    bool FormCloseQuery();
    // The program's exit question, the one path by which the user ends the program: the main
    // window's close query and Esc on the first login, before that window exists. After three
    // refused logins it ends at once. In the evening, with the backup item enabled
    // (`backupHabilitado`), a user without the backup right sees the denial and the program ends
    // without a question; one with it is offered the backup (`abreBackup`; Yes opens it and the
    // program stays). Otherwise, and when the backup is declined, it asks "Tem certeza que deseja
    // sair do sistema?". With no `abreBackup` the offer is left out.
    enum class Saida { Fica, Sai, SaiSemLimpeza };
    static Saida ConfirmaSaida(bool backupHabilitado, const std::function<void()>& abreBackup);
    // The exit's clean-up once the user confirmed it: the downloaded news files go and the event
    // loop is asked to end.
    static void LimpezaSaida();
    void MiSairClick();
    // Maker links: the web site, the help-desk ticket list, the remote-assistance programs.
    void SiteQuillonInformtica1Click();
    void lblOpenTicketClick();
    void AcessoRemotoClick(const QString& programa);
    // The end of a self-update's download, on the main thread: 1 installed, 2 failed.
    static void mensagemAtualizacao(int opcao);
    // Whether it is evening on the workstation's clock (after 17:00:00).
    static bool Noite();

    // What the hourly timer starts (the update-file check): every registered hook, in order.
    static Ganchos<void()>& verificacoesAtualizacao();
    void TimerAtualizacaoTimer();
    // The program's online flag (set by the internet-connection check): the network layer's
    // InternetConectada().
    static std::atomic<bool>& Online;
    // The internet check tells its result here, from its own thread, once it has set the flag:
    // panel 3 of the status bar shows "Internet: Conectada" or "Internet: Desconectada" as the flag
    // stands then (written on the main thread). Empty until a check of this run has ended; a main
    // window built after one shows it.
    static void MostraInternet();
    static QString TextoInternet(bool conectada);

public Q_SLOTS:
    void TimerDurnixTimer();
    void lblMensagemClick();
    void DisplayHint();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void posiciona();
    void executaDurnix();
    void abreBackup();
    void escolhePesquisa();
    bool teclaPesquisa(QKeyEvent* e);
    bool teclaGrade(QKeyEvent* e);

    QMdiArea* m_mdi;
    std::function<void(QAction*)> m_escolhaPesquisa;
    QToolBar* m_toolbar;
    QLabel* m_painel[4];
    QLabel* m_lblMensagem;
    QTimer* m_timerDurnix;
    QTimer* m_timerAtualizacao;
    QFrame* m_pnlLink;
    QLabel* m_lblLinkSite;
    QFrame* m_pnlFaleConosco;
    QLabel* m_lblOpenTicket;
    QLabel* m_imgQRCode;
    QLineEdit* m_edtMenuPesquisa;
    QFrame* m_pnlPesquisa;
    QTableView* m_dbGrid1;
    TMenuPesquisa* m_menuPesquisa;
    QPushButton* m_btnFechar;
    QString m_captionBase;
};

extern QPointer<TFormPrincipal> FormPrincipal;
