// The goods-receipt screen's item page at work: code resolution, the item fields' exits and keys,
// the look-ups opened by "*" and the item's confirmation.
#include "receipt/painel/ItemEntradaTela.h"

#include "domain/classificacao/NegNcm.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/calculadoras/AberturaCalculadoras.h"
#include "products/consulta/ConsultaEstoque.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/itens/TributosItem.h"
#include "receipt/painel/EntradaCalculoTela.h"
#include "receipt/painel/NEGSped.h"
#include "receipt/painel/PaginaItem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cmath>

namespace zv::recebimento {

namespace {

// Halves go away from zero: 17,996 becomes 18,00 and 17,994 becomes 17,99.
double doisDec(double v) { return std::round(v * 100) / 100; }

// The box's number rewritten with `casas` decimals; a malformed text is refused naming the field
// and stays as typed, never rewritten as 0.
QString normalizado(const QLineEdit* e, int casas)
{
    // The number is dropped; the call is made for its refusal of a malformed text, which has to
    // come before the rewriting.
    numeroDe(e);
    return NormalizaNumero(e->text(), casas);
}

} // namespace

// The screen becomes the Qt parent and deletes this object with itself. Its controls and pgItem
// must already exist, since liga() uses them at once.
TItemEntradaTela::TItemEntradaTela(TTelaEntrada& tela) : QObject(&tela), t(tela)
{
    setObjectName(QStringLiteral("ItemEntrada"));
    liga();
}

void TItemEntradaTela::liga()
{
    // eventFilter sees only the controls installed in these lists, so a branch added there for
    // another control also needs that control here.
    for (QWidget* w : std::initializer_list<QWidget*>{t.EdtCodigo, t.EdtPCompra, t.EdtMargem, t.EdtMargem_A, t.EdtMarkup, t.EdtMarkup_A,
                                                      t.EdtCfop, t.EdtCFOProduto, t.EdtAliquotaIpi, t.EdtIpi, t.EdtAliquotaIcms,
                                                      t.EdtFrete, t.EdtDesc_Item, t.EdtReducaoIcms, t.EdtIcmsSub_Prod, t.edtMVAXML,
                                                      t.edtIcmsST, t.EdtPVenda_A, t.cbxCST_PIS_COFINS})
        w->installEventFilter(this);
    // The calculation's own field handlers and the hooks the calculation calls back.
    for (QWidget* w : std::initializer_list<QWidget*>{t.EdtPVenda, t.EdtQtdNota, t.EdtQtdEmbalagem, t.EdtPrecoEmbalagem,
                                                      t.EdtBCIcmsProduto, t.CbxUnidadeCompra, t.EdtSeguro})
        w->installEventFilter(this);
    // The page calls back through these two hooks, which hold this object's pointer; they must not
    // be called once it is gone.
    t.pgItem->CalculaDescontoFederal = [this] { CalculaDescontoFederal(); };
    t.pgItem->EdtPVenda_AExitGancho = [this] { EdtPVenda_AExit(); };
    // The small number edits of ST and IPI: the ST base never negative, each written with 2 decimals.
    for (QWidget* w : std::initializer_list<QWidget*>{t.EdtBCST, t.EdtAliquotaST, t.EdtValorICMSST, t.EdtCSTIPI, t.EdtBCIPI,
                                                      t.EdtRedBCST})
        w->installEventFilter(this);
    // textEdited comes only from the user's typing, so the setText that replaces a negative base
    // does not run this again. Typing -5 leaves 0,00 in the box.
    connect(t.EdtBCST, &QLineEdit::textEdited, this, zv::guardado(this, [this] {
                if (const std::optional<double> v = zv::leNumeroTexto(t.EdtBCST->text()); v && *v < 0)
                    t.EdtBCST->setText(QStringLiteral("0,00"));
            }));
    // textChanged also comes from setText, so the ICMS base is cleared too when the program itself
    // writes a zero rate.
    connect(t.EdtAliquotaIcms, &QLineEdit::textChanged, this, zv::guardado(this, [this] { EdtAliquotaIcmsChange(); }));
    // A code typed over the product looked up forgets it until Enter (or the search) finds the
    // code: an item is never taken for the product shown while another code stands in the box.
    esqueceAoDigitar(t.EdtCodigo, [this] {
        // This box holds the resolved product's code. The quantity exits and the confirmation test
        // it for empty, so clearing it is what keeps them from working on the former product.
        t.EdtCdCodigo->clear();
        const QSignalBlocker b1(t.CbxDescricao), b2(t.CbxCdDescricao);
        t.CbxDescricao->setCurrentIndex(-1);
        t.CbxCdDescricao->setCurrentIndex(-1);
        if (t.CbxDescricao->isEditable())
            t.CbxDescricao->clearEditText();
    });
    // activated comes only from the user's choice, so the CST suggested by cbxCST_PIS_COFINSEnter
    // through setCurrentIndex does not pass through this check.
    connect(t.cbxCST_PIS_COFINS, &QComboBox::activated, this, zv::guardado(this, [this] { cbxCST_PIS_COFINSChange(); }));
    // The stock quantity is worked out from the invoice quantity and the factor; F6 opens it.
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblQuantidade")))
        l->setText(QStringLiteral("Qtd Entr Estoq"));
    // From the start the box is read-only, which quantidadeDigitada takes to mean that nobody has
    // typed the quantity.
    travaQuantidade(true);
}

// Key presses are settled first, then the entry into the PIS/COFINS box, and last the exit from a
// field, which runs that field's handler. True is returned only for a "*" that was taken;
// everything else, focus changes included, goes on to the control, so no exit handler can stop the
// event itself. Handlers that refuse a value move the focus back on their own.
bool TItemEntradaTela::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        const bool asterisco = k->text() == QLatin1String("*");
        // The code is resolved before the box itself receives the Enter, which still goes on to
        // it.
        if (alvo == t.EdtCodigo && enter) {
            zv::protege(&t, [this] { EdtCodigoKeyPress(); });
            return false;
        }
        if (alvo == t.cbxCST_PIS_COFINS && enter) {
            zv::protege(&t, [this] { cbxCST_PIS_COFINSChange(); });
            return false;
        }
        // From here on only "*" matters; other keys reach the control untouched.
        if (!asterisco)
            return false;
        if (alvo == t.EdtCodigo) {
            zv::protege(&t, [this] { AbreConsultaProdutos(); });
            return true;
        }
        if (alvo == t.EdtPCompra || alvo == t.EdtMargem || alvo == t.EdtMargem_A || alvo == t.EdtMarkup || alvo == t.EdtMarkup_A) {
            // The calculator answers through this variable: a key turned null means it was taken
            // and the "*" is swallowed, while an unchanged one is typed into the box. The line
            // adapter lives only for the call.
            QChar tecla = QLatin1Char('*');
            zv::protege(&t, [&] {
                EntradaCalculoTela linha(t);
                if (alvo == t.EdtPCompra)
                    zv::cadprodutos::EdtPCompraKeyPress(linha, tecla);
                else
                    zv::cadprodutos::EdtMargemKeyPress(linha, tecla);
            });
            return tecla.isNull();
        }
        if (alvo == t.EdtCfop) {
            // The invoice CFOP of the supplier's side of the border.
            zv::protege(&t, [this] { zv::cadprodutos::AbreConsultaCfop(&t, this, t.vUf != EstadoLogin().dsUf ? 3 : 2); });
            return true;
        }
        if (alvo == t.EdtCFOProduto) {
            // Without a person there is no state to compare, so nothing opens, yet the "*" is
            // still swallowed and does not enter the box.
            if (!t.CbxCdNome->currentText().trimmed().isEmpty())
                zv::protege(&t, [this] { zv::cadprodutos::AbreConsultaCfop(&t, this, t.vUf != EstadoLogin().dsUf ? 5 : 4); });
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::FocusIn && alvo == t.cbxCST_PIS_COFINS) {
        // Closing the list or coming back to the window also gives the focus, with other reasons.
        // They are left out so that the suggestion does not overwrite the CST just chosen and the
        // question of kind 6 is not repeated. A plain setFocus() carries OtherFocusReason and does
        // count.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason || r == Qt::OtherFocusReason)
            zv::protege(&t, [this] { cbxCST_PIS_COFINSEnter(); });
        return false;
    }
    if (!saidaDeCampo(e))
        return false;
    zv::protege(&t, [&] {
        if (alvo == t.EdtAliquotaIpi || alvo == t.EdtIpi)
            EdtAliquotaIpiExit();
        else if (alvo == t.EdtAliquotaIcms)
            EdtAliquotaIcmsExit();
        else if (alvo == t.EdtFrete)
            EdtFreteExit();
        else if (alvo == t.EdtDesc_Item)
            EdtDesc_ItemExit();
        else if (alvo == t.EdtReducaoIcms)
            EdtReducaoIcmsExit();
        else if (alvo == t.EdtIcmsSub_Prod || alvo == t.edtMVAXML || alvo == t.edtIcmsST)
            EdtIcmsSub_ProdExit();
        else if (alvo == t.EdtMargem)
            EdtMargemExit();
        else if (alvo == t.EdtMargem_A)
            EdtMargem_AExit();
        else if (alvo == t.EdtMarkup)
            EdtMarkupExit();
        else if (alvo == t.EdtMarkup_A)
            EdtMarkup_AExit();
        else if (alvo == t.EdtPVenda_A)
            EdtPVenda_AExit();
        else if (alvo == t.EdtPCompra)
            t.pgItem->EdtPCompraExit();
        else if (alvo == t.EdtPVenda)
            t.pgItem->EdtPVendaExit();
        else if (alvo == t.EdtQtdNota) {
            // A stock quantity typed first, waiting for this one: the two give the factor, and the
            // typed units are not rewritten from an old factor.
            const bool esperava = !t.EdtCdCodigo->text().trimmed().isEmpty() && quantidadeDigitada();
            // The flag is read before this call because the exit may change the quantities it
            // depends on.
            t.pgItem->EdtQtdNotaExit(esperava);
            // With 24 units already counted and 2 typed now, the factor becomes 12. An invoice
            // quantity of zero leaves the stock quantity waiting, still unlocked.
            if (esperava && numeroDe(t.EdtQtdNota) > 0)
                fatorDaQuantidadeDeEstoque();
        }
        else if (alvo == t.EdtQtdEmbalagem)
            t.pgItem->EdtQtdEmbalagemExit();
        else if (alvo == t.EdtPrecoEmbalagem)
            t.pgItem->EdtPrecoEmbalagemExit();
        else if (alvo == t.EdtBCIcmsProduto)
            t.pgItem->EdtBCIcmsProdutoExit();
        else if (alvo == t.CbxUnidadeCompra)
            t.pgItem->CbxUnidadeExit();
        else if (alvo == t.EdtSeguro)
            t.pgItem->EdtSeguroExit();
        else if (alvo == t.EdtBCST)
            t.EdtBCST->setText(normalizado(t.EdtBCST, 2));
        else if (alvo == t.EdtAliquotaST || alvo == t.EdtCSTIPI)
            t.EdtAliquotaST->setText(normalizado(t.EdtAliquotaST, 2));
        else if (alvo == t.EdtValorICMSST || alvo == t.EdtBCIPI || alvo == t.EdtRedBCST)
            t.EdtValorICMSST->setText(normalizado(t.EdtValorICMSST, 2));
    });
    return false;
}

