// The goods-receipt screen: building and wiring its pages, creation, the product list, clearing,
// the panels' scrolling and the grid's pop-up.
#include "receipt/tela/MoEntrada.h"

#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/pagamento/PaginaPagamento.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "receipt/painel/PaginaItem.h"
#include "receipt/reabertura/PaginaReabertura.h"

#include "domain/entrada/AlteracoesPrecoEntrada.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/itens/TributosItem.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace zv::recebimento;


namespace {

// The panels' scroll area: as large as the panels want (the window opens at that size where the
// work area allows), yet small enough for a small work area.
class RolagemPaineis : public QScrollArea {
public:
    explicit RolagemPaineis(QWidget* pai) : QScrollArea(pai) {}

    // Asks for the content's preferred size, never below its minimum, plus the width of the
    // vertical bar. Without that width, showing the bar would take room from the panels and could
    // call up the horizontal bar too. A content of 900 by 600 with a 16 pixel bar gives 916 by
    // 600.
    QSize sizeHint() const override
    {
        const QWidget* w = widget();
        // Before setWidget there is no content to measure.
        if (!w)
            return QScrollArea::sizeHint();
        const int barra = verticalScrollBar()->sizeHint().width();
        return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(barra, 0);
    }
    // A small fixed minimum lets the layout shrink this area and scroll, where the panels' own
    // minimum would hold the window open.
    QSize minimumSizeHint() const override { return {200, 150}; }
};

} // namespace

QStringList TFrmEntradas::NomesTipos()
{
    QStringList r;
    for (int i = 0; i < 8; ++i)
        r << TEntrada::nomeNatureza(i);
    return r;
}

// The position of a title is the column number that the rest of the screen uses, such as 15 for
// the CFOP, 21 for the flag and 35 for the confirmation of an XML row. A title inserted in the
// middle would shift those numbers, and the count has to stay at the 65 set in montaGrade. Two
// columns, 29 and 31, share one title, so a title does not identify a column.
QStringList TFrmEntradas::TitulosGrade()
{
    return {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantd"), QStringLiteral("P.Compra"),
            QStringLiteral("P.Varejo"), QStringLiteral("Total"), QStringLiteral("Icms %"), QStringLiteral("Ipi R$"),
            QStringLiteral("BaseCalculo"), QStringLiteral("Ipi %"), QStringLiteral("Sit. Trib."), QStringLiteral("Desc. Icms"),
            QStringLiteral("P. Real"), QStringLiteral("Frete R$"), QStringLiteral("Marg. Var %"), QStringLiteral("CFOP"),
            QStringLiteral("Desc Item %"), QStringLiteral("MVA Sub"), QStringLiteral("P.Atacado"), QStringLiteral("Mar Atacado %"),
            QStringLiteral("Referencia"), QStringLiteral("Flag"), QStringLiteral("Markup_V"), QStringLiteral("Markup_A"),
            QStringLiteral("CFinal_A"), QStringLiteral("CFinal_v"), QStringLiteral("Aquisição"), QStringLiteral("Lote"),
            QStringLiteral("Qtd Real"), QStringLiteral("Qtd Nota Fiscal"), QStringLiteral("UND"), QStringLiteral("Qtd Nota Fiscal"),
            QStringLiteral("Und.Compra"), QStringLiteral("Qtd em cada embalagem"), QStringLiteral("Preco Embalagem"),
            QStringLiteral("Alterado"), QStringLiteral("Red ICMS %"), QStringLiteral("CST ICMS"), QStringLiteral("CST PIS"),
            QStringLiteral("Crédito PIS"), QStringLiteral("Aliquota PIS"), QStringLiteral("CST COFINS"), QStringLiteral("Crédt COFINS"),
            QStringLiteral("Aliqt COFINS"), QStringLiteral("Lote Validade"), QStringLiteral("Lote Fabricação"),
            QStringLiteral("BC ICMS ST"), QStringLiteral("Aliquota ICMS ST"), QStringLiteral("Valor ICMS ST"), QStringLiteral("CST IPI"),
            QStringLiteral("Base do IPI"), QStringLiteral("Red ICMS ST %"), QStringLiteral("Desp. Acessórias"),
            QStringLiteral("Subtotal XML"), QStringLiteral("Código FCI"), QStringLiteral("Valor Seguro"), QStringLiteral("cEAN"),
            QStringLiteral("cEANTrib"), QStringLiteral("ICMS Deson R$"), QStringLiteral("FCP R$"), QStringLiteral("FCP ST R$"),
            QStringLiteral("FCP Ret R$"), QStringLiteral("codigoANP"), QStringLiteral("MVA XML"), QStringLiteral("Valor ICMS")};
}

