/*
 * Builds the screen that exports checked records to a text file and imports or compares such a
 * file, with long work done on a worker thread. executa starts that thread; its progress, its UI
 * calls and its end come back as queued signals, so the widgets are touched on the screen's own
 * thread. The status text in panel 0 doubles as the running flag: executa sets it, the finish
 * handler clears it, and closing, button states and new runs depend on it. An export writes a
 * temporary file first and asks for the destination only after the run succeeds.
 */
#include "dialogs/filiais/TrocaFiliais.h"

#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace zv::filiais {

namespace {
const QString FiltroTxt = QStringLiteral("txt (*.txt)");
} // namespace

// Builds and connects the widgets only. The dates, the opening page and the first button states
// come from FormCreate, which must run afterwards.
TTrocaFiliais::TTrocaFiliais(const Textos& textos, QWidget* parent)
    : TTelaMdi(parent)
    , m_abreNaImportacao(textos.abreNaImportacao)
{
    // The workers' reports cross threads queued.
    qRegisterMetaType<std::function<void()>>();
    setWindowTitle(textos.caption);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 0);
    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);

    // Page "Exportar": search, period and the check list.
    tsExporar = new QWidget;
    tsExporar->setObjectName(QStringLiteral("tsExporar"));
    auto* exp = new QGridLayout(tsExporar);
    cbxTipoPesquisa = new QComboBox(tsExporar);
    cbxTipoPesquisa->setObjectName(QStringLiteral("cbxTipoPesquisa"));
    cbxTipoPesquisa->addItems(textos.tiposPesquisa);
    cbxTipoPesquisa->setCurrentIndex(textos.tipoInicial);
    edtPesquisa = new QLineEdit(tsExporar);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Button1 = new QPushButton(QStringLiteral("Pesquisar"), tsExporar);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* periodo = new QGroupBox(textos.rotuloPeriodo, tsExporar);
    auto* lp = new QHBoxLayout(periodo);
    dtIni = CampoDataTela(periodo, "dtIni");
    dtFim = CampoDataTela(periodo, "dtFim");
    lp->addWidget(dtIni);
    lp->addWidget(new QLabel(QStringLiteral("a"), periodo));
    lp->addWidget(dtFim);
    lp->addStretch();
    chkbxSelecionarTodos = new QCheckBox(QStringLiteral("Marcar Todos"), tsExporar);
    chkbxSelecionarTodos->setObjectName(QStringLiteral("chkbxSelecionarTodos"));
    // Stays off until preencheLista puts at least one item in the list.
    chkbxSelecionarTodos->setEnabled(false);
    lista = new QListWidget(tsExporar);
    lista->setObjectName(textos.nomeLista);
    exp->addWidget(new QLabel(QStringLiteral("Pesquisar por"), tsExporar), 0, 0);
    exp->addWidget(cbxTipoPesquisa, 1, 0);
    exp->addWidget(edtPesquisa, 1, 1);
    exp->addWidget(Button1, 1, 2);
    exp->addWidget(periodo, 2, 0, 1, 3);
    exp->addWidget(chkbxSelecionarTodos, 3, 0, 1, 3);
    exp->addWidget(lista, 4, 0, 1, 3);
    exp->setColumnStretch(1, 1);
    exp->setRowStretch(4, 1);
    PageControl1->addTab(tsExporar, QStringLiteral("Exportar"));

    // Page "Importar/Validar": the file, the matching keys and the comparison grids.
    tsImportar = new QWidget;
    tsImportar->setObjectName(QStringLiteral("tsImportar"));
    auto* imp = new QVBoxLayout(tsImportar);
    auto* arquivo = new QHBoxLayout;
    spdbtnLocalizarArquivo = new QPushButton(QStringLiteral("Localizar Arquivo"), tsImportar);
    spdbtnLocalizarArquivo->setObjectName(QStringLiteral("spdbtnLocalizarArquivo"));
    edtCaminhoArquivo = new QLineEdit(tsImportar);
    edtCaminhoArquivo->setObjectName(QStringLiteral("edtCaminhoArquivo"));
    // The path cannot be typed; spdbtnLocalizarArquivoClick fills it from the file dialog.
    edtCaminhoArquivo->setReadOnly(true);
    arquivo->addWidget(spdbtnLocalizarArquivo);
    arquivo->addWidget(edtCaminhoArquivo, 1);
    imp->addLayout(arquivo);
    gbParametros = new QGroupBox(QStringLiteral("Parametros de comparação"), tsImportar);
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    layoutParametros = new QHBoxLayout(gbParametros);
    imp->addWidget(gbParametros);
    auto* validar = new QHBoxLayout;
    btnValidarComparacao = new QPushButton(QStringLiteral("Validar Comparações"), tsImportar);
    btnValidarComparacao->setObjectName(QStringLiteral("btnValidarComparacao"));
    validar->addStretch();
    validar->addWidget(btnValidarComparacao);
    imp->addLayout(validar);
    PageControl2 = new QTabWidget(tsImportar);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    imp->addWidget(PageControl2, 1);
    PageControl1->addTab(tsImportar, QStringLiteral("Importar/Validar"));

    // The buttons beside the pages.
    auto* botoes = new QVBoxLayout;
    btnExportar = new QPushButton(textos.exportar, this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnImportar = new QPushButton(textos.importar, this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Pushes the buttons down by the height of the tab bar, so the first one starts level with the
    // page and not with its tabs.
    botoes->addSpacing(PageControl1->tabBar()->sizeHint().height());
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnImportar);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);

    // Status bar: panel 0 the running operation, panel 1 the progress bar.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    painelStatus = new QLabel(StatusBar1);
    painelStatus->setObjectName(QStringLiteral("StatusBar1Painel0"));
    painelStatus->setMinimumWidth(160);
    painelProgresso = new QWidget(StatusBar1);
    painelProgresso->setObjectName(QStringLiteral("StatusBar1Painel1"));
    ProgressBar1 = new QProgressBar(painelProgresso);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // The bar fills panel 1 but for 15 pixels on the right, and follows it when the window is resized.
    auto* progresso = new QHBoxLayout(painelProgresso);
    progresso->setContentsMargins(0, 0, 15, 0);
    progresso->addWidget(ProgressBar1);
    StatusBar1->addWidget(painelStatus);
    StatusBar1->addWidget(painelProgresso, 1);
    raiz->addWidget(StatusBar1);

    // The child window takes its size from the contents: no smaller than this.
    setMinimumSize(760, 560);

    // `clicked` fires for the user's clicks and not for setChecked, so preencheLista can uncheck
    // this box without running marcarTodos.
    connect(chkbxSelecionarTodos, &QCheckBox::clicked, this, [this] { zv::protege(this, [this] { marcarTodos(); }); });
    connect(spdbtnLocalizarArquivo, &QPushButton::clicked, this,
            [this] { zv::protege(this, [this] { spdbtnLocalizarArquivoClick(); }); });
    // Connected after both addTab calls: the first page added already changes the current tab, and
    // atualizarBotoes needs the buttons and the status panel to exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { zv::protege(this, [this] { atualizarBotoes(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(Button1, &QPushButton::clicked, this, [this] { zv::protege(this, [this] { pesquisar(); }); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { zv::protege(this, [this] { btnExportarClick(); }); });
    connect(btnValidarComparacao, &QPushButton::clicked, this,
            [this] { zv::protege(this, [this] { btnValidarComparacaoClick(); }); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { zv::protege(this, [this] { btnImportarClick(); }); });
}

