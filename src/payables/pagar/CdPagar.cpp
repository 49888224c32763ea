// The payables screen: its construction, creation, page changes and modes.
#include "payables/pagar/CdPagar.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "payables/pagar/ListasPagar.h"
#include "payables/pagar/PaginaRelPagar.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::contas;

namespace {

// The parent widget owns the edit and deletes it with itself. The object name is what findChild
// looks for later. A maximo of 0 or less leaves Qt's own length limit in place.
QLineEdit* editPagar(QWidget* pai, const char* nome, const QString& texto = {}, int maximo = 0)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Searches all descendants of tela by object name and takes the first match. A name that is not
// found is skipped without a message, so a misspelt one shows only as a caption that never
// changed.
void renomeia(QWidget* tela, const char* nome, const QString& texto)
{
    if (auto* l = tela->findChild<QLabel*>(QString::fromLatin1(nome)))
        l->setText(texto);
}

// Background of the edits this page fills by itself: the instalment total and the invoice fields.
// carregaDocumento writes the same colour out again for an NF-e's amounts, so a change here has to
// be repeated there.
const QString kFundoInfo = QStringLiteral("background: #FFFFE1");

} // namespace

// Builds and connects the controls but fills no list; that waits for FormCreate. The base
// constructor has to run first, because the button column, BtnMdBaixa, Button1 and the data page
// used below come from it.
TFrmPagar::TFrmPagar(QWidget* parent) : TFrmMdContas(parent)
{
    setObjectName(QStringLiteral("FrmPagar"));
    setWindowTitle(QStringLiteral("Contas a Pagar / Pagas"));
    montaDadosPagar();
    BitBtn1 = new QPushButton(QStringLiteral("Baixas&2..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Dá baixa em todos os documentos que tem o mesmo dia de vencimento de uma só vez"));
    // The button settles from the list, so it starts disabled and PgControlChange enables it only
    // while the list page is in front.
    BitBtn1->setEnabled(false);
    // The position right after BtnMdBaixa is looked up rather than fixed, so the two settlement
    // buttons stay together if the base adds others above them.
    m_colunaBotoes->insertWidget(m_colunaBotoes->indexOf(BtnMdBaixa) + 1, BitBtn1);
    BtnMdBaixa->setToolTip(QStringLiteral("Da baixa nos documentos deste credor"));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(Button1, &QPushButton::clicked, this, zv::guardado(this, [this] { alteraCredor(); }));
    montaListaPagar();
    renomeia(this, "LblCusto", QStringLiteral("Centro de Custo"));
    // The report page gets the address of the member, not a copy, so both work on the same choice
    // of cost centres. The last argument is false only when the card setting starts with a capital
    // N; "S" gives true.
    paginaRelatorio = new TPaginaRelPagar(this, &listaCentrosCustoSelecionados, !zv::receber::leConfiguracao(db()).cartao.startsWith(QLatin1Char('N')));
}

