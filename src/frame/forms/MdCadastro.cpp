#include "frame/forms/MdCadastro.h"
#include "frame/forms/RolagemPaginas.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoFixo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/ModeloInteiro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/NavegacaoLista.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace {


// Draws the list through the form's DBGrid1DrawColumnCell and shows values as the screens write them.
class DelegadoLista : public QStyledItemDelegate {
public:
    DelegadoLista(TFrmMdCadastro* form)
        : QStyledItemDelegate(form)
        , m_form(form)
    {
    }

    QString displayText(const QVariant& valor, const QLocale& local) const override
    {
        switch (valor.typeId()) {
        case QMetaType::QDate:
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QDateTime: {
            const QDateTime m = valor.toDateTime();
            return m.time() == QTime(0, 0) ? m.date().toString(QStringLiteral("dd/MM/yyyy"))
                                           : m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case QMetaType::Double:
            return zv::formataNumero(valor.toDouble(), 2);
        default:
            return QStyledItemDelegate::displayText(valor, local);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        switch (indice.data().typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        default:
            break;
        }
        m_form->DBGrid1DrawColumnCell(*opcao, indice);
    }

private:
    TFrmMdCadastro* m_form;
};

// The input controls of a page, leaving out the edits inside combo and spin boxes.
QList<QWidget*> camposDe(QWidget* pagina)
{
    QList<QWidget*> campos;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            campos << w;
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                   || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            campos << w;
        }
    }
    return campos;
}


} // namespace

TFrmMdCadastro::TFrmMdCadastro(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMdCadastro"));
    setWindowTitle(QStringLiteral("Modelo"));
    montaTela();
    ligaSinais();
    // The list page is where the screen starts: browsing buttons without the editing ones.
    TrataBotoesPadrao(this, Padrao);
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdNovo})
        b->setEnabled(false);
}

Ganchos<void(int)>& TFrmMdCadastro::ajudas()
{
    static Ganchos<void(int)> g;
    return g;
}

void TFrmMdCadastro::AbreAjuda(int contexto) { ajudas().executa(contexto); }

QPushButton* TFrmMdCadastro::botao(const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, PnlMoBotoes);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setMinimumHeight(30);
    return b;
}

