#pragma once
#include "reports/sales/acompanhamento/FiltroAbstencao.h"
#include "reports/sales/acompanhamento/NaoVendidos.h"

class QCheckBox;

// "Relatório de itens não vendidos": the products without sales, sales or transfers, or purchases
// in a period, of a group, manufacturer or supplier, with their last purchase and last sale.
class TFrmNaoVendidos : public TFrmFiltroAbstencao {
    Q_OBJECT
public:
    explicit TFrmNaoVendidos(QWidget* parent = nullptr);
    void RgOpcaoClick() override;
    void BitBtn1Click() override;
    zv::relvendas::FiltroNaoVendidos filtro() const;

    TGrupoOpcoes* RadioGroup1;
    QCheckBox *CkbServicos, *CheckBox1, *CheckBox2;
};
