#include "receivables/contas/MdContas.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::contas;

namespace {

const QColor kInfoBk(0xFF, 0xFF, 0xE1);

// Due and payment dates are typed through the date mask; the slashes stay in the text.
class DelegadoParcelasContas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& idx) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, idx);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && (idx.column() == cVencimento || idx.column() == cPagamento))
            e->setInputMask(QStringLiteral("99/99/9999; "));
        return w;
    }
};

QString formaGeral(zv::Currency v)
{
    return QString::number(v.paraDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QLineEdit* edit(QWidget* pai, const char* nome, const QString& texto = QString(), int maximo = 0)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}


} // namespace

// The widgets destroyed after this body still move the focus: no signal of the application may
// reach a handler of a half-destroyed screen.
TFrmMdContas::~TFrmMdContas() { disconnect(qApp, nullptr, this, nullptr); }

TFrmMdContas::TFrmMdContas(QWidget* parent) : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMdContas"));
    setWindowTitle(QStringLiteral("Form Modelo de Contas"));
    auto* raiz = new QHBoxLayout(this);
    PgControl = new QTabWidget(this);
    PgControl->setObjectName(QStringLiteral("PgControl"));
    raiz->addWidget(PgControl, 1);
    montaLista();
    montaDados();
    montaRelatorio();
    montaBotoes(raiz);
    connect(PgControl, &QTabWidget::currentChanged, this, zv::guardado(this, [this] { PgControlChange(); }));
    // Leaving the grid (or the editor of one of its cells) for another control of the screen.
    zv::aoSairDaGrade(SgContas, [this] { zv::protege(this, [this] { SgContasExit(); }); });
    // The data fields open only for a new document or a change.
    habilitaDados(false);
    Help1 = new QAction(QStringLiteral("Ajuda..."), this);
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    Help1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Help1);
    DbgConsulta->setContextMenuPolicy(Qt::ActionsContextMenu);
    DbgConsulta->addAction(Help1);
    connect(Help1, &QAction::triggered, this, zv::guardado(this, [this] { Help1Click(); }));
}

void TFrmMdContas::Help1Click()
{
    TFrmMdCadastro::ajudas().executa(0);
}

QSize TFrmMdContas::sizeHint() const
{
    return {1100, 680};
}

void TFrmMdContas::montaLista()
{
    TbsLista = new QWidget;
    TbsLista->setObjectName(QStringLiteral("TbsLista"));
    PgControl->addTab(TbsLista, QStringLiteral("Consulta em &Lista"));
    m_corpoLista = new QVBoxLayout(TbsLista);
    m_filtrosLista = new QGridLayout;
    m_corpoLista->addLayout(m_filtrosLista);

    Label3 = RotuloCampo(TbsLista, "Label3", QStringLiteral("Filtro para pesquisa"));
    CbxOrdem = combo(TbsLista, "CbxOrdem", false);
    CbxOrdem->addItems({QStringLiteral("(Todos)"), QStringLiteral("Nome"), QStringLiteral("Código"),
                        QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Vencimento"),
                        QStringLiteral("Emissão"), QStringLiteral("Observação"), QStringLiteral("Num Boleto")});
    CbxOrdem->setMaxVisibleItems(11);
    CbxPesquisa = combo(TbsLista, "CbxPesquisa");
    CbxPesquisa->addItem(QStringLiteral("(Todos)"));
    CbxPesquisa->setEnabled(false);
    EdtPesquisa = edit(TbsLista, "EdtPesquisa");
    EdtPesquisa->hide();
    EdtCdCodigo = edit(TbsLista, "EdtCdCodigo");
    EdtCdCodigo->hide();
    Label27 = RotuloCampo(TbsLista, "Label27", QStringLiteral("Vencimento de"));
    DtPesquisa1 = CampoDataTela(TbsLista, "DtPesquisa1");
    Label28 = RotuloCampo(TbsLista, "Label28", QStringLiteral("a"));
    DtPesquisa2 = CampoDataTela(TbsLista, "DtPesquisa2");
    DtPesquisa1->hide();
    DtPesquisa2->hide();
    m_filtrosLista->addWidget(Label3, 0, 0);
    m_filtrosLista->addWidget(CbxOrdem, 1, 0);
    auto* entradas = new QHBoxLayout;
    entradas->addWidget(CbxPesquisa, 1);
    entradas->addWidget(EdtPesquisa, 1);
    entradas->addWidget(EdtCdCodigo, 1);
    m_filtrosLista->addLayout(entradas, 1, 1);
    m_filtrosLista->addWidget(Label27, 0, 2);
    auto* datas = new QHBoxLayout;
    datas->addWidget(DtPesquisa1);
    datas->addWidget(Label28);
    datas->addWidget(DtPesquisa2);
    m_filtrosLista->addLayout(datas, 1, 2);
    m_filtrosLista->addWidget(RotuloCampo(TbsLista, "LblCusto", QStringLiteral("Centro de custo")), 0, 3);
    CbxCusto = combo(TbsLista, "CbxCusto", false);
    CbxCusto->addItem(QStringLiteral("(Todos)"));
    EdtCdCusto = edit(TbsLista, "EdtCdCusto");
    EdtCdCusto->hide();
    m_filtrosLista->addWidget(CbxCusto, 1, 3);
    m_filtrosLista->setColumnStretch(1, 2);
    m_filtrosLista->setColumnStretch(3, 1);

    auto* linha2 = new QHBoxLayout;
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtro"),
                                   {QStringLiteral("Nenhum"), QStringLiteral("Abertos"), QStringLiteral("Com Baixas"),
                                    QStringLiteral("Quitados")},
                                   TbsLista, Qt::Horizontal, 4);
    RadioGroup1->setItemIndex(1);
    linha2->addWidget(RadioGroup1);
    ChBxTotal = new QCheckBox(QStringLiteral("Mostrar Tota&l"), TbsLista);
    ChBxTotal->setObjectName(QStringLiteral("ChBxTotal"));
    EdtTotal = edit(TbsLista, "EdtTotal", QStringLiteral("0,00"));
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setStyleSheet(QStringLiteral("background: #FFFFE1"));
    linha2->addStretch(1);
    linha2->addWidget(ChBxTotal);
    linha2->addWidget(EdtTotal);
    m_corpoLista->addLayout(linha2);

    DbgConsulta = new QTableView(TbsLista);
    DbgConsulta->setObjectName(QStringLiteral("DbgConsulta"));
    DbgConsulta->setToolTip(QStringLiteral("Resultado da pesquisa"));
    DbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgConsulta->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgConsulta->setStyleSheet(QStringLiteral("QTableView { background: #FFFFE1; }"
                                              " QTableView::item:selected { background: #A6CAF0; color: black; font-weight: bold; }"));
    m_corpoLista->addWidget(DbgConsulta, 1);

    auto* rodape = new QHBoxLayout;
    LblListados = RotuloCampo(TbsLista, "LblListados", QStringLiteral("Listados--> "));
    rodape->addWidget(LblListados);
    rodape->addStretch(1);
    const std::pair<const char*, const char*> legenda[] = {{"red", "Vencidas"}, {"blue", "Venc. Hoje"}, {"green", "Quitadas"}};
    for (const auto& [cor, texto] : legenda) {
        auto* l = new QLabel(QString::fromUtf8(texto), TbsLista);
        l->setObjectName(QStringLiteral("Pnl") + QString::fromUtf8(texto).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        l->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 2px 8px;").arg(QString::fromLatin1(cor)));
        rodape->addWidget(l);
    }
    m_corpoLista->addLayout(rodape);

    connect(CbxOrdem, &QComboBox::activated, this, zv::guardado(this, [this] { CbxOrdemChange(); }));
    connect(CbxCusto, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCustoChange(); }));
}