// Adapts the page the base built, then adds this screen's own fields: rows 2 to 6 of the header
// grid, and the invoice fields in a grid of their own below. It must run once, since a second run
// would create the fields again and double the connections. The filters and connections come last
// because they need the edits to exist.
void TFrmPagar::montaDadosPagar()
{
    Label8->setText(QStringLiteral("Credor | Código"));
    renomeia(this, "LblCust", QStringLiteral("Centro de Custo | Código"));
    renomeia(this, "LblEmissao", QStringLiteral("DT Emissão"));
    renomeia(this, "LblValor", QStringLiteral("Valor R$"));
    renomeia(this, "LblAcrescimo", QStringLiteral("Acréscimo R$"));
    renomeia(this, "LblDesconto", QStringLiteral("Desconto R$"));
    Button1->setToolTip(QStringLiteral("Alterar Credor / Fornecedor"));
    EdtAcrescimo->setMinimumWidth(70);
    EdtDesconto->setMinimumWidth(70);
    // The commission belongs to receivables only.
    for (QWidget* w : std::initializer_list<QWidget*>{CbxComissao, EdtCdFuncionario, findChild<QLabel*>(QStringLiteral("LblComissao"))})
        if (w)
            w->hide();
    // The receipts column goes without a title: it carries an icon and no text, and
    // carregaDocumento empties its cells for the same reason.
    QStringList titulos = titulosParcelas();
    titulos[cNrDocumento] = QString();
    SgContas->setHorizontalHeaderLabels(titulos);
    // One width for each grid column, in column order. The loop runs to kColunasParcela, so a
    // column added to the grid needs its width added here as well.
    const int larguras[] = {55, 95, 80, 80, 80, 85, 85, 75, 75, 220, 30};
    for (int c = 0; c < kColunasParcela; ++c)
        SgContas->setColumnWidth(c, larguras[c]);
    // Without mouse tracking Qt reports moves only while a button is held down, and eventFilter
    // could not change the cursor over the receipts column. The filter sits on the viewport
    // because that is the widget that receives the mouse events of a table.
    SgContas->viewport()->setMouseTracking(true);
    SgContas->viewport()->installEventFilter(this);

    auto* g = m_cabecalhoDados;
    edtvlTotalParcelas = editPagar(TbsDados, "edtvlTotalParcelas", QStringLiteral("0,00"));
    edtvlTotalParcelas->setReadOnly(true);
    edtvlTotalParcelas->setStyleSheet(kFundoInfo);
    g->addWidget(RotuloCampo(TbsDados, "LblTotalParcelas", QStringLiteral("Total Parcelas")), 2, 0);
    g->addWidget(edtvlTotalParcelas, 3, 0);

    Edtconhecimento = editPagar(TbsDados, "Edtconhecimento");
    limitaAColuna(Edtconhecimento, QStringLiteral("Lancto"), QStringLiteral("dsLancamento_1"), 10);
    EdtVlConhecimento = editPagar(TbsDados, "EdtVlConhecimento", QStringLiteral("0,00"));
    cbTransportadora = new QComboBox(TbsDados);
    cbTransportadora->setObjectName(QStringLiteral("cbTransportadora"));
    // The name can be typed, but NoInsert keeps typed text out of the items. That matters because
    // cbTransportadoraChange uses the item's position as the index into m_transportadoras, and an
    // extra item would shift it.
    cbTransportadora->setEditable(true);
    cbTransportadora->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for a carrier's name (40 characters in the registry).
    cbTransportadora->setMinimumContentsLength(40);
    // The width follows the minimum length above and not the items, so reloading the carriers does
    // not move the fields beside the combo.
    cbTransportadora->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EdtcdTransportadora = editPagar(TbsDados, "EdtcdTransportadora");
    // The code is never typed: it follows the carrier chosen in the combo or comes with the loaded
    // document.
    EdtcdTransportadora->setReadOnly(true);
    EdtcdTransportadora->setMaximumWidth(70);
    dtEntrada = CampoDataTela(TbsDados, "dtEntrada");
    cbContabil = new QCheckBox(QStringLiteral("Este documento será enviado p contabilidade"), TbsDados);
    cbContabil->setObjectName(QStringLiteral("cbContabil"));
    LblCadastro = new QLabel(TbsDados);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));
    g->addWidget(RotuloCampo(TbsDados, "LblConhecimento", QStringLiteral("Conhecimento"), Edtconhecimento), 4, 0);
    g->addWidget(Edtconhecimento, 5, 0);
    g->addWidget(RotuloCampo(TbsDados, "LblVlConhecimento", QStringLiteral("Conhecimento R$"), EdtVlConhecimento), 4, 1);
    g->addWidget(EdtVlConhecimento, 5, 1);
    auto* transp = new QHBoxLayout;
    transp->addWidget(cbTransportadora, 1);
    transp->addWidget(EdtcdTransportadora);
    g->addWidget(RotuloCampo(TbsDados, "LblTransportadora", QStringLiteral("Transportadora | Código"), cbTransportadora), 4, 2);
    g->addLayout(transp, 5, 2);
    g->addWidget(RotuloCampo(TbsDados, "LblEntrada", QStringLiteral("Data Entrada"), dtEntrada), 4, 3);
    g->addWidget(dtEntrada, 5, 3);
    g->addWidget(cbContabil, 6, 0, 1, 2);
    g->addWidget(LblCadastro, 6, 2, 1, 2);

    // The invoice's fields: what the goods receipt stored, shown and never typed here.
    auto* nota = new QGridLayout;
    // The first member is the address of the screen's pointer, not the pointer itself, because the
    // edit does not exist yet: the loop below creates it and stores it through that address.
    struct CampoNota {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
        const char* coluna; // the document's amount column; none for a text
    };
    // The order of the rows is the order on the screen from left to right. An amount added here
    // also needs its place in the lists of carregaDocumento, BtnMdNovoClick, the two methods that
    // enable and disable the invoice fields, and eventFilter.
    const CampoNota campos[] = {{&EdtModelo, "EdtModelo", "Modelo", nullptr},
                                {&EdtSerie, "EdtSerie", "Série", nullptr},
                                {&EdtCFOP, "EdtCFOP", "CFOP", nullptr},
                                {&EdtBaseCalculoIcms, "EdtBaseCalculoIcms", "Base ICMS", "nrBaseCalculoIcms"},
                                {&EdtValorIcms, "EdtValorIcms", "Valor Icms", "nrValorIcms"},
                                {&EdtBaseCalcIcmsSub, "EdtBaseCalcIcmsSub", "Base  Sub.", "nrBaseIcmsSub"},
                                {&EdtIcmsSub, "EdtIcmsSub", "Icms Sub.", "nrIcmsSub"},
                                {&EdtTotalIpi, "EdtTotalIpi", "IPI", "vlIpi_Nota"},
                                {&EdtVlFrete, "EdtVlFrete", "Frete", "vlFrete"},
                                {&EdtvlDespAcess, "EdtvlDespAcess", "Desp Aces", "vlDesPAcessorias"},
                                {&EdtSubTotal, "EdtSubTotal", "Vl Tot Produtos", "vlvalorProd"}};
    // Grid column of the next field. EdtBaseCalculoIcms is the fourth entry and so lands in column
    // 3, its label in row 0 and its edit in row 1; the counter moves on only after both are
    // placed.
    int coluna = 0;
    for (const auto& [campo, nome, rotulo, colunaValor] : campos) {
        *campo = editPagar(TbsDados, nome, colunaValor ? QStringLiteral("0,00") : QString());
        (*campo)->setReadOnly(true);
        (*campo)->setStyleSheet(kFundoInfo);
        // A database column marks the field as an amount. It then starts at "0,00", is aligned to
        // the right, takes its limits from that column and gets the event filter that formats it
        // on exit. Modelo, Série and CFOP start empty and get none of this.
        if (colunaValor) {
            (*campo)->setAlignment(Qt::AlignRight);
            ligaNumeroAColuna(*campo, TipoNumero::Valor, QStringLiteral("Lancto"), QString::fromLatin1(colunaValor));
            (*campo)->installEventFilter(this);
        }
        // The label's name is "Lbl" before the edit's whole name, as in LblEdtCFOP. The joined
        // name is a temporary that lives until the end of this statement. The caption is read as
        // UTF-8 because some captions have accents; the names are plain ASCII.
        nota->addWidget(RotuloCampo(TbsDados, (QByteArray("Lbl") + nome).constData(), QString::fromUtf8(rotulo), *campo), 0, coluna);
        nota->addWidget(*campo, 1, coluna++);
    }
    limitaAColuna(EdtModelo, QStringLiteral("Lancto"), QStringLiteral("dsModelo"));
    limitaAColuna(EdtSerie, QStringLiteral("Lancto"), QStringLiteral("dsSerie"), 1);
    limitaAColuna(EdtCFOP, QStringLiteral("Lancto"), QStringLiteral("dsCFOP"));
    AplicaFiltro(EdtCFOP, Filtro::SoDigito);
    m_rodapeDados->addLayout(nota);

    // The carrier's code and the freight document's number take digits; the amounts their columns.
    for (QLineEdit* e : {Edtconhecimento, EdtcdTransportadora})
        AplicaFiltro(e, Filtro::SoNumero);
    ligaNumeroAColuna(EdtVlConhecimento, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlFreteConhecimento"));
    ligaNumeroAColuna(edtvlTotalParcelas, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlValor"));
    // These edits have no exit signal connected here; eventFilter acts on their FocusOut events.
    for (QLineEdit* e : {EdtVlConhecimento, Edtconhecimento, EdtcdTransportadora, edtvlTotalParcelas, EdtCdCredDeb})
        e->installEventFilter(this);
    MarcaObrigatorio(EdtCdCust);
    MarcaObrigatorio(edtvlTotalParcelas);
    // Strong focus lets the code be reached by Tab as well as by click. EdtCdCredDebExit runs when
    // that focus is lost.
    EdtCdCredDeb->setFocusPolicy(Qt::StrongFocus);
    // Has to wait until every field is created, because it uses each of those pointers without
    // testing it.
    DesabilitaCamposNota();

    // The activated signal comes only from a choice made by the user, so filling or selecting in
    // code does not run the handler and cannot overwrite the code edit.
    connect(cbTransportadora, &QComboBox::activated, this, zv::guardado(this, [this] { cbTransportadoraChange(); }));
    // A name typed over the chosen carrier forgets it until one of the list is chosen again.
    desfazEscolhaAoDigitar(cbTransportadora, [this] { EdtcdTransportadora->clear(); });
    // itemChanged also fires for cells set in code, and for a change of flags or icon. The
    // m_carregando flag keeps a fill of the whole grid from recomputing the total at every cell;
    // whoever raises it calls mostraTotalParcelas afterwards if the total has to follow.
    connect(SgContas, &QTableWidget::itemChanged, this, [this] {
        if (!m_carregando)
            zv::protege(this, [this] { mostraTotalParcelas(); });
    });
    connect(SgContas, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int l, int c) { SgContasCellClicked(l, c); }));
    connect(SgContas, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [] { VerificaPermissao(QStringLiteral("25"), QStringLiteral("A")); }));
}

