// Creating, showing and closing the product screen and the New button.
#include "products/tela/CdProduto.h"
#include "products/tela/paginas/PaginaIngredientes.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/ApoioTelaProduto.h"
#include "products/tela/ListaCadastroProdutos.h"

#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Configuracao.h"
#include "frame/session/Permissoes.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>


namespace zv::cadprodutos {

// Takes a snapshot of the login state for this screen. Blank settings are replaced so later
// comparisons have a definite value: regime and free stock editing fall back to "N", showing the
// order quantity to "S". The delivery flag is not filled here; preparaConfiguracao adds it from
// the store settings.
ConfiguracaoTelaProduto ConfiguracaoTelaProduto::daSessao()
{
    const TEstadoLogin& s = EstadoLogin();
    ConfiguracaoTelaProduto c;
    c.tpEmpresa = s.tpEmpresa.trimmed().isEmpty() ? QStringLiteral("N") : s.tpEmpresa;
    c.ramoAtividade = s.ramoAtividade;
    c.liberaEstoqueCadastro = s.liberaEstoqueCadastro.isEmpty() ? QStringLiteral("N") : s.liberaEstoqueCadastro;
    c.MostraPedido = s.MostraPedido.trimmed().isEmpty() ? QStringLiteral("S") : s.MostraPedido;
    c.atacadista = s.atacadista;
    c.dsUf = s.dsUf;
    c.CasasPreco = zv::casas::preco();
    c.informarRemarcacao = s.informarRemarcacao;
    c.habilitaLoteValidade = s.habilitaLoteValidade;
    // The cloud flag needs both the sync switch and a virtual machine address; with either one
    // absent, FormCreate hides the branch sync button.
    c.nuvem = s.SyncProdutoNuvem && !s.dsIPMaquinaVirtual.isEmpty();
    c.aliqIcmsSimples = s.aliqIcmsSimples;
    return c;
}

} // namespace zv::cadprodutos

namespace {

// The trailing space matters: avisaPreRequisitos appends the missing item directly, giving "...
// pelo menos um fornecedor!".
const QString PrefixoPreRequisito = QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos ");
const QString Separador = QStringLiteral("\r \r");

} // namespace

// --- Creation ---

void TFrmCdProduto::preparaConfiguracao()
{
    // The screen's own copy: empty settings get the screen's defaults, the login's copy stays.
    m_config = zv::cadprodutos::ConfiguracaoTelaProduto::daSessao();
    m_config.delivery = TNEGLoja::getConfiguracaoUsaVornDelivery();
}

