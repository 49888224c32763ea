/*
 * Adapts the shared settled-launch form to revenues: debtor and account lists, captions, and two
 * extra amount fields for PIX and bank transfer. Those two fields have to take part wherever
 * amounts are gathered, so valores() adds them to the order and valorBancarioDigitado() adds them
 * to the typed bank sum. HabilitaBanco() clears the account choice when bank entry is off.
 */
#include "payables/despesas/CdReceitas.h"
#include "frame/forms/CampoColuna.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Consulta.h"

#include "frame/data/Conexoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace zv::pagar {

TFrmCdReceitas::TFrmCdReceitas(QWidget* parent)
    : TFrmLancamentoQuitado(true, parent)
{
    setObjectName(QStringLiteral("FrmCdReceitas"));
    setWindowTitle(QStringLiteral("Cadastro de receitas"));
    LblAviso->setText(QStringLiteral("Os lançamentos confirmados aqui, entrarão automaticamente no contas a receber, como um "
                                     "lançamento recebido na data de emissão."));
    CheckBox1->setText(QStringLiteral("&Listar somente devedores definidos como ativo no cadastro"));
    LblData->setText(QStringLiteral("Data efetiva receb"));
    DtEmissao->setToolTip(QStringLiteral("Data em que o título foi recebido"));
    // The limit of 200 matches the length check made on dsObservacao before saving.
    limitaAColuna(EdtObs, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200);
    MarcaObrigatorio(edtCartao, false);
    edtPix = criaCampoValor("edtPix", QStringLiteral("PIX"), true, true);
    edtTransf = criaCampoValor("edtTransf", QStringLiteral("Transf. Bancária"), true, true);
    // Chains Tab from boleto to PIX to transfer; Qt otherwise follows the order in which the
    // fields were created.
    setTabOrder(EdtBoleto, edtPix);
    setTabOrder(edtPix, edtTransf);
    GbPagoCom->setTitle(QStringLiteral("Forma de pagamento"));
    LblConta->setText(QStringLiteral("Conta | Código | Descrição"));
}

QList<PessoaLancamento> TFrmCdReceitas::listaPessoas(bool soAtivos) const
{
    return devedoresReceita(ConexaoAtual(), soAtivos);
}

QStringList TFrmCdReceitas::listaContas(const QString& linhaBanco) const
{
    return contasReceita(ConexaoAtual(), linhaBanco);
}

ValoresLancamentoQuitado TFrmCdReceitas::valores() const
{
    // Starts from what the base form reads; only the two means that revenues add are filled in
    // here.
    ValoresLancamentoQuitado v = TFrmLancamentoQuitado::valores();
    v.pix = leValorCampo(edtPix, false);
    v.transferencia = leValorCampo(edtTransf, false);
    return v;
}

zv::Currency TFrmCdReceitas::valorBancarioDigitado() const
{
    // PIX and transfer are also bank money in ValoresLancamentoQuitado::bancario(), so both sums
    // have to include them.
    return TFrmLancamentoQuitado::valorBancarioDigitado() + leValorCampo(edtPix, true) + leValorCampo(edtTransf, true);
}

void TFrmCdReceitas::HabilitaBanco()
{
    // Runs first so that the enabled state read below is current.
    TFrmLancamentoQuitado::HabilitaBanco();
    // Without bank amounts no account stays chosen, so no movement can be written.
    if (!CbnmBanco->isEnabled()) {
        CbnmBanco->setCurrentIndex(-1);
        CbConta->clear();
    }
}

QString TFrmCdReceitas::mensagemFalha(const std::exception& e) const
{
    // A lost connection says how the save turned out, and a debtor or cost type another station
    // deleted is named; any other failure keeps the plain refusal.
    return zv::db::perdeuAConexao(e) || dynamic_cast<const zv::db::CopiaVencida*>(&e) ? zv::mensagemDe(e)
                                                                                       : QStringLiteral("Não foi possivel salvar os dados!");
}

void TFrmCdReceitas::imprimeAposGravar()
{
    // One or the other: the plain message is the confirmation only when no receipt was asked for.
    if (CbImprime->isChecked())
        ImprimeRecibo();
    else
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
}

} // namespace zv::pagar

#include "moc_CdReceitas.cpp"
