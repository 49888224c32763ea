// The goods-receipt screen's item panel helpers: a grid row back into the panel, clearing,
// enabling and disabling the fields, the unit lists, the batches, the grid's click, double-click
// (deleting a row) and drawing, the price-change record of a row and the grid's pop-up entries.
#include "receipt/entrada/MoEntrada.h"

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
    // The whole code is compared after trimming, leading digit included: "060" matches but "60"
    // does not, and an empty code never does.
    static const QStringList lista{QStringLiteral("060"), QStringLiteral("160"), QStringLiteral("260"),
                                   QStringLiteral("0500"), QStringLiteral("1500"), QStringLiteral("2500")};
    return lista.contains(cst.trimmed());
}

// The search ignores case but needs the whole text. With no match the index becomes -1, which
// clears the selection; an editable box then receives the text in capitals, so a value missing
// from its list still shows. That must follow setCurrentIndex, which would wipe it.
void selecionaTexto(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto.trimmed(), Qt::MatchFixedString);
    c->setCurrentIndex(i);
    if (i < 0 && c->isEditable())
        c->setEditText(texto.trimmed().toUpper());
}

// An empty or differently formatted cell gives an invalid QDate, so callers test isValid before
// using it.
QDate dataCelula(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

namespace zv::recebimento {

// Rows of an XML receipt are drawn red until their item is confirmed in the panel (column 35 "S").
class DesenhoGradeEntrada : public QStyledItemDelegate {
public:
    // The grid is passed as parent because setItemDelegate takes no ownership; the delegate is
    // destroyed with the grid.
    DesenhoGradeEntrada(TFrmEntradas& tela) : QStyledItemDelegate(tela.SgDados), m_tela(tela) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o(opcao);
        if (m_tela.isImportacaoXML) {
            // The model index counts rows from 0, unlike celula, which this screen calls with rows
            // counted from 1. A missing flag cell counts as not confirmed, so the row is red.
            const QTableWidgetItem* flag = m_tela.SgDados->item(indice.row(), 35);
            const bool conferido = flag && flag->text() == QLatin1String("S");
            o.palette.setColor(QPalette::Text, conferido ? Qt::black : Qt::red);
            o.palette.setColor(QPalette::HighlightedText, conferido ? Qt::white : QColor(255, 200, 200));
        }
        // The base class draws from the altered copy of the options, and the frame comes
        // afterwards so that the cell background does not cover it.
        QStyledItemDelegate::paint(pintor, o, indice);
        if (m_tela.isImportacaoXML) {
            pintor->save();
            pintor->setPen(Qt::gray);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, so both are cut by 1 to keep the frame inside its own cell.
            pintor->drawRect(o.rect.adjusted(0, 0, -1, -1));
            pintor->restore();
        }
    }

private:
    TFrmEntradas& m_tela;
};

} // namespace zv::recebimento

// Call this once, after SgDados and popupGrid exist. A second call would connect the clicks again,
// so one double-click would run the deletion twice, and the pop-up entries would be repeated.
void TFrmEntradas::ligaPainelCalculo()
{
    SgDados->setItemDelegate(new DesenhoGradeEntrada(*this));
    connect(SgDados, &QTableWidget::cellClicked, this, zv::guardado(this, [this] { SgDadosClick(); }));
    connect(SgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { SgDadosDblClick(); }));
    auto* naoEncontrados = popupGrid->addAction(QStringLiteral("Nf-e Produtos não encontrados..."));
    naoEncontrados->setObjectName(QStringLiteral("NfeProdutosNaoEncontrados1"));
    connect(naoEncontrados, &QAction::triggered, this, zv::guardado(this, [this] { NfeProdutosNaoEncontrados(); }));
    auto* pelaChave = popupGrid->addAction(QStringLiteral("Importar NF-e através da chave de acesso..."));
    pelaChave->setObjectName(QStringLiteral("ImportarChave1"));
    connect(pelaChave, &QAction::triggered, this, zv::guardado(this, [this] { ImportarPelaChave(); }));
}

