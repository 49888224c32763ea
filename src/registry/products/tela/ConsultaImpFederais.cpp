/*
 * Builds a read-only dialog that splits a product's federal taxes into a credit table on the
 * purchase price and a debit table on the retail and wholesale prices. The constructor does it in
 * one pass: it creates the fields showing zero, hands them to two group boxes, has
 * CalculaImpostosFederais work out the figures and writes these over the zeros. The results arrive
 * as ready texts, including the label of the third debit row, so no arithmetic happens here.
 * Nothing is recalculated afterwards: other prices need a new dialog.
 */
#include "products/tela/ConsultaImpFederais.h"
#include "products/tela/CdProduto.h"
#include "products/tela/ImpostosFederais.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/PecasTela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The zero text stands until the constructor writes the result over it. Read-only and without
// focus, the field takes no typing and stays out of the Tab order.
QLineEdit* campo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(zv::cadprodutos::ImpostosFederais::zero(), pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(110);
    return e;
}

// One block: a header row, then the rows of label and fields.
QGroupBox* bloco(QWidget* pai, const QString& titulo, const QStringList& cabecalho,
                 const QList<QPair<QWidget*, QList<QLineEdit*>>>& linhas)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(g);
    grade->setHorizontalSpacing(10);
    for (int c = 0; c < cabecalho.size(); ++c)
        grade->addWidget(RotuloTela(cabecalho.at(c), g, true), 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    // Row 0 holds the headers and column 0 the row labels, hence the + 1 on both. In the credit
    // block COFINS is l = 1 and edtCofinsCredito is its c = 1, so that field lands in row 2,
    // column 2, under "Preço Compra".
    for (int l = 0; l < linhas.size(); ++l) {
        // The labels and fields were created as children of the dialog; from here the group box
        // owns them.
        linhas.at(l).first->setParent(g);
        grade->addWidget(linhas.at(l).first, l + 1, 0);
        for (int c = 0; c < linhas.at(l).second.size(); ++c) {
            linhas.at(l).second.at(c)->setParent(g);
            grade->addWidget(linhas.at(l).second.at(c), l + 1, c + 1);
        }
    }
    // With the fixed field width, this minimum starts the value columns of both blocks at the same
    // offset, as long as no label needs more than 90 pixels.
    grade->setColumnMinimumWidth(0, 90);
    return g;
}

} // namespace

