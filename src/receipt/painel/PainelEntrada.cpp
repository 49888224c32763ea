// The goods-receipt screen's item panel: the cost and price labels, the binder between the panel's
// controls and the widget-free calculation, and the panel helpers.
#include "receipt/entrada/MoEntrada.h"

#include "domain/produtos/NEGProduto.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/Mensagens.h"
#include "receipt/painel/CalculoPreco.h"
#include "receipt/painel/ConsultasPainel.h"
#include "receipt/painel/ConversaoCompra.h"
#include "receipt/painel/NumerosPainel.h"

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

// A value label with its caption above it. `coluna` is a running position: 13 puts the caption in
// row 2 and the value in row 3, both in column 3. With an empty caption the label is hidden, gets
// no cell, and the position is ignored.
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
    g->addWidget(l, coluna / 10 * 2 + 1, coluna % 10);
    return l;
}

// A hidden edit outside the layout, used to keep a text between calculations; `pai` owns it.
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
    // Counts the captioned values. The twenty below fill rows 0 to 3, and the fields placed by
    // hand start at row 4, so a twenty-first would land on "Preço Atual" unless those move down.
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
    // Read-only, because they hold the registered prices that carregaProdutoPainel loads;
    // EdtPVendaExit compares the typed retail price with the first.
    for (QLineEdit* e : {EdtPrecoOld, EdtPrecoOld_A}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(80);
    }
    auto* capOld = new QLabel(QStringLiteral("Preço Atual"), p);
    capOld->setBuddy(EdtPrecoOld);
    g->addWidget(capOld, 4, 0);
    g->addWidget(EdtPrecoOld, 5, 0);
    auto* capOldA = new QLabel(QStringLiteral("Preço Atual Atac."), p);
    capOldA->setBuddy(EdtPrecoOld_A);
    g->addWidget(capOldA, 4, 1);
    g->addWidget(EdtPrecoOld_A, 5, 1);
    LblTributacao = new QLabel(p);
    LblTributacao->setObjectName(QStringLiteral("LblTributacao"));
    g->addWidget(new QLabel(QStringLiteral("Tributação"), p), 4, 2);
    g->addWidget(LblTributacao, 5, 2);
    LblFabricante = new QLabel(p);
    LblFabricante->setObjectName(QStringLiteral("LblFabricante"));
    g->addWidget(new QLabel(QStringLiteral("Fabricante"), p), 4, 3, 1, 3);
    g->addWidget(LblFabricante, 5, 3, 1, 3);
    // Work values the panel keeps without showing them.
    LblReducao = rotuloValor(p, g, "LblReducao", {}, 0);
    LblCompraIpi = rotuloValor(p, g, "LblCompraIpi", {}, 0);
    EdtPrecoCompraOld = editOculto(p, "EdtPrecoCompraOld", QStringLiteral("0,000"));
    // Starts empty rather than at zero, as carregaProdutoPainel also leaves it for a product
    // without a tax rate.
    EdtValorImposto = editOculto(p, "EdtValorImposto", {});
    Edit1 = editOculto(p, "Edit1");
    EdtvlPIS = editOculto(p, "EdtvlPIS");
    EdtvlCOFINS = editOculto(p, "EdtvlCOFINS");
    g->setColumnStretch(10, 1);
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        // Right below the item box when the layout holds it, otherwise at position 4.
        const int i = v->indexOf(findChild<QGroupBox*>(QStringLiteral("PnlItem")));
        v->insertWidget(i >= 0 ? i + 1 : 4, p);
    }
    // Comes last, when the controls of this panel have been created.
    ligaPainelCalculo();
}

// --- Binder: the panel's controls <-> the calculation's values ---
//
// The calculation's values carry the panel's control names; where this screen's control differs:
// the final costs are `lblCustoFinal`/`lblCustoFinal_A`, the item discount label is `LblDescItem`,
// other expenses and insurance per unit are `EdtDespesasItem`/`EdtSeguroItem`. The MVA of the ST
// is `EdtIcmsSub_Prod` ("MVA ST %").