// Loads grid row linha, counted from 1, into the panel. The fields are reset first, then filled
// from the row's cells and from the product record, and the sale prices are worked out at the end.
// The column numbers are a fixed layout, so whatever writes the grid must use the same ones.
void TFrmEntradas::CarregaEditsProduto(int linha)
{
    // The reset comes first because it also empties the lists and zeroes the labels that only a
    // found product fills; run later, it would wipe the loaded row.
    limpaEditsProdutos();
    const auto cel = [&](int coluna) { return celula(SgDados, linha, coluna); };
    if (cel(0).trimmed().isEmpty()) {
        // A blank row also clears the code, description, CFO, taxation and sale unit, which
        // limpaEditsProdutos leaves alone.
        for (QLineEdit* e : {EdtCdCodigo, EdtCodigo, EdtCFOProduto, EdtCSTIPI})
            e->clear();
        CbxDescricao->setCurrentIndex(-1);
        CbxDescricao->setEditText({});
        LblTributacao->clear();
        CbLote->setEditText({});
        CbxUnidade->setCurrentIndex(-1);
        CbxUnidadeCompra->setCurrentIndex(-1);
        return;
    }
    EdtCdCodigo->setText(cel(0));
    EdtCodigo->setText(cel(20));
    CbxDescricao->setEditText(cel(1));
    // A code that is not a number becomes 0. When no product is found, the old prices, markups and
    // cost labels keep the zeros of the reset, while the row's own cells are still loaded.
    const std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(cel(0).toInt());
    if (produto) {
        const bool mva = cstComMva(produto->cst());
        // The field opens only when the product's CST is in the list of cstComMva and the receipt
        // type is not the one at index 1.
        EdtIcmsSub_Prod->setEnabled(mva && CbxTipo->currentIndex() != 1);
        vAliquotaMVA = produto->nrIcmsSub();
        EdtPrecoOld->setText(fmt(produto->vlPreco(), 3));
        EdtPrecoOld_A->setText(fmt(produto->vlAtacado(), 3));
        LblMKV->setText(fmt(produto->ValorMarkupV(), 2));
        LblMKA->setText(fmt(produto->ValorMarkupA(), 2));
        LblCompraIpi->setText(fmt(produto->nrCustoAquisicao().paraDouble(), 2));
        // The federal discount is taken off before display: 5,00 of other taxes with a
        // Desc_Federal of 1,50 shows 3,50.
        LblOutrosImpostos01->setText(fmt(produto->nrOutrosImpostos() - Desc_Federal, 2));
        LblCustoFixo01->setText(fmt(produto->nrCustoFixo(), 2));
        EdtValorImposto->setText(produto->aliquota() ? fmt(produto->aliquota()->vlValor(), 2) : QString());
    }
    EdtQtd->setText(cel(2));
    EdtPCompra->setText(cel(3));
    EdtPVenda->setText(cel(4));
    EdtAliquotaIcms->setText(cel(6));
    EdtIpi->setText(cel(7));
    EdtBCIcmsProduto->setText(cel(8));
    EdtAliquotaIpi->setText(cel(9));
    LblTributacao->setText(cel(10));
    // The selection relies on the list that limpaEditsProdutos has just had rebuilt through
    // MontaCSTPisCofins.
    selecionaTexto(cbxCST_PIS_COFINS, cel(41));
    EdtFrete->setText(cel(13));
    EdtMargem->setText(cel(14));
    EdtCFOProduto->setText(cel(15));
    EdtDesc_Item->setText(cel(16));
    edtMVAXML->setText(cel(63));
    edtIcmsDebito->setText(cel(64));
    EdtPVenda_A->setText(cel(18));
    EdtMargem_A->setText(cel(19));
    EdtBCST->setText(cel(46));
    EdtCST->setText(cel(37));
    EdtAliquotaST->setText(cel(47));
    // Column 48 feeds both this field and edtIcmsST, so the two start out equal.
    EdtValorICMSST->setText(cel(48));
    edtIcmsST->setText(cel(48));
    EdtCSTIPI->setText(cel(49));
    EdtBCIPI->setText(cel(50));
    if (dataCelula(cel(44)).isValid())
        DtValidadeLote->setDate(dataCelula(cel(44)));
    if (dataCelula(cel(45)).isValid())
        DtFabricacaoLote->setDate(dataCelula(cel(45)));
    EdtRedBCST->setText(cel(51));
    EdtDespesasItem->setText(cel(52));
    EdtFCI->setText(cel(54));
    EdtSeguroItem->setText(cel(55));
    edtCEAN->setText(cel(56));
    edtCEANTrib->setText(cel(57));
    edtIcmsDeson->setText(cel(58));
    edtFCP->setText(cel(59));
    edtFCPST->setText(cel(60));
    edtFCPRet->setText(cel(61));
    EdtMarkup->setText(cel(22));
    EdtMarkup_A->setText(cel(23));
    lblCustoFinal_A->setText(cel(24));
    lblCustoFinal->setText(cel(25));
    EdtIcmsSub_Prod->setText(fmt(produto ? produto->MVASTRET() : 0, 2));
    selecionaTexto(CbxUnidade, cel(30));
    // Clearing drops the batches of the previous item; the row's own batch is then put in as text,
    // and LocalizaLote keeps that text when it fills the list.
    CbLote->clear();
    CbLote->setEditText(cel(27));
    EdtReducaoIcms->setText(cel(36).trimmed().isEmpty() ? QStringLiteral("0,00") : cel(36));

    // Purchase data; a row without it buys in the sale unit (factor 1).
    if (!cel(31).trimmed().isEmpty()) {
        EdtQtdNota->setText(cel(31));
        EdtQtdEmbalagem->setText(cel(33));
        EdtPrecoEmbalagem->setText(cel(34));
        selecionaTexto(CbxUnidadeCompra, cel(32));
    } else {
        // For example, a row of 10,000 units at 5,00 becomes 10,000 packages of 1 unit at 5,00.
        // The sale unit has to be selected already, since its text is copied into the purchase
        // unit.
        EdtQtdNota->setText(EdtQtd->text());
        EdtPrecoEmbalagem->setText(EdtPCompra->text());
        selecionaTexto(CbxUnidadeCompra, CbxUnidade->currentText());
        EdtQtdEmbalagem->setText(QStringLiteral("1,000000"));
    }
    const double compra = num(EdtPCompra->text());
    // The last purchase price includes the IPI percentage: 10,00 with a rate of 5 gives 10,00 +
    // 0,50 = 10,500.
    LblUltCompra->setText(fmt(compra + compra * num(EdtAliquotaIpi->text()) / 100, 3));

    EdtCFOProduto->selectAll();
    EdtCFOProduto->setFocus();
    if (loteHabilitado())
        LocalizaLote();
    // The markups as their exits leave them: each side worked from its markup.
    CalculaPrecoVenda(3);
    CalculaPrecoVenda(4);
    // This undoes the lock that limpaEditsProdutos put on the PIS/COFINS box, for companies of
    // type "R" and receipt types other than index 1.
    if (EstadoLogin().tpEmpresa == QLatin1String("R") && CbxTipo->currentIndex() != 1) {
        cbxCST_PIS_COFINS->setEnabled(true);
        cbxCST_PIS_COFINS->setFocusPolicy(Qt::StrongFocus);
    }
}