// --- Code resolution ---

void TItemEntradaTela::EdtCodigoKeyPress()
{
    const QString codigo = t.EdtCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    const int tipo = t.CbxTipo->currentIndex();
    const ChaveProduto chave = ChaveDoCodigo(EstadoLogin().campoEntradaProdutos, t.isImportacaoXML, codigo);
    const std::optional<ProdutoEntrada> p = LocalizaProdutoEntrada(chave, codigo, t.isImportacaoXML);
    if (!p) {
        // Under regime "R" the CST box stays closed while no product is found; preencheDoProduto
        // opens it again.
        if (EstadoLogin().tpEmpresa == QLatin1String("R")) {
            t.cbxCST_PIS_COFINS->setEnabled(false);
            t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::NoFocus);
        }
        zv::SemEnterParaTab semEnter;
        // A receipt brings stock in: no product answers the code, whatever the stock.
        zv::mensagens().avisa(QStringLiteral("Produto não encontrado."));
    } else {
        preencheDoProduto(*p, chave);
    }
    campoSubstituicao();
    // The code stays selected, so the next one typed replaces it.
    t.EdtCodigo->selectAll();
    t.EdtCodigo->setFocus();
    // Only an empty line CFOP is filled, so one chosen by CfopDoProduto or typed by hand survives.
    // For kinds 1 and 4 it stays empty.
    if (t.EdtCFOProduto->text().trimmed().isEmpty() && tipo != 1 && tipo != 4)
        t.EdtCFOProduto->setText(t.EdtCfop->text());
}

