// The goods-receipt screen's item page: its boxes, the cost and price labels, the binder between
// the panel's controls and the widget-free calculation, the price and unit fields' exits and the
// product chosen by its name.
#include "receipt/painel/PaginaItem.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/painel/CalculoPreco.h"
#include "receipt/painel/ConsultasPainel.h"
#include "receipt/painel/ConversaoCompra.h"
#include "receipt/painel/NumerosPainel.h"
#include "receipt/entrada/CamposEntrada.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::recebimento;
using namespace zv::recebimento::painel;

namespace {

// Builds one value label owned by `pai`. An empty caption makes it a hidden work value that never
// enters the grid, so `coluna` has no effect there; otherwise the caption and the value go into
// the grid as a pair.
QLabel* rotuloValor(QWidget* pai, QGridLayout* g, const char* nome, const QString& legenda, int coluna,
                    const QString& inicial = QStringLiteral("0,00"))
{
    auto* l = new QLabel(inicial, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(50);
    if (legenda.isEmpty()) {
        l->hide();
        return l;
    }
    auto* c = new QLabel(legenda, pai);
    c->setObjectName(QStringLiteral("Cap") + l->objectName());
    // Ten values a row, each under its caption.
    g->addWidget(c, coluna / 10 * 2, coluna % 10);
    // Integer division picks the pair of rows: `coluna` 13 gives 13 / 10 * 2 = 2, so the caption
    // sits at row 2, column 3 and its value at row 3, column 3. The twenty captioned values fill
    // rows 0 to 3.
    g->addWidget(l, coluna / 10 * 2 + 1, coluna % 10);
    return l;
}

// A hidden box outside any layout, used as text storage that the binder reads and writes like a
// visible control. The parent widget owns it.
QLineEdit* editOculto(QWidget* pai, const char* nome, const QString& inicial = QStringLiteral("0,00"))
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

} // namespace

// Creates the controls that lePainelPreco and escrevePainelPreco dereference without a null check,
// so it has to run before any calculation. The running counter `c` sets each label's place:
// inserting a label in the middle shifts all those after it.
void PaginaItem::montaPainelCalculo()
{
    auto* p = new QGroupBox(QStringLiteral("Custos e preços do item"), &t);
    p->setObjectName(QStringLiteral("PnlCustos"));
    m_custos = p;
    auto* g = new QGridLayout(p);
    int c = 0;
    t.LblPCompDesc = rotuloValor(p, g, "LblPCompDesc", QStringLiteral("P. Compra Líq."), c++, QStringLiteral("0,00000"));
    t.LblUltCompra = rotuloValor(p, g, "LblUltCompra", QStringLiteral("Compra + IPI"), c++, QStringLiteral("0,000"));
    t.LblIpi = rotuloValor(p, g, "LblIpi", QStringLiteral("IPI R$"), c++);
    t.LblIcms = rotuloValor(p, g, "LblIcms", QStringLiteral("Créd. ICMS R$"), c++);
    t.LblIcmsSub = rotuloValor(p, g, "LblIcmsSub", QStringLiteral("ICMS ST R$"), c++);
    t.LblIcmsFrete = rotuloValor(p, g, "LblIcmsFrete", QStringLiteral("ICMS Frete R$"), c++);
    t.LblIcmsC01 = rotuloValor(p, g, "LblIcmsC01", QStringLiteral("Déb. ICMS %"), c++);
    t.LblIcmsC02 = rotuloValor(p, g, "LblIcmsC02", QStringLiteral("Déb. ICMS V"), c++);
    t.lblICMSC02_A = rotuloValor(p, g, "lblICMSC02_A", QStringLiteral("Déb. ICMS A"), c++);
    t.LblOutrosImpostos01 = rotuloValor(p, g, "LblOutrosImpostos01", QStringLiteral("Outros Imp. %"), c++);
    t.LblOutrosImpostos = rotuloValor(p, g, "LblOutrosImpostos", QStringLiteral("Outros Imp. R$"), c++);
    t.LblCustoFixo01 = rotuloValor(p, g, "LblCustoFixo01", QStringLiteral("Custo Fixo %"), c++);
    t.LblCustoFixo = rotuloValor(p, g, "LblCustoFixo", QStringLiteral("Custo Fixo R$"), c++);
    t.LblPrecoSugerido = rotuloValor(p, g, "LblPrecoSugerido", QStringLiteral("Preço Sugerido"), c++, QStringLiteral("0,000"));
    t.LblPrecoSugerido_A = rotuloValor(p, g, "LblPrecoSugerido_A", QStringLiteral("Sugerido Atac."), c++, QStringLiteral("0,000"));
    t.LblMarkup = rotuloValor(p, g, "LblMarkup", QStringLiteral("Markup Calc."), c++);
    t.LblMV = rotuloValor(p, g, "LblMV", QStringLiteral("Margem Atual V"), c++);
    t.LblMKV = rotuloValor(p, g, "LblMKV", QStringLiteral("Markup Atual V"), c++);
    t.LblMA = rotuloValor(p, g, "LblMA", QStringLiteral("Margem Atual A"), c++);
    t.LblMKA = rotuloValor(p, g, "LblMKA", QStringLiteral("Markup Atual A"), c++);
    t.EdtPrecoOld = new QLineEdit(QStringLiteral("0,000"), p);
    t.EdtPrecoOld->setObjectName(QStringLiteral("EdtPrecoOld"));
    t.EdtPrecoOld_A = new QLineEdit(QStringLiteral("0,000"), p);
    t.EdtPrecoOld_A->setObjectName(QStringLiteral("EdtPrecoOld_A"));
    // These hold the registered prices for comparison only. EdtPVendaExit warns when the new
    // retail price falls below EdtPrecoOld, hence read-only.
    for (QLineEdit* e : {t.EdtPrecoOld, t.EdtPrecoOld_A}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(80);
    }
    auto* capOld = new QLabel(QStringLiteral("Preço Atual"), p);
    capOld->setBuddy(t.EdtPrecoOld);
    // The rows are fixed at 4 and 5 because the captioned values above end at row 3. An eleventh
    // value in the second block would start a third block on these same rows.
    g->addWidget(capOld, 4, 0);
    g->addWidget(t.EdtPrecoOld, 5, 0);
    auto* capOldA = new QLabel(QStringLiteral("Preço Atual Atac."), p);
    capOldA->setBuddy(t.EdtPrecoOld_A);
    g->addWidget(capOldA, 4, 1);
    g->addWidget(t.EdtPrecoOld_A, 5, 1);
    t.LblTributacao = new QLabel(p);
    t.LblTributacao->setObjectName(QStringLiteral("LblTributacao"));
    g->addWidget(new QLabel(QStringLiteral("Tributação"), p), 4, 2);
    g->addWidget(t.LblTributacao, 5, 2);
    t.LblFabricante = new QLabel(p);
    t.LblFabricante->setObjectName(QStringLiteral("LblFabricante"));
    g->addWidget(new QLabel(QStringLiteral("Fabricante"), p), 4, 3, 1, 3);
    g->addWidget(t.LblFabricante, 5, 3, 1, 3);
    // Work values the panel keeps without showing them.
    t.LblReducao = rotuloValor(p, g, "LblReducao", {}, 0);
    t.LblCompraIpi = rotuloValor(p, g, "LblCompraIpi", {}, 0);
    t.EdtPrecoCompraOld = editOculto(p, "EdtPrecoCompraOld", QStringLiteral("0,000"));
    t.EdtValorImposto = editOculto(p, "EdtValorImposto", {});
    t.Edit1 = editOculto(p, "Edit1");
    t.EdtvlPIS = editOculto(p, "EdtvlPIS");
    t.EdtvlCOFINS = editOculto(p, "EdtvlCOFINS");
    // The empty column after the ten used ones takes the spare width, which keeps the values
    // packed to the left.
    g->setColumnStretch(10, 1);
    if (auto* v = qobject_cast<QVBoxLayout*>(t.layout())) {
        // Places the box right below the item box. indexOf gives -1 when `m_item` is not directly
        // in this layout, and position 4 is then used.
        const int i = v->indexOf(m_item);
        v->insertWidget(i >= 0 ? i + 1 : 4, p);
    }
}

QString PaginaItem::textoTrabalho(double v)
{
    // Ten decimals are written first, then trailing zeros are cut while more than two decimals
    // remain: 1.5 becomes "1,5000000000" and ends as "1,50", while 12.3456 ends as "12,3456". The
    // test relies on the text holding a decimal comma.
    QString texto = textoNumero(v, 10);
    while (texto.endsWith(QLatin1Char('0')) && texto.indexOf(QLatin1Char(',')) < texto.size() - 3)
        texto.chop(1);
    return texto;
}

// --- Binder: the panel's controls <-> the calculation's values ---
//
// The calculation's values carry the panel's control names; where this screen's control differs:
// the final costs are `lblCustoFinal`/`lblCustoFinal_A`, the item discount label is `LblDescItem`,
// other expenses and insurance per unit are `EdtDespesasItem`/`EdtSeguroItem`. The MVA of the ST
// is `EdtIcmsSub_Prod` ("MVA ST %").

PainelPreco PaginaItem::lePainelPreco() const
{
    // Takes a snapshot of the texts without parsing them, so the calculation works on a copy and
    // the screen stays as it is until escrevePainelPreco runs.
    PainelPreco p;
    p.EdtPCompra = t.EdtPCompra->text();
    p.EdtQtd = t.EdtQtd->text();
    p.EdtAliquotaIpi = t.EdtAliquotaIpi->text();
    p.EdtAliquotaIcms = t.EdtAliquotaIcms->text();
    p.EdtReducaoIcms = t.EdtReducaoIcms->text();
    p.EdtDesc_Item = t.EdtDesc_Item->text();
    // The caption carries the discount mode, not just a title. When the label does not exist the
    // percent caption stands in for it.
    p.Label35 = t.LblDescItem ? t.LblDescItem->text() : QStringLiteral("Descto %");
    p.EdtFrete = t.EdtFrete->text();
    p.EdtIcmsSub_Prod = t.EdtIcmsSub_Prod->text();
    p.EdtCST = t.EdtCST->text();
    p.EdtValorImposto = t.EdtValorImposto->text();
    p.LblTributacao = t.LblTributacao->text();
    p.LblOutrosImpostos01 = t.LblOutrosImpostos01->text();
    p.LblCustoFixo01 = t.LblCustoFixo01->text();
    p.LblIcmsC01 = t.LblIcmsC01->text();
    p.EdtMarkup = t.EdtMarkup->text();
    p.EdtMarkup_A = t.EdtMarkup_A->text();
    p.EdtPVenda = t.EdtPVenda->text();
    p.EdtPVenda_A = t.EdtPVenda_A->text();
    p.EdtPrecoOld = t.EdtPrecoOld->text();
    p.EdtPrecoOld_A = t.EdtPrecoOld_A->text();
    p.StaticText7 = t.StaticText7->text();
    p.EdtDesconto = t.EdtDesconto->text();
    p.EdtTotalProdutos = t.EdtTotalProdutos->text();
    p.EdtVlFrete = t.EdtVlFrete->text();
    p.EdtVlFreteCon = t.EdtVlFreteCon->text();
    p.EdtDespesasAcessorias = t.EdtDespesasAcessorias->text();
    p.EdtSeguro = t.EdtSeguro->text();

    p.LblPCompDesc = t.LblPCompDesc->text();
    p.LblUltCompra = t.LblUltCompra->text();
    p.LblIpi = t.LblIpi->text();
    p.LblIcms = t.LblIcms->text();
    p.LblIcmsSub = t.LblIcmsSub->text();
    p.LblIcmsFrete = t.LblIcmsFrete->text();
    p.LblAquisicao = t.LblAquisicao->text();
    p.LblIcmsC02 = t.LblIcmsC02->text();
    p.lblICMSC02_A = t.lblICMSC02_A->text();
    p.LblOutrosImpostos = t.LblOutrosImpostos->text();
    // The wholesale side of this value has no control, so it comes from `trabalho`. It goes
    // through textoTrabalho rather than a two-decimal format, since rounding here would build up
    // over repeated read and write cycles.
    p.LblOutrosImpostos_A = textoTrabalho(trabalho.outrosImpostosAtacado);
    p.LblCustoFixo = t.LblCustoFixo->text();
    p.LblCustoFixo_A = textoTrabalho(trabalho.custoFixoAtacado);
    p.LblCustoFinal = t.lblCustoFinal->text();
    p.lblCustoFinal_A = t.lblCustoFinal_A->text();
    p.LblPrecoSugerido = t.LblPrecoSugerido->text();
    p.LblPrecoSugerido_A = t.LblPrecoSugerido_A->text();
    p.EdtMargem = t.EdtMargem->text();
    p.EdtMargem_A = t.EdtMargem_A->text();
    p.LblMargem = textoTrabalho(trabalho.margem);
    p.LblMargem_A = textoTrabalho(trabalho.margemAtacado);
    p.LblMarkup = t.LblMarkup->text();
    p.LblMarkup_A = textoTrabalho(trabalho.markupAtacado);
    p.EdtIpi = t.EdtIpi->text();
    p.EdtvOutros = t.EdtDespesasItem->text();
    p.edtIteSeg = t.EdtSeguroItem->text();
    return p;
}

void PaginaItem::escrevePainelPreco(const PainelPreco& p)
{
    // Only part of what lePainelPreco reads is written back. Quantity, purchase price, both sale
    // prices, the tax rates and the fixed-cost percentage are inputs; a calculation that starts to
    // change one of them needs a line here, or its change is lost.
    t.EdtFrete->setText(p.EdtFrete);
    t.EdtDesc_Item->setText(p.EdtDesc_Item);
    t.EdtMarkup->setText(p.EdtMarkup);
    t.EdtMarkup_A->setText(p.EdtMarkup_A);
    t.LblOutrosImpostos01->setText(p.LblOutrosImpostos01);
    t.LblIcmsC01->setText(p.LblIcmsC01);
    t.LblPCompDesc->setText(p.LblPCompDesc);
    t.LblUltCompra->setText(p.LblUltCompra);
    t.LblIpi->setText(p.LblIpi);
    t.LblIcms->setText(p.LblIcms);
    t.LblIcmsSub->setText(p.LblIcmsSub);
    t.LblIcmsFrete->setText(p.LblIcmsFrete);
    t.LblAquisicao->setText(p.LblAquisicao);
    t.LblIcmsC02->setText(p.LblIcmsC02);
    t.lblICMSC02_A->setText(p.lblICMSC02_A);
    t.LblOutrosImpostos->setText(p.LblOutrosImpostos);
    // The counterpart of textoTrabalho in lePainelPreco: the text turns back into a number kept
    // outside the controls. A blank text stores 0.
    trabalho.outrosImpostosAtacado = num(p.LblOutrosImpostos_A);
    t.LblCustoFixo->setText(p.LblCustoFixo);
    trabalho.custoFixoAtacado = num(p.LblCustoFixo_A);
    t.lblCustoFinal->setText(p.LblCustoFinal);
    t.lblCustoFinal_A->setText(p.lblCustoFinal_A);
    t.LblPrecoSugerido->setText(p.LblPrecoSugerido);
    t.LblPrecoSugerido_A->setText(p.LblPrecoSugerido_A);
    t.EdtMargem->setText(p.EdtMargem);
    t.EdtMargem_A->setText(p.EdtMargem_A);
    trabalho.margem = num(p.LblMargem);
    trabalho.margemAtacado = num(p.LblMargem_A);
    t.LblMarkup->setText(p.LblMarkup);
    trabalho.markupAtacado = num(p.LblMarkup_A);
    t.EdtIpi->setText(p.EdtIpi);
    t.EdtDespesasItem->setText(p.EdtvOutros);
    t.EdtSeguroItem->setText(p.edtIteSeg);
}

// Gathers what the calculation needs beyond the panel's texts. It is not const: it refreshes
// `vAliquota` from the product and runs the federal deduction hook, so calling it changes the
// page's state.
ContextoPreco PaginaItem::contextoPreco()
{
    ContextoPreco c;
    const TEstadoLogin& login = EstadoLogin();
    // A session without a company type is treated as "N", so the calculation does not receive an
    // empty type.
    c.tpEmpresa = login.tpEmpresa.isEmpty() ? QStringLiteral("N") : login.tpEmpresa;
    c.dsUf = login.dsUf;
    c.vUf = t.vUf;
    c.tipoEntrada = t.CbxTipo->currentIndex();
    c.isImportacaoXML = t.isImportacaoXML;
    c.tpFrete = t.RgFrete->currentIndex();
    bool ok = false;
    const int codigo = t.EdtCdCodigo->text().trimmed().toInt(&ok);
    // A blank, non-numeric or non-positive code skips the registry. The product part of the
    // context then keeps its defaults and `vAliquota` keeps its last value.
    if (ok && codigo > 0) {
        if (const std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(codigo)) {
            carregaProdutoContexto(c, *produto);
            vAliquota = c.vAliquota;
        }
    }
    // The hook runs before the copies below, so whatever it leaves in Desc_Federal reaches this
    // context. The test is needed because calling an empty std::function throws.
    if (CalculaDescontoFederal)
        CalculaDescontoFederal();
    // These three come from the page and are assigned last, so they replace anything the product
    // load put in the same fields.
    c.vAliquotaMVA = vAliquotaMVA;
    c.Desc_Federal = Desc_Federal;
    c.vauxi_Credito_PIS_COFINS = vauxi_Credito_PIS_COFINS;
    return c;
}

ConversaoCompra PaginaItem::leConversao() const
{
    // Takes the two chosen units and the raw box texts. The conversion works on this copy, and a
    // caller may drop it without touching the screen, as EdtQtdEmbalagemExit does with a refused
    // factor.
    ConversaoCompra c;
    c.unidadeCompra = t.CbxUnidadeCompra->currentText();
    c.unidadeVenda = t.CbxUnidade->currentText();
    c.EdtQtdNota = t.EdtQtdNota->text();
    c.EdtQtdEmbalagem = t.EdtQtdEmbalagem->text();
    c.EdtPrecoEmbalagem = t.EdtPrecoEmbalagem->text();
    c.EdtQtd = t.EdtQtd->text();
    c.Edit1 = t.Edit1->text();
    c.EdtPCompra = t.EdtPCompra->text();
    c.EdtAliquotaIcms = t.EdtAliquotaIcms->text();
    c.EdtBCIcmsProduto = t.EdtBCIcmsProduto->text();
    return c;
}

void PaginaItem::escreveConversao(const ConversaoCompra& c)
{
    // The units and the ICMS rate are inputs of the conversion and are not written back; the
    // remaining texts are.
    t.EdtQtdNota->setText(c.EdtQtdNota);
    t.EdtQtdEmbalagem->setText(c.EdtQtdEmbalagem);
    t.EdtPrecoEmbalagem->setText(c.EdtPrecoEmbalagem);
    t.EdtQtd->setText(c.EdtQtd);
    t.Edit1->setText(c.Edit1);
    t.EdtPCompra->setText(c.EdtPCompra);
    t.EdtBCIcmsProduto->setText(c.EdtBCIcmsProduto);
}

// --- Calculation ---

void PaginaItem::CalculaPrecoVenda(int Tipo)
{
    // Read, calculate on a copy, write back. When the free function returns false the copy is
    // dropped, so the controls and `trabalho` keep their values, although contextoPreco may
    // already have refreshed the page's rates.
    PainelPreco p = lePainelPreco();
    if (zv::recebimento::CalculaPrecoVenda(p, contextoPreco(), Tipo))
        escrevePainelPreco(p);
}

void PaginaItem::Calcula_Preco()
{
    ConversaoCompra c = leConversao();
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    zv::recebimento::Calcula_Preco(c, t.isImportacaoXML);
    escreveConversao(c);
}

void PaginaItem::CalculaFrete()
{
    PainelPreco p = lePainelPreco();
    // A fresh context with just two fields filled, which spares the registry lookup and the
    // deduction hook of contextoPreco. If the freight calculation comes to need another field, it
    // must be set here, or it arrives with its default.
    ContextoPreco c;
    c.isImportacaoXML = t.isImportacaoXML;
    c.tpFrete = t.RgFrete->currentIndex();
    zv::recebimento::CalculaFrete(p, c);
    escrevePainelPreco(p);
}

void PaginaItem::RateiaDescontoEmValor()
{
    // The discount box receives the item's share of the receipt's money discount, worked from the
    // line's quantity and price against the products total. A malformed box is refused with its
    // field's name before anything is written.
    t.EdtDesc_Item->setText(zv::recebimento::RateiaDescontoEmValor(num(t.EdtQtd), num(t.EdtPCompra),
                                                                 num(t.EdtDesconto), num(t.EdtTotalProdutos)));
}

zv::Currency PaginaItem::calcularTotalPISCOFINS(QList<TItensEntrada>& itens)
{
    QString pis, cofins;
    // `pis` and `cofins` are filled by the call and go to hidden boxes, while the return value is
    // the sum of the bases. The list is passed as modifiable, so callers should not assume the
    // items come back unchanged.
    const zv::Currency bases = zv::recebimento::calcularTotalPISCOFINS(itens, EstadoLogin().tpEmpresa, pis, cofins);
    t.EdtvlPIS->setText(pis);
    t.EdtvlCOFINS->setText(cofins);
    return bases;
}

bool PaginaItem::HaDescontoItem() const
{
    // `l` counts from 1 while table rows count from 0, hence `l - 1`. The first row without a
    // product code ends the scan, so rows below a blank one are not looked at.
    for (int l = 1; l < t.SgDados->rowCount() + 1; ++l) {
        const QTableWidgetItem* codigo = t.SgDados->item(l - 1, 0);
        if (!codigo || codigo->text().trimmed().isEmpty())
            break;
        // Column 16 is the item discount, the one CarregaEditsProduto puts into EdtDesc_Item. A
        // missing cell, a blank or "0,00" is no discount; "2,50" ends the search with true.
        const QTableWidgetItem* desconto = t.SgDados->item(l - 1, 16);
        if (desconto && num(desconto->text()) > 0)
            return true;
    }
    return false;
}

// --- Handlers of the purchase price, the retail price and the purchase-unit fields ---

void PaginaItem::EdtPCompraExit()
{
    if (t.EdtPCompra->text().trimmed().isEmpty())
        t.EdtPCompra->setText(QStringLiteral("0"));
    // The box is rewritten with five decimals, so both "12,5" and "12.5" become "12,50000". This
    // comes before CalculaFrete, which reads the text from the box again.
    t.EdtPCompra->setText(fmt(num(t.EdtPCompra), 5));
    CalculaFrete();
}

// Validates in steps, each failure giving a message, moving the focus and returning, so later
// steps can rely on a party, a quantity and the prices. It then calculates from the typed price,
// compares with the cost, and moves on.
void PaginaItem::EdtPVendaExit()
{
    if (t.EdtPVenda->text().trimmed().isEmpty())
        t.EdtPVenda->setText(QStringLiteral("0,00"));
    auto& msg = zv::mensagens();
    if (t.CbxCdNome->currentText().trimmed().isEmpty()) {
        msg.avisa(QStringLiteral("Selecione um destinatário / remetente!"));
        t.CbxNome->setFocus();
        return;
    }
    const int tipo = t.CbxTipo->currentIndex();
    if (!(num(t.EdtQtd) > 0)) {
        msg.avisa(QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!"));
        // On an imported invoice the quantity comes from the file and is corrected through the
        // grid; on a typed one the focus goes to the invoice quantity box, from which the stock
        // quantity is derived.
        if (t.isImportacaoXML)
            t.SgDados->setFocus();
        else
            t.EdtQtdNota->setFocus();
        return;
    }
    // Kind 2 is exempt from both this check and the next one, so its purchase and sale prices may
    // be zero.
    if (tipo != 2 && !(num(t.EdtPCompra) > 0)) {
        msg.avisa(QStringLiteral("Digite um valor maior que 0 (zero) para o preço de compra!"));
        if (t.isImportacaoXML)
            t.SgDados->setFocus();
        else
            t.EdtPrecoEmbalagem->setFocus();
        return;
    }
    if (tipo != 2 && (t.EdtPVenda->text() == QLatin1String(" ") || !(num(t.EdtPVenda) > 0))) {
        msg.avisa(QStringLiteral("Digite um valor válido para o preço de venda de varejo!"));
        t.EdtPVenda->setFocus();
        return;
    }
    // The typed value is kept before the box is rounded to three decimals, and the comparisons
    // below use it. A typed 9,9996 shows as "10,000" but still counts as lower than a registered
    // 10,000.
    const double preco = num(t.EdtPVenda);
    t.EdtPVenda->setText(fmt(preco, 3));
    const int codigo = t.EdtCdCodigo->text().trimmed().toInt();
    // Products of item type "07" are exempt from both low-price warnings. As a lambda placed last
    // in each condition, the registry is queried only when the price is actually too low.
    const auto consumo = [codigo] {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo);
        return p && p->dsTIPO_ITEM() == QLatin1String("07");
    };
    // This is just a warning: the price stays and the calculation goes on. The cost check further
    // down, by contrast, stops the exit.
    if (preco < num(t.EdtPrecoOld) && !consumo())
        msg.avisa(QStringLiteral("O novo preço de venda do varejo é menor que o preço atual do cadastro!"));
    // Has to come before the cost is read, because this calculation is what writes lblCustoFinal.
    // It picks up the rounded price from the box.
    CalculaPrecoVenda(2);
    const double custo = num(t.lblCustoFinal->text());
    if (preco < custo && (tipo == 0 || tipo == 1) && t.terminouImporta && !consumo()) {
        msg.avisa(QStringLiteral("O preço de venda do varejo é R$ ") + fmt(preco, 2)
                  + QStringLiteral(", ou seja, é menor que o custo de aquisição do produto que é de R$ ") + fmt(custo, 2));
        // Returning here keeps the wholesale exit hook from running, so the item is not confirmed
        // on this path and the user lands on the markup.
        t.EdtMarkup->setFocus();
        return;
    }
    if (t.EdtQtd->text().trimmed().isEmpty()) {
        t.EdtQtd->setFocus();
        return;
    }
    // With the wholesale box hidden its own exit cannot happen, so the hook that confirms the item
    // is called from here. When the box is visible, confirmation waits for the user to leave it.
    if (tipo != 2 && t.EdtPCompra->text().trimmed().isEmpty())
        t.EdtPCompra->setFocus();
    else if (!t.EdtPVenda_A->isVisible() && EdtPVenda_AExitGancho)
        EdtPVenda_AExitGancho();
}

void PaginaItem::EdtQtdNotaExit(bool soNormaliza)
{
    // The text is normalized first because atualizaQuantidade reads it back from the box.
    t.EdtQtdNota->setText(normalizaQtdNota(t.EdtQtdNota->text()));
    if (!soNormaliza)
        atualizaQuantidade();
}

void PaginaItem::atualizaQuantidade()
{
    // A product must be in the panel; an imported invoice's quantities come from its file.
    if (t.EdtCdCodigo->text().trimmed().isEmpty() || t.isImportacaoXML) {
        // Leaves the stock quantity alone and refreshes just the unit price and the ICMS base,
        // since there is nothing to convert for a line without a product or one taken from the
        // file.
        Calcula_Preco();
        return;
    }
    ConversaoCompra c = leConversao();
    zv::recebimento::atualizaQuantidade(c, t.isImportacaoXML, EstadoLogin().CasasQtd);
    escreveConversao(c);
}

void PaginaItem::EdtQtdEmbalagemExit()
{
    if (t.EdtCdCodigo->text().trimmed().isEmpty())
        return;
    // The factor is applied to a copy. On refusal only the factor box is written back, so quantity
    // and price on the screen keep their values from before the bad factor.
    ConversaoCompra c = leConversao();
    if (!aplicaFator(c, t.isImportacaoXML, zv::casas::quantidade())) {
        t.EdtQtdEmbalagem->setText(c.EdtQtdEmbalagem);
        zv::mensagens().avisa(mensagemFatorInvalido());
        t.EdtQtdEmbalagem->setFocus();
        return;
    }
    // The new quantity and unit price must be in the controls before CalculaFrete, which reads
    // them from there.
    escreveConversao(c);
    CalculaFrete();
    // The registered margins and markups are loaded first because the calculation in mode 5 reads
    // them from the panel. Once `terminouImporta` is set, the values in the panel are kept.
    if (!t.terminouImporta) {
        BuscaMargensProduto();
        CalculaPrecoVenda(5);
    }
    if (!t.isImportacaoXML) {
        // The line's freight share: a products total of 0 gives no share rather than an error.
        const QString frete = freteDaLinha(num(t.EdtVlFrete), num(t.EdtVlFreteCon), num(t.EdtTotalProdutos),
                                           num(t.EdtPCompra), num(t.EdtQtd));
        // Written after CalculaFrete, so this share replaces the freight that call left in the
        // box. It is rounded to cents and then shown with four decimals: 3,4567 becomes 3,46 and
        // is written as "3,4600".
        t.EdtFrete->setText(fmt(num(fmt(num(frete), 2)), 4));
    }
}

void PaginaItem::EdtPrecoEmbalagemExit()
{
    // Same order as the quantity exit: normalize the text, then convert from it.
    t.EdtPrecoEmbalagem->setText(normalizaPrecoEmbalagem(t.EdtPrecoEmbalagem->text()));
    atualizaQuantidade();
}

void PaginaItem::EdtBCIcmsProdutoExit() { t.EdtBCIcmsProduto->setText(normalizaBCIcms(t.EdtBCIcmsProduto->text())); }

void PaginaItem::CbxUnidadeExit()
{
    // This tests EdtCodigo, while atualizaQuantidade tests EdtCdCodigo. With only the first
    // filled, the call ends in Calcula_Preco alone.
    if (!t.EdtCodigo->text().trimmed().isEmpty())
        atualizaQuantidade();
}

void PaginaItem::EdtSeguroExit()
{
    if (t.EdtSeguro->text().trimmed().isEmpty())
        t.EdtSeguro->setText(QStringLiteral("0"));
    // Rounded to cents and then read again, so the shares below come from the amount the user
    // sees.
    t.EdtSeguro->setText(fmt(num(t.EdtSeguro), 2));
    const double seguro = num(t.EdtSeguro);
    const double total = num(t.EdtTotalProdutos);
    // Guards the division below. A positive insurance without a products total is reset to 0,00
    // and the focus moves to the total; a zero one returns silently. The items keep their shares
    // in both cases.
    if (!(total > 0)) {
        if (seguro > 0) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("Informe o valor total dos produtos antes de informar o valor do seguro."),
                                   QStringLiteral("Atenção!"));
            t.EdtSeguro->setText(QStringLiteral("0,00"));
            t.EdtTotalProdutos->setFocus();
        }
        return;
    }
    // The insurance per stock unit, in each item's proportion of the products total.
    for (int i = 0; i < t.listaItens.size(); ++i) {
        TItensEntrada& it = t.listaItens[i];
        // Insurance 50,00 on a total of 1000,00 gives an item with a gross unit price of 20,00 a
        // share of 50 / 1000 * 20 = 1,00. Each share is rounded to cents, so shares times
        // quantities may differ slightly from the total.
        it.setvlSeguro(zv::Currency::paraQuatroCasas(arred(seguro / total * it.vlUnitarioBruto().paraDouble(), 2)));
        // Grid row `i` must belong to item `i` of the list. Column 55 is where CarregaEditsProduto
        // later takes the item's insurance from, so list and grid are updated together.
        if (QTableWidgetItem* celula = t.SgDados->item(i, 55))
            celula->setText(fmt(it.vlSeguro().paraDouble(), 2));
    }
}

