#pragma once
#include "frame/forms/TelaMdi.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TGrupoOpcoes;

namespace zv::precos {

// "Aumento de preços dos produtos": raises or lowers by one percentage the sale or purchase
// prices of all products, a group, a manufacturer, a range of references or a family, rounding
// each new price (AumentoPrecos).
class TFrmAumento : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmAumento(QWidget* parent = nullptr);

    void RgOpcaoClick();
    void RadioGroup1Click();
    void RedesenhaArredondamento();
    void EdtPorcentagemExit();
    void BtnSalvarClick();
    // The decimal of the rounding button that is down (1 to 4).
    int casasArredondamento() const;

    TGrupoOpcoes* RgOpcao;
    QLabel* lblGrupo;
    QComboBox* CbxGrupo;
    QComboBox* CbxCdGrupo;
    QLabel* lblReferencia;
    QLineEdit* edtReferencia;
    QLabel* lblA;
    QLineEdit* edtReferencia2;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* Rg;
    QLineEdit* EdtPorcentagem;
    std::array<QToolButton*, 7> btnArred{};
    QCheckBox* ckbZeroOuCinco;
    QPushButton* BtnSalvar;
    QPushButton* BtnSair;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace zv::precos
