// The goods-receipt screen's item panel: its fields, the item it forms and the grid row it fills.
#include "receipt/entrada/MoEntrada.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace zv::recebimento;

namespace {

// Puts the label in row linha and its edit in the row below, so one call takes two grid rows; that
// is why montaPainelItem steps its blocks through rows 0, 2, 4 and 6. The label's object name is
// "Lbl" plus the edit's name, which montaPainelItem uses to find the discount label again.
QLineEdit* campoItem(QWidget* pai, QGridLayout* g, const char* nome, const QString& rotulo, int linha, int coluna,
                     const QString& inicial = QStringLiteral("0,00"), bool numerico = true)
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(90);
    // The right alignment is more than appearance: limpaPainelItem reads it to tell a numeric
    // field, reset to "0,00", from a text field, which it empties. A numeric field created without
    // it would be cleared to blank.
    if (numerico) {
        e->setAlignment(Qt::AlignRight);
        AplicaFiltro(e, Filtro::SoNumero);
    }
    auto* l = new QLabel(rotulo, pai);
    l->setObjectName(QStringLiteral("Lbl") + e->objectName());
    l->setBuddy(e);
    g->addWidget(l, linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
}

// Rounds to four places, halves away from zero: 6.99678 becomes 6.9968.
double quatroCasasItem(double v) { return std::round(v * 10000) / 10000; }
double duasCasasItem(double v) { return std::round(v * 100) / 100; }

} // namespace