void TFrmMdContas::montaDados()
{
    TbsDados = new QWidget;
    TbsDados->setObjectName(QStringLiteral("TbsDados"));
    PgControl->addTab(TbsDados, QStringLiteral("&Dados"));
    auto* corpo = new QVBoxLayout(TbsDados);
    m_cabecalhoDados = new QGridLayout;
    corpo->addLayout(m_cabecalhoDados);

    CbxCust = combo(TbsDados, "CbxCust");
    EdtCdCust = edit(TbsDados, "EdtCdCust");
    EdtCdCust->setMaximumWidth(70);
    CbxCredDev = combo(TbsDados, "CbxCredDev");
    CbxCredDev->setToolTip(QStringLiteral("Nome do credor ou devedor"));
    EdtCdCredDeb = edit(TbsDados, "EdtCdCredDeb");
    EdtCdCredDeb->setMaximumWidth(70);
    EdtCdCredDeb->setFocusPolicy(Qt::ClickFocus);
    Label8 = RotuloCampo(TbsDados, "Label8", QStringLiteral("Devedor Credor"));
    DtEmissao = CampoDataTela(TbsDados, "DtEmissao");
    EdtQtdPac = edit(TbsDados, "EdtQtdPac", QStringLiteral("1"), 3);
    EdtPrazo = edit(TbsDados, "EdtPrazo", QStringLiteral("0"), 3);
    EdtLancamento = edit(TbsDados, "EdtLancamento");
    limitaAColuna(EdtLancamento, QStringLiteral("Lancto"), QStringLiteral("dsLancamento"), 10);
    CbxComissao = combo(TbsDados, "CbxComissao");
    CbxComissao->setToolTip(QStringLiteral("Lançamento gerou comissão para?"));
    EdtValor = edit(TbsDados, "EdtValor", QStringLiteral("0,00"), 10);
    EdtAcrescimo = edit(TbsDados, "EdtAcrescimo", QStringLiteral("0,00"));
    EdtDesconto = edit(TbsDados, "EdtDesconto", QStringLiteral("0,00"));
    EdtCdFuncionario = edit(TbsDados, "EdtCdFuncionario");
    EdtCdFuncionario->setReadOnly(true);
    EdtCdFuncionario->setMaximumWidth(70);
    Button1 = new QPushButton(QStringLiteral("..."), TbsDados);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    Button1->setMaximumWidth(30);
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
        e->setAlignment(Qt::AlignRight);
    AplicaFiltro(EdtQtdPac, Filtro::SoDigito);
    AplicaFiltro(EdtPrazo, Filtro::SoDigito);
    AplicaFiltro(EdtCdCust, Filtro::SoDigito);
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
        AplicaFiltro(e, Filtro::SoNumero);
    for (QWidget* w : std::initializer_list<QWidget*>{CbxCust, CbxCredDev, DtEmissao, EdtQtdPac, EdtPrazo, EdtLancamento, EdtValor})
        MarcaObrigatorio(w);

    auto* g = m_cabecalhoDados;
    auto par = [&](int linha, int coluna, QWidget* rot, QWidget* campo, QWidget* codigo = nullptr) {
        g->addWidget(rot, linha, coluna);
        if (!codigo) {
            g->addWidget(campo, linha + 1, coluna);
            return;
        }
        auto* h = new QHBoxLayout;
        h->addWidget(campo, 1);
        h->addWidget(codigo);
        g->addLayout(h, linha + 1, coluna);
    };
    par(0, 0, RotuloCampo(TbsDados, "LblCust", QStringLiteral("Centro de Custo | Código")), CbxCust, EdtCdCust);
    par(0, 1, Label8, CbxCredDev, EdtCdCredDeb);
    par(0, 2, RotuloCampo(TbsDados, "LblEmissao", QStringLiteral("Emissão")), DtEmissao);
    par(0, 3, RotuloCampo(TbsDados, "LblLancamento", QStringLiteral("Lançamento")), EdtLancamento);
    par(2, 0, RotuloCampo(TbsDados, "LblComissao", QStringLiteral("Comissão para | Código")), CbxComissao, EdtCdFuncionario);
    auto* qtd = new QHBoxLayout;
    qtd->addWidget(RotuloCampo(TbsDados, "LblQtdPac", QStringLiteral("Parcelas")));
    qtd->addWidget(EdtQtdPac);
    qtd->addWidget(RotuloCampo(TbsDados, "LblPrazo", QStringLiteral("Prazo")));
    qtd->addWidget(EdtPrazo);
    qtd->addWidget(Button1);
    g->addLayout(qtd, 3, 1);
    par(2, 2, RotuloCampo(TbsDados, "LblValor", QStringLiteral("Valor")), EdtValor);
    auto* ad = new QHBoxLayout;
    ad->addWidget(RotuloCampo(TbsDados, "LblAcrescimo", QStringLiteral("Acréscimo")));
    ad->addWidget(EdtAcrescimo);
    ad->addWidget(RotuloCampo(TbsDados, "LblDesconto", QStringLiteral("Desconto")));
    ad->addWidget(EdtDesconto);
    g->addLayout(ad, 3, 3);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);

    SgContas = new QTableWidget(1, kColunasParcela, TbsDados);
    SgContas->setObjectName(QStringLiteral("SgContas"));
    SgContas->setToolTip(QStringLiteral("Parcelas deste lançamento"));
    SgContas->setHorizontalHeaderLabels(titulosParcelas());
    SgContas->verticalHeader()->hide();
    SgContas->verticalHeader()->setDefaultSectionSize(SgContas->fontMetrics().height() + 6);
    SgContas->setItemDelegate(new DelegadoParcelasContas(SgContas));
    // The document and the note typed into an instalment are its own columns (the note keeps to
    // its first 200 characters).
    limitaCelulasAColuna(SgContas, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 0, cDocumento);
    limitaCelulasAColuna(SgContas, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200, cObservacao);
    SgContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgContas->installEventFilter(this);
    corpo->addWidget(SgContas, 1);
    m_rodapeDados = new QVBoxLayout;
    corpo->addLayout(m_rodapeDados);

    for (QLineEdit* e : {EdtQtdPac, EdtPrazo, EdtValor, EdtAcrescimo, EdtDesconto, EdtLancamento, EdtCdCust})
        e->installEventFilter(this);
    connect(CbxCredDev, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCredDevChange(); }));
    connect(CbxCust, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCustChange(); }));
    // A code or a name typed over the chosen debtor, creditor or cost centre forgets the choice
    // until it is looked up again: the document never keeps a person or centre no longer shown.
    ligaCodigoALista(EdtCdCredDeb, CbxCredDev);
    ligaCodigoALista(EdtCdCust, CbxCust);
}

