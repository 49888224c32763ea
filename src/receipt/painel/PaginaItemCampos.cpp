// The goods-receipt screen's item page: its construction, the item box, clearing it, the exits it
// answers and the item it forms.
#include "receipt/painel/PaginaItem.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/SaidaNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"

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

// Puts the caption in grid row `linha` and the edit in the row below it, so callers pass rows 0,
// 2, 4 and 6. `nome` becomes the edit's object name and, prefixed with "Lbl", the caption's;
// montaPainelItem finds the discount caption by that name. Text fields pass an empty start text
// and false.
QLineEdit* campoItem(QWidget* pai, QGridLayout* g, const char* nome, const QString& rotulo, int linha, int coluna,
                     const QString& inicial = QStringLiteral("0,00"), bool numerico = true)
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(90);
    if (numerico) {
        // Right alignment is also the mark of a numeric field: limpaPainelItem resets
        // right-aligned edits to "0,00" and blanks the others.
        e->setAlignment(Qt::AlignRight);
        AplicaFiltro(e, Filtro::SoNumero);
        confereNumeroNaSaida(e);
    }
    auto* l = new QLabel(rotulo, pai);
    l->setObjectName(QStringLiteral("Lbl") + e->objectName());
    l->setBuddy(e);
    g->addWidget(l, linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
}

// Rounded half away from zero from the decimal value (1,65 % of 510,00 is 8,415: 8,42), not from
// the binary product that falls just below the half cent.
double quatroCasasItem(double v) { return zv::arredondaFormatado(v, 4); }
// Two places for the PIS and COFINS bases and values; the line value and the ICMS base keep four.
double duasCasasItem(double v) { return zv::arredondaFormatado(v, 2); }

} // namespace

PaginaItem::PaginaItem(TTelaEntrada& tela) : PaginaEntrada(tela, "PaginaItem") {}

// The item box goes in first, because the cost panel built by TFrmEntradas looks up PnlItem by
// name to place itself right below it.
void PaginaItem::monta()
{
    montaPainelItem();
    montaPainelCalculo();
}

// True means that the control belongs to this page and its exit handler ran, even when that
// handler sent the focus back; false leaves the control to the caller.
bool PaginaItem::saida(QObject* alvo)
{
    if (alvo == t.EdtCFOProduto)
        EdtCFOProdutoExit();
    else if (alvo == t.CbLote)
        CbLoteExit();
    else
        return false;
    return true;
}

