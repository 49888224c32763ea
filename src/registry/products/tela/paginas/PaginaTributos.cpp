// The tax page "Info. Tributárias de Venda" of the product screen: rate code, tax situation, the
// switch between product and service, substitution and IPI fields, the NCM look-up and the
// medicine fields.
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/CdProduto.h"
#include "products/consulta/Cfop.h"
#include "products/consulta/ClassificacaoFiscal.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/ConsultaImpFederais.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/comum/NumeroTela.h"

#include "domain/classificacao/NegNcm.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CampoFixo.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include <functional>
#include <memory>

using zv::cadprodutos::f2;
using zv::cadprodutos::f4;
using zv::cadprodutos::LegendaMercadoria;
using zv::cadprodutos::LegendaServico;
using zv::cadprodutos::numero;

namespace {

// The text of an empty value field, shared by the resets below so that they match the two-decimal
// form of the other values.
const QString Zero = QStringLiteral("0,00");


// Hands a control's key presses that carry text to a function; true from it swallows the key.
class FiltroTexto : public QObject {
public:
    // The filter is a child of dono, the control it watches, so it goes away with it and needs no
    // one to delete it.
    FiltroTexto(QObject* dono, std::function<bool(const QString&)> trata)
        : QObject(dono)
        , m_trata(std::move(trata))
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(e)->text();
            // Arrows and function keys carry no text, and Enter, Tab and Backspace carry control
            // characters, so they all pass on as usual. Only a printable first character reaches
            // m_trata, which decides whether the key is swallowed.
            if (!texto.isEmpty() && texto.at(0).isPrint() && m_trata(texto))
                return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<bool(const QString&)> m_trata;
};

// Picks the first item with that exact text; answers whether one was found (the selection
// stays as it was otherwise).
bool escolheItem(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto, Qt::MatchExactly);
    if (i < 0)
        return false;
    // Setting the index in code does not emit activated, so the handlers wired in liga stay
    // silent; a caller that needs the dependent fields updated must run the change handler itself.
    c->setCurrentIndex(i);
    return true;
}

// The tax page as the CFOP look-up's caller: a pick fills the CFOP edit that asked.
class ChamadorCfopProduto : public QObject, public zv::cadprodutos::ChamadorCFOP {
public:
    ChamadorCfopProduto(QObject* dono, TFrmCdProduto& tela)
        : QObject(dono)
        , m_tela(tela)
    {
    }
    // The edit waiting for the code and the first digit it accepts. Both are set by CfopPesquisa
    // before each look-up. The QPointer turns null if the edit is destroyed while the look-up is
    // open, which both callbacks test.
    QPointer<QLineEdit> campo;
    QChar digito;

    void recebeCfop(int, const QString& cdCFOP, const QString&, const QString&) override
    {
        if (!campo)
            return;
        // A code of another kind is refused and the edit keeps its text: for the sale field within
        // the state digito is 5, so 5102 is taken and 6102 is not.
        if (!cdCFOP.startsWith(digito)) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("O CFOP deste campo deve começar com %1.").arg(digito),
                                   QStringLiteral("Aviso"));
            return;
        }
        campo->setText(cdCFOP);
    }
    void cfopFechado() override
    {
        // The screen was minimised while the look-up was open.
        TFormPrincipal::ProcessaMsg();
        // A screen that stands alone is its own window; one inside the MDI area is minimised
        // through its QMdiSubWindow, so that is the one to restore. The focus is set only
        // afterwards, as a minimised window could not show it.
        QWidget* janela = m_tela.isWindow() ? static_cast<QWidget*>(&m_tela) : nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_tela.parentWidget()))
            janela = sub;
        if (janela && janela->isMinimized())
            janela->showNormal();
        if (campo) {
            campo->setFocus();
            campo->selectAll();
        }
    }

private:
    TFrmCdProduto& m_tela;
};

// A list whose entries show their code and, in a second column, its text: the box itself shows
// the code (the text it hands on), the open list both, side by side.
void listaCodigoETexto(QComboBox* c)
{
    // The model starts with no rows and two columns: whoever fills the list must put the code in
    // column 0 and its text in column 1. The box shows column 0 by default, which is why
    // currentText gives the code alone and can be compared and looked up as such.
    c->setModel(new QStandardItemModel(0, 2, c));
    auto* vista = new QTableView(c);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->verticalHeader()->setDefaultSectionSize(c->fontMetrics().height() + 6);
    vista->setShowGrid(false);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view is handed over last, already set up; the combo owns it from here on.
    c->setView(vista);
}

} // namespace

