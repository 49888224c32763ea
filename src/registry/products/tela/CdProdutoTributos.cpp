// The tax page "Info. Tributárias de Venda" of the product screen: rate code, tax situation, the
// switch between product and service, substitution and IPI fields, the NCM look-up and the
// medicine fields.
#include "products/tela/CdProduto.h"
#include "products/consulta/ClassificacaoFiscal.h"
#include "products/tela/ConsultaImpFederais.h"
#include "products/comum/NumeroTela.h"

#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

using zv::cadprodutos::f2;
using zv::cadprodutos::f4;
using zv::cadprodutos::LegendaMercadoria;
using zv::cadprodutos::LegendaServico;
using zv::cadprodutos::numero;

namespace {

const QString Zero = QStringLiteral("0,00");


// Hands a control's key presses that carry text to a function; true from it swallows the key.
class FiltroTexto : public QObject {
public:
    FiltroTexto(QObject* dono, std::function<bool(const QString&)> trata)
        : QObject(dono)
        , m_trata(std::move(trata))
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(e)->text();
            if (!texto.isEmpty() && texto.at(0).isPrint() && m_trata(texto))
                return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<bool(const QString&)> m_trata;
};

// Picks the first item with that exact text; answers whether one was found (the selection
// stays as it was otherwise).
bool escolheItem(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto, Qt::MatchExactly);
    if (i < 0)
        return false;
    c->setCurrentIndex(i);
    return true;
}

} // namespace

void TFrmCdProduto::ligaSinaisTributos()
{
    const auto escolha = [this](QComboBox* c, void (TFrmCdProduto::*h)()) {
        connect(c, &QComboBox::activated, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    escolha(CbxTributacao, &TFrmCdProduto::CbxTributacaoChange);
    escolha(CbxST, &TFrmCdProduto::CbxSTChange);
    escolha(CbxTributacaoIPI, &TFrmCdProduto::CbxTributacaoIPIChange);
    escolha(CbxSitIPI, &TFrmCdProduto::CbxSitIPIChange);
    connect(btnImpFederais, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImpFederaisClick(); }));
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (PgCtrolDadosProdutos->currentIndex() == InfoTributaria)
                    TabSheetInfoTributariaEnter();
            }));

    // The IPI codes are chosen from their lists only: typed characters are dropped.
    for (QComboBox* c : {CbxTributacaoIPI, CbxSitIPI})
        c->installEventFilter(new FiltroTexto(c, [](const QString&) { return true; }));
    EdtMercosul->installEventFilter(new FiltroTexto(EdtMercosul, [this](const QString& texto) {
        if (texto != QLatin1String("*") || edtcdclass->isReadOnly())
            return false;
        zv::protege(this, [this] { EdtMercosulKeyPress(); });
        return true;
    }));

    for (QLineEdit* e : {Edt_IcmsSub, EdtMercosul, edtPrecoMaxConsumidor, EdtAnvisa})
        e->installEventFilter(this);
}

bool TFrmCdProduto::saidaTributos(QObject* alvo)
{
    // Browsing leaves the values alone: only an open field is rewritten on exit.
    const auto sai = [&](QLineEdit* campo, void (TFrmCdProduto::*h)()) {
        if (alvo != campo)
            return false;
        if (!campo->isReadOnly())
            zv::protege(this, [&] { (this->*h)(); });
        return true;
    };
    if (alvo == EdtMercosul) {
        // EdtMercosul itself is always read-only: the code beside it tells whether the page is open.
        if (!edtcdclass->isReadOnly())
            zv::protege(this, [this] { EdtMercosulExit(); });
        return true;
    }
    return sai(Edt_IcmsSub, &TFrmCdProduto::Edt_IcmsSubExit)
        || sai(edtPrecoMaxConsumidor, &TFrmCdProduto::edtPrecoMaxConsumidorExit)
        || sai(EdtAnvisa, &TFrmCdProduto::EdtAnvisaExit);
}

// --- Rate code and the product/service switch ---

void TFrmCdProduto::CbxTributacaoChange()
{
    const QString codigo = CbxTributacao->currentText();
    zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida, dsFlag FROM "
                                            "Aliquotas WHERE dsCodTributacao = :codigo"));
    q.param(QStringLiteral("codigo"), codigo);
    q.executa();
    if (!q.proxima()) {
        // Another code's rates would be wrong (and its kind could turn the product into a
        // service): the rates are emptied and the product stays as it was.
        EdtValorImposto->clear();
        EdtReducao->clear();
        LblIcmsC01->clear();
        if (!codigo.trimmed().isEmpty())
            zv::mensagens().avisa(QStringLiteral("O código de alíquota \"%1\" não está cadastrado nas alíquotas. Escolha "
                                                 "outro código.")
                                      .arg(codigo));
        return;
    }
    EdtValorImposto->setText(f2(q.valor(0).toDouble() + q.valor(1).toDouble()));
    EdtReducao->setText(f4(q.valor(2).toDouble()));
    const double reduzida = q.valor(3).toDouble();
    LblIcmsC01->setText(reduzida > 0 ? f2(reduzida) : EdtValorImposto->text());
    Label13->setText(q.valor(4).toString() == QLatin1String("C") ? LegendaMercadoria : LegendaServico);
    AlternaProdutoServico();
    RecalculaComposicao();
}