PainelPreco TFrmEntradas::lePainelPreco() const
{
    // Takes a snapshot of the panel's texts so that the calculation works without widgets.
    // escrevePainelPreco is its counterpart: a value the calculation changes has to be in both, or
    // the change is lost on the way back.
    PainelPreco p;
    p.EdtPCompra = EdtPCompra->text();
    p.EdtQtd = EdtQtd->text();
    p.EdtAliquotaIpi = EdtAliquotaIpi->text();
    p.EdtAliquotaIcms = EdtAliquotaIcms->text();
    p.EdtReducaoIcms = EdtReducaoIcms->text();
    p.EdtDesc_Item = EdtDesc_Item->text();
    // The caption tells the calculation whether the discount is a percentage or a value; a missing
    // label counts as a percentage.
    p.Label35 = LblDescItem ? LblDescItem->text() : QStringLiteral("Descto %");
    p.EdtFrete = EdtFrete->text();
    p.EdtIcmsSub_Prod = EdtIcmsSub_Prod->text();
    p.EdtCST = EdtCST->text();
    p.EdtValorImposto = EdtValorImposto->text();
    p.LblTributacao = LblTributacao->text();
    p.LblOutrosImpostos01 = LblOutrosImpostos01->text();
    p.LblCustoFixo01 = LblCustoFixo01->text();
    p.LblIcmsC01 = LblIcmsC01->text();
    p.EdtMarkup = EdtMarkup->text();
    p.EdtMarkup_A = EdtMarkup_A->text();
    p.EdtPVenda = EdtPVenda->text();
    p.EdtPVenda_A = EdtPVenda_A->text();
    p.EdtPrecoOld = EdtPrecoOld->text();
    p.EdtPrecoOld_A = EdtPrecoOld_A->text();
    p.StaticText7 = StaticText7->text();
    p.EdtDesconto = EdtDesconto->text();
    p.EdtTotalProdutos = EdtTotalProdutos->text();
    p.EdtVlFrete = EdtVlFrete->text();
    p.EdtVlFreteCon = EdtVlFreteCon->text();
    p.EdtDespesasAcessorias = EdtDespesasAcessorias->text();
    p.EdtSeguro = EdtSeguro->text();

    // Results are read as well as inputs. escrevePainelPreco writes its whole set back, so a
    // result left out here would blank its label whenever the calculation doesn't fill it.
    p.LblPCompDesc = LblPCompDesc->text();
    p.LblUltCompra = LblUltCompra->text();
    p.LblIpi = LblIpi->text();
    p.LblIcms = LblIcms->text();
    p.LblIcmsSub = LblIcmsSub->text();
    p.LblIcmsFrete = LblIcmsFrete->text();
    p.LblAquisicao = LblAquisicao->text();
    p.LblIcmsC02 = LblIcmsC02->text();
    p.lblICMSC02_A = lblICMSC02_A->text();
    p.LblOutrosImpostos = LblOutrosImpostos->text();
    // The values without a control, such as this one, live in plain members and make the same
    // round trip, so the next calculation finds them.
    p.LblOutrosImpostos_A = LblOutrosImpostos_A;
    p.LblCustoFixo = LblCustoFixo->text();
    p.LblCustoFixo_A = LblCustoFixo_A;
    p.LblCustoFinal = lblCustoFinal->text();
    p.lblCustoFinal_A = lblCustoFinal_A->text();
    p.LblPrecoSugerido = LblPrecoSugerido->text();
    p.LblPrecoSugerido_A = LblPrecoSugerido_A->text();
    p.EdtMargem = EdtMargem->text();
    p.EdtMargem_A = EdtMargem_A->text();
    p.LblMargem = LblMargem;
    p.LblMargem_A = LblMargem_A;
    p.LblMarkup = LblMarkup->text();
    p.LblMarkup_A = LblMarkup_A;
    p.EdtIpi = EdtIpi->text();
    p.EdtvOutros = EdtDespesasItem->text();
    p.edtIteSeg = EdtSeguroItem->text();
    return p;
}