namespace zv::cadprodutos {

// Creates the page's controls and stores them in the screen's fields, then places them; no handler
// is wired here, since one may need a page that is not built yet. The layouts give the controls
// their parents. Most fields that show what a code stands for are made with cabecalho, because
// their text comes from the handlers below and not from typing.
void PaginaTributos::monta()
{
    auto* g = new QGridLayout(this);
    tela.Edit3 = cabecalho("Edit3");
    tela.Edit4 = cabecalho("Edit4");
    g->addWidget(codigoNome(tela.Edit3, nullptr, tela.Edit4), 0, 0, 1, 4);

    // The classification row's code stays hidden: the NCM field takes the NCM number itself (or
    // "*" for the table) and the code follows it.
    tela.edtcdclass = edit("edtcdclass", 60, 9);
    // The code box takes up to 9 characters through the key filter. It also serves as the page's
    // lock flag: its read-only state tells the NCM handlers whether the product is open for
    // editing.
    AplicaFiltro(tela.edtcdclass, Filtro::SoNumero);
    tela.edtcdclass->hide();
    tela.EdtMercosul = campoDoProduto("EdtMercosul", 90, "dsMercosul");
    travaTexto(tela.EdtMercosul, true);
    tela.EdtMercosul->setToolTip(QStringLiteral("Pressione * para obter a tabela de NCM (no caso de produto) ou Código "
                                           "Tributação no Município (no caso de serviço)"));
    tela.BtnNCM = botaoBusca("BtnNCM", QStringLiteral("Procurar NCM"));
    tela.edtCest = cabecalho("edtCest");
    tela.EditRegimeTributario = cabecalho("EditRegimeTributario");
    // Required on the save of this page: the regime's name and the description copied in.
    MarcaObrigatorio(tela.EditRegimeTributario);
    MarcaObrigatorio(tela.Edit4);
    par(g, 1, 0, QStringLiteral("NCM / CTM"), codigoNome(tela.EdtMercosul, tela.BtnNCM, tela.edtcdclass), 2);
    par(g, 1, 2, QStringLiteral("Código CEST"), tela.edtCest);
    par(g, 1, 3, QStringLiteral("Regime Tributário"), tela.EditRegimeTributario);

    // The PIS/COFINS debit of the NCM (read only).
    auto* pis = nomeia(new QGroupBox(QStringLiteral("Tributação do débito do PIS e COFINS")), "GrpPisCofins");
    pis->setToolTip(QStringLiteral("Estes dados não são alterados aqui ( somente visualização )"));
    auto* gp = new QGridLayout(pis);
    tela.Edit8 = cabecalho("Edit8");
    tela.Edit10 = cabecalho("Edit10");
    tela.Edit9 = cabecalho("Edit9");
    tela.Edit11 = cabecalho("Edit11");
    tela.edtAliqCredPisCofins = cabecalho("edtAliqCredPisCofins");
    par(gp, 0, 0, QStringLiteral("CST"), tela.Edit8);
    par(gp, 0, 1, QStringLiteral("Descrição"), tela.Edit10, 3);
    par(gp, 1, 0, QStringLiteral("PIS %"), tela.Edit9);
    par(gp, 1, 1, QStringLiteral("COFINS %"), tela.Edit11);
    par(gp, 1, 2, QStringLiteral("Crédito PIS/COFINS %"), tela.edtAliqCredPisCofins);
    g->addWidget(pis, 2, 0, 1, 4);

    tela.PgCtrolTributacao = nomeia(new QTabWidget, "PgCtrolTributacao");
    g->addWidget(tela.PgCtrolTributacao, 3, 0, 1, 4);
    g->setRowStretch(3, 1);

    // ICMS.
    auto* icms = nomeia(new QWidget, "TbShtIcms");
    tela.PgCtrolTributacao->addTab(icms, QStringLiteral("Tributação do débito do ICMS"));
    auto* gi = new QGridLayout(icms);
    tela.CbxTributacao = combo("CbxTributacao", {}, 70);
    tela.CbxST = combo("CbxST", {}, 80);
    // The two-column model must be in place before the list is filled, because setting a model
    // replaces the entries the box had.
    listaCodigoETexto(tela.CbxST);
    tela.EditDescricaoCST = cabecalho("EditDescricaoCST");
    tela.EdtValorImposto = cabecalho("EdtValorImposto");
    tela.EdtReducao = cabecalho("EdtReducao");
    tela.EdtMVAST = valor("EdtMVAST");
    tela.EdtMVASTRET = valor("EdtMVASTRET");
    // Both MVA boxes are bound to their own columns of Produto as rates, so their limits come from
    // the column and not from a length written here.
    ligaNumeroAColuna(tela.EdtMVAST, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("MVAST"));
    ligaNumeroAColuna(tela.EdtMVASTRET, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("MVASTRET"));
    tela.CkbMVAST = marca("CkbMVAST", QStringLiteral("MVAST"));
    tela.ckbFundoCombatePobreza = marca("ckbFundoCombatePobreza", QStringLiteral("Calcular Fundo de Combate a Pobreza (FCP)"));
    tela.EdtCFOPD = campoDoProduto("EdtCFOPD", 60, "dsCFOPD");
    tela.EdtCFOPF = campoDoProduto("EdtCFOPF", 60, "dsCFOPF");
    tela.edtCFOPentradaD = campoDoProduto("edtCFOPentradaD", 60, "dsCFOPEntD");
    tela.edtCFOPentradaF = campoDoProduto("edtCFOPentradaF", 60, "dsCFOPEntF");
    // 36 characters hold a whole code: 32 characters and four dashes. edtCdControleFCIExit counts
    // against the same figure, so the two must change together.
    tela.edtCdControleFCI = edit("edtCdControleFCI", 200, 36);
    // More than a caption: its text is the page's record of whether the product is goods or a
    // service. CbxTributacaoChange sets it, and AlternaProdutoServico, NcmDigitado and VerificaNcm
    // compare it with the two legends, so it must never be given another text.
    tela.Label13 = rotulo("Label13", zv::cadprodutos::LegendaMercadoria);
    tela.Label38 = rotulo("Label38", QStringLiteral("CST ICMS"));
    tela.Label39 = rotulo("Label39", QStringLiteral("Descrição CST"));
    tela.CbxTributacao->setToolTip(QStringLiteral("Código da alíquota de ICMS ou ISS cadastrada na Impressora Fiscal (PAF-ECF)"));
    tela.EdtValorImposto->setToolTip(QStringLiteral("Alíquota de débito de ICMS ou ISS"));
    tela.EdtReducao->setToolTip(QStringLiteral("Redução de ICMS ou ISS de débito do produto para o PAF-ECF"));
    tela.CbxST->setToolTip(QStringLiteral("Código da Situação Tributária"));
    par(gi, 0, 0, QStringLiteral("Cód Alíquota"), tela.CbxTributacao);
    par(gi, 0, 1, tela.Label13, tela.EdtValorImposto);
    par(gi, 0, 2, QStringLiteral("Redução%"), tela.EdtReducao);
    par(gi, 0, 3, tela.Label38, tela.CbxST);
    par(gi, 1, 0, tela.Label39, tela.EditDescricaoCST, 4);
    tela.lblMVAST = rotulo("lblMVAST", QStringLiteral("MVA"));
    tela.lblMVA = rotulo("lblMVA", QStringLiteral("MVA%"));
    // The information sign as the style's picture: a font may have no glyph for it.
    tela.Image2 = rotulo("Image2", QString());
    {
        const int lado = tela.Image2->fontMetrics().height();
        // The picture is asked for at the height of the label's font, so the sign stays in line
        // with the caption beside it.
        tela.Image2->setPixmap(tela.Image2->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(lado, lado));
    }
    tela.Image2->setToolTip(QStringLiteral("MVA RETIDO para calculo do ICMS Substituto ( caso não exista preencher com 0,00 )"));
    tela.EdtMVAST->setToolTip(QStringLiteral("MVA para calculo do ICMS Substituto na emissão de NF-e ( caso não exista preencher "
                                        "com 0,00 )"));
    // Copied from Image2, so that label's tooltip has to be set first.
    tela.EdtMVASTRET->setToolTip(tela.Image2->toolTip());
    tela.CkbMVAST->setToolTip(QStringLiteral("Possibilita o calculo de MVA substituto na emissão de Nota Fiscal"));
    par(gi, 2, 0, tela.lblMVAST, tela.EdtMVAST);
    {
        // par takes a single label as caption, while this one needs the text and the information
        // sign together. The cell is therefore built by hand, with the same 1-pixel spacing as
        // par, to line up with the MVA field beside it.
        auto* rotuloRetido = new QWidget;
        auto* rr = new QHBoxLayout(rotuloRetido);
        rr->setContentsMargins(0, 0, 0, 0);
        rr->setSpacing(3);
        rr->addWidget(tela.lblMVA);
        rr->addWidget(tela.Image2);
        rr->addStretch();
        auto* caixa = new QVBoxLayout;
        caixa->setSpacing(1);
        caixa->addWidget(rotuloRetido);
        caixa->addWidget(tela.EdtMVASTRET);
        gi->addLayout(caixa, 2, 1);
    }
    gi->addWidget(tela.CkbMVAST, 2, 2, Qt::AlignBottom);
    gi->addWidget(tela.ckbFundoCombatePobreza, 2, 3, Qt::AlignBottom);
    // The CFOP codes as a small table: sale and purchase by row, within and outside the state by column.
    {
        auto* gc = new QGridLayout;
        gc->setHorizontalSpacing(6);
        gc->setVerticalSpacing(2);
        gc->addWidget(rotulo("lblCFOPDentro", QStringLiteral("Dentro")), 0, 1, Qt::AlignHCenter);
        gc->addWidget(rotulo("lblCFOPFora", QStringLiteral("Fora")), 0, 2, Qt::AlignHCenter);
        gc->addWidget(rotulo("lblCFOPVenda", QStringLiteral("CFOP Venda")), 1, 0);
        gc->addWidget(tela.EdtCFOPD, 1, 1);
        gc->addWidget(tela.EdtCFOPF, 1, 2);
        gc->addWidget(rotulo("lblCFOPCompra", QStringLiteral("CFOP Compra")), 2, 0);
        gc->addWidget(tela.edtCFOPentradaD, 2, 1);
        gc->addWidget(tela.edtCFOPentradaF, 2, 2);
        gc->setColumnStretch(3, 1);
        gi->addLayout(gc, 3, 0, 1, 4);
    }
    // Equal stretch on the four columns keeps the fields of the different rows aligned when the
    // page is widened.
    for (int c = 0; c < 4; ++c)
        gi->setColumnStretch(c, 1);
    par(gi, 4, 0, QStringLiteral("Código FCI"), tela.edtCdControleFCI, 2);
    gi->setRowStretch(5, 1);

    // IPI.
    auto* ipi = nomeia(new QWidget, "TbShtIpi");
    tela.PgCtrolTributacao->addTab(ipi, QStringLiteral("Tributação do débito do IPI"));
    auto* gipi = new QGridLayout(ipi);
    tela.CbxTributacaoIPI = combo("CbxTributacaoIPI", {}, 70);
    tela.CbxSitIPI = combo("CbxSitIPI", {}, 70);
    tela.EdtValorIPI = cabecalho("EdtValorIPI");
    tela.EdtStIPI = cabecalho("EdtStIPI");
    par(gipi, 0, 0, QStringLiteral("Cód. IPI"), tela.CbxTributacaoIPI);
    par(gipi, 0, 1, QStringLiteral("Alíquota IPI %"), tela.EdtValorIPI);
    par(gipi, 0, 2, QStringLiteral("CST IPI"), tela.CbxSitIPI);
    par(gipi, 1, 0, QStringLiteral("Descrição CST IPI"), tela.EdtStIPI, 4);
    gipi->setRowStretch(2, 1);
    gipi->setColumnStretch(3, 1);

    // Medicines.
    auto* med = nomeia(new QWidget, "TbShtMedicamentos");
    tela.PgCtrolTributacao->addTab(med, QStringLiteral("Medicamentos"));
    auto* gm = new QGridLayout(med);
    // The digit before each text is the entry's code. The last entry stands for no type, and is
    // not the same as index -1, the state in which combo leaves the box.
    tela.CbxTpProduto = combo("CbxTpProduto",
                         {QStringLiteral("0 - Similar"), QStringLiteral("1 - Genérico"),
                          QStringLiteral("2 - Ético ou de marca"), QStringLiteral("<Nenhum tipo>")},
                         180);
    tela.CbxReferenciaST = combo("CbxReferenciaST",
                            {QStringLiteral("0 - Referente ao preço tabelado ou preço máximo sugerido"),
                             QStringLiteral("1 - Margem de valor agregado"), QStringLiteral("2 - Referente à Lista Negativa"),
                             QStringLiteral("3 - Referente à Lista Positiva"), QStringLiteral("4 - Referente à Lista Neutra"),
                             QStringLiteral("<Nenhum tipo>")},
                            330);
    tela.edtPrecoMaxConsumidor = valor("edtPrecoMaxConsumidor");
    ligaNumeroAColuna(tela.edtPrecoMaxConsumidor, TipoNumero::Preco, QStringLiteral("Produto"), QStringLiteral("PrecoMaxConsumidor"));
    par(gm, 0, 0, QStringLiteral("Tipo de Produto"), tela.CbxTpProduto);
    par(gm, 0, 1, QStringLiteral("Tipo de Referência (ICMS ST)"), tela.CbxReferenciaST);
    tela.edtPrecoMaxConsumidor->setToolTip(QStringLiteral("Preço máximo ao consumidor"));
    par(gm, 0, 2, QStringLiteral("P.M.C."), tela.edtPrecoMaxConsumidor);
    gm->setRowStretch(1, 1);
}

// Must run after every page is built: btnImpFederais, Edt_IcmsSub and EdtAnvisa are not created by
// this page, and a null pointer here would leave their handlers unwired.
void PaginaTributos::liga()
{
    const auto escolha = [this](QComboBox* c, void (PaginaTributos::*h)()) {
        // activated fires only when the user picks an entry, even the one already chosen. Filling
        // the combos while a record loads therefore does not recompute prices over the stored
        // ones.
        connect(c, &QComboBox::activated, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    escolha(tela.CbxTributacao, &PaginaTributos::CbxTributacaoChange);
    escolha(tela.CbxST, &PaginaTributos::CbxSTChange);
    escolha(tela.CbxTributacaoIPI, &PaginaTributos::CbxTributacaoIPIChange);
    escolha(tela.CbxSitIPI, &PaginaTributos::CbxSitIPIChange);
    connect(tela.btnImpFederais, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImpFederaisClick(); }));
    // The headings are copied again each time the tax page comes to the front, since code and
    // description may have changed on the General page meanwhile. The index is read from the tab
    // widget instead of the signal's argument, which may name a page that was refused.
    connect(tela.PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (tela.PgCtrolDadosProdutos->currentIndex() == TFrmCdProduto::InfoTributaria)
                    TabSheetInfoTributariaEnter();
            }));

    // The IPI codes are chosen from their lists only: typed characters are dropped.
    for (QComboBox* c : {tela.CbxTributacaoIPI, tela.CbxSitIPI})
        c->installEventFilter(new FiltroTexto(c, [](const QString&) { return true; }));
    // The star opens the table and never lands in the field. The filter sees the key before the
    // edit does, so this works although the edit is locked. With the page closed, or for other
    // characters, false lets the key go its normal way.
    tela.EdtMercosul->installEventFilter(new FiltroTexto(tela.EdtMercosul, [this](const QString& texto) {
        if (texto != QLatin1String("*") || tela.edtcdclass->isReadOnly())
            return false;
        zv::protege(this, [this] { EdtMercosulKeyPress(); });
        return true;
    }));

    // The screen's own filter watches these fields for the loss of focus and then asks the pages
    // through saida, which is where their exit handlers start.
    for (QLineEdit* e : {tela.Edt_IcmsSub, tela.EdtMercosul, tela.edtPrecoMaxConsumidor, tela.EdtAnvisa})
        e->installEventFilter(&tela);
}

