// The goods-receipt screen's item page helpers: a grid row back into the panel, clearing, enabling
// and disabling the fields, the unit lists, the batches and the price-change record of a row.
#include "receipt/painel/PaginaItem.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/ui/Guarda.h"
#include "products/comum/AberturaProduto.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/painel/ConsultasPainel.h"
#include "receipt/painel/NumerosPainel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace zv::recebimento;
using namespace zv::recebimento::painel;

namespace {

// The CSTs whose product takes the MVA of the ST in the panel.
bool cstComMva(const QString& cst)
{
    // The match is on the whole trimmed text, so "060" is in the list and "60" is not. The result
    // decides whether CarregaEditsProduto enables the MVA box.
    static const QStringList lista{QStringLiteral("060"), QStringLiteral("160"), QStringLiteral("260"),
                                   QStringLiteral("0500"), QStringLiteral("1500"), QStringLiteral("2500")};
    return lista.contains(cst.trimmed());
}

void selecionaTexto(QComboBox* c, const QString& texto)
{
    // The index is set before the edit text because changing the index replaces that text. An
    // unmatched value therefore survives, in upper case, in an editable list, and leaves a fixed
    // list with nothing selected.
    const int i = c->findText(texto.trimmed(), Qt::MatchFixedString);
    c->setCurrentIndex(i);
    if (i < 0 && c->isEditable())
        c->setEditText(texto.trimmed().toUpper());
}

// A blank or malformed cell gives an invalid QDate, which callers must test before using it.
QDate dataCelula(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Fills the panel in layers whose order matters: clear everything, load the registry's values, lay
// the row's own values over them, derive the purchase data, then recalculate both sale prices from
// the filled controls.
void PaginaItem::CarregaEditsProduto(int linha)
{
    limpaEditsProdutos();
    const auto cel = [&](int coluna) { return celula(t.SgDados, linha, coluna); };
    // A row without a code is an empty line. This clears the identifying fields that
    // limpaEditsProdutos leaves alone, and returns before the focus change and the calculations.
    if (cel(0).trimmed().isEmpty()) {
        for (QLineEdit* e : {t.EdtCdCodigo, t.EdtCodigo, t.EdtCFOProduto, t.EdtCSTIPI})
            e->clear();
        t.CbxDescricao->setCurrentIndex(-1);
        t.CbxDescricao->setEditText({});
        t.LblTributacao->clear();
        t.CbLote->setEditText({});
        t.CbxUnidade->setCurrentIndex(-1);
        t.CbxUnidadeCompra->setCurrentIndex(-1);
        return;
    }
    t.EdtCdCodigo->setText(cel(0));
    t.EdtCodigo->setText(cel(20));
    t.CbxDescricao->setEditText(cel(1));
    // The row loads even when the product is not in the registry; the reference prices then keep
    // the zeros set by the clearing.
    const std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(cel(0).toInt());
    if (produto) {
        const bool mva = cstComMva(produto->cst());
        // The MVA box opens just for the listed CSTs and stays closed for kind 1, whatever the
        // CST.
        t.EdtIcmsSub_Prod->setEnabled(mva && t.CbxTipo->currentIndex() != 1);
        vAliquotaMVA = produto->nrIcmsSub();
        t.EdtPrecoOld->setText(fmt(produto->vlPreco(), 3));
        t.EdtPrecoOld_A->setText(fmt(produto->vlAtacado(), 3));
        t.LblMKV->setText(fmt(produto->ValorMarkupV(), 2));
        t.LblMKA->setText(fmt(produto->ValorMarkupA(), 2));
        t.LblCompraIpi->setText(fmt(produto->nrCustoAquisicao().paraDouble(), 2));
        t.LblOutrosImpostos01->setText(fmt(produto->nrOutrosImpostos() - Desc_Federal, 2));
        t.LblCustoFixo01->setText(fmt(produto->nrCustoFixo(), 2));
        t.EdtValorImposto->setText(produto->aliquota() ? fmt(produto->aliquota()->vlValor(), 2) : QString());
    }
    // From here the row's texts replace registry values for the same boxes, so an item already
    // entered shows its own prices and margins. The texts are copied as they stand, without
    // parsing.
    t.EdtQtd->setText(cel(2));
    t.EdtPCompra->setText(cel(3));
    t.EdtPVenda->setText(cel(4));
    t.EdtAliquotaIcms->setText(cel(6));
    t.EdtIpi->setText(cel(7));
    t.EdtBCIcmsProduto->setText(cel(8));
    t.EdtAliquotaIpi->setText(cel(9));
    t.LblTributacao->setText(cel(10));
    selecionaTexto(t.cbxCST_PIS_COFINS, cel(41));
    t.EdtFrete->setText(cel(13));
    t.EdtMargem->setText(cel(14));
    t.EdtCFOProduto->setText(cel(15));
    t.EdtDesc_Item->setText(cel(16));
    t.edtMVAXML->setText(cel(63));
    t.edtIcmsDebito->setText(cel(64));
    t.EdtPVenda_A->setText(cel(18));
    t.EdtMargem_A->setText(cel(19));
    t.EdtBCST->setText(cel(46));
    t.EdtCST->setText(cel(37));
    t.EdtAliquotaST->setText(cel(47));
    t.EdtValorICMSST->setText(cel(48));
    t.edtIcmsST->setText(cel(48));
    t.EdtCSTIPI->setText(cel(49));
    t.EdtBCIPI->setText(cel(50));
    // A cell without a valid date leaves the date box as it is, because limpaEditsProdutos does
    // not reset the dates.
    if (dataCelula(cel(44)).isValid())
        t.DtValidadeLote->setDate(dataCelula(cel(44)));
    if (dataCelula(cel(45)).isValid())
        t.DtFabricacaoLote->setDate(dataCelula(cel(45)));
    t.EdtRedBCST->setText(cel(51));
    t.EdtDespesasItem->setText(cel(52));
    t.EdtFCI->setText(cel(54));
    t.EdtSeguroItem->setText(cel(55));
    t.edtCEAN->setText(cel(56));
    t.edtCEANTrib->setText(cel(57));
    t.edtIcmsDeson->setText(cel(58));
    t.edtFCP->setText(cel(59));
    t.edtFCPST->setText(cel(60));
    t.edtFCPRet->setText(cel(61));
    t.EdtMarkup->setText(cel(22));
    t.EdtMarkup_A->setText(cel(23));
    t.lblCustoFinal_A->setText(cel(24));
    t.lblCustoFinal->setText(cel(25));
    // This value comes from the registry, not from the row, and is 0,00 for an unknown product.
    t.EdtIcmsSub_Prod->setText(fmt(produto ? produto->MVASTRET() : 0, 2));
    selecionaTexto(t.CbxUnidade, cel(30));
    t.CbLote->clear();
    t.CbLote->setEditText(cel(27));
    // A blank reduction becomes an explicit zero, so the box always holds a number for the
    // calculation.
    t.EdtReducaoIcms->setText(cel(36).trimmed().isEmpty() ? QStringLiteral("0,00") : cel(36));

    // Purchase data; a row without it buys in the sale unit (factor 1).
    if (!cel(31).trimmed().isEmpty()) {
        t.EdtQtdNota->setText(cel(31));
        t.EdtQtdEmbalagem->setText(cel(33));
        t.EdtPrecoEmbalagem->setText(cel(34));
        selecionaTexto(t.CbxUnidadeCompra, cel(32));
    } else {
        // With factor 1 the invoice quantity equals the stock quantity and the package price
        // equals the unit price. The sale unit was selected above, which is why its text can be
        // copied here.
        t.EdtQtdNota->setText(t.EdtQtd->text());
        t.EdtPrecoEmbalagem->setText(t.EdtPCompra->text());
        selecionaTexto(t.CbxUnidadeCompra, t.CbxUnidade->currentText());
        t.EdtQtdEmbalagem->setText(QStringLiteral("1,000000"));
    }
    const double compra = num(t.EdtPCompra);
    // Purchase price plus IPI: 100,00 at 10 % gives "110,000". The calculations below write this
    // label again when they succeed.
    t.LblUltCompra->setText(fmt(compra + compra * num(t.EdtAliquotaIpi) / 100, 3));

    t.EdtCFOProduto->selectAll();
    t.EdtCFOProduto->setFocus();
    if (t.loteHabilitado())
        LocalizaLote();
    // The markups as their exits leave them: each side worked from its markup.
    CalculaPrecoVenda(3);
    // Both calls read the panel, so they must stay after the prices, rates and markups are loaded.
    // The second starts from what the first wrote back.
    CalculaPrecoVenda(4);
    if (EstadoLogin().tpEmpresa == QLatin1String("R") && t.CbxTipo->currentIndex() != 1) {
        t.cbxCST_PIS_COFINS->setEnabled(true);
        t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::StrongFocus);
    }
}

// Resets the item's values but leaves the codes, description, sale unit and CFOP, so callers that
// need an empty panel clear those themselves. Numeric boxes receive a zero text rather than a
// blank.
void PaginaItem::limpaEditsProdutos()
{
    t.EdtQtd->setText(QStringLiteral("0,000"));
    for (QLineEdit* e : {t.EdtMargem, t.EdtMarkup, t.EdtPCompra, t.EdtPVenda, t.EdtPVenda_A, t.EdtPrecoCompraOld, t.EdtMargem_A, t.EdtMarkup_A,
                         t.EdtAliquotaIpi, t.EdtBCST, t.EdtAliquotaIcms, t.EdtAliquotaST, t.EdtIcmsSub_Prod, t.EdtBCIPI, t.EdtRedBCST,
                         t.EdtDespesasItem, t.EdtSeguroItem, t.EdtReducaoIcms, t.EdtValorImposto, t.EdtQtdNota, t.EdtQtdEmbalagem,
                         t.EdtPrecoEmbalagem, t.EdtBCIcmsProduto, t.EdtValorICMSST, t.edtIcmsST, t.EdtIpi})
        e->setText(QStringLiteral("0,00"));
    for (QLabel* l : {t.LblMV, t.LblMKV, t.LblMA, t.LblMKA, t.LblAquisicao, t.LblUltCompra, t.LblCompraIpi})
        l->setText(QStringLiteral("0,00"));
    t.EdtFrete->setText(QStringLiteral("0,0000"));
    for (QLineEdit* e : {t.EdtPrecoOld, t.EdtPrecoOld_A})
        e->setText(QStringLiteral("0,000"));
    t.LblPrecoSugerido->setText(QStringLiteral("0,000"));
    t.LblPrecoSugerido_A->setText(QStringLiteral("0,000"));
    // The working labels of the calculation start again.
    for (QLabel* l : {t.LblPCompDesc, t.LblIpi, t.LblIcms, t.LblIcmsSub, t.LblIcmsFrete, t.LblIcmsC02, t.lblICMSC02_A, t.LblOutrosImpostos,
                      t.LblCustoFixo, t.LblMarkup, t.lblCustoFinal, t.lblCustoFinal_A})
        l->setText(QStringLiteral("0,00"));
    // These values have no control to clear. Left over, they would enter the next item's
    // calculation through lePainelPreco.
    trabalho = {};
    // The discount mode (the item label's caption) is the receipt's, not the item's: it stays.
    for (QLineEdit* e : {t.EdtCSTIPI, t.EdtFCI})
        e->clear();
    t.CbxUnidadeCompra->setCurrentIndex(-1);
    if (t.CbxUnidadeCompra->isEditable())
        t.CbxUnidadeCompra->setEditText({});
    // The CST list is rebuilt and then locked until a product is in the panel. CarregaEditsProduto
    // and CbxDescricaoChange unlock it for company type "R".
    MontaCSTPisCofins();
    t.cbxCST_PIS_COFINS->setEnabled(false);
    t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::NoFocus);
    t.CbLote->clear();
    t.CbLote->setEditText({});
    t.EdtCST->clear();
}

