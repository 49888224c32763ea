#pragma once
#include "frame/forms/TelaMdi.h"
#include "payables/despesas/GravaLancamentoQuitado.h"
#include "payables/despesas/ListasLancamentoQuitado.h"
#include "payables/recibos/ReciboLancamento.h"
#include "receivables/baixa/AposBaixa.h"

#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

namespace zv::pagar {

// The base of the two entry screens that record a launch already settled (an expense paid, a
// revenue received): the person and cost-type look-ups with their code boxes kept in step, the
// amounts by means of payment and their normalisation, the bank lists, the save's flow, the card
// dialog after the commit and the clearing. The screens add their own fields, texts and prints.
class TFrmLancamentoQuitado : public TTelaMdi {
    Q_OBJECT
public:
    ~TFrmLancamentoQuitado() override;

    QLabel* LblAviso;
    QLineEdit* EdtLancamento;
    QCheckBox* CbImprime;
    TGrupoOpcoes* RgExibirNomeRazao;
    QCheckBox* CheckBox1;
    QComboBox* CbxCredDevC; // typed code; the n-th code belongs to the n-th name
    QComboBox* CbxCredDev;  // name
    QLabel* Label8;
    QLineEdit* CbxCustC;
    QComboBox* CbxCust;
    QLabel* LblData;
    QDateEdit* DtEmissao;
    QLineEdit* EdtDoc;
    QLineEdit* EdtObs;
    QGroupBox* GbPagoCom;
    QLineEdit* EdtValor;
    QLineEdit* EdtChAvista;
    QLineEdit* EdtChAprazo;
    QLineEdit* EdtDep;
    QLineEdit* edtCartao;
    QLineEdit* EdtBoleto;
    QGroupBox* GBBanco;
    QLabel* LblBanco;
    QLabel* LblConta;
    QComboBox* CbnmBanco;
    QComboBox* CbConta;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdCancelar;
    QPushButton* BtnMdSair;

    // The card dialog after the commit (tests replace it).
    std::function<zv::receber::ResultadoCartaoBaixa(const zv::receber::PedidoCartaoBaixa&)> geraCartao =
        zv::receber::geraReceberCartao;

    // The persons and cost types as listed.
    const QList<PessoaLancamento>& pessoas() const { return m_pessoas; }
    const QList<TipoCustoLancamento>& tiposCusto() const { return m_tipos; }
    // The receipt number of the last save (0 before the first).
    int nrRecibo() const { return m_nrRecibo; }

    void CarregaListas();
    void CheckBox1Click();
    void CbxCredDevChange();
    void CbxCredDevCChange();
    void CbxCustChange();
    void CbxCustCExit();
    void EdtLancamentoExit();
    void CbnmBancoChange();
    void CbImprimeClick();
    virtual void HabilitaBanco();
    void BtnMdSalvarClick();
    virtual void BtnMdCancelarClick();
    void BtnMdSairClick();

    // The receipts of the last save.
    void ImprimeRecibo();

protected:
    explicit TFrmLancamentoQuitado(bool receita, QWidget* parent);

    void FormCreate() override;
    QSize sizeHint() const override;

    // --- What each screen supplies ---
    virtual QList<PessoaLancamento> listaPessoas(bool soAtivos) const = 0;
    virtual QStringList listaContas(const QString& linhaBanco) const = 0;
    virtual QString rotuloPessoa() const = 0;     // Label8 when nothing is chosen
    virtual QString tipoPessoa(const QString& ser) const = 0;
    virtual int topicoAjuda() const = 0;
    // The amounts as typed (an unreadable amount throws zv::Erro naming its field).
    virtual ValoresLancamentoQuitado valores() const;
    // The amounts going through the bank (non-numbers count as 0).
    virtual zv::Currency valorBancarioDigitado() const;
    // A cost type chosen by name.
    virtual void mostraTipoCusto(const TipoCustoLancamento* tipo);
    // After the commit and the card dialog: the receipt or "Inclusão Ok!".
    virtual void imprimeAposGravar() = 0;
    // A failed save's message.
    virtual QString mensagemFalha(const std::exception& e) const = 0;
    virtual void completaPedido(PedidoLancamentoQuitado&) const {}

    // An amount field of the "Pago com" group; `bancario`: leaving it re-enables the bank lists and
    // an unreadable text reads as 0.
    QLineEdit* criaCampoValor(const char* nome, const QString& rotulo, bool obrigatorio, bool bancario);
    // The group's grid and the row under the launch for the screens' own fields.
    QGridLayout* gradeValores() const { return m_gradeValores; }
    QHBoxLayout* linhaOpcoes() const { return m_linhaOpcoes; }
    QGridLayout* gradeDados() const { return m_gradeDados; }

    // What the receipts read of the last save.
    DadosReciboLancamento dadosRecibo() const;
    // Reads one amount field; empty is 0, unreadable throws (or is 0 when `tolerante`).
    static zv::Currency leValorCampo(const QLineEdit* campo, bool tolerante);
    // The person chosen through the typed code; null when the code is not listed.
    const PessoaLancamento* pessoaDoCodigo() const;

    const bool m_receita;

private:
    void montaTela();
    void liga();
    void saidaValor(QLineEdit* campo, bool bancario);
    void MostraTipoPessoa();
    bool contaEscolhida() const;

    QList<PessoaLancamento> m_pessoas;
    QList<TipoCustoLancamento> m_tipos;
    QList<QLineEdit*> m_camposValor;
    QGridLayout* m_gradeValores = nullptr;
    QGridLayout* m_gradeDados = nullptr;
    QHBoxLayout* m_linhaOpcoes = nullptr;
    int m_nrRecibo = 0;
    PedidoLancamentoQuitado m_ultimo; // the last save's entry, for its receipts
    bool m_sincronizando = false;
};

} // namespace zv::pagar
