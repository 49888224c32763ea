#pragma once
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// "Consulta de crédito por vendedor": the credits and debits of a period for one salesman or all,
// by kind, with the credit, debit and balance; a double-click deletes the row's launch and date
// for its salesman; "Imprimir" previews the list.
class TFrmConsCredito : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConsCredito(QWidget* parent = nullptr);
    void CbxVendedorChange();
    void AtualizaCreditos();
    void CalculaSaldos();
    // Deletes the grid's current row after confirmation.
    void DBGrid1DblClick();
    void BitBtn1Click();

    QComboBox* CbxVendedor;
    QLineEdit* EdtCdVendedor;
    QDateEdit *DtInicial, *DtFinal;
    TGrupoOpcoes* RGTipo;
    QTableWidget* DBGrid1;
    QLineEdit *edtCredito, *edtDebito, *EdtSaldo;
    QPushButton *BitBtn1, *BtnMdSair;

protected:
    void FormCreate() override;
};