// Creates the four pages first, then lets them build their widgets, then connects, and moves the
// panels into the scroll area at the end. The order matters: ligaGrade and ligaEntrada use the
// menu and actions from montaGrade, and montaRolagem needs the panels to exist already.
TFrmEntradas::TFrmEntradas(QWidget* parent) : TTelaEntrada(parent)
{
    setObjectName(QStringLiteral("FrmEntradas"));
    setWindowTitle(QStringLiteral("Registro de lançamentos de entrada ( preferencialmente dar entrada pelo XML )"));
    cabecalhoEntrada = new TCabecalhoEntradaTela(*this);
    pgItem = new PaginaItem(*this);
    pgPagamento = new PaginaPagamento(*this);
    pgReabertura = new PaginaReabertura(*this);
    // Built in the order of the Tab key: the payment buttons, the header, the item panel, the
    // reopening beside the confirmation.
    pgPagamento->monta();
    BtnConfirmar->setEnabled(true);
    BtnConfirmar->setText(QStringLiteral("Con&firmar sem financeiro"));
    cabecalhoEntrada->monta();
    montaGrade();
    pgItem->monta();
    ligaGrade();
    ligaEntrada();
    pgReabertura->monta();
    cria();
    // Created after cria(), which is why the person handlers test it for null before clearing it.
    EdtPedido = new QLineEdit(this);
    EdtPedido->setObjectName(QStringLiteral("EdtPedido"));
    EdtPedido->hide();
    // The receipt keeps the operator's code for its own use and does not show it: for the
    // administrator that code is 0, which tells the store nothing.
    EdtOperador->hide();
    if (auto* rotulo = findChild<QLabel*>(QStringLiteral("LblOperador")))
        rotulo->hide();
    // The item panel's keys and exits, then the header's: their filters see the events first.
    itemEntrada = new TItemEntradaTela(*this);
    // Qt calls the event filter installed last first, so connecting the pages after ligaEntrada
    // puts their filters ahead of the screen's own.
    cabecalhoEntrada->liga();
    // The unit lists come with the screen and with every refresh of the product list.
    pgItem->MontaUnidades();
    // This is a second connection on the same button. Qt runs them in the order they were made, so
    // the product list is reloaded by ligaEntrada's connection before the units are rebuilt.
    connect(SBF5, &QPushButton::clicked, this, [this] { pgItem->MontaUnidades(); });
    montaRolagem();
}

TFrmEntradas::~TFrmEntradas()
{
    // The pages filter the children's events: they go first, so the children destroyed afterwards
    // never reach a handler over a half-destroyed screen.
    delete itemEntrada;
    delete cabecalhoEntrada;
    delete pgItem;
    delete pgPagamento;
    delete pgReabertura;
}