// Writes back results and the inputs a calculation may adjust. Purchase price, quantity and both
// sale prices are not among them, so a change made to those in `p` doesn't reach the screen.
void TFrmEntradas::escrevePainelPreco(const PainelPreco& p)
{
    EdtFrete->setText(p.EdtFrete);
    EdtDesc_Item->setText(p.EdtDesc_Item);
    EdtMarkup->setText(p.EdtMarkup);
    EdtMarkup_A->setText(p.EdtMarkup_A);
    LblOutrosImpostos01->setText(p.LblOutrosImpostos01);
    LblIcmsC01->setText(p.LblIcmsC01);
    LblPCompDesc->setText(p.LblPCompDesc);
    LblUltCompra->setText(p.LblUltCompra);
    LblIpi->setText(p.LblIpi);
    LblIcms->setText(p.LblIcms);
    LblIcmsSub->setText(p.LblIcmsSub);
    LblIcmsFrete->setText(p.LblIcmsFrete);
    LblAquisicao->setText(p.LblAquisicao);
    LblIcmsC02->setText(p.LblIcmsC02);
    lblICMSC02_A->setText(p.lblICMSC02_A);
    LblOutrosImpostos->setText(p.LblOutrosImpostos);
    LblOutrosImpostos_A = p.LblOutrosImpostos_A;
    LblCustoFixo->setText(p.LblCustoFixo);
    LblCustoFixo_A = p.LblCustoFixo_A;
    lblCustoFinal->setText(p.LblCustoFinal);
    lblCustoFinal_A->setText(p.lblCustoFinal_A);
    LblPrecoSugerido->setText(p.LblPrecoSugerido);
    LblPrecoSugerido_A->setText(p.LblPrecoSugerido_A);
    EdtMargem->setText(p.EdtMargem);
    EdtMargem_A->setText(p.EdtMargem_A);
    LblMargem = p.LblMargem;
    LblMargem_A = p.LblMargem_A;
    LblMarkup->setText(p.LblMarkup);
    LblMarkup_A = p.LblMarkup_A;
    EdtIpi->setText(p.EdtIpi);
    EdtDespesasItem->setText(p.EdtvOutros);
    EdtSeguroItem->setText(p.edtIteSeg);
}

// Collects what the price calculation needs beyond the panel: company, movement, freight and
// product. It isn't a plain read: it updates vAliquota and runs CalculaDescontoFederal, which is
// why it isn't const.
ContextoPreco TFrmEntradas::contextoPreco()
{
    ContextoPreco c;
    const TEstadoLogin& login = EstadoLogin();
    // A login without a regime is treated as "N".
    c.tpEmpresa = login.tpEmpresa.isEmpty() ? QStringLiteral("N") : login.tpEmpresa;
    c.dsUf = login.dsUf;
    c.vUf = vUf;
    c.tipoEntrada = CbxTipo->currentIndex();
    c.isImportacaoXML = isImportacaoXML;
    c.tpFrete = RgFrete->currentIndex();
    bool ok = false;
    const int codigo = EdtCdCodigo->text().trimmed().toInt(&ok);
    // With an empty, non-numeric or zero code, or a product that isn't found, the context keeps
    // its default product values and vAliquota stays as it was.
    if (ok && codigo > 0) {
        if (const std::optional<TDOMProduto> produto = TNEGProduto::buscarProduto(codigo)) {
            carregaProdutoContexto(c, *produto);
            vAliquota = c.vAliquota;
        }
    }
    // Runs before the members below are copied, so the context takes whatever it changes in them.
    // It may be unset, hence the test.
    if (CalculaDescontoFederal)
        CalculaDescontoFederal();
    c.vAliquotaMVA = vAliquotaMVA;
    c.Desc_Federal = Desc_Federal;
    c.vauxi_Credito_PIS_COFINS = vauxi_Credito_PIS_COFINS;
    return c;
}

