// The accounts base screen's pages: the list, the document's data, the report filters and the buttons.
#include "receivables/contas/MdContas.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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

// Builds the accounts form's widgets in four steps: three add a tab to `PgControl`, the fourth
// hangs the button column on the layout it is given. `PgControl` must therefore exist before the
// page builders run, and their call order is the order of the tabs. Controls and layouts are left
// in the form's members, so a descendant can fill or extend them once the builders are done.
// Signals for the list, data and button handlers go through lambdas that call virtual methods, so
// an override is what runs. The instalment grid edits through its own delegate, which picks date
// or amount handling by column. No records are loaded here: combos start empty or with fixed
// entries.
const QColor kInfoBk(0xFF, 0xFF, 0xE1);

// Due and payment dates are typed through the date mask; the slashes stay in the text.
class DelegadoParcelasContas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the base class make the editor, then adapts it by column. The cast gives null when the
    // editor is no line edit, and such an editor is returned unchanged.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& idx) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, idx);
        auto* e = qobject_cast<QLineEdit*>(w);
        // With this mask the separators belong to the text: a date left blank reads back as "//",
        // not as an empty string, so a test for "no payment date" has to allow for both.
        if (e && (idx.column() == cVencimento || idx.column() == cPagamento))
            e->setInputMask(QStringLiteral("99/99/9999; "));
        // An amount cell takes an amount as typed amounts are read.
        if (const char* coluna = colunaDoValor(idx.column()); e && coluna) {
            // An editor inside a cell has no caption of its own, so it borrows the column's
            // heading. The heading is read from the model, so a title changed in the grid is
            // followed here.
            e->setAccessibleName(idx.model()->headerData(idx.column(), Qt::Horizontal).toString());
            ligaNumeroAColuna(e, TipoNumero::Valor, QStringLiteral("Parcela"), QString::fromLatin1(coluna));
        }
        // Columns that are neither dates nor amounts, such as the document and the note, leave
        // with the plain editor.
        return w;
    }
    // A text that is no amount ("12,5O", "R$ 9,90") is refused naming the column; the cell keeps its amount.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& idx) const override
    {
        // For an amount column `numeroParaCelula` goes first, and the base class stores the text
        // only when it returns false. For other columns the left test is already true, so
        // `numeroParaCelula` is not called and the base class stores the text as typed.
        if (!colunaDoValor(idx.column()) || !numeroParaCelula(editor, modelo, idx))
            QStyledItemDelegate::setModelData(editor, modelo, idx);
    }

private:
    // Ties a grid column to the amount column of `Parcela` behind it; null means the cell holds no
    // amount. Both `createEditor` and `setModelData` ask here, so a new amount column added to the
    // switch gets the editor's binding and the storing check together.
    static const char* colunaDoValor(int coluna)
    {
        switch (coluna) {
        case cValor: return "vlValor";
        case cAmortizado: return "vlAmortizado";
        case cAcrescimo: return "vlAcrescimo";
        case cDesconto: return "vlDesconto";
        default: return nullptr;
        }
    }
};


// Makes a named line edit owned by `pai`. A `maximo` of 0 sets no limit, leaving Qt's own default
// length; a limit set here would also cut an initial `texto` longer than it.
QLineEdit* edit(QWidget* pai, const char* nome, const QString& texto = QString(), int maximo = 0)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Makes a named combo, editable unless told otherwise, because most of the form's look-ups accept
// a typed name as well as a picked row.
QComboBox* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    // Without this, Enter in an editable combo would add the typed text as a new item, and the
    // list would then hold names that match no loaded record.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