// The thread is a child of this window, and Qt aborts the program when a QThread object is
// destroyed while still running, so the wait has to come before the children are deleted.
TTrocaFiliais::~TTrocaFiliais()
{
    // A run still going (the program closing) finishes before its screen goes.
    if (m_linha)
        m_linha->wait();
}

// Puts the screen in its opening state: a period of today to today and the page chosen by the
// constructor's texts. The buttons are refreshed explicitly because currentChanged is not emitted
// when that page is already the current one.
void TTrocaFiliais::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtIni->setDate(hoje);
    dtFim->setDate(hoje);
    PageControl1->setCurrentWidget(m_abreNaImportacao ? tsImportar : tsExporar);
    atualizarBotoes();
}

// There is no separate flag: a run is going exactly while panel 0 holds text. Text put there for
// another purpose would block closing and new runs, and a run started with an empty text would not
// count as running.
bool TTrocaFiliais::executando() const { return !painelStatus->text().isEmpty(); }

void TTrocaFiliais::defineStatus(const QString& texto) { painelStatus->setText(texto); }

// Refuses to close during a run, since the worker still reports to this window. The event is
// ignored and the base class does not see it.
void TTrocaFiliais::closeEvent(QCloseEvent* e)
{
    if (executando()) {
        zv::mensagens().avisa(QStringLiteral("Aguarde a finalização do processo antes de fechar a tela de importação."));
        e->ignore();
        return;
    }
    TTelaMdi::closeEvent(e);
}