void TFrmEntradas::montaRolagem()
{
    // The data panels and the base's product row scroll together, so at a small work area (1366×768)
    // each keeps the height it needs and the grid keeps its rows; nothing is squeezed.
    auto* v = qobject_cast<QVBoxLayout*>(layout());
    // With another kind of layout the panels stay where they are and no scroll area is made.
    if (!v)
        return;
    // The base's product row has no name here and is taken by its position, the third item of the
    // layout. A widget inserted above it would make this pick the wrong row.
    const QList<QWidget*> paineis{cabecalhoEntrada->painel(), v->itemAt(2) ? v->itemAt(2)->widget() : nullptr, pgItem->painelItem(),
                                  pgItem->painelCustos()};
    SbxPaineis = new RolagemPaineis(this);
    SbxPaineis->setObjectName(QStringLiteral("SbxPaineis"));
    SbxPaineis->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the width of the area; without it the panels would stay at their
    // own size.
    SbxPaineis->setWidgetResizable(true);
    SbxPaineis->setFocusPolicy(Qt::NoFocus);
    SbxPaineis->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* conteudo = new QWidget(SbxPaineis);
    conteudo->setObjectName(QStringLiteral("PnlPaineis"));
    auto* lista = new QVBoxLayout(conteudo);
    lista->setContentsMargins(0, 0, 0, 0);
    // Taken before the panels leave the layout, because afterwards the header panel would no
    // longer be found there. The scroll area goes into this same place.
    const int posicao = v->indexOf(paineis.first());
    for (QWidget* w : paineis) {
        if (!w)
            continue;
        // Removing only ends the old layout's hold on the widget; adding it to the new layout
        // makes it a child of the scrolled content.
        v->removeWidget(w);
        lista->addWidget(w);
    }
    // Takes up the spare height, so the panels stay together at the top instead of spreading out.
    lista->addStretch(1);
    // Set once the layout is filled; from here on the scroll area owns the content.
    SbxPaineis->setWidget(conteudo);
    v->insertWidget(posicao, SbxPaineis, 5);
    // The grid shows a few rows however small the window.
    SgDados->setMinimumHeight(SgDados->verticalHeader()->defaultSectionSize() * 4 + SgDados->horizontalHeader()->sizeHint().height());
    // Against the factor 5 of the scroll area, the grid gets about one sixth of the spare height.
    v->setStretchFactor(SgDados, 1);
}

// Prepares the columns and the pop-up menu. The menu's actions are connected later, in
// ligaEntrada.
void TFrmEntradas::montaGrade()
{
    SgDados->setColumnCount(65);
    SgDados->setHorizontalHeaderLabels(TitulosGrade());
    // The layout's widths, widened where this font needs more room for the title.
    const int larguras[] = {54, 293, 61, 89, 86, 97, 39, 42, 64, 35, 45, 60, 64, 49, 50};
    const QFontMetrics medida(SgDados->horizontalHeader()->font());
    const QStringList titulos = TitulosGrade();
    // The first 15 columns have their own width and the others start at 64. A title 80 pixels wide
    // needs 94 with its margin, so its column becomes 94 instead of 64.
    for (int c = 0; c < 65; ++c)
        SgDados->setColumnWidth(c, std::max(c < 15 ? larguras[c] : 64, medida.horizontalAdvance(titulos.value(c)) + 14));
    // The last nine columns are hidden but still exist, so code can go on writing and reading them
    // by number.
    for (int c = 56; c < 65; ++c)
        SgDados->setColumnHidden(c, true);
    SgDados->horizontalHeader()->setStretchLastSection(false);
    // With the default policy the right click arrives as an event, which lets eventFilter decide
    // which entries to show before the menu opens.
    SgDados->setContextMenuPolicy(Qt::DefaultContextMenu);
    popupGrid = new QMenu(this);
    popupGrid->setObjectName(QStringLiteral("popupGrid"));
    ExibirLotes1 = popupGrid->addAction(QStringLiteral("Exibir lotes"));
    ExibirLotes1->setObjectName(QStringLiteral("ExibirLotes1"));
    ExibirImpostos1 = popupGrid->addAction(QStringLiteral("Exibir informações do produto"));
    ExibirImpostos1->setObjectName(QStringLiteral("ExibirImpostos1"));
    // The viewport is the widget that receives the mouse over the cells, so a filter on the table
    // itself would not see the event.
    SgDados->viewport()->installEventFilter(this);
}