ConversaoCompra TFrmEntradas::leConversao() const
{
    // Snapshot of the purchase-unit fields, for Calcula_Preco and aplicaFator to work on without
    // widgets.
    ConversaoCompra c;
    c.unidadeCompra = CbxUnidadeCompra->currentText();
    c.unidadeVenda = CbxUnidade->currentText();
    c.EdtQtdNota = EdtQtdNota->text();
    c.EdtQtdEmbalagem = EdtQtdEmbalagem->text();
    c.EdtPrecoEmbalagem = EdtPrecoEmbalagem->text();
    c.EdtQtd = EdtQtd->text();
    c.Edit1 = Edit1->text();
    c.EdtPCompra = EdtPCompra->text();
    c.EdtAliquotaIcms = EdtAliquotaIcms->text();
    c.EdtBCIcmsProduto = EdtBCIcmsProduto->text();
    return c;
}

// Counterpart of leConversao. The two units and the ICMS rate are inputs only and aren't written
// back; the other fields are.
void TFrmEntradas::escreveConversao(const ConversaoCompra& c)
{
    EdtQtdNota->setText(c.EdtQtdNota);
    EdtQtdEmbalagem->setText(c.EdtQtdEmbalagem);
    EdtPrecoEmbalagem->setText(c.EdtPrecoEmbalagem);
    EdtQtd->setText(c.EdtQtd);
    Edit1->setText(c.Edit1);
    EdtPCompra->setText(c.EdtPCompra);
    EdtBCIcmsProduto->setText(c.EdtBCIcmsProduto);
}

// --- Calculation ---

void TFrmEntradas::CalculaPrecoVenda(int Tipo)
{
    // `Tipo` is handed on unchanged: EdtPVendaExit passes 2, EdtQtdEmbalagemExit passes 5.
    PainelPreco p = lePainelPreco();
    // The free function works on the snapshot and says whether to show it; on false the panel
    // stays as it was. The namespace is spelled out because this method has the same name and
    // would hide it.
    if (zv::recebimento::CalculaPrecoVenda(p, contextoPreco(), Tipo))
        escrevePainelPreco(p);
}

void TFrmEntradas::Calcula_Preco()
{
    // Reads, converts and writes back without a condition, so the fields get the converted values
    // on each call.
    ConversaoCompra c = leConversao();
    zv::recebimento::Calcula_Preco(c, isImportacaoXML);
    escreveConversao(c);
}

void TFrmEntradas::CalculaFrete()
{
    PainelPreco p = lePainelPreco();
    // A context with just these two fields, which spares the product lookup of contextoPreco. The
    // remaining ones keep their defaults, so a freight calculation that starts to use another must
    // have it set here too.
    ContextoPreco c;
    c.isImportacaoXML = isImportacaoXML;
    c.tpFrete = RgFrete->currentIndex();
    zv::recebimento::CalculaFrete(p, c);
    escrevePainelPreco(p);
}

void TFrmEntradas::RateiaDescontoEmValor()
{
    // Works out this item's part of the note's discount from its quantity and price against the
    // products total, and replaces whatever the item's discount field held.
    EdtDesc_Item->setText(zv::recebimento::RateiaDescontoEmValor(num(EdtQtd->text()), num(EdtPCompra->text()),
                                                                 num(EdtDesconto->text()), num(EdtTotalProdutos->text())));
}