// Builds the panel and fills the control pointers the other methods use, so it has to run before
// any of them. An edit made as a direct child of the group box is reset by limpaPainelItem without
// being listed there.
void TFrmEntradas::montaPainelItem()
{
    auto* p = new QGroupBox(QStringLiteral("Item"), this);
    p->setObjectName(QStringLiteral("PnlItem"));
    auto* g = new QGridLayout(p);
    EdtCodigo = campoItem(p, g, "EdtCodigo", QStringLiteral("Código"), 0, 0, {}, false);
    EdtQtdNota = campoItem(p, g, "EdtQtdNota", QStringLiteral("Qtd Nota"), 0, 1, QStringLiteral("0,000"));
    CbxUnidadeCompra = new QComboBox(p);
    CbxUnidadeCompra->setObjectName(QStringLiteral("CbxUnidadeCompra"));
    g->addWidget(new QLabel(QStringLiteral("Und.Compra"), p), 0, 2);
    g->addWidget(CbxUnidadeCompra, 1, 2);
    EdtQtdEmbalagem = campoItem(p, g, "EdtQtdEmbalagem", QStringLiteral("Qtd em cada emb."), 0, 3, QStringLiteral("1,00"));
    EdtPrecoEmbalagem = campoItem(p, g, "EdtPrecoEmbalagem", QStringLiteral("Preço Emb."), 0, 4);
    CbxUnidade = new QComboBox(p);
    CbxUnidade->setObjectName(QStringLiteral("CbxUnidade"));
    g->addWidget(new QLabel(QStringLiteral("UND"), p), 0, 5);
    g->addWidget(CbxUnidade, 1, 5);
    EdtPCompra = campoItem(p, g, "EdtPCompra", QStringLiteral("P. Compra"), 0, 6);
    EdtDesc_Item = campoItem(p, g, "EdtDesc_Item", QStringLiteral("Descto %"), 0, 7);
    // criarItemEntrada compares this label's text with "Descto %" to decide whether the typed
    // discount is a percentage or a value, so the caption here and the one tested there must stay
    // identical.
    LblDescItem = p->findChild<QLabel*>(QStringLiteral("LblEdtDesc_Item"));
    EdtFrete = campoItem(p, g, "EdtFrete", QStringLiteral("Frete"), 0, 8);
    EdtCFOProduto = campoItem(p, g, "EdtCFOProduto", QStringLiteral("CFOP"), 0, 9, {}, false);
    EdtCFOProduto->setMaxLength(4);
    EdtCST = campoItem(p, g, "EdtCST", QStringLiteral("CST"), 0, 10, {}, false);
    cbxCST_PIS_COFINS = new QComboBox(p);
    cbxCST_PIS_COFINS->setObjectName(QStringLiteral("cbxCST_PIS_COFINS"));
    // Disabled for the user, yet its current text is what criarItemEntrada stores as the CST of
    // both PIS and COFINS.
    cbxCST_PIS_COFINS->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("CST PIS/COFINS"), p), 0, 11);
    g->addWidget(cbxCST_PIS_COFINS, 1, 11);

    EdtAliquotaIcms = campoItem(p, g, "EdtAliquotaIcms", QStringLiteral("Icms %"), 2, 0);
    EdtReducaoIcms = campoItem(p, g, "EdtReducaoIcms", QStringLiteral("Red. Icms %"), 2, 1);
    EdtBCIcmsProduto = campoItem(p, g, "EdtBCIcmsProduto", QStringLiteral("BC Icms"), 2, 2);
    edtIcmsDebito = campoItem(p, g, "edtIcmsDebito", QStringLiteral("Valor Icms"), 2, 3);
    EdtAliquotaIpi = campoItem(p, g, "EdtAliquotaIpi", QStringLiteral("Ipi %"), 2, 4);
    EdtIpi = campoItem(p, g, "EdtIpi", QStringLiteral("Ipi R$"), 2, 5);
    EdtBCIPI = campoItem(p, g, "EdtBCIPI", QStringLiteral("Base IPI"), 2, 6);
    EdtCSTIPI = campoItem(p, g, "EdtCSTIPI", QStringLiteral("CST IPI"), 2, 7, {}, false);
    EdtBCST = campoItem(p, g, "EdtBCST", QStringLiteral("BC ST"), 2, 8);
    EdtAliquotaST = campoItem(p, g, "EdtAliquotaST", QStringLiteral("Aliq. ST %"), 2, 9);
    EdtValorICMSST = campoItem(p, g, "EdtValorICMSST", QStringLiteral("Valor ST"), 2, 10);
    EdtRedBCST = campoItem(p, g, "EdtRedBCST", QStringLiteral("Red. ST %"), 2, 11);
    // Created by hand because it gets no label and no grid cell. It is still a right-aligned child
    // of the panel, so the reset loop of limpaPainelItem covers it.
    edtIcmsST = new QLineEdit(QStringLiteral("0,00"), p);
    edtIcmsST->setObjectName(QStringLiteral("edtIcmsST"));
    edtIcmsST->setAlignment(Qt::AlignRight);
    edtIcmsST->setVisible(false);

    EdtIcmsSub_Prod = campoItem(p, g, "EdtIcmsSub_Prod", QStringLiteral("MVA ST %"), 4, 0);
    edtMVAXML = campoItem(p, g, "edtMVAXML", QStringLiteral("MVA XML"), 4, 1);
    EdtDespesasItem = campoItem(p, g, "EdtDespesasItem", QStringLiteral("Desp. Acess."), 4, 2);
    EdtSeguroItem = campoItem(p, g, "EdtSeguroItem", QStringLiteral("Seguro"), 4, 3);
    EdtMargem = campoItem(p, g, "EdtMargem", QStringLiteral("Margem V %"), 4, 4);
    EdtMarkup = campoItem(p, g, "EdtMarkup", QStringLiteral("Markup V"), 4, 5);
    EdtPVenda = campoItem(p, g, "EdtPVenda", QStringLiteral("P. Varejo"), 4, 6);
    EdtMargem_A = campoItem(p, g, "EdtMargem_A", QStringLiteral("Margem A %"), 4, 7);
    EdtMarkup_A = campoItem(p, g, "EdtMarkup_A", QStringLiteral("Markup A"), 4, 8);
    EdtPVenda_A = campoItem(p, g, "EdtPVenda_A", QStringLiteral("P. Atacado"), 4, 9);
    CbLote = new QComboBox(p);
    CbLote->setObjectName(QStringLiteral("CbLote"));
    // Editable, so a batch that is not in the list can be typed; criarItemEntrada reads the
    // current text, not the selected index.
    CbLote->setEditable(true);
    g->addWidget(new QLabel(QStringLiteral("Lote"), p), 4, 10);
    g->addWidget(CbLote, 5, 10);
    DtValidadeLote = CampoDataTela(p, "DtValidadeLote");
    g->addWidget(new QLabel(QStringLiteral("Validade"), p), 4, 11);
    g->addWidget(DtValidadeLote, 5, 11);

    DtFabricacaoLote = CampoDataTela(p, "DtFabricacaoLote");
    g->addWidget(new QLabel(QStringLiteral("Fabricação"), p), 6, 0);
    g->addWidget(DtFabricacaoLote, 7, 0);
    EdtFCI = campoItem(p, g, "EdtFCI", QStringLiteral("FCI"), 6, 1, {}, false);
    EdtANP = campoItem(p, g, "EdtANP", QStringLiteral("ANP"), 6, 2, {}, false);
    edtCEAN = campoItem(p, g, "edtCEAN", QStringLiteral("cEAN"), 6, 3, {}, false);
    edtCEANTrib = campoItem(p, g, "edtCEANTrib", QStringLiteral("cEANTrib"), 6, 4, {}, false);
    edtIcmsDeson = campoItem(p, g, "edtIcmsDeson", QStringLiteral("ICMS Deson."), 6, 5);
    edtFCP = campoItem(p, g, "edtFCP", QStringLiteral("FCP"), 6, 6);
    edtFCPST = campoItem(p, g, "edtFCPST", QStringLiteral("FCP ST"), 6, 7);
    edtFCPRet = campoItem(p, g, "edtFCPRet", QStringLiteral("FCP Ret."), 6, 8);
    LblAquisicao = new QLabel(QStringLiteral("0,00"), p);
    LblAquisicao->setObjectName(QStringLiteral("LblAquisicao"));
    lblCustoFinal = new QLabel(QStringLiteral("0,00"), p);
    lblCustoFinal->setObjectName(QStringLiteral("lblCustoFinal"));
    lblCustoFinal_A = new QLabel(QStringLiteral("0,00"), p);
    lblCustoFinal_A->setObjectName(QStringLiteral("lblCustoFinal_A"));
    auto* l50 = new QLabel(QStringLiteral("Custo Aquisição"), p);
    l50->setObjectName(QStringLiteral("Label50"));
    g->addWidget(l50, 6, 9);
    g->addWidget(LblAquisicao, 7, 9);
    g->addWidget(new QLabel(QStringLiteral("Custo final V"), p), 6, 10);
    g->addWidget(lblCustoFinal, 7, 10);
    g->addWidget(new QLabel(QStringLiteral("Custo final A"), p), 6, 11);
    g->addWidget(lblCustoFinal_A, 7, 11);
    // The fields use columns 0 to 11; the empty column 12 absorbs the spare width and keeps them
    // packed to the left.
    g->setColumnStretch(12, 1);
    MarcaObrigatorio(EdtPCompra);
    MarcaObrigatorio(EdtPVenda);
    MarcaObrigatorio(EdtPVenda_A);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(3, p);
}

