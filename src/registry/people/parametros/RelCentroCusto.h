#pragma once
#include "frame/forms/MdRel.h"

// The list of cost centres the registry screen lists: code and description, and how many were
// listed. The caller prepares and runs ADOQryRelDados (columns cdTipo and dsCusto) and sets the title.
class TFrmRelCentroCusto : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelCentroCusto(QWidget* parent = nullptr);
};