// Copies a located product into the panel, and the order counts: the product and its CST must be
// in place before CalculaDescontoFederal, and that must run before the other-taxes label, which
// subtracts its result.
void TItemEntradaTela::preencheDoProduto(const ProdutoEntrada& p, ChaveProduto chave)
{
    const int tipo = t.CbxTipo->currentIndex();
    if (p.dsAtivo == QLatin1String("N"))
        zv::mensagens().informa(QStringLiteral("Este produto não está ativo no momento, caso seja incluso neste lançamento, ele se tornará "
                                               "ativo automaticamente!"));
    // Kept beyond this call because campoSubstituicao and CalculaDescontoFederal read the product
    // from here.
    m_produto = p;
    t.EdtCdCodigo->setText(QString::number(p.cdProduto));
    {
        // The list's own change handler would fill the panel a second time.
        const QSignalBlocker b1(t.CbxDescricao), b2(t.CbxCdDescricao);
        // A product missing from the list gives -1, which deselects both boxes; its name is then
        // written as free text, so the panel still shows what is being entered.
        const int i = t.CbxCdDescricao->findText(QString::number(p.cdProduto));
        t.CbxDescricao->setCurrentIndex(i);
        t.CbxCdDescricao->setCurrentIndex(i);
        if (i < 0 && t.CbxDescricao->isEditable())
            t.CbxDescricao->setEditText(p.nmProduto);
    }
    t.EdtPVenda->setText(textoNumero(p.vlPreco, 2));
    // The rate goes to the page, not to a control, since the price calculation takes it from
    // there.
    t.pgItem->vAliquota = doisDec(p.IcmVenda);
    // No answer means that the line's CFOP stays as it is.
    if (const std::optional<QString> cfop =
            CfopDoProduto(tipo, chave, t.isImportacaoXML, t.vUf, EstadoLogin().dsUf, p, t.EdtCfop->text()))
        t.EdtCFOProduto->setText(*cfop);
    pegaMargensProduto(p);
    // The registry's prices are kept apart from the editable ones, so that a new price can be
    // compared with them; the wholesale one is read again at the confirmation.
    t.EdtPrecoOld->setText(textoNumero(p.vlPreco, 2));
    t.EdtPrecoCompraOld->setText(textoNumero(p.vlcompra, 2));
    t.EdtCST->setText(p.dsSituacaoTributaria);
    t.EdtValorImposto->setText(textoNumero(p.vlValor, 2));
    t.LblCompraIpi->setText(textoNumero(p.nrCustoAquisicao, 2));
    // MatchFixedString ignores case, so "un" finds "UN". A unit absent from the list leaves the
    // selection alone.
    const int u = t.CbxUnidade->findText(p.dsUnidade, Qt::MatchFixedString);
    if (u >= 0) {
        t.CbxUnidade->setCurrentIndex(u);
        if (t.CbxUnidade->isEditable())
            t.CbxUnidade->setEditText(p.dsUnidade.toUpper());
    }
    // The purchase unit starts as the product's own (factor 1), for the clerk to change.
    if (t.CbxUnidadeCompra->currentIndex() < 0) {
        const int c = t.CbxUnidadeCompra->findText(p.dsUnidade, Qt::MatchFixedString);
        if (c >= 0)
            t.CbxUnidadeCompra->setCurrentIndex(c);
    }
    t.LblFabricante->setText(p.nmPessoa);
    t.LblTributacao->setText(p.dsCodtributacao);
    t.LblCustoFixo01->setText(textoNumero(p.nrCustoFixo, 2));
    t.LblReducao->setText(textoNumero(p.Reducao, 2));
    t.pgItem->vAliquotaMVA = p.AliquotaICMSSubstituto;
    // The factor goes back to one for each product, so that a package factor typed for the former
    // item does not multiply this one.
    t.EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    t.EdtPVenda_A->setText(textoNumero(p.vlAtacado, 3));
    t.EdtPrecoOld_A->setText(textoNumero(p.vlAtacado, 3));
    // Reads EdtCST and m_produto, both filled above, and leaves Desc_Federal ready for the next
    // line.
    CalculaDescontoFederal();
    // With 10,00 in the registry and a deduction of 3,65 the label shows 6,35.
    t.LblOutrosImpostos01->setText(textoNumero(p.nrOutrosImpostos - t.pgItem->Desc_Federal, 2));
    // A reduced rate wins over the normal one: 7 against 18 shows 7,00, while a reduced rate of 0
    // shows 18,00.
    t.LblIcmsC01->setText(textoNumero(p.vlAliquotaReduzida > 0 ? p.vlAliquotaReduzida : p.vlValor, 2));
    if (p.MVASTRET > 0)
        t.EdtIcmsSub_Prod->setText(textoNumero(p.MVASTRET, 2));
    if (t.loteHabilitado())
        t.pgItem->LocalizaLote();
    // The counterpart of the closing in EdtCodigoKeyPress: a found product opens the CST box,
    // except for kind 1.
    if (EstadoLogin().tpEmpresa == QLatin1String("R") && tipo != 1) {
        t.cbxCST_PIS_COFINS->setEnabled(true);
        t.cbxCST_PIS_COFINS->setFocusPolicy(Qt::StrongFocus);
    }
}