void TFrmMdCadastro::montaTela()
{
    QStyle* estilo = style();

    // Button column.
    PnlMoBotoes = new QFrame(this);
    PnlMoBotoes->setObjectName(QStringLiteral("PnlMoBotoes"));
    PnlMoBotoes->setFrameShape(QFrame::StyledPanel);
    BtnMdNovo = botao(QStringLiteral("BtnMdNovo"), QStringLiteral("&Novo"), QStringLiteral("Inclui novo"));
    BtnMdNovo->setIcon(estilo->standardIcon(QStyle::SP_FileIcon));
    BtnMdAlterar = botao(QStringLiteral("BtnMdAlterar"), QStringLiteral("&Alterar"), QStringLiteral("Altera dados"));
    BtnMdAlterar->setIcon(estilo->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnMdSalvar = botao(QStringLiteral("BtnMdSalvar"), QStringLiteral("&Salvar"), QStringLiteral("Salva dados"));
    BtnMdSalvar->setIcon(estilo->standardIcon(QStyle::SP_DialogSaveButton));
    BtnMdCancelar = botao(QStringLiteral("BtnMdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("Cancela as alterações"));
    BtnMdExcluir = botao(QStringLiteral("BtnMdExcluir"), QStringLiteral("&Excluir"), QStringLiteral("Exclui dados"));
    BtnMdExcluir->setIcon(estilo->standardIcon(QStyle::SP_BrowserStop));
    BtnMdPrimeiro = botao(QStringLiteral("BtnMdPrimeiro"), QStringLiteral("&Primeiro"), QStringLiteral("Primeiro registro"));
    BtnMdPrimeiro->setIcon(estilo->standardIcon(QStyle::SP_MediaSkipBackward));
    BtnMdAnterior = botao(QStringLiteral("BtnMdAnterior"), QStringLiteral("An&terior"), QStringLiteral("Registro anterior"));
    BtnMdAnterior->setIcon(estilo->standardIcon(QStyle::SP_MediaSeekBackward));
    BtnMdProximo = botao(QStringLiteral("BtnMdProximo"), QStringLiteral("Pró&ximo"), QStringLiteral("Próximo registro"));
    BtnMdProximo->setIcon(estilo->standardIcon(QStyle::SP_MediaSeekForward));
    BtnMdUltimo = botao(QStringLiteral("BtnMdUltimo"), QStringLiteral("Últi&mo"), QStringLiteral("Último registro"));
    BtnMdUltimo->setIcon(estilo->standardIcon(QStyle::SP_MediaSkipForward));
    BtnMdImprimir = botao(QStringLiteral("BtnMdImprimir"), QStringLiteral("&Imprimir"), QStringLiteral("Impressão de relatório"));
    BtnMdImprimir->setIcon(estilo->standardIcon(QStyle::SP_FileDialogDetailedView));
    BtnMdSair = botao(QStringLiteral("BtnMdSair"), QStringLiteral("Sai&r"), QStringLiteral("Fecha este formulário"));
    BtnMdSair->setIcon(estilo->standardIcon(QStyle::SP_DialogCloseButton));

    auto* colunaBotoes = new QVBoxLayout(PnlMoBotoes);
    colunaBotoes->setSpacing(4);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdSalvar, BtnMdCancelar, BtnMdExcluir})
        colunaBotoes->addWidget(b);
    colunaBotoes->addSpacing(12);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        colunaBotoes->addWidget(b);
    colunaBotoes->addSpacing(12);
    colunaBotoes->addWidget(BtnMdImprimir);
    colunaBotoes->addStretch(1);
    colunaBotoes->addWidget(BtnMdSair);
    PnlMoBotoes->setMinimumWidth(120);

    // Pages.
    PgCtrolMdCadastro = new QTabWidget(this);
    PgCtrolMdCadastro->setObjectName(QStringLiteral("PgCtrolMdCadastro"));
    TBSheetMdCadastroConsulta = new QWidget;
    TBSheetMdCadastroConsulta->setObjectName(QStringLiteral("TBSheetMdCadastroConsulta"));
    TBSheetMdCadastroDados = new QWidget;
    TBSheetMdCadastroDados->setObjectName(QStringLiteral("TBSheetMdCadastroDados"));
    TBSheetMdCdRelatorio = new QWidget;
    TBSheetMdCdRelatorio->setObjectName(QStringLiteral("TBSheetMdCdRelatorio"));
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroConsulta, estilo->standardIcon(QStyle::SP_FileDialogListView),
                              QStringLiteral("Consulta em &Lista"));
    PgCtrolMdCadastro->addTab(TBSheetMdCadastroDados, estilo->standardIcon(QStyle::SP_FileDialogInfoView),
                              QStringLiteral("&Dados"));
    PgCtrolMdCadastro->addTab(TBSheetMdCdRelatorio, estilo->standardIcon(QStyle::SP_FileDialogDetailedView),
                              QStringLiteral("Imprime Dad&os"));
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);

    // List page: the filter row above the grid.
    PnlMdConsulta = new QFrame(TBSheetMdCadastroConsulta);
    PnlMdConsulta->setObjectName(QStringLiteral("PnlMdConsulta"));
    CmbConsulta = new QComboBox(PnlMdConsulta);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->setToolTip(QStringLiteral("Gostaria de filtrar por"));
    CmbConsulta->setMinimumWidth(160);
    edtConsulta = new QLineEdit(PnlMdConsulta);
    edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
    edtConsulta->setPlaceholderText(QStringLiteral("Digite o que deseja consultar"));
    edtConsulta->setClearButtonEnabled(true);
    auto* lblTexto = new QLabel(QStringLiteral("Texto Para Filtro"), PnlMdConsulta);
    lblTexto->setObjectName(QStringLiteral("Label1"));
    lblTexto->setBuddy(edtConsulta);
    auto* lblFiltrar = new QLabel(QStringLiteral("Filtrar Por:"), PnlMdConsulta);
    lblFiltrar->setObjectName(QStringLiteral("Label2"));
    lblFiltrar->setBuddy(CmbConsulta);
    auto* filtro = new QGridLayout(PnlMdConsulta);
    filtro->setContentsMargins(0, 0, 0, 0);
    filtro->addWidget(lblTexto, 0, 0);
    filtro->addWidget(lblFiltrar, 0, 1);
    filtro->addWidget(edtConsulta, 1, 0);
    filtro->addWidget(CmbConsulta, 1, 1);
    filtro->setColumnStretch(0, 1);

    ADOQryConsulta = new zv::db::ModeloInteiro(this);
    ADOQryConsulta->setObjectName(QStringLiteral("ADOQryConsulta"));
    DBGrid1 = new QTableView(TBSheetMdCadastroConsulta);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    DBGrid1->setModel(ADOQryConsulta);
    DBGrid1->setItemDelegate(new DelegadoLista(this));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 8);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->setMinimumSize(560, 300);
    {
        // Info-background colour, the whole row shown selected even without the focus.
        QPalette p = DBGrid1->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
        DBGrid1->setPalette(p);
    }
    auto* lista = new QVBoxLayout(TBSheetMdCadastroConsulta);
    lista->addWidget(PnlMdConsulta);
    lista->addWidget(DBGrid1, 1);

    // Help.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Help1 = PopupMenu1->addAction(QStringLiteral("Ajuda..."));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    Help1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Help1);
    setContextMenuPolicy(Qt::CustomContextMenu);

    auto* rolagem = new zv::RolagemPaginas(this);
    rolagem->setObjectName(QStringLiteral("SbxPaginas"));
    rolagem->definePaginas(PgCtrolMdCadastro);
    SbxPaginas = rolagem;

    auto* tela = new QHBoxLayout(this);
    tela->setContentsMargins(6, 6, 6, 6);
    tela->addWidget(SbxPaginas, 1);
    tela->addWidget(PnlMoBotoes);

    setTabOrder(edtConsulta, CmbConsulta);
    setTabOrder(CmbConsulta, DBGrid1);
    edtConsulta->installEventFilter(this);
}

