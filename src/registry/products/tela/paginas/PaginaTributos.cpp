// The page "Info. Tributárias de Venda" of the product screen.
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/CdProduto.h"

#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::cadprodutos {

void PaginaTributos::monta()
{
    auto* g = new QGridLayout(this);
    tela.Edit3 = cabecalho("Edit3");
    tela.Edit4 = cabecalho("Edit4");
    g->addWidget(codigoNome(tela.Edit3, nullptr, tela.Edit4), 0, 0, 1, 4);

    tela.edtcdclass = edit("edtcdclass", 60, 9);
    AplicaFiltro(tela.edtcdclass, Filtro::SoNumero);
    tela.EdtMercosul = edit("EdtMercosul", 90, 20);
    tela.EdtMercosul->setProperty("somenteLeitura", true);
    tela.EdtMercosul->setToolTip(QStringLiteral("Pressione * para obter a tabela de NCM (no caso de produto) ou Código "
                                           "Tributação no Município (no caso de serviço)"));
    tela.BtnNCM = botaoBusca("BtnNCM", QStringLiteral("Procurar NCM"));
    tela.edtCest = cabecalho("edtCest");
    tela.EditRegimeTributario = cabecalho("EditRegimeTributario");
    // Required on the save of this page: the regime's name and the description copied in.
    MarcaObrigatorio(tela.EditRegimeTributario);
    MarcaObrigatorio(tela.Edit4);
    par(g, 1, 0, QStringLiteral("NCM / Cód. Serviço"), codigoNome(tela.edtcdclass, tela.BtnNCM, tela.EdtMercosul), 2);
    par(g, 1, 2, QStringLiteral("CEST"), tela.edtCest);
    par(g, 1, 3, QStringLiteral("Regime Tributário"), tela.EditRegimeTributario);

    // The PIS/COFINS debit of the NCM (read only).
    auto* pis = nomeia(new QGroupBox(QStringLiteral("PIS/COFINS do débito")), "GrpPisCofins");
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
    tela.EditDescricaoCST = cabecalho("EditDescricaoCST");
    tela.EdtValorImposto = cabecalho("EdtValorImposto");
    tela.EdtReducao = cabecalho("EdtReducao");
    tela.EdtMVAST = valor("EdtMVAST");
    tela.EdtMVASTRET = valor("EdtMVASTRET");
    tela.CkbMVAST = marca("CkbMVAST", QStringLiteral("MVA ST"));
    tela.ckbFundoCombatePobreza = marca("ckbFundoCombatePobreza", QStringLiteral("Calcular FCP por estado"));
    tela.EdtCFOPD = edit("EdtCFOPD", 60, 4);
    tela.EdtCFOPF = edit("EdtCFOPF", 60, 4);
    tela.edtCFOPentradaD = edit("edtCFOPentradaD", 60, 4);
    tela.edtCFOPentradaF = edit("edtCFOPentradaF", 60, 4);
    tela.edtCdControleFCI = edit("edtCdControleFCI", 200, 36);
    tela.Label13 = rotulo("Label13", zv::cadprodutos::LegendaMercadoria);
    tela.Label38 = rotulo("Label38", QStringLiteral("CST ICMS"));
    tela.Label39 = rotulo("Label39", QStringLiteral("Descrição CST"));
    tela.CbxTributacao->setToolTip(QStringLiteral("Código da alíquota de ICMS ou ISS cadastrada na Impressora Fiscal (PAF-ECF)"));
    tela.EdtValorImposto->setToolTip(QStringLiteral("Alíquota de débito de ICMS ou ISS"));
    tela.EdtReducao->setToolTip(QStringLiteral("Redução de ICMS ou ISS de débito do produto para o PAF-ECF"));
    tela.CbxST->setToolTip(QStringLiteral("Código da Situação Tributária"));
    par(gi, 0, 0, QStringLiteral("Cód. Alíquota ECF"), tela.CbxTributacao);
    par(gi, 0, 1, tela.Label13, tela.EdtValorImposto);
    par(gi, 0, 2, QStringLiteral("Redução %"), tela.EdtReducao);
    par(gi, 0, 3, tela.Label38, tela.CbxST);
    par(gi, 1, 0, tela.Label39, tela.EditDescricaoCST, 4);
    tela.lblMVAST = rotulo("lblMVAST", QStringLiteral("MVA"));
    tela.lblMVA = rotulo("lblMVA", QStringLiteral("MVA%"));
    // The information sign as the style's picture: a font may have no glyph for it.
    tela.Image2 = rotulo("Image2", QString());
    {
        const int lado = tela.Image2->fontMetrics().height();
        tela.Image2->setPixmap(tela.Image2->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(lado, lado));
    }
    tela.Image2->setToolTip(QStringLiteral("MVA RETIDO para calculo do ICMS Substituto ( caso não exista preencher com 0,00 )"));
    tela.EdtMVAST->setToolTip(QStringLiteral("MVA para calculo do ICMS Substituto na emissão de NF-e ( caso não exista preencher "
                                        "com 0,00 )"));
    tela.EdtMVASTRET->setToolTip(tela.Image2->toolTip());
    tela.CkbMVAST->setToolTip(QStringLiteral("Possibilita o calculo de MVA substituto na emissão de Nota Fiscal"));
    par(gi, 2, 0, tela.lblMVAST, tela.EdtMVAST);
    {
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
    par(gi, 3, 0, QStringLiteral("CFOP Venda no Estado"), tela.EdtCFOPD);
    par(gi, 3, 1, QStringLiteral("CFOP Venda fora do Estado"), tela.EdtCFOPF);
    par(gi, 3, 2, QStringLiteral("CFOP Compra no Estado"), tela.edtCFOPentradaD);
    par(gi, 3, 3, QStringLiteral("CFOP Compra fora do Estado"), tela.edtCFOPentradaF);
    par(gi, 4, 0, QStringLiteral("Nº de Controle da FCI"), tela.edtCdControleFCI, 2);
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
    tela.CbxTpProduto = combo("CbxTpProduto",
                         {QStringLiteral("S - Similar"), QStringLiteral("G - Genérico"),
                          QStringLiteral("E - Ético ou de marca"), QStringLiteral("<Nenhum tipo>")},
                         180);
    tela.CbxReferenciaST = combo("CbxReferenciaST",
                            {QStringLiteral("T - Tabelado ou preço máximo sugerido"),
                             QStringLiteral("A - Margem de valor agregado"), QStringLiteral("N - Lista negativa"),
                             QStringLiteral("P - Lista positiva"), QStringLiteral("U - Lista neutra"),
                             QStringLiteral("<Nenhum tipo>")},
                            260);
    tela.edtPrecoMaxConsumidor = valor("edtPrecoMaxConsumidor");
    par(gm, 0, 0, QStringLiteral("Tipo do Produto"), tela.CbxTpProduto);
    par(gm, 0, 1, QStringLiteral("Referência da base do ICMS ST"), tela.CbxReferenciaST);
    par(gm, 0, 2, QStringLiteral("Preço Máx. Consumidor"), tela.edtPrecoMaxConsumidor);
    gm->setRowStretch(1, 1);
}

} // namespace zv::cadprodutos