// Lays out the list page from top to bottom: the filter grid, the situation and total row, the
// table, and the legend. The filter grid uses rows 0 (captions) and 1 (fields) of columns 0 to 3,
// so further filters go from row 2 on.
void TFrmMdContas::montaLista()
{
    // Created without a parent: `addTab` hands the page to the tab widget, which then owns it and
    // everything built on it.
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
    // Up to 11 entries open without a scroll bar; the base list has 8, which leaves room for three
    // more.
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
    // The three search inputs share one cell. Hidden widgets take no room in a box layout, so
    // whichever one is shown fills the whole width; showing two would split it between them.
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
    // This edit is put in no layout here, so it has no place on the page. A descendant that wants
    // it seen must add it to a layout before showing it.
    EdtCdCusto->hide();
    m_filtrosLista->addWidget(CbxCusto, 1, 3);
    // Columns 1 and 3 share the free width two parts to one; the order combo and the dates, with
    // no stretch, keep about their natural size.
    m_filtrosLista->setColumnStretch(1, 2);
    m_filtrosLista->setColumnStretch(3, 1);

    auto* linha2 = new QHBoxLayout;
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtro"),
                                   {QStringLiteral("Nenhum"), QStringLiteral("Abertos"), QStringLiteral("Com Baixas"),
                                    QStringLiteral("Quitados")},
                                   TbsLista, Qt::Horizontal, 4);
    // Index 1 is "Abertos", so the list opens on unsettled accounts rather than on everything.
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
    // Several rows can be selected with Ctrl or Shift, so code acting on the selection must not
    // assume a single row.
    DbgConsulta->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgConsulta->setStyleSheet(QStringLiteral("QTableView { background: #FFFFE1; }"
                                              " QTableView::item:selected { background: #A6CAF0; color: black; font-weight: bold; }"));
    m_corpoLista->addWidget(DbgConsulta, 1);

    auto* rodape = new QHBoxLayout;
    LblListados = RotuloCampo(TbsLista, "LblListados", QStringLiteral("Listados--> "));
    rodape->addWidget(LblListados);
    rodape->addStretch(1);
    // These pairs colour only the legend. Nothing here paints the rows of the list, so a colour
    // changed in one place must be changed in the other too.
    const std::pair<const char*, const char*> legenda[] = {{"red", "Vencidas"}, {"blue", "Venc. Hoje"}, {"green", "Quitadas"}};
    for (const auto& [cor, texto] : legenda) {
        auto* l = new QLabel(QString::fromUtf8(texto), TbsLista);
        // The object name comes from the caption without spaces and full stops: "Venc. Hoje"
        // becomes "PnlVencHoje". Rewording a caption therefore renames its label for style sheets
        // and `findChild`.
        l->setObjectName(QStringLiteral("Pnl") + QString::fromUtf8(texto).remove(QLatin1Char(' ')).remove(QLatin1Char('.')));
        l->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 2px 8px;").arg(QString::fromLatin1(cor)));
        rodape->addWidget(l);
    }
    m_corpoLista->addLayout(rodape);

    // `activated` fires when the user picks a row, even the one already chosen, but not when code
    // sets the index. Code that changes the combo must call the handler itself if it wants its
    // effects.
    connect(CbxOrdem, &QComboBox::activated, this, zv::guardado(this, [this] { CbxOrdemChange(); }));
    connect(CbxCusto, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCustoChange(); }));
}