// Sets the screen up once, in an order that later steps depend on: the configuration is read first
// because nearly every visibility choice tests it, the lists are filled before the prerequisite
// check that counts one of them, and the first listing is requested at the very end.
void TFrmCdProduto::FormCreate()
{
    preparaConfiguracao();
    // New price decimals saved on the configuration screen apply to this open screen at once; the
    // settings that shape its pages apply at its next opening.
    connect(&ConfiguracaoLoja(), &TConfiguracaoLoja::alterada, this,
            [this] { m_config.CasasPreco = zv::casas::precoValido(TNEGLoja::getConfiguracaoCasasDecimaisPreco()); });
    // The period filter starts as the whole current month by the workstation's clock; daysInMonth
    // gives the right last day, so a day in February 2024 yields 1 to 29.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    Data1->setDate(QDate(hoje.year(), hoje.month(), 1));
    Data2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));

    // In the example the 18,50 comes from 150,00 x 17% = 25,50, less the 7,00 already charged on
    // the purchase.
    infoMVA = QStringLiteral(
        "A MVA (Margem de Valor Agregado) é um percentual estipulado pelo Fisco que indica a média de lucro que "
        "os contribuintes de determinado segmento praticam na venda de seus produtos.\n"
        "Ela é aplicada sobre o preço de venda (importador, fabricante, produtor) ou sobre o preço de compra "
        "(quem compra de outro estado) para formar a base de cálculo do ICMS-ST.\n"
        "Exemplo: MVA 50%, preço de compra 100,00, ICMS da compra 100,00 x 7% = 7,00,\n"
        "base do ST 100,00 + 0,00 + 0,00 + 50% = 150,00,\n"
        "ICMS-ST (150,00 x 17%) - 7,00 = 18,50.");
    EdtMVASTRET->setToolTip(infoMVA);

    // The price composition tab appears only on an explicit "S"; any other answer hides it.
    // BtnMdNovoClick reads the same permission the other way round, refusing only on "N".
    PgCtrolDadosProdutos->setTabVisible(
        ComposicaoPreco, VerificaPermissao(QStringLiteral("121"), QStringLiteral("V"), false) == QLatin1String("S"));
    spdbtnSyncProdutoFilial->setVisible(m_config.nuvem);
    // Outside line of business "H" the third type option is removed along with the period and lot
    // filters. Options at positions 0 and 1 keep their index and any later one moves down by one,
    // so code that reads the index must allow for both layouts. The selection is then put on the
    // first option.
    if (m_config.ramoAtividade != QLatin1String("H")) {
        for (QWidget* w : std::initializer_list<QWidget*>{GroupBox8, Data1, Data2, A, chkBxLotes})
            w->hide();
        QStringList itens = RGPTipo->itens();
        itens.removeAt(2);
        RGPTipo->defineItens(itens);
        RGPTipo->setItemIndex(0);
    }
    // With repricing on, the current price fields give way to the new price fields, for both the
    // normal and the wholesale price.
    if (m_config.informarRemarcacao) {
        EdtValor->hide();
        EdtVlatacado->hide();
        edtValorNovo->show();
        edtVlAtacadoNovo->show();
    }
    Listarentradasdoproduto1->setVisible(false);
    TFrmMdCadastro::FormCreate();
    PARAM = QStringLiteral("Descrição");

    // Only the exact value "S" selects the Simples captions and lists. A blank regime has already
    // become "N" in the configuration, so it takes the other branch.
    const bool simples = m_config.tpEmpresa == QLatin1String("S");
    Label37->setText(simples ? QStringLiteral("Aliq. do Simples") : QStringLiteral("Impostos Federais"));
    Label38->setText(simples ? QStringLiteral("CSOSN ICMS") : QStringLiteral("CST ICMS"));
    Label39->setText(simples ? QStringLiteral("Descrição CSOSN") : QStringLiteral("Descrição CST"));
    if (m_config.tpEmpresa == QLatin1String("R"))
        liberaCampo(edtAliqCredPisCofins, Qt::StrongFocus);
    // The stock quantities open with the record where the configuration frees them; otherwise
    // the hint says where that setting is.
    for (QLineEdit* e : {EdtQtdReal, EdtQtdContabil}) {
        // The field may take focus from now on, but its text starts locked, so reaching it with
        // Tab on the screen's first display does not allow typing.
        if (m_config.estoqueEditavel()) {
            liberaCampo(e, Qt::StrongFocus);
            travaTexto(e, true);
        } else {
            e->setToolTip(QStringLiteral("A quantidade muda pelas entradas e pelo inventário. Para digitá-la aqui: "
                                         "Configurações, \"Configurações Gerais 2\", \"Liberar para alterar a "
                                         "quantidade do estoque no cadastro de produtos\" (ramo Material Hospitalar)."));
        }
    }
    BtnIteLote->setVisible(m_config.habilitaLoteValidade);
    if (m_config.saude()) {
        for (QWidget* w : std::initializer_list<QWidget*>{edtGeap, edtSUS, edtUnimed, edtSimpro, edtSaoLucas, EdtCodigoMS,
                                                          chkAnvisa, EdtAnvisa, lbGeap, lbSus, lbUnimed, LblUnidade,
                                                          lbSimpro, lbSaoLucas, lblCodigoMS, Label96})
            w->show();
    }
    PgCtrolDadosProdutos->setTabVisible(Sped, m_config.ramoAtividade == QLatin1String("D"));
    if (m_config.MostraPedido == QLatin1String("N")) {
        // The stock box takes the place of the "Pedido" quantity.
        LblQtdREal->hide();
        EdtQtdReal->hide();
    }
    // The wholesaler setting reuses this check box under the caption "CPF". Otherwise it is hidden
    // and also unticked, so no tick stays set where the user cannot see it.
    if (m_config.atacadista == QLatin1String("S")) {
        CkbMVAST->setText(QStringLiteral("CPF"));
        CkbMVAST->show();
    } else {
        CkbMVAST->hide();
        CkbMVAST->setChecked(false);
    }
    LblPrecoSugerido->show();
    LblPrecoSugeridoT->hide();

    // The state's ICMS rate is looked up once here, from the state in the login snapshot, and kept
    // in the member for later use.
    vAliquota = zv::cadprodutos::aliquotaIcmsEstado(db(), m_config.dsUf);
    // Must come before avisaPreRequisitos, which judges the tax codes by the number of entries in
    // CbxST.
    preencheListas();
    // Units registered in another window show when this one is activated again.
    registraListaAuxiliar(EdtUnd, [this] { PreencheUnidades(); });

    // The list page: the filter modes by regime and line of business, the item type and status
    // filters, the count; "Código" keeps the shown product current across listings.
    zv::cadprodutos::ConfiguracaoListaProdutos cfgLista;
    cfgLista.hospitalar = m_config.ramoAtividade == QLatin1String("H");
    cfgLista.saude = m_config.saude();
    cfgLista.simples = simples;
    cfgLista.pesquisaOtimizada = EstadoLogin().pesquisaOtimizada == QLatin1String("S");
    lista = new zv::cadprodutos::TListaCadastroProdutos(this, cfgLista);
    lista->setObjectName(QStringLiteral("ListaCadastroProdutos"));
    defineCampoChave(QStringLiteral("Código"));

    DtCadastro->setDate(zv::db::Relogio::dataExecucao());
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Can show up to five messages, one for each kind of record that is absent; none of them stops
    // the creation.
    avisaPreRequisitos();
    caminho.clear();

    if (simples) {
        // Under the Simples the sale ICMS row stands above the acquisition cost; no federal detail.
        btnImpFederais->hide();
    }
    DtInventario->setDate(zv::db::Relogio::agoraEstacao().date());
    Status = Padrao;
    if (m_config.ramoAtividade == QLatin1String("H"))
        LblAlterou->hide();
    CarregaOrdemColunas();
    RgImpressoraComanda->setVisible(m_config.delivery);
    PgCtrolDadosProdutos->setTabVisible(Ingredientes, m_config.delivery);
    pgIngredientes->MontarGrupoIngrediente();
    MostraRegimeTributario();
    // Comes last so the listing is requested with the filters, key field and column order already
    // in place.
    AtualizaQryConsulta();
}

