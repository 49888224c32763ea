#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::cadprodutos {

// The controls of the page "Composição de produtos". The screen inherits them: the load and the
// other pages read them by name.
struct ControlesFormula {
    QLineEdit *EdtCodigo = nullptr, *EdtFormula = nullptr, *EdtCdCodigo = nullptr, *edtQtdFabricada = nullptr,
              *edtQtdRendimento = nullptr, *edtUnidadeF = nullptr, *EdtQtdFormula = nullptr;
    QComboBox *cbxTipoComposicao = nullptr, *CbdescFormula = nullptr;
    QTableWidget* SgFormulacao = nullptr;
    QLabel *LblTotal = nullptr, *lblEstoquePossivel = nullptr;
    QPushButton *BtSalvar = nullptr, *BBtnImpFormula = nullptr, *BtnPesquisaProduto = nullptr;
    QGroupBox* GrpSimulacao = nullptr;
};

} // namespace zv::cadprodutos