// Builds the document page: the header grid, the instalment grid below it, and a footer layout.
// The header takes rows 0 to 3, so row 4 is the first free one for a descendant.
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
    limitaCodigoAColuna(EdtCdCust, QStringLiteral("TpLancto"), QStringLiteral("cdTipo"));
    CbxCredDev = combo(TbsDados, "CbxCredDev");
    CbxCredDev->setToolTip(QStringLiteral("Nome do credor ou devedor"));
    EdtCdCredDeb = edit(TbsDados, "EdtCdCredDeb");
    EdtCdCredDeb->setMaximumWidth(70);
    limitaCodigoAColuna(EdtCdCredDeb, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    // Tab passes over this code and goes on to the next field; it gets the focus from a click or
    // from code calling `setFocus`.
    EdtCdCredDeb->setFocusPolicy(Qt::ClickFocus);
    Label8 = RotuloCampo(TbsDados, "Label8", QStringLiteral("Devedor Credor"));
    DtEmissao = CampoDataTela(TbsDados, "DtEmissao");
    // Three characters at most here and in the term, so with digits alone neither can pass 999.
    // The starting values describe a single instalment with no days of term.
    EdtQtdPac = edit(TbsDados, "EdtQtdPac", QStringLiteral("1"), 3);
    EdtPrazo = edit(TbsDados, "EdtPrazo", QStringLiteral("0"), 3);
    EdtLancamento = edit(TbsDados, "EdtLancamento");
    limitaAColuna(EdtLancamento, QStringLiteral("Lancto"), QStringLiteral("dsLancamento"), 10);
    CbxComissao = combo(TbsDados, "CbxComissao");
    CbxComissao->setToolTip(QStringLiteral("Lançamento gerou comissão para?"));
    EdtValor = edit(TbsDados, "EdtValor", QStringLiteral("0,00"));
    EdtAcrescimo = edit(TbsDados, "EdtAcrescimo", QStringLiteral("0,00"));
    EdtDesconto = edit(TbsDados, "EdtDesconto", QStringLiteral("0,00"));
    EdtCdFuncionario = edit(TbsDados, "EdtCdFuncionario");
    // The employee code is shown, not typed: it can change only through code, while the user works
    // with the commission combo beside it.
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
    // The document's value, increase and discount as the document row keeps them.
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlValor"));
    ligaNumeroAColuna(EdtAcrescimo, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlAcrescimo"));
    ligaNumeroAColuna(EdtDesconto, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlDesconto"));
    // The element type is written out because the pointers are of different classes, and a bare
    // braced list would not deduce to one type.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxCust, CbxCredDev, DtEmissao, EdtQtdPac, EdtPrazo, EdtLancamento, EdtValor})
        MarcaObrigatorio(w);

    auto* g = m_cabecalhoDados;
    // Puts a caption at `linha` and its field in the row below: a call with row 2 fills rows 2 and
    // 3. When a code edit is given, both share the field's cell, the field stretching and the code
    // keeping its own width. Calls must therefore step by two rows.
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
    // Count, term and button carry their captions beside them in a single cell of row 3, level
    // with the fields of the other columns; row 2 stays empty in this column. Increase and
    // discount are laid out the same way in column 3.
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

    // `kColunasParcela` and the list from `titulosParcelas` have to agree in length: a column
    // without a title would show its number, and a title too many would not appear.
    SgContas = new QTableWidget(1, kColunasParcela, TbsDados);
    SgContas->setObjectName(QStringLiteral("SgContas"));
    SgContas->setToolTip(QStringLiteral("Parcelas deste lançamento"));
    SgContas->setHorizontalHeaderLabels(titulosParcelas());
    SgContas->verticalHeader()->hide();
    // The hidden vertical header still governs the row heights, including those of rows added
    // later. With a font 16 pixels high the rows come to 16 + 6 = 22.
    SgContas->verticalHeader()->setDefaultSectionSize(SgContas->fontMetrics().height() + 6);
    // `setItemDelegate` does not take ownership, so the delegate is given the grid as its parent
    // and is destroyed with it.
    SgContas->setItemDelegate(new DelegadoParcelasContas(SgContas));
    // The document and the note typed into an instalment are its own columns (the note keeps to
    // its first 200 characters).
    limitaCelulasAColuna(SgContas, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 0, cDocumento);
    limitaCelulasAColuna(SgContas, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200, cObservacao);
    // No click or key opens a cell at first. The delegate's editors appear only once other code
    // changes the triggers or starts an edit itself.
    SgContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key and focus events go to the table itself and mouse events to its viewport, so a filter
    // installed here sees the first two and not clicks on cells.
    SgContas->installEventFilter(this);
    corpo->addWidget(SgContas, 1);
    // Takes no height while empty, so a form that adds nothing under the grid looks unchanged.
    m_rodapeDados = new QVBoxLayout;
    corpo->addLayout(m_rodapeDados);

    // Only fields listed here pass their events to the form's `eventFilter`. A field whose exit or
    // keys should be handled there must be added, or its handler is never reached this way.
    for (QLineEdit* e : {EdtQtdPac, EdtPrazo, EdtValor, EdtAcrescimo, EdtDesconto, EdtLancamento, EdtCdCust})
        e->installEventFilter(this);
    connect(CbxCredDev, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCredDevChange(); }));
    connect(CbxCust, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCustChange(); }));
    // A code or a name typed over the chosen debtor, creditor or cost centre forgets the choice
    // until it is looked up again: the document never keeps a person or centre no longer shown.
    ligaCodigoALista(EdtCdCredDeb, CbxCredDev);
    ligaCodigoALista(EdtCdCust, CbxCust);
}

