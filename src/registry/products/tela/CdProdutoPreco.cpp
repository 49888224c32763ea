// The price page "Composição de Preço" of the product screen: cost composition, margins, markups
// and suggested prices of the retail and wholesale columns. The rules live in ComposicaoPreco;
// each handler copies the page's texts in, runs the rule and copies the texts out.
#include "products/tela/CdProduto.h"
#include "products/tela/ComposicaoPreco.h"
#include "products/comum/NumeroTela.h"

#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

using zv::cadprodutos::numero;
using zv::cadprodutos::ValoresPreco;

namespace {

// Colour of a shown substitution MVA field.
const QString CorMva = QStringLiteral("background: #a6caf0;");

// Writes only when the text differs. setText on a line edit moves the cursor and signals a change
// even for equal text, and gravaValoresPreco passes nearly the whole page through here after each
// rule.
void escreve(QLineEdit* e, const QString& texto)
{
    if (e->text() != texto)
        e->setText(texto);
}

void escreve(QLabel* l, const QString& texto)
{
    if (l->text() != texto)
        l->setText(texto);
}

// A moment as the record's field shows it: the date, and the time when there is one.
QString textoMomento(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDateTime m = v.toDateTime();
    // A value that cannot be read as a moment is shown as it came instead of being dropped.
    if (!m.isValid())
        return v.toString();
    // A time of exactly midnight is taken as a field that holds only a date, so no time is shown
    // for it.
    if (m.time() == QTime(0, 0))
        return m.date().toString(QStringLiteral("dd/MM/yyyy"));
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

// Collects what the rules need beyond the page's texts: the configuration, whether the product is
// being entered, the login's rate and the MVAST of the current list row.
zv::cadprodutos::ContextoPreco TFrmCdProduto::contextoPreco() const
{
    zv::cadprodutos::ContextoPreco c;
    c.config = m_config;
    c.novo = Status == Novo;
    c.AliquotaSimples = EstadoLogin().AliquotaSimples;
    if (temLinhaLista()) {
        const QSqlRecord r = linhaLista();
        // indexOf answers -1 when the list's query has no such column, and the value is then 0; a
        // null column also converts to 0. Without a current row the field keeps the default of its
        // type.
        const int i = r.indexOf(QStringLiteral("MVAST"));
        c.mvastGravado = i < 0 ? 0 : r.value(i).toDouble();
    }
    return c;
}

// Copies the page into a plain structure for a rule to work on; gravaValoresPreco is its
// counterpart. The state, the tax combos, EdtValorImposto, EdtReducao, Edit9, Edit11, EdtValorIPI
// and CkbMVAST are only read: a change a rule makes to them does not come back to the page. Any
// other new field has to be added to both methods.
ValoresPreco TFrmCdProduto::valoresPreco() const
{
    ValoresPreco v;
    v.Edt_Uf_Forneced = Edt_Uf_Forneced->text();
    v.CbxST = CbxST->currentText();
    v.CbxTributacao = CbxTributacao->currentText();
    v.EdtValorImposto = EdtValorImposto->text();
    v.EdtReducao = EdtReducao->text();
    v.Edit9 = Edit9->text();
    v.Edit11 = Edit11->text();
    v.EdtValorIPI = EdtValorIPI->text();
    v.CkbMVAST = CkbMVAST->isChecked();
    v.EdtMVAST = EdtMVAST->text();
    v.EdtMVASTRET = EdtMVASTRET->text();
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // field whenever another page is in front, and the rules would then see the MVA fields as
    // switched off.
    v.EdtMVASTVisivel = !EdtMVAST->isHidden();
    v.EdtMVASTRETVisivel = !EdtMVASTRET->isHidden();
    v.lblMVAVisivel = !lblMVA->isHidden();
    // The flag is a property set by gravaValoresPreco, and reads false until the first rule has
    // run. The edit's own read-only state would not do, since it is also set while browsing.
    v.Edt_IcmsSubSomenteLeitura = Edt_IcmsSub->property("icmsSubFixo").toBool();

    v.EdtValCompra = EdtValCompra->text();
    v.EdtIcms = EdtIcms->text();
    v.EdtRedIcmComp = EdtRedIcmComp->text();
    v.LblIcms = LblIcms->text();
    v.EdtIpi = EdtIpi->text();
    v.LblIpi = LblIpi->text();
    v.LblCompraIpi = LblCompraIpi->text();
    v.Edt_IcmsSub = Edt_IcmsSub->text();
    v.LblIcms_Sub = LblIcms_Sub->text();
    v.EdtFrete = EdtFrete->text();
    v.LblFrete = LblFrete->text();
    v.LblIcmsFrete = LblIcmsFrete->text();
    v.edtAliqCredPisCofins = edtAliqCredPisCofins->text();
    v.lblCredPisCofins = lblCredPisCofins->text();
    v.LblAquisicao = LblAquisicao->text();
    // The label in front of the credit doubles as the stored state: "(=)" means the credit is
    // retained. gravaValoresPreco writes the same text, so changing it in one place breaks the
    // other.
    v.creditoRetido = Label28->text() == QLatin1String("(=)");

    v.lblAliqDebPisCofins = lblAliqDebPisCofins->text();
    v.lblDebPisCofins = lblDebPisCofins->text();
    v.lblDebPisCofins_A = lblDebPisCofins_A->text();
    v.lblAliqDebIrCsll = lblAliqDebIrCsll->text();
    v.lblDebIrCsll = lblDebIrCsll->text();
    v.lblDebIrCsll_A = lblDebIrCsll_A->text();
    v.EdtOutrosImpostos = EdtOutrosImpostos->text();
    v.LblOutrosImpostos = LblOutrosImpostos->text();
    v.LblOutrosImpostos_A = LblOutrosImpostos_A->text();
    v.LblIcmsC01 = LblIcmsC01->text();
    v.LblIcmsC02 = LblIcmsC02->text();
    v.LblIcmsC02_A = LblIcmsC02_A->text();
    v.EdtCustoFixo = EdtCustoFixo->text();
    v.LblCustoFixo = LblCustoFixo->text();
    v.LblCustoFixo_A = LblCustoFixo_A->text();
    v.lblvIpiVarejo = lblvIpiVarejo->text();
    v.lblvIpiAtacado = lblvIpiAtacado->text();
    v.LblCustoFinal = LblCustoFinal->text();
    v.LblCustoFinal_A = LblCustoFinal_A->text();
    v.EdtMargem = EdtMargem->text();
    v.EdtMargem_A = EdtMargem_A->text();
    v.LblMargem = LblMargem->text();
    v.LblMargem_A = LblMargem_A->text();
    v.EdtMarkup = EdtMarkup->text();
    v.EdtMarkup_A = EdtMarkup_A->text();
    v.LblPrecoSugerido = LblPrecoSugerido->text();
    v.LblPrecoSugerido_A = LblPrecoSugerido_A->text();
    v.EdtValor = EdtValor->text();
    v.EdtVlatacado = EdtVlatacado->text();
    v.edtValorNovo = edtValorNovo->text();
    v.edtVlAtacadoNovo = edtVlAtacadoNovo->text();

    // These four values have no field on the page. They live in members of the screen and pass
    // through the structure so that one rule's result is there for the next.
    v.Desc_Federal = Desc_Federal;
    v.vDesc_Federal = vDesc_Federal;
    v.vauxi_Credito_PIS_COFINS = vauxi_Credito_PIS_COFINS;
    v.vAliquota = vAliquota;
    return v;
}

// Puts a rule's result back on the page. Only differing texts are written, and labels and the
// picture that belong to an MVA field are shown or hidden along with it.
void TFrmCdProduto::gravaValoresPreco(const ValoresPreco& v)
{
    escreve(EdtMVAST, v.EdtMVAST);
    escreve(EdtMVASTRET, v.EdtMVASTRET);
    EdtMVAST->setVisible(v.EdtMVASTVisivel);
    lblMVAST->setVisible(v.EdtMVASTVisivel);
    EdtMVAST->setStyleSheet(v.EdtMVASTVisivel ? CorMva : QString());
    EdtMVASTRET->setVisible(v.EdtMVASTRETVisivel);
    EdtMVASTRET->setStyleSheet(v.EdtMVASTRETVisivel ? CorMva : QString());
    lblMVA->setVisible(v.lblMVAVisivel);
    Image2->setVisible(v.lblMVAVisivel);
    // While a substitution MVA applies the substitution rate is fixed; otherwise it follows the
    // screen's state (open while a product is changed or entered).
    const bool estavaFixo = Edt_IcmsSub->property("icmsSubFixo").toBool();
    // Written after the old value was read, because the condition below needs both: a rate that
    // was fixed and no longer is has to be released.
    Edt_IcmsSub->setProperty("icmsSubFixo", v.Edt_IcmsSubSomenteLeitura);
    // The rate field is touched in three cases: it is fixed now, it was fixed until now, or it is
    // still locked while the product is being edited. Otherwise it stays as the screen left it.
    if (v.Edt_IcmsSubSomenteLeitura || estavaFixo || (editando() && Edt_IcmsSub->isReadOnly())) {
        // Once an MVA stops applying, the field opens only if the screen is editing; while
        // browsing it stays locked for that other reason.
        const bool fixo = v.Edt_IcmsSubSomenteLeitura || !editando();
        Edt_IcmsSub->setReadOnly(fixo);
        QPalette p = Edt_IcmsSub->palette();
        // The colour tells the reasons apart: ToolTipBase when an MVA fixes the rate, Window when
        // the field is locked by browsing, Base when it is open.
        p.setColor(QPalette::Base, QApplication::palette().color(v.Edt_IcmsSubSomenteLeitura ? QPalette::ToolTipBase
                                                                 : fixo                        ? QPalette::Window
                                                                                               : QPalette::Base));
        Edt_IcmsSub->setPalette(p);
    }

    escreve(EdtValCompra, v.EdtValCompra);
    escreve(EdtIcms, v.EdtIcms);
    escreve(EdtRedIcmComp, v.EdtRedIcmComp);
    escreve(LblIcms, v.LblIcms);
    escreve(EdtIpi, v.EdtIpi);
    escreve(LblIpi, v.LblIpi);
    escreve(LblCompraIpi, v.LblCompraIpi);
    escreve(Edt_IcmsSub, v.Edt_IcmsSub);
    escreve(LblIcms_Sub, v.LblIcms_Sub);
    escreve(EdtFrete, v.EdtFrete);
    escreve(LblFrete, v.LblFrete);
    escreve(LblIcmsFrete, v.LblIcmsFrete);
    escreve(edtAliqCredPisCofins, v.edtAliqCredPisCofins);
    escreve(lblCredPisCofins, v.lblCredPisCofins);
    escreve(LblAquisicao, v.LblAquisicao);
    // valoresPreco recovers creditoRetido from this exact text at the next rule, so the label
    // holds state and not just a sign.
    escreve(Label28, v.creditoRetido ? QStringLiteral("(=)") : QStringLiteral("( - )"));
    Label28->setStyleSheet(v.creditoRetido ? QStringLiteral("color: teal;") : QStringLiteral("color: red;"));

    escreve(lblAliqDebPisCofins, v.lblAliqDebPisCofins);
    escreve(lblDebPisCofins, v.lblDebPisCofins);
    escreve(lblDebPisCofins_A, v.lblDebPisCofins_A);
    escreve(lblAliqDebIrCsll, v.lblAliqDebIrCsll);
    escreve(lblDebIrCsll, v.lblDebIrCsll);
    escreve(lblDebIrCsll_A, v.lblDebIrCsll_A);
    escreve(EdtOutrosImpostos, v.EdtOutrosImpostos);
    escreve(LblOutrosImpostos, v.LblOutrosImpostos);
    escreve(LblOutrosImpostos_A, v.LblOutrosImpostos_A);
    escreve(LblIcmsC01, v.LblIcmsC01);
    escreve(LblIcmsC02, v.LblIcmsC02);
    escreve(LblIcmsC02_A, v.LblIcmsC02_A);
    escreve(EdtCustoFixo, v.EdtCustoFixo);
    escreve(LblCustoFixo, v.LblCustoFixo);
    escreve(LblCustoFixo_A, v.LblCustoFixo_A);
    escreve(lblvIpiVarejo, v.lblvIpiVarejo);
    escreve(lblvIpiAtacado, v.lblvIpiAtacado);
    escreve(LblCustoFinal, v.LblCustoFinal);
    escreve(LblCustoFinal_A, v.LblCustoFinal_A);
    escreve(EdtMargem, v.EdtMargem);
    escreve(EdtMargem_A, v.EdtMargem_A);
    escreve(LblMargem, v.LblMargem);
    escreve(LblMargem_A, v.LblMargem_A);
    escreve(EdtMarkup, v.EdtMarkup);
    escreve(EdtMarkup_A, v.EdtMarkup_A);
    escreve(LblPrecoSugerido, v.LblPrecoSugerido);
    escreve(LblPrecoSugerido_A, v.LblPrecoSugerido_A);
    escreve(EdtValor, v.EdtValor);
    escreve(EdtVlatacado, v.EdtVlatacado);
    escreve(edtValorNovo, v.edtValorNovo);
    escreve(edtVlAtacadoNovo, v.edtVlAtacadoNovo);

    // Kept for the next valoresPreco, which hands them to the following rule.
    Desc_Federal = v.Desc_Federal;
    vDesc_Federal = v.vDesc_Federal;
    vauxi_Credito_PIS_COFINS = v.vauxi_Credito_PIS_COFINS;
    vAliquota = v.vAliquota;
}

// The single path from the page to a rule and back: read all, run, write all. The rule changes v
// through composicao, and v is what gets written. If the rule throws, the page keeps its texts,
// since nothing is written before the rule has finished.
void TFrmCdProduto::executaComposicao(const std::function<void(zv::cadprodutos::ComposicaoPreco&)>& regra)
{
    ValoresPreco v = valoresPreco();
    zv::cadprodutos::ComposicaoPreco composicao(v, contextoPreco());
    regra(composicao);
    gravaValoresPreco(v);
    // Once the focus change that ran the rule is over.
    if (composicao.faltouFornecedor)
        QTimer::singleShot(0, this, zv::guardado(this, [this] {
                               // Changing page and moving the focus makes a price field lose it.
                               // With this flag up saidaPreco runs no handler, so the jump to the
                               // supplier does not start another rule. It falls back when the
                               // lambda ends.
                               const QScopedValueRollback<bool> semSaidas(semSaidasPreco, true);
                               PgCtrolDadosProdutos->setCurrentIndex(Geral);
                               CbxCdFornecedor->setFocus();
                           }));
}

// --- Operations ---

void TFrmCdProduto::RecalculaComposicao()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.RecalculaComposicao(); });
}

