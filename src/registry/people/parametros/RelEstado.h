#pragma once
#include "frame/forms/MdRel.h"

// The list of the states with their tax rates.
class TFrmRelEstado : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelEstado(QWidget* parent = nullptr);
};