// True means that the field is handled here, not that its handler ran: a read-only field also
// gives true. The tests are chained with ||, so the first match ends the search, and a field of
// another page falls through to false.
bool PaginaTributos::saida(QObject* alvo)
{
    // Browsing leaves the values alone: only an open field is rewritten on exit.
    const auto sai = [&](QLineEdit* campo, void (PaginaTributos::*h)()) {
        if (alvo != campo)
            return false;
        if (!campo->isReadOnly())
            zv::protege(this, [&] { (this->*h)(); });
        return true;
    };
    if (alvo == tela.EdtMercosul) {
        // EdtMercosul itself is always read-only: the code beside it tells whether the page is open.
        if (!tela.edtcdclass->isReadOnly())
            zv::protege(this, [this] { EdtMercosulExit(); });
        return true;
    }
    return sai(tela.Edt_IcmsSub, &PaginaTributos::Edt_IcmsSubExit)
        || sai(tela.edtPrecoMaxConsumidor, &PaginaTributos::edtPrecoMaxConsumidorExit)
        || sai(tela.EdtAnvisa, &PaginaTributos::EdtAnvisaExit);
}

// --- Rate code and the product/service switch ---

void PaginaTributos::CbxTributacaoChange()
{
    // The text is looked up in the rates table; the result is empty when the code has no row
    // there, which is kept apart from a rate of zero.
    const QString codigo = tela.CbxTributacao->currentText();
    const std::optional<AliquotaIcms> aliquota = aliquotaIcms(tela.db(), codigo);
    if (!aliquota) {
        // Another code's rates would be wrong (and its kind could turn the product into a
        // service): the rates are emptied and the product stays as it was.
        tela.EdtValorImposto->clear();
        tela.EdtReducao->clear();
        tela.LblIcmsC01->clear();
        if (!codigo.trimmed().isEmpty())
            zv::mensagens().avisa(QStringLiteral("O código de alíquota \"%1\" não está cadastrado nas alíquotas. Escolha "
                                                 "outro código.")
                                      .arg(codigo));
        return;
    }
    // The rate shown includes the poverty-fund part: 18 with an FCP of 2 shows as 20,00.
    tela.EdtValorImposto->setText(f2(aliquota->vlValor + aliquota->vlAliqFCP));
    tela.EdtReducao->setText(f4(aliquota->nrReducao));
    const double reduzida = aliquota->vlAliquotaReduzida;
    // A reduced rate above zero takes the place of the full one in the price composition's label;
    // with none, the label repeats the text set just above, so EdtValorImposto has to be filled
    // first.
    tela.LblIcmsC01->setText(reduzida > 0 ? f2(reduzida) : tela.EdtValorImposto->text());
    // Flag C means goods, and whatever else counts as a service. The caption must change before
    // AlternaProdutoServico, which reads it to choose its side, and the recompute comes last so
    // that it works on the fields as the switch leaves them.
    tela.Label13->setText(aliquota->dsFlag == QLatin1String("C") ? LegendaMercadoria : LegendaServico);
    AlternaProdutoServico();
    tela.pgPreco->RecalculaComposicao();
}