void TFrmEntradas::ligaEntrada()
{
    // The activated signal comes from the operator's choice, not from setCurrentIndex, so the kind
    // set in FormCreate does not run this handler.
    connect(CbxTipo, &QComboBox::activated, this, zv::guardado(this, [this] { cabecalhoEntrada->CbxTipoChange(); }));
    connect(SBF5, &QPushButton::clicked, this, zv::guardado(this, [this] { AtualizaCombProdutos(); }));
    connect(ExibirLotes1, &QAction::triggered, this, zv::guardado(this, [this] { ExibirLotes1Click(); }));
    connect(ExibirImpostos1, &QAction::triggered, this,
            zv::guardado(this, [] { GanchosEntrada::naoDisponivel(QStringLiteral("Exibir informações do produto")); }));
    connect(BtnIteLote, &QPushButton::clicked, this, zv::guardado(this, [this] { ExibirLotes1Click(); }));
    // The import hook is looked up at each click, so one registered after the screen was built
    // still works. Without a hook the operator is told that the function is not available.
    connect(Button2, &QPushButton::clicked, this, zv::guardado(this, [this] {
        if (const auto& importa = GanchosEntrada::botaoXml())
            importa(*this);
        else
            GanchosEntrada::naoDisponivel(QStringLiteral("Importar XML"));
    }));
    EdtCfop->installEventFilter(this);
    EdtCFOProduto->installEventFilter(this);
    CbLote->installEventFilter(this);
}

// Handles two things itself, leaving one of three fields and the right click on the grid, and
// passes other events to the base.
bool TFrmEntradas::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (alvo == EdtCfop || alvo == EdtCFOProduto || alvo == CbLote)) {
        // Each page answers the exit of its own field.
        zv::protege(this, [this, alvo] {
            // The pages are asked in turn, and the first whose saida returns true ends the search.
            for (PaginaEntrada* p : std::initializer_list<PaginaEntrada*>{cabecalhoEntrada, pgItem})
                if (p->saida(alvo))
                    return;
        });
        // The event is not consumed, because the field still has to process its own loss of focus.
        return false;
    }
    if (alvo == SgDados->viewport() && e->type() == QEvent::ContextMenu) {
        // The menu refers to the current row, not to the position of the pointer. A blank row
        // gives no menu, and the lot entry also needs batch control enabled.
        const int linha = SgDados->currentRow() + 1;
        const bool temProduto = linha >= 1 && !celula(SgDados, linha, 0).isEmpty();
        ExibirLotes1->setVisible(temProduto && loteHabilitado());
        ExibirImpostos1->setVisible(temProduto);
        if (temProduto)
            popupGrid->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        // Consumed even when no menu opens, so the grid does not handle the right click any
        // further.
        return true;
    }
    return TFrmMdMovimento::eventFilter(alvo, e);
}

void TFrmEntradas::FormCreate()
{
    TFrmMdMovimento::FormCreate();
    terminouImporta = true;
    // The scratch batch table is dropped and created again, so batches of an earlier receipt do
    // not show up in this one.
    if (loteHabilitado()) {
        m_lotes.DestruirTabelaLoteTemporaria();
        m_lotes.CriarTabelaLoteTemporaria();
    }
    // A blank company type is stored back as "N" in the shared login state, so later readers such
    // as ConfereCFOP receive a filled value.
    if (EstadoLogin().tpEmpresa.trimmed().isEmpty())
        EstadoLogin().tpEmpresa = QStringLiteral("N");
    CbxTipo->setCurrentIndex(0);
    chkNotaDePedido->setChecked(false);
    chkNotaDePedido->hide();
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    // Any value other than "N", including a blank one, allows choosing the product by description.
    const bool porDescricao = EstadoLogin().dsEscolheProduto != QLatin1String("N");
    CbxDescricao->setEnabled(porDescricao);
    BtnIteLote->setEnabled(loteHabilitado());
    // Both lists are loaded before the warnings below, which look at their counts.
    MontaCombo();
    AtualizaCombProdutos();
    EdtOperador->setText(EstadoLogin().cdUsuario);
    // Asked only where products are chosen by name, since the list is disabled otherwise.
    if (porDescricao && CbxDescricao->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para lançar uma nota fiscal, você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                               "Acesse o menu de cadastro e selecione a opção Produto"));
    if (CbxNome->count() == 0)
        zv::mensagens().informa(QStringLiteral("Para lançar uma nota fiscal, você deverá cadastrar primeiro pelo menos um cliente!\r \r"
                                               "Acesse o menu de cadastro e selecione a opção Clientes"));
    LblPedCompra->clear();
}