void TFrmMdCadastro::ligaSinais()
{
    const auto liga = [this](QPushButton* b, void (TFrmMdCadastro::*handler)()) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, handler] { (this->*handler)(); }));
    };
    liga(BtnMdNovo, &TFrmMdCadastro::BtnMdNovoClick);
    liga(BtnMdSalvar, &TFrmMdCadastro::BtnMdSalvarClick);
    liga(BtnMdAlterar, &TFrmMdCadastro::BtnMdAlterarClick);
    liga(BtnMdExcluir, &TFrmMdCadastro::BtnMdExcluirClick);
    liga(BtnMdCancelar, &TFrmMdCadastro::BtnMdCancelarClick);
    liga(BtnMdImprimir, &TFrmMdCadastro::BtnMdImprimirClick);
    liga(BtnMdPrimeiro, &TFrmMdCadastro::BtnMdPrimeiroClick);
    liga(BtnMdAnterior, &TFrmMdCadastro::BtnMdAnteriorClick);
    liga(BtnMdProximo, &TFrmMdCadastro::BtnMdProximoClick);
    liga(BtnMdUltimo, &TFrmMdCadastro::BtnMdUltimoClick);
    liga(BtnMdSair, &TFrmMdCadastro::BtnMdSairClick);

    m_pagina = PgCtrolMdCadastro->currentWidget();
    connect(PgCtrolMdCadastro, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        // A page a screen's own page step turns to (a page its right keeps closed) is its step.
        if (m_mudandoPagina && !m_voltandoPagina)
            m_pagina = PgCtrolMdCadastro->currentWidget();
        else if (!deixaOEditadoPelaLista())
            return;
        QScopedValueRollback<bool> mudando(m_mudandoPagina, true);
        PgCtrolMdCadastroChange();
    }));
    connect(CmbConsulta, &QComboBox::activated, this, zv::guardado(this, [this] {
        CmbConsultaClick();
        AtualizaConsulta();
    }));
    connect(edtConsulta, &QLineEdit::textChanged, this, zv::guardado(this, [this] { EdtConsultaChange(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, zv::guardado(this, [this] { DBGrid1DblClick(); }));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            zv::guardado(this, [this](const QModelIndex& atual, const QModelIndex& anterior) {
                // Which way the user went: where a row that went meanwhile leaves him.
                m_sentido = anterior.isValid() && atual.isValid() && atual.row() < anterior.row() ? -1 : 1;
                aoMudarLinha();
            }));
    connect(Help1, &QAction::triggered, this, zv::guardado(this, [this] { Help1Click(); }));
    connect(this, &QWidget::customContextMenuRequested, this,
            zv::guardado(this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); }));
    connect(qApp, &QApplication::focusChanged, this,
            zv::guardado(this, [this](QWidget* antigo, QWidget* novo) { aoMudarFoco(antigo, novo); }));
}

// A screen that is its own window loses the focus while ~QWidget closes it, when this part of it
// is already gone: the application's focus signal must no longer reach it.
TFrmMdCadastro::~TFrmMdCadastro() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void TFrmMdCadastro::FormCreate()
{
    TTelaMdi::FormCreate();
    // The screen's fields exist by now: their captions show which ones are required.
    MarcaRotulosObrigatorios(this);
    edtConsulta->setFocus();
}