// This and the wrappers down to AplicaPrecoAtacadoNovo run the rule of the same name. Each call
// reads and writes the whole page, so a second one starts from the texts left by the first, at the
// precision those texts show.
void TFrmCdProduto::CalculaMargemPelaVenda()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.CalculaMargemPelaVenda(); });
}

void TFrmCdProduto::CalculaCustoAquisicao()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.CalculaCustoAquisicao(); });
}

void TFrmCdProduto::CalculaIcmsVenda()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.CalculaIcmsVenda(); });
}

void TFrmCdProduto::CalculaIpiVenda()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.CalculaIpiVenda(); });
}

void TFrmCdProduto::CalculaCreditoIcms()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.CalculaCreditoIcms(); });
}

void TFrmCdProduto::configurarCamposMVA()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.configurarCamposMVA(); });
}

void TFrmCdProduto::AplicaDescontoFederal()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.AplicaDescontoFederal(); });
}

void TFrmCdProduto::VerificaPrecoVenda()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.VerificaPrecoVenda(); });
}

void TFrmCdProduto::AplicaPrecoAtacadoNovo()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.AplicaPrecoAtacadoNovo(); });
}

// The margins and markups of the load, worked back from the stored prices.
void TFrmCdProduto::calculaPrecos()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.MargensDosPrecos(); });
}

