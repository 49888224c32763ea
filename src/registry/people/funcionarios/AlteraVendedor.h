#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The seller-change dialog: the current salesman (name and code) and the other active salesmen to
// move his customers to. Confirming with a salesman chosen closes it with his code
// (cdAlteraVend); cancelling closes it with none.
class TfrmAlteraVendedor : public QDialog {
    Q_OBJECT
public:
    // `nome` and `codigo`: the employee screen's name and code boxes.
    TfrmAlteraVendedor(QWidget* owner, const QString& nome, const QString& codigo);

    QLineEdit* Edit1;         // the current salesman's name, upper case
    QLineEdit* Edit2;         // his person code
    QComboBox* CbxVendedor;   // the other salesmen
    QLineEdit* EdtCdVendedor; // the chosen salesman's code
    QLabel* lblInf;           // the caller's information line
    QPushButton* BtnMdSalvar; // "&Confirmar"
    QPushButton* BitBtn1;     // "C&ancelar"

    // The chosen salesman's code; empty when none was confirmed.
    const QString& cdAlteraVend() const { return m_cdAlteraVend; }

    void MontaComboVendedor();
    void CbxVendedorChange();
    void BtnMdSalvarClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_cdAlteraVend;
};
