// Saving a product: the chain of checks and corrections that runs before the writes. A check that
// fails stops the save with the typed values kept and the state unchanged, usually on the
// offending page and field; a few only correct a field and let the save go on.
#include "products/tela/CdProduto.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/GravacaoProduto.h"

#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using zv::cadprodutos::numero;

namespace {

const QString SalvarMesmoAssim = QStringLiteral("\r \rDeseja salvar mesmo assim?");

// The control's own visibility as the screen sets it, whatever page is in front.
bool visivel(const QWidget* w) { return !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)); }

// A value typed above zero; a text that is not a number is not.
bool acimaDeZero(const QString& texto)
{
    bool ok = false;
    const double v = numero(texto, &ok);
    return ok && v > 0;
}

bool igual(double a, double b) { return qAbs(a - b) < 1e-9; }

// The first required control among the container's direct children that is empty, as the
// required-field check sees it.
QWidget* obrigatorioVazio(QWidget* container)
{
    for (QObject* filho : container->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w || !w->property("obrigatorio").toBool())
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text().isEmpty())
            return w;
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->currentText().isEmpty())
            return w;
    }
    return nullptr;
}

// The ICMS situation's last two characters as a whole number (-1 when they are not one).
int finalSituacao(const QString& situacao)
{
    bool ok = false;
    const int v = situacao.right(2).toInt(&ok);
    return ok ? v : -1;
}

} // namespace

void TFrmCdProduto::mostraPaginaSalvar(QWidget* pagina, QWidget* foco, bool seleciona)
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroDados)
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    if (pagina && PgCtrolDadosProdutos->currentWidget() != pagina)
        PgCtrolDadosProdutos->setCurrentWidget(pagina);
    if (auto* e = qobject_cast<QLineEdit*>(foco); e && seleciona)
        e->selectAll();
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

bool TFrmCdProduto::obrigatoriosPreenchidos(QWidget* pagina, std::initializer_list<QWidget*> conjuntos)
{
    for (QWidget* c : conjuntos) {
        QWidget* vazio = obrigatorioVazio(c);
        if (!vazio)
            continue;
        // The check warns first; the page then comes to the front with the empty control focused
        // (entering the tax page copies the description in, so that stop happens once).
        CamposObrigatorios(c);
        mostraPaginaSalvar(pagina, vazio);
        return false;
    }
    return true;
}

void TFrmCdProduto::BtnMdSalvarClick()
{
    BtnMdImprimir->setEnabled(false);
    // A box holding a text that is no number stops the save here, named: nothing is read as 0.
    if (!ConfereAntesDeSalvar() || !verificaSalvarComum())
        return;
    if (Status == Novo) {
        if (!verificaSalvarNovo())
            return;
        GravaProdutoNovo();
        return;
    }
    if (!verificaSalvarAlteracao())
        return;
    // The write fills the price-change record itself, from the row it locks.
    GravaProdutoAlterado();
}