// Returns the panel to its resting values in two passes: a general one by kind of field, then the
// fields whose resting value differs.
void TFrmEntradas::limpaPainelItem()
{
    limpaEditsProdutos();
    // The search covers the whole form at any depth, so the parent's name picks out the panel's
    // own edits. The inner edits of the editable combo and of the date fields have those widgets
    // as parent and are skipped, hence their separate reset below.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->parentWidget() && e->parentWidget()->objectName() == QLatin1String("PnlItem"))
            e->setText(e->alignment() & Qt::AlignRight ? QStringLiteral("0,00") : QString());
    }
    // These lines must follow the loop, which has just written "0,00" into the panel's numeric
    // fields. The quantity per package rests at 1, not 0, because it is stored as the item's
    // conversion factor.
    EdtQtdNota->setText(QStringLiteral("0,000"));
    EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    EdtQtd->setText(QStringLiteral("0,000"));
    CbLote->setEditText({});
    DtValidadeLote->setDate(zv::db::Relogio::agoraEstacao().date());
    DtFabricacaoLote->setDate(zv::db::Relogio::agoraEstacao().date());
    // criarItemEntrada reads the costs back from these labels, so a text left here would be stored
    // in the next item.
    for (QLabel* l : {LblAquisicao, lblCustoFinal, lblCustoFinal_A})
        l->setText(QStringLiteral("0,00"));
}