// Clears each list before filling it, so a repeated call does not duplicate entries, and leaves
// each combo without a selection.
void TFrmCdProduto::preencheListas()
{
    const bool simples = m_config.tpEmpresa == QLatin1String("S");
    CbxST->clear();
    m_descricaoST.clear();
    for (const auto& [codigo, descricao] : zv::cadprodutos::situacoesTributarias(db(), simples)) {
        CbxST->addItem(codigo);
        // addItem writes only the code, so the description goes into column 1 of the row just
        // added: after the third code, count() - 1 is row 2. The same text is kept in
        // m_descricaoST, to be found by code without going through the combo.
        CbxST->model()->setData(CbxST->model()->index(CbxST->count() - 1, 1), descricao);
        m_descricaoST.insert(codigo, descricao);
    }
    // Qt selects the first entry when items are added to an empty combo; -1 undoes that, so no tax
    // code looks chosen by the user.
    CbxST->setCurrentIndex(-1);
    // The open list is as wide as its codes and texts.
    if (auto* vista = qobject_cast<QTableView*>(CbxST->view())) {
        vista->resizeColumnsToContents();
        // Adds the frame on both sides and the scroll bar to the two columns: with columns of 40
        // and 160, a frame of 1 and a bar of 16, the minimum is 40 + 160 + 2 + 16 = 218 pixels.
        vista->setMinimumWidth(vista->columnWidth(0) + vista->columnWidth(1) + 2 * vista->frameWidth()
                               + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    CbxTributacao->clear();
    CbxTributacao->addItems(zv::cadprodutos::codigosTributacao(db()));
    CbxTributacaoIPI->clear();
    CbxTributacaoIPI->addItems(zv::cadprodutos::codigosTributacaoIpi(db()));
    // The blank choice here is a single space, while the one in CbxSitIPI below is an empty
    // string; code comparing the chosen text has to tell them apart or trim.
    CbxTributacaoIPI->addItem(QStringLiteral(" "));
    CbxSitIPI->clear();
    CbxSitIPI->addItems(zv::cadprodutos::situacoesIpiVenda(db()));
    CbxSitIPI->addItem(QString());
    for (QComboBox* c : {CbxTributacao, CbxTributacaoIPI, CbxSitIPI})
        c->setCurrentIndex(-1);
    PreencheUnidades();
}

// Kept apart from preencheListas because the auxiliary list registration in FormCreate also calls
// it, to pick up units added elsewhere.
void TFrmCdProduto::PreencheUnidades()
{
    EdtUnd->clear();
    EdtUnd->addItems(zv::cadprodutos::unidadesProduto(db()));
    EdtUnd->setCurrentIndex(-1);
}

// Turns the text into the lookup's enum value. The match is exact and case-sensitive, and an
// unknown text returns false, which a caller cannot tell from "none registered".
bool TFrmCdProduto::ExistePessoaCadastrada(const QString& tipo)
{
    using zv::cadprodutos::CadastroPrevio;
    if (tipo == QLatin1String("Fornecedor"))
        return zv::cadprodutos::existeCadastroPrevio(db(), CadastroPrevio::Fornecedor);
    if (tipo == QLatin1String("Fabricante"))
        return zv::cadprodutos::existeCadastroPrevio(db(), CadastroPrevio::Fabricante);
    return false;
}

// Works like ExistePessoaCadastrada, for groups: "SubGrupo" must be spelled with both capitals,
// and any other text returns false.
bool TFrmCdProduto::ExisteGrupoCadastrado(const QString& tipo)
{
    using zv::cadprodutos::CadastroPrevio;
    if (tipo == QLatin1String("Grupo"))
        return zv::cadprodutos::existeCadastroPrevio(db(), CadastroPrevio::Grupo);
    if (tipo == QLatin1String("SubGrupo"))
        return zv::cadprodutos::existeCadastroPrevio(db(), CadastroPrevio::SubGrupo);
    return false;
}

// Runs each check independently, so a new database gets every applicable message in turn. Each
// message joins the common prefix, what is missing and the menu path to register it.
void TFrmCdProduto::avisaPreRequisitos()
{
    const auto avisa = [](const QString& falta, const QString& caminho) {
        zv::mensagens().informa(PrefixoPreRequisito + falta + Separador + caminho);
    };
    if (!ExistePessoaCadastrada(QStringLiteral("Fornecedor")))
        avisa(QStringLiteral("um fornecedor!"), QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (!ExistePessoaCadastrada(QStringLiteral("Fabricante")))
        avisa(QStringLiteral("um fabricante!"), QStringLiteral("Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (!ExisteGrupoCadastrado(QStringLiteral("Grupo")))
        avisa(QStringLiteral("um grupo!"), QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Grupo dos Produtos"));
    if (!ExisteGrupoCadastrado(QStringLiteral("SubGrupo")))
        avisa(QStringLiteral("um sub-grupo!"),
              QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Sub-Grupos dos Produtos"));
    // Relies on the combo already filled by preencheListas instead of asking the database again.
    if (CbxST->count() == 0)
        avisa(QStringLiteral("um código tributário!"),
              QStringLiteral("Acesse o menu de cadastro, selecione a opção Parametros e em seguida Situação Tributária"));
}

// Qt sends a show event each time the window is shown, including after being minimized. The
// dynamic property limits FormShow to the first one, so the search text and focus are not reset
// later. An unset property reads as false.
void TFrmCdProduto::showEvent(QShowEvent* e)
{
    const bool primeira = !property("zvMostrada").toBool();
    TFrmMdCadastro::showEvent(e);
    if (primeira) {
        // Set before FormShow runs, so a further show event raised during it cannot start it a
        // second time.
        setProperty("zvMostrada", true);
        FormShow();
    }
}

// Prepares the search only when the list page is in front. The "%" is selected, so the first key
// typed replaces it.
void TFrmCdProduto::FormShow()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta)
        return;
    edtConsulta->setText(QStringLiteral("%"));
    edtConsulta->setFocus();
    edtConsulta->selectAll();
    BtnMdImprimir->setEnabled(true);
}

// --- New product ---

void TFrmCdProduto::BtnMdNovoClick()
{
    // The buttons and Status enter the new-record mode before the permissions are checked, so a
    // refusal has to leave through BtnMdCancelarClick rather than a bare return.
    TrataBotoesPadrao(this, Novo);
    Status = Novo;
    // Either permission answering "N" refuses the new product. The second is not asked when the
    // first already refuses.
    if (VerificaPermissao(QStringLiteral("121"), QStringLiteral("V"), false) == QLatin1String("N")
        || VerificaPermissao(QStringLiteral("19"), QStringLiteral("N")) == QLatin1String("N")) {
        BtnMdCancelarClick();
        return;
    }
    {
        // Changing the page would otherwise fire the tab widget's signals and run their handlers
        // in the middle of this setup. The inner block ends the blocking right after the switch.
        const QSignalBlocker b(PgCtrolMdCadastro);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    }
    DtCompra->setDate(zv::db::Relogio::agoraEstacao().date());
    // Cleared before the question below, so a similar product also starts without the factory
    // code, EAN, reference and image path of the one it is based on.
    for (QLineEdit* e : {EdtCodFabrica, EdtcEAN, EdtReferencia, edtdsCaminho})
        e->clear();
    Image1->setPixmap({});
    Image1->setText(QStringLiteral("Imagem não inserida"));
    EdtQtdReal->setText(QStringLiteral("0,00"));
    EdtQtdContabil->setText(QStringLiteral("0,00"));
    EdtFatorAtacarejo->setText(QStringLiteral("0"));
    ckbFundoCombatePobreza->setChecked(false);
    // Looked up by object name inside the list page; when there is no such combo the step is
    // skipped.
    if (auto* tipoItem = TBSheetMdCadastroConsulta->findChild<QComboBox*>(QStringLiteral("cbxTipoItem")))
        tipoItem->setCurrentIndex(0);
    valores_temp.fill({});

    // The question appears only when the list has a current row. Without one, the product starts
    // blank with no prompt.
    const bool copia = temLinhaLista()
        && zv::mensagens().pergunta(QStringLiteral("Deseja cadastrar um produto semelhante a este?"));
    if (copia) {
        // The page is checked again after the question. The tax handlers are called directly
        // because this branch changes neither combo, so no change signal would bring their
        // dependent fields up to date.
        if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) {
            PgCtrolDadosProdutos->setCurrentIndex(Geral);
            pgTributos->CbxTributacaoChange();
            pgTributos->CbxSTChange();
            EdtDescricao->setFocus();
            EdtDescricao->selectAll();
        }
        // A similar product keeps the remaining fields as they stand, but the invoice and the
        // stock quantities belong to the old one and start over.
        EdtNotaFiscal->clear();
        EdtQtdReal->setText(QStringLiteral("0,000"));
        EdtQtdContabil->setText(QStringLiteral("0,000"));
    } else {
        LimpaPaginas();
        LimpaGrid(SgFormulacao);
        LimpaGrid(SgIngredienteProduto);
        MostraRegimeTributario();
        cbxTipoComposicao->setCurrentIndex(0);
        CBxTpItem->setCurrentIndex(0);
        CBxIndicProducao->setCurrentIndex(0);
        Memo1->clear();
        // Zero is written with the configured price decimals, so the empty price fields have the
        // same format as typed prices; the other amounts use fixed formats.
        const QString precoZero = FormataDecimais(m_config.CasasPreco, 0);
        for (QLineEdit* e : {EdtValor, edtValorNovo, EdtVlatacado, edtVlAtacadoNovo})
            e->setText(precoZero);
        // Replaces the "0,00" given to the two stock fields before the question, so both branches
        // end with three decimals there.
        for (QLineEdit* e : {EdtValCompra, EdtQtdReal, EdtQtdContabil})
            e->setText(QStringLiteral("0,000"));
        LblPrecoSugerido->setText(QStringLiteral("0,000"));
        LblPrecoSugerido_A->setText(QStringLiteral("0,000"));
        EdtReducao->setText(QStringLiteral("0,0000"));
        // The fixed cost and other taxes zeros are provisional: the store configuration overwrites
        // both further down.
        for (QLineEdit* e : {EdtCustoMedio, EdtPeso, EdtPesoBruto, Edt_IcmsSub, EdtCustoFixo, EdtMargem, EdtMarkup,
                             EdtMargem_A, EdtMarkup_A, EdtMargemT, EdtIpi, EdtIcms, EdtFrete, EdtQtdMinima, EdtQtdMaxima,
                             EdtFatorAtacarejo, EdtRedIcmComp, EdtOutrosImpostos})
            e->setText(QStringLiteral("0,00"));
        for (QLabel* l : {LblAquisicao, LblIcmsFrete, LblIcms, LblIpi, LblCompraIpi, LblFrete, LblIcmsC01, LblIcmsC02,
                          LblIcmsC02_A, LblOutrosImpostos, LblOutrosImpostos_A, LblCustoFixo, LblCustoFixo_A, LblCustoFinal,
                          LblCustoFinal_A, lblvIpiVarejo, lblvIpiAtacado, LblMargem, LblMargem_A, LblPrecoSugeridoT})
            l->setText(QStringLiteral("0,00"));
        EdtUnd->setCurrentIndex(-1);
        for (QLineEdit* e : {Edt_Uf_Forneced, CbGrupo, CmbSubGrupo, CbxFornecedor, EdtCFOPD, EdtCFOPF, edtCFOPentradaD,
                             edtCFOPentradaF})
            e->clear();
        CbxFabricante->clear();
        for (QLabel* l : {LblRefer, LblCdBarras, LblUnd, LblForn, LblFab, LblCod})
            l->clear();
        LblProduto->setText(EdtDescricao->text());
        CkbAtivosD->setChecked(true);
        chkBxLotes->setChecked(false);
        // No branch chosen yet: the branches of the product shown before are not this one's.
        if (filiaisProduto)
            filiaisProduto = QList<int>();
    }

    LimpaCodigosAdicionais();
    DesbloqueiaCampos();
    BtnIteLote->setEnabled(false);
    {
        // Runs for both branches, so even a similar product takes the fixed cost and other taxes
        // from the store's current configuration, not from the product it was based on. One
        // snapshot supplies both values.
        const std::shared_ptr<const TConfiguracao> config = ConfiguracaoLoja().atual(db());
        EdtCustoFixo->setText(zv::formataNumero(config->real(QStringLiteral("nrCustoFixo")), 2, false));
        EdtOutrosImpostos->setText(zv::formataNumero(config->real(QStringLiteral("nrOutrosImpostos")), 2, false));
    }
    // A proposal only: the save takes the next free code in its own transaction.
    EdtCodProd->setText(QString::number(zv::cadprodutos::codigoProdutoProposto(db())));
    // Goes with the image path field cleared above: no image file from the previous product stays
    // remembered.
    caminho.clear();
    PgCtrolDadosProdutos->setCurrentIndex(Geral);
    EdtDescricao->setFocus();
}