bool TFrmMdCadastro::FormCloseQuery()
{
    if (!editando())
        return true;
    if (QMdiSubWindow* janela = janelaMdi(); janela && janela->mdiArea())
        janela->mdiArea()->setActiveSubWindow(janela);
    switch (zv::mensagens().perguntaCancela(QStringLiteral("Deseja salvar as alterações antes de fechar?"))) {
    case zv::Mensagens::Botao::Sim:
        BtnMdSalvarClick();
        // A save that was refused (a required field, a duplicate) leaves the record being edited.
        return !editando();
    case zv::Mensagens::Botao::Nao:
        return true;
    case zv::Mensagens::Botao::Cancelar:
        break;
    }
    return false;
}

bool TFrmMdCadastro::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange) {
        // In the main window the child window's activation is the screen's.
        QMdiSubWindow* janela = janelaMdi();
        if (janela && janela != m_janela) {
            m_janela = janela;
            connect(janela, &QMdiSubWindow::aboutToActivate, this, zv::guardado(this, [this] { aoAtivar(); }));
        }
    } else if (e->type() == QEvent::WindowActivate && isWindow()) {
        zv::protege(this, [this] { aoAtivar(); });
    }
    return TTelaMdi::event(e);
}

void TFrmMdCadastro::aoAtivar()
{
    // The first activation follows the screen's creation, which has just filled them.
    if (m_jaAtivada)
        atualizaListasAuxiliares();
    m_jaAtivada = true;
    FormActivate();
}

void TFrmMdCadastro::registraListaAuxiliar(QComboBox* lista, std::function<void()> preenche)
{
    if (lista && preenche)
        m_listasAuxiliares.push_back({lista, std::move(preenche)});
}

void TFrmMdCadastro::atualizaListasAuxiliares()
{
    for (const ListaAuxiliar& l : m_listasAuxiliares) {
        QComboBox* c = l.lista;
        if (!c)
            continue;
        const QString texto = c->currentText();
        const QVariant dado = c->currentIndex() >= 0 ? c->currentData() : QVariant();
        // The screen's handlers do not see the refill: the same entry is chosen again.
        const QSignalBlocker bloqueio(c);
        l.preenche();
        int i = dado.isValid() ? c->findData(dado) : -1;
        if (i < 0 || c->itemText(i) != texto)
            i = texto.isEmpty() ? -1 : c->findText(texto);
        c->setCurrentIndex(i);
        if (i < 0 && c->isEditable())
            c->setEditText(texto);
    }
}

// --- Buttons and state ---

void TFrmMdCadastro::TrataBotoesPadrao(QObject* Sender, Tstatus estado)
{
    Q_UNUSED(Sender);
    const bool navegando = estado == Padrao;
    for (QPushButton* b : {BtnMdImprimir, BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdPrimeiro, BtnMdProximo,
                           BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(navegando);
    BtnMdSalvar->setEnabled(!navegando);
    BtnMdCancelar->setEnabled(!navegando);
}

bool TFrmMdCadastro::permite(const QString& modo)
{
    return m_tagPermissao.isEmpty() || VerificaPermissao(m_tagPermissao, modo) == QLatin1String("S");
}

void TFrmMdCadastro::BtnMdNovoClick()
{
    TrataBotoesPadrao(this, Novo);
    Status = Novo;
    if (!permite(QStringLiteral("N"))) {
        BtnMdCancelarClick();
        return;
    }
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    LimpaCampos();
    HabilitaCampos(true);
    NovoRegistro();
    FocaPrimeiroCampo();
}

void TFrmMdCadastro::BtnMdAlterarClick()
{
    TrataBotoesPadrao(this, Alterar);
    Status = Alterar;
    // Nothing to change without a permission or, on a listing screen, without a listed record.
    if (!permite(QStringLiteral("A")) || (m_temLista && !temRegistroAtual())) {
        BtnMdCancelarClick();
        avisaForaDaLista();
        return;
    }
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(true);
    FocaPrimeiroCampo();
}

void TFrmMdCadastro::BtnMdCancelarClick()
{
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    recarregaCampos();
    HabilitaCampos(false);
}

void TFrmMdCadastro::BtnMdSalvarClick()
{
    BtnMdImprimir->setEnabled(false);
    // A number box of the data page holding a text that is no number is refused naming it before
    // anything is checked or written: never read as 0 by the save.
    if (!ConfereAntesDeSalvar())
        return;
    QVariant chave;
    try {
        chave = Salva();
    } catch (const std::exception& e) {
        if (trataCopiaVencida(e))
            return;
        RegistraErro(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".BtnMdSalvarClick"), zv::detalheDe(e));
        // A lost connection gets the reconnection message; the user then repeats the action.
        if (!TADOMinhasConnections::TrataConexaoPerdida())
            MostraFalha(false, e);
        return;
    }
    if (!chave.isValid())
        return;
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    // The page keeps showing what was saved, also when the list's filter leaves it out.
    QScopedValueRollback<bool> salvo(m_salvoAMostrar, true);
    AtualizaConsulta(chave);
}

bool TFrmMdCadastro::ConfereAntesDeSalvar()
{
    return editando() && ConfereValoresDe(TBSheetMdCadastroDados) && ValidaCampos();
}

void TFrmMdCadastro::BtnMdExcluirClick()
{
    BtnMdImprimir->setEnabled(false);
    if (!permite(QStringLiteral("E"))) {
        BtnMdCancelarClick();
        return;
    }
    if (m_temLista && !temRegistroAtual()) {
        avisaForaDaLista();
        return;
    }
    bool excluido = false;
    try {
        excluido = Exclui();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".BtnMdExcluirClick"), zv::detalheDe(e));
        // A lost connection gets the reconnection message; the user then repeats the action.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return;
        MostraFalha(true, e);
        // The list is read again all the same: it shows what the database holds after the failure.
        excluido = true;
    }
    if (!excluido)
        return;
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    AtualizaConsulta();
}

