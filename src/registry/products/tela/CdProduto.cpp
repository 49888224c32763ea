// The product screen's spine: its states, page changes, choosing and navigating the list,
// beginning and abandoning a change, and locking or opening the data fields.
#include "products/tela/CdProduto.h"
#include "products/tela/FormulaProduto.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/paginas/PaginaProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/ListaCadastroProdutos.h"

#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace {

} // namespace

using zv::cadprodutos::numero;

// Builds the controls before wiring them, because ligaSinais uses control pointers that hold
// nothing until montaTela has run. From then on Status (Padrao, Novo or Alterar) decides whether a
// page change loads the product or leaves what was typed, and m_paginaDados remembers the inner
// page last accepted.
TFrmCdProduto::TFrmCdProduto(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    montaTela();
    ligaSinais();
}

TFrmCdProduto::~TFrmCdProduto() = default;

void TFrmCdProduto::ligaSinais()
{
    // The inner pages: a change may be refused (a new product with required fields missing).
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int novo) {
                // The setCurrentIndex calls made here and in voltaParaGeral emit currentChanged
                // again; without this flag the check would run a second time on a move made by the
                // program.
                if (m_mudandoPagina)
                    return;
                // The signal arrives after the tab has already moved, so the page being left is
                // known only from m_paginaDados. Going from Geral (0) to Sped (3) on a new product
                // without a description gives novo = 3 and anterior = 0; the check fails, the tab
                // is put back to 0 and m_paginaDados stays 0.
                const int anterior = m_paginaDados;
                if (!PgCtrolDadosProdutosChanging(anterior)) {
                    m_mudandoPagina = true;
                    PgCtrolDadosProdutos->setCurrentIndex(anterior);
                    m_mudandoPagina = false;
                    return;
                }
                // Stored before the change handler runs: that handler may call voltaParaGeral,
                // which sets m_paginaDados to Geral, and a later assignment here would overwrite
                // it with the refused page.
                m_paginaDados = novo;
                PgCtrolDadosProdutosChange();
            }));
    // The navigation buttons load the product they move to.
    for (auto [b, mov] : {std::pair{BtnMdPrimeiro, &TFrmMdCadastro::BtnMdPrimeiroClick},
                          std::pair{BtnMdProximo, &TFrmMdCadastro::BtnMdProximoClick},
                          std::pair{BtnMdAnterior, &TFrmMdCadastro::BtnMdAnteriorClick},
                          std::pair{BtnMdUltimo, &TFrmMdCadastro::BtnMdUltimoClick}}) {
        // Drops any connection the button already has to this form, so that a click goes through
        // Navega alone. It must precede the connect, since it would remove the new connection too.
        b->disconnect(this);
        // The movement is copied into the lambda because the loop variable is gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, m = mov] { Navega(m); }));
    }
    for (QLineEdit* e : {EdtFatorAtacarejo, EdtFatorVenda, EdtValCompra, EdtQtdMinima, EdtQtdReal, EdtQtdContabil,
                         EdtValor, EdtPedidoEspecifc, EdtEstoqueEspecifc})
        e->installEventFilter(this);
    ligaPaginas();
    ligaOrdemColunas();
    ligaSinaisFiscal();
    // Last: its filter sees the events after the other parts.
    ligaSinaisCampos();
}