// Forms an item from the panel without touching the grid or listaItens; AcrescentaItemEntrada does
// that. The steps depend on their order: amounts first, then the taxes that tipo and the regime
// override, last the refusals, which read the finished item. An empty result means the user was
// already told or answered no, so a caller needs no message of its own.
std::optional<TItensEntrada> TFrmEntradas::criarItemEntrada(int tipo)
{
    TItensEntrada it;
    // The product is looked up by EdtCdCodigo; the text of EdtCodigo is only kept as the search
    // code. Empty or non-numeric text converts to 0 and is looked up as such.
    const int codigo = EdtCdCodigo->text().toInt();
    std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(codigo);
    if (!produto) {
        zv::mensagens().erro(QStringLiteral("Produto não encontrado."));
        return std::nullopt;
    }
    // Set before the product is handed to the item, because CelulasItem takes the ANP code from
    // the item's product.
    produto->setcodANP(EdtANP->text());
    it.setproduto(produto);
    it.setcodigoBusca(EdtCodigo->text());
    it.setcEAN(edtCEAN->text());
    it.setcEANTrib(edtCEANTrib->text());
    it.setqtd(numeroDe(EdtQtd));
    it.setvlUnitarioBruto(moedaDe(EdtPCompra));
    const double bruto = it.vlUnitarioBruto().paraDouble();
    // The gross line value, before discount and the starting point of the bases below: 1,234 units
    // at 5,67 give 6.99678, kept as 6.9968.
    const double vlProduto = quatroCasasItem(it.qtd() * bruto);
    it.setvlProduto(zv::Currency::paraQuatroCasas(vlProduto));
    it.setaliqICMS(moedaDe(EdtAliquotaIcms));
    it.setvlIPI(moedaDe(EdtIpi));
    it.setpercRedICMS(moedaDe(EdtReducaoIcms));
    // A discount typed as a value becomes a percentage of the line; a line of 0 (a return admits a
    // price of 0) gives no discount rather than a division by zero.
    double desconto = numeroDe(EdtDesc_Item);
    const bool emValor = LblDescItem && LblDescItem->text() != QLatin1String("Descto %");
    // From here on desconto is a percentage in both modes: 5,00 typed as a value on a line of
    // 200,00 becomes 2.5.
    if (emValor && desconto > 0)
        desconto = vlProduto > 0 ? desconto / vlProduto * 100 : 0;
    it.setpercDesconto(desconto);
    const double aliqICMS = it.aliqICMS().paraDouble();
    // For an imported invoice the ICMS base and value are taken from the fields as they stand, so
    // the supplier's figures are not recalculated.
    if (isImportacaoXML) {
        it.setbcICMS(moedaDe(EdtBCIcmsProduto));
        it.setvlICMS(moedaDe(edtIcmsDebito));
    } else {
        // The reduction is applied first and the discount on its result, each rounded to four
        // places. A line of 100,00 with a 10% reduction and a 5% discount gives 90, then a base of
        // 85.5; at 18% the ICMS is 15.39. With a rate of 0 both base and value stay 0.
        double bc = 0;
        if (aliqICMS > 0)
            bc = quatroCasasItem(quatroCasasItem(vlProduto * (1 - it.percRedICMS().paraDouble() / 100)) * (1 - desconto / 100));
        it.setbcICMS(zv::Currency::paraQuatroCasas(bc));
        it.setvlICMS(zv::Currency::paraQuatroCasas(aliqICMS / 100 * bc));
    }
    // The part of the gross line left out of the ICMS base, reduction and discount together: 100
    // less 85.5 is 14.5. Without a base it is 0, so an untaxed line does not show its whole value
    // here.
    it.setvlDescontoICMS(it.bcICMS() > zv::Currency() ? it.vlProduto() - it.bcICMS() : zv::Currency());
    it.setvlICMSDeson(numeroDe(edtIcmsDeson));
    it.setvlFCP(numeroDe(edtFCP));
    it.setvlFCPST(numeroDe(edtFCPST));
    it.setvlFCPSTRet(numeroDe(edtFCPRet));
    it.setaliqIPI(numeroDe(EdtAliquotaIpi));
    // The unit price net of discount: 10,00 with 5% off is stored as 9.5, while the gross price
    // stays in vlUnitarioBruto.
    it.setvlUnitario(zv::Currency::paraQuatroCasas(bruto * (1 - desconto / 100)));
    it.setvlFrete(numeroDe(EdtFrete) > 0 ? moedaDe(EdtFrete) : zv::Currency());
    it.setmargemVarejo(numeroDe(EdtMargem));
    it.setmargemAtacado(numeroDe(EdtMargem_A));
    it.setmarkupV(numeroDe(EdtMarkup));
    it.setmarkupA(numeroDe(EdtMarkup_A));
    it.setcfop(EdtCFOProduto->text().trimmed());
    it.setpercMVAST(moedaDe(EdtIcmsSub_Prod));
    it.setpMVAXML(moedaDe(edtMVAXML));
    it.setvlVarejo(moedaDe(EdtPVenda));
    it.setvlAtacado(moedaDe(EdtPVenda_A));
    // The final costs, like the acquisition cost further down, come from the label texts and are
    // not calculated here, so the labels must be up to date before this method is called.
    it.setvlCustoFinalV(zv::Currency::paraQuatroCasas(numeroDe(lblCustoFinal->text())));
    it.setvlCustoFinalA(zv::Currency::paraQuatroCasas(numeroDe(lblCustoFinal_A->text())));
    it.setnrLote(CbLote->currentText().trimmed());
    // A blank unit falls back to the product's own, and to an empty text when the product has
    // none.
    it.setund(!CbxUnidade->currentText().trimmed().isEmpty() ? CbxUnidade->currentText().trimmed()
              : produto->unidade() ? produto->unidade()->unidade() : QString());
    it.setqtd_Compra(numeroDe(EdtQtdNota));
    it.setund_Compra(CbxUnidadeCompra->currentText().trimmed());
    it.setfatorConversao(numeroDe(EdtQtdEmbalagem));
    it.setvlUnitarioCompra(moedaDe(EdtPrecoEmbalagem));
    it.setcst_Csosn(EdtCST->text().trimmed());
    it.setbcICMSST(moedaDe(EdtBCST));
    it.setaliqICMSST(numeroDe(EdtAliquotaST));
    // The ST value: as the supplier's XML states it, or the typed rate over the ST base less the ICMS.
    double st = 0;
    // Needs vlICMS set above. With a typed ST base of 150, a rate of 18% and an ICMS of 15.39, the
    // value is 27 less 15.39, that is 11.61. Without an ST base it is 0, even when the field holds
    // a value.
    if (it.bcICMSST() > zv::Currency())
        st = isImportacaoXML ? numeroDe(EdtValorICMSST) : it.aliqICMSST() / 100 * it.bcICMSST().paraDouble() - it.vlICMS().paraDouble();
    it.setvlICMSST(st);
    it.setcstPIS(cbxCST_PIS_COFINS->currentText());
    it.setcstCofins(cbxCST_PIS_COFINS->currentText());
    // A typed entry with an IPI rate uses the discounted line as base, 95 for a line of 100 with
    // 5% off; an import, or a rate of 0, takes the field.
    it.setbcIPI(!isImportacaoXML && it.aliqIPI() > 0 ? zv::Currency::paraQuatroCasas(vlProduto * (1 - desconto / 100)) : moedaDe(EdtBCIPI));
    it.setcstIPI(EdtCSTIPI->text().trimmed());
    it.setpercRedICMSST(numeroDe(EdtRedBCST));
    it.setvlDespesasAcc(moedaDe(EdtDespesasItem));
    it.setcodigoFCI(EdtFCI->text().trimmed());
    it.setvlSeguro(moedaDe(EdtSeguroItem));
    it.setvlCustoAquisicao(zv::Currency::paraQuatroCasas(numeroDe(LblAquisicao->text())));

    // PIS and COFINS by the kind and the tax regime.
    const QString regime = EstadoLogin().tpEmpresa;
    // Tested before the regime, so kind 1 drops these taxes whatever the company is. It has to
    // come after the assignments above, which would otherwise fill the values again.
    if (tipo == 1) {
        for (auto z : {&TItensEntrada::setbcICMS, &TItensEntrada::setaliqICMS, &TItensEntrada::setvlICMS, &TItensEntrada::setbcICMSST,
                        &TItensEntrada::setpercMVAST, &TItensEntrada::setbcIPI, &TItensEntrada::setvlIPI, &TItensEntrada::setbcPis,
                        &TItensEntrada::setvlPIS, &TItensEntrada::setbcCofins, &TItensEntrada::setvlCofins})
            (it.*z)(zv::Currency());
        // These setters take a double, so they cannot share the array of Currency setters above.
        it.setaliqICMSST(0);
        it.setvlICMSST(0);
        it.setaliqIPI(0);
        it.setaliqPIS(0);
        it.setaliqCofins(0);
    } else if (regime != QLatin1String("N") && regime != QLatin1String("E")) {
        // The IPI is added before the discount is taken: a line of 100 with 10 of IPI and a 5%
        // discount gives 110 × 0.95 = 104.5.
        const double base = duasCasasItem((vlProduto + it.vlIPI().paraDouble()) * (1 - desconto / 100));
        // Picks the rate by CST range. Any other code, including an empty or non-numeric text that
        // converts to 0, answers -1, which the lines below turn into a base, rate and value of 0.
        const auto taxa = [](const QString& cst, double basico, double presumido) {
            const int n = cst.toInt();
            return n >= 50 && n <= 56 ? basico : n >= 60 && n <= 67 ? presumido : -1.0;
        };
        // On a base of 104.5, CST 50 gives 1.65%, or 1.72 after rounding to cents; CST 60 gives
        // 0.66%, or 0.69.
        const double pis = taxa(it.cstPIS(), 1.65, 0.66);
        it.setbcPis(zv::Currency::paraQuatroCasas(pis < 0 ? 0 : base));
        it.setaliqPIS(pis < 0 ? 0 : pis);
        it.setvlPIS(zv::Currency::paraQuatroCasas(pis < 0 ? 0 : duasCasasItem(base * pis / 100)));
        const double cofins = taxa(it.cstCofins(), 7.6, 3.04);
        // Reuses the PIS base, so the PIS lines must run first. Both codes come from the same
        // combo and fall in the same range, so the base is not zeroed for one tax alone.
        const double baseCofins = it.bcPis().paraDouble();
        it.setbcCofins(zv::Currency::paraQuatroCasas(cofins < 0 ? 0 : baseCofins));
        it.setaliqCofins(cofins < 0 ? 0 : cofins);
        it.setvlCofins(zv::Currency::paraQuatroCasas(cofins < 0 ? 0 : duasCasasItem(baseCofins * cofins / 100)));
    } else if (tipo == 4) {
        // Reached only in regimes N and E. The combo's code is replaced for kind 4; other kinds
        // keep it and get no PIS or COFINS calculation here.
        it.setcstPIS(QStringLiteral("98"));
        it.setcstCofins(QStringLiteral("98"));
        it.setaliqPIS(0);
        it.setaliqCofins(0);
        it.setvlPIS({});
        it.setvlCofins({});
    }

    // Refusals.
    const bool consumo = produto->dsTIPO_ITEM() == QLatin1String("07");
    // A loss is refused only for kinds 0 and 1, once terminouImporta is set, and when
    // AceitaLucroNegativo does not allow it. The wholesale margin counts only while its price
    // field is visible on screen.
    if ((it.margemVarejo() < 0 || (it.margemAtacado() < 0 && EdtPVenda_A->isVisible())) && (tipo == 0 || tipo == 1) && terminouImporta
        && !consumo && !AceitaLucroNegativo()) {
        zv::mensagens().informa(QStringLiteral("Não é possível salvar um produto código %1 com lucro negativo, ou seja, com prejuízo!").arg(codigo));
        EdtPCompra->selectAll();
        EdtPCompra->setFocus();
        return std::nullopt;
    }
    if (it.und_Compra().isEmpty()) {
        zv::mensagens().erro(QStringLiteral("Escolha a unidade de compra antes de adicionar este produto."));
        return std::nullopt;
    }
    // Skipped for an import, where one product may fill several lines without a question. For
    // typed items the first match is enough, so the user is asked once however often the product
    // is already listed.
    if (!isImportacaoXML) {
        for (const TItensEntrada& outro : listaItens)
            if (outro.produto() && outro.produto()->cdProduto() == codigo) {
                if (!zv::mensagens().pergunta(QStringLiteral("Esse produto já foi lançado nesse(a) ") + CbxTipo->currentText()
                                              + QStringLiteral("! Deseja lançá-lo novamente?"))) {
                    EdtCodigo->setFocus();
                    return std::nullopt;
                }
                break;
            }
    }
    return it;
}

