// The goods-receipt screen's item panel: the cost and price labels, the binder between the panel's
// controls and the widget-free calculation, and the panel helpers.
#include "receipt/entrada/MoEntrada.h"

#include "receipt/painel/CalculoPreco.h"
#include "receipt/painel/ConversaoCompra.h"
#include "receipt/painel/NumerosPainel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zv::recebimento;
using namespace zv::recebimento::painel;

namespace {

QLabel* rotuloValor(QWidget* pai, QGridLayout* g, const char* nome, const QString& legenda, int coluna,
                    const QString& inicial = QStringLiteral("0,00"))
{
    auto* l = new QLabel(inicial, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    if (legenda.isEmpty()) {
        l->hide();
        return l;
    }
    auto* c = new QLabel(legenda, pai);
    c->setObjectName(QStringLiteral("Cap") + l->objectName());
    g->addWidget(c, 0, coluna);
    g->addWidget(l, 1, coluna);
    return l;
}

QLineEdit* editOculto(QWidget* pai, const char* nome, const QString& inicial = QStringLiteral("0,00"))
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

} // namespace

void TFrmEntradas::montaPainelCalculo()
{
    auto* p = new QGroupBox(QStringLiteral("Custos e preços do item"), this);
    p->setObjectName(QStringLiteral("PnlCustos"));
    auto* g = new QGridLayout(p);
    int c = 0;
    LblPCompDesc = rotuloValor(p, g, "LblPCompDesc", QStringLiteral("P. Compra Líq."), c++, QStringLiteral("0,00000"));
    LblUltCompra = rotuloValor(p, g, "LblUltCompra", QStringLiteral("Compra + IPI"), c++, QStringLiteral("0,000"));
    LblIpi = rotuloValor(p, g, "LblIpi", QStringLiteral("IPI R$"), c++);
    LblIcms = rotuloValor(p, g, "LblIcms", QStringLiteral("Créd. ICMS R$"), c++);
    LblIcmsSub = rotuloValor(p, g, "LblIcmsSub", QStringLiteral("ICMS ST R$"), c++);
    LblIcmsFrete = rotuloValor(p, g, "LblIcmsFrete", QStringLiteral("ICMS Frete R$"), c++);
    LblIcmsC01 = rotuloValor(p, g, "LblIcmsC01", QStringLiteral("Déb. ICMS %"), c++);
    LblIcmsC02 = rotuloValor(p, g, "LblIcmsC02", QStringLiteral("Déb. ICMS V"), c++);
    lblICMSC02_A = rotuloValor(p, g, "lblICMSC02_A", QStringLiteral("Déb. ICMS A"), c++);
    LblOutrosImpostos01 = rotuloValor(p, g, "LblOutrosImpostos01", QStringLiteral("Outros Imp. %"), c++);
    LblOutrosImpostos = rotuloValor(p, g, "LblOutrosImpostos", QStringLiteral("Outros Imp. R$"), c++);
    LblCustoFixo01 = rotuloValor(p, g, "LblCustoFixo01", QStringLiteral("Custo Fixo %"), c++);
    LblCustoFixo = rotuloValor(p, g, "LblCustoFixo", QStringLiteral("Custo Fixo R$"), c++);
    LblPrecoSugerido = rotuloValor(p, g, "LblPrecoSugerido", QStringLiteral("Preço Sugerido"), c++, QStringLiteral("0,000"));
    LblPrecoSugerido_A = rotuloValor(p, g, "LblPrecoSugerido_A", QStringLiteral("Sugerido Atac."), c++, QStringLiteral("0,000"));
    LblMarkup = rotuloValor(p, g, "LblMarkup", QStringLiteral("Markup Calc."), c++);
    LblMV = rotuloValor(p, g, "LblMV", QStringLiteral("Margem Atual V"), c++);
    LblMKV = rotuloValor(p, g, "LblMKV", QStringLiteral("Markup Atual V"), c++);
    LblMA = rotuloValor(p, g, "LblMA", QStringLiteral("Margem Atual A"), c++);
    LblMKA = rotuloValor(p, g, "LblMKA", QStringLiteral("Markup Atual A"), c++);
    EdtPrecoOld = new QLineEdit(QStringLiteral("0,000"), p);
    EdtPrecoOld->setObjectName(QStringLiteral("EdtPrecoOld"));
    EdtPrecoOld_A = new QLineEdit(QStringLiteral("0,000"), p);
    EdtPrecoOld_A->setObjectName(QStringLiteral("EdtPrecoOld_A"));
    for (QLineEdit* e : {EdtPrecoOld, EdtPrecoOld_A}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(80);
    }
    auto* capOld = new QLabel(QStringLiteral("Preço Atual"), p);
    capOld->setBuddy(EdtPrecoOld);
    g->addWidget(capOld, 2, 0);
    g->addWidget(EdtPrecoOld, 3, 0);
    auto* capOldA = new QLabel(QStringLiteral("Preço Atual Atac."), p);
    capOldA->setBuddy(EdtPrecoOld_A);
    g->addWidget(capOldA, 2, 1);
    g->addWidget(EdtPrecoOld_A, 3, 1);
    LblTributacao = new QLabel(p);
    LblTributacao->setObjectName(QStringLiteral("LblTributacao"));
    g->addWidget(new QLabel(QStringLiteral("Tributação"), p), 2, 2);
    g->addWidget(LblTributacao, 3, 2);
    LblFabricante = new QLabel(p);
    LblFabricante->setObjectName(QStringLiteral("LblFabricante"));
    g->addWidget(new QLabel(QStringLiteral("Fabricante"), p), 2, 3, 1, 3);
    g->addWidget(LblFabricante, 3, 3, 1, 3);
    // Work values the panel keeps without showing them.
    LblReducao = rotuloValor(p, g, "LblReducao", {}, 0);
    LblCompraIpi = rotuloValor(p, g, "LblCompraIpi", {}, 0);
    EdtPrecoCompraOld = editOculto(p, "EdtPrecoCompraOld", QStringLiteral("0,000"));
    EdtValorImposto = editOculto(p, "EdtValorImposto", {});
    Edit1 = editOculto(p, "Edit1");
    EdtvlPIS = editOculto(p, "EdtvlPIS");
    EdtvlCOFINS = editOculto(p, "EdtvlCOFINS");
    g->setColumnStretch(c, 1);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        const int i = v->indexOf(findChild<QGroupBox*>(QStringLiteral("PnlItem")));
        v->insertWidget(i >= 0 ? i + 1 : 4, p);
    }
}