void TFrmMdContas::montaRelatorio()
{
    TbsRelatorio = new QWidget;
    TbsRelatorio->setObjectName(QStringLiteral("TbsRelatorio"));
    PgControl->addTab(TbsRelatorio, QStringLiteral("Imprime Dad&os"));
    m_corpoRelatorio = new QVBoxLayout(TbsRelatorio);
    auto* titulo = new QLabel(QStringLiteral("Relatórios de Contas a Pagar e ou Pagas"), TbsRelatorio);
    titulo->setObjectName(QStringLiteral("PnlTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 4px;"));
    m_corpoRelatorio->addWidget(titulo);
    auto* g = new QGridLayout;
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Imprimir contas"),
                              {QStringLiteral("Abertas e Quitadas"), QStringLiteral("Em Aberto"), QStringLiteral("Quitados")},
                              TbsRelatorio, Qt::Vertical);
    RgTipo->setItemIndex(0);
    Label16 = RotuloCampo(TbsRelatorio, "Label16", QStringLiteral("Período de Vencimento"));
    DtInicial = CampoDataTela(TbsRelatorio, "DtInicial");
    DtFinal = CampoDataTela(TbsRelatorio, "DtFinal");
    RGOrdem = new TGrupoOpcoes(QStringLiteral("RGOrdem"), QStringLiteral("Pesquisar por"),
                               {QStringLiteral("Vencimento"), QStringLiteral("Emissão"), QStringLiteral("Pagamento")},
                               TbsRelatorio, Qt::Vertical);
    RGOrdem->setItemIndex(0);
    RgFiltro = new TGrupoOpcoes(QStringLiteral("RgFiltro"), QStringLiteral("Opções para Filtro"), {}, TbsRelatorio,
                                Qt::Horizontal, 3);
    CbxNome = combo(TbsRelatorio, "CbxNome");
    CbxNome->setEnabled(false);
    EdtNome = edit(TbsRelatorio, "EdtNome");
    EdtNome->setReadOnly(true);
    EdtNome->setMaximumWidth(80);
    RGRelatorio = new TGrupoOpcoes(QStringLiteral("RGRelatorio"), QStringLiteral("Agrupar por:"),
                                   {QStringLiteral("Data"), QStringLiteral("Pessoa")}, TbsRelatorio, Qt::Vertical);
    RGRelatorio->setItemIndex(0);
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Imprimir"),
                                   {QStringLiteral("Razão Social"), QStringLiteral("Nome de Fantasia")}, TbsRelatorio,
                                   Qt::Vertical);
    RadioGroup2->setItemIndex(1);
    RadioGroup2->hide();
    RGDocumentos = new TGrupoOpcoes(QStringLiteral("RGDocumentos"), QStringLiteral("Selecionar os Documentos:"),
                                    {QStringLiteral("Enviados p contabilidade"), QStringLiteral("Outros"), QStringLiteral("Ambos")},
                                    TbsRelatorio, Qt::Vertical);
    RGDocumentos->setItemIndex(2);
    chkbxObs = new QCheckBox(QStringLiteral("Imprimir campo Observação no relatório"), TbsRelatorio);
    chkbxObs->setObjectName(QStringLiteral("chkbxObs"));
    chkbxObs->setChecked(true);
    g->addWidget(RgTipo, 0, 0, 2, 1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), TbsRelatorio));
    periodo->addWidget(DtFinal);
    g->addWidget(Label16, 0, 1);
    g->addLayout(periodo, 1, 1);
    g->addWidget(RGOrdem, 0, 2, 2, 1);
    g->addWidget(RgFiltro, 2, 0, 1, 2);
    auto* nome = new QHBoxLayout;
    nome->addWidget(CbxNome, 1);
    nome->addWidget(EdtNome);
    g->addLayout(nome, 3, 0, 1, 2);
    g->addWidget(RGRelatorio, 2, 2);
    g->addWidget(RadioGroup2, 3, 2);
    g->addWidget(RGDocumentos, 4, 0);
    g->addWidget(chkbxObs, 4, 1);
    m_corpoRelatorio->addLayout(g);
    m_corpoRelatorio->addStretch(1);

    connect(RGOrdem, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                static const char* textos[] = {"Período de Vencimento", "Período de Emissão", "Período de Pagamento"};
                if (i >= 0 && i < 3)
                    Label16->setText(QString::fromUtf8(textos[i]));
            }));
    connect(RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                CbxNome->setEnabled(i != 0);
                EdtNome->setEnabled(i != 0);
                if (i == 0)
                    CbxNome->clear();
                EdtNome->clear();
                CbxNome->setCurrentText(QString());
            }));
    connect(RGRelatorio, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                // Every grouping but the first prints the plain name.
                if (i > 0)
                    RadioGroup2->setItemIndex(1);
                RadioGroup2->setEnabled(i <= 0);
            }));
}

