#pragma once
#include "frame/forms/MdRel.h"

#include "pricing/remarcacao/RemarcacaoManual.h"

namespace zv::precos {

// "Relação de itens para remarcação de preços": the rows of the manual list as shown, by group and
// product name, the values before and new.
class TfrmRelItensRemarcacao : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmRelItensRemarcacao(QList<LinhaListaRemarcacao> linhas, QWidget* parent = nullptr);
};

} // namespace zv::precos