// Opens the ST margin box only for a product whose tax situation isSubstituicao accepts, and
// closes it for the others. For kind 1 the box and the rate are both zeroed instead.
void TItemEntradaTela::campoSubstituicao()
{
    if (m_produto && isSubstituicao(m_produto->dsSituacaoTributaria)) {
        if (t.CbxTipo->currentIndex() == 1) {
            t.EdtIcmsSub_Prod->setText(QStringLiteral("0,00"));
            // The box and this rate are separate inputs of the price calculation, so zeroing only
            // one would leave ST data behind.
            t.pgItem->vAliquotaMVA = 0;
        } else {
            t.EdtIcmsSub_Prod->setEnabled(true);
        }
    } else {
        t.EdtIcmsSub_Prod->setEnabled(false);
    }
}

// The results go to the page's fields, where the price calculation finds them. It must run again
// whenever the CST or the product changes; the page can ask for it through its hook.
void TItemEntradaTela::CalculaDescontoFederal()
{
    // The qualified name reaches the free function; the bare one would find this method instead.
    // Without a product the Mercosul text goes in empty.
    const DescontoFederal d = zv::recebimento::CalculaDescontoFederal(EstadoLogin().tpEmpresa, t.EdtCST->text(),
                                                                      m_produto ? m_produto->dsMercosul : QString(),
                                                                      EstadoLogin().aliqIcmsSimples);
    t.pgItem->Desc_Federal = d.Desc_Federal;
    t.pgItem->vauxi_Credito_PIS_COFINS = d.vauxi_Credito_PIS_COFINS;
}

// Retail and wholesale have margins of their own, but both markups start from the same registered
// value. The labels keep the registered figures in view while the boxes are edited.
void TItemEntradaTela::pegaMargensProduto(const ProdutoEntrada& p)
{
    t.EdtMargem->setText(textoNumero(p.nrMargem, 2));
    t.LblMV->setText(textoNumero(p.nrMargem, 2));
    for (QWidget* w : std::initializer_list<QWidget*>{t.EdtMarkup, t.EdtMarkup_A})
        static_cast<QLineEdit*>(w)->setText(textoNumero(p.Margteorica, 2));
    t.LblMKV->setText(textoNumero(p.Margteorica, 2));
    t.LblMKA->setText(textoNumero(p.Margteorica, 2));
    t.EdtMargem_A->setText(textoNumero(p.nrMargemAtacado, 2));
    t.LblMA->setText(textoNumero(p.nrMargemAtacado, 2));
}

// --- Look-ups ---

void TItemEntradaTela::AbreConsultaProdutos()
{
    // The answer comes back through recebeProduto, cancelaConsulta or saiConsulta, and
    // consultaFechada gives the screen back.
    zv::cadprodutos::AbreConsultaProduto(&t, this, 4);
}

// Fills only what the look-up knows. EdtCdCodigo is not set here, so the product counts as
// resolved only after Enter in the code box, where consultaFechada leaves the focus, has run
// EdtCodigoKeyPress.
void TItemEntradaTela::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    t.EdtCodigo->setText(QString::number(produto.codigo));
    {
        // With the signals held, moving the two lists together does not start the list's own
        // filling of the panel.
        const QSignalBlocker b1(t.CbxDescricao), b2(t.CbxCdDescricao);
        const int i = t.CbxCdDescricao->findText(QString::number(produto.codigo));
        t.CbxDescricao->setCurrentIndex(i);
        t.CbxCdDescricao->setCurrentIndex(i);
    }
    t.EdtPVenda->setText(textoNumero(produto.preco.paraDouble(), 2));
    t.LblFabricante->setText(produto.fabricante);
    const int u = t.CbxUnidade->findText(produto.unidade, Qt::MatchFixedString);
    if (u >= 0)
        t.CbxUnidade->setCurrentIndex(u);
}

// Esc in the product look-up: the panel's product is emptied (the code once the look-up closed).
void TItemEntradaTela::cancelaConsulta()
{
    {
        // Both lists are emptied in step and in silence, or their change handler would react to a
        // selection that no longer exists.
        const QSignalBlocker b1(t.CbxDescricao), b2(t.CbxCdDescricao);
        t.CbxDescricao->setCurrentIndex(-1);
        t.CbxCdDescricao->setCurrentIndex(-1);
    }
    t.LblFabricante->clear();
    t.EdtPrecoOld->setText(QStringLiteral("0,00"));
    t.EdtCodigo->clear();
}