void TTrocaFiliais::atualizarBotoes()
{
    const bool exportar = PageControl1->currentWidget() == tsExporar;
    // This branch only disables the buttons of the page not shown. The button that started the run
    // was disabled by executa, and executa itself turns down a second run, so changing tabs midway
    // cannot start another one.
    if (executando()) {
        // Nothing is enabled while an operation runs.
        if (exportar) {
            btnImportar->setEnabled(false);
            btnValidarComparacao->setEnabled(false);
        } else {
            btnExportar->setEnabled(false);
        }
        return;
    }
    btnExportar->setEnabled(exportar);
    btnImportar->setEnabled(!exportar);
    btnValidarComparacao->setEnabled(!exportar);
}

// Checks only that a path was given. Whether the file exists and can be read shows up later, when
// linhasArquivo opens it and throws.
bool TTrocaFiliais::arquivoValido(const QString& caminho)
{
    if (caminho.trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um arquivo de importação válido."));
        return false;
    }
    return true;
}

void TTrocaFiliais::marcarTodos()
{
    const Qt::CheckState estado = chkbxSelecionarTodos->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(estado);
}

void TTrocaFiliais::preencheLista(const QList<QPair<int, QString>>& itens)
{
    lista->clear();
    chkbxSelecionarTodos->setChecked(false);
    for (const auto& [codigo, nome] : itens) {
        auto* item = new QListWidgetItem(QString::number(codigo) + QLatin1Char('|') + nome, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    chkbxSelecionarTodos->setEnabled(!itens.isEmpty());
}

// Returns the codes in list order. The code is the first field before the bar, so a bar inside the
// name does no harm: "12|A|B" still gives 12.
QList<int> TTrocaFiliais::codigosMarcados() const
{
    QList<int> codigos;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << PegaCampo(lista->item(i)->text(), QStringLiteral("|"), 1).toInt();
    return codigos;
}

// Used as a LIKE pattern, this matches texts that begin with what was typed: "ab" gives "ab%", and
// an empty box gives "%", which matches any text.
QString TTrocaFiliais::textoPesquisa() const { return edtPesquisa->text() + QLatin1Char('%'); }

void TTrocaFiliais::spdbtnLocalizarArquivoClick()
{
    // Cleared before the dialog opens, and a cancelled dialog returns an empty text, so cancelling
    // drops the file chosen earlier.
    edtCaminhoArquivo->clear();
    edtCaminhoArquivo->setText(escolheArquivoImportacao());
}

QString TTrocaFiliais::escolheArquivoImportacao()
{
    QFileDialog dlg(this, QString(), QString(), FiltroTxt);
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().first());
}

// Returns the path as picked, or an empty text when cancelled; destinoExportacao settles the
// extension afterwards.
QString TTrocaFiliais::escolheDestinoExportacao()
{
    QFileDialog dlg(this, QString(), QString(), FiltroTxt);
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The destination is replaced as the copy always did: no overwrite question.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

// Makes the name end in a single ".txt" whatever was typed: "C:/dados/lista" and
// "C:/dados/lista.txt.txt" both become "C:/dados/lista.txt". Both kinds of slash are searched and
// the later one wins. With no slash `barra` is -1, so the folder part is empty and the whole text
// is the name.
QString TTrocaFiliais::destinoExportacao(const QString& escolhido)
{
    // Only the file name loses its ".txt"s; the folder stays as chosen.
    const qsizetype barra = qMax(escolhido.lastIndexOf(QLatin1Char('/')), escolhido.lastIndexOf(QLatin1Char('\\')));
    QString nome = escolhido.mid(barra + 1);
    nome.remove(QStringLiteral(".txt"));
    return escolhido.left(barra + 1) + nome + QStringLiteral(".txt");
}

bool TTrocaFiliais::copiaParaDestino(const QString& origem, const QString& destino, QString* erro)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = entrada.errorString();
        return false;
    }
    // QSaveFile writes beside the destination and replaces it only at commit, so a copy that fails
    // midway leaves an existing file as it was.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    // Copies in blocks of at most 65,536 bytes: a file of 150,000 bytes takes two full blocks and
    // one of 18,928. An empty source skips the loop and still produces an empty destination.
    while (!entrada.atEnd()) {
        const QByteArray bloco = entrada.read(64 * 1024);
        if (bloco.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        // No message is set here: QSaveFile remembers the write error, and the commit below then
        // returns false and supplies the text.
        if (saida.write(bloco) != bloco.size())
            break;
    }
    // Checked before the commit, because a failed read leaves the output valid but short, and
    // committing it would replace the destination with a partial copy.
    if (entrada.error() != QFileDevice::NoError) {
        saida.cancelWriting();
        if (erro)
            *erro = entrada.errorString();
        return false;
    }
    if (!saida.commit()) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    return true;
}

// Returns the lines as raw bytes without their line ends, leaving the decoding to the caller. It
// throws zv::Erro when the file cannot be opened or read.
QList<QByteArray> TTrocaFiliais::linhasArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    const QByteArray tudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    // A final line end makes split return one extra empty piece, which is dropped: "a\r\nb\r\n"
    // splits into "a\r", "b\r" and "", and ends as "a" and "b". Blank lines in the middle stay, so
    // positions still match the file. An empty file gives an empty list.
    QList<QByteArray> linhas = tudo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

// Writes the lines as UTF-8 with CRLF, replacing the previous log. The old log survives until
// commit succeeds, and commit also reports a write that failed in the loop, so the single check
// after it is enough.
void TTrocaFiliais::gravaLogImportacao(const QStringList& linhas)
{
    QSaveFile arquivo(zv::pastas::arquivo(NomeLogImportacao));
    if (!arquivo.open(QIODevice::WriteOnly))
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de log da importação."), arquivo.errorString());
    for (const QString& linha : linhas)
        arquivo.write(linha.toUtf8() + "\r\n");
    if (!arquivo.commit())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de log da importação."), arquivo.errorString());
}

// Adds a two-column, read-only comparison grid as a new tab of PageControl2, which owns it.
// `marcaInclusao` decides whether adicionaLinha paints rows for records to be included in red.
QTableWidget* TTrocaFiliais::criaGrade(const QString& nome, const QString& pagina, bool marcaInclusao)
{
    auto* grade = new QTableWidget(0, 2, PageControl2);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels({QStringLiteral("Arquivo de Importação"), QStringLiteral("Cadastro Local")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Wide enough for MarcaInclusao on one line in each of the two columns.
    const QStyle* estilo = grade->style();
    const int coluna = grade->fontMetrics().horizontalAdvance(MarcaInclusao)
        + 4 * estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 12;
    // Two columns, the frame on both sides and room for a vertical scroll bar. With a column of
    // 120, a frame of 1 and a scroll bar of 16 pixels this is 240 + 2 + 16 = 258.
    grade->setMinimumWidth(2 * coluna + 2 * grade->frameWidth()
                           + estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade));
    grade->verticalHeader()->hide();
    // Kept on the grid itself, so adicionaLinha needs no other record of which grids use the mark.
    grade->setProperty("marcaInclusao", marcaInclusao);
    PageControl2->addTab(grade, pagina);
    return grade;
}

void TTrocaFiliais::limpaGrade(QTableWidget* grade) { grade->setRowCount(0); }

void TTrocaFiliais::adicionaLinha(QTableWidget* grade, const QString& arquivo, const QString& local)
{
    const int linha = grade->rowCount();
    grade->insertRow(linha);
    auto* a = new QTableWidgetItem(arquivo);
    auto* l = new QTableWidgetItem(local);
    // Both conditions are needed: a grid created without the mark shows the same text in the
    // normal colour.
    if (grade->property("marcaInclusao").toBool() && local == MarcaInclusao) {
        a->setForeground(Qt::red);
        l->setForeground(Qt::red);
    }
    grade->setItem(linha, 0, a);
    grade->setItem(linha, 1, l);
    // Keeps the newest row in view while a run is adding rows.
    grade->scrollToBottom();
}

// Runs `trabalho` on a new thread with its own database connection, then `aoTerminar` back on the
// screen's thread. It returns at once, so what the caller must do after the work belongs in
// `aoTerminar`. `trabalho` must not touch widgets directly; it reports through the TExecucaoTroca
// it receives. A call made during another run is ignored, and neither function is called.
void TTrocaFiliais::executa(const QString& textoStatus, QPushButton* botao, std::function<void(TExecucaoTroca&)> trabalho,
                           std::function<void(bool ok)> aoTerminar)
{
    if (executando())
        return;
    if (botao)
        botao->setEnabled(false);
    // From here executando() is true. The text must not be empty, or closing and a second run
    // would not be held back.
    defineStatus(textoStatus);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);

    auto* execucao = new TExecucaoTroca(this);
    // The maximum is kept at 1 or more because a QProgressBar with a range of 0 to 0 shows the
    // moving busy indicator. A run of no items therefore shows an empty bar.
    connect(execucao, &TExecucaoTroca::maximoDefinido, this, [this](int maximo) {
        ProgressBar1->setMaximum(qMax(maximo, 1));
        ProgressBar1->setValue(0);
    });
    connect(execucao, &TExecucaoTroca::avancou, this, [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
    // Lets the worker hand a function to the screen's thread. It arrives queued, so whatever it
    // captures must still be valid when it runs.
    connect(execucao, &TExecucaoTroca::chamada, this, [this](const std::function<void()>& f) { zv::protege(this, f); });

    // The worker opens its own connection to the main connection's database.
    const zv::db::ParametrosConexao parametros = zv::db::parametrosDe(QString::fromLatin1(NomesConexao::Principal));
    struct Falha {
        std::optional<QString> mensagem;
        QString detalhe;
    };
    // Shared by the worker, which writes it, and the finish handler, which reads it only after the
    // thread has ended, so it needs no lock. An empty `mensagem` means success.
    auto erro = std::make_shared<Falha>();
    QThread* linha = QThread::create([execucao, parametros, trabalho = std::move(trabalho), erro] {
        // A Qt SQL connection may be used only in the thread that opened it, so each run opens one
        // under a name of its own and makes it the thread's connection before the work starts.
        const QString nome = zv::db::nomeAvulso(QStringLiteral("TrocaFiliais"));
        // No exception may leave the thread function, as that would end the program. Each one is
        // turned into text here and shown by the finish handler.
        try {
            zv::db::abre(nome, parametros);
            DefineConexaoDaThread(nome);
            trabalho(*execucao);
        } catch (const std::exception& e) {
            erro->mensagem = zv::mensagemDe(e);
            erro->detalhe = zv::detalheDe(e);
        } catch (...) {
            erro->mensagem = QStringLiteral("Erro desconhecido.");
        }
        // Reached after success and after failure. The thread lets go of the connection name
        // before the connection is closed.
        DefineConexaoDaThread(QString());
        zv::db::fecha(nome);
    });
    linha->setObjectName(QStringLiteral("TrocaFiliais"));
    linha->setParent(this);
    m_linha = linha;
    connect(linha, &QThread::finished, this, [this, linha, execucao, erro, aoTerminar = std::move(aoTerminar)] {
        linha->wait();
        linha->deleteLater();
        // The worker's reports were posted before this, so they have all reached the screen.
        execucao->deleteLater();
        // Clearing the status comes before atualizarBotoes, which would otherwise still see a run
        // going and leave the buttons disabled. It also comes before `aoTerminar`, so that
        // function may start another run.
        defineStatus(QString());
        ProgressBar1->setValue(0);
        atualizarBotoes();
        const bool ok = !erro->mensagem.has_value();
        if (aoTerminar)
            zv::protege(this, [&] { aoTerminar(ok); });
        if (!ok) {
            // The detail goes to the error log only when it says more than the message the user is
            // about to see.
            if (erro->detalhe != *erro->mensagem)
                RegistraErro(QStringLiteral("TTrocaFiliais.executa"), erro->detalhe);
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro durante a operação.\nMotivo: ") + *erro->mensagem);
        }
        // Emitted last, after `aoTerminar` and the error message, for failed runs as well.
        Q_EMIT operacaoTerminada();
    }, Qt::QueuedConnection);
    linha->start();
}

// Exports the checked codes in three steps: the worker writes one line per code to a temporary
// file, the finish function reports codes without a line, and the file is then copied to the place
// the user picks. `linhaDe` runs on the worker thread, so it must not touch widgets; it returns no
// value for a code it cannot find. The codes are read once at the start, so checks changed during
// the run have no effect.
void TTrocaFiliais::exportaMarcados(std::function<std::optional<QByteArray>(int codigo)> linhaDe,
                                    const QString& avisoNaoEncontrados)
{
    const QList<int> codigos = codigosMarcados();
    // The working file: a temporary file, removed when the run is done whatever happens.
    auto trabalho = std::make_shared<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("zvtrocaXXXXXX.txt")));
    if (!trabalho->open())
        throw zv::Erro(QStringLiteral("Não foi possível criar o arquivo de exportação."), trabalho->errorString());
    // Closing frees the handle but keeps the file on disk, so the worker can open it again by
    // name. The finish function holds the shared pointer, which keeps the file alive until the
    // copy is made.
    trabalho->close();
    const QString caminho = trabalho->fileName();
    auto naoEncontrados = std::make_shared<QStringList>();

    executa(QStringLiteral("Exportando..."), btnExportar,
            [codigos, caminho, linhaDe = std::move(linhaDe), naoEncontrados](TExecucaoTroca& execucao) {
                execucao.defineMaximo(codigos.size());
                QFile arquivo(caminho);
                if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de exportação: ") + arquivo.errorString());
                for (const int codigo : codigos) {
                    // A code without a line is noted and the run goes on; only a write error stops
                    // it.
                    if (const std::optional<QByteArray> linha = linhaDe(codigo)) {
                        // The expected count includes the two bytes of the line end: a line of 40
                        // bytes must report 42 written.
                        if (arquivo.write(*linha + "\r\n") != linha->size() + 2)
                            throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de exportação: ")
                                           + arquivo.errorString());
                    } else {
                        *naoEncontrados << QString::number(codigo);
                    }
                    // Counted for codes not found too, so the bar reaches its end.
                    execucao.avanca();
                }
                // Forces buffered data out while an error can still be thrown; a failure at
                // closing would go unnoticed.
                if (!arquivo.flush())
                    throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo de exportação: ") + arquivo.errorString());
            },
            [this, trabalho, codigos, naoEncontrados, avisoNaoEncontrados](bool ok) {
                // executa shows the error message itself, so nothing is asked or copied here.
                if (!ok)
                    return;
                // With nothing checked the run still takes place over zero codes and ends in this
                // message.
                if (codigos.isEmpty()) {
                    zv::mensagens().informa(QStringLiteral("Nenhum produto encontrado para exportação."));
                    return;
                }
                if (!naoEncontrados->isEmpty())
                    zv::mensagens().avisa(avisoNaoEncontrados + naoEncontrados->join(QStringLiteral(", ")) + QLatin1Char('.'));
                // When every code was missing the file is empty and no destination is asked. With
                // 3 codes and 1 missing, the user sees the warning and then saves the other 2
                // lines.
                if (naoEncontrados->size() == codigos.size())
                    return;
                const QString escolhido = escolheDestinoExportacao();
                if (escolhido.isEmpty())
                    return; // cancelled: nothing is copied
                const QString destino = destinoExportacao(escolhido);
                QString erro;
                if (!copiaParaDestino(trabalho->fileName(), destino, &erro))
                    zv::mensagens().erro(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino)
                                         + QStringLiteral(".\nMotivo: ") + erro);
            });
}

} // namespace zv::filiais

#include "moc_TrocaFiliais.cpp"
