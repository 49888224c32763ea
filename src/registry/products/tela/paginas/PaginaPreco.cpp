// The price page "Composição de Preço" of the product screen: cost composition, margins, markups
// and suggested prices of the retail and wholesale columns. The rules live in ComposicaoPreco;
// each handler copies the page's texts in, runs the rule and copies the texts out.
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/CdProduto.h"
#include "products/tela/ComposicaoPreco.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/comum/NumeroTela.h"

#include "frame/forms/CampoFixo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using zv::cadprodutos::numero;

namespace {

// Colour of a shown substitution MVA field.
const QString CorMva = QStringLiteral("background: #a6caf0;");

// Compares before writing because gravaValoresPreco() offers a text to its fields after each rule,
// changed or not. QLineEdit::setText() clears the selection and the undo history and moves the
// cursor to the end, so a field the rule left alone must not be written again.
void escreve(QLineEdit* e, const QString& texto)
{
    if (e->text() != texto)
        e->setText(texto);
}

// The label version of the same rule, so gravaValoresPreco() can treat edits and labels alike and
// only the figures that differ are set.
void escreve(QLabel* l, const QString& texto)
{
    if (l->text() != texto)
        l->setText(texto);
}

// A moment as the record's field shows it: the date, and the time when there is one.
QString textoMomento(const QVariant& v)
{
    // A null value gives an empty text, so the caller can put the result into a sentence without
    // testing it first.
    if (v.isNull())
        return {};
    const QDateTime m = v.toDateTime();
    // A value that does not convert to a date and time is still shown, as its own text, rather
    // than dropped.
    if (!m.isValid())
        return v.toString();
    // Midnight stands for "no time recorded", since a pure date converts to 00:00. A moment
    // stamped at exactly 00:00:00 is therefore shown as a date alone, while 00:00:01 gets its
    // time.
    if (m.time() == QTime(0, 0))
        return m.date().toString(QStringLiteral("dd/MM/yyyy"));
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

namespace zv::cadprodutos {

// Builds the widgets and keeps them in the screen's own members, not in the page, because other
// code reaches them through tela. It must run before liga() and before any rule: both dereference
// these pointers. Some widgets the rules use, such as EdtMVAST, CbxST and edtAliqCredPisCofins,
// are not created here and must exist by then as well.
void PaginaPreco::monta()
{
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(3);
    // Edit1 and Edit2 repeat the product's code and description at the top of the page. They get
    // their texts from TabSheetComposicaoPrecoEnter() each time the page is opened.
    tela.Edit1 = cabecalho("Edit1");
    tela.Edit2 = cabecalho("Edit2");
    tela.EditRegimeTributario2 = cabecalho("EditRegimeTributario2");
    g->addWidget(codigoNome(tela.Edit1, nullptr, tela.Edit2), 0, 0, 1, 4);
    g->addWidget(tela.EditRegimeTributario2, 0, 4, 1, 2);

    // Purchase side.
    auto* compra = nomeia(new QGroupBox(QStringLiteral("Custo de aquisição")), "GrpCompra");
    auto* gc = new QGridLayout(compra);
    tela.EdtValCompra = valor("EdtValCompra");
    tela.EdtIpi = valor("EdtIpi");
    tela.EdtIcms = valor("EdtIcms");
    tela.Edt_IcmsSub = valor("Edt_IcmsSub");
    tela.EdtFrete = valor("EdtFrete");
    tela.EdtRedIcmComp = valor("EdtRedIcmComp");
    tela.EdtCustoMedio = valor("EdtCustoMedio");
    tela.EdtVlCustoAvulso = valor("EdtVlCustoAvulso");
    // These labels are more than output: valoresPreco() reads their texts back as the starting
    // values of the next rule. Keep each text a bare figure; a unit or currency sign belongs in
    // the tooltip or in a label beside it.
    tela.LblIpi = valorRotulo("LblIpi");
    tela.LblCompraIpi = valorRotulo("LblCompraIpi");
    tela.LblIcms = valorRotulo("LblIcms");
    tela.LblIcmsFrete = valorRotulo("LblIcmsFrete");
    tela.LblFrete = valorRotulo("LblFrete");
    tela.LblIcms_Sub = valorRotulo("LblIcms_Sub");
    tela.LblIcms_Sub->setToolTip(QStringLiteral("Valor do ICMS Substituto (R$)"));
    tela.lblCredPisCofins = valorRotulo("lblCredPisCofins");
    tela.lblCredPisCofins->setToolTip(QStringLiteral("Crédito de PIS + COFINS (R$)."));
    // The sign in front of the ICMS credit also holds state. valoresPreco() sets creditoRetido
    // when this text is exactly "(=)", and gravaValoresPreco() writes "(=)" or "( - )" back, so
    // the texts in those two methods must stay in step. The initial text means not retained.
    tela.Label28 = rotulo("Label28", QStringLiteral("( - )"));
    tela.Label28->setStyleSheet(QStringLiteral("color: red;"));
    // Puts the sign and the ICMS value into one widget, because par() is given a single widget for
    // each caption. The value takes the stretch, so the sign keeps its own width.
    auto* credito = new QWidget;
    {
        auto* l = new QHBoxLayout(credito);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        l->addWidget(tela.Label28);
        l->addWidget(tela.LblIcms, 1);
    }
    par(gc, 0, 0, QStringLiteral("Preço de Compra"), tela.EdtValCompra);
    par(gc, 0, 1, QStringLiteral("IPI Compra"), tela.EdtIpi);
    par(gc, 0, 2, QStringLiteral("Valor IPI"), tela.LblIpi);
    par(gc, 0, 3, QStringLiteral("Compra + IPI"), tela.LblCompraIpi);
    par(gc, 1, 0, QStringLiteral("ICMS Compra"), tela.EdtIcms);
    par(gc, 1, 1, QStringLiteral("Valor ICMS"), credito);
    par(gc, 1, 2, QStringLiteral("Red. ICMS Compra %"), tela.EdtRedIcmComp);
    par(gc, 1, 3, QStringLiteral("ICMS Substituto"), tela.Edt_IcmsSub);
    par(gc, 2, 0, QStringLiteral("Frete"), tela.EdtFrete);
    par(gc, 2, 1, QStringLiteral("Frete %"), tela.LblFrete);
    par(gc, 2, 2, QStringLiteral("ICMS Frete"), tela.LblIcmsFrete);
    par(gc, 2, 3, QStringLiteral("Custo Médio"), tela.EdtCustoMedio);
    // The loose cost and the theoretical margin are kept with the product but not shown.
    auto* rotAvulso = new QLabel(QStringLiteral("Custo Avulso"));
    par(gc, 3, 0, rotAvulso, tela.EdtVlCustoAvulso);
    tela.EdtVlCustoAvulso->setToolTip(QStringLiteral("Custo Final"));
    // The caption is hidden together with its field; hiding only the field would leave a caption
    // with nothing beside it. An explicit hide() also survives the page being shown, which would
    // otherwise make every child visible.
    rotAvulso->hide();
    tela.EdtVlCustoAvulso->hide();
    par(gc, 3, 1, QStringLiteral("Valor ICMS ST"), tela.LblIcms_Sub);
    par(gc, 3, 2, QStringLiteral("Crédito PIS/COFINS"), tela.lblCredPisCofins);
    g->addWidget(compra, 1, 0, 1, 6);

    // The composition: one column for retail, one for wholesale.
    auto* comp = nomeia(new QGroupBox(QStringLiteral("Composição do preço de venda")), "GrpComposicao");
    auto* gv = new QGridLayout(comp);
    gv->setVerticalSpacing(2);
    gv->addWidget(new QLabel(QStringLiteral("<b>Varejo</b>")), 0, 2);
    gv->addWidget(new QLabel(QStringLiteral("<b>Atacado</b>")), 0, 3);
    // Lays one row of the composition: caption in column 0, rate in 1, retail in 2, wholesale in
    // 3. A null widget leaves its cell empty, as for the acquisition cost, which has no wholesale
    // figure. The "%" signs go into column 4 by separate calls that must use the same row number.
    const auto linha = [gv](int l, QLabel* titulo, QWidget* taxa, QWidget* varejo, QWidget* atacado) {
        gv->addWidget(titulo, l, 0);
        if (taxa)
            gv->addWidget(taxa, l, 1);
        if (varejo)
            gv->addWidget(varejo, l, 2);
        if (atacado)
            gv->addWidget(atacado, l, 3);
    };
    tela.Label33 = rotulo("Label33", QStringLiteral("Custo Aquisição"));
    tela.Label16 = rotulo("Label16", QStringLiteral("="));
    tela.LblAquisicao = valorRotulo("LblAquisicao");
    tela.Label36 = rotulo("Label36", QStringLiteral("Impostos Federais detalhados"));
    tela.Label110 = rotulo("Label110", QStringLiteral("PIS/COFINS"));
    tela.lblAliqDebPisCofins = valorRotulo("lblAliqDebPisCofins");
    tela.lblDebPisCofins = valorRotulo("lblDebPisCofins");
    tela.lblDebPisCofins_A = valorRotulo("lblDebPisCofins_A");
    tela.Label112 = rotulo("Label112", QStringLiteral("%"));
    tela.Label111 = rotulo("Label111", QStringLiteral("IR/CSLL"));
    tela.lblAliqDebIrCsll = valorRotulo("lblAliqDebIrCsll");
    tela.lblDebIrCsll = valorRotulo("lblDebIrCsll");
    tela.lblDebIrCsll_A = valorRotulo("lblDebIrCsll_A");
    tela.Label113 = rotulo("Label113", QStringLiteral("%"));
    tela.Label41 = rotulo("Label41", QStringLiteral("%"));
    tela.Label37 = rotulo("Label37", QStringLiteral("Impostos Federais"));
    tela.EdtOutrosImpostos = valor("EdtOutrosImpostos");
    fixaCampo(tela.EdtOutrosImpostos);
    tela.LblOutrosImpostos = valorRotulo("LblOutrosImpostos");
    tela.LblOutrosImpostos_A = valorRotulo("LblOutrosImpostos_A");
    tela.btnImpFederais = nomeia(new QPushButton(QStringLiteral("Visualizar impostos federais")), "btnImpFederais");
    tela.Label34 = rotulo("Label34", QStringLiteral("Icms venda"));
    tela.LblIcmsC01 = valorRotulo("LblIcmsC01");
    tela.LblIcmsC02 = valorRotulo("LblIcmsC02");
    tela.LblIcmsC02_A = valorRotulo("LblIcmsC02_A");
    tela.Label40 = rotulo("Label40", QStringLiteral("%"));
    tela.Label1 = rotulo("Label1", QStringLiteral("Custo Fixo + Var"));
    tela.EdtCustoFixo = valor("EdtCustoFixo");
    tela.LblCustoFixo = valorRotulo("LblCustoFixo");
    tela.LblCustoFixo_A = valorRotulo("LblCustoFixo_A");
    auto* lblIpiVenda = rotulo("LabelIpiVenda", QStringLiteral("IPI venda"));
    tela.lblpIpi = valorRotulo("lblpIpi");
    tela.lblpIpi->setToolTip(QStringLiteral("IPI de débito em %"));
    tela.lblvIpiVarejo = valorRotulo("lblvIpiVarejo");
    tela.lblvIpiAtacado = valorRotulo("lblvIpiAtacado");
    auto* lblFinal = rotulo("LabelCustoFinal", QStringLiteral("<b>Custo Final</b>"));
    tela.LblCustoFinal = valorRotulo("LblCustoFinal");
    tela.LblCustoFinal_A = valorRotulo("LblCustoFinal_A");
    tela.Label7 = rotulo("Label7", QStringLiteral("Margem Lucro"));
    tela.Label72 = rotulo("Label72", QStringLiteral("Margem Lucro"));
    tela.EdtMargem = valor("EdtMargem");
    tela.EdtMargem_A = valor("EdtMargem_A");
    tela.LblMargem = valorRotulo("LblMargem");
    tela.LblMargem_A = valorRotulo("LblMargem_A");
    tela.Label4 = rotulo("Label4", QStringLiteral("Markup"));
    tela.Label71 = rotulo("Label71", QStringLiteral("Markup"));
    tela.EdtMarkup = valor("EdtMarkup");
    tela.EdtMarkup_A = valor("EdtMarkup_A");
    auto* lblSugerido = rotulo("LabelSugerido", QStringLiteral("Preço Sugerido"));
    tela.LblPrecoSugerido = valorRotulo("LblPrecoSugerido");
    tela.LblPrecoSugerido_A = valorRotulo("LblPrecoSugerido_A");
    tela.LblPrecoSugeridoT = valorRotulo("LblPrecoSugeridoT");
    // Sits in the rate column of row 12 but stays hidden, so the suggested price row shows only
    // its caption and the two prices.
    tela.LblPrecoSugeridoT->hide();
    auto* margens = new QHBoxLayout;
    margens->addWidget(tela.EdtMargem);
    margens->addWidget(tela.LblMargem);
    auto* margensA = new QHBoxLayout;
    margensA->addWidget(tela.EdtMargem_A);
    margensA->addWidget(tela.LblMargem_A);
    // Margin field and margin value share one column of the grid, so each pair is wrapped in a
    // widget of its own. The zero margins keep the pair in line with the single widgets of the
    // rows above and below.
    auto* celMargem = new QWidget;
    celMargem->setLayout(margens);
    margens->setContentsMargins(0, 0, 0, 0);
    auto* celMargemA = new QWidget;
    celMargemA->setLayout(margensA);
    margensA->setContentsMargins(0, 0, 0, 0);
    auto* rotMargens = new QWidget;
    auto* rm = new QHBoxLayout(rotMargens);
    rm->setContentsMargins(0, 0, 0, 0);
    rm->addWidget(tela.Label7);
    rm->addWidget(tela.Label72);
    auto* rotMarkups = new QWidget;
    auto* rk = new QHBoxLayout(rotMarkups);
    rk->setContentsMargins(0, 0, 0, 0);
    rk->addWidget(tela.Label4);
    rk->addWidget(tela.Label71);
    // Label72 and Label71 carry the same captions as Label7 and Label4 and stand next to them, so
    // one of each pair is hidden to keep the caption from appearing twice.
    tela.Label72->hide();
    tela.Label71->hide();

    linha(1, tela.Label33, tela.Label16, tela.LblAquisicao, nullptr);
    linha(2, tela.Label34, tela.LblIcmsC01, tela.LblIcmsC02, tela.LblIcmsC02_A);
    gv->addWidget(tela.Label40, 2, 4);
    linha(3, tela.Label110, tela.lblAliqDebPisCofins, tela.lblDebPisCofins, tela.lblDebPisCofins_A);
    gv->addWidget(tela.Label112, 3, 4);
    linha(4, tela.Label111, tela.lblAliqDebIrCsll, tela.lblDebIrCsll, tela.lblDebIrCsll_A);
    gv->addWidget(tela.Label113, 4, 4);
    linha(5, tela.Label37, tela.EdtOutrosImpostos, tela.LblOutrosImpostos, tela.LblOutrosImpostos_A);
    gv->addWidget(tela.Label41, 5, 4);
    gv->addWidget(tela.Label36, 6, 0, 1, 2);
    gv->addWidget(tela.btnImpFederais, 6, 2);
    linha(7, tela.Label1, tela.EdtCustoFixo, tela.LblCustoFixo, tela.LblCustoFixo_A);
    linha(8, lblIpiVenda, tela.lblpIpi, tela.lblvIpiVarejo, tela.lblvIpiAtacado);
    gv->addWidget(new QLabel(QStringLiteral("%")), 8, 4);
    linha(9, lblFinal, nullptr, tela.LblCustoFinal, tela.LblCustoFinal_A);
    // Rows 10 and 11 are placed by hand because linha() takes a QLabel as its caption, and here
    // the caption cell is a widget holding two labels.
    gv->addWidget(rotMargens, 10, 0);
    gv->addWidget(celMargem, 10, 2);
    gv->addWidget(celMargemA, 10, 3);
    gv->addWidget(rotMarkups, 11, 0);
    gv->addWidget(tela.EdtMarkup, 11, 2);
    gv->addWidget(tela.EdtMarkup_A, 11, 3);
    linha(12, lblSugerido, tela.LblPrecoSugeridoT, tela.LblPrecoSugerido, tela.LblPrecoSugerido_A);
    // Column 6 holds nothing and takes the spare width, which keeps the figures packed to the left
    // when the window grows.
    gv->setColumnStretch(6, 1);
    g->addWidget(comp, 2, 0, 1, 4);

    // Prices.
    auto* precos = nomeia(new QGroupBox(QStringLiteral("Preços")), "GrpPrecos");
    auto* gpr = new QGridLayout(precos);
    tela.Label55 = rotulo("Label55", QStringLiteral("Preço Varejo"));
    tela.Label46 = rotulo("Label46", QStringLiteral("Preço Atacado"));
    tela.Label91 = rotulo("Label91", QStringLiteral("Prom."));
    tela.Label90 = rotulo("Label90", QStringLiteral("Prom."));
    tela.EdtValor = valor("EdtValor");
    tela.edtValorNovo = valor("edtValorNovo");
    tela.EdtVlatacado = valor("EdtVlatacado");
    tela.edtVlAtacadoNovo = valor("edtVlAtacadoNovo");
    // The new-price fields start hidden and share a row with the current prices, each beside the
    // field it belongs to. Hidden or not, their texts take part in each rule through
    // valoresPreco() and gravaValoresPreco().
    tela.edtValorNovo->hide();
    tela.edtVlAtacadoNovo->hide();
    tela.edtPromocaoVarejo = valor("edtPromocaoVarejo");
    tela.edtPromocaoAtacado = valor("edtPromocaoAtacado");
    // Shown, never typed: the promotion row is written only when a product is created and a change
    // leaves it alone. Enabled with the other fields by a change or a new product.
    for (QLineEdit* e : {tela.edtPromocaoVarejo, tela.edtPromocaoAtacado}) {
        fixaCampo(e);
        e->setEnabled(false);
    }
    tela.EdtMargemT = valor("EdtMargemT");
    const QString dicaMarca = QStringLiteral("Informe a remarcação do produto para que a alteração tenha efeito.");
    tela.shpPrecoAlterado1 = nomeia(new QFrame, "shpPrecoAlterado1");
    tela.shpPrecoAlterado2 = nomeia(new QFrame, "shpPrecoAlterado2");
    // The markers are plain frames drawn as dots: a radius of 6 is half of the 12 pixel side, so
    // the square becomes a circle. Change the size and the radius together. They start hidden.
    for (QFrame* f : {tela.shpPrecoAlterado1, tela.shpPrecoAlterado2}) {
        f->setFixedSize(12, 12);
        f->setStyleSheet(QStringLiteral("background: #e03030; border-radius: 6px;"));
        f->setToolTip(dicaMarca);
        f->hide();
    }
    auto* varejo = new QHBoxLayout;
    varejo->addWidget(tela.EdtValor);
    varejo->addWidget(tela.edtValorNovo);
    varejo->addWidget(tela.shpPrecoAlterado1);
    auto* atacado = new QHBoxLayout;
    atacado->addWidget(tela.EdtVlatacado);
    atacado->addWidget(tela.edtVlAtacadoNovo);
    atacado->addWidget(tela.shpPrecoAlterado2);
    gpr->addWidget(tela.Label55, 0, 0);
    gpr->addLayout(varejo, 1, 0);
    gpr->addWidget(tela.Label91, 0, 1);
    gpr->addWidget(tela.edtPromocaoVarejo, 1, 1);
    gpr->addWidget(tela.Label46, 2, 0);
    gpr->addLayout(atacado, 3, 0);
    gpr->addWidget(tela.Label90, 2, 1);
    gpr->addWidget(tela.edtPromocaoAtacado, 3, 1);
    auto* rotMargemT = new QLabel(QStringLiteral("Margem Teórica %"));
    par(gpr, 4, 0, rotMargemT, tela.EdtMargemT);
    rotMargemT->hide();
    tela.EdtMargemT->hide();
    // The empty row 5 takes the spare height, so the prices stay at the top of the group while the
    // composition beside it sets the height.
    gpr->setRowStretch(5, 1);
    g->addWidget(precos, 2, 4, 1, 2);
    g->setRowStretch(3, 1);

    // What each figure of the composition is; the price hints are replaced by who changed them last.
    const std::pair<QWidget*, QString> dicas[] = {
        {tela.EdtIcms, QStringLiteral("Alíquota de crédito de ICMS (%)")},
        {tela.LblIcms, QStringLiteral("Crédito de ICMS (R$)")},
        {tela.EdtIpi, QStringLiteral("Aliquota de IPI de compra (%)")},
        {tela.LblIpi, QStringLiteral("Valor do IPI (R$)")},
        {tela.LblCompraIpi, QStringLiteral("Valor do produto mais o IPI (R$)")},
        {tela.EdtFrete, QStringLiteral("Frete pago por este produto em R$")},
        {tela.LblFrete, QStringLiteral("Porcentagem do frete")},
        {tela.LblIcmsFrete, QStringLiteral("Crédito do icms sobre o frete (R$)")},
        {tela.LblAquisicao, QStringLiteral("Preço de custo do produto no ato da compra")},
        {tela.LblIcmsC01, QStringLiteral("Alíquota de ICMS de débito.")},
        {tela.LblIcmsC02, QStringLiteral("Débito de ICMS, preço varejo.")},
        {tela.LblIcmsC02_A, QStringLiteral("Débito de ICMS, preço atacado.")},
        {tela.lblvIpiVarejo, QStringLiteral("Débito de IPI, preço varejo.")},
        {tela.LblCustoFinal, QStringLiteral("Custo final do produto com os impostos sobre preço de varejo.")},
        {tela.LblPrecoSugerido, QStringLiteral("Preço sugerido pelo sistema para venda deste produto em R$")},
        {tela.EdtValor, QStringLiteral("Preco de venda praticado no produto para o varejo")},
        {tela.EdtRedIcmComp, QStringLiteral("Percentual de redução da aliquota de Icms de crédito em %")},
        {tela.EdtCustoFixo, QStringLiteral("Custo Fixo e Variável")},
        {tela.LblCustoFixo, QStringLiteral("Custo Fixo e Variável")},
        {tela.EdtMarkup, QStringLiteral("Markup em % (lucro real)")},
        {tela.EdtMarkup_A, QStringLiteral("Markup em % (lucro real)")},
    };
    for (const auto& [campo, dica] : dicas)
        campo->setToolTip(dica);
}

// Collects what the rules need besides the page's texts: settings, whether the product is new, the
// login's Simples rate and the MVA stored with the listed product. It is built again for each
// rule, so a change of screen status or of the current row counts from the next rule on.
ContextoPreco PaginaPreco::contextoPreco() const
{
    ContextoPreco c;
    c.config = tela.m_config;
    c.novo = tela.Status == TFrmCdProduto::Novo;
    c.AliquotaSimples = EstadoLogin().AliquotaSimples;
    if (tela.temLinhaLista()) {
        const QSqlRecord r = tela.linhaLista();
        const int i = r.indexOf(QStringLiteral("MVAST"));
        c.mvastGravado = i < 0 ? 0 : r.value(i).toDouble();
    }
    return c;
}

// Takes a snapshot of the screen as texts, just as shown, with no number conversion here. It is
// the mirror of gravaValoresPreco(): a field written there but not read here would be overwritten
// by whatever ValoresPreco starts with, and a field read here but not written there would lose
// what a rule put into it.
ValoresPreco PaginaPreco::valoresPreco() const
{
    ValoresPreco v;
    // These first values, up to CkbMVAST, are inputs only: gravaValoresPreco() does not write them
    // back, so a rule that changes one of them has no effect on the screen.
    v.Edt_Uf_Forneced = tela.Edt_Uf_Forneced->text();
    v.CbxST = tela.CbxST->currentText();
    v.CbxTributacao = tela.CbxTributacao->currentText();
    v.EdtValorImposto = tela.EdtValorImposto->text();
    v.EdtReducao = tela.EdtReducao->text();
    v.Edit9 = tela.Edit9->text();
    v.Edit11 = tela.Edit11->text();
    v.EdtValorIPI = tela.EdtValorIPI->text();
    v.CkbMVAST = tela.CkbMVAST->isChecked();
    v.EdtMVAST = tela.EdtMVAST->text();
    v.EdtMVASTRET = tela.EdtMVASTRET->text();
    // isHidden() is used because isVisible() is also false for a widget on a tab that is not the
    // current one. With isVisible(), a rule run from another tab would read a field as hidden, and
    // gravaValoresPreco() would then hide it for real.
    v.EdtMVASTVisivel = !tela.EdtMVAST->isHidden();
    v.EdtMVASTRETVisivel = !tela.EdtMVASTRET->isHidden();
    v.lblMVAVisivel = !tela.lblMVA->isHidden();
    // The lock set by a rule is kept in a property of its own, since isReadOnly() is also true
    // while the product is merely browsed and cannot tell the two reasons apart. Before the first
    // rule the property is unset and reads false.
    v.Edt_IcmsSubSomenteLeitura = tela.Edt_IcmsSub->property("icmsSubFixo").toBool();

    v.EdtValCompra = tela.EdtValCompra->text();
    v.EdtIcms = tela.EdtIcms->text();
    v.EdtRedIcmComp = tela.EdtRedIcmComp->text();
    v.LblIcms = tela.LblIcms->text();
    v.EdtIpi = tela.EdtIpi->text();
    v.LblIpi = tela.LblIpi->text();
    v.LblCompraIpi = tela.LblCompraIpi->text();
    v.Edt_IcmsSub = tela.Edt_IcmsSub->text();
    v.LblIcms_Sub = tela.LblIcms_Sub->text();
    v.EdtFrete = tela.EdtFrete->text();
    v.LblFrete = tela.LblFrete->text();
    v.LblIcmsFrete = tela.LblIcmsFrete->text();
    v.edtAliqCredPisCofins = tela.edtAliqCredPisCofins->text();
    v.lblCredPisCofins = tela.lblCredPisCofins->text();
    v.LblAquisicao = tela.LblAquisicao->text();
    // The retained state is recovered from the sign label, the only place on the page where it is
    // kept between rules.
    v.creditoRetido = tela.Label28->text() == QLatin1String("(=)");

    v.lblAliqDebPisCofins = tela.lblAliqDebPisCofins->text();
    v.lblDebPisCofins = tela.lblDebPisCofins->text();
    v.lblDebPisCofins_A = tela.lblDebPisCofins_A->text();
    v.lblAliqDebIrCsll = tela.lblAliqDebIrCsll->text();
    v.lblDebIrCsll = tela.lblDebIrCsll->text();
    v.lblDebIrCsll_A = tela.lblDebIrCsll_A->text();
    v.EdtOutrosImpostos = tela.EdtOutrosImpostos->text();
    v.LblOutrosImpostos = tela.LblOutrosImpostos->text();
    v.LblOutrosImpostos_A = tela.LblOutrosImpostos_A->text();
    v.LblIcmsC01 = tela.LblIcmsC01->text();
    v.LblIcmsC02 = tela.LblIcmsC02->text();
    v.LblIcmsC02_A = tela.LblIcmsC02_A->text();
    v.EdtCustoFixo = tela.EdtCustoFixo->text();
    v.LblCustoFixo = tela.LblCustoFixo->text();
    v.LblCustoFixo_A = tela.LblCustoFixo_A->text();
    v.lblvIpiVarejo = tela.lblvIpiVarejo->text();
    v.lblvIpiAtacado = tela.lblvIpiAtacado->text();
    v.LblCustoFinal = tela.LblCustoFinal->text();
    v.LblCustoFinal_A = tela.LblCustoFinal_A->text();
    v.EdtMargem = tela.EdtMargem->text();
    v.EdtMargem_A = tela.EdtMargem_A->text();
    v.LblMargem = tela.LblMargem->text();
    v.LblMargem_A = tela.LblMargem_A->text();
    v.EdtMarkup = tela.EdtMarkup->text();
    v.EdtMarkup_A = tela.EdtMarkup_A->text();
    v.LblPrecoSugerido = tela.LblPrecoSugerido->text();
    v.LblPrecoSugerido_A = tela.LblPrecoSugerido_A->text();
    v.EdtValor = tela.EdtValor->text();
    v.EdtVlatacado = tela.EdtVlatacado->text();
    v.edtValorNovo = tela.edtValorNovo->text();
    v.edtVlAtacadoNovo = tela.edtVlAtacadoNovo->text();

    // These four are not shown on the page. They live in the screen between rules, so what one
    // rule leaves in them is what the next one finds.
    v.Desc_Federal = tela.Desc_Federal;
    v.vDesc_Federal = tela.vDesc_Federal;
    v.vauxi_Credito_PIS_COFINS = tela.vauxi_Credito_PIS_COFINS;
    v.vAliquota = tela.vAliquota;
    return v;
}

// Copies a rule's result back to the screen. Writing the texts does not start another rule,
// because liga() connects no text-change signal: rules run on leaving a field, not on a change of
// its text.
void PaginaPreco::gravaValoresPreco(const ValoresPreco& v)
{
    escreve(tela.EdtMVAST, v.EdtMVAST);
    escreve(tela.EdtMVASTRET, v.EdtMVASTRET);
    // setVisible() sets the same explicit state that isHidden() reads in valoresPreco(), so the
    // flag makes the round trip even while the tab is closed. The caption lblMVAST follows its
    // field, whereas lblMVA and Image2 follow a flag of their own.
    tela.EdtMVAST->setVisible(v.EdtMVASTVisivel);
    tela.lblMVAST->setVisible(v.EdtMVASTVisivel);
    tela.EdtMVAST->setStyleSheet(v.EdtMVASTVisivel ? CorMva : QString());
    tela.EdtMVASTRET->setVisible(v.EdtMVASTRETVisivel);
    tela.EdtMVASTRET->setStyleSheet(v.EdtMVASTRETVisivel ? CorMva : QString());
    tela.lblMVA->setVisible(v.lblMVAVisivel);
    tela.Image2->setVisible(v.lblMVAVisivel);
    // While a substitution MVA applies the substitution rate is fixed; otherwise it follows the
    // screen's state (open while a product is changed or entered).
    const bool estavaFixo = tela.Edt_IcmsSub->property("icmsSubFixo").toBool();
    // The former lock has to be read before this line replaces it; otherwise the release of a lock
    // could not be recognised below.
    tela.Edt_IcmsSub->setProperty("icmsSubFixo", v.Edt_IcmsSubSomenteLeitura);
    // The field is touched in three cases: a rule locks it, a rule has just released it, or the
    // screen is being edited while the field is still read-only. In any other case, such as
    // browsing with no lock before or now, its state and colour stay as they are.
    if (v.Edt_IcmsSubSomenteLeitura || estavaFixo || (tela.editando() && tela.Edt_IcmsSub->isReadOnly())) {
        // Traced: a lock gives true, whatever the screen's state. A lock released during editing
        // gives false, and the field opens. A lock released while browsing gives true, so the
        // field stays closed like the rest of the screen.
        const bool fixo = v.Edt_IcmsSubSomenteLeitura || !tela.editando();
        tela.Edt_IcmsSub->setReadOnly(fixo);
        // Only the Base colour of the field's own palette is changed. The colour comes from the
        // application's palette, not from the field's, which may still carry the colour of the
        // state before. The tooltip colour marks a rule's lock, the window colour a field closed
        // by browsing, and the normal base an open field.
        QPalette p = tela.Edt_IcmsSub->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(v.Edt_IcmsSubSomenteLeitura ? QPalette::ToolTipBase
                                                                 : fixo                        ? QPalette::Window
                                                                                               : QPalette::Base));
        tela.Edt_IcmsSub->setPalette(p);
    }

    escreve(tela.EdtValCompra, v.EdtValCompra);
    escreve(tela.EdtIcms, v.EdtIcms);
    escreve(tela.EdtRedIcmComp, v.EdtRedIcmComp);
    escreve(tela.LblIcms, v.LblIcms);
    escreve(tela.EdtIpi, v.EdtIpi);
    escreve(tela.LblIpi, v.LblIpi);
    escreve(tela.LblCompraIpi, v.LblCompraIpi);
    escreve(tela.Edt_IcmsSub, v.Edt_IcmsSub);
    escreve(tela.LblIcms_Sub, v.LblIcms_Sub);
    escreve(tela.EdtFrete, v.EdtFrete);
    escreve(tela.LblFrete, v.LblFrete);
    escreve(tela.LblIcmsFrete, v.LblIcmsFrete);
    escreve(tela.edtAliqCredPisCofins, v.edtAliqCredPisCofins);
    escreve(tela.lblCredPisCofins, v.lblCredPisCofins);
    escreve(tela.LblAquisicao, v.LblAquisicao);
    // Text and colour change together. The text is what valoresPreco() reads back; the colour is
    // only for the eye.
    escreve(tela.Label28, v.creditoRetido ? QStringLiteral("(=)") : QStringLiteral("( - )"));
    tela.Label28->setStyleSheet(v.creditoRetido ? QStringLiteral("color: teal;") : QStringLiteral("color: red;"));

    escreve(tela.lblAliqDebPisCofins, v.lblAliqDebPisCofins);
    escreve(tela.lblDebPisCofins, v.lblDebPisCofins);
    escreve(tela.lblDebPisCofins_A, v.lblDebPisCofins_A);
    escreve(tela.lblAliqDebIrCsll, v.lblAliqDebIrCsll);
    escreve(tela.lblDebIrCsll, v.lblDebIrCsll);
    escreve(tela.lblDebIrCsll_A, v.lblDebIrCsll_A);
    escreve(tela.EdtOutrosImpostos, v.EdtOutrosImpostos);
    escreve(tela.LblOutrosImpostos, v.LblOutrosImpostos);
    escreve(tela.LblOutrosImpostos_A, v.LblOutrosImpostos_A);
    escreve(tela.LblIcmsC01, v.LblIcmsC01);
    escreve(tela.LblIcmsC02, v.LblIcmsC02);
    escreve(tela.LblIcmsC02_A, v.LblIcmsC02_A);
    escreve(tela.EdtCustoFixo, v.EdtCustoFixo);
    escreve(tela.LblCustoFixo, v.LblCustoFixo);
    escreve(tela.LblCustoFixo_A, v.LblCustoFixo_A);
    escreve(tela.lblvIpiVarejo, v.lblvIpiVarejo);
    escreve(tela.lblvIpiAtacado, v.lblvIpiAtacado);
    escreve(tela.LblCustoFinal, v.LblCustoFinal);
    escreve(tela.LblCustoFinal_A, v.LblCustoFinal_A);
    escreve(tela.EdtMargem, v.EdtMargem);
    escreve(tela.EdtMargem_A, v.EdtMargem_A);
    escreve(tela.LblMargem, v.LblMargem);
    escreve(tela.LblMargem_A, v.LblMargem_A);
    escreve(tela.EdtMarkup, v.EdtMarkup);
    escreve(tela.EdtMarkup_A, v.EdtMarkup_A);
    escreve(tela.LblPrecoSugerido, v.LblPrecoSugerido);
    escreve(tela.LblPrecoSugerido_A, v.LblPrecoSugerido_A);
    escreve(tela.EdtValor, v.EdtValor);
    escreve(tela.EdtVlatacado, v.EdtVlatacado);
    escreve(tela.edtValorNovo, v.edtValorNovo);
    escreve(tela.edtVlAtacadoNovo, v.edtVlAtacadoNovo);

    // The values without a widget go back last, so the next snapshot starts from this rule's
    // result and not from the one before.
    tela.Desc_Federal = v.Desc_Federal;
    tela.vDesc_Federal = v.vDesc_Federal;
    tela.vauxi_Credito_PIS_COFINS = v.vauxi_Credito_PIS_COFINS;
    tela.vAliquota = v.vAliquota;
}

// The one path by which a rule reaches the page: snapshot, rule, write back. The rule works on v,
// which is declared before ComposicaoPreco and so outlives it. If the rule throws, the write back
// is not reached and the texts on the page stay as they were.
void PaginaPreco::executaComposicao(const std::function<void(ComposicaoPreco&)>& regra)
{
    ValoresPreco v = valoresPreco();
    ComposicaoPreco composicao(v, contextoPreco());
    regra(composicao);
    gravaValoresPreco(v);
    // Once the focus change that ran the rule is over.
    if (composicao.faltouFornecedor)
        QTimer::singleShot(0, this, zv::guardado(this, [this] {
                               // Moving the focus makes the field being left lose it, which would
                               // run its exit and perhaps the same rule again. While this flag is
                               // set, saida() skips the exits of the fields in its table. The
                               // rollback restores the former value even if something below
                               // throws.
                               const QScopedValueRollback<bool> semSaidas(tela.semSaidasPreco, true);
                               // The tab is changed before the focus is set, because a widget on a
                               // tab that is not shown cannot take the keyboard focus at once.
                               tela.PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
                               tela.CbxCdFornecedor->setFocus();
                           }));
}

// --- Operations ---

void PaginaPreco::RecalculaComposicao()
{
    // The rule of the same name in ComposicaoPreco does the arithmetic. This method and the ones
    // below only choose the rule, and each call is a full round trip through the page's texts. To
    // run several rules on one snapshot, call them in a single lambda.
    executaComposicao([](ComposicaoPreco& c) { c.RecalculaComposicao(); });
}

void PaginaPreco::CalculaMargemPelaVenda()
{
    executaComposicao([](ComposicaoPreco& c) { c.CalculaMargemPelaVenda(); });
}

void PaginaPreco::CalculaCustoAquisicao()
{
    executaComposicao([](ComposicaoPreco& c) { c.CalculaCustoAquisicao(); });
}

void PaginaPreco::CalculaIcmsVenda()
{
    executaComposicao([](ComposicaoPreco& c) { c.CalculaIcmsVenda(); });
}

void PaginaPreco::CalculaIpiVenda()
{
    executaComposicao([](ComposicaoPreco& c) { c.CalculaIpiVenda(); });
}

void PaginaPreco::CalculaCreditoIcms()
{
    executaComposicao([](ComposicaoPreco& c) { c.CalculaCreditoIcms(); });
}

void PaginaPreco::configurarCamposMVA()
{
    executaComposicao([](ComposicaoPreco& c) { c.configurarCamposMVA(); });
}

void PaginaPreco::AplicaDescontoFederal()
{
    executaComposicao([](ComposicaoPreco& c) { c.AplicaDescontoFederal(); });
}

void PaginaPreco::VerificaPrecoVenda()
{
    executaComposicao([](ComposicaoPreco& c) { c.VerificaPrecoVenda(); });
}

void PaginaPreco::AplicaPrecoAtacadoNovo()
{
    executaComposicao([](ComposicaoPreco& c) { c.AplicaPrecoAtacadoNovo(); });
}

// The margins and markups of the load, worked back from the stored prices.
void PaginaPreco::calculaPrecos()
{
    executaComposicao([](ComposicaoPreco& c) { c.MargensDosPrecos(); });
}

void PaginaPreco::CarregaHistoricoPrecos()
{
    // The row is used by position: 0 and 1 are the moment and the person of the retail price, 2
    // and 3 of the wholesale price, 4 and 5 of the purchase price. A change to the column order in
    // historicoPrecos() must be followed here.
    const auto linha = historicoPrecos(tela.db(), tela.EdtCodProd->text().toInt());
    // Both helpers give an empty text when there is no history row, so the hints are still set and
    // replace those of the product shown before.
    const auto momento = [&](int i) { return linha ? textoMomento((*linha)[i]) : QString(); };
    const auto nome = [&](int i) { return linha ? (*linha)[i].toString() : QString(); };
    const QString alterado = QStringLiteral(". Alterado em ");
    const QString por = QStringLiteral(" por ");
    tela.EdtValCompra->setToolTip(QStringLiteral("Preco de compra") + alterado + momento(4) + por + nome(5));
    tela.EdtValor->setToolTip(QStringLiteral("Preco de venda para o varejo") + alterado + momento(0) + por + nome(1));
    // The new-price field repeats the hint of the current price, so it is copied after that hint
    // has been set. The same order holds for the wholesale pair below.
    tela.edtValorNovo->setToolTip(tela.EdtValor->toolTip());
    tela.EdtVlatacado->setToolTip(QStringLiteral("Preco de venda para o atacado") + alterado + momento(2) + por + nome(3));
    tela.edtVlAtacadoNovo->setToolTip(tela.EdtVlatacado->toolTip());
}

QString PaginaPreco::NomePessoaAlteracao(int pessoa)
{
    return nomePessoa(tela.db(), pessoa);
}

// --- Exits ---

namespace {

// Empty reads "0,00"; rewritten with two decimals.
void normalizaTaxa(QLineEdit* e) { escreve(e, zv::cadprodutos::normalizaTaxa(e->text())); }

} // namespace

// The sale price goes to its rule as typed. Unlike the cost and rate fields, it gets no tidying
// step here first.
void PaginaPreco::EdtValorExit() { CalculaMargemPelaVenda(); }

void PaginaPreco::EdtValCompraExit()
{
    // Empty, or not above zero at four decimals, is the least price; a text that is not a number
    // stays as typed and is reported.
    const QString texto = tela.EdtValCompra->text();
    // The least price is the starting value, and only a usable number replaces it. An empty field,
    // "0" and "-5" all end as 0.001.
    double v = 0.001;
    if (!texto.trimmed().isEmpty()) {
        bool ok = false;
        const double lido = numero(texto, &ok);
        // Thrown before the field is rewritten and before the recalculation, so the typed text
        // stays for the user to correct and the composition keeps its former figures.
        if (!ok)
            throw zv::Erro(QStringLiteral("'%1' não é um valor válido").arg(texto));
        // The test is made on the value at four decimals, not on the value read. "0,00004" is
        // above zero when read but is 0 at four decimals, so it too becomes the least price.
        const double quatroCasas = zv::Currency::paraQuatroCasas(lido).paraDouble();
        if (quatroCasas > 0)
            v = quatroCasas;
    }
    // The field must be rewritten before the recalculation, because the rule takes the purchase
    // price from the field's text through valoresPreco() and not from v.
    tela.EdtValCompra->setText(FormataDecimais(tela.m_config.CasasPreco, v));
    RecalculaComposicao();
}

// Also runs when edtAliqCredPisCofins is left, as the table in saida() shows. As in the exits that
// follow, the text is normalised first so that the rule reads the two-decimal form.
void PaginaPreco::EdtIcmsExit()
{
    normalizaTaxa(tela.EdtIcms);
    RecalculaComposicao();
}

void PaginaPreco::EdtIpiExit()
{
    normalizaTaxa(tela.EdtIpi);
    RecalculaComposicao();
}

void PaginaPreco::EdtFreteExit()
{
    normalizaTaxa(tela.EdtFrete);
    RecalculaComposicao();
}

void PaginaPreco::EdtOutrosImpostosExit()
{
    normalizaTaxa(tela.EdtOutrosImpostos);
    RecalculaComposicao();
}

void PaginaPreco::EdtCustoFixoExit()
{
    normalizaTaxa(tela.EdtCustoFixo);
    RecalculaComposicao();
}

// The margin exits share one rule, and its argument tells which column was typed in: false for
// retail, true for wholesale. The markups have a rule for each column instead.
void PaginaPreco::EdtMargemExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.MargemDigitada(false); });
}