// Shows in the price fields' tooltips when and by whom each price was last changed, for the
// product in EdtCodProd. The person joins are left joins, so a change without a known person still
// brings its date.
void TFrmCdProduto::CarregaHistoricoPrecos()
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT A.dtAlteracaoVarejo, P.nmPessoa AS PessoaVarejo, A.dtAlteracaoAtacado, "
                                            "P2.nmPessoa AS PessoaAtacado, A.dtAlteracaoCompra, P3.nmPessoa AS PessoaCompra "
                                            "FROM AlteracaoPreco A LEFT JOIN Pessoa P ON A.cdPessoaVarejo = P.cdPessoa "
                                            "LEFT JOIN Pessoa P2 ON A.cdPessoaAtacado = P2.cdPessoa LEFT JOIN Pessoa P3 "
                                            "ON A.cdPessoaCompra = P3.cdPessoa WHERE (A.cdProduto = :codigo)"));
    q.param(QStringLiteral("codigo"), EdtCodProd->text().toInt());
    q.executa();
    // Only the first row is used. Without one, both lambdas answer empty texts, and the tooltips
    // keep their fixed words with nothing after "Alterado em" and "por".
    const bool achou = q.proxima();
    const auto momento = [&](int i) { return achou ? textoMomento(q.valor(i)) : QString(); };
    const auto nome = [&](int i) { return achou ? q.valor(i).toString() : QString(); };
    const QString alterado = QStringLiteral(". Alterado em ");
    const QString por = QStringLiteral(" por ");
    // The positions follow the SELECT: 0 and 1 are the retail moment and person, 2 and 3 the
    // wholesale ones, 4 and 5 the purchase ones. Reordering the columns means changing these
    // numbers.
    EdtValCompra->setToolTip(QStringLiteral("Preco de compra") + alterado + momento(4) + por + nome(5));
    EdtValor->setToolTip(QStringLiteral("Preco de venda para o varejo") + alterado + momento(0) + por + nome(1));
    edtValorNovo->setToolTip(EdtValor->toolTip());
    EdtVlatacado->setToolTip(QStringLiteral("Preco de venda para o atacado") + alterado + momento(2) + por + nome(3));
    edtVlAtacadoNovo->setToolTip(EdtVlatacado->toolTip());
}