// Puts the item fields back to formatted zeros, not blanks, with the decimals each one shows. The
// product codes, description, CFO, sale unit and batch dates are not touched, so callers that need
// those empty must clear them.
void TFrmEntradas::limpaEditsProdutos()
{
    EdtQtd->setText(QStringLiteral("0,000"));
    for (QLineEdit* e : {EdtMargem, EdtMarkup, EdtPCompra, EdtPVenda, EdtPVenda_A, EdtPrecoCompraOld, EdtMargem_A, EdtMarkup_A,
                         EdtAliquotaIpi, EdtBCST, EdtAliquotaIcms, EdtAliquotaST, EdtIcmsSub_Prod, EdtBCIPI, EdtRedBCST,
                         EdtDespesasItem, EdtSeguroItem, EdtReducaoIcms, EdtValorImposto, EdtQtdNota, EdtQtdEmbalagem,
                         EdtPrecoEmbalagem, EdtBCIcmsProduto, EdtValorICMSST, edtIcmsST, EdtIpi})
        e->setText(QStringLiteral("0,00"));
    for (QLabel* l : {LblMV, LblMKV, LblMA, LblMKA, LblAquisicao, LblUltCompra, LblCompraIpi})
        l->setText(QStringLiteral("0,00"));
    EdtFrete->setText(QStringLiteral("0,0000"));
    for (QLineEdit* e : {EdtPrecoOld, EdtPrecoOld_A})
        e->setText(QStringLiteral("0,000"));
    LblPrecoSugerido->setText(QStringLiteral("0,000"));
    LblPrecoSugerido_A->setText(QStringLiteral("0,000"));
    // The working labels of the calculation start again.
    for (QLabel* l : {LblPCompDesc, LblIpi, LblIcms, LblIcmsSub, LblIcmsFrete, LblIcmsC02, lblICMSC02_A, LblOutrosImpostos,
                      LblCustoFixo, LblMarkup, lblCustoFinal, lblCustoFinal_A})
        l->setText(QStringLiteral("0,00"));
    // These working values are kept as plain text and not as labels, so one chained assignment
    // resets them all.
    LblMargem = LblMargem_A = LblOutrosImpostos_A = LblCustoFixo_A = LblMarkup_A = QStringLiteral("0");
    if (LblDescItem)
        LblDescItem->setText(QStringLiteral("Descto %"));
    for (QLineEdit* e : {EdtCSTIPI, EdtFCI})
        e->clear();
    CbxUnidadeCompra->setCurrentIndex(-1);
    // Text typed into an editable box need not match an entry, so it is cleared separately from
    // the selection.
    if (CbxUnidadeCompra->isEditable())
        CbxUnidadeCompra->setEditText({});
    MontaCSTPisCofins();
    cbxCST_PIS_COFINS->setEnabled(false);
    // Besides being disabled, the box is taken out of the focus order; CarregaEditsProduto
    // restores both settings together.
    cbxCST_PIS_COFINS->setFocusPolicy(Qt::NoFocus);
    CbLote->clear();
    CbLote->setEditText({});
    EdtCST->clear();
}