// Creates the controls as children of one group box and stores their pointers in the screen, where
// the calculation and criarItemEntrada read them. Captions and fields fill columns 0 to 11 in
// pairs of rows. It must run before limpaPainelItem, which walks the box kept in m_item.
void PaginaItem::montaPainelItem()
{
    auto* p = new QGroupBox(QStringLiteral("Item"), &t);
    p->setObjectName(QStringLiteral("PnlItem"));
    m_item = p;
    auto* g = new QGridLayout(p);
    t.EdtCodigo = campoItem(p, g, "EdtCodigo", QStringLiteral("Código"), 0, 0, {}, false);
    t.EdtQtdNota = campoItem(p, g, "EdtQtdNota", QStringLiteral("Qtd Nota"), 0, 1, QStringLiteral("0,000"));
    t.CbxUnidadeCompra = new QComboBox(p);
    t.CbxUnidadeCompra->setObjectName(QStringLiteral("CbxUnidadeCompra"));
    g->addWidget(new QLabel(QStringLiteral("Und.Compra"), p), 0, 2);
    g->addWidget(t.CbxUnidadeCompra, 1, 2);
    // A factor of 1 makes package and stock unit the same until another is typed; limpaPainelItem
    // restores it.
    t.EdtQtdEmbalagem = campoItem(p, g, "EdtQtdEmbalagem", QStringLiteral("Qtd em cada emb."), 0, 3, QStringLiteral("1,00"));
    t.EdtPrecoEmbalagem = campoItem(p, g, "EdtPrecoEmbalagem", QStringLiteral("Preço Emb."), 0, 4);
    t.CbxUnidade = new QComboBox(p);
    t.CbxUnidade->setObjectName(QStringLiteral("CbxUnidade"));
    g->addWidget(new QLabel(QStringLiteral("UND"), p), 0, 5);
    g->addWidget(t.CbxUnidade, 1, 5);
    t.EdtPCompra = campoItem(p, g, "EdtPCompra", QStringLiteral("Pre Unitário"), 0, 6);
    t.EdtDesc_Item = campoItem(p, g, "EdtDesc_Item", QStringLiteral("Descto %"), 0, 7);
    // The caption is kept because its text is state: anything other than "Descto %" makes
    // criarItemEntrada read the discount as a value in money.
    t.LblDescItem = p->findChild<QLabel*>(QStringLiteral("LblEdtDesc_Item"));
    t.EdtFrete = campoItem(p, g, "EdtFrete", QStringLiteral("Frete"), 0, 8);
    t.EdtCFOProduto = campoItem(p, g, "EdtCFOProduto", QStringLiteral("CFOP"), 0, 9, {}, false);
    limitaAColuna(t.EdtCFOProduto, QStringLiteral("IteLcto"), QStringLiteral("dsCFOP"));
    t.EdtCST = campoItem(p, g, "EdtCST", QStringLiteral("CST"), 0, 10, {}, false);
    limitaAColuna(t.EdtCST, QStringLiteral("IteLcto"), QStringLiteral("dsCST"));
    t.cbxCST_PIS_COFINS = new QComboBox(p);
    t.cbxCST_PIS_COFINS->setObjectName(QStringLiteral("cbxCST_PIS_COFINS"));
    // Empty and disabled until MontaCSTPisCofins fills the list and decides whether it may be
    // changed.
    t.cbxCST_PIS_COFINS->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("CST PIS/COFINS"), p), 0, 11);
    g->addWidget(t.cbxCST_PIS_COFINS, 1, 11);

    t.EdtAliquotaIcms = campoItem(p, g, "EdtAliquotaIcms", QStringLiteral("Icms %"), 2, 0);
    t.EdtReducaoIcms = campoItem(p, g, "EdtReducaoIcms", QStringLiteral("Red. Icms %"), 2, 1);
    t.EdtBCIcmsProduto = campoItem(p, g, "EdtBCIcmsProduto", QStringLiteral("BC Icms"), 2, 2);
    t.edtIcmsDebito = campoItem(p, g, "edtIcmsDebito", QStringLiteral("Valor Icms"), 2, 3);
    t.EdtAliquotaIpi = campoItem(p, g, "EdtAliquotaIpi", QStringLiteral("Ipi %"), 2, 4);
    t.EdtIpi = campoItem(p, g, "EdtIpi", QStringLiteral("Ipi R$"), 2, 5);
    t.EdtBCIPI = campoItem(p, g, "EdtBCIPI", QStringLiteral("Base IPI"), 2, 6);
    t.EdtCSTIPI = campoItem(p, g, "EdtCSTIPI", QStringLiteral("CST IPI"), 2, 7, {}, false);
    limitaAColuna(t.EdtCSTIPI, QStringLiteral("IteLcto"), QStringLiteral("dsIPI_CST"));
    t.EdtBCST = campoItem(p, g, "EdtBCST", QStringLiteral("BC ST"), 2, 8);
    t.EdtAliquotaST = campoItem(p, g, "EdtAliquotaST", QStringLiteral("Aliq. ST %"), 2, 9);
    t.EdtValorICMSST = campoItem(p, g, "EdtValorICMSST", QStringLiteral("Valor ST"), 2, 10);
    t.EdtRedBCST = campoItem(p, g, "EdtRedBCST", QStringLiteral("Red. ST %"), 2, 11);
    // Made without campoItem because it has no caption and no grid cell. It is right-aligned, so
    // limpaPainelItem still resets it to "0,00".
    t.edtIcmsST = new QLineEdit(QStringLiteral("0,00"), p);
    t.edtIcmsST->setObjectName(QStringLiteral("edtIcmsST"));
    t.edtIcmsST->setAlignment(Qt::AlignRight);
    t.edtIcmsST->setVisible(false);

    t.EdtIcmsSub_Prod = campoItem(p, g, "EdtIcmsSub_Prod", QStringLiteral("MVA ST %"), 4, 0);
    t.edtMVAXML = campoItem(p, g, "edtMVAXML", QStringLiteral("MVA XML"), 4, 1);
    t.EdtDespesasItem = campoItem(p, g, "EdtDespesasItem", QStringLiteral("Desp. Acess."), 4, 2);
    t.EdtSeguroItem = campoItem(p, g, "EdtSeguroItem", QStringLiteral("Seguro"), 4, 3);
    t.EdtMargem = campoItem(p, g, "EdtMargem", QStringLiteral("Margem V %"), 4, 4);
    t.EdtMarkup = campoItem(p, g, "EdtMarkup", QStringLiteral("Markup V"), 4, 5);
    t.EdtPVenda = campoItem(p, g, "EdtPVenda", QStringLiteral("P. Varejo"), 4, 6);
    t.EdtMargem_A = campoItem(p, g, "EdtMargem_A", QStringLiteral("Margem A %"), 4, 7);
    t.EdtMarkup_A = campoItem(p, g, "EdtMarkup_A", QStringLiteral("Markup A"), 4, 8);
    t.EdtPVenda_A = campoItem(p, g, "EdtPVenda_A", QStringLiteral("P. Atacado"), 4, 9);
    t.CbLote = new QComboBox(p);
    t.CbLote->setObjectName(QStringLiteral("CbLote"));
    // Editable, so a batch missing from the list can be typed; CbLoteExit then checks the text.
    t.CbLote->setEditable(true);
    g->addWidget(new QLabel(QStringLiteral("Lote"), p), 4, 10);
    g->addWidget(t.CbLote, 5, 10);
    t.DtValidadeLote = CampoDataTela(p, "DtValidadeLote");
    g->addWidget(new QLabel(QStringLiteral("Validade"), p), 4, 11);
    g->addWidget(t.DtValidadeLote, 5, 11);

    t.DtFabricacaoLote = CampoDataTela(p, "DtFabricacaoLote");
    g->addWidget(new QLabel(QStringLiteral("Fabricação"), p), 6, 0);
    g->addWidget(t.DtFabricacaoLote, 7, 0);
    t.EdtFCI = campoItem(p, g, "EdtFCI", QStringLiteral("FCI"), 6, 1, {}, false);
    t.EdtANP = campoItem(p, g, "EdtANP", QStringLiteral("ANP"), 6, 2, {}, false);
    t.edtCEAN = campoItem(p, g, "edtCEAN", QStringLiteral("cEAN"), 6, 3, {}, false);
    t.edtCEANTrib = campoItem(p, g, "edtCEANTrib", QStringLiteral("cEANTrib"), 6, 4, {}, false);
    // The FCI number, the ANP code and the barcodes go to the product.
    limitaAColuna(t.EdtFCI, QStringLiteral("FCI"), QStringLiteral("cdControleFCI"));
    limitaAColuna(t.EdtANP, QStringLiteral("Produto"), QStringLiteral("cdANP"));
    limitaAColuna(t.edtCEAN, QStringLiteral("Produto"), QStringLiteral("cEAN"));
    limitaAColuna(t.edtCEANTrib, QStringLiteral("Produto"), QStringLiteral("cdFabricante"));
    t.edtIcmsDeson = campoItem(p, g, "edtIcmsDeson", QStringLiteral("ICMS Deson."), 6, 5);
    t.edtFCP = campoItem(p, g, "edtFCP", QStringLiteral("FCP"), 6, 6);
    t.edtFCPST = campoItem(p, g, "edtFCPST", QStringLiteral("FCP ST"), 6, 7);
    t.edtFCPRet = campoItem(p, g, "edtFCPRet", QStringLiteral("FCP Ret."), 6, 8);
    // These three labels carry data, not just display: the calculation writes them and
    // criarItemEntrada reads their text back as numbers, so they start with a number and must keep
    // holding one.
    t.LblAquisicao = new QLabel(QStringLiteral("0,00"), p);
    t.LblAquisicao->setObjectName(QStringLiteral("LblAquisicao"));
    t.lblCustoFinal = new QLabel(QStringLiteral("0,00"), p);
    t.lblCustoFinal->setObjectName(QStringLiteral("lblCustoFinal"));
    t.lblCustoFinal_A = new QLabel(QStringLiteral("0,00"), p);
    t.lblCustoFinal_A->setObjectName(QStringLiteral("lblCustoFinal_A"));
    auto* l50 = new QLabel(QStringLiteral("Custo Aquisição"), p);
    l50->setObjectName(QStringLiteral("Label50"));
    g->addWidget(l50, 6, 9);
    g->addWidget(t.LblAquisicao, 7, 9);
    g->addWidget(new QLabel(QStringLiteral("Custo final V"), p), 6, 10);
    g->addWidget(t.lblCustoFinal, 7, 10);
    g->addWidget(new QLabel(QStringLiteral("Custo final A"), p), 6, 11);
    g->addWidget(t.lblCustoFinal_A, 7, 11);
    // Column 12 holds no control and takes the spare width, which keeps the fields together on the
    // left.
    g->setColumnStretch(12, 1);
    // The package's and the unit's purchase prices and the quantities of the note, as long as the
    // item's columns keep them, shown whole.
    ligaNumeroAColuna(t.EdtPrecoEmbalagem, TipoNumero::Preco, QStringLiteral("IteLcto"), QStringLiteral("CONV_PRECO_EMB"));
    ligaNumeroAColuna(t.EdtPCompra, TipoNumero::Preco, QStringLiteral("IteLcto"), QStringLiteral("vlUnitario"));
    ligaNumeroAColuna(t.EdtQtdNota, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("CONV_QTD"));
    ligaNumeroAColuna(t.EdtQtdEmbalagem, TipoNumero::Quantidade, QStringLiteral("IteLcto"),
                      QStringLiteral("CONV_CADA_EMBALAGEM"));
    MarcaObrigatorio(t.EdtPCompra);
    MarcaObrigatorio(t.EdtPVenda);
    MarcaObrigatorio(t.EdtPVenda_A);
    // Without a vertical layout on the screen the box still exists, but gets no place in one. The
    // cost panel falls back to position 4, right after this 3, when it can't find the box.
    if (auto* v = qobject_cast<QVBoxLayout*>(t.layout()))
        v->insertWidget(3, p);
}

