#pragma once
#include "receipt/entrada/GanchosEntrada.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zv::recebimento {

// A salesperson of the return dialog's list.
struct VendedorCredito {
    int cdPessoa = 0;
    QString nmPessoa;
};
// The salespeople (persons of kind "U") by name; only the active ones when asked.
QList<VendedorCredito> CarregarVendedores(bool somenteAtivos);

// "Dados para estorno da comissão, no caso de devolução de clientes": which salesperson sold the
// goods a customer returns (whose commission is reversed) and whether the customer gets a credit.
// It closes only through its buttons.
class TFrmCreditoEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCreditoEntrada(QWidget* parent = nullptr);

    // The answers: credit for the customer, and the salesperson's code (0: none).
    int gravarCredito = 0;
    int codigoExtornoComissao = 0;

    QCheckBox* CheckBox2;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    void CarregarVendedores();
    void Edit1Exit();
    void ComboBox1Change();
    void BtnConfirmarClick();
    void BtnCancelarClick();

    // The receipt screen's question, shown modally.
    static CreditoDevolucao pergunta(QWidget* dono);

protected:
    void reject() override {} // Escape and the title bar do not close it
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QList<VendedorCredito> m_vendedores;
    const VendedorCredito* procuraCodigo(int cd) const;
};

} // namespace zv::recebimento