zv::Currency TFrmEntradas::calcularTotalPISCOFINS(QList<TItensEntrada>& itens)
{
    QString pis, cofins;
    // `pis` and `cofins` come back as ready texts for the hidden edits; the return value is the
    // sum of the bases. The list is passed by modifiable reference, so callers should not count on
    // it staying untouched.
    const zv::Currency bases = zv::recebimento::calcularTotalPISCOFINS(itens, EstadoLogin().tpEmpresa, pis, cofins);
    EdtvlPIS->setText(pis);
    EdtvlCOFINS->setText(cofins);
    return bases;
}

bool TFrmEntradas::HaDescontoItem() const
{
    // `l` counts lines from 1 while the table counts from 0, hence the l - 1. The search ends at
    // the first line without a code, so lines after a gap don't count; a missing discount cell
    // counts as none.
    for (int l = 1; l < SgDados->rowCount() + 1; ++l) {
        const QTableWidgetItem* codigo = SgDados->item(l - 1, 0);
        if (!codigo || codigo->text().trimmed().isEmpty())
            break;
        const QTableWidgetItem* desconto = SgDados->item(l - 1, 16);
        if (desconto && num(desconto->text()) > 0)
            return true;
    }
    return false;
}

// --- Handlers of the purchase price, the retail price and the purchase-unit fields ---

void TFrmEntradas::EdtPCompraExit()
{
    if (EdtPCompra->text().trimmed().isEmpty())
        EdtPCompra->setText(QStringLiteral("0"));
    // Five places, so 12,5 shows as 12,50000. This comes before CalculaFrete, which reads the
    // price back from the field.
    EdtPCompra->setText(fmt(num(EdtPCompra->text()), 5));
    CalculaFrete();
}

// Checks recipient, quantity, purchase price and retail price in that order; the first failure
// warns, moves the focus and ends. After that it recalculates and compares the price with the new
// final cost. Movement index 2 skips both price checks.
void TFrmEntradas::EdtPVendaExit()
{
    if (EdtPVenda->text().trimmed().isEmpty())
        EdtPVenda->setText(QStringLiteral("0,00"));
    auto& msg = zv::mensagens();
    if (CbxCdNome->currentText().trimmed().isEmpty()) {
        msg.avisa(QStringLiteral("Selecione um destinatário / remetente!"));
        CbxNome->setFocus();
        return;
    }
    const int tipo = CbxTipo->currentIndex();
    if (!(num(EdtQtd->text()) > 0)) {
        msg.avisa(QStringLiteral("Digite um valor maior que 0 (zero) para a quantidade!"));
        // During an import the correction is made in the grid, so the focus goes there and not to
        // the entry field.
        if (isImportacaoXML)
            SgDados->setFocus();
        else
            EdtQtdNota->setFocus();
        return;
    }
    if (tipo != 2 && !(num(EdtPCompra->text()) > 0)) {
        msg.avisa(QStringLiteral("Digite um valor maior que 0 (zero) para o preço de compra!"));
        if (isImportacaoXML)
            SgDados->setFocus();
        else
            EdtPrecoEmbalagem->setFocus();
        return;
    }
    if (tipo != 2 && (EdtPVenda->text() == QLatin1String(" ") || !(num(EdtPVenda->text()) > 0))) {
        msg.avisa(QStringLiteral("Digite um valor válido para o preço de venda de varejo!"));
        EdtPVenda->setFocus();
        return;
    }
    bool ok = false;
    const double preco = num(EdtPVenda->text(), &ok);
    // Index 2 skipped the check above, so a text that isn't a number can still arrive here and
    // becomes "0,00".
    EdtPVenda->setText(ok ? fmt(preco, 3) : QStringLiteral("0,00"));
    const int codigo = EdtCdCodigo->text().trimmed().toInt();
    // Kept as a function so that the product is looked up only when a price comparison already
    // calls for a warning; in both uses it stands last in the condition. Products of type "07" get
    // neither warning.
    const auto consumo = [codigo] {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo);
        return p && p->dsTIPO_ITEM() == QLatin1String("07");
    };
    // This one only warns and goes on, unlike the cost check further down.
    if (preco < num(EdtPrecoOld->text()) && !consumo())
        msg.avisa(QStringLiteral("O novo preço de venda do varejo é menor que o preço atual do cadastro!"));
    // Has to run before the cost is read, because it rewrites lblCustoFinal. Reading the label
    // earlier would compare the price with the previous calculation's cost.
    CalculaPrecoVenda(2);
    const double custo = num(lblCustoFinal->text());
    // With a price of 9,90 and a cost of 10,25 the user is sent to the markup and the wholesale
    // step below is not reached. It applies to movement indexes 0 and 1, and only after an import
    // has finished.
    if (preco < custo && (tipo == 0 || tipo == 1) && terminouImporta && !consumo()) {
        msg.avisa(QStringLiteral("O preço de venda do varejo é R$ ") + fmt(preco, 2)
                  + QStringLiteral(", ou seja, é menor que o custo de aquisição do produto que é de R$ ") + fmt(custo, 2));
        EdtMarkup->setFocus();
        return;
    }
    if (EdtQtd->text().trimmed().isEmpty()) {
        EdtQtd->setFocus();
        return;
    }
    // With the wholesale price hidden, the user can't leave that field, so its exit step is run
    // from here when one is set.
    if (tipo != 2 && EdtPCompra->text().trimmed().isEmpty())
        EdtPCompra->setFocus();
    else if (!EdtPVenda_A->isVisible() && EdtPVenda_AExitGancho)
        EdtPVenda_AExitGancho();
}