void TFrmMdContas::montaBotoes(QHBoxLayout* raiz)
{
    m_colunaBotoes = new QVBoxLayout;
    raiz->addLayout(m_colunaBotoes);
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        m_colunaBotoes->addWidget(b);
    };
    botao(BtnMdNovo, "BtnMdNovo", QStringLiteral("&Novo"));
    botao(BtnMdSalvar, "BtnMdSalvar", QStringLiteral("&Salvar"));
    botao(BtnMdAlterar, "BtnMdAlterar", QStringLiteral("&Alterar"));
    botao(BtnMdExcluir, "BtnMdExcluir", QStringLiteral("&Excluir"));
    botao(BtnMdCancelar, "BtnMdCancelar", QStringLiteral("&Cancelar"));
    botao(BtnMdPrimeiro, "BtnMdPrimeiro", QStringLiteral("&Primeiro"));
    botao(BtnMdProximo, "BtnMdProximo", QStringLiteral("Pró&ximo"));
    botao(BtnMdAnterior, "BtnMdAnterior", QStringLiteral("An&terior"));
    botao(BtnMdUltimo, "BtnMdUltimo", QStringLiteral("Últi&mo"));
    botao(BtnMdImprimir, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    botao(BtnMdBaixa, "BtnMdBaixa", QStringLiteral("&Baixas..."));
    m_colunaBotoes->addStretch(1);
    botao(BtnMdSair, "BtnMdSair", QStringLiteral("Sai&r"));

    connect(BtnMdNovo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdNovoClick(); }));
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BtnMdAlterar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdAlterarClick(); }));
    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
    connect(BtnMdCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdCancelarClick(); }));
    connect(BtnMdBaixa, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdBaixaClick(); }));
    BtnMdImprimir->installEventFilter(this);
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(0); }));
    connect(BtnMdAnterior, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(1); }));
    connect(BtnMdProximo, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(2); }));
    connect(BtnMdUltimo, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(3); }));
}

