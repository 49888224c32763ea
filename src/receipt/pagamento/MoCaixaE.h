#pragma once
#include "receipt/pagamento/FeCaixa.h"
#include "receipt/pagamento/PlanoPagamentoEntrada.h"
#include "domain/entrada/Entrada.h"

#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <optional>

class QCheckBox;
namespace zv::recebimento {
class TTelaEntrada;
}
class TGrupoOpcoes;

// "Entrada de Produtos - Definição das formas de pagamento": the financial part of a goods receipt,
// defined before the receipt is saved. The receipt total is split among the immediate means (cash,
// supplier credit, cash cheque, deposit/PIX); the rest is spread over installments with their
// documents and due dates; the ICMS ST value and the carrier's freight bill are paid now, later or
// with the installments; cost centre, SPED charge type and the bank account of a deposit. The
// grid is rebuilt by the widget-free PlanoPagamentoEntrada; "Con&firmar" hands the form to the
// confirmation set by defineConfirmacao (confirmaPagamentoEntrada), which saves the whole receipt.
//
// It is opened by the goods-receipt screen's payment buttons (OpcaoCaixa first, then the form),
// which stays disabled while the form is open and is enabled again when it closes.
class TFrmMovCaixaE : public TFrmMoCaixa {
    Q_OBJECT
public:
    // The receipt screen it defines the payment of (it must outlive the form).
    explicit TFrmMovCaixaE(zv::recebimento::TTelaEntrada* entrada, QWidget* parent = nullptr);
    ~TFrmMovCaixaE() override;

    // The payment option of the next form ("1" à vista, "2" card, "3" post-dated cheques, "4"
    // installments, "5" deposit/PIX/transfer): the first character of `Auxi_Opcao`. Needs no form;
    // the answer is an empty text.
    static QString OpcaoCaixa(const QString& Auxi_Opcao);
    static QChar OpcaoPagamento();
    // The open payment form (null when none).
    static TFrmMovCaixaE* formAberto();

    // The bills and payments of the receipt's NF-e XML into the grid and the amount edits
    // (retornaFaturas): file, installment grid, the edit of the installments' total, cash, cash
    // cheque, deposit and the receipt's surcharge (%) on the installments' total. Raises when the
    // file holds none. Set by the XML reader at registration; unset, the bills cannot be read and
    // the form falls back to typing them.
    using LeitorFaturas = std::function<void(const QString& arquivo, QTableWidget* SgGrid, QLineEdit* edtValorParcelado,
                                             QLineEdit* dinheiro, QLineEdit* cheque, QLineEdit* deposito, double acrescimo)>;
    static void defineRetornaFaturas(LeitorFaturas leitor);
    static const LeitorFaturas& retornaFaturas();

    // "Con&firmar": the confirmation that checks the form and saves the whole receipt
    // (zv::recebimento::confirmaPagamentoEntrada, set at registration). Unset, the form says the
    // function is not available.
    using Confirmacao = std::function<void(TFrmMovCaixaE& form)>;
    static void defineConfirmacao(Confirmacao confirmacao);

    // The receipt screen.
    zv::recebimento::TTelaEntrada* const FrmEntradas;

    // Components besides the base's (captions as shown).
    TGrupoOpcoes* RGSubstituto; // "Definição do pagamento do valor do ICMS SUBSTITUTO"
    QCheckBox* CheckBox1;       // launch the carrier's freight bill now
    QLineEdit* EdtCredito;
    QLabel* StaticText2;        // "Crédito"
    QLineEdit* EdtPix;
    QLabel* StaticText6;        // "Depósito / PIX"
    QComboBox* cbxCentroCusto;  // "dsCusto | cdTipo"
    QLabel* lblCentroCusto;
    QComboBox* CbxTPCobranca;
    QLineEdit* EdtCdCobranca;   // hidden: the charge type's code
    QLabel* lblTPCobranca;
    QCheckBox* chbxBonificacao;
    QLabel* lblBonificacao;
    QComboBox* CbnmBanco;       // "nmBanco | cdBanco | nrAgencia"
    QComboBox* CbConta;
    QLabel* lblBanco;
    QLabel* lblConta;

    // The receipt being confirmed (built by the confirmation) and whether the installments came
    // from the supplier's NF-e XML.
    std::optional<TEntrada> notaEntrada;
    bool vFinanceiroImportado = false;

    // The option this form was opened with.
    QChar opcao() const { return m_opcao; }

    // Recomputes the remainder and rebuilds the grid (nothing while the installments are imported).
    void PreencheStGrid();
    // The verdict on the grid; the first row takes the difference when the rows miss the base.
    bool ConfereParcelas();
    // True when the text is a date "dd/MM/yyyy".
    static bool ValidarData(const QString& data);
    // Disables cash, credit, cash cheque, remainder, deposit/PIX, installment count and day step.
    void desabilitaCampos();
    // The grid's installments of the receipt `nota` (rows up to the first without "Parc").
    QList<TParcela> getParcelas(const TEntrada& nota) const;
    // The payment part as the form defines it (the freight bill and ICMS ST payables the receipt
    // screen's `financeiro` holds are carried over).
    TFinanceiro getFinanceiro(const TEntrada& nota) const;
    // What the grid is rebuilt from, read from the form and the receipt screen.
    zv::recebimento::DadosPlano dadosPlano() const;

    // Handlers.
    void EdtDinheiroExit() override;
    void EdtChequeVExit() override;
    void EdtCreditoExit();
    void EdtPixExit();
    void EdtParcelasExit();
    void EdtVenctoExit();
    void SgParcelasExit();
    void CbnmBancoChange();
    void CbxTPCobrancaChange();
    void BtnConfirmarClick();
    void BtnCancelarClick();

protected:
    void FormCreate() override;
    void FormClose() override;
    void dispoeControles() override;
    void showEvent(QShowEvent* e) override;
    bool SgParcelasPreparaEditor(int coluna, QLineEdit* editor) const override;

private:
    void ConfiguraOpcao();
    void FormShow();
    void importaFaturas();
    // The sum check of the immediate means: above the total the field is reset and cash focused.
    bool confereMeios(QLineEdit* campo);
    zv::Currency totalNota() const;

    QChar m_opcao;
    bool m_mostrada = false;
    QPointer<zv::recebimento::TTelaEntrada> m_entrada; // enabled again whenever the form goes away
};