// Lays the item out by grid column. The positions are a contract: quantidadesGrade reads 0 to 2,
// AcrescentaItemEntrada also 5, and haLucroNegativo 14 and 19. The item must have a product, which
// is dereferenced straight away.
QStringList TFrmEntradas::CelulasItem(const TItensEntrada& it) const
{
    const TDOMProduto& p = *it.produto();
    const auto n4 = [](double v) { return textoNumero(v, 4); };
    const auto n2 = [](double v) { return textoNumero(v, 2); };
    // One entry per column, indexes 0 to 64; 35 and 53 are not filled and stay empty. A new column
    // needs a larger size here.
    QStringList c(65);
    c[0] = QString::number(p.cdProduto());
    c[1] = p.descricao();
    c[2] = n4(it.qtd());
    c[3] = n4(it.vlUnitarioBruto().paraDouble());
    c[4] = n4(it.vlVarejo().paraDouble());
    c[5] = n4(it.vlProduto().paraDouble());
    c[6] = n2(it.aliqICMS().paraDouble());
    c[7] = n2(it.vlIPI().paraDouble());
    c[8] = n2(it.bcICMS().paraDouble());
    c[9] = n2(it.aliqIPI());
    c[10] = p.cst();
    // The CST of the product's record; the one typed in the panel goes to column 37.
    c[11] = n4(it.vlDescontoICMS().paraDouble());
    c[12] = n4(it.vlUnitario().paraDouble());
    c[13] = n4(it.vlFrete().paraDouble());
    c[14] = n2(it.margemVarejo());
    c[15] = it.cfop();
    c[16] = n4(it.percDesconto());
    c[17] = n2(it.percMVAST().paraDouble());
    c[18] = n4(it.vlAtacado().paraDouble());
    c[19] = n2(it.margemAtacado());
    c[20] = it.codigoBusca();
    c[21] = it.flag();
    c[22] = n2(it.markupV());
    c[23] = n2(it.markupA());
    // Wholesale comes before retail in this pair, unlike the markups just above.
    c[24] = n2(it.vlCustoFinalA().paraDouble());
    c[25] = n2(it.vlCustoFinalV().paraDouble());
    c[26] = n2(it.vlCustoAquisicao().paraDouble());
    c[27] = it.nrLote();
    c[28] = n4(p.nrQtdReal());
    c[29] = n4(p.nrQtdContab());
    c[30] = it.und();
    c[31] = n4(it.qtd_Compra());
    c[32] = it.und_Compra();
    c[33] = n2(it.fatorConversao());
    c[34] = n4(it.vlUnitarioCompra().paraDouble());
    c[36] = n2(it.percRedICMS().paraDouble());
    c[37] = it.cst_Csosn();
    c[38] = it.cstPIS();
    c[39] = n2(it.vlPIS().paraDouble());
    c[40] = n2(it.aliqPIS());
    c[41] = it.cstCofins();
    c[42] = n2(it.vlCofins().paraDouble());
    c[43] = n2(it.aliqCofins());
    // The dates come from the panel, not from the item, so they match it only while the panel
    // still shows that item. Without a batch number both cells stay empty.
    c[44] = it.nrLote().isEmpty() ? QString() : DtValidadeLote->date().toString(QStringLiteral("dd/MM/yyyy"));
    c[45] = it.nrLote().isEmpty() ? QString() : DtFabricacaoLote->date().toString(QStringLiteral("dd/MM/yyyy"));
    c[46] = n2(it.bcICMSST().paraDouble());
    c[47] = n2(it.aliqICMSST());
    c[48] = n2(it.vlICMSST());
    c[49] = it.cstIPI();
    c[50] = n2(it.bcIPI().paraDouble());
    c[51] = n2(it.percRedICMSST());
    c[52] = n4(it.vlDespesasAcc().paraDouble());
    c[54] = it.codigoFCI();
    c[55] = n2(it.vlSeguro().paraDouble());
    c[56] = it.cEAN();
    c[57] = it.cEANTrib();
    c[58] = n2(it.vlICMSDeson());
    c[59] = n2(it.vlFCP());
    c[60] = n2(it.vlFCPST());
    c[61] = n2(it.vlFCPSTRet());
    c[62] = p.codANP();
    c[63] = n2(it.pMVAXML().paraDouble());
    c[64] = n2(it.vlICMS().paraDouble());
    return c;
}

