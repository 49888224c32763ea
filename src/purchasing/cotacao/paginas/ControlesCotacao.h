#pragma once

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;
namespace zv {
class ColunasFixas;
}

namespace zv::compras {

// The controls of the quotation screen's pages, in plain structs the screen inherits: the pages,
// the screen and the tests reach a control by its name, and every control keeps it as objectName.

// Page "Coleta de preços" (TabColeta).
struct ControlesColeta {
    QTableWidget* StringGrid2 = nullptr; // suppliers: letter, code, name, ICMS
    QComboBox* CbxFornecedor = nullptr;
    QPushButton* BtnAdd = nullptr;
    QLineEdit* EdtCdProduto = nullptr;
    QComboBox* CbxProduto = nullptr;
    QLineEdit* EdtReferencia = nullptr;
    QLineEdit* EdtEstoque = nullptr;
    QLineEdit* EdtQtd = nullptr;
    QPushButton* BitBtn2 = nullptr; // "A&dd" a product
    QTableWidget* StringGrid1 = nullptr; // products and each supplier's price and IPI
    zv::ColunasFixas* m_colunasFixas = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TGrupoOpcoes* RadioGroup1 = nullptr;
    QCheckBox* CkbExcel = nullptr;
};

// The result pages (lowest, second and third offers).
struct ControlesResultado {
    QTableWidget* StringGrid3 = nullptr;
    QTableWidget* StringGrid4 = nullptr;
    QTableWidget* StringGrid5 = nullptr;
};

} // namespace zv::compras