void TFrmEntradas::FormClose()
{
    // The scratch batches die with the connection's session; a receipt left unsaved is not kept.
    if (loteHabilitado())
        m_lotes.CriarTabelaLoteTemporaria();
    TFrmMdMovimento::FormClose();
}

// Reloads the two product combos and leaves none selected. It also empties the code fields and the
// item panel, so a half-typed item is lost on a refresh.
void TFrmEntradas::AtualizaCombProdutos()
{
    // On a typed receipt a product is listed only if its tax code has a rate row with flag 'C'; a
    // product without a rate row has a null flag and drops out. During an XML import the first
    // condition is true and the flag no longer matters. The code breaks ties between equal names,
    // which keeps the order stable.
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdProduto, P.nmProduto FROM Produto P "
                                                      "LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                                                      "WHERE (:xml = 1 OR A.dsFlag = 'C') ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    q.executa({{"xml", isImportacaoXML ? 1 : 0}});
    // Both combos are filled from the same rows, so one index means the same product in each.
    PreencheParalelos(CbxCdDescricao, CbxDescricao, q);
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->setEditText({});
    EdtCdCodigo->clear();
    EdtCodigo->clear();
    pgItem->limpaPainelItem();
}

void TFrmEntradas::MontaCombo() { cabecalhoEntrada->MontaCombo(); }

// The base handles the choice first; the state of the person is refreshed afterwards. The order
// number belonged to the previous person and is cleared.
void TFrmEntradas::CbxNomeChange()
{
    TFrmMdMovimento::CbxNomeChange();
    cabecalhoEntrada->atualizaUfPessoa();
    if (EdtPedido)
        EdtPedido->clear();
}

void TFrmEntradas::CbxCdNomeChange()
{
    TFrmMdMovimento::CbxCdNomeChange();
    cabecalhoEntrada->atualizaUfPessoa();
    if (EdtPedido)
        EdtPedido->clear();
    // Kept in a member so that the lookup is not repeated for each item. A blank or non-numeric
    // code is looked up as 0.
    fornecedorHeFabricante = zv::recebimento::verificarFornecedorFabricante(CbxCdNome->currentText().toInt());
}

// Builds the list of prices before and after this receipt, one entry per item row, and stops at
// the first row without a code. It also sets vimprimeAnteseDepois, which tells whether the
// comparison can be printed.
QList<ProdutoAntesDepois> TFrmEntradas::CarregaCDSProduto()
{
    vimprimeAnteseDepois = true;
    QList<ProdutoAntesDepois> r;
    for (int l = 1; l < LinhasGrid(SgDados) && !celula(SgDados, l, 0).isEmpty(); ++l) {
        // One row already marked "Salvo" cancels the whole comparison: the rows gathered so far
        // are dropped and the flag is turned off.
        if (celula(SgDados, l, 21) == QLatin1String("Salvo")) {
            vimprimeAnteseDepois = false;
            return {};
        }
        // A product whose earlier prices are not found is left out, and the remaining rows go on.
        std::optional<ProdutoAntesDepois> p = PrecosAntes(celula(SgDados, l, 0).toInt());
        if (!p)
            continue;
        // "After" is what the save stores: the row's values where its registry update writes the
        // prices, the product's own where it keeps them ("Não alterar cadastro", a gift, an entry
        // kind that changes no price).
        const auto dois = [&](int coluna) { return std::round(numeroDe(celula(SgDados, l, coluna)) * 100) / 100; };
        // Column 16 is the item's discount. The values are rounded to two decimals on reading, so
        // 10,126 becomes 10,13.
        if (zv::dominio::entrada::atualizaPrecosDoCadastro(!CheckBox1->isChecked(), CbxTipo->currentIndex(),
                                                           numeroDe(celula(SgDados, l, 16)))) {
            // The columns are 4 for retail, 18 for wholesale, 23 and 22 for the two markups, and
            // 12 for the cost. The cost is therefore "P. Real", not the purchase price in column
            // 3.
            p->vlPreco = dois(4);
            p->vlAtacado = dois(18);
            p->MarkupA = dois(23);
            p->MarkupV = dois(22);
            p->vlCompra = dois(12);
        } else {
            // The earlier values are copied, so before and after come out equal for this row.
            p->vlPreco = p->_vlPreco;
            p->vlAtacado = p->_vlAtacado;
            p->MarkupA = p->_MarkupA;
            p->MarkupV = p->_MarkupV;
            p->vlCompra = p->_vlCompra;
        }
        r.append(*p);
    }
    return r;
}