void TFrmCdProduto::AlternaProdutoServico()
{
    // Unit, packaging, shelf, weights, average cost and quantities: what a service does not have.
    QLineEdit* const mercadoria[] = {EdtEmbalagem, EdtPrateleira, EdtPeso,     EdtPesoBruto, EdtCustoMedio,
                                     EdtQtdMinima, EdtQtdMaxima,  EdtQtdReal, EdtQtdContabil};
    const bool novo = Status == Novo;
    if (Label13->text() == LegendaServico) {
        edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação dos Serviços"));
        EdtMercosul->setToolTip(QStringLiteral("NCM do serviço"));
        if (!novo) {
            valores_temp[0] = CbxST->currentText();
            valores_temp[1] = EdtUnd->currentText();
            for (int i = 0; i < 9; ++i)
                valores_temp[i + 2] = mercadoria[i]->text();
        }
        const bool simples = m_config.tpEmpresa == QLatin1String("S");
        if (escolheItem(CbxST, simples ? QStringLiteral("0400") : QStringLiteral("041")))
            CbxSTChange();
        if (!escolheItem(EdtUnd, QStringLiteral("SER"))) {
            EdtUnd->addItem(QStringLiteral("SER"));
            EdtUnd->setCurrentIndex(EdtUnd->count() - 1);
        }
        EdtEmbalagem->clear();
        EdtPrateleira->clear();
        for (QLineEdit* e : {EdtPeso, EdtPesoBruto, EdtCustoMedio, EdtQtdMinima, EdtQtdMaxima})
            e->setText(Zero);
        EdtQtdReal->setText(QStringLiteral("1000,00"));
        EdtQtdContabil->setText(QStringLiteral("1000,00"));
        CbxST->setEnabled(false);
        for (QLineEdit* e : mercadoria)
            e->setEnabled(false);
        return;
    }
    edtcdclass->setToolTip(QStringLiteral("Pressione * para obter a tabela de classificação fiscal (NCM)"));
    EdtMercosul->setToolTip(QStringLiteral("NCM do produto"));
    // The goods fields are disabled only while a service is shown.
    const bool eraServico = !EdtEmbalagem->isEnabled();
    // Goods shown after a service get their fields back (browsing keeps them read-only).
    for (QLineEdit* e : mercadoria)
        e->setEnabled(true);
    // A new product puts back what it kept only when it was a service a moment ago: a copy of a
    // similar product keeps the unit, packaging and quantities it copied.
    if (valores_temp[0].isEmpty() && !(novo && eraServico))
        return;
    if (escolheItem(CbxST, valores_temp[0]))
        CbxSTChange();
    const int unidade = EdtUnd->findText(valores_temp[1], Qt::MatchExactly);
    EdtUnd->setCurrentIndex(valores_temp[1].isEmpty() ? -1 : unidade);
    for (int i = 0; i < 9; ++i) {
        // Packaging and shelf are texts; the others are values, "0,00" when nothing was kept.
        const QString& guardado = valores_temp[i + 2];
        mercadoria[i]->setText(guardado.isEmpty() && i >= 2 ? Zero : guardado);
    }
    CbxST->setEnabled(true);
    EdtUnd->setEnabled(true);
}

// --- Tax situation and the substitution rate ---

void TFrmCdProduto::CbxSTChange()
{
    if (CbxST->currentIndex() < 0) {
        // No situation chosen: the combo shows none. Its list is the screen's, filled at set-up.
        CbxST->setCurrentIndex(-1);
        return;
    }
    verificaCodigoFCI();
    const QString descricao = m_descricaoST.value(CbxST->currentText());
    EditDescricaoCST->setText(descricao);
    EditDescricaoCST->setToolTip(descricao);
    configurarCamposMVA();
    const double outros = numero(EdtOutrosImpostos->text()) - Desc_Federal;
    LblOutrosImpostos->setText(f2(numero(LblPrecoSugerido->text()) * outros / 100));
    LblOutrosImpostos_A->setText(f2(numero(LblPrecoSugerido_A->text()) * outros / 100));
    grpReducao->hide();
}

