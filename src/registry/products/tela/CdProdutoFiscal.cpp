// Fiscal details of a product: the wiring of the CFOP edits and fiscal fields, the FCI number, the
// price fields of consumption material and the product's last stock movement.
#include "products/tela/CdProduto.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/paginas/PaginaSped.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/comum/NumeroTela.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/CampoFixo.h"
#include "frame/util/FiltroCfop.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// Key presses and exits of the CFOP edits: "*" opens the look-up; leaving checks the code. The
// first digit is the shared CFOP filter's (FiltroCfop).
class TeclasCfop : public QObject {
public:
    struct Acoes {
        std::function<void(QLineEdit*)> pesquisa;
        std::function<void(QLineEdit*)> saida;
    };
    TeclasCfop(QObject* dono, Acoes acoes)
        : QObject(dono)
        , m_acoes(std::move(acoes))
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (!campo || campo->isReadOnly() || !campo->isEnabled())
            return false;
        if (e->type() == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(e)->text();
            if (texto.isEmpty() || !texto.at(0).isPrint())
                return false;
            if (texto == QLatin1String("*")) {
                zv::protege(campo, [&] { m_acoes.pesquisa(campo); });
                return true;
            }
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                zv::protege(campo, [&] { m_acoes.saida(campo); });
        }
        return false;
    }

private:
    Acoes m_acoes;
};

} // namespace

// --- Wiring ---

void TFrmCdProduto::ligaSinaisFiscal()
{
    auto* teclas = new TeclasCfop(this, {[this](QLineEdit* e) { pgTributos->CfopPesquisa(e); },
                                         [this](QLineEdit* e) { pgTributos->CfopExit(e); }});
    for (QLineEdit* e : {EdtCFOPD, EdtCFOPF, edtCFOPentradaD, edtCFOPentradaF}) {
        FiltroCfop(e, pgTributos->primeiroDigitoCfop(e));
        // Installed last: runs before the digit filter, so "*" reaches the look-up.
        e->installEventFilter(teclas);
    }
    for (QLineEdit* e : {edtANP, edtDiasValidade, edtdsCaminho})
        AplicaFiltro(e, Filtro::SoNumero);
    // The PIS + COFINS credit rate stands for a classification's rate: as long as its largest value.
    ligaNumeroAColuna(edtAliqCredPisCofins, TipoNumero::Taxa, QStringLiteral("ClFiscal"), QStringLiteral("vlTaxa"));
    edtDiasValidade->setMaxLength(6);
    edtDiasValidade->setToolTip(QStringLiteral("Número de dias exibidos na etiqueta da balança."));
    edtAliqCredPisCofins->setToolTip(
        QStringLiteral("Alíquota de crédito do PIS + COFINS (%). Permitido somente para o regime de Lucro Real."));
    edtCdControleFCI->setInputMask(QStringLiteral(">nnnnnnnn-nnnn-nnnn-nnnn-nnnnnnnnnnnn; "));
    edtCdControleFCI->setToolTip(QStringLiteral("Obrigatório apenas para os CSOSN ou CST iniciados com 3,5 ou 8."));

    // The SPED page's reduction is rewritten with two decimals when left.
    struct SaidaReducao : QObject {
        SaidaReducao(TFrmCdProduto* t)
            : QObject(t)
            , tela(t)
        {
        }
        TFrmCdProduto* tela;
        bool eventFilter(QObject* alvo, QEvent* e) override
        {
            if (e->type() == QEvent::FocusOut) {
                const auto razao = static_cast<QFocusEvent*>(e)->reason();
                auto* campo = static_cast<QLineEdit*>(alvo);
                if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !campo->isReadOnly()
                    && campo->isEnabled())
                    zv::protege(tela, [this] { tela->pgSped->edtDistRedExit(); });
            }
            return false;
        }
    };
    edtDistRed->installEventFilter(new SaidaReducao(this));
}

// --- FCI number ---

void TFrmCdProduto::verificaCodigoFCI()
{
    const QString situacao = CbxST->currentText();
    if (situacao.isEmpty())
        return;
    const QChar c = situacao.at(0);
    const int origem = c >= u'0' && c <= u'9' ? c.digitValue() : 0;
    const bool permitido = origem == 3 || origem == 5 || origem == 8;
    // Browsing shows the number; it may be typed only while the product is being changed.
    const bool editavel = permitido && (Status == Novo || Status == Alterar);
    if (!permitido)
        edtCdControleFCI->clear();
    edtCdControleFCI->setReadOnly(!editavel);
    edtCdControleFCI->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
    pintaSomenteLeitura(edtCdControleFCI, !editavel);
}

void TFrmCdProduto::CarregaFCI()
{
    edtCdControleFCI->setText(zv::cadprodutos::codigoFci(db(), EdtCodProd->text().trimmed().toInt()));
}

// --- Last movement ---

QDateTime TFrmCdProduto::DataUltimaMovimentacao()
{
    return zv::cadprodutos::ultimaMovimentacao(db(), EdtCodProd->text().trimmed().toInt());
}

// --- Purchase factor ---

void TFrmCdProduto::CriaCampoFatorCompra()
{
    // Produto.Fator_Compra is part of the schema, which every start applies: nothing to create here.
}

// --- Consumption material (item type "07") ---

namespace {

std::vector<QWidget*> camposConsumo(const TFrmCdProduto* t)
{
    return {t->Label37,          t->Label1,          t->Label7,      t->Label72,      t->Label4,
            t->Label71,          t->Label55,         t->Label46,     t->EdtOutrosImpostos, t->EdtCustoFixo,
            t->EdtMargem,        t->EdtMarkup,       t->EdtValor,    t->edtValorNovo, t->edtPromocaoVarejo,
            t->EdtMargemT,       t->EdtMargem_A,     t->EdtMarkup_A, t->EdtVlatacado, t->edtVlAtacadoNovo,
            t->edtPromocaoAtacado};
}

} // namespace

void TFrmCdProduto::ExibiCamposConsumo()
{
    for (QWidget* w : camposConsumo(this))
        w->setEnabled(true);
}

void TFrmCdProduto::OcultaCamposConsumo()
{
    for (QWidget* w : camposConsumo(this))
        w->setEnabled(false);
}