// The look-up's "Sair": the code is emptied.
void TItemEntradaTela::saiConsulta() { t.EdtCodigo->clear(); }

void TItemEntradaTela::consultaFechada()
{
    // Enabling comes first because a disabled control cannot take the focus.
    t.setEnabled(true);
    t.EdtCodigo->setFocus();
}

// The invoice's CFOP (kinds 2, 3) also becomes the line's, with its nature and extension; the
// line's CFOP (kinds 4, 5) leaves the invoice's alone and goes on to the quantity.
void TItemEntradaTela::recebeCfop(int tipo, const QString& cdCFOP, const QString& cdSubCFOP, const QString& natureza)
{
    // The trimmed text is what lands in the box, which matters because cfopPreenchido counts
    // characters and would count blanks as well.
    const QString codigo = cdCFOP.trimmed();
    if (tipo == 2 || tipo == 3) {
        t.EdtCfop->setText(codigo);
        t.Label42->setText(natureza);
        t.EdtCFOProduto->setText(codigo);
        // At most two characters of the extension are kept: "123" would be stored as "12".
        t.vCFopExtendido = cdSubCFOP.left(2);
        t.EdtCfop->selectAll();
        t.EdtCfop->setFocus();
    } else if (tipo == 4 || tipo == 5) {
        t.EdtCFOProduto->setText(codigo);
        t.EdtQtd->selectAll();
        t.EdtQtd->setFocus();
    }
}

// Esc in the look-up: the CFOP it was asked for is emptied (the invoice's takes the line's and its
// extension along) and focused.
void TItemEntradaTela::cancelaCfop(int tipo)
{
    // The same kinds as in recebeCfop: 2 and 3 belong to the invoice, 4 and 5 to the line. A
    // different number changes nothing.
    if (tipo == 2 || tipo == 3) {
        t.EdtCfop->clear();
        t.EdtCFOProduto->clear();
        t.vCFopExtendido.clear();
        t.EdtCfop->setFocus();
    } else if (tipo == 4 || tipo == 5) {
        t.EdtCFOProduto->clear();
        t.EdtCFOProduto->setFocus();
    }
}

// The focus is not touched here because recebeCfop and cancelaCfop have their own target for it.
void TItemEntradaTela::cfopFechado() { t.setEnabled(true); }

// --- Field exits ---

bool TItemEntradaTela::cfopPreenchido(int minimo) const { return t.EdtCfop->text().size() >= minimo; }

void TItemEntradaTela::recalcula(int modo) { t.pgItem->CalculaPrecoVenda(modo); }

// Serves the exits of both the IPI rate and the IPI value, but it is the rate that gets rewritten.
// The shares of freight and expenses are renewed before the prices, which are recalculated only
// once the invoice CFOP has two characters.
void TItemEntradaTela::EdtAliquotaIpiExit()
{
    t.EdtAliquotaIpi->setText(normalizado(t.EdtAliquotaIpi, 2));
    // A rate above zero typed by hand brings CST 49; a receipt filled from an XML keeps the CST it
    // came with.
    if (!t.isImportacaoXML && numeroDe(t.EdtAliquotaIpi) > 0)
        t.EdtCSTIPI->setText(QStringLiteral("49"));
    t.pgItem->CalculaFrete();
    if (cfopPreenchido(2))
        recalcula(0);
}

void TItemEntradaTela::EdtAliquotaIcmsChange()
{
    // Runs at each change of the text, before the exit normalises it, so the base disappears as
    // soon as the rate is zero or negative.
    if (numeroDe(t.EdtAliquotaIcms) <= 0)
        t.EdtBCIcmsProduto->setText(QStringLiteral("0,00"));
}

void TItemEntradaTela::EdtAliquotaIcmsExit()
{
    t.EdtAliquotaIcms->setText(normalizado(t.EdtAliquotaIcms, 2));
    t.pgItem->CalculaFrete();
    // For a receipt typed by hand the base is quantity × unit price: 10 units at 5,50 give 55,00,
    // and without a rate it is 0,00. An XML receipt keeps its own base.
    if (!t.isImportacaoXML) {
        const double aliquota = numeroDe(t.EdtAliquotaIcms);
        t.EdtBCIcmsProduto->setText(aliquota > 0 ? textoNumero(numeroDe(t.EdtQtd) * numeroDe(t.EdtPCompra), 2) : QStringLiteral("0,00"));
    }
    if (cfopPreenchido(2))
        recalcula(0);
}

void TItemEntradaTela::EdtFreteExit()
{
    t.EdtFrete->setText(normalizado(t.EdtFrete, 4));
    t.EdtFrete->setCursorPosition(1);
    // Worked out once for both recalculations: retail first (mode 3), then wholesale (mode 4).
    // Kind 1 is recalculated even without a CFOP, as in the discount and markup exits.
    const bool calcula = cfopPreenchido(1) || t.CbxTipo->currentIndex() == 1;
    if (calcula)
        recalcula(3);
    if (calcula)
        recalcula(4);
}

void TItemEntradaTela::EdtDesc_ItemExit()
{
    t.EdtDesc_Item->setText(normalizado(t.EdtDesc_Item, 3));
    t.EdtDesc_Item->setCursorPosition(1);
    // Before the recalculation, because the item's share of a money discount is renewed along with
    // the freight.
    t.pgItem->CalculaFrete();
    if (cfopPreenchido(1) || t.CbxTipo->currentIndex() == 1)
        recalcula(0);
}