namespace {

// DesativaEdits and AtivaEdits share this list, so a field added here is switched by both. The
// pointers are used without a null check, so each widget must already exist.
QList<QWidget*> camposCabecalhoPainel(TFrmEntradas& t)
{
    return {t.EdtQtdNota,  t.CbxUnidadeCompra, t.EdtAliquotaIcms, t.EdtAliquotaST,     t.EdtBCST,           t.EdtReducaoIcms,
            t.EdtDesc_Item, t.EdtAliquotaIpi,  t.EdtFrete,        t.EdtModelo,          t.EdtSerie,          t.EdtPrecoEmbalagem,
            t.EdtCodigo,   t.CbxNome,          t.CbxCdNome,       t.EdtLancto,          t.EdtBaseCalculoIcms, t.EdtValorIcms,
            t.EdtBaseCalcIcmsSub, t.EdtIcmsSub, t.EdtTotalProdutos, t.EdtVlFrete,       t.EdtDespesasAcessorias, t.EdtTotalIpi,
            t.EdtDesconto, t.EdtSeguro,        t.EdtTotal,        t.EdtCST,             t.EdtBCIcmsProduto};
}

} // namespace

// Disabling also resets the item fields, so anything typed for an item not yet in the grid is
// lost. The batch and description boxes are disabled here but are not in the shared list, so
// AtivaEdits does not turn them back on.
void TFrmEntradas::DesativaEdits()
{
    for (QWidget* w : camposCabecalhoPainel(*this))
        w->setEnabled(false);
    CbLote->setEnabled(false);
    CbxDescricao->setEnabled(false);
    limpaEditsProdutos();
}