// Fills the lists with m_carregando raised, so the handlers that test it stay quiet while the
// controls change. The flag comes down only when every combo has its starting choice.
void TFrmPagar::FormCreate()
{
    m_carregando = true;
    TFrmMdContas::FormCreate();
    // A user without the right to see paid payables lists only what is still to pay.
    if (VerificaPermissao(QStringLiteral("853"), QStringLiteral("0"), false) == QLatin1String("N")) {
        // Each group is set first and disabled afterwards. The list query goes on reading the same
        // controls and needs no special case for this user.
        RadioGroup1->setItemIndex(1);
        RadioGroup1->setEnabled(false);
        RgTipo->setItemIndex(1);
        RgTipo->setEnabled(false);
    }
    vCampoOrdem = QStringLiteral("Vencimento");
    // Must come before itensCredores below, which only formats the list this call loads.
    MontaSqlCredores(false);
    CbxPesquisa->clear();
    CbxPesquisa->addItems(itensCredores());
    CbxPesquisa->addItem(QStringLiteral("(Todos)"));
    CbxPesquisa->setCurrentIndex(0);
    CbxOrdem->setCurrentIndex(1);
    CbxCusto->clear();
    for (const zv::receber::ItemCodigo& c : zv::pagar::centrosCustoPagar(db()))
        CbxCusto->addItem(c.descricao, c.codigo);
    CbxCusto->addItem(QStringLiteral("(Todos)"));
    CbxCusto->setCurrentIndex(CbxCusto->count() - 1);
    CarregaCentrosCusto(QString());
    if (CkbCartao)
        CkbCartao->setEnabled(zv::pagar::listaCartaoLiberada(db()));
    EdtPesquisa->clear();
    m_carregando = false;
    CarregaColunasGrade();
}