void TFrmMdContas::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtPesquisa1->setDate(hoje.addDays(-1460));
    DtPesquisa2->setDate(hoje.addDays(365));
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    PgControl->setCurrentWidget(TbsLista);
    PgControlChange();
    CbxOrdem->setCurrentIndex(0);
}

void TFrmMdContas::TrataBotoesPadrao(QObject* /*Sender*/, Tstatus estado)
{
    const bool padrao = estado == Padrao;
    const bool edicao = estado == Novo || estado == Alterar;
    if (padrao)
        for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
            b->setEnabled(false);
    BtnMdImprimir->setEnabled(false);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdBaixa})
        b->setEnabled(padrao);
    BtnMdSalvar->setEnabled(edicao);
    BtnMdCancelar->setEnabled(edicao);
    if (estado != Baixa) {
        SgContas->setEditTriggers(edicao ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
        SgContas->setStyleSheet(edicao ? QStringLiteral("QTableWidget { background: white; }")
                                       : QStringLiteral("QTableWidget { background: #FFFFE1; }"));
        CbxComissao->setEnabled(edicao);
    } else {
        SgContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (padrao)
        DtEmissao->setEnabled(false);
    if (estado == Alterar) {
        DtEmissao->setEnabled(true);
        CbxCust->setEnabled(true);
        EdtCdCust->setEnabled(true);
    }
    ModoInclusao = estado == Novo ? QStringLiteral("T") : QStringLiteral("F");
}

void TFrmMdContas::habilitaDados(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancamento, EdtQtdPac, EdtPrazo, CbxCredDev, EdtCdCredDeb, CbxCust,
                                                      EdtCdCust, DtEmissao})
        w->setEnabled(habilita);
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto}) {
        e->setReadOnly(!habilita);
        e->setStyleSheet(habilita ? QString() : QStringLiteral("background: #FFFFE1"));
    }
}

void TFrmMdContas::BtnMdNovoClick()
{
    TrataBotoesPadrao(BtnMdNovo, Novo);
    Status = Novo;
    habilitaDados(true);
    LimpaCampos(TbsDados);
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    EdtQtdPac->setFocusPolicy(Qt::StrongFocus);
    EdtPrazo->setFocusPolicy(Qt::StrongFocus);
}

void TFrmMdContas::BtnMdAlterarClick()
{
    TrataBotoesPadrao(BtnMdAlterar, Alterar);
    Status = Alterar;
    EdtAcrescimo->setReadOnly(true);
    EdtDesconto->setReadOnly(true);
    Button1->setEnabled(true);
    EdtQtdPac->setFocusPolicy(Qt::ClickFocus);
    EdtPrazo->setFocusPolicy(Qt::ClickFocus);
    QtdParcelasAnterior = inteiroCampo(EdtQtdPac, 0);
    SgContas->clearSelection();
    SgContasExit();
}

void TFrmMdContas::BtnMdCancelarClick()
{
    TrataBotoesPadrao(BtnMdCancelar, Padrao);
    Status = Padrao;
    habilitaDados(false);
    Button1->setEnabled(false);
    EdtQtdPac->setFocusPolicy(Qt::ClickFocus);
    EdtPrazo->setFocusPolicy(Qt::ClickFocus);
}

void TFrmMdContas::BtnMdSalvarClick()
{
    TbsDadosEnter();
    RetiraEspacosColunaGrid(SgContas, cDocumento, false);
}

void TFrmMdContas::BtnMdExcluirClick()
{
    TbsDadosEnter();
}

void TFrmMdContas::BtnMdBaixaClick()
{
    TrataBotoesPadrao(BtnMdBaixa, Baixa);
    Status = Baixa;
}

void TFrmMdContas::TbsDadosEnter()
{
    BtnMdImprimir->setEnabled(false);
    if (PgControl->currentWidget() != TbsDados) {
        TrataBotoesPadrao(TbsDados, Padrao);
        Status = Padrao;
    }
}

void TFrmMdContas::PgControlChange()
{
    const bool lista = PgControl->currentWidget() == TbsLista;
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdNovo, BtnMdSalvar, BtnMdBaixa, BtnMdCancelar})
        b->setEnabled(false);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(lista);
    BtnMdImprimir->setEnabled(!lista);
}

int TFrmMdContas::inteiroCampo(const QLineEdit* campo, int padrao) const
{
    bool ok = false;
    const int n = campo->text().trimmed().toInt(&ok);
    return ok ? n : padrao;
}

QList<QDate> TFrmMdContas::vencimentos(int quantidade)
{
    return vencimentosPorPrazo(DtEmissao->date(), inteiroCampo(EdtPrazo, 0), quantidade);
}