void TFrmEntradas::EdtQtdNotaExit()
{
    // The quantity is normalised first, since Calcula_Preco reads it from the field.
    EdtQtdNota->setText(normalizaQtdNota(EdtQtdNota->text()));
    Calcula_Preco();
}

// Applies the typed package factor to quantity and price, then updates what depends on them:
// freight, prices during an import, and the line's freight share on a typed note. Without a
// product it does nothing.
void TFrmEntradas::EdtQtdEmbalagemExit()
{
    if (EdtCdCodigo->text().trimmed().isEmpty())
        return;
    ConversaoCompra c = leConversao();
    // When the factor is refused, only its own field is written back; the other converted values
    // are dropped, so the panel doesn't end up half converted.
    if (!aplicaFator(c, isImportacaoXML, EstadoLogin().CasasQtd)) {
        EdtQtdEmbalagem->setText(c.EdtQtdEmbalagem);
        zv::mensagens().avisa(mensagemFatorInvalido());
        EdtQtdEmbalagem->setFocus();
        return;
    }
    // Must come before CalculaFrete, which reads the quantity and purchase price written here.
    escreveConversao(c);
    CalculaFrete();
    // While an import is running, the registered margins and markups are reloaded first, because
    // the price calculation takes them from the fields.
    if (!terminouImporta) {
        BuscaMargensProduto();
        CalculaPrecoVenda(5);
    }
    if (!isImportacaoXML) {
        // The line's freight share: a products total of 0 gives no share rather than an error.
        const QString frete = freteDaLinha(num(EdtVlFrete->text()), num(EdtVlFreteCon->text()), num(EdtTotalProdutos->text()),
                                           num(EdtPCompra->text()), num(EdtQtd->text()));
        // Rounded to two places and shown with four: 1,236 becomes 1,24 and then 1,2400. It
        // replaces the freight that CalculaFrete has just written.
        EdtFrete->setText(fmt(num(fmt(num(frete), 2)), 4));
    }
}

// Tidies the text only; no recalculation follows from here, unlike after EdtQtdNotaExit.
void TFrmEntradas::EdtPrecoEmbalagemExit() { EdtPrecoEmbalagem->setText(normalizaPrecoEmbalagem(EdtPrecoEmbalagem->text())); }

void TFrmEntradas::EdtBCIcmsProdutoExit() { EdtBCIcmsProduto->setText(normalizaBCIcms(EdtBCIcmsProduto->text())); }