// Counterpart of the CarregaColunasGrade call that ends FormCreate: what is saved here is what the
// next opening restores.
void TFrmPagar::FormClose()
{
    SalvaColunasGrade();
}

void TFrmPagar::BtnMdImprimirClick()
{
    paginaRelatorio->BtnMdImprimirClick();
}

void TFrmPagar::Help1Click()
{
    TFrmMdContas::Help1Click();
    TFrmMdCadastro::ajudas().executa(75);
}

// Handles the page that was left first and the page that was entered afterwards. Going from the
// data page to the list cancels the edit, lets the base react, runs the query again and returns to
// the remembered row. Going to the data page loads the current row and leaves it in view mode.
void TFrmPagar::PgControlChange()
{
    // Leaving the data page drops what was being typed there.
    static const char* kAnterior = "zvPaginaAnterior";
    QWidget* atual = PgControl->currentWidget();
    // The control gives only the new page, so the old one is kept in a dynamic property. On the
    // first call the property is unset and gives null, which matches no page, and nothing is
    // cancelled.
    auto* anterior = property(kAnterior).value<QWidget*>();
    // Stored before the cancel below, so that a page change set off by it would already start from
    // the new page.
    setProperty(kAnterior, QVariant::fromValue(atual));
    if (anterior == TbsDados && atual != TbsDados && !m_carregando)
        BtnMdCancelarClick();
    TFrmMdContas::PgControlChange();
    // Disabled for every page and enabled again only in the list branch, so a page added later has
    // it off without further code.
    BitBtn1->setEnabled(false);
    if (atual == TbsLista) {
        listaPagar();
        // The query may now give fewer rows than before: a remembered row 12 in a list of 10 is
        // ignored. Row 0 and the initial -1 ask for no move.
        if (indiceAdo > 0 && listaAberta() && indiceAdo < linhasLista())
            posicionaLista(indiceAdo);
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir})
            b->setEnabled(false);
        BitBtn1->setEnabled(true);
    } else if (atual == TbsDados) {
        CarregaLancamento();
        TrataBotoesPadrao(TbsDados, Padrao);
        Status = Padrao;
        // Needed even though a loaded document is already locked: CarregaLancamento returns
        // without touching the amounts when the list was never run or the document is not found.
        travaValores(true);
    }
}

