/*
 * Lets the calculators read and write the receipt screen by field name instead of by widget. Each
 * access goes through one mapping from field to control, and the kind of control found decides how
 * its text is reached. The margin in money has no control, so it lives as a number in the item
 * page's work values and is turned into text and back on the way. The object holds only a
 * reference to the screen, which must outlive it.
 */
#include "receipt/painel/EntradaCalculoTela.h"

#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/painel/PaginaItem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using zv::cadprodutos::CampoEntrada;

namespace zv::recebimento {

namespace {

// The control of a value; nullptr for the margin in money, a work value of the item page.
QWidget* controleDe(TTelaEntrada& t, CampoEntrada c)
{
    // Without a default branch the compiler can warn when a new field is added and left unmapped;
    // an unmapped one would end up as nullptr, which the callers take for the money margin.
    switch (c) {
    case CampoEntrada::EdtPCompra: return t.EdtPCompra;
    case CampoEntrada::EdtQtd: return t.EdtQtd;
    case CampoEntrada::EdtMargem: return t.EdtMargem;
    case CampoEntrada::EdtPVenda: return t.EdtPVenda;
    case CampoEntrada::EdtDesc_Item: return t.EdtDesc_Item;
    case CampoEntrada::EdtAliquotaIcms: return t.EdtAliquotaIcms;
    case CampoEntrada::EdtAliquotaIpi: return t.EdtAliquotaIpi;
    case CampoEntrada::EdtIcmsSub_Prod: return t.EdtIcmsSub_Prod;
    case CampoEntrada::EdtFrete: return t.EdtFrete;
    case CampoEntrada::EdtValorImposto: return t.EdtValorImposto;
    case CampoEntrada::EdtIpi: return t.EdtIpi;
    case CampoEntrada::LblIcms: return t.LblIcms;
    case CampoEntrada::LblIpi: return t.LblIpi;
    case CampoEntrada::LblOutrosImpostos: return t.LblOutrosImpostos;
    case CampoEntrada::LblCustoFixo: return t.LblCustoFixo;
    case CampoEntrada::LblCustoFinal: return t.lblCustoFinal;
    case CampoEntrada::LblAquisicao: return t.LblAquisicao;
    case CampoEntrada::LblMarkup: return t.LblMarkup;
    case CampoEntrada::LblPCompDesc: return t.LblPCompDesc;
    case CampoEntrada::LblPrecoSugerido: return t.LblPrecoSugerido;
    case CampoEntrada::LblIcmsC02: return t.LblIcmsC02;
    case CampoEntrada::LblIcmsC01: return t.LblIcmsC01;
    case CampoEntrada::LblOutrosImpostos01: return t.LblOutrosImpostos01;
    case CampoEntrada::LblCustoFixo01: return t.LblCustoFixo01;
    case CampoEntrada::LblIcmsFrete: return t.LblIcmsFrete;
    case CampoEntrada::LblIcmsSub: return t.LblIcmsSub;
    case CampoEntrada::LblReducao: return t.LblReducao;
    case CampoEntrada::LblMargem: return nullptr;
    }
    return nullptr;
}

} // namespace

QString EntradaCalculoTela::texto(CampoEntrada campo) const
{
    // A null pointer passes through qobject_cast as null, so the money margin falls past both
    // tests to the work value.
    QWidget* w = controleDe(m_tela, campo);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return PaginaItem::textoTrabalho(m_tela.pgItem->trabalho.margem);
}

void EntradaCalculoTela::defineTexto(CampoEntrada campo, const QString& texto)
{
    // Anything that is neither a line edit nor a label lands in the work margin, so a field mapped
    // to another kind of widget would overwrite it.
    QWidget* w = controleDe(m_tela, campo);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(texto);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(texto);
    else
        m_tela.pgItem->trabalho.margem = numeroDe(texto);
}

QString EntradaCalculoTela::ufFornecedor() const { return m_tela.vUf; }
// The index is -1 while no kind is chosen.
int EntradaCalculoTela::tipoEntrada() const { return m_tela.CbxTipo->currentIndex(); }

void EntradaCalculoTela::selecionaQuantidade()
{
    m_tela.EdtQtd->selectAll();
    m_tela.EdtQtd->setFocus();
}

void EntradaCalculoTela::selecionaMargem()
{
    // The whole text is selected so that the next key typed replaces the margin.
    m_tela.EdtMargem->selectAll();
    m_tela.EdtMargem->setFocus();
}

} // namespace zv::recebimento
