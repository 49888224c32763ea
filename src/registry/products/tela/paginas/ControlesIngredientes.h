#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::cadprodutos {

// The controls of the page "Ingredientes". The screen inherits them: the load and the other
// pages read them by name.
struct ControlesIngredientes {
    QLineEdit *EdtCodigoProduto = nullptr, *EdtDescricaoProduto = nullptr, *EdtCdIngrediente = nullptr,
              *CbxIngrediente = nullptr;
    QTableWidget* SgIngredienteProduto = nullptr;
    TGrupoOpcoes* rgSelecaoIngredientes = nullptr;
    QLabel *Label130 = nullptr, *Label131 = nullptr;
    QComboBox* cbxGrupoIngrediente = nullptr;
    QPushButton *btnAddGrupoIngrediente = nullptr, *BtnSalvarIngredientes = nullptr;
};

} // namespace zv::cadprodutos