// Runs the field exits when focus leaves a control. The event itself is not swallowed here: every
// path ends with the base filter's answer, and the early returns only stop further exits from
// running.
bool TFrmCdProduto::eventFilter(QObject* alvo, QEvent* e)
{
    // Leaving a field for another one; not a switch of window or a pop-up (such as a message box
    // shown by the exit itself).
    const auto razao = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
    if (e->type() == QEvent::FocusOut && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
        // An amount that is not a number is refused where it was typed, never read as zero.
        auto* valor = qobject_cast<QLineEdit*>(alvo);
        // A refused amount returns before the pages are asked, so no page's exit works with text
        // that is not a number. After that, the first page that answers true ends the search.
        if (valor && !valor->isReadOnly() && CampoDeValor(valor) && !ConfereValorCampo(valor))
            return TFrmMdCadastro::eventFilter(alvo, e);
        for (zv::cadprodutos::PaginaProduto* p : paginas())
            if (p->saida(alvo))
                return TFrmMdCadastro::eventFilter(alvo, e);
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// --- Outer pages ---

void TFrmCdProduto::PgCtrolMdCadastroChange()
{
    // Three cases: the list page returns to browsing, the data page loads or keeps the product
    // according to Status, and the remaining page is prepared according to the inner page last
    // shown.
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        // Going back to the list ends a new product or a change in progress: with Status at
        // Padrao, the next entry to the data page loads the current row instead of keeping what
        // was typed.
        Status = Padrao;
        if (edtConsulta->isEnabled() && edtConsulta->isVisible()) {
            edtConsulta->selectAll();
            edtConsulta->setFocus();
        }
        AtualizaQryConsulta();
        return;
    }
    if (pagina == TBSheetMdCadastroDados) {
        Listarentradasdoproduto1->setVisible(false);
        // Only browsing loads the row and locks the fields. Under Novo or Alterar a load would
        // overwrite what the user has typed, so those cases touch the buttons alone. A null Status
        // counts as browsing.
        if (!Status || Status == Padrao) {
            TrataBotoesPadrao(this, Padrao);
            CarregarCampos();
            BloqueiaCampos();
            CustodeMercadorias1->setVisible(true);
        } else if (Status == Novo) {
            TrataBotoesPadrao(this, Novo);
        } else if (Status == Alterar) {
            TrataBotoesPadrao(this, Alterar);
        }
        for (zv::cadprodutos::PaginaProduto* p : paginas())
            p->mostraDados();
        Listarentradasdoproduto1->setVisible(true);
        return;
    }
    // The print page, by the inner page shown at that moment.
    Listarentradasdoproduto1->setVisible(false);
    const int interna = PgCtrolDadosProdutos->currentIndex();
    if (interna == Especificacao) {
        CarregarCampos();
        BloqueiaCampos();
        TrataBotoesPadrao(this, Padrao);
        CustodeMercadorias1->setVisible(false);
        BtnMdImprimir->setEnabled(true);
        leCodigosAdicionais(EdtCodProd->text().toInt());
    } else if (interna == Sped) {
        TrataBotoesPadrao(this, Padrao);
        CriaCampoFatorCompra();
        BloqueiaCampos();
        preencherCamposFator();
        BtnMdImprimir->setEnabled(true);
    } else {
        // Uses the button set of a change but then switches off save and cancel, as no change has
        // begun here. The order matters, because the single buttons correct what TrataBotoesPadrao
        // has just set.
        TrataBotoesPadrao(this, Alterar);
        BtnMdSalvar->setEnabled(false);
        BtnMdCancelar->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
    }
}

// --- Inner pages ---

bool TFrmCdProduto::PgCtrolDadosProdutosChanging(int atual)
{
    // Only a new product can be held on a page. Even then just Geral and InfoTributaria have
    // something to check; the other inner pages can be left freely.
    if (Status != Novo)
        return true;
    if (atual == Geral) {
        // The required controls of "Geral": description, unit and invoice description on the page,
        // then supplier, maker, group and subgroup, each in the row of its look-up.
        for (QWidget* w : std::initializer_list<QWidget*>{EdtDescricao, CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo,
                                                          EdtcdSubGrupo}) {
            // The check takes the container around each control, so the listed controls serve to
            // find their containers. The loop ends at the first failure, which leaves the later
            // ones unchecked until the next attempt.
            if (!CamposObrigatorios(w->parentWidget()))
                return false;
        }
        return true;
    }
    if (atual == InfoTributaria) {
        // A service needs no CbxST. With CbxTributacao filled and CbxST empty, a service passes
        // while any other product is stopped at CbxST.
        const bool servico = Label13->text() == zv::cadprodutos::LegendaServico;
        if (CbxTributacao->currentText().isEmpty() || (!servico && CbxST->currentText().isEmpty())) {
            // When both are empty CbxTributacao is reported first; CbxST is reached only when
            // CbxTributacao is filled.
            QWidget* vazio = CbxTributacao->currentText().isEmpty() ? static_cast<QWidget*>(CbxTributacao) : CbxST;
            zv::mensagens().avisa(MensagemCampoObrigatorio(vazio));
            vazio->setFocus();
            return false;
        }
    }
    return true;
}

void TFrmCdProduto::PgCtrolDadosProdutosChange()
{
    const int pagina = PgCtrolDadosProdutos->currentIndex();
    if (pagina != Formula && pagina != Ingredientes) {
        // Restores the buttons to match Status, which also undoes the switching off done for
        // Formula and Ingredientes below. A null Status is treated as Padrao, and a state other
        // than the three named gives Baixa.
        TrataBotoesPadrao(this, Status == Novo ? Novo : Status == Alterar ? Alterar : Status == Padrao || !Status ? Padrao : Baixa);
        return;
    }
    // The product has to be saved before these two pages can be used, so a new one is sent back to
    // Geral. The buttons are set here because voltaParaGeral bypasses the page-change handler.
    if (Status == Novo) {
        zv::mensagens().avisa(QStringLiteral("Salve o produto antes de alterar a formula/ingredientes"));
        voltaParaGeral();
        TrataBotoesPadrao(this, Novo);
        return;
    }
    for (QLineEdit* e : {Edit1, Edit3, EdtCodigoProduto, EdtCodigo})
        e->setText(EdtCodProd->text());
    for (QLineEdit* e : {Edit2, Edit4, EdtDescricaoProduto, EdtFormula})
        e->setText(EdtDescricao->text());
    // The form's main buttons stay off while Formula or Ingredientes is shown, even during a
    // change. Status is not altered, so moving to another inner page brings back the right set.
    for (QPushButton* b : {BtnMdImprimir, BtnMdAlterar, BtnMdNovo, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar})
        b->setEnabled(false);
}

// Moves to Geral without the leaving check or the change handler. As the signal handler returns
// early under the flag, m_paginaDados has to be set by hand; otherwise the next move would be
// checked against the wrong page.
void TFrmCdProduto::voltaParaGeral()
{
    m_mudandoPagina = true;
    PgCtrolDadosProdutos->setCurrentIndex(Geral);
    m_paginaDados = Geral;
    m_mudandoPagina = false;
}

// --- The list ---

void TFrmCdProduto::DBGrid1DblClick()
{
    if (!temRegistroAtual())
        return;
    // The load comes before the page switch and works while the list is still in front, because
    // CarregarCampos makes CarregaCampos show the product whatever the page.
    CarregarCampos();
    {
        // The data page is shown as the row's: entering it must not load a second time.
        const QSignalBlocker b(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
    CustodeMercadorias1->setVisible(true);
    BloqueiaCampos();
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

void TFrmCdProduto::AtualizaQryConsulta()
{
    // The list object is null until the screen's set-up creates it; calls that come earlier do
    // nothing. The next two methods keep the same rule.
    if (lista)
        lista->AtualizaQryConsulta();
}

void TFrmCdProduto::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    if (lista)
        lista->MontaConsulta(consulta, campoFiltro, texto);
}

void TFrmCdProduto::EdtConsultaChange()
{
    if (lista)
        lista->EdtConsultaChange();
}

void TFrmCdProduto::CarregaCampos()
{
    // An explicit load by CarregarCampos always shows the product. A reload that comes from the
    // base form shows it only on the data page, and not while Navega holds m_semRecarga.
    if (m_carregaProduto || (!m_semRecarga && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados))
        mostraProduto();
}

void TFrmCdProduto::Navega(void (TFrmMdCadastro::*movimento)())
{
    {
        // Holds back the reload that the movement itself may cause, so the product is loaded once,
        // by the explicit call after this block. The rollback restores the flag even if the
        // movement throws.
        QScopedValueRollback<bool> semRecarga(m_semRecarga, true);
        (this->*movimento)();
    }
    CarregarCampos();
    // On the report page the factor fields must follow the new product as well.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio)
        preencherCamposFator();
}

void TFrmCdProduto::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base drawing comes first, so what the list sets in the same option object has the last
    // word.
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    if (lista)
        lista->DBGrid1DrawColumnCell(opcao, indice);
}

// --- Change and cancel ---

void TFrmCdProduto::BtnMdAlterarClick()
{
    // The state of a change is entered before the permission is checked, so that a refusal can
    // leave through the normal cancel, which resets buttons and Status, reloads the product and
    // locks the fields. Only the answer "N" refuses.
    TrataBotoesPadrao(this, Alterar);
    Status = Alterar;
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    // On the report page a change opens edtDistRed alone. It returns before the values put aside
    // below are taken, so the earlier invoice, barcode and copy stay as they were.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
        travaTexto(edtDistRed, false);
        edtDistRed->setEnabled(true);
        return;
    }
    notaFiscalAnterior = EdtNotaFiscal->text().trimmed();
    // What the screen shows as the change begins, before the user types.
    if (m_copia.cdProduto == EdtCodProd->text().trimmed().toInt())
        guardaCopiaCarregada(false);
    DesbloqueiaCampos();
    BtnIteLote->setEnabled(false);
    // The photo buttons are locked by BloqueiaCampos but are not in DesbloqueiaCampos, so this is
    // where a change opens them.
    BtnFotos->setEnabled(true);
    BtnExFotos->setEnabled(true);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) {
        // DesbloqueiaCampos has already placed the focus with the opening rule. Here Formula,
        // Especificacao and Sped give null, which leaves that focus where it is.
        if (QWidget* w = focoDaPagina(false))
            w->setFocus();
        codBarrasAnterior = EdtCodFabrica->text();
    }
    caminho.clear();
}

