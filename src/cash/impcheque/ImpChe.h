#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Impressão de Cheque": fills in one of the store's own cheques (drawn like a cheque) and prints
// it on the bank's pre-printed form at the positions saved for the bank, optionally with a copy
// stub. While "Salvar o cheque após impressão" is checked and the store has exactly one branch,
// the printed cheque is recorded as an issued cheque before its preview opens.
class TFrmImpChe : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpChe(QWidget* parent = nullptr);

    QLabel* LblComp;
    QLineEdit* EdtCdBanco;
    QComboBox* CbxConta;
    QLineEdit* EdtAgencia;
    QLineEdit* Edit3;          // cheque number
    QLineEdit* EditValor;
    QPlainTextEdit* RichEdit1; // the words line
    QComboBox* CbxNominal;
    QLabel* LblBanco;
    QLineEdit* EditLocal;
    QDateEdit* DTPData;
    QLabel* LblEmpresa;
    QLabel* LblCgc;
    QCheckBox* CkbCheque;
    QCheckBox* CheckBox1;      // crossing
    QLineEdit* Edit4;          // what the cheque is used for
    QLabel* LblCdFilial;       // hidden: the issuing branch's code, or nothing
    QPushButton* BitBtn2;      // "Ca&ncelar"
    QPushButton* BitBtn4;      // "Configurar"
    QPushButton* BitBtn1;      // "&Imprimir"
    QPushButton* BitBtn3;      // "&Cópia"
    QPushButton* BtnMdSair;

    void EdtCdBancoExit();
    void CbxContaChange();
    void EditValorChange();
    void EditValorExit();
    void BitBtn1Click() { imprime(false); }
    void BitBtn3Click() { imprime(true); }
    void BitBtn4Click();
    void BitBtn2Click();

    QSize sizeHint() const override;

protected:
    void FormCreate() override;

private:
    void imprime(bool copia);
    // Records the cheque about to be printed; false when the user gave up printing.
    bool GravaCheque();
    void limpaBanco();
};