// Resets in two passes: a sweep that tells numbers from text by alignment, then the fields whose
// start value differs from "0,00" or that the sweep doesn't reach. The second pass has to come
// last, or the sweep would overwrite it.
void PaginaItem::limpaPainelItem()
{
    limpaEditsProdutos();
    // The search is recursive, so it also returns the edits that Qt keeps inside the batch box and
    // the date fields. The parent test below skips those; without it the dates' inner text would
    // be blanked behind their backs.
    for (QLineEdit* e : m_item->findChildren<QLineEdit*>()) {
        if (e->parentWidget() == m_item)
            e->setText(e->alignment() & Qt::AlignRight ? QStringLiteral("0,00") : QString());
    }
    t.EdtQtdNota->setText(QStringLiteral("0,000"));
    t.EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    // EdtQtd isn't made by montaPainelItem, so it gets its own reset.
    t.EdtQtd->setText(QStringLiteral("0,000"));
    // Clears the typed text and leaves the entries of the list in place.
    t.CbLote->setEditText({});
    t.DtValidadeLote->setDate(zv::db::Relogio::agoraEstacao().date());
    t.DtFabricacaoLote->setDate(zv::db::Relogio::agoraEstacao().date());
    for (QLabel* l : {t.LblAquisicao, t.lblCustoFinal, t.lblCustoFinal_A})
        l->setText(QStringLiteral("0,00"));
}