void TFrmMdCadastro::MostraFalha(bool exclusao, const std::exception& erro)
{
    zv::mensagens().avisa((exclusao ? QStringLiteral("Não foi possível excluir o registro.\nMotivo: ")
                                    : QStringLiteral("Não foi possível salvar os dados.\nMotivo: "))
                          + zv::mensagemDe(erro));
}

bool TFrmMdCadastro::trataCopiaVencida(const std::exception& erro)
{
    if (!dynamic_cast<const zv::db::CopiaVencida*>(&erro))
        return false;
    zv::mensagens().avisa(zv::mensagemDe(erro));
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaCampos(false);
    AtualizaConsulta();
    if (!m_temLista)
        recarregaCampos();
    return true;
}

bool TFrmMdCadastro::ValidaCampos() { return CamposObrigatorios(TBSheetMdCadastroDados); }

void TFrmMdCadastro::BtnMdSairClick() { fecha(); }

// --- The list ---

void TFrmMdCadastro::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(consulta);
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
}

void TFrmMdCadastro::defineTitulos(const QStringList& titulos)
{
    m_titulos = titulos;
    for (int i = 0; i < m_titulos.size(); ++i)
        ADOQryConsulta->setHeaderData(i, Qt::Horizontal, m_titulos[i]);
}

void TFrmMdCadastro::voltaALista(const QString& filtro)
{
    if (editando())
        return;
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    if (edtConsulta->text() == filtro)
        AtualizaConsulta();
    else
        edtConsulta->setText(filtro);
    edtConsulta->setFocus();
}

void TFrmMdCadastro::AtualizaConsulta(const QVariant& chave)
{
    zv::db::Consulta consulta(db());
    MontaConsulta(consulta, CmbConsulta->currentIndex(), edtConsulta->text());
    if (consulta.sql().isEmpty())
        return;
    m_temLista = true;
    const QVariant manter = chave.isValid() || m_campoChave.isEmpty() ? chave : valorAtual(m_campoChave);
    m_sqlLista = consulta.sql();
    m_paramsLista = consulta.nomeados();
    consulta.executa();
    bool salvoForaDaLista = false;
    {
        QScopedValueRollback<bool> listando(m_listando, true);
        // The model reads the whole result before it announces it: what a screen counts or adds up
        // when the list is reset is the whole list, the statement is finished and "last" is immediate.
        ADOQryConsulta->setQuery(std::move(consulta.query()));
        if (const auto* m = dynamic_cast<const zv::db::ModeloInteiro*>(ADOQryConsulta))
            m_geracaoLista = m->geracao();
        defineTitulos(m_titulos);
        LegendasPadrao(DBGrid1);
        // Room for the bold current row.
        DBGrid1->resizeColumnsToContents();
        for (int c = 0; c + 1 < ADOQryConsulta->columnCount(); ++c) // the last one stretches
            DBGrid1->setColumnWidth(c, DBGrid1->columnWidth(c) + 16);
        if (!(manter.isValid() && !m_campoChave.isEmpty() && LocalizaConsulta(m_campoChave, manter))) {
            if (m_salvoAMostrar && chave.isValid() && !m_campoChave.isEmpty()) {
                // The record just saved is outside the list's filter: the page keeps showing it, and
                // the list has no current row, so the two never show two different records.
                salvoForaDaLista = true;
                DBGrid1->setCurrentIndex(QModelIndex());
                DBGrid1->clearSelection();
            } else {
                moveLinha(linhaNoLugar());
            }
        }
        m_lugar = {};
    }
    m_salvoForaDaLista = salvoForaDaLista;
    if (!editando() && !salvoForaDaLista)
        recarregaCampos();
}