// A change of sale unit recalculates only when an item is entered, so passing through an empty
// panel changes nothing.
void TFrmEntradas::CbxUnidadeExit()
{
    if (!EdtCodigo->text().trimmed().isEmpty())
        Calcula_Preco();
}

// Spreads the note's insurance over the items already entered, as an amount per unit. It needs the
// products total, and so refuses a positive insurance until that is filled in.
void TFrmEntradas::EdtSeguroExit()
{
    if (EdtSeguro->text().trimmed().isEmpty())
        EdtSeguro->setText(QStringLiteral("0"));
    EdtSeguro->setText(fmt(num(EdtSeguro->text()), 2));
    const double seguro = num(EdtSeguro->text());
    const double total = num(EdtTotalProdutos->text());
    // Guards the division below. An insurance above 0 is reset and the user sent to the total; an
    // insurance of 0 just ends here, and the items keep their values.
    if (!(total > 0)) {
        if (seguro > 0) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("Informe o valor total dos produtos antes de informar o valor do seguro."),
                                   QStringLiteral("Atenção!"));
            EdtSeguro->setText(QStringLiteral("0,00"));
            EdtTotalProdutos->setFocus();
        }
        return;
    }
    // The insurance per stock unit, in each item's proportion of the products total.
    for (int i = 0; i < listaItens.size(); ++i) {
        TItensEntrada& it = listaItens[i];
        // An insurance of 50,00 on products of 1000,00 gives a unit price of 20,00 a share of 1,00
        // per unit.
        it.setvlSeguro(zv::Currency::paraQuatroCasas(arred(seguro / total * it.vlUnitarioBruto().paraDouble(), 2)));
        // Item i of the list stands in row i of the grid, so the two must stay in the same order.
        // A missing cell is skipped, but the item has its new value anyway.
        if (QTableWidgetItem* celula = SgDados->item(i, 55))
            celula->setText(fmt(it.vlSeguro().paraDouble(), 2));
    }
}

// Runs the base handler first, then loads the product that matches the chosen description, or
// clears the codes when there is none.
void TFrmEntradas::CbxDescricaoChange()
{
    TFrmMdMovimento::CbxDescricaoChange();
    const QString nome = CbxDescricao->currentText();
    // Index -1 means that the text matches no entry; code 0 then stands for no product and avoids
    // the lookup.
    const int codigo = CbxDescricao->currentIndex() >= 0 ? CbxCdDescricao->currentText().toInt() : 0;
    std::optional<TDOMProduto> produto = codigo > 0 ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    const bool real = EstadoLogin().tpEmpresa == QLatin1String("R");
    // The name must equal the box's text exactly. This catches a description still being typed
    // while the code box holds another product. Only the two codes are cleared; prices and margins
    // stay.
    if (!produto || produto->descricao() != nome) {
        EdtCdCodigo->clear();
        EdtCodigo->clear();
        if (real) {
            cbxCST_PIS_COFINS->setEnabled(false);
            cbxCST_PIS_COFINS->setFocusPolicy(Qt::NoFocus);
        }
        return;
    }
    carregaProdutoPainel(*produto);
    // Movement index 1 leaves the CST box as it is, even under regime "R".
    if (real && CbxTipo->currentIndex() != 1) {
        cbxCST_PIS_COFINS->setEnabled(true);
        cbxCST_PIS_COFINS->setFocusPolicy(Qt::StrongFocus);
    }
}