void TItemEntradaTela::EdtReducaoIcmsExit()
{
    t.EdtReducaoIcms->setText(normalizado(t.EdtReducaoIcms, 2));
    t.pgItem->CalculaFrete();
}

void TItemEntradaTela::EdtIcmsSub_ProdExit()
{
    t.EdtIcmsSub_Prod->setText(normalizado(t.EdtIcmsSub_Prod, 2));
    // Cleared here because with a CFOP shorter than two characters no recalculation follows, and
    // the label would go on showing the former ST value.
    if (numeroDe(t.EdtIcmsSub_Prod) == 0)
        t.LblIcmsSub->setText(QStringLiteral("0"));
    if (cfopPreenchido(2))
        recalcula(3);
    if (cfopPreenchido(2))
        recalcula(4);
}

void TItemEntradaTela::EdtMargemExit()
{
    t.EdtMargem->setText(normalizado(t.EdtMargem, 2));
    // Mode 3 covers the retail side only, so the wholesale price typed for the item is left alone.
    if (cfopPreenchido(2))
        recalcula(3);
}

void TItemEntradaTela::EdtMargem_AExit()
{
    t.EdtMargem_A->setText(normalizado(t.EdtMargem_A, 2));
    // Unlike the other margin and markup exits, this one does not wait for a CFOP.
    recalcula(1);
}

void TItemEntradaTela::EdtMarkupExit()
{
    t.EdtMarkup->setText(normalizado(t.EdtMarkup, 2));
    // Here one character of the CFOP is enough, while the retail margin asks for two.
    if (cfopPreenchido(1) || t.CbxTipo->currentIndex() == 1)
        recalcula(3);
}

void TItemEntradaTela::EdtMarkup_AExit()
{
    t.EdtMarkup_A->setText(normalizado(t.EdtMarkup_A, 2));
    if (cfopPreenchido(1) || t.CbxTipo->currentIndex() == 1)
        recalcula(4);
}

// --- Stock quantity and conversion factor ---

void TItemEntradaTela::travaQuantidade(bool trava)
{
    // The read-only flag is also the record of who owns the quantity: locked means derived from
    // invoice quantity and factor, unlocked means typed. quantidadeDigitada relies on it, so it
    // should change only through this method.
    t.EdtQtd->setReadOnly(trava);
    pintaSomenteLeitura(t.EdtQtd, trava);
}

void TItemEntradaTela::Liberarocampoquantidade1Click()
{
    // The lock comes back in fatorDaQuantidadeDeEstoque, once the typed quantity has given a valid
    // factor.
    travaQuantidade(false);
    t.EdtQtd->setFocus();
}

// Turns the usual calculation round: the stock quantity is given and the factor follows from it.
// On success it locks the quantity again and renews the price and the shares; on refusal it warns,
// returns the focus to the quantity and leaves it unlocked.
bool TItemEntradaTela::fatorDaQuantidadeDeEstoque()
{
    const std::optional<double> fator = FatorConversao(numeroDe(t.EdtQtd), numeroDe(t.EdtQtdNota));
    // Written before the test, so a refused pair of quantities shows the factor 0,000000 beside
    // the message.
    t.EdtQtdEmbalagem->setText(textoNumero(fator.value_or(0), 6));
    if (!fator) {
        {
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(MensagemFator());
        }
        t.EdtQtd->setFocus();
        return false;
    }
    travaQuantidade(true);
    // The order is fixed: Calcula_Preco reads the new factor and leaves the unit price in Edit1,
    // which is then copied to the purchase price, and CalculaFrete needs that price and the
    // quantity for the item's shares.
    t.pgItem->Calcula_Preco();
    t.EdtPCompra->setText(t.Edit1->text());
    t.pgItem->CalculaFrete();
    // The typed text is put into the configured decimals last, so the factor and the shares above
    // came from the quantity exactly as typed.
    if (const std::optional<QString> q = FormataQuantidade(numeroDe(t.EdtQtd), zv::casas::quantidade()))
        t.EdtQtd->setText(*q);
    return true;
}

// Both conditions are needed: a locked quantity is a calculated one, and an unlocked zero means
// that nothing has been counted yet.
bool TItemEntradaTela::quantidadeDigitada() const { return !t.EdtQtd->isReadOnly() && numeroDe(t.EdtQtd) > 0; }

// EdtQtd is not among the controls watched in liga(), so this exit is not reached through
// eventFilter. Without a resolved product it does nothing.
void TItemEntradaTela::EdtQtdExit()
{
    if (t.EdtCdCodigo->text().trimmed().isEmpty())
        return;
    // The units counted before the invoice quantity is typed: the typed quantity stays, unlocked,
    // and the factor comes when "Qtd Nota" is left; the clerk is free to go and type it.
    if (quantidadeDigitada() && !(numeroDe(t.EdtQtdNota) > 0))
        return;
    // After a refusal the focus is already back in the quantity and must not be moved on.
    if (!fatorDaQuantidadeDeEstoque())
        return;
    // A disabled box cannot take the focus, so the ICMS rate is next whenever the CST is closed.
    if (t.cbxCST_PIS_COFINS->isEnabled())
        t.cbxCST_PIS_COFINS->setFocus();
    else
        t.EdtAliquotaIcms->setFocus();
}

// --- PIS/COFINS CST ---