// Brings the fields in line with the kind named by Label13. Turning into a service stores the
// goods values in valores_temp, fills in fixed ones and disables the fields; turning back enables
// them and restores what was stored. The disabled state of EdtEmbalagem is the sign that a service
// was shown, so it is read before the fields are enabled again.
void PaginaTributos::AlternaProdutoServico()
{
    // Unit, packaging, shelf, weights, average cost and quantities: what a service does not have.
    QLineEdit* const mercadoria[] = {tela.EdtEmbalagem, tela.EdtPrateleira, tela.EdtPeso,     tela.EdtPesoBruto, tela.EdtCustoMedio,
                                     tela.EdtQtdMinima, tela.EdtQtdMaxima,  tela.EdtQtdReal, tela.EdtQtdContabil};
    const bool novo = tela.Status == TFrmCdProduto::Novo;
    if (tela.Label13->text() == LegendaServico) {
        tela.edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação dos Serviços"));
        tela.EdtMercosul->setToolTip(QStringLiteral("NCM do serviço"));
        if (!novo) {
            // Slot 0 keeps the tax situation, slot 1 the unit, and slots 2 to 10 the nine goods
            // fields in the order of the array: packaging in 2, shelf in 3, weight in 4, up to the
            // book quantity in 10. The restore below counts the same way, so a new field must be
            // added to the array and to both loops. A new product has no stored values to keep, so
            // nothing is saved for it.
            tela.valores_temp[0] = tela.CbxST->currentText();
            tela.valores_temp[1] = tela.EdtUnd->currentText();
            for (int i = 0; i < 9; ++i)
                tela.valores_temp[i + 2] = mercadoria[i]->text();
        }
        const bool simples = tela.m_config.tpEmpresa == QLatin1String("S");
        // The list holds four-character codes when tpEmpresa is S and three-character ones
        // otherwise, so the code sought depends on it. CbxSTChange is called by hand because a
        // choice made in code emits no activated; if the list lacks the code, the situation stays
        // as it was.
        if (escolheItem(tela.CbxST, simples ? QStringLiteral("0400") : QStringLiteral("041")))
            CbxSTChange();
        // A unit list without SER gets it added at the end, so count - 1 is the new entry. On the
        // next switch it is found and not added twice.
        if (!escolheItem(tela.EdtUnd, QStringLiteral("SER"))) {
            tela.EdtUnd->addItem(QStringLiteral("SER"));
            tela.EdtUnd->setCurrentIndex(tela.EdtUnd->count() - 1);
        }
        tela.EdtEmbalagem->clear();
        tela.EdtPrateleira->clear();
        for (QLineEdit* e : {tela.EdtPeso, tela.EdtPesoBruto, tela.EdtCustoMedio, tela.EdtQtdMinima, tela.EdtQtdMaxima})
            e->setText(Zero);
        tela.EdtQtdReal->setText(QStringLiteral("1000,00"));
        tela.EdtQtdContabil->setText(QStringLiteral("1000,00"));
        tela.CbxST->setEnabled(false);
        // Disabled, not just read-only: the isEnabled test further down relies on it to know that
        // a service was shown.
        for (QLineEdit* e : mercadoria)
            e->setEnabled(false);
        return;
    }
    tela.edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação fiscal (NCM)"));
    tela.EdtMercosul->setToolTip(QStringLiteral("NCM do produto"));
    // The goods fields are disabled only while a service is shown.
    const bool eraServico = !tela.EdtEmbalagem->isEnabled();
    // Goods shown after a service get their fields back (browsing keeps them read-only).
    for (QLineEdit* e : mercadoria)
        e->setEnabled(true);
    // What was kept is put back only when the product was a service a moment ago: a later goods
    // code keeps what the user typed since, and a copy of a similar product keeps the unit,
    // packaging and quantities it copied.
    if (!eraServico || (tela.valores_temp[0].isEmpty() && !novo))
        return;
    // Done before the combo is enabled again, with the change handler called only if the kept code
    // is still in the list; otherwise the description would be rebuilt for nothing.
    if (escolheItem(tela.CbxST, tela.valores_temp[0]))
        CbxSTChange();
    // A unit that is no longer in the list gives -1, and so does an empty kept text: the box then
    // shows no unit instead of the SER left by the service.
    const int unidade = tela.EdtUnd->findText(tela.valores_temp[1], Qt::MatchExactly);
    tela.EdtUnd->setCurrentIndex(tela.valores_temp[1].isEmpty() ? -1 : unidade);
    for (int i = 0; i < 9; ++i) {
        // Packaging and shelf are texts; the others are values, "0,00" when nothing was kept.
        const QString& guardado = tela.valores_temp[i + 2];
        // Index 0 and 1 are packaging and shelf, so an empty text goes back as empty; from index 2
        // on, an empty text becomes 0,00.
        mercadoria[i]->setText(guardado.isEmpty() && i >= 2 ? Zero : guardado);
    }
    tela.CbxST->setEnabled(true);
    tela.EdtUnd->setEnabled(true);
}