bool TFrmCdProduto::verificaSalvarComum()
{
    const bool servico = Label13->text() == zv::cadprodutos::LegendaServico;
    const bool mercadoria = Label13->text() == zv::cadprodutos::LegendaMercadoria;

    // Required fields of "Geral": the description, invoice description and unit on the page, the
    // supplier, maker, group and subgroup each in the row of its look-up.
    if (!obrigatoriosPreenchidos(TbSheetGeral, {TbSheetGeral, CbxCdFornecedor->parentWidget(),
                                                EdtCdFabricante->parentWidget(), EdtCdGrupo->parentWidget(),
                                                EdtcdSubGrupo->parentWidget()}))
        return false;

    // The scale label's days of validity: a whole number of days, 0 or more (empty is none).
    if (!zv::cadprodutos::diasDeValidadeValidos(edtDiasValidade->text())) {
        zv::mensagens().avisa(QStringLiteral("\"%1\" não é um número de dias válido no campo \"Dias de validade\". "
                                             "Digite um número inteiro de dias, 0 ou mais.")
                                  .arg(edtDiasValidade->text().trimmed()));
        mostraPaginaSalvar(TbSheetMdEspecificacao, edtDiasValidade, true);
        return false;
    }

    // The tax codes: the rate code always, the ICMS situation for goods.
    if (CbxTributacao->currentText().isEmpty() || (CbxST->currentText().isEmpty() && mercadoria)) {
        QWidget* vazio = CbxTributacao->currentText().isEmpty() ? static_cast<QWidget*>(CbxTributacao) : CbxST;
        zv::mensagens().avisa(MensagemCampoObrigatorio(vazio));
        mostraPaginaSalvar(TabSheetInfoTributaria, vazio);
        return false;
    }

    // The cost composition follows the prices as they stand.
    pgPreco->EdtValorExit();
    pgPreco->EdtVlatacadoExit();

    // Prices not above zero become 0,10 and are worked through.
    const auto corrige = [this](QLineEdit* e, void (zv::cadprodutos::PaginaPreco::*saida)()) {
        if (acimaDeZero(e->text()))
            return;
        e->setText(QStringLiteral("0,10"));
        (pgPreco->*saida)();
    };
    corrige(EdtValCompra, &zv::cadprodutos::PaginaPreco::EdtValCompraExit);
    if (m_config.informarRemarcacao) {
        corrige(edtValorNovo, &zv::cadprodutos::PaginaPreco::edtValorNovoExit);
        corrige(edtVlAtacadoNovo, &zv::cadprodutos::PaginaPreco::edtVlAtacadoNovoExit);
    } else {
        corrige(EdtValor, &zv::cadprodutos::PaginaPreco::EdtValorExit);
        corrige(EdtVlatacado, &zv::cadprodutos::PaginaPreco::EdtVlatacadoExit);
    }

    const QString situacao = CbxST->currentText();
    if (mercadoria) {
        const int fim = finalSituacao(situacao);
        if (numero(EdtValorImposto->text()) > 0 && (fim == 30 || fim == 40 || fim == 41 || fim == 50 || fim == 60)) {
            zv::mensagens().informa(QStringLiteral("Não é possível salvar um produto com a alíquota de ICMS maior que "
                                                   "zero com este CST de ICMS"));
            return false;
        }
        if (igual(numero(EdtReducao->text()), 0) && situacao.right(2) == QLatin1String("20")) {
            zv::mensagens().informa(QStringLiteral("Não é possível salvar um produto sem redução de ICMS com este CST "
                                                   "de ICMS"));
            return false;
        }
    }

    // An FCI code started and not finished is refused as on leaving its box, never stored cut.
    if (!pgTributos->edtCdControleFCIExit()) {
        mostraPaginaSalvar(TabSheetInfoTributaria, edtCdControleFCI);
        return false;
    }
    // Imported goods (origin 3, 5 or 8) carry the FCI number.
    const QChar origem = situacao.isEmpty() ? QChar() : situacao.at(0);
    QString fci = edtCdControleFCI->text();
    fci.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if ((origem == u'3' || origem == u'5' || origem == u'8') && fci.isEmpty()) {
        mostraPaginaSalvar(TabSheetInfoTributaria, nullptr);
        zv::mensagens().informa(m_config.tpEmpresa == QLatin1String("S")
                                    ? QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CSOSN do ICMS.")
                                    : QStringLiteral("É obrigatório o preenchimento do Código FCI para esse CST do ICMS."));
        edtCdControleFCI->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // The internal reference of another product.
    if (!EdtCodigoDic->text().isEmpty()) {
        const auto outro = zv::cadprodutos::outroComReferenciaInterna(db(), EdtCodigoDic->text(), EdtCodProd->text().toInt());
        if (outro
            && !zv::mensagens().perguntaPadrao(QStringLiteral("Esta referência de interna já está cadastrada com o produto --> ")
                                         + *outro + SalvarMesmoAssim, zv::Mensagens::Botao::Nao)) {
            mostraPaginaSalvar(TbSheetGeral, EdtCodigoDic, true);
            return false;
        }
    }

    // A loss on either price.
    const auto negativa = [](QLineEdit* e) {
        bool ok = false;
        const double v = numero(e->text(), &ok);
        return visivel(e) && (!ok || v < 0);
    };
    if (negativa(EdtMargem) || negativa(EdtMargem_A)) {
        zv::mensagens().informa(QStringLiteral("Não é possível salvar um produto com lucro negativo... Ou seja com "
                                               "prejuízo!"));
        if (PgCtrolDadosProdutos->isTabVisible(ComposicaoPreco))
            mostraPaginaSalvar(TabSheetComposicaoPreco, m_config.informarRemarcacao ? edtValorNovo : EdtValor, true);
        return false;
    }

    // The maker's reference of another product.
    if (!EdtReferencia->text().isEmpty()) {
        const auto outro = zv::cadprodutos::outroComReferenciaFabrica(db(), EdtReferencia->text(), EdtCodProd->text().toInt());
        if (outro
            && !zv::mensagens().perguntaPadrao(QStringLiteral("Esta referência de fábrica já está cadastrada com o produto --> ")
                                         + *outro + SalvarMesmoAssim, zv::Mensagens::Botao::Nao)) {
            mostraPaginaSalvar(TbSheetGeral, EdtReferencia);
            return false;
        }
    }

    // The barcode of another product.
    if (!EdtCodFabrica->text().isEmpty()) {
        if (const auto outro = zv::cadprodutos::outroComCodigoBarras(db(), EdtCodFabrica->text(), EdtCodProd->text().toInt())) {
            zv::mensagens().informa(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + *outro);
            mostraPaginaSalvar(TbSheetGeral, EdtCodFabrica);
            return false;
        }
    }

    // The barcode lock: a barcode already in this month's fiscal bookkeeping stays.
    if (Status == Alterar && !codBarrasAnterior.isEmpty() && EdtCodFabrica->text() != codBarrasAnterior
        && !PodeAlterarCodigoBarras(codBarrasAnterior)) {
        EdtCodFabrica->setText(codBarrasAnterior);
        zv::mensagens().informa(QStringLiteral("Não é possível alterar o código de barras deste produto, porque ele já "
                                               "está na EFD (SPED) deste mês.\r\nDica: Cadastre um produto com o novo "
                                               "código de barras, observando o estoque, ou aguarde a virada do mês."));
    }

    if (EdtCdGrupo->text().left(4).trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Grupo não encontrado!"));
        mostraPaginaSalvar(TbSheetGeral, EdtCdGrupo);
        return false;
    }

    for (QLineEdit* e : {EdtMVAST, EdtMVASTRET}) {
        if (!visivel(e) || e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0,00"));
    }

    // Barcode length: a 7-character one is a scale code and begins with 2; shorter ones are dropped.
    const QString barras = EdtCodFabrica->text().trimmed();
    if (barras.size() == 7 && !barras.startsWith(QLatin1Char('2'))) {
        zv::mensagens().informa(QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem "
                                               "que começar com o número 2 (dois)!"));
        EdtCodFabrica->clear();
    } else if (barras.size() >= 1 && barras.size() <= 6) {
        zv::mensagens().informa(QStringLiteral("O código de barras somente será salvo se conter mais que 6 caracteres!"));
        EdtCodFabrica->clear();
    }

    if (CkbAtivosD->isChecked() && edtcdclass->text().trimmed().isEmpty() && CBxTpItem->currentIndex() == 0 && !servico) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria "
                                              "para Revenda"),
                               QStringLiteral("Atenção"));
        mostraPaginaSalvar(TabSheetInfoTributaria, nullptr);
        return false;
    }

    return !ExistemCodigosAdicionaisIguais();
}

