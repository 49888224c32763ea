#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace zv::cadprodutos {

// The controls of the page "SPED": the sale by factor and multiplier and the reduction outside the state.
// The screen inherits them: the load, the save and the other pages read them by name.
struct ControlesSped {
    QGroupBox *GBFator, *grpReducao;
    QLineEdit *EdtFatorVenda, *EdtMultiplicador, *EdtPVFator, *edtDistRed, *edtCSTfora, *edtDescCST, *Edit14, *Edit15;
    // SPED page: the purchase factor, packaging, reference, group and subgroup of the factor group.
    QLineEdit *EdtEmbalagem2 = nullptr, *EdtReferencia2 = nullptr, *EdtGrupo = nullptr, *EdtSubGrupo = nullptr,
              *EdtFatorCompra = nullptr;
};

} // namespace zv::cadprodutos