void TFrmCdProduto::Edt_IcmsSubExit()
{
    if (Edt_IcmsSub->text().isEmpty())
        Edt_IcmsSub->setText(QStringLiteral("0"));
    Edt_IcmsSub->setText(f2(numero(Edt_IcmsSub->text())));
    // Only a situation of ICMS charged before by substitution (CST 60, CSOSN 500) has this rate.
    const int situacao = CbxST->currentText().mid(1, 3).toInt();
    if (situacao != 60 && situacao != 500 && numero(Edt_IcmsSub->text()) > 0
        && zv::mensagens().pergunta(QStringLiteral("Não existe alíquota de ICMS Substituto para CSOSN ou CST diferentes "
                                                   "de 60 ou 500.\n\nDeseja zerar esse campo?")))
        Edt_IcmsSub->setText(Zero);
    RecalculaComposicao();
}

// --- IPI ---

void TFrmCdProduto::CbxTributacaoIPIChange()
{
    if (CbxTributacaoIPI->currentIndex() >= 0 || !CbxTributacaoIPI->currentText().isEmpty()) {
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = :cod"));
        q.param(QStringLiteral("cod"), CbxTributacaoIPI->currentText());
        q.executa();
        const QString taxa = f2(q.proxima() ? q.valor(0).toDouble() : 0);
        EdtValorIPI->setText(taxa);
        lblpIpi->setText(taxa);
    } else {
        EdtValorIPI->clear();
        for (QLabel* l : {lblpIpi, lblvIpiVarejo, lblvIpiAtacado})
            l->setText(Zero);
    }
    RecalculaComposicao();
}

void TFrmCdProduto::CbxSitIPIChange()
{
    if (CbxSitIPI->currentIndex() < 0 && CbxSitIPI->currentText().isEmpty()) {
        EdtStIPI->clear();
        return;
    }
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsDescricao FROM CodigoStIPI WHERE dsStIPI = :ds"));
    q.param(QStringLiteral("ds"), CbxSitIPI->currentText());
    q.executa();
    EdtStIPI->setText(q.proxima() ? q.valor(0).toString() : QString());
}

// --- NCM ---

void TFrmCdProduto::EdtMercosulKeyPress()
{
    const zv::SemEnterParaTab semEnter;
    if (Label13->text() == LegendaServico) {
        AbreClassificacao(true);
        return;
    }
    AbreClassificacao(false);
    VerificaNcm(edtcdclass->text(), m_config.tpEmpresa);
    if (numero(LblAquisicao->text()) > 0 && numero(EdtValCompra->text()) > 0)
        RecalculaComposicao();
}

void TFrmCdProduto::AbreClassificacao(bool servico)
{
    const auto escolhido = servico ? zv::cadprodutos::ConsultaClassificacaoServico(this)
                                   : zv::cadprodutos::ConsultaClassificacaoFiscal(this);
    if (escolhido) {
        edtcdclass->setText(escolhido->codigo);
        EdtMercosul->setText(escolhido->classificacao);
        if (!servico) {
            Edit9->setText(f2(escolhido->nrPis));
            Edit11->setText(f2(escolhido->nrCofins));
            Edit8->setText(escolhido->cstPis());
            Edit10->setText(escolhido->descricaoCstPis());
        }
    }
    if (EdtMercosul->isEnabled()) {
        activateWindow();
        EdtMercosul->setFocus();
    }
}

void TFrmCdProduto::EdtMercosulExit()
{
    edtcdclass->setText(edtcdclass->text().remove(QLatin1Char('*')));
    VerificaNcm(edtcdclass->text(), m_config.tpEmpresa);
}

// --- Medicines ---

void TFrmCdProduto::edtPrecoMaxConsumidorExit()
{
    edtPrecoMaxConsumidor->setText(f2(numero(edtPrecoMaxConsumidor->text())));
}

void TFrmCdProduto::EdtAnvisaExit()
{
    const QString codigo = EdtAnvisa->text();
    if (!codigo.isEmpty() && codigo != QLatin1String("ISENTO"))
        EdtAnvisa->setText(CompletaZerosEsquerda(codigo, 13));
}

// --- Page entry and the federal-tax detail ---

void TFrmCdProduto::TabSheetInfoTributariaEnter()
{
    Edit3->setText(EdtCodProd->text());
    Edit4->setText(EdtDescricao->text());
}

void TFrmCdProduto::btnImpFederaisClick()
{
    const bool novos = m_config.informarRemarcacao;
    std::unique_ptr<TFormConsultaImpFederais> detalhe;
    try {
        detalhe = std::make_unique<TFormConsultaImpFederais>(
            nullptr, numero(EdtOutrosImpostos->text()) - Desc_Federal,
            numero((novos ? edtVlAtacadoNovo : EdtVlatacado)->text()), numero((novos ? edtValorNovo : EdtValor)->text()),
            numero(EdtValCompra->text()), edtcdclass->text());
    } catch (const std::exception&) {
        // The detail could not be built: nothing is shown.
        return;
    }
    detalhe->exec();
}