void TFrmCdProduto::BtnMdCancelarClick()
{
    // Status goes back to Padrao before the reload, and the reload replaces what was typed with
    // the product's data before the fields are locked.
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    CarregarCampos();
    BloqueiaCampos();
    // Comes after TrataBotoesPadrao, whose standard set it corrects for this page.
    if (PgCtrolDadosProdutos->currentIndex() == Especificacao)
        BtnMdNovo->setEnabled(false);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
        // With Status already Padrao, the page handler would load the product a second time, so
        // the switch is made with signals blocked.
        const QSignalBlocker b(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
}

// --- Locking and opening the data fields ---

void TFrmCdProduto::HabilitaCampos(bool habilita)
{
    if (habilita)
        DesbloqueiaCampos();
    else
        BloqueiaCampos();
}

// Gives the control that takes the focus on the current inner page, or null to leave the focus
// alone. DesbloqueiaCampos passes true; BtnMdAlterarClick passes false, and then only the first
// three pages have one.
QWidget* TFrmCdProduto::focoDaPagina(bool abrindo) const
{
    switch (PgCtrolDadosProdutos->currentIndex()) {
    case Geral:
        return EdtDescricao;
    case InfoTributaria:
        return EdtMercosul;
    case ComposicaoPreco:
        return EdtValCompra;
    case Formula:
        return abrindo ? EdtCdCodigo : nullptr;
    case Especificacao:
        return abrindo ? Memo1 : nullptr;
    case Sped:
        // The item type lies on "Geral": the SPED page's own field takes the focus.
        return abrindo && edtDistRed->isVisible() ? edtDistRed : nullptr;
    default:
        return nullptr;
    }
}

// Closes the fields in two ways: the first list is disabled, the text fields go through
// travaTexto, and a few get both. A field newly opened in DesbloqueiaCampos needs closing here
// too, or it stays open while browsing.
void TFrmCdProduto::BloqueiaCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnNCM, BtnFornecedor, BtnFabricante, BtnGrupo, BtnSubGrupo,
                                                      EdtMercosul, CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo,
                                                      EdtcdSubGrupo, edtCdNutricionalBalanca, EdtUnd, CbxTributacao,
                                                      CbxST, CBxTpItem, CBxIndicProducao, CbxTributacaoIPI, CbxSitIPI,
                                                      CkbMVAST, ckbFundoCombatePobreza, CkbAtivosD, chkBxLotes,
                                                      CbxExcluirProdutoFidelidade, cbxPesoVariado, chkbxVenderApp,
                                                      chkAnvisa, RgImpressoraComanda, SgCodigos, edtDistRed,
                                                      EdtRedIcmComp, EdtVlCustoAvulso, CbxReferenciaST, CbxTpProduto,
                                                      edtPrecoMaxConsumidor, EdtAnvisa, EdtCodProd, CbxFabricante,
                                                      BtnFotos, BtnExFotos})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtAnvisa, EdtCodProd, EdtMercosul})
        travaTexto(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             EdtDescricao, edtcdclass, EdtNotaFiscal, EdtCodFabrica, EdtcEAN, EdtPrateleira, EdtEmbalagem, EdtReferencia,
             EdtCodigoDic, EdtCFOPD, EdtCFOPF, edtCFOPentradaD, edtCFOPentradaF, Memo1, edtSaoLucas, EdtCodigoMS, edtANP,
             edtSUS, edtSimpro, edtUnimed, edtGeap, edtDiasValidade, EdtValCompra, EdtIpi, EdtIcms, Edt_IcmsSub, EdtFrete,
             EdtCustoFixo, EdtCustoMedio, EdtQtdMinima, EdtQtdMaxima, EdtPeso, EdtPesoBruto, EdtFatorAtacarejo, EdtValor,
             edtValorNovo, EdtVlatacado, edtVlAtacadoNovo, EdtMargem, EdtMargem_A, EdtMarkup, EdtMarkup_A,
             EdtOutrosImpostos, EdtQtdReal, EdtQtdContabil, EdtCodPedidoOnline, EdtMVAST, EdtMVASTRET, EdtMargemT,
             edtCdControleFCI})
        travaTexto(w, true);
    // Works opposite to the other controls: the lot button is available while browsing, if TemTela
    // finds that screen, and DesbloqueiaCampos switches it off during editing.
    BtnIteLote->setEnabled(TemTela(QStringLiteral("TFrmcdLote")));
    // The focus moves for these two pages only. Especificacao also asks for the data page in
    // front, because the print page calls this method with the same inner page selected.
    if (PgCtrolDadosProdutos->currentIndex() == Geral)
        EdtDescricao->setFocus();
    else if (PgCtrolDadosProdutos->currentIndex() == Especificacao
             && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && Memo1->isEnabled())
        Memo1->setFocus();
}