void TItemEntradaTela::cbxCST_PIS_COFINSEnter()
{
    const int tipo = t.CbxTipo->currentIndex();
    // Only kind 6 asks the clerk; the other kinds go on as if the answer had been yes.
    bool revende = true;
    if (tipo == 6) {
        zv::SemEnterParaTab semEnter;
        revende = zv::mensagens().pergunta(PerguntaRevenda(), QStringLiteral("Aviso"));
    }
    const QString uso = UsoDoItem(tipo, t.EdtCFOProduto->text(), revende);
    if (EstadoLogin().tpEmpresa != QLatin1String("R"))
        return;
    // Rates handed to the CST search; nothing below reads them again, only the CST it returns.
    double pis = 1.65;
    double cofins = 7.6;
    const int cd = t.EdtCdCodigo->text().toInt();
    const QString ncm = TNegNcm::getNCMProduto(cd);
    const QString cst = TNEGSped::retornarCstPisCofinsEntrada(EstadoLogin().tpEmpresa, t.EdtCST->text().trimmed(), t.EdtCFOProduto->text().trimmed(),
                                                      uso, pis, cofins, cd, ncm);
    // A CST missing from the list leaves the present choice as it was.
    const int i = t.cbxCST_PIS_COFINS->findText(cst);
    if (i >= 0)
        t.cbxCST_PIS_COFINS->setCurrentIndex(i);
}

// Answers whether the chosen CST is accepted for this kind, regime, product, CFOP and person. An
// empty product or person goes in as 0, because toInt gives 0 for a text that is not a number.
bool TItemEntradaTela::cbxCST_PIS_COFINSChange()
{
    QString mensagem;
    if (validarCSTPisCofins(t.CbxTipo->currentIndex(), EstadoLogin().tpEmpresa, t.EdtCdCodigo->text().toInt(),
                            t.cbxCST_PIS_COFINS->currentText(), mensagem, t.EdtCFOProduto->text().trimmed(),
                            t.CbxCdNome->currentText().toInt()))
        return true;
    {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
    }
    if (t.cbxCST_PIS_COFINS->isEnabled())
        t.cbxCST_PIS_COFINS->setFocus();
    return false;
}

// --- Discount mode ---

void TItemEntradaTela::DescontoemRou1Click()
{
    for (int l = 1; l < LinhasGrid(t.SgDados) && !celula(t.SgDados, l, 0).isEmpty(); ++l)
        if (numeroDe(celula(t.SgDados, l, 16)) > 0) {
            zv::mensagens().avisa(QStringLiteral("Já existe itens com desconto lançados, exclua-os antes de realizar a mudança do tipo de desconto."));
            return;
        }
    // The label's text is itself the record of the current mode, so the three captions below must
    // change together.
    const ModoDesconto m = AlternaModoDesconto(t.LblDescItem->text());
    t.SgDados->horizontalHeaderItem(16)->setText(m.tituloColuna);
    t.LblDescItem->setText(m.rotuloItem);
    t.StaticText7->setText(m.rotuloCabecalho);
    // Red marks a discount in money, navy one in percent.
    const QString cor = m.emValor ? QStringLiteral("color: red;") : QStringLiteral("color: navy;");
    t.LblDescItem->setStyleSheet(cor);
    t.StaticText7->setStyleSheet(cor);
}

// --- Confirmation ---

void TItemEntradaTela::focaRecusa(FocoItem foco)
{
    QWidget* w = nullptr;
    // Nenhum leaves the pointer null and the focus where it is. A new FocoItem value needs a case
    // here, or its refusal would not move the focus.
    switch (foco) {
    case FocoItem::CbxNome: w = t.CbxNome; break;
    case FocoItem::EdtQtdNota: w = t.EdtQtdNota; break;
    case FocoItem::Grade: w = t.SgDados; break;
    case FocoItem::EdtPrecoEmbalagem: w = t.EdtPrecoEmbalagem; break;
    case FocoItem::EdtPVenda_A: w = t.EdtPVenda_A; break;
    case FocoItem::EdtPCompra: w = t.EdtPCompra; break;
    case FocoItem::EdtMarkup: w = t.EdtMarkup; break;
    case FocoItem::EdtPVenda: w = t.EdtPVenda; break;
    case FocoItem::EdtCFOProduto: w = t.EdtCFOProduto; break;
    case FocoItem::Nenhum: break;
    }
    if (w)
        w->setFocus();
}