bool TFrmMdCadastro::avisaForaDaLista() const
{
    if (!m_salvoForaDaLista || !m_temLista || temRegistroAtual())
        return false;
    zv::mensagens().informa(QStringLiteral("O registro mostrado não está na lista com o filtro atual. Mude o filtro da lista e "
                                           "escolha-o nela para alterá-lo, excluí-lo ou dar baixa."));
    return true;
}

bool TFrmMdCadastro::temRegistroAtual() const
{
    return DBGrid1->currentIndex().isValid() && DBGrid1->currentIndex().row() < ADOQryConsulta->rowCount();
}

int TFrmMdCadastro::linhaAtual() const { return temRegistroAtual() ? DBGrid1->currentIndex().row() : -1; }

QSqlRecord TFrmMdCadastro::registroAtual() const
{
    if (!temRegistroAtual())
        return {};
    if (const auto* m = dynamic_cast<const zv::db::ModeloInteiro*>(ADOQryConsulta))
        return m->registro(linhaAtual());
    return ADOQryConsulta->record(linhaAtual());
}

QVariant TFrmMdCadastro::valorAtual(const QString& campo) const
{
    const QSqlRecord r = registroAtual();
    const int i = r.indexOf(campo);
    return i < 0 ? QVariant() : r.value(i);
}

bool TFrmMdCadastro::LocalizaConsulta(const QString& campo, const QVariant& valor)
{
    const int coluna = ADOQryConsulta->record().indexOf(campo);
    if (coluna < 0)
        return false;
    const QString procurado = valor.toString();
    for (int linha = 0; linha < ADOQryConsulta->rowCount(); ++linha) {
        if (ADOQryConsulta->index(linha, coluna).data().toString() == procurado) {
            moveLinha(linha);
            return true;
        }
    }
    return false;
}

void TFrmMdCadastro::moveLinha(int linha) { zv::lista::vaiPara(DBGrid1, linha); }

// Over every row of the list, also of one read a page at a time (the next page, or all of it for
// the last row, is read first).
void TFrmMdCadastro::BtnMdPrimeiroClick() { zv::lista::primeira(DBGrid1); }
void TFrmMdCadastro::BtnMdAnteriorClick() { zv::lista::anterior(DBGrid1); }
void TFrmMdCadastro::BtnMdProximoClick() { zv::lista::proxima(DBGrid1); }
void TFrmMdCadastro::BtnMdUltimoClick() { zv::lista::ultima(DBGrid1); }

QVariantList TFrmMdCadastro::chavesAntes(int linha) const
{
    QVariantList chaves;
    const int coluna = ADOQryConsulta->record().indexOf(m_campoChave);
    if (coluna < 0)
        return chaves;
    for (int r = std::min(linha, ADOQryConsulta->rowCount()) - 1; r >= 0; --r)
        chaves << ADOQryConsulta->index(r, coluna).data();
    return chaves;
}

int TFrmMdCadastro::linhaNoLugar()
{
    // Asked once, for the listing that follows a row gone.
    const QVariantList antes = std::exchange(m_lugar.antes, {});
    const int sentido = std::exchange(m_lugar.sentido, 0);
    if (sentido == 0)
        return 0;
    const int coluna = ADOQryConsulta->record().indexOf(m_campoChave);
    if (coluna < 0)
        return 0;
    QHash<QString, int> linhas;
    for (int r = 0; r < ADOQryConsulta->rowCount(); ++r)
        linhas.insert(ADOQryConsulta->index(r, coluna).data().toString(), r);
    // The nearest row before the one that went, still listed: going back, that row; going on, the
    // row after it (the first one when none before is left).
    for (const QVariant& chave : antes) {
        const auto it = linhas.constFind(chave.toString());
        if (it != linhas.cend())
            return sentido < 0 ? *it : *it + 1;
    }
    return 0;
}

void TFrmMdCadastro::aoMudarLinha()
{
    if (!m_listando && !editando())
        recarregaCampos();
}

void TFrmMdCadastro::recarregaCampos() { CarregaRegistro(); }