// Answers an empty text when no person has the code.
QString TFrmCdProduto::NomePessoaAlteracao(int pessoa)
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cdPessoa"));
    q.param(QStringLiteral("cdPessoa"), pessoa);
    q.executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

// --- Exits ---

namespace {

// Empty reads "0,00"; rewritten with two decimals.
void normalizaTaxa(QLineEdit* e) { escreve(e, zv::cadprodutos::normalizaTaxa(e->text())); }

} // namespace

void TFrmCdProduto::EdtValorExit() { CalculaMargemPelaVenda(); }

void TFrmCdProduto::EdtValCompraExit()
{
    bool ok = false;
    double v = numero(EdtValCompra->text(), &ok);
    // Empty, zero and negative entries all become 0.001, so "-5" is replaced and not refused. The
    // ok flag matters only for a value above zero; the exception then leaves before the text is
    // rewritten or anything is recalculated.
    if (EdtValCompra->text().trimmed().isEmpty() || v <= 0)
        v = 0.001;
    else if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um valor válido").arg(EdtValCompra->text()));
    // The value goes through Currency with four decimals first and is then shown with the number
    // of decimals configured for prices. It must be written before the recalculation, which reads
    // the field's text.
    EdtValCompra->setText(FormataDecimais(m_config.CasasPreco, zv::Currency::paraQuatroCasas(v).paraDouble()));
    RecalculaComposicao();
}