// Fills the panel from the product's record. The edits may then be changed by the user, while
// LblMV, LblMKV, LblMA, LblMKA and the "Old" fields keep the registered values beside them for
// comparison.
void TFrmEntradas::carregaProdutoPainel(const TDOMProduto& p)
{
    const QString codigo = QString::number(p.cdProduto());
    EdtCdCodigo->setText(codigo);
    EdtCodigo->setText(codigo);
    EdtPVenda->setText(fmt(p.vlPreco(), 3));
    EdtMargem->setText(fmt(p.nrMargem().paraDouble(), 2));
    LblMV->setText(EdtMargem->text());
    EdtMarkup->setText(fmt(p.ValorMarkupV(), 2));
    LblMKV->setText(EdtMarkup->text());
    EdtPrecoOld->setText(fmt(p.vlPreco(), 3));
    EdtPrecoCompraOld->setText(fmt(p.vlCompra(), 3));
    EdtCST->setText(p.cst());
    const double aliquota = p.aliquota() ? p.aliquota()->vlValor() : 0;
    // A product without a tax rate leaves this text empty, while a rate of 0 shows as a number, so
    // the two can be told apart. The other uses of `aliquota` take 0 for both.
    EdtValorImposto->setText(p.aliquota() ? fmt(aliquota, 2) : QString());
    // contextoPreco passes this on without looking it up again, so a calculation uses the value of
    // the last product loaded here.
    vAliquotaMVA = p.nrIcmsSub();
    LblCompraIpi->setText(fmt(p.nrCustoAquisicao().paraDouble(), 2));
    const QString unidade = p.unidade() ? p.unidade()->unidade().toUpper() : QString();
    // MatchFixedString ignores case. An unlisted unit gives -1, which deselects the box; an
    // editable box then shows the unit as typed text.
    const int u = CbxUnidade->findText(unidade, Qt::MatchFixedString);
    CbxUnidade->setCurrentIndex(u);
    if (u < 0 && CbxUnidade->isEditable())
        CbxUnidade->setEditText(unidade);
    LblFabricante->setText(p.Fabricante() ? p.Fabricante()->nome() : QString());
    LblTributacao->setText(p.dsSituacaoTributaria());
    // Before the next line, which subtracts Desc_Federal: other taxes of 9,25 with a discount of
    // 3,65 show as 5,60.
    if (CalculaDescontoFederal)
        CalculaDescontoFederal();
    LblOutrosImpostos01->setText(fmt(p.nrOutrosImpostos() - Desc_Federal, 2));
    LblCustoFixo01->setText(fmt(p.nrCustoFixo(), 2));
    LblReducao->setText(fmt(p.aliquota() ? p.aliquota()->nrReducao() : 0, 2));
    // A new product starts with one unit per package, so the previous item's factor isn't applied
    // to it.
    EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    EdtMargem_A->setText(fmt(p.nrMargemAtacado().paraDouble(), 2));
    LblMA->setText(EdtMargem_A->text());
    EdtMarkup_A->setText(fmt(p.ValorMarkupA(), 2));
    LblMKA->setText(EdtMarkup_A->text());
    EdtPVenda_A->setText(fmt(p.vlAtacado(), 3));
    // Copied from the field just filled, so the current and registered wholesale prices start out
    // equal.
    EdtPrecoOld_A->setText(EdtPVenda_A->text());
    LblIcmsC01->setText(fmt(aliquota, 2));
    vAliquota = arred(p.nrIcmsVenda(), 2);
}

// Reloads just the margins and markups, with the labels that mirror them, and leaves prices and
// taxes alone. Margins typed by hand are overwritten; if the product isn't found, the fields stay
// as they are.
void TFrmEntradas::BuscaMargensProduto()
{
    const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(EdtCdCodigo->text().trimmed().toInt());
    if (!p)
        return;
    EdtMargem->setText(fmt(p->nrMargem().paraDouble(), 2));
    LblMV->setText(EdtMargem->text());
    EdtMargem_A->setText(fmt(p->nrMargemAtacado().paraDouble(), 2));
    LblMA->setText(EdtMargem_A->text());
    EdtMarkup->setText(fmt(p->ValorMarkupV(), 2));
    LblMKV->setText(EdtMarkup->text());
    EdtMarkup_A->setText(fmt(p->ValorMarkupA(), 2));
    LblMKA->setText(EdtMarkup_A->text());
}
