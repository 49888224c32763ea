#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de Clientes" of the maintenance contracts: each customer with its address, contract
// number, contract period, equipment details, phones and IE/RG, two lines each, in landscape. The
// customer screen's page "Relatórios" runs zv::cadastros::contratos::consultaRelatorioContratos in
// ADOQryRelDados, sets the subtitle labels and previews it.
class TFrmRelClienteBramvista : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelClienteBramvista(QWidget* parent = nullptr);

    // The subtitle: "Periodo Inicial "/"Periodo Final ", the two dates, the contract status and
    // the equipment.
    zv::rel::Elemento* QRLabel1;
    zv::rel::Elemento* QrLblPessoa;
    zv::rel::Elemento* QrLblPubPriv;
    zv::rel::Elemento* QrLblAtivo;
};