void TFrmMdCadastro::CarregaRegistro()
{
    if (!temRegistroAtual()) {
        LimpaCampos();
        return;
    }
    // One read: the row, what CarregaCampos reads besides and the copy it keeps see the database as
    // it was at the row's read.
    std::optional<zv::db::LeituraUnica> leitura(std::in_place, db());
    bool relida = true;
    try {
        relida = releRegistroAtual();
    } catch (const std::exception& e) {
        // The row cannot be read again now (the error is logged): the page and its copy are the
        // list's row as the list read it, in a read of their own (the failed one is over).
        RegistraErro(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".CarregaRegistro"), zv::detalheDe(e));
        leitura.reset();
        leitura.emplace(db());
    }
    if (!relida) {
        // The row went, or no longer matches the filter, since the list was read: the list is read
        // again (in this same read) and shows the row that now stands in its place, the way the
        // user was going: the row after it (Next, Down) or before it (Previous, Up).
        if (m_relendo) {
            LimpaCampos();
            return;
        }
        QScopedValueRollback<bool> relendo(m_relendo, true);
        m_lugar = {chavesAntes(linhaAtual()), m_sentido};
        AtualizaConsulta();
        if (!temRegistroAtual())
            LimpaCampos();
        return;
    }
    CarregaCampos();
}

bool TFrmMdCadastro::releRegistroAtual()
{
    auto* modelo = dynamic_cast<zv::db::ModeloInteiro*>(ADOQryConsulta);
    const int coluna = ADOQryConsulta->record().indexOf(m_campoChave);
    const QVariant chave = valorAtual(m_campoChave);
    // Without a key column, or on a list the screen set with a statement of its own, the list's row
    // is the record shown, as the list read it.
    if (!modelo || modelo->geracao() != m_geracaoLista || m_campoChave.isEmpty() || coluna < 0 || chave.isNull()
        || m_sqlLista.isEmpty())
        return true;
    // The list's own statement, for the row's key: the columns, their names and forms are the list's.
    // The column name comes from the engine's answer to the program's statement, never from the user.
    QString nome = ADOQryConsulta->record().fieldName(coluna);
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    zv::db::Consulta linha(db(), QStringLiteral("SELECT * FROM (%1\n) zv_lista WHERE zv_lista.\"%2\" = :zv_chave_lista")
                                     .arg(m_sqlLista, nome));
    for (const auto& [marca, valor] : m_paramsLista)
        linha.param(marca, valor);
    linha.param(QStringLiteral("zv_chave_lista"), chave);
    linha.executa();
    if (!linha.proxima())
        return false;
    modelo->substituiLinha(linhaAtual(), linha.registro());
    return true;
}

void TFrmMdCadastro::CmbConsultaClick()
{
    if (edtConsulta->isEnabled() && edtConsulta->isVisible())
        edtConsulta->setFocus();
}

void TFrmMdCadastro::EdtConsultaKeyDown(int tecla)
{
    if (tecla == Qt::Key_Down)
        zv::lista::proxima(DBGrid1);
    else if (tecla == Qt::Key_Up)
        zv::lista::anterior(DBGrid1);
}

void TFrmMdCadastro::EdtConsultaChange() { AtualizaConsulta(); }

void TFrmMdCadastro::DBGrid1DblClick()
{
    if (temRegistroAtual())
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
}

void TFrmMdCadastro::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    if (indice.row() == DBGrid1->currentIndex().row() || (opcao.state & QStyle::State_Selected)) {
        opcao.backgroundBrush = QColor(166, 202, 240);
        opcao.font.setBold(true);
        // Our colour instead of the style's selection.
        opcao.state &= ~QStyle::State_Selected;
        opcao.palette.setColor(QPalette::Text, Qt::black);
    }
}

// --- Pages ---

void TFrmMdCadastro::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        Status = Padrao;
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        AtualizaConsulta();
        return;
    }
    Tstatus estado;
    if (!Status || Status == Padrao)
        estado = Padrao;
    else if (Status == Novo)
        estado = Novo;
    else if (Status == Alterar)
        estado = Alterar;
    else if (Status == Baixa)
        estado = Baixa;
    else
        return;
    TrataBotoesPadrao(this, estado);
    if (pagina == TBSheetMdCadastroDados && estado == Padrao) {
        recarregaCampos();
        HabilitaCampos(false);
    }
}

void TFrmMdCadastro::TBSheetMdCadastroConsultaEnter()
{
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdNovo, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

void TFrmMdCadastro::TBSheetMdCadastroDadosEnter() { BtnMdImprimir->setEnabled(false); }

void TFrmMdCadastro::TBSheetMdCdRelatorioEnter()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio)
        return;
    TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo, BtnMdNovo, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