// --- Tax situation and the substitution rate ---

void PaginaTributos::CbxSTChange()
{
    if (tela.CbxST->currentIndex() < 0) {
        // No situation chosen: the combo shows none. Its list is the screen's, filled at set-up.
        tela.CbxST->setCurrentIndex(-1);
        return;
    }
    tela.verificaCodigoFCI();
    // The map is keyed by the code the box shows; a code without an entry gives an empty
    // description. The tooltip repeats it for texts longer than the field.
    const QString descricao = tela.m_descricaoST.value(tela.CbxST->currentText());
    tela.EditDescricaoCST->setText(descricao);
    tela.EditDescricaoCST->setToolTip(descricao);
    tela.pgPreco->configurarCamposMVA();
    // The federal deduction comes off the percentage before it is applied to each suggested price:
    // with 10 in the field, a deduction of 3 and a suggested price of 200, the label shows 200 x 7
    // / 100 = 14,00. Retail and wholesale (_A) use the same percentage.
    const double outros = numero(tela.EdtOutrosImpostos->text()) - tela.Desc_Federal;
    tela.LblOutrosImpostos->setText(f2(numero(tela.LblPrecoSugerido->text()) * outros / 100));
    tela.LblOutrosImpostos_A->setText(f2(numero(tela.LblPrecoSugerido_A->text()) * outros / 100));
    tela.grpReducao->hide();
}