// Read-only rather than disabled, so the amounts can still be selected and copied. BtnMdNovoClick
// is where they are opened; a change of a saved document keeps them locked.
void TFrmPagar::travaValores(bool trava)
{
    // Locked they keep their colour (an NF-e's shows it); opened they are on the window colour.
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto}) {
        e->setReadOnly(trava);
        if (!trava)
            e->setStyleSheet(QString());
    }
}

// The permission is asked before the base handler runs, so a refusal leaves the page as it was.
// Any answer other than "S" refuses.
void TFrmPagar::BtnMdNovoClick()
{
    if (VerificaPermissao(QStringLiteral("25"), QStringLiteral("N")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdNovoClick();
    travaValores(false);
    // A new document offers only active creditors. BtnMdCancelarClick brings back the full list.
    MontaSqlCredores(true);
    // The grid and the amounts are emptied under the flag, so the total is not recomputed halfway
    // through.
    m_carregando = true;
    defineLinhasGrade({});
    // The total has to return to zero together with the value: EdtValorExit copies the value into
    // it only while it is not above zero, so a total left from the previous document would stay.
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto, EdtVlConhecimento, EdtBaseCalculoIcms, EdtValorIcms,
                         EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtVlFrete, EdtvlDespAcess, EdtSubTotal, edtvlTotalParcelas})
        e->setText(QStringLiteral("0,00"));
    EdtPrazo->setText(QStringLiteral("30"));
    EdtQtdPac->setText(QStringLiteral("1"));
    LblCadastro->clear();
    m_carregando = false;
    // Also clears the invoice texts, dates the entry with the current day and reloads the
    // carriers.
    HabilitaCamposNota();
    CarregaCentrosCusto(QStringLiteral("1"));
    CbxCredDev->setCurrentIndex(-1);
    CbxCredDev->setEditText(QString());
    Label8->setText(QStringLiteral("Credor | Código"));
    EdtLancamento->setFocus();
}

// Opens the fields one by one instead of calling HabilitaCamposNota, which would clear the invoice
// texts of the document being changed.
void TFrmPagar::BtnMdAlterarClick()
{
    if (VerificaPermissao(QStringLiteral("25"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdAlterarClick();
    // An NF-e keeps its dates.
    const bool nfe = EdtModelo->text().trimmed() == QLatin1String("55");
    DtEmissao->setEnabled(!nfe);
    dtEntrada->setEnabled(!nfe);
    cbContabil->setEnabled(true);
    // Repeated after the base handler, so the amounts stay locked whatever it opened.
    travaValores(true);
    // Loading a document leaves the combo with the carrier's name but no items. The code is kept
    // aside, the list loaded and the code put back, and then the carrier with that code is
    // selected: for "12", the item whose code is 12. Without a match the code stays in its edit.
    const QString transportadora = EdtcdTransportadora->text();
    CarregaTransportadoras();
    EdtcdTransportadora->setText(transportadora);
    for (int i = 0; i < m_transportadoras.size(); ++i)
        if (QString::number(m_transportadoras[i].codigo) == transportadora.trimmed())
            cbTransportadora->setCurrentIndex(i);
    EdtQtdPac->setEnabled(true);
    EdtPrazo->setEnabled(true);
    // Runs after the base handler has started the change, so paid rows and computed columns stay
    // closed to typing.
    marcaParcelasPagas();
}

// Runs the query again and then shows the document that was loaded before, which also throws away
// what was typed. It serves the cancel button and PgControlChange when the data page is left.
void TFrmPagar::BtnMdCancelarClick()
{
    TFrmMdContas::BtnMdCancelarClick();
    MontaSqlCredores(false);
    listaPagar();
    CalculaTotal();
    // Must come before CarregaLancamento: it empties the invoice texts, and in the opposite order
    // it would blank the document just shown.
    DesabilitaCamposNota();
    Label8->setText(QStringLiteral("Credor | Código"));
    Label8->setStyleSheet(QStringLiteral("color: black"));
    if (listaAberta() && linhasLista() > 0) {
        // CalculaTotal has put the list on its first row, so the document is looked for by the key
        // of the last load. If the list no longer has it, the row where the list stands is loaded
        // instead.
        localizaLista(vLancamento, vcd_Pessoa, vStatus);
        CarregaLancamento();
    }
    // Covers the empty list too, where no load runs to lock the amounts.
    travaValores(true);
}

#include "moc_CdPagar.cpp"