namespace {

// One list serves both DesativaEdits and AtivaEdits, so a field added here is turned off and on by
// both. Each pointer must already be set, since the loops call setEnabled on it directly.
QList<QWidget*> camposCabecalhoPainel(TTelaEntrada& t)
{
    return {t.EdtQtdNota,  t.CbxUnidadeCompra, t.EdtAliquotaIcms, t.EdtAliquotaST,     t.EdtBCST,           t.EdtReducaoIcms,
            t.EdtDesc_Item, t.EdtAliquotaIpi,  t.EdtFrete,        t.EdtModelo,          t.EdtSerie,          t.EdtPrecoEmbalagem,
            t.EdtCodigo,   t.CbxNome,          t.CbxCdNome,       t.EdtLancto,          t.EdtBaseCalculoIcms, t.EdtValorIcms,
            t.EdtBaseCalcIcmsSub, t.EdtIcmsSub, t.EdtTotalProdutos, t.EdtVlFrete,       t.EdtDespesasAcessorias, t.EdtTotalIpi,
            t.EdtDesconto, t.EdtSeguro,        t.EdtTotal,        t.EdtCST,             t.EdtBCIcmsProduto};
}

} // namespace

void PaginaItem::DesativaEdits()
{
    for (QWidget* w : camposCabecalhoPainel(t))
        w->setEnabled(false);
    // The batch and description lists are outside the shared list, so AtivaEdits does not turn
    // them back on.
    t.CbLote->setEnabled(false);
    t.CbxDescricao->setEnabled(false);
    // Disabling also wipes the item's values, so anything still needed from the panel must be read
    // before this call.
    limpaEditsProdutos();
}

