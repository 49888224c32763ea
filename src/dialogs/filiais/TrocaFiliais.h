#pragma once
#include "domain/filiais/ArquivoTroca.h"
#include "frame/forms/TelaMdi.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QThread;
class QWidget;

namespace zv::filiais {

// What a worker run reports to its screen. The object lives on the screen's thread; a worker
// calls it from its own thread and every call reaches the screen queued.
class TExecucaoTroca : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The progress bar's maximum; the bar restarts at 0.
    void defineMaximo(int maximo) { Q_EMIT maximoDefinido(maximo); }
    // The progress bar advances by one.
    void avanca() { Q_EMIT avancou(); }
    // Runs `f` on the screen's thread, after every earlier report of this run.
    void naTela(std::function<void()> f) { Q_EMIT chamada(std::move(f)); }

Q_SIGNALS:
    void maximoDefinido(int maximo);
    void avancou();
    void chamada(std::function<void()> f);
};

// The base of the branch exchange screens (products, customers): a child window with the pages
// "Exportar" and "Importar/Validar", the status bar (panel 0 the running operation, panel 1 the
// progress bar) and the three operations run one at a time on worker threads. An operation runs
// exactly while panel 0 holds text; closing the screen meanwhile is refused.
//
// A worker runs on a thread of its own with its own connection to the main connection's database
// (declared as that thread's own, so every domain call there uses it); it takes copies of what it
// needs when it starts and reaches the screen only through TExecucaoTroca.
class TTrocaFiliais : public TTelaMdi {
    Q_OBJECT
public:
    struct Textos {
        QString caption;           // window title
        QString nomeLista;         // component name of the check list
        QString rotuloPeriodo;     // caption above the period
        QStringList tiposPesquisa; // items of cbxTipoPesquisa
        int tipoInicial = 0;
        QString exportar;          // caption of btnExportar
        QString importar;          // caption of btnImportar
        bool abreNaImportacao = false; // opens on "Importar/Validar" rather than "Exportar"
    };

    TTrocaFiliais(const Textos& textos, QWidget* parent = nullptr);
    ~TTrocaFiliais() override;

    // Whether an operation runs (panel 0 of the status bar holds text).
    bool executando() const;

    // Export destination from the name chosen in the save dialog: every ".txt" of the file name
    // removed and ".txt" appended ("lista.txt.txt" → "lista.txt").
    static QString destinoExportacao(const QString& escolhido);
    // Writes `origem`'s contents over `destino`: a temporary file in the destination's folder,
    // renamed over it when complete. False with the reason in `erro` when that fails.
    static bool copiaParaDestino(const QString& origem, const QString& destino, QString* erro);
    // The lines of an exchange file, without their line breaks (the break after the last line
    // makes no empty line). Throws zv::Erro when the file cannot be read.
    static QList<QByteArray> linhasArquivo(const QString& caminho);
    // Rewrites the import log in the program folder, one line per entry (CR LF).
    static void gravaLogImportacao(const QStringList& linhas);

Q_SIGNALS:
    // An operation ended (its closing messages shown); for tests and callers that wait.
    void operacaoTerminada();

protected:
    void FormCreate() override;
    void closeEvent(QCloseEvent* e) override;

    // The actions of Button1 ("Pesquisar"), btnExportar, btnValidarComparacao and btnImportar;
    // an error they throw is shown.
    virtual void pesquisar() = 0;
    virtual void btnExportarClick() = 0;
    virtual void btnValidarComparacaoClick() = 0;
    virtual void btnImportarClick() = 0;

    // Sets the buttons for the page shown; never enables one while an operation runs.
    void atualizarBotoes();
    // False (with the warning "Selecione um arquivo de importação válido.") for an empty path.
    bool arquivoValido(const QString& caminho);
    // Ticks or clears every item of the check list as "Marcar Todos" stands.
    void marcarTodos();
    // Fills the check list with "code|name" items and enables "Marcar Todos" when there are any.
    void preencheLista(const QList<QPair<int, QString>>& itens);
    // Codes of the ticked items, in list order.
    QList<int> codigosMarcados() const;
    // The typed search text as a prefix pattern ("ABC%"; "%" matches everything).
    QString textoPesquisa() const;

    // Runs `trabalho` on a worker thread: panel 0 shows `textoStatus`, `botao` is disabled.
    // When it ends (on the screen's thread): panel 0 emptied, progress 0, atualizarBotoes, then
    // `aoTerminar(ok)`; an error thrown by `trabalho` makes ok false and shows
    // "Ocorreu um erro durante a operação.\nMotivo: " + its text after aoTerminar.
    void executa(const QString& textoStatus, QPushButton* botao, std::function<void(TExecucaoTroca&)> trabalho,
                 std::function<void(bool ok)> aoTerminar = {});

    // Export of the ticked codes: `linhaDe(codigo)` (on the worker) answers the registration's
    // line, or nothing when it is not found (skipped and listed at the end after
    // `avisoNaoEncontrados`). Nothing ticked: "Nenhum produto encontrado para exportação.". The
    // lines go to a temporary file; after the save dialog it is written over the destination.
    void exportaMarcados(std::function<std::optional<QByteArray>(int codigo)> linhaDe, const QString& avisoNaoEncontrados);

    // A comparison grid on its own page of PageControl2 with the headers "Arquivo de Importação"
    // and "Cadastro Local"; with `marcaInclusao` rows holding MarcaInclusao are drawn in red.
    QTableWidget* criaGrade(const QString& nome, const QString& pagina, bool marcaInclusao);
    // Empties a grid down to its header.
    static void limpaGrade(QTableWidget* grade);
    // Appends one row and scrolls to it.
    void adicionaLinha(QTableWidget* grade, const QString& arquivo, const QString& local);

    // The file names chosen in the dialogs (empty when cancelled). Tests answer them through the
    // dialogs themselves (OpenDialog1, SaveDialog1).
    QString escolheArquivoImportacao();
    QString escolheDestinoExportacao();

    // The screen (names as the components).
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsExporar = nullptr;
    QWidget* tsImportar = nullptr;
    QComboBox* cbxTipoPesquisa = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QDateEdit* dtIni = nullptr;
    QDateEdit* dtFim = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* chkbxSelecionarTodos = nullptr;
    QListWidget* lista = nullptr;
    QPushButton* spdbtnLocalizarArquivo = nullptr;
    QLineEdit* edtCaminhoArquivo = nullptr;
    QGroupBox* gbParametros = nullptr;    // "Parametros de comparação": the radio groups go here
    QHBoxLayout* layoutParametros = nullptr;
    QPushButton* btnValidarComparacao = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnSair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* painelStatus = nullptr;       // panel 0
    QWidget* painelProgresso = nullptr;   // panel 1
    QProgressBar* ProgressBar1 = nullptr;

private:
    void spdbtnLocalizarArquivoClick();
    void defineStatus(const QString& texto);

    QPointer<QThread> m_linha;
    bool m_abreNaImportacao = false;
};

} // namespace zv::filiais