// Gathers what the check needs from the screen and leaves the decision to the function of the same
// name in the namespace.
bool TFrmEntradas::ConfereCFOP(const QString& cfop)
{
    QList<CfopItem> itens;
    // Rows without a description are skipped. The row number goes along with each CFOP, so a
    // skipped row does not change the numbering of the others.
    for (int r = 1; r < LinhasGrid(SgDados); ++r)
        if (!celula(SgDados, r, 1).isEmpty())
            itens.append({r, celula(SgDados, r, 15)});
    LojaEntrada loja{EstadoLogin().dsUf, EstadoLogin().tpEmpresa, EstadoLogin().geraSpedFiscal};
    // With no person chosen, an empty state is passed instead of vUf, which could still hold that
    // of an earlier person.
    return zv::recebimento::ConfereCFOP(CbxTipo->currentIndex(), cfop, itens, CbxCdNome->currentText().isEmpty() ? QString() : vUf, loja);
}

void TFrmEntradas::ExibirLotes1Click()
{
    const int linha = SgDados->currentRow() + 1;
    const auto campo = [&](int c) { return celula(SgDados, linha, c); };
    // The button BtnIteLote also leads here, without the checks made for the menu, so the row and
    // the batch control are tested again.
    if (linha < 1 || campo(0).isEmpty() || !loteHabilitado())
        return;
    const auto& dialogo = GanchosEntrada::dialogoLotes();
    if (!dialogo) {
        GanchosEntrada::naoDisponivel(QStringLiteral("Lotes"));
        return;
    }
    bool ok = false;
    // Column 33 holds the quantity per package with a decimal comma: "12,5" becomes 12.5. A blank
    // or unreadable cell counts as 1, which leaves quantities unscaled.
    double fator = campo(33).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        fator = 1;
    // Passing through a number drops leading zeros, so "00015" becomes "15". A code that is not a
    // number is sent as -1.
    bool numero = false;
    const int codigo = campo(0).toInt(&numero);
    dialogo(this, m_lotes, numero ? QString::number(codigo) : QStringLiteral("-1"), campo(1), fator, linha);
}

void TFrmEntradas::BtnCancelarClick()
{
    if (zv::mensagens().pergunta(QStringLiteral("Deseja cancelar esta entrada?")))
        Cancelar();
}