// Reads the fields into a new item and returns it without adding it to listaItens. The result is
// empty when the product isn't found, a margin is negative where that is refused, the purchase
// unit is missing, or the user declines a repeated product. Apart from the unknown product, these
// checks come at the end because they use the filled item.
std::optional<TItensEntrada> PaginaItem::criarItemEntrada(int tipo)
{
    TItensEntrada it;
    // Empty or non-numeric text gives 0, which is then looked up like any other code.
    const int codigo = t.EdtCdCodigo->text().toInt();
    std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(codigo);
    if (!produto) {
        zv::mensagens().erro(QStringLiteral("Produto não encontrado."));
        return std::nullopt;
    }
    // The typed ANP code goes into the product before the product is handed to the item, so the
    // item's copy carries it.
    produto->setcodANP(t.EdtANP->text());
    it.setproduto(produto);
    it.setcodigoBusca(t.EdtCodigo->text());
    it.setcEAN(t.edtCEAN->text());
    it.setcEANTrib(t.edtCEANTrib->text());
    it.setqtd(numeroDe(t.EdtQtd));
    it.setvlUnitarioBruto(moedaDe(t.EdtPCompra));
    const double bruto = it.vlUnitarioBruto().paraDouble();
    // Gross line value, before discount: the later steps take the discount off themselves, so
    // subtracting it here would count it twice.
    const double vlProduto = quatroCasasItem(it.qtd() * bruto);
    it.setvlProduto(zv::Currency::paraQuatroCasas(vlProduto));
    it.setaliqICMS(moedaDe(t.EdtAliquotaIcms));
    it.setvlIPI(moedaDe(t.EdtIpi));
    it.setpercRedICMS(moedaDe(t.EdtReducaoIcms));
    // A discount typed as a value becomes a percentage of the line; a line of 0 (a return admits a
    // price of 0) gives no discount rather than a division by zero.
    double desconto = numeroDe(t.EdtDesc_Item);
    const bool emValor = t.LblDescItem && t.LblDescItem->text() != QLatin1String("Descto %");
    // Typed as a value, 25,50 on a line of 510,00 becomes 5 %. From here on `desconto` is a
    // percentage in either case.
    if (emValor && desconto > 0)
        desconto = vlProduto > 0 ? desconto / vlProduto * 100 : 0;
    it.setpercDesconto(desconto);
    const double aliqICMS = it.aliqICMS().paraDouble();
    // An imported note keeps the ICMS base and value shown in the fields; a typed one has them
    // worked out, whatever those fields say.
    if (t.isImportacaoXML) {
        it.setbcICMS(moedaDe(t.EdtBCIcmsProduto));
        it.setvlICMS(moedaDe(t.edtIcmsDebito));
    } else {
        double bc = 0;
        // The reduction comes off first, then the discount, with four-place rounding after each. A
        // line of 1000,00 with 10 % reduction and 5 % discount goes to 900,00 and then 855,00; at
        // 18 % the ICMS is 153,90. A rate of 0 leaves the base at 0.
        if (aliqICMS > 0)
            bc = quatroCasasItem(quatroCasasItem(vlProduto * (1 - it.percRedICMS().paraDouble() / 100)) * (1 - desconto / 100));
        it.setbcICMS(zv::Currency::paraQuatroCasas(bc));
        it.setvlICMS(zv::Currency::paraQuatroCasas(aliqICMS / 100 * bc));
    }
    // The part of the line left out of the base, 1000,00 - 855,00 = 145,00 in the example above. A
    // base of 0 gives 0 here, not the whole line.
    it.setvlDescontoICMS(it.bcICMS() > zv::Currency() ? it.vlProduto() - it.bcICMS() : zv::Currency());
    it.setvlICMSDeson(numeroDe(t.edtIcmsDeson));
    it.setvlFCP(numeroDe(t.edtFCP));
    it.setvlFCPST(numeroDe(t.edtFCPST));
    it.setvlFCPSTRet(numeroDe(t.edtFCPRet));
    it.setaliqIPI(numeroDe(t.EdtAliquotaIpi));
    // Net unit price: 10,00 with 5 % discount is stored as 9,50, while vlUnitarioBruto keeps the
    // 10,00.
    it.setvlUnitario(zv::Currency::paraQuatroCasas(bruto * (1 - desconto / 100)));
    it.setvlFrete(numeroDe(t.EdtFrete) > 0 ? moedaDe(t.EdtFrete) : zv::Currency());
    it.setmargemVarejo(numeroDe(t.EdtMargem));
    it.setmargemAtacado(numeroDe(t.EdtMargem_A));
    it.setmarkupV(numeroDe(t.EdtMarkup));
    it.setmarkupA(numeroDe(t.EdtMarkup_A));
    it.setcfop(t.EdtCFOProduto->text().trimmed());
    it.setpercMVAST(moedaDe(t.EdtIcmsSub_Prod));
    it.setpMVAXML(moedaDe(t.edtMVAXML));
    it.setvlVarejo(moedaDe(t.EdtPVenda));
    it.setvlAtacado(moedaDe(t.EdtPVenda_A));
    // The final costs are whatever the last calculation left in the labels; nothing is
    // recalculated here, so the calculation must have run after the last change to the prices.
    it.setvlCustoFinalV(zv::Currency::paraQuatroCasas(numeroDe(t.lblCustoFinal->text())));
    it.setvlCustoFinalA(zv::Currency::paraQuatroCasas(numeroDe(t.lblCustoFinal_A->text())));
    it.setnrLote(t.CbLote->currentText().trimmed());
    // The chosen unit wins, then the product's registered one, then empty text. The purchase unit
    // below has no such fallback and is refused when empty.
    it.setund(!t.CbxUnidade->currentText().trimmed().isEmpty() ? t.CbxUnidade->currentText().trimmed()
              : produto->unidade() ? produto->unidade()->unidade() : QString());
    it.setqtd_Compra(numeroDe(t.EdtQtdNota));
    it.setund_Compra(t.CbxUnidadeCompra->currentText().trimmed());
    it.setfatorConversao(numeroDe(t.EdtQtdEmbalagem));
    it.setvlUnitarioCompra(moedaDe(t.EdtPrecoEmbalagem));
    it.setcst_Csosn(t.EdtCST->text().trimmed());
    it.setbcICMSST(moedaDe(t.EdtBCST));
    it.setaliqICMSST(numeroDe(t.EdtAliquotaST));
    // The ST value: as the supplier's XML states it, or the typed rate over the ST base less the ICMS.
    double st = 0;
    // For a typed note, an ST base of 1400,00 at 18 % gives 252,00; less an ICMS of 153,90 the ST
    // is 98,10. It needs vlICMS to be set already. Without an ST base the value stays 0, also on
    // import.
    if (it.bcICMSST() > zv::Currency())
        st = t.isImportacaoXML ? numeroDe(t.EdtValorICMSST) : it.aliqICMSST() / 100 * it.bcICMSST().paraDouble() - it.vlICMS().paraDouble();
    it.setvlICMSST(st);
    it.setcstPIS(t.cbxCST_PIS_COFINS->currentText());
    it.setcstCofins(t.cbxCST_PIS_COFINS->currentText());
    // A typed note with an IPI rate takes the discounted line as base, 950,00 for 1000,00 less 5
    // %; otherwise the field's own value stands.
    it.setbcIPI(!t.isImportacaoXML && it.aliqIPI() > 0 ? zv::Currency::paraQuatroCasas(vlProduto * (1 - desconto / 100)) : moedaDe(t.EdtBCIPI));
    it.setcstIPI(t.EdtCSTIPI->text().trimmed());
    it.setpercRedICMSST(numeroDe(t.EdtRedBCST));
    it.setvlDespesasAcc(moedaDe(t.EdtDespesasItem));
    it.setcodigoFCI(t.EdtFCI->text().trimmed());
    it.setvlSeguro(moedaDe(t.EdtSeguroItem));
    it.setvlCustoAquisicao(zv::Currency::paraQuatroCasas(numeroDe(t.LblAquisicao->text())));

    // PIS and COFINS by the kind and the tax regime.
    const QString regime = EstadoLogin().tpEmpresa;
    // The branches exclude each other: kind 1 wins over the regime, the rates apply to regimes
    // other than "N" and "E", and kind 4 is reached just within those two. Other kinds there keep
    // the item's initial PIS and COFINS amounts.
    if (tipo == 1) {
        // These setters share one signature, so a list of member pointers can zero them in one
        // loop; the ones that take a plain number follow separately. This has to run after the
        // calculations above, whose results it replaces.
        for (auto z : {&TItensEntrada::setbcICMS, &TItensEntrada::setaliqICMS, &TItensEntrada::setvlICMS, &TItensEntrada::setbcICMSST,
                        &TItensEntrada::setpercMVAST, &TItensEntrada::setbcIPI, &TItensEntrada::setvlIPI, &TItensEntrada::setbcPis,
                        &TItensEntrada::setvlPIS, &TItensEntrada::setbcCofins, &TItensEntrada::setvlCofins})
            (it.*z)(zv::Currency());
        it.setaliqICMSST(0);
        it.setvlICMSST(0);
        it.setaliqIPI(0);
        it.setaliqPIS(0);
        it.setaliqCofins(0);
    } else if (regime != QLatin1String("N") && regime != QLatin1String("E")) {
        // The IPI joins the line before the discount: (1000,00 + 50,00) less 5 % gives a base of
        // 997,50.
        const double base = duasCasasItem((vlProduto + it.vlIPI().paraDouble()) * (1 - desconto / 100));
        // -1 means that no rate applies, which the callers turn into zeros. "50" to "56" take the
        // first rate and "60" to "67" the second; 57 to 59, other codes and text that isn't a
        // plain number give -1.
        const auto taxa = [](const QString& cst, double basico, double presumido) {
            const int n = cst.toInt();
            return n >= 50 && n <= 56 ? basico : n >= 60 && n <= 67 ? presumido : -1.0;
        };
        const double pis = taxa(it.cstPIS(), 1.65, 0.66);
        it.setbcPis(zv::Currency::paraQuatroCasas(pis < 0 ? 0 : base));
        it.setaliqPIS(pis < 0 ? 0 : pis);
        // On a base of 997,50, 1,65 % is 16,45875 and is stored as 16,46.
        it.setvlPIS(zv::Currency::paraQuatroCasas(pis < 0 ? 0 : duasCasasItem(base * pis / 100)));
        const double cofins = taxa(it.cstCofins(), 7.6, 3.04);
        // COFINS reuses the PIS base, so bcPis must be set first. Both CSTs come from the same
        // box, so they get a rate together or not at all.
        const double baseCofins = it.bcPis().paraDouble();
        it.setbcCofins(zv::Currency::paraQuatroCasas(cofins < 0 ? 0 : baseCofins));
        it.setaliqCofins(cofins < 0 ? 0 : cofins);
        it.setvlCofins(zv::Currency::paraQuatroCasas(cofins < 0 ? 0 : duasCasasItem(baseCofins * cofins / 100)));
    } else if (tipo == 4) {
        // Code 98 replaces the one picked in the box, for both taxes.
        it.setcstPIS(QStringLiteral("98"));
        it.setcstCofins(QStringLiteral("98"));
        it.setaliqPIS(0);
        it.setaliqCofins(0);
        it.setvlPIS({});
        it.setvlCofins({});
    }

    // Refusals.
    const bool consumo = produto->dsTIPO_ITEM() == QLatin1String("07");
    // The wholesale margin counts just while its price field is visible. AceitaLucroNegativo
    // stands last, so it is called only when everything else already calls for a refusal. Lines of
    // a running import and products of type "07" pass.
    if ((it.margemVarejo() < 0 || (it.margemAtacado() < 0 && t.EdtPVenda_A->isVisible())) && ConfereMargemDoTipo(tipo) && t.terminouImporta
        && !consumo && !AceitaLucroNegativo()) {
        zv::mensagens().informa(QStringLiteral("Não é possível salvar um produto código %1 com lucro negativo, ou seja, com prejuízo!").arg(codigo));
        t.EdtPCompra->selectAll();
        t.EdtPCompra->setFocus();
        return std::nullopt;
    }
    if (it.und_Compra().isEmpty()) {
        zv::mensagens().erro(QStringLiteral("Escolha a unidade de compra antes de adicionar este produto."));
        return std::nullopt;
    }
    // Only typed notes ask about a repeated product; an imported one may list it on several lines
    // without a question.
    if (!t.isImportacaoXML) {
        for (const TItensEntrada& outro : t.listaItens)
            if (outro.produto() && outro.produto()->cdProduto() == codigo) {
                if (!zv::mensagens().pergunta(QStringLiteral("Esse produto já foi lançado nesse(a) ") + t.CbxTipo->currentText()
                                              + QStringLiteral("! Deseja lançá-lo novamente?"))) {
                    t.EdtCodigo->setFocus();
                    return std::nullopt;
                }
                // One yes is enough, however many earlier lines hold the product. The new item
                // stays a line of its own and isn't merged.
                break;
            }
    }
    return it;
}