// Adds the item to the grid and to listaItens in step, so that grid row r matches list index r -
// 1; haLucroNegativo relies on that. The batch is recorded with the new row number, a factor of 1
// when none is positive, and the stock quantity when the purchase quantity is not positive.
int TFrmEntradas::AcrescentaItemEntrada(const TItensEntrada& it)
{
    const QStringList c = CelulasItem(it);
    const int linha = AcrescentaItem(c);
    listaItens.append(it);
    // A batch typed in the panel waits with the receipt's other batches.
    if (loteHabilitado() && !it.nrLote().isEmpty())
        m_lotes.InserirLoteTemporario(c[0], it.nrLote(), it.fatorConversao() > 0 ? it.fatorConversao() : 1, DtValidadeLote->date(),
                                      DtFabricacaoLote->date(), linha, it.qtd_Compra() > 0 ? it.qtd_Compra() : it.qtd(), false);
    // Typed total and item count.
    double soma = 0;
    int itens = 0;
    // Totals are recounted from the whole grid, not added to, so rows marked as deleted drop out.
    // Item rows start at 1 and the first empty code ends them.
    for (int r = 1; r < LinhasGrid(SgDados); ++r) {
        if (celula(SgDados, r, 0).isEmpty())
            break;
        // A deleted row keeps its place and code, so it is skipped and does not end the loop: rows
        // of 10,00, deleted and 5,50 give 15,50 and 2 items.
        if (celula(SgDados, r, 1) == QLatin1String("ITEM EXCLUIDO"))
            continue;
        soma += numeroDe(celula(SgDados, r, 5));
        ++itens;
    }
    LblTroco->setText(textoNumero(soma, 2));
    Lblitens->setText(QString::number(itens));
    return linha;
}