// Builds the print page and the rules between its own controls: the date kind sets the period's
// caption, the filter opens or closes the name, and the grouping fixes the name kind. The initial
// indexes are set before the signals are connected, so the starting captions and enabled states
// are written out by hand and must agree with them.
void TFrmMdContas::montaRelatorio()
{
    TbsRelatorio = new QWidget;
    TbsRelatorio->setObjectName(QStringLiteral("TbsRelatorio"));
    PgControl->addTab(TbsRelatorio, QStringLiteral("Imprime Dad&os"));
    m_corpoRelatorio = new QVBoxLayout(TbsRelatorio);
    auto* titulo = new QLabel(QStringLiteral("Relatórios de Contas a Pagar e ou Pagas"), TbsRelatorio);
    // No member keeps this label, so its object name is the only handle: a descendant with another
    // title has to look it up with `findChild`.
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
    // Created without options, for the descendant to supply. The first one must mean "no filter",
    // because the click handler below treats index 0 that way.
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
    // Index 1 is "Nome de Fantasia". The group is hidden but still holds its choice, so code
    // reading it gets 1 unless something changes it.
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
    periodo->addWidget(RotuloCampo(TbsRelatorio, "LblDe", QStringLiteral("De"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), TbsRelatorio));
    periodo->addWidget(DtFinal);
    periodo->addStretch(1);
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
                // In the order of the options of `RGOrdem`: a click on index 1, "Emissão", gives
                // "Período de Emissão". Reordering one list means reordering the other.
                static const char* textos[] = {"Período de Vencimento", "Período de Emissão", "Período de Pagamento"};
                // Guards the array: no selection (-1) or an option added later without a text
                // leaves the caption as it was.
                if (i >= 0 && i < 3)
                    Label16->setText(QString::fromUtf8(textos[i]));
            }));
    connect(RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                CbxNome->setEnabled(i != 0);
                EdtNome->setEnabled(i != 0);
                // Without a filter the loaded names go too; under any other choice the items stay
                // for the descendant to use or replace.
                if (i == 0)
                    CbxNome->clear();
                // The code and the name are blanked at every click, so a person chosen under one
                // filter is not carried into the next.
                EdtNome->clear();
                // On an editable combo this changes only the text shown; the items and the current
                // index stay, so an empty text and not the index tells that nothing is chosen.
                CbxNome->setCurrentText(QString());
            }));
    connect(RGRelatorio, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                // Every grouping but the first prints the plain name.
                if (i > 0)
                    RadioGroup2->setItemIndex(1);
                // "Pessoa" (1) forces the name kind to 1 and locks it; going back to "Data" (0)
                // unlocks it but keeps 1, as the earlier choice is not remembered.
                RadioGroup2->setEnabled(i <= 0);
            }));
}

// Adds the button column to `raiz`, in the order the buttons are created. Enabling them by state
// is left to `TrataBotoesPadrao`.
void TFrmMdContas::montaBotoes(QHBoxLayout* raiz)
{
    m_colunaBotoes = new QVBoxLayout;
    raiz->addLayout(m_colunaBotoes);
    // Takes the member pointer by reference, so the call itself fills it. The members are not set
    // before this, and the connections below need them.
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
    // Each button has an Alt letter of its own. "Próximo" uses x because P belongs to "Primeiro",
    // and "Anterior" uses t because A and N are taken; a new button needs a letter still free.
    botao(BtnMdProximo, "BtnMdProximo", QStringLiteral("Pró&ximo"));
    botao(BtnMdAnterior, "BtnMdAnterior", QStringLiteral("An&terior"));
    botao(BtnMdUltimo, "BtnMdUltimo", QStringLiteral("Últi&mo"));
    botao(BtnMdImprimir, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    botao(BtnMdBaixa, "BtnMdBaixa", QStringLiteral("&Baixas..."));
    // The stretch takes the spare height, which keeps "Sair" at the bottom, apart from the others.
    m_colunaBotoes->addStretch(1);
    botao(BtnMdSair, "BtnMdSair", QStringLiteral("Sai&r"));

    connect(BtnMdNovo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdNovoClick(); }));
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BtnMdAlterar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdAlterarClick(); }));
    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
    connect(BtnMdCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdCancelarClick(); }));
    connect(BtnMdBaixa, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdBaixaClick(); }));
    // A button has no signal for gaining the focus, so the form watches its events to learn of it.
    BtnMdImprimir->installEventFilter(this);
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The numbers are the commands of `moveLista`, not positions in the column: "Próximo" stands
    // above "Anterior" but sends 2, while "Anterior" sends 1.
    connect(BtnMdPrimeiro, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(0); }));
    connect(BtnMdAnterior, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(1); }));
    connect(BtnMdProximo, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(2); }));
    connect(BtnMdUltimo, &QPushButton::clicked, this, zv::guardado(this, [this] { moveLista(3); }));
}