void PaginaTributos::Edt_IcmsSubExit()
{
    if (tela.Edt_IcmsSub->text().isEmpty())
        tela.Edt_IcmsSub->setText(QStringLiteral("0"));
    tela.Edt_IcmsSub->setText(f2(numero(tela.Edt_IcmsSub->text())));
    // Only a situation of ICMS charged before by substitution (CST 60, CSOSN 500) has this rate.
    const int situacao = tela.CbxST->currentText().mid(1, 3).toInt();
    // The first character of the code is skipped and up to three are read: 060 gives 60 and 0500
    // gives 500, which keep the rate, while 041 gives 41 and leads to the question. It is asked
    // only for a rate above zero, and on a refusal the typed rate stays and enters the recompute.
    if (situacao != 60 && situacao != 500 && numero(tela.Edt_IcmsSub->text()) > 0
        && zv::mensagens().pergunta(QStringLiteral("Não existe alíquota de ICMS Substituto para CSOSN ou CST diferentes "
                                                   "de 60 ou 500.\n\nDeseja zerar esse campo?")))
        tela.Edt_IcmsSub->setText(Zero);
    tela.pgPreco->RecalculaComposicao();
}

// --- IPI ---

void PaginaTributos::CbxTributacaoIPIChange()
{
    // A chosen entry or a text in the box counts as a code. A code with no rate in the table gives
    // 0,00, not an empty field. The rate goes both to this page and to lblpIpi, and has to be
    // there before the recompute.
    if (tela.CbxTributacaoIPI->currentIndex() >= 0 || !tela.CbxTributacaoIPI->currentText().isEmpty()) {
        const QString taxa = f2(aliquotaIpi(tela.db(), tela.CbxTributacaoIPI->currentText()).value_or(0));
        tela.EdtValorIPI->setText(taxa);
        tela.lblpIpi->setText(taxa);
    } else {
        tela.EdtValorIPI->clear();
        // Without an IPI code the percentage and both amounts, retail and wholesale, are reset, so
        // no figure of the earlier code remains on the price page.
        for (QLabel* l : {tela.lblpIpi, tela.lblvIpiVarejo, tela.lblvIpiAtacado})
            l->setText(Zero);
    }
    tela.pgPreco->RecalculaComposicao();
}

void PaginaTributos::CbxSitIPIChange()
{
    // Only a box with neither entry nor text clears the description; otherwise the text is looked
    // up, even when it matches no entry of the list.
    if (tela.CbxSitIPI->currentIndex() < 0 && tela.CbxSitIPI->currentText().isEmpty()) {
        tela.EdtStIPI->clear();
        return;
    }
    tela.EdtStIPI->setText(descricaoSituacaoIpi(tela.db(), tela.CbxSitIPI->currentText()));
}

// --- NCM ---

void PaginaTributos::EdtMercosulKeyPress()
{
    // The guard lives until the handler returns, so it spans the look-up window as well as the
    // notices VerificaNcm may show afterwards.
    const zv::SemEnterParaTab semEnter;
    if (tela.Label13->text() == LegendaServico) {
        AbreClassificacao(true);
        return;
    }
    AbreClassificacao(false);
    // This runs even when the look-up was closed without a pick: the code already there is checked
    // again, and an empty one ends the check at once. The look-up does not set the federal
    // deduction, so the recompute has to wait until after this call.
    VerificaNcm(tela.edtcdclass->text(), tela.m_config.tpEmpresa);
    // A recompute makes sense only with a cost to start from; with either value at zero the prices
    // are left as they are.
    if (numero(tela.LblAquisicao->text()) > 0 && numero(tela.EdtValCompra->text()) > 0)
        tela.pgPreco->RecalculaComposicao();
}

void PaginaTributos::AbreClassificacao(bool servico)
{
    const auto escolhido = servico ? zv::cadprodutos::ConsultaClassificacaoServico(this)
                                   : zv::cadprodutos::ConsultaClassificacaoFiscal(this);
    // Closing the look-up without a choice leaves the fields untouched. The code and the number
    // shown are always set as a pair, and setText also clears the edit's modified flag, so the
    // exit that follows treats the number as picked, not typed.
    if (escolhido) {
        tela.edtcdclass->setText(escolhido->codigo);
        tela.EdtMercosul->setText(escolhido->classificacao);
        // The PIS and COFINS fields are filled for goods only; the service table's pick brings
        // just its code and its number.
        if (!servico) {
            tela.Edit9->setText(f2(escolhido->nrPis));
            tela.Edit11->setText(f2(escolhido->nrCofins));
            tela.Edit8->setText(escolhido->cstPis());
            tela.Edit10->setText(escolhido->descricaoCstPis());
        }
    }
    if (tela.EdtMercosul->isEnabled()) {
        // The look-up was a window of its own, so the screen is activated before the field takes
        // the focus, with or without a pick.
        activateWindow();
        tela.EdtMercosul->setFocus();
    }
}

void PaginaTributos::EdtMercosulExit()
{
    // The modified flag is set by the user's typing and cleared by setText, so it tells a typed
    // number, which must be looked up, from one put there by the load or the table, whose code is
    // already known and is only checked again.
    if (tela.EdtMercosul->isModified()) {
        NcmDigitado();
        return;
    }
    tela.edtcdclass->setText(tela.edtcdclass->text().remove(QLatin1Char('*')));
    VerificaNcm(tela.edtcdclass->text(), tela.m_config.tpEmpresa);
}

