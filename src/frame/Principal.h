#pragma once
#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QMdiArea;
class QMenuBar;
class QFrame;
class QPushButton;
class QTableView;
class QTimer;
class QToolBar;

// The main window: MDI parent of every registry, report and transaction screen. All start-up
// work happens in FormCreate (connection, keyboard hook, script tool, run date, snapshots).
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // Start-up work; false when the program must end (no connection).
    bool FormCreate();
    // Connection start-up from ConfSQL.ini (or the connection dialog); false when it failed.
    bool AbreConexao();

    // Event log writer of the screens (event text cut to 100 characters); answers the row's key.
    int SalvaLogEventos(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
                        const QString& dsLancamento, const QString& dsDocumento, double vlvalor, int cdUsuario,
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
    void AjustarBarraPesquisa();

    // Release kind shared with the release screen (0 after a supervisor granted it).
    static int TipoLiberacao;
    static QString TipoLiberacaoTexto;
    // Builds the release screen (registered by the sales subsystem): caption or banner text set
    // by the opener, shown modally.
    using FabricaLiberacao = std::function<QDialog*(QWidget* pai)>;
    static void defineFabricaLiberacao(FabricaLiberacao f);

    bool PrimeiroLogin = true;
    int TentativasLogin = 0;

    QMdiArea* mdi() const { return m_mdi; }
    QMenuBar* MmPrincipal() const;
    QToolBar* TBarFrmPrincpal() const { return m_toolbar; }
    QLabel* painelStatus(int i) const { return m_painel[i]; }
    QLabel* lblMensagem() const { return m_lblMensagem; }

    // Monthly stock and consignment snapshots, taken once at start-up.
    std::function<void()> GeraInventario;
    std::function<void()> GeraHistoricoConsignacao;
    // Builds the menu search table.
    std::function<void()> MontaMenuPesquisa;

public Q_SLOTS:
    void TimerDurnixTimer();
    void lblMensagemClick();
    void DisplayHint();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void posiciona();
    void executaDurnix();

    QMdiArea* m_mdi;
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
    QPushButton* m_btnFechar;
    QString m_captionBase;
};

extern QPointer<TFormPrincipal> FormPrincipal;