void PaginaItem::CbxDescricaoChange()
{
    const QString nome = t.CbxDescricao->currentText();
    // The code is taken from the companion list only while an entry is selected; free text gives 0
    // and no lookup.
    const int codigo = t.CbxDescricao->currentIndex() >= 0 ? t.CbxCdDescricao->currentText().toInt() : 0;
    std::optional<TDOMProduto> produto = codigo > 0 ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    const bool real = EstadoLogin().tpEmpresa == QLatin1String("R");
    // The registered description must equal the text exactly, case included, so a partly typed
    // name loads nothing. Clearing both code boxes makes the other handlers see a panel without a
    // product.
    if (!produto || produto->descricao() != nome) {
        t.EdtCdCodigo->clear();
        t.EdtCodigo->clear();
        if (real) {
            t.cbxCST_PIS_COFINS->setEnabled(false);
            t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::NoFocus);
        }
        return;
    }
    carregaProdutoPainel(*produto);
    // For company type "R" the PIS/COFINS CST opens once a product is loaded, except for kind 1.
    // The focus policy changes along with it so the Tab order matches.
    if (real && t.CbxTipo->currentIndex() != 1) {
        t.cbxCST_PIS_COFINS->setEnabled(true);
        t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::StrongFocus);
    }
}

void PaginaItem::carregaProdutoPainel(const TDOMProduto& p)
{
    const QString codigo = QString::number(p.cdProduto());
    t.EdtCdCodigo->setText(codigo);
    t.EdtCodigo->setText(codigo);
    t.EdtPVenda->setText(fmt(p.vlPreco(), 3));
    t.EdtMargem->setText(fmt(p.nrMargem().paraDouble(), 2));
    // The label copies the box text and stays as the registered reference while the user edits the
    // margin. The markup and wholesale labels below work the same way.
    t.LblMV->setText(t.EdtMargem->text());
    t.EdtMarkup->setText(fmt(p.ValorMarkupV(), 2));
    t.LblMKV->setText(t.EdtMarkup->text());
    t.EdtPrecoOld->setText(fmt(p.vlPreco(), 3));
    t.EdtPrecoCompraOld->setText(fmt(p.vlCompra(), 3));
    t.EdtCST->setText(p.cst());
    const double aliquota = p.aliquota() ? p.aliquota()->vlValor() : 0;
    // A product without a rate leaves this box blank, whereas LblIcmsC01 below shows 0,00 for it.
    t.EdtValorImposto->setText(p.aliquota() ? fmt(aliquota, 2) : QString());
    vAliquotaMVA = p.nrIcmsSub();
    t.LblCompraIpi->setText(fmt(p.nrCustoAquisicao().paraDouble(), 2));
    const QString unidade = p.unidade() ? p.unidade()->unidade().toUpper() : QString();
    // MatchFixedString ignores case. An unknown unit gives -1, which clears the selection; an
    // editable list then still shows the product's unit as text.
    const int u = t.CbxUnidade->findText(unidade, Qt::MatchFixedString);
    t.CbxUnidade->setCurrentIndex(u);
    if (u < 0 && t.CbxUnidade->isEditable())
        t.CbxUnidade->setEditText(unidade);
    t.LblFabricante->setText(p.Fabricante() ? p.Fabricante()->nome() : QString());
    t.LblTributacao->setText(p.dsSituacaoTributaria());
    // Has to run before the next line, which subtracts Desc_Federal: other taxes of 10,00 with a
    // deduction of 2,50 show as "7,50".
    if (CalculaDescontoFederal)
        CalculaDescontoFederal();
    t.LblOutrosImpostos01->setText(fmt(p.nrOutrosImpostos() - Desc_Federal, 2));
    t.LblCustoFixo01->setText(fmt(p.nrCustoFixo(), 2));
    t.LblReducao->setText(fmt(p.aliquota() ? p.aliquota()->nrReducao() : 0, 2));
    t.EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    t.EdtMargem_A->setText(fmt(p.nrMargemAtacado().paraDouble(), 2));
    t.LblMA->setText(t.EdtMargem_A->text());
    t.EdtMarkup_A->setText(fmt(p.ValorMarkupA(), 2));
    t.LblMKA->setText(t.EdtMarkup_A->text());
    t.EdtPVenda_A->setText(fmt(p.vlAtacado(), 3));
    t.EdtPrecoOld_A->setText(t.EdtPVenda_A->text());
    t.LblIcmsC01->setText(fmt(aliquota, 2));
    vAliquota = arred(p.nrIcmsVenda(), 2);
}

void PaginaItem::BuscaMargensProduto()
{
    // A blank code converts to 0. If no product is found the panel keeps its margins and markups.
    const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(t.EdtCdCodigo->text().trimmed().toInt());
    if (!p)
        return;
    t.EdtMargem->setText(fmt(p->nrMargem().paraDouble(), 2));
    t.LblMV->setText(t.EdtMargem->text());
    t.EdtMargem_A->setText(fmt(p->nrMargemAtacado().paraDouble(), 2));
    t.LblMA->setText(t.EdtMargem_A->text());
    // Both markups start from the same margTeorica here, unlike carregaProdutoPainel, which takes
    // separate retail and wholesale values.
    t.EdtMarkup->setText(fmt(p->margTeorica(), 2));
    t.LblMKV->setText(t.EdtMarkup->text());
    t.EdtMarkup_A->setText(fmt(p->margTeorica(), 2));
    t.LblMKA->setText(t.EdtMarkup_A->text());
}