// Turns a typed number into a classification: check its form, then the official list, then the
// store's own table, then offer to register it. Each refusal leaves through return before
// edtcdclass is written, so the former code stays until a new one has been found. It also leaves
// the edit marked as modified, and the next exit checks the text again.
void PaginaTributos::NcmDigitado()
{
    const bool servico = tela.Label13->text() == LegendaServico;
    const QString ncm = tela.EdtMercosul->text().trimmed();
    const auto recusa = [this](const QString& aviso) {
        zv::mensagens().avisa(aviso);
        tela.EdtMercosul->setFocus();
        tela.EdtMercosul->selectAll();
    };
    // An emptied number also empties the hidden code and all that was copied from it; otherwise
    // the product would keep a classification that the page no longer shows.
    if (ncm.isEmpty()) {
        // No classification: the save asks for one where goods for resale need it.
        for (QLineEdit* e : {tela.edtcdclass, tela.EdtMercosul, tela.Edit8, tela.Edit9, tela.Edit10, tela.Edit11, tela.edtCest})
            e->clear();
        return;
    }
    // For goods the text must be exactly eight digits: 84713012 passes, while 8471.30.12 has ten
    // characters and is refused. Service codes have no fixed form here.
    if (!servico && (ncm.size() != 8 || SoDigitos(ncm) != ncm)) {
        recusa(QStringLiteral("O NCM deve ter 8 dígitos!"));
        return;
    }
    // Goods take an NCM in force in the official list (with no list to tell by, any registered one).
    const TNegNcm::SituacaoOficial oficial = servico ? TNegNcm::SituacaoOficial::SemLista : TNegNcm::situacaoOficial(ncm);
    // A service is given SemLista above, so it passes this test and later misses the offer to
    // register, which asks for Vigente. Its code has to be in the store's table already.
    if (oficial == TNegNcm::SituacaoOficial::ForaDaLista) {
        recusa(QStringLiteral("O NCM %1 não consta na tabela oficial de NCM em vigor!").arg(ncm));
        return;
    }
    auto codigo = codigoDoNcm(tela.db(), ncm, servico);
    // An NCM of the official list the store has not classified yet is registered on the spot by a
    // user who may include fiscal classifications.
    if (!codigo && oficial == TNegNcm::SituacaoOficial::Vigente
        && VerificaPermissao(QStringLiteral("112"), QStringLiteral("N"), false) == QLatin1String("S")) {
        if (zv::mensagens().pergunta(QStringLiteral("NCM não cadastrado! Deseja cadastrá-lo com a descrição da tabela oficial de NCM "
                                                    "(\"%1\")?")
                                         .arg(TNegNcm::descricaoOficial(ncm)))) {
            // Registering may yield nothing; codigo then stays empty, just as when the user
            // answers no, and the test below handles both.
            if (const std::optional<TNcm> n = TNegNcm::classificacaoDaListaOficial(ncm))
                codigo = n->codigo();
        }
        // The user has already been asked about this number, so the field just takes the focus
        // back, without the notice that follows for the other cases.
        if (!codigo) {
            tela.EdtMercosul->setFocus();
            tela.EdtMercosul->selectAll();
            return;
        }
    }
    if (!codigo) {
        recusa(servico ? QStringLiteral("Código de serviço não cadastrado! Pressione * para consultar a tabela.")
                       : QStringLiteral("NCM não cadastrado! Pressione * para consultar a tabela de NCM."));
        return;
    }
    tela.edtcdclass->setText(QString::number(*codigo));
    if (!servico) {
        // The tax fields are replaced as a group, and only if the row can be read; the values are
        // those of the code just found, not of the typed text.
        if (const auto n = ncmMercadoria(tela.db(), *codigo)) {
            tela.Edit9->setText(f2(n->pis));
            tela.Edit11->setText(f2(n->cofins));
            tela.Edit8->setText(n->cstPis);
            tela.Edit10->setText(n->descricaoPis);
            tela.edtCest->setText(n->cest);
        }
    }
    // Sets the federal deduction and rewrites the number from the table, so it needs the new code
    // in edtcdclass and has to come before the recompute.
    VerificaNcm(tela.edtcdclass->text(), tela.m_config.tpEmpresa);
    // VerificaNcm may return before it rewrites the number, which would leave the flag set and
    // repeat this whole search on the next exit.
    tela.EdtMercosul->setModified(false);
    if (!servico && numero(tela.LblAquisicao->text()) > 0 && numero(tela.EdtValCompra->text()) > 0)
        tela.pgPreco->RecalculaComposicao();
}

// --- Medicines ---

void PaginaTributos::edtPrecoMaxConsumidorExit()
{
    // Rewrites the price with two decimals, so that 12,5 becomes 12,50.
    tela.edtPrecoMaxConsumidor->setText(f2(numero(tela.edtPrecoMaxConsumidor->text())));
}

void PaginaTributos::EdtAnvisaExit()
{
    const QString codigo = tela.EdtAnvisa->text();
    // An empty field and the word ISENTO are kept as they are; any other text is taken as a
    // registration code and brought to 13 characters.
    if (!codigo.isEmpty() && codigo != QLatin1String("ISENTO"))
        tela.EdtAnvisa->setText(CompletaZerosEsquerda(codigo, 13));
}

// --- Page entry and the federal-tax detail ---

void PaginaTributos::TabSheetInfoTributariaEnter()
{
    // Copies, not links: they show the General page as it was when this page came to the front.
    // Edit4 is one of the fields required on the save, so it would stay empty if this did not run.
    tela.Edit3->setText(tela.EdtCodProd->text());
    tela.Edit4->setText(tela.EdtDescricao->text());
}