// Also the exit of edtAliqCredPisCofins in saidaPreco's table, so leaving either field
// recalculates the composition. As in the similar exits below, the rate is normalised first
// because the rule reads it from the page.
void TFrmCdProduto::EdtIcmsExit()
{
    normalizaTaxa(EdtIcms);
    RecalculaComposicao();
}

void TFrmCdProduto::EdtIpiExit()
{
    normalizaTaxa(EdtIpi);
    RecalculaComposicao();
}

void TFrmCdProduto::EdtFreteExit()
{
    normalizaTaxa(EdtFrete);
    RecalculaComposicao();
}

void TFrmCdProduto::EdtOutrosImpostosExit()
{
    normalizaTaxa(EdtOutrosImpostos);
    RecalculaComposicao();
}

void TFrmCdProduto::EdtCustoFixoExit()
{
    normalizaTaxa(EdtCustoFixo);
    RecalculaComposicao();
}

// The flag passed to MargemDigitada picks the column: false for retail here, true for wholesale in
// EdtMargem_AExit.
void TFrmCdProduto::EdtMargemExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.MargemDigitada(false); });
}

void TFrmCdProduto::EdtMargem_AExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.MargemDigitada(true); });
}

void TFrmCdProduto::EdtMarkupExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.MarkupVarejo(); });
}

