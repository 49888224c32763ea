// The page "SPED" of the product screen.
#include "products/tela/paginas/PaginaSped.h"
#include "products/tela/CdProduto.h"

#include "products/comum/NumeroTela.h"

#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace zv::cadprodutos {

// Both group boxes are built complete but hidden, since the other pages and the load reach their
// fields through tela whether they are shown or not. The fields are created here, so nothing may
// read them before monta has run.
void PaginaSped::monta()
{
    auto* g = new QGridLayout(this);
    tela.Edit14 = cabecalho("Edit14");
    tela.Edit15 = cabecalho("Edit15");
    g->addWidget(codigoNome(tela.Edit14, nullptr, tela.Edit15), 0, 0, 1, 3);

    tela.GBFator = nomeia(new QGroupBox(QStringLiteral("Especifiações para venda com fator e multiplicador")), "GBFator");
    auto* gf = new QGridLayout(tela.GBFator);
    tela.EdtFatorVenda = valor("EdtFatorVenda");
    tela.EdtFatorVenda->setToolTip(QStringLiteral("Fator para venda do produto. (Será multiplicado pelo multiplicador para "
                                             "chegar no preço de venda)"));
    tela.EdtMultiplicador = valor("EdtMultiplicador");
    tela.EdtPVFator = cabecalho("EdtPVFator");
    tela.EdtPVFator->setToolTip(QStringLiteral("Preço de venda do produto. (Fator x Multiplicador)"));
    par(gf, 0, 0, QStringLiteral("Fator"), tela.EdtFatorVenda);
    par(gf, 0, 1, QStringLiteral("Multiplicador"), tela.EdtMultiplicador);
    par(gf, 0, 2, QStringLiteral("Preço de Venda"), tela.EdtPVFator);
    // Hidden from the start; the group keeps its grid row, which takes no height while the box is
    // not visible.
    tela.GBFator->hide();
    g->addWidget(tela.GBFator, 1, 0, 1, 3);

    tela.grpReducao = nomeia(new QGroupBox(QStringLiteral("Fora do estado")), "grpReducao");
    tela.grpReducao->setToolTip(QStringLiteral("Estes dados não são alterados aqui ( somente visualização )"));
    auto* gr = new QGridLayout(tela.grpReducao);
    tela.edtDistRed = valor("edtDistRed");
    tela.edtDistRed->setText(QStringLiteral("0,00"));
    // Reached by a click but skipped by Tab, as the group only shows data.
    tela.edtDistRed->setFocusPolicy(Qt::ClickFocus);
    par(gr, 0, 0, QStringLiteral("Redução %"), tela.edtDistRed);
    tela.edtCSTfora = cabecalho("edtCSTfora");
    tela.edtCSTfora->setText(QStringLiteral("020"));
    tela.edtDescCST = cabecalho("edtDescCST");
    tela.edtDescCST->setText(QStringLiteral("Redução de ICMS"));
    par(gr, 0, 1, QStringLiteral("CST"), tela.edtCSTfora);
    par(gr, 0, 2, QStringLiteral("Descrição"), tela.edtDescCST);
    tela.grpReducao->hide();
    g->addWidget(tela.grpReducao, 2, 0);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
}

// Needs monta to have run: it adds to the grid that monta gave GBFator, whose row 0 already holds
// factor, multiplier and price. Without that grid it returns before creating the five fields.
void PaginaSped::montaFator()
{
    auto* g = qobject_cast<QGridLayout*>(tela.GBFator->layout());
    if (!g)
        return;
    tela.EdtEmbalagem2 = cabecalho("EdtEmbalagem2");
    tela.EdtReferencia2 = cabecalho("EdtReferencia2");
    tela.EdtGrupo = cabecalho("EdtGrupo");
    tela.EdtSubGrupo = cabecalho("EdtSubGrupo");
    tela.EdtFatorCompra = campoDoProduto("EdtFatorCompra", 0, "Fator_Compra");
    // The order of the pairs is the order of the columns: Embalagem goes to column 0 and Fator
    // Compra to column 4. The captions have accents, hence fromUtf8 below.
    const std::pair<const char*, QLineEdit*> campos[] = {{"Embalagem", tela.EdtEmbalagem2},
                                                         {"Referência", tela.EdtReferencia2},
                                                         {"Grupo", tela.EdtGrupo},
                                                         {"Sub-Grupo", tela.EdtSubGrupo},
                                                         {"Fator Compra", tela.EdtFatorCompra}};
    int coluna = 0;
    for (const auto& [titulo, e] : campos) {
        auto* caixa = new QVBoxLayout;
        caixa->setSpacing(1);
        auto* r = new QLabel(QString::fromUtf8(titulo));
        r->setBuddy(e);
        caixa->addWidget(r);
        caixa->addWidget(e);
        g->addLayout(caixa, 1, coluna++);
    }
}

// A text that is no number, or a negative one, counts as 0 instead of stopping the user. With a
// factor of 1,5 and a multiplier of 20 the price field shows 30, in the decimals set by
// CasasPreco.
void PaginaSped::EdtFatorVendaExit()
{
    bool ok = false;
    double fator = numero(tela.EdtFatorVenda->text(), &ok);
    if (!ok || fator < 0)
        fator = 0;
    tela.EdtFatorVenda->setText(zv::formataNumero(fator, 3, false));
    const double multiplicador = numero(tela.EdtMultiplicador->text());
    // The factor is read back from the box, not taken from the variable, so the price matches the
    // rounded factor the user sees.
    tela.EdtPVFator->setText(FormataDecimais(tela.m_config.CasasPreco, numero(tela.EdtFatorVenda->text()) * multiplicador));
}

// The text is checked before it is rewritten: on a refusal the box keeps what was typed, and the
// message quotes it.
void PaginaSped::edtDistRedExit()
{
    bool ok = false;
    const double v = numero(tela.edtDistRed->text(), &ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um valor válido.").arg(tela.edtDistRed->text()));
    tela.edtDistRed->setText(zv::formataNumero(v, 2, false));
}

bool PaginaSped::saida(QObject* alvo)
{
    if (alvo != tela.EdtFatorVenda)
        return false;
    // The handler runs under protege, and the answer is true in any case: the field belongs to
    // this page even if its exit failed.
    zv::protege(this, [this] { EdtFatorVendaExit(); });
    return true;
}

} // namespace zv::cadprodutos