void TFrmMdContas::PreencheString()
{
    if (EdtQtdPac->text().trimmed() == QLatin1String("0"))
        EdtQtdPac->setText(QStringLiteral("1"));
    bool ok = false;
    const int n = EdtQtdPac->text().trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(EdtQtdPac->text()));
    DadosGrade d;
    d.quantidade = n;
    d.lancamento = EdtLancamento->text();
    d.valor = valorCelula(EdtValor->text());
    d.acrescimo = valorCelula(EdtAcrescimo->text());
    d.desconto = valorCelula(EdtDesconto->text());
    d.geraDocumentos = Status == Novo || Status == Alterar;
    if (d.geraDocumentos)
        d.vencimentos = vencimentos(n);
    defineLinhasGrade(montaParcelas(d, linhasGrade()));
}

bool TFrmMdContas::podeAlterarQtdParcelas()
{
    if (semAmortizacao(linhasGrade()))
        return true;
    zv::mensagens().informa(QStringLiteral("Não será possivel alterar a quantidade de parcelas porque pelo menos uma parcela "
                                           "tem um valor amortizado total ou parcial."));
    return false;
}

QList<LinhaParcela> TFrmMdContas::linhasGrade() const
{
    QList<LinhaParcela> r;
    for (int i = 0; i < SgContas->rowCount(); ++i) {
        LinhaParcela l;
        for (int c = 0; c < kColunasParcela; ++c) {
            const QTableWidgetItem* it = SgContas->item(i, c);
            l << (it ? it->text() : QString());
        }
        bool vazia = true;
        for (const QString& t : l)
            vazia = vazia && t.trimmed().isEmpty();
        if (!vazia)
            r << l;
    }
    return r;
}

void TFrmMdContas::defineLinhasGrade(const QList<LinhaParcela>& linhas)
{
    SgContas->setRowCount(qMax(1, int(linhas.size())));
    for (int i = 0; i < SgContas->rowCount(); ++i)
        for (int c = 0; c < kColunasParcela; ++c) {
            const QString t = i < linhas.size() && c < linhas[i].size() ? linhas[i][c] : QString();
            auto* it = SgContas->item(i, c);
            if (!it)
                SgContas->setItem(i, c, it = new QTableWidgetItem);
            it->setText(t);
            if (c == cValor || c == cAmortizado || c == cSaldo || c == cAcrescimo || c == cDesconto)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
}

void TFrmMdContas::EdtQtdPacExit()
{
    if (inteiroCampo(EdtQtdPac, 0) <= 0) {
        EdtQtdPac->setText(QStringLiteral("1"));
        EdtQtdPac->setFocus();
        return;
    }
    if (ModoInclusao == QLatin1String("T") || ModoInclusao == QLatin1String("F"))
        PreencheString();
}

void TFrmMdContas::EdtPrazoExit()
{
    if (inteiroCampo(EdtPrazo, -1) < 0) {
        EdtPrazo->setText(QStringLiteral("30"));
        EdtPrazo->setFocus();
        return;
    }
    if (ModoInclusao == QLatin1String("T") || ModoInclusao == QLatin1String("F"))
        PreencheString();
}

void TFrmMdContas::alteraQuantidade(bool contagem)
{
    if (Status == Alterar) {
        bool ok = false;
        int n = EdtQtdPac->text().trimmed().toInt(&ok);
        if (!ok)
            n = 100;
        if (n == QtdParcelasAnterior)
            return;
        if (podeAlterarQtdParcelas()) {
            zv::mensagens().avisa(QStringLiteral("Atenção a quantidade de parcelas da grade abaixo foi alterada por você, "
                                                 "então, antes de salvar verifique os dados referentes as parcelas."));
            PreencheString();
        } else if (contagem) {
            EdtQtdPac->setText(QString::number(QtdParcelasAnterior));
        }
    } else if (Status == Novo) {
        PreencheString();
    }
}

void TFrmMdContas::saiQuantidadeDocumento()
{
    bool ok = false;
    if (EdtQtdPac->text().trimmed().toInt(&ok) <= 0 || !ok) {
        EdtQtdPac->setText(QStringLiteral("1"));
        EdtQtdPac->setFocus();
        return;
    }
    alteraQuantidade(true);
}

void TFrmMdContas::saiPrazoDocumento()
{
    bool ok = false;
    const int prazo = EdtPrazo->text().trimmed().toInt(&ok);
    if (ok && prazo < 0) {
        EdtPrazo->setText(QStringLiteral("30"));
        EdtPrazo->setFocus();
        return;
    }
    alteraQuantidade(false);
}

void TFrmMdContas::EdtValorExit()
{
    if (EdtValor->isReadOnly())
        return;
    const QString t = EdtValor->text().trimmed();
    if (t.isEmpty() || valorCelula(t) < zv::Currency()) {
        EdtValor->setText(QStringLiteral("0,00"));
        EdtValor->setFocus();
    } else if (ModoInclusao == QLatin1String("T")) {
        PreencheString();
    }
    EdtValor->setText(textoValor(valorCelula(EdtValor->text()).arredondaFormatado(2)));
}

void TFrmMdContas::EdtAcrescimoDescontoExit(QLineEdit* campo)
{
    if (campo->isReadOnly())
        return;
    const QString t = campo->text().trimmed();
    if (t.isEmpty() || valorCelula(t) < zv::Currency()) {
        campo->setText(QStringLiteral("0,00"));
        campo->setFocus();
    } else if (ModoInclusao == QLatin1String("T")) {
        PreencheString();
    }
    campo->setText(formaGeral(valorCelula(campo->text()).arredondaFormatado(2)));
}

void TFrmMdContas::SgContasExit()
{
    QList<LinhaParcela> linhas = linhasGrade();
    for (LinhaParcela& l : linhas)
        if (!l[cParcela].trimmed().isEmpty())
            for (int c : {int(cPagamento), int(cDesconto), int(cObservacao)})
                l[c].replace(QLatin1Char('.'), QLatin1Char(','));
    const int cortados = cortaDocumentos(linhas);
    if (!linhas.isEmpty())
        defineLinhasGrade(linhas);
    if (cortados > 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Atenção, foi (ram) dimencionado (s) para dez caracteres %1 documento (s)!")
                                   .arg(cortados));
}

bool TFrmMdContas::confereVencimentosGrade()
{
    const QList<LinhaParcela> linhas = linhasGrade();
    for (int i = 0; i < linhas.size(); ++i) {
        if (dataCelula(linhas[i][cVencimento]).isValid())
            continue;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Data inválida!"), QStringLiteral("Atenção"));
        SgContas->setFocus();
        SgContas->setCurrentCell(i, cVencimento);
        return false;
    }
    return true;
}

bool TFrmMdContas::perguntaExcluirSoParcelas()
{
    const QString sep = QStringLiteral("\r \r");
    return zv::mensagens().perguntaPadrao(
        QStringLiteral("Este lançamento possui produtos vinculados a ele.") + sep +
            QStringLiteral("Sua exclusão por aqui, não estorna as quantidades ao estoque, e apenas irá cancelar as "
                           "parcelas do mesmo.") +
            sep + QStringLiteral("Exclua este lançamento no menu de MOVIMENTAÇÃO>CANCELAMENTO, para poder estornar o estoque!") +
            sep + QStringLiteral("Deseja excluir APENAS as parcelas agora?"),
        zv::Mensagens::Botao::Nao);
}

bool TFrmMdContas::confirmaExclusaoDocumento()
{
    return zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste lançamento e suas parcelas?"),
                                          zv::Mensagens::Botao::Nao);
}