void PaginaItem::AtivaEdits()
{
    for (QWidget* w : camposCabecalhoPainel(t))
        w->setEnabled(true);
    // Opens the MVA box whatever the CST; loading a row with a registered product through
    // CarregaEditsProduto sets it again from that product's CST.
    for (QWidget* w : {static_cast<QWidget*>(t.EdtIcmsSub_Prod), static_cast<QWidget*>(t.EdtMarkup), static_cast<QWidget*>(t.EdtMarkup_A)})
        w->setEnabled(true);
}

void PaginaItem::MontaUnidades()
{
    const QStringList unidades = unidadesCadastradas(ConexaoAtual());
    t.CbxUnidadeCompra->clear();
    t.CbxUnidadeCompra->addItems(unidades);
    t.CbxUnidadeCompra->setCurrentIndex(-1);
    // Without registered units the purchase list is left empty, but the sale-unit list keeps its
    // entries and selection.
    if (unidades.isEmpty())
        return;
    t.CbxUnidade->clear();
    t.CbxUnidade->addItems(unidades);
    t.CbxUnidade->setCurrentIndex(-1);
}

void PaginaItem::LocalizaLote()
{
    bool ok = false;
    const int codigo = t.EdtCdCodigo->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // The typed or loaded batch is saved first because clearing the list wipes the edit text. It
    // is put back even when it is not among the product's registered batches.
    const QString atual = t.CbLote->currentText();
    t.CbLote->clear();
    t.CbLote->addItems(lotesDoProduto(ConexaoAtual(), codigo));
    t.CbLote->setEditText(atual);
}