// The wholesale price (A) comes before the retail price (V), and all four amounts are doubles, so
// the compiler accepts them swapped.
TFormConsultaImpFederais::TFormConsultaImpFederais(QWidget* owner, double impFederais, double precoVendaA,
                                                   double precoVendaV, double precoCompra, const QString& cdNCM)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormConsultaImpFederais"));
    setWindowTitle(QStringLiteral("Detalhamento dos Impostos Federais"));
    setModal(true);

    edtAliqPisC = campo(this, "edtAliqPisC");
    edtAliqCofinsC = campo(this, "edtAliqCofinsC");
    edtPisCredito = campo(this, "edtPisCredito");
    edtCofinsCredito = campo(this, "edtCofinsCredito");
    edtTotalAliqCredito = campo(this, "edtTotalAliqCredito");
    edtTotalCredito = campo(this, "edtTotalCredito");
    edtAliqPisD = campo(this, "edtAliqPisD");
    edtAliqCofinsD = campo(this, "edtAliqCofinsD");
    edtAliqIRCSSL = campo(this, "edtAliqIRCSSL");
    edtTotalFederal = campo(this, "edtTotalFederal");
    EdtPisDebitoV = campo(this, "EdtPisDebitoV");
    EdtPisDebitoA = campo(this, "EdtPisDebitoA");
    EdtCofinsDebitoV = campo(this, "EdtCofinsDebitoV");
    EdtCofinsDebitoA = campo(this, "EdtCofinsDebitoA");
    edtIRCSSLV = campo(this, "edtIRCSSLV");
    edtIRCSSLA = campo(this, "edtIRCSSLA");
    edtTotalFederalV = campo(this, "edtTotalFederalV");
    edtTotalFederalA = campo(this, "edtTotalFederalA");
    // Kept in a member, unlike the other row labels, because its text depends on the calculation
    // and is replaced below.
    LblImpFederais = RotuloTela(QStringLiteral("Simples"), this);
    LblImpFederais->setObjectName(QStringLiteral("LblImpFederais"));

    auto* credito = bloco(this, QStringLiteral("CRÉDITO"),
                          {QStringLiteral("Tributo"), QStringLiteral("Alíquota"), QStringLiteral("Preço Compra")},
                          {{RotuloTela(QStringLiteral("PIS"), this), {edtAliqPisC, edtPisCredito}},
                           {RotuloTela(QStringLiteral("COFINS"), this), {edtAliqCofinsC, edtCofinsCredito}},
                           {RotuloTela(QStringLiteral("Totais"), this, true), {edtTotalAliqCredito, edtTotalCredito}}});
    credito->setObjectName(QStringLiteral("GbCredito"));
    // Each field list follows the header order: rate, retail (V), wholesale (A), the reverse of
    // the constructor's arguments.
    auto* debito = bloco(this, QStringLiteral("DÉBITO"),
                         {QStringLiteral("Tributo"), QStringLiteral("Alíquota"), QStringLiteral("Preço de Varejo"),
                          QStringLiteral("Preço de Atacado")},
                         {{RotuloTela(QStringLiteral("PIS"), this), {edtAliqPisD, EdtPisDebitoV, EdtPisDebitoA}},
                          {RotuloTela(QStringLiteral("COFINS"), this), {edtAliqCofinsD, EdtCofinsDebitoV, EdtCofinsDebitoA}},
                          {LblImpFederais, {edtAliqIRCSSL, edtIRCSSLV, edtIRCSSLA}},
                          {RotuloTela(QStringLiteral("Totais"), this, true), {edtTotalFederal, edtTotalFederalV, edtTotalFederalA}}});
    debito->setObjectName(QStringLiteral("GbDebito"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(credito, 0, Qt::AlignLeft);
    raiz->addWidget(debito);
    // The dialog keeps to the size its layout asks for and cannot be resized by the user.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    using namespace zv::cadprodutos;
    // A throw here leaves the constructor with the widgets already created; the QDialog base then
    // destroys them as its children.
    const ImpostosFederais r =
        CalculaImpostosFederais(ConfiguracaoTelaProduto::daSessao().tpEmpresa, impFederais, precoVendaA, precoVendaV,
                                precoCompra, LeAliquotasPisCofins(ConexaoAtual(), cdNCM));
    edtAliqPisC->setText(r.aliqPisC);
    edtAliqCofinsC->setText(r.aliqCofinsC);
    edtPisCredito->setText(r.pisCredito);
    edtCofinsCredito->setText(r.cofinsCredito);
    edtTotalAliqCredito->setText(r.totalAliqCredito);
    edtTotalCredito->setText(r.totalCredito);
    edtAliqPisD->setText(r.aliqPisD);
    edtAliqCofinsD->setText(r.aliqCofinsD);
    EdtPisDebitoV->setText(r.pisDebitoV);
    EdtPisDebitoA->setText(r.pisDebitoA);
    EdtCofinsDebitoV->setText(r.cofinsDebitoV);
    EdtCofinsDebitoA->setText(r.cofinsDebitoA);
    LblImpFederais->setText(r.rotuloTerceiraLinha);
    edtAliqIRCSSL->setText(r.aliqIRCSLL);
    edtIRCSSLV->setText(r.irCsllV);
    edtIRCSSLA->setText(r.irCsllA);
    edtTotalFederal->setText(r.totalAliqFederal);
    edtTotalFederalV->setText(r.totalFederalV);
    edtTotalFederalA->setText(r.totalFederalA);
}

#include "moc_ConsultaImpFederais.cpp"