bool TFrmCdProduto::verificaSalvarNovo()
{
    if (!obrigatoriosPreenchidos(TabSheetInfoTributaria, {TabSheetInfoTributaria, Edit4->parentWidget()}))
        return false;

    // The prices a new product starts with, left as they were.
    if (igual(numero(EdtValor->text()), 0.001) && igual(numero(EdtVlatacado->text()), 0.001)
        && igual(numero(EdtValCompra->text()), 0.1)) {
        zv::mensagens().avisa(QStringLiteral("Você não preencheu o campo referente ao preço de venda"));
        if (PgCtrolDadosProdutos->isTabVisible(ComposicaoPreco))
            mostraPaginaSalvar(TabSheetComposicaoPreco, nullptr);
        return false;
    }

    {
        const auto outro = zv::cadprodutos::codigoComDescricao(db(), EdtDescricao->text());
        if (outro
            && !zv::mensagens().perguntaPadrao(QStringLiteral("Atenção este produto já está cadastrado com o código --> ")
                                         + *outro + QStringLiteral(", deseja cadastrá-lo mesmo assim?"), zv::Mensagens::Botao::Nao)) {
            mostraPaginaSalvar(TbSheetGeral, EdtDescricao);
            return false;
        }
    }

    if (EdtCodFabrica->text().trimmed().size() < 6)
        EdtCodFabrica->clear();
    if (EdtcEAN->text().trimmed().size() < 7)
        EdtcEAN->clear();
    return true;
}

bool TFrmCdProduto::verificaSalvarAlteracao()
{
    // A goods receipt recorded since the product was loaded changed its stock and costs: the
    // edits are dropped and the stored product shown again. Both moments are the server's.
    const QDateTime movimento = DataUltimaMovimentacao();
    if (movimento.isValid() && movimento > dtInicioSessao) {
        zv::mensagens().avisa(QStringLiteral("Esse produto sofreu alterações devido há uma entrada, suas mudanças irão ser "
                                             "descartadas. Verifique o que mudou antes de salvar os dados."));
        const QString codigo = EdtCodProd->text();
        AtualizaQryConsulta();
        BtnMdPrimeiroClick();
        LocalizaConsulta(QStringLiteral("Código"), codigo);
        CarregarCampos();
        return false;
    }
    return obrigatoriosPreenchidos(TabSheetInfoTributaria, {TabSheetInfoTributaria, Edit4->parentWidget()});
}

bool TFrmCdProduto::PodeAlterarCodigoBarras(const QString& codigoBarras)
{
    if (!EstadoLogin().geraSpedFiscal)
        return true;
    if (codigoBarras.startsWith(QLatin1Char('2')))
        return true;
    return !ExisteNaReducaoZDoMes(codigoBarras);
}

bool TFrmCdProduto::ExisteNaReducaoZDoMes(const QString& codigoBarras)
{
    return zv::cadprodutos::naReducaoZDoMes(db(), codigoBarras, zv::db::Relogio::agoraServidor(db()).date());
}