bool TFrmMdCadastro::dentro(QWidget* w, QWidget* pagina) const { return w && (w == pagina || pagina->isAncestorOf(w)); }

// A page is entered when the focus moves into it from outside.
bool TFrmMdCadastro::deixaOEditadoPelaLista()
{
    if (m_voltandoPagina)
        return false;
    QWidget* anterior = m_pagina;
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    m_pagina = pagina;
    if (pagina != TBSheetMdCadastroConsulta || !editando() || !anterior || anterior == pagina || listaMantemAEdicao())
        return true;
    // The record stays in sight while the user answers.
    voltaAPagina(anterior);
    encerraEdicao();
    // Cancelar, or a save that was refused, leaves the record being edited on its page; the save or
    // the cancel may have gone to the list itself.
    if (editando() || PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        return false;
    voltaAPagina(TBSheetMdCadastroConsulta);
    return true;
}

bool TFrmMdCadastro::encerraEdicao()
{
    if (!editando())
        return true;
    const auto resposta = zv::mensagens().perguntaCancela(QStringLiteral("Deseja salvar as alterações?"));
    if (resposta == zv::Mensagens::Botao::Sim)
        BtnMdSalvarClick();
    else if (resposta == zv::Mensagens::Botao::Nao)
        BtnMdCancelarClick();
    return !editando();
}

void TFrmMdCadastro::voltaAPagina(QWidget* pagina)
{
    {
        QScopedValueRollback<bool> voltando(m_voltandoPagina, true);
        PgCtrolMdCadastro->setCurrentWidget(pagina);
    }
    m_pagina = pagina;
    if (pagina != TBSheetMdCadastroDados || !editando())
        return;
    // The list page had the focus for a moment and turned the editing buttons off.
    TrataBotoesPadrao(this, Status == Novo ? Novo : Status == Alterar ? Alterar : Baixa);
    if (m_focoNosDados && m_focoNosDados->isEnabled() && m_focoNosDados->isVisible())
        m_focoNosDados->setFocus(Qt::OtherFocusReason);
}

void TFrmMdCadastro::aoMudarFoco(QWidget* antigo, QWidget* novo)
{
    if (dentro(novo, TBSheetMdCadastroDados))
        m_focoNosDados = novo;
    if (dentro(novo, TBSheetMdCadastroConsulta) && !dentro(antigo, TBSheetMdCadastroConsulta))
        TBSheetMdCadastroConsultaEnter();
    else if (dentro(novo, TBSheetMdCadastroDados) && !dentro(antigo, TBSheetMdCadastroDados))
        TBSheetMdCadastroDadosEnter();
    else if (dentro(novo, TBSheetMdCdRelatorio) && !dentro(antigo, TBSheetMdCdRelatorio))
        TBSheetMdCdRelatorioEnter();
}

void TFrmMdCadastro::Help1Click() { AbreAjuda(0); }

bool TFrmMdCadastro::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == edtConsulta && e->type() == QEvent::KeyPress) {
        // Enter of either keyboard reaches the handler as Key_Return.
        const auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = zv::ehEnter(k) ? int(Qt::Key_Return) : k->key();
        zv::protege(this, [&] { EdtConsultaKeyDown(tecla); });
    }
    return TTelaMdi::eventFilter(alvo, e);
}

// --- The data page ---

void TFrmMdCadastro::LimpaCampos() { ::LimpaCampos(TBSheetMdCadastroDados); }

void TFrmMdCadastro::HabilitaCampos(bool habilita)
{
    for (QWidget* w : camposDe(TBSheetMdCadastroDados)) {
        const bool fixo = campoFixo(w);
        const bool editavel = habilita && !fixo;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(!editavel);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            t->setReadOnly(!editavel);
        else if (auto* t2 = qobject_cast<QTextEdit*>(w))
            t2->setReadOnly(!editavel);
        else {
            w->setEnabled(editavel);
            continue;
        }
        pintaSomenteLeitura(w, !editavel);
    }
}

void TFrmMdCadastro::FocaPrimeiroCampo()
{
    QWidget* pagina = TBSheetMdCadastroDados;
    const QList<QWidget*> campos = camposDe(pagina);
    QWidget* w = pagina->nextInFocusChain();
    for (int passos = 0; w && w != pagina && passos < 10000; ++passos, w = w->nextInFocusChain()) {
        if (!campos.contains(w) || !w->isEnabled() || !w->isVisibleTo(pagina) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

#include "moc_MdCadastro.cpp"
