// The page "Composição de Preço" of the product screen.
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/CdProduto.h"

#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::cadprodutos {

void PaginaPreco::monta()
{
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(3);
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
    tela.LblIpi = valorRotulo("LblIpi");
    tela.LblCompraIpi = valorRotulo("LblCompraIpi");
    tela.LblIcms = valorRotulo("LblIcms");
    tela.LblIcmsFrete = valorRotulo("LblIcmsFrete");
    tela.LblFrete = valorRotulo("LblFrete");
    tela.LblIcms_Sub = valorRotulo("LblIcms_Sub");
    tela.LblIcms_Sub->setToolTip(QStringLiteral("Valor do ICMS Substituto (R$)"));
    tela.lblCredPisCofins = valorRotulo("lblCredPisCofins");
    tela.lblCredPisCofins->setToolTip(QStringLiteral("Crédito de PIS + COFINS (R$)."));
    tela.Label28 = rotulo("Label28", QStringLiteral("( - )"));
    tela.Label28->setStyleSheet(QStringLiteral("color: red;"));
    auto* credito = new QWidget;
    {
        auto* l = new QHBoxLayout(credito);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        l->addWidget(tela.Label28);
        l->addWidget(tela.LblIcms, 1);
    }
    par(gc, 0, 0, QStringLiteral("Preço Compra"), tela.EdtValCompra);
    par(gc, 0, 1, QStringLiteral("IPI %"), tela.EdtIpi);
    par(gc, 0, 2, QStringLiteral("Valor IPI"), tela.LblIpi);
    par(gc, 0, 3, QStringLiteral("Compra + IPI"), tela.LblCompraIpi);
    par(gc, 1, 0, QStringLiteral("ICMS Crédito %"), tela.EdtIcms);
    par(gc, 1, 1, QStringLiteral("Valor ICMS"), credito);
    par(gc, 1, 2, QStringLiteral("Red. ICMS Compra %"), tela.EdtRedIcmComp);
    par(gc, 1, 3, QStringLiteral("ICMS ST %"), tela.Edt_IcmsSub);
    par(gc, 2, 0, QStringLiteral("Frete"), tela.EdtFrete);
    par(gc, 2, 1, QStringLiteral("Valor Frete"), tela.LblFrete);
    par(gc, 2, 2, QStringLiteral("ICMS Frete"), tela.LblIcmsFrete);
    par(gc, 2, 3, QStringLiteral("Custo Médio"), tela.EdtCustoMedio);
    // The loose cost and the theoretical margin are kept with the product but not shown.
    auto* rotAvulso = new QLabel(QStringLiteral("Custo Avulso"));
    par(gc, 3, 0, rotAvulso, tela.EdtVlCustoAvulso);
    tela.EdtVlCustoAvulso->setToolTip(QStringLiteral("Custo Final"));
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
    tela.EdtOutrosImpostos->setProperty("somenteLeitura", true);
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
    tela.LblPrecoSugeridoT->hide();
    auto* margens = new QHBoxLayout;
    margens->addWidget(tela.EdtMargem);
    margens->addWidget(tela.LblMargem);
    auto* margensA = new QHBoxLayout;
    margensA->addWidget(tela.EdtMargem_A);
    margensA->addWidget(tela.LblMargem_A);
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
    gv->addWidget(rotMargens, 10, 0);
    gv->addWidget(celMargem, 10, 2);
    gv->addWidget(celMargemA, 10, 3);
    gv->addWidget(rotMarkups, 11, 0);
    gv->addWidget(tela.EdtMarkup, 11, 2);
    gv->addWidget(tela.EdtMarkup_A, 11, 3);
    linha(12, lblSugerido, tela.LblPrecoSugeridoT, tela.LblPrecoSugerido, tela.LblPrecoSugerido_A);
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
    tela.edtValorNovo->hide();
    tela.edtVlAtacadoNovo->hide();
    tela.edtPromocaoVarejo = valor("edtPromocaoVarejo");
    tela.edtPromocaoAtacado = valor("edtPromocaoAtacado");
    // Opened with the other fields by a change or a new product.
    tela.edtPromocaoVarejo->setEnabled(false);
    tela.edtPromocaoAtacado->setEnabled(false);
    tela.EdtMargemT = valor("EdtMargemT");
    const QString dicaMarca = QStringLiteral("Informe a remarcação do produto para que a alteração tenha efeito.");
    tela.shpPrecoAlterado1 = nomeia(new QFrame, "shpPrecoAlterado1");
    tela.shpPrecoAlterado2 = nomeia(new QFrame, "shpPrecoAlterado2");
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
    gpr->setRowStretch(5, 1);
    g->addWidget(precos, 2, 4, 1, 2);
    g->setRowStretch(3, 1);
}

} // namespace zv::cadprodutos
