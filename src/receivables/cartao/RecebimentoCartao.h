#pragma once
#include "platform/core/Currency.h"
#include "receivables/cartao/DocumentoCartao.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Gerar contas a receber do recebimento com cartão": turns a card payment into a document of the
// card, one instalment per credit the card network owes, the fee as discount. Opened after a
// settlement with a card amount and after an expense (ContasPagar, payable direction) or revenue
// entry. The caller sets lblValor, vLancamento, cdCliente and ContasPagar, then shows it modally.
// It is left through a saved confirmation; after a failed save "&Cancelar" is offered too.
class TFrmRecebimentoCartao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRecebimentoCartao(QWidget* dono = nullptr);

    QString vLancamento;       // the source document (cut to 10 characters by the caller)
    int cdCliente = 0;         // its person
    bool ContasPagar = false;  // payable direction
    zv::Currency vtx_Cartao;   // fee of the chosen card and type, percent, two decimals

    QComboBox* cbxAdm;
    QComboBox* CbxPessoa;
    QComboBox* CbxTipo;
    QComboBox* CbxParcelas;
    QLineEdit* edtParcelas; // hidden: the day step between due dates
    QLabel* lblValor;
    QTableWidget* SgParcelas;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    void PreencheAdministradoras();
    void PreencheCartoes();
    void cbxAdmChange();
    void CbxTipoChange();
    void PreencheStGrid();
    void BtnConfirmarClick();
    void BtnCancelarClick();

    // The grid's rows as texts.
    QList<zv::receber::LinhaParcelaCartao> linhasGrade() const;
    // The number of the card document written (empty until a save succeeded).
    const QString& documentoGravado() const { return m_documento; }

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int codigoCartao() const;
    bool m_podeSair = false;
    QString m_documento;
};
