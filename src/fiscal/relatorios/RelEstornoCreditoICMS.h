#pragma once
#include "frame/forms/MdRel.h"

// The ICMS credit reversal reports: the detail by product and document (QRMdRel over
// ADOQryRelDados) and the totals by product (qrResumo over qryResumo).
class TFormRelEstornoCreditoICMS : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFormRelEstornoCreditoICMS(QWidget* parent = nullptr);
    void FormCreate() override;

    zv::rel::Relatorio qrResumo;
    zv::db::Consulta qryResumo;
    zv::rel::Elemento* qrlEmpresaResumo;
};