// Leaving the wholesale price is what confirms the item. The quantity is brought up to date, the
// checks run from the missing person to the wholesale cost, and the first refusal ends the method
// with the focus on the box to correct; otherwise confirmaItem launches the line. A true
// doFormCodFornecedor leaves out the CST check.
void TItemEntradaTela::EdtPVenda_AExit(bool doFormCodFornecedor)
{
    const int tipo = t.CbxTipo->currentIndex();
    // The line as it stands: its stock quantity from the purchase boxes, whichever was left last.
    if (!t.isImportacaoXML && !t.EdtCdCodigo->text().trimmed().isEmpty())
        t.pgItem->atualizaQuantidade();
    // While the wholesale box is hidden this whole block is skipped, and the line goes straight to
    // confirmaItem with its own checks.
    if (!t.EdtPVenda_A->isHidden()) {
        if (t.EdtPVenda_A->text().isEmpty())
            t.EdtPVenda_A->setText(QStringLiteral("0,00"));
        // The texts are copied after atualizaQuantidade, so the checks see the renewed quantity
        // and unit price.
        ConfirmacaoItem c;
        c.tipo = tipo;
        c.importacaoXML = t.isImportacaoXML;
        c.temPessoa = !t.CbxCdNome->currentText().trimmed().isEmpty();
        c.qtd = t.EdtQtd->text();
        c.pCompra = t.EdtPCompra->text();
        c.pVendaA = t.EdtPVenda_A->text();
        // The inner block ends the Enter suspension before the focus moves, so it covers only the
        // message.
        const auto recusa = [this](const RecusaItem& r) {
            {
                zv::SemEnterParaTab semEnter;
                zv::mensagens().avisa(r.mensagem);
            }
            focaRecusa(r.foco);
        };
        if (!c.temPessoa) {
            // The result is dereferenced without a test, so ConfereItem must go on refusing an
            // item without a person. This case comes first so that a missing person is reported
            // before a wrong CST.
            recusa(*ConfereItem(c));
            return;
        }
        if (!doFormCodFornecedor) {
            QString mensagem;
            if (!validarCSTPisCofins(tipo, EstadoLogin().tpEmpresa, t.EdtCdCodigo->text().toInt(), t.cbxCST_PIS_COFINS->currentText(),
                                     mensagem, t.EdtCFOProduto->text().trimmed(), t.CbxCdNome->currentText().toInt())) {
                {
                    zv::SemEnterParaTab semEnter;
                    zv::mensagens().mostra(Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
                }
                if (t.cbxCST_PIS_COFINS->isEnabled())
                    t.cbxCST_PIS_COFINS->setFocus();
                return;
            }
        }
        if (const auto r = ConfereItem(c)) {
            recusa(*r);
            return;
        }
        const double atacado = numeroDe(t.EdtPVenda_A);
        t.EdtPVenda_A->setText(textoNumero(atacado, 3));
        const int cd = t.EdtCdCodigo->text().toInt();
        const bool consumo = isProdutoConsumo(cd);
        // Only a warning: the confirmation goes on. The margin of 0,01 absorbs rounding, so
        // against 10,00 a price of 9,995 passes in silence while 9,98 warns. Consumption products
        // are exempt.
        if (atacado < numeroDe(t.EdtPrecoOld_A) - 0.01 && !consumo) {
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(QStringLiteral("O novo preço de venda do atacado é menor que o preço atual do cadastro!"));
        }
        // An empty purchase price stops every kind but 2, without a message; the focus shows where
        // to go, the grid for an XML receipt and the price box otherwise.
        if (t.EdtPCompra->text().isEmpty() && tipo != 2) {
            focaRecusa(t.isImportacaoXML ? FocoItem::Grade : FocoItem::EdtPCompra);
            return;
        }
        // Both sides from the line as it stands: the retail price may never have been left since
        // the cost was typed, and the margin refusal of the confirmation reads its margin.
        if (ConfereMargemDoTipo(tipo))
            recalcula(2);
        // Must precede the check below, which compares the typed wholesale price with the
        // wholesale cost this recalculation leaves in lblCustoFinal_A.
        recalcula(1);
        if (const auto r = ConfereCustoAtacado(tipo, !t.terminouImporta, consumo, ConfereCustoAtacadoLigado(), numeroDe(t.EdtPVenda_A),
                                               numeroDe(t.lblCustoFinal_A->text()))) {
            recusa(*r);
            return;
        }
    }
    confirmaItem();
}

// Launches the checked line. An XML receipt already has its items, so the line replaces the one at
// the current row and the panel moves to the next; otherwise the item is appended and the code box
// waits for another.
void TItemEntradaTela::confirmaItem()
{
    const int tipo = t.CbxTipo->currentIndex();
    // The question comes only while terminouImporta is set; a "no" returns to the retail price and
    // changes nothing.
    if (t.terminouImporta) {
        zv::SemEnterParaTab semEnter;
        if (!zv::mensagens().pergunta(QStringLiteral("Confirma o lançamento desse produto?"))) {
            t.EdtPVenda->setFocus();
            return;
        }
    }
    if (const auto r = ConfereCfopItem(tipo, t.EdtCfop->text(), t.EdtCFOProduto->text())) {
        {
            zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(r->mensagem);
        }
        focaRecusa(r->foco);
        return;
    }
    // No item means that nothing is launched, and the panel keeps what was typed.
    const std::optional<TItensEntrada> item = t.pgItem->criarItemEntrada(tipo);
    if (!item)
        return;
    if (t.isImportacaoXML) {
        TItensEntrada it = *item;
        it.setisModificado(QStringLiteral("S"));
        // Counted from 1, while the grid and the list count from 0. With no current row it becomes
        // 0, and the test below then leaves the list alone.
        const int linha = t.SgDados->currentRow() + 1;
        if (linha >= 1 && linha - 1 < t.listaItens.size())
            t.listaItens[linha - 1] = it;
        // The lots are recorded under the same 1-based line number; a factor not above zero is
        // replaced by 1 so that it does not cancel the quantity.
        if (t.loteHabilitado())
            t.lotes().InserirLoteTemporario(QString::number(it.produto()->cdProduto()), QStringLiteral("%"),
                                            it.fatorConversao() > 0 ? it.fatorConversao() : 1, t.DtEmissao->date(), t.DtEmissao->date(),
                                            linha, numeroDe(t.EdtQtdNota), false);
        // The grid is rebuilt from listaItens, so the list has to be changed before this call.
        t.CarregarItensGrid();
        // As a 0-based row, linha is already the next item. Confirming the second of five gives
        // linha 2, so row 2 is selected and t.Linha becomes 3. After the last item linha equals
        // the size and the panel stays put.
        if (linha < t.listaItens.size()) {
            t.SgDados->setCurrentCell(linha, 0);
            t.Linha = linha + 1;
            t.pgItem->CarregaEditsProduto(t.Linha);
        }
        return;
    }
    t.AcrescentaItemEntrada(*item);
    t.CarregarItensGrid();
    // The new item is the last of the list, so its 0-based row is the size less one.
    t.SgDados->setCurrentCell(t.listaItens.size() - 1, 0);
    t.EdtCodigo->setFocus();
}

} // namespace zv::recebimento

#include "moc_ItemEntradaTela.cpp"