PainelPreco TFrmEntradas::lePainelPreco() const { return {}; }
void TFrmEntradas::escrevePainelPreco(const PainelPreco&) {}
ContextoPreco TFrmEntradas::contextoPreco() { return {}; }
ConversaoCompra TFrmEntradas::leConversao() const { return {}; }
void TFrmEntradas::escreveConversao(const ConversaoCompra&) {}
void TFrmEntradas::CalculaPrecoVenda(int) {}
void TFrmEntradas::Calcula_Preco() {}
void TFrmEntradas::CalculaFrete() {}
void TFrmEntradas::RateiaDescontoEmValor() {}
zv::Currency TFrmEntradas::calcularTotalPISCOFINS(QList<TItensEntrada>&) { return {}; }
bool TFrmEntradas::HaDescontoItem() const { return false; }
void TFrmEntradas::CarregaEditsProduto(int) {}
void TFrmEntradas::limpaEditsProdutos() {}
void TFrmEntradas::DesativaEdits() {}
void TFrmEntradas::AtivaEdits() {}
void TFrmEntradas::MontaUnidades() {}
void TFrmEntradas::LocalizaLote() {}
void TFrmEntradas::BtnIteLoteClick() {}
void TFrmEntradas::SgDadosClick() {}
void TFrmEntradas::SgDadosDblClick() {}
void TFrmEntradas::preencherProdutoAlterado(int, TProdutoAlterado&) {}
void TFrmEntradas::NfeProdutosNaoEncontrados() {}
void TFrmEntradas::ImportarPelaChave() {}
void TFrmEntradas::EdtPCompraExit() {}
void TFrmEntradas::EdtPVendaExit() {}
void TFrmEntradas::EdtQtdNotaExit() {}
void TFrmEntradas::EdtQtdEmbalagemExit() {}
void TFrmEntradas::EdtPrecoEmbalagemExit() {}
void TFrmEntradas::EdtBCIcmsProdutoExit() {}
void TFrmEntradas::CbxUnidadeExit() {}
void TFrmEntradas::EdtSeguroExit() {}
void TFrmEntradas::CbxDescricaoChange() { TFrmMdMovimento::CbxDescricaoChange(); }