// Adds up the rows of a product entered more than once: 3 and 1,5 of the same code give 4.5. The
// key is the code as the grid shows it.
std::map<QString, double> TFrmEntradas::quantidadesGrade() const
{
    std::map<QString, double> r;
    for (int l = 1; l < LinhasGrid(SgDados); ++l) {
        const QString cd = celula(SgDados, l, 0);
        if (cd.isEmpty())
            break;
        if (celula(SgDados, l, 1) != QLatin1String("ITEM EXCLUIDO"))
            r[cd] += numeroDe(celula(SgDados, l, 2));
    }
    return r;
}

// Stops at the first row sold at a loss and selects it, so the user sees which one blocked. Where
// losses are accepted no row is examined.
bool TFrmEntradas::haLucroNegativo()
{
    if (AceitaLucroNegativo())
        return false;
    for (int l = 1; l < LinhasGrid(SgDados); ++l) {
        const QString cd = celula(SgDados, l, 0);
        if (cd.isEmpty())
            break;
        // The margins are read back from cells written with two decimals, so a loss smaller than
        // that can count as zero.
        const bool negativo = numeroDe(celula(SgDados, l, 14)) < 0 || (numeroDe(celula(SgDados, l, 19)) < 0 && EdtPVenda_A->isVisible());
        // A row with no matching list entry is passed over, which also keeps the index below
        // within the list.
        if (!negativo || l - 1 >= listaItens.size())
            continue;
        // The item type has no grid column, so it is fetched from the list entry of the same row.
        const auto& p = listaItens.at(l - 1).produto();
        if (p && p->dsTIPO_ITEM() == QLatin1String("07"))
            continue;
        // celula counts item rows from 1, the table widget from 0: row 3 is selected as 2.
        SgDados->setCurrentCell(l - 1, 0);
        return true;
    }
    return false;
}
