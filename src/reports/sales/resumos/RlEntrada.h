#pragma once
#include "reports/sales/resumos/EntradasAnalitico.h"
#include "reports/sales/resumos/RlEntSai.h"

class TGrupoOpcoes;

// "Relatório de Entradas Analítico": the goods entries of a period launch by launch with their
// items, printed on the movement report form.
class TFrmEntrada : public TFrmEntSaid {
    Q_OBJECT
public:
    explicit TFrmEntrada(QWidget* parent = nullptr);

    void RDGSelecaoClick();
    void RadioGroup1Click();
    void BitBtn1Click();
    zv::relvendas::FiltroEntradasAnalitico filtro() const;

    TGrupoOpcoes* RadioGroup1;
    QCheckBox* CheckBox3;

protected:
    void FormCreate() override;

private:
};