// Sets the box from the movement type and the tax regime. The free function of the same name needs
// its full qualification, since the plain name would find this method.
void PaginaItem::MontaCSTPisCofins()
{
    const CstPadrao p = zv::recebimento::MontaCSTPisCofins(t.CbxTipo->currentIndex(), EstadoLogin().tpEmpresa);
    // Filled once, so repeated calls don't pile up entries. It must happen before findText below,
    // which can't select a code that isn't listed yet; an unknown code leaves nothing selected.
    if (t.cbxCST_PIS_COFINS->count() < 2) {
        t.cbxCST_PIS_COFINS->clear();
        t.cbxCST_PIS_COFINS->addItems(ListaCSTPisCofins());
    }
    t.cbxCST_PIS_COFINS->setEnabled(p.habilitado);
    t.cbxCST_PIS_COFINS->setFocusPolicy(p.habilitado ? Qt::StrongFocus : Qt::NoFocus);
    t.cbxCST_PIS_COFINS->setCurrentIndex(t.cbxCST_PIS_COFINS->findText(p.codigo));
}

// A valid CFOP for the two states is copied to EdtCfop. An invalid one pulls the focus back, but
// an empty field may be left.
void PaginaItem::EdtCFOProdutoExit()
{
    if (ValidaCFOP(t.EdtCFOProduto->text(), t.vUf, EstadoLogin().dsUf))
        t.EdtCfop->setText(t.EdtCFOProduto->text().trimmed());
    else if (!t.EdtCFOProduto->text().trimmed().isEmpty())
        t.EdtCFOProduto->setFocus();
}

void PaginaItem::CbLoteExit()
{
    const QString lote = t.CbLote->currentText().trimmed();
    const int produto = t.EdtCdCodigo->text().toInt();
    // The tests run left to right, so the batch lookup is made only with a batch and a product
    // code at hand.
    if (lote.isEmpty() || t.EdtCdCodigo->text().isEmpty() || LoteCadastrado(produto, lote))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Lote inexistente, deseja cadastra-lo agora?"))) {
        // A declined batch is cleared, so the item can't be formed with it by accident.
        t.CbLote->setEditText({});
        return;
    }
    // The batch registry of the item's product; back on the receipt the typed batch stays in the
    // reloaded list's box (a batch not registered there is registered by the receipt's save).
    BtnIteLoteClick();
    t.CbLote->setEditText(lote);
    t.CbLote->setFocus();
}