void TFrmMdContas::CbxOrdemChange()
{
    Label3->setText(QStringLiteral("Item para pesquisa"));
    DtPesquisa1->setEnabled(true);
    DtPesquisa2->setEnabled(true);
    const int pos = CbxOrdem->currentIndex();
    auto mostra = [&](QWidget* visivel) {
        for (QWidget* w : std::initializer_list<QWidget*>{CbxPesquisa, EdtPesquisa, EdtCdCodigo})
            w->setVisible(w == visivel);
    };
    Label27->setText(QStringLiteral("Vencimento de"));
    switch (pos) {
    case 0:
        mostra(CbxPesquisa);
        CbxPesquisa->setCurrentIndex(CbxPesquisa->count() - 1);
        CbxPesquisa->setEnabled(false);
        DtPesquisa1->setEnabled(false);
        DtPesquisa2->setEnabled(false);
        break;
    case 1:
        mostra(CbxPesquisa);
        CbxPesquisa->setEnabled(true);
        CbxPesquisa->setCurrentIndex(0);
        CbxPesquisa->setFocus();
        break;
    case 2:
        mostra(EdtCdCodigo);
        EdtCdCodigo->selectAll();
        EdtCdCodigo->setFocus();
        break;
    case 5:
    case 6:
        mostra(CbxPesquisa);
        CbxPesquisa->setCurrentIndex(-1);
        EdtCdCodigo->setText(QStringLiteral("0"));
        if (pos == 6)
            Label27->setText(QStringLiteral("Data de emissão"));
        Label3->setText(QStringLiteral("Filtro para pesquisa"));
        DtPesquisa1->setFocus();
        break;
    default:
        mostra(EdtPesquisa);
        EdtPesquisa->selectAll();
        EdtPesquisa->setFocus();
        break;
    }
    DtPesquisa1->setVisible(true);
    DtPesquisa2->setVisible(true);
    if (CbxOrdem->currentText() == QLatin1String("Pagamento")) {
        mostra(nullptr);
        Label3->hide();
        Label27->setText(QStringLiteral("Pagamento de"));
        CbxPesquisa->setCurrentIndex(0);
        DtPesquisa1->setFocus();
    } else {
        Label3->show();
    }
}

void TFrmMdContas::CbxCustoChange()
{
    if (CbxCusto->currentIndex() < 0 || CbxCusto->currentText() == QLatin1String("(Todos)")) {
        EdtCdCusto->clear();
        return;
    }
    EdtCdCusto->setText(CbxCusto->currentData().toString());
}

void TFrmMdContas::CbxCredDevChange()
{
    if (CbxCredDev->currentIndex() < 0) {
        EdtCdCredDeb->clear();
        return;
    }
    EdtCdCredDeb->setText(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2));
}

void TFrmMdContas::CbxCustChange()
{
    if (CbxCust->currentIndex() < 0) {
        EdtCdCust->clear();
        return;
    }
    EdtCdCust->setText(PegaCampo(CbxCust->currentText(), QStringLiteral("|"), 2));
}