void TFrmEntradas::AtivaEdits()
{
    for (QWidget* w : camposCabecalhoPainel(*this))
        w->setEnabled(true);
    // The ST field is opened here whatever the product; CarregaEditsProduto decides it again when
    // it finds the row's product.
    for (QWidget* w : {static_cast<QWidget*>(EdtIcmsSub_Prod), static_cast<QWidget*>(EdtMarkup), static_cast<QWidget*>(EdtMarkup_A)})
        w->setEnabled(true);
}

void TFrmEntradas::MontaUnidades()
{
    const QStringList unidades = unidadesCadastradas(ConexaoAtual());
    CbxUnidadeCompra->clear();
    CbxUnidadeCompra->addItems(unidades);
    // Adding entries to an empty combo box selects the first one, so the index goes back to -1 to
    // leave no unit chosen.
    CbxUnidadeCompra->setCurrentIndex(-1);
    // With no units registered, the purchase list ends up empty while the sale unit list keeps its
    // present entries.
    if (unidades.isEmpty())
        return;
    CbxUnidade->clear();
    CbxUnidade->addItems(unidades);
    CbxUnidade->setCurrentIndex(-1);
}

void TFrmEntradas::LocalizaLote()
{
    // An empty or non-numeric product code leaves the batch list exactly as it is.
    bool ok = false;
    const int codigo = EdtCdCodigo->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // clear wipes the edit text and addItems selects the first batch, so the current text is saved
    // and put back; otherwise the item would silently change batch.
    const QString atual = CbLote->currentText();
    CbLote->clear();
    CbLote->addItems(lotesDoProduto(ConexaoAtual(), codigo));
    CbLote->setEditText(atual);
}

// Opens the batch registry for the panel's product and blocks the receipt meanwhile. A dialog is
// run to its end here; any other window is only shown, and the receipt is released when that
// window is destroyed.
void TFrmEntradas::BtnIteLoteClick()
{
    if (EdtCdCodigo->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Para vincular um lote você deverá selecionar um produto!"));
        return;
    }
    QWidget* cadastro = CriaTela(QStringLiteral("TFrmcdLote"), nullptr);
    if (!cadastro) {
        zv::recebimento::GanchosEntrada::naoDisponivel(QStringLiteral("Cadastro de lotes"));
        return;
    }
    // The batch registry opened from a goods receipt, for its supplier.
    cadastro->setProperty("origem", QStringLiteral("E"));
    cadastro->setProperty("Label13", CbxCdNome->currentText());
    cadastro->setProperty("LblFabricante", LblFabricante ? LblFabricante->text() : QString());
    // Screens that do not implement AberturaProduto still open, just without the product being
    // handed over.
    if (auto* abertura = dynamic_cast<zv::cadprodutos::AberturaProduto*>(cadastro))
        abertura->abreProduto({EdtCdCodigo->text().trimmed().toInt(), CbxDescricao->currentText(), QStringLiteral("E")});
    setEnabled(false);
    if (auto* dialogo = qobject_cast<QDialog*>(cadastro)) {
        dialogo->exec();
        delete dialogo;
    } else {
        // Without this attribute closing would only hide the window, destroyed would not fire, and
        // the receipt would stay disabled.
        cadastro->setAttribute(Qt::WA_DeleteOnClose);
        cadastro->setWindowModality(Qt::ApplicationModal);
        // Back on the receipt, the item's batch list shows what was registered.
        connect(cadastro, &QObject::destroyed, this, [this] {
            // The receipt is the context object of this connection, so the handler is dropped if
            // the receipt is destroyed first.
            setEnabled(true);
            zv::protege(this, [this] { LocalizaLote(); });
        });
        cadastro->show();
        // show does not wait, so returning here keeps the receipt from being enabled while the
        // registry is still open.
        return;
    }
    setEnabled(true);
    LocalizaLote();
}

void TFrmEntradas::SgDadosClick()
{
    // Linha counts from 1 and becomes 0 when the grid has no current row. Only an XML receipt
    // loads the clicked row into the panel.
    Linha = SgDados->currentRow() + 1;
    if (isImportacaoXML)
        CarregaEditsProduto(Linha);
}