// Returns the screen to a new receipt without asking; the question is in BtnCancelarClick. The
// base clears its part first, and the entry kind chosen in the combo decides the state of the
// fields at the end.
void TFrmEntradas::Cancelar()
{
    TFrmMdMovimento::BtnCancelarClick();
    const int tipo = CbxTipo->currentIndex();
    // Checked means that the product registry is not altered. Kinds 0, 1 and 4 leave it unchecked,
    // so their prices may be written; kind 2, for example, checks it.
    CheckBox1->setChecked(!(tipo == 0 || tipo == 1 || tipo == 4));
    m_lotes.CriarTabelaLoteTemporaria();
    CbxTipo->setEnabled(true);
    ChkEstoque->setChecked(false);
    ChkEstoque->hide();
    CbxNome->setEnabled(true);
    CbxCdNome->setEnabled(true);
    LblTroco->setText(QStringLiteral("0,00"));
    Lblitens->setText(QStringLiteral("0"));
    EdtTotal->setText(QStringLiteral("0,00"));
    // Cleared before AtualizaCombProdutos runs below, because the product query depends on it. It
    // also ends the red drawing of the grid rows.
    isImportacaoXML = false;
    ArquivoXML.clear();
    vFormaPag.clear();
    notaFiscalAvulsa = false;
    vIcmsDesonerado = zv::Currency();
    vServico = false;
    financeiro = TFinanceiro();
    for (QLineEdit* e : {EdtVlFrete, EdtVlFreteCon, EdtDesconto, EdtBaseCalculoIcms, EdtValorIcms, EdtTotalIpi, EdtBaseCalcIcmsSub,
                         EdtIcmsSub, EdtSeguro, EdtTotalProdutos, EdtDespesasAcessorias, edtAcrescimo})
        e->setText(QStringLiteral("0,00"));
    EdtChave->clear();
    EdtCfop->clear();
    EdtCFOProduto->clear();
    Label42->clear();
    vCFopExtendido.clear();
    // A new receipt takes its discounts in percent again.
    StaticText7->setText(QStringLiteral("Desconto (%)"));
    // The grid title and the panel label have to say the same as the header label, since all three
    // tell how a typed discount is read.
    SgDados->horizontalHeaderItem(16)->setText(QStringLiteral("Desc Item %"));
    if (LblDescItem)
        LblDescItem->setText(QStringLiteral("Descto %"));
    for (QLabel* l : {static_cast<QLabel*>(StaticText7), LblDescItem})
        if (l)
            l->setStyleSheet(QStringLiteral("color: navy;"));
    chkNotaDePedido->setChecked(false);
    chkNotaDePedido->setEnabled(true);
    terminouImporta = true;
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    vLocalizarNota = false;
    vAlteracao = 0;
    vStatusGravado.clear();
    vVersaoGravada = 0;
    LblPedCompra->clear();
    vNrPedidoCompra.clear();
    listaItens.clear();
    gravarCredito = false;
    codigoExtornoComissao = 0;
    EdtvlPIS->setText(QStringLiteral("0,00"));
    EdtvlCOFINS->setText(QStringLiteral("0,00"));
    for (QLabel* l : {LblTributacao, LblReducao, LblFabricante})
        l->clear();
    vetor.clear();
    vetor2.clear();
    // Reloads the list under the rule for typed receipts and empties the item panel with it.
    AtualizaCombProdutos();
    pgItem->MontaCSTPisCofins();
    // An imported receipt leaves the header and the item panel locked; the next one is typed.
    pgItem->AtivaEdits();
    // The product list by name only where the store chooses products by name.
    CbxDescricao->setEnabled(EstadoLogin().dsEscolheProduto != QLatin1String("N"));
    CbLote->setEnabled(true);
    // Comes after the general unlocking, so the restrictions of the current entry kind have the
    // last word.
    cabecalhoEntrada->HabilitaCamposTipo(tipo);
    EdtLancto->setFocus();
    // With the number selected, the next digits typed replace it.
    EdtLancto->selectAll();
}

// The base selects the product first; the page then fills the item panel for it.
void TFrmEntradas::CbxDescricaoChange()
{
    TFrmMdMovimento::CbxDescricaoChange();
    pgItem->CbxDescricaoChange();
}

void TFrmEntradas::EdtQtdExit()
{
    TFrmMdMovimento::EdtQtdExit();
    // The item handler is created near the end of the constructor, so an exit that happens earlier
    // is answered by the base alone.
    if (itemEntrada)
        itemEntrada->EdtQtdExit();
}

void TFrmEntradas::EdtDescontoExit()
{
    TFrmMdMovimento::EdtDescontoExit();
    // The base treats the discount first and the header then does its own part. The null test
    // covers an exit before the header page exists.
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtDescontoExit();
}

void TFrmEntradas::EdtTotalExit()
{
    TFrmMdMovimento::EdtTotalExit();
    if (cabecalhoEntrada)
        cabecalhoEntrada->EdtTotalExit();
}

// The four payment buttons open the same page and differ only in the character that selects the
// form of payment.
void TFrmEntradas::BtnAvistaClick() { pgPagamento->abrePagamento(QLatin1Char('1')); }
void TFrmEntradas::BtnCartaoClick() { pgPagamento->abrePagamento(QLatin1Char('2')); }
void TFrmEntradas::BtnChequeClick() { pgPagamento->abrePagamento(QLatin1Char('3')); }
void TFrmEntradas::BtnAprazoClick() { pgPagamento->abrePagamento(QLatin1Char('4')); }

#include "moc_MoEntrada.cpp"