void PaginaPreco::EdtMargem_AExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.MargemDigitada(true); });
}

void PaginaPreco::EdtMarkupExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.MarkupVarejo(); });
}

void PaginaPreco::EdtMarkup_AExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.MarkupAtacado(); });
}

void PaginaPreco::edtValorNovoExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.PrecoNovoVarejo(); });
}

void PaginaPreco::edtVlAtacadoNovoExit()
{
    AplicaPrecoAtacadoNovo();
    // Runs after the rule, so the figures are already on the page when the focus moves on to the
    // save button. A disabled button cannot take the focus, so in that case the focus is left
    // where the user put it.
    if (tela.BtnMdSalvar->isEnabled())
        tela.BtnMdSalvar->setFocus();
}

void PaginaPreco::EdtVlatacadoExit()
{
    executaComposicao([](ComposicaoPreco& c) { c.PrecoAtacado(); });
}

// Only tidies the text: an empty field or a single space becomes "0,00", anything else is shown
// with two decimals. No rule is run, because the average cost is not part of ValoresPreco and a
// recalculation would not see it.
void PaginaPreco::EdtCustoMedioExit()
{
    const QString t = tela.EdtCustoMedio->text();
    escreve(tela.EdtCustoMedio, t.isEmpty() || t == QLatin1String(" ") ? QStringLiteral("0,00")
                                                                    : zv::formataNumero(numero(t), 2));
}

