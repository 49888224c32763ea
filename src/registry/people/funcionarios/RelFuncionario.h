#pragma once
#include "frame/forms/MdRel.h"
#include "frame/store/ConsultaPreparada.h"

// The employee list print ("Relatório de Funcionários"), landscape: one line per employee of the
// registry's list statement (so it prints what the list shows) and the count of printed rows.
class TFrmRelFuncionario : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelFuncionario(const ConsultaPreparada& lista, QWidget* parent = nullptr);
};