// Opens the fields for a new product or a change. edtCdControleFCI is locked by BloqueiaCampos but
// appears in none of the lists below; the first call deals with the FCI number separately.
void TFrmCdProduto::DesbloqueiaCampos()
{
    verificaCodigoFCI();
    for (QWidget* w : std::initializer_list<QWidget*>{BtnNCM, BtnFornecedor, BtnFabricante, BtnGrupo, BtnSubGrupo,
                                                      EdtMercosul, CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo,
                                                      EdtcdSubGrupo, edtCdNutricionalBalanca, EdtUnd, CbxTributacao,
                                                      CbxST, CBxTpItem, CBxIndicProducao, CbxTributacaoIPI, CbxSitIPI,
                                                      CkbMVAST, ckbFundoCombatePobreza, CkbAtivosD, chkBxLotes,
                                                      CbxExcluirProdutoFidelidade, cbxPesoVariado, chkbxVenderApp,
                                                      chkAnvisa, RgImpressoraComanda, SgCodigos, edtDistRed,
                                                      EdtRedIcmComp, EdtVlCustoAvulso, EdtAnvisa, EdtCodProd,
                                                      edtPromocaoVarejo, edtPromocaoAtacado, Label34, Label37, Label1,
                                                      Label7, Label72, Label4, Label71, Label55, Label46, Label91,
                                                      Label90})
        w->setEnabled(true);
    // For other lines of business these three controls stay disabled, as BloqueiaCampos left them.
    if (m_config.saude()) {
        for (QWidget* w : std::initializer_list<QWidget*>{CbxReferenciaST, CbxTpProduto, edtPrecoMaxConsumidor})
            w->setEnabled(true);
        travaTexto(edtPrecoMaxConsumidor, false);
    }
    travaTexto(EdtAnvisa, false);
    // The code stays read-only: the save takes the next free one.
    travaTexto(EdtCodProd, true);
    // The NCM number is typed or chosen with "*"; the classification code follows it.
    travaTexto(EdtMercosul, false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             EdtDescricao, edtcdclass, EdtNotaFiscal, EdtCodFabrica, EdtcEAN, EdtPrateleira, EdtEmbalagem, EdtReferencia,
             EdtCodigoDic, EdtCFOPD, EdtCFOPF, edtCFOPentradaD, edtCFOPentradaF, Memo1, edtSaoLucas, EdtCodigoMS, edtANP,
             edtSUS, edtSimpro, edtUnimed, edtGeap, edtDiasValidade, EdtValCompra, EdtIpi, EdtIcms, Edt_IcmsSub, EdtFrete,
             EdtCustoFixo, EdtCustoMedio, EdtQtdMinima, EdtQtdMaxima, EdtPeso, EdtPesoBruto, EdtFatorAtacarejo, EdtValor,
             edtValorNovo, EdtVlatacado, edtVlAtacadoNovo, EdtMargem, EdtMargem_A, EdtMarkup, EdtMarkup_A,
             EdtCodPedidoOnline, EdtMVAST, EdtMVASTRET, EdtMargemT, EdtRedIcmComp,
             EdtVlCustoAvulso, edtDistRed})
        travaTexto(w, false);
    // Without this setting both stock quantities keep the lock from BloqueiaCampos, so they can be
    // read but not typed during a change.
    if (m_config.estoqueEditavel())
        for (QWidget* w : {EdtQtdReal, EdtQtdContabil})
            travaTexto(w, false);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtValor, edtValorNovo, EdtVlatacado, edtVlAtacadoNovo, EdtMargem,
                                                      EdtMargem_A, EdtMarkup, EdtMarkup_A})
        w->setEnabled(true);
    BtnIteLote->setEnabled(false);
    if (QWidget* w = focoDaPagina(true))
        w->setFocus();
}

// --- Factor edits ---



// --- Clearing ---

void TFrmCdProduto::LimpaCampos()
{
    // The base form clears the data page when the list has no current row: this screen keeps
    // what it showed (the load reports the empty list).
}

// Empties four of the seven inner pages; Sped, Formula and Ingredientes keep their contents.
// Signals are not blocked, so handlers connected to these fields run as they are cleared.
void TFrmCdProduto::LimpaPaginas()
{
    for (QWidget* pagina : {TbSheetGeral, TabSheetInfoTributaria, TabSheetComposicaoPreco, TbSheetMdEspecificacao}) {
        // The search goes through all levels, so it also finds the line edits that combo boxes and
        // spin boxes hold inside them.
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // Those inner editors belong to their parent control and are skipped. A combo box
                // is reset through its index instead, while spin boxes and date fields have no
                // branch here and keep their value.
                if (!qobject_cast<QComboBox*>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                    e->clear();
            } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
                t->clear();
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // Index -1 means nothing selected; 0 would pick the first entry as if the user had
                // chosen it.
                c->setCurrentIndex(-1);
            } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
                k->setChecked(false);
            }
        }
    }
}

#include "moc_CdProduto.cpp"
