#pragma once
#include "reports/sales/acompanhamento/FiltroAbstencao.h"
#include "reports/sales/acompanhamento/NaoVendidos.h"

class QCheckBox;

// "Relatório de clientes que não compraram": the customers without a purchase in a period, of a
// customer type, region or salesman, with their latest purchase, phones and address.
class TFrmUltCompraClientes : public TFrmFiltroAbstencao {
    Q_OBJECT
public:
    explicit TFrmUltCompraClientes(QWidget* parent = nullptr);
    void RgOpcaoClick() override;
    void BitBtn1Click() override;
    zv::relvendas::FiltroNaoCompraram filtro() const;

    TGrupoOpcoes* RGPessoa;
    QCheckBox* CheckBox1;
};