void TFrmMdContas::EdtCdCustExit()
{
    if (!EdtCdCust->isEnabled() || EdtCdCust->isReadOnly() || (Status != Novo && Status != Alterar))
        return;
    bool ok = false;
    const int codigo = EdtCdCust->text().trimmed().toInt(&ok);
    int indice = -1;
    for (int i = 0; ok && indice < 0 && i < CbxCust->count(); ++i) {
        bool okItem = false;
        if (PegaCampo(CbxCust->itemText(i), QStringLiteral("|"), 2).trimmed().toInt(&okItem) == codigo && okItem)
            indice = i;
    }
    if (saiCodigoCombo(EdtCdCust, CbxCust, indice))
        CbxCustChange();
}

bool TFrmMdContas::saiCodigoCombo(QLineEdit* codigo, QComboBox* combo, int indice)
{
    zv::SemEnterParaTab semEnter;
    if (codigo->text().trimmed().isEmpty() || indice < 0 || indice >= combo->count()) {
        codigo->clear();
        combo->setCurrentIndex(-1);
        combo->clearEditText();
        combo->setFocus();
        return false;
    }
    combo->setCurrentIndex(indice);
    return true;
}

void TFrmMdContas::BtnMdImprimirEnter()
{
    if (PgControl->currentWidget() == TbsRelatorio)
        return;
    BtnMdImprimir->setEnabled(true);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(false);
}

void TFrmMdContas::verificaSeEstaAtivo(const QString& tipo, const QString& ativo, const QString& ser)
{
    const bool inativo = !EdtCdCredDeb->text().isEmpty() && ativo != QLatin1String("S");
    if (tipo == QLatin1String("Credor")) {
        static const std::pair<const char*, const char*> nomes[] = {
            {"F", "FORNECEDOR e ou FABRICANTE"}, {"U", "FUNCIONARIO"}, {"T", "CARTÃO"},
            {"P", "TRANSPORTADOR"},              {"I", "FILIAL"},      {"D", "CREDOR DIVERSOS"}};
        for (const auto& [letra, nome] : nomes)
            if (ser == QLatin1String(letra))
                Label3->setText(QString::fromUtf8(nome) + (inativo ? QStringLiteral(" (Inativo)") : QString()));
        Label8->setStyleSheet(inativo ? QStringLiteral("color: red") : QStringLiteral("color: black"));
        return;
    }
    if (tipo != QLatin1String("Devedor"))
        return;
    if (!inativo) {
        Label8->setText(QStringLiteral("Devedor | Código"));
        Label8->setStyleSheet(QStringLiteral("color: black"));
        return;
    }
    static const std::pair<const char*, const char*> nomes[] = {
        {"C", "CLIENTE"}, {"I", "FILIAL"}, {"T", "CARTÃO"}, {"P", "TRANSPORTADORA"}};
    for (const auto& [letra, nome] : nomes)
        if (ser == QLatin1String(letra)) {
            Label8->setText(QString::fromUtf8(nome) + QStringLiteral(" | Código  (Inativo)"));
            Label8->setStyleSheet(QStringLiteral("color: red"));
        }
}

QTableView* TFrmMdContas::gradeLista() const
{
    return DbgConsulta;
}

void TFrmMdContas::moveLista(int comando)
{
    QTableView* g = gradeLista();
    if (!g || !g->model() || g->model()->rowCount() <= 1)
        return;
    const int linhas = g->model()->rowCount();
    int atual = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    switch (comando) {
    case 0: atual = 0; break;
    case 1: atual = qMax(0, atual - 1); break;
    case 2: atual = qMin(linhas - 1, atual + 1); break;
    default: atual = linhas - 1; break;
    }
    g->selectRow(atual);
    g->setCurrentIndex(g->model()->index(atual, 0));
}

bool TFrmMdContas::eventFilter(QObject* o, QEvent* e)
{
    if (o == SgContas && e->type() == QEvent::KeyPress && SgContas->editTriggers() != QAbstractItemView::NoEditTriggers) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            const QString recusa = recusaTeclaGrade(SgContas->currentRow(), SgContas->currentColumn());
            if (!recusa.isEmpty()) {
                zv::mensagens().avisa(recusa);
                return true;
            }
        }
    }
    if (o == BtnMdImprimir && e->type() == QEvent::FocusIn)
        zv::protege(this, [this] { BtnMdImprimirEnter(); });
    // Switching windows or opening a pop-up is no exit from the cost-centre code.
    const auto razao = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
    if (o == EdtCdCust && e->type() == QEvent::FocusOut && razao != Qt::ActiveWindowFocusReason &&
        razao != Qt::PopupFocusReason)
        zv::protege(this, [this] { EdtCdCustExit(); });
    if (e->type() == QEvent::FocusOut) {
        zv::protege(this, [&] {
            if (o == EdtQtdPac)
                EdtQtdPacExit();
            else if (o == EdtPrazo)
                EdtPrazoExit();
            else if (o == EdtValor)
                EdtValorExit();
            else if (o == EdtAcrescimo || o == EdtDesconto)
                EdtAcrescimoDescontoExit(static_cast<QLineEdit*>(o));
            else if (o == EdtLancamento)
                EdtLancamento->setText(RemoveTexto(EdtLancamento->text(), QStringLiteral(" ")));
        });
    }
    return TTelaMdi::eventFilter(o, e);
}

#include "moc_MdContas.cpp"