void TFrmCdProduto::EdtMarkup_AExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.MarkupAtacado(); });
}

void TFrmCdProduto::edtValorNovoExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.PrecoNovoVarejo(); });
}

void TFrmCdProduto::edtVlAtacadoNovoExit()
{
    AplicaPrecoAtacadoNovo();
    // The focus moves on to the save button, but only when it is enabled, as a disabled button
    // cannot take the focus.
    if (BtnMdSalvar->isEnabled())
        BtnMdSalvar->setFocus();
}

void TFrmCdProduto::EdtVlatacadoExit()
{
    executaComposicao([](zv::cadprodutos::ComposicaoPreco& c) { c.PrecoAtacado(); });
}

// Only formats the text and starts no rule: an empty field or a single space becomes "0,00",
// anything else is rewritten with two decimals.
void TFrmCdProduto::EdtCustoMedioExit()
{
    const QString t = EdtCustoMedio->text();
    escreve(EdtCustoMedio, t.isEmpty() || t == QLatin1String(" ") ? QStringLiteral("0,00")
                                                                    : zv::formataNumero(numero(t), 2, false));
}

void TFrmCdProduto::EdtVlCustoAvulsoExit()
{
    escreve(EdtVlCustoAvulso, zv::formataNumero(numero(EdtVlCustoAvulso->text()), 2, false));
}

void TFrmCdProduto::EdtRedIcmCompExit()
{
    const double reducao = numero(EdtRedIcmComp->text());
    escreve(EdtRedIcmComp, zv::formataNumero(reducao, 2, false));
    // Both ends are accepted: 0 and 100 pass, while 150 or -1 brings the warning, resets the field
    // to "0,00" and returns the focus to it. The recalculation is left to the next exit from the
    // field.
    if (reducao > 100 || reducao < 0) {
        zv::mensagens().avisa(QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!"));
        EdtRedIcmComp->setText(QStringLiteral("0,00"));
        EdtRedIcmComp->setFocus();
        return;
    }
    RecalculaComposicao();
}

// Tidies the text only. EdtMVASTRETExit below also recalculates the composition.
void TFrmCdProduto::EdtMVASTExit() { normalizaTaxa(EdtMVAST); }

void TFrmCdProduto::EdtMVASTRETExit()
{
    normalizaTaxa(EdtMVASTRET);
    RecalculaComposicao();
}

void TFrmCdProduto::CbxTributacaoExit()
{
    // A new tax choice is worked through only when there is a composition to update: both the
    // acquisition cost and the purchase price must be above zero. On a product with a purchase
    // price of "0,00" it changes nothing. CbxSTExit follows the same rule.
    if (numero(LblAquisicao->text()) > 0 && numero(EdtValCompra->text()) > 0)
        RecalculaComposicao();
}

void TFrmCdProduto::CbxSTExit() { CbxTributacaoExit(); }

void TFrmCdProduto::CkbMVASTClick() { configurarCamposMVA(); }

// The price page repeats the product's code and description in its own fields. They are copied at
// each entry to the page, since they may have changed on another page meanwhile.
void TFrmCdProduto::TabSheetComposicaoPrecoEnter()
{
    Edit1->setText(EdtCodProd->text());
    Edit2->setText(EdtDescricao->text());
}

// --- Wiring ---

void TFrmCdProduto::ligaSinaisPreco()
{
    // The same fields as in saidaPreco's table. A field needs both entries: without this one its
    // events are not watched here, and without the other saidaPreco does not recognise it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             EdtIcms, edtAliqCredPisCofins, EdtIpi, EdtFrete, EdtOutrosImpostos, EdtCustoFixo, EdtMargem, EdtMargem_A,
             EdtMarkup, EdtMarkup_A, edtValorNovo, edtVlAtacadoNovo, EdtVlatacado, EdtCustoMedio, EdtVlCustoAvulso,
             EdtRedIcmComp, EdtMVAST, EdtMVASTRET, CbxTributacao, CbxST})
        w->installEventFilter(this);
    // clicked is raised by the user's action and not by setChecked, so code that fills in the box
    // does not run the rule.
    connect(CkbMVAST, &QCheckBox::clicked, this, zv::guardado(this, [this] { CkbMVASTClick(); }));
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (PgCtrolDadosProdutos->currentIndex() == ComposicaoPreco)
                    TabSheetComposicaoPrecoEnter();
            }));
}

