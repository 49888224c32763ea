#pragma once
#include "frame/forms/MdRel.h"
#include "frame/store/ConsultaPreparada.h"

// "Relatório dos Profissionais" (Letter, portrait): one line per professional of the registry's
// list statement, so it prints the rows of the list in its order, and the count.
class TFrmRelProfissional : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelProfissional(const ConsultaPreparada& lista, QWidget* parent = nullptr);
};