void PaginaTributos::btnImpFederaisClick()
{
    // When new prices are entered as pending, the detail works on those boxes; otherwise on the
    // prices in use. The wholesale price is passed before the retail one.
    const bool novos = tela.m_config.informarRemarcacao;
    std::unique_ptr<TFormConsultaImpFederais> detalhe;
    try {
        detalhe = std::make_unique<TFormConsultaImpFederais>(
            nullptr, numero(tela.EdtOutrosImpostos->text()) - tela.Desc_Federal,
            numero((novos ? tela.edtVlAtacadoNovo : tela.EdtVlatacado)->text()), numero((novos ? tela.edtValorNovo : tela.EdtValor)->text()),
            numero(tela.EdtValCompra->text()), tela.edtcdclass->text());
    } catch (const std::exception&) {
        // The detail could not be built: nothing is shown.
        return;
    }
    // exec holds the screen until the detail is closed, and the unique_ptr then deletes it, as it
    // was built with no parent.
    detalhe->exec();
}

bool PaginaTributos::edtCdControleFCIExit()
{
    // The edit keeps its four dashes: more than 4 characters is something typed, 36 the whole code.
    const int tamanho = int(RemoveTexto(tela.edtCdControleFCI->text(), QStringLiteral(" ")).size());
    // Spaces are taken out first. An untouched field counts 4 (its dashes) and passes, a whole
    // code counts 36 and passes, while 20 characters typed with the dashes count 24 and are
    // refused. The message speaks of 32 because it leaves the dashes out.
    if (tamanho > 4 && tamanho < 36) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("O código de controle da FCI deve possuir 32 caracteres!"),
                               QStringLiteral("Atenção"));
        // The focus goes back to the field, and false tells the caller that the code is
        // incomplete.
        tela.edtCdControleFCI->setFocus();
        return false;
    }
    return true;
}

// Reads the classification of a stored code again: for a service just its number, for goods also
// the federal deduction used by the price rules. An empty code changes nothing, and a code that is
// not found brings a notice while the earlier number and deduction stay in place.
void PaginaTributos::VerificaNcm(const QString& codigo, const QString& regime)
{
    const QString cd = codigo.trimmed();
    if (cd.isEmpty())
        return;
    if (tela.Label13->text() == LegendaServico) {
        // The box takes 9 characters at most, and 999999999 is within the range of int; a text
        // that is no number converts to 0.
        const auto servico = classificacaoServico(tela.db(), cd.toInt());
        if (!servico) {
            zv::mensagens().avisa(QStringLiteral("NCM deste serviço não encontrado!"));
            tela.edtcdclass->setFocus();
            return;
        }
        tela.EdtMercosul->setText(*servico);
        return;
    }
    // With a caption that is neither legend the kind is unknown, so nothing is looked up or
    // changed.
    if (tela.Label13->text() != LegendaMercadoria)
        return;
    const auto ncm = ncmComPisCofins(tela.db(), cd.toInt());
    if (!ncm) {
        zv::mensagens().avisa(QStringLiteral("NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!"));
        tela.edtcdclass->setFocus();
        return;
    }
    // The regime given decides the Simples part; the store's regime decides the PIS/COFINS part.
    double deducao = DeducaoFederal(regime, tela.CbxST->currentText(), tela.m_config.aliqIcmsSimples, false, 0);
    // The second value of the row decides. At 0, a store of type N or R replaces the deduction
    // worked out above with the fixed one of its regime; any other store type, or a value other
    // than 0, keeps it.
    if (ncm->second == 0) {
        if (tela.m_config.tpEmpresa == QLatin1String("N"))
            deducao = DeducaoPisCofinsPresumido;
        else if (tela.m_config.tpEmpresa == QLatin1String("R"))
            deducao = DeducaoPisCofinsReal;
    }
    tela.vDesc_Federal = deducao;
    // Shows the number as the table has it, which also clears the edit's modified flag.
    tela.EdtMercosul->setText(ncm->first);
}

// --- CFOPs ---

QChar PaginaTributos::primeiroDigitoCfop(const QLineEdit* campo) const
{
    // The first digit of a CFOP tells its direction: 5 and 6 are sales within and outside the
    // state, 1 and 2 purchases within and outside it. The 0 at the end is for an edit that is none
    // of the four.
    if (campo == tela.EdtCFOPD)
        return u'5';
    if (campo == tela.EdtCFOPF)
        return u'6';
    if (campo == tela.edtCFOPentradaD)
        return u'1';
    if (campo == tela.edtCFOPentradaF)
        return u'2';
    return u'0';
}

void PaginaTributos::CfopExit(QLineEdit* campo)
{
    const QString cfop = campo->text();
    // An empty field is accepted, as the code is optional here; only a typed code that is not
    // registered brings the notice.
    if (cfop.isEmpty() || TNEGCFOP::existe(cfop))
        return;
    {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("CFOP não cadastrado"), QStringLiteral("Aviso"));
    }
    // Once the focus has settled on the next control: the field takes it back with its text selected.
    QTimer::singleShot(0, campo, [campo] {
        campo->setFocus();
        campo->selectAll();
    });
}

void PaginaTributos::CfopPesquisa(QLineEdit* campo)
{
    // One caller object serves all four edits. It is created on the first look-up, owned by the
    // page and used again afterwards; the cast holds because m_chamadorCfop is given only this
    // type here.
    auto* chamador = static_cast<ChamadorCfopProduto*>(m_chamadorCfop);
    if (!chamador) {
        chamador = new ChamadorCfopProduto(this, tela);
        m_chamadorCfop = chamador;
    }
    // Field and digit are set before the look-up opens, since a pick is checked against them and
    // would otherwise go to the edit of the previous search.
    chamador->campo = campo;
    chamador->digito = primeiroDigitoCfop(campo);
    auto* consulta = AbreConsultaCfop(&tela, chamador, 0);
    // The codes of the field's kind are listed first.
    consulta->edtConsulta->setText(QString(primeiroDigitoCfop(campo)));
    // The cursor goes after the digit with nothing selected, so further typing narrows the search
    // instead of replacing the digit.
    consulta->edtConsulta->end(false);
}

} // namespace zv::cadprodutos
