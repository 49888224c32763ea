#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Consulta da posição financeira da empresa": cheques to clear, cash book and open accounts of a
// period, the current bank balance and stock value, each group computed while its box is ticked;
// printable.
class TFrmResumo : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmResumo(QWidget* parent = nullptr);

    enum class Grupo { Cheques, Caixa, Contas, Banco, Estoque };
    // Computes the group (with the "nothing found" message when `avisa` and every figure is zero)
    // or, unticked, sets its figures to "0,00".
    void calculaGrupo(Grupo g, bool avisa);
    // Recomputes every ticked group without messages (leaving a date).
    void recalculaMarcados();
    // Normalises the bank balance or investments text and recomputes the bank total.
    void saiDoBanco(QLineEdit* campo);
    void SpdImprimirClick();

    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QCheckBox* CheckBox1; // cheques
    QCheckBox* CheckBox5; // cash book
    QCheckBox* CheckBox2; // accounts
    QCheckBox* CheckBox3; // bank
    QCheckBox* CheckBox4; // stock
    QLineEdit *Edit1, *Edit2, *Edit15;               // cheques: issued, received, difference
    QLineEdit *Edit22, *Edit23, *Edit24;             // cash: money, cheque, total
    QLineEdit *Edit5, *Edit6, *Edit18;               // accounts in the period: pay, receive, difference
    QLineEdit *Edit9, *Edit10, *Edit20;              // overdue: pay, receive, difference
    QLineEdit *Edit11, *Edit12, *Edit17;             // bank: balance, investments, total
    QLineEdit *Edit13, *Edit14, *Edit21;             // stock: purchase, sale, difference
    QPushButton* SpdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;

private:
    QCheckBox* caixaDo(Grupo g) const;
};