// Finds the exit handler of a price field and runs it if the field can be edited. The answer says
// whether alvo is a price field, not whether the handler ran, so a locked field also answers true.
bool TFrmCdProduto::saidaPreco(QObject* alvo)
{
    using Saida = void (TFrmCdProduto::*)();
    struct Campo {
        QObject* campo;
        Saida saida;
    };
    // Built at each call from the current pointers. Two fields may share a handler, as EdtIcms and
    // edtAliqCredPisCofins do, but a field should appear once, because the search stops at its
    // first match.
    const Campo campos[] = {
        {EdtIcms, &TFrmCdProduto::EdtIcmsExit},
        {edtAliqCredPisCofins, &TFrmCdProduto::EdtIcmsExit},
        {EdtIpi, &TFrmCdProduto::EdtIpiExit},
        {EdtFrete, &TFrmCdProduto::EdtFreteExit},
        {EdtOutrosImpostos, &TFrmCdProduto::EdtOutrosImpostosExit},
        {EdtCustoFixo, &TFrmCdProduto::EdtCustoFixoExit},
        {EdtMargem, &TFrmCdProduto::EdtMargemExit},
        {EdtMargem_A, &TFrmCdProduto::EdtMargem_AExit},
        {EdtMarkup, &TFrmCdProduto::EdtMarkupExit},
        {EdtMarkup_A, &TFrmCdProduto::EdtMarkup_AExit},
        {edtValorNovo, &TFrmCdProduto::edtValorNovoExit},
        {edtVlAtacadoNovo, &TFrmCdProduto::edtVlAtacadoNovoExit},
        {EdtVlatacado, &TFrmCdProduto::EdtVlatacadoExit},
        {EdtCustoMedio, &TFrmCdProduto::EdtCustoMedioExit},
        {EdtVlCustoAvulso, &TFrmCdProduto::EdtVlCustoAvulsoExit},
        {EdtRedIcmComp, &TFrmCdProduto::EdtRedIcmCompExit},
        {EdtMVAST, &TFrmCdProduto::EdtMVASTExit},
        {EdtMVASTRET, &TFrmCdProduto::EdtMVASTRETExit},
        {CbxTributacao, &TFrmCdProduto::CbxTributacaoExit},
        {CbxST, &TFrmCdProduto::CbxSTExit},
    };
    for (const Campo& c : campos) {
        if (c.campo != alvo)
            continue;
        // A locked field (browsing) is only looked at.
        const auto* e = qobject_cast<const QLineEdit*>(alvo);
        // The cast is sound because alvo has just matched an entry of the table, and those are all
        // widgets. For the two combo boxes e is null, so only the enabled state counts for them.
        const auto* w = static_cast<const QWidget*>(alvo);
        // Three things hold a handler back: the jump to the supplier started by executaComposicao,
        // a disabled field and a read-only edit. Without the last, merely passing through the
        // fields while browsing would recalculate and rewrite the page.
        if (!semSaidasPreco && w->isEnabled() && !(e && e->isReadOnly()))
            zv::protege(this, [&] { (this->*c.saida)(); });
        return true;
    }
    return false;
}
