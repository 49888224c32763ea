#pragma once
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Consulta e ou exclusão de vendas perdidas": the lost sales of a period, of one seller or all;
// deletes one at a time and prints the list.
class TFrmVendasPerd : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmVendasPerd(QWidget* parent = nullptr);
    void AtualizaLista();
    // The seller of the code typed is chosen; a code of none is refused and the filter emptied.
    void EdtCodigoExit();
    bool VendedorAssentado();
    void BtnMdExcluirClick();
    void BtnMdImprimirClick();

    QComboBox* CbxVendedor;
    QLineEdit* EdtCodigo;
    QDateEdit *data1, *data2;
    QTableWidget* DBGrid2;
    QPushButton *BtnMdExcluir, *BtnMdImprimir, *BtnMdSair;

protected:
    void FormCreate() override;
};
