#pragma once
#include "platform/core/Currency.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QTabWidget;
class QTableWidget;

namespace zv::vendas {

class TVendaEmPagamento;

// "Formas de Pagamento": the sale's amount split among cash, card, store credit, cheques, the
// customer's credit and transfers, over the current composite payment `pagamentoAtual`. Each means
// has its own small dialog; this one shows the parts, what was received and the change, and lets
// the clerk confirm only when the parts add up exactly to the total. Cancel drops the payment
// (not while a card authorised by the terminal is in it).
class TfrmPagamento : public QDialog {
    Q_OBJECT
public:
    // `valorVenda`: the sale's total after discount; `descontoNF`: the discount in money, zero for
    // the sale's own (its subtotal less its total); `tipoNF` has no effect.
    TfrmPagamento(QWidget* dono, TVendaEmPagamento& venda, zv::Currency valorVenda, zv::Currency descontoNF,
                  bool tipoNF);
    ~TfrmPagamento() override;

    // Amount labels.
    QLabel *lblDinheiro, *lblCartao, *lblCrediario, *lblCheque, *lblTransf, *lblCredito;
    QLabel *lblDesctoPorcentagem, *lblDesctoValor, *lblSubtotal, *lblTotal, *lblRecebido, *lblTrocoDinheiro;
    QLabel* lblTipoCobranca;
    QTabWidget* pg;
    QWidget *tabCartao, *tabCrediario, *tabCheque, *TabTransferencia;
    QTableWidget *sgCartao, *sgCrediario, *sgCheque, *sgTransferencia;
    QLineEdit* EdtObservacao;
    QCheckBox* chkRecibo;
    QPlainTextEdit* mmTroco;
    QPushButton *btnConfirmar, *btnDesconto, *btnCancelar, *btnDinheiro, *btnCartao, *btnCrediario, *btnCheque,
        *btnCredito, *btnDeposito, *btnTroco;
    QMenu* ppmPagamentos;
    QAction *Confirmar1, *miDescontoP, *miDescontoR, *Cancelar1, *miDinheiro, *miCartao, *miCrediario, *miCheque,
        *miCredito, *miTransferencia, *miTroco, *miFinalizacaoRapida, *miConsultarParcelas, *miOutros;

    void tratarBotoes();
    void voltarPrecos(double acrescimo);
    void excluirCartaoDaGrid(int linha);
    void pagarEmTransferencia();

    // The handlers of the buttons and keys.
    void btnDinheiroClick();
    void btnCartaoClick();
    void btnCrediarioClick();
    void btnChequeClick();
    void btnCreditoClick();
    void btnDepositoClick();
    void btnTrocoClick();
    void btnConfirmarClick();
    void btnCancelarClick();
    void descontoClick();
    void finalizacaoRapidaClick();
    void consultarParcelasCartaoClick();
    void sgCartaoDblClick(int linha);
    void sgTransferenciaDblClick(int linha);

    bool exibirTroco() const { return m_exibirTroco; }
    bool comprarPrazo() const { return m_comprarPrazo; }
    bool trocoVisivel() const { return m_trocoNaFrente; }

    // Runs each modal method dialog (tests replace it to fill and confirm the dialog).
    using ExecutaDialogo = std::function<int(QDialog* dialogo)>;
    static ExecutaDialogo& executaDialogo();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    void montaTela();
    void ligaTela();
    void atualizaRotulos();
    void ocultarTroco();
    void pagarEmDinheiro();
    void pagarEmCartao();
    void pagarEmCrediario();
    void pagarEmCheque();
    void pagarEmCredito();
    // Appends the card at `indice` of the card part (the newest by default) to sgCartao.
    void incluirCartaoNaGrid(int indice = -1);
    void exibirCheques();
    void exibirParcelas();
    void exibirTransferencias();
    bool validarVencimentos();
    bool validarValoresParcelas();
    void atualizarParcelas();
    void cancelarCartaoDaGrid(int linha);
    bool clienteSemRestricoes(bool antesDoCheque);
    void abreCelulaParcela(int linha, int coluna);
    void confirma();
    int codigoCliente() const;
    bool podeFechar();

    TVendaEmPagamento& m_venda;
    bool isNFC = false;
    bool m_exibirTroco = true;
    bool m_comprarPrazo = false;
    bool m_trocoNaFrente = false;
    bool m_fechando = false;
};

} // namespace zv::vendas