void PaginaPreco::EdtVlCustoAvulsoExit()
{
    // As with the average cost, this value does not enter ValoresPreco, so nothing has to be
    // recalculated.
    escreve(tela.EdtVlCustoAvulso, zv::formataNumero(numero(tela.EdtVlCustoAvulso->text()), 2));
}

void PaginaPreco::EdtRedIcmCompExit()
{
    const double reducao = numero(tela.EdtRedIcmComp->text());
    escreve(tela.EdtRedIcmComp, zv::formataNumero(reducao, 2, false));
    // Both limits are accepted: 0 and 100 pass, while 120 or -1 is refused. A refused value is
    // reported, set to "0,00" and given the focus again, and the return skips the recalculation,
    // so the composition keeps the figures it had until the next rule runs.
    if (reducao > 100 || reducao < 0) {
        zv::mensagens().avisa(QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!"));
        tela.EdtRedIcmComp->setText(QStringLiteral("0,00"));
        tela.EdtRedIcmComp->setFocus();
        return;
    }
    RecalculaComposicao();
}

// Only the text is tidied here. The rate reaches the rules with the next snapshot, whereas leaving
// EdtMVASTRET recalculates at once.
void PaginaPreco::EdtMVASTExit() { normalizaTaxa(tela.EdtMVAST); }

void PaginaPreco::EdtMVASTRETExit()
{
    normalizaTaxa(tela.EdtMVASTRET);
    RecalculaComposicao();
}

void PaginaPreco::CbxTributacaoExit()
{
    // Recalculates only when there is already something to recalculate: both the acquisition cost
    // and the purchase price must be above zero. On a product still without a purchase price,
    // passing through the tax combos leaves the figures alone.
    if (numero(tela.LblAquisicao->text()) > 0 && numero(tela.EdtValCompra->text()) > 0)
        RecalculaComposicao();
}

void PaginaPreco::CbxSTExit() { CbxTributacaoExit(); }

void PaginaPreco::CkbMVASTClick() { configurarCamposMVA(); }

// The code and description belong to other fields of the screen, so the heading is copied afresh
// at each entry and shows what those fields hold at that moment.
void PaginaPreco::TabSheetComposicaoPrecoEnter()
{
    tela.Edit1->setText(tela.EdtCodProd->text());
    tela.Edit2->setText(tela.EdtDescricao->text());
}

// --- Wiring ---

void PaginaPreco::liga()
{
    // The filter object is the screen, not this page. The list holds the same widgets as the table
    // in saida(), and a field added to one needs adding to the other: with a filter but no table
    // entry, saida() returns false for it and no exit is run. The pointers are used directly, so
    // the widgets must already exist.
    for (QWidget* w : std::initializer_list<QWidget*>{
             tela.EdtIcms, tela.edtAliqCredPisCofins, tela.EdtIpi, tela.EdtFrete, tela.EdtOutrosImpostos, tela.EdtCustoFixo, tela.EdtMargem, tela.EdtMargem_A,
             tela.EdtMarkup, tela.EdtMarkup_A, tela.edtValorNovo, tela.edtVlAtacadoNovo, tela.EdtVlatacado, tela.EdtCustoMedio, tela.EdtVlCustoAvulso,
             tela.EdtRedIcmComp, tela.EdtMVAST, tela.EdtMVASTRET, tela.CbxTributacao, tela.CbxST})
        w->installEventFilter(&tela);
    // Uses clicked and not toggled: QCheckBox emits clicked for the user's action but not for
    // setChecked(), so code that ticks the box while filling the screen does not start the rule.
    connect(tela.CkbMVAST, &QCheckBox::clicked, this, zv::guardado(this, [this] { CkbMVASTClick(); }));
    connect(tela.PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (tela.PgCtrolDadosProdutos->currentIndex() == TFrmCdProduto::ComposicaoPreco)
                    TabSheetComposicaoPrecoEnter();
            }));
}

