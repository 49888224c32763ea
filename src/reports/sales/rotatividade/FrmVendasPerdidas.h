#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatório das vendas perdidas.": the lost sales of a period with the product's price, stock now
// and entries, narrowed by group, manufacturer or supplier and by the stock's limits.
class TVendasPerdidas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TVendasPerdidas(QWidget* parent = nullptr);
    void RDGTipoClick();
    void BitBtn1Click();

    TGrupoOpcoes *RDGTipo, *RadioGroup1, *rgOrdenar;
    QLabel* Label1;
    QComboBox* CBCliente;
    QLineEdit* EdtCodigo;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QDateEdit *DtInicial, *dtFinal;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void FormCreate() override;
};
