#pragma once
#include "frame/forms/MdRel.h"

// Commissions by product group and payment form (query columns nmgrupo, formapag, vlvalor,
// vlcomissao): a block per group with its total and the report's totals.
class TfrmComissaoGrupoFormaPagamento : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmComissaoGrupoFormaPagamento(QWidget* parent = nullptr);

    zv::rel::Elemento* QrlDados;
};