void TFrmEntradas::SgDadosDblClick()
{
    // Rows of an XML receipt cannot be deleted by double-click.
    if (isImportacaoXML)
        return;
    const int linha = SgDados->currentRow() + 1;
    const auto cel = [&](int coluna) { return celula(SgDados, linha, coluna); };
    if (linha < 1 || cel(0).trimmed().isEmpty())
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        EdtCodigo->setFocus();
        return;
    }
    // The temporary batches are found by product code and row number, so they go while the row is
    // still in place.
    if (loteHabilitado())
        lotes().ExcluirLoteTemporario(cel(0), linha, QStringLiteral("todos"));
    // The value is worked out before the row changes, because cel reads the live grid and after
    // removeRow would see the next row. With 2,000 units at 10,00, LblTroco falls from 100,00 to
    // 80,00.
    const double valorLinha = num(cel(2)) * num(cel(3));
    const auto baixaTroco = [&] { LblTroco->setText(fmt(num(LblTroco->text()) - valorLinha, 2)); };
    const int indice = linha - 1;
    // Column 21 separates the two cases: filled, the row is only marked and keeps its position;
    // empty, it is removed from both the grid and listaItens.
    if (!cel(21).trimmed().isEmpty()) {
        // A row of a stored receipt stays as a deleted row; a return lowers its total once.
        if (CbxTipo->currentIndex() == 2 && cel(1) != QLatin1String("ITEM EXCLUIDO"))
            EdtTotal->setText(fmt(num(EdtTotal->text()) - num(cel(5)), 2));
        baixaTroco();
        SgDados->item(indice, 1)->setText(QStringLiteral("ITEM EXCLUIDO"));
        if (indice < listaItens.size() && listaItens[indice].produto()) {
            // The product is copied, renamed and set back, so the item in listaItens carries the
            // same mark as the grid row.
            TDOMProduto p = *listaItens[indice].produto();
            p.setdescricao(QStringLiteral("ITEM EXCLUIDO"));
            listaItens[indice].setproduto(p);
        }
    } else {
        baixaTroco();
        // List and grid lose the same index, which keeps grid row n matched to item n; a row not
        // yet in the list is removed from the grid alone.
        if (indice < listaItens.size())
            listaItens.removeAt(indice);
        SgDados->removeRow(indice);
        // The grid keeps at least one row; a blank first column marks it as holding no item.
        if (SgDados->rowCount() == 0)
            SgDados->setRowCount(1);
    }
    // The count comes from listaItens, so rows kept as deleted are still included.
    Lblitens->setText(QString::number(listaItens.size()));
    EdtCodigo->setFocus();
}

void TFrmEntradas::preencherProdutoAlterado(int linha, TProdutoAlterado& alterado)
{
    const auto cel = [&](int coluna) { return celula(SgDados, linha, coluna); };
    // The record takes the product code from column 0 and the purchase and two sale prices from
    // columns 3, 4 and 18, the same cells CarregaEditsProduto loads into the panel.
    preencheProdutoAlterado(ConexaoAtual(), alterado, cel(0).toInt(), num(cel(3)), num(cel(4)), num(cel(18)),
                            EstadoLogin().codigoUsuario());
}

void TFrmEntradas::NfeProdutosNaoEncontrados()
{
    QString lista;
    // Descriptions and barcodes are paired by index, starting at 1 and stopping at 999. Blank
    // entries are skipped, and one with no partner in vetor2 is listed with an empty barcode.
    for (int i = 1; i < vetor.size() && i <= 999; ++i)
        if (!vetor.at(i).isEmpty())
            lista += vetor.at(i) + QStringLiteral("  Cód Barra:") + (i < vetor2.size() ? vetor2.at(i) : QString())
                     + QStringLiteral("\r");
    // With nothing collected, no message appears.
    if (!lista.isEmpty())
        zv::mensagens().informa(QStringLiteral("Produtos não encontrados:\r\r") + lista);
}

void TFrmEntradas::ImportarPelaChave() { EdtModelo->setText(QStringLiteral("55")); }