void PaginaItem::BtnIteLoteClick()
{
    if (t.EdtCdCodigo->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Para vincular um lote você deverá selecionar um produto!"));
        return;
    }
    QWidget* cadastro = CriaTela(QStringLiteral("TFrmcdLote"), nullptr);
    // A screen that cannot be created is reported as unavailable, and the receipt has not been
    // disabled yet at this point.
    if (!cadastro) {
        zv::recebimento::GanchosEntrada::naoDisponivel(QStringLiteral("Cadastro de lotes"));
        return;
    }
    // The batch registry opened from a goods receipt, for its supplier.
    cadastro->setProperty("origem", QStringLiteral("E"));
    cadastro->setProperty("Label13", t.CbxCdNome->currentText());
    cadastro->setProperty("LblFabricante", t.LblFabricante ? t.LblFabricante->text() : QString());
    // Only a screen that implements AberturaProduto receives the product; any other opens with
    // just the properties set above.
    if (auto* abertura = dynamic_cast<zv::cadprodutos::AberturaProduto*>(cadastro))
        abertura->abreProduto({t.EdtCdCodigo->text().trimmed().toInt(), t.CbxDescricao->currentText(), QStringLiteral("E")});
    t.setEnabled(false);
    if (auto* dialogo = qobject_cast<QDialog*>(cadastro)) {
        // exec blocks until the dialog closes. The dialog was created without a parent, so it is
        // deleted here.
        dialogo->exec();
        delete dialogo;
    } else {
        // show returns at once, so the rest waits for `destroyed`. Without delete-on-close that
        // signal would not come on closing, and the receipt would stay disabled.
        cadastro->setAttribute(Qt::WA_DeleteOnClose);
        cadastro->setWindowModality(Qt::ApplicationModal);
        // Back on the receipt, the item's batch list shows what was registered.
        connect(cadastro, &QObject::destroyed, this, [this] {
            t.setEnabled(true);
            zv::protege(this, [this] { LocalizaLote(); });
        });
        cadastro->show();
        // Skips the lines below, which would enable the receipt while the registry is still open.
        return;
    }
    t.setEnabled(true);
    LocalizaLote();
}

void PaginaItem::preencherProdutoAlterado(int linha, TProdutoAlterado& alterado)
{
    const auto cel = [&](int coluna) { return celula(t.SgDados, linha, coluna); };
    // Columns 3, 4 and 18 are the row's purchase, retail and wholesale prices, the same ones
    // CarregaEditsProduto loads. Blank cells count as 0, and text that is not a number is refused
    // before the record is filled.
    preencheProdutoAlterado(ConexaoAtual(), alterado, cel(0).toInt(), num(cel(3)), num(cel(4)), num(cel(18)),
                            EstadoLogin().codigoUsuario());
}

