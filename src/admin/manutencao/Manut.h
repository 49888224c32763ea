#pragma once
#include "frame/forms/TelaMdi.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Manutenção dos cadastros": inactivates products, customers and suppliers without movement for a
// number of days, deletes old quotes and pre-sales, old stock adjustments and products never used,
// and closes old service calls. The chosen actions and the event-log row (option 14) run in one
// transaction: an error undoes the whole run. Running asks tag 470's delete right ("E").
class TFrmManut : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmManut(QWidget* parent = nullptr);

    QCheckBox* CheckBox1; // products with stock 0 and no movement
    QCheckBox* CheckBox2; // customers
    QCheckBox* CheckBox3; // suppliers
    QCheckBox* CheckBox4; // quotes and pre-sales
    QCheckBox* CheckBox5; // stock adjustments
    QCheckBox* CheckBox6; // products never used
    QCheckBox* CheckBox7; // service calls
    QLineEdit* EdtProduto;
    QLineEdit* EdtCliente;
    QLineEdit* EdtFornecedor;
    QLineEdit* EdtPrevenda;
    QLineEdit* EdtAjuste;
    QLineEdit* EdtChamados;
    QPushButton* BtnConfirmar;
    QPushButton* BtnSair;

    void BtnConfirmarClick();
    void ExecutaManutencao();

protected:
    void FormCreate() override;

private:
    // Today's workstation date minus the days of a box; throws when the box holds no number.
    static QDate corte(const QLineEdit* dias);
    void executaEscolhas();
};
