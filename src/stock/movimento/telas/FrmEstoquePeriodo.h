#pragma once
#include "frame/forms/TelaMdi.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// "Relatório do Estoque": the stock by period filter screen (period, one filter option with its
// name and code boxes moving together, item type, active products, the optional stock column).
class TFrmEstoque : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmEstoque(QWidget* parent = nullptr);

    void rgFiltrarClick(int opcao);
    void cbxNomeChange(int indice);
    void btnImprimirClick();

    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QButtonGroup* rgFiltrar;
    QLabel* lblNome;
    QComboBox* cbxNome;
    QComboBox* cbxCodigo;
    QComboBox* cbxTipoItem;
    QCheckBox* ckbAtivos;
    QCheckBox* ckbEstoque;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

protected:
    void FormCreate() override;
};
