/*
 * Adapts the shared settled-launch form to expenses: it sets the captions, adds the accounting
 * checkbox and the cost-type note, and supplies the creditor and account lists. The rest happens
 * in overrides of the base form: completaPedido() carries the checkbox into the order that is
 * saved, and imprimeAposGravar() ends a save with either a message or a receipt.
 */
#include "payables/despesas/CdDespesas.h"

#include "frame/data/Conexoes.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace zv::pagar {

TfrmCdDespesas::TfrmCdDespesas(QWidget* parent)
    : TFrmLancamentoQuitado(false, parent)
{
    setObjectName(QStringLiteral("frmCdDespesas"));
    setWindowTitle(QStringLiteral("Cadastro de despesas"));
    LblAviso->setText(QStringLiteral("-->As despesas lançadas aqui, entrarão automaticamente no contas a pagar, como um "
                                     "lançamento pago na data de emissão."));
    CheckBox1->setText(QStringLiteral("&Listar somente credores definidos como ativo no cadastro"));
    ChkContabilidade = new QCheckBox(QStringLiteral("Identifica que esta despesa será enviada para a contabilidade"), this);
    ChkContabilidade->setObjectName(QStringLiteral("ChkContabilidade"));
    // Ticked by default; the saved payable then gets "S" in its accounting field, and "N" when the
    // box is unticked.
    ChkContabilidade->setChecked(true);
    linhaOpcoes()->insertWidget(1, ChkContabilidade);
    setTabOrder(CheckBox1, ChkContabilidade);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Display only: Tab and the mouse skip it, since the text follows the chosen cost type.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFixedHeight(48);
    gradeDados()->addWidget(new QLabel(QStringLiteral("Aplicação do Centro de Custo"), this), 7, 0);
    gradeDados()->addWidget(Memo1, 7, 1, 1, 3);

    LblData->setText(QStringLiteral("Data efetiva PGTO"));
    GbPagoCom->setTitle(QStringLiteral("Pago com"));
}

QList<PessoaLancamento> TfrmCdDespesas::listaPessoas(bool soAtivos) const
{
    return credoresDespesa(ConexaoAtual(), soAtivos);
}

QStringList TfrmCdDespesas::listaContas(const QString& linhaBanco) const
{
    return contasDespesa(ConexaoAtual(), linhaBanco);
}

void TfrmCdDespesas::mostraTipoCusto(const TipoCustoLancamento* tipo)
{
    // A null type clears the note, so the text of an earlier choice does not linger.
    Memo1->setPlainText(tipo ? tipo->memo : QString());
}

void TfrmCdDespesas::completaPedido(PedidoLancamentoQuitado& p) const
{
    p.docContabil = ChkContabilidade->isChecked();
}

QString TfrmCdDespesas::mensagemFalha(const std::exception& e) const
{
    // The technical detail goes to the log; the user gets the message returned below.
    RegistraErro(QStringLiteral("TfrmCdDespesas.BtnMdSalvarClick"), zv::detalheDe(e));
    return zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\r"));
}

void TfrmCdDespesas::imprimeAposGravar()
{
    if (!CbImprime->isChecked()) {
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return;
    }
    if (zv::mensagens().pergunta(QStringLiteral("Deseja imprimir em 40 colunas(SIM) ou 80 colunas(NAO)?")))
        ImprimeRecibo40(nrRecibo());
    else
        ImprimeRecibo();
}

void TfrmCdDespesas::ImprimeRecibo40(int nr)
{
    // Works on a copy, so only this printout takes the number nr.
    DadosReciboLancamento d = dadosRecibo();
    d.nrRecibo = nr;
    // The qualified name is needed: unqualified, the member of the same name would be found and
    // the call would not compile.
    zv::pagar::ImprimeRecibo40(this, d);
}

} // namespace zv::pagar

#include "moc_CdDespesas.cpp"
