#pragma once
#include "frame/forms/MdRel.h"

namespace zv::precos {

// "Relatório de Remarcação de Preços": the listed re-markings grouped by re-marking, with the
// retail and wholesale prices before and after of each product.
class TfrmRelRemarcacao : public TFrmMdRel {
    Q_OBJECT
public:
    // `remarcacoes` and `itens`: comma-separated codes ending in -1.
    TfrmRelRemarcacao(const QString& remarcacoes, const QString& itens, const QString& periodo, const QString& filtro,
                      QWidget* parent = nullptr);
};

} // namespace zv::precos