// Runs the exit that belongs to the field being left. The result tells whether the field is one of
// this page's, not whether its exit ran: a locked field still returns true, and false means that
// the field is not known here.
bool PaginaPreco::saida(QObject* alvo)
{
    // The purchase and sale prices run their exit whenever they are open.
    if (alvo == tela.EdtValCompra || alvo == tela.EdtValor) {
        // For these two prices only the read-only state counts; neither semSaidasPreco nor the
        // enabled state is looked at. The call goes through zv::protege because EdtValCompraExit()
        // throws on a text that is not a number.
        if (!static_cast<QLineEdit*>(alvo)->isReadOnly())
            zv::protege(this, [&] { alvo == tela.EdtValor ? EdtValorExit() : EdtValCompraExit(); });
        return true;
    }
    using Saida = void (PaginaPreco::*)();
    // Pairs a widget with the member function that handles its exit, so a new field needs one more
    // table line and no further branch.
    struct Campo {
        QObject* campo;
        Saida saida;
    };
    // The table is built at each call from the screen's current pointers. Making it static would
    // keep the widgets of the first screen opened, and the fields of a later one would not be
    // found.
    const Campo campos[] = {
        {tela.EdtIcms, &PaginaPreco::EdtIcmsExit},
        {tela.edtAliqCredPisCofins, &PaginaPreco::EdtIcmsExit},
        {tela.EdtIpi, &PaginaPreco::EdtIpiExit},
        {tela.EdtFrete, &PaginaPreco::EdtFreteExit},
        {tela.EdtOutrosImpostos, &PaginaPreco::EdtOutrosImpostosExit},
        {tela.EdtCustoFixo, &PaginaPreco::EdtCustoFixoExit},
        {tela.EdtMargem, &PaginaPreco::EdtMargemExit},
        {tela.EdtMargem_A, &PaginaPreco::EdtMargem_AExit},
        {tela.EdtMarkup, &PaginaPreco::EdtMarkupExit},
        {tela.EdtMarkup_A, &PaginaPreco::EdtMarkup_AExit},
        {tela.edtValorNovo, &PaginaPreco::edtValorNovoExit},
        {tela.edtVlAtacadoNovo, &PaginaPreco::edtVlAtacadoNovoExit},
        {tela.EdtVlatacado, &PaginaPreco::EdtVlatacadoExit},
        {tela.EdtCustoMedio, &PaginaPreco::EdtCustoMedioExit},
        {tela.EdtVlCustoAvulso, &PaginaPreco::EdtVlCustoAvulsoExit},
        {tela.EdtRedIcmComp, &PaginaPreco::EdtRedIcmCompExit},
        {tela.EdtMVAST, &PaginaPreco::EdtMVASTExit},
        {tela.EdtMVASTRET, &PaginaPreco::EdtMVASTRETExit},
        {tela.CbxTributacao, &PaginaPreco::CbxTributacaoExit},
        {tela.CbxST, &PaginaPreco::CbxSTExit},
    };
    for (const Campo& c : campos) {
        if (c.campo != alvo)
            continue;
        // A locked field (browsing) is only looked at.
        const auto* e = qobject_cast<const QLineEdit*>(alvo);
        // The plain cast holds because alvo has just matched a table entry, and the table contains
        // only widgets. For the combo boxes e is null, so for them only the enabled state decides.
        const auto* w = static_cast<const QWidget*>(alvo);
        // Three conditions must hold: exits are not suspended by executaComposicao(), the widget
        // is enabled, and, if it is a line edit, it is not read-only. Without the last one,
        // tabbing through a product that is only being browsed would rewrite and recalculate its
        // figures.
        if (!tela.semSaidasPreco && w->isEnabled() && !(e && e->isReadOnly()))
            zv::protege(this, [&] { (this->*c.saida)(); });
        return true;
    }
    return false;
}

} // namespace zv::cadprodutos
